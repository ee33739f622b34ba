// The title menu's extras tab as a player meets it: opened from the menu's "extra" button, its
// overview's pages (the endings' share, the galleries' lists while pointing, the achievements'
// counter) over what the start-up check counted, and the progress reset behind its confirmation.
#include <string>
#include <vector>

#include "game/achievements/unlock_codes.h"
#include "game/codex/codex.h"
#include "game/extras/extras.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/title_menu.h"

namespace {

std::string Code(const unlock_codes::Code& code) {
    return code.c_str();
}

class ExtrasTabTest : public TitleMenuTest {
protected:
    // Boots over the save's sections, opens the menu and presses "extra".
    void OpenExtras(PlayHarness::Ini sections = {}) {
        BootWindowed({}, sections);
        OpenMenu();
        PressRoom(Number(play.Var(menu, "xx")) + 79, 273);
        ASSERT_EQ(Number(play.Var(menu, "tab")), 2) << "the extras tab is open";
        ASSERT_EQ(Text(play.Var(menu, "subtab")), "A");
    }
    // A press on the centre of a button's rectangle (the menu stands at 0, 0).
    void PressBox(double l, double t, double r, double b) { PressRoom((l + r) / 2, (t + b) / 2); }
    std::string Subtab() { return Text(play.Var(menu, "subtab")); }
    // The recount of a new title menu after a test changed the recorded cells.
    void Recount() {
        ZVGlobal(g_VAR_achievements)[0] = 0;
        ZVGlobal(g_VAR_endings)[0] = 0;
        RunScript(vql_Script_achievement_init, menu);
    }
    // Whether a drawn text of the next frame contains `part`.
    bool DrawsText(const std::string& part) {
        DrawnCalls drawn;
        play.Step();
        for (const std::string& text : drawn.Texts())
            if (text.find(part) != std::string::npos) return true;
        return false;
    }
};

// The endings page gives the recorded share rounded to a whole percent (of 21 endings).
TEST_F(ExtrasTabTest, TheEndingsPageShowsTheRecordedShare) {
    OpenExtras();
    PressBox(336, 121, 483, 135);
    ASSERT_EQ(Subtab(), "endings");
    EXPECT_EQ(Number(play.Var(menu, "endtab")), 1);
    const struct {
        int recorded;
        const char* shown;
    } cases[] = {{0, ": 0%)"}, {1, ": 5%)"}, {10, ": 48%)"}, {11, ": 52%)"}, {20, ": 95%)"}, {21, ": 100%)"}};
    for (const auto& c : cases) {
        for (int k = 1; k <= 21; ++k)
            ZVGlobal(g_VAR_ending)[k] =
                ZVString(k <= c.recorded ? Code(unlock_codes::Ending(k)).c_str() : "yes");
        Recount();
        EXPECT_TRUE(DrawsText(c.shown)) << c.recorded << " recorded";
    }
}

// The credits scroll 0.4 pixels a frame from the frame of the press on, and start again after
// "back"; a press on "credits" keeps an armed reset armed.
TEST_F(ExtrasTabTest, TheCreditsScrollAndStartAgain) {
    OpenExtras();
    PressBox(336, 189, 483, 203);
    PressBox(336, 53, 483, 67);
    ASSERT_EQ(Subtab(), "credits");
    EXPECT_NEAR(Number(play.Var(menu, "creditsy")), -0.4, 1e-9) << "drawn in the frame of the press";
    play.Step(364);
    EXPECT_NEAR(Number(play.Var(menu, "creditsy")), -146, 1e-6) << "the text's top at y 0";
    PressBox(461, 270, 482, 292);
    EXPECT_EQ(Subtab(), "A");
    EXPECT_EQ(Number(play.Var(menu, "creditsy")), 0);
    EXPECT_EQ(Number(play.Var(menu, "purge")), 1);
}

// The arrows and Q and E walk the pages 1 to 19, 21, 20 and back to 1; Q wins over E.
TEST_F(ExtrasTabTest, TheEndingsPagesCycle) {
    OpenExtras();
    PressBox(336, 121, 483, 135);
    play.SetVar(menu, "endtab", ZVRValue(18));
    std::vector<int> forward;
    for (int i = 0; i < 4; ++i) {
        PressBox(341, 15, 358, 32);
        forward.push_back(static_cast<int>(Number(play.Var(menu, "endtab"))));
    }
    EXPECT_EQ(forward, (std::vector<int>{19, 21, 20, 1}));
    std::vector<int> back;
    for (int i = 0; i < 4; ++i) {
        play.TapKey(81);
        play.Step();
        back.push_back(static_cast<int>(Number(play.Var(menu, "endtab"))));
        play.Step();  // the key goes up
    }
    EXPECT_EQ(back, (std::vector<int>{20, 21, 19, 18}));
    play.TapKey(81);
    play.TapKey(69);
    play.Step();
    EXPECT_EQ(Number(play.Var(menu, "endtab")), 17) << "Q and E together: back only";
    PressBox(642, 12, 661, 32);
    EXPECT_EQ(Subtab(), "A");
}

// The achievements' counter shows the share of 96 with two decimals unless it is whole.
TEST_F(ExtrasTabTest, TheAchievementsCounterKeepsTwoDecimals) {
    OpenExtras();
    PressBox(336, 70, 483, 84);
    ASSERT_EQ(Subtab(), "cheevo");
    const struct {
        int recorded;
        const char* shown;
    } cases[] = {{0, "0 /96 (0%)"}, {3, "3 /96 (3.12%)"}, {12, "12 /96 (12.50%)"}, {24, "24 /96 (25%)"}};
    for (const auto& c : cases) {
        int n = 0;
        for (int r = 1; r <= 8; ++r)
            for (int col = 0; col <= 8; ++col, ++n)
                ZVGlobal(g_VAR_achiev)[r][col] =
                    ZVString(n < c.recorded ? Code(unlock_codes::Achievement(r, col)).c_str() : "");
        Recount();
        EXPECT_TRUE(DrawsText(c.shown)) << c.recorded << " recorded";
    }
    // A press on a cell selects it without a click; the panel follows from the next frame.
    PressBox(239 + 26 * 8, 26 * 10 - 5, 262 + 26 * 8, 26 * 10 + 18);
    EXPECT_EQ(Number(play.Var(menu, "achievx")), 10);
    EXPECT_EQ(Number(play.Var(menu, "achievy")), 8);
    EXPECT_EQ(Text(play.Var(menu, "thing_pressed")), "");
    PressBox(636, 48, 655, 68);
    EXPECT_EQ(Subtab(), "A");
}

// The panel shows the selected achievement: its condition alone while locked ("yes" included), the
// condition, a blank line, a tab and the reward block once recorded; a pin takes the condition.
TEST_F(ExtrasTabTest, ThePanelShowsTheRewardOnlyOnceRecorded) {
    OpenExtras();
    PressBox(336, 70, 483, 84);
    ASSERT_EQ(Subtab(), "cheevo");
    const struct {
        const char* cell;
        bool reward;
    } cases[] = {{"", false}, {"yes", false}, {nullptr, true}};
    for (const auto& c : cases) {
        ZVGlobal(g_VAR_achiev)[1][1] =
            ZVString(c.cell != nullptr ? c.cell : Code(unlock_codes::Achievement(1, 1)).c_str());
        play.Step();
        const std::string condition = Text(play.Var(menu, "temp_text"));
        const std::string body = Text(ZVRValue(ZVVar(menu, g_VAR_achiev_text)[1]));
        ASSERT_FALSE(condition.empty());
        EXPECT_EQ(body.rfind(condition, 0), 0u) << "the condition first";
        EXPECT_EQ(body.find("\r\n\r\n\t") != std::string::npos, c.reward) << (c.cell ? c.cell : "its code");
    }
    PressBox(636, 316, 648, 329);
    EXPECT_EQ(Text(play.GlobalAt("achievement_track", 1)), Text(play.Var(menu, "temp_text")));
    PressBox(636, 316, 648, 329);
    EXPECT_EQ(Text(play.GlobalAt("achievement_track", 1)), "") << "a second press empties the pin";
}

// A gallery lists a page's twenty entries while the pointer rests on its button: recorded ones by
// name, the others as "???"; the completion line takes the share of the gallery's total (97 enemies).
TEST_F(ExtrasTabTest, TheEnemyGalleryListsWhilePointing) {
    OpenExtras({{"enemies", {{"001", Code(unlock_codes::Enemy(1))}, {"021", "yes"}}}});
    PressBox(336, 104, 483, 118);
    ASSERT_EQ(Subtab(), "enemy");
    const std::string name = Text(play.GlobalAt("check_enemy", 1, 1));
    ASSERT_NE(name, "???");
    PointRoom(326, 63);
    EXPECT_TRUE(DrawsText("- " + name + "\r\n- ???\r\n\t- ???")) << "each \"#\" drawn as a line break";
    EXPECT_EQ(Number(play.Var(menu, "extra_show")), 1);
    EXPECT_TRUE(DrawsText(": 1%)\r\n\t")) << "1 of 97, and the range under it";
    PointRoom(600, 300);
    play.Step();
    EXPECT_EQ(Number(play.Var(menu, "extra_show")), 0) << "off the buttons the list goes";
    // All 100 recorded against the total of 97.
    for (int n = 1; n <= 100; ++n)
        ZVGlobal(g_VAR_check_enemy)[n][0] = ZVString(Code(unlock_codes::Enemy(n)).c_str());
    Recount();
    EXPECT_TRUE(DrawsText(": 103%)"));
    PressBox(461, 270, 482, 292);
    EXPECT_EQ(Subtab(), "A");
}

// The mystery page opens on whatever `endtab` held, its tabs and arrows choose a group of four
// mysteries, and a reached ending shows by name while the others read "???".
TEST_F(ExtrasTabTest, TheMysteryPageNamesReachedEndings) {
    OpenExtras(
        {{"mysteries", {{"seaside_a", Code(unlock_codes::MysteryEnding(12, 1))}, {"seaside_b", "yes"}}}});
    play.Step(2);
    PressBox(336, 138, 483, 152);
    ASSERT_EQ(Subtab(), "mystery");
    EXPECT_EQ(Number(play.Var(menu, "endtab")), 1) << "as the menu left it";
    PressBox(410, 35, 425, 50);
    EXPECT_EQ(Number(play.Var(menu, "endtab")), 4) << "tab 4: mysteries 13 to 16";
    play.Step();
    const std::string reached = Text(play.GlobalAt("mystery_endname", 12, 1));
    EXPECT_EQ(Text(ZVRValue(ZVVar(menu, g_VAR_ending1)[12])), reached);
    EXPECT_EQ(Text(ZVRValue(ZVVar(menu, g_VAR_ending2)[12])), "???") << "a seen mark not yet booked";
    EXPECT_TRUE(DrawsText("\r\n" + reached)) << "the name's line, then the reached ending";
    PressBox(475, 34, 492, 51);
    PressBox(475, 34, 492, 51);
    EXPECT_EQ(Number(play.Var(menu, "endtab")), 6);
    PressBox(475, 34, 492, 51);
    EXPECT_EQ(Number(play.Var(menu, "endtab")), 1) << "forward from 6 is 1";
    PressBox(321, 34, 338, 51);
    EXPECT_EQ(Number(play.Var(menu, "endtab")), 6) << "back from 1 is 6";
    PressBox(642, 12, 661, 32);
    EXPECT_EQ(Subtab(), "A");
}

// "reset" only arms the reset; the square that then shows confirms it: the unlock sections are
// emptied and the game restarts; a page button disarms it.
TEST_F(ExtrasTabTest, TheResetWaitsForItsConfirmation) {
    OpenExtras({{"enemies", {{"001", Code(unlock_codes::Enemy(1))}, {"098", "kept"}}},
                {"pantheon", {{"001", "an old god"}}}});
    PressBox(336, 189, 483, 203);
    EXPECT_EQ(Number(play.Var(menu, "purge")), 1);
    EXPECT_EQ(play.ReadSave()["enemies"]["001"], Code(unlock_codes::Enemy(1))) << "nothing is written yet";
    PressBox(336, 121, 483, 135);
    EXPECT_EQ(Number(play.Var(menu, "purge")), 0) << "a page button disarms it";
    PressBox(642, 12, 661, 32);
    ASSERT_EQ(Subtab(), "A");

    PressBox(336, 189, 483, 203);
    PressBox(511, 128, 546, 163);
    PlayHarness::Ini save = play.ReadSave();
    EXPECT_EQ(save["enemies"]["001"], "");
    EXPECT_EQ(save["enemies"]["098"], "kept");
    EXPECT_EQ(save["pantheon"]["001"], "an old god");
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 0; }, 3), 0) << "the game restarts";
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames), 0);
    play.Step(2);  // the new title menu's start-up check
    EXPECT_EQ(Number(play.Global("check_enemy_teraz")), 0);
    EXPECT_EQ(Text(play.GlobalAt("check_enemy", 1, 1)), "???");
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

}  // namespace
