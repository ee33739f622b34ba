// The investigator's perks on the run's offer list (script_checkperks): in the shared mode the
// five first investigators' sets and those the achievements unlock; in the exclusive mode the
// chosen investigator's own set, on a continued run only the perks the saved run had not taken.
// A continued run also takes the exclusive mode and its investigator's portrait from the save.
#include <string>

#include "game/achievements/achievements.h"
#include "game/perks/perks.h"
#include "game/tables/card_objects.gen.h"

namespace {
using namespace card_objects;

ZVLiteral L_LOAD_perk_list_set_to_b82f3192("[LOAD]: perk list set to exclusive");
ZVLiteral L_LOAD_loaded_character_ca3a57a7("[LOAD]: loaded character: ");

// A perk of an investigator's set: its object and its perk number (its cell of the saved flags).
struct Perk {
    int32_t object;
    int number;
};
// An investigator's set: the portraits that select it, its console name and its perks.
struct PerkSet {
    int portraits[2];
    const char* name;
    Perk perks[5];
    int count;
};
const PerkSet kSets[] = {
    {{307, -1},
     "VEZAD",
     {{upg_001_secondsight, 1},
      {upg_002_selftherapy, 2},
      {upg_003_ghostconnection, 3},
      {upg_004_arcanegrasp, 4}},
     4},
    {{156, -1},
     "ZAZI",
     {{upg_005_runningshoes, 5}, {upg_006_hotbath, 6}, {upg_007_discipline, 7}, {upg_008_fastswimmer, 8}},
     4},
    {{157, -1},
     "DAVA",
     {{upg_009_cqctraining, 9}, {upg_010_irezumi, 10}, {upg_011_corestrength, 11}, {upg_012_yakuzacard, 12}},
     4},
    {{159, 311},
     "VAVUVO",
     {{upg_013_signedcontract, 13}, {upg_014_occultsigns, 14}, {upg_015_fame, 15}, {upg_016_partinggift, 16}},
     4},
    {{152, -1},
     "VEDID",
     {{upg_017_deduction, 17}, {upg_018_fasthands, 18}, {upg_019_reportersbag, 19}, {upg_020_improvise, 20}},
     4},
    {{153, -1}, "DUVO", {{upg_021_fastlearner, 21}, {upg_022_anatomyclass, 22}, {upg_023_firstaid, 23}}, 3},
    {{158, -1},
     "RIOTER",
     {{upg_025_pickpocket, 25}, {upg_026_adrenaline, 26}, {upg_027_doomed, 27}, {upg_028_looting, 28}},
     4},
    {{155, -1}, "RUDUZI", {{upg_036_ammostash, 36}, {upg_037_daddysgirl, 37}, {upg_038_defthandling, 38}}, 3},
    {{301, -1},
     "CURSED",
     {{upg_039_doomeffigy, 39}, {upg_040_bloodmania, 40}, {upg_041_eldritchpossession, 41}},
     3},
    {{151, -1},
     "CULTIST",
     {{upg_042_rageofraghzhull, 42},
      {upg_043_fthothflash, 43},
      {upg_044_shebbessurge, 44},
      {upg_045_krootkyskill, 45},
      {upg_046_cureofcthurizto, 46}},
     5},
    {{154, -1},
     "GARY",
     {{upg_047_zeal, 47}, {upg_048_myweirdcollection, 48}, {upg_049_stealth, 49}, {upg_050_onyourown, 50}},
     4},
    {{245, -1}, "RARORA", {{upg_052_swingandhit, 52}, {upg_053_swiftmaneuver, 53}}, 2},
    {{316, -1}, "HEIRESS", {{upg_067_elusive, 67}, {upg_068_testofwill, 68}, {upg_069_escapee, 69}}, 3},
};
enum SetIndex { kVezad, kZazi, kDava, kVavuvo, kVedid, kDuvo, kRioter, kRuduzi, kCursed, kCultist, kGary };

// The shared mode's sets that an achievement unlocks, with its cell.
struct UnlockedSet {
    SetIndex set;
    int row, column;
};
constexpr UnlockedSet kUnlockedSets[] = {{kDuvo, 6, 2}, {kRioter, 8, 1}, {kRuduzi, 10, 3}, {kGary, 2, 8}};

// The saved investigator's name (a row of a text grid) and the portrait it restores.
struct SavedName {
    const SZVVar* grid;
    int row, portrait;
};
const SavedName kSavedNames[] = {
    {&g_VAR_LOC_cha, 35, 307}, {&g_VAR_LOC_cha, 39, 156}, {&g_VAR_LOC_cha, 43, 157},
    {&g_VAR_LOC_cha, 47, 159}, {&g_VAR_LOC_cha, 51, 152}, {&g_VAR_LOC_cha, 55, 153},
    {&g_VAR_LOC_cha, 59, 158}, {&g_VAR_LOC_cha, 63, 155}, {&g_VAR_LOC_cha, 67, 301},
    {&g_VAR_LOC_cha, 71, 151}, {&g_VAR_LOC_cha, 75, 154}, {&g_VAR_LOC_ichi, 4, 245},
    {&g_VAR_LOC_ichi, 8, 150}, {&g_VAR_LOC_san, 4, 316},
};

void AddSet(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& list, const PerkSet& set) {
    for (int k = 0; k < set.count; ++k) FUNC(ds_list_add, list, set.perks[k].object);
}
}  // namespace

//> function script_checkperks() {
//>     if (global.game_loaded == true) { global.contentperks = true; show_debug_message("[LOAD]: perk list set to exclusive"); }
//>     if (global.game_loaded == true) {
//>         show_debug_message("[LOAD]: loaded character: " + string(global.continue_data[2, 3]));
//>         if (global.continue_data[2, 3] == scrScript(<row>, global.<grid>)) global.char_portrait = <portrait>;  // each row of kSavedNames
//>     }
//>     if (global.contentperks != true) {
//>         ds_list_add(overload.available_upgrades, <VEZAD's, ZAZI's, DAVA's, VAVUVO's and VEDID's perks>);
//>         if (global.achiev[<row>, <column>] == <code>) ds_list_add(overload.available_upgrades, <the set's perks>);
//>             // each row of kUnlockedSets: DUVO [6, 2], RIOTER [8, 1], RUDUZI [10, 3], GARY [2, 8]
//>         ds_list_shuffle(overload.available_upgrades);
//>     }
//>     if (global.contentperks == true) {
//>         if (global.char_portrait == <portrait>) {
//>             if (global.game_loaded == false) ds_list_add(overload.available_upgrades, <the set's perks>);
//>             if (global.game_loaded == true) { show_debug_message("[LOAD]: " + <console name> + " free perks loaded");
//>                 if (global.continue_data[11, <flag>] == 0) ds_list_add(available_upgrades, <perk>); }  // each perk of the set
//>         }  // each row of kSets
//>         ds_list_shuffle(overload.available_upgrades);
//>     }
//> }
ZVRValue& vql_Script_script_checkperks(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue offers = ZVAt(game_objects::overload, g_VAR_available_upgrades);
    bool loaded = GVAR(game_loaded) == true;
    if (loaded) {
        GVAR(contentperks) = true;
        ZVVQL_show_debug_message(L_LOAD_perk_list_set_to_b82f3192);
        ZVRValue saved = GVAR(continue_data)[2][3];
        ZVVQL_show_debug_message(L_LOAD_loaded_character_ca3a57a7 + FUNC(string, saved));
        for (const SavedName& name : kSavedNames)
            if (saved == CALL(scrScript, name.row, ZVGlobal(*name.grid))) GVAR(char_portrait) = name.portrait;
    }
    if (!(GVAR(contentperks) == true)) {
        for (SetIndex set : {kVezad, kZazi, kDava, kVavuvo, kVedid}) AddSet(self, other, offers, kSets[set]);
        for (const UnlockedSet& unlocked : kUnlockedSets)
            if (AchievementEarned(unlocked.row, unlocked.column))
                AddSet(self, other, offers, kSets[unlocked.set]);
        FUNC(ds_list_shuffle, offers);
    }
    if (GVAR(contentperks) == true) {
        for (const PerkSet& set : kSets) {
            if (!(GVAR(char_portrait) == set.portraits[0] || GVAR(char_portrait) == set.portraits[1]))
                continue;
            if (!loaded) AddSet(self, other, offers, set);
            if (!loaded) continue;
            ZVVQL_show_debug_message(
                ZVString((std::string("[LOAD]: ") + set.name + " free perks loaded").c_str()));
            for (int k = 0; k < set.count; ++k)
                if (GVAR(continue_data)[11][set.perks[k].number] == 0)
                    FUNC(ds_list_add, VAR(available_upgrades), set.perks[k].object);
        }
        FUNC(ds_list_shuffle, offers);
    }
    return result;
}
