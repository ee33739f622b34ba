// The run save: the whole run in progress into [town] of save.ovk, through the engine's ini
// document (whose close replaces the file through a synced temporary file, so a save cut short
// leaves the old file), then the end of the run. A save that could not be written keeps the old
// file, puts the run back as it was, tells the player and lets the run go on: the title then
// offers no continue for a run the file does not hold.
#include <string>

#include "game/runsave/run_keys.h"
#include "game/save/save.h"

namespace {
ZVLiteral L_The_run_could_not_be_b75e5b86(
    "The run could not be saved: the old save is kept and the run goes on.");
ZVLiteral L_comma_sp(", ");
ZVLiteral L_zal_list("zal_list");
ZVLiteral L_zal_active("zal_active");

constexpr int32_t kSaveProgress = 889;  // obj_Xbox_Saveprogress
constexpr int kStorageCells = 11;       // home storage, "slot[0]" to "slot[10]"
constexpr int kZhectast = 1;            // the old god whose gaze raised the attributes

const SZVVar* const kAttributes[5] = {&g_VAR_strength, &g_VAR_dexterity, &g_VAR_perception, &g_VAR_knowledge,
                                      &g_VAR_charisma};

std::string Key(const char* name, int i) {
    return std::string(name) + "[" + std::to_string(i) + "]";
}
std::string Key(const char* name, int row, int i) {
    return std::string(name) + "[" + std::to_string(row) + "," + std::to_string(i) + "]";
}
// ini_write_real of any value (converted to a number first) and ini_write_string.
void Number(const std::string& key, const ZVRValue& value) {
    ZVVQL_ini_write_real("town", key.c_str(), ZVReal(value));
}
void Text(ZVObjectBase* self, ZVObjectBase* other, const std::string& key, const ZVRValue& value) {
    FUNC(ini_write_string, L_town, ZVString(key.c_str()), value);
}
ZVRValue SpellName(int k) {
    return ZVAt(game_objects::_transl, *run_keys::kSpells[k])[0];
}

// What the save changes of the live run, kept to put back when the file could not be written.
struct LiveRun {
    ZVRValue storage[kStorageCells];
    ZVRValue attributes[5];
    ZVRValue milestones[4];
    ZVRValue doom, heiress;
};
LiveRun Keep() {
    LiveRun run;
    for (int i = 0; i < kStorageCells; ++i) run.storage[i] = GVAR(storage)[i];
    for (int i = 0; i < 5; ++i) run.attributes[i] = ZVGlobal(*kAttributes[i]);
    for (int i = 0; i < 4; ++i) run.milestones[i] = GVAR(milestone_milestone)[i];
    run.doom = GVAR(doom);
    run.heiress = GVAR(heiress)[0];
    return run;
}
void PutBack(const LiveRun& run) {
    for (int i = 0; i < kStorageCells; ++i) GVAR(storage)[i] = run.storage[i];
    for (int i = 0; i < 5; ++i) ZVGlobal(*kAttributes[i]) = run.attributes[i];
    for (int i = 0; i < 4; ++i) GVAR(milestone_milestone)[i] = run.milestones[i];
    GVAR(doom) = run.doom;
    GVAR(heiress)[0] = run.heiress;
}
}  // namespace

// Home storage takes all eleven cells; an item finds the first empty one.
//> function playsave_storage() {
//>     for (var i = 0; i <= 10; i++) if (global.storage[i] == "") { global.storage[i] = spell_name; exit; }
//> }
ZVRValue& vql_Script_playsave_storage(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    for (int i = 0; i < kStorageCells; ++i) {
        if (GVAR(storage)[i] == L_empty) {
            GVAR(storage)[i] = VAR(spell_name);
            return result;
        }
    }
    return result;
}

//> function playsave_spell() { instance_destroy(); global.sanity += 1; }
ZVRValue& vql_Script_playsave_spell(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    GVAR(sanity) += 1;
    return result;
}

// What the save prompt tells the player before the save: the carried items that will not fit in
// home storage and so stay behind, by name, joined by ", " (in the order the save takes them);
// the empty text when all fit.
//> function playsave_leftbehind() {
//>     var free = <the empty cells of global.storage>, left = "";
//>     with (o_item_small) { if (free > 0) free -= 1; else left += (left == "" ? "" : ", ") + spell_name; }
//>     return left;
//> }
ZVRValue& vql_Script_playsave_leftbehind(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    int free = 0;
    for (int i = 0; i < kStorageCells; ++i)
        if (GVAR(storage)[i] == L_empty) ++free;
    ZVRValue left = L_empty;
    WITH(game_objects::o_item_small) {
        if (free > 0) {
            --free;
        } else {
            left = (left == L_empty ? ZVRValue(L_empty) : left + L_comma_sp) + VAR(spell_name);
        }
    }
    result = left;
    return result;
}

//> function playthrough_save() {
ZVRValue& vql_Script_playthrough_save(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    const LiveRun before = Keep();
    //> with (o_item_small) playsave_storage();
    WITH(game_objects::o_item_small) CALL(playsave_storage);
    //> global.can_load = 1;
    GVAR(can_load) = 1;
    //> <open the document by the platform: on the console from the last save text>
    ZVRValue consoleText =
        ZVBool(FUNC(variable_global_exists, L_save_text)) ? ZVRValue(GVAR(save_text)) : ZVRValue(L_empty);
    if (!save_file::OpenForWriting(self, other, consoleText)) return result;
    //> ini_write_string("town", "slot[<i>]", global.storage[<i>]);  // i = 0 to 10
    for (int i = 0; i < kStorageCells; ++i) Text(self, other, Key("slot", i), GVAR(storage)[i]);
    //> ini_write_real("town", "status", global.can_load);
    //> ini_write_string("town", "character[0,0]", global.char_portrait);
    //> ini_write_real("town", "character[0,1]", global.body);
    //> ini_write_real("town", "character[0,2]", global.sanity);
    //> ini_write_string("town", "character[0,3]", global.character_name);
    Number("status", GVAR(can_load));
    Text(self, other, Key("character", 0, 0), GVAR(char_portrait));
    Number(Key("character", 0, 1), GVAR(body));
    Number(Key("character", 0, 2), GVAR(sanity));
    Text(self, other, Key("character", 0, 3), GVAR(character_name));
    //> if (global.chosen_god == 1) { <each attribute> += global.zhectast_gaze; }
    //> for (var i = 3; i >= 0; i--) if (global.milestone_milestone[i] == true) { global.milestone_milestone[i] = false; <each attribute> -= 1; }
    if (GVAR(chosen_god) == kZhectast)
        for (const SZVVar* attribute : kAttributes) ZVGlobal(*attribute) += GVAR(zhectast_gaze);
    for (int i = 3; i >= 0; --i) {
        if (GVAR(milestone_milestone)[i] == ZVRValue(true)) {
            GVAR(milestone_milestone)[i] = false;
            for (const SZVVar* attribute : kAttributes) ZVGlobal(*attribute) -= 1;
        }
    }
    //> ini_write_real("town", "character[0,4]", global.strength - 2 * global.ally_iwa);
    //> ini_write_real("town", "character[0,5]" .. "character[0,8]", dexterity, perception, knowledge, charisma);
    //> ini_write_real("town", "character[0,9]", global.body_max); "character[0,10]" sanity_max; "character[0,11]" gary_faith;
    //> ini_write_real("town", "character[0,12]", global.heiress[0]);
    Number(Key("character", 0, 4), GVAR(strength) - 2 * GVAR(ally_iwa));
    for (int i = 1; i < 5; ++i) Number(Key("character", 0, 4 + i), ZVGlobal(*kAttributes[i]));
    Number(Key("character", 0, 9), GVAR(body_max));
    Number(Key("character", 0, 10), GVAR(sanity_max));
    Number(Key("character", 0, 11), GVAR(gary_faith));
    Number(Key("character", 0, 12), GVAR(heiress)[0]);
    //> ini_write_real("town", "lock[<i>]", global.lighthousekey_open[<i>]);  // i = 0 to 4
    //> ini_write_real("town", "key[0]", global.mystery_ended); ini_write_real("town", "key[1]", global.timeline);
    //> ini_write_real("town", "stir[<k - 1>]", <town status k>);  // k = 1 to 15
    //> ini_write_string("town", "board[<k - 1>]", string(global.lighthouse_mystery[<k>]));  // k = 1 to 5
    //> ini_write_string("town", "board[<k + 4>]", string(global.lighthouse_enemy[<k>]));    // k = 1 to 5
    for (int i = 0; i < 5; ++i) Number(Key("lock", i), GVAR(lighthousekey_open)[i]);
    Number(Key("key", 0), GVAR(mystery_ended));
    Number(Key("key", 1), GVAR(timeline));
    for (int k = 1; k <= 15; ++k) Number(Key("stir", k - 1), ZVGlobal(*run_keys::kTownStatuses[k]));
    for (int k = 1; k <= 5; ++k)
        Text(self, other, Key("board", k - 1), FUNC(string, GVAR(lighthouse_mystery)[k]));
    for (int k = 1; k <= 5; ++k)
        Text(self, other, Key("board", k + 4), FUNC(string, GVAR(lighthouse_enemy)[k]));
    //> if (global.item_sml_name == _transl.trnsl_crestfallenmask[0]) doom_add(10);
    //> if (global.item_sml_name == _transl.trnsl_gruesometotem[0]) doom_add(10);
    //> if (global.townstatus_timeskip == 1) doom_add(-5);
    if (GVAR(item_sml_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_crestfallenmask)[0])
        CALL(doom_add, 10);
    if (GVAR(item_sml_name) == ZVAt(game_objects::_transl, g_VAR_trnsl_gruesometotem)[0]) CALL(doom_add, 10);
    if (GVAR(townstatus_timeskip) == 1) CALL(doom_add, -5);
    //> ini_write_real("town", "doom[0,0]", global.doom - 5 * global.ally_hiker);
    //> ini_write_real("town", "doom[0,1]", global.chosen_god); "doom[0,2]" level;
    //> ini_write_real("town", "doom[0,3]", o_newgod.my_minute); "doom[0,4]" o_newgod.my_second;
    //> ini_write_real("town", "inventory[0,0]" .. "inventory[0,2]", cigarettes, ammo, funds);
    Number(Key("doom", 0, 0), GVAR(doom) - 5 * GVAR(ally_hiker));
    Number(Key("doom", 0, 1), GVAR(chosen_god));
    Number(Key("doom", 0, 2), GVAR(level));
    Number(Key("doom", 0, 3), ZVAt(game_objects::o_newgod, g_VAR_my_minute));
    Number(Key("doom", 0, 4), ZVAt(game_objects::o_newgod, g_VAR_my_second));
    Number(Key("inventory", 0, 0), GVAR(cigarettes));
    Number(Key("inventory", 0, 1), GVAR(ammo));
    Number(Key("inventory", 0, 2), GVAR(funds));
    //> ini_write_string("town", "story[0,<i>]", ds_list_find_value(overload.mysteries, <i>));  // i = 0 to 4
    //> ini_write_real("town", "story[1,<k - 1>]", global.mystery_solved[<k>]);  // k = 1 to 5
    //> ini_write_real("town", "story[1,<k + 4>]", global.ritual[0][<k>]);       // k = 1 to 5
    // A run saved before its board dealt the mysteries (the developer's save is offered at any
    // time) has no list yet: its keys hold "0", as a key the loader misses reads.
    const bool dealt =
        ZVBool(FUNC(variable_instance_exists, ZVAt(game_objects::overload, g_VAR_id), L_mysteries));
    const ZVRValue list = dealt ? ZVRValue(ZVAt(game_objects::overload, g_VAR_mysteries)) : ZVRValue();
    for (int i = 0; i < 5; ++i)
        Text(self, other, Key("story", 0, i), dealt ? FUNC(ds_list_find_value, list, i) : ZVRValue(L_0));
    for (int k = 1; k <= 5; ++k) Number(Key("story", 1, k - 1), GVAR(mystery_solved)[k]);
    for (int k = 1; k <= 5; ++k) Number(Key("story", 1, k + 4), GVAR(ritual)[0][k]);
    //> ini_write_real("town", "apartment[0,0]" .. "apartment[0,6]", mystery_neighbor, experience, chosen_mystery,
    //>     house[0], additional_action[0][1], difficulty, backstory);
    //> ini_write_real("town", "padlock[0,<k>]", <lighthouse key k>);  // k = 1 to 5
    Number(Key("apartment", 0, 0), GVAR(mystery_neighbor));
    Number(Key("apartment", 0, 1), GVAR(experience));
    Number(Key("apartment", 0, 2), GVAR(chosen_mystery));
    Number(Key("apartment", 0, 3), GVAR(house)[0]);
    Number(Key("apartment", 0, 4), GVAR(additional_action)[0][1]);
    Number(Key("apartment", 0, 5), GVAR(difficulty));
    Number(Key("apartment", 0, 6), GVAR(backstory));
    for (int k = 1; k <= 5; ++k) Number(Key("padlock", 0, k), ZVGlobal(*run_keys::kPadlocks[k]));
    //> ini_write_real("town", "kyoto[0,<k>]", <status k, or 0>);  // k = 1 to 63
    //> ini_write_real("town", "kyoto[1,<k>]", <perk k, or 0>);    // k = 1 to 70
    for (int k = 1; k <= 63; ++k) {
        const SZVVar* status = run_lists::kStatuses[k].counter;
        Number(Key("kyoto", 0, k), status != nullptr ? ZVRValue(ZVGlobal(*status)) : ZVRValue(0));
    }
    for (int k = 1; k <= 70; ++k) {
        const SZVVar* perk = run_lists::kPerks[k];
        Number(Key("kyoto", 1, k), perk != nullptr ? ZVRValue(ZVGlobal(*perk)) : ZVRValue(0));
    }
    //> if (variable_global_exists("zal_list")) ini_write_real("town", "chiba[0,<i>]", ds_list_find_value(global.zal_list, <i>));  // i = 0 to 6
    //> if (variable_global_exists("zal_active")) ini_write_real("town", "chiba[1,<i>]", global.zal_active[<i>]);  // i = 0 to 4
    if (ZVBool(FUNC(variable_global_exists, L_zal_list)))
        for (int i = 0; i < 7; ++i) Number(Key("chiba", 0, i), FUNC(ds_list_find_value, GVAR(zal_list), i));
    if (ZVBool(FUNC(variable_global_exists, L_zal_active)))
        for (int i = 0; i < 5; ++i) Number(Key("chiba", 1, i), GVAR(zal_active)[i]);
    //> ini_write_real("town", "osaka[0,<n>]", global.townaction[<district>][<slot>]);  // each cell of kTownLayout
    //> ini_write_real("town", "osaka[1,<k - 1>]", <ally k>);  // k = 1 to 20
    //> ini_write_real("town", "osaka[2,<k>]", 0);              // k = 1 to 35
    for (int n = 0; n < 17; ++n) {
        const run_keys::Cell& cell = run_keys::kTownLayout[n];
        Number(Key("osaka", 0, n), GVAR(townaction)[cell.district][cell.slot]);
    }
    for (int k = 1; k <= 20; ++k) Number(Key("osaka", 1, k - 1), ZVGlobal(*run_lists::kAllies[k]));
    for (int k = 1; k <= 35; ++k) Number(Key("osaka", 2, k), 0);
    //> with (o_spell_small) for (var k = 1; k <= 35; k++) if (spell_name == <spell k's name>) ini_write_real("town", "osaka[2,<k>]", 1);
    WITH(game_objects::o_spell_small) {
        for (int k = 1; k <= 35; ++k)
            if (VAR(spell_name) == SpellName(k)) Number(Key("osaka", 2, k), 1);
    }
    //> <close by the platform: on the console into the buffer, saved asynchronously, and its completion object>
    //> instance_create_depth(0, 0, 999, obj_Xbox_Saveprogress);
    //> <on the desktop ini_close(); then>
    //> with (o_newgod) { endscreen = true; endgame_check(); global.death_screen = 7; }
    const bool console = GVAR(target_platform) == 1;
    save_file::CloseAfterWriting(self, other);
    if (console) CALL(instance_create, 0, 0, kSaveProgress);
    FUNC(instance_create_depth, 0, 0, 999, kSaveProgress);
    if (console) return result;
    if (!ZVVQL_ini_close_succeeded()) {
        PutBack(before);
        GVAR(can_load) = 0;
        CALL(log, L_The_run_could_not_be_b75e5b86);
        return result;
    }
    WITH(game_objects::o_newgod) {
        VAR(endscreen) = true;
        CALL(endgame_check);
        GVAR(death_screen) = 7;
    }
    return result;
}
