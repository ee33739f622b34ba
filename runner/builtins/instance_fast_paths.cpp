/*
 * Passes direct calls with native arguments on to the instance commands. Destroying and changing
 * add decisions of their own, and the script builtins for those two call in here as well, so a
 * change to either affects both routes.
 */
#include "runner/builtins/instance_fast_paths.h"

#include "runner/core/builtin_args.h"
#include "runner/core/errors.h"
#include "runner/object/instance_commands.h"
#include "runner/object/object_definition.h"
#include "runner/object/rollback_state.h"

int32_t ZVVQL_instance_create(float x, float y, int32_t objectIndex) {
    CInstance* instance = Command_Create(objectIndex, x, y);
    return instance != nullptr ? instance->i_id : -1;
}

bool ZVVQL_instance_exists(ZVObjectBase* self, ZVObjectBase* other, int32_t selector) {
    return Command_InstanceExists(self, other, selector);
}

int32_t ZVVQL_instance_number(ZVObjectBase* self, ZVObjectBase* other, int32_t selector) {
    return Command_InstanceCount(self, other, selector);
}

void ZVVQL_instance_destroy(ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
    // Without a selector the calling instance itself is destroyed, and args is not read.
    if (argc < 1) {
        DoDestroy(AsInstance(self), true, false);
        return;
    }
    int32_t selector = ZVGetInt32(args, 0);
    // A missing second argument counts as true; argc is tested first, so args[1] is read only when
    // it exists.
    bool runDestroyEvent = argc < 2 || ZVGetBool(args, 1);
    DoInstanceDestroy(self, other, selector, runDestroyEvent, false);
}

void ZVVQL_instance_change(ZVObjectBase* self, int32_t objectIndex, bool runEvents) {
    CInstance* instance = AsInstance(self);
    // The error needs both the managed flag on the object and a non-zero guard. The null tests
    // come first because the flag is read through both pointers.
    if (instance != nullptr && instance->m_pObject != nullptr &&
        (instance->m_pObject->m_Flags & OBJECT_FLAG_MANAGED) != 0 &&
        g_RollbackRunnerState.managedObjectGuard != 0) {
        ZVError("Unable to change managed object: %s", g_RollbackRunnerState.managedObjectGuardError);
    }
    Command_Change(self, objectIndex, runEvents);
}

void ZVVQL_instance_activate_object(ZVObjectBase* self, ZVObjectBase* other, int32_t selector) {
    Command_ActivateObject(self, other, selector);
}

bool ZVVQL_instance_waiting_for_activation(int32_t objectIndex) {
    return Command_WaitingForActivation(objectIndex);
}
