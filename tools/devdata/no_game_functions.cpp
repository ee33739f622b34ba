// The empty function table, linked while no game exists.
#include "game/tables/game_function_names.h"

GameFunctionNames LinkedGameFunctionNames() {
    return {nullptr, 0};
}
