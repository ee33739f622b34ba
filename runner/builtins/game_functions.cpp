// The builtins of the game group. The full table also holds the motion, collision, placement,
// grid, save and geometry builtins; each joins this list, in its place, as its area is built.
#include "runner/builtins/game_builtins.h"
#include "runner/core/builtin_registry.h"

void InitGameFunctions() {
    Function_Add("instance_find", F_InstanceFind, 2, false);
    Function_Add("instance_exists", F_InstanceExists, 1, false);
    Function_Add("instance_number", F_InstanceNumber, 1, false);
    Function_Add("instance_create_depth", F_InstanceCreateDepth, 4, false);
    Function_Add("instance_create_layer", F_InstanceCreateLayer, 4, false);
    Function_Add("instance_copy", F_InstanceCopy, 1, false);
    Function_Add("instance_change", F_InstanceChange, 2, false);
    Function_Add("instance_destroy", F_InstanceDestroy, -1, false);
    Function_Add("instance_id_get", F_InstanceIdGet, 1, false);
    Function_Add("instance_deactivate_all", F_InstanceDeactivateAll, 1, false);
    Function_Add("instance_deactivate_object", F_InstanceDeactivateObject, 1, false);
    Function_Add("instance_deactivate_region", F_InstanceDeactivateRegion, 6, false);
    Function_Add("instance_activate_all", F_InstanceActivateAll, 0, false);
    Function_Add("instance_activate_object", F_InstanceActivateObject, 1, false);
    Function_Add("instance_activate_region", F_InstanceActivateRegion, 5, false);
    Function_Add("room_goto", F_RoomGoto, 1, false);
    Function_Add("room_goto_previous", F_RoomGotoPrevious, 0, false);
    Function_Add("room_goto_next", F_RoomGotoNext, 0, false);
    Function_Add("room_previous", F_RoomPrevious, 1, false);
    Function_Add("room_next", F_RoomNext, 1, false);
    Function_Add("room_restart", F_RoomRestart, 0, false);
    Function_Add("game_end", F_GameEnd, -1, false);
    Function_Add("game_restart", F_GameRestart, 0, false);
}
