// The mystery controllers as a player meets them in a started run: each controller made by its
// index as the mystery board makes it, its intro card's pages and "start", and the mystery state
// its Create leaves for the map card, the card draw and the mystery's own screen.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/tables/card_objects.gen.h"
#include "tests/game/run_fixture.h"

namespace {
// The controllers by mystery number: the board creates them by these indices.

class MysteryControllersTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        // Investigator 1, old god 4: no start grant, no gaze.
        ASSERT_TRUE(StartRun(7, 1, 4));
        run = play.Find(game_objects::overload);
        texts = play.Find(game_objects::_transl);
    }
    // Mystery `mystery` started from the board; answers its controller on the intro card.
    CInstance* Start(int mystery) {
        CInstance* controller = StartMystery(kControllers[mystery]);
        EXPECT_NE(controller, nullptr) << "mystery " << mystery;
        return controller;
    }
    void Destroy(CInstance* instance) {
        ZVRValue id(instance->InstanceId());
        ZVVQL_instance_destroy(g_GlobalObjects.global, g_GlobalObjects.global, 1, &id);
        play.Step();
    }
    ZVRValue Special(int k) const { return ZVRValue(play.Var(run, "special_location")[k]); }
    ZVRValue Transl(const char* array, int k) const { return ZVRValue(play.Var(texts, array)[k]); }
    double Global(const char* name) const { return Number(play.Global(name)); }

    CInstance* run = nullptr;
    CInstance* texts = nullptr;
};

// The intro card's pages: "continue_quest" turns them up to the last one, where it only clicks.
TEST_F(MysteryControllersTest, EachIntroCardHasItsPages) {
    struct Case {
        int mystery, pages;
    };
    for (const Case& c : {Case{3, 1}, Case{5, 1}, Case{2, 3}, Case{6, 3}, Case{7, 3}, Case{1, 2}, Case{4, 2},
                          Case{8, 2}, Case{17, 4}}) {
        CInstance* controller = Start(c.mystery);
        ASSERT_NE(controller, nullptr);
        int pages = 1;
        for (int press = 0; press < 6; ++press) {
            const double part = Number(play.Var(controller, "part"));
            ASSERT_TRUE(PressButton("continue_quest")) << "mystery " << c.mystery;
            play.Step();
            if (Number(play.Var(controller, "part")) == part) break;
            ++pages;
        }
        EXPECT_EQ(pages, c.pages) << "mystery " << c.mystery;
        Destroy(controller);
    }
}

// The label of the mystery's own place in the time-and-location line, with the place's deck and
// marker: "#" and the place's name where the mystery has a place, "#" alone where it has none, the
// empty text for the painting, and the previous mystery's label where the controller writes none.
TEST_F(MysteryControllersTest, TheSpecialPlaceLabelFollowsTheMysterysPlace) {
    enum Label { kHash, kPlace, kKept, kEmpty };
    struct Case {
        int mystery;
        Label label;
        const char* place;  // the place's name: an array whose entry 0 it is
        int deck, marker;
    };
    const Case cases[] = {
        {1, kPlace, "trn_mystery01_location", 91, 12},
        {2, kHash, nullptr, 0, 0},
        {3, kHash, nullptr, 0, 0},
        {4, kHash, nullptr, 0, 0},
        {5, kHash, nullptr, 0, 0},
        {6, kHash, nullptr, 0, 0},
        {7, kKept, nullptr, 0, 0},
        {8, kHash, nullptr, 0, 0},
        {9, kKept, nullptr, 0, 0},
        {10, kKept, nullptr, 0, 0},
        {11, kEmpty, nullptr, 0, 0},
        {12, kHash, nullptr, 0, 0},
        {13, kHash, nullptr, 0, 0},
        {14, kPlace, "trn_mystery14_event", 151, 24},
        {15, kHash, nullptr, 0, 0},
        {16, kKept, nullptr, 0, 0},
        {17, kKept, nullptr, 0, 0},
        {18, kKept, nullptr, 0, 0},
        {19, kPlace, "trn_mystery19_location", 91, 12},
        {20, kKept, nullptr, 0, 0},
        {21, kKept, nullptr, 0, 0},
        {22, kHash, nullptr, 91, 12},
    };
    for (const Case& c : cases) {
        // An earlier mystery's place.
        play.SetVar(run, "special_location",
                    ZVArray({ZVString("earlier place"), 7, 7, ZVString("#earlier place"), 7}));
        CInstance* controller = Start(c.mystery);
        ASSERT_NE(controller, nullptr);
        std::string label = Text(Special(3));
        switch (c.label) {
            case kHash:
                EXPECT_EQ(label, "#") << "mystery " << c.mystery;
                EXPECT_EQ(Text(Special(0)), "") << "mystery " << c.mystery;
                break;
            case kPlace:
                EXPECT_EQ(label, "#" + Text(Transl(c.place, 0))) << "mystery " << c.mystery;
                EXPECT_EQ(Text(Special(0)), Text(Transl(c.place, 0))) << "mystery " << c.mystery;
                break;
            case kKept:
                EXPECT_EQ(label, "#earlier place") << "mystery " << c.mystery;
                break;
            case kEmpty:
                EXPECT_EQ(label, "") << "mystery " << c.mystery;
                break;
        }
        // The start sets the deck and the marker to 0 for every mystery; those with a place of
        // their own write theirs.
        EXPECT_EQ(Number(Special(1)), c.deck) << "mystery " << c.mystery;
        EXPECT_EQ(Number(Special(2)), c.marker) << "mystery " << c.mystery;
        Destroy(controller);
    }
}

// With the run's timeline option at 99 each start of the janitor mystery draws its timeline once,
// and its solution card follows it; a fixed option always gives its own card.
TEST_F(MysteryControllersTest, TheTimelinePicksTheJanitorsSolutionCard) {
    constexpr int32_t kNormal = 98, kHalloween = 99;
    std::set<double> cards;
    play.SetGlobal("timeline", ZVRValue(99));
    for (int start = 0; start < 12; ++start) {
        CInstance* controller = Start(1);
        ASSERT_NE(controller, nullptr);
        const double card = Number(play.Var(run, "quest_solution_card"));
        EXPECT_EQ(card, Global("my_timeline") == 0 ? kNormal : kHalloween);
        cards.insert(card);
        Destroy(controller);
    }
    EXPECT_EQ(cards, (std::set<double>{kNormal, kHalloween})) << "both timelines come up";
    for (int timeline : {0, 1}) {
        play.SetGlobal("timeline", ZVRValue(timeline));
        CInstance* controller = Start(1);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(Number(play.Var(run, "quest_solution_card")), timeline == 0 ? kNormal : kHalloween);
        Destroy(controller);
    }
}

// Numbers the controllers start under, and the trigger slots their screens read.
TEST_F(MysteryControllersTest, NumbersAndTriggerSlotsOfTheStart) {
    struct Case {
        int mystery;
        double number;    // the controller's numer
        double numbered;  // the run's mystery_numer after the start (-1: the previous mystery's)
    };
    play.SetGlobal("mystery_numer", ZVRValue(5));
    for (const Case& c : {Case{21, 20, 20}, Case{22, 1, 1}, Case{16, 17, 17}, Case{17, 17, 17},
                          Case{18, 7, -1}, Case{10, 10, -1}}) {
        const double previous = Global("mystery_numer");
        CInstance* controller = Start(c.mystery);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(Number(play.Var(controller, "numer")), c.number) << "mystery " << c.mystery;
        EXPECT_EQ(Global("mystery_numer"), c.numbered < 0 ? previous : c.numbered) << "mystery " << c.mystery;
        Destroy(controller);
    }
    // The train: slots 1 to 3 deal 2, 2 and 3, slots 4 to 6 the seats 0, 1 and 2, anew each start.
    std::set<std::vector<int>> orders;
    for (int start = 0; start < 8; ++start) {
        CInstance* controller = Start(16);
        ASSERT_NE(controller, nullptr);
        std::vector<int> carriages, seats;
        for (int k = 1; k <= 3; ++k) carriages.push_back(ZVInt(play.GlobalAt("mystery_trigger", k)));
        for (int k = 4; k <= 6; ++k) seats.push_back(ZVInt(play.GlobalAt("mystery_trigger", k)));
        EXPECT_EQ(carriages[0] + carriages[1] + carriages[2], 7);
        std::multiset<int> dealt(carriages.begin(), carriages.end());
        EXPECT_EQ(dealt, (std::multiset<int>{2, 2, 3}));
        EXPECT_EQ(std::set<int>(seats.begin(), seats.end()), (std::set<int>{0, 1, 2}));
        orders.insert(carriages);
        Destroy(controller);
    }
    EXPECT_GT(orders.size(), 1u) << "the carriages come in more than one order";
    // The hospital mystery starts on its first step's count; Velda's mystery draws 6, 7 or 8.
    CInstance* hospital = Start(8);
    ASSERT_NE(hospital, nullptr);
    EXPECT_EQ(Number(play.GlobalAt("mystery_trigger", 0)), 1);
    EXPECT_EQ(Text(play.GlobalAt("mystery_trigger", 1)), "mystery08");
    Destroy(hospital);
    CInstance* velda = Start(21);
    ASSERT_NE(velda, nullptr);
    const double drawn = Number(play.GlobalAt("mystery_trigger", 1));
    EXPECT_TRUE(drawn == 6 || drawn == 7 || drawn == 8) << drawn;
    EXPECT_TRUE(play.GlobalAt("mystery_trigger", 2).Kind() == VALUE_BOOL) << "false, not 0";
    Destroy(velda);
}

// The vigil's set-up: the relatives in a dealt order with their own pictures, two rituals of four
// gestures from the pamphlet, and the pamphlet's and the text's variants.
TEST_F(MysteryControllersTest, TheVigilDealsItsRelativesAndRituals) {
    const std::string gestures[] = {Text(Transl("trnsl_vigilpamphlet", 6)),
                                    Text(Transl("trnsl_vigilpamphlet", 7))};
    for (int start = 0; start < 4; ++start) {
        CInstance* controller = Start(18);
        ASSERT_NE(controller, nullptr);
        std::set<int> relatives;
        for (int k = 1; k <= 3; ++k) {
            const int relative = ZVInt(ZVRValue(play.Global("q18family_member")[k][0]));
            relatives.insert(relative);
            const int picture = ZVInt(ZVRValue(play.Global("q18family_member")[k][3]));
            EXPECT_EQ(picture, relative == 0   ? 7
                               : relative == 1 ? 8
                                               : 12)
                << "the picture follows the relative";
        }
        EXPECT_EQ(relatives, (std::set<int>{0, 1, 2}));
        for (int ritual = 0; ritual < 2; ++ritual)
            for (int gesture = 0; gesture < 4; ++gesture) {
                const std::string drawn = Text(ZVRValue(play.Global("q18ritual")[ritual][gesture]));
                EXPECT_TRUE(drawn == gestures[0] || drawn == gestures[1]) << drawn;
            }
        const int pamphlet = ZVInt(play.GlobalAt("mystery_trigger", 0));
        EXPECT_EQ(Text(play.GlobalAt("mystery_trigger", 1)),
                  Text(Transl("trnsl_vigilpamphlet", 8 + pamphlet)));
        const int variant = ZVInt(play.GlobalAt("mystery_trigger", 2));
        EXPECT_EQ(Text(play.GlobalAt("mystery_trigger", 3)), Text(Transl("trn_mystery18", 38 + variant)));
        EXPECT_EQ(Text(play.Global("mystery_location")), "mystery 18");
        Destroy(controller);
    }
}

// "start" from any page hands the run to the mystery's place and writes the start in the log:
// the pop-up's words, the title and "!" (no mark in Japanese).
TEST_F(MysteryControllersTest, StartFromTheFirstPageLogsTheMystery) {
    for (int language : {0, 1}) {
        play.SetGlobal("language", ZVRValue(language));
        CInstance* controller = Start(2);
        ASSERT_NE(controller, nullptr);
        const std::string title = Text(play.Var(controller, "quest_name"));
        NewLogMessages log(play);
        ASSERT_TRUE(PressButton("start"));
        const std::vector<std::string> messages = log.Take();
        const std::string line = Text(Transl("popup_intro", 2)) + " " + title + (language == 1 ? "" : "!");
        EXPECT_NE(std::find(messages.begin(), messages.end(), line), messages.end())
            << "language " << language << ": " << line;
        CInstance* map = WaitForMysteryPlace();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->i_objectindex, game_objects::o_card_map);
        Destroy(map);
    }
}
}  // namespace
