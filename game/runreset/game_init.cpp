// The run reset: every run global back to the start of a new run, the run initialisers called in
// their place, and the opening curtain created last. Array globals are written cell by cell, so
// cells the reset does not list keep what an earlier run left in them.
#include <cstring>

#include "game/runreset/runreset.h"
#include "game/runreset/runreset_groups.h"
#include "game/runreset/town_unlocks.h"
#include "game/standins/standins.h"
#include "game/startup/startup.h"

namespace {
ZVLiteral L_empty("");
ZVLiteral L_space(" ");
ZVLiteral L_oui("[TRANSLATION]: oui oui!");
ZVLiteral L_knowledge("knowledge");
ZVLiteral L_nothing("nothing");

void SetAll(std::span<const SZVVar* const> group, const ZVRValue& value) {
    for (const SZVVar* var : group) ZVGlobal(*var) = value;
}

// The achievement cell against the unlock code, by the script language's value equality: a string
// by its characters, a number by the code's numeric value.
bool HoldsUnlockCode(const ZVRValue& cell, const char* code) {
    if (cell.Kind() == VALUE_STRING) return std::strcmp(ZVText(cell), code) == 0;
    if (cell.Kind() == VALUE_NUMBER || cell.Kind() == VALUE_BOOL) return cell == ZVRValue(std::atof(code));
    return false;
}
}  // namespace

ZVRValue& vql_Script_game_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    // Run flow, menus and selections.
    ZVGlobal(g_VAR_trt) = 0;
    ZVGlobal(g_VAR_mysteries_chosen) = false;
    ZVGlobal(g_VAR_home_check_save) = false;
    ZVGlobal(g_VAR_mystery_completed) = false;
    if (ZVGlobal(g_VAR_language) == 5) {
        ZVVQL_show_debug_message(L_oui);
        ZVGlobal(g_VAR_ouioui) = L_space;
    } else {
        ZVGlobal(g_VAR_ouioui) = L_empty;
    }
    ZVGlobal(g_VAR_backstory_reminder) = true;
    ZVGlobal(g_VAR_rain_trigger) = false;
    for (int i = 1; i <= 8; ++i) ZVGlobal(g_VAR_com_seq)[i] = L_empty;
    ZVGlobal(g_VAR_custommystery_order) = ZVCall(self, other, g_FUNC_ds_list_create);
    ZVGlobal(g_VAR_chosen_mystery) = 0;
    ZVGlobal(g_VAR_show_jp_combat) = true;
    ZVGlobal(g_VAR_happylemon) = ZVChoose(275, 276);
    ZVGlobal(g_VAR_chosen_god) = 99;
    ZVGlobal(g_VAR_isCharacter_custom) = 99;
    // Mysteries, the lighthouse and custom mysteries.
    for (int i = 1; i <= 5; ++i) ZVGlobal(g_VAR_lighthouse_mystery)[i] = 999;
    ZVGlobal(g_VAR_stat_doomcheck) = 1;
    ZVGlobal(g_VAR_prepared) = 0;
    ZVGlobal(g_VAR_policeCar) = 0;
    for (int i = 1; i <= 5; ++i) ZVGlobal(g_VAR_lighthouse_enemy)[i] = L_empty;
    ZVGlobal(g_VAR_stat_vary) = 0;
    ZVGlobal(g_VAR_cusMys_active) = false;
    ZVGlobal(g_VAR_cusMys_id) = 99;
    ZVGlobal(g_VAR_triggered_event) = L_empty;
    ZVGlobal(g_VAR_item_necronomicon) = 0;
    for (int i = 0; i <= 6; ++i) ZVGlobal(g_VAR_necronomicon)[i] = 0;
    ZVGlobal(g_VAR_historyclub) = 0;
    // Home and town extras.
    ZVGlobal(g_VAR_drawer_item) = ZVChoose(0, 1, 2);
    ZVGlobal(g_VAR_backstory_saved)[0] = L_empty;
    ZVGlobal(g_VAR_backstory_saved)[1] = L_empty;
    ZVGlobal(g_VAR_library_researchedspells) = 0;
    ZVGlobal(g_VAR_illegalden_hired) = 0;
    ZVGlobal(g_VAR_monumenthungry) = 0;
    ZVGlobal(g_VAR_death_screen) = 0;
    ZVGlobal(g_VAR_visited_priest) = false;
    ZVGlobal(g_VAR_item_hidden) = 0;
    ZVGlobal(g_VAR_item_hidden_acc) = 0;
    ZVGlobal(g_VAR_item_hidden_sml) = 0;
    ZVGlobal(g_VAR_ruduzi_unlock) = false;
    ZVGlobal(g_VAR_kturufu_unlock) = 0;
    // Town action layout: rows 0 to 7 and 9 (row 8 is not written).
    static const int kTownActions[10][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0},
                                            {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
                                            {0, 0, 0, 0}, {1, 0, 0, 0}};
    for (int row = 0; row < 10; ++row) {
        if (row == 8) continue;
        for (int slot = 0; slot < 4; ++slot) ZVGlobal(g_VAR_townaction)[row][slot] = kTownActions[row][slot];
    }
    ZVGlobal(g_VAR_townaction_selected) = 0;
    ZVGlobal(g_VAR_townaction_quene) = L_empty;
    if (HoldsUnlockCode(ZVGlobal(g_VAR_achiev)[8][6], kTownActionFiveUnlockCode)) {
        ZVGlobal(g_VAR_townaction)[5][0] = 1;
    }
    // Progress, limits and tutorials.
    ZVGlobal(g_VAR_endings)[0] = 0;
    ZVGlobal(g_VAR_general_tutorial)[0] = true;
    for (int i = 1; i <= 3; ++i) ZVGlobal(g_VAR_general_tutorial)[i] = false;
    ZVGlobal(g_VAR_outerentity_angry) = false;
    ZVGlobal(g_VAR_contentprioritize) = true;
    ZVGlobal(g_VAR_contentperks) = true;
    ZVGlobal(g_VAR_mystery_ended) = 0;
    for (int i = 0; i <= 4; ++i) ZVGlobal(g_VAR_mystery_key)[i] = 0;
    ZVGlobal(g_VAR_unread_status) = 0;
    for (int i = 0; i <= 4; ++i) ZVGlobal(g_VAR_lighthousekey_open)[i] = false;
    ZVGlobal(g_VAR_sanity_max) = 20;
    ZVGlobal(g_VAR_body_max) = 20;
    ZVGlobal(g_VAR_maxstamina_mod) = 0;
    ZVGlobal(g_VAR_body_mod) = 0;
    ZVGlobal(g_VAR_sanity_mod) = 0;
    ZVGlobal(g_VAR_mechanics_threat) = true;
    ZVGlobal(g_VAR_mystery_trigger)[0] = 0;
    ZVGlobal(g_VAR_playing_cassette)[0] = 0;
    ZVGlobal(g_VAR_playing_cassette)[1] = 0;
    ZVGlobal(g_VAR_playing_cassette)[2] = 12;
    ZVGlobal(g_VAR_playing_cassette)[3] = L_knowledge;
    ZVGlobal(g_VAR_town_burned) = 0;
    ZVGlobal(g_VAR_endless_progress) = 0;
    ZVGlobal(g_VAR_endless_mode) = 0;
    ZVGlobal(g_VAR_target_endless) = 10;
    ZVGlobal(g_VAR_police_patrol) = 0;
    ZVGlobal(g_VAR_kana_eyes) = 0;
    // Town status.
    for (int row = 0; row <= 13; ++row) {
        ZVGlobal(g_VAR_townstatus)[row][0] = L_empty;
        ZVGlobal(g_VAR_townstatus)[row][1] = 0;
    }
    ZVGlobal(g_VAR_townstatus_count) = 0;
    ZVGlobal(g_VAR_item_eq_type) = L_empty;
    ZVGlobal(g_VAR_spelleffect_teeth) = false;
    ZVGlobal(g_VAR_witch_tree) = 0;
    ZVGlobal(g_VAR_game_rested) = 0;
    ZVGlobal(g_VAR_townstatus_dog) = false;
    SetAll(kTownStatusFlags, 0);
    // Investigator and run start.
    ZVGlobal(g_VAR_additional_action)[0][0] = 0;
    ZVGlobal(g_VAR_additional_action)[0][1] = 0;
    ZVGlobal(g_VAR_character)[0] = 0;
    bool outfit = ZVGlobal(g_VAR_seedcode) == 3 && ZVGlobal(g_VAR_char_portrait) == 307;
    ZVGlobal(g_VAR_cloth) = outfit ? 25 : 0;
    ZVGlobal(g_VAR_combat_tutorial) = 1;
    for (int i = 1; i <= 5; ++i) ZVGlobal(g_VAR_mystery_solved)[i] = 0;
    ZVGlobal(g_VAR_game_start) = 0;
    ZVGlobal(g_VAR_demo) = 1;
    ZVGlobal(g_VAR_howmany_upgrades) = 17;
    ZVGlobal(g_VAR_howmanystatus) = 13;
    // The sub-initialisers.
    ZVCall(self, other, vql_Script_geminit_house);
    ZVCall(self, other, vql_Script_gameinit_ally);
    ZVCall(self, other, vql_Script_gameinit_upgrades);
    ZVCall(self, other, vql_Script_gameinit_storage);
    ZVCall(self, other, vql_Script_gameinit_equip);
    // Run counters and resources.
    ZVGlobal(g_VAR_context_action) = 1;
    ZVGlobal(g_VAR_item_from_locker) = 0;
    ZVGlobal(g_VAR_mystery_location) = L_nothing;
    SetAll(kCountersAfterLocker, 0);
    ZVGlobal(g_VAR_ritual_active) = L_empty;
    SetAll(kCountersAfterRitual, 0);
    ZVGlobal(g_VAR_level) = 1;
    SetAll(kCountersAfterLevel, 0);
    ZVGlobal(g_VAR_maxspells) = 4;
    SetAll(kCountersAfterMaxspells, 0);
    // Item effect flags.
    SetAll(kItemFlags, 0);
    for (int i = 0; i <= 5; ++i) ZVGlobal(g_VAR_duvo_effect)[i] = 0;
    SetAll(kItemFlagsAfterDuvo, 0);
    SetAll(kBonusTallies, 0);
    // Status flags.
    SetAll(kStatusFlags, 0);
    ZVGlobal(g_VAR_heiress)[0] = 0;
    ZVGlobal(g_VAR_heiress)[1] = 0;
    SetAll(kStatusFlagsAfterHeiress, 0);
    for (int i = 0; i <= 3; ++i) ZVGlobal(g_VAR_milestone_milestone)[i] = false;
    SetAll(kStatusFlagsAfterMilestone, 0);
    // Closing values.
    ZVGlobal(g_VAR_state_boxcutter) = 1 + ZVChoose(0, 1, 1);
    ZVGlobal(g_VAR_free_travel) = 0;
    ZVGlobal(g_VAR_additional_pack)[0] = true;
    ZVGlobal(g_VAR_stamina_multiplier) = 1;
    ZVGlobal(g_VAR_reason_multiplier) = 1;
    ZVGlobal(g_VAR_gary_faith) = 0;
    // The opening curtain.
    ZVCall(self, other, vql_Script_instance_create, 0, 0, game_objects::o_curtain_big);
    return result;
}
