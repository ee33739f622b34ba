// The sprite chunk "SPRT" of the game file: a count, one record offset per sprite index (0: an
// empty slot), and the sprite records with their frame tables, masks and type payloads. Every
// offset, count and size is checked against the file before use.
#pragma once

#include "runner/gamedata/game_data_file.h"

// Size of a texture-page entry that a frame table points at.
constexpr uint32_t kPageEntrySize = 22;

bool Sprite_Load(const GameDataChunk& chunk);
