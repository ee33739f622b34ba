#include "runner/object/room.h"

#include "runner/core/context_stack.h"
#include "runner/core/errors.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/global_objects.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/instance_queue.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/perform_event.h"
#include "runner/object/persistent_instances.h"
#include "runner/object/rollback_state.h"
#include "runner/object/room_chunks.h"

void Run_Room_Set(CRoom* room) {
    g_RunnerState.runRoom = room;
}

namespace {

// Removing this many marked instances at once rebuilds the spatial index.
constexpr int32_t kBulkRemovalRebuild = 251;
// Instances that rollback play or a sequence may still know of after the room lets go of them.
constexpr uint32_t kInstanceFlagsWithOutsideHolders =
    INSTANCE_MANAGED | INSTANCE_SEQUENCE_CREATED | INSTANCE_IN_SEQUENCE | INSTANCE_SEQUENCE_CONTROLLED;

// Managed instances may not be made under the managed-object guard. Should the error return
// (errors suppressed) the instance is kept; should it raise, the instance is disposed of first.
void CheckManagedGuard(CInstance* instance) {
    if ((instance->m_Instflags & INSTANCE_MANAGED) == 0 || g_RollbackRunnerState.managedObjectGuard == 0)
        return;
    try {
        ZVError(
            "Unable to create managed object during draw or destroy event and before the rollback start "
            "event. %s",
            g_RollbackRunnerState.managedObjectGuardError);
    } catch (...) {
        delete instance;
        throw;
    }
}

void UnlinkFrom(SRoomInstanceList& list, CInstance* instance) {
    if (instance->m_pPrev != nullptr) {
        instance->m_pPrev->m_pNext = instance->m_pNext;
    } else {
        list.m_pFirst = instance->m_pNext;
    }
    if (instance->m_pNext != nullptr) {
        instance->m_pNext->m_pPrev = instance->m_pPrev;
    } else {
        list.m_pLast = instance->m_pPrev;
    }
    instance->m_pNext = instance->m_pPrev = nullptr;
    --list.m_Count;
    ++list.m_Changes;
}

// The list an instance sits on is the one its on-deactivated-list bit names (the deactivated
// bit alone may not have been applied to the lists yet).
SRoomInstanceList& ListHolding(CRoom& room, const CInstance* instance) {
    return (instance->m_Instflags & INSTANCE_ON_DEACTIVATED_LIST) != 0 ? room.m_Deactive : room.m_Active;
}

// A new instance with the next id and its physics body, not yet in the room's lists.
CInstance* NewInstance(CRoom* room, float x, float y, int32_t objectIndex) {
    CInstance* instance = new CInstance(x, y, ++g_RoomTable.maxId, objectIndex, true);
    instance->CreatePhysicsBody(room);
    return instance;
}

// Removes the id table's node for this instance (another instance may share the id).
void ForgetId(CInstance* instance) {
    Hash<CInstance>& table = CInstance::ms_ID2Instance;
    for (HashNode<CInstance>* node = table.BucketOf(instance->i_id).m_pFirst; node != nullptr;
         node = node->m_pNext) {
        if (node->m_pObj == instance) {
            table.DeleteNode(node, eDelete_None);
            return;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creating

CInstance* CRoom::AddInstance(float x, float y, int32_t objectIndex) {
    CInstance* instance = NewInstance(this, x, y, objectIndex);
    AddInstance(instance);
    return instance;
}

CInstance* CRoom::AddInstance(float x, float y, int32_t depth, int32_t objectIndex) {
    CInstance* instance = NewInstance(this, x, y, objectIndex);
    CheckManagedGuard(instance);
    instance->i_depth = static_cast<float>(depth);
    AddInstance(instance);
    return instance;
}

CInstance* CRoom::AddInstance(float x, float y, CLayer* layer, int32_t objectIndex) {
    if (layer == nullptr) return nullptr;
    CInstance* instance = NewInstance(this, x, y, objectIndex);
    CheckManagedGuard(instance);
    instance->i_depth = static_cast<float>(layer->m_depth);
    if (g_GC.enabled) AddGlobalObject(instance);
    InsertByDepth(instance);
    CInstance::ms_ID2Instance.Insert(instance->i_id, instance);
    CLayerManager::AddInstanceToLayer(this, layer, instance);
    UpdateObjectCollisionFlags(instance->m_pObject);
    CollisionInsert(instance);
    return instance;
}

void CRoom::AddInstance(CInstance* instance) {
    if (g_GC.enabled) AddGlobalObject(instance);
    InsertByDepth(instance);
    CInstance::ms_ID2Instance.Insert(instance->i_id, instance);
    CLayerManager::AddInstance(this, instance);
    UpdateObjectCollisionFlags(instance->m_pObject);
    CollisionInsert(instance);
}

// ---------------------------------------------------------------------------------------------
// The two lists

void CRoom::InsertByDepth(CInstance* instance) {
    CInstance* after = m_Active.m_pLast;
    while (after != nullptr && after->i_currentdepth > instance->i_depth) after = after->m_pPrev;
    instance->m_pPrev = after;
    instance->m_pNext = after != nullptr ? after->m_pNext : m_Active.m_pFirst;
    if (instance->m_pNext != nullptr) {
        instance->m_pNext->m_pPrev = instance;
    } else {
        m_Active.m_pLast = instance;
    }
    if (after != nullptr) {
        after->m_pNext = instance;
    } else {
        m_Active.m_pFirst = instance;
    }
    instance->i_currentdepth = instance->i_depth;
    if (!instance->IsStill()) CInstance::NoteMotion();
    ++m_Active.m_Count;
    ++m_Active.m_Changes;
    // The common case, an instance joining at the largest depth, keeps the array of the list.
    if (instance->m_pNext == nullptr)
        m_ActiveSnapshot.Appended(instance, m_Active.m_Changes - 1, m_Active.m_Changes);
}

void CRoom::UnlinkActive(CInstance* instance) {
    UnlinkFrom(m_Active, instance);
}

void CRoom::AppendDeactive(CInstance* instance) {
    instance->m_pNext = nullptr;
    instance->m_pPrev = m_Deactive.m_pLast;
    if (m_Deactive.m_pLast != nullptr) {
        m_Deactive.m_pLast->m_pNext = instance;
    } else {
        m_Deactive.m_pFirst = instance;
    }
    m_Deactive.m_pLast = instance;
    ++m_Deactive.m_Count;
    ++m_Deactive.m_Changes;
}

void CRoom::UnlinkDeactive(CInstance* instance) {
    UnlinkFrom(m_Deactive, instance);
}

void CRoom::UpdateActive() {
    for (CInstance* instance = m_Deactive.m_pFirst; instance != nullptr;) {
        CInstance* next = instance->m_pNext;
        if ((instance->m_Instflags & INSTANCE_DEACTIVATED) == 0) {
            UnlinkDeactive(instance);
            InsertByDepth(instance);
            instance->m_Instflags &= ~INSTANCE_ON_DEACTIVATED_LIST;
            if (instance->m_pObject != nullptr) instance->m_pObject->AddInstance(instance);
            CLayerManager::UpdateInstanceActivation(g_RunnerState.runRoom, instance);
        }
        instance = next;
    }
    for (CInstance* instance = m_Active.m_pFirst; instance != nullptr;) {
        CInstance* next = instance->m_pNext;
        if ((instance->m_Instflags & INSTANCE_DEACTIVATED) != 0) {
            UnlinkActive(instance);
            AppendDeactive(instance);
            if (instance->m_pObject != nullptr) instance->m_pObject->RemoveInstance(instance);
            instance->m_Instflags |= INSTANCE_ON_DEACTIVATED_LIST;
            CLayerManager::UpdateInstanceActivation(g_RunnerState.runRoom, instance);
        }
        instance = next;
    }
}

// ---------------------------------------------------------------------------------------------
// Removing

void CRoom::RemoveDeadInstance(CInstance* instance) {
    UnlinkFrom(ListHolding(*this, instance), instance);
    if (g_GC.enabled) RemoveGlobalObject(instance);
}

void CRoom::Dispose(CInstance* instance, bool removeGlobal) {
    if (g_GC.enabled) {
        instance->DisconnectFromLists();
        if (removeGlobal) RemoveGlobalObject(instance);
    }
    UnlinkFrom(ListHolding(*this, instance), instance);
    // With the collector, it frees the instance once nothing refers to it any more.
    if (!g_GC.enabled) delete instance;
}

void CRoom::DeleteInstance(CInstance* instance, bool removeGlobal) {
    CLayerManager::RemoveInstance(this, instance);
    ForgetId(instance);
    Dispose(instance, removeGlobal);
}

void CRoom::RemoveMarked(bool useCurrentFrame) {
    int64_t threshold = useCurrentFrame ? GetCurrentRollbackFrame() + 1 : GetConfirmedRollbackFrame();
    if (CInstance::ms_provisionallyDeadCount > 0) {
        for (CInstance* instance = m_Active.m_pFirst; instance != nullptr;) {
            CInstance* next = instance->m_pNext;
            if ((instance->m_Instflags & INSTANCE_PROVISIONALLY_DEAD) != 0 &&
                instance->m_DeathFrame < threshold) {
                if ((instance->m_Instflags & INSTANCE_DESTROY_ON_CONFIRM) != 0) {
                    Command_Destroy(instance);
                } else {
                    Perform_Event(instance, instance, EVENT_CLEANUP, 0);
                    instance->m_Instflags |= INSTANCE_MARKED;
                    ++CInstance::ms_markedCount;
                }
                --CInstance::ms_provisionallyDeadCount;
            }
            instance = next;
        }
    }
    // Many removals at once rebuild the spatial index once instead of removing entry by entry.
    bool rebuild = CInstance::ms_markedCount >= kBulkRemovalRebuild;
    if (rebuild) {
        delete g_CollisionTracking.tree;
        g_CollisionTracking.tree = nullptr;
    }
    if (CInstance::ms_markedCount > 0) {
        for (SRoomInstanceList* list : {&m_Active, &m_Deactive}) {
            for (CInstance* instance = list->m_pFirst;
                 instance != nullptr && CInstance::ms_markedCount > 0;) {
                CInstance* next = instance->m_pNext;
                if ((instance->m_Instflags & INSTANCE_MARKED) != 0) {
                    g_InstanceChangeDepth.Remove(instance);
                    DeleteInstance(instance, true);
                    --CInstance::ms_markedCount;
                }
                instance = next;
            }
        }
    }
    CInstance::ms_markedCount = 0;
    if (rebuild) RebuildTree(false);
}

// Here the room lets go of every active instance, out of every engine list and queue, while no
// event runs (room end, a game load): one that no script value ever held is unreachable from
// then on, and its memory serves the next instances at once instead of after a collection.
void CRoom::ClearInstances() {
    while (CInstance* instance = m_Active.m_pFirst) {
        CLayerManager::RemoveInstance(this, instance);
        ForgetId(instance);
        g_InstanceChangeDepth.Remove(instance);
        g_InstanceChangeArray.Remove(instance);
        g_InstanceActivateDeactive.Remove(instance);
        bool mayFreeNow = g_GC.enabled && (instance->m_Instflags & kInstanceFlagsWithOutsideHolders) == 0 &&
                          instance->m_pSequenceInstance == nullptr;
        Dispose(instance, true);
        if (mayFreeNow) GCFreeUnheld(instance);
    }
}

void CRoom::ClearDeactiveInstances() {
    while (CInstance* instance = m_Deactive.m_pFirst) {
        CLayerManager::RemoveInstance(this, instance);
        ForgetId(instance);
        Dispose(instance, true);
    }
}

void CRoom::RemovePersistentInstance(CInstance* instance) {
    // Taken out as a deletion would, but kept alive (still a global object) with its object.
    CObjectKF* object = instance->m_pObject;
    CLayerManager::RemoveInstance(this, instance);
    ForgetId(instance);
    instance->DisconnectFromLists();
    UnlinkFrom(ListHolding(*this, instance), instance);
    instance->m_Instflags &= ~INSTANCE_ON_DEACTIVATED_LIST;
    instance->m_pObject = object;
}

void CRoom::CleanPersistent() {
    for (CInstance* instance = m_Active.m_pFirst; instance != nullptr;) {
        CInstance* next = instance->m_pNext;
        if ((instance->m_Instflags & INSTANCE_PERSISTENT) != 0)
            Perform_Event(instance, instance, EVENT_CLEANUP, 0);
        instance = next;
    }
}
