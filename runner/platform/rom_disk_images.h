// The program's own resource block for RomDisk: the particle shapes, the debug font sheet and
// the default mouse cursor, drawn by code at build time (tools/romdisk) and held in the program.
#pragma once

#include <cstdint>

// Entries of the block.
enum : int32_t {
    kRomFirstParticleShape = 1,  // entries 1 to 14: pt_shape_pixel to pt_shape_snow, 64 x 64 RAW
    kRomParticleShapeCount = 14,
    kRomDebugFont = 15,    // 256 x 128 RAW sheet of the glyphs of codes 32 to 136
    kRomMouseCursor = 16,  // PNG, an arrow with its hot spot at the top-left pixel
    kRomEntryCount = 17,   // entry 0 is a 1 x 1 white RAW image that nothing reads
};

constexpr int32_t kRomShapeSize = 64;
constexpr int32_t kRomFontWidth = 256;
constexpr int32_t kRomFontHeight = 128;
constexpr int32_t kRomCursorSize = 32;

// Debug font layout: codes 32 to 136 in rows of kRomFontColumns cells, left to right from the
// top-left corner; every glyph fills its whole cell, so the cell is also its advance and height.
constexpr int32_t kRomFontFirstCode = 32;
constexpr int32_t kRomFontLastCode = 136;
constexpr int32_t kRomFontCellWidth = 12;
constexpr int32_t kRomFontCellHeight = 16;
constexpr int32_t kRomFontColumns = kRomFontWidth / kRomFontCellWidth;

// A glyph's place in the font sheet: x, y, advance width, height.
struct RomFontGlyph {
    int32_t x, y, width, height;
};
// The glyph of a code from 32 to 136; zero size for any other code.
RomFontGlyph RomDiskFontGlyph(int32_t code);

// The 5 x 7 letter form of a code: five column bytes, bit 0 the top row; codes outside 32 to 126
// show as a hollow box.
const unsigned char* RomDiskGlyphColumns(int32_t code);

// The whole block in RomDisk's layout, for the life of the process (generated rom_disk_block.cpp).
const unsigned char* RomDiskBlock();
