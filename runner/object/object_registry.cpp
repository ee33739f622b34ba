// The object registry: object index -> definition, the hidden object made after loading, the
// event records loading made, and parent patching.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "runner/core/runner_state.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/object/object_definition.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/timing.h"

// Keeps the object definitions in a hash keyed by index and joins them into a parent hierarchy.
// Object_Init empties the registry and makes the hash; once it is filled, PatchParents orders the
// definitions parents first, links them and merges inherited and Collision events under a fixed
// limit. Look-ups by index go through Object_Data, while the search by name walks the hash itself.
// Event records belong to a separate list, so FINALIZE_Object_Main has to release both the hash
// and that list.
ObjectRegistryState g_ObjectRegistry;

namespace {
constexpr int32_t kObjectHashBuckets = 512;
constexpr const char* kHiddenObjectPrefix = "__ZVInternalObject__";

// Owns the records Object_NewEvent hands out. They are freed together by FreeLoadedEvents, so a
// caller must not delete one itself.
std::vector<CEvent*> g_LoadedEvents;

void FreeLoadedEvents() {
    // Newest first: each code entry then sits at the head of the list of all entries.
    for (auto event = g_LoadedEvents.rbegin(); event != g_LoadedEvents.rend(); ++event) delete *event;
    g_LoadedEvents.clear();
    // clear() keeps the vector's capacity; this asks for that memory back as well.
    g_LoadedEvents.shrink_to_fit();
}
}  // namespace

CEvent* Object_NewEvent(int32_t ownerIndex) {
    auto* event = new CEvent();
    event->m_OwnerObjectID = ownerIndex;
    g_LoadedEvents.push_back(event);
    return event;
}

// Teardown comes first so that a repeated call starts from nothing: the old lists, definitions and
// event records are gone before the new hash takes the place of the null pointer
// FINALIZE_Object_Main left.
void Object_Init() {
    FINALIZE_Object_Lists();
    FINALIZE_Object_Main();
    g_ObjectRegistry.objectNumber = 0;
    g_ObjectRegistry.anyManagedObject = false;
    g_ObjectRegistry.objectHash = new Hash<CObjectKF>(kObjectHashBuckets);
}

// Appends a definition under the index objectNumber holds, named by the hidden prefix and that
// index. For index 12 the name has 20 + 2 characters and its block 23 bytes, the last for the
// terminator.
int32_t Object_Add() {
    int32_t index = g_ObjectRegistry.objectNumber;
    auto* object = new CObjectKF(index);
    char digits[16];
    int length = snprintf(digits, sizeof(digits), "%d", index);
    size_t prefix = strlen(kHiddenObjectPrefix);
    auto* name = static_cast<char*>(MemoryManager::Alloc(prefix + static_cast<size_t>(length) + 1,
                                                         "Files/Object/Object_Main", __LINE__, false));
    memcpy(name, kHiddenObjectPrefix, prefix);
    memcpy(name + prefix, digits, static_cast<size_t>(length) + 1);
    object->SetNameRef(name);
    // Covers a call made while there is no hash, as after FINALIZE_Object_Main.
    if (g_ObjectRegistry.objectHash == nullptr)
        g_ObjectRegistry.objectHash = new Hash<CObjectKF>(kObjectHashBuckets);
    g_ObjectRegistry.objectHash->Insert(index, object);
    ++g_ObjectRegistry.objectNumber;
    return index;
}

int32_t CreateDummyObject() {
    g_ObjectRegistry.dummyObjectIndex = Object_Add();
    return g_ObjectRegistry.dummyObjectIndex;
}

bool Object_Prepare() {
    init_csol->Output("Preparing %d objects:\n", g_ObjectRegistry.objectNumber);
    return true;
}

bool Object_Exists(int index) {
    return Object_Data(index) != nullptr;
}

const char* Object_Name(int index) {
    CObjectKF* object = Object_Data(index);
    if (object == nullptr) return "<undefined>";
    // A definition loaded without a name has none to show.
    return object->m_pName != nullptr ? object->m_pName : "";
}

// Gives null, where Object_Name would give "<undefined>", when the running event has no existing
// object, so a caller can tell that case from a real name.
const char* RunningObjectName() {
    return g_RunningEvent.objectIndex >= 0 && Object_Exists(g_RunningEvent.objectIndex)
               ? Object_Name(g_RunningEvent.objectIndex)
               : nullptr;
}

// The hash is keyed by index, so a name costs a walk over the whole registry. The match is
// case-sensitive, definitions without a name are passed over, and of two equal names the first in
// bucket order wins. -1 means no match, no registry or a null name.
int32_t Object_Find(const char* name) {
    if (g_ObjectRegistry.objectHash == nullptr || name == nullptr) return -1;
    // The mask is itself the number of the last bucket, hence <=.
    for (int32_t bucket = 0; bucket <= g_ObjectRegistry.objectHash->m_HashingMask; ++bucket) {
        for (HashNode<CObjectKF>* node = g_ObjectRegistry.objectHash->m_pHashingTable[bucket].m_pFirst;
             node != nullptr; node = node->m_pNext) {
            const char* own = node->m_pObj != nullptr ? node->m_pObj->m_pName : nullptr;
            if (own != nullptr && strcmp(own, name) == 0) return node->m_ID;
        }
    }
    return -1;
}

// objectNumber stays as it is, so Object_Add does not hand out the deleted index again. The result
// is true even if there was nothing to delete.
bool Object_Delete(int32_t index) {
    if (g_ObjectRegistry.objectHash != nullptr) g_ObjectRegistry.objectHash->Delete(index, eDelete_Delete);
    return true;
}

void Object_ClearAllInstanceInfo() {
    if (g_ObjectRegistry.objectHash == nullptr) return;
    g_ObjectRegistry.objectHash->ForEach([](int32_t, CObjectKF* object) { object->ClearInstanceInfo(); });
}

// Fills order so that each definition comes after its parent, or returns false with loop set. With
// 0 under 2, 2 under 1 and 1 a root, the walk from 0 passes 0, 2, 1 and the order becomes 1, 2, 0.
bool ParentFirstOrder(std::vector<CObjectKF*>& order, std::pair<int32_t, int32_t>& loop) {
    order.clear();
    if (g_ObjectRegistry.objectHash == nullptr) return true;
    int32_t highest = -1;
    g_ObjectRegistry.objectHash->ForEach(
        [&highest](int32_t index, CObjectKF*) { highest = std::max(highest, index); });
    enum : uint8_t { kUnseen, kOnWalk, kPlaced };
    std::vector<uint8_t> state(static_cast<size_t>(highest + 1), kUnseen);
    // A parent index may be negative or above the highest one; the range check makes that the end
    // of a chain and keeps the indexing of state within bounds.
    auto lookUp = [highest](int32_t index) {
        return index >= 0 && index <= highest ? Object_Data(index) : nullptr;
    };
    // Each walk goes up from an object to the first one placed (or a chain's root), then places
    // what it passed from the top down; every object is walked once.
    std::vector<std::pair<int32_t, CObjectKF*>> walk;
    order.reserve(static_cast<size_t>(highest + 1));
    for (int32_t first = 0; first <= highest; ++first) {
        walk.clear();
        int32_t index = first;
        CObjectKF* object = lookUp(index);
        while (object != nullptr && state[static_cast<size_t>(index)] == kUnseen) {
            state[static_cast<size_t>(index)] = kOnWalk;
            walk.emplace_back(index, object);
            index = object->m_nParentIndex;
            object = lookUp(index);
        }
        // Meeting an object of the current walk again means a loop: with 0 under 1, 1 under 2 and
        // 2 under 1, the walk from 0 comes back to 1 and loop is {0, 1}. Stopping at a kPlaced
        // object is a normal end.
        if (object != nullptr && state[static_cast<size_t>(index)] == kOnWalk) {
            loop = {first, index};
            return false;
        }
        for (auto placed = walk.rbegin(); placed != walk.rend(); ++placed) {
            state[static_cast<size_t>(placed->first)] = kPlaced;
            order.push_back(placed->second);
        }
    }
    // A definition that another of the same index hides (a second object chunk) comes last; the
    // parent its index names is placed already.
    g_ObjectRegistry.objectHash->ForEach([&order](int32_t index, CObjectKF* object) {
        if (Object_Data(index) != object) order.push_back(object);
    });
    return true;
}

namespace {
bool RefuseGainedEvents() {
    GameData_Fail("OBJT: the objects' parents and Collision events would give them more than %u events",
                  kMostGainedEvents);
    return false;
}

// Inherits, then widens Collision events, parents first, so that each object takes its parent's
// merged map alone. Before each step the events it can add are counted against kMostGainedEvents:
// the parent's map for inheriting; for widening, the descendants of every object it collides with
// and the parent's map.
bool InheritAndWiden(const std::vector<CObjectKF*>& order) {
    // Running total over both passes. It grows by what a map really gained, while each check uses
    // an upper bound taken beforehand, so the limit is applied before the map grows.
    uint64_t gained = 0;
    for (CObjectKF* object : order) {
        const CObjectKF* parent = Object_Data(object->m_nParentIndex);
        if (parent != nullptr &&
            gained + static_cast<uint64_t>(parent->m_EventsMap.m_numUsed) > kMostGainedEvents)
            return RefuseGainedEvents();
        int32_t before = object->m_EventsMap.m_numUsed;
        object->InheritParentEvents();
        gained += static_cast<uint64_t>(object->m_EventsMap.m_numUsed - before);
    }

    // Descendants by object index (definitions sharing an index share a count: a bound still).
    int32_t highest = -1;
    for (const CObjectKF* object : order) highest = std::max(highest, object->m_nObjectIndex);
    std::vector<uint64_t> descendants(static_cast<size_t>(highest + 1), 0);
    auto countOf = [&descendants](const CObjectKF* object) -> uint64_t& {
        return descendants[static_cast<size_t>(object->m_nObjectIndex)];
    };
    // Children come before parents here, so a count is complete when it is added to the parent's.
    // In a chain A, B, C from the root down, C gives B 0 + 1 = 1, then B gives A 1 + 1 = 2.
    for (auto object = order.rbegin(); object != order.rend(); ++object) {
        if ((*object)->m_pParent != nullptr) countOf((*object)->m_pParent) += countOf(*object) + 1;
    }
    for (CObjectKF* object : order) {
        uint64_t most = object->m_pParent != nullptr
                            ? static_cast<uint64_t>(object->m_pParent->m_EventsMap.m_numUsed)
                            : 0;
        for (const CObjectEventMap::Element& entry : object->m_EventsMap) {
            if (EventKeyType(entry.k) != EVENT_COLLISION) continue;
            const CObjectKF* other = Object_Data(EventKeySubtype(entry.k));
            if (other != nullptr) most += countOf(other);
        }
        if (gained + most > kMostGainedEvents) return RefuseGainedEvents();
        int32_t before = object->m_EventsMap.m_numUsed;
        object->ExpandCollisionEvents();
        gained += static_cast<uint64_t>(object->m_EventsMap.m_numUsed - before);
    }
    return true;
}
}  // namespace

// Loops are refused before any link is made. The links must be complete before InheritAndWiden,
// whose descendant counts follow m_pParent. If that step fails, the links and the events merged so
// far stay in place.
bool PatchParents() {
    if (g_ObjectRegistry.objectHash == nullptr) return true;
    std::vector<CObjectKF*> order;
    std::pair<int32_t, int32_t> loop;
    if (!ParentFirstOrder(order, loop)) {
        GameData_Fail("OBJT: the parent chain of object %d comes back to object %d", loop.first, loop.second);
        return false;
    }
    g_ObjectRegistry.objectHash->ForEach([](int32_t index, CObjectKF* object) {
        if (object->m_nParentIndex < 0 || object->m_nParentIndex > kMaxParentIndex) return;
        CObjectKF* parent = Object_Data(object->m_nParentIndex);
        if (parent == nullptr) return;
        object->m_pParent = parent;
        parent->m_ChildrenMap.Insert(index, object);
    });
    int64_t start = Timing_Time();
    if (!InheritAndWiden(order)) return false;
    rel_csol->Output("Collision Event time(microsecs)=%ld\n", static_cast<long>(Timing_Time() - start));
    return true;
}

// Definitions are deleted before the event records, so that none outlives a record its event map
// may point to. Without a hash only the counters and the records are cleared, which lets
// Object_Init call this at any time.
void FINALIZE_Object_Main() {
    g_ObjectRegistry.dummyObjectIndex = 0;
    g_ObjectRegistry.objectNumber = 0;
    if (g_ObjectRegistry.objectHash != nullptr) {
        g_ObjectRegistry.objectHash->Clear(eDelete_Delete);
        delete g_ObjectRegistry.objectHash;
        g_ObjectRegistry.objectHash = nullptr;
    }
    FreeLoadedEvents();
}

void FINALIZE_Object_Class() {}
