// The title menu as a player meets it: the logo, the title, the live menu and its buttons, the
// start-of-menu checks, and a quick run from the menu to the run room.
#include "tests/game/title_menu.h"

#include <cmath>

#include "game/achievements/unlock_codes.h"
#include "tests/game/drawn_calls.h"

// Boot, logo and title, a new run through the display page and the newspaper's quick play, into
// the run room.
TEST_F(TitleMenuTest, AQuickRunFromBootToTheRunRoom) {
    BootWindowed();
    EXPECT_TRUE(Number(play.Global("tamsk_test")) == 1);
    EXPECT_EQ(Number(play.GlobalAt("line_separation", 0)), 12);
    EXPECT_EQ(Number(play.GlobalAt("line_separation", 1)), 11);
    EXPECT_EQ(Number(play.Global("game_loaded")), 0);
    EXPECT_EQ(Number(play.Global("loading")), 0);
    EXPECT_EQ(Number(play.Global("debug")), 0);

    // The sounds are short tones played in real time: only their stopping is checked, never that
    // one still plays after a step (a loaded machine may have played it out).
    play.Step();
    PressRoom(300, 100);
    EXPECT_FALSE(Playing(73)) << "the press stops the logo sound";
    EXPECT_EQ(Number(play.Var(menu, "logo")), 1) << "the title shows";
    EXPECT_EQ(Number(play.Var(menu, "timer")), 0);
    PressRoom(300, 100);
    EXPECT_EQ(Number(play.Var(menu, "timer")), 1);
    EXPECT_EQ(play.StepUntil([&] { return Number(play.Var(menu, "clicked")) == 1; }, 20), 10)
        << "the menu goes live ten steps after the press";
    ASSERT_GE(play.StepUntil([&] { return Number(play.Var(menu, "xx")) == 0; }, 200), 0)
        << "the column slides in";

    CInstance* setup = NewRun();
    ASSERT_NE(setup, nullptr) << play.Console();
    EXPECT_EQ(play.RoomIndex(), 3);
    EXPECT_EQ(play.Instances(game_objects::o_loading).size(), 1u);
    EXPECT_EQ(Number(play.Var(setup, "state")), 3) << "the display page first";

    PressRoom(336, 231);
    EXPECT_EQ(Number(play.Var(setup, "state")), 4) << "the display page's continue opens the newspaper";

    // The random death rule and the random difficulty, then quick play.
    PressRoom(602, 175);
    EXPECT_EQ(Number(play.Global("temp_death")), 99);
    PressRoom(592, 229);
    EXPECT_EQ(Number(play.Global("temp_difficulty")), 99);
    PressRoom(414, 184);
    double seed = Number(play.Global("seedcode"));
    EXPECT_GE(seed, 100);
    EXPECT_LE(seed, 1100);
    EXPECT_EQ(seed, std::floor(seed));
    EXPECT_EQ(Text(play.Global("seedword")), std::to_string(static_cast<int>(seed)));
    double death = Number(play.Global("temp_death")), difficulty = Number(play.Global("temp_difficulty"));
    EXPECT_TRUE(death == 0 || death == 1) << death;
    EXPECT_TRUE(difficulty >= 0 && difficulty <= 2 && difficulty == std::floor(difficulty)) << difficulty;
    EXPECT_EQ(Number(play.Var(setup, "state")), 2);

    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 4; }, 5), 0) << play.Console();
    play.Step();
    EXPECT_EQ(play.Instances(game_objects::o_newgod).size(), 1u);
    EXPECT_EQ(play.Instances(game_objects::mac_town).size(), 1u);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// What the menu shows of the save and the edition: the number of achievements, the saved run's
// play time and solved mysteries, the short texts by language, the continue row.
TEST_F(TitleMenuTest, TheStartOfMenuChecksReadTheSave) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> options;
        std::map<std::string, std::string> town;
        bool release;
        double achievements;
        const char* time;
        double solved;
        double short_ini;
    };
    const std::string yes = "1.000000";
    const Case cases[] = {
        {"no run saved", {}, {}, false, 88, "00:00", 0, 0},
        {"release", {}, {}, true, 96, "00:00", 0, 0},
        {"3 min 7 s, all five solved",
         {},
         {{"doom[0,3]", "3.000000"},
          {"doom[0,4]", "7.000000"},
          {"story[1,0]", yes},
          {"story[1,1]", yes},
          {"story[1,2]", yes},
          {"story[1,3]", yes},
          {"story[1,4]", yes}},
         false,
         88,
         "03:07",
         5,
         0},
        {"12 min 45 s",
         {},
         {{"doom[0,3]", "12.000000"}, {"doom[0,4]", "45.000000"}},
         false,
         88,
         "12:45",
         0,
         0},
        {"German keeps the saved short texts", {{"language", "6.000000"}}, {}, false, 88, "00:00", 0, 0},
        {"Chinese sets them", {{"language", "2.000000"}}, {}, false, 88, "00:00", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayHarness run;
        std::map<std::string, std::string> options = c.options;
        options.emplace("ful", "0.000000");
        options.emplace("scale", "1.000000");
        // The saved short-text setting is 0: English keeps it 0, German keeps it, Chinese sets 1.
        PlayHarness::Ini save = {{"options", options}, {"translation", {{"cut", "0.000000"}}}};
        if (!c.town.empty()) save["town"] = c.town;
        PlayHarness::WriteSave(run.SaveFolder(), save);
        ASSERT_TRUE(run.Start(DevDataGame())) << run.Console();
        // The release marker on or off, as the boot would have written it, before the menu room starts.
        ASSERT_GE(run.StepUntil(
                      [&] {
                          if (run.RoomIndex() != 2 && Length(run.Global("tebrakol")) > 7)
                              ZVGlobal(g_VAR_tebrakol)[7] = c.release ? edition_markers::kVersionText : 0;
                          return run.RoomIndex() == 2;
                      },
                      kBootFrames),
                  0);
        run.Step(2);
        EXPECT_EQ(Number(run.GlobalAt("achievements", 1)), c.achievements);
        EXPECT_EQ(Text(run.Global("temp_time")), c.time);
        EXPECT_EQ(Number(run.Global("mys_solved")), c.solved);
        EXPECT_EQ(Number(run.Global("short_ini")), c.short_ini);
    }
}

// A saved run's name edited to a megabyte: the summary under the pointer draws as much of it as
// the panel can show, not the whole text at every frame.
TEST_F(TitleMenuTest, AHugeSavedNameIsDrawnAsFarAsThePanelShowsIt) {
    const std::string name = "Ada " + std::string(1 << 20, 'x');
    BootWindowed({}, {{"town", {{"status", "1.000000"}, {"character[0,3]", name}}}});
    OpenMenu();
    ASSERT_EQ(Number(play.Global("can_load")), 1);
    PointRoom(Number(play.Var(menu, "xx")) + 80, 213);
    play.Step();
    DrawnCalls drawn;
    play.Step();
    std::vector<std::string> summaries;
    for (const std::string& text : drawn.Texts())
        if (text.find("-------") != std::string::npos) summaries.push_back(text);
    ASSERT_FALSE(summaries.empty()) << "the summary is drawn";
    for (const std::string& text : summaries) {
        std::string first = text.substr(0, text.find('\r'));
        EXPECT_EQ(first, name.substr(0, 32));
    }
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}
