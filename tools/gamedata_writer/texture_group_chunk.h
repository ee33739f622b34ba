// Encoder of "TGIN", the texture groups: a version, the group count and one offset per group
// record. A record: name, directory and extension references, the load type (0 pages inside the
// game data, 1 page files), then the offsets of five counted lists of 32-bit values: the pages (as
// texture record indices), sprites, skeleton sprites, fonts and tilesets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

struct TextureGroupRecord {
    std::string name = "group";
    std::string directory;  // empty: offset 0
    std::string extension = ".zvtex";
    int32_t loadType = 0;
    std::vector<int32_t> pages;  // indices of "TXTR" records
    std::vector<int32_t> sprites;
    std::vector<int32_t> skeletonSprites;
    std::vector<int32_t> fonts;
    std::vector<int32_t> tilesets;
};

void WriteTgin(GameDataWriter& writer, const std::vector<TextureGroupRecord>& groups, uint32_t version = 1);

}  // namespace gamedata
