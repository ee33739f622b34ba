#include "runner/object/active_lists.h"

#include "runner/audio/audio_engine.h"
#include "runner/core/profiler.h"
#include "runner/core/runner_state.h"
#include "runner/object/instance.h"
#include "runner/object/instance_queue.h"
#include "runner/object/layer_manager.h"
#include "runner/object/particles.h"
#include "runner/object/room.h"

namespace {

// Whether the instance sits on the active list (deactivated instances are left alone by the
// depth and object relinks; they are placed when the room activates them again).
bool OnActiveList(const CInstance* instance) {
    return (instance->m_Instflags & (INSTANCE_DEACTIVATED | INSTANCE_ON_DEACTIVATED_LIST)) == 0;
}

}  // namespace

void UpdateActiveLists() {
    ProfileScope profiled(TYPE_ENGINE, ePRF_UpdateActiveLists);
    Audio_SubTick();
    if (!g_InstanceActivateDeactive.Empty()) {
        if (g_RunnerState.runRoom != nullptr) g_RunnerState.runRoom->UpdateActive();
        g_InstanceActivateDeactive.Clear();
    }

    for (CInstance* instance : g_InstanceChangeArray) {
        instance->RelinkObjectTypes();
        instance->m_Instflags &= ~INSTANCE_OBJECT_CHANGED;
    }
    g_InstanceChangeArray.Clear();

    if (!g_InstanceChangeDepth.Empty()) {
        if (g_RunnerState.newRuntime && g_RunnerState.runRoom != nullptr) {
            for (CInstance* instance : g_InstanceChangeDepth)
                CLayerManager::ChangeInstanceDepth(g_RunnerState.runRoom, instance);
        } else if (g_RunnerState.runRoom != nullptr) {
            for (CInstance* instance : g_InstanceChangeDepth) {
                if (OnActiveList(instance)) g_RunnerState.runRoom->UnlinkActive(instance);
            }
            for (CInstance* instance : g_InstanceChangeDepth) {
                if (OnActiveList(instance)) g_RunnerState.runRoom->InsertByDepth(instance);
            }
        }
        g_InstanceChangeDepth.Clear();
    }
    ParticleSystem_ChangeDepths();
}

void RemoveFromActiveLists(CInstance* instance) {
    g_InstanceActivateDeactive.Remove(instance);
    g_InstanceChangeArray.Remove(instance);
    g_InstanceChangeDepth.Remove(instance);
    // The cached lists of the activation builtins may name the instance: rebuild them.
    g_InstanceQueue.activeListDirty = true;
    g_InstanceQueue.deactiveListDirty = true;
}
