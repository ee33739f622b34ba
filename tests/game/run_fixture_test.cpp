// Runs started as a player starts them, from the boot on: the chosen investigator and old god (or
// the seed's) on the run screen, one run per seed, and from the run to a dealt location card and
// to a fight.
#include <map>
#include <string>
#include <vector>

#include "game/tables/card_objects.gen.h"
#include "tests/game/run_fixture.h"
#include "tests/support/builtin_call.h"

namespace {

// What a run starts with: money, the investigator's stats and limits, the investigator and the
// old god, the seed word, and every event and enemy deck in its order.
struct RunSummary {
    std::map<std::string, std::string> values;
    bool operator==(const RunSummary&) const = default;
};

std::string Shown(const ZVRValue& value) {
    return value.Kind() == VALUE_STRING ? Text(value) : std::to_string(Number(value));
}

RunSummary Summarize(const PlayHarness& play) {
    RunSummary summary;
    for (const char* global : {"funds", "strength", "dexterity", "perception", "knowledge", "charisma",
                               "luck", "body", "sanity", "max_body", "max_sanity", "doom", "chosen_god",
                               "char_portrait", "character_name", "backstory", "seedword"})
        summary.values[global] = Shown(play.Global(global));
    CInstance* run = play.Find(game_objects::overload);
    for (const char* place :
         {"downtown", "school", "hospital", "seaside", "forest", "manor", "village", "apartments"}) {
        for (const char* kind : {"_deck", "_deck_enemies"}) {
            std::string name = std::string(place) + kind, cards;
            ZVRValue list = play.Var(run, name.c_str());
            int size = ZVInt(CallBuiltinKept("ds_list_size", {list}));
            for (int k = 0; k < size; ++k)
                cards += Shown(CallBuiltinKept("ds_list_find_value", {list, k})) + " ";
            summary.values[name] = cards;
        }
    }
    return summary;
}

// The roster's portrait and name row of investigators 0 to 4, which every run may pick.
struct Investigator {
    int number;
    double portrait;
    const char* name;
};
constexpr Investigator kOpenInvestigators[] = {
    {0, 307, "en chara 35"}, {1, 156, "en chara 39"}, {2, 157, "en chara 43"},
    {3, 159, "en chara 47"}, {4, 152, "en chara 51"},
};

class RunStartTest : public RunFixture {
protected:
    double Global(const char* name) const { return Number(play.Global(name)); }
    // The run screen shows the god that the card handed it: its number and its name.
    void ExpectGodOnTheRunScreen(int god) {
        CInstance* screen = RunScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Number(play.Var(screen, "god")), god);
        EXPECT_EQ(Global("chosen_god"), god);
        EXPECT_EQ(Text(play.Var(screen, "nazwa")).empty(), false);
        EXPECT_EQ(Text(play.Global("god_name")),
                  Text(play.Var(play.Find(game_objects::_transl), "oldgod_extra")[god]));
    }
};

// StartRun: the investigator and the old god picked on their screens are the run's, on the run
// screen with nothing of the selection left, and the run was built for them.
TEST_F(RunStartTest, TheChosenInvestigatorAndOldGodStartTheRun) {
    ASSERT_TRUE(StartRun(7, 1, 2));
    EXPECT_FALSE(SelectionScreenLeft());
    EXPECT_EQ(Text(play.Global("character_name")), "en chara 39");
    EXPECT_EQ(Global("char_portrait"), 156);
    ExpectGodOnTheRunScreen(2);
    EXPECT_EQ(Text(play.Var(RunScreen(), "nazwa")), "en home 140") << "god 2's name on its tab";
    // The seed word is the suitcase's, and the run's decks were dealt.
    EXPECT_EQ(Text(play.Global("seedword")).size(), 5u);
    EXPECT_GT(ZVInt(CallBuiltinKept("ds_list_size",
                                    {play.Var(play.Find(game_objects::overload), "hospital_deck")})),
              0);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// The other always-open picks reach their runs as well, each in a game of its own.
TEST(RunPicksTest, EveryOpenPickStartsItsRun) {
    struct Case {
        int investigator, god;
    };
    for (const Case& c : {Case{0, 3}, Case{4, 6}}) {
        PlayHarness game;
        RunPlayer player(game);
        ASSERT_TRUE(player.StartRun(11, c.investigator, c.god)) << c.investigator << ", " << c.god;
        EXPECT_FALSE(player.SelectionScreenLeft());
        EXPECT_EQ(Text(game.Global("character_name")), kOpenInvestigators[c.investigator].name);
        EXPECT_EQ(Number(game.Global("char_portrait")), kOpenInvestigators[c.investigator].portrait);
        EXPECT_EQ(Number(game.Global("chosen_god")), c.god);
        EXPECT_EQ(Number(game.Var(game.Find(game_objects::o_newgod), "god")), c.god);
        EXPECT_FALSE(game.GameEnded()) << game.EndReport();
    }
}

// QuickRun: the seed picks an open investigator and an always-offered god, and the run screen
// shows them with no selection screen left.
TEST_F(RunStartTest, AQuickRunTakesTheSeedsInvestigatorAndGod) {
    ASSERT_TRUE(QuickRun(7));
    EXPECT_FALSE(SelectionScreenLeft());
    int god = ZVInt(play.Global("chosen_god"));
    EXPECT_TRUE(god == 2 || god == 3 || god == 4 || god == 6) << god;
    ExpectGodOnTheRunScreen(god);
    bool known = false;
    for (const Investigator& investigator : kOpenInvestigators)
        known = known || (Text(play.Global("character_name")) == investigator.name &&
                          Global("char_portrait") == investigator.portrait);
    EXPECT_TRUE(known) << Text(play.Global("character_name"));
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// One seed, one run: the same seed twice gives the same money, stats, investigator, god and decks,
// whether the player picks or quick play does; another seed gives another run.
TEST(RunSeedTest, TheSameSeedGivesTheSameRun) {
    auto started = [](const std::function<bool(RunPlayer&)>& start) {
        PlayHarness game;
        RunPlayer player(game);
        EXPECT_TRUE(start(player));
        return Summarize(game);
    };
    RunSummary picked = started([](RunPlayer& p) { return p.StartRun(7, 2, 3); });
    EXPECT_EQ(started([](RunPlayer& p) { return p.StartRun(7, 2, 3); }), picked);
    EXPECT_NE(started([](RunPlayer& p) { return p.StartRun(8, 2, 3); }), picked);
    RunSummary quick = started([](RunPlayer& p) { return p.QuickRun(7); });
    EXPECT_EQ(started([](RunPlayer& p) { return p.QuickRun(7); }), quick);
    EXPECT_NE(started([](RunPlayer& p) { return p.QuickRun(8); }), quick);
}

// From a new run to the mystery's map, a visit to the hospital and the card its deck deals there:
// the visit counts the side quest's place (the hospital) but not the mystery's first step, which
// waits downtown; the deal costs an hour and a doom.
TEST_F(RunStartTest, TheMapsInvestigationDealsTheLocationsNextCard) {
    // Seed 8: no extra card comes in place of the deck's own.
    ASSERT_TRUE(StartRun(8, 1, 2));
    CInstance* map = OpenMap();
    ASSERT_NE(map, nullptr);
    CInstance* run = play.Find(game_objects::overload);
    EXPECT_EQ(Number(play.Var(map, "target_location")), 1) << "mystery 3's first step is downtown";
    const double doom = Global("doom"), hour = Global("time_hour");
    // An object without events of its own (omenu_back) stands in for an event card.
    constexpr int32_t kEventlessCard = 190;
    CInstance* card = Investigate(3, kEventlessCard);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(play.Instances(game_objects::o_card_map).empty());
    EXPECT_EQ(Number(play.Var(run, "event_teraz")), 0) << "the hospital is not the first step";
    EXPECT_EQ(Number(play.Var(run, "additional_quest_progress")), 1) << "but the side quest's place";
    EXPECT_EQ(Global("doom"), doom + 1);
    EXPECT_EQ(Global("time_hour"), hour + 1);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A fight as a deal starts one, and one dealt at a location: the encounter stands with its
// introduction card and its screen draws frame after frame.
TEST_F(RunStartTest, AFightStartsAsTheGameStartsOne) {
    ASSERT_TRUE(QuickRun(7));
    CInstance* encounter = Fight(card_objects::nenm_080_ichirosan);
    ASSERT_NE(encounter, nullptr);
    EXPECT_EQ(Number(play.Var(encounter, "my_number")), 80);
    EXPECT_EQ(Number(play.Var(encounter, "intro")), 0) << "its introduction card";
    play.Step(30);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

TEST_F(RunStartTest, ALocationDealsAnEnemy) {
    // Seed 8: no extra card comes in place of the deck's own.
    ASSERT_TRUE(StartRun(8, 1, 2));
    ASSERT_NE(OpenMap(), nullptr);
    CInstance* encounter = Investigate(5, card_objects::nenm_080_ichirosan);
    ASSERT_NE(encounter, nullptr);
    EXPECT_EQ(Number(play.Var(encounter, "my_number")), 80);
    play.Step(30);
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

}  // namespace
