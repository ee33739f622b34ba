// The title menu's options tab as a player meets it: a setting changed on a page, the window scale
// applied at once, and a language choice that saves the settings and restarts in that language.
#include "tests/game/title_menu.h"

namespace {
// The tab's buttons as room positions: the centre of each rectangle (tab origin 307, 63).
constexpr double kX0 = 307, kY0 = 63;
}  // namespace

class OptionsTabTest : public TitleMenuTest {
protected:
    void SetUp() override {
        // A saved run and achievements beside the settings.
        BootWindowed({}, {{"town", {{"status", "1.000000"}, {"doom[0,3]", "4.000000"}}},
                          {"achievement", {{"1,2", "yes"}}}});
        OpenMenu();
        PressRoom(Number(play.Var(menu, "xx")) + 79, 253);
        ASSERT_EQ(Number(play.Var(menu, "tab")), 1) << "the options tab is open";
    }
    void PressTab(double l, double t, double r, double b) { PressRoom(kX0 + (l + r) / 2, kY0 + (t + b) / 2); }
};

// The scale buttons apply the layout at once: scale 2 of a window is a 1336 by 712 port, which
// the window and the application surface are sized from.
TEST_F(OptionsTabTest, AScaleButtonResizesTheWindow) {
    EXPECT_EQ(Number(play.Var(menu, "options_tab")), 0) << "the first page shows first";
    PressTab(36, 121, 47, 132);
    EXPECT_EQ(Number(play.Global("screen_scale")), 2);
    EXPECT_EQ(View(13), 1336);
    EXPECT_EQ(View(14), 712);
    PressTab(36, 97, 47, 108);
    EXPECT_EQ(View(13), 668) << "and scale 1 brings it back";
}

// The switches of both pages: a press turns anything but 1 into 1 and 1 into 0.
TEST_F(OptionsTabTest, SwitchesToggle) {
    struct Case {
        int page;
        double l, t, r, b;
        const char* global;
        double before, after;
    };
    const Case cases[] = {
        {0, 110, 121, 121, 132, "screen_fps", 2, 1},  {0, 110, 121, 121, 132, "screen_fps", 1, 0},
        {0, 123, 73, 134, 84, "bit_ini", 1, 2},       {0, 49, 73, 60, 84, "fullscreen_display", 0, 1},
        {0, 136, 50, 147, 61, "my_palette", 73, 73},  {0, 136, 50, 147, 61, "my_palette", 4, 5},
        {0, 149, 50, 160, 61, "my_palette", 4, 73},   {1, 110, 73, 121, 84, "intro_ini", 0, 1},
        {1, 184, 50, 195, 61, "suitcase_init", 0, 1}, {1, 36, 97, 47, 108, "askagain_ini", 1, 0},
    };
    for (const Case& c : cases) {
        PressTab(4 + 78 * c.page, 22, 80 + 78 * c.page, 36);
        ASSERT_EQ(Number(play.Var(menu, "options_tab")), c.page);
        play.SetGlobal(c.global, ZVRValue(c.before));
        PressTab(c.l, c.t, c.r, c.b);
        EXPECT_EQ(Number(play.Global(c.global)), c.after) << c.global << " from " << c.before;
    }
}

// A language choice writes the settings into [options], leaves every other section's keys as they
// stood,
// and restarts the game, which loads that language's tables.
TEST_F(OptionsTabTest, ALanguageChoiceSavesAndRestarts) {
    PressTab(136, 50, 147, 61);
    double palette = Number(play.Global("my_palette"));
    PlayHarness::Ini before = play.ReadSave();
    PressTab(160, 22, 236, 36);
    ASSERT_EQ(Number(play.Var(menu, "options_tab")), 2);
    PressTab(6, 143, 120, 160);
    EXPECT_EQ(Number(play.Global("language")), 5);

    PlayHarness::Ini save = play.ReadSave();
    EXPECT_EQ(std::stod(save["options"]["language"]), 5);
    EXPECT_EQ(std::stod(save["options"]["palette"]), palette);
    // The writer lists keys in its own order; every other section keeps its keys and values.
    for (const auto& [section, keys] : before) {
        if (section == "options") continue;
        EXPECT_EQ(save[section], keys) << section;
    }

    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 0; }, 3), 0) << "the game restarts";
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames), 0);
    EXPECT_EQ(Number(play.Global("language")), 5);
    EXPECT_EQ(Text(GridCell(play.Global("LOC_ui"), 0, 0)), "fr ui 1");
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}
