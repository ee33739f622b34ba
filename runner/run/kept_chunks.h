// Chunks that a later step of the load reads as a whole (the compiled game's code, variable,
// function and script lists, the options and the language tables): the load pass keeps each
// as it stands in the file, by tag, until the binding reads it.
#pragma once

#include <cstdint>

#include "runner/run/game_data_file.h"

// Keeps the chunk, replacing an earlier one of its tag.
bool Chunk_Keep(const GameDataChunk& chunk);
// The kept chunk of a tag, or null.
const GameDataChunk* Chunk_Kept(uint32_t tag);
void Chunk_ForgetAll();
