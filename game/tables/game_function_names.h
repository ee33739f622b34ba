// Where the data tool finds the compiled game's function table: the names of its entries, in
// code-entry order, as the game's own table (`g_VQLFuncs`) holds them. The game provides the
// definition from the same list it makes that table from (a target named game_function_names,
// which tools/devdata links when it exists); until the game exists, the tool links an empty
// table (no_game_functions.cpp), and the data file carries objects without events.
#pragma once

#include <cstdint>

struct GameFunctionNames {
    const char* const* names;
    int32_t count;
};

GameFunctionNames LinkedGameFunctionNames();
