// Text layout: line breaking (line-break pairs, word wrap, words longer than the line, the
// message when nothing fits), the alignment arithmetic of the four draws, the text state, the
// measures and the sequence-text layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "runner/builtins/input_builtins.h"
#include "runner/core/runner_state.h"
#include "runner/core/zv_rvalue.h"
#include "runner/data/high_scores.h"
#include "runner/draw/font.h"
#include "runner/draw/text_layout.h"
#include "runner/render/colours.h"
#include "runner/render/vertex_batch.h"
#include "tests/draw/font_support.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"

namespace {

// Every printable character 10 pixels wide and 13 high.
std::vector<GlyphSpec> UniformGlyphs(int16_t shift = 10) {
    std::vector<GlyphSpec> glyphs;
    // The fourth value, the advance, sets the measured width, not the glyph width of 8: "abcd"
    // measures 4 x 10 = 40 below.
    for (uint32_t c = 32; c < 127; ++c) glyphs.push_back({c, 8, 13, shift, 0});
    return glyphs;
}

// Runs the splitter and turns its lines into plain strings that compare with literals.
// Split_TextBlock takes no font, so the caller must keep a TestFont alive, which makes its own
// font the current one.
std::vector<std::string> Lines(const char* text, int32_t width) {
    TStringList list;
    Split_TextBlock(text, width, list);
    std::vector<std::string> lines;
    for (const TStringLine& line : list.lines) {
        std::string s;
        // Line text is 32-bit codes ended by a 0. The cast keeps one byte of each, which is enough
        // only because the texts here are ASCII.
        for (const uint32_t* c = line.text; *c != 0; ++c) s += static_cast<char>(*c);
        lines.push_back(s);
    }
    return lines;
}

using Strings = std::vector<std::string>;

TEST(TextLayoutTest, LineBreakPairsAndWordWrapping) {
    TestFont font(UniformGlyphs(), -1);
    struct Case {
        const char* text;
        int32_t width;
        Strings lines;
    };
    // A carriage return and a line feed in either order make one break, while two equal characters
    // make two, hence the empty line from "a\n\nb". A width of -1 leaves the explicit breaks as
    // the only ones.
    const Case cases[] = {
        {"ab\r\ncd", -1, {"ab", "cd"}},
        {"ab\n\rcd", -1, {"ab", "cd"}},
        {"ab\r\n\r\ncd", -1, {"ab", "", "cd"}},
        {"a\n\nb", -1, {"a", "", "b"}},
        {"", -1, {}},
        // The same breaks under a width limit.
        {"ab\r\ncd", 100, {"ab", "cd"}},
        {"ab\r\n\r\ncd", 100, {"ab", "", "cd"}},
        {"a\n\nb", 100, {"a", "", "b"}},
        // hello fits 55 pixels, hello and a space and w do not.
        {"hello world", 55, {"hello", "world"}},
        // The spaces before the break go; those after it stay at the start of the next line.
        {"hello   world", 55, {"hello", "  world"}},
        // A word longer than the line stays whole; the next line starts after its break.
        {"abcdefghij xyz", 35, {"abcdefghij", "xyz"}},
        // Spaces after an explicit break stay in the line (they only do not count).
        {"x\n  yy", 30, {"x", "  yy"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text << " / " << c.width;
}

TEST(TextLayoutTest, ACharacterWiderThanTheLimitEndsTheLayoutWithAMessage) {
    TestFont font(UniformGlyphs(), -1);
    // The capture has to be in place before the layout runs, since the message is written during
    // the split.
    ConsoleCapture capture;
    EXPECT_EQ(Lines("ab\nxyz", 5), Strings({})) << "not even one character fits";
    // The message quotes the whole text with its own line break. The search ends at the callstack
    // label, so what follows it is not pinned.
    EXPECT_NE(capture.console.text.find("string \"ab\nxyz\" with width 5 - unable to fit\ncallstack - "),
              std::string::npos)
        << capture.console.text;
    // Without this the first message would still be in the buffer and satisfy the second search.
    capture.console.text.clear();
    EXPECT_EQ(Lines("ab\nxyz", 0), Strings({})) << "a limit of 0 fits nothing";
    EXPECT_NE(capture.console.text.find("unable to fit"), std::string::npos);
}

TEST(TextLayoutTest, BreakableCharacters) {
    // The 0 that ends a text counts as breakable too.
    for (uint32_t code :
         {0u, 9u, 13u, 32u, 133u, 5760u, 6158u, 8192u, 8198u, 8200u, 8205u, 8232u, 8233u, 8287u, 12288u})
        EXPECT_TRUE(IsBreakableCharacter(code)) << code;
    // These sit inside or right beside accepted codes: 8199 lies between 8198 and 8200, and 8 and
    // 14 border 9 and 13. A single range check from 8192 to 8205 would therefore fail here.
    for (uint32_t code : {8199u, 160u, 8239u, 65u, 8u, 14u}) EXPECT_FALSE(IsBreakableCharacter(code)) << code;
}

TEST(TextLayoutTest, AlignmentStateAndFontSelection) {
    // The setters return the value they stored, and one out of range, above or below, is stored as
    // 0 rather than ignored.
    EXPECT_EQ(GR_Text_Set_HAlign(5), 0);
    EXPECT_EQ(GR_Text_Set_HAlign(2), 2);
    EXPECT_EQ(GR_Text_Set_VAlign(1), 1);
    EXPECT_EQ(GR_Text_Set_VAlign(-1), 0);
    GR_Text_ResetToDefault();
    // The alignment was 2 before the reset, so a 0 here can only come from the reset.
    EXPECT_EQ(GR_Text_Get_HAlign(), 0);
    TestFont font(UniformGlyphs(), -1);
    EXPECT_EQ(GR_Text_Get_Font(), 0);
    // A failed selection still changes the state: the current font becomes -1 instead of staying
    // at 0.
    EXPECT_FALSE(GR_Text_Set_Font(7)) << "no font 7: the default font";
    EXPECT_EQ(GR_Text_Get_Font(), -1);
    EXPECT_NE(g_GraphicsText.deffont, nullptr) << "made on the way";
    // Proves that index 0 is selectable just before the deletion, so the failure afterwards is due
    // to the deletion alone.
    ASSERT_TRUE(GR_Text_Set_Font(0));
    Font_Delete(0);
    EXPECT_FALSE(GR_Text_Set_Font(0)) << "a deleted font selects the default";
}

TEST(TextLayoutTest, MeasuresOfLinesAndHeights) {
    TestFont font(UniformGlyphs(), -1);
    // The width of a text is that of its widest line, here "abcd".
    EXPECT_EQ(GR_Text_Width("ab\nabcd", -1, -1), 40);
    EXPECT_EQ(GR_Text_Height("", -1, -1), 0) << "no lines";
    EXPECT_EQ(GR_Text_Height("one", -1, -1), 13);
    // The separation counts between lines only and the last line adds the font height, giving 53.
    // With -1 the font height serves as the separation, so three lines give 3 x 13 = 39.
    EXPECT_EQ(GR_Text_Height("a\nb\nc", 20, -1), 13 + 2 * 20);
    EXPECT_EQ(GR_Text_Height("a\nb\nc", -1, -1), 39);
}

TEST(TextLayoutTest, WidthsAreTruncatedStepByStep) {
    TestFont font({{'a', 5, 10, 5, 0}, {'b', 5, 10, 5, 0}}, -1);
    font.font->m_scaleX = 1.5f;
    const std::vector<uint32_t> text = Utf32("aaa");
    // Each advance is 5 x 1.5 = 7.5, and the running total loses its fraction after every glyph:
    // 7.5 becomes 7, 14.5 becomes 14, 21.5 becomes 21.
    EXPECT_EQ(font.font->TextWidth(text.data(), 0.0f), 21) << "7, 14, then 21 (not 22.5)";
    const std::vector<uint32_t> ab = Utf32("ab");
    // TextWidthN keeps fractions, unlike TextWidth, and adds the spacing once however many
    // characters it measures.
    EXPECT_FLOAT_EQ(font.font->TextWidthN(ab.data(), 1, 2.0f), 7.5f + 2.0f) << "the spacing once";
    EXPECT_FLOAT_EQ(font.font->TextWidthN(ab.data(), 2, 2.0f), 15.0f + 2.0f);
    EXPECT_EQ(font.font->TextWidth(Utf32("zz").data(), 0.0f), 0) << "no glyphs, no width";
    EXPECT_EQ(font.font->TextHeight(), 13);
}

// The helpers read quads still waiting in g_Batch. A test must reset the buffers before a draw, or
// the first quad found belongs to an earlier one, and must read them before anything flushes the
// batch.
class TextDrawTest : public RenderTest {
protected:
    // The top of the first glyph quad drawn (a glyph quad reaches one pixel above its line).
    static float FirstQuadTop() {
        // Any three corners of an upright quad include one on its top edge, so the first four of
        // its six vertices are enough.
        const auto* v = reinterpret_cast<const Vertex24*>(g_Batch.srcVerts);
        float top = v[0].y;
        for (int i = 1; i < 4; ++i) top = std::min(top, v[i].y);
        return top + 1.0f;
    }
    // The tops of the glyph quads in the batch (six vertices each).
    static std::vector<float> QuadTops() {
        std::vector<float> tops;
        const auto* v = reinterpret_cast<const Vertex24*>(g_Batch.srcVerts);
        for (int32_t q = 0; q + 6 <= g_Batch.currentVertexCount; q += 6) {
            float top = v[q].y;
            for (int i = 1; i < 6; ++i) top = std::min(top, v[q + i].y);
            // The one-pixel border is left in, so these values suit differences between lines, not
            // absolute positions.
            tops.push_back(top);
        }
        return tops;
    }
    // Relies on the first vertex of a quad lying on its left edge.
    static float FirstQuadLeft() { return reinterpret_cast<const Vertex24*>(g_Batch.srcVerts)[0].x + 1.0f; }
};

// The plain draw halves the font height and the separations apart, each as an integer, so 13 / 2
// gives 6. The colour draw halves line count times separation and leaves the font height out.
TEST_F(TextDrawTest, VerticalAlignmentOfTheDrawsDiffers) {
    int32_t page = MakePage(std::vector<uint32_t>(256 * 128, 0xFFFFFFFF), 256, 128);
    TestFont font(UniformGlyphs(), page);
    GR_Text_Set_VAlign(1);
    struct Case {
        bool colour;
        float moved;  // how far the first line moves up
    };
    // Three lines, font height 13, separation 10: 13 / 2 + 20 / 2 = 16; the colour draw 30 / 2.
    for (const Case& c : {Case{false, 16.0f}, Case{true, 15.0f}}) {
        Graphics::ResetVBuffers();
        if (c.colour) {
            GR_Text_Draw_Color(50, 100, "a\nb\nc", 10, -1, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 1.0f);
        } else {
            GR_Text_Draw(50, 100, "a\nb\nc", 10, -1);
        }
        EXPECT_FLOAT_EQ(FirstQuadTop(), 100.0f - c.moved) << c.colour;
    }
    Graphics::ResetVBuffers();
    GR_Text_Set_VAlign(2);
    GR_Text_Draw(50, 100, "a\nb", 10, -1);
    EXPECT_FLOAT_EQ(FirstQuadTop(), 100.0f - 13 - 10) << "bottom: the height and one separation";
    Graphics::ResetVBuffers();
}

TEST_F(TextDrawTest, SeparationZeroMeansTheFontHeightOnlyForThePlainDraw) {
    int32_t page = MakePage(std::vector<uint32_t>(256 * 128, 0xFFFFFFFF), 256, 128);
    TestFont font(UniformGlyphs(), page);
    Graphics::ResetVBuffers();
    GR_Text_Draw(0, 0, "a\nb", 0, -1);
    std::vector<float> tops = QuadTops();
    // The line break itself produces no quad, so there is one per letter.
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_FLOAT_EQ(tops[1] - tops[0], 13.0f);
    Graphics::ResetVBuffers();
    GR_Text_Draw_Color(0, 0, "a\nb", 0, -1, 0, 0, 0, 0, 1.0f);
    tops = QuadTops();
    ASSERT_EQ(tops.size(), 2u);
    EXPECT_FLOAT_EQ(tops[1] - tops[0], 0.0f) << "all lines on one y";
    Graphics::ResetVBuffers();
}

TEST_F(TextDrawTest, HorizontalAlignmentOfAnOddWidth) {
    int32_t page = MakePage(std::vector<uint32_t>(256 * 128, 0xFFFFFFFF), 256, 128);
    TestFont font({{'a', 7, 10, 7, 0}}, page);
    struct Case {
        int32_t halign;
        float left;
    };
    // Centring halves the width as an integer: 7 / 2 = 3, so the glyph starts at 97 and not at
    // 96.5.
    for (const Case& c : {Case{0, 100.0f}, Case{1, 97.0f}, Case{2, 93.0f}}) {
        GR_Text_Set_HAlign(c.halign);
        Graphics::ResetVBuffers();
        GR_Text_Draw(100, 0, "a", -1, -1);
        EXPECT_FLOAT_EQ(FirstQuadLeft(), c.left) << c.halign;
    }
    GR_Text_Set_HAlign(1);
    Graphics::ResetVBuffers();
    GR_Text_Draw_Transformed(100, 0, "a", -1, -1, 2.0f, 1.0f, 0.0f);
    // Scaled by 2 the width is 14, and half of it is 7. The raw vertex is read because
    // FirstQuadLeft assumes a border of one pixel, while here it is two.
    EXPECT_FLOAT_EQ(reinterpret_cast<const Vertex24*>(g_Batch.srcVerts)[0].x, 100.0f - 7.0f - 2.0f)
        << "centred by the scaled width; the transformed quad's border scales too";
    Graphics::ResetVBuffers();
}

TEST_F(TextDrawTest, DefaultFontsDrawPixels) {
    struct Case {
        bool newRuntime;
        float pad;
    };
    for (const Case& c : {Case{false, 0.5f}, Case{true, 0.0f}}) {
        // The padding is fixed when the default font is made, so the font from the previous pass
        // or test has to go before the flag changes.
        FINALIZE_Graphics_Text();
        ScopedValue<bool> runtime(g_RunnerState.newRuntime, c.newRuntime);
        ClearScreen(Rgba(0, 0, 0));
        ZVVQL_draw_set_colour(0xFFFFFF);
        GR_Text_Draw(10, 10, "||||", -1, -1);
        ASSERT_NE(g_GraphicsText.deffont, nullptr);
        EXPECT_FLOAT_EQ(g_GraphicsText.deffont->m_texelPad, c.pad);
        int lit = 0;
        for (int x = 10; x < 40; ++x)
            for (int y = 8; y < 40; ++y) lit += PixelAt(x, y) == Rgba(255, 255, 255) ? 1 : 0;
        // Only a minimum is asked for, so the test does not depend on the exact shape of the bars.
        EXPECT_GT(lit, 4) << "the bars show in white, runtime " << c.newRuntime;
        EXPECT_EQ(PixelAt(5, 5), Rgba(0, 0, 0));
        FINALIZE_Graphics_Text();
    }
}

// draw_highscore: a row per place, a tenth of the height apart, the name at x1 and the score
// ending at x2, in the current font.
TEST_F(TextDrawTest, HighScoreTableDrawsNamesAndRightAlignedScores) {
    int32_t page = MakePage(std::vector<uint32_t>(256 * 128, 0xFFFFFFFF), 256, 128);
    TestFont font(UniformGlyphs(), page);
    HighScore_Clear();
    HighScore_Add("Bob", 80);
    HighScore_Add("Ann", 50);
    Graphics::ResetVBuffers();
    // The box runs from (10, 20) to (200, 120), so its height of 100 gives rows 10 pixels apart.
    ZVRValue args[] = {ZVRValue(10), ZVRValue(20), ZVRValue(200), ZVRValue(120)};
    ZVRValue result;
    F_DrawHighscore(result, nullptr, nullptr, 4, args);
    // Where each glyph quad starts (its border reaches one pixel left of and above the glyph).
    std::vector<std::pair<float, float>> corners;
    const auto* v = reinterpret_cast<const Vertex24*>(g_Batch.srcVerts);
    for (int32_t q = 0; q + 6 <= g_Batch.currentVertexCount; q += 6) {
        float left = v[q].x, top = v[q].y;
        for (int i = 1; i < 6; ++i) {
            left = std::min(left, v[q + i].x);
            top = std::min(top, v[q + i].y);
        }
        corners.emplace_back(left + 1.0f, top + 1.0f);
    }
    // The corners are copied out by now. Clearing the batch and the table before the assertions
    // keeps a failed one, which leaves the test at once, from passing leftovers on to later tests.
    Graphics::ResetVBuffers();
    HighScore_Clear();
    // Bob 80, Ann 50, then eight places of "<nobody>" and 0.
    ASSERT_EQ(corners.size(), 3u + 2u + 3u + 2u + 8u * 9u);
    // Bob takes quads 0 to 2 and his score 3 and 4, Ann 5 to 7 and hers 8 and 9. Each empty place
    // then takes nine, so the last is 10 + 8 x 9 - 1 = 81, in the tenth row at 20 + 9 x 10 = 110.
    // A two-digit score is 20 wide and starts at 200 - 20 = 180.
    const struct {
        size_t quad;
        float x, y;
    } expected[] = {{0, 10, 20}, {3, 180, 20}, {4, 190, 20}, {5, 10, 30}, {8, 180, 30}, {81, 190, 110}};
    for (const auto& e : expected) {
        EXPECT_FLOAT_EQ(corners[e.quad].first, e.x) << "quad " << e.quad;
        EXPECT_FLOAT_EQ(corners[e.quad].second, e.y) << "quad " << e.quad;
    }
}

TEST(SequenceTextLayoutTest, ParagraphsWrapAndAlignment) {
    TestFont font(UniformGlyphs(), -1);
    TStringList list;
    float width = 0, height = 0;
    Split_TextBlock_IDEstyle("A\n\n\nB", list, 100, 100, 0, false, 0, 0, 0, &width, &height);
    ASSERT_EQ(list.Count(), 2) << "runs of breaks make one";
    EXPECT_EQ(list.lines[1].text[0], 'B');
    EXPECT_FLOAT_EQ(height, 13.0f + 13.0f);
    // Wrapping: 4 words of 30 pixels in a 75-pixel box, justified; the second line alone.
    Split_TextBlock_IDEstyle("aaa   bbb ccc ddd", list, 75, 100, 3, true, 0, 0, 0, &width, &height);
    // The list still held two lines from the call before, so this also shows that a split replaces
    // its content instead of adding to it.
    ASSERT_EQ(list.Count(), 2);
    // A third word would need 110 pixels of the 75. The three spaces in the source count as a
    // single gap of 10.
    EXPECT_EQ(list.lines[0].words, 2);
    EXPECT_FLOAT_EQ(list.lines[0].width, 70.0f) << "30 + space 10 + 30";
    EXPECT_FLOAT_EQ(list.lines[0].wordGap, 5.0f) << "the rest of the box over one gap";
    EXPECT_TRUE(list.lines[1].lastOfParagraph);
    EXPECT_FLOAT_EQ(list.lines[1].wordGap, 0.0f) << "the last line of a paragraph is not justified";
    EXPECT_FLOAT_EQ(list.lines[1].y, 13.0f);
    // Centred vertically and horizontally in a box.
    Split_TextBlock_IDEstyle("aa", list, 100, 53, 0x0101, true, 0, 0, 0, &width, &height);
    ASSERT_EQ(list.Count(), 1);
    // Half of what the text leaves free: (100 - 20) / 2 across and (53 - 13) / 2 down.
    EXPECT_FLOAT_EQ(list.lines[0].x, 40.0f);
    EXPECT_FLOAT_EQ(list.lines[0].y, 20.0f);
}

}  // namespace
