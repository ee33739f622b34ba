// The object registry: object index -> definition, the hidden object made after loading, the
// event records loading made, and parent patching.
#include <cstdio>
#include <cstring>
#include <vector>

#include "runner/core/runner_state.h"
#include "runner/object/object_definition.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/timing.h"

Hash<CObjectKF>* g_ObjectHash = nullptr;
int32_t g_ObjectNumber = 0;
int32_t g_DummyObjectIndex = 0;
bool g_AnyManagedObject = false;

namespace {
constexpr int32_t kObjectHashBuckets = 512;
constexpr const char* kHiddenObjectPrefix = "__ZVInternalObject__";

std::vector<CEvent*> g_LoadedEvents;

void FreeLoadedEvents() {
    // Newest first: each code entry then sits at the head of the list of all entries.
    for (auto event = g_LoadedEvents.rbegin(); event != g_LoadedEvents.rend(); ++event) delete *event;
    g_LoadedEvents.clear();
    g_LoadedEvents.shrink_to_fit();
}
}  // namespace

CEvent* Object_NewEvent(int32_t ownerIndex) {
    auto* event = new CEvent();
    event->m_OwnerObjectID = ownerIndex;
    g_LoadedEvents.push_back(event);
    return event;
}

void Object_Init() {
    FINALIZE_Object_Lists();
    FINALIZE_Object_Main();
    g_ObjectNumber = 0;
    g_AnyManagedObject = false;
    g_ObjectHash = new Hash<CObjectKF>(kObjectHashBuckets);
}

int32_t Object_Add() {
    int32_t index = g_ObjectNumber;
    auto* object = new CObjectKF(index);
    char digits[16];
    int length = snprintf(digits, sizeof(digits), "%d", index);
    size_t prefix = strlen(kHiddenObjectPrefix);
    auto* name = static_cast<char*>(MemoryManager::Alloc(prefix + static_cast<size_t>(length) + 1,
                                                         "Files/Object/Object_Main", __LINE__, false));
    memcpy(name, kHiddenObjectPrefix, prefix);
    memcpy(name + prefix, digits, static_cast<size_t>(length) + 1);
    object->SetNameRef(name);
    if (g_ObjectHash == nullptr) g_ObjectHash = new Hash<CObjectKF>(kObjectHashBuckets);
    g_ObjectHash->Insert(index, object);
    ++g_ObjectNumber;
    return index;
}

int32_t CreateDummyObject() {
    g_DummyObjectIndex = Object_Add();
    return g_DummyObjectIndex;
}

bool Object_Prepare() {
    init_csol->Output("Preparing %d objects:\n", g_ObjectNumber);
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

const char* RunningObjectName() {
    return Current_Object >= 0 && Object_Exists(Current_Object) ? Object_Name(Current_Object) : nullptr;
}

int32_t Object_Find(const char* name) {
    if (g_ObjectHash == nullptr || name == nullptr) return -1;
    for (int32_t bucket = 0; bucket <= g_ObjectHash->m_HashingMask; ++bucket) {
        for (HashNode<CObjectKF>* node = g_ObjectHash->m_pHashingTable[bucket].m_pFirst; node != nullptr;
             node = node->m_pNext) {
            const char* own = node->m_pObj != nullptr ? node->m_pObj->m_pName : nullptr;
            if (own != nullptr && strcmp(own, name) == 0) return node->m_ID;
        }
    }
    return -1;
}

bool Object_Delete(int32_t index) {
    if (g_ObjectHash != nullptr) g_ObjectHash->Delete(index, eDelete_Delete);
    return true;
}

void Object_ClearAllInstanceInfo() {
    if (g_ObjectHash == nullptr) return;
    g_ObjectHash->ForEach([](int32_t, CObjectKF* object) { object->ClearInstanceInfo(); });
}

void PatchParents() {
    if (g_ObjectHash == nullptr) return;
    g_ObjectHash->ForEach([](int32_t index, CObjectKF* object) {
        if (object->m_nParentIndex < 0 || object->m_nParentIndex > kMaxParentIndex) return;
        CObjectKF* parent = Object_Data(object->m_nParentIndex);
        if (parent == nullptr) return;
        object->m_pParent = parent;
        parent->m_ChildrenMap.Insert(index, object);
    });
    int64_t start = Timing_Time();
    g_ObjectHash->ForEach([](int32_t, CObjectKF* object) { object->CopyParentEvents(); });
    g_ObjectHash->ForEach([](int32_t, CObjectKF* object) { object->ExpandCollisionEvents(); });
    rel_csol->Output("Collision Event time(microsecs)=%ld\n", static_cast<long>(Timing_Time() - start));
}

void FINALIZE_Object_Main() {
    g_DummyObjectIndex = 0;
    g_ObjectNumber = 0;
    if (g_ObjectHash != nullptr) {
        g_ObjectHash->Clear(eDelete_Delete);
        delete g_ObjectHash;
        g_ObjectHash = nullptr;
    }
    FreeLoadedEvents();
}

void FINALIZE_Object_Class() {}
