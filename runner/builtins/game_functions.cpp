// The builtins of the game group, registered in the table's fixed order: motion, planners and
// motion grids, collisions, instances, positions, rooms, the game, and the geometry tests.
#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/game_builtins.h"
#include "runner/core/builtin_registry.h"

void InitGameFunctions() {
    RegisterMotionFunctions();          // the motion, path and planner builtins (motion_builtins.cpp)
    RegisterCollisionFunctions();       // the collision tests (collision_builtins.cpp)
    RegisterInstanceCountFunctions();   // finding and counting instances (instance_builtins.cpp)
    RegisterInstancePlaceFunctions();   // the instances at a place or nearest it (collision_builtins.cpp)
    RegisterInstanceCreateFunctions();  // creating, changing and destroying instances (instance_builtins.cpp)
    RegisterPositionFunctions();        // the position tests and changes (collision_builtins.cpp)
    RegisterInstanceActivationFunctions();  // instance ids, deactivation and activation
                                            // (instance_builtins.cpp)
    RegisterRoomFunctions();                // rooms, the game and the geometry tests (room_builtins.cpp)
}
