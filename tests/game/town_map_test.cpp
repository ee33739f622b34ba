// Travel and investigation on a mystery's map card, as the player presses the small map's
// locations and "investigate" in the play room.
#include <string>
#include <tuple>
#include <vector>

#include "game/tables/card_objects.gen.h"
#include "game/townmap/townmap.h"
#include "tests/game/play_room.h"
#include "tests/support/builtin_call.h"

class TownMapTest : public PlayRoomTest {
protected:
    void SetUp() override {
        PlayRoomTest::SetUp();
        CloseIntroduction();
        run = play.Find(game_objects::overload);
        ASSERT_NE(run, nullptr);
        // The town as the cases need it.
        play.SetGlobal("map_threat", ZVArray({0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
        play.SetGlobal("mechanics_threat", ZVRValue(true));
        play.SetGlobal("policeCar", ZVRValue(2));
        play.SetGlobal("volume_ini", ZVRValue(0.5));
        play.SetGlobal("mystery_tip", ZVRValue(false));
        play.SetGlobal("townstatus_dog", ZVRValue(false));
        play.SetGlobal("outerentity_angry", ZVRValue(false));
        play.SetGlobal("doom", ZVRValue(10));
        // Downtown at 7 on the first day; the return to the map takes an hour.
        play.SetGlobal("location", ZVRValue(1));
        play.SetGlobal("time_hour", ZVRValue(7));
        play.SetGlobal("time_day", ZVRValue(1));
        // What the overlay of an investigation reads.
        for (const char* global :
             {"status_nicotinerush", "item_cookbook", "townstatus_flood", "status_insmasulook",
              "townstatus_roadsclosed", "status_meme", "debug_extra"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("cigarettes", ZVRValue(0));
        play.SetGlobal("isCharacter_custom", ZVRValue(99));
        play.SetGlobal("ally", ZVArray({0, 0, 0, 0, 0, 0}));
        // Mystery 13 as the board starts it: its first step downtown, its side quest two
        // investigations at the school; its map card opens from the intro card's "start".
        ASSERT_NE(StartMystery(card_objects::o_quest_013_seaside), nullptr);
        card = PassMysteryIntro();
        ASSERT_NE(card, nullptr);
        ASSERT_EQ(card->i_objectindex, game_objects::o_card_map);
        play.SetGlobal("ygothaeg_gaze", ZVRValue(0));
        CurtainsClosed();
    }
    // The curtains of the run reset and of the return to the map have closed.
    void CurtainsClosed() {
        for (CInstance* curtain : play.Instances(game_objects::o_curtain_big)) Destroy(curtain);
    }
    // A new map card, as the end of a visit opens it.
    void ReopenMap() {
        CurtainsClosed();
        CInstance* caller = PlainCard();
        RunScript(vql_Script_draw_card, caller, {ZVRValue(0)});
        card = play.Find(game_objects::o_card_map);
        ASSERT_NE(card, nullptr);
        play.Step(2);
        // The side quest's completion message, when its check on the card's first step completed
        // it, is closed as the player closes it.
        if (play.Find(game_objects::o_combat_message) != nullptr) {
            ASSERT_TRUE(PressButton("click"));
            ASSERT_TRUE(
                WaitFor([&] { return play.Find(game_objects::o_combat_message) == nullptr; }, "the message"));
        }
        ASSERT_EQ(Global("warstwa"), 1) << "the map card is the open card";
        CurtainsClosed();
    }
    void PressLocation(int location) {
        const townmap::Cell& cell = townmap::kCells[static_cast<size_t>(location)];
        ClickAt((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }
    double CardVar(const char* name) { return Number(play.Var(card, name)); }

    CInstance* run = nullptr;
    CInstance* card = nullptr;
};

// A move costs the card's clock the distance travelled; the place already held costs nothing but
// still plays the travel animation.
TEST_F(TownMapTest, AMoveCostsTheDistanceOnTheCardsClock) {
    EXPECT_EQ(CardVar("my_location"), 1);
    EXPECT_EQ(CardVar("hour"), 8);
    struct Case {
        int location;
        double hour;
    };
    size_t animations = play.Instances(game_objects::o_curtain_small).size();
    // Past 23 the card's clock wraps into the next day.
    for (const Case& c : {Case{3, 10}, Case{3, 10}, Case{9, 16}, Case{0, 25}, Case{7, 8}}) {
        PressLocation(c.location);
        EXPECT_EQ(CardVar("my_location"), c.location);
        EXPECT_EQ(Global("location"), c.location);
        EXPECT_EQ(CardVar("hour"), c.hour) << "to " << c.location;
        EXPECT_EQ(play.Instances(game_objects::o_curtain_small).size(), ++animations);
        EXPECT_EQ(Number(play.Var(play.Instances(game_objects::o_curtain_small).back(), "sprite_index")), 77);
    }
    EXPECT_EQ(CardVar("day"), 2);
    EXPECT_EQ(Global("time_hour"), 8) << "the run's clock is not the card's";
}

// While another layer is open a press waits, and is taken once the layer closes.
TEST_F(TownMapTest, APressWhileAnotherLayerIsOpenStaysPending) {
    // The set-up screen's layer lies over the map without hiding its buttons.
    CInstance* item = CreateInstance(play, 0, 0, game_objects::o_loading);
    play.Step();
    ASSERT_EQ(Global("warstwa"), 3);
    PressLocation(5);
    EXPECT_EQ(CardVar("my_location"), 1);
    EXPECT_EQ(Text(play.Var(card, "thing_pressed")), "5");
    Destroy(item);
    play.Step(2);
    EXPECT_EQ(CardVar("my_location"), 5);
    EXPECT_EQ(Text(play.Var(card, "thing_pressed")), "");
}

// Investigating ends the card, pays 2 doom where the gaze rests, counts the side quest at its place
// and the mystery at its step's place, and opens the overlay for the location.
TEST_F(TownMapTest, InvestigatingPaysTheGazeAndCountsTheProgress) {
    struct Case {
        int gaze, location;
        double doom, teraz, sidequest;
    };
    const Case cases[] = {
        {2, 2, 12, 0, 1},  // the gaze rests on the school; the side quest counts
        {1, 2, 12, 0, 2},  // no gaze there; the side quest reaches its goal
        {4, 1, 14, 1, 2},  // gazed, and the mystery's first step (downtown)
        {8, 4, 14, 2, 2},  // gaze 8 rests nowhere; the side quest is done; the second step (seaside)
    };
    for (const Case& c : cases) {
        play.SetGlobal("ygothaeg_gaze", ZVRValue(c.gaze));
        PressLocation(c.location);
        size_t logged = LogMessages(play).size();
        ClickAt(223, 259);
        EXPECT_TRUE(play.Instances(game_objects::o_card_map).empty()) << "the card ends";
        EXPECT_EQ(Global("doom"), c.doom) << c.gaze << " at " << c.location;
        EXPECT_EQ(LogMessages(play).size(), logged + (townmap::Gazed(c.gaze, c.location) ? 1 : 0));
        EXPECT_EQ(Number(play.Var(run, "event_teraz")), c.teraz);
        EXPECT_EQ(Number(play.Var(run, "additional_quest_progress")), c.sidequest);
        std::vector<CInstance*> overlays = play.Instances(game_objects::o_investigating);
        ASSERT_FALSE(overlays.empty());
        EXPECT_EQ(Number(play.Var(overlays.back(), "location")), c.location);
        for (CInstance* overlay : overlays) Destroy(overlay);
        ReopenMap();
    }
    EXPECT_EQ(Global("sidequest"), 1);
}

// At location 0 "investigate" does nothing.
TEST_F(TownMapTest, NothingToInvestigateAtLocationZero) {
    PressLocation(0);
    ClickAt(223, 259);
    EXPECT_EQ(play.Instances(game_objects::o_card_map).size(), 1u);
    EXPECT_TRUE(play.Instances(game_objects::o_investigating).empty());
}

// Each time a map card is made, the threats of downtown to the mansion that stand above 3 drop by
// one; the village and beyond keep theirs.
TEST_F(TownMapTest, EachNewMapCardLowersHighThreats) {
    play.SetGlobal("map_threat", ZVArray({9, 7, 4, 3, 2, 9, 5, 8, 0, 0, 0}));
    for (const std::vector<int>& expected :
         {std::vector<int>{9, 6, 3, 3, 2, 8, 4, 8}, std::vector<int>{9, 5, 3, 3, 2, 7, 3, 8}}) {
        Destroy(card);
        card = CreateInstance(play, 0, 0, game_objects::o_card_map);
        ASSERT_NE(card, nullptr);
        for (size_t location = 0; location < expected.size(); ++location)
            EXPECT_EQ(Number(play.GlobalAt("map_threat", static_cast<int32_t>(location))), expected[location])
                << location;
    }
}

// A threat above 3 is stored back as 3 when the map shows the location.
TEST_F(TownMapTest, AThreatAboveThreeIsStoredBackAsThree) {
    ZVGlobal(g_VAR_map_threat)[4] = 5;
    PressLocation(4);
    play.Step();
    EXPECT_EQ(Number(play.GlobalAt("map_threat", 4)), 3);
}

// The actions the planner enabled stand where the player is; a press hands the map over to the
// action's screen behind the curtain; the inert forms keep the map.
TEST_F(TownMapTest, TheLocationActionsHandOverToTheirScreens) {
    struct Case {
        int location;
        int32_t y;
        bool dog;
        double doom;
        int32_t screen;  // -1: the map stays
        const char* pressed;
    };
    const Case cases[] = {
        {1, 236, false, 10, 222, ""},         // the shop in row 0
        {1, 200, false, 10, 234, ""},         // the police one row up
        {1, 236, true, 10, -1, "fake_shop"},  // the dog's inert shop
        {0, 236, false, 10, 233, ""},         // rest
        {3, 236, false, 10, 230, ""},         // treatment
    };
    for (const Case& c : cases) {
        play.SetGlobal("townstatus_dog", ZVRValue(c.dog));
        play.SetGlobal("doom", ZVRValue(c.doom));
        PressLocation(c.location);
        ClickAt(70, c.y);
        if (c.screen < 0) {
            ASSERT_EQ(play.Instances(game_objects::o_card_map).size(), 1u) << c.pressed;
            EXPECT_EQ(Text(play.Var(card, "thing_pressed")), c.pressed);
            play.SetVar(card, "thing_pressed", ZVString(""));
            continue;
        }
        EXPECT_TRUE(play.Instances(game_objects::o_card_map).empty()) << c.location << " at " << c.y;
        ASSERT_EQ(play.Instances(c.screen).size(), 1u) << c.location << " at " << c.y;
        // The hand-over's curtain; the hospital's Create lays one of its own over it.
        const size_t curtains = c.screen == game_objects::card_action_treatment ? 2u : 1u;
        EXPECT_EQ(play.Instances(game_objects::o_curtain_big).size(), curtains) << c.screen;
        Destroy(play.Instances(c.screen)[0]);
        ReopenMap();
    }
}

// The seaside monument takes presses only above doom 20 and while the outer entity is calm.
TEST_F(TownMapTest, TheMonumentFollowsDoomAndTheOuterEntity) {
    ZVGlobal(g_VAR_townaction)[4][1] = 1;
    PressLocation(4);
    for (auto [doom, angry, opens] :
         {std::tuple{20, false, false}, std::tuple{25, true, false}, std::tuple{21, false, true}}) {
        play.SetGlobal("doom", ZVRValue(doom));
        play.SetGlobal("outerentity_angry", ZVRValue(angry));
        ClickAt(70, 200);
        EXPECT_EQ(play.Instances(235).size(), opens ? 1u : 0u) << doom << (angry ? " angry" : "");
        if (!opens) play.SetVar(card, "thing_pressed", ZVString(""));
    }
}

// The whole way from the map to a card: travel to the hospital, investigate there, and after the
// overlay's 75 steps the hospital's deck deals its next card; the mystery's first step, downtown,
// still waits.
TEST_F(TownMapTest, FromTheMapThroughTheOverlayToTheDealtCard) {
    constexpr int32_t kDealt = 190;  // omenu_back: an object of the data set without events of its own
    HospitalDeck(kDealt);
    play.SetGlobal("ygothaeg_gaze", ZVRValue(7));  // the gaze rests on the hospital
    // No extra card in place of the location's own: the demo build deals none.
    play.SetGlobal("paxdemo", ZVRValue(1));

    PressLocation(3);
    EXPECT_EQ(CardVar("hour"), 10);
    ClickAt(223, 259);
    EXPECT_TRUE(play.Instances(game_objects::o_card_map).empty());
    ASSERT_EQ(play.Instances(game_objects::o_investigating).size(), 1u);
    EXPECT_EQ(Global("doom"), 12) << "the gaze's 2 doom";
    EXPECT_EQ(Number(play.Var(run, "event_teraz")), 0) << "the hospital is not the first step";
    for (CInstance* curtain : play.Instances(game_objects::o_curtain_big))
        if (Number(play.Var(curtain, "image_speed")) != 0) Destroy(curtain);
    ASSERT_GE(play.StepUntil([&] { return play.Instances(game_objects::o_investigating).empty(); }, 80), 0);
    ASSERT_EQ(play.Instances(kDealt).size(), 1u);
    EXPECT_EQ(Global("doom"), 13) << "and one for the deal";
    EXPECT_EQ(Global("time_hour"), 9);
}
