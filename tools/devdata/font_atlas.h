// The placeholder fonts: glyphs of a Debian font file rasterised with FreeType in one bit per
// pixel at each font's size, for the characters of its range and the fallback glyph U+25AF
// (shown for characters a font lacks), cut into an atlas image with each glyph's metrics.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/devdata/devdata_tables.h"
#include "tools/devdata/placeholders.h"

namespace devdata {

constexpr int32_t kFallbackGlyph = 0x25AF;

// A glyph's place in the atlas and its metrics, as the font's glyph records hold them.
struct AtlasGlyph {
    uint16_t ch = 0;
    int16_t x = 0, y = 0, w = 0, h = 0;  // h: from the top of the line to the image's bottom
    int16_t shift = 0;                   // pen advance
    int16_t offset = 0;                  // from the pen to the image's left edge
};

struct FontAtlas {
    Image image;
    std::vector<AtlasGlyph> glyphs;  // ascending by character
    int32_t lineHeight = 0;
};

// Rasterises the font's characters from the font file; a problem (no file, no glyphs) is
// reported and answers nothing.
std::optional<FontAtlas> RasteriseFont(const std::string& fontFile, const FontRow& font, Problems& problems);

}  // namespace devdata
