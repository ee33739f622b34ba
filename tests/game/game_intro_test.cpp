// The game introduction as a new run meets it: six typed pages turned by clicks, the setting that
// skips them, and a continued run passing straight through to the character screen.
#include "game/charselect/charselect.h"
#include "runner/object/instance.h"
#include "tests/game/new_run.h"

namespace {

class GameIntroTest : public NewRunTest {
protected:
    void SetUp() override {
        NewRunTest::SetUp();
        ClearStart();
        play.SetGlobal("intro_ini", ZVRValue(1));
        play.SetGlobal("demo", ZVRValue(1));
        play.SetGlobal("current_mystery", ZVRValue(0));
    }
    CInstance* Open() {
        intro = CreateInstance(play, 0, 0, game_objects::cardgod_gameintro);
        return intro;
    }
    size_t Curtains() { return play.Instances(game_objects::o_curtain_big).size(); }
    size_t CharacterScreens() { return play.Instances(game_objects::cardgod_character).size(); }
    void Click() {
        play.PressMouseInRoom(1, 300, 150);
        play.Step();
        play.ReleaseMouse(1);
    }
    double IntroNumber(const char* name) { return Number(play.Var(intro, name)); }
    CInstance* intro = nullptr;
};

TEST_F(GameIntroTest, TheSettingOffOrAContinuedRunGoStraightToTheCharacterScreen) {
    struct Case {
        bool loading;
        double setting;
        size_t curtains;  // the four quadrants, and the closing one unless continuing
    };
    for (const Case& c : {Case{false, 0, 5}, Case{true, 0, 4}, Case{true, 1, 4}}) {
        play.SetGlobal("loading", ZVRValue(c.loading));
        play.SetGlobal("intro_ini", ZVRValue(c.setting));
        CInstance* held = CreateInstance(play, 0, 0, 852);  // a curtain held still
        play.SetVar(held, "image_speed", ZVRValue(0));
        Open();
        EXPECT_TRUE(play.Instances(game_objects::cardgod_gameintro).empty());
        EXPECT_EQ(CharacterScreens(), 1u);
        EXPECT_EQ(Curtains(), c.curtains);
        EXPECT_EQ(Number(play.Global("demo")), 0);
        EXPECT_EQ(Number(play.Global("current_mystery")), 99);
        EXPECT_EQ(Number(play.Var(held, "image_speed")), c.loading ? 0 : 1) << "the held curtain goes on";
        for (CInstance* screen : play.Instances(game_objects::cardgod_character))
            ZVVQL_instance_destroy(screen, screen, 0, nullptr);
        ZVVQL_instance_destroy(held, held, 0, nullptr);
        ClearStart();
    }
    play.SetGlobal("loading", ZVRValue(false));
}

// A click while a page types shows it whole; the next turns the page with four curtains; on the
// last page a click ends the introduction, typed or not.
TEST_F(GameIntroTest, ClicksCompleteAndTurnThePages) {
    Open();
    EXPECT_EQ(Curtains(), 4u);
    play.Step();
    EXPECT_EQ(IntroNumber("characters"), 1);
    double length = Number(play.Var(intro, "length")[0]);
    ASSERT_GT(length, 3);
    Click();
    EXPECT_EQ(IntroNumber("kart"), 0);
    EXPECT_EQ(IntroNumber("characters"), length);
    Click();
    EXPECT_EQ(IntroNumber("kart"), 1);
    EXPECT_EQ(IntroNumber("characters"), 0);
    EXPECT_EQ(Curtains(), 8u);
    EXPECT_EQ(Text(play.Var(intro, "message_draw")), "") << "a turned page shows nothing on its first frame";
    for (int page = 1; page < 5; ++page) {
        Click();
        Click();
    }
    EXPECT_EQ(IntroNumber("kart"), 5);
    EXPECT_EQ(CharacterScreens(), 0u);
    play.Step();
    Click();
    EXPECT_TRUE(play.Instances(game_objects::cardgod_gameintro).empty());
    EXPECT_EQ(CharacterScreens(), 1u);
    EXPECT_EQ(Number(play.Global("current_mystery")), 99);
}

}  // namespace
