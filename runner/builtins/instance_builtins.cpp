// The instance builtins: argument conversion around the lifecycle commands.
#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/game_builtins.h"
#include "runner/builtins/instance_fast_paths.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/object/instance_commands.h"

namespace {

// The optional fifth argument of the creation builtins: a struct, else an error and no struct.
ZVObjectBase* CreationVars(int argc, RValue* args) {
    // The fifth argument is args[4], so argc has to be tested before it is read. A null return
    // means creation without a struct, both when the argument is absent and when it has the wrong
    // type.
    if (argc < 5) return nullptr;
    if (args[4].Kind() == VALUE_STRUCT && args[4].pObj != nullptr) return args[4].pObj;
    ZVError("argument 5 needs to be a struct");
    return nullptr;
}

}  // namespace

// Makes the result an instance reference: the tag fills the upper 32 bits of val64 and the id the
// lower 32. For id 100001 the lower half is 0x000186A1.
void SetInstanceRef(RValue& result, int32_t id) {
    // The id goes through uint32_t so that a negative one is not sign-extended over the tag: -1
    // fills only the lower half, as 0xFFFFFFFF.
    result.val64 =
        static_cast<int64_t>(static_cast<uint64_t>(kInstanceRefTag) << 32 | static_cast<uint32_t>(id));
    result.flags = 0;
    result.kind = VALUE_REF;
}

void SetNumber(RValue& result, double value) {
    result.val = value;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
}

void F_InstanceFind(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    int32_t selector = ZVGetInt32(args, 0);
    int32_t n = ZVGetInt32(args, 1);
    CInstance* instance = Command_InstanceFind(self, other, selector, n);
    if (instance != nullptr) {
        SetInstanceRef(result, instance->i_id);
    } else {
        // Nothing found gives a plain number, not a reference, so the kind of the result differs
        // between the two cases.
        SetNumber(result, SELECTOR_NOONE);
    }
}

void F_InstanceExists(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    // Tested ahead of the conversion, so that undefined is never turned into a number and taken
    // for a selector.
    if (args[0].Kind() == VALUE_UNDEFINED) {
        SetNumber(result, 0);
        return;
    }
    // self and other go along because a selector can stand for either of them.
    SetNumber(result, Command_InstanceExists(self, other, ZVGetInt32(args, 0)) ? 1 : 0);
}

void F_InstanceNumber(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    SetNumber(result, Command_InstanceCount(self, other, ZVGetInt32(args, 0)));
}

void F_InstanceCreateDepth(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    float x = ZVGetFloat(args, 0);
    float y = ZVGetFloat(args, 1);
    int32_t depth = ZVGetInt32(args, 2);
    int32_t objectIndex = ZVGetInt32(args, 3);
    ZVObjectBase* vars = CreationVars(argc, args);
    CInstance* instance = Command_Create_Depth(objectIndex, x, y, depth, nullptr, vars);
    // A failed creation still comes back as a reference, here with id -1, where F_InstanceFind and
    // F_InstanceCopy return a plain number.
    SetInstanceRef(result, instance != nullptr ? instance->i_id : -1);
}

void F_InstanceCreateLayer(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    float x = ZVGetFloat(args, 0);
    float y = ZVGetFloat(args, 1);
    int32_t objectIndex = ZVGetInt32(args, 3);
    ZVObjectBase* vars = CreationVars(argc, args);
    CInstance* instance;
    // The layer may be given by name or by number, and the kind of the argument picks the
    // overload. Anything that is not a string is converted to an integer.
    if (args[2].Kind() == VALUE_STRING) {
        instance = Command_Create_Layer(objectIndex, x, y, ZVGetString(args, 2), nullptr, vars);
    } else {
        instance = Command_Create_Layer(objectIndex, x, y, ZVGetInt32(args, 2), nullptr, vars);
    }
    // As in F_InstanceCreateDepth the failure value is wrapped as a reference, but the id used is
    // SELECTOR_NOONE.
    SetInstanceRef(result, instance != nullptr ? instance->i_id : SELECTOR_NOONE);
}

void F_InstanceCopy(RValue& result, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    bool performEvents = ZVGetBool(args, 0);
    // The instance copied is the calling one; the script's single argument only says whether
    // events are performed.
    CInstance* copy = Command_Copy(AsInstance(self), performEvents);
    if (copy != nullptr) {
        SetInstanceRef(result, copy->i_id);
    } else {
        SetNumber(result, -1);
    }
}

void F_InstanceChange(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    int32_t objectIndex = ZVGetInt32(args, 0);
    bool runEvents = ZVGetBool(args, 1);
    // Goes through the direct entry instead of calling Command_Change, so that its check for
    // managed objects holds for this builtin too.
    ZVVQL_instance_change(self, objectIndex, runEvents);
}

void F_InstanceDestroy(RValue&, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args) {
    // Passes argc and args on unconverted, because the number of arguments decides what is
    // destroyed and whether the event runs.
    ZVVQL_instance_destroy(self, other, argc, args);
}

void F_InstanceIdGet(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The id is returned as a plain number, not as the reference that the find and creation
    // builtins give.
    SetNumber(result, Command_InstanceIdGet(ZVGetInt32(args, 0)));
}

void F_InstanceDeactivateAll(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    Command_DeactivateAll(self, ZVGetBool(args, 0));
}

void F_InstanceDeactivateObject(RValue&, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    Command_DeactivateObject(self, other, ZVGetInt32(args, 0));
}

void F_InstanceDeactivateRegion(RValue&, ZVObjectBase* self, ZVObjectBase*, int, RValue* args) {
    // Four floats describe the region and two flags follow. F_InstanceActivateRegion takes the
    // same four but a single flag, and does not pass self.
    Command_DeactivateRegion(self, ZVGetFloat(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2),
                             ZVGetFloat(args, 3), ZVGetBool(args, 4), ZVGetBool(args, 5));
}

void F_InstanceActivateAll(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    Command_ActivateAll();
}

void F_InstanceActivateObject(RValue&, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    Command_ActivateObject(self, other, ZVGetInt32(args, 0));
}

void F_InstanceActivateRegion(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Command_ActivateRegion(ZVGetFloat(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2), ZVGetFloat(args, 3),
                           ZVGetBool(args, 4));
}

// The table of finding and counting instances, in its place in game_functions.cpp's group.
void RegisterInstanceCountFunctions() {
    // The number is the argument count, and the functions read that many arguments without testing
    // argc.
    Function_Add("instance_find", F_InstanceFind, 2, false);
    Function_Add("instance_exists", F_InstanceExists, 1, false);
    Function_Add("instance_number", F_InstanceNumber, 1, false);
}

// The table of creating, changing and destroying instances, in its place in game_functions.cpp's group.
void RegisterInstanceCreateFunctions() {
    // Four counts the arguments that are read without a test; CreationVars checks argc itself
    // before it looks at a fifth.
    Function_Add("instance_create_depth", F_InstanceCreateDepth, 4, false);
    Function_Add("instance_create_layer", F_InstanceCreateLayer, 4, false);
    Function_Add("instance_copy", F_InstanceCopy, 1, false);
    Function_Add("instance_change", F_InstanceChange, 2, false);
    // Takes no, one or two arguments, so no fixed count is given and ZVVQL_instance_destroy tests
    // argc itself.
    Function_Add("instance_destroy", F_InstanceDestroy, -1, false);
}

// The table of instance ids, deactivation and activation, in its place in game_functions.cpp's group.
void RegisterInstanceActivationFunctions() {
    Function_Add("instance_id_get", F_InstanceIdGet, 1, false);
    Function_Add("instance_deactivate_all", F_InstanceDeactivateAll, 1, false);
    Function_Add("instance_deactivate_object", F_InstanceDeactivateObject, 1, false);
    // Must stay at six while F_InstanceDeactivateRegion reads args up to index 5; the activating
    // counterpart below reads one fewer.
    Function_Add("instance_deactivate_region", F_InstanceDeactivateRegion, 6, false);
    Function_Add("instance_activate_all", F_InstanceActivateAll, 0, false);
    Function_Add("instance_activate_object", F_InstanceActivateObject, 1, false);
    Function_Add("instance_activate_region", F_InstanceActivateRegion, 5, false);
}
