// The per-event lists of responding objects and the pairs of objects joined by Collision
// events, built at game start and again when a parent or an event changes at run time.

#include "runner/gamedata/game_header.h"
#include "runner/object/object_definition.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/timing.h"

ObjectListsState g_ObjectLists;
SObjectEventList obj_has_event[kEventTypeCount][kEventSubtypeSlots];
std::unordered_set<uint64_t> g_col_pairs;

namespace {
constexpr int32_t kListGrowth = 5;
// Bit of the game's function classifications that asks for the full pair pass.
constexpr uint64_t kFullCollisionPairsBit = 1ull << 57;

struct EventListRange {
    int32_t type;
    int32_t highest;  // highest subtype listed
};
constexpr EventListRange kEventLists[] = {
    {EVENT_CREATE, 0},     {EVENT_DESTROY, 0},      {EVENT_ALARM, 12},    {EVENT_STEP, 16},
    {EVENT_KEYBOARD, 128}, {EVENT_MOUSE, 128},      {EVENT_OTHER, 128},   {EVENT_DRAW, 77},
    {EVENT_KEYPRESS, 128}, {EVENT_KEYRELEASE, 128}, {EVENT_GESTURE, 128}, {EVENT_PRECREATE, 0},
};

uint64_t PairKey(int32_t a, int32_t b) {
    auto high = static_cast<uint32_t>(a > b ? a : b);
    auto low = static_cast<uint32_t>(a > b ? b : a);
    return static_cast<uint64_t>(high) << 32 | low;
}
}  // namespace

void CreateList(int32_t type, int32_t highest) {
    for (int32_t& count : g_ObjectLists.obj_numb_event[type]) count = 0;
    if (highest < 0) return;
    if (highest >= kEventSubtypeSlots) highest = kEventSubtypeSlots - 1;
    // Each object's map is read once for all the type's subtypes (it holds the inherited events
    // too): asking every object for every subtype would be hundreds of look-ups per object.
    // Objects are taken in index order, so each subtype's list is in index order.
    for (int32_t index = 0; index < g_ObjectRegistry.objectNumber; ++index) {
        CObjectKF* object = Object_Data(index);
        if (object == nullptr) continue;
        for (const CObjectEventMap::Element& entry : object->m_EventsMap) {
            int32_t subtype = EventKeySubtype(entry.k);
            if (entry.v == nullptr || EventKeyType(entry.k) != type || subtype < 0 || subtype > highest)
                continue;
            SObjectEventList& list = obj_has_event[type][subtype];
            int32_t& count = g_ObjectLists.obj_numb_event[type][subtype];
            if (count >= list.capacity) {
                void* block = list.objects;
                MemoryManager::SetLength(&block, static_cast<size_t>(count + kListGrowth) * sizeof(int32_t),
                                         "Files/Object/Object_Lists", __LINE__);
                list.objects = static_cast<int32_t*>(block);
                list.capacity = count + kListGrowth;
            }
            list.objects[count++] = index;
        }
    }
}

void Create_Object_Lists() {
    for (const EventListRange& list : kEventLists) CreateList(list.type, list.highest);
    for (int32_t& count : g_ObjectLists.obj_numb_event[EVENT_COLLISION]) count = 0;
    CreateColPairs();
}

void CreateColPairs() {
    int64_t start = Timing_Time();
    int32_t n = g_ObjectRegistry.objectNumber;
    int32_t counted = 0;
    if (n >= 1 && g_ObjectRegistry.objectHash != nullptr) {
        bool full = g_ObjectRegistry.anyManagedObject ||
                    (g_GameHeader.functionClassifications & kFullCollisionPairsBit) != 0;
        if (!full) {
            g_ObjectRegistry.objectHash->ForEach(
                [&full](int32_t, CObjectKF* object) { full = full || object->m_bUsesPhysics; });
        }
        g_ObjectRegistry.objectHash->ForEach([full, &counted](int32_t index, CObjectKF* object) {
            bool any = false;
            for (const CObjectEventMap::Element& entry : object->m_EventsMap) {
                if (EventKeyType(entry.k) != EVENT_COLLISION) continue;
                any = true;
                object->m_Flags |= OBJECT_FLAG_HAS_COLLISION_EVENTS;
                int32_t otherIndex = EventKeySubtype(entry.k);
                CObjectKF* other = Object_Data(otherIndex);
                if (other == nullptr) continue;
                other->m_Flags |= OBJECT_FLAG_HAS_COLLISION_EVENTS;
                if (full) g_col_pairs.insert(PairKey(index, otherIndex));
            }
            if (full && any) ++counted;
        });
    }
    int64_t elapsed = Timing_Time() - start;
    rel_csol->Output(
        "CreateColPairs took %lfs %lld usecs for %d object types obj_col_numb=%d physobjcount=%d resizes %d "
        "final size %d\n",
        static_cast<double>(elapsed / 1000) / 1000.0, static_cast<long long>(elapsed), n, 0, counted, 0,
        static_cast<int>(g_col_pairs.size()));
}

void FINALIZE_Object_Lists() {
    for (auto& lists : obj_has_event) {
        for (SObjectEventList& list : lists) {
            MemoryManager::Free(list.objects);
            list.objects = nullptr;
            list.capacity = 0;
        }
    }
    for (auto& counts : g_ObjectLists.obj_numb_event) {
        for (int32_t& count : counts) count = 0;
    }
    g_col_pairs.clear();
}
