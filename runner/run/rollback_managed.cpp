#include "runner/run/rollback_managed.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "runner/core/errors.h"
#include "runner/core/garbage_collector.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/rollback_state.h"
#include "runner/object/room.h"
#include "runner/platform/memory_manager.h"
#include "runner/run/rollback_snapshot.h"

namespace Rollback {

namespace {

bool IsLiveManaged(const CInstance* instance) {
    constexpr uint32_t kGone = INSTANCE_MARKED | INSTANCE_PROVISIONALLY_DEAD;
    return (instance->m_Instflags & INSTANCE_MANAGED) != 0 && (instance->m_Instflags & kGone) == 0;
}

// The ids of an id list, or false when the list does not hold what its count says.
bool ReadIdList(const uint8_t* bytes, int32_t length, std::vector<int32_t>& ids) {
    int32_t count = 0;
    if (bytes == nullptr || length < 4) return false;
    memcpy(&count, bytes, sizeof(count));
    if (count < 0 || static_cast<int64_t>(count) + 1 > length / 4) return false;
    ids.resize(static_cast<size_t>(count));
    if (count > 0) memcpy(ids.data(), bytes + 4, static_cast<size_t>(count) * 4);
    return true;
}

// Destroyed at once without its Destroy event: its Clean Up runs and the room removes it. A
// provisional destruction still pending is forgotten first, so the room does not settle it again.
void DestroyNow(CInstance* instance) {
    if ((instance->m_Instflags & INSTANCE_PROVISIONALLY_DEAD) != 0) {
        instance->m_Instflags &= ~(INSTANCE_PROVISIONALLY_DEAD | INSTANCE_DESTROY_ON_CONFIRM);
        --CInstance::ms_provisionallyDeadCount;
    }
    DoDestroy(instance, false, true);
}

void DisposeDetached(CInstance* instance) {
    if (g_GC.enabled) {
        // Unreachable from here on: the collector frees it.
        instance->DisconnectFromLists();
    } else {
        delete instance;
    }
}

// A context kept from snapshot to snapshot, so that its tables keep their room. A save or load
// that starts while another is under way (not expected) gets a context of its own.
template <typename Context>
class ReusedContext {
public:
    template <typename Ids>
    explicit ReusedContext(const Ids& ids) {
        static Context kept{Ids{}};
        static bool busy = false;
        if (busy) {
            m_context = &m_own.emplace(ids);
            return;
        }
        busy = true;
        m_busy = &busy;
        kept.Begin(ids);
        m_context = &kept;
    }
    ~ReusedContext() {
        if (m_busy != nullptr) *m_busy = false;
    }
    ReusedContext(const ReusedContext&) = delete;
    ReusedContext& operator=(const ReusedContext&) = delete;
    Context& operator*() { return *m_context; }

private:
    Context* m_context = nullptr;
    bool* m_busy = nullptr;
    std::optional<Context> m_own;
};

}  // namespace

void InstanceIdList::Free::operator()(uint8_t* block) const {
    MemoryManager::Free(block);
}

std::vector<CInstance*> CollectManagedInstances() {
    std::vector<CInstance*> instances;
    if (g_RunnerState.runRoom == nullptr) return instances;
    for (CInstance* instance = g_RunnerState.runRoom->m_Active.m_pFirst; instance != nullptr;
         instance = instance->m_pNext) {
        if (IsLiveManaged(instance)) instances.push_back(instance);
    }
    return instances;
}

bool SaveManagedInstances(SnapshotWriter& out, InstanceIdList& ids, int32_t& count) {
    const std::vector<CInstance*> instances = CollectManagedInstances();
    count = static_cast<int32_t>(instances.size());
    ids.length = 4 * (count + 1);
    ids.bytes.reset(static_cast<uint8_t*>(
        MemoryManager::Alloc(static_cast<size_t>(ids.length), __FILE__, __LINE__, false)));
    memcpy(ids.bytes.get(), &count, 4);
    for (int32_t i = 0; i < count; ++i) memcpy(ids.bytes.get() + 4 * (i + 1), &instances[i]->i_id, 4);
    ReusedContext<InstanceSerializingContext> reused(instances);
    InstanceSerializingContext& context = *reused;
    out.I32(count);
    for (CInstance* instance : instances) {
        if (!context.SerializeInstance(out, instance)) return false;
    }
    return true;
}

bool LoadManagedInstances(SnapshotReader& in, const uint8_t* idList, int32_t idListLength) {
    std::vector<int32_t> ids;
    if (!ReadIdList(idList, idListLength, ids) || g_RunnerState.runRoom == nullptr) return false;
    // The saved ids in order of id, each with the instance that has it now.
    std::vector<std::pair<int32_t, CInstance*>> saved;
    saved.reserve(ids.size());
    for (int32_t id : ids) saved.emplace_back(id, nullptr);
    std::sort(saved.begin(), saved.end());
    auto find = [&saved](int32_t id) {
        auto at = std::lower_bound(saved.begin(), saved.end(),
                                   std::make_pair(id, static_cast<CInstance*>(nullptr)));
        return at != saved.end() && at->first == id ? at : saved.end();
    };

    // Every managed instance of the room, the provisionally destroyed included: the saved ones are
    // kept; the others did not exist at the saved frame, unless their destruction is already due.
    const int64_t frame = GetCurrentRollbackFrame();
    std::vector<CInstance*> unsaved;
    for (SRoomInstanceList* list : {&g_RunnerState.runRoom->m_Active, &g_RunnerState.runRoom->m_Deactive}) {
        for (CInstance* instance = list->m_pFirst; instance != nullptr; instance = instance->m_pNext) {
            if ((instance->m_Instflags & INSTANCE_MANAGED) == 0) continue;
            if (auto found = find(instance->i_id); found != saved.end()) {
                found->second = instance;
            } else if ((instance->m_Instflags & INSTANCE_PROVISIONALLY_DEAD) == 0 ||
                       instance->m_DeathFrame > frame) {
                unsaved.push_back(instance);
            }
        }
    }
    for (CInstance* instance : unsaved) DestroyNow(instance);

    int32_t recorded = 0;
    if (!in.Read(recorded)) return false;  // the id list is what counts
    ReusedContext<InstanceDeserializingContext> reused(ids);
    InstanceDeserializingContext& context = *reused;
    for (int32_t id : ids) {
        if (CInstance* instance = find(id)->second) {
            if (!context.DeserializeInstance(in, instance, false)) return false;
            RestoreInstanceLayer(instance);
            continue;
        }
        ZVError("Trying to resurrect an instance which has been deleted!");
        if (ResurrectManagedInstance(id, in, context) == nullptr) return false;
    }
    context.PerformPostfix();
    return true;
}

CInstance* ResurrectManagedInstance(int32_t id, SnapshotReader& in, InstanceDeserializingContext& context) {
    auto* instance = new CInstance(0.0f, 0.0f, id, g_ObjectRegistry.dummyObjectIndex, false);
    if (!context.DeserializeInstance(in, instance, true)) {
        DisposeDetached(instance);
        return nullptr;
    }
    // Into the room as a new instance joins it: by depth, in the id table, on its layer.
    g_RunnerState.runRoom->AddInstance(instance);
    return instance;
}

void RestoreInstanceLayer(CInstance* instance) {
    const int32_t recordedId = instance->m_nLayerID;
    const int32_t current = CLayerManager::GetLayerIDForInstance(g_RunnerState.runRoom, instance->i_id);
    CLayer* recorded =
        recordedId != -1 ? CLayerManager::GetLayerFromID(g_RunnerState.runRoom, recordedId) : nullptr;
    // Until the instance moves, its layer id names the layer that holds it.
    instance->m_nLayerID = current;
    if (recorded == nullptr || recordedId == current) return;
    CLayerManager::RemoveInstance(g_RunnerState.runRoom, instance);
    CLayerManager::AddInstanceToLayer(g_RunnerState.runRoom, recorded, instance);
}

bool DeserializeInstances(SnapshotReader& in, std::vector<CInstance*>& instances) {
    int32_t count = 0;
    if (!in.Read(count) || count < 0 || static_cast<size_t>(count) > in.Remaining() / kInstanceRecordSize)
        return false;
    InstanceDeserializingContext context;
    for (int32_t i = 0; i < count; ++i) {
        auto* instance = new CInstance(0.0f, 0.0f, 0, g_ObjectRegistry.dummyObjectIndex, false);
        instances.push_back(instance);
        if (!context.DeserializeInstance(in, instance, true, false)) return false;
    }
    return true;
}

void DisposeDetachedInstances(std::vector<CInstance*>& instances) {
    for (CInstance* instance : instances) DisposeDetached(instance);
    instances.clear();
}

}  // namespace Rollback
