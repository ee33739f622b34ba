// The character selection screen as a player meets it in the play room: its opening state and
// difficulty, its animation, the Q key, the developer fast start, and the investigator and
// background pickers pressed with the mouse.
#include <set>
#include <utility>

#include "game/achievements/unlock_codes.h"
#include "game/charselect/charselect.h"
#include "game/options/options.h"
#include "game/standins/standins.h"
#include "runner/object/instance.h"
#include "tests/game/new_run.h"

namespace {

class CharacterScreenTest : public NewRunTest {
protected:
    // The screen as the game introduction opens it.
    CInstance* Open() {
        screen = CreateInstance(play, 85, 24, game_objects::cardgod_character);
        return screen;
    }
    void Close() { ZVVQL_instance_destroy(screen, screen, 0, nullptr); }
    // The investigator whose portrait the run carries.
    int Investigator() {
        const int portraits[] = {307, 156, 157, 159, 152, 153, 158, 155, 301, 151, 154, 245, 150, 316, 160};
        for (int n = 0; n < 15; ++n)
            if (Number(play.Global("char_portrait")) == portraits[n]) return n;
        return -1;
    }
    // Opens the screen and leaves it the way `press` says ("random", "continue", or "" for the
    // direct starts and a continued run): true when the old-god screen took over.
    bool LeaveBy(const char* press) {
        play.SetGlobal("game_start", ZVRValue(0));
        Open();
        if (*press != 0) play.SetVar(screen, "thing_pressed", ZVString(press));
        play.Step();
        return play.Instances(game_objects::cardgod_character).empty() && GodScreenOpened();
    }
    // Whether the old-god screen was created (it asks for the run's set-up at once).
    bool GodScreenOpened() { return Number(play.Global("game_start")) == 1; }
    // The curtains this screen left (the old-god screen makes two of its own), since `before`.
    int ScreenCurtains(size_t before) {
        return int(play.Instances(game_objects::o_curtain_big).size() - before) - (GodScreenOpened() ? 2 : 0);
    }
    // The investigators and background values the rolls of `press` give over many seeds.
    std::pair<std::set<int>, std::set<int>> Rolls(const char* press) {
        std::set<int> investigators, backgrounds;
        for (uint32_t seed = 1; seed <= 120; ++seed) {
            play.Seed(seed);
            EXPECT_TRUE(LeaveBy(press)) << press;
            investigators.insert(Investigator());
            backgrounds.insert(int(Number(play.Global("backstory"))));
            ClearStart();
        }
        return {investigators, backgrounds};
    }
    double ScreenNumber(const char* name) { return Number(play.Var(screen, name)); }
    CInstance* screen = nullptr;
};

// Without the set-up screen the difficulty is normal; with it, the difficulty it picked, each with
// its own texts; an unknown pick leaves normal.
TEST_F(CharacterScreenTest, TheScreenOpensWithTheSetUpScreensDifficulty) {
    struct Case {
        bool passed;
        double picked, difficulty;
        const char* title;
    };
    const Case cases[] = {{false, 3, 1, "--en ui 105--"}, {true, 0, 0, "--en ui 118--"},
                          {true, 1, 1, "--en ui 105--"},  {true, 2, 2, "--en ui 117--"},
                          {true, 3, 3, "--en ui 119--"},  {true, 4, 4, "--en ui 120--"},
                          {true, 7, 1, "--en ui 105--"}};
    for (const Case& c : cases) {
        play.SetGlobal("diff_newspaper", ZVRValue(c.passed));
        play.SetGlobal("temp_difficulty", ZVRValue(c.picked));
        Open();
        EXPECT_EQ(Number(play.Global("difficulty")), c.difficulty) << c.passed << " " << c.picked;
        EXPECT_EQ(Text(play.Var(screen, "difficulty_back")), c.title) << c.passed << " " << c.picked;
        Close();
    }
}

TEST_F(CharacterScreenTest, AFreshScreenShowsTheFirstInvestigatorWithTheFirstBackground) {
    play.SetGlobal("stat_vary", ZVRValue(1));
    play.SetGlobal("cigarettes", ZVRValue(3));
    Open();
    EXPECT_EQ(ScreenNumber("x"), 0);
    EXPECT_EQ(ScreenNumber("y"), 0);
    EXPECT_EQ(ScreenNumber("progress_character"), 0);
    EXPECT_EQ(ScreenNumber("char_sprite"), 0);
    EXPECT_EQ(Text(play.Var(screen, "char_name")), "--en chara 32--");
    EXPECT_EQ(Number(play.Global("backstory")), 0);
    EXPECT_EQ(Text(play.Var(screen, "char_back")), "en chara 2");
    EXPECT_EQ(Number(play.Global("stat_vary")), 0);
    EXPECT_EQ(Number(play.Global("cigarettes")), 0);
    EXPECT_EQ(Number(play.Var(screen, "asprite")[0]), 165);
}

// The sheet slides in by 8 a step (12 in the trade-show modes) down to -200; the trade-show layout
// also moves its markers and takes its own seed word and investigator.
TEST_F(CharacterScreenTest, TheSlideAndTheTradeShowModes) {
    struct Case {
        double paxdemo, firstStep, markers;
    };
    for (const Case& c : {Case{0, -8, 0}, Case{1, -12, 12}, Case{2, -12, 0}}) {
        play.SetGlobal("paxdemo", ZVRValue(c.paxdemo));
        Open();
        play.Step();
        EXPECT_EQ(ScreenNumber("yy"), c.firstStep) << c.paxdemo;
        EXPECT_EQ(ScreenNumber("paxyy"), c.markers) << c.paxdemo;
        EXPECT_NEAR(ScreenNumber("sinus"), 0.1, 1e-9);
        play.Step(30);
        EXPECT_LE(ScreenNumber("yy"), -200);
        EXPECT_GT(ScreenNumber("yy"), -200 + c.firstStep) << "it stops once at -200";
        if (c.paxdemo == 1) {
            EXPECT_EQ(Text(play.Global("seedword")), "PAX08");
            EXPECT_EQ(ScreenNumber("progress_character"), 1);
            EXPECT_EQ(ScreenNumber("newspaper_x"), 40 - 0.5 * 31)
                << "the introduction slides in by half a pixel";
        }
        Close();
    }
}

// Five steps after opening, with the developer switch on, the doom value goes to the console.
TEST_F(CharacterScreenTest, TheDoomPrintNeedsTheDeveloperSwitch) {
    play.SetGlobal("doom", ZVRValue(17));
    for (double debug : {0.0, 1.0}) {
        play.SetGlobal("debug", ZVRValue(debug));
        size_t before = play.Console().size();
        Open();
        play.Step(6);
        bool printed = play.Console().find("[debug]: doom: 17", before) != std::string::npos;
        EXPECT_EQ(printed, debug == 1);
        Close();
    }
    play.SetGlobal("debug", ZVRValue(0));
}

// Q on any page leaves for the boot room, which starts the game over.
TEST_F(CharacterScreenTest, QReturnsToTheBootRoom) {
    play.SetGlobal("challenge", ZVRValue(99));
    Open();
    play.Step();
    play.TapKey(81);
    play.Step();
    EXPECT_EQ(play.RoomIndex(), 0);
    EXPECT_TRUE(play.Instances(game_objects::cardgod_character).empty());
}

// The build's fast start skips the screen: investigator 13, a random game on the first timeline,
// the curtain and the old-god screen.
TEST_F(CharacterScreenTest, TheFastStartGoesStraightToTheOldGods) {
    ZVGlobal(g_VAR_tebrakol)[8] = edition_markers::kTradeShow;
    play.SetGlobal("game_start", ZVRValue(0));
    size_t curtains = play.Instances(game_objects::o_curtain_big).size();
    Open();
    EXPECT_TRUE(GodScreenOpened());
    EXPECT_EQ(ScreenCurtains(curtains), 1);
    EXPECT_EQ(Number(play.Global("random_game")), 1);
    ZVGlobal(g_VAR_tebrakol)[8] = 0;
    play.Step();
    EXPECT_TRUE(play.Instances(game_objects::cardgod_character).empty());
    EXPECT_EQ(Number(play.Global("timeline")), 0);
    EXPECT_EQ(Number(play.Global("char_portrait")), 316) << "investigator 13";
    EXPECT_NE(play.Console().find("[debug]: tebrakol8"), std::string::npos);
}

// The built-in investigators' buttons: where each sits, whom it selects, and what unlocks it.
TEST_F(CharacterScreenTest, TheInvestigatorButtonsSelectByTheirUnlocks) {
    Open();
    play.Step();
    struct Case {
        int x, y;         // inside the button
        double selects;   // -1: the press selects nobody
        int row, column;  // the achievement that unlocks it (-1: none)
        double debug;
    };
    const Case cases[] = {
        {158, 27, 14, -1, -1, 0}, {11, 27, 0, -1, -1, 0},  {95, 27, 4, -1, -1, 0},   {116, 27, -1, -1, -1, 0},
        {116, 27, 5, 6, 2, 0},    {137, 27, 6, -1, -1, 1}, {12, 48, -1, -1, -1, 0},  {12, 48, 7, 10, 3, 0},
        {32, 48, 10, -1, -1, 1},  {53, 48, 8, 6, 8, 0},    {74, 48, 9, -1, -1, 1},   {95, 48, 13, 6, 7, 0},
        {116, 48, -1, -1, -1, 1}, {116, 48, 11, 11, 2, 0}, {137, 48, -1, -1, -1, 1}, {137, 48, 12, 11, 8, 0},
    };
    for (const Case& c : cases) {
        play.SetGlobal("debug", ZVRValue(c.debug));
        if (c.row >= 0) Earn(c.row, c.column);
        RunScript(vql_Script_options_character, screen, {ZVRValue(1)});
        PressAt(c.x, c.y);
        EXPECT_EQ(ScreenNumber("progress_character"), c.selects < 0 ? 1 : c.selects) << c.x << ", " << c.y;
        if (c.row >= 0) ZVGlobal(g_VAR_achiev)[c.row][c.column] = ZVString("");
    }
    play.SetGlobal("debug", ZVRValue(0));
}

// The fourth button switches between investigator 3 and 15; a sound of its own, then the picker's.
TEST_F(CharacterScreenTest, TheFourthButtonSwitchesOutfits) {
    Open();
    play.Step();
    for (double expected : {3.0, 15.0, 3.0}) {
        PressAt(74, 27);
        EXPECT_EQ(ScreenNumber("progress_character"), expected);
    }
}

// Custom investigators fill rows of seven; a pick makes the slot the run's investigator without
// touching the built-in choice.
TEST_F(CharacterScreenTest, CustomInvestigatorsArePickedFromTheirSlots) {
    Open();
    play.Step();
    for (int s = 0; s < 10; ++s) {
        // name, six stats, -, picture, portrait, -, -, -, tag, type, -, two perk packs, icon
        ZVGlobal(g_VAR_custom_character)[s] =
            ZVArray({ZVString("Custom " + std::to_string(s)), s + 1, s + 2, s + 3, s + 4, s + 5, s + 6, 0,
                     140, 150, 0, 0, 0, ZVString("Tag"), ZVString("D"), 0, ZVString("A"), ZVString("B"), 1});
    }
    play.SetGlobal("gary_faith", ZVRValue(7));
    struct Case {
        int x, y;
        double slot;
    };
    for (const Case& c : {Case{53, 69, 2}, Case{137, 69, 6}, Case{11, 90, 7}, Case{53, 90, 9}}) {
        PressAt(c.x, c.y);
        EXPECT_EQ(Number(play.Global("isCharacter_custom")), c.slot) << c.x << ", " << c.y;
        EXPECT_EQ(Number(play.Global("chosen_modcharacter")), c.slot);
        EXPECT_EQ(Text(play.Global("character_name")), "Custom " + std::to_string(int(c.slot)));
    }
    PressAt(74, 90);  // slot 10 is empty
    EXPECT_EQ(Number(play.Global("isCharacter_custom")), 9);
    EXPECT_EQ(ScreenNumber("progress_character"), 0);
    EXPECT_EQ(Number(play.Global("gary_faith")), 7);
    PressAt(32, 27);  // a built-in pick again
    EXPECT_EQ(Number(play.Global("isCharacter_custom")), 99);
    EXPECT_EQ(Number(play.Global("chosen_modcharacter")), 9);
}

// The backgrounds: the first two always, the rest by their achievement cells; the developer
// switch opens 7 to 11, the tester switch 12; none opens 2 to 6.
TEST_F(CharacterScreenTest, TheBackgroundButtonsSelectByTheirUnlocks) {
    Open();
    play.Step();
    struct Case {
        int x, y;
        double backstory;  // -1: the press changes nothing
        int row, column;
        double debug;
        bool tester;
    };
    const Case cases[] = {
        {287, 27, 16, -1, -1, 0, false}, {308, 27, 0, -1, -1, 0, false},  {329, 27, -1, -1, -1, 1, false},
        {329, 27, 1, 7, 2, 0, false},    {413, 27, -1, -1, -1, 1, false}, {413, 27, 7, 2, 7, 0, false},
        {434, 27, 8, -1, -1, 1, false},  {455, 27, -1, -1, -1, 0, false}, {455, 27, 5, 10, 4, 0, false},
        {455, 48, 6, -1, -1, 1, false},  {434, 48, 10, 10, 6, 0, false},  {413, 48, 11, -1, -1, 1, false},
        {392, 48, -1, -1, -1, 0, false}, {392, 48, 12, -1, -1, 0, true},  {392, 48, 12, 8, 0, 0, false},
    };
    for (const Case& c : cases) {
        play.SetGlobal("debug", ZVRValue(c.debug));
        play.SetGlobal("beta_testing", ZVRValue(c.tester));
        play.SetGlobal("special_value", ZVRValue(c.tester ? edition_markers::kTesterCode : 0));
        if (c.row >= 0) Earn(c.row, c.column);
        play.SetGlobal("backstory", ZVRValue(-1));
        PressAt(c.x, c.y);
        EXPECT_EQ(Number(play.Global("backstory")), c.backstory) << c.x << ", " << c.y;
        if (c.row >= 0) ZVGlobal(g_VAR_achiev)[c.row][c.column] = ZVString("");
    }
    play.SetGlobal("debug", ZVRValue(0));
    play.SetGlobal("beta_testing", ZVRValue(false));
}

// With the direct starts the page shows its headings only: no button can be pressed.
TEST_F(CharacterScreenTest, TheDirectStartsHideThePickers) {
    // A direct start whose word is neither of the two: the screen stays, without its pickers.
    play.SetGlobal("skip_options", ZVRValue(true));
    play.SetGlobal("skip_option", ZVString(""));
    Open();
    play.Step();
    PressAt(95, 27);
    PressAt(287, 27);
    EXPECT_EQ(ScreenNumber("progress_character"), 0);
    EXPECT_EQ(Number(play.Global("backstory")), 0);
}

// The small option buttons step their options through their cycles; "difficulty" runs through
// all five (unlike the set-up's step) with its texts, and resets STAMINA and REASON to 30.
TEST_F(CharacterScreenTest, TheRunOptionButtonsStepTheirOptions) {
    Open();
    play.Step();
    for (double expected : {1.0, 99.0, 0.0}) {
        PressAt(446, 294);
        EXPECT_EQ(Number(play.Global("timeline")), expected);
    }
    play.SetGlobal("timeline", ZVRValue(7));
    PressAt(446, 294);
    EXPECT_EQ(Number(play.Global("timeline")), 0);

    play.SetGlobal("stat_vary", ZVRValue(0));
    for (double expected : {1.0, 0.0}) {
        PressAt(360, 294);
        EXPECT_EQ(Number(play.Global("stat_vary")), expected);
    }
    play.SetGlobal("contentperks", ZVRValue());
    for (bool expected : {true, false, true}) {
        PressAt(403, 294);
        EXPECT_EQ(play.Global("contentperks"), ZVRValue(expected));
    }

    struct Case {
        double before, after;
        const char* title;
        const char* figure;
    };
    for (const Case& c : {Case{4, 0, "-en ui 118-", ": 21"}, Case{2, 3, "-en ui 119-", ": 13"},
                          Case{3, 4, "-en ui 120-", ": 21"}}) {
        play.SetGlobal("difficulty", ZVRValue(c.before));
        play.SetGlobal("body", ZVRValue(12));
        play.SetGlobal("sanity", ZVRValue(9));
        // Read in the step of the press: the run screen's step holds STAMINA and REASON to
        // their limits from the next step on.
        play.PressMouseInRoom(1, 215, 319);
        play.Step();
        EXPECT_EQ(Number(play.Global("difficulty")), c.after);
        EXPECT_EQ(Text(play.Var(screen, "difficulty_back")), c.title);
        EXPECT_EQ(Text(play.Var(screen, "difficulty_backtext")).substr(9, 4), c.figure);
        EXPECT_NE(Text(play.Var(screen, "difficulty_backtext")).find("#-#"), std::string::npos);
        EXPECT_EQ(Number(play.Global("body")), 30);
        EXPECT_EQ(Number(play.Global("sanity")), 30);
        play.ReleaseMouse(1);
        play.Step();
    }
}

// The sheet and its context panel draw in every language, over every button, in every mode that
// shows them, without a script error.
TEST_F(CharacterScreenTest, TheSheetDrawsEveryPanel) {
    Open();
    const int hovers[][2] = {{316, 319}, {215, 319}, {446, 294}, {360, 294}, {403, 294}, {600, 200}};
    for (double language : {0.0, 1.0, 2.0}) {
        play.SetGlobal("language", ZVRValue(language));
        for (double timeline : {0.0, 1.0, 99.0}) {
            play.SetGlobal("timeline", ZVRValue(timeline));
            play.SetGlobal("debug", ZVRValue(timeline == 1 ? 1 : 0));
            for (const auto& at : hovers) {
                play.MoveMouseInRoom(at[0], at[1]);
                play.Step();
                ASSERT_FALSE(play.GameEnded()) << play.EndReport();
            }
        }
    }
    play.SetGlobal("language", ZVRValue(0));
    play.SetGlobal("debug", ZVRValue(0));
}

// With nothing unlocked the rolls draw among the first five investigators and the first
// background; the developer switch opens more investigators but never 8 or 12, nor any background.
TEST_F(CharacterScreenTest, TheRollsDrawFromTheUnlockedPools) {
    using Set = std::set<int>;
    EXPECT_EQ(Rolls("random"), std::make_pair(Set{0, 1, 2, 3, 4}, Set{0}));
    play.SetGlobal("skip_options", ZVRValue(true));
    play.SetGlobal("skip_option", ZVString("quick"));
    EXPECT_EQ(Rolls(""), std::make_pair(Set{0, 1, 2, 3, 4}, Set{0}));
    play.SetGlobal("debug", ZVRValue(1));
    EXPECT_EQ(Rolls("").first, (Set{0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 13}));
    play.SetGlobal("skip_options", ZVRValue(false));
    EXPECT_EQ(Rolls("random").first, (Set{0, 1, 2, 3, 4, 5, 6, 7, 9, 10}));
    play.SetGlobal("debug", ZVRValue(0));
    // The pools pair investigator 8 with cell (7, 7); "random" leaves out backgrounds 8 to 11.
    Earn(7, 7);
    Earn(10, 4);
    Earn(7, 2);
    auto [investigators, backgrounds] = Rolls("random");
    EXPECT_TRUE(investigators.count(8));
    EXPECT_EQ(backgrounds, (Set{0, 1}));
    for (auto [row, column] : {std::pair{7, 7}, std::pair{10, 4}, std::pair{7, 2}})
        ZVGlobal(g_VAR_achiev)[row][column] = ZVString("");
}

// What each way out leaves for the run.
TEST_F(CharacterScreenTest, EachWayOutHandsTheRunToTheOldGods) {
    ClearStart();  // the room's own curtain
    // The activity start: investigator 1 on the first timeline, without item variation.
    play.SetGlobal("skip_options", ZVRValue(true));
    play.SetGlobal("skip_option", ZVString("activity"));
    play.SetGlobal("timeline", ZVRValue(1));
    play.SetGlobal("stat_vary", ZVRValue(1));
    ASSERT_TRUE(LeaveBy(""));
    EXPECT_EQ(Investigator(), 1);
    EXPECT_EQ(Number(play.Global("timeline")), 0);
    EXPECT_EQ(Number(play.Global("stat_vary")), 0);
    EXPECT_EQ(ScreenCurtains(0), 1);
    ClearStart();
    // Quick play brings no curtain.
    play.SetGlobal("skip_option", ZVString("quick"));
    ASSERT_TRUE(LeaveBy(""));
    EXPECT_EQ(ScreenCurtains(0), 0);
    ClearStart();
    // A continued run passes through as the random roll, whatever the direct starts say, and
    // ends on investigator 14.
    play.SetGlobal("loading", ZVRValue(true));
    play.SetGlobal("continue_data", ZVArray({}));
    ZVGlobal(g_VAR_continue_data)[4][1] = 3;
    ZVGlobal(g_VAR_continue_data)[8][11] = 0;
    ASSERT_TRUE(LeaveBy(""));
    EXPECT_EQ(Investigator(), 14);
    EXPECT_EQ(ScreenCurtains(0), 1);
    ClearStart();
    play.SetGlobal("loading", ZVRValue(false));
    play.SetGlobal("skip_options", ZVRValue(false));
    // "continue" keeps the choices, and rolls the background only for the random one.
    Earn(10, 6);
    Open();
    play.Step();
    PressAt(95, 27);    // investigator 4
    PressAt(329, 27);   // locked: background stays 1
    PressAt(417, 319);  // continue
    EXPECT_EQ(Investigator(), 4);
    EXPECT_EQ(Number(play.Global("backstory")), 0);
    EXPECT_EQ(Number(play.Global("random_game")), 0);
    ClearStart();
    std::set<int> backgrounds;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        play.Seed(seed);
        Open();
        RunScript(vql_Script_options_background, screen, {ZVRValue(16)});
        play.SetVar(screen, "thing_pressed", ZVString("continue"));
        play.Step();
        backgrounds.insert(int(Number(play.Global("backstory"))));
        ClearStart();
    }
    EXPECT_EQ(backgrounds, (std::set<int>{0, 10})) << "background 10 (cell (10, 6)) can come with continue";
    ZVGlobal(g_VAR_achiev)[10][6] = ZVString("");
}

}  // namespace
