// The names of the game's function table, in code-entry order, made from the same one list as the
// table itself: what the development data tool binds code indices to.
#include "game/tables/game_function_names.h"
#include "game/tables/game_tables.gen.h"

namespace {
#define ZVG_NAME_G(name) "vql_GlobalScript_" #name,
#define ZVG_NAME_S(name) "vql_Script_" #name,
#define ZVG_NAME_R(name) "vql_Room_" #name "_Create",
#define ZVG_NAME_C(name) "vql_RoomCC_" #name "_Create",
#define ZVG_NAME_E(name) "vql_Object_" #name,
#define ZVG_NAME_X(position) "vql_Reserved_" #position,
const char* const kNames[] = {ZV_GAME_CODE(ZVG_NAME_G, ZVG_NAME_S, ZVG_NAME_R, ZVG_NAME_C, ZVG_NAME_E,
                                           ZVG_NAME_S, ZVG_NAME_X) "vql_GlobalScript_0",
                              "vql_GlobalScript_1", "vql_GlobalScript_2"};
}  // namespace

GameFunctionNames LinkedGameFunctionNames() {
    return {kNames, static_cast<int32_t>(sizeof(kNames) / sizeof(kNames[0]))};
}
