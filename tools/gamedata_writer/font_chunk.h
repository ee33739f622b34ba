// Encoder of the font chunk "FONT": a count, one record offset per font slot (0 for an empty
// slot), and the records in one of two layouts: the newer (format versions above 16) with the
// ascender offset and ascender before the glyph list, or the older without them. Each glyph
// record is 16 bytes (character, x, y, width, height, advance, offset, kerning count) followed by
// its kerning pairs.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

struct FontGlyph {
    uint16_t ch = 32;
    int16_t x = 0, y = 0, w = 0, h = 0;
    int16_t shift = 0, offset = 0;
    std::vector<std::pair<int16_t, int16_t>> kerning;  // preceding character, amount
};

struct FontRecord {
    bool present = true;  // false: offset 0, an empty slot
    std::string name = "fnt";
    std::string face = "Sans";
    float size = 12.0f;
    bool bold = false, italic = false;
    uint16_t first = 32;
    uint8_t charset = 0;
    uint8_t antialiasPlusOne = 0;  // 0: the level is not given
    uint32_t last = 127;
    Ref atlas;  // the page entry of the atlas (a "TPAG" item), or none
    float scaleX = 1.0f, scaleY = 1.0f;
    int32_t ascenderOffset = 0, ascender = 0;  // newer layout only
    std::vector<FontGlyph> glyphs;
};

// `newLayout`: the layout of format versions above 16.
void WriteFont(GameDataWriter& writer, const std::vector<FontRecord>& fonts, bool newLayout = true);

}  // namespace gamedata
