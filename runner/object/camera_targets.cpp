/*
 * Answers camera questions from the running room and its instances, and creates and releases the
 * dummy instance. The three queries return false when there is nothing to read, and then leave
 * their outputs untouched. Creating and deleting the dummy are a pair: both branch on
 * g_GC.enabled, so it must hold the same value at both calls.
 */
#include "runner/object/camera_targets.h"

#include <cmath>

#include "runner/core/context_stack.h"
#include "runner/core/gc_state.h"
#include "runner/core/global_objects.h"
#include "runner/object/instance.h"
#include "runner/object/instance_list.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"

namespace {

// An instance with one or more of these bits set is passed over.
constexpr uint32_t kNotFollowed = 0x1 | 0x2 | (1u << 20);

bool Followable(const CInstance* instance) {
    return instance != nullptr && (instance->m_Instflags & kNotFollowed) == 0;
}

}  // namespace

// A target above 99999 is looked up as one instance id; a lower one is an object index, answered
// by the first followable instance on that object's own list.
bool CameraTargetPosition(int32_t target, float& x, float& y) {
    CInstance* found = nullptr;
    if (target > 99999) {
        CInstance* instance = CInstance::Find(target);
        if (Followable(instance)) found = instance;
    } else if (CObjectKF* object = Object_Data(target); object != nullptr) {
        for (SInstanceListNode* node = object->m_Instances.m_pFirst; node != nullptr; node = node->m_pNext) {
            if (Followable(node->m_pObj)) {
                found = node->m_pObj;
                break;
            }
        }
    }
    if (found == nullptr) return false;
    if ((found->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) found->Compute_BoundingBox();
    // Floor rounds down below zero too: 10.7 gives 10 and -0.5 gives -1.
    x = std::floor(found->i_x);
    y = std::floor(found->i_y);
    return true;
}

bool CameraRoomSize(int32_t& width, int32_t& height) {
    if (g_RunnerState.runRoom == nullptr) return false;
    width = g_RunnerState.runRoom->m_width;
    height = g_RunnerState.runRoom->m_height;
    return true;
}

bool CameraRoomViewCamera(int32_t view, int32_t& camera) {
    if (g_RunnerState.runRoom == nullptr) return false;
    // An out-of-range or empty view gives camera -1 but still returns true; false means there is
    // no room.
    camera = view >= 0 && view < kRoomViews && g_RunnerState.runRoom->m_pViews[view] != nullptr
                 ? g_RunnerState.runRoom->m_pViews[view]->cameraId
                 : -1;
    return true;
}

ZVObjectBase* CameraCreateDummy() {
    CInstance* instance = CInstance::Alloc(0.0f, 0.0f, 0, g_ObjectRegistry.dummyObjectIndex, false);
    if (g_GC.enabled) AddGlobalObject(instance);
    return instance;
}

// With the collector on the dummy is let go and the collector frees it, maybe after the objects
// are gone: it sits on no object list, so it forgets its object first.
void CameraDeleteDummy(ZVObjectBase* instance) {
    auto* dummy = static_cast<CInstance*>(instance);
    if (g_GC.enabled) {
        dummy->m_pObject = nullptr;
        RemoveGlobalObject(dummy);
    } else {
        delete dummy;
    }
}
