// Fonts: glyph look-up with the fallback glyph, kerning, corner marks and the glyph quads; the
// FONT chunk in both layouts and hostile records; the font table; sprite fonts; FreeType fonts
// and their glyph cache.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "runner/draw/font.h"
#include "runner/draw/font_chunks.h"
#include "runner/draw/text_layout.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/gamedata/game_header.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/colours.h"
#include "runner/render/graphics_perf.h"
#include "runner/render/vertex_batch.h"
#include "runner/sprite/sprite_table.h"
#include "tests/draw/font_support.h"
#include "tests/support/file_areas.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/font_chunk.h"
#include "tools/gamedata_writer/game_data_writer.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace {

// The character whose glyph stands in for missing ones. The fallback works only if the font itself
// has a record for it, so a test that wants it lists it among its glyphs.
constexpr uint32_t kBox = 0x25AF;

using FontDrawTest = RenderTest;

// Reads the pending batch as vertices, six to a glyph quad. Index 0 is the first vertex of the
// latest text only if the batch was reset before drawing, hence the ResetVBuffers calls around
// each check.
const Vertex24* Batch() {
    return reinterpret_cast<const Vertex24*>(g_Batch.srcVerts);
}

TEST_F(FontDrawTest, MissingCharactersShowTheFallbackGlyph) {
    int32_t page = MakePage(std::vector<uint32_t>(256 * 128, 0xFFFFFFFF), 256, 128);
    {
        // The block ends this font's life before the next one is installed: a TestFont takes over
        // the global font table and clears it when destroyed, so two must not overlap.
        TestFont font({{'a', 6, 10, 7, 0}, {kBox, 4, 10, 9, 0}}, page);
        EXPECT_EQ(font.font->GetGlyph('q'), font.font->GetGlyph(kBox));
        // The shifts add up: 7 for a and 9 for the box make 16.
        EXPECT_EQ(font.font->TextWidth(Utf32("aq").data(), 0.0f), 16) << "q measured as the box";
        Graphics::ResetVBuffers();
        font.font->Draw_String(0, 0, Utf32("q").data(), 0xFFFFFFFF, 1.0f);
        EXPECT_EQ(g_Batch.currentVertexCount, 6) << "q drawn as the box";
        Graphics::ResetVBuffers();
    }

    TestFont bare({{'a', 6, 10, 7, 0}}, page);
    EXPECT_EQ(bare.font->GetGlyph(kBox), nullptr) << "no box: no glyph, not even for the box itself";
    EXPECT_EQ(bare.font->GetGlyph('q'), nullptr);
    bare.font->Draw_String(0, 0, Utf32("qqa").data(), 0xFFFFFFFF, 1.0f);
    EXPECT_EQ(g_Batch.currentVertexCount, 6) << "only a drawn";
    // With two leading q's skipped, the pen is still at 0 when a is drawn, and the quad's
    // one-pixel border puts its left edge at -1.
    EXPECT_FLOAT_EQ(Batch()[0].x, -1.0f) << "missing characters do not advance";
    Graphics::ResetVBuffers();
}

TEST_F(FontDrawTest, GlyphQuadsKerningAndCornerMarks) {
    int32_t page = MakePage(std::vector<uint32_t>(256 * 128, 0xFFFFFFFF), 256, 128);
    // A kerning pair sits on the right-hand glyph and names the character before it, so V holds
    // the pair for "AV".
    TestFont font({{'A', 6, 10, 8, 1}, {'V', 6, 10, 8, 0, {{'A', -3}}}}, page);
    font.font->m_ascenderOffset = 2;
    Graphics::ResetVBuffers();
    font.font->Draw_String(10, 20, Utf32("AV").data(), 0x00FF00, 1.0f);
    ASSERT_EQ(g_Batch.currentVertexCount, 12);
    const Vertex24* v = Batch();
    EXPECT_FLOAT_EQ(v[0].x, 10.0f + 1 - 1) << "pen + offset - 1";
    EXPECT_FLOAT_EQ(v[0].y, 20.0f - 2 - 1) << "moved up by the ascender offset";
    // The quad is the 6-pixel image plus 2, so it runs from 10 to 18. The height works the same
    // way below: 10 plus 2 gives 12, from 17 down to 29.
    EXPECT_FLOAT_EQ(v[1].x, 10.0f + 1 - 1 + 8) << "image plus a pixel each side";
    EXPECT_FLOAT_EQ(v[2].y, 17.0f + 12);
    // Vertex 6 opens the second quad. The pen moved from 10 by A's shift of 8, then back 3 for the
    // pair, and the border takes one more: 14.
    EXPECT_FLOAT_EQ(v[6].x, 10.0f + 8 - 3 - 1) << "V kerned against A";
    EXPECT_EQ(v[0].colour, 0xFF00FF00u);
    Graphics::ResetVBuffers();
    ScopedValue<bool> marks(g_DrawColour.markVerts, true);
    // White has all its bits set, so every bit that the marks clear shows up in the comparison.
    font.font->Draw_String(10, 20, Utf32("A").data(), 0xFFFFFF, 1.0f);
    v = Batch();
    // The marks use bits 0 and 16 of the colour. Vertices 0 and 5 have both cleared and vertices 2
    // and 3 only bit 0, as the quad's two triangles meet at those corners. Vertex 4 keeps both
    // bits.
    const uint32_t expected[6] = {
        0xFFFFFFFFu & ~0x10001u, 0xFFFEFFFFu, 0xFFFFFFFEu, 0xFFFFFFFEu, 0xFFFFFFFFu, 0xFFFEFFFEu};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i].colour, expected[i]) << i;
    Graphics::ResetVBuffers();
}

TEST_F(FontDrawTest, RotatedAndUnrotatedTransformsDifferByTheBorder) {
    int32_t page = MakePage(std::vector<uint32_t>(256 * 128, 0xFFFFFFFF), 256, 128);
    TestFont font({{'a', 6, 10, 8, 0}}, page);
    Graphics::ResetVBuffers();
    font.font->Draw_String_Transformed(0, 50, Utf32("a").data(), 1, 1, 0.0f, 0xFFFFFF, 1.0f);
    float flat = Batch()[0].y;
    Graphics::ResetVBuffers();
    // Any angle other than zero selects the rotated path. This one is so small that turning moves
    // the corner by less than the 0.01 tolerance, so the step from 49 to 51 comes from the path
    // and not from the rotation.
    font.font->Draw_String_Transformed(0, 50, Utf32("a").data(), 1, 1, 0.002f, 0xFFFFFF, 1.0f);
    float turned = Batch()[0].y;
    EXPECT_FLOAT_EQ(flat, 49.0f);
    EXPECT_NEAR(turned, 51.0f, 0.01f) << "the rotated path puts the top at y + 1";
    Graphics::ResetVBuffers();
}

// A FONT chunk built with the writer, read by the font table.
class FontChunkTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the font table is emptied while the file bytes
    // still exist.
    void TearDown() override { Font_Init(); }

    // Finishes the file, makes it the current game data and loads its FONT chunk under the given
    // version. False means either that Font_Load refused the chunk or that there was none;
    // GameData_Failed tells a refusal apart.
    bool Load(gamedata::GameDataWriter& writer, int32_t version) {
        m_file = writer.Finish();
        GameData_ClearError();
        GameData_SetFile(m_file.data(), static_cast<uint32_t>(m_file.size()));
        // Must come before Font_Load, which chooses the record layout by this version. On a second
        // Load, emplace destroys the earlier override before making the new one, so the two never
        // nest.
        m_version.emplace(g_GameHeader.wadVersion, version);
        uint32_t offset = 8;
        GameDataChunk chunk;
        while (g_GameData.NextChunk(offset, chunk)) {
            if (chunk.tag == ChunkTag("FONT")) return Font_Load(chunk);
        }
        return false;
    }

    // The game data is given a pointer into this buffer, so it is a member and outlives Load.
    std::vector<uint8_t> m_file;
    std::optional<ScopedValue<int32_t>> m_version;
};

// Gives the fields non-zero values so that one the older layout lacks is seen to read back as 0. B
// is taller than A to settle the line height, and carries the only kerning pair. The atlas is left
// for the caller to set.
gamedata::FontRecord SampleFont() {
    gamedata::FontRecord font;
    font.name = "fnt_main";
    font.face = "Serif";
    font.size = -14.0f;
    font.charset = 2;
    font.antialiasPlusOne = 3;
    font.ascenderOffset = 4;
    font.ascender = 11;
    font.glyphs = {{'A', 1, 1, 6, 10, 7, 0, {}}, {'B', 9, 1, 6, 12, 7, 0, {{'A', -1}}}};
    return font;
}

TEST_F(FontChunkTest, BothLayoutsByVersion) {
    struct Case {
        int32_t version;
        bool newLayout;
        float size;
        int32_t ascenderOffset, ascender;
    };
    // Version 17 reads the ascender fields and turns the stored size of -14 into 14; version 16
    // keeps -14 and leaves both ascender fields at 0.
    for (const Case& c : {Case{17, true, 14.0f, 4, 11}, Case{16, false, -14.0f, 0, 0}}) {
        gamedata::GameDataWriter writer;
        // The page entries are written first because the font record needs a reference to one of
        // them as its atlas.
        std::vector<gamedata::Ref> items =
            gamedata::WriteTpag(writer, {{0, 0, 64, 32, 0, 0, 64, 32, 64, 32, 0}});
        gamedata::FontRecord font = SampleFont();
        font.atlas = items[0];
        gamedata::FontRecord empty;
        empty.present = false;
        gamedata::WriteFont(writer, {font, empty}, c.newLayout);
        ASSERT_TRUE(Load(writer, c.version)) << GameData_Error();
        ASSERT_TRUE(Font_Exists(0));
        EXPECT_FALSE(Font_Exists(1)) << "offset 0: an empty slot";
        EXPECT_STREQ(Font_Name(1), "<undefined>");
        EXPECT_STREQ(Font_Name(0), "fnt_main");
        EXPECT_EQ(Font_Find("fnt_main"), 0);
        EXPECT_EQ(Font_Find("FNT_MAIN"), -1) << "names match exactly";
        CFontKF* data = Font_Data(0);
        EXPECT_STREQ(data->GetName(), "Serif");
        EXPECT_FLOAT_EQ(data->m_size, c.size) << "the newer layout keeps the absolute size";
        EXPECT_EQ(data->m_ascenderOffset, c.ascenderOffset);
        EXPECT_EQ(data->m_ascender, c.ascender);
        EXPECT_EQ(data->m_charset, 2);
        // The record stores the level plus one, so 3 is read as 2.
        EXPECT_EQ(data->m_antialias, 2);
        EXPECT_EQ(data->m_numGlyphs, 2) << c.version;
        EXPECT_EQ(data->m_lineHeight, 12) << "the tallest glyph";
        EXPECT_EQ(data->m_texWidth, 64u);
        ASSERT_NE(data->GetGlyph('B'), nullptr);
        EXPECT_EQ(data->GetKerning('A', data->GetGlyph('B'))->amount, -1);
        // The table has two slots, but the empty one is not counted.
        EXPECT_EQ(CountFonts(), 1);
    }
}

TEST_F(FontChunkTest, RecordsThatLeaveTheFileAreRefused) {
    {
        gamedata::GameDataWriter writer;
        gamedata::WriteFont(writer, {SampleFont()});
        // Load is not used here, because the bytes must be changed between finishing the file and
        // reading it.
        m_file = writer.Finish();
        // Glyph B (the second record after the 52-byte head and two glyph offsets) claims 65535
        // kerning pairs.
        uint32_t record = *writer.PayloadOffset("FONT") + 8;
        // The payload starts with the slot count and one offset, 8 bytes in all. In the record, 52
        // bytes of head and 8 of glyph offsets lead to glyph A, which takes 16 bytes as it has no
        // pairs. B's pair count lies 14 bytes into B.
        uint32_t count = record + 52 + 8 + 16 + 14;
        m_file[count] = m_file[count + 1] = 0xFF;
        GameData_ClearError();
        GameData_SetFile(m_file.data(), static_cast<uint32_t>(m_file.size()));
        ScopedValue<int32_t> version(g_GameHeader.wadVersion, 17);
        GameDataChunk chunk;
        uint32_t offset = 8;
        bool found = false;
        while (!found && g_GameData.NextChunk(offset, chunk)) found = chunk.tag == ChunkTag("FONT");
        // Otherwise the refusal below would be tested on some other chunk, or on one that was
        // never filled in.
        ASSERT_TRUE(found);
        EXPECT_FALSE(Font_Load(chunk));
        EXPECT_TRUE(GameData_Failed());
    }
    {
        gamedata::GameDataWriter writer;
        gamedata::Blob& chunk = writer.Chunk("FONT");
        chunk.S32(1000000);  // more slots than the chunk holds
        EXPECT_FALSE(Load(writer, 17));
        // Load also returns false when it finds no FONT chunk; the error state proves that the
        // chunk was found and refused.
        EXPECT_TRUE(GameData_Failed());
    }
}

TEST(FontTableTest, SpriteFontsAndTheTable) {
    auto* sprite = new CSprite();
    sprite->m_numFrames = 5;
    sprite->m_width = 12;
    sprite->m_height = 16;
    sprite->m_numTextures = 5;
    sprite->m_textures =
        static_cast<int32_t*>(MemoryManager::Alloc(5 * sizeof(int32_t), __FILE__, __LINE__, true));
    // No frame has a texture of its own: freeing the sprite must not free texture 0, which
    // belongs to whoever created it first (the device's blank texture in a started device).
    std::fill_n(sprite->m_textures, 5, -1);
    Sprite_Init();
    int32_t index = Sprite_Add(sprite, "spr_letters");
    int32_t added = Font_AddSpriteExt(index, "ABC", false, 2);
    ASSERT_EQ(added, 0);
    EXPECT_STREQ(Font_Name(added), "__newfont0");
    CFontKF* font = Font_Data(added);
    ASSERT_EQ(font->m_numGlyphs, 4) << "three letters and the added space";
    // The frame width of 12 plus the separation of 2.
    EXPECT_EQ(font->GetGlyph(' ')->shift, 14) << "the widest advance";
    // For a sprite font, w holds a frame index: A is 0, B is 1 and C is 2.
    EXPECT_EQ(font->GetGlyph('C')->w, 2) << "the frame of C";
    EXPECT_EQ(font->m_first, ' ');
    EXPECT_EQ(Font_AddSprite(-1, 'a', true, 0), -1);
    EXPECT_EQ(Font_Add("no such font file.ttf", 12, false, false, 32, 127), -1);
    EXPECT_EQ(Font_Number(), 1) << "failed adds leave the table as it was";
    EXPECT_TRUE(Font_ReplaceSprite(0, index, 'a', false, 0));
    // Given a first character instead of a string, the font takes all five frames, a to e, and the
    // added space makes six.
    EXPECT_EQ(Font_Data(0)->m_numGlyphs, 6);
    EXPECT_STREQ(Font_Name(0), "__newfont0") << "a replace keeps the name";
    EXPECT_TRUE(Font_Delete(0));
    EXPECT_EQ(Font_Find("__newfont0"), -1);
    EXPECT_FALSE(Font_Delete(0));
    EXPECT_EQ(Font_AddSpriteExt(index, "x", false, 0), 1) << "slots are never reused";
    Font_Init();
    Sprite_Init();
}

constexpr char kSystemFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The bare name is what Font_Add is given, so the font is found through the file areas and not by
// its system path.
constexpr char kFontFile[] = "DejaVuSans.ttf";

// Fonts are read from the save area or the game folder only: the test puts a system font in the
// save area of its own file areas.
void InstallFont(const FileAreas& areas) {
    std::filesystem::create_directories(areas.save);
    std::filesystem::copy_file(kSystemFont, areas.save + "/" + kFontFile);
}

TEST_F(FontDrawTest, FreeTypeFontsRenderGlyphsIntoTheirCache) {
    ScopedValue<int32_t> size(g_FontFreetype.fontTextureSize, 1024);
    FileAreas areas;
    InstallFont(areas);
    // The range is deliberately too wide on both sides; it is clamped to 0 to 255.
    int32_t index = Font_Add(kFontFile, 12, false, false, -5, 300);
    ASSERT_GE(index, 0) << "needs the DejaVu fonts (tools/install-deps)";
    CFontKF* font = Font_Data(index);
    EXPECT_EQ(font->m_first, 0);
    EXPECT_EQ(font->m_last, 255);
    EXPECT_EQ(font->m_pGlyphs[0]->ch, ' ');
    EXPECT_EQ(font->m_pGlyphs[0]->x, 0) << "the added space record is never cached";
    // Starts at the space record, whose x is 0, so a font without W fails the check for -1 below.
    ZVGlyph2* w = font->m_pGlyphs[0];
    for (int32_t i = 0; i < font->m_numGlyphs; ++i)
        if (font->m_pGlyphs[i]->ch == 'W') w = font->m_pGlyphs[i];
    EXPECT_EQ(w->x, -1) << "not cached before its first look-up";
    EXPECT_GT(font->TextWidth(Utf32("W").data(), 0.0f), 0);
    EXPECT_GE(w->x, 2) << "measuring rendered it";
    GR_Text_Set_Font(index);
    ClearScreen(Rgba(0, 0, 0));
    ZVVQL_draw_set_colour(0xFFFFFF);
    GR_Text_Draw(20, 20, "WWW", -1, -1);
    int lit = 0;
    // Text is white on black, so one channel is enough. The count over this 40 by 22 area only has
    // to pass 20, which leaves room for differences in glyph shape and smoothing.
    for (int x = 20; x < 60; ++x)
        for (int y = 18; y < 40; ++y) lit += (PixelAt(x, y) & 0xFF) > 128 ? 1 : 0;
    EXPECT_GT(lit, 20);
    Font_Init();
    GR_Text_ResetToDefault();
}

TEST_F(FontDrawTest, AnEvictedCellUsedThisFrameFlushesFirst) {
    // Set before Font_Add so that the cache is small: the slot count is read straight after the
    // font is added.
    ScopedValue<int32_t> size(g_FontFreetype.fontTextureSize, 64);
    FileAreas areas;
    InstallFont(areas);
    int32_t index = Font_Add(kFontFile, 12, false, false, 32, 127);
    ASSERT_GE(index, 0);
    CFontKF* font = Font_Data(index);
    int32_t slots = font->m_cache.m_numSlots;
    ASSERT_GT(slots, 0);
    // The limit also keeps the characters below distinct. At most 39 slots give 44 characters, A
    // to l, which never wrap at 58 and stay within the range 32 to 127.
    ASSERT_LT(slots, 40) << "a small cache";
    std::string text;
    // Five more distinct characters than the cache has cells, so cells must be reused within a
    // single text.
    for (int32_t i = 0; i < slots + 5; ++i) text += static_cast<char>('A' + i % 58);
    // Sends whatever is pending before counting starts, so earlier drawing is not counted.
    Graphics::Flush();
    GL_StartCounting();
    GR_Text_Set_Font(index);
    GR_Text_Draw(0, 0, text.c_str(), -1, -1);
    // Read before the closing Flush, so it counts only draws made while the text was still being
    // laid down.
    int64_t draws = GL_CallCount(kGL_DrawArrays);
    Graphics::Flush();
    EXPECT_GE(draws, 1) << "cells reused in the same frame flushed the batch first";
    GL_StopCounting();
    // In a later frame the same text reuses cells without flushing for them.
    ++GraphicsPerf::g_Statistics.frameCount;
    // The font was made current above, so the text state is reset along with the table, as
    // TestFont does when destroyed.
    Font_Init();
    GR_Text_ResetToDefault();
}

}  // namespace
