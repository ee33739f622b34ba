// The hospital mystery's map, corridor and hospital card and the painting mystery's screen as a
// player meets them: the stage-3 package, the corridor's button, the hospital's ward reception,
// pass, corridor detour, dark hall and patient room, the painting's chapters, its search for Eimi
// and its end at step 14.
#include <string>

#include "game/mysterycontrollers/mysterycontrollers.h"
#include "game/tables/card_objects.gen.h"
#include "tests/game/draw_in_event.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/run_fixture.h"

namespace {
constexpr int32_t kHospitalCorridor = 134;  // q008_hospitalcorridor
constexpr int32_t kPaintingSolved = 617;
constexpr int32_t kPaintingInvestigating = 870;

class HospitalPaintingTest : public RunFixture {
protected:
    // Set by the fixture of the tests that read the pixels of the frames drawn.
    bool drawFrames = false;
    void SetUp() override {
        RunFixture::SetUp();
        if (drawFrames) play.DrawFrames();
        ASSERT_TRUE(StartRun(7, 1, 4));
        play.SetGlobal("paxdemo", ZVRValue(1));
    }
    double Global(const char* name) const { return Number(play.Global(name)); }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
    }
    void DestroyAll(int32_t object) {
        for (CInstance* i : play.Instances(object)) Destroy(i);
    }
    size_t Count(int32_t object) const { return play.Instances(object).size(); }
    // Game code run once in an event of the next step.
    void InDraw(const std::function<void(CInstance*)>& code) {
        bool ran = false;
        DrawInEvent event(play, [&](CInstance* self) {
            if (!ran) code(self);
            ran = true;
        });
        play.Step();
        ASSERT_TRUE(ran);
    }
    int Rows(const char* record) const {
        const std::string name = Text(ZVRValue(play.Var(play.Find(game_objects::_transl), record)[0]));
        int n = 0;
        for (CInstance* row : play.Instances(game_objects::o_item_small))
            n += Text(play.Var(row, "spell_name")) == name;
        return n;
    }
    CInstance* Mystery(int number) {
        if (StartMystery(RunPlayer::kControllers[number]) == nullptr) return nullptr;
        return PassMysteryIntro();
    }
    // The hospital mystery at `step`: its map opened afresh, then its "enter"; answers the hospital
    // card once its curtain is gone.
    CInstance* EnterHospital(int step) {
        DestroyAll(game_objects::q008_map);
        DestroyAll(game_objects::card_action_treatment);
        ZVGlobal(g_VAR_mystery_trigger)[0] = step;
        ZVGlobal(g_VAR_mystery_trigger)[3] = false;
        CInstance* screen = ReturnToMysteryPlace();
        if (screen == nullptr || screen->i_objectindex != game_objects::q008_map) return nullptr;
        if (!PressButton("enter")) return nullptr;
        if (!WaitFor([&] { return Count(game_objects::card_action_treatment) == 1; }, "the hospital"))
            return nullptr;
        play.Step(2);
        return play.Find(game_objects::card_action_treatment);
    }
    std::string Mystery08(int k) const {
        return Text(ZVRValue(play.Var(play.Find(game_objects::_transl), "mystery08")[k]));
    }
    double Step() const { return Number(play.GlobalAt("mystery_trigger", 0)); }
};

// At stage 3 the hospital map hands one curious package over, and marks it, only while none is held.
TEST_F(HospitalPaintingTest, TheHospitalHandsOnePackageOverOnlyWhenNoneIsHeld) {
    CInstance* screen = Mystery(8);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->i_objectindex, game_objects::q008_map);
    struct Case {
        double held;
        int given;
        bool marked;
    };
    const Case cases[] = {{0, 1, true}, {1, 0, false}};
    for (const Case& c : cases) {
        DestroyAll(game_objects::q008_map);
        ZVGlobal(g_VAR_mystery_trigger)[0] = 3;
        ZVGlobal(g_VAR_mystery_trigger)[3] = false;
        play.SetGlobal("item_curiouspackage", ZVRValue(c.held));
        const int before = Rows("trnsl_curiouspackage");
        screen = ReturnToMysteryPlace();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->i_objectindex, game_objects::q008_map);
        EXPECT_EQ(Rows("trnsl_curiouspackage") - before, c.given) << c.held << " held";
        EXPECT_EQ(ZVBool(play.GlobalAt("mystery_trigger", 3)), c.marked) << c.held << " held";
        EXPECT_EQ(Button("rest"), std::nullopt) << "no rest at stage 3";
    }
}

// The corridor's button is its rectangle's inside: a press on an edge does nothing, one inside
// leaves for the hospital map.
TEST_F(HospitalPaintingTest, TheCorridorTakesOnlyAPressInsideItsButton) {
    ASSERT_NE(Mystery(8), nullptr);
    DestroyAll(game_objects::q008_map);
    play.SetGlobal("mystery_timer", ZVRValue(1));
    InDraw([&](CInstance*) { CreateInstance(play, 0, 0, kHospitalCorridor); });
    ASSERT_EQ(Count(kHospitalCorridor), 1u);
    for (auto [x, y] : {std::pair{379, 253}, {379, 260}, {507, 260}, {440, 253}, {440, 283}}) {
        PressAt(x, y);
        EXPECT_EQ(Count(kHospitalCorridor), 1u) << "(" << x << ", " << y << ")";
        EXPECT_EQ(Count(game_objects::q008_map), 0u) << "(" << x << ", " << y << ")";
    }
    PressAt(380, 254);
    play.Step();
    EXPECT_EQ(Count(kHospitalCorridor), 0u);
    EXPECT_EQ(Count(game_objects::q008_map), 1u);
}

// A painting screen made at step 14 ends the mystery in its Create: the solved screen, outcome 2.
TEST_F(HospitalPaintingTest, APaintingScreenAtStepFourteenOpensTheSolvedScreen) {
    ASSERT_NE(Mystery(11), nullptr);
    DestroyAll(game_objects::q011_map);
    ZVGlobal(g_VAR_mystery_trigger)[4] = 14;
    InDraw([&](CInstance*) {
        CInstance* card = CreateInstance(play, 0, 0, game_objects::o_card);
        ASSERT_NE(card, nullptr);
        RunScript(vql_Script_draw_card, card, {ZVRValue(0)});
    });
    play.Step();
    EXPECT_EQ(Count(game_objects::q011_map), 0u);
    EXPECT_EQ(Count(kPaintingSolved), 1u);
    EXPECT_EQ(Global("mystery_end_choice"), 2);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The search for Eimi: in chapter 3 at step 3 she is in the forest, so the mansion (the story place)
// advances the story and costs a chance, and the forest finds her and repeats the chapter; picks at
// steps 1 and 2 are never tested.
TEST_F(HospitalPaintingTest, ThePicksOfTheSearchForEimi) {
    struct Case {
        int step;
        const char* pick;
        double chances, chapter;
        int pages;
    };
    const Case cases[] = {
        {3, "mansion", 1, 3, 5},
        {3, "forest", 2, 2, 5},
        {1, "forest", 2, 2, 0},
        {2, "forest", 2, 2, 0},
    };
    ASSERT_NE(Mystery(11), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pick) + " at step " + std::to_string(c.step));
        DestroyAll(game_objects::q011_map);
        DestroyAll(kPaintingInvestigating);
        play.SetGlobal("mystery_timer", ZVRValue(2));
        ZVGlobal(g_VAR_mystery_trigger)[2] = 2;
        ZVGlobal(g_VAR_mystery_trigger)[4] = c.step;
        CInstance* screen = ReturnToMysteryPlace();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->i_objectindex, game_objects::q011_map);
        EXPECT_EQ(Global("mystery_timer"), 3);
        EXPECT_EQ(Number(play.Var(screen, "ttxt_max")), c.pages) << "six pages only at step 3";
        for (int page = 0; page < c.pages; ++page) ASSERT_TRUE(PressButton("forward")) << "page " << page;
        ASSERT_TRUE(PressButton(c.pick));
        play.Step();
        EXPECT_EQ(Count(game_objects::q011_map), 0u);
        EXPECT_EQ(Count(kPaintingInvestigating), 1u) << "the town visit";
        EXPECT_EQ(Number(play.GlobalAt("mystery_trigger", 2)), c.chances);
        EXPECT_EQ(Global("mystery_timer"), c.chapter);
        EXPECT_EQ(Number(play.GlobalAt("mystery_trigger", 4)), c.step + 1);
    }
}

// The tests that read the pixels of the frames: only they have the frames drawn.
class HospitalPaintingPixelsTest : public HospitalPaintingTest {
protected:
    HospitalPaintingPixelsTest() { drawFrames = true; }
};

// The peek view follows the pointer: at mouse_x 511 its near layers move by (511 - 430) / 4 = 20.25
// and its far layer by (511 - 430) / 3 = 27. The curtain layers (frames 10 and 11, 40 further on)
// show their numbers at 60; the near layer (frame 14) and the far one (frame 13), partly under the
// others, show their right edges at 20 + 31 and 27 + 31.
TEST_F(HospitalPaintingPixelsTest, ThePeekViewsLayersFollowThePointer) {
    constexpr int32_t kPaintingSheet = 218;
    ASSERT_NE(Mystery(11), nullptr);
    DestroyAll(game_objects::q011_map);
    play.SetGlobal("mystery_timer", ZVRValue(2));
    ZVGlobal(g_VAR_mystery_trigger)[2] = 2;
    ZVGlobal(g_VAR_mystery_trigger)[4] = 1;
    ASSERT_NE(ReturnToMysteryPlace(), nullptr);
    ASSERT_TRUE(PressButton("peek"));
    play.MoveMouseInRoom(511, 200);
    play.Step(40);  // the curtain gone
    const PlayHarness::Picture picture = play.Screenshot();
    EXPECT_EQ(PlaceholderAt(picture, 60, 0), (Placeholder{kPaintingSheet, 11}));
    auto edge = [&](int32_t x) {
        for (int32_t y = 1; y < 31; ++y) {
            auto [wx, wy] = PlayHarness::WindowPositionInRoom(x, y);
            const int32_t rgb = picture.Pixel(wx, wy);
            if (rgb < 0 || ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) <= 3 * 160) return false;
        }
        return true;
    };
    for (int32_t x = 49; x <= 59; ++x)
        EXPECT_EQ(edge(x), x == 20 + 31 || x == 27 + 31) << "column " << x << ": the layers' right edges";
    ASSERT_FALSE(play.GameEnded()) << play.EndReport();
}

// The ward reception: the nurse answers the ward's icon (her picture, her line, again on every
// press); the pass leads up to the upper floor and is kept; "patient" there opens the patient room,
// and its "continue" at step 1 takes the mystery to step 2 and closes towards the hospital.
TEST_F(HospitalPaintingTest, TheWardReceptionThePassAndThePatientRoom) {
    ASSERT_NE(Mystery(8), nullptr);
    play.SetGlobal("item_hospitalpass", ZVRValue(2));
    CInstance* card = EnterHospital(1);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Text(play.Var(card, "text")), Mystery08(27));
    for (int press = 0; press < 2; ++press) {
        play.SetVar(card, "text", ZVString(""));
        ASSERT_TRUE(PressButton("ward_reception"));
        EXPECT_TRUE(ZVBool(play.Var(card, "nurse_show")));
        EXPECT_EQ(Text(play.Var(card, "text")), Mystery08(31));
        EXPECT_EQ(Number(play.Var(card, "location")), 0);
    }
    ASSERT_TRUE(PressButton("skip"));
    EXPECT_EQ(Number(play.Var(card, "location")), 3);
    EXPECT_EQ(Text(play.Var(card, "text")), Mystery08(33));
    EXPECT_EQ(Global("item_hospitalpass"), 2) << "the pass is kept";
    ASSERT_TRUE(PressButton("patient"));
    EXPECT_EQ(Number(play.Var(card, "location")), 5);
    const double timer = Global("mystery_timer");
    const double dealt = Number(play.Var(play.Find(game_objects::overload), "event_teraz"));
    ASSERT_TRUE(PressButton("continue"));
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Count(game_objects::card_action_treatment), 0u);
    EXPECT_EQ(Global("location"), 3);
    EXPECT_EQ(Number(play.Var(play.Find(game_objects::overload), "event_teraz")), dealt + 1);
    EXPECT_EQ(Global("mystery_timer"), timer + 1);
    EXPECT_EQ(Count(game_objects::o_investigating), 1u);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The patient room step by step: each "continue" raises the step by one and closes towards the next
// place, but at step 4 the first press plays the second scene (the step kept, the card open, the
// button moved left, the timer still raised); at step 3 a held package is handed over (marked, its
// row gone) and step 6's text follows that mark; at step 7 the fight begins.
TEST_F(HospitalPaintingTest, ThePatientRoomTakesTheMysteryOneStepAPress) {
    ASSERT_NE(Mystery(8), nullptr);
    play.SetGlobal("item_hospitalpass", ZVRValue(1));
    struct Case {
        int step;
        double place;  // the investigation that follows; 0 for the fight
        int text;      // the room's text before the press
    };
    // Step 3 hands the package over (its text 3), and the mark chooses step 6's text 9.
    const Case cases[] = {{2, 1, 2}, {3, 3, 3}, {4, 1, 7}, {5, 3, 8}, {6, 0, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.step);
        for (int32_t left : {game_objects::o_investigating, game_objects::o_card}) DestroyAll(left);
        if (c.step == 3) play.SetGlobal("item_curiouspackage", ZVRValue(0));
        CInstance* card = EnterHospital(c.step);
        ASSERT_NE(card, nullptr);
        if (c.step == 6) {
            // The dark hall: only the ward's icon, straight into the room.
            EXPECT_TRUE(ZVBool(play.Var(card, "dark")));
            EXPECT_EQ(Text(play.Var(card, "text")), Mystery08(28));
            EXPECT_EQ(Button("doctor"), std::nullopt);
            EXPECT_EQ(Button("corridor"), std::nullopt);
            ASSERT_TRUE(PressButton("ward_reception"));
        } else {
            ASSERT_TRUE(PressButton("skip"));
            ASSERT_TRUE(PressButton("patient"));
        }
        ASSERT_EQ(Number(play.Var(card, "location")), 5);
        play.Step(2);
        if (c.step == 3) {
            EXPECT_EQ(Number(play.GlobalAt("mystery_trigger", 2)), 1) << "the package handed over";
            EXPECT_EQ(Rows("trnsl_curiouspackage"), 0);
        }
        {
            DrawnCalls drawn({"draw_text_ext"});
            drawn.From(card);
            play.Step();
            EXPECT_EQ(drawn.TextAt(7, 7), Mystery08(c.text));
        }
        const double timer = Global("mystery_timer");
        if (c.step == 4) {
            const auto left = Button("continue");
            ASSERT_TRUE(left.has_value());
            EXPECT_GT(left->left, 300) << "on the right before the scene";
            ASSERT_TRUE(PressButton("continue"));
            EXPECT_EQ(Step(), 4);
            EXPECT_TRUE(ZVBool(play.Var(card, "friend_beg")));
            EXPECT_EQ(Global("mystery_timer"), timer + 1);
            ASSERT_TRUE(play.Holds(card));
            play.Step(2);
            const auto right = Button("continue");
            ASSERT_TRUE(right.has_value());
            EXPECT_LT(right->left, 150) << "on the left after the scene";
        }
        ASSERT_TRUE(PressButton("continue"));
        EXPECT_EQ(Step(), c.step + 1);
        EXPECT_EQ(Count(game_objects::card_action_treatment), 0u);
        if (c.place > 0) {
            EXPECT_EQ(Global("location"), c.place);
            EXPECT_EQ(Count(game_objects::o_investigating), 1u);
        } else {
            EXPECT_EQ(Count(853), 1u) << "the fight with the mystery's enemy";
        }
        EXPECT_FALSE(play.GameEnded()) << play.EndReport();
        if (c.place == 0) break;
    }
}

// The corridor in the hospital mystery is a draw from the hospital deck: the card closes at once and
// marks the detour; the next card's Create (the one draw_card makes on the way back) stands on the
// upper floor with the detour's line, and clears the mark.
TEST_F(HospitalPaintingTest, TheCorridorDetourDrawsFromTheHospitalDeck) {
    ASSERT_NE(Mystery(8), nullptr);
    CInstance* card = EnterHospital(2);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(PressButton("corridor"));
    EXPECT_EQ(Count(game_objects::card_action_treatment), 0u);
    EXPECT_TRUE(ZVBool(play.GlobalAt("mystery_trigger", 3)));
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
    // What the deck dealt goes; its close hands over as every card's does.
    for (int32_t dealt : {game_objects::o_card, game_objects::o_investigating}) DestroyAll(dealt);
    InDraw([&](CInstance*) {
        CInstance* any = CreateInstance(play, 0, 0, game_objects::o_card);
        ASSERT_NE(any, nullptr);
        RunScript(vql_Script_draw_card, any, {ZVRValue(0)});
    });
    ASSERT_EQ(Count(game_objects::card_action_treatment), 1u);
    card = play.Find(game_objects::card_action_treatment);
    EXPECT_EQ(Number(play.Var(card, "location")), 3);
    EXPECT_EQ(Text(play.Var(card, "text")), Mystery08(29));
    EXPECT_FALSE(ZVBool(play.GlobalAt("mystery_trigger", 3)));
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

}  // namespace
