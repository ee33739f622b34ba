// The run's perk pool (roguelite_upgrade): the five generic perks (on a continued run, those the
// investigator did not hold), then a custom investigator's two perk packs or the investigator's
// own perks.
#include <utility>

#include "game/decks/decks.h"
#include "game/runstart/runstart.h"
#include "game/tables/card_objects.gen.h"

namespace {
using namespace card_objects;
ZVLiteral L_LOAD_new_generic_perks_e9056e60("[LOAD]: new generic perks list created!");
ZVLiteral L_LOAD_loaded_generic_75d831d9("[LOAD]: loaded generic perks list inserted!");

// The generic perks in their order, with the perk number whose saved flag a continued run tests.
constexpr std::pair<int32_t, int> kGenericPerks[] = {{upg_029_folklorestudies, 29},
                                                     {upg_030_leadership, 30},
                                                     {upg_031_quickthinking, 31},
                                                     {upg_032_artknowledge, 32},
                                                     {upg_034_outdoorsman, 34}};

// The perk packs a custom investigator names, with their two perks.
struct PerkPack {
    const char* name;
    int32_t first, second;
};
constexpr PerkPack kPerkPacks[] = {
    {"[SKILLED BUTCHER]", upg_057_freshmeat, upg_058_sharpeningstone},
    {"[HOUNDED ARTIST]", upg_055_morbidinspiration, upg_056_hauntingdreams},
    {"[OBSESSIVE SHOPPER]", upg_059_quickshopper, upg_060_bigspender},
    {"[TAROT READER]", upg_063_premonition, upg_064_starsareright},
    {"[INNER STRENGTH]", upg_061_predestined, upg_062_unrelenting},
    {"[PUSHING YOURSELF]", upg_065_survivalinstinct, upg_066_wingintit},
    {"[MAGIC CASTER]", upg_003_ghostconnection, upg_004_arcanegrasp},
    {"[LONE WOLF]", upg_050_onyourown, upg_051_hardknock},
    {"[ESCAPE ARTIST]", upg_005_runningshoes, upg_049_stealth},
    {"[CLOSE QUARTERS]", upg_038_defthandling, upg_009_cqctraining},
    {"[MAFIA MEMBER]", upg_012_yakuzacard, upg_010_irezumi},
    {"[MILITARY BACKGROUND]", upg_036_ammostash, upg_007_discipline},
    {"[SPORTS STAR]", upg_008_fastswimmer, upg_037_daddysgirl},
    {"[WITCH'S CHILD]", upg_001_secondsight, upg_014_occultsigns},
    {"[ME TIME]", upg_006_hotbath, upg_002_selftherapy},
    {"[ANXIOUS ATHLETE]", upg_011_corestrength, upg_018_fasthands},
    {"[AMATEUR DETECTIVE]", upg_019_reportersbag, upg_017_deduction},
    {"[PETTY THIEF]", upg_028_looting, upg_025_pickpocket},
    {"[SERIAL KILLER]", upg_027_doomed, upg_022_anatomyclass},
    {"[HOSPITAL STAFF]", upg_023_firstaid, upg_021_fastlearner},
    {"[HORROR WRITER]", upg_013_signedcontract, upg_048_myweirdcollection},
    {"[SMOOTH TALKER]", upg_020_improvise, upg_015_fame},
};
// The custom investigator's columns of its perk packs.
constexpr int kPerkPackColumns[] = {16, 17};
}  // namespace

//> function roguelite_upgrade() {
//>     if (global.game_loaded == false) {
//>         available_upgrades = ds_list_create();
//>         ds_list_add(available_upgrades, upg_029_folklorestudies, upg_030_leadership, upg_031_quickthinking, upg_032_artknowledge, upg_034_outdoorsman);
//>         ds_list_shuffle(available_upgrades);
//>         show_debug_message("[LOAD]: new generic perks list created!");
//>     }
//>     if (global.game_loaded == true) {
//>         available_upgrades = ds_list_create();
//>         if (global.continue_data[11][<number>] == 0) ds_list_add(available_upgrades, <perk>);  // each row of kGenericPerks: 29 to 32, 34
//>         ds_list_shuffle(available_upgrades);
//>         show_debug_message("[LOAD]: loaded generic perks list inserted!");
//>     }
//>     if (global.start_bonus == 33) {
//>         if (global.custom_character[global.chosen_modcharacter, <column>] == <name>) ds_list_add(overload.available_upgrades, <first>, <second>);
//>             // each column 16 and 17 of kPerkPackColumns, each row of kPerkPacks
//>     } else script_checkperks();
//> }
ZVRValue& vql_Script_roguelite_upgrade(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (GVAR(game_loaded) == ZVRValue(false)) {
        VAR(available_upgrades) = RunList(self, other);
        for (auto [perk, number] : kGenericPerks) FUNC(ds_list_add, VAR(available_upgrades), perk);
        FUNC(ds_list_shuffle, VAR(available_upgrades));
        ZVVQL_show_debug_message(L_LOAD_new_generic_perks_e9056e60);
    }
    if (GVAR(game_loaded) == ZVRValue(true)) {
        VAR(available_upgrades) = RunList(self, other);
        for (auto [perk, number] : kGenericPerks)
            if (GVAR(continue_data)[11][number] == 0) FUNC(ds_list_add, VAR(available_upgrades), perk);
        FUNC(ds_list_shuffle, VAR(available_upgrades));
        ZVVQL_show_debug_message(L_LOAD_loaded_generic_75d831d9);
    }
    if (GVAR(start_bonus) == 33) {
        for (int column : kPerkPackColumns) {
            ZVRValue pack = GVAR(custom_character)[GVAR(chosen_modcharacter)][column];
            for (const PerkPack& named : kPerkPacks)
                if (pack == ZVString(named.name))
                    FUNC(ds_list_add, ZVAt(game_objects::overload, g_VAR_available_upgrades), named.first,
                         named.second);
        }
    } else {
        CALL(script_checkperks);
    }
    return result;
}
