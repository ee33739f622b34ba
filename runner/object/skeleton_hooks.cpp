/*
 * Fills the table through which the skeletal sprites reach an instance's skeleton, sprite, image
 * speed and Other events, the room speed and line drawing. Each hook looks its value up when it is
 * called.
 */
#include "runner/object/skeleton_hooks.h"

#include "runner/draw/primitives.h"
#include "runner/object/event_key.h"
#include "runner/object/instance.h"
#include "runner/object/perform_event.h"
#include "runner/object/room.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"

namespace {

// The cast is unchecked, so an object handed to a hook must really be a CInstance.
CInstance* AsInstance(ZVObjectBase* object) {
    return static_cast<CInstance*>(object);
}

}  // namespace

void Skeleton_InstallHooks() {
    g_SkeletonHooks.skeletonOf = [](ZVObjectBase* object) { return AsInstance(object)->SkeletonAnimation(); };
    g_SkeletonHooks.spriteOf = [](ZVObjectBase* object) {
        return Sprite_Data(AsInstance(object)->i_spriteindex);
    };
    g_SkeletonHooks.imageSpeedOf = [](ZVObjectBase* object) { return AsInstance(object)->i_imagespeed; };
    g_SkeletonHooks.performOtherEvent = [](ZVObjectBase* object, int32_t subtype) {
        Perform_Event(object, object, EVENT_OTHER, subtype);
    };
    g_SkeletonHooks.roomSpeed = [] {
        // With no running room the rate is 0, so it cannot serve as a divisor unchecked.
        return g_RunnerState.runRoom != nullptr ? static_cast<double>(g_RunnerState.runRoom->m_speed) : 0.0;
    };
    g_SkeletonHooks.drawLine = GR_Draw_Line;
}
