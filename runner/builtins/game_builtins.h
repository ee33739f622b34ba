// The builtins of the instance, room and game groups (the builtin table's signature), and the
// registrar that adds them under their script names.
#pragma once

#include <cstdint>

#include "runner/builtins/builtin_results.h"
#include "runner/core/rvalue.h"

class ZVObjectBase;

// Registers the builtins of the game group built so far, in the table's order.
void InitGameFunctions();

#define ZV_BUILTIN(name) \
    void name(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args)
ZV_BUILTIN(F_InstanceFind);
ZV_BUILTIN(F_InstanceExists);
ZV_BUILTIN(F_InstanceNumber);
ZV_BUILTIN(F_InstanceCreateDepth);
ZV_BUILTIN(F_InstanceCreateLayer);
ZV_BUILTIN(F_InstanceCopy);
ZV_BUILTIN(F_InstanceChange);
ZV_BUILTIN(F_InstanceDestroy);
ZV_BUILTIN(F_InstanceIdGet);
ZV_BUILTIN(F_InstanceDeactivateAll);
ZV_BUILTIN(F_InstanceDeactivateObject);
ZV_BUILTIN(F_InstanceDeactivateRegion);
ZV_BUILTIN(F_InstanceActivateAll);
ZV_BUILTIN(F_InstanceActivateObject);
ZV_BUILTIN(F_InstanceActivateRegion);
ZV_BUILTIN(F_RoomGoto);
ZV_BUILTIN(F_RoomGotoPrevious);
ZV_BUILTIN(F_RoomGotoNext);
ZV_BUILTIN(F_RoomPrevious);
ZV_BUILTIN(F_RoomNext);
ZV_BUILTIN(F_RoomRestart);
ZV_BUILTIN(F_GameEnd);
ZV_BUILTIN(F_GameRestart);
#undef ZV_BUILTIN
