// Encoder of the background chunk "BGND": a count, one record offset per background index (0 for
// an empty slot), and the records: name, transparent, smooth, preload, page-entry reference,
// version; from version 2 the tileset (tile size, borders, columns, frames per tile, tile count, a
// spare word, the 64-bit frame time) and its frame table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

struct BackgroundRecord {
    bool present = true;  // false: offset 0, an empty slot
    std::string name = "bg";
    bool transparent = false, smooth = false, preload = true;
    Ref pageItem;  // the image's page item in "TPAG" (as WriteTpag returns it); none: offset 0
    uint32_t version = 2;
    int32_t tileWidth = 16, tileHeight = 16;
    int32_t borderX = 0, borderY = 0;
    int32_t columns = 1;
    int32_t framesPerTile = 1;
    // Declared tile count; the frame table holds what is given (a count larger than the table
    // describes a table that runs on past the record).
    int32_t tileCount = 0;
    int64_t frameTime = 0;
    std::vector<uint32_t> frameTable;
};

void WriteBgnd(GameDataWriter& writer, const std::vector<BackgroundRecord>& backgrounds);

}  // namespace gamedata
