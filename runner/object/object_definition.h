// Object definitions: the templates of instances, read from the game data's object chunk,
// with their parents, sprites, flags, physics settings, event handlers (own, inherited from
// the ancestors, and Collision events widened to the descendants of the other object) and the
// lists of their live instances. The object registry maps object indices to definitions.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

#include "runner/object/event_key.h"
#include "runner/object/event_record.h"
#include "runner/object/instance_list.h"
#include "runner/platform/hash.h"
#include "runner/platform/hash_map.h"

class CInstance;
class GameDataReader;
struct GameDataChunk;

// Object flags (m_Flags).
enum : uint32_t {
    OBJECT_FLAG_SOLID = 0x1,
    OBJECT_FLAG_VISIBLE = 0x2,
    OBJECT_FLAG_PERSISTENT = 0x4,
    OBJECT_FLAG_HAS_COLLISION_EVENTS = 0x8,  // set by CreateColPairs
    OBJECT_FLAG_COLLIDABLE = 0x10,           // instances may enter the spatial index
    OBJECT_FLAG_QUERIED = 0x20,              // set by SetInCollisionRecursive
    OBJECT_FLAG_COLLISIONS_EXPANDED = 0x40,  // set by ExpandCollisionEvents
    OBJECT_FLAG_MANAGED = 0x80,              // rollback-managed
};
constexpr uint32_t kObjectDefaultFlags = OBJECT_FLAG_VISIBLE | OBJECT_FLAG_COLLIDABLE;

// Parent indices above this name no object that can be a parent.
constexpr int32_t kMaxParentIndex = 99999;

// The events all objects together may gain at load from their ancestors and from Collision
// events widened to the other object's descendants. A chain whose every link adds an event of its
// own gives its n-th link n events, the square of its length in all, and every object colliding
// with the root of a long chain gains an event per link; data that would give more is refused.
constexpr uint32_t kMostGainedEvents = 1u << 21;

// An object's event map: the handlers by event key (own, inherited and widened). It counts its
// changes, so the look-up cache in front of it (GetEventRecursive) knows when to forget.
class CObjectEventMap : public CHashMap<int64_t, CEvent*, 3> {
public:
    using Base = CHashMap<int64_t, CEvent*, 3>;
    using Base::Base;
    void Insert(int64_t key, CEvent* value) {
        ++m_changes;
        Base::Insert(key, value);
    }
    void Insert(int64_t key, CEvent* value, uint32_t hash) {
        ++m_changes;
        Base::Insert(key, value, hash);
    }
    bool Delete(int64_t key) {
        ++m_changes;
        return Base::Delete(key);
    }
    void Clear() {
        ++m_changes;
        Base::Clear();
    }
    uint64_t Changes() const { return m_changes; }

private:
    uint64_t m_changes = 1;
};
using CObjectChildrenMap = CHashMap<int, class CObjectKF*, 2>;

class CObjectKF {
public:
    explicit CObjectKF(int32_t index);
    ~CObjectKF();
    CObjectKF(const CObjectKF&) = delete;
    CObjectKF& operator=(const CObjectKF&) = delete;

    // Defaults: flags 0x12, sprite -1, depth 0, no parent, mask -1, no name, empty instance
    // lists; the event map is emptied at its current size.
    void Clear();
    // Copies a non-empty text (an empty or missing one leaves no name).
    void SetName(const char* name);
    // Takes the text as it is (allocated with the memory manager); the object frees it.
    void SetNameRef(char* name);
    const char* GetName() const { return m_pName; }

    // Fills the definition from the object record at the reader's cursor, events included.
    // False when the record or one of its lists runs outside the file (the failure is
    // recorded with the game data).
    bool LoadFromChunk(GameDataReader& record);

    // Instance lists: own instances, and the recursive lists of this object and every ancestor.
    void AddInstance(CInstance* instance);
    void RemoveInstance(CInstance* instance);
    void ClearInstanceInfo();

    // The handler stored for (type, subtype), only when this object defined it.
    CEvent* GetEventDirect(int32_t type, int32_t subtype) const;
    // The handler stored for (type, subtype): own, inherited or widened to a descendant.
    // The last two answers are kept while the map is unchanged: a phase asks the same object for
    // the same event once per instance, and a room's start asks for PreCreate and Create in turn.
    CEvent* GetEventRecursive(int32_t type, int32_t subtype) const {
        int64_t key = EventKey(type, subtype);
        uint64_t changes = m_EventsMap.Changes();
        for (const EventLookup& kept : m_lookups) {
            if (kept.changes == changes && kept.key == key) return kept.event;
        }
        CObjectEventMap::Element* element = m_EventsMap.FindElement(key);
        EventLookup& replaced = m_lookups[m_nextLookup];
        m_nextLookup ^= 1;
        replaced = {key, element != nullptr ? element->v : nullptr, changes};
        return replaced.event;
    }
    bool HasEventRecursive(int32_t type, int32_t subtype) const {
        if (type < 0 || type > MAX_EVENT_TYPE) ReportBadEventType();
        return GetEventRecursive(type, subtype) != nullptr;  // a walk asks the same of every instance
    }

    // Whether `index` is a proper ancestor (walking the parent indices through the registry).
    bool IsDecendentOf(int32_t index) const;

    // Adds every event of the ancestors whose key is not stored yet (nearer ancestors first).
    void CopyParentEvents();
    // The same once the parent has inherited from its own ancestors (objects taken parents
    // first): adds every event of the parent's map whose key is not stored yet, at the cost of
    // the parent's events alone.
    void InheritParentEvents();
    // Removes every stored event that another object defined.
    void ClearParentEvents();
    // Widens this object's Collision events to the descendants of the other objects, and
    // takes the parent's Collision events; ancestors are expanded first.
    void ExpandCollisionEvents();
    // Stores the event under (type, index) for every descendant of `other`, depth first in
    // children-map order; a descendant this object has an event for already keeps it, and so does
    // its subtree. The walks down the children keep their own stack: a chain of descendants may be
    // as long as there are objects.
    void AddEventForChildrenRecursively(CEvent* event, CObjectKF* other, int32_t type);
    // Sets the queried flag on this object and its descendants, stopping at objects already
    // tracked (0x8) or queried (0x20).
    void SetInCollisionRecursive();

    char* m_pName = nullptr;
    CObjectKF* m_pParent = nullptr;
    CObjectChildrenMap m_ChildrenMap;
    CObjectEventMap m_EventsMap;
    float* m_pPhysicsVertices = nullptr;  // m_nPhysicsVertexCount (x, y) pairs
    bool m_bUsesPhysics = false;
    bool m_bSensor = false;
    bool m_bAwake = true;
    bool m_bKinematic = false;
    int32_t m_nShape = 0;
    int32_t m_nGroup = 0;
    float m_fDensity = 0.0f;
    float m_fRestitution = 0.0f;
    float m_fLinearDamping = 0.0f;
    float m_fAngularDamping = 0.0f;
    float m_fFriction = 0.0f;
    int32_t m_nPhysicsVertexCount = 0;
    CInstanceList m_Instances;
    CInstanceList m_InstancesRecursive;
    uint32_t m_Flags = kObjectDefaultFlags;
    int32_t m_nSpriteIndex = -1;
    int32_t m_nDepth = 0;
    int32_t m_nParentIndex = -1;
    int32_t m_nMaskIndex = -1;
    int32_t m_nObjectIndex;

private:
    // HasEventRecursive's assertion on a type out of range.
    static void ReportBadEventType();

    // GetEventRecursive's last two look-ups (a change count of 0 is never the map's), and the
    // one the next replaces.
    struct EventLookup {
        int64_t key = 0;
        CEvent* event = nullptr;
        uint64_t changes = 0;
    };
    mutable EventLookup m_lookups[2];
    mutable int32_t m_nextLookup = 0;

    // The expansion of this object alone, once its parent is expanded.
    void ExpandOwnCollisions();
};

// ---- Object registry ----

struct ObjectRegistryState {
    Hash<CObjectKF>* objectHash = nullptr;  // object index -> definition, 512 buckets
    int32_t objectNumber = 0;               // object indices: the chunk's count plus the hidden object
    int32_t dummyObjectIndex = 0;           // the hidden object made after loading
    bool anyManagedObject = false;
};
extern ObjectRegistryState g_ObjectRegistry;

// Per event type and subtype: the responding object indices in ascending order.
constexpr int32_t kEventSubtypeSlots = 256;
struct SObjectEventList {
    int32_t capacity;
    int32_t* objects;
};
struct ObjectListsState {
    int32_t obj_numb_event[kEventTypeCount][kEventSubtypeSlots];
};
extern ObjectListsState g_ObjectLists;
extern SObjectEventList obj_has_event[kEventTypeCount][kEventSubtypeSlots];
// Pairs of objects joined by a Collision event: larger index << 32 | smaller index.
extern std::unordered_set<uint64_t> g_col_pairs;

// Engine start: no objects, an empty registry. Frees the definitions of an earlier load.
void Object_Init();
// Reads the object chunk: definitions, parents, inherited and widened events, then the hidden
// object. False when the chunk is damaged (the failure is recorded with the game data).
bool Object_Load(const GameDataChunk& chunk);
// The event records made by loading: each belongs to the object whose index it names, and all
// of them live until FINALIZE_Object_Main (inheriting objects share the pointers).
CEvent* Object_NewEvent(int32_t ownerIndex);
// Registers a new, empty definition under the next index (the hidden object's form).
int32_t Object_Add();
int32_t CreateDummyObject();
bool Object_Prepare();
// The definition of an index, or null (on the path of every event dispatch).
inline CObjectKF* Object_Data(int32_t index) {
    return g_ObjectRegistry.objectHash != nullptr ? g_ObjectRegistry.objectHash->Find(index) : nullptr;
}
// Whether an index names an object definition of the game data.
bool Object_Exists(int index);
// The name of an object definition, used in error reports: "<undefined>" for an index without one.
const char* Object_Name(int index);
// The name of the object whose event is running, or null when none is.
const char* RunningObjectName();
// The index of the first definition (registry order) with exactly that name; -1 when none.
int32_t Object_Find(const char* name);
bool Object_Delete(int32_t index);
void Object_ClearAllInstanceInfo();

// Links the definitions to their parents, inherits events and widens Collision events, taking
// the objects parents first. False when a parent chain comes back to an object, or when the
// objects would gain more than kMostGainedEvents events (the failure is recorded with the game
// data).
bool PatchParents();
// Every definition of the registry with its parent (by parent index) before it. False when a
// parent chain comes back to an object: `loop` then holds the object the walk started from and
// the one it came back to.
bool ParentFirstOrder(std::vector<CObjectKF*>& order, std::pair<int32_t, int32_t>& loop);
// Builds the per-event object lists and the Collision pairs (game start, and after a parent
// or an event changes at run time).
void Create_Object_Lists();
void CreateList(int32_t type, int32_t highest);
void CreateColPairs();
void FINALIZE_Object_Lists();
void FINALIZE_Object_Main();
void FINALIZE_Object_Class();
