// The run reset: every run global back to the start of a new run, the run initialisers called in
// their place, and the opening curtain created last. Array globals are written cell by cell, so
// cells the reset does not list keep what an earlier run left in them.
#include <cstring>

#include "game/runreset/run_lists.h"
#include "game/runreset/runreset.h"
#include "game/runreset/runreset_groups.h"
#include "game/runreset/town_unlocks.h"

namespace {
ZVLiteral L_custommystery_order("custommystery_order");
ZVLiteral L_TRANSLATION_oui_oui_1d95a5e1("[TRANSLATION]: oui oui!");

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
    GVAR(trt) = 0;
    GVAR(mysteries_chosen) = false;
    GVAR(home_check_save) = false;
    GVAR(mystery_completed) = false;
    if (GVAR(language) == 5) {
        ZVVQL_show_debug_message(L_TRANSLATION_oui_oui_1d95a5e1);
        GVAR(ouioui) = L_sp;
    } else {
        GVAR(ouioui) = L_empty;
    }
    GVAR(backstory_reminder) = true;
    GVAR(rain_trigger) = false;
    for (int i = 1; i <= 8; ++i) GVAR(com_seq)[i] = L_empty;
    // A restart keeps the globals: the order the last start made goes before the new one is made.
    if (ZVBool(FUNC(variable_global_exists, L_custommystery_order)))
        FUNC(ds_list_destroy, GVAR(custommystery_order));
    GVAR(custommystery_order) = FUNC(ds_list_create);
    GVAR(chosen_mystery) = 0;
    GVAR(show_jp_combat) = true;
    GVAR(happylemon) = ZVChoose(275, 276);
    GVAR(chosen_god) = 99;
    GVAR(isCharacter_custom) = 99;
    // Mysteries, the lighthouse and custom mysteries.
    for (int i = 1; i <= 5; ++i) GVAR(lighthouse_mystery)[i] = 999;
    GVAR(stat_doomcheck) = 1;
    GVAR(prepared) = 0;
    GVAR(policeCar) = 0;
    for (int i = 1; i <= 5; ++i) GVAR(lighthouse_enemy)[i] = L_empty;
    GVAR(stat_vary) = 0;
    GVAR(cusMys_active) = false;
    GVAR(cusMys_id) = 99;
    GVAR(triggered_event) = L_empty;
    GVAR(item_necronomicon) = 0;
    for (int i = 0; i <= 6; ++i) GVAR(necronomicon)[i] = 0;
    GVAR(historyclub) = 0;
    // Home and town extras.
    GVAR(drawer_item) = ZVChoose(0, 1, 2);
    GVAR(backstory_saved)[0] = L_empty;
    GVAR(backstory_saved)[1] = L_empty;
    GVAR(library_researchedspells) = 0;
    GVAR(illegalden_hired) = 0;
    GVAR(monumenthungry) = 0;
    GVAR(death_screen) = 0;
    GVAR(visited_priest) = false;
    GVAR(item_hidden) = 0;
    GVAR(item_hidden_acc) = 0;
    GVAR(item_hidden_sml) = 0;
    GVAR(ruduzi_unlock) = false;
    GVAR(kturufu_unlock) = 0;
    // Town action layout: rows 0 to 7 and 9 (row 8 is not written).
    static const int kTownActions[10][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0},
                                            {1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
                                            {0, 0, 0, 0}, {1, 0, 0, 0}};
    for (int row = 0; row < 10; ++row) {
        if (row == 8) continue;
        for (int slot = 0; slot < 4; ++slot) GVAR(townaction)[row][slot] = kTownActions[row][slot];
    }
    GVAR(townaction_selected) = 0;
    GVAR(townaction_quene) = L_empty;
    if (HoldsUnlockCode(GVAR(achiev)[8][6], kTownActionFiveUnlockCode)) {
        GVAR(townaction)[5][0] = 1;
    }
    // Progress, limits and tutorials.
    GVAR(endings)[0] = 0;
    GVAR(general_tutorial)[0] = true;
    for (int i = 1; i <= 3; ++i) GVAR(general_tutorial)[i] = false;
    GVAR(outerentity_angry) = false;
    GVAR(contentprioritize) = true;
    GVAR(contentperks) = true;
    GVAR(mystery_ended) = 0;
    for (int i = 0; i <= 4; ++i) GVAR(mystery_key)[i] = 0;
    GVAR(unread_status) = 0;
    for (int i = 0; i <= 4; ++i) GVAR(lighthousekey_open)[i] = false;
    GVAR(sanity_max) = 20;
    GVAR(body_max) = 20;
    GVAR(maxstamina_mod) = 0;
    GVAR(body_mod) = 0;
    GVAR(sanity_mod) = 0;
    GVAR(mechanics_threat) = true;
    GVAR(mystery_trigger)[0] = 0;
    GVAR(playing_cassette)[0] = 0;
    GVAR(playing_cassette)[1] = 0;
    GVAR(playing_cassette)[2] = 12;
    GVAR(playing_cassette)[3] = L_knowledge;
    GVAR(town_burned) = 0;
    GVAR(endless_progress) = 0;
    GVAR(endless_mode) = 0;
    GVAR(target_endless) = 10;
    GVAR(police_patrol) = 0;
    GVAR(kana_eyes) = 0;
    // Town status.
    for (int row = 0; row <= 13; ++row) {
        GVAR(townstatus)[row][0] = L_empty;
        GVAR(townstatus)[row][1] = 0;
    }
    GVAR(townstatus_count) = 0;
    GVAR(item_eq_type) = L_empty;
    GVAR(spelleffect_teeth) = false;
    GVAR(witch_tree) = 0;
    GVAR(game_rested) = 0;
    GVAR(townstatus_dog) = false;
    SetAll(kTownStatusFlags, 0);
    // Investigator and run start.
    GVAR(additional_action)[0][0] = 0;
    GVAR(additional_action)[0][1] = 0;
    GVAR(character)[0] = 0;
    bool outfit = GVAR(seedcode) == 3 && GVAR(char_portrait) == 307;
    GVAR(cloth) = outfit ? 25 : 0;
    GVAR(combat_tutorial) = 1;
    for (int i = 1; i <= 5; ++i) GVAR(mystery_solved)[i] = 0;
    GVAR(game_start) = 0;
    GVAR(demo) = 1;
    GVAR(howmany_upgrades) = 17;
    GVAR(howmanystatus) = 13;
    // The sub-initialisers.
    CALL(geminit_house);
    CALL(gameinit_ally);
    CALL(gameinit_upgrades);
    CALL(gameinit_storage);
    CALL(gameinit_equip);
    // Run counters and resources.
    GVAR(context_action) = 1;
    GVAR(item_from_locker) = 0;
    GVAR(mystery_location) = L_nothing;
    SetAll(kCountersAfterLocker, 0);
    GVAR(ritual_active) = L_empty;
    SetAll(kCountersAfterRitual, 0);
    GVAR(level) = 1;
    SetAll(kCountersAfterLevel, 0);
    GVAR(maxspells) = 4;
    SetAll(kCountersAfterMaxspells, 0);
    // Item effect flags.
    SetAll(kItemFlags, 0);
    for (int i = 0; i <= 5; ++i) GVAR(duvo_effect)[i] = 0;
    SetAll(kItemFlagsAfterDuvo, 0);
    SetAll(kBonusTallies, 0);
    // Status flags: those the run save keeps, then the others.
    for (const run_lists::Status& status : run_lists::kStatuses)
        if (status.counter != nullptr) ZVGlobal(*status.counter) = 0;
    SetAll(kStatusFlags, 0);
    GVAR(heiress)[0] = 0;
    GVAR(heiress)[1] = 0;
    SetAll(kStatusFlagsAfterHeiress, 0);
    for (int i = 0; i <= 3; ++i) GVAR(milestone_milestone)[i] = false;
    SetAll(kStatusFlagsAfterMilestone, 0);
    // Closing values.
    GVAR(state_boxcutter) = 1 + ZVChoose(0, 1, 1);
    GVAR(free_travel) = 0;
    GVAR(additional_pack)[0] = true;
    GVAR(stamina_multiplier) = 1;
    GVAR(reason_multiplier) = 1;
    GVAR(gary_faith) = 0;
    // The opening curtain.
    CALL(instance_create, 0, 0, game_objects::o_curtain_big);
    return result;
}
