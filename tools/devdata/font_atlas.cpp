/*
 * Turns one font into an atlas in two passes. The first loads each character through FreeType and
 * keeps its bitmap and metrics; the second, once the summed width is known, copies the bitmaps
 * into a single row and writes a glyph record for each. A failed start, an unreadable file or a
 * font with no usable glyph is reported and returns nothing, while a single character that fails
 * is passed over.
 */
#include "tools/devdata/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace devdata {

namespace {
struct Rendered {
    uint16_t ch;
    Image image;
    int32_t left;     // pen to image
    int32_t top;      // baseline to image top
    int32_t advance;  // pixels
};

// Owns the FreeType handles, so every early return releases them. The face goes before the library
// it was opened from, and copying is deleted because two owners would release the same handles
// twice.
class FreeTypeFace {
public:
    FreeTypeFace() = default;
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;
    ~FreeTypeFace() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};
}  // namespace

std::optional<FontAtlas> RasteriseFont(const std::string& fontFile, const FontRow& font, Problems& problems) {
    FreeTypeFace ft;
    std::string what = "font " + font.name + ": ";
    if (FT_Init_FreeType(&ft.library) != 0) {
        problems.Add(what + "FreeType does not start");
        return std::nullopt;
    }
    if (FT_New_Face(ft.library, fontFile.c_str(), 0, &ft.face) != 0) {
        problems.Add(what + "the font file " + fontFile + " cannot be read");
        return std::nullopt;
    }
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(ft.face, 0, static_cast<FT_UInt>(font.size));

    std::vector<uint32_t> characters;
    for (int32_t c = font.first; c <= font.last; ++c) characters.push_back(static_cast<uint32_t>(c));
    if (font.last < kFallbackGlyph) characters.push_back(kFallbackGlyph);

    std::vector<Rendered> rendered;
    for (uint32_t c : characters) {
        FT_UInt glyphIndex = FT_Get_Char_Index(ft.face, c);
        if (glyphIndex == 0 && c != ' ') continue;  // the font lacks it: the fallback stands in
        if (FT_Load_Glyph(ft.face, glyphIndex, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
        FT_GlyphSlot slot = ft.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        Image image(static_cast<int32_t>(bitmap.width), static_cast<int32_t>(bitmap.rows));
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            const unsigned char* bits = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            for (unsigned column = 0; column < bitmap.width; ++column) {
                // The leftmost pixel is the highest bit: column 10 is in byte 1 under mask 0x80 >>
                // 2 = 0x20.
                if (bits[column / 8] & (0x80 >> (column % 8))) {
                    image.Set(static_cast<int32_t>(column), static_cast<int32_t>(row), kWhite);
                }
            }
        }
        // The advance is in 64ths of a pixel, so 640 becomes 10.
        rendered.push_back(Rendered{static_cast<uint16_t>(c), std::move(image), slot->bitmap_left,
                                    slot->bitmap_top, static_cast<int32_t>(slot->advance.x >> 6)});
    }
    if (rendered.empty()) {
        problems.Add(what + "the font file has none of its characters");
        return std::nullopt;
    }

    // One row of glyphs, each placed so that its top stands at (ascender - top) in the line.
    int32_t ascender = static_cast<int32_t>(ft.face->size->metrics.ascender >> 6);
    int32_t lineHeight = static_cast<int32_t>(ft.face->size->metrics.height >> 6);
    int32_t width = 0;
    // Each glyph takes one blank column after it; the placing loop below must step x by the same
    // amount.
    for (const Rendered& r : rendered) width += r.image.width + 1;
    FontAtlas atlas;
    atlas.image = Image(std::max(width, 1), std::max(lineHeight, 1));
    int32_t x = 0;
    for (const Rendered& r : rendered) {
        // With ascender 12, top 9, line height 16 and a 10-pixel image, y is 3 and the record's h
        // is 13. The clamp keeps the image inside the line, and one taller than the line starts at
        // 0.
        int32_t y = std::clamp(ascender - r.top, 0, std::max(0, lineHeight - r.image.height));
        atlas.image.Blit(r.image, x, y);
        AtlasGlyph glyph;
        glyph.ch = r.ch;
        glyph.x = static_cast<int16_t>(x);
        glyph.y = 0;
        glyph.w = static_cast<int16_t>(r.image.width);
        glyph.h = static_cast<int16_t>(std::min(lineHeight, y + r.image.height));
        glyph.shift = static_cast<int16_t>(r.advance);
        glyph.offset = static_cast<int16_t>(r.left);
        atlas.glyphs.push_back(glyph);
        x += r.image.width + 1;
    }
    std::sort(atlas.glyphs.begin(), atlas.glyphs.end(),
              [](const AtlasGlyph& a, const AtlasGlyph& b) { return a.ch < b.ch; });
    atlas.lineHeight = lineHeight;
    return atlas;
}

}  // namespace devdata
