// The run's event decks, enemy decks and old-god decks (roguelite_deck), built at every run start
// on the run-state object.
#include <initializer_list>
#include <iterator>

#include "game/decks/decks.h"
#include "game/modloader/modloader.h"
#include "game/tables/card_objects.gen.h"

namespace {
using namespace card_objects;

// A base entry of a deck: its object, and the content pack that must be unlocked for it (0: none).
struct Entry {
    int32_t object;
    int pack = 0;
};

// The personal custom lists, in the order they are tested: the two difficulties', then the
// investigators' by portrait (a second portrait of -1 is none).
struct PersonalRule {
    bool by_difficulty;
    int value;
    int second = -1;
};
constexpr PersonalRule kPersonalRules[] = {
    {true, 4},    {true, 3},    {false, 307}, {false, 156}, {false, 157}, {false, 159, 311}, {false, 152},
    {false, 153}, {false, 158}, {false, 155}, {false, 154}, {false, 301}, {false, 151},      {false, 316}};
constexpr int kPersonalLists = static_cast<int>(std::size(kPersonalRules));

// One town location: its deck's and enemy deck's variables (named by the deck word), its custom
// lists (named by the list word), its base events and enemies, and its demo list (empty: none).
struct Location {
    SZVVar* currentcard_enemies;
    SZVVar* howoften_enemies;
    SZVVar* deck_enemies;
    SZVVar* deck;
    SZVVar* currentcard;
    SZVVar* maxcard;
    SZVVar* maxcard_enemies;
    SZVVar* fanlist;
    SZVVar* fanlist_enemy;
    SZVVar* personal[kPersonalLists];
    std::initializer_list<Entry> events;
    std::initializer_list<Entry> enemies;
    std::initializer_list<int32_t> demo;
};

#define ZV_DECK_WORD(L)                                                                         \
    &g_VAR_currentcard_##L##_enemies, &g_VAR_howoften_##L##_enemies, &g_VAR_##L##_deck_enemies, \
        &g_VAR_##L##_deck, &g_VAR_currentcard_##L, &g_VAR_maxcard_##L, &g_VAR_maxcard_##L##_enemies
#define ZV_LIST_WORD(W, enemy_list)                                                                      \
    &g_VAR_##W##_fanlist, &g_VAR_##enemy_list, {                                                         \
        &g_VAR_skeptic_##W##_fanlist, &g_VAR_harbringerofdoom_##W##_fanlist, &g_VAR_vezad_##W##_fanlist, \
            &g_VAR_zazi_##W##_fanlist, &g_VAR_dava_##W##_fanlist, &g_VAR_vavuvo_##W##_fanlist,           \
            &g_VAR_vedid_##W##_fanlist, &g_VAR_duvo_##W##_fanlist, &g_VAR_rioter_##W##_fanlist,          \
            &g_VAR_ruduzi_##W##_fanlist, &g_VAR_ravevad_##W##_fanlist, &g_VAR_zidev_##W##_fanlist,       \
            &g_VAR_toshiaki_##W##_fanlist, &g_VAR_juri_##W##_fanlist                                     \
    }

// clang-format off
const Location kLocations[] = {
    {ZV_DECK_WORD(downtown), ZV_LIST_WORD(downtown, downtown_fanlist_enemy),
     {{evt_001_gruesomealtar}, {evt_002_exhausted}, {evt_004_stonestatues}, {evt_005_silentstreet},
      {evt_097_pettythief}, {evt_008_metropackage}, {evt_009_movingcompany}, {evt_023_friend}, {evt_031_deadcop},
      {evt_053_missinggirl}, {evt_063_worldofdarkness}, {evt_065_maze}, {evt_101_yatsuhakamura},
      {evt_107_metrohands}, {evt_134_lovesickcorner, 2}, {evt_138_dreamman, 4}},
     {{nenm_004_obsessedman}, {nenm_023_aspiringmodel}, {nenm_002_rioter}, {nenm_021_ghoul}, {nenm_079_tsutachan},
      {nenm_090_tapewormsalaryman}, {nenm_086_gluedcorpse}, {nenm_064_stalkchan, 2}},
     {}},
    {ZV_DECK_WORD(school), ZV_LIST_WORD(school, school_fanlist_enemy),
     {{evt_006_oldnewspapers}, {evt_016_schoolbathroom}, {evt_027_blacksludge}, {evt_028_trophycase},
      {evt_029_noneuclidan}, {evt_030_computerroom}, {evt_045_schoolkitchen}, {evt_062_artclass}, {evt_068_pool},
      {evt_072_halfopen}, {evt_081_smog}, {evt_082_anatomyclass}, {evt_083_therewasahole}, {evt_085_sculptures},
      {evt_086_parkguest}, {evt_092_stubbornreceptionist}, {evt_099_substituteteacher}, {evt_104_gymdoll},
      {evt_139_finalbase, 4}},
     {{nenm_020_youngwitch}, {nenm_026_forgottenspecimen}, {nenm_019_stalkergirl}, {nenm_051_timewarper},
      {nenm_091_drainswimmer}, {nenm_065_vengefulathlete, 2}},
     {evt_099_substituteteacher, evt_104_gymdoll, evt_082_anatomyclass}},
    {ZV_DECK_WORD(hospital), ZV_LIST_WORD(hospital, hospital_fanlist_enemy),
     {{evt_015_paranoidpatient}, {evt_022_psychward}, {evt_044_elevatorride}, {evt_067_therapy},
      {evt_077_arttherapy}, {evt_100_sleepingnurse}, {evt_108_sunsetbreak}, {evt_050_mortuaryblues},
      {evt_133_blooddrive, 2}, {evt_140_casted, 3}},
     {{nenm_003_bloodsucker}, {nenm_041_dollnurse}, {nenm_074_anomalyattendantcorpsecaregiver},
      {nenm_092_forgottenpatient}, {nenm_066_anatomyhorror, 2}},
     {}},
    {ZV_DECK_WORD(seaside), ZV_LIST_WORD(seaside, seaside_fanlist_enemy),
     {{evt_019_airforce}, {evt_035_iceup}, {evt_039_invisiblewatcher}, {evt_042_faceinthewindow},
      {evt_047_citydocks}, {evt_052_oldfishermen}, {evt_087_eldritchstatuette}, {evt_089_waves},
      {evt_095_cliffsideritual}, {evt_105_crabfeast}, {evt_132_crimescene, 2}, {evt_141_dailycatch, 4}},
     {{nenm_006_canus}, {nenm_042_burningman}, {nenm_037_painelemental}, {nenm_039_classof1982},
      {nenm_093_goblinseal}, {nenm_067_koiwoman, 3}, {nenm_073_pachinkomancoinslotman}},
     {}},
    {ZV_DECK_WORD(forest), ZV_LIST_WORD(forest, forest_fanlist_enemy),
     {{evt_012_forestritual}, {evt_013_strangemarkings}, {evt_020_carvings}, {evt_026_hillsidethicket},
      {evt_049_campsite}, {evt_054_trappeddog}, {evt_066_forestwatcher}, {evt_070_smallshrine},
      {evt_090_restingplace}, {evt_094_whitesands}, {evt_110_petrifiedforest}, {evt_136_bloodysweater, 3},
      {evt_131_huntingparty, 2}, {evt_142_lostforest, 4}},
     {{nenm_001_ribcagewoman}, {nenm_008_leechgirl}, {nenm_010_tatoru}, {nenm_025_kinokogatherer},
      {nenm_030_infestedgirl}, {nenm_061_barkwoman}, {nenm_094_dreamssalesman}, {nenm_068_dreameater, 3}},
     {evt_131_huntingparty, evt_013_strangemarkings, evt_012_forestritual}},
    {ZV_DECK_WORD(manor), ZV_LIST_WORD(mansion, mansion_fanlist_enemy),
     {{evt_119_seamstressstory}, {evt_120_stonepillars}, {evt_051_reflection}, {evt_038_bath},
      {evt_024_cursedgrimoire}, {evt_017_cadavertheater}, {evt_085_sculptures}, {evt_043_eyesinthedark},
      {evt_018_coldtrail}, {evt_037_towerwindow}, {evt_048_readingroom}, {evt_143_lostmansion, 4}},
     {{nenm_014_animatedhead}, {nenm_007_holeriddenthing}, {nenm_022_rumughost}, {nenm_043_cultmember},
      {nenm_052_puppetmatron}, {nenm_060_maneatingplant}, {nenm_077_pillarvampire}},
     {}},
    {ZV_DECK_WORD(village), ZV_LIST_WORD(village, village_fanlist_enemy),
     {{evt_003_weirdfuneral}, {evt_010_appointment}, {evt_011_illusionshattered}, {evt_014_curiousbookstore},
      {evt_025_floods}, {evt_033_hilltopshrine}, {evt_046_lavishdinner}, {evt_055_shimokage},
      {evt_069_itadakimasu}, {evt_074_maskedfigures}, {evt_088_welcometothericefield}, {evt_091_amateurpriest},
      {evt_144_behindyou, 4}},
     {{nenm_016_cultdeliquent}, {nenm_040_lumpyofficer}, {nenm_045_brapmonster}, {nenm_078_twisteddog},
      {nenm_095_humanlantern}},
     {evt_091_amateurpriest, evt_025_floods, evt_069_itadakimasu}},
    {ZV_DECK_WORD(apartments), ZV_LIST_WORD(apartment, apartments_fanlist_enemy),
     {{evt_007_unfinishedpainting}, {evt_032_strugglingartist}, {evt_034_visitor}, {evt_041_mail},
      {evt_061_wiredpreacher}, {evt_064_donation}, {evt_084_vendingmachine}, {evt_096_rainingblood},
      {evt_109_nextmove}, {evt_145_weirdbathtub, 4}},
     {{nenm_012_apartmentstalker}, {nenm_036_twistedcorpse}, {nenm_096_cyclopsneighbor},
      {nenm_085_gossipjunkie}, {nenm_069_gigolo, 3}},
     {}},
};

// The old-god decks, in the order they are built: the deck, its positions, the god's custom
// events and its base entries.
struct GodDeck {
    SZVVar* deck;
    SZVVar* currentcard;
    SZVVar* maxcard;
    SZVVar* fanlist;
    std::initializer_list<int32_t> entries;
};
#define ZV_GOD_WORD(G) &g_VAR_##G##_deck, &g_VAR_currentcard_##G, &g_VAR_maxcard_##G, &g_VAR_##G##_fanlist
const GodDeck kGodDecks[] = {
    {ZV_GOD_WORD(atorasu), {evt_075_bitten, evt_076_smallcocoon}},
    {ZV_GOD_WORD(ithotu), {evt_059_scorchingsun, evt_126_upcomingexhibition, evt_112_pillarofflame}},
    {ZV_GOD_WORD(athyola), {evt_118_toweringeyesprophet, evt_060_stargazing, nenm_031_magicianglitched}},
    {ZV_GOD_WORD(goizu), {evt_058_treacherousreflection, evt_080_desperatesolution, evt_111_agentsofgoizo}},
    {ZV_GOD_WORD(ygothaeg), {evt_147_irresistibleclouds, evt_148_peopleunderthewaves, evt_149_breakthegaze}},
    {ZV_GOD_WORD(herald), {evt_176_thetrumpetsofshiokawa, evt_177_cheerleadingroutine}},
    {ZV_GOD_WORD(zhectast), {evt_127_towardstheperfectforma, evt_128_towardstheperfectformb,
                             evt_129_towardstheperfectformc, evt_130_towardstheperfectformd}},
    {ZV_GOD_WORD(kturufu), {evt_181_baddreams, evt_183_crumblingreality}},
};
// clang-format on

// ds_list_add(deck, ...) of the base entries whose pack is unlocked (if (global.additional_pack[k] == 1)
// ...).
void AddEntries(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& deck,
                std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries)
        if (entry.pack == 0 || GVAR(additional_pack)[entry.pack] == 1) FUNC(ds_list_add, deck, entry.object);
}

bool PersonalRuleHolds(const PersonalRule& rule) {
    if (rule.by_difficulty) return ZVGlobal(g_VAR_difficulty) == rule.value;
    return ZVGlobal(g_VAR_char_portrait) == rule.value || ZVGlobal(g_VAR_char_portrait) == rule.second;
}

// The recipe of one town location, written for downtown; the others read the same with their words.
//> currentcard_downtown_enemies = 0;
//> howoften_downtown_enemies = enemies_howoften + choose(-2, -1, 0, 1);
//> downtown_deck_enemies = ds_list_create();
//> downtown_deck = ds_list_create();
//> personal = 0;
//> if (global.difficulty == 4) { deck_compile_event(downtown_deck, global.skeptic_downtown_fanlist); personal = ds_list_size(global.skeptic_downtown_fanlist); }
//> if (<rule holds>) { deck_compile_event(downtown_deck, global.<personal list>); personal = ds_list_size(global.<personal list>); }
//>     // each further row of kPersonalRules with its list: harbringerofdoom by difficulty 3, then the
//>     // investigators' lists (vezad to juri) by their portraits
//> if (custom_only == false || ds_list_size(global.downtown_fanlist) + personal < 1) ds_list_add(downtown_deck, <event>);
//>     // each base event of kLocations' row, those of a content pack only with its pack
//>     (school, forest, village: only if (global.paxdemo == 0); if (global.paxdemo == 1) ds_list_add(school_deck, <demo list>);)
//> deck_compile_event(downtown_deck, global.downtown_fanlist);
//> if (custom_only == false || ds_list_size(global.downtown_fanlist_enemy) < 1) ds_list_add(downtown_deck_enemies, <enemy>);
//>     // each base enemy of kLocations' row, those of a content pack only with its pack
//> deck_compile_event(downtown_deck_enemies, global.downtown_fanlist_enemy);
//> currentcard_downtown = 0;
//> maxcard_downtown = ds_list_size(downtown_deck) - 1;
//> maxcard_downtown_enemies = ds_list_size(downtown_deck_enemies) - 1;
//> ds_list_shuffle(downtown_deck_enemies);
void BuildLocation(ZVObjectBase* self, ZVObjectBase* other, const Location& at, const ZVRValue& custom_only) {
    ZVVar(self, *at.currentcard_enemies) = 0;
    ZVVar(self, *at.howoften_enemies) = VAR(enemies_howoften) + ZVChoose(-2, -1, 0, 1);
    ZVVar(self, *at.deck_enemies) = RunList(self, other);
    ZVVar(self, *at.deck) = RunList(self, other);
    ZVRValue personal = 0;
    for (int k = 0; k < kPersonalLists; ++k) {
        if (!PersonalRuleHolds(kPersonalRules[k])) continue;
        CALL(deck_compile_event, ZVVar(self, *at.deck), ZVGlobal(*at.personal[k]));
        personal = FUNC(ds_list_size, ZVGlobal(*at.personal[k]));
    }
    bool demo_location = at.demo.size() > 0;
    if (!demo_location || GVAR(paxdemo) == 0) {
        if (custom_only == ZVRValue(false) || FUNC(ds_list_size, ZVGlobal(*at.fanlist)) + personal < 1)
            AddEntries(self, other, ZVVar(self, *at.deck), at.events);
    }
    if (demo_location && GVAR(paxdemo) == 1)
        for (int32_t event : at.demo) FUNC(ds_list_add, ZVVar(self, *at.deck), event);
    CALL(deck_compile_event, ZVVar(self, *at.deck), ZVGlobal(*at.fanlist));
    if (custom_only == ZVRValue(false) || FUNC(ds_list_size, ZVGlobal(*at.fanlist_enemy)) < 1)
        AddEntries(self, other, ZVVar(self, *at.deck_enemies), at.enemies);
    CALL(deck_compile_event, ZVVar(self, *at.deck_enemies), ZVGlobal(*at.fanlist_enemy));
    ZVVar(self, *at.currentcard) = 0;
    ZVVar(self, *at.maxcard) = FUNC(ds_list_size, ZVVar(self, *at.deck)) - 1;
    ZVVar(self, *at.maxcard_enemies) = FUNC(ds_list_size, ZVVar(self, *at.deck_enemies)) - 1;
    FUNC(ds_list_shuffle, ZVVar(self, *at.deck_enemies));
}

// The god's deck, for the gods in their order.
//> atorasu_deck = ds_list_create();
//> if (custom_only == false || ds_list_size(global.atorasu_fanlist) < 1) ds_list_add(atorasu_deck, evt_075_bitten, evt_076_smallcocoon);
//> for (i = 0; i < ds_list_size(global.atorasu_fanlist); i += 1) ds_list_add(atorasu_deck, ds_list_find_value(global.atorasu_fanlist, i));
//> currentcard_atorasu = 0;
//> maxcard_atorasu = ds_list_size(atorasu_deck) - 1;
//> ds_list_shuffle(atorasu_deck);
void BuildGodDeck(ZVObjectBase* self, ZVObjectBase* other, const GodDeck& god, const ZVRValue& custom_only) {
    ZVVar(self, *god.deck) = RunList(self, other);
    if (custom_only == ZVRValue(false) || FUNC(ds_list_size, ZVGlobal(*god.fanlist)) < 1)
        for (int32_t entry : god.entries) FUNC(ds_list_add, ZVVar(self, *god.deck), entry);
    for (VAR(i) = 0; VAR(i) < FUNC(ds_list_size, ZVGlobal(*god.fanlist)); VAR(i) += 1)
        FUNC(ds_list_add, ZVVar(self, *god.deck), FUNC(ds_list_find_value, ZVGlobal(*god.fanlist), VAR(i)));
    ZVVar(self, *god.currentcard) = 0;
    ZVVar(self, *god.maxcard) = FUNC(ds_list_size, ZVVar(self, *god.deck)) - 1;
    FUNC(ds_list_shuffle, ZVVar(self, *god.deck));
}
}  // namespace

//> function roguelite_deck() {
//>     var custom_only = global.justmods;
//>     currentcard_global = 0;
//>     global_deck = ds_list_create();
//>     ds_list_add(global_deck, evt_036_hiddencults, evt_113_badfeeling, evt_114_vitalclue, evt_182_maskfestival, evt_098_cultcard);
//>     ds_list_shuffle(global_deck);
//>     maxcard_global = ds_list_size(global_deck) - 1;
//>     <the recipe of downtown, school, hospital, seaside, forest, manor, village, apartments>
//>     currentcard_special = 0;
//>     maxcard_special = 0;
//>     special_morbidschool = ds_list_create(); ds_list_add(special_morbidschool, evt_106_fishheads); ds_list_shuffle(special_morbidschool);
//>     special_lockedapartment = ds_list_create();
//>     ds_list_add(special_lockedapartment, evt_109_nextmove, evt_041_mail, evt_064_donation, evt_034_visitor, evt_038_bath,
//>         evt_178_mysterymeat, evt_179_cloggeddrain, evt_180_killingtime);
//>     ds_list_shuffle(special_lockedapartment);
//>     special_killerencounter = ds_list_create();
//>     ds_list_add(special_killerencounter, evt_xxx_killerone, evt_xxx_killertwo, evt_xxx_killerthree);
//>     ds_list_shuffle(special_killerencounter);
//>     currentcard_lighthouse = 0;
//>     maxcard_lighthouse = 6;
//>     lighthouse_deck = ds_list_create();
//>     ds_list_add(lighthouse_deck, evt_116_trialofbloodknives, evt_117_trialofbloodacid, evt_122_conspirantdeliquentgirl,
//>         evt_123_veilofdarkness, evt_124_trialofbloodelectricity, nenm_057_takashisan, evt_125_garbledmemories,
//>         evt_146_wallofphotosyou);
//>     ds_list_shuffle(lighthouse_deck);
//>     currentcard_otherworld = 0;
//>     maxcard_otherworld = 1;
//>     currentcard_otherworld_enemies = 0;
//>     maxcard_otherworld_enemies = 0;
//>     howoften_otherworld_enemies = 99 + enemies_howoften + choose(-2, -1, 0, 1);
//>     otherworld_deck_enemies = ds_list_create();
//>     otherworld_deck = ds_list_create();
//>     ds_list_add(otherworld_deck, evt_071_snowwaste, evt_079_bleedingdesert);
//>     if (global.additional_pack[2] == 1) ds_list_add(otherworld_deck, evt_135_upperkingdom);
//>     ds_list_add(otherworld_deck_enemies, nenm_033_dimensionalhound);
//>     ds_list_shuffle(otherworld_deck);
//>     ds_list_shuffle(otherworld_deck_enemies);
//>     <the old-god decks: atorasu, ithotu, athyola, goizu, ygothaeg, herald, zhectast, kturufu>
//> }
ZVRValue& vql_Script_roguelite_deck(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue custom_only = GVAR(justmods);
    VAR(currentcard_global) = 0;
    GatedDeck(self, other, g_VAR_global_deck,
              {{evt_036_hiddencults},
               {evt_113_badfeeling},
               {evt_114_vitalclue},
               {evt_182_maskfestival},
               {evt_098_cultcard}},
              false);
    VAR(maxcard_global) = FUNC(ds_list_size, VAR(global_deck)) - 1;
    for (const Location& at : kLocations) BuildLocation(self, other, at, custom_only);
    VAR(currentcard_special) = 0;
    VAR(maxcard_special) = 0;
    GatedDeck(self, other, g_VAR_special_morbidschool, {{evt_106_fishheads}}, false);
    GatedDeck(self, other, g_VAR_special_lockedapartment,
              {{evt_109_nextmove},
               {evt_041_mail},
               {evt_064_donation},
               {evt_034_visitor},
               {evt_038_bath},
               {evt_178_mysterymeat},
               {evt_179_cloggeddrain},
               {evt_180_killingtime}},
              false);
    GatedDeck(self, other, g_VAR_special_killerencounter,
              {{evt_xxx_killerone}, {evt_xxx_killertwo}, {evt_xxx_killerthree}}, false);
    VAR(currentcard_lighthouse) = 0;
    VAR(maxcard_lighthouse) = 6;
    GatedDeck(self, other, g_VAR_lighthouse_deck,
              {{evt_116_trialofbloodknives},
               {evt_117_trialofbloodacid},
               {evt_122_conspirantdeliquentgirl},
               {evt_123_veilofdarkness},
               {evt_124_trialofbloodelectricity},
               {nenm_057_takashisan},
               {evt_125_garbledmemories},
               {evt_146_wallofphotosyou}},
              false);
    VAR(currentcard_otherworld) = 0;
    VAR(maxcard_otherworld) = 1;
    VAR(currentcard_otherworld_enemies) = 0;
    VAR(maxcard_otherworld_enemies) = 0;
    VAR(howoften_otherworld_enemies) = 99 + VAR(enemies_howoften) + ZVChoose(-2, -1, 0, 1);
    VAR(otherworld_deck_enemies) = RunList(self, other);
    VAR(otherworld_deck) = RunList(self, other);
    FUNC(ds_list_add, VAR(otherworld_deck), evt_071_snowwaste, evt_079_bleedingdesert);
    if (GVAR(additional_pack)[2] == 1) FUNC(ds_list_add, VAR(otherworld_deck), evt_135_upperkingdom);
    FUNC(ds_list_add, VAR(otherworld_deck_enemies), nenm_033_dimensionalhound);
    FUNC(ds_list_shuffle, VAR(otherworld_deck));
    FUNC(ds_list_shuffle, VAR(otherworld_deck_enemies));
    for (const GodDeck& god : kGodDecks) BuildGodDeck(self, other, god, custom_only);
    return result;
}
