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

// False when the chunk is too short to hold a variable (the tables are then empty) or after a
// recorded failure (GameData_Failed).
bool VARI_Load(const GameDataChunk& chunk);
