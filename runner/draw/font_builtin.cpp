// The two fonts of the runner itself, made from the 5 x 7 letter forms of the runner's resource
// block: the compiled-in default font (characters 32 to 127, one pixel per dot, on an atlas image
// of its own) and the table of the debug font sheet (characters 32 to 136).
#include <cstring>
#include <vector>

#include "runner/draw/font.h"
#include "runner/platform/rom_disk_images.h"

namespace {

constexpr int32_t kFirst = 32;
constexpr int32_t kGlyphCount = 96;
constexpr int32_t kColumns = 16;
constexpr int32_t kImageWidth = 5;
constexpr int32_t kImageHeight = 9;  // a blank row above and below the seven rows of dots
constexpr int32_t kAdvance = 6;
constexpr int32_t kGap = 2;  // each quad reaches one pixel past its image: the gap keeps it clear
constexpr int32_t kAtlasWidth = 128;
constexpr int32_t kAtlasHeight = 72;
constexpr int32_t kRawHeaderSize = 16;

void PutWord(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

struct BuiltinFont {
    ZVEmbeddedGlyph glyphs[kGlyphCount];
    std::vector<uint8_t> image;  // a RAW image: white pixels, the dots opaque
    ZVEmbeddedFont record;

    BuiltinFont() {
        image.assign(kRawHeaderSize + static_cast<size_t>(kAtlasWidth) * kAtlasHeight * 4, 0);
        memcpy(image.data(), "RAW ", 4);
        PutWord(image.data() + 4, kAtlasWidth);
        PutWord(image.data() + 8, kAtlasHeight);
        uint8_t* pixels = image.data() + kRawHeaderSize;
        for (size_t i = 0; i < static_cast<size_t>(kAtlasWidth) * kAtlasHeight; ++i) {
            pixels[4 * i] = pixels[4 * i + 1] = pixels[4 * i + 2] = 255;
        }
        for (int32_t i = 0; i < kGlyphCount; ++i) {
            int32_t x = 1 + (i % kColumns) * (kImageWidth + kGap);
            int32_t y = 1 + (i / kColumns) * (kImageHeight + kGap);
            const unsigned char* columns = RomDiskGlyphColumns(kFirst + i);
            for (int32_t column = 0; column < 5; ++column) {
                for (int32_t row = 0; row < 7; ++row) {
                    if ((columns[column] >> row & 1) == 0) continue;
                    size_t at =
                        static_cast<size_t>(y + 1 + row) * kAtlasWidth + static_cast<size_t>(x + column);
                    pixels[4 * at + 3] = 255;
                }
            }
            glyphs[i].header = ZVGlyph2{static_cast<uint16_t>(kFirst + i),
                                        static_cast<int16_t>(x),
                                        static_cast<int16_t>(y),
                                        kImageWidth,
                                        kImageHeight,
                                        kAdvance,
                                        0,
                                        0};
            glyphs[i].kerning = nullptr;
        }
        record = ZVEmbeddedFont{"builtin",
                                "Roboto Mono",
                                11,
                                1,
                                0,
                                32u | 1u << 16 | 3u << 24,
                                127,
                                1.0f,
                                1.0f,
                                kGlyphCount,
                                glyphs,
                                0,
                                static_cast<int32_t>(image.size()),
                                image.data()};
    }
};

}  // namespace

const ZVEmbeddedFont& Font_builtin() {
    static const BuiltinFont font;
    return font.record;
}

const uint8_t* GeneralFontTable() {
    static const std::vector<uint8_t> table = [] {
        std::vector<uint8_t> bytes;
        for (int32_t code = kGeneralFontFirst; code <= kGeneralFontLast; ++code) {
            RomFontGlyph glyph = RomDiskFontGlyph(code);
            bytes.push_back(static_cast<uint8_t>(glyph.x));
            bytes.push_back(static_cast<uint8_t>(glyph.y));
            bytes.push_back(static_cast<uint8_t>(glyph.width));
            bytes.push_back(static_cast<uint8_t>(glyph.height));
        }
        return bytes;
    }();
    return table.data();
}
