// Text as screens set it up and place it: fonts and line spacing by language, wrapping to a pixel
// width in the space and the cut mode, the styled text drawers' working values, and messages fitted
// into the log.
#include "game/drawing/drawing.h"
#include "game/utilities/utilities.h"
#include "runner/draw/text_layout.h"
#include "tests/game/booted_game.h"

namespace {

// Font 2 draws 6 pixels a character, font 3 17.
constexpr int32_t kNarrowFont = 2, kWideFont = 3;

}  // namespace

class TextTest : public BootedGameTest {
protected:
    // The text holder stands for a screen that draws text: the scripts write its variables.
    CInstance* Screen() {
        CInstance* screen = play.Find(game_objects::_transl);
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // The font switch and the line separations as the title menu sets them.
    void TitleMenuSettings() {
        play.SetGlobal("tamsk_test", ZVRValue(true));
        play.SetGlobal("line_separation", ZVArray({ZVRValue(12), ZVRValue(11)}));
    }
};

TEST_F(TextTest, TextSetupChoosesTheFontAndSpacingByLanguage) {
    BootToMenu();
    CInstance* screen = Screen();
    TitleMenuSettings();
    struct Case {
        int32_t font, language;
        int32_t drawnFont;
        double sep;  // -1: left as it was
    };
    const Case cases[] = {{2, 0, 5, 12}, {2, 4, 5, 13}, {2, 5, 5, 12}, {4, 0, 6, 11},
                          {4, 1, 6, 12}, {7, 0, 5, -1}, {3, 2, 3, -1}};
    for (const Case& c : cases) {
        play.SetGlobal("language", ZVRValue(c.language));
        play.SetVar(screen, "sep", ZVRValue(99));
        RunScript(vql_Script_text_init, screen,
                  {ZVRValue(c.font), ZVRValue(16777215), ZVRValue(1), ZVRValue(2)});
        EXPECT_EQ(GR_Text_Get_Font(), c.drawnFont) << c.font << " in language " << c.language;
        EXPECT_EQ(Number(play.Var(screen, "sep")), c.sep < 0 ? 99 : c.sep)
            << c.font << " in language " << c.language;
        EXPECT_EQ(Number(play.Var(screen, "draw_color")), 16777215);
    }
    // Without the title menu's switch the font is set as asked.
    play.SetGlobal("tamsk_test", ZVRValue(false));
    RunScript(vql_Script_text_init, screen, {ZVRValue(2), ZVRValue(0), ZVRValue(0), ZVRValue(0)});
    EXPECT_EQ(GR_Text_Get_Font(), 2);
    // The big variant swaps in font 5 for Korean alone, whatever the switch.
    for (auto [language, font] : {std::pair{4, 5}, std::pair{0, 7}}) {
        play.SetGlobal("language", ZVRValue(language));
        RunScript(vql_Script_text_init_japanbig, screen,
                  {ZVRValue(7), ZVRValue(0), ZVRValue(0), ZVRValue(0)});
        EXPECT_EQ(GR_Text_Get_Font(), font) << language;
    }
}

TEST_F(TextTest, WrappingBreaksAtSpacesOrCutsAtTheOverrunningCharacter) {
    BootToMenu();
    GR_Text_Set_Font(kNarrowFont);
    struct Case {
        const char* text;
        double width;
        int32_t shortIni;
        ZVRValue brk;
        bool split;
        const char* wrapped;
    };
    const Case cases[] = {
        {"one two three", 42, 0, ZVString("#"), true, "one two #three"},
        {"one two three", 200, 0, ZVString("#"), false, "one two three"},
        {"one two three", 42, 0, ZVString(""), true, "one two three"},
        {"abcdefghij two", 42, 0, ZVString("#"), false, "abcdefghij #two"},
        {"abcdefghij two", 42, 0, ZVString("#"), true, "abcdefg#hij two"},
        {"abcdefgh", 18, 1, ZVString("#"), true, "abc#def#gh"},
        {"ab#cdefg", 18, 1, ZVString("#"), true, "ab#cde#fg"},
        {"abc", 5, 1, ZVString("#"), true, "#a#b#c"},
        {"one two three", 42, 0, ZVRValue(7), true, "one two #three"},
    };
    for (const Case& c : cases) {
        play.SetGlobal("short_ini", ZVRValue(c.shortIni));
        ZVRValue wrapped = RunScript(vql_Script_string_wordwrap_width, g_GlobalObjects.global,
                                     {ZVString(c.text), ZVRValue(c.width), c.brk, ZVRValue(c.split)});
        EXPECT_EQ(Text(wrapped), c.wrapped) << c.text << " at " << c.width;
    }
}

// The styled text drawers leave their working values on the caller: the font, the position, the
// language's extra pixel and the offsets by the number of arguments.
TEST_F(TextTest, StyledTextLeavesItsWorkingValuesOnTheCaller) {
    BootToMenu();
    CInstance* screen = Screen();
    TitleMenuSettings();
    GR_Text_Set_Font(5);
    play.SetVar(screen, "draw_color", ZVRValue(0));
    struct Case {
        PFUNC_ZVC_SCRIPT script;
        std::vector<ZVRValue> args;
        int32_t language;
        double sep, xoffset, yoffset;
    };
    ZVRValue text = ZVString("a line");
    const Case cases[] = {
        {vql_Script_draw_text_zur, {10, 20, text, 1}, 4, 1, 0, 0},
        {vql_Script_draw_text_zur, {10, 20, text, 0, 5}, 0, 0, 0, 5},
        {vql_Script_draw_text_zur, {10, 20, text, 0, 5, 7}, 5, 0, 7, 5},
        {vql_Script_draw_text_event, {10, 20, text, 1}, 1, 0, 0, 0},
        {vql_Script_draw_text_event, {10, 20, text, 1}, 4, 1, 0, 0},
        {vql_Script_draw_text_mapbook, {10, 20, text, 1}, 2, 1, 0, 0},
        {vql_Script_draw_text_ending, {10, 20, text, 1}, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        play.SetGlobal("language", ZVRValue(c.language));
        std::vector<ZVRValue*> pointers;
        std::vector<ZVRValue> args = c.args;
        for (ZVRValue& arg : args) pointers.push_back(&arg);
        ZVRValue result;
        c.script(screen, screen, result, static_cast<int>(pointers.size()), pointers.data());
        EXPECT_EQ(Number(play.Var(screen, "font_chosen")), 5);
        EXPECT_EQ(Number(play.Var(screen, "xtext")), 10);
        EXPECT_EQ(Number(play.Var(screen, "ytext")), 20);
        EXPECT_EQ(Number(play.Var(screen, "sep")), c.sep) << "language " << c.language;
        EXPECT_EQ(Number(play.Var(screen, "xoffset")), c.xoffset) << pointers.size() << " arguments";
        EXPECT_EQ(Number(play.Var(screen, "yoffset")), c.yoffset) << pointers.size() << " arguments";
    }
}

// The log fits a message into 492 pixels of the font set for drawing: a message that fits shows as
// it is, a wider one loses its last 20 characters for "(…)" until it fits.
TEST_F(TextTest, TheLogShowsMessagesThatFitAndCutsWiderOnes) {
    BootToMenu();
    CInstance* screen = Screen();
    struct Case {
        int32_t font;
        std::string message;
        std::string shown;
    };
    const std::string fits(82, 'a');    // 492 pixels in font 2
    const std::string wider(29, 'b');   // 493 pixels in font 3
    const std::string widest(90, 'c');  // 1530 pixels in font 3: cut four times
    const Case cases[] = {
        {kNarrowFont, fits, fits},
        {kWideFont, wider, std::string(9, 'b') + "(\xE2\x80\xA6)"},
        {kWideFont, widest, std::string(19, 'c') + "(\xE2\x80\xA6)"},
        {kWideFont, "", ""},
    };
    for (const Case& c : cases) {
        GR_Text_Set_Font(c.font);
        ASSERT_EQ(GR_Text_Width(c.message.c_str(), -1, -1),
                  static_cast<int32_t>(c.message.size()) * (c.font == 2 ? 6 : 17));
        size_t before = play.Instances(game_objects::o_popup).size();
        play.SetVar(screen, "aaa", ZVRValue(-1));
        RunScript(vql_Script_log, screen, {ZVString(c.message.c_str())});
        std::vector<CInstance*> popups = play.Instances(game_objects::o_popup);
        ASSERT_EQ(popups.size(), before + 1) << c.message;
        EXPECT_EQ(Text(play.Var(popups.back(), "my_text")), c.shown);
        EXPECT_EQ(ZVInt(play.Var(screen, "aaa")), popups.back()->i_id) << "the caller keeps the popup";
        EXPECT_EQ(popups.back()->i_x, 0.0f);
        EXPECT_EQ(popups.back()->i_y, 30.0f);
    }
    // A message too wide after ten cuts is dropped; the caller's aaa keeps its value.
    GR_Text_Set_Font(kWideFont);
    size_t before = play.Instances(game_objects::o_popup).size();
    RunScript(vql_Script_log, screen, {ZVString(std::string(400, 'd').c_str())});
    EXPECT_EQ(play.Instances(game_objects::o_popup).size(), before);
    EXPECT_EQ(ZVInt(play.Var(screen, "aaa")), play.Instances(game_objects::o_popup).back()->i_id);
}
