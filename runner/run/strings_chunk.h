// The string chunk "STRG": a counted list of offsets of the game's strings, read by the
// header pass for the bytecode interpreter.
#pragma once

#include <cstdint>

#include "runner/gamedata/game_data_file.h"
#include "runner/vm/vm.h"  // g_ppZVString, g_ZVStringCount: the strings in list order

// Reads the list; false after a recorded failure.
bool Strings_Load(const GameDataChunk& chunk);
void Strings_Clear();
