// Test support: a game-data file of one chunk whose payload is these 32-bit words (little-endian,
// no padding); a file of no other chunk puts the payload at offset 16.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

inline std::vector<uint8_t> RawChunkFile(const char* tag, const std::vector<uint32_t>& words) {
    std::vector<uint8_t> bytes;
    for (uint32_t word : words)
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
    gamedata::GameDataWriter writer;
    writer.RawChunk(tag, bytes);
    return writer.Finish();
}
