// The school and hospital decks' event cards as a player meets them in a run: each dealt, pressed
// at its buttons' places, through its outcome to its continue button and what that leads to; the
// outcomes of their options; the scenes with handlers of their own.
#include <string>
#include <vector>

#include "tests/game/drawn_calls.h"
#include "tests/game/event_run.h"

using SchoolEventsTest = EventRunTest;

// Every card of the two decks, dealt as the deck deals it, reaches its continue button from its
// first option; the continue press ends it and leads where the option's outcome says: back to the
// visit's screen (the map card), to the otherworld's next card, or into a fight.
TEST_F(SchoolEventsTest, EveryCardReachesItsContinueButtonAndLeadsOn) {
    using namespace card_objects;
    const Sweep cards[] = {
        {evt_006_oldnewspapers, 1, After::kVisit, 0},
        {evt_015_paranoidpatient, 1, After::kVisit, 0},
        {evt_016_schoolbathroom, 1, After::kFight, nenm_013_toiletghost},
        {evt_022_psychward, 1, After::kVisit, 0},
        {evt_027_blacksludge, 1, After::kVisit, 0},
        {evt_028_trophycase, 2, After::kVisit, 0},
        {evt_029_noneuclidan, 1, After::kVisit, 0},
        {evt_030_computerroom, 2, After::kVisit, 0},
        {evt_044_elevatorride, 1, After::kVisit, 0},
        {evt_045_schoolkitchen, 3, After::kVisit, 0},
        {evt_050_mortuaryblues, 3, After::kFight, nenm_032_janedoe},
        {evt_056_emptycorridororisit, 1, After::kVisit, 0},
        {evt_062_artclass, 1, After::kVisit, 0},
        {evt_067_therapy, 2, After::kVisit, 0},
        {evt_068_pool, 1, After::kFight, nenm_011_bloatedswimmer},
        {evt_072_halfopen, 1, After::kOtherworld, 0},
        {evt_077_arttherapy, 1, After::kVisit, 0},
        {evt_081_smog, 1, After::kVisit, 0},
        {evt_082_anatomyclass, 1, After::kVisit, 0},
        {evt_083_therewasahole, 3, After::kVisit, 0},
        {evt_085_sculptures, 1, After::kFight, nenm_005_headlessstudent},
        {evt_092_stubbornreceptionist, 1, After::kVisit, 0},
        {evt_099_substituteteacher, 1, After::kVisit, 0},
        {evt_100_sleepingnurse, 3, After::kVisit, 0},
        {evt_102_deadmansfloat, 1, After::kFight, nenm_028_bloatedteacher},
        {evt_104_gymdoll, 1, After::kVisit, 0},
        {evt_108_sunsetbreak, 2, After::kVisit, 0},
        {evt_133_blooddrive, 2, After::kVisit, 0},
        {evt_139_finalbase, 1, After::kVisit, 0},
        {evt_140_casted, 1, After::kVisit, 0},
    };
    PlaySweep(cards);
}

// One row per option of the two decks' cards: the run state the card is dealt in, the die, the
// button pressed; then whether the test passed, what changed of experience, STAMINA, REASON, doom
// and funds (over the option and its continue press), the card granted and what the continue
// button leads to. The stats are 5, every threat level 0, so no test or loss is modified; a test
// that must fail whatever the die shows (the cards that roll afresh) is made under backstory 4.
TEST_F(SchoolEventsTest, EveryOptionsOutcome) {
    using namespace card_objects;
    // clang-format off
    const Outcome rows[] = {
        {"015 charm", evt_015_paranoidpatient, {}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kAlly, After::kVisit, 0},
        {"015 charm failed", evt_015_paranoidpatient, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"015 paranoid", evt_015_paranoidpatient, {{"status_paranoia", 1}}, 3, 2, -1, 0, 0, 0, 2, 0, Grant::kAlly,
         After::kVisit, 0},
        {"015 locked", evt_015_paranoidpatient, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays, 0},
        {"022 ward", evt_022_psychward, {}, 3, 1, -1, 0, 0, 0, 4, 0, Grant::kNone, After::kVisit, 0},
        {"022 arcane", evt_022_psychward, {{"upgrade_arcanegrasp", 1}}, 3, 2, -1, 0, 0, 0, -2, 0, Grant::kNone,
         After::kVisit, 0},
        {"022 locked", evt_022_psychward, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays, 0},
        {"044 lucky", evt_044_elevatorride, {{"luck", 12}}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"044 unlucky", evt_044_elevatorride, {{"luck", 0}}, 3, 1, -1, 0, 0, -3, 0, 0, Grant::kNone, After::kVisit,
         0},
        {"050 charisma", evt_050_mortuaryblues, {}, 3, 1, 1, 0, 0, 2, 0, 0, Grant::kNone, After::kVisit, 0},
        {"050 charisma failed", evt_050_mortuaryblues, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit, 0},
        {"050 perception", evt_050_mortuaryblues, {}, 3, 2, 1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit, 0},
        {"050 perception failed", evt_050_mortuaryblues, {}, 10, 2, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit,
         0},
        {"050 Jane Doe", evt_050_mortuaryblues, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kFight,
         nenm_032_janedoe},
        {"067 luck", evt_067_therapy, {}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"067 luck failed", evt_067_therapy, {}, 10, 1, 0, 0, 0, 0, 0, 0, Grant::kInjury, After::kVisit, 0},
        {"067 story", evt_067_therapy, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"077 one press", evt_077_arttherapy, {}, 3, 1, -1, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit, 0},
        {"100 dexterity", evt_100_sleepingnurse, {{"dexterity", 12}}, 3, 1, 1, 10, 0, 0, 0, 0, Grant::kNone,
         After::kVisit, 0},
        {"100 dexterity failed", evt_100_sleepingnurse, {{"backstory", 4}}, 3, 1, 0, 0, 0, -1, 0, 0, Grant::kNone,
         After::kVisit, 0},
        {"100 wake", evt_100_sleepingnurse, {}, 3, 2, -1, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit, 0},
        {"100 sneak", evt_100_sleepingnurse, {}, 3, 3, -1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"100 first aid", evt_100_sleepingnurse, {{"upgrade_firstaid", 1}}, 3, 4, -1, 10, 0, 0, 0, 0, Grant::kNone,
         After::kVisit, 0},
        {"100 locked", evt_100_sleepingnurse, {}, 3, 4, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays, 0},
        {"108 watch", evt_108_sunsetbreak, {}, 3, 1, -1, 10, 0, -2, 0, 0, Grant::kNone, After::kVisit, 0},
        {"108 rest", evt_108_sunsetbreak, {}, 3, 2, -1, 0, 0, 1, 0, 0, Grant::kNone, After::kVisit, 0},
        {"133 luck", evt_133_blooddrive, {}, 3, 1, 1, 0, -2, 0, -3, 0, Grant::kNone, After::kVisit, 0},
        {"133 luck failed", evt_133_blooddrive, {}, 10, 1, 0, 0, -3, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"133 story", evt_133_blooddrive, {}, 3, 2, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit, 0},
        {"140 dexterity", evt_140_casted, {}, 3, 1, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"140 dexterity failed", evt_140_casted, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"140 anatomy", evt_140_casted, {{"upgrade_anatomyclass", 1}}, 3, 2, -1, 0, 0, 0, -2, 0, Grant::kNone,
         After::kVisit, 0},
        {"006 knowledge", evt_006_oldnewspapers, {}, 3, 1, 1, 10, 0, 0, -3, 0, Grant::kNone, After::kVisit, 0},
        {"006 knowledge is one below", evt_006_oldnewspapers, {}, 5, 1, 0, 0, 0, 0, 5, 0, Grant::kNone,
         After::kVisit, 0},
        {"006 story", evt_006_oldnewspapers, {}, 3, 2, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"006 marked acts", evt_006_oldnewspapers, {}, 3, 3, -1, 0, 0, -2, -5, 0, Grant::kNone, After::kVisit, 0},
        {"016 toilet ghost", evt_016_schoolbathroom, {}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kFight,
         nenm_013_toiletghost},
        {"016 story", evt_016_schoolbathroom, {}, 3, 2, -1, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit, 0},
        {"016 holy candle", evt_016_schoolbathroom, {{"item_holycandle", 1}}, 3, 3, -1, 0, 0, 0, -3, 0, Grant::kNone,
         After::kVisit, 0},
        {"016 locked", evt_016_schoolbathroom, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays, 0},
        {"027 touch", evt_027_blacksludge, {}, 3, 1, -1, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit, 0},
        {"027 perception", evt_027_blacksludge, {}, 3, 2, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"027 perception failed", evt_027_blacksludge, {}, 10, 2, 0, 0, 0, 0, 0, 0, Grant::kInjury, After::kVisit,
         0},
        {"027 locked", evt_027_blacksludge, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays, 0},
        {"028 luck", evt_028_trophycase, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"028 luck failed", evt_028_trophycase, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit, 0},
        {"028 coin", evt_028_trophycase, {}, 3, 2, -1, 0, -1, 0, 0, 1, Grant::kNone, After::kVisit, 0},
        {"028 goblet without a key card", evt_028_trophycase, {{"item_tinykey", 1}}, 3, 3, -1, 0, 0, 0, 0, 0,
         Grant::kItem, After::kVisit, 0},
        {"045 perception", evt_045_schoolkitchen, {}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit, 0},
        {"045 perception failed", evt_045_schoolkitchen, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit,
         0},
        {"045 knowledge", evt_045_schoolkitchen, {}, 3, 2, 1, 0, 2, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"045 knowledge failed", evt_045_schoolkitchen, {}, 10, 2, 0, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"045 story", evt_045_schoolkitchen, {}, 3, 3, -1, 0, 0, -3, 0, 0, Grant::kNone, After::kVisit, 0},
        {"056 one press", evt_056_emptycorridororisit, {}, 3, 1, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit,
         0},
        {"030 story", evt_030_computerroom, {}, 3, 2, -1, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"062 story", evt_062_artclass, {}, 3, 1, -1, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"062 art knowledge", evt_062_artclass, {{"upgrade_artknowledge", 1}}, 3, 2, -1, 0, 0, 0, 0, 1,
         Grant::kNone, After::kVisit, 0},
        {"062 locked", evt_062_artclass, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays, 0},
        // The otherworld's deal costs its doom, and the card it deals gives its set-up's experience.
        {"072 through", evt_072_halfopen, {}, 3, 1, -1, 2, 0, 0, 1, 0, Grant::kNone, After::kOtherworld, 0},
        {"072 away", evt_072_halfopen, {}, 3, 2, -1, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"083 look", evt_083_therewasahole, {}, 3, 1, -1, 20, 0, -4, 0, 0, Grant::kNone, After::kVisit, 0},
        {"083 book", evt_083_therewasahole, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit, 0},
        {"083 spell", evt_083_therewasahole, {}, 3, 3, -1, 0, -2, -2, 0, 0, Grant::kSpell, After::kVisit, 0},
        {"085 headless student", evt_085_sculptures, {}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kFight,
         nenm_005_headlessstudent},
        {"085 mask", evt_085_sculptures, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit, 0},
        {"092 charisma", evt_092_stubbornreceptionist, {}, 3, 1, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"092 charisma failed", evt_092_stubbornreceptionist, {}, 10, 1, 0, 0, 0, 0, 2, 0, Grant::kNone,
         After::kVisit, 0},
        {"092 Kazumi", evt_092_stubbornreceptionist, {{"ally_kazumi", 1}}, 3, 2, -1, 20, 0, 0, 0, 0, Grant::kNone,
         After::kVisit, 0},
        {"139 perception", evt_139_finalbase, {}, 3, 1, 1, 0, 0, 0, -2, 0, Grant::kNone, After::kVisit, 0},
        {"139 perception failed", evt_139_finalbase, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit, 0},
        {"139 looting", evt_139_finalbase, {{"upgrade_looting", 1}}, 3, 2, -1, 0, 0, 0, 0, 2, Grant::kNone,
         After::kVisit, 0},
        {"029 story", evt_029_noneuclidan, {}, 3, 1, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit, 0},
        {"029 Ikumi", evt_029_noneuclidan, {{"ally_ikumi", 1}}, 3, 2, -1, 0, 0, 1, 0, 0, Grant::kNone, After::kVisit,
         0},
        {"029 locked", evt_029_noneuclidan, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays, 0},
        {"068 bloated swimmer", evt_068_pool, {}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kFight,
         nenm_011_bloatedswimmer},
        {"068 coins", evt_068_pool, {}, 3, 2, -1, 0, 0, 0, 0, 2, Grant::kNone, After::kVisit, 0},
        {"068 float", evt_068_pool, {}, 3, 3, -1, 0, 0, 1, 0, 0, Grant::kNone, After::kVisit, 0},
        {"081 perception", evt_081_smog, {}, 3, 1, 1, 8, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"081 perception failed", evt_081_smog, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"081 dexterity failed", evt_081_smog, {}, 10, 2, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit, 0},
        {"082 one press", evt_082_anatomyclass, {}, 3, 1, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"102 bloated teacher", evt_102_deadmansfloat, {}, 3, 1, -1, 0, 0, 0, 1, 0, Grant::kNone, After::kFight,
         nenm_028_bloatedteacher},
        {"104 doll", evt_104_gymdoll, {}, 3, 1, -1, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit, 0},
        {"104 anatomy", evt_104_gymdoll, {{"upgrade_anatomyclass", 1}}, 3, 2, -1, 0, 0, 2, 0, 0, Grant::kNone,
         After::kVisit, 0},
        {"099 luck", evt_099_substituteteacher, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0},
        {"099 luck failed", evt_099_substituteteacher, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit, 0},
    };
    // clang-format on
    PlayOutcomes(rows);
}

// SUBSTITUTE TEACHER: the story option changes the scene once (curtain, twenty glitches over one
// region, the turning figure, 2 reason) and stays as the marked second option; a second press on it
// does nothing, and the luck test still ends the card.
TEST_F(SchoolEventsTest, TheSubstituteTeachersSceneChangesOnce) {
    CInstance* card = Deal(card_objects::evt_099_substituteteacher, 3);
    play.Step(4);
    EXPECT_EQ(CardVar(card, "angle"), 2) << "half a degree a step from its creation";
    EXPECT_EQ(CardVar(card, "trigger"), 0);
    const double sanity = Global("sanity");
    Press(380, 248);
    std::vector<CInstance*> glitches = play.Instances(game_objects::o_glitch);
    ASSERT_EQ(glitches.size(), 20u);
    for (CInstance* glitch : glitches)
        EXPECT_EQ(Number(play.Var(glitch, "target")), Number(play.Var(glitches[0], "target")))
            << "one region";
    play.Step();
    EXPECT_EQ(Global("sanity") - sanity, -2);
    EXPECT_EQ(CardVar(card, "trigger"), 1) << "the figure shows";
    EXPECT_EQ(CardVar(card, "event_choices"), 5);
    EXPECT_EQ(Label(card, 1), Row("evt099", 2));
    EXPECT_EQ(Label(card, 2), Row("evt099", 7));
    EXPECT_EQ(Text(play.Var(card, "event_flavor")), Row("evt099", 4)) << "no stat heading";
    play.Step(2);
    PressOption(card, 2);
    EXPECT_EQ(Global("sanity") - sanity, -2) << "the second press costs nothing";
    EXPECT_EQ(CardVar(card, "event_choices"), 5);
    const double experience = Global("experience");
    play.SetVar(card, "roll", ZVRValue(3));
    PressOption(card, 1);
    EXPECT_EQ(CardVar(card, "event_choices"), 1);
    EXPECT_EQ(Global("experience") - experience, 5);
    EXPECT_EQ(CardVar(card, "trigger"), 1) << "the figure stays";
}

// PARK GUEST: nothing but the pointer's pass over the spot starts the scene; the figure comes
// nearer for 143 steps and rises for 34 more, then the shock; a press on the card ends it, or the
// shock's alarm 60 steps later: 2 reason, without the threat's penalty, and the visit's screen back.
TEST_F(SchoolEventsTest, TheParkGuestsScene) {
    struct Case {
        bool pressed;
    };
    for (const Case& c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.pressed ? "pressed" : "by itself");
        for (CInstance* map : play.Instances(game_objects::o_card_map)) Remove(map);
        ZVGlobal(g_VAR_map_threat)[2] = 3;
        for (const char* global : {"body", "sanity"}) play.SetGlobal(global, ZVRValue(10));
        CInstance* card = Deal(card_objects::evt_086_parkguest);
        EXPECT_EQ(Text(play.Var(card, "event_flavor")), "");
        play.Step(3);
        Press(0, 150);
        play.MoveMouseInRoom(155, 160);
        play.Step(3);
        play.MoveMouseInRoom(166, 147);
        play.Step(3);
        EXPECT_EQ(CardVar(card, "progres"), 0) << "presses and the spot's edges start nothing";
        play.MoveMouseInRoom(156, 148);
        play.Step();
        EXPECT_EQ(CardVar(card, "progres"), 1);
        play.MoveMouseInRoom(400, 40);
        EXPECT_EQ(play.StepUntil([&] { return CardVar(card, "progres") == 2; }, 300), 143);
        EXPECT_EQ(play.StepUntil([&] { return CardVar(card, "progres") == 3; }, 100), 33);
        EXPECT_EQ(play.Instances(game_objects::o_splatter).size(), 1u);
        EXPECT_EQ(CardVar(card, "hh"), 3);
        const double sanity = Global("sanity");
        if (c.pressed) {
            Press(0, 150);  // on the card's shape: the development picture is a frame
        } else {
            play.Step(59);
            EXPECT_EQ(Global("sanity"), sanity);
            play.Step();
        }
        EXPECT_EQ(Global("sanity") - sanity, -2);
        play.Step();
        EXPECT_FALSE(Alive(card));
        EXPECT_EQ(play.Instances(game_objects::o_card_map).size(), 1u);
    }
}

// The scenes' own timers: 082's picture between frames 112 and 113, each held 15, 20 or 25 steps,
// the first change to 113; 029's wave phase growing 0.06 a step.
TEST_F(SchoolEventsTest, TheScenesTimers) {
    CInstance* anatomy = Deal(card_objects::evt_082_anatomyclass);
    EXPECT_EQ(Number(play.Var(anatomy, "aimage")[0]), 112);
    const int first = play.StepUntil([&] { return Number(play.Var(anatomy, "aimage")[0]) == 113; }, 30);
    EXPECT_TRUE(first == 15 || first == 20 || first == 25) << first;
    EXPECT_EQ(CardVar(anatomy, "event_image"), 113);
    const int second = play.StepUntil([&] { return Number(play.Var(anatomy, "aimage")[0]) == 112; }, 30);
    EXPECT_TRUE(second == 15 || second == 20 || second == 25) << second;
    Remove(anatomy);
    CInstance* euclid = Deal(card_objects::evt_029_noneuclidan);
    play.Step(10);
    EXPECT_NEAR(CardVar(euclid, "sinus"), 0.6, 1e-9);
}

// The item exchanges: 027 makes one of two empty bottles a bottle of sludge; 028 takes every tiny
// key for the goblet.
TEST_F(SchoolEventsTest, TheItemExchanges) {
    struct Case {
        int32_t card, held, given;
        const char *heldName, *givenName;
        int kept;
    };
    using namespace card_objects;
    const Case cases[] = {
        {evt_027_blacksludge, itm_035_emptybottle, itm_036_bottlesludge, "trnsl_emptybottle",
         "trnsl_bottlesludge", 1},
        {evt_028_trophycase, itm_072_tinykey, itm_073_goblet, "trnsl_tinykey", "trnsl_goblet", 0},
    };
    for (const Case& c : cases) {
        for (CInstance* row : play.Instances(game_objects::o_item_small)) Remove(row);
        play.Step();
        for (int n = 0; n < 2; ++n) RunScript(vql_Script_newcard_item, screen, {ZVRValue(c.held)});
        play.Step();
        CInstance* card = Deal(c.card);
        play.Step(3);
        ASSERT_EQ(CardVar(card, "event_choices"), 3) << "the option is open";
        PressOption(card, 3);
        play.Step();
        int held = 0, given = 0;
        for (CInstance* row : play.Instances(game_objects::o_item_small)) {
            held += Text(play.Var(row, "spell_name")) == Row(c.heldName, 0);
            given += Text(play.Var(row, "spell_name")) == Row(c.givenName, 0);
        }
        EXPECT_EQ(held, c.kept) << c.heldName;
        EXPECT_EQ(given, 1) << c.givenName;
        Remove(card);
    }
}

// One investigation as a player makes it, on the hospital: the map card's hospital cell, then
// "investigate"; the overlay's deal opens the card, which cost the gaze's doom, the deal's and the
// top threat level's; the one-press card's only button continues at once and costs 2 reason and
// the threat's penalty, with no outcome shown; back on the map card, the next investigation deals
// the deck's next card.
TEST_F(SchoolEventsTest, OneInvestigationEndToEnd) {
    using namespace card_objects;
    ZVGlobal(g_VAR_map_threat)[3] = 3;
    ASSERT_NE(ReturnToMysteryPlace(), nullptr);
    play.SetGlobal("ygothaeg_gaze", ZVRValue(4));  // the old god's gaze rests on the hospital
    // A seed under which the deal's extra draws (the old god's deck, the global deck) pass; the
    // second deal is made under it too.
    play.Seed(5);
    const double doom = Global("doom"), sanity = Global("sanity");
    CInstance* card = Investigate(3, evt_077_arttherapy);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Global("doom") - doom, 2 + 1 + 1) << "the gaze, the deal, the top threat level";
    EXPECT_EQ(CardVar(card, "threat_penalty_mod"), 1);
    play.Step(3);
    const std::string body = Text(play.Var(card, "event_flavor"));
    Press(130, 250);
    // The one-press card continues at once; while it stands it shows no outcome.
    if (Alive(card)) {
        EXPECT_EQ(Text(play.Var(card, "event_flavor")), body) << "no outcome is shown";
    }
    EXPECT_EQ(Global("sanity") - sanity, -2 - 1);
    play.Step(2);
    EXPECT_FALSE(Alive(card));
    ASSERT_TRUE(
        WaitFor([&] { return play.Find(game_objects::o_card_map) != nullptr && Global("warstwa") == 1; },
                "the visit's screen back"));
    play.Seed(5);
    EXPECT_NE(Investigate(3, evt_044_elevatorride), nullptr) << "the deck's next card";
}

// The card's number in the window's corner, as a school investigation deals it: "E", the event's
// own number (not padded) over the count of event cards, right-aligned at (501, 276), and the
// count alone a pixel to its left.
TEST_F(SchoolEventsTest, TheCardNumberLabel) {
    using namespace card_objects;
    struct Case {
        int32_t card;
        const char* label;
    };
    const Case cases[] = {{evt_006_oldnewspapers, "E6/180"}, {evt_104_gymdoll, "E104/180"}};
    ASSERT_EQ(Global("eventcards"), 180);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        for (int32_t object : {game_objects::o_card_map, game_objects::o_curtain_big})
            for (CInstance* instance : play.Instances(object)) Remove(instance);
        ASSERT_NE(ReturnToMysteryPlace(), nullptr);
        CInstance* card = Investigate(2, c.card);
        ASSERT_NE(card, nullptr);
        play.Step(3);
        DrawnCalls drawn({"draw_text_ext"});
        drawn.From(card);
        play.Step();
        EXPECT_EQ(drawn.TextAt(501, 276), c.label);
        EXPECT_EQ(drawn.TextAt(500, 276), "180");
        Remove(card);
    }
}
