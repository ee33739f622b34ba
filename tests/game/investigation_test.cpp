// The investigation overlay that every visit passes through, seeded over many visits: the nicotine
// rush's cigarettes, the closed roads' doom, the flooded seaside; and the card it deals when its
// time is up.
#include <algorithm>
#include <string>
#include <vector>

#include "game/overlays/overlays.h"
#include "tests/game/play_room.h"
#include "tests/support/builtin_call.h"

namespace {
constexpr int32_t kDealt = game_objects::card_home;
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
