// The character screen's challenge page as a player meets it: the seven preset runs, four covered
// until their investigator's unlock; what a choice sets before the old-god screen takes over; the
// boost to difficulty 3; the panel of the challenge under the pointer; and the trade-show layout
// with its two scenarios.
#include <string>

#include "game/charselect/charselect.h"
#include "game/texts/texts.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/new_run.h"

namespace {

class ChallengePageTest : public NewRunTest {
protected:
    void SetUp() override {
        NewRunTest::SetUp();
        ClearStart();
        play.SetGlobal("back_name", ZVString("Background"));
        play.SetGlobal("stat_vary", ZVRValue(0));
        play.SetGlobal("debug", ZVRValue(0));
        play.SetGlobal("language", ZVRValue(0));
    }
    void Open() {
        play.SetGlobal("challenge", ZVRValue(99));
        play.SetGlobal("difficulty", ZVRValue(0));
        play.SetGlobal("random_game", ZVRValue(1));
        play.SetGlobal("game_start", ZVRValue(0));
        play.SetGlobal("oldgodactive", ZVRValue(0));
        screen = CreateInstance(play, 85, 24, game_objects::cardgod_character);
        play.Step();
    }
    bool Left() const { return play.Instances(game_objects::cardgod_character).empty(); }
    int Investigator() {
        const int portraits[] = {307, 156, 157, 159, 152, 153, 158, 155, 301, 151, 154, 245, 150, 316, 160};
        for (int n = 0; n < 15; ++n)
            if (Number(play.Global("char_portrait")) == portraits[n]) return n;
        return -1;
    }
    std::string Row(const char* grid, int row) {
        return Text(
            RunScript(vql_Script_scrScript, g_GlobalObjects.global, {ZVRValue(row), play.Global(grid)}));
    }
    void Hover(int x, int y) {
        play.MoveMouseInRoom(x, y);
        play.Step();
    }
    std::string ScreenText(const char* name) { return Text(play.Var(screen, name)); }
    CInstance* screen = nullptr;
};

struct Choice {
    const char* key;
    int x, y;       // inside its button
    int unlock[2];  // {-1, -1}: always offered
    int investigator, background, difficulty, challenge;
};
const Choice kChoices[] = {
    {"turkey", 129, 52, {-1, -1}, 2, 1, 1, 2},      {"butdad", 181, 52, {10, 3}, 7, 1, 2, 3},
    {"ghastl", 234, 52, {-1, -1}, 0, 1, 1, 1},      {"moneyy", 286, 52, {-1, -1}, 3, 4, 2, 5},
    {"parolee", 75, 52, {8, 1}, 6, 1, 2, 4},        {"wrongbook", 340, 52, {7, 7}, 9, 1, 2, 6},
    {"littleproject", 394, 52, {6, 2}, 5, 1, 2, 7},
};

// Locked challenges take no press; an offered one (by its unlock or the developer switch) sets
// the investigator, background, difficulty and challenge, clears the quick random mode and hands
// the run to the old-god screen; with the boost every challenge is played at difficulty 3.
TEST_F(ChallengePageTest, AChoiceSetsTheRunAndOpensTheOldGods) {
    for (const Choice& c : kChoices) {
        for (int way = 0; way < 4; ++way) {  // locked, unlocked, by the developer switch, boosted
            bool locked = way == 0;
            if (locked && c.unlock[0] < 0) continue;
            if (way == 1 && c.unlock[0] >= 0) Earn(c.unlock[0], c.unlock[1]);
            play.SetGlobal("debug", ZVRValue(way >= 2 ? 1 : 0));
            play.SetGlobal("backstory", ZVRValue(0));
            Open();
            if (way == 3) {
                PressAt(541, 314);  // boost_diff
                EXPECT_EQ(Number(play.Var(screen, "challenge_diff")), 1);
            }
            PressAt(c.x, c.y);
            if (locked) {
                EXPECT_FALSE(Left()) << c.key << " is covered";
                EXPECT_EQ(Number(play.Global("challenge")), 99) << c.key;
                ZVVQL_instance_destroy(screen, screen, 0, nullptr);
                continue;
            }
            EXPECT_TRUE(Left()) << c.key << " way " << way;
            // The old-god screen takes a challenge's god itself, at once.
            EXPECT_EQ(Number(play.Global("oldgodactive")), 1) << c.key;
            EXPECT_EQ(Number(play.Global("challenge")), c.challenge) << c.key;
            EXPECT_EQ(Number(play.Global("difficulty")), way == 3 ? 3 : c.difficulty)
                << c.key << " way " << way;
            EXPECT_EQ(Number(play.Global("random_game")), 0) << c.key;
            EXPECT_EQ(Investigator(), c.investigator) << c.key;
            EXPECT_EQ(Number(play.Global("backstory")), c.background == 4 ? 3 : 0) << c.key;
            if (c.unlock[0] >= 0) Forget(c.unlock[0], c.unlock[1]);
            ClearStart();
        }
    }
    play.SetGlobal("debug", ZVRValue(0));
    play.SetGlobal("challenge", ZVRValue(0));
}

// The boost's mark turns from "X" to "O" and back.
TEST_F(ChallengePageTest, TheBoostToggles) {
    Open();
    for (const char* mark : {"O", "X", "O"}) {
        PressAt(541, 314);
        DrawnCalls drawn({"draw_text"});
        drawn.From(screen);
        play.Step();
        EXPECT_EQ(drawn.TextAt(644, 325), mark);
        EXPECT_EQ(drawn.TextAt(643, 325), mark);
    }
    ZVVQL_instance_destroy(screen, screen, 0, nullptr);
    play.SetGlobal("challenge", ZVRValue(0));
}

// The panel of the challenge under the pointer: its title, portrait and rules; a covered
// challenge or no challenge leaves it empty with portrait 16; the money challenge's background
// starts a new line in Japanese.
TEST_F(ChallengePageTest, ThePanelDescribesTheChallengeUnderThePointer) {
    Open();
    Hover(129, 52);  // turkey
    EXPECT_EQ(ScreenText("challenge_up"), Row("LOC_chl", 7));
    EXPECT_EQ(Number(play.Var(screen, "challenge_portrait")), 2);
    std::string body = ScreenText("challenge_string");
    std::string expected = Row("LOC_chl", 8) + "#----------##\r\n" + Row("LOC_chl", 1) + ": *\r\n" +
                           Row("LOC_chl", 2) + ": " + Row("LOC_ui", 105) + "\r\n" + Row("LOC_chl", 3) + ": " +
                           Row("LOC_cha", 43) + "\r\n" + Row("LOC_chl", 4) + ":  " + Row("LOC_cha", 2) + "#" +
                           Row("LOC_chl", 5) + ": " + Row("LOC_chl", 6) + "#----#" + Row("LOC_chl", 13) +
                           ": " + Row("LOC_chl", 9);
    EXPECT_EQ(body, expected);
    for (auto [x, y] : {std::pair{181, 52}, std::pair{600, 200}}) {  // covered butdad, nothing
        Hover(x, y);
        EXPECT_EQ(ScreenText("challenge_up"), "") << x;
        EXPECT_EQ(ScreenText("challenge_string"), "") << x;
        EXPECT_EQ(Number(play.Var(screen, "challenge_portrait")), 16) << x;
    }
    for (double language : {0.0, 1.0}) {
        play.SetGlobal("language", ZVRValue(language));
        Hover(286, 52);  // moneyy
        std::string money = ScreenText("challenge_string");
        std::string background = Row("LOC_chl", 4) + (language == 1 ? ":#" : ": ") + Row("LOC_cha", 11);
        EXPECT_NE(money.find(background), std::string::npos) << language;
        EXPECT_EQ(Number(play.Var(screen, "challenge_portrait")), 3);
    }
    play.SetGlobal("language", ZVRValue(0));
    ZVVQL_instance_destroy(screen, screen, 0, nullptr);
    play.SetGlobal("challenge", ZVRValue(0));
}

}  // namespace

namespace {

// The trade-show layout (`paxdemo` 1): a scenario's description while the pointer rests on its
// button, the shake and dissolve only on entering; the layout waits for a press, which fixes the
// scenario's investigator and hands the run on.
TEST_F(ChallengePageTest, TheTradeShowLayoutOffersTwoScenarios) {
    play.SetGlobal("paxdemo", ZVRValue(1));
    play.SetGlobal("what_demo",
                   ZVRValue(2));  // the old-god screen's demo start keeps the scenario's investigator
    play.SetGlobal("challenge", ZVRValue(0));
    screen = CreateInstance(play, 85, 24, game_objects::cardgod_character);
    Hover(600, 300);
    play.Step(40);
    EXPECT_FALSE(Left()) << "the layout waits for the player";
    EXPECT_EQ(ScreenText("text"), "");
    Hover(400, 155);  // activity
    EXPECT_EQ(Number(play.Var(screen, "newspaper_entered")), 1);
    EXPECT_EQ(Number(play.Var(screen, "xshake")), 1);
    EXPECT_EQ(ScreenText("text").substr(0, 39), "SPINE-CHILLING STORY OF SCHOOL SCISSORS");
    play.Step(4);
    Hover(400, 184);  // customize, straight from activity
    EXPECT_EQ(Number(play.Var(screen, "xshake")), 0) << "no new shake";
    EXPECT_EQ(ScreenText("text").substr(0, 33), "VICIOUS VERSES OF A VIOLENT VIGIL");
    Hover(600, 300);
    EXPECT_EQ(Number(play.Var(screen, "newspaper_entered")), 0);
    EXPECT_EQ(ScreenText("text"), "");
    PressAt(400, 184);
    EXPECT_TRUE(Left());
    EXPECT_EQ(Investigator(), 5);
    EXPECT_EQ(Number(play.Var(play.Find(game_objects::overload), "hud_sprite")), 1);
    EXPECT_EQ(Number(play.Global("chosen_god")), 4) << "the demo's old god";
    play.SetGlobal("paxdemo", ZVRValue(0));
}

}  // namespace
