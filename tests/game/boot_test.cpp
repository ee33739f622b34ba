// The game's boot on the development data set: the boot object's timing, the save read, the run-
// state object, the language tables and the menu room.
#include <cstring>

#include "game/achievements/unlock_codes.h"
#include "game/boot/boot.h"
#include "game/game.h"
#include "runner/core/global_objects.h"
#include "runner/core/zv_rvalue.h"
#include "runner/object/instance.h"
#include "tests/game/booted_game.h"

using BootTest = BootedGameTest;

TEST_F(BootTest, TheGameReachesTheMenuRoomWithOneTitleMenuAndOneRunStateObject) {
    BootToMenu();
    EXPECT_EQ(play.Instances(game_objects::omenu_front).size(), 1u);
    EXPECT_EQ(play.Instances(game_objects::overload).size(), 1u);
    EXPECT_TRUE(play.Instances(game_objects::oGod_console).empty()) << "the start room is left behind";
    EXPECT_EQ(play.Console().find("ERROR"), std::string::npos) << play.Console();
}

// The boot object's alarms are 1, 10 and 30 steps. An alarm that a lower alarm's event sets is
// counted down in the same alarm phase, so alarm 1 (set by alarm 0 in step 1) fires in step 10
// and alarm 2 (set by alarm 1) in step 39: the save is read in step 10, the next room requested
// 29 steps later.
TEST_F(BootTest, TheBootObjectReadsTheSaveAndThenRequestsTheNextRoom) {
    PlayHarness::WriteSave(play.SaveFolder(), {{"options", {{"language", "5.000000"}}}});
    ASSERT_TRUE(play.Start(DevDataGame())) << play.Console();
    CInstance* boot = play.Find(game_objects::oGod_console);
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(Number(play.Var(boot, "status")), 0);
    EXPECT_EQ(Number(play.Global("target_platform")), 0) << "the start room's code ran";
    EXPECT_EQ(Number(play.Global("saveid")), 999);
    EXPECT_EQ(Number(play.Global("wavy_ini")), 1);
    uint32_t consoleType = play.Global("console_type").Kind();
    EXPECT_TRUE(consoleType == VALUE_UNSET || consoleType == VALUE_UNDEFINED) << consoleType;

    play.Step(1);
    EXPECT_EQ(Number(play.Var(boot, "status")), 1);
    play.Step(8);
    EXPECT_EQ(Number(play.Var(boot, "status")), 1);
    EXPECT_EQ(play.Console().find("language loaded"), std::string::npos) << "not read before step 10";
    play.Step(1);
    EXPECT_EQ(Number(play.Var(boot, "status")), 2);
    EXPECT_NE(play.Console().find("language loaded: 5\n"), std::string::npos) << play.Console();
    EXPECT_EQ(Number(play.Global("tebrakol_paxmystery")), 20);
    EXPECT_EQ(Number(play.GlobalAt("tebrakol", 0)), 0);
    EXPECT_EQ(play.GlobalAt("tebrakol", 2).Kind(), VALUE_BOOL);
    EXPECT_EQ(Number(play.GlobalAt("tebrakol", 7)), edition_markers::kVersionText);
    EXPECT_EQ(Number(play.GlobalAt("tebrakol", 8)), 0);

    play.Step(28);
    EXPECT_EQ(play.RoomIndex(), 0) << "still in the start room after 38 steps";
    EXPECT_EQ(Number(play.Var(boot, "status")), 2) << "the DONE text is never reached here";
    play.Step(1);
    EXPECT_NE(play.RoomIndex(), 0) << "the next room was requested in step 39";
}

// On the console platform the boot object waits for the console's save objects.
TEST_F(BootTest, OnTheConsolePlatformTheBootObjectWaits) {
    ASSERT_TRUE(play.Start(DevDataGame())) << play.Console();
    play.SetGlobal("target_platform", ZVRValue(1));
    play.Step(100);
    EXPECT_EQ(play.RoomIndex(), 0);
    CInstance* boot = play.Find(game_objects::oGod_console);
    ASSERT_NE(boot, nullptr);
    EXPECT_EQ(Number(play.Var(boot, "status")), 0);
}

TEST_F(BootTest, EnteringTheMenuRoomReplacesTheRunStateObject) {
    ASSERT_TRUE(play.Start(DevDataGame())) << play.Console();
    ASSERT_GE(play.StepUntil([&] { return play.Find(game_objects::overload) != nullptr; }, kBootFrames), 0);
    CInstance* first = play.Find(game_objects::overload);
    int32_t firstId = first->i_id;
    play.SetVar(first, "fixx", ZVRValue(40));
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames), 0);
    std::vector<CInstance*> now = play.Instances(game_objects::overload);
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0]->i_id, firstId) << "a fresh run-state object";
    EXPECT_EQ(Number(play.Var(now[0], "fixx")), 0);
    EXPECT_EQ(Text(play.Var(now[0], "additional_quest_type")), "nothing");
    EXPECT_EQ(Text(play.Var(now[0], "event_teraz")), "");
    EXPECT_EQ(Number(play.Var(now[0], "full")), 1);
    EXPECT_EQ(Number(play.Global("cursor_sprite")), 135);

    // A later entry into the menu room (back from a run) replaces it again; with the trailer flag
    // on, the cursor sprite is left alone.
    play.SetVar(now[0], "fixx", ZVRValue(8));
    int32_t nowId = now[0]->i_id;
    play.SetGlobal("trailer", ZVRValue(1));
    play.SetGlobal("cursor_sprite", ZVRValue(-1));
    ZVRValue result;
    vql_Script_game_returnmenu(g_GlobalObjects.global, g_GlobalObjects.global, result, 0, nullptr);
    play.Step();
    std::vector<CInstance*> again = play.Instances(game_objects::overload);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_NE(again[0]->i_id, nowId);
    EXPECT_EQ(Number(play.Var(again[0], "fixx")), 0);
    EXPECT_EQ(Number(play.Global("cursor_sprite")), -1);
}

// The language folder follows `language`; 0 and 1 both read the English folder.
TEST_F(BootTest, TheLanguageTablesComeFromTheFolderTheSavedLanguageNames) {
    struct Case {
        const char* language;
        const char* firstCell;
    };
    const Case cases[] = {{"0", "en ui 1"}, {"1", "en ui 1"}, {"5", "fr ui 1"}};
    for (const Case& c : cases) {
        PlayHarness run;
        PlayHarness::WriteSave(run.SaveFolder(), {{"options", {{"language", c.language}}}});
        ASSERT_TRUE(run.Start(DevDataGame())) << run.Console();
        ASSERT_GE(run.StepUntil([&] { return run.RoomIndex() == 2; }, kBootFrames), 0) << run.Console();
        EXPECT_EQ(Text(GridCell(run.Global("LOC_ui"), 0, 0)), c.firstCell) << "language " << c.language;
        EXPECT_NE(Number(run.Global("LOC_dec")), Number(run.Global("LOC_hal"))) << "22 grids of their own";
    }
}

// A damaged language setting no longer stops every start: it becomes 0 with a console line.
TEST_F(BootTest, ALanguageOutsideTheFoldersFallsBackToEnglish) {
    for (const char* language : {"8", "-1", "2.5", "99"}) {
        PlayHarness run;
        PlayHarness::WriteSave(run.SaveFolder(), {{"options", {{"language", language}}}});
        ASSERT_TRUE(run.Start(DevDataGame())) << run.Console();
        ASSERT_GE(run.StepUntil([&] { return run.RoomIndex() == 2; }, kBootFrames), 0)
            << "language " << language << ": " << run.Console();
        EXPECT_EQ(Number(run.Global("language")), 0) << language;
        EXPECT_NE(run.Console().find("language value out of range"), std::string::npos) << language;
        EXPECT_EQ(Text(GridCell(run.Global("LOC_ui"), 0, 0)), "en ui 1") << language;
    }
}
