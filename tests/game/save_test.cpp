// The save file save.ovk as the game reads it at start and writes it: settings with their
// first-start values, the town planner's grid, the saved run's summary and the run in progress,
// achievements and galleries; the quick save of the settings and the full save; damaged files.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "game/achievements/unlock_codes.h"
#include "game/save/save.h"
#include "tests/game/booted_game.h"

namespace {

namespace fs = std::filesystem;

// The game's settings after a start without those keys.
struct FirstStart {
    const char* global;
    double value;
};
const FirstStart kFirstStart[] = {{"wavy_ini", 1},
                                  {"intro_ini", 1},
                                  {"mystery_tip", 1},
                                  {"display_allowfilter", 0},
                                  {"sfxvolume_ini", 0.8},
                                  {"screen_full", 1},
                                  {"screen_fps", 0},
                                  {"screen_scale", 2},
                                  {"screen_trail", 1},
                                  {"my_palette", 1},
                                  {"bright_ini", 1},
                                  {"bit_ini", 1},
                                  {"display_math_event", 0},
                                  {"display_ui_plus", 0},
                                  {"fullscreen_display", 0},
                                  {"fullscreen_stretch", 0},
                                  {"controller_init", 0},
                                  {"neighbor_init", 1},
                                  {"suitcase_init", 0},
                                  {"cardpack_init", 0},
                                  // read as 1, then set by the title menu for English
                                  {"short_ini", 0},
                                  {"bit_line", 0},
                                  {"bit_dirt", 0}};

}  // namespace

using SaveTest = BootedGameTest;

// A save that an older game and a player's hand left behind: a halved volume, the "ask" copy but not
// "askagain", a language no folder holds, two town-planner cells the full save never writes, a run
// to continue with its clock and the eleventh storage cell, one achievement met.
TEST_F(SaveTest, TheBootReadsTheSaveIntoTheSettingsGalleriesAndTheRunToContinue) {
    PlayHarness::WriteSave(
        play.SaveFolder(),
        {{"options", {{"volume", "0.500000"}, {"ask", "1.000000"}, {"language", "9.000000"}}},
         {"city", {{"0,3", "1.000000"}, {"3,4", "1.000000"}}},
         {"town",
          {{"status", "1.000000"},
           {"doom[0,3]", "3.000000"},
           {"doom[0,4]", "7.000000"},
           {"slot[10]", "en small 12"}}},
         {"achievement", {{"3,4", "yes"}}}});
    BootToMenu();
    EXPECT_EQ(Number(play.Global("volume_ini")), 0.5);
    EXPECT_EQ(Number(play.Global("askagain_ini")), 0) << "\"ask\" is a copy only the file keeps";
    EXPECT_EQ(Number(play.Global("language")), 0);
    EXPECT_NE(play.Console().find("language value out of range"), std::string::npos) << play.Console();
    for (const FirstStart& setting : kFirstStart)
        EXPECT_EQ(Number(play.Global(setting.global)), setting.value) << setting.global;

    EXPECT_EQ(Number(play.GlobalAt("cityaction", 0, 3)), 1);
    EXPECT_EQ(Number(play.GlobalAt("cityaction", 3, 4)), 1);
    EXPECT_EQ(Number(play.GlobalAt("cityaction", 0, 1)), 0);
    EXPECT_EQ(Number(play.Global("can_load")), 1);
    EXPECT_EQ(Text(play.Global("save_name")), "") << "a missing name reads as the empty text";
    EXPECT_EQ(Number(play.Global("temp_minute")), 3);
    EXPECT_EQ(Number(play.Global("temp_second")), 7);

    EXPECT_EQ(Text(play.GlobalAt("achiev", 3, 4)), "yes");
    EXPECT_EQ(Text(play.GlobalAt("achiev", 3, 5)), "");
    EXPECT_EQ(Text(play.GlobalAt("ending", 21)), "");
    EXPECT_EQ(Text(play.Global("velda_c")), "");
    EXPECT_EQ(Text(play.GlobalAt("check_event", 180, 0)), "");
    EXPECT_EQ(Length(play.Global("check_enemy")), 101);

    // The run in progress, each key in its cell, with the defaults of the missing ones.
    struct Cell {
        int32_t row, column;
        const char* text;  // null: the number
        double number;
    };
    const Cell cells[] = {{0, 10, "en small 12", 0},
                          {0, 9, "", 0},
                          {1, 0, nullptr, 1},
                          {2, 0, "0", 0},
                          {2, 3, "", 0},
                          {4, 3, nullptr, 3},
                          {4, 4, nullptr, 7},
                          {6, 4, "0", 0},
                          {9, 0, nullptr, 0},
                          {13, 17, "", 0},
                          {16, 7, nullptr, 0},
                          {16, 12, nullptr, 99}};
    for (const Cell& cell : cells) {
        ZVRValue value = play.GlobalAt("continue_data", cell.row, cell.column);
        if (cell.text != nullptr) {
            EXPECT_EQ(Text(value), cell.text) << cell.row << ", " << cell.column;
        } else {
            EXPECT_EQ(Number(value), cell.number) << cell.row << ", " << cell.column;
        }
    }
    EXPECT_EQ(Length(play.GlobalAt("continue_data", 0)), 11) << "eleven storage cells";
    EXPECT_EQ(Length(play.GlobalAt("continue_data", 9)), 64);
    EXPECT_EQ(Length(play.GlobalAt("continue_data", 11)), 71);
}

// The full save on a first start: every section; the settings as numbers of six decimals, the
// achievement cells as texts (empty ones too); of the run only its flag; the cursor shows the saving
// sign once the file is written.
TEST_F(SaveTest, TheFullSaveWritesEverySectionButTheRunInProgress) {
    BootToMenu();
    CInstance* cursor = play.Find(game_objects::o_cursor);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(Number(play.Var(cursor, "saving")), 0);
    play.SetGlobal("volume_ini", ZVRValue(0.25));
    RunScript(vql_Script_scr_systemsave, g_GlobalObjects.global);

    PlayHarness::Ini save = play.ReadSave();
    std::vector<std::string> sections;
    for (const auto& [name, keys] : save) sections.push_back(name);
    EXPECT_EQ(sections, (std::vector<std::string>{"achievement", "city", "enemies", "events", "mysteries",
                                                  "options", "pantheon", "town", "translation"}));
    EXPECT_EQ(save["options"]["volume"], "0.250000");
    EXPECT_EQ(save["options"]["ask"], save["options"]["askagain"]);
    EXPECT_EQ(save["options"].size(), 24u);
    EXPECT_EQ(save["town"], (std::map<std::string, std::string>{{"status", "0.000000"}}));
    EXPECT_EQ(save["city"].size(), 27u);
    EXPECT_EQ(save["city"].count("0,3"), 0u);
    EXPECT_EQ(save["city"].count("3,4"), 0u);
    EXPECT_EQ(save["city"]["controller"], save["options"]["controller"]);
    EXPECT_EQ(save["translation"]["cut"], "0.000000") << "the title menu sets no short texts for English";
    EXPECT_EQ(save["achievement"].size(), 120u) << "the content update is on: row 11 too";
    EXPECT_EQ(save["achievement"]["1,0"], "");
    EXPECT_EQ(save["achievement"]["21"], "");
    EXPECT_EQ(save["mysteries"].size(), 67u);
    EXPECT_EQ(save["mysteries"].count("velda_c"), 0u);
    EXPECT_EQ(save["pantheon"].size(), 9u);
    EXPECT_EQ(save["enemies"].size(), 100u);
    EXPECT_EQ(save["events"]["001"], "");
    EXPECT_EQ(save["events"].size(), 180u);
    EXPECT_NE(play.Console().find("[SAVE]: game is saving!"), std::string::npos);
    EXPECT_EQ(Number(play.Var(cursor, "saving")), 1);
}

// The quick save writes the settings and their copies; every other key, the run in progress above
// all, keeps its text.
TEST_F(SaveTest, AQuickSaveLeavesTheOtherSectionsAsTheyWere) {
    PlayHarness::Ini before = {
        {"options", {{"volume", "0.500000"}, {"language", "0.000000"}}},
        {"city", {{"0,3", "1.000000"}, {"3,4", "1.000000"}, {"2,2", "1.000000"}}},
        {"town", {{"status", "1.000000"}, {"doom[0,3]", "3.000000"}, {"slot[10]", "en small 12"}}},
        {"achievement", {{"3,4", "yes"}, {"11,2", unlock_codes::Achievement(11, 2).c_str()}}},
        {"mysteries", {{"coma_b", unlock_codes::MysteryEnding(3, 2).c_str()}}},
        {"events", {{"042", "yes"}}}};
    PlayHarness::WriteSave(play.SaveFolder(), before);
    BootToMenu();
    play.SetGlobal("sfxvolume_ini", ZVRValue(0.1));
    RunScript(vql_Script_scr_systemsave_quick, g_GlobalObjects.global);
    PlayHarness::Ini after = play.ReadSave();
    for (const char* section : {"town", "achievement", "mysteries", "events"})
        EXPECT_EQ(after[section], before[section]) << section;
    EXPECT_EQ(after["options"]["sfxvolume"], "0.100000");
    EXPECT_EQ(after["options"]["volume"], "0.500000");
    EXPECT_EQ(after["city"]["0,3"], "1.000000") << "the quick save writes only 0,1 and 0,2 of the grid";
    EXPECT_EQ(after["city"]["0,1"], "0.000000");
    EXPECT_EQ(after["city"]["cardpack"], after["options"]["cardpack"]);
}

// A text holding double quotes (the engine's writer puts it between apostrophes) comes back whole
// after a full save and the next start.
TEST_F(SaveTest, ATextWithQuotesSurvivesTheSaveAndTheNextStart) {
    const std::string quoted = "said \"yes\" twice";
    // A folder of its own: test programs of other builds may run this test at the same time.
    std::string pattern = (fs::path(::testing::TempDir()) / "quoted_save_home_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fs::path home = pattern;
    {
        PlayHarness first;
        first.UseSaveArea(home.string());
        std::ofstream(fs::path(first.SaveFolder()) / "save.ovk", std::ios::binary)
            << "[achievement]\r\n2,3='" << quoted << "'\r\n";
        ASSERT_TRUE(first.Start(DevDataGame())) << first.Console();
        ASSERT_GE(first.StepUntil([&] { return first.RoomIndex() == 2; }, kBootFrames), 0);
        ASSERT_EQ(Text(first.GlobalAt("achiev", 2, 3)), quoted);
        RunScript(vql_Script_scr_systemsave, g_GlobalObjects.global);
    }
    {
        PlayHarness next;
        next.UseSaveArea(home.string());
        ASSERT_TRUE(next.Start(DevDataGame())) << next.Console();
        ASSERT_GE(next.StepUntil([&] { return next.RoomIndex() == 2; }, kBootFrames), 0);
        EXPECT_EQ(Text(next.GlobalAt("achiev", 2, 3)), quoted);
    }
    fs::remove_all(home);
}

// The saving sign follows a write that reached the file; a file that cannot be written shows none
// and tells the console.
TEST_F(SaveTest, TheSavingSignShowsOnlyAfterTheFileWasWritten) {
    fs::create_directories(fs::path(play.SaveFolder()) / "save.ovk");  // a folder where the file would go
    BootToMenu();
    CInstance* cursor = play.Find(game_objects::o_cursor);
    ASSERT_NE(cursor, nullptr);
    RunScript(vql_Script_scr_systemsave, g_GlobalObjects.global);
    EXPECT_EQ(Number(play.Var(cursor, "saving")), 0);
    EXPECT_NE(play.Console().find("Ini closing: the file could not be written"), std::string::npos)
        << play.Console();
    fs::remove(fs::path(play.SaveFolder()) / "save.ovk");
    RunScript(vql_Script_scr_systemsave_quick, g_GlobalObjects.global);
    EXPECT_EQ(Number(play.Var(cursor, "saving")), 1);
}

// Damaged saves start with the defaults of what cannot be read; the next save keeps what could.
TEST_F(SaveTest, ADamagedSaveStartsWithDefaultsAndTheNextSaveKeepsTheRest) {
    std::mt19937 random(1234);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    for (char& c : noise) {
        if (c == '[') c = '(';  // noise that opens no section
    }
    const std::string kept = "[achievement]\r\n5,5=\"yes\"\r\n[options]\r\nscale=\"3.000000\"\r\n";
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"noise before the sections", noise + "\r\n" + kept},
        {"zero bytes in a value", kept + "[town]\r\ndoom[0,3]=\"4\0\0\0\"\r\n"},
        {"a line of a megabyte", kept + "[mysteries]\r\njanitor_a=\"" + std::string(1 << 20, 'x') + "\"\r\n"},
        {"a section that does not close", kept + "[town\r\nstatus=\"1.000000\"\r\n"},
        {"a language that is no number", kept + "[options]\r\nlanguage=\"english\"\r\n"},
    };
    for (const Case& c : cases) {
        PlayHarness run;
        fs::path file = fs::path(run.SaveFolder()) / "save.ovk";
        std::ofstream(file, std::ios::binary) << c.text;
        ASSERT_TRUE(run.Start(DevDataGame())) << c.what;
        ASSERT_GE(run.StepUntil([&] { return run.RoomIndex() == 2; }, kBootFrames), 0)
            << c.what << run.Console();
        EXPECT_EQ(Text(run.GlobalAt("achiev", 5, 5)), "yes") << c.what;
        EXPECT_EQ(Number(run.Global("language")), 0) << c.what;
        EXPECT_EQ(Number(run.Global("can_load")), 0) << c.what;
        RunScript(vql_Script_scr_systemsave_quick, g_GlobalObjects.global);
        PlayHarness::Ini after = run.ReadSave();
        EXPECT_EQ(after["achievement"]["5,5"], "yes") << c.what;
        EXPECT_EQ(after["options"]["scale"], "3.000000") << c.what;
    }
}
