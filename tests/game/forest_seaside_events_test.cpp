// The forest and seaside decks' event cards as a player meets them in a run: one investigation of
// the forest end to end, every card to its continue button and what that leads to, the outcomes of
// their options, and the cards whose presses do more than an outcome (the trapped dog's dogs, the
// strange lights' ending, the bloody sweater's single button, the forest watcher's ranger).
#include <set>
#include <string>
#include <vector>

#include "tests/game/event_run.h"

using ForestSeasideEventsTest = EventRunTest;

// One investigation as a player makes it, on the forest: the map card's forest cell, then
// "investigate"; the overlay's deal opens the hillside thicket, which cost the gaze's doom, the
// deal's and the top threat level's; its only button continues at once and costs 2 reason and the
// threat's penalty, with no outcome shown; back on the map card, the next investigation deals the
// deck's next card.
TEST_F(ForestSeasideEventsTest, OneForestInvestigationEndToEnd) {
    using namespace card_objects;
    constexpr int kForest = 5;
    ZVGlobal(g_VAR_map_threat)[kForest] = 3;
    ASSERT_NE(ReturnToMysteryPlace(), nullptr);
    play.SetGlobal("ygothaeg_gaze", ZVRValue(6));  // the old god's gaze rests on the school and the forest
    // A seed under which the deal's extra draws (the old god's deck, the global deck) pass; the
    // second deal is made under it too.
    play.Seed(5);
    const double doom = Global("doom"), sanity = Global("sanity");
    CInstance* card = Investigate(kForest, evt_026_hillsidethicket);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(play.Instances(evt_026_hillsidethicket).size(), 1u) << "one forest card";
    EXPECT_EQ(Global("doom") - doom, 2 + 1 + 1) << "the gaze, the deal, the top threat level";
    EXPECT_EQ(CardVar(card, "threat_penalty_mod"), 1);
    play.Step(3);
    const std::string body = Text(play.Var(card, "event_flavor"));
    EXPECT_EQ(body, Row("evt026", 1));
    EXPECT_EQ(Label(card, 1), Row("evt_resolve", 0)) << "the only button continues";
    Press(130, 250);
    EXPECT_EQ(Text(play.Var(card, "event_flavor")), body) << "no outcome is shown";
    EXPECT_EQ(Global("sanity") - sanity, -2 - 1);
    play.Step(2);
    EXPECT_FALSE(Alive(card));
    ASSERT_TRUE(
        WaitFor([&] { return play.Find(game_objects::o_card_map) != nullptr && Global("warstwa") == 1; },
                "the visit's screen back"));
    // The deck's own next card, where the first deal left its place: the investigation deals it.
    const ZVRValue place = play.Var(run, "currentcard_forest");
    ASSERT_LE(Number(place), Number(play.Var(run, "maxcard_forest"))) << "no reshuffle is due";
    const auto following = static_cast<int32_t>(
        Number(CallBuiltinKept("ds_list_find_value", {play.Var(run, "forest_deck"), place})));
    ASSERT_NE(following, evt_026_hillsidethicket);
    play.Seed(5);
    CInstance* next = Investigate(kForest, following);
    ASSERT_NE(next, nullptr) << "the deck's next card";
    EXPECT_EQ(Number(play.Var(run, "currentcard_forest")), Number(place) + 1) << "dealt from its own place";
    EXPECT_EQ(Text(play.Var(next, "event_location")), "forest");
}

// Every card of the two decks, dealt as the deck deals it, reaches its continue button from its
// first option; the continue press ends it and leads where the option's outcome says: back to the
// visit's screen (the map card), or, for the strange lights, into the dog's ending.
TEST_F(ForestSeasideEventsTest, EveryCardReachesItsContinueButtonAndLeadsOn) {
    using namespace card_objects;
    const Sweep cards[] = {
        {evt_012_forestritual, 1, After::kVisit},
        {evt_013_strangemarkings, 1, After::kVisit},
        {evt_020_carvings, 1, After::kVisit},
        {evt_026_hillsidethicket, 1, After::kVisit},
        {evt_049_campsite, 3, After::kVisit},
        {evt_054_trappeddog, 2, After::kVisit},
        {evt_057_strangelights, 1, After::kEnding, game_objects::ending_dog},
        {evt_066_forestwatcher, 2, After::kVisit},
        {evt_070_smallshrine, 1, After::kVisit},
        {evt_090_restingplace, 2, After::kVisit},
        {evt_094_whitesands, 1, After::kVisit},
        {evt_110_petrifiedforest, 2, After::kVisit},
        {evt_131_huntingparty, 2, After::kVisit},
        {evt_136_bloodysweater, 1, After::kVisit},
        {evt_142_lostforest, 1, After::kVisit},
        {evt_019_airforce, 1, After::kVisit},
        {evt_035_iceup, 1, After::kVisit},
        {evt_039_invisiblewatcher, 1, After::kVisit},
        {evt_040_lighthouserumor, 1, After::kVisit},
        {evt_042_faceinthewindow, 1, After::kVisit},
        {evt_047_citydocks, 3, After::kVisit},
        {evt_052_oldfishermen, 1, After::kVisit},
        {evt_087_eldritchstatuette, 1, After::kVisit},
        {evt_089_waves, 1, After::kVisit},
        {evt_095_cliffsideritual, 2, After::kVisit},
        {evt_105_crabfeast, 2, After::kVisit},
        {evt_132_crimescene, 1, After::kVisit},
        {evt_141_dailycatch, 2, After::kVisit},
    };
    PlaySweep(cards);
}

// One row per option of the two decks' cards (the columns: event_run.h, Outcome). The stats are 5,
// every threat level 0, so no test or loss is modified; the die 3 passes a stat of 5, 10 fails it.
TEST_F(ForestSeasideEventsTest, EveryOptionsOutcome) {
    using namespace card_objects;
    const Grant kCurse = Grant::kInjury, kTreatment = Grant::kInjury;
    // clang-format off
    const Outcome rows[] = {
        // The forest.
        {"012 strength", evt_012_forestritual, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"012 strength failed", evt_012_forestritual, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"012 no robe", evt_012_forestritual, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"013 knowledge", evt_013_strangemarkings, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"013 knowledge failed", evt_013_strangemarkings, {}, 10, 1, 0, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"013 a light", evt_013_strangemarkings, {{"item_flashlight", 1}}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kSpell,
         After::kVisit},
        {"013 a light in the demo", evt_013_strangemarkings, {{"item_flashlight", 1}, {"paxdemo", 1}}, 3, 2, -1, 10, 0,
         0, 0, 0, Grant::kNone, After::kVisit},
        {"013 no light", evt_013_strangemarkings, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"020 knowledge", evt_020_carvings, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"020 knowledge is one below", evt_020_carvings, {}, 5, 1, 0, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"020 two cameras", evt_020_carvings, {{"item_camera", 2}}, 3, 2, -1, 10, 0, 0, 0, 0, Grant::kNone,
         After::kVisit},
        {"020 no camera", evt_020_carvings, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"026 one press", evt_026_hillsidethicket, {}, 3, 1, -1, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"049 luck", evt_049_campsite, {}, 3, 1, 1, 0, 0, 0, 0, 2, Grant::kNone, After::kVisit},
        {"049 luck failed", evt_049_campsite, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"049 perception", evt_049_campsite, {}, 3, 2, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"049 perception failed", evt_049_campsite, {}, 10, 2, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"049 story", evt_049_campsite, {}, 3, 3, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"054 luck", evt_054_trappeddog, {}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kAlly, After::kVisit},
        {"054 luck failed", evt_054_trappeddog, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"054 story", evt_054_trappeddog, {}, 3, 2, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"057 the lights", evt_057_strangelights, {}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kEnding,
         game_objects::ending_dog},
        {"066 luck", evt_066_forestwatcher, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"066 luck failed", evt_066_forestwatcher, {}, 10, 1, 0, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"066 strength", evt_066_forestwatcher, {}, 3, 2, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"066 strength failed", evt_066_forestwatcher, {}, 10, 2, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"066 the ranger's rifle", evt_066_forestwatcher, {{"ally_vudor", 1}}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kItem,
         After::kVisit},
        {"066 no ranger", evt_066_forestwatcher, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"070 perception", evt_070_smallshrine, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"070 perception failed", evt_070_smallshrine, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"070 luck", evt_070_smallshrine, {}, 3, 2, 1, 0, 0, 0, 0, 3, Grant::kNone, After::kVisit},
        {"070 luck failed", evt_070_smallshrine, {}, 10, 2, 0, 0, 0, 0, 5, 0, Grant::kNone, After::kVisit},
        {"090 knowledge", evt_090_restingplace, {}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kSpell, After::kVisit},
        {"090 knowledge failed", evt_090_restingplace, {}, 10, 1, 0, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"090 story", evt_090_restingplace, {}, 3, 2, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"090 the hermit", evt_090_restingplace, {{"ally_hermit", 1}}, 3, 3, -1, 0, 0, 0, -5, 0, Grant::kNone,
         After::kVisit},
        {"090 no hermit", evt_090_restingplace, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"094 knowledge", evt_094_whitesands, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"094 knowledge failed", evt_094_whitesands, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"094 a steak knife", evt_094_whitesands, {{"item_steakknife", 1}}, 3, 2, -1, 0, 3, 0, 0, 0, Grant::kNone,
         After::kVisit},
        {"094 no knife", evt_094_whitesands, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"110 charisma", evt_110_petrifiedforest, {}, 3, 1, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"110 charisma failed", evt_110_petrifiedforest, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"110 story", evt_110_petrifiedforest, {}, 3, 2, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"131 charisma", evt_131_huntingparty, {}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"131 charisma failed", evt_131_huntingparty, {}, 10, 1, 0, 0, -2, 0, 0, 0, kTreatment, After::kVisit},
        {"131 dexterity", evt_131_huntingparty, {}, 3, 2, 1, 8, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"131 dexterity failed", evt_131_huntingparty, {}, 10, 2, 0, 0, 0, 0, 0, 0, Grant::kInjury, After::kVisit},
        {"136 before the rumour", evt_136_bloodysweater, {}, 3, 1, -1, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"136 story", evt_136_bloodysweater, {{"ruduzi_unlock", 1}}, 3, 1, -1, 0, 0, -2, 0, 0, Grant::kNone,
         After::kVisit},
        {"136 outdoorsman", evt_136_bloodysweater, {{"ruduzi_unlock", 1}, {"upgrade_outdoorsman", 1}}, 3, 2, -1, 10, 0,
         0, 0, 0, Grant::kNone, After::kVisit},
        {"136 no perk", evt_136_bloodysweater, {{"ruduzi_unlock", 1}}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone,
         After::kStays},
        {"142 knowledge", evt_142_lostforest, {}, 3, 1, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"142 knowledge failed", evt_142_lostforest, {}, 10, 1, 0, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"142 a compass", evt_142_lostforest, {{"item_compass", 1}}, 3, 2, -1, 0, 0, 2, 0, 0, Grant::kNone,
         After::kVisit},
        {"142 no compass", evt_142_lostforest, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        // The seaside.
        {"019 one press", evt_019_airforce, {}, 3, 1, -1, 0, 0, 2, 4, 0, Grant::kNone, After::kVisit},
        {"035 strength", evt_035_iceup, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"035 strength failed", evt_035_iceup, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"035 arcane grasp", evt_035_iceup, {{"upgrade_arcanegrasp", 1}}, 3, 2, -1, 20, 0, 0, 2, 0, Grant::kNone,
         After::kVisit},
        {"035 no perk", evt_035_iceup, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"039 one press", evt_039_invisiblewatcher, {}, 3, 1, -1, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"040 one press", evt_040_lighthouserumor, {}, 3, 1, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit, 0,
         {"ending_ufo", 1}},
        {"042 one press", evt_042_faceinthewindow, {}, 3, 1, -1, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"047 strength", evt_047_citydocks, {}, 3, 1, 1, 5, 0, 0, 0, 2, Grant::kNone, After::kVisit},
        {"047 strength failed", evt_047_citydocks, {}, 10, 1, 0, 0, 0, 0, 0, 1, Grant::kNone, After::kVisit},
        {"047 charisma", evt_047_citydocks, {}, 3, 2, 1, 0, 0, 0, 0, 0, Grant::kAlly, After::kVisit, 0,
         {"ally_queue", 1}},
        {"047 charisma failed", evt_047_citydocks, {}, 10, 2, 0, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"047 story", evt_047_citydocks, {}, 3, 3, -1, 0, 0, 2, 0, 0, Grant::kNone, After::kVisit},
        {"052 charisma", evt_052_oldfishermen, {}, 3, 1, 1, 5, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"052 charisma failed", evt_052_oldfishermen, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"052 a coin", evt_052_oldfishermen, {{"funds", 1}}, 3, 2, -1, 5, 0, 0, 0, -1, Grant::kNone, After::kVisit},
        {"052 no coin", evt_052_oldfishermen, {}, 3, 2, -1, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"087 the statuette", evt_087_eldritchstatuette, {}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0,
         {"house_statue", 1}},
        {"087 marked but open", evt_087_eldritchstatuette, {}, 3, 2, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"087 strength failed", evt_087_eldritchstatuette, {}, 10, 2, 0, 0, 0, 0, 0, 0, kCurse, After::kVisit},
        {"089 one press", evt_089_waves, {}, 3, 1, -1, 0, 0, 1, 0, 0, Grant::kNone, After::kVisit},
        {"095 charisma", evt_095_cliffsideritual, {}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"095 charisma failed", evt_095_cliffsideritual, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"095 story", evt_095_cliffsideritual, {}, 3, 2, -1, 0, 0, -2, -2, 0, Grant::kNone, After::kVisit},
        {"095 fast hands", evt_095_cliffsideritual, {{"upgrade_fasthands", 1}}, 3, 3, -1, 0, 0, 0, -5, 0,
         Grant::kNone, After::kVisit},
        {"095 no perk", evt_095_cliffsideritual, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"105 dexterity", evt_105_crabfeast, {}, 3, 1, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"105 dexterity failed", evt_105_crabfeast, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"105 story", evt_105_crabfeast, {}, 3, 2, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"132 luck", evt_132_crimescene, {}, 3, 1, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"132 luck failed", evt_132_crimescene, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"132 perception", evt_132_crimescene, {}, 3, 2, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"132 perception failed", evt_132_crimescene, {}, 10, 2, 0, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"141 strength", evt_141_dailycatch, {}, 3, 1, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"141 strength failed", evt_141_dailycatch, {}, 10, 1, 0, 0, -1, -1, 0, 0, Grant::kNone, After::kVisit},
        {"141 story", evt_141_dailycatch, {}, 3, 2, -1, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"141 core strength", evt_141_dailycatch, {{"upgrade_corestrength", 1}}, 3, 3, -1, 0, 2, 0, 0, 0,
         Grant::kNone, After::kVisit},
        {"141 no perk", evt_141_dailycatch, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
    };
    // clang-format on
    PlayOutcomes(rows);
}

// The threat of the place raises the die and the losses: the forest at its top level adds 2 to
// the die and 1 to each _ext loss; the strange lights stand outside every threat, the air force
// takes the school's.
TEST_F(ForestSeasideEventsTest, TheCardsThreats) {
    using namespace card_objects;
    struct Case {
        int32_t card;
        int place, level;
        double skill, penalty;
    };
    const Case cases[] = {
        {evt_049_campsite, 5, 3, 2, 1}, {evt_049_campsite, 5, 1, 1, 0}, {evt_057_strangelights, 5, 3, 0, 0},
        {evt_019_airforce, 4, 3, 0, 0}, {evt_019_airforce, 3, 2, 1, 1}, {evt_132_crimescene, 4, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        SetThreat(0);
        ZVGlobal(g_VAR_map_threat)[c.place] = c.level;
        CInstance* card = Deal(c.card);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(CardVar(card, "threat_skill_mod"), c.skill);
        EXPECT_EQ(CardVar(card, "threat_penalty_mod"), c.penalty);
        Remove(card);
        play.Step();
    }
    SetThreat(0);
    // With the forest at its top level a luck of 5 fails the die 4 (4 + 2 > 5) and costs 2 + 1.
    ZVGlobal(g_VAR_map_threat)[5] = 3;
    CInstance* camp = Deal(evt_049_campsite, 4);
    play.Step(3);
    const double body = Global("body");
    PressOption(camp, 1);
    EXPECT_EQ(CardVar(camp, "passed"), 0);
    EXPECT_EQ(Global("body") - body, -3);
}

// TRAPPED DOG: a passed luck test brings one of the three dogs, the first of their list once
// shuffled: one seed always brings the same dog, and seeds enough bring each of them.
TEST_F(ForestSeasideEventsTest, TheTrappedDogBringsOneOfThreeDogs) {
    const std::set<std::string> kDogs = {Row("ally05", 0), Row("ally09", 0), Row("ally12", 0)};
    // The dog the card brings after the seed `seed`.
    auto dogAfter = [&](uint32_t seed) -> std::string {
        for (CInstance* panel : play.Instances(game_objects::o_perk_small)) Remove(panel);
        play.Step();
        play.Seed(seed);
        CInstance* card = Deal(card_objects::evt_054_trappeddog, 3);
        play.Step(3);
        PressOption(card, 1);
        std::vector<CInstance*> panels = play.Instances(game_objects::o_perk_small);
        Remove(card);
        if (panels.size() != 1) return "<" + std::to_string(panels.size()) + " panels>";
        return Text(play.Var(panels[0], "spell_name"));
    };
    std::set<std::string> met;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        const std::string dog = dogAfter(seed);
        EXPECT_TRUE(kDogs.count(dog)) << dog;
        EXPECT_EQ(dogAfter(seed), dog) << "seed " << seed << " brings one dog";
        met.insert(dog);
    }
    EXPECT_EQ(met, kDogs);
}

// STRANGE LIGHTS: the first press shows what the lights were (their text under no stat heading, a
// new picture, the plain continue label) and takes nothing; the second ends the run in the dog's
// ending, without dealing another card.
TEST_F(ForestSeasideEventsTest, TheStrangeLightsEndTheRunOnTheSecondPress) {
    CInstance* card = Deal(card_objects::evt_057_strangelights, 3);
    play.Step(3);
    EXPECT_EQ(Label(card, 1), Row("evt057", 2));
    const double doom = Global("doom"), sanity = Global("sanity"), body = Global("body");
    Press(255, 248);
    play.Step();
    EXPECT_TRUE(Alive(card));
    EXPECT_EQ(Text(play.Var(card, "event_flavor")), Row("evt057", 3));
    EXPECT_EQ(Number(play.Var(card, "aimage")[0]), 30) << "the lights' picture";
    EXPECT_EQ(Label(card, 1), Row("evt_resolve", 0));
    EXPECT_TRUE(play.Instances(game_objects::ending_dog).empty());
    play.Step(2);
    Press(255, 248);
    play.Step();
    EXPECT_FALSE(Alive(card));
    EXPECT_EQ(play.Instances(game_objects::ending_dog).size(), 1u);
    EXPECT_TRUE(play.Instances(game_objects::o_card_map).empty()) << "no visit's screen, no next card";
    EXPECT_EQ(Global("doom"), doom);
    EXPECT_EQ(Global("sanity"), sanity);
    EXPECT_EQ(Global("body"), body);
}

// BLOODY SWEATER: before the rumour its single button is the option, whose outcome then relabels
// it as the continue button; the achievement comes with the first success of the outdoorsman's
// option only.
TEST_F(ForestSeasideEventsTest, TheBloodySweatersButtonAndAchievement) {
    CInstance* alone = Deal(card_objects::evt_136_bloodysweater, 3);
    play.Step(3);
    EXPECT_EQ(CardVar(alone, "event_choices"), 1);
    EXPECT_EQ(Label(alone, 1), Row("evt136", 2));
    Press(255, 248);
    play.Step();
    EXPECT_TRUE(Alive(alone)) << "the first press is the option";
    EXPECT_EQ(Text(play.Var(alone, "event_flavor")), Row("evt136", 5));
    Remove(alone);
    play.SetGlobal("ruduzi_unlock", ZVRValue(true));
    play.SetGlobal("upgrade_outdoorsman", ZVRValue(1));
    for (int met = 0; met < 2; ++met) {
        SCOPED_TRACE(met);
        for (CInstance* map : play.Instances(game_objects::o_card_map)) Remove(map);
        play.Step();
        CInstance* card = Deal(card_objects::evt_136_bloodysweater, 3);
        play.Step(3);
        ASSERT_EQ(CardVar(card, "event_choices"), 2);
        EXPECT_EQ(Label(card, 2), Row("evt136", 3));
        const size_t lines = play.Instances(game_objects::o_popup).size();
        const double experience = Global("experience");
        PressOption(card, 2);
        EXPECT_EQ(Global("experience") - experience, 10);
        EXPECT_EQ(Text(play.GlobalAt("achiev", 10, 3)), "yes");
        EXPECT_EQ(play.Instances(game_objects::o_popup).size() - lines, met == 0 ? 1u : 0u)
            << "the unlock's line once";
        Remove(card);
    }
}

// FOREST WATCHER: with the park ranger, his rifle; every panel of the ranger goes, the other
// companions stay.
TEST_F(ForestSeasideEventsTest, TheForestWatcherTakesEveryRanger) {
    const std::string ranger = Row("ally08", 0), hermit = Row("ally07", 0);
    for (const std::string& name : {ranger, ranger, hermit}) {
        CInstance* panel = CreateInstance(play, 569, 0, game_objects::o_perk_small);
        play.SetVar(panel, "spell_name", ZVString(name));
    }
    play.SetGlobal("ally_vudor", ZVRValue(2));
    play.Step();
    CInstance* card = Deal(card_objects::evt_066_forestwatcher, 3);
    play.Step(3);
    ASSERT_EQ(CardVar(card, "event_choices"), 3);
    EXPECT_EQ(Label(card, 3), Row("evt066", 5));
    const size_t items = play.Instances(game_objects::o_item_small).size();
    PressOption(card, 3);
    play.Step();
    std::vector<std::string> left;
    for (CInstance* panel : play.Instances(game_objects::o_perk_small))
        left.push_back(Text(play.Var(panel, "spell_name")));
    EXPECT_EQ(left, std::vector<std::string>{hermit});
    ASSERT_EQ(play.Instances(game_objects::o_item_small).size(), items + 1);
    EXPECT_EQ(Text(play.Var(play.Instances(game_objects::o_item_small).back(), "spell_name")),
              Row("trnsl_huntingrifle", 0));
}
