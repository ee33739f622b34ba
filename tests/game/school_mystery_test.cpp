// Mystery 7 on its own screen (q007_map), as a player plays it: from the board through the eight
// stages to the scissor woman's fight and the ending, and the screen's pieces one by one: the dials,
// the storage panel, the lockers, the peek view, the sacred symbols and the shake.
#include <algorithm>
#include <string>
#include <vector>

#include "game/mysterycontrollers/mysterycontrollers.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/run_fixture.h"

namespace {
constexpr uint32_t kSchoolMysterySeed = 7;
constexpr int kSchoolBoardKey = 6;  // the board's key of mystery 7
constexpr int32_t kSchoolInvestigating = 870, kSchoolInvestigatingExt = 871;
constexpr int32_t kSchoolStoragePanel = 232;

class SchoolMysteryTest : public RunFixture {
protected:
    double Global(const char* name) const { return Number(play.Global(name)); }
    CInstance* Screen() const { return play.Find(game_objects::q007_map); }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    std::string SchoolText(int k) const {
        return Text(ZVRValue(play.Var(play.Find(game_objects::_transl), "trn_mystery07")[k]));
    }
    size_t Count(int32_t object) const { return play.Instances(object).size(); }
    // The mystery started as the board starts it (controller and intro card), on its first stage.
    CInstance* SchoolStarted() {
        if (!StartRun(kSchoolMysterySeed, 1, 4)) return nullptr;
        play.SetGlobal("timeline", ZVRValue(0));
        if (StartMystery(RunPlayer::kControllers[7]) == nullptr) return nullptr;
        return PassMysteryIntro();
    }
    // The visit to the school's place after stage `stage` - 1: the screen of stage `stage` (1 to 7).
    CInstance* AtStage(int stage) {
        for (CInstance* screen : play.Instances(game_objects::q007_map)) Destroy(screen);
        play.SetGlobal("mystery_timer", ZVRValue(stage - 1));
        return ReturnToMysteryPlace();
    }
    // Stage 7's screen, through its knock and "continue", to stage 8.
    CInstance* StageEight() {
        if (AtStage(7) == nullptr || !PressButton("continue", 200)) return nullptr;
        return WaitFor([&] { return Screen() != nullptr && Global("mystery_timer") == 8; }, "stage 8")
                   ? Screen()
                   : nullptr;
    }
    // A press on the open screen's button `id`, then the next frame.
    bool Press(const char* id) {
        if (!PressButton(id)) return false;
        play.Step();
        return true;
    }
    // "explore" pressed: the screen gives way to the investigation; its overlay put away, the visit
    // ends, and the school's place opens again.
    CInstance* ExploreAndReturn(int32_t overlay) {
        if (!PressButton("explore")) return nullptr;
        play.Step();
        EXPECT_EQ(Screen(), nullptr) << "the screen left";
        EXPECT_EQ(Count(overlay), 1u) << "the investigation";
        for (int32_t o : {kSchoolInvestigating, kSchoolInvestigatingExt})
            for (CInstance* i : play.Instances(o)) Destroy(i);
        return ReturnToMysteryPlace();
    }
    // Turns a dial with its button until it stands at `value`.
    bool TurnTo(const char* dial, const char* global, double value) {
        for (int k = 0; k < 5 && Global(global) != value; ++k)
            if (!Press(dial)) return false;
        return Global(global) == value;
    }
};

// From the board: every visit opens the screen at its stage; the dials left on the diary's numbers
// make the ritual work; its button starts one scissor woman, whose defeat leads to the good ending;
// with the town burned the burning one is fought and the plain ending follows.
struct SchoolEndToEnd {
    bool burned;
    int32_t enemy, ending;
};
class SchoolEndToEndTest : public SchoolMysteryTest, public ::testing::WithParamInterface<SchoolEndToEnd> {};

TEST_P(SchoolEndToEndTest, FromTheBoardToTheScissorWomanAndTheEnding) {
    const SchoolEndToEnd& c = GetParam();
    ASSERT_TRUE(StartRun(kSchoolMysterySeed, 1, 4));
    ASSERT_NE(OpenBoard(), nullptr);
    DealBoard({kSchoolBoardKey, 0, 1, 3, 4});
    ASSERT_TRUE(PressButton("back"));
    ASSERT_NE(BoardFromApartment(), nullptr);
    play.SetGlobal("timeline", ZVRValue(0));
    ASSERT_TRUE(PressBoardSlot(1));
    play.SetGlobal("paxdemo", ZVRValue(1));
    play.SetGlobal("town_burned", ZVRValue(c.burned ? 1 : 0));
    ASSERT_NE(play.Find(card_objects::o_quest_007_school), nullptr);
    CInstance* screen = PassMysteryIntro();
    EXPECT_EQ(Global("my_timeline"), 0);
    for (int stage = 1; stage <= 5; ++stage) {
        ASSERT_NE(screen, nullptr) << "stage " << stage;
        ASSERT_EQ(screen->i_objectindex, game_objects::q007_map) << "stage " << stage;
        ASSERT_EQ(Global("mystery_timer"), stage);
        if (stage == 4) {
            ASSERT_TRUE(TurnTo("sigil1", "mystery07_myring1", Global("mystery_diary1")));
            ASSERT_TRUE(TurnTo("sigil2", "mystery07_myring2", Global("mystery_diary2")));
        }
        screen = ExploreAndReturn(stage == 3 ? kSchoolInvestigatingExt : kSchoolInvestigating);
    }
    // Stage 6's ritual makes the screen again at stage 7, whose knock offers "continue".
    ASSERT_EQ(Global("mystery_timer"), 6);
    ASSERT_TRUE(PressButton("ritual"));
    ASSERT_TRUE(WaitFor([&] { return Global("mystery_timer") == 7 && Screen() != nullptr; }, "stage 7"));
    EXPECT_EQ(Count(game_objects::q007_map), 1u);
    ASSERT_TRUE(PressButton("continue", 200));
    ASSERT_TRUE(WaitFor([&] { return Global("mystery_timer") == 8 && Screen() != nullptr; }, "stage 8"));
    {
        DrawnCalls drawn;
        play.Step();
        const std::vector<std::string> texts = drawn.Texts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), SchoolText(24)), texts.end()) << "the ritual worked";
    }
    ASSERT_TRUE(PressButton("scissorwoman"));
    play.Step();
    EXPECT_EQ(Screen(), nullptr);
    ASSERT_EQ(Count(c.enemy), 1u);
    EXPECT_EQ(Count(card_objects::nenm_009_scissorwoman) + Count(card_objects::nenm_029_scissorwomanhalf) +
                  Count(card_objects::nenm_044_scissorwomanburn),
              1u);
    CInstance* enemy = play.Find(c.enemy);
    play.Step(2);
    PressAt(256, 144);  // the enemy's card opens the fight
    play.SetVar(enemy, "enemy_health", ZVRValue(0));
    ASSERT_TRUE(WaitFor([&] { return Number(play.Var(enemy, "won")) == 3; }, "the fight's result"));
    ASSERT_TRUE(PressButton("win"));
    ASSERT_TRUE(WaitFor([&] { return play.Find(c.ending) != nullptr; }, "the ending"));
    EXPECT_EQ(Count(game_objects::q007_goodending), c.burned ? 0u : 1u);
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

INSTANTIATE_TEST_SUITE_P(Town, SchoolEndToEndTest,
                         ::testing::Values(SchoolEndToEnd{false, card_objects::nenm_009_scissorwoman,
                                                          game_objects::q007_goodending},
                                           SchoolEndToEnd{true, card_objects::nenm_044_scissorwomanburn,
                                                          game_objects::o_quest_007_end}));

// The dials turn round on their press (dial 1 from 5 to 1, dial 2 from 10 and from its start 5 to
// 6); stage 8 judges them: dial 2 never turned never matches the diary, and the half woman is
// fought after one burst of twenty glitches.
TEST_F(SchoolMysteryTest, TheDialsTurnRoundAndAnUnturnedDialNeverMatches) {
    ASSERT_NE(SchoolStarted(), nullptr);
    ASSERT_NE(AtStage(4), nullptr);
    struct Case {
        const char *dial, *global;
        double before, after;
    };
    const Case cases[] = {{"sigil1", "mystery07_myring1", 5, 1},
                          {"sigil2", "mystery07_myring2", 10, 6},
                          {"sigil2", "mystery07_myring2", 5, 6}};
    for (const Case& c : cases) {
        play.SetGlobal(c.global, ZVRValue(c.before));
        ASSERT_TRUE(Press(c.dial));
        EXPECT_EQ(Global(c.global), c.after) << c.dial << " from " << c.before;
    }
    EXPECT_EQ(Global("mystery_timer"), 4) << "the dials leave the stage";
    play.SetGlobal("mystery07_myring1", play.Global("mystery_diary1"));
    play.SetGlobal("mystery07_myring2", ZVRValue(5));
    ASSERT_NE(StageEight(), nullptr);
    DrawnCalls drawn;
    play.Step(3);
    const std::vector<std::string> texts = drawn.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), SchoolText(25)), texts.end()) << "the ritual failed";
    EXPECT_EQ(std::find(texts.begin(), texts.end(), SchoolText(24)), texts.end());
    // One burst of twenty glitches, once per screen (the screen's once-only flag is set).
    EXPECT_GE(Count(game_objects::o_glitch), 20u);
    EXPECT_EQ(Number(play.Var(Screen(), "peek")), 1);
    ASSERT_TRUE(PressButton("scissorwoman"));
    play.Step();
    EXPECT_EQ(Count(card_objects::nenm_029_scissorwomanhalf), 1u);
    EXPECT_EQ(Screen(), nullptr);
}

// "storage" leaves the screen for one storage panel that knows its way back to the school; "ritual"
// before its stage only logs a line.
TEST_F(SchoolMysteryTest, StorageOpensOnePanelBackToTheSchool) {
    ASSERT_NE(SchoolStarted(), nullptr);
    const size_t lines = Count(game_objects::o_popup);
    ASSERT_TRUE(Press("ritual"));
    EXPECT_EQ(Count(game_objects::o_popup), lines + 1);
    EXPECT_NE(Screen(), nullptr);
    ASSERT_TRUE(Press("storage"));
    ASSERT_EQ(Count(kSchoolStoragePanel), 1u);
    EXPECT_EQ(Text(play.Var(play.Find(kSchoolStoragePanel), "back")), "die7");
    EXPECT_EQ(Screen(), nullptr);
    EXPECT_EQ(Global("mystery_timer"), 1);
}

// Locker 3 without a tiny key shakes and logs only; with two keys it takes both and gives one
// rifle and 2 ammunition.
TEST_F(SchoolMysteryTest, LockerThreeTakesEveryTinyKeyForOneRifle) {
    CInstance* screen = SchoolStarted();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Press("lockers"));
    ASSERT_TRUE(ZVBool(play.GlobalAt("q07locker", 0)));
    const std::string key = Text(ZVRValue(play.Var(play.Find(game_objects::_transl), "trnsl_tinykey")[0]));
    const std::string rifle =
        Text(ZVRValue(play.Var(play.Find(game_objects::_transl), "trnsl_sportrifle")[0]));
    auto rows = [&](const std::string& name) {
        int n = 0;
        for (CInstance* row : play.Instances(game_objects::o_item_small))
            n += Text(play.Var(row, "spell_name")) == name;
        return n;
    };
    struct Case {
        int keys;
        int rifles;
        double ammo, lines;
    };
    const Case cases[] = {{0, 0, 0, 1}, {2, 1, 2, 0}};
    for (const Case& c : cases) {
        for (int k = 0; k < c.keys; ++k)
            RunScript(vql_Script_newcard_item, screen, {ZVRValue(card_objects::itm_072_tinykey)});
        play.Step(2);
        ASSERT_EQ(Global("item_tinykey"), c.keys);
        const double ammo = Global("ammo");
        const size_t lines = Count(game_objects::o_popup);
        ASSERT_TRUE(PressButton("locker3"));
        EXPECT_GT(Number(play.Var(screen, "shake_x")), 0) << c.keys << " keys: the locker shakes";
        play.Step(2);
        EXPECT_EQ(rows(key), 0) << c.keys << " keys";
        EXPECT_EQ(rows(rifle), c.rifles) << c.keys << " keys";
        EXPECT_EQ(Global("ammo"), ammo + c.ammo) << c.keys << " keys";
        if (c.keys == 0) {
            EXPECT_EQ(Count(game_objects::o_popup), lines + c.lines) << "the locker's line only";
        }
    }
}

// The peek view: a drag of 82 pixels or less springs back on release; one of 83 scares once, and the
// achievement's cell is unlocked only while it is empty.
TEST_F(SchoolMysteryTest, APeekDragSpringsBackUntilItScaresOnce) {
    ASSERT_NE(SchoolStarted(), nullptr);
    auto drag = [&](CInstance* screen, int pixels) {
        const int32_t start = 440, y = 150;
        play.PressMouseInRoom(1, start, y);
        play.Step();
        for (int moved = 0; moved < pixels;) {
            moved = std::min(pixels, moved + 10);
            play.MoveMouseInRoom(start - moved, y);
            play.Step();
        }
        const double held = Number(play.Var(screen, "xxmouse")[0]);
        play.ReleaseMouse(1);
        play.Step();
        return held;
    };
    for (const char* cell : {"", "yes"}) {
        SCOPED_TRACE(std::string("achievement cell \"") + cell + "\"");
        ZVGlobal(g_VAR_achiev)[3][3] = ZVString(cell);
        CInstance* screen = AtStage(3);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(Press("peek"));
        ASSERT_EQ(Number(play.Var(screen, "peek")), 1);
        EXPECT_EQ(drag(screen, 82), 82) << "the panel follows the drag";
        EXPECT_EQ(Number(play.Var(screen, "xxmouse")[0]), 0) << "released, back at rest";
        EXPECT_EQ(Number(play.Var(screen, "view_lock")), 0);
        const size_t lines = Count(game_objects::o_popup);
        drag(screen, 83);
        EXPECT_EQ(Number(play.Var(screen, "view_lock")), 1) << "the scare";
        EXPECT_EQ(Number(play.Var(screen, "xxmouse")[0]), 0);
        EXPECT_EQ(Text(ZVGlobal(g_VAR_achiev)[3][3]), "yes");
        EXPECT_EQ(Count(game_objects::o_popup), lines + (cell[0] == 0 ? 1 : 0)) << "the unlock's line";
        drag(screen, 83);
        EXPECT_EQ(Number(play.Var(screen, "view_lock")), 1);
    }
}

// The sacred symbols: set all right, the five checks give 25 experience; all wrong, they cost 7
// stamina and 7 reason more than the right ones; either way the solved screen follows with the
// fourth ending.
TEST_F(SchoolMysteryTest, FiveSacredSymbolsJudgedAgainstTheRitual) {
    ASSERT_NE(SchoolStarted(), nullptr);
    // The run's ritual: five steps in row 0, columns 1 to 5.
    play.SetGlobal("ritual", ZVArray({ZVArray({0, 1, 0, 1, 1, 0}), ZVArray({0, 0, 0, 0, 0, 0})}));
    double bodyChange[2] = {0, 0}, sanityChange[2] = {0, 0};
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "all right" : "all wrong");
        play.SetGlobal("my_timeline", ZVRValue(1));
        CInstance* screen = StageEight();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Global("mystery_end_choice"), 3);
        const char* symbols[] = {"icona", "iconb", "iconc", "icond", "icone"};
        const char* buttons[] = {"movea", "moveb", "movec", "moved", "movee"};
        for (int k = 0; k < 5; ++k) {
            const double step = Number(play.GlobalAt("ritual", 0, k + 1));
            const double wanted = right ? step : 1 - step;
            if (Number(play.Var(screen, symbols[k])) != wanted) {
                ASSERT_TRUE(Press(buttons[k]));
            }
            ASSERT_EQ(Number(play.Var(screen, symbols[k])), wanted) << buttons[k];
        }
        play.SetGlobal("body", ZVRValue(30));
        play.SetGlobal("sanity", ZVRValue(30));
        play.Step();
        const double experience = Global("experience"), body = Global("body"), sanity = Global("sanity");
        ASSERT_TRUE(PressButton("run"));
        ASSERT_TRUE(WaitFor([&] { return play.Find(card_objects::q007_school_END) != nullptr; },
                            "the solved screen", 420));
        EXPECT_EQ(Global("experience") - experience, right ? 25 : 0);
        // What the run itself gives back over the checks' frames is the same in both runs.
        bodyChange[right] = Global("body") - body;
        sanityChange[right] = Global("sanity") - sanity;
        EXPECT_EQ(Text(play.Global("school_d")), "yes");
        EXPECT_EQ(Global("mystery_end_choice"), 3);
        EXPECT_EQ(Screen(), nullptr);
        for (CInstance* end : play.Instances(card_objects::q007_school_END)) Destroy(end);
        play.Step();
    }
    EXPECT_EQ(bodyChange[1] - bodyChange[0], 7) << "the wrong symbols' stamina";
    EXPECT_EQ(sanityChange[1] - sanityChange[0], 7) << "the wrong symbols' reason";
}

// A shake of 3 runs down by half a pixel a step: 0 after six steps.
TEST_F(SchoolMysteryTest, AShakeRunsDownInHalfPixels) {
    CInstance* screen = SchoolStarted();
    ASSERT_NE(screen, nullptr);
    play.SetVar(screen, "shake_x", ZVRValue(3));
    const double expected[] = {2.5, 2, 1.5, 1, 0.5, 0, 0};
    for (double value : expected) {
        play.Step();
        EXPECT_EQ(Number(play.Var(screen, "shake_x")), value);
    }
}
}  // namespace
