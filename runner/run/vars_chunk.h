// The variable chunk "VARI", read by the header pass: every variable name the game's bytecode
// uses receives its slot, and the bytecode's references to it are patched with that slot.
// Version 15 and later: a header of three counts (globals, instance variables with 0 meaning 2,
// locals), then 20-byte records (name, instance type, id, reference count, first reference)
// until fewer than 20 bytes remain or a record has no name. Older versions: 12-byte records
// (name, reference count, first reference) filling the chunk.
#pragma once

#include <cstdint>

#include "runner/gamedata/game_data_file.h"

// A chunk shorter than this empties the variable tables.
constexpr uint32_t kShortestVariableChunk = 32;
// The most global, and the most instance, variables the header may count. The counts size the
// name tables, the global object and every instance's and struct's variable slots, whether or
// not each counted variable has a record, so a damaged or hostile file must not ask for more.
// Globals take the ids below 100000, so no game names more of them.
constexpr int32_t kMostCountedVariables = 100000;

// False when the chunk is too short to hold a variable (the tables are then empty) or after a
// recorded failure (GameData_Failed).
bool VARI_Load(const GameDataChunk& chunk);
