// The run's typed card decks (roguelite_minordecks): the pools of items, spells, curses, injuries
// and the other card kinds the random card draws take from, with the cards that achievements
// unlock.
#include <initializer_list>

#include "game/achievements/achievements.h"
#include "game/decks/decks.h"
#include "game/tables/card_objects.gen.h"

namespace {
using namespace card_objects;

using Card = GatedCard;
// Fourth value of a gated row. It keeps a card out while the unlockables switch is off, even if
// its achievement has been earned.
constexpr bool kSwitch = kUnlockablesSwitch;
// Fifth value of a gated row. The values are positional, so a card that needs the marker but not
// the switch must write false in fourth place, as stat_050_fungalgrowth does with 11, 3, false,
// kMarker6.
constexpr bool kMarker6 = kBuildMarker6;

// One row of kTypedDecks, turned into a live list by GatedDeck. A card may stand in several rows,
// and each row carries its own copy of the gate: itm_010_smallcandle has 9, 1, kSwitch in both
// searchroom and magicitem, so a changed gate must be changed in each.
struct TypedDeck {
    // Names the variable only. The list itself is made on the calling instance each time the
    // script runs.
    SZVVar* deck;
    // A view that does not own its cards. The braces inside the constant table keep them alive as
    // long as the table; a list copied out of a temporary would dangle.
    std::initializer_list<Card> cards;
};

// clang-format off
const TypedDeck kTypedDecks[] = {
    {&g_VAR_allitems_deck,
     {{itm_001_steakknife}, {itm_002_camera}, {itm_004_nicering}, {itm_005_kendohelmet}, {itm_006_sewingkit}}},
    {&g_VAR_cookbook_deck,
     {{itm_008_winebottle}, {itm_022_longpigsteak}, {itm_026_lumpofflesh}, {itm_037_bottlemilk}, {itm_039_champagne},
      {itm_047_pancakes}, {itm_059_taiyaki}, {itm_065_energydrink}, {itm_110_happylemon}, {itm_141_tovriksgolonka},
      {itm_145_mysteryyakitori}}},
    {&g_VAR_treatment_deck,
     {{treat_001_stablecondition}, {treat_002_hastyaid}, {treat_003_badlybruised}, {treat_004_bloodloss},
      {treat_005_dischargesummary}}},
    {&g_VAR_spell_deck,
     {{spl_001_minddrain}, {spl_002_regeneration}, {spl_003_skinpeel}, {spl_004_multiplywound},
      {spl_005_ritualofknopha}, {spl_006_invisibility}, {spl_007_abolish}, {spl_008_absorb}, {spl_009_thirdeye},
      {spl_010_flameofithotu}, {spl_015_enthrallment}, {spl_021_void}, {spl_022_cauterize},
      {spl_023_memoryextract}, {spl_026_fleshregrowth}, {spl_027_expelevil}, {spl_028_growteeth},
      {spl_025_midasutoch, 1, 5, kSwitch}, {spl_024_ashencontract, 2, 5, kSwitch},
      {spl_011_sealofsavvesh, 3, 1, kSwitch}, {spl_013_threadoffate, 3, 4, kSwitch},
      {spl_012_sealofbramel, 3, 3, kSwitch}, {spl_019_shadowshroud, 9, 2, kSwitch},
      {spl_014_ancestralstrength, 9, 3, kSwitch}, {spl_018_witnesscurse, 9, 6, kSwitch},
      {spl_029_brainworms, 4, 8, kSwitch}, {spl_030_protectivecarvings, 11, 4, kSwitch, kMarker6},
      {spl_033_ghostlyspear, 7, 0, kSwitch}, {spl_035_holyglyphs, 6, 0, kSwitch},
      {spl_031_unearthlysuture}, {spl_032_bookofgore}}},
    {&g_VAR_curses_deck,
     {{stat_003_suicidal}, {stat_004_holes}, {stat_005_insmasulook}, {stat_006_hunger}, {stat_016_stalker},
      {stat_017_branded}, {stat_018_paranoia}, {stat_020_cursedsigns}, {stat_030_traumatized},
      {stat_031_braindamage}, {stat_033_panic}, {stat_051_insomnia, 5, 7, kSwitch},
      {stat_049_mindwipe}, {stat_047_survivorsguilt}, {stat_053_fearful}, {stat_055_masochistic},
      {stat_050_fungalgrowth, 11, 3, false, kMarker6}, {stat_048_bloodfrenzy, 11, 5, false, kMarker6},
      {stat_063_flashbacks, 4, 0}, {stat_062_hallucination, 3, 0}}},
    {&g_VAR_curses_mutation_deck,
     {{stat_004_holes}, {stat_005_insmasulook}, {stat_017_branded}, {stat_020_cursedsigns}, {stat_021_bloated},
      {stat_050_fungalgrowth, 11, 3, false, kMarker6}}},
    {&g_VAR_searchroom_deck,
     {{itm_035_emptybottle}, {itm_046_librarybook}, {itm_018_flashlight}, {itm_065_energydrink},
      {itm_069_brokenbottle}, {itm_010_smallcandle, 9, 1, kSwitch}}},
    {&g_VAR_nastyinjuries_deck,
     {{stat_011_frostbite}, {stat_009_tornmuscle}, {stat_028_mangledhand}, {stat_010_leeches},
      {stat_013_infectedwound}, {stat_001_hangover}, {stat_023_fracturedribs}, {stat_027_exposedribs},
      {stat_029_cutartery}, {stat_025_cutarmsinew}, {stat_014_coughingblood}, {stat_002_concussion},
      {stat_022_burn}, {stat_032_brokenjaw}, {stat_007_brokenbone}, {stat_008_badlybleeding},
      {stat_040_swollenjoint, 10, 1, kSwitch}, {stat_052_dislocatedshoulder, 5, 8, kSwitch}}},
    {&g_VAR_injuries_deck,
     {{stat_032_brokenjaw}, {stat_029_cutartery}, {stat_028_mangledhand}, {stat_027_exposedribs},
      {stat_026_abdominalcut}, {stat_025_cutarmsinew}, {stat_024_brokennose}, {stat_023_fracturedribs},
      {stat_019_tinycuts}, {stat_014_coughingblood}, {stat_009_tornmuscle}, {stat_008_badlybleeding},
      {stat_007_brokenbone}, {stat_040_swollenjoint, 10, 1, kSwitch}, {stat_052_dislocatedshoulder, 5, 8, kSwitch}}},
    {&g_VAR_magicitem_deck,
     {{itm_012_holycandle}, {itm_013_mummifiedheart}, {itm_027_ritualmask}, {itm_029_ritualdagger},
      {itm_030_humanskull}, {itm_034_curseddoll}, {itm_038_ritualrobe}, {itm_050_eldritchamulet},
      {itm_056_ghostdust}, {itm_068_prayerbeads}, {itm_098_gruesometotem, 7, 1, kSwitch},
      {itm_010_smallcandle, 9, 1, kSwitch}}},
    {&g_VAR_ring_deck, {{itm_004_nicering}, {itm_111_rockring}, {itm_112_patinaring}}},
    {&g_VAR_book_deck,
     {{itm_015_librarynotes}, {itm_028_grimoire}, {itm_046_librarybook}, {itm_096_fatalflora},
      {itm_129_occultdiary}, {itm_095_tomeofrot, 3, 2, kSwitch}}},
};
// Plain object ids, not gated cards, because paxdemo alone decides which masks enter the deck.
constexpr std::initializer_list<int32_t> kMasks = {itm_005_kendohelmet, itm_027_ritualmask, itm_043_stalkersmask,
                                                   itm_084_karukosamask, itm_113_demonmask, itm_163_funnymask};
// Used in place of kMasks, not on top of it, so a mask wanted in both modes must be listed in
// both.
constexpr std::initializer_list<int32_t> kDemoMasks = {itm_027_ritualmask, itm_043_stalkersmask, itm_084_karukosamask};
// clang-format on

}  // namespace

// Makes a fresh list in the given variable of self, appends the cards that pass their gates in
// table order, then shuffles on request. If no card passes, the variable still holds a valid,
// empty list. For example, spl_030_protectivecarvings (11, 4, kSwitch, kMarker6) enters only with
// its achievement earned, unlockables on and tebrakol[6] not 0. It sits outside the unnamed
// namespace because roguelite_deck builds its fixed decks with it too.
void GatedDeck(ZVObjectBase* self, ZVObjectBase* other, SZVVar& deck, std::initializer_list<GatedCard> cards,
               bool unlockables, bool shuffle) {
    // RunList notes the list under self's id, which lets FreeRunLists destroy it once that
    // instance is gone. A bare ds_list_create would escape that cleanup.
    ZVVar(self, deck) = RunList(self, other);
    for (const GatedCard& card : cards) {
        // A negative row marks an ungated card, which skips all three tests. Zero is a real index,
        // as the column 0 of stat_063_flashbacks shows.
        if (card.row >= 0) {
            // The achievement is required of every gated card; the two tests below can only narrow
            // the choice further.
            if (!AchievementEarned(card.row, card.column)) continue;
            if (card.needs_switch && !unlockables) continue;
            if (card.needs_marker6 && GVAR(tebrakol)[6] == 0) continue;
        }
        FUNC(ds_list_add, ZVVar(self, deck), card.object);
    }
    // Must follow the last add, since ds_list_add appends and later cards would otherwise stay at
    // the end in table order.
    if (shuffle) FUNC(ds_list_shuffle, ZVVar(self, deck));
}

//> function roguelite_minordecks() {
//>     var unlockables = global.additional_pack[0];
//>     <deck> = ds_list_create();
//>     ds_list_add(<deck>, <card>);  // each card of the row, a gated one only when let in
//>     ds_list_shuffle(<deck>);
//>         // each row of kTypedDecks: allitems, cookbook, treatment, spell, curses, curses_mutation,
//>         // searchroom, nastyinjuries, injuries, magicitem, ring, book
//>     mask_deck = ds_list_create();
//>     if (global.paxdemo == 0) ds_list_add(mask_deck, itm_005_kendohelmet, itm_027_ritualmask, itm_043_stalkersmask, itm_084_karukosamask, itm_113_demonmask, itm_163_funnymask);
//>     if (global.paxdemo == 1) ds_list_add(mask_deck, itm_027_ritualmask, itm_043_stalkersmask, itm_084_karukosamask);
//>     ds_list_shuffle(mask_deck);
//>     pooritem_deck = ds_list_create();
//>     ds_list_add(pooritem_deck, itm_018_flashlight, itm_001_steakknife, itm_035_emptybottle, itm_069_brokenbottle);
//>     ds_list_shuffle(pooritem_deck);
//> }
ZVRValue& vql_Script_roguelite_minordecks(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    // Index 0 is the switch for unlockable cards here, whereas a pack of 0 in roguelite_deck's
    // entries means that no pack is needed.
    bool unlockables = GVAR(additional_pack)[0] == ZVRValue(true);
    for (const TypedDeck& typed : kTypedDecks) GatedDeck(self, other, *typed.deck, typed.cards, unlockables);
    // Built by hand because GatedDeck knows nothing of paxdemo.
    VAR(mask_deck) = RunList(self, other);
    if (GVAR(paxdemo) == 0)
        for (int32_t mask : kMasks) FUNC(ds_list_add, VAR(mask_deck), mask);
    // A second test rather than an else: with paxdemo at neither 0 nor 1, the mask deck stays
    // empty.
    if (GVAR(paxdemo) == 1)
        for (int32_t mask : kDemoMasks) FUNC(ds_list_add, VAR(mask_deck), mask);
    FUNC(ds_list_shuffle, VAR(mask_deck));
    // None of these cards has a gate, so the value of unlockables makes no difference to this
    // deck.
    GatedDeck(self, other, g_VAR_pooritem_deck,
              {{itm_018_flashlight}, {itm_001_steakknife}, {itm_035_emptybottle}, {itm_069_brokenbottle}},
              unlockables);
    return result;
}
