// Mystery 18's vigil on its mansion map (q018_map), as a player meets it from the board: each
// "explore" ends a stage and opens one more room; the room buttons move between the open rooms;
// the uncle's room holds the clap ritual's gestures; the last stage opens on an intro card; the
// front layer slides in from 60 pixels left of its resting place.
#include <optional>
#include <string>
#include <vector>

#include "game/scenes_vigil/scenes_vigil.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/run_fixture.h"

namespace {
constexpr int kVigilBoardKey = 17;  // the board's key of mystery 18
constexpr int32_t kVigilInvestigating = 870;

class VigilTest : public RunFixture {
protected:
    // Set by the fixture of the tests that read the pixels of the frames drawn.
    bool drawFrames = false;
    void SetUp() override {
        RunFixture::SetUp();
        if (drawFrames) play.DrawFrames();
        ASSERT_TRUE(StartRun(7, 1, 4));
        ASSERT_NE(OpenBoard(), nullptr);
        DealBoard({kVigilBoardKey, 0, 1, 3, 4});
        ASSERT_TRUE(PressButton("back"));
        ASSERT_NE(BoardFromApartment(), nullptr);
        play.SetGlobal("paxdemo", ZVRValue(1));
        ASSERT_TRUE(PressBoardSlot(1));
        ASSERT_NE(play.Find(card_objects::o_quest_018_pax03), nullptr);
        CInstance* screen = PassMysteryIntro();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->i_objectindex, game_objects::q018_map);
    }
    CInstance* Screen() const { return play.Find(game_objects::q018_map); }
    double Global(const char* name) const { return Number(play.Global(name)); }
    double Var(const char* name) const { return Number(play.Var(Screen(), name)); }
    bool Opened(int room) const { return ZVBool(play.GlobalAt("q18location", room)); }
    size_t Count(int32_t object) const { return play.Instances(object).size(); }
    std::string VigilText(int k) const {
        return Text(ZVRValue(play.Var(play.Find(game_objects::_transl), "trn_mystery18")[k]));
    }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    // The visit at stage `stage`, starting in room `room`, with the rooms `open` open.
    CInstance* Visit(int stage, int room, std::initializer_list<int> open) {
        for (CInstance* screen : play.Instances(game_objects::q018_map)) Destroy(screen);
        play.SetGlobal("mystery_timer", ZVRValue(stage));
        play.SetGlobal("q18starting", ZVRValue(room));
        for (int k : open) ZVGlobal(g_VAR_q18location)[k] = true;
        return ReturnToMysteryPlace();
    }
    // A button pressed as a player presses it: the pointer rests on it for a frame (its hover
    // text comes up), then the press, handled in the frame of the press.
    bool Press(const char* id) {
        std::optional<Rect> at;
        if (!WaitFor([&] { return (at = Button(id)).has_value(); }, id)) return false;
        play.MoveMouseInRoom(static_cast<int32_t>(at->CentreX()), static_cast<int32_t>(at->CentreY()));
        play.Step();
        PressAt(at->CentreX(), at->CentreY());
        return !play.GameEnded();
    }
    // "explore" in the open screen: the investigation takes over; put away, the visit of the next
    // stage follows.
    CInstance* ExploreAndReturn() {
        if (!Press("explore")) return nullptr;
        EXPECT_EQ(Screen(), nullptr) << "the screen left";
        EXPECT_EQ(Count(kVigilInvestigating), 1u) << "the investigation";
        for (CInstance* i : play.Instances(kVigilInvestigating)) Destroy(i);
        return ReturnToMysteryPlace();
    }
};

// From the board on, each stage's "explore" opens the next room of the corridor, the uncle's room,
// the cellar and the study, and the next visit starts where the stage says (the uncle's room
// offers no "explore", so stage 2's is pressed in the corridor).
TEST_F(VigilTest, EachExploreEndsTheStageAndOpensTheNextRoom) {
    struct Step {
        int room;       // where the visit starts
        int opened;     // the room the explore opens
        int nextStart;  // q18starting after it
    };
    const Step steps[] = {{0, 2, 2}, {2, 1, 1}, {1, 3, 2}, {2, 4, 2}};
    EXPECT_EQ(Global("mystery_timer"), 0);
    for (int stage = 0; stage < 4; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        const Step& s = steps[stage];
        ASSERT_NE(Screen(), nullptr);
        EXPECT_EQ(Var("my_location"), s.room);
        EXPECT_FALSE(Opened(s.opened));
        if (s.room == 1) {
            EXPECT_EQ(Button("explore"), std::nullopt) << "no explore in the uncle's room";
            ASSERT_TRUE(Press("corridor"));
            EXPECT_EQ(Var("my_location"), 2);
        }
        ASSERT_NE(ExploreAndReturn(), nullptr);
        EXPECT_TRUE(Opened(s.opened));
        EXPECT_EQ(Global("q18starting"), s.nextStart);
        EXPECT_EQ(Global("mystery_timer"), stage + 1);
        EXPECT_TRUE(ZVBool(play.GlobalAt("q18family_member", 1, 1))) << "the first member is in the house";
    }
    // Stage 4 locks the corridor: no explore until the uncle's room is entered.
    EXPECT_EQ(Button("explore"), std::nullopt);
    for (int room : {5, 6}) EXPECT_FALSE(Opened(room));
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

// Room buttons: the room the player is in and a closed room do nothing; an open room moves there
// with a short slide; entering the uncle's room from stage 4 on, the first time only, the body is
// missing and both family members leave.
TEST_F(VigilTest, RoomButtonsMoveOnlyToAnotherOpenRoom) {
    ASSERT_NE(Visit(4, 2, {1, 2}), nullptr);
    ZVGlobal(g_VAR_q18family_member)[1][1] = true;
    ZVGlobal(g_VAR_q18family_member)[2][1] = true;
    play.Step(70);  // the slide and the fade at rest
    const std::string corridorText = Text(play.Var(Screen(), "corridor_text"));
    for (const char* id : {"corridor", "cellar", "study"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(Press(id));
        EXPECT_EQ(Var("my_location"), 2);
        EXPECT_EQ(Var("xx"), 0) << "no slide";
        EXPECT_EQ(Var("fade"), 12) << "no fade";
        EXPECT_EQ(Text(play.Var(Screen(), "corridor_text")), corridorText);
    }
    EXPECT_EQ(Button("explore"), std::nullopt) << "stage 4 locks the corridor";
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        const size_t tentacles = Count(game_objects::tentacle_up);
        ASSERT_TRUE(Press("uncle"));
        EXPECT_EQ(Var("my_location"), 1);
        EXPECT_GT(Var("xx"), -5);
        EXPECT_LT(Var("xx"), 0) << "the short slide";
        EXPECT_TRUE(ZVBool(play.Global("q18missing")));
        EXPECT_FALSE(ZVBool(play.GlobalAt("q18family_member", 1, 1)));
        EXPECT_FALSE(ZVBool(play.GlobalAt("q18family_member", 2, 1)));
        EXPECT_EQ(Count(game_objects::tentacle_up) - tentacles, visit == 0 ? 1u : 0u)
            << "the missing event once";
        ASSERT_TRUE(Press("corridor"));
        EXPECT_EQ(Var("lock"), 0) << "the uncle's room lifts the lock";
        EXPECT_NE(Button("explore"), std::nullopt);
    }
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

// The clap ritual in the uncle's room: four gestures, each logging its text; four that match the
// ritual close with text 19 and record the success, any mismatch with text 20; a fifth logs 21.
TEST_F(VigilTest, FourMatchingGesturesCompleteTheClapRitual) {
    struct Case {
        const char* name;
        int mismatch;  // the gesture (0 to 3) the ritual expects otherwise, or -1
        int closing;
        bool success;
    };
    const Case cases[] = {{"all four match", -1, 19, true}, {"the third is the other gesture", 2, 20, false}};
    const ZVRValue pamphlet = play.Var(play.Find(game_objects::_transl), "trnsl_vigilpamphlet");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZVGlobal(g_VAR_q18ritual_success)[0] = false;
        for (int k = 0; k < 4; ++k)
            ZVGlobal(g_VAR_q18ritual)[0][k] = ZVRValue(pamphlet[k == c.mismatch ? 7 : 6]);
        ASSERT_NE(Visit(2, 1, {1, 2}), nullptr);
        NewLogMessages log(play);
        std::vector<std::string> logged;
        for (int press = 0; press < 5; ++press) {
            ASSERT_TRUE(Press("action1"));
            for (const std::string& m : log.Take()) logged.push_back(m);
            if (press == 3) {
                EXPECT_EQ(ZVBool(play.GlobalAt("q18ritual_success", 0)), c.success);
            }
        }
        const std::string g = VigilText(18);
        EXPECT_EQ(logged, (std::vector<std::string>{g, g, g, g, VigilText(c.closing), VigilText(21)}));
        EXPECT_EQ(Var("claps_total"), 4);
        EXPECT_EQ(Var("clap_correct"), c.mismatch < 0 ? 4 : 3);
        EXPECT_EQ(ZVBool(play.GlobalAt("q18ritual_success", 0)), c.success);
    }
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

// The last stage opens on its intro card: a click at x 512 or right of it leaves it up, a click
// left of it closes it under a white curtain, and the corridor shows from the next frame.
TEST_F(VigilTest, TheLastStageIntroClosesOnlyOnAClickLeftOfTheEdge) {
    CInstance* screen = Visit(8, 2, {2});
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(ZVBool(play.Var(screen, "intro")));
    for (int k : {1, 3, 4}) EXPECT_FALSE(Opened(k));
    play.Step(5);
    for (CInstance* c : play.Instances(game_objects::o_curtain_white)) Destroy(c);
    for (int x : {512, 600}) {
        PressAt(x, 144);
        EXPECT_TRUE(ZVBool(play.Var(screen, "intro"))) << "x " << x;
        EXPECT_EQ(Count(game_objects::o_curtain_white), 0u);
    }
    EXPECT_EQ(Button("explore"), std::nullopt) << "no button while the card is up";
    PressAt(511, 144);
    EXPECT_FALSE(ZVBool(play.Var(screen, "intro")));
    EXPECT_EQ(Count(game_objects::o_curtain_white), 1u);
    play.Step();
    EXPECT_NE(Button("corridor"), std::nullopt);
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

// The tests that read the pixels of the frames: only they have the frames drawn.
class VigilPixelsTest : public VigilTest {
protected:
    VigilPixelsTest() { drawFrames = true; }
};

// With the wavy option off, the first room's front layer is drawn at the slide offset: its right
// edge (the placeholder's white border) stands at 511 + xx.
TEST_F(VigilPixelsTest, TheFrontLayerIsDrawnAtTheSlideOffset) {
    play.SetGlobal("wavy_ini", ZVRValue(0));
    CInstance* screen = Screen();
    play.Step(70);
    // Whether the whole column x, from below the title to above the bar, is lit.
    auto column = [&](const PlayHarness::Picture& picture, int32_t x) {
        for (int32_t y = 30; y < 240; ++y) {
            auto [wx, wy] = PlayHarness::WindowPositionInRoom(x, y);
            const int32_t rgb = picture.Pixel(wx, wy);
            if (rgb < 0 || ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) <= 3 * 160) return false;
        }
        return true;
    };
    for (int xx : {-60, -30, 0}) {
        SCOPED_TRACE("xx " + std::to_string(xx));
        play.SetVar(screen, "xx", ZVRValue(xx - 1));  // the Step moves it on by one before the Draw
        play.SetVar(screen, "fade", ZVRValue(12));
        play.Step();
        ASSERT_EQ(Var("xx"), xx);
        const PlayHarness::Picture picture = play.Screenshot();
        // The background and the frame keep their own edges at 511.
        for (int32_t edge : {451, 481})
            EXPECT_EQ(column(picture, edge), edge == 511 + xx) << "column " << edge;
        EXPECT_TRUE(column(picture, 511));
    }
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}
// A restored run's keys out of range: a stage the vigil does not know leaves the time of night and
// the corridor's description as they were, and no room indexes outside its arrays or raises a
// script error (a family member that is a text is nobody).
TEST_F(VigilTest, AStageOutOfRangeLeavesTheTexts) {
    ASSERT_NE(Visit(3, 2, {1, 2}), nullptr);
    const std::string time = Text(play.Var(Screen(), "fm_time"));
    const std::string corridor = Text(play.Var(Screen(), "corridor_text"));
    EXPECT_EQ(time, VigilText(49));
    ZVGlobal(g_VAR_q18family_member)[1][0] = ZVString("x");
    ZVGlobal(g_VAR_q18family_member)[1][1] = true;
    ASSERT_TRUE(Press("action1"));  // the look at a member who is nobody
    EXPECT_EQ(Text(play.Var(Screen(), "corridor_text")), corridor);
    EXPECT_EQ(Var("extra_image"), 0);
    play.SetGlobal("mystery_timer", ZVRValue(99));
    ZVGlobal(g_VAR_mystery_trigger)[0] = ZVString("x");
    for (const char* room : {"uncle", "corridor"}) {
        SCOPED_TRACE(room);
        ASSERT_TRUE(Press(room));
        EXPECT_EQ(Text(play.Var(Screen(), "fm_time")), time);
        EXPECT_EQ(Text(play.Var(Screen(), "corridor_text")), corridor);
    }
    ASSERT_NE(Visit(99, 2, {2}), nullptr);
    play.Step(20);
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

// The last stage's corridor: with the pamphlet copied and both family members in the house the
// old man's challenge starts his fight; striking both members instead offers the end of the vigil,
// which opens the ending with both members gone (mystery_end_choice 2).
TEST_F(VigilTest, TheLastStageEndsInTheOldMansFightOrTheEnding) {
    for (bool challenge : {true, false}) {
        SCOPED_TRACE(challenge ? "the challenge" : "the strikes");
        for (int row : {1, 2}) ZVGlobal(g_VAR_q18family_member)[row][1] = true;
        play.SetGlobal("q18pamphletcopy", ZVRValue(challenge));
        play.SetGlobal("mystery_end_choice", ZVRValue(-1));
        CInstance* screen = Visit(8, 2, {2});
        ASSERT_NE(screen, nullptr);
        PressAt(256, 144);  // the intro card
        ASSERT_FALSE(ZVBool(play.Var(screen, "intro")));
        if (challenge) {
            const size_t endings = Count(game_objects::q018_ending);
            ASSERT_TRUE(Press("action3"));
            EXPECT_EQ(Count(card_objects::nenm_058_horribleoldman), 1u);
            EXPECT_EQ(Count(game_objects::q018_ending), endings) << "the fight comes first";
            EXPECT_EQ(Global("mystery_end_choice"), 0);
            EXPECT_EQ(Screen(), nullptr);
            for (CInstance* i : play.Instances(card_objects::nenm_058_horribleoldman)) Destroy(i);
            continue;
        }
        for (const char* strike : {"action1", "action2"}) {
            ASSERT_TRUE(Press(strike)) << strike;
            for (CInstance* i : play.Instances(game_objects::o_combat_message)) Destroy(i);
        }
        EXPECT_FALSE(ZVBool(play.GlobalAt("q18family_member", 1, 1)));
        EXPECT_FALSE(ZVBool(play.GlobalAt("q18family_member", 2, 1)));
        const size_t endings = Count(game_objects::q018_ending);
        ASSERT_TRUE(Press("action4"));
        EXPECT_EQ(Screen(), nullptr);
        EXPECT_EQ(Count(game_objects::q018_ending), endings + 1);
        EXPECT_EQ(Global("mystery_end_choice"), 2);
    }
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}
}  // namespace
