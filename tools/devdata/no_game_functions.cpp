// The empty function table, linked while no game exists.
#include "tools/devdata/game_function_names.h"

GameFunctionNames LinkedGameFunctionNames() {
    return {nullptr, 0};
}
