// The old gods' decks' event cards, the global deck's, the otherworld's and the mysteries' own
// events as a player meets them in a run: every card to its continue button and what that leads
// to, the outcomes of their options, and the otherworld's screen: its introduction, which a press
// only ends, and its music, which comes back however the card ends.
#include <string>
#include <vector>

#include "game/events_otherworld/events_otherworld.h"
#include "tests/game/event_run.h"

// Plays event cards in a running game and checks what they leave behind. Two tests hand tables to
// the fixture's PlaySweep and PlayOutcomes; the others deal cards themselves with Deal, step the
// game on, and press through them with PlayThrough or single PressOption calls. The game's globals
// and instances are the state they share: a test sets the globals a card reads before it deals
// that card, and the counter and vessel tests also clear what the last card left before the next
// deal. The two static helpers ask the sound builtins about the music, which the introduction test
// compares as a card opens, plays on and ends.
class OtherworldEventsTest : public EventRunTest {
protected:
    // The sound builtin's reading of `sound` (a resource or a playing instance).
    static double SoundValue(const char* builtin, double sound) {
        // The sound goes in as a number and the answer comes back as one, so the same helper reads
        // a gain or a pitch; the builtin's name picks which.
        return Number(CallBuiltinKept(builtin, {ZVRValue(sound)}));
    }
    // Kept apart from SoundValue because the builtin answers with a truth value, which ZVBool
    // turns into a C++ bool for EXPECT_TRUE and EXPECT_FALSE.
    static bool Playing(double sound) {
        return ZVBool(ZVRValue(CallBuiltinKept("audio_is_playing", {ZVRValue(sound)})));
    }
};

// Every card, dealt as its deck deals it, reaches its continue button; the continue press ends it
// and leads back to the visit's screen, or, for the crumbling reality's second option, to the
// otherworld's next card; no script error on the way.
TEST_F(OtherworldEventsTest, EveryCardReachesItsContinueButtonAndLeadsOn) {
    using namespace card_objects;
    // Each row is the card, the button pressed on it, and where the continue press must lead. The
    // button matters where options end differently: the crumbling reality is played with button 2,
    // the one that goes on to the otherworld, while its buttons 1 and 3 lead back to the visit, as
    // their rows in the outcome table show.
    const Sweep cards[] = {
        {evt_058_treacherousreflection, 1, After::kVisit},
        {evt_080_desperatesolution, 1, After::kVisit},
        {evt_111_agentsofgoizo, 1, After::kVisit},
        {evt_059_scorchingsun, 1, After::kVisit},
        {evt_112_pillarofflame, 1, After::kVisit},
        {evt_126_upcomingexhibition, 1, After::kVisit},
        {evt_060_stargazing, 1, After::kVisit},
        {evt_118_toweringeyesprophet, 1, After::kVisit},
        {evt_075_bitten, 1, After::kVisit},
        {evt_076_smallcocoon, 1, After::kVisit},
        {evt_127_towardstheperfectforma, 1, After::kVisit},
        {evt_128_towardstheperfectformb, 1, After::kVisit},
        {evt_129_towardstheperfectformc, 1, After::kVisit},
        {evt_130_towardstheperfectformd, 1, After::kVisit},
        {evt_147_irresistibleclouds, 1, After::kVisit},
        {evt_148_peopleunderthewaves, 1, After::kVisit},
        {evt_149_breakthegaze, 1, After::kVisit},
        {evt_176_thetrumpetsofshiokawa, 2, After::kVisit},
        {evt_177_cheerleadingroutine, 1, After::kVisit},
        {evt_181_baddreams, 1, After::kVisit},
        {evt_183_crumblingreality, 2, After::kOtherworld},
        {evt_071_snowwaste, 3, After::kVisit},
        {evt_079_bleedingdesert, 1, After::kVisit},
        {evt_135_upperkingdom, 2, After::kVisit},
        {evt_103_driftingclassroom, 1, After::kVisit},
        {evt_036_hiddencults, 1, After::kVisit},
        {evt_073_yasugi, 1, After::kVisit},
        {evt_078_loanman, 3, After::kVisit},
        {evt_098_cultcard, 1, After::kVisit},
        {evt_113_badfeeling, 1, After::kVisit},
        {evt_114_vitalclue, 1, After::kVisit},
        {evt_137_hunted, 1, After::kVisit},
        {evt_182_maskfestival, 2, After::kVisit},
        {evt_q11_workshed, 1, After::kVisit},
        {evt_q17_train, 3, After::kVisit},
        {evt_q17_pathtothevillage, 2, After::kVisit},
        {evt_xxx_killerone, 1, After::kVisit},
        {evt_xxx_killertwo, 1, After::kVisit},
        {evt_xxx_killerthree, 2, After::kVisit},
    };
    // The place of the draw the global deck's cards stand in for, as the deal's extra pass sets it.
    play.SetGlobal("investigating_deck", ZVRValue(1));
    // The place has to be set before this call, since the bad feeling is among the cards and
    // raises the threat of the place held in investigating_deck: here place 1.
    PlaySweep(cards);
}

// One row per option (the columns: event_run.h, Outcome). The stats are 5, every threat level 0,
// so no test or loss is modified; the die 3 passes a stat of 5, 10 fails it. The boreal expanse's
// frostbite counts on every option.
TEST_F(OtherworldEventsTest, EveryOptionsOutcome) {
    using namespace card_objects;
    // A curse is expected with the same grant as an injury, so a row with either name tells that
    // one status was added, not which one it was.
    const Grant kCurse = Grant::kInjury;
    // The first number of a Grant counts items and the second statuses. Failing the boreal
    // expanse's strength test gives two statuses: the frostbite that comes with every option
    // there, and one more for the failure.
    const Grant kTwoStatuses{0, 2, 0, 0};
    // Passing the boreal expanse's perception test gives one item, and the frostbite is the one
    // status beside it.
    const Grant kItemAndStatus{1, 1, 0, 0};
    // clang-format off
    const Outcome rows[] = {
        // The old gods' decks.
        {"058 a curse", evt_058_treacherousreflection, {}, 3, 1, -1, 0, 0, 0, 0, 0, kCurse, After::kVisit},
        {"080 stamina", evt_080_desperatesolution, {}, 3, 1, -1, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"111 reason", evt_111_agentsofgoizo, {}, 3, 1, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"059 stamina", evt_059_scorchingsun, {}, 3, 1, -1, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"112 dexterity", evt_112_pillarofflame, {}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kSpell, After::kVisit},
        {"112 dexterity failed", evt_112_pillarofflame, {}, 10, 1, 0, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"126 experience for doom", evt_126_upcomingexhibition, {}, 3, 1, -1, 10, 0, 0, 3, 0, Grant::kNone,
         After::kVisit},
        {"060 the stars", evt_060_stargazing, {}, 3, 1, -1, 0, 0, 0, 3, 0, Grant::kNone, After::kVisit},
        {"118 a spell", evt_118_toweringeyesprophet, {}, 3, 1, -1, 0, 0, -2, 0, 0, Grant::kSpell, After::kVisit},
        {"075 the bite", evt_075_bitten, {}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kInjury, After::kVisit},
        {"076 a ring", evt_076_smallcocoon, {}, 3, 1, -1, 0, 0, -2, 0, 0, Grant::kItem, After::kVisit},
        {"127 perception", evt_127_towardstheperfectforma, {}, 3, 1, -1, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit,
         0, {"perception", 3}},
        {"128 strength", evt_128_towardstheperfectformb, {}, 3, 1, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit,
         0, {"strength", 3}},
        {"129 dexterity", evt_129_towardstheperfectformc, {}, 3, 1, -1, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit,
         0, {"dexterity", 3}},
        {"130 charisma", evt_130_towardstheperfectformd, {}, 3, 1, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit,
         0, {"charisma", 3}},
        {"147 doom", evt_147_irresistibleclouds, {}, 3, 1, -1, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"148 doom back for reason", evt_148_peopleunderthewaves, {}, 3, 1, -1, 0, 0, -2, -2, 0, Grant::kNone,
         After::kVisit},
        {"149 doom back for stamina", evt_149_breakthegaze, {}, 3, 1, -1, 0, -2, 0, -2, 0, Grant::kNone,
         After::kVisit},
        {"176 doom", evt_176_thetrumpetsofshiokawa, {}, 3, 1, -1, 0, 0, 0, 3, 0, Grant::kNone, After::kVisit},
        {"176 a curse", evt_176_thetrumpetsofshiokawa, {}, 3, 2, -1, 0, 0, 0, -1, 0, kCurse, After::kVisit},
        {"177 one press", evt_177_cheerleadingroutine, {}, 3, 1, -1, 0, -1, -1, 0, 0, Grant::kNone, After::kVisit},
        {"181 sleepless", evt_181_baddreams, {}, 3, 1, -1, 0, 1, -3, 0, 0, Grant::kNone, After::kVisit},
        {"181 insomnia", evt_181_baddreams, {}, 3, 2, -1, 0, 0, 0, 0, 0, kCurse, After::kVisit},
        {"183 experience for doom", evt_183_crumblingreality, {}, 3, 1, -1, 10, 0, 0, 2, 0, Grant::kNone,
         After::kVisit},
        // The otherworld's entrance adds 2 experience and a point of doom of its own.
        {"183 the otherworld", evt_183_crumblingreality, {}, 3, 2, -1, 3 + 2, 0, 0, 1, 0, Grant::kNone,
         After::kOtherworld},
        {"183 perception", evt_183_crumblingreality, {}, 3, 3, 1, 0, 0, 4, 0, 0, Grant::kNone, After::kVisit},
        {"183 perception failed", evt_183_crumblingreality, {}, 10, 3, 0, 0, -2, 0, 0, 0, Grant::kNone,
         After::kVisit},
        // The otherworld.
        {"071 strength", evt_071_snowwaste, {}, 3, 1, 1, 30, 0, -3, 0, 0, Grant::kInjury, After::kVisit, 0,
         {"status_frostbite", 1}},
        {"071 strength failed", evt_071_snowwaste, {}, 10, 1, 0, 0, 0, 0, 0, 0, kTwoStatuses, After::kVisit, 0,
         {"status_frostbite", 1}},
        {"071 perception", evt_071_snowwaste, {}, 3, 2, 1, 0, 0, 0, 0, 0, kItemAndStatus, After::kVisit, 0,
         {"status_frostbite", 1}},
        {"071 perception failed", evt_071_snowwaste, {}, 10, 2, 0, 0, 0, 0, 5, 0, Grant::kInjury, After::kVisit, 0,
         {"status_frostbite", 1}},
        {"071 story", evt_071_snowwaste, {}, 3, 3, -1, 0, -5, 0, -5, 0, Grant::kInjury, After::kVisit, 0,
         {"status_frostbite", 1}},
        {"079 perception", evt_079_bleedingdesert, {}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"079 perception failed", evt_079_bleedingdesert, {}, 10, 1, 0, 0, -3, 0, 0, 0, Grant::kNone, After::kVisit},
        {"079 strength", evt_079_bleedingdesert, {}, 3, 2, 1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0,
         {"knowledge", 1}},
        {"079 strength failed", evt_079_bleedingdesert, {}, 10, 2, 0, 0, 0, 0, 0, 0, Grant::kInjury, After::kVisit},
        {"079 luck", evt_079_bleedingdesert, {}, 3, 3, 1, 0, 0, 0, 0, 3, Grant::kNone, After::kVisit},
        {"079 luck failed", evt_079_bleedingdesert, {}, 10, 3, 0, 0, 0, -3, 0, 0, Grant::kNone, After::kVisit},
        {"135 stamina for reason", evt_135_upperkingdom, {}, 3, 1, -1, 0, 3, -3, 0, 0, Grant::kNone, After::kVisit},
        {"135 reason for stamina", evt_135_upperkingdom, {}, 3, 2, -1, 0, -3, 3, 0, 0, Grant::kNone, After::kVisit},
        {"135 no vessel", evt_135_upperkingdom, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"103 dexterity", evt_103_driftingclassroom, {}, 4, 1, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"103 dexterity failed", evt_103_driftingclassroom, {}, 5, 1, 0, 20, 0, 0, 0, 0, Grant::kInjury,
         After::kVisit},
        {"103 strength", evt_103_driftingclassroom, {}, 4, 2, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"103 strength failed", evt_103_driftingclassroom, {}, 5, 2, 0, 20, 0, 0, 0, 0, Grant::kInjury,
         After::kVisit},
        // The global deck.
        {"036 a curse", evt_036_hiddencults, {}, 3, 1, -1, 0, 0, 0, 0, 0, kCurse, After::kVisit},
        {"098 stamina", evt_098_cultcard, {}, 3, 1, -1, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"114 doom", evt_114_vitalclue, {}, 3, 1, -1, 0, 0, 0, 4, 0, Grant::kNone, After::kVisit},
        {"137 doom", evt_137_hunted, {}, 3, 1, -1, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"073 reason for stamina", evt_073_yasugi, {}, 3, 1, -1, 0, -1, 3, 0, 0, Grant::kNone, After::kVisit},
        {"073 reason for doom", evt_073_yasugi, {}, 3, 2, -1, 0, 0, 3, 2, 0, Grant::kNone, After::kVisit},
        {"078 a loan for stamina", evt_078_loanman, {}, 3, 1, -1, 0, -3, 0, 0, 2, Grant::kNone, After::kVisit},
        {"078 a loan for reason", evt_078_loanman, {}, 3, 2, -1, 0, 0, -3, 0, 2, Grant::kNone, After::kVisit},
        {"078 a loan for doom", evt_078_loanman, {}, 3, 3, -1, 0, 0, 0, 5, 2, Grant::kNone, After::kVisit},
        {"182 money", evt_182_maskfestival, {}, 3, 1, -1, 0, 0, 0, 0, -2, Grant::kNone, After::kVisit},
        {"182 stamina", evt_182_maskfestival, {}, 3, 2, -1, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"182 reason", evt_182_maskfestival, {}, 3, 3, -1, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        // The mysteries' own.
        {"shed a flashlight", evt_q11_workshed, {}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"shed no light", evt_q11_workshed, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"shed a chainsaw", evt_q11_workshed, {{"item_flashlight", 1}}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kItem,
         After::kVisit},
        {"train a knife", evt_q17_train, {}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"train two items", evt_q17_train, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant{2, 0, 0, 0}, After::kVisit},
        {"train Iwa", evt_q17_train, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kAlly, After::kVisit},
        {"path strength", evt_q17_pathtothevillage, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"path strength failed", evt_q17_pathtothevillage, {}, 10, 1, 0, 0, 0, 0, 0, 0, Grant::kInjury,
         After::kVisit},
        {"path dexterity failed", evt_q17_pathtothevillage, {}, 10, 2, 0, 0, 0, 0, 0, 0, Grant::kInjury,
         After::kVisit},
        {"path perception", evt_q17_pathtothevillage, {}, 3, 3, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"killer one stamina", evt_xxx_killerone, {}, 3, 1, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"killer one dexterity", evt_xxx_killerone, {}, 3, 2, 1, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"killer one dexterity failed", evt_xxx_killerone, {}, 10, 2, 0, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"killer two one press", evt_xxx_killertwo, {}, 3, 1, -1, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"killer three stamina", evt_xxx_killerthree, {}, 3, 1, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"killer three doom", evt_xxx_killerthree, {}, 3, 2, -1, 0, 0, 0, 1, 0, Grant::kNone, After::kVisit},
    };
    // clang-format on
    PlayOutcomes(rows);
}

// The nails mystery's counter: raised by killer one's first option and passed test, by either of
// killer three's options, never by killer two or a failed test; the bad feeling raises the threat
// of the place where it was drawn.
TEST_F(OtherworldEventsTest, TheKillersCounterAndTheBadFeelingsThreat) {
    using namespace card_objects;
    struct Case {
        int32_t card;
        int roll, button;
        // The whole value of the counter after the card, not an increase; the two are the same
        // only because every case starts it from 0.
        double counter;
    };
    // Killer one's second option is the one that needs both rolls: against a stat of 5 the die 3
    // passes and the counter ends at 1, while 10 fails and it stays at 0. Killer two's single row
    // expects 0 although its card is played to the end as well.
    const Case cases[] = {{evt_xxx_killerone, 3, 1, 1},   {evt_xxx_killerone, 3, 2, 1},
                          {evt_xxx_killerone, 10, 2, 0},  {evt_xxx_killertwo, 3, 1, 0},
                          {evt_xxx_killerthree, 3, 1, 1}, {evt_xxx_killerthree, 3, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.card << " button " << c.button << " roll " << c.roll);
        // What the card before left on the screen is removed first, so that the new card is dealt
        // onto the same empty ground in every case.
        for (int32_t object : LeftBehind())
            for (CInstance* instance : play.Instances(object)) Remove(instance);
        play.Step();
        // Without this reset the cases would add up: the first leaves 1, so the second, which also
        // raises the counter once, would read 2 instead of 1.
        ZVGlobal(g_VAR_mystery_trigger)[0] = 0;
        // The second argument is the die's result for this card, so a test on it passes or fails
        // as the case wants and not by chance.
        CInstance* card = Deal(c.card, c.roll);
        ASSERT_NE(card, nullptr);
        play.Step(3);
        // Plays the card from the option's press through to the visit's screen, so the counter is
        // read after the card has ended.
        PlayThrough(card, c.button, After::kVisit, -1);
        EXPECT_EQ(Number(ZVGlobal(g_VAR_mystery_trigger)[0]), c.counter);
    }
    // The loop clears only before a deal, so the last killer's remains are still there and have to
    // go before the bad feeling is dealt.
    for (int32_t object : LeftBehind())
        for (CInstance* instance : play.Instances(object)) Remove(instance);
    play.Step();
    // A place other than 1, so that the two checks at the end can tell the drawn place's threat
    // from another's.
    constexpr int kForest = 5;
    // Set before the deal, as the card must find the place it was drawn from.
    play.SetGlobal("investigating_deck", ZVRValue(kForest));
    CInstance* feeling = Deal(evt_113_badfeeling, 3);
    ASSERT_NE(feeling, nullptr);
    play.Step(3);
    PlayThrough(feeling, 1, After::kVisit, -1);
    // The threat levels start at 0, so one raise reads as 1 here, and cell 1 must still hold its
    // 0.
    EXPECT_EQ(Number(ZVGlobal(g_VAR_map_threat)[kForest]), 1);
    EXPECT_EQ(Number(ZVGlobal(g_VAR_map_threat)[1]), 0) << "no other place's";
}

// The otherworld's screen, as the boreal expanse shows it: the mystery's track silenced and the
// otherworld's started, quiet and slow, as it opens; during the introduction a press on an
// option's place only ends the introduction (its four curtains, the track at full volume and
// speed); then an option and the continue press, which bring the mystery's track back and stop the
// otherworld's. A card removed during its introduction restores the music all the same.
TEST_F(OtherworldEventsTest, TheOtherworldsIntroductionAndMusic) {
    using namespace card_objects;
    // Two different sounds, so the gain of one is never read for the other. The volume is
    // deliberately not 1: full volume must then read 0.5 and the quiet start 0.6 * 0.5 = 0.3, and
    // a gain that ignored the setting would show.
    constexpr double kMystery = 7, kOtherworld = 33, kVolume = 0.5;
    // Values such as 0.3 and 0.8 have no exact binary form, so gains and pitches are compared
    // within a millionth and not for equality.
    constexpr double kGainGrain = 1e-6;
    play.SetGlobal("music_mystery", ZVRValue(kMystery));
    play.SetGlobal("music_otherworld", ZVRValue(kOtherworld));
    play.SetGlobal("volume_ini", ZVRValue(kVolume));
    // The card is played twice, once to its continue press and once removed early, because both
    // ways out must give the mystery's track its volume back.
    for (const bool continued : {true, false}) {
        SCOPED_TRACE(continued ? "continued" : "removed during the introduction");
        // Starts the mystery's track, looping, at the top of both passes, so the card has a
        // playing track to silence and later to restore.
        CallBuiltinKept("audio_play_sound", {ZVRValue(kMystery), ZVRValue(1), ZVRValue(true)});
        CInstance* card = Deal(evt_071_snowwaste, 3);
        ASSERT_NE(card, nullptr);
        // The id is taken while the card exists. Afterwards the card is looked up by this number,
        // as its pointer must not be followed once the instance is gone.
        const int32_t id = card->InstanceId();
        play.Step(3);
        // The value 0 means the introduction is still running; the press further down turns it to
        // 1.
        EXPECT_EQ(CardVar(card, "intro"), 0);
        EXPECT_NEAR(SoundValue("audio_sound_get_gain", kMystery), 0, kGainGrain);
        EXPECT_TRUE(Playing(kOtherworld));
        EXPECT_NEAR(SoundValue("audio_sound_get_gain", kOtherworld), 0.6 * kVolume, kGainGrain);
        EXPECT_NEAR(SoundValue("audio_sound_get_pitch", kOtherworld), 0.8, kGainGrain);
        if (!continued) {
            // Removes the card with its introduction still at 0 and no press made, then gives the
            // game a step before the music is checked.
            Remove(card);
            play.Step();
            EXPECT_FALSE(play.HoldsId(id));
            EXPECT_FALSE(Playing(kOtherworld));
            // Back to the volume setting, 0.5, and not to a full gain of 1.
            EXPECT_NEAR(SoundValue("audio_sound_get_gain", kMystery), kVolume, kGainGrain);
            // The rest of the body presses the card, which no longer exists in this pass.
            continue;
        }
        // The state before the press, to compare with afterwards: the number of statuses and the
        // four values an option can change. The order matters, since before[1] is read again below
        // as the stamina.
        const size_t statuses = play.Instances(game_objects::o_status_small).size();
        const std::vector<double> before = {Global("experience"), Global("body"), Global("sanity"),
                                            Global("doom")};
        // Presses where the third option lies. That option would take 5 stamina and 5 doom and add
        // frostbite, so had it been chosen, the comparisons below would show it.
        PressOption(card, 3);
        EXPECT_EQ(CardVar(card, "intro"), 1);
        // Still three, the number of options on offer; a choice would bring it down to 1, the
        // continue button alone.
        EXPECT_EQ(CardVar(card, "event_choices"), 3) << "no option is chosen";
        EXPECT_EQ(play.Instances(game_objects::o_status_small).size(), statuses);
        EXPECT_EQ(
            std::vector<double>({Global("experience"), Global("body"), Global("sanity"), Global("doom")}),
            before);
        // One instance of each kind is enough: the check is that all four kinds appeared, not how
        // many of each.
        for (int32_t object : {game_objects::o_curtain_event, game_objects::tentacle_up,
                               game_objects::o_curtain, game_objects::o_curtain_big})
            EXPECT_FALSE(play.Instances(object).empty()) << object;
        // The gain rises from 0.3 to the full setting of 0.5, and the pitch from 0.8 to 1.
        EXPECT_NEAR(SoundValue("audio_sound_get_gain", kOtherworld), kVolume, kGainGrain);
        EXPECT_NEAR(SoundValue("audio_sound_get_pitch", kOtherworld), 1, kGainGrain);
        play.Step(30);
        // The same press at the same place as before, but with the introduction over it now
        // chooses the option.
        PressOption(card, 3);
        ASSERT_EQ(CardVar(card, "event_choices"), 1);
        // The story option's price, measured from the value saved before the first press, so it
        // also shows that the two presses together charged it only once.
        EXPECT_EQ(Global("body") - before[1], -5);
        play.Step(2);
        // With a single choice left, button 1 is the continue button.
        PressOption(card, 1);
        play.Step(2);
        EXPECT_FALSE(play.HoldsId(id));
        EXPECT_FALSE(Playing(kOtherworld));
        EXPECT_NEAR(SoundValue("audio_sound_get_gain", kMystery), kVolume, kGainGrain);
        // Exactly one: the continue press must bring the map card back without leaving a second
        // one.
        EXPECT_EQ(play.Instances(game_objects::o_card_map).size(), 1u) << "back to the map card";
    }
}

// The upper kingdom's vessels: the bottle is looked at first for the label, the goblet first for
// the filling, and only one vessel is filled.
TEST_F(OtherworldEventsTest, TheUpperKingdomFillsOneVessel) {
    using namespace card_objects;
    struct Case {
        const char* what;
        bool bottle, goblet;
        // The row of the evt135 table whose text the third option must show.
        int label;
        // The item the option is expected to give. The checks use it to work out which empty
        // vessel must be gone.
        int32_t filled;
    };
    // The last case sets the two orders against each other: with both vessels held, the label is
    // the bottle's, row 6, while the goblet is the one filled.
    const Case cases[] = {{"a goblet", false, true, 5, itm_127_gobletblood},
                          {"a bottle", true, false, 6, itm_128_bottleblood},
                          {"both", true, true, 6, itm_127_gobletblood}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Items from the case before would be counted among the vessels at the end, so the
        // inventory is emptied first, and the map card the last visit left goes with it.
        for (CInstance* item : play.Instances(game_objects::o_item_small)) Remove(item);
        for (CInstance* map : play.Instances(game_objects::o_card_map)) Remove(map);
        play.Step();
        // Pairs each vessel's flag with the table that holds its name, so one body makes either of
        // them.
        for (const auto& [has, record] :
             {std::pair{c.goblet, "trnsl_goblet"}, std::pair{c.bottle, "trnsl_emptybottle"}}) {
            if (!has) continue;
            CInstance* item = CreateInstance(play, 0, 0, game_objects::o_item_small);
            ASSERT_NE(item, nullptr);
            // The item gets its name from row 0 of the game's own table, the same text the count
            // below looks for, so the test does not depend on the language loaded.
            play.SetVar(item, "spell_name", play.Var(play.Find(game_objects::_transl), record)[0]);
        }
        // Both flags are written in every case, the 0 too; otherwise the goblet of the first case
        // would still be flagged in the second, which holds only a bottle.
        play.SetGlobal("item_goblet", ZVRValue(c.goblet ? 1 : 0));
        play.SetGlobal("item_emptybottle", ZVRValue(c.bottle ? 1 : 0));
        play.Step();
        CInstance* card = Deal(evt_135_upperkingdom, 3);
        ASSERT_NE(card, nullptr);
        play.Step(3);
        EXPECT_EQ(CardVar(card, "event_choices"), 3);
        EXPECT_EQ(Label(card, 3), Row("evt135", c.label));
        // With a vessel held, the third option leads on to the visit; with none, the outcome table
        // expects the same button to leave the card where it is.
        PlayThrough(card, 3, After::kVisit, -1);
        int held = 0, goblets = 0, bottles = 0;
        for (CInstance* item : play.Instances(game_objects::o_item_small)) {
            const std::string name = Text(play.Var(item, "spell_name"));
            // A comparison counts as 1 or 0, so each sum is the number of items that still bear
            // the empty vessel's name.
            goblets += name == Row("trnsl_goblet", 0);
            bottles += name == Row("trnsl_emptybottle", 0);
            ++held;
        }
        // An empty vessel remains only if it was held and was not the one filled. With both held,
        // the goblet is filled, so goblets must be 0 and bottles 1.
        EXPECT_EQ(goblets, c.goblet && c.filled != itm_127_gobletblood ? 1 : 0) << "the goblet filled";
        EXPECT_EQ(bottles, c.bottle && c.filled != itm_128_bottleblood ? 1 : 0) << "the bottle filled";
        // The filled vessel takes the empty one's place, so the number of items stays the same: 2
        // with both held, 1 otherwise.
        EXPECT_EQ(held, (c.goblet ? 1 : 0) + (c.bottle ? 1 : 0)) << "one vessel for one";
    }
}
