// The string chunk "STRG": a counted list of offsets of the game's strings, read by the
// header pass for the bytecode interpreter.
#pragma once

#include <cstdint>

#include "runner/gamedata/game_data_file.h"

extern int32_t g_ZVStringCount;
// The strings in list order, each checked to end inside the file.
extern const char** g_ppZVString;

// Reads the list; false after a recorded failure.
bool Strings_Load(const GameDataChunk& chunk);
void Strings_Clear();
