// The village and mansion decks' and the lighthouse climb's event cards as a player meets them in a
// run: every card to its continue button and what that leads to, the outcomes of their options, and
// the cards with a scene or a rule of their own (the seamstress's scare, the rippling illusion, the
// trials against the bar, the memories' shuffled answers, the climb card after card to its end).
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/events_village/events_village.h"
#include "tests/game/event_run.h"

class VillageMansionEventsTest : public EventRunTest {
protected:
    // The sound builtin's reading of `sound` (a resource or a playing instance).
    static double SoundValue(const char* builtin, double sound) {
        return Number(CallBuiltinKept(builtin, {ZVRValue(sound)}));
    }
    // The labels of the card's four options.
    std::vector<std::string> Labels(CInstance* card) const {
        std::vector<std::string> labels;
        for (int option = 1; option <= 4; ++option) labels.push_back(Label(card, option));
        return labels;
    }
};

// Every card of the three decks, dealt as the deck deals it, reaches its continue button from its
// first option; the continue press ends it and leads where the option's outcome says: back to the
// visit's screen, into the otherworld, or, on the lighthouse, the climb's next step.
TEST_F(VillageMansionEventsTest, EveryCardReachesItsContinueButtonAndLeadsOn) {
    using namespace card_objects;
    const Sweep cards[] = {
        {evt_003_weirdfuneral, 1, After::kVisit},
        {evt_010_appointment, 1, After::kVisit},
        {evt_011_illusionshattered, 2, After::kOtherworld},
        {evt_014_curiousbookstore, 3, After::kVisit},
        {evt_025_floods, 1, After::kVisit},
        {evt_033_hilltopshrine, 2, After::kVisit},
        {evt_046_lavishdinner, 3, After::kVisit},
        {evt_055_shimokage, 2, After::kVisit},
        {evt_069_itadakimasu, 1, After::kVisit},
        {evt_074_maskedfigures, 2, After::kVisit},
        {evt_088_welcometothericefield, 1, After::kVisit},
        {evt_091_amateurpriest, 2, After::kVisit},
        {evt_144_behindyou, 2, After::kVisit},
        {evt_175_echoesofthepast, 1, After::kVisit},
        {evt_017_cadavertheater, 1, After::kVisit},
        {evt_018_coldtrail, 1, After::kVisit},
        {evt_024_cursedgrimoire, 2, After::kVisit},
        {evt_037_towerwindow, 2, After::kOtherworld},
        {evt_038_bath, 1, After::kVisit},
        {evt_043_eyesinthedark, 1, After::kVisit},
        {evt_048_readingroom, 3, After::kVisit},
        {evt_051_reflection, 1, After::kVisit},
        {evt_119_seamstressstory, 1, After::kVisit},
        {evt_120_stonepillars, 2, After::kVisit},
        {evt_121_redinn, 1, After::kVisit},
        {evt_143_lostmansion, 1, After::kVisit},
        {evt_116_trialofbloodknives, 1, After::kClimb},
        {evt_117_trialofbloodacid, 1, After::kClimb},
        {evt_122_conspirantdeliquentgirl, 1, After::kClimb},
        {evt_123_veilofdarkness, 1, After::kClimb},
        {evt_124_trialofbloodelectricity, 1, After::kClimb},
        {evt_125_garbledmemories, 1, After::kClimb},
        {evt_146_wallofphotosyou, 4, After::kClimb},
    };
    PlaySweep(cards);
}

// One row per option of the three decks' cards (the columns: event_run.h, Outcome). The stats are
// 5, every threat level 0, so no test or loss is modified; the die 3 passes a stat of 5, 10 fails
// it. The cards that roll afresh at the press pass with the stat at 12 and fail under backstory 4;
// the lighthouse's trials read the stat at the press against the bar of 7.
TEST_F(VillageMansionEventsTest, EveryOptionsOutcome) {
    using namespace card_objects;
    const Grant kCurse = Grant::kInjury, kInjuryAndBook{1, 1, 0, 0};
    // The otherworld's deal costs its doom, and the card it deals gives its set-up's experience.
    constexpr double kWorldExperience = 2, kWorldDoom = 1;
    // clang-format off
    const Outcome rows[] = {
        // The village.
        {"003 story", evt_003_weirdfuneral, {}, 3, 1, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"003 strength", evt_003_weirdfuneral, {}, 3, 2, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"003 strength failed", evt_003_weirdfuneral, {}, 10, 2, 0, 0, 0, 0, 0, 0, Grant::kInjury, After::kVisit},
        {"003 charisma", evt_003_weirdfuneral, {}, 3, 3, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"003 charisma failed", evt_003_weirdfuneral, {}, 10, 3, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"003 folklore", evt_003_weirdfuneral, {{"upgrade_folklorestudies", 1}}, 3, 4, -1, 10, 0, 0, 0, 0,
         Grant::kNone, After::kVisit},
        {"003 no folklore", evt_003_weirdfuneral, {}, 3, 4, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"010 knowledge", evt_010_appointment, {}, 3, 1, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"010 knowledge failed", evt_010_appointment, {}, 10, 1, 0, 0, 0, 0, 0, 0, Grant::kInjury, After::kVisit},
        {"010 perception", evt_010_appointment, {}, 3, 2, 1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"010 perception failed", evt_010_appointment, {}, 10, 2, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"010 occult signs", evt_010_appointment, {{"upgrade_occultsigns", 1}}, 3, 3, -1, 0, 0, 0, 0, 0,
         Grant::kItem, After::kVisit},
        {"010 no signs", evt_010_appointment, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"011 curse", evt_011_illusionshattered, {}, 3, 1, -1, 0, 0, 0, 0, 0, kCurse, After::kVisit},
        {"011 otherworld", evt_011_illusionshattered, {}, 3, 2, -1, kWorldExperience, 0, 0, kWorldDoom, 0,
         Grant::kNone, After::kOtherworld},
        {"014 a spell for 2", evt_014_curiousbookstore, {{"funds", 2}}, 3, 1, -1, 0, 0, 0, 0, -2, Grant::kSpell,
         After::kVisit},
        {"014 a spell unpaid", evt_014_curiousbookstore, {{"funds", 1}}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kNone,
         After::kVisit},
        {"014 a magic item for 3", evt_014_curiousbookstore, {{"funds", 3}}, 3, 2, -1, 0, 0, 0, 0, -3, Grant::kItem,
         After::kVisit},
        {"014 a magic item unpaid", evt_014_curiousbookstore, {{"funds", 2}}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone,
         After::kVisit},
        {"014 look", evt_014_curiousbookstore, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"014 yakuza's card", evt_014_curiousbookstore, {{"upgrade_yakuzacard", 1}}, 3, 4, -1, 0, 0, -2, 0, 4,
         Grant::kNone, After::kVisit},
        {"014 no card", evt_014_curiousbookstore, {}, 3, 4, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"025 story", evt_025_floods, {}, 3, 1, -1, 0, 0, 0, 3, 0, Grant::kNone, After::kVisit},
        {"025 a map card", evt_025_floods, {{"item_map", 1}}, 3, 2, -1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"025 no map", evt_025_floods, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"033 strength", evt_033_hilltopshrine, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"033 strength failed", evt_033_hilltopshrine, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"033 story", evt_033_hilltopshrine, {}, 3, 2, -1, 5, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"046 the steak", evt_046_lavishdinner, {}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"046 the wine", evt_046_lavishdinner, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"046 the meal", evt_046_lavishdinner, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"046 hungry", evt_046_lavishdinner, {{"status_hunger", 1}}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kItem,
         After::kVisit},
        {"055 knowledge", evt_055_shimokage, {{"knowledge", 12}}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kItem,
         After::kVisit},
        {"055 knowledge failed", evt_055_shimokage, {{"backstory", 4}}, 3, 1, 0, 0, 0, 0, 2, 0, Grant::kNone,
         After::kVisit},
        {"055 story", evt_055_shimokage, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"069 story", evt_069_itadakimasu, {}, 3, 1, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"069 strength", evt_069_itadakimasu, {}, 3, 2, 1, 5, 1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"069 strength failed", evt_069_itadakimasu, {}, 10, 2, 0, 0, 0, 0, 0, 0, kCurse, After::kVisit},
        {"069 strength failed in the demo", evt_069_itadakimasu, {{"paxdemo", 1}}, 10, 2, 0, 0, 0, 0, 0, 0, kCurse,
         After::kVisit},
        {"074 two allies", evt_074_maskedfigures, {}, 3, 1, -1, 0, 0, 0, 7, 0, Grant{0, 0, 0, 2}, After::kVisit, 0,
         {"ally_queue", 2}},
        {"074 story", evt_074_maskedfigures, {}, 3, 2, -1, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"088 one press", evt_088_welcometothericefield, {}, 3, 1, -1, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"091 luck", evt_091_amateurpriest, {}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kSpell, After::kVisit},
        {"091 luck failed", evt_091_amateurpriest, {}, 10, 1, 0, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"091 story", evt_091_amateurpriest, {}, 3, 2, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"091 Vudor", evt_091_amateurpriest, {{"ally_vudor", 1}}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kSpell,
         After::kVisit},
        {"091 no Vudor", evt_091_amateurpriest, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"144 knowledge", evt_144_behindyou, {}, 3, 1, 1, 0, 0, 2, 0, 0, Grant::kNone, After::kVisit},
        {"144 knowledge failed", evt_144_behindyou, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"144 story", evt_144_behindyou, {}, 3, 2, -1, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"175 story", evt_175_echoesofthepast, {}, 3, 1, -1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"175 a coin", evt_175_echoesofthepast, {{"funds", 1}}, 10, 2, 1, 0, 0, 2, 0, -1, Grant::kNone,
         After::kVisit},
        {"175 no coin", evt_175_echoesofthepast, {}, 3, 2, 0, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"175 a shovel", evt_175_echoesofthepast, {{"item_shovel", 1}}, 3, 3, -1, 40, 0, -4, 0, 0, Grant::kNone,
         After::kVisit},
        {"175 no shovel", evt_175_echoesofthepast, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        // The mansion.
        {"017 one press", evt_017_cadavertheater, {}, 3, 1, -1, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"018 dexterity", evt_018_coldtrail, {}, 3, 1, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"018 dexterity is one below", evt_018_coldtrail, {}, 5, 1, 0, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"018 search", evt_018_coldtrail, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"024 knowledge", evt_024_cursedgrimoire, {{"knowledge", 12}}, 3, 1, 1, 10, 0, 0, 0, 0, Grant::kNone,
         After::kVisit},
        {"024 knowledge failed", evt_024_cursedgrimoire, {{"backstory", 4}}, 3, 1, 0, 0, 0, 0, 2, 0, kCurse,
         After::kVisit},
        {"024 burn", evt_024_cursedgrimoire, {}, 3, 2, -1, 0, 0, 0, -3, 0, Grant::kNone, After::kVisit},
        {"024 read", evt_024_cursedgrimoire, {}, 3, 3, -1, 0, 0, 0, 0, 0, kInjuryAndBook, After::kVisit},
        {"037 charisma", evt_037_towerwindow, {}, 3, 1, 1, 1, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"037 charisma failed", evt_037_towerwindow, {}, 10, 1, 0, kWorldExperience, 0, -1, kWorldDoom, 0,
         Grant::kNone, After::kOtherworld},
        {"037 story", evt_037_towerwindow, {}, 3, 2, -1, kWorldExperience, 0, 1, kWorldDoom, 0, Grant::kNone,
         After::kOtherworld},
        {"037 quick thinking", evt_037_towerwindow, {{"upgrade_quickthinking", 1}}, 3, 3, -1, 5, 0, 2, 0, 0,
         Grant::kNone, After::kVisit},
        {"037 no perk", evt_037_towerwindow, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"038 soak", evt_038_bath, {}, 3, 1, -1, 0, 0, 1, 0, 0, Grant::kNone, After::kVisit},
        {"038 doom off", evt_038_bath, {}, 3, 2, -1, 0, 0, 0, -3, 0, Grant::kNone, After::kVisit},
        {"038 hot bath", evt_038_bath, {{"upgrade_hotbath", 1}}, 3, 3, -1, 0, 1, 1, 0, 0, Grant::kNone,
         After::kVisit},
        {"038 no perk", evt_038_bath, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"043 story", evt_043_eyesinthedark, {}, 3, 1, -1, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"043 holy candle", evt_043_eyesinthedark, {{"item_holycandle", 1}}, 3, 2, -1, 0, 0, 0, -3, 0, Grant::kNone,
         After::kVisit, 0, {"achiev_purify", 1}},
        {"043 no candle", evt_043_eyesinthedark, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"048 perception", evt_048_readingroom, {}, 3, 1, 1, 0, 0, -2, 0, 0, Grant::kSpell, After::kVisit},
        {"048 perception failed", evt_048_readingroom, {}, 10, 1, 0, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"048 knowledge", evt_048_readingroom, {}, 3, 2, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"048 knowledge failed", evt_048_readingroom, {}, 10, 2, 0, 0, 0, 0, 3, 0, Grant::kNone, After::kVisit},
        {"048 story", evt_048_readingroom, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"051 one press", evt_051_reflection, {}, 3, 1, -1, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"119 luck", evt_119_seamstressstory, {}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"119 luck failed: the scare alone", evt_119_seamstressstory, {}, 10, 1, 0, 0, 0, 0, 0, 0, Grant::kNone,
         After::kVisit},
        {"119 perception", evt_119_seamstressstory, {}, 3, 2, 1, 0, 0, 0, 0, 0, Grant::kSpell, After::kVisit},
        {"119 perception failed", evt_119_seamstressstory, {}, 10, 2, 0, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"120 dexterity", evt_120_stonepillars, {}, 3, 1, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"120 dexterity failed", evt_120_stonepillars, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"120 story", evt_120_stonepillars, {}, 3, 2, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"120 knowledge", evt_120_stonepillars, {}, 3, 3, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"120 knowledge failed", evt_120_stonepillars, {}, 10, 3, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"121 strength", evt_121_redinn, {}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"121 strength failed", evt_121_redinn, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kItem, After::kVisit},
        {"143 luck", evt_143_lostmansion, {}, 3, 1, 1, 0, 0, 1, 0, 0, Grant::kNone, After::kVisit},
        {"143 luck failed", evt_143_lostmansion, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"143 self-therapy", evt_143_lostmansion, {{"upgrade_selftherapy", 1}}, 3, 2, -1, 10, 0, 0, 0, 0,
         Grant::kNone, After::kVisit},
        {"143 no perk", evt_143_lostmansion, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        // The lighthouse: every outcome goes on climbing.
        {"116 dexterity 8", evt_116_trialofbloodknives, {{"dexterity", 8}}, 10, 1, -1, 10, 0, 0, 0, 0, Grant::kNone,
         After::kClimb},
        {"116 dexterity 7", evt_116_trialofbloodknives, {{"dexterity", 7}}, 1, 1, -1, 0, -3, 0, 0, 0, Grant::kNone,
         After::kClimb},
        {"117 strength 8", evt_117_trialofbloodacid, {{"strength", 8}}, 10, 1, -1, 10, 0, 0, 0, 0, Grant::kNone,
         After::kClimb},
        {"117 strength 7", evt_117_trialofbloodacid, {{"strength", 7}}, 1, 1, -1, 0, -3, 0, 0, 0, Grant::kNone,
         After::kClimb},
        {"122 charisma 8", evt_122_conspirantdeliquentgirl, {{"charisma", 8}}, 10, 1, -1, 10, 0, 0, 0, 0,
         Grant::kNone, After::kClimb},
        {"122 charisma 7", evt_122_conspirantdeliquentgirl, {{"charisma", 7}}, 1, 1, -1, 0, 0, -3, 0, 0,
         Grant::kNone, After::kClimb},
        {"124 knowledge 8", evt_124_trialofbloodelectricity, {{"knowledge", 8}}, 10, 1, -1, 10, 0, 0, 0, 0,
         Grant::kNone, After::kClimb},
        {"124 knowledge 7", evt_124_trialofbloodelectricity, {{"knowledge", 7}}, 1, 1, -1, 0, -3, 0, 0, 0,
         Grant::kNone, After::kClimb},
        {"123 through the dark", evt_123_veilofdarkness, {}, 3, 1, -1, 0, 0, -3, 0, 0, Grant::kNone, After::kClimb},
        {"123 a light", evt_123_veilofdarkness, {{"item_torch", 1}}, 3, 2, -1, 10, 0, 0, 0, 0, Grant::kNone,
         After::kClimb},
        {"123 no light", evt_123_veilofdarkness, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
    };
    // clang-format on
    PlayOutcomes(rows);
}

// SEAMSTRESS STORY: the mystery music at 40 % of its volume while the card stands and back at its
// volume after the continue press; the scare sound at 0.7 of its pitch from the first outcome on.
// A pass flashes 25 steps and shows its text; a failure shows no text of its own, costs nothing,
// flashes 40 steps and starts the band that creeps a pixel a step down to the strip while the body
// flickers between three lines.
TEST_F(VillageMansionEventsTest, TheSeamstressStorysScare) {
    constexpr double kMusic = 7, kScareSound = 71;
    // The mixer keeps gains and pitches as floats.
    constexpr double kGainGrain = 1e-6;
    play.SetGlobal("music_mystery", ZVRValue(kMusic));
    play.SetGlobal("volume_ini", ZVRValue(0.5));
    struct Case {
        int roll;
        bool passed;
    };
    for (const Case& c : {Case{3, true}, Case{10, false}}) {
        SCOPED_TRACE(c.passed ? "passed" : "failed");
        for (CInstance* map : play.Instances(game_objects::o_card_map)) Remove(map);
        play.Step();
        CInstance* card = Deal(card_objects::evt_119_seamstressstory, c.roll);
        EXPECT_NEAR(SoundValue("audio_sound_get_gain", kMusic), 0.4 * 0.5, kGainGrain);
        play.Step(3);
        const std::vector<double> before = {Global("body"), Global("sanity"), Global("doom")};
        PressOption(card, 1);
        EXPECT_NEAR(SoundValue("audio_sound_get_pitch", kScareSound), 0.7, kGainGrain);
        EXPECT_EQ(CardVar(card, "event_choices"), 1);
        EXPECT_EQ(Label(card, 1), Row("evt_resolve", 0));
        EXPECT_EQ(std::vector<double>({Global("body"), Global("sanity"), Global("doom")}), before);
        // The press and one step: the flash's timer has dropped twice.
        EXPECT_EQ(CardVar(card, "spook_timer"), (c.passed ? 25 : 40) - 2);
        EXPECT_EQ(CardVar(card, "spook"), c.passed ? 0 : 1);
        const std::set<std::string> flicker = {Row("evt119", 6), Row("evt119", 7), Row("evt119", 8)};
        if (c.passed) {
            EXPECT_NE(Text(play.Var(card, "event_flavor")).find(Row("evt119", 4)), std::string::npos);
        } else {
            std::set<std::string> shown;
            for (int step = 0; step < 60; ++step) {
                shown.insert(Text(play.Var(card, "event_flavor")));
                play.Step();
            }
            EXPECT_EQ(shown, flicker) << "one of three lines, changing as the steps go";
            EXPECT_EQ(CardVar(card, "spook_timer"), 0);
            play.Step(200);
            EXPECT_EQ(CardVar(card, "spook_y"), 223) << "the band stops at the strip";
        }
        PressOption(card, 1);
        EXPECT_NEAR(SoundValue("audio_sound_get_gain", kMusic), 0.5, kGainGrain);
        play.Step(2);
        EXPECT_FALSE(Alive(card));
    }
}

// ILLUSION SHATTERED: the illusion's phase runs 0.21 a step (the card's 0.01 and its own 0.2), from 0
// after the set-up.
TEST_F(VillageMansionEventsTest, TheIllusionsPhase) {
    CInstance* card = Deal(card_objects::evt_011_illusionshattered);
    EXPECT_EQ(CardVar(card, "sinus"), 0);
    EXPECT_EQ(CardVar(card, "event_look"), 12);
    play.Step(10);
    EXPECT_NEAR(CardVar(card, "sinus"), 2.1, 1e-9);
}

// The trials read their stat at the press, against the bar of 7, whatever the die and the stat at
// the set-up; the acid's button shows the strength of the set-up.
TEST_F(VillageMansionEventsTest, TheTrialsReadTheStatAtThePress) {
    struct Case {
        int32_t card;
        const char* stat;
        bool reason;
    };
    using namespace card_objects;
    const Case cases[] = {{evt_116_trialofbloodknives, "dexterity", false},
                          {evt_117_trialofbloodacid, "strength", false},
                          {evt_122_conspirantdeliquentgirl, "charisma", true},
                          {evt_124_trialofbloodelectricity, "knowledge", false}};
    for (const Case& c : cases) {
        for (int atPress : {7, 8}) {
            SCOPED_TRACE(std::string(c.stat) + " " + std::to_string(atPress));
            for (CInstance* map : play.Instances(game_objects::o_card_map)) Remove(map);
            play.SetGlobal(c.stat, ZVRValue(atPress == 8 ? 2 : 12));
            CInstance* card = Deal(c.card, 1);
            play.Step(3);
            if (c.card == evt_117_trialofbloodacid) {
                EXPECT_EQ(Number(play.Var(card, "event")[1][1]), atPress == 8 ? 2 : 12)
                    << "the set-up's strength";
            }
            play.SetGlobal(c.stat, ZVRValue(atPress));
            const double experience = Global("experience"), loss = Global(c.reason ? "sanity" : "body");
            PressOption(card, 1);
            EXPECT_EQ(Global("experience") - experience, atPress == 8 ? 10 : 0);
            EXPECT_EQ(Global(c.reason ? "sanity" : "body") - loss, atPress == 8 ? 0 : -3);
            EXPECT_EQ(Label(card, 1), Row("evt_climb", 0));
            Remove(card);
            play.SetGlobal(c.stat, ZVRValue(5));
            play.Step();
        }
    }
}

// A failed option's outcome by the kind it ends in: the failure's text, the fail stamp at the
// pointer and one continue button labelled for what follows: the visit's end ("resolve"), the
// otherworld, the climb's next step.
TEST_F(VillageMansionEventsTest, AFailuresContinueLabelByKind) {
    struct Case {
        int32_t card;
        int roll;
        const char* stat;  // a trial's stat, set at its bar (the trial reads it, not the die), or null
        const char* record;
        int element;
    };
    using namespace card_objects;
    const Case cases[] = {{evt_006_oldnewspapers, 5, nullptr, "evt_resolve", 0},
                          {evt_037_towerwindow, 10, nullptr, "evt_resolve", 4},
                          {evt_116_trialofbloodknives, 1, "dexterity", "evt_climb", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Row(c.record, c.element));
        for (int32_t left : {game_objects::o_card_map, game_objects::o_mark})
            for (CInstance* instance : play.Instances(left)) Remove(instance);
        if (c.stat != nullptr) play.SetGlobal(c.stat, ZVRValue(7));
        CInstance* card = Deal(c.card, c.roll);
        ASSERT_NE(card, nullptr);
        play.Step(3);
        const std::string failure = Text(play.Var(card, "flavor_failure")[1]);
        PressOption(card, 1);
        if (c.stat == nullptr) {
            EXPECT_EQ(CardVar(card, "passed"), 0) << "the die's test failed";
        }
        EXPECT_EQ(CardVar(card, "event_choices"), 1);
        EXPECT_EQ(Label(card, 1), Row(c.record, c.element));
        const std::string shown = Text(play.Var(card, "event_flavor"));
        EXPECT_GE(shown.size(), failure.size());
        EXPECT_EQ(shown.substr(shown.size() - std::min(shown.size(), failure.size())), failure)
            << "the failure's text ends the window";
        const std::vector<CInstance*> stamps = play.Instances(game_objects::o_mark);
        ASSERT_EQ(stamps.size(), 1u);
        EXPECT_EQ(Number(play.Var(stamps[0], "image_index")), 1) << "the fail stamp";
        Remove(card);
        play.SetGlobal(c.stat != nullptr ? c.stat : "luck", ZVRValue(5));
        play.Step();
    }
}

// The memory cards: their four buttons carry the record's first four names, shuffled anew on each
// card; the button with the second name wins wherever it stands, any other costs 5 doom, and both
// use the first option's texts.
TEST_F(VillageMansionEventsTest, TheMemoriesAnswers) {
    using namespace card_objects;
    struct Case {
        int32_t card;
        const char* record;
        const char* texts;
    };
    const Case cases[] = {{evt_125_garbledmemories, "lighthouse_mystery", "evt125"},
                          {evt_146_wallofphotosyou, "lighthouse_enemy", "evt146"}};
    const std::vector<std::string> kNames = {"first", "second", "third", "fourth"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        for (int cell = 1; cell <= 4; ++cell) {
            ZVRValue name = ZVString(kNames[cell - 1]);
            if (std::string(c.record) == "lighthouse_mystery")
                ZVGlobal(g_VAR_lighthouse_mystery)[cell] = name;
            else
                ZVGlobal(g_VAR_lighthouse_enemy)[cell] = name;
        }
        std::set<int> places;
        for (int deal = 0; deal < 8; ++deal) {
            for (CInstance* map : play.Instances(game_objects::o_card_map)) Remove(map);
            play.Step();
            CInstance* card = Deal(c.card, 3);
            play.Step(3);
            ASSERT_EQ(CardVar(card, "event_choices"), 8);
            std::vector<std::string> labels = Labels(card), sorted = labels;
            std::sort(sorted.begin(), sorted.end());
            std::vector<std::string> names = kNames;
            std::sort(names.begin(), names.end());
            EXPECT_EQ(sorted, names);
            const int right =
                static_cast<int>(std::find(labels.begin(), labels.end(), "second") - labels.begin()) + 1;
            places.insert(right);
            const bool answerRight = deal % 2 == 0;
            const int pressed = answerRight ? right : right % 4 + 1;
            const double doom = Global("doom"), experience = Global("experience");
            PressOption(card, pressed);
            EXPECT_EQ(Label(card, 1), Row("evt_climb", 0));
            EXPECT_NE(Text(play.Var(card, "event_flavor")).find(Row(c.texts, answerRight ? 2 : 3)),
                      std::string::npos);
            EXPECT_EQ(Global("experience") - experience, answerRight ? 10 : 0);
            EXPECT_EQ(Global("doom") - doom, answerRight ? 0 : 5);
            Remove(card);
        }
        EXPECT_GT(places.size(), 1u) << "the answers are shuffled";
    }
}

// The climb: a continue press while the lighthouse is the mystery's place counts a step and the
// investigation overlay deals the lighthouse deck's next card, for a doom; once the climb is as long
// as the town's heart allows, the lighthouse's ending card comes instead.
TEST_F(VillageMansionEventsTest, TheClimbCardAfterCard) {
    using namespace card_objects;
    OnlyCard("lighthouse_deck", "currentcard_lighthouse", "maxcard_lighthouse", evt_117_trialofbloodacid);
    play.SetGlobal("mystery_location", ZVString("lighthouse"));
    play.SetGlobal("townstatus_heart", ZVRValue(0));
    play.SetGlobal("mystery_timer", ZVRValue(4));
    play.SetGlobal("dexterity", ZVRValue(8));
    CInstance* card = Deal(evt_116_trialofbloodknives, 3);
    play.Step(3);
    PressOption(card, 1);
    play.Step(2);
    const double doom = Global("doom");
    PressOption(card, 1);
    EXPECT_FALSE(Alive(card));
    EXPECT_EQ(Global("mystery_timer"), 5) << "a step of the climb";
    ASSERT_TRUE(WaitFor([&] { return !play.Instances(evt_117_trialofbloodacid).empty(); }, "the next card"));
    EXPECT_EQ(Global("doom") - doom, 1) << "the deal's doom";
    CInstance* next = play.Instances(evt_117_trialofbloodacid)[0];
    play.Step(3);
    PressOption(next, 1);
    play.Step(2);
    PressOption(next, 1);
    EXPECT_FALSE(Alive(next));
    EXPECT_EQ(play.Instances(game_objects::card_lighthouseending).size(), 1u) << "the climb's end";
    EXPECT_TRUE(play.Instances(game_objects::o_investigating).empty());
}
