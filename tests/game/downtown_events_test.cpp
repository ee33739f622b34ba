// The downtown and apartment decks' event cards, the item and festival cards and the
// investigators' own cards as a player meets them in a run: every card to its continue button and
// what that leads to, the outcomes of their options, and the cards whose set-up does more than a
// row (the altar's fourth option under the threat penalty, the package's repeat form, the stone
// statues' free spell).
#include <string>
#include <vector>

#include "game/events_downtown/events_downtown.h"
#include "tests/game/event_run.h"

using DowntownEventsTest = EventRunTest;

// Every card, dealt as a deck deals it, reaches its continue button; the continue press ends it and
// leads back to the visit's screen, or, for the deja vu's first option, into the white death's
// fight; no script error on the way.
TEST_F(DowntownEventsTest, EveryCardReachesItsContinueButtonAndLeadsOn) {
    using namespace card_objects;
    // Every card of the downtown, apartment and investigators' sets, with the button the sweep presses.
    const Sweep cards[] = {
        {evt_001_gruesomealtar, 3, After::kVisit},
        {evt_002_exhausted, 1, After::kVisit},
        {evt_004_stonestatues, 1, After::kVisit},
        {evt_005_silentstreet, 1, After::kVisit},
        {evt_007_unfinishedpainting, 1, After::kVisit},
        {evt_008_metropackage, 2, After::kVisit},
        {evt_009_movingcompany, 1, After::kVisit},
        {evt_021_smokebreak, 1, After::kVisit},
        {evt_023_friend, 1, After::kVisit},
        {evt_031_deadcop, 2, After::kVisit},
        {evt_053_missinggirl, 1, After::kVisit},
        {evt_063_worldofdarkness, 3, After::kVisit},
        {evt_065_maze, 1, After::kVisit},
        {evt_093_streetvendor, 1, After::kVisit},
        {evt_097_pettythief, 1, After::kVisit},
        {evt_101_yatsuhakamura, 3, After::kVisit},
        {evt_106_fishheads, 1, After::kVisit},
        {evt_107_metrohands, 2, After::kVisit},
        {evt_115_blackcoatraffle, 3, After::kVisit},
        {evt_134_lovesickcorner, 1, After::kVisit},
        {evt_138_dreamman, 2, After::kVisit},
        {evt_032_strugglingartist, 2, After::kVisit},
        {evt_034_visitor, 2, After::kVisit},
        {evt_041_mail, 2, After::kVisit},
        {evt_061_wiredpreacher, 2, After::kVisit},
        {evt_064_donation, 1, After::kVisit},
        {evt_084_vendingmachine, 1, After::kVisit},
        {evt_096_rainingblood, 1, After::kVisit},
        {evt_109_nextmove, 2, After::kVisit},
        {evt_145_weirdbathtub, 2, After::kVisit},
        {evt_178_mysterymeat, 2, After::kVisit},
        {evt_179_cloggeddrain, 1, After::kVisit},
        {evt_180_killingtime, 1, After::kVisit},
        {evt_150_ghostylaid, 2, After::kVisit},
        {evt_151_takingitstoll, 2, After::kVisit},
        {evt_152_inremembrance, 1, After::kVisit},
        {evt_153_distance, 1, After::kVisit},
        {evt_154_workoutroutine, 1, After::kVisit},
        {evt_155_midnightdriver, 1, After::kVisit},
        {evt_156_catchingup, 1, After::kVisit},
        {evt_157_dejavu, 1, After::kFight, nenm_076_whitedeath},
        {evt_158_weighingtheevidence, 1, After::kVisit},
        {evt_159_afewquestions, 2, After::kVisit},
        {evt_160_medicaltrial, 1, After::kVisit},
        {evt_161_lifeorlimb, 2, After::kVisit},
        {evt_162_summertime, 1, After::kVisit},
        {evt_163_deadend, 1, After::kVisit},
        {evt_164_watchit, 2, After::kVisit},
        {evt_165_priceoffame, 2, After::kVisit},
        {evt_166_fineprint, 2, After::kVisit},
        {evt_167_crisisoffaith, 1, After::kVisit},
        {evt_168_mymemories, 2, After::kVisit},
        {evt_169_cornucopia, 2, After::kVisit},
        {evt_170_badblood, 1, After::kVisit},
        {evt_171_forbiddencollection, 2, After::kVisit},
        {evt_172_funkyramen, 2, After::kVisit},
        {evt_173_cliffsedge, 1, After::kVisit},
        {evt_174_myhaircut, 1, After::kVisit},
    };
    // Plays the rows in the table's order. The number in a row is the button pressed, and it has
    // to be one a plain run can use: options that need a perk, an item or an ally, such as the
    // altar's fourth or the maze's second, leave the card standing and never lead to a continue
    // button. The trailing object belongs to a row that ends in a fight, so the deja vu names its
    // enemy and the others omit it. What an option pays is left to the outcome table below; the
    // unfinished painting has no row there, so this sweep is where it is played.
    PlaySweep(cards);
}

// One row per option (the columns: event_run.h, Outcome). The stats are 5, every threat level 0, so
// no test or loss is modified; the die 3 passes a stat of 5, 10 fails it. The visitor rolls afresh
// as its option is pressed: its test is passed with the stat at 12 and failed under backstory 4.
// Every card gives 2 experience as it opens (the struggling artist's price counts it); the run
// screen keeps funds at 0 or more.
TEST_F(DowntownEventsTest, EveryOptionsOutcome) {
    using namespace card_objects;
    // A second name for the injury value, so that a row can say what its card deals. Both names
    // are one enumerator, so a row with kCurse is checked just as a row with kInjury is and can't
    // tell a curse from an injury. The second option of card 152, the failed charisma test of 158
    // and the feast of 169 use it.
    const Grant kCurse = Grant::kInjury;
    // Likewise the ally value under a name that suits the irezumi of card 166, its one user. A row
    // that expects a real ally, such as 153 with its luck test passed, keeps kAlly, although the
    // value compared is the same.
    const Grant kPerk = Grant::kAlly;
    // clang-format off
    const Outcome rows[] = {
        // Downtown.
        {"001 knowledge", evt_001_gruesomealtar, {}, 3, 1, 1, 0, 0, -1, 0, 0, Grant::kSpell, After::kVisit},
        {"001 knowledge failed", evt_001_gruesomealtar, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"001 charisma", evt_001_gruesomealtar, {}, 3, 2, 1, 0, 0, 0, 0, 2, Grant::kNone, After::kVisit},
        {"001 charisma failed", evt_001_gruesomealtar, {}, 10, 2, 0, 0, 0, 0, 3, 0, Grant::kNone, After::kVisit},
        {"001 story", evt_001_gruesomealtar, {}, 3, 3, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"001 no second sight", evt_001_gruesomealtar, {}, 3, 4, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"001 second sight", evt_001_gruesomealtar, {{"upgrade_secondsight", 1}}, 3, 4, -1, 10, -1, 0, 0, 0,
         Grant::kNone, After::kVisit},
        {"002 rest", evt_002_exhausted, {}, 3, 1, -1, 0, 1, 1, 2, 0, Grant::kNone, After::kVisit},
        {"002 a coffee", evt_002_exhausted, {{"funds", 1}}, 3, 2, -1, 0, 0, 0, 0, -1, Grant::kNone, After::kVisit},
        {"002 no money", evt_002_exhausted, {}, 3, 2, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"002 strength", evt_002_exhausted, {}, 3, 3, 1, 0, 0, 1, 0, 0, Grant::kNone, After::kVisit},
        {"002 strength failed", evt_002_exhausted, {}, 10, 3, 0, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"002 no hot bath", evt_002_exhausted, {}, 3, 4, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"002 hot bath", evt_002_exhausted, {{"upgrade_hotbath", 1}}, 3, 4, -1, 0, 2, 2, 0, 0, Grant::kNone,
         After::kVisit},
        {"004 one press", evt_004_stonestatues, {}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0,
         {"free_spell", -1}},
        {"005 one press", evt_005_silentstreet, {}, 3, 1, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"008 dexterity is one below", evt_008_metropackage, {}, 4, 1, 1, 8, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"008 dexterity failed", evt_008_metropackage, {}, 5, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"008 story", evt_008_metropackage, {}, 3, 2, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"009 strength", evt_009_movingcompany, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"009 strength failed", evt_009_movingcompany, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"009 no light", evt_009_movingcompany, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"009 a light", evt_009_movingcompany, {{"item_flashlight", 1}}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kItem,
         After::kVisit},
        {"021 one press", evt_021_smokebreak, {{"status_coughingblood", 1}}, 3, 1, -1, 0, 0, 1, 0, 0, Grant::kNone,
         After::kVisit},
        {"023 charisma", evt_023_friend, {}, 3, 1, 1, 5, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"023 charisma failed", evt_023_friend, {}, 10, 1, 0, 0, 0, 1, 0, 0, Grant::kNone, After::kVisit},
        {"023 the last coin", evt_023_friend, {{"funds", 1}}, 3, 2, -1, 7, 0, 0, 0, -1, Grant::kNone, After::kVisit},
        {"023 no money", evt_023_friend, {}, 3, 2, -1, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"031 the gun", evt_031_deadcop, {}, 3, 1, -1, 0, 0, -3, 0, 0, Grant::kItem, After::kVisit},
        {"031 experience", evt_031_deadcop, {}, 3, 2, -1, 15, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"031 reason back", evt_031_deadcop, {}, 3, 3, -1, 0, 0, 2, 0, 0, Grant::kNone, After::kVisit},
        {"053 the search", evt_053_missinggirl, {}, 3, 1, -1, 10, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"053 away", evt_053_missinggirl, {}, 3, 2, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"063 perception", evt_063_worldofdarkness, {}, 3, 1, 1, 0, 0, 0, -2, 0, Grant::kNone, After::kVisit},
        {"063 perception failed", evt_063_worldofdarkness, {}, 10, 1, 0, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"063 charisma", evt_063_worldofdarkness, {}, 3, 2, 1, 0, 0, 0, 0, 1, Grant::kNone, After::kVisit},
        {"063 charisma failed", evt_063_worldofdarkness, {}, 10, 2, 0, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"063 story", evt_063_worldofdarkness, {}, 3, 3, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"063 no quick thinking", evt_063_worldofdarkness, {}, 3, 4, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"063 quick thinking", evt_063_worldofdarkness, {{"upgrade_quickthinking", 1}}, 3, 4, -1, 10, 0, 0, 0, 0,
         Grant::kNone, After::kVisit},
        {"065 lost", evt_065_maze, {}, 3, 1, -1, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"065 no map", evt_065_maze, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"065 a map carried", evt_065_maze, {{"item_map", 1}}, 3, 2, -1, 0, 0, 2, 0, 0, Grant::kNone, After::kVisit},
        {"093 one press", evt_093_streetvendor, {}, 3, 1, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"097 perception", evt_097_pettythief, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"097 perception failed", evt_097_pettythief, {{"funds", 2}}, 10, 1, 0, 0, 0, 0, 0, -2, Grant::kNone,
         After::kVisit},
        {"101 perception", evt_101_yatsuhakamura, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"101 perception failed", evt_101_yatsuhakamura, {}, 10, 1, 0, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"101 charisma", evt_101_yatsuhakamura, {}, 3, 2, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"101 charisma failed", evt_101_yatsuhakamura, {}, 10, 2, 0, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"101 story", evt_101_yatsuhakamura, {}, 3, 3, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"101 no shovel", evt_101_yatsuhakamura, {}, 3, 4, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"101 a shovel", evt_101_yatsuhakamura, {{"item_shovel", 1}}, 3, 4, -1, 5, 0, 0, 0, 2, Grant::kNone,
         After::kVisit},
        {"106 one press", evt_106_fishheads, {}, 3, 1, -1, 0, -1, -1, 0, 0, Grant::kNone, After::kVisit},
        {"107 luck", evt_107_metrohands, {}, 3, 1, 1, 0, 0, 0, -2, 0, Grant::kNone, After::kVisit},
        {"107 luck failed", evt_107_metrohands, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"107 story", evt_107_metrohands, {}, 3, 2, -1, 0, 0, 0, 1, 0, Grant::kNone, After::kVisit},
        {"115 luck", evt_115_blackcoatraffle, {{"funds", 1}}, 3, 1, 1, 0, 0, 0, 0, 2, Grant::kNone, After::kVisit},
        {"115 luck failed", evt_115_blackcoatraffle, {{"funds", 1}}, 10, 1, 0, 0, 0, 0, 0, -1, Grant::kNone,
         After::kVisit},
        {"115 no stake", evt_115_blackcoatraffle, {}, 3, 1, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"115 a ticket", evt_115_blackcoatraffle, {{"funds", 2}}, 3, 2, -1, 0, 0, 0, 0, -2, Grant::kNone,
         After::kVisit},
        {"115 no ticket", evt_115_blackcoatraffle, {{"funds", 1}}, 3, 2, -1, 0, 0, -1, 0, 0, Grant::kNone,
         After::kVisit},
        {"115 nothing", evt_115_blackcoatraffle, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"134 strength", evt_134_lovesickcorner, {}, 3, 1, 1, 0, 0, 1, 0, 0, Grant::kNone, After::kVisit},
        {"134 strength failed", evt_134_lovesickcorner, {}, 10, 1, 0, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"134 no candle", evt_134_lovesickcorner, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"134 a candle", evt_134_lovesickcorner, {{"item_holycandle", 1}}, 3, 2, -1, 0, 0, 0, -2, 0, Grant::kNone,
         After::kVisit, 0, {"achiev_purify", 1}},
        {"138 perception", evt_138_dreamman, {}, 3, 1, 1, 0, 0, 1, 0, 0, Grant::kNone, After::kVisit},
        {"138 perception failed", evt_138_dreamman, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"138 dexterity", evt_138_dreamman, {}, 3, 2, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"138 dexterity failed", evt_138_dreamman, {}, 10, 2, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        // The apartment.
        {"032 a sale", evt_032_strugglingartist, {{"experience", 15}}, 3, 1, 1, -15, 0, 0, 0, 2, Grant::kNone,
         After::kVisit},
        {"032 too little experience", evt_032_strugglingartist, {{"experience", 12}}, 3, 1, 0, 0, 0, -1, 0, 0,
         Grant::kNone, After::kVisit},
        {"032 a look", evt_032_strugglingartist, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"032 a portrait", evt_032_strugglingartist, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0,
         {"status_meme", 1}},
        {"034 dexterity", evt_034_visitor, {{"dexterity", 12}}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"034 dexterity failed", evt_034_visitor, {{"backstory", 4}}, 3, 1, 0, 0, 0, -2, 0, 0, Grant::kNone,
         After::kVisit},
        {"034 story", evt_034_visitor, {}, 3, 2, -1, 0, 0, 0, 3, 0, Grant::kNone, After::kVisit},
        {"041 luck", evt_041_mail, {}, 5, 1, 1, 0, 0, 0, 0, 2, Grant::kNone, After::kVisit},
        {"041 luck failed", evt_041_mail, {{"funds", 2}}, 10, 1, 0, 0, 0, 0, 0, -2, Grant::kNone, After::kVisit},
        {"041 a low roll", evt_041_mail, {}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0,
         {"status_meme", 1}},
        {"041 story", evt_041_mail, {}, 3, 2, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"061 the sermon", evt_061_wiredpreacher, {}, 3, 1, -1, 0, 0, -3, -5, 0, Grant::kNone, After::kVisit},
        {"061 away", evt_061_wiredpreacher, {}, 3, 2, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"064 one press", evt_064_donation, {}, 3, 1, -1, 0, 0, -1, 0, 2, Grant::kNone, After::kVisit},
        {"084 the last coin", evt_084_vendingmachine, {{"funds", 1}}, 3, 1, -1, 0, 0, 0, 0, -1, Grant::kNone,
         After::kVisit},
        {"084 no money", evt_084_vendingmachine, {}, 3, 1, -1, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"084 dexterity", evt_084_vendingmachine, {}, 3, 2, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"084 dexterity failed", evt_084_vendingmachine, {}, 10, 2, 0, 0, 0, 0, 0, 0, Grant::kInjury, After::kVisit},
        {"096 charisma", evt_096_rainingblood, {}, 3, 1, 1, 0, 0, 4, 0, 0, Grant::kNone, After::kVisit},
        {"096 charisma failed", evt_096_rainingblood, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"096 knowledge", evt_096_rainingblood, {}, 3, 2, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"096 knowledge failed", evt_096_rainingblood, {}, 10, 2, 0, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"109 strength", evt_109_nextmove, {}, 3, 1, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"109 strength failed", evt_109_nextmove, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"109 story", evt_109_nextmove, {}, 3, 2, -1, 0, 0, 0, 1, 0, Grant::kNone, After::kVisit},
        {"145 luck", evt_145_weirdbathtub, {}, 3, 1, 1, 0, 1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"145 luck failed", evt_145_weirdbathtub, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"145 story", evt_145_weirdbathtub, {}, 3, 2, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"178 strength", evt_178_mysterymeat, {}, 3, 1, 1, 0, 2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"178 strength failed", evt_178_mysterymeat, {}, 10, 1, 0, 0, 0, 0, 0, 0, Grant::kInjury, After::kVisit},
        {"178 story", evt_178_mysterymeat, {}, 3, 2, -1, 0, -1, 0, 0, 0, Grant::kNone, After::kVisit},
        {"179 luck", evt_179_cloggeddrain, {}, 3, 1, 1, 0, 0, 0, 0, 1, Grant::kNone, After::kVisit},
        {"179 luck failed", evt_179_cloggeddrain, {}, 10, 1, 0, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"180 rest", evt_180_killingtime, {}, 3, 1, -1, 0, 1, -2, 0, 0, Grant::kNone, After::kVisit},
        {"180 work", evt_180_killingtime, {}, 3, 2, -1, 0, -2, 1, 0, 0, Grant::kNone, After::kVisit},
        // The investigators' own.
        {"150 luck", evt_150_ghostylaid, {}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"150 luck failed", evt_150_ghostylaid, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"150 story", evt_150_ghostylaid, {}, 3, 2, -1, 0, 0, 0, -2, 0, Grant::kNone, After::kVisit},
        {"151 charisma", evt_151_takingitstoll, {}, 3, 1, 1, 0, 0, 3, 0, 0, Grant::kNone, After::kVisit},
        {"151 charisma failed", evt_151_takingitstoll, {}, 10, 1, 0, 0, 0, 0, 3, 0, Grant::kNone, After::kVisit},
        {"151 story", evt_151_takingitstoll, {}, 3, 2, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"152 knowledge", evt_152_inremembrance, {}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"152 knowledge failed", evt_152_inremembrance, {}, 10, 1, 0, 0, 0, 0, 0, 0, Grant::kInjury, After::kVisit},
        // The curse the seeded deck deals here is the mind wipe, which takes 100 experience.
        {"152 story", evt_152_inremembrance, {}, 3, 2, -1, -100, -2, -2, 0, 0, kCurse, After::kVisit},
        {"153 story", evt_153_distance, {}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"153 luck", evt_153_distance, {}, 3, 2, 1, 0, 0, 0, 0, 0, Grant::kAlly, After::kVisit},
        {"153 luck failed", evt_153_distance, {}, 10, 2, 0, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"154 workout", evt_154_workoutroutine, {}, 3, 1, -1, 0, -1, 2, 0, 0, Grant::kNone, After::kVisit},
        {"154 charisma", evt_154_workoutroutine, {}, 3, 2, 1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"154 charisma failed", evt_154_workoutroutine, {}, 10, 2, 0, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"155 one press", evt_155_midnightdriver, {}, 3, 1, -1, 5, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"156 story", evt_156_catchingup, {}, 3, 1, -1, 0, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"156 strength", evt_156_catchingup, {}, 3, 2, 1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"156 strength failed", evt_156_catchingup, {}, 10, 2, 0, 0, -3, 0, 0, 0, Grant::kNone, After::kVisit},
        {"157 the fight", evt_157_dejavu, {}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kFight,
         nenm_076_whitedeath},
        {"157 away", evt_157_dejavu, {}, 3, 2, -1, 0, -2, -2, 0, 0, Grant::kNone, After::kVisit},
        {"158 knowledge", evt_158_weighingtheevidence, {}, 3, 1, 1, 7, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"158 knowledge failed", evt_158_weighingtheevidence, {}, 10, 1, 0, 0, -1, 0, 0, 0, Grant::kNone,
         After::kVisit},
        {"158 perception", evt_158_weighingtheevidence, {}, 3, 2, 1, 15, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"158 perception failed", evt_158_weighingtheevidence, {}, 10, 2, 0, 0, 0, 0, 3, 0, Grant::kNone,
         After::kVisit},
        {"158 charisma", evt_158_weighingtheevidence, {}, 3, 3, 1, 25, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"158 charisma failed", evt_158_weighingtheevidence, {}, 10, 3, 0, 0, 0, 0, 0, 0, kCurse, After::kVisit},
        {"159 strength", evt_159_afewquestions, {}, 3, 1, 1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"159 strength failed", evt_159_afewquestions, {}, 10, 1, 0, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"159 charisma", evt_159_afewquestions, {}, 3, 2, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"159 charisma failed", evt_159_afewquestions, {}, 10, 2, 0, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"160 story", evt_160_medicaltrial, {}, 3, 1, -1, 3, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"160 knowledge", evt_160_medicaltrial, {}, 3, 2, 1, 0, 0, -2, 0, 0, Grant::kItem, After::kVisit},
        {"160 knowledge failed", evt_160_medicaltrial, {}, 10, 2, 0, 0, 0, 2, 0, 0, Grant::kNone, After::kVisit},
        {"161 dexterity", evt_161_lifeorlimb, {}, 3, 1, 1, 10, 0, 2, 0, 0, Grant::kNone, After::kVisit},
        {"161 dexterity failed", evt_161_lifeorlimb, {}, 10, 1, 0, 0, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"161 story", evt_161_lifeorlimb, {}, 3, 2, -1, 0, 0, 2, 5, 0, Grant::kNone, After::kVisit},
        {"161 no grimoire", evt_161_lifeorlimb, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"161 a grimoire", evt_161_lifeorlimb, {{"item_cursedgrimoire", 1}}, 3, 3, -1, 0, 0, 5, 0, 0, Grant::kNone,
         After::kVisit},
        {"162 its own button", evt_162_summertime, {}, 3, 1, -1, 0, 0, 2, 4, 0, Grant::kNone, After::kVisit},
        {"163 story", evt_163_deadend, {}, 3, 1, -1, 0, 0, 3, 0, 0, Grant::kNone, After::kVisit},
        {"163 dexterity", evt_163_deadend, {}, 3, 2, 1, 0, 0, 0, 0, 4, Grant::kNone, After::kVisit},
        {"163 dexterity failed", evt_163_deadend, {}, 10, 2, 0, 0, 0, 0, 0, 1, Grant::kNone, After::kVisit},
        {"163 doom back", evt_163_deadend, {}, 3, 3, -1, 0, 0, 0, -3, 0, Grant::kNone, After::kVisit},
        {"164 charisma", evt_164_watchit, {}, 3, 1, 1, 0, 0, 0, 5, 0, Grant::kItem, After::kVisit},
        {"164 charisma failed", evt_164_watchit, {}, 10, 1, 0, 0, 0, 0, 3, 0, Grant::kNone, After::kVisit},
        {"164 story", evt_164_watchit, {}, 3, 2, -1, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"165 luck", evt_165_priceoffame, {}, 3, 1, 1, 10, 0, 1, 0, 0, Grant::kNone, After::kVisit},
        {"165 luck failed", evt_165_priceoffame, {}, 10, 1, 0, 0, -1, -1, 0, 0, Grant::kNone, After::kVisit},
        {"165 story", evt_165_priceoffame, {}, 3, 2, -1, -10, 0, -1, 0, 0, Grant::kNone, After::kVisit},
        {"166 the irezumi", evt_166_fineprint, {}, 3, 1, -1, 0, -2, 0, 0, 0, kPerk, After::kVisit},
        {"166 doom", evt_166_fineprint, {}, 3, 2, -1, 0, 0, 0, 5, 0, Grant::kNone, After::kVisit},
        {"166 no ally", evt_166_fineprint, {}, 3, 3, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kStays},
        {"167 faith up", evt_167_crisisoffaith, {}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0,
         {"gary_faith", 4}},
        {"167 faith down", evt_167_crisisoffaith, {}, 3, 2, -1, 0, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0,
         {"gary_faith", -4}},
        {"168 a rosary", evt_168_mymemories, {}, 3, 1, -1, 0, 0, 0, 0, 0, Grant::kItem, After::kVisit},
        {"168 experience", evt_168_mymemories, {}, 3, 2, -1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"169 the feast", evt_169_cornucopia, {}, 3, 1, -1, 5, 2, 0, 0, 0, kCurse, After::kVisit},
        {"169 a free removal", evt_169_cornucopia, {}, 3, 2, -1, 10, 0, 0, 0, 0, Grant::kNone, After::kVisit, 0,
         {"free_curse", 1}},
        {"170 one press", evt_170_badblood, {}, 3, 1, -1, 0, -1, 0, -5, 0, Grant::kInjury, After::kVisit},
        {"170 coughing already", evt_170_badblood, {{"status_coughingblood", 1}}, 3, 1, -1, 0, -1, 0, -5, 0,
         Grant::kNone, After::kVisit},
        {"171 a district's threat", evt_171_forbiddencollection, {}, 3, 1, -1, 6, 0, 0, 0, 0, Grant::kNone,
         After::kVisit},
        {"171 stamina", evt_171_forbiddencollection, {}, 3, 2, -1, 8, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"171 reason", evt_171_forbiddencollection, {}, 3, 3, -1, 8, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"172 luck", evt_172_funkyramen, {}, 3, 1, 1, 5, 0, 0, 0, 0, Grant::kNone, After::kVisit},
        {"172 luck failed", evt_172_funkyramen, {}, 10, 1, 0, 0, -2, 0, 0, 0, Grant::kNone, After::kVisit},
        {"172 story", evt_172_funkyramen, {}, 3, 2, -1, 0, 0, 0, 2, 0, Grant::kNone, After::kVisit},
        {"173 one press", evt_173_cliffsedge, {}, 3, 1, -1, 5, 0, -2, 0, 0, Grant::kNone, After::kVisit},
        {"174 one press", evt_174_myhaircut, {}, 3, 1, -1, 5, -2, 0, 0, 0, Grant::kNone, After::kVisit},
    };
    // clang-format on
    PlayOutcomes(rows);
}

// The altar's fourth option, as a player with second sight meets it in a district under threat:
// offered in the four-button layout, it gives 10 experience for 1 stamina and the threat's
// penalty; without the perk it is drawn marked and a press on it changes nothing.
TEST_F(DowntownEventsTest, TheAltarsSecondSightOptionPaysTheThreatPenalty) {
    using namespace card_objects;
    // The index of the district in the run's threat array. The penalty checked below follows from
    // the threat stored at this index, so the two must stay on the same district.
    constexpr int kDowntown = 1;
    // Writes one element of the global array in place, so the other districts keep their threat.
    // It stands before the loop because both passes expect the same penalty, and nothing in the
    // loop sets it again.
    ZVGlobal(g_VAR_map_threat)[kDowntown] = 2;  // a penalty of 1, no doom on the deal
    // The pass without the perk comes first and leaves early through its own clean-up. The pass
    // with the perk then plays the card to its end. Each pass sets the perk, the stamina and the
    // experience itself, so neither relies on what the other left behind.
    for (const bool sight : {false, true}) {
        // Both passes run through the same expectations, so a failure message needs this label to
        // say which of the two it came from.
        SCOPED_TRACE(sight ? "second sight" : "no second sight");
        // Has to be set before the deal: the layout and the fourth label checked below already
        // differ between the passes before any button is pressed.
        play.SetGlobal("upgrade_secondsight", ZVRValue(sight ? 1 : 0));
        // The global body is the stamina. Starting from 10 gives the sums below plain numbers: 10
        // stays 10 after the marked option and becomes 8 after the paid one.
        play.SetGlobal("body", ZVRValue(10));
        // Cleared for each pass, but it doesn't stay at 0: opening the card brings its usual 2
        // experience, which is why the gain is measured from a value read later.
        play.SetGlobal("experience", ZVRValue(0));
        CInstance* card = Deal(evt_001_gruesomealtar, 3);
        // A fatal check, because the pointer is used from here on. If the deal fails it ends the
        // whole test, so the other pass isn't run either.
        ASSERT_NE(card, nullptr);
        // Gives the card three steps to set itself up before its layout and labels are read. The
        // other deals in this file's hand-played tests wait the same three steps.
        play.Step(3);
        // The value stands for a button layout and isn't a count of options. Both 8 and 9 show
        // four buttons: 8 is the one whose fourth option can be taken, 9 the one where it is
        // marked. A press that is accepted changes it to 1, the layout with the continue button
        // alone.
        EXPECT_EQ(CardVar(card, "event_choices"), sight ? 8 : 9);
        // The text table holds two labels for the same button, row 11 for a player who has the
        // perk and row 10 for one who lacks it. Reordering the rows of evt001 would break this
        // check and the one on row 12 below.
        EXPECT_EQ(Label(card, 4), Row("evt001", sight ? 11 : 10));
        // Threat 2 gives a penalty of 1. The card works this out with or without the perk, so the
        // value is the same on both passes, although only the pass that can take the option pays
        // it.
        EXPECT_EQ(CardVar(card, "threat_penalty_mod"), 1);
        // Kept as a number while the card still exists. After the continue press the pointer may
        // no longer be used, and the last check needs something to look the card up by.
        const int32_t id = card->InstanceId();
        // Read after the card has opened, so that the experience given on opening is already in it
        // and the difference taken later is the option's own.
        const double experience = Global("experience");
        // The same press on both passes. Only the perk decides whether it pays out or is ignored.
        PressOption(card, 4);
        if (!sight) {
            EXPECT_EQ(CardVar(card, "event_choices"), 9) << "the marked option does nothing";
            // Compared with the value read just before the press, so the experience given on
            // opening doesn't count as a change.
            EXPECT_EQ(Global("experience"), experience);
            // Neither the option's own cost nor the threat penalty may be taken for a press that
            // is refused.
            EXPECT_EQ(Global("body"), 10);
            // The refused press leaves the card open with its four buttons, so it won't go by
            // itself. It has to be taken away here, or it would still be on screen when the next
            // pass deals the same card.
            Remove(card);
            // Lets the game run one step without the card before the next pass deals a new one.
            play.Step();
            // Skips the checks of the paid option, which hold only for the pass with the perk.
            continue;
        }
        // The layout has gone from 8 to 1: the options are gone and button 1 is now the continue
        // button.
        EXPECT_EQ(CardVar(card, "event_choices"), 1);
        // Looks for the result text inside the flavor instead of comparing the whole, so other
        // text around row 12 doesn't fail the check. The package's flavor further down is compared
        // in full.
        EXPECT_EQ(Text(play.Var(card, "event_flavor")).find(Row("evt001", 12)) != std::string::npos, true);
        // The gain of the option alone. With 2 experience from the opening, the total goes from 2
        // to 12 and the difference is 10.
        EXPECT_EQ(Global("experience") - experience, 10);
        // The outcome table plays this same option with no threat and loses 1 stamina. Here the
        // penalty of 1 comes on top, so 10 falls to 8.
        EXPECT_EQ(Global("body"), 10 - 1 - 1) << "1 stamina and the penalty";
        // The result is given two steps on screen before the continue press.
        play.Step(2);
        // Button 1 was the knowledge option when the card opened. It ends the card here only
        // because the layout has changed to 1, so this press must come after the fourth option's.
        PressOption(card, 1);
        play.Step(2);
        // Asks by the number saved earlier, since reading through the card's pointer would be
        // wrong once the card is gone.
        EXPECT_FALSE(play.HoldsId(id));
    }
}

// The stone statues hold a free spell while they are shown, and the continue press takes it back
// whether it was cast or not; the package's repeat form shows one continue button and raises the
// run's meme as it opens.
TEST_F(DowntownEventsTest, TheStatuesFreeSpellAndThePackagesRepeatForm) {
    using namespace card_objects;
    // The statues are dealt first and the package after them in the same run. The test resets
    // nothing in between, so what the statues leave behind is still there when the package opens.
    CInstance* statues = Deal(evt_004_stonestatues, 3);
    // Stops the test here if there is no card, before the pointer is used.
    ASSERT_NE(statues, nullptr);
    play.Step(3);
    // The spell is granted by showing the card: no button has been pressed yet.
    EXPECT_EQ(Global("free_spell"), 1);
    // The card also turns the tab to the spells. The value is read through the object index, not
    // through an instance pointer as the cards' own variables are.
    EXPECT_EQ(Text(ZVAt(game_objects::o_newgod, g_VAR_tab)), "SPELLS");
    // The statues offer no choice, so their first button is already the continue button. Its label
    // comes from the shared table evt_resolve, row 2, and not from a table of the card's own.
    EXPECT_EQ(Label(statues, 1), Row("evt_resolve", 2));
    // No spell is cast before this press, so it covers the case where the free spell is unused:
    // the counter goes from 1 back to 0.
    PressOption(statues, 1);
    // Two steps for the card to end and for the visit's screen to come up before either is
    // checked.
    play.Step(2);
    // If the counter stayed at 1, the free spell would outlast the card that lent it.
    EXPECT_EQ(Global("free_spell"), 0);
    // Exactly one map card: none would leave the run without a screen, and two would mean that the
    // return ran twice.
    EXPECT_EQ(play.Instances(game_objects::o_card_map).size(), 1u) << "back to the map card";

    // Set before the deal because the card chooses its form as it opens. The outcome rows for the
    // package leave this value alone and meet its two options; with the value at 1 the same card
    // opens in the repeat form.
    play.SetGlobal("status_meme", ZVRValue(1));
    CInstance* package = Deal(evt_008_metropackage, 3);
    ASSERT_NE(package, nullptr);
    play.Step(3);
    // One more than the value set above, 1 to 2, and it is there before any button is pressed, so
    // the opening itself raises it.
    EXPECT_EQ(Global("status_meme"), 2);
    // The same layout number the altar reaches after its option is taken. Here the card starts in
    // it, so there is nothing to choose.
    EXPECT_EQ(CardVar(package, "event_choices"), 1);
    // Another row of the shared table than the statues use: row 0 here, row 2 there. Continue
    // buttons don't all carry the same words.
    EXPECT_EQ(Label(package, 1), Row("evt_resolve", 0));
    // Compared in full: in this form row 7 is the whole text, with nothing added before or after
    // it.
    EXPECT_EQ(Text(play.Var(package, "event_flavor")), Row("evt008", 7));
    // The continue button of this form isn't pressed, so the card is still open and is taken away
    // by hand. The sweep above follows the package to its end through its second option.
    Remove(package);
}
