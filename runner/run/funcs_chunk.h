// The function chunk "FUNC", read by the load pass: every function the game's bytecode calls
// receives its index (a builtin, 100000 + a script, 500000 + an extension function) and the
// bytecode's references to it are patched with that index. Version 15 and later: a count N,
// N 12-byte records (name, reference count, first reference), then the local-variable name
// block. Older versions: 12-byte records filling the chunk.
#pragma once

#include "runner/gamedata/game_data_file.h"

// False after a recorded failure (GameData_Failed): a name that names no function, a damaged
// record or a damaged local-variable name block.
bool FUNC_Load(const GameDataChunk& chunk);
