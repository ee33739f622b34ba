/*
 * Keeps the records the collector and the write barrier work from: each generation's root map,
 * dynamic roots and statistics, and the work list in g_GC. Roots and references are queued here,
 * and the marking takes them off through GCProcessEntry. InitGCGenerations must run before code
 * that relies on a generation's index.
 */
#include "runner/core/gc_generations.h"

#include <cstdlib>

#include "runner/core/gc_mark_queue.h"
#include "runner/core/object_base.h"
#include "runner/core/rvalue.h"
#include "runner/core/script_array.h"
#include "runner/platform/memory_manager.h"

// Each index is 0 until InitGCGenerations runs, and AddDynamicRoot compares objects against it.
CGCGeneration g_GCGens[GC_GENERATIONS];

// Initialised at compile time, so constructors of other static objects can already use it.
constinit GCState g_GC;

namespace {
constexpr float kInitialEfficiency = 4096.0f;

// Doubles an array's capacity, starting at 1; stops the program when no memory can be had.
template <typename T>
void GrowDoubling(T** array, int32_t* capacity) {
    // Capacities go 1, 2, 4, 8. Callers grow only when the count has reached the capacity, so one
    // doubling makes room for the next entry. The array may move.
    int32_t grown = *capacity == 0 ? 1 : *capacity * 2;
    void* block =
        MemoryManager::ReAlloc(*array, sizeof(T) * static_cast<size_t>(grown), __FILE__, __LINE__, false);
    if (block == nullptr) std::abort();  // the failure hook has reported it
    *array = static_cast<T*>(block);
    *capacity = grown;
}
}  // namespace

// The root map is made on first use, so no allocation happens during static initialisation.
CGCGeneration::CGCGeneration() = default;

CGCGeneration::~CGCGeneration() {
    delete m_pRoots;
    m_pRoots = nullptr;  // barrier calls made while the program exits find no map
    MemoryManager::Free(m_pDynamicRoots);
    m_pDynamicRoots = nullptr;
    m_numDynamicRoots = m_maxDynamicRoots = 0;
}

void CGCGeneration::Reset() {
    m_numDynamicRoots = 0;
    if (m_pRoots != nullptr) m_pRoots->Clear();
    // An inverted range means empty: the first UpdateRange, say with slot 12, sets both ends to
    // 12.
    m_minSlot = 0x7FFFFFFF;
    m_maxSlot = -1;
    m_lastCollectionFrame = -1;
    m_touchedAtReference = m_freedAtReference = m_touchedLast = m_freedLast = 0;
    m_ageAtReference = m_ageLast = 0;
    m_efficiency = kInitialEfficiency;
    m_referenceGeneration = 0;
}

// RemoveRoot leaves the flag set, as the object may still be in another generation's map.
void CGCGeneration::AddRoot(ZVObjectBase* object) {
    if (object == nullptr) return;
    object->m_flags |= OBJECT_FLAG_GC_ROOTED;
    if (m_pRoots == nullptr) m_pRoots = new RootMap();
    m_pRoots->Insert(object, object);
}

void CGCGeneration::RemoveRoot(ZVObjectBase* object) {
    if (m_pRoots != nullptr) m_pRoots->Delete(object);
}

bool CGCGeneration::IsRoot(ZVObjectBase* object) const {
    return m_pRoots != nullptr && m_pRoots->FindElement(object) != nullptr;
}

// Repeats are not looked for, so an object added twice is listed twice.
void CGCGeneration::AddDynamicRoot(ZVObjectBase* object, bool force) {
    if (object == nullptr || (!force && object->m_gcGeneration != m_index)) return;
    if (m_numDynamicRoots >= m_maxDynamicRoots) GrowDoubling(&m_pDynamicRoots, &m_maxDynamicRoots);
    m_pDynamicRoots[m_numDynamicRoots++] = object;
}

int32_t GetNewObjGCGen() {
    return g_GC.newObjectGen;
}

void InitGCGenerations() {
    for (int32_t i = 0; i < GC_GENERATIONS; ++i) g_GCGens[i].m_index = i;
}

// While generation 3 is collected and the promotion has slots 40 to 90 left, an object of
// generation 0 in slot 50 counts as 1, and one of generation 2 stays 2. Slot 30 has been passed,
// so its stored generation already holds.
int32_t GCEffectiveGeneration(const ZVObjectBase* object) {
    int32_t generation = object->m_gcGeneration;
    if (g_GC.state == 1 && g_GC.phase == GC_PHASE_PROMOTE && object->m_slot >= g_GC.promoteCursor &&
        object->m_slot <= g_GC.promoteEnd && generation < g_GC.collectingGen - 1)
        ++generation;
    return generation;
}

void RemoveGCRoot(ZVObjectBase* object) {
    if (object == nullptr) return;
    // The effective generation is used because an object awaiting promotion may already be in the
    // map of the generation it is about to enter.
    int32_t generation = GCEffectiveGeneration(object);
    for (int32_t g = 0; g <= generation && g < GC_GENERATIONS; ++g) g_GCGens[g].RemoveRoot(object);
}

void GrowGCRefs() {
    GrowDoubling(&g_GC.refs, &g_GC.maxRefs);
}

void AddGCRefObj(ZVObjectBase* object, bool ignoreGeneration, ZVObjectBase*, bool) {
    GCQueueObject(object, ignoreGeneration);
}

void AddGCRefRoot(ZVObjectBase* object) {
    if (object == nullptr) return;
    if (g_GC.numRefs >= g_GC.maxRefs) GrowGCRefs();
    // The queued flag is neither tested nor set, so the same object may stand on the list twice.
    g_GC.refs[g_GC.numRefs++] = GCRefEntry{object, false, true};
}

void AddGCRefRValue(RValue* cell, ZVObjectBase*) {
    GCQueueCell(cell);
}

void ResetGCRefs() {
    // Entries before consideringRef lost their flag when processed. An object left flagged here
    // would be refused by GCQueueObject in later collections.
    for (int32_t i = g_GC.consideringRef; i < g_GC.numRefs; ++i) {
        if (!g_GC.refs[i].isValue)
            static_cast<ZVObjectBase*>(g_GC.refs[i].pointer)->m_flags &= ~OBJECT_FLAG_GC_QUEUED;
    }
    g_GC.numRefs = 0;
    g_GC.consideringRef = 0;
}
