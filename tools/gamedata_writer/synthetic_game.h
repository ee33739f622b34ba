// A synthetic game of a chosen size, for benchmarks and load tests: a header, the names of its
// objects, functions, variables and sprites in the string list, texture pages for the sprites'
// frames and their texture records with image bytes, and the compiled game's chunks
// (synthetic_code.h: code, variables, functions, scripts, options, languages). Encoders of further chunks add
// their part here as they are written, so the same generator keeps describing a whole game.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

struct SyntheticGameSize {
    int objects = 900;
    int functions = 2800;
    int variables = 3600;
    int sprites = 300;
    int framesPerSprite = 3;
    int textures = 32;
    uint32_t textureBytes = 256 * 1024;  // image bytes per texture record
    int rooms = 60;
};

// Adds the game's chunks to the writer.
void WriteSyntheticGame(GameDataWriter& writer, const SyntheticGameSize& size);
// The finished file.
std::vector<uint8_t> MakeSyntheticGame(const SyntheticGameSize& size);

}  // namespace gamedata
