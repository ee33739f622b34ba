// The end of a run as a player meets it: the ending card (its wait, the press that counts, what
// each ending marks), the good ending's achievements, and the end-of-run summary's texts.
#include <string>

#include "game/achievements/unlock_codes.h"
#include "game/endings/endings.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/run_fixture.h"

namespace {

// Element k of the ending texts, as the development data's placeholder shows it.
std::string EndingText(int k) {
    return "en chal " + std::to_string(60 + k);
}
// The endings the tables of game objects do not name.
constexpr int32_t kScissorWoman = 491, kGoodEnding = 494;

std::string Code(int row, int column) {
    return unlock_codes::Achievement(row, column).c_str();
}

class EndingsTest : public RunFixture {
protected:
    void SetUp() override { ASSERT_TRUE(StartRun(kSeed, 1, 2)); }
    // An ending made as the code that ends a run makes one, at (0, 0).
    CInstance* MakeEnding(int32_t object) { return CreateInstance(play, 0, 0, object); }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
        play.Step();
    }
    bool Ended() { return Number(play.Var(RunScreen(), "endscreen")) == 1; }
    std::string EndingCell(int i) { return Text(play.GlobalAt("ending", i)); }
    static constexpr uint32_t kSeed = 11;
};

// The card offers nothing for its first 30 steps; then only a press strictly inside (0, 0) to
// (550, 300) hands the run over: the card goes and the run screen shows the summary.
TEST_F(EndingsTest, TheCardWaitsThenTakesOnlyAPressInsideItsRectangle) {
    CInstance* card = MakeEnding(game_objects::ending_reason);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Number(play.Var(card, "timer")), 30);
    EXPECT_EQ(Number(play.Var(card, "depth")), -200);
    EXPECT_EQ(play.Instances(game_objects::o_curtain_big).size(), 4u) << "four curtains open the card";
    PressAt(200, 150);
    play.Step(5);
    EXPECT_FALSE(Ended()) << "a press while the card waits does nothing";
    ASSERT_TRUE(WaitFor([&] { return Number(play.Var(card, "timer")) == 0; }, "the armed card"));
    EXPECT_EQ(Number(play.Var(card, "timer")), 0);
    // The border and the band of the bottom text do not count.
    for (auto [x, y] : {std::pair{550.0, 150.0},
                        {200.0, 300.0},
                        {0.0, 150.0},
                        {200.0, 0.0},
                        {600.0, 150.0},
                        {200.0, 320.0}}) {
        PressAt(x, y);
        play.Step();
        EXPECT_FALSE(Ended()) << "a press at (" << x << ", " << y << ")";
        ASSERT_EQ(play.Instances(game_objects::ending_reason).size(), 1u);
    }
    PressAt(549, 299);
    play.Step();
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(play.Instances(game_objects::ending_reason).empty());
    EXPECT_EQ(Text(play.Var(RunScreen(), "message_top")), EndingText(50)) << "the summary is drawn";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Each ending names its cause for the summary (the lost-reason, lost-stamina and plain doom
// endings leave it) and marks its gallery and achievement cells only where they are empty: a
// second time, or over a recorded code, it writes nothing.
TEST_F(EndingsTest, EveryEndingNamesItsCauseAndMarksOnlyEmptyCells) {
    struct Case {
        int32_t object;
        double cause;  // -1: left as it was
        int ending;    // 0: none
        int row, column;
    };
    const Case cases[] = {
        {game_objects::ending_doom, -1, 0, 7, 1},         {game_objects::ending_reason, -1, 2, 6, 5},
        {game_objects::ending_stamina, -1, 1, 6, 6},      {card_objects::ending_doomathyola, 1, 3, 7, 1},
        {card_objects::ending_doomdog, 11, 13, 0, 0},     {card_objects::ending_doomzzhal, 18, 19, 7, 1},
        {card_objects::ending_doomkturufu, 19, 20, 0, 0}, {card_objects::ending_doomzhectast, 17, 21, 7, 1},
        {card_objects::ending_doomherald, 15, 17, 7, 1},
    };
    for (const Case& c : cases) {
        for (int pass = 0; pass < 2; ++pass) {
            play.SetGlobal("death_screen", ZVRValue(42));
            if (c.ending > 0) ZVGlobal(g_VAR_ending)[c.ending] = ZVString(pass == 0 ? "" : "1234");
            if (c.row > 0)
                ZVGlobal(g_VAR_achiev)[c.row][c.column] =
                    ZVString(pass == 0 ? "" : Code(c.row, c.column).c_str());
            CInstance* card = MakeEnding(c.object);
            ASSERT_NE(card, nullptr) << c.object;
            EXPECT_EQ(Number(play.Global("death_screen")), c.cause < 0 ? 42 : c.cause) << c.object;
            if (c.ending > 0) {
                EXPECT_EQ(EndingCell(c.ending), pass == 0 ? "yes" : "1234") << c.object << " pass " << pass;
            }
            if (c.row > 0) {
                EXPECT_EQ(Text(play.GlobalAt("achiev", c.row, c.column)),
                          pass == 0 ? "yes" : Code(c.row, c.column))
                    << c.object << " pass " << pass;
            }
            EXPECT_EQ(Number(play.Var(card, "timer")), 30) << c.object;
            Destroy(card);
        }
    }
    // The scissor woman's ending marks its gallery cell and the school mystery's ending apart.
    ZVGlobal(g_VAR_ending)[7] = ZVString("");
    play.SetGlobal("school_c", ZVString("777777"));
    Destroy(MakeEnding(kScissorWoman));
    EXPECT_EQ(EndingCell(7), "yes");
    EXPECT_EQ(Text(play.Global("school_c")), "777777");
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Every ending that shows the standard card draws it with its own Draw: once armed, a press inside
// the card hands the run over, whatever ending ends it.
TEST_F(EndingsTest, EveryStandardEndingHandsTheRunOverFromItsCard) {
    for (int32_t object : {card_objects::ending_doomathyola, card_objects::ending_doomzzhal,
                           card_objects::ending_doomherald, kScissorWoman, kGoodEnding}) {
        play.SetVar(RunScreen(), "endscreen", ZVRValue(0));
        CInstance* card = MakeEnding(object);
        ASSERT_NE(card, nullptr) << object;
        ASSERT_TRUE(WaitFor([&] { return Number(play.Var(card, "timer")) == 0; }, "the armed card"))
            << object;
        play.Step();
        PressAt(549, 299);
        play.Step();
        EXPECT_TRUE(Ended()) << object;
        EXPECT_TRUE(play.Instances(object).empty()) << object;
    }
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A good ending: doom above 89 earns (5, 4); the ladder's next rung only once the one before is
// recorded; the sixth investigator has the ending's own picture and gallery mark.
TEST_F(EndingsTest, TheGoodEndingGrantsItsLadderOnlyOverRecordedRungs) {
    struct Case {
        double doom;
        const char* first;  // what (6, 1) holds before
        int portrait;
        bool brave;       // (5, 4) granted
        bool secondRung;  // (6, 2) granted
        int art, mark;
    };
    const Case cases[] = {
        {89, "", 156, false, false, 8, 11},
        {90, "yes", 156, true, false, 8, 11},
        {95, nullptr, 158, true, true, 18, 10},  // nullptr: (6, 1) recorded
    };
    for (const Case& c : cases) {
        for (int row : {5, 6, 11})
            for (int column = 0; column <= 8; ++column) ZVGlobal(g_VAR_achiev)[row][column] = ZVString("");
        for (int e : {10, 11}) ZVGlobal(g_VAR_ending)[e] = ZVString("");
        ZVGlobal(g_VAR_achiev)[6][1] = ZVString(c.first != nullptr ? c.first : Code(6, 1).c_str());
        play.SetGlobal("doom", ZVRValue(c.doom));
        play.SetGlobal("char_portrait", ZVRValue(c.portrait));
        CInstance* card = MakeEnding(kGoodEnding);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(Number(play.Global("death_screen")), 99);
        EXPECT_EQ(Text(play.GlobalAt("achiev", 5, 4)), c.brave ? "yes" : "") << c.doom;
        EXPECT_EQ(Text(play.GlobalAt("achiev", 6, 2)), c.secondRung ? "yes" : "") << c.doom;
        EXPECT_EQ(Text(play.GlobalAt("achiev", 6, 1)), c.first != nullptr && *c.first ? c.first
                                                       : c.first != nullptr           ? "yes"
                                                                                      : Code(6, 1))
            << "(6, 1) is never written over";
        EXPECT_EQ(Number(play.Var(card, "text_art")), c.art);
        EXPECT_EQ(EndingCell(c.mark), "yes");
        EXPECT_EQ(EndingCell(c.mark == 10 ? 11 : 10), "");
        Destroy(card);
    }
}

// The summary's texts, built as it draws: the count lines for none, one and three, the play time
// with its leading zeros, the cause of a plain end, and the title of a saved run.
TEST_F(EndingsTest, TheSummaryCountsAndTimesTheRun) {
    CInstance* screen = RunScreen();
    // The summary as the end-of-run bookkeeping leaves it to be drawn.
    play.SetVar(screen, "temp_newachievements", ZVRValue(0));
    play.SetVar(screen, "endscreen", ZVRValue(true));
    struct Case {
        int solved;
        std::string line;
    };
    const Case counts[] = {
        {0, EndingText(20)}, {1, EndingText(21)}, {3, EndingText(22) + " 3 " + EndingText(23)}};
    for (const Case& c : counts) {
        for (int k = 1; k <= 5; ++k) ZVGlobal(g_VAR_mystery_solved)[k] = ZVRValue(k <= c.solved ? 1 : 0);
        play.Step();
        EXPECT_EQ(Text(play.Var(screen, "temp_endc")), c.line) << c.solved;
    }
    play.SetVar(screen, "temp_newevents", ZVRValue(1));
    play.SetVar(screen, "temp_newenemies", ZVRValue(4));
    play.SetVar(screen, "my_minute", ZVRValue(4));
    play.SetVar(screen, "my_second", ZVRValue(7.4));
    play.SetGlobal("death_screen", ZVRValue(0));
    play.SetGlobal("body", ZVRValue(0));
    play.SetGlobal("sanity", ZVRValue(0));
    {
        DrawnCalls drawn({"draw_text", "draw_text_ext"});
        drawn.From(screen);
        play.Step();
        std::string all;
        for (const std::string& text : drawn.Texts()) all += text + "\n";
        EXPECT_NE(all.find(EndingText(59) + ": 04:07"), std::string::npos) << all;
    }
    EXPECT_EQ(Text(play.Var(screen, "temp_enda")), EndingText(29));
    EXPECT_EQ(Text(play.Var(screen, "temp_endb")), EndingText(34) + " 4 " + EndingText(35));
    EXPECT_EQ(Text(play.Var(screen, "temp_death")), EndingText(0)) << "stamina before reason";
    play.SetVar(screen, "my_second", ZVRValue(9.6));
    play.SetGlobal("death_screen", ZVRValue(7));
    play.Step();
    EXPECT_EQ(Text(play.Var(screen, "temp_sec")), "") << "9.6 s shows as 10";
    EXPECT_EQ(Text(play.Var(screen, "temp_death")), EndingText(0)) << "a saved run keeps the cause";
    EXPECT_EQ(Text(play.Var(screen, "message_top")), EndingText(48));
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

}  // namespace
