// The generations of the collector and the state the write barrier and object allocation read.
// The collector (its marking, sweep and scheduling) fills and drives all of this; what lives
// here is the record keeping it relies on: the generations' root maps and slot ranges, the
// collection state, and the work list objects are queued on.
#pragma once

#include <cstdint>

#include "runner/core/gc_state.h"
#include "runner/platform/hash_map.h"

class ZVObjectBase;
struct RValue;

constexpr int32_t GC_GENERATIONS = 5;

class CGCGeneration {
public:
    using RootMap = CHashMap<ZVObjectBase*, ZVObjectBase*, 4>;

    CGCGeneration();
    ~CGCGeneration();
    CGCGeneration(const CGCGeneration&) = delete;
    CGCGeneration& operator=(const CGCGeneration&) = delete;

    // Empties the roots and the range and restarts the statistics (the time is kept).
    void Reset();
    void ResetDynamicRoots() { m_numDynamicRoots = 0; }
    void AddRoot(ZVObjectBase* object);
    void RemoveRoot(ZVObjectBase* object);
    bool IsRoot(ZVObjectBase* object) const;
    // Without force only an object of this generation is added.
    void AddDynamicRoot(ZVObjectBase* object, bool force);
    void UpdateRange(int32_t slot) {
        if (slot < m_minSlot) m_minSlot = slot;
        if (slot > m_maxSlot) m_maxSlot = slot;
    }

    RootMap* m_pRoots = nullptr;  // 16 entries when made; made on first use
    ZVObjectBase** m_pDynamicRoots = nullptr;
    int32_t m_numDynamicRoots = 0;
    int32_t m_maxDynamicRoots = 0;
    int32_t m_index = 0;
    int32_t m_minSlot = 0x7FFFFFFF;
    int32_t m_maxSlot = -1;
    int32_t m_lastCollectionFrame = -1;
    int32_t m_touchedAtReference = 0;
    int32_t m_freedAtReference = 0;
    int32_t m_touchedLast = 0;
    int32_t m_freedLast = 0;
    float m_efficiency = 4096.0f;
    uint32_t m_ageAtReference = 0;
    uint32_t m_ageLast = 0;
    int32_t m_referenceGeneration = 0;
    int64_t m_collectionTime = 0;
};

extern CGCGeneration g_GCGens[GC_GENERATIONS];

// The object's generation as it will be once the promotion in progress has passed it (its
// generation outside a promotion). The write barrier and the root maps go by it, so that an
// object passed by the promotion and one still to be passed compare as they will afterwards.
int32_t GCEffectiveGeneration(const ZVObjectBase* object);

int32_t GetNewObjGCGen();
// Gives each generation its index (the game-data loader calls it before making the global objects).
void InitGCGenerations();
// Removes the object from the root maps of generations 0 to its own.
void RemoveGCRoot(ZVObjectBase* object);

// The collector's work list: objects (or value cells) whose children are still to be traced.
struct GCRefEntry {
    void* pointer;
    bool isValue;           // pointer is an RValue* rather than an object
    bool ignoreGeneration;  // mark the object even if it is older than the collected generation
    // A run of an array older than the collected generations, read for what it holds of theirs:
    // the array's record of the run (m_runGenerations) is set to what the reading finds. (Before
    // the run's first element, so that an entry stays 16 bytes.)
    bool remembered = false;
    // At least 0: a run of a marked array's elements from this one (pointer is the array),
    // whose objects are still to be queued.
    int32_t firstElement = -1;
};
static_assert(sizeof(GCRefEntry) == 16);

// Object flag of an object on the work list.
constexpr uint32_t OBJECT_FLAG_GC_QUEUED = 16;
// Object flag of an object that has been put in a generation's root map (it may still be in one).
constexpr uint32_t OBJECT_FLAG_GC_ROOTED = 32;

// Queues an object: nothing when it is already queued or marked in this collection, or
// (without ignoreGeneration) older than g_GC.maxGen. Holder and flag are not used.
void AddGCRefObj(ZVObjectBase* object, bool ignoreGeneration, ZVObjectBase* holder = nullptr,
                 bool flag = false);
// Queues a root of the collected generation (generation ignored) without looking at the object:
// one already marked when its entry comes up is passed over then. Starting a collection queues
// its whole root map this way, touching no object.
void AddGCRefRoot(ZVObjectBase* object);
// Queues the object a cell holds (array, struct or accessor) without ignoring its generation.
void AddGCRefRValue(RValue* cell, ZVObjectBase* holder = nullptr);
// Empties the work list (entries never processed lose their queued flag).
void ResetGCRefs();
