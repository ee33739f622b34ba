// The investigation overlay that every visit passes through, seeded over many visits: the nicotine
// rush's cigarettes, the closed roads' doom, the flooded seaside; and the card it deals when its
// time is up. The overlay with a chosen follow-up: the card it opens instead of the deck, and what
// it draws (the picture, the figures and the place line, as the drawing calls each frame made).
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/mysterycontrollers/mysterycontrollers.h"
#include "game/overlays/overlays.h"
#include "tests/game/drawn_calls.h"
#include "tests/game/play_room.h"
#include "tests/support/builtin_call.h"

namespace {
// A card of the data set that has no events (omenu_back): what a deal makes of it is all there is.
constexpr int32_t kDealt = 190;
// Object indices of the data set are below this.
constexpr int32_t kAnyObject = 1000;
}  // namespace

class InvestigationTest : public PlayRoomTest {
protected:
    void SetUp() override {
        PlayRoomTest::SetUp();
        CloseIntroduction();
        run = play.Find(game_objects::overload);
        for (const char* global :
             {"status_nicotinerush", "item_cigarettecase", "item_cookbook", "townstatus_flood",
              "status_drenched", "status_insmasulook", "townstatus_roadsclosed", "status_meme"})
            play.SetGlobal(global, ZVRValue(0));
        play.SetGlobal("isCharacter_custom", ZVRValue(99));
        play.SetGlobal("ally", ZVArray({0, 0, 0, 0, 0, 0}));
        play.SetGlobal("doom", ZVRValue(10));
        play.SetVar(run, "special_location",
                    ZVArray({ZVString("en mys 10"), 1, 2, ZVString("en mys 10"), 9}));
        play.Seed(2024);
    }
    // One visit to `location`: the overlay opens, its effects apply, and it is closed again.
    void Visit(int location) {
        play.SetGlobal("location", ZVRValue(location));
        CInstance* overlay = CreateInstance(play, 0, 0, game_objects::o_investigating);
        ASSERT_NE(overlay, nullptr);
        Destroy(overlay);
        for (CInstance* curtain : play.Instances(game_objects::o_curtain_big)) Destroy(curtain);
    }
    size_t Logged(const std::string& text) {
        std::vector<std::string> logged = LogMessages(play);
        return static_cast<size_t>(std::count(logged.begin(), logged.end(), text));
    }
    CInstance* run = nullptr;
};

// The nicotine rush uses a cigarette each visit; with the case, one visit in eight keeps it.
TEST_F(InvestigationTest, TheNicotineRushUsesACigarettePerVisit) {
    constexpr int kVisits = 400;
    play.SetGlobal("status_nicotinerush", ZVRValue(1));
    play.SetGlobal("cigarettes", ZVRValue(kVisits + 10));
    for (int visit = 0; visit < kVisits; ++visit) Visit(1);
    EXPECT_EQ(Number(play.Global("cigarettes")), 10);

    play.SetGlobal("item_cigarettecase", ZVRValue(1));
    play.SetGlobal("cigarettes", ZVRValue(kVisits + 10));
    for (int visit = 0; visit < kVisits; ++visit) Visit(1);
    const double kept = Number(play.Global("cigarettes")) - 10;
    EXPECT_GT(kept, kVisits / 8 * 0.6) << "about one visit in eight";
    EXPECT_LT(kept, kVisits / 8 * 1.4);

    play.SetGlobal("cigarettes", ZVRValue(0));
    Visit(1);
    EXPECT_EQ(Number(play.Global("cigarettes")), 0) << "no cigarette, no rush";
}

// Closed roads cost one doom at the forest, the mansion and the village only.
TEST_F(InvestigationTest, ClosedRoadsCostDoomOutsideTown) {
    play.SetGlobal("townstatus_roadsclosed", ZVRValue(1));
    for (int location : {1, 2, 3, 4, 5, 6, 7, 9, 10, 20}) {
        const double doom = Number(play.Global("doom"));
        Visit(location);
        const bool outside = location == 5 || location == 6 || location == 7;
        EXPECT_EQ(Number(play.Global("doom")), doom + (outside ? 1 : 0)) << location;
    }
}

// A flooded seaside drenches the investigator one visit in four, and not while already drenched.
TEST_F(InvestigationTest, AFloodedSeasideDrenchesOneVisitInFour) {
    constexpr int kVisits = 400;
    CInstance* holder = play.Find(game_objects::_transl);
    const std::string drenched = Text(play.Var(holder, "trnsl_townstatus_extra")[0]);
    play.SetGlobal("townstatus_flood", ZVRValue(1));
    for (int visit = 0; visit < kVisits; ++visit) Visit(4);
    const size_t times = Logged(drenched);
    EXPECT_GT(times, kVisits / 4 * 0.6);
    EXPECT_LT(times, kVisits / 4 * 1.4);
    for (int visit = 0; visit < kVisits / 4; ++visit) Visit(1);
    EXPECT_EQ(Logged(drenched), times) << "only the seaside floods";
    play.SetGlobal("status_drenched", ZVRValue(1));
    for (int visit = 0; visit < kVisits / 4; ++visit) Visit(4);
    EXPECT_EQ(Logged(drenched), times) << "never while drenched";
}

// After 75 steps the overlay deals the location's next card at (0, 0) and leaves.
TEST_F(InvestigationTest, TheOverlayDealsTheLocationsNextCard) {
    play.SetGlobal("sanity", ZVRValue(5));
    play.SetGlobal("body", ZVRValue(5));
    play.SetGlobal("time_hour", ZVRValue(8));
    play.SetGlobal("debug_extra", ZVRValue(0));
    play.SetVar(run, "event_teraz", ZVRValue(0));
    play.SetVar(run, "event_max", ZVRValue(3));
    // No extra card in place of the location's own: the demo build deals none.
    play.SetGlobal("paxdemo", ZVRValue(1));
    HospitalDeck(kDealt);
    play.SetGlobal("location", ZVRValue(3));
    CInstance* overlay = CreateInstance(play, 0, 0, game_objects::o_investigating);
    ASSERT_NE(overlay, nullptr);
    play.Step(74);
    EXPECT_EQ(play.Instances(game_objects::o_investigating).size(), 1u);
    EXPECT_TRUE(play.Instances(kDealt).empty());
    play.Step();
    EXPECT_TRUE(play.Instances(game_objects::o_investigating).empty());
    ASSERT_EQ(play.Instances(kDealt).size(), 1u);
    EXPECT_EQ(Number(play.Var(play.Instances(kDealt)[0], "x")), 0);
    EXPECT_EQ(Number(play.Var(play.Instances(kDealt)[0], "y")), 0);
    EXPECT_EQ(Number(play.Global("time_hour")), 9);
    EXPECT_NE(play.Console().find("my location: 3"), std::string::npos);
}

// Visits whose drawing is looked at: through the overlay with a chosen follow-up (opened as
// mystery steps open it) and through the plain one.
class DrawnVisitTest : public InvestigationTest {
protected:
    // Set by the fixture of the tests that read the pixels of the frames drawn.
    bool drawFrames = false;
    void SetUp() override {
        if (drawFrames) play.DrawFrames();
        InvestigationTest::SetUp();
        drawn.emplace();
    }
    // draw_card_inv_ext(location, card) from a plain card; the overlay it opened.
    CInstance* Open(int location, int32_t card) {
        CInstance* caller = PlainCard();
        RunScript(vql_Script_draw_card_inv_ext, caller, {ZVRValue(location), ZVRValue(card)});
        return play.Find(game_objects::o_investigating_ext);
    }
    // One frame of the overlay alone, its calls noted.
    void Frame(CInstance* overlay) {
        drawn->From(overlay);
        drawn->Clear();
        play.Step();
    }
    std::string Home(int row) {
        return Text(RunScript(vql_Script_scrScript, g_GlobalObjects.global,
                              {ZVRValue(row), play.Global("LOC_home")}));
    }
    std::optional<DrawnCalls> drawn;
};

// When its time is up the overlay opens the chosen card at (0, 0), starts the curtain and leaves;
// the deck is not asked, so no hour passes; the visit's effects applied when it opened.
TEST_F(DrawnVisitTest, TheChosenCardFollowsInsteadOfTheDeck) {
    play.SetGlobal("townstatus_roadsclosed", ZVRValue(1));
    play.SetGlobal("time_hour", ZVRValue(8));
    CInstance* overlay = Open(5, kDealt);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(play.Instances(game_objects::o_card).empty()) << "the calling card is gone";
    EXPECT_EQ(Number(play.Global("doom")), 11) << "the closed roads' doom";
    EXPECT_EQ(Number(ZVVar(overlay, g_VAR_depth)), -999);
    ASSERT_EQ(play.Instances(game_objects::o_curtain_big).size(), 1u);
    CInstance* curtain = play.Instances(game_objects::o_curtain_big)[0];
    EXPECT_EQ(Number(play.Var(curtain, "image_speed")), 0) << "the curtain waits";
    play.Step(74);
    EXPECT_TRUE(play.Instances(kDealt).empty());
    play.Step();
    EXPECT_TRUE(play.Instances(game_objects::o_investigating_ext).empty());
    ASSERT_EQ(play.Instances(kDealt).size(), 1u);
    EXPECT_EQ(Number(play.Var(play.Instances(kDealt)[0], "x")), 0);
    EXPECT_EQ(Number(play.Var(play.Instances(kDealt)[0], "y")), 0);
    EXPECT_EQ(Number(play.Global("time_hour")), 8) << "no deal, no hour";
    EXPECT_EQ(play.Console().find("my location:"), std::string::npos);
}

// The tests that read the pixels of the frames: only they have the frames drawn.
class DrawnVisitPixelsTest : public DrawnVisitTest {
protected:
    DrawnVisitPixelsTest() { drawFrames = true; }
};

// The overlay with a chosen follow-up draws the investigator and the five followers at every place,
// even at the special location of mystery 21, where the plain overlay draws none; its place line is
// label and name whatever the language or the place.
TEST_F(DrawnVisitPixelsTest, TheFiguresWalkAndTheLabelComesFirst) {
    struct Case {
        int32_t object;
        int location;
        int language;
        double special;  // overload.special_location[1]
        bool figures;
        int row;  // the row of the place's name, when it is not the overlay's own pick (-1: special)
    };
    const std::string special = "en mys 10";
    const std::vector<Case> cases = {
        {game_objects::o_investigating_ext, 2, 0, 1, true, 0},
        {game_objects::o_investigating_ext, 10, 0, 1, true, -1},
        {game_objects::o_investigating_ext, 20, 0, 1, true, 201},
        {game_objects::o_investigating_ext, 30, 1, 1, true, 201},
        {game_objects::o_investigating_ext, 3, 1, 1408, true, 0},
        {game_objects::o_investigating, 3, 0, 1408, false, 0},
    };
    CInstance* run = play.Find(game_objects::overload);
    play.SetGlobal("ally", ZVArray({0, 11, 12, 13, 14, 15}));
    play.SetGlobal("char_portrait", ZVRValue(307));
    play.MoveMouseInRoom(600, 340);
    for (const Case& c : cases) {
        play.SetGlobal("language", ZVRValue(c.language));
        play.SetVar(run, "special_location",
                    ZVArray({ZVString(special), c.special, 2, ZVString(special), 9}));
        play.SetGlobal("location", ZVRValue(c.location));
        CInstance* overlay = CreateInstance(play, 0, 0, c.object);
        ASSERT_NE(overlay, nullptr);
        // Everything else out of the picture; the figures at whole pixels once the step has moved them.
        for (int32_t object = 0; object < kAnyObject; ++object)
            if (object != c.object)
                for (CInstance* instance : play.Instances(object))
                    play.SetVar(instance, "visible", ZVRValue(false));
        play.SetVar(overlay, "xx", ZVRValue(-0.2));
        for (const char* phase : {"alfa1", "alfa2", "alfa3", "alfa4"})
            play.SetVar(overlay, phase, ZVRValue(-0.1));
        Frame(overlay);
        if (c.object == game_objects::o_investigating_ext) {
            const std::string place = c.row == 0    ? Text(play.Var(overlay, "my_loc"))
                                      : c.row == -1 ? special
                                                    : Home(c.row);
            EXPECT_EQ(drawn->TextAt(105, 71), Home(204) + ": " + place) << c.location;
        }
        const PlayHarness::Picture picture = play.Screenshot();
        const std::vector<std::pair<int32_t, int>> figures = {{244, 4},  {209, 11}, {174, 12},
                                                              {139, 13}, {104, 14}, {69, 15}};
        for (const auto& [x, frame] : figures)
            EXPECT_EQ(PlaceholderAt(picture, x, 154), c.figures ? (Placeholder{149, frame}) : Placeholder{})
                << c.object << " at " << c.location << ", figure at " << x;
        Destroy(overlay);
        for (CInstance* curtain : play.Instances(game_objects::o_curtain_big)) Destroy(curtain);
    }
    play.SetGlobal("language", ZVRValue(0));
}

// The plain overlay's place line: name, colon, label in Japanese; label, colon, name otherwise;
// the lighthouse and the otherworld have their own lines.
TEST_F(DrawnVisitTest, ThePlainOverlaysPlaceLineFollowsTheLanguage) {
    for (int language : {0, 1, 5}) {
        play.SetGlobal("language", ZVRValue(language));
        for (int location : {1, 20, 30}) {
            play.SetGlobal("location", ZVRValue(location));
            CInstance* overlay = CreateInstance(play, 0, 0, game_objects::o_investigating);
            ASSERT_NE(overlay, nullptr);
            Frame(overlay);
            const std::string name = Text(play.Var(overlay, "my_loc"));
            const std::string line = location == 20   ? Home(202)
                                     : location == 30 ? Home(203)
                                     : language == 1  ? name + ": " + Home(204)
                                                      : Home(204) + ": " + name;
            EXPECT_EQ(drawn->TextAt(105, 71), line) << language << " at " << location;
            Destroy(overlay);
            for (CInstance* curtain : play.Instances(game_objects::o_curtain_big)) Destroy(curtain);
        }
    }
    play.SetGlobal("language", ZVRValue(0));
}
