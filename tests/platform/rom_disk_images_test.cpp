/*
 * Checks the block of built-in images: its entry table, the pixels of its RAW entries, the cells
 * of the font and the PNG stream of the cursor. The fixture mounts the block before each test, and
 * entries are then found through the disk's own lookup. Recorded checksums pin the bytes, and a
 * fresh run of the drawing code must give the same block.
 */
#include "runner/platform/rom_disk_images.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "runner/platform/rom_disk.h"
#include "tools/romdisk/rom_disk_builder.h"

namespace {

// Reads a little-endian word byte by byte, so neither the host's byte order nor the alignment of
// the address matters: the bytes 00 01 00 00 give 256.
uint32_t Word(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
           static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// The counterpart for PNG fields, which store the most significant byte first: 00 00 00 0D gives
// 13.
uint32_t BigEndian(const unsigned char* at) {
    return static_cast<uint32_t>(at[0]) << 24 | static_cast<uint32_t>(at[1]) << 16 |
           static_cast<uint32_t>(at[2]) << 8 | static_cast<uint32_t>(at[3]);
}

// Mounts the program's block for one test and leaves no disk behind.
class RomDiskImagesTest : public ::testing::Test {
protected:
    void SetUp() override { RomDisk::Init(RomDiskBlock()); }
    void TearDown() override { RomDisk::Init(nullptr); }

    // Alpha of pixel (x, y) of a RAW entry.
    static int Alpha(int32_t entry, int x, int y) {
        // A RAW entry is a 16-byte header, with the width in the word at byte 4, then four bytes
        // per pixel, row by row, alpha last. In a 64-wide shape the alpha of (32, 32) is at 16 + 4
        // * (32 * 64 + 32) + 3 = 8339.
        const unsigned char* image = RomDisk::Load(entry);
        return image[16 + 4 * (static_cast<size_t>(y) * Word(image + 4) + x) + 3];
    }
};

TEST_F(RomDiskImagesTest, EntriesFollowTheTableInOrder) {
    const unsigned char* block = RomDiskBlock();
    ASSERT_EQ(Word(block), static_cast<uint32_t>(kRomEntryCount));
    // Data starts after a 256-byte header and each entry begins where the one before it ends, so
    // the offsets are a running sum of the sizes.
    uint32_t expectedOffset = 256;
    int64_t total = 0;
    for (int32_t i = 0; i < kRomEntryCount; ++i) {
        // Table rows start at byte 4 and hold a size word, then an offset word, which puts the
        // offset of entry 0 at byte 8 and that of entry 1 at byte 16.
        EXPECT_EQ(Word(block + 8 + 8 * i), expectedOffset) << "entry " << i;
        EXPECT_EQ(RomDisk::Load(i), block + expectedOffset);
        expectedOffset += static_cast<uint32_t>(RomDisk::Size(i));
        total += RomDisk::Size(i);
    }
    EXPECT_EQ(RomDisk::ms_nRomDiskSize, total);
    // The count and the rows take 4 + 8 * kRomEntryCount bytes; for the 17 entries recorded below
    // that is 140, and the rest of the header must be zero.
    for (size_t i = 4 + 8 * kRomEntryCount; i < 256; ++i) ASSERT_EQ(block[i], 0) << "padding byte " << i;
    EXPECT_EQ(RomDiskBlock(), block) << "built once";
}

// Every image of the block byte for byte as first recorded (CRC-32 of each entry): faster ways
// of making them must make the same pixels.
TEST_F(RomDiskImagesTest, EveryImageStaysAsRecorded) {
    // One value per entry, in table order. A new entry needs its value here too, or the size check
    // stops the test before the loop.
    const uint32_t recorded[] = {0x3A1A63B9u, 0x57BA77D0u, 0xFC02FB52u, 0x12E97E17u, 0x7DD359ABu, 0xA19951DAu,
                                 0xF4CA2C6Au, 0xBF142E41u, 0xE82F6433u, 0x9986156Cu, 0xE6329BC7u, 0xC0954EAFu,
                                 0xD8B47D0Bu, 0x1B867B1Au, 0x854705A7u, 0xE62CF0BBu, 0xFB6B502Cu};
    ASSERT_EQ(std::size(recorded), static_cast<size_t>(kRomEntryCount));
    for (int32_t i = 0; i < kRomEntryCount; ++i) {
        auto crc = static_cast<uint32_t>(crc32(0, RomDisk::Load(i), static_cast<uInt>(RomDisk::Size(i))));
        EXPECT_EQ(crc, recorded[i]) << "entry " << i;
    }
}

// The block the program holds was drawn at build time by the tool: it is byte for byte the block
// the drawing code makes here.
TEST_F(RomDiskImagesTest, TheHeldBlockIsTheOneTheDrawingCodeMakes) {
    std::vector<unsigned char> drawn = BuildRomDiskBlock();
    ASSERT_GE(drawn.size(), size_t{256});
    // ms_nRomDiskSize sums the entries alone, so the header's 256 bytes are added back.
    int64_t held = 256 + RomDisk::ms_nRomDiskSize;
    // The sizes must agree before memcmp, which reads drawn.size() bytes from both blocks.
    ASSERT_EQ(static_cast<int64_t>(drawn.size()), held);
    EXPECT_EQ(memcmp(drawn.data(), RomDiskBlock(), drawn.size()), 0);
}

TEST_F(RomDiskImagesTest, RawImagesHaveTheSizesTheirReadersExpect) {
    struct Case {
        // Entry numbers first and last are both included in the range.
        int32_t first, last, width, height;
    };
    const Case cases[] = {
        {0, 0, 1, 1},
        {kRomFirstParticleShape, kRomFirstParticleShape + kRomParticleShapeCount - 1, 64, 64},
        {kRomDebugFont, kRomDebugFont, 256, 128},
    };
    for (const Case& c : cases) {
        for (int32_t i = c.first; i <= c.last; ++i) {
            const unsigned char* image = RomDisk::Load(i);
            ASSERT_EQ(memcmp(image, "RAW ", 4), 0) << "entry " << i;
            EXPECT_EQ(Word(image + 4), static_cast<uint32_t>(c.width)) << "entry " << i;
            EXPECT_EQ(Word(image + 8), static_cast<uint32_t>(c.height)) << "entry " << i;
            EXPECT_EQ(Word(image + 12), 0u) << "8 bits per channel, entry " << i;
            // A 64 by 64 shape takes 16 + 64 * 64 * 4 = 16400 bytes.
            EXPECT_EQ(RomDisk::Size(i), 16 + c.width * c.height * 4) << "entry " << i;
        }
    }
}

TEST_F(RomDiskImagesTest, ParticleShapesAreWhiteAndDistinct) {
    std::set<std::string> seen;
    for (int32_t i = kRomFirstParticleShape; i < kRomFirstParticleShape + kRomParticleShapeCount; ++i) {
        const unsigned char* pixels = RomDisk::Load(i) + 16;
        int opaque = 0;
        for (int p = 0; p < 64 * 64; ++p) {
            // The AND of the three channels is 255 only if each of them is, so one check covers
            // red, green and blue.
            ASSERT_EQ(pixels[4 * p] & pixels[4 * p + 1] & pixels[4 * p + 2], 255)
                << "tinted by colour, entry " << i;
            if (pixels[4 * p + 3] != 0) ++opaque;
        }
        EXPECT_GT(opaque, 0) << "entry " << i;
        // The length is passed because the pixels contain zero alpha bytes, at which a plain C
        // string would end.
        EXPECT_TRUE(seen.insert(std::string(reinterpret_cast<const char*>(pixels), 64 * 64 * 4)).second)
            << "entry " << i << " repeats an earlier shape";
    }
    // Shapes 2 (square) and 1 (disk): the square covers its corners, the disk does not.
    EXPECT_EQ(Alpha(kRomFirstParticleShape + 2, 0, 0), 255);
    EXPECT_EQ(Alpha(kRomFirstParticleShape + 1, 0, 0), 0);
    EXPECT_EQ(Alpha(kRomFirstParticleShape + 1, 32, 32), 255);
    // Shape 0 (pixel) is a small dot in the middle.
    EXPECT_EQ(Alpha(kRomFirstParticleShape, 32, 32), 255);
    // Sixteen rows below the middle the image is already clear, which bounds the size of the dot.
    EXPECT_EQ(Alpha(kRomFirstParticleShape, 32, 48), 0);
}

TEST_F(RomDiskImagesTest, FontGlyphsLieInTheirOwnCells) {
    std::set<std::string> seen;
    for (int32_t code = kRomFontFirstCode; code <= kRomFontLastCode; ++code) {
        RomFontGlyph glyph = RomDiskFontGlyph(code);
        ASSERT_GT(glyph.width, 0);
        ASSERT_LE(glyph.x + glyph.width, kRomFontWidth) << "code " << code;
        ASSERT_LE(glyph.y + glyph.height, kRomFontHeight) << "code " << code;
        // The alpha values of the cell, row by row, serve as the glyph's identity in the set.
        std::string cell;
        for (int y = glyph.y; y < glyph.y + glyph.height; ++y) {
            for (int x = glyph.x; x < glyph.x + glyph.width; ++x)
                cell += static_cast<char>(Alpha(kRomDebugFont, x, y));
        }
        bool blank = cell.find_first_not_of('\0') == std::string::npos;
        EXPECT_EQ(blank, code == ' ') << "code " << code;
        // Codes above '~' stay out of the set, so they may share a picture with another code.
        if (code <= '~') {
            EXPECT_TRUE(seen.insert(cell).second) << "code " << code << " repeats a glyph";
        }
    }
    // Codes outside the font get an empty rectangle, by which a caller can tell that there is
    // nothing to draw.
    for (int32_t code : {0, 31, 137, 255}) {
        RomFontGlyph glyph = RomDiskFontGlyph(code);
        EXPECT_EQ(glyph.width, 0) << "code " << code;
        EXPECT_EQ(glyph.height, 0) << "code " << code;
    }
}

TEST_F(RomDiskImagesTest, CursorIsAValidPngArrow) {
    const unsigned char* png = RomDisk::Load(kRomMouseCursor);
    size_t size = static_cast<size_t>(RomDisk::Size(kRomMouseCursor));
    ASSERT_EQ(memcmp(png, "\x89PNG\r\n\x1a\n", 8), 0);

    std::vector<unsigned char> compressed;
    std::string types;
    // A PNG chunk is a length, a type, the data and a CRC, four bytes each besides the data, so n
    // data bytes take 12 + n. IHDR has 13, so the chunk after it starts at 8 + 25 = 33.
    for (size_t at = 8; at < size;) {
        uint32_t length = BigEndian(png + at);
        ASSERT_LE(at + 12 + length, size);
        const unsigned char* type = png + at + 4;
        // The CRC covers the type and the data but not the length field, hence length + 4 bytes
        // counted from the type.
        EXPECT_EQ(BigEndian(type + 4 + length), crc32(0, type, length + 4)) << "chunk at " << at;
        types += std::string(reinterpret_cast<const char*>(type), 4) + " ";
        if (memcmp(type, "IHDR", 4) == 0) {
            EXPECT_EQ(BigEndian(type + 4), static_cast<uint32_t>(kRomCursorSize));
            EXPECT_EQ(BigEndian(type + 8), static_cast<uint32_t>(kRomCursorSize));
            EXPECT_EQ(type[12], 8);
            EXPECT_EQ(type[13], 6) << "RGBA";
        }
        if (memcmp(type, "IDAT", 4) == 0) compressed.insert(compressed.end(), type + 4, type + 4 + length);
        at += 12 + length;
    }
    EXPECT_EQ(types, "IHDR IDAT IEND ");

    // Each unpacked row is one filter byte followed by four bytes per pixel; the pixel lambda
    // below steps over that byte and reads the stored values as they are.
    const size_t stride = 1 + 4 * kRomCursorSize;
    std::vector<unsigned char> rows(stride * kRomCursorSize);
    // Holds the room available on the way in and the bytes written on the way out; the two being
    // equal shows that the stream fills the image exactly.
    uLongf rowsSize = rows.size();
    ASSERT_EQ(uncompress(rows.data(), &rowsSize, compressed.data(), compressed.size()), Z_OK);
    ASSERT_EQ(rowsSize, rows.size());
    auto pixel = [&](int x, int y) { return rows.data() + stride * y + 1 + 4 * x; };
    EXPECT_EQ(pixel(0, 0)[3], 255) << "the hot spot is the arrow's tip";
    EXPECT_EQ(pixel(0, 0)[0], 0) << "black edge";
    EXPECT_EQ(pixel(3, 8)[3], 255);
    EXPECT_EQ(pixel(3, 8)[0], 255) << "white inside";
    EXPECT_EQ(pixel(20, 2)[3], 0) << "clear beside the arrow";
    EXPECT_EQ(pixel(31, 31)[3], 0);
}

}  // namespace
