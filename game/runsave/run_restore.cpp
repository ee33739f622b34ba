// The restore of a saved run (playthrough_load): the cells that the loader read from [town] into
// `continue_data` copied back into the run, the run's mystery list and key pictures rebuilt, and
// its cards given again (injuries, allies, spells, town statuses, perks). It runs once per
// continued run, from the old-god screen.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "game/runsave/run_keys.h"

namespace {
ZVLiteral L_LOAD_Selecting_character_2aec823d("[LOAD]: Selecting character portrait");
ZVLiteral L_999("999");  // the text of an empty board slot

constexpr int kStorageCells = 11;
constexpr int kPriest = 154, kOnTheRun = 316;
constexpr int kOnTheRunBonus = 13;
constexpr int kKanaAlly = 15;  // the ally whose card needs her eyes and mystery number first
constexpr int kKanaMystery = 99;

// The investigators' names that choose the portrait again (a later match wins).
struct PortraitName {
    const SZVVar& grid;
    int row;
    int portrait;
};
const PortraitName kPortraitNames[14] = {
    {g_VAR_LOC_cha, 35, 307}, {g_VAR_LOC_cha, 39, 156}, {g_VAR_LOC_cha, 43, 157}, {g_VAR_LOC_cha, 47, 159},
    {g_VAR_LOC_cha, 51, 152}, {g_VAR_LOC_cha, 55, 153}, {g_VAR_LOC_cha, 59, 158}, {g_VAR_LOC_cha, 63, 155},
    {g_VAR_LOC_cha, 67, 301}, {g_VAR_LOC_cha, 71, 151}, {g_VAR_LOC_cha, 75, 154}, {g_VAR_LOC_ichi, 4, 245},
    {g_VAR_LOC_ichi, 8, 150}, {g_VAR_LOC_san, 4, 316},
};
// The key picture of each mystery-list value 0 to 11.
constexpr int kKeyPictures[12] = {208, 209, 210, 211, 212, 214, 215, 216, 217, 222, 223, 224};

const SZVVar* const kAttributes[5] = {&g_VAR_strength, &g_VAR_dexterity, &g_VAR_perception, &g_VAR_knowledge,
                                      &g_VAR_charisma};

constexpr int kCustomInvestigators = 21;
constexpr int kCustomSheets[2] = {9, 11};  // the cells of a custom investigator's two portrait sheets
constexpr size_t kShownCharacters = 40;    // of a rejected value on the console

// A value's number: a number, or a text that reads as one as a whole (spaces around it aside).
std::optional<double> NumberOf(const ZVRValue& value) {
    if (value.kind == VALUE_NUMBER || value.kind == VALUE_BOOL) return value.val;
    if (value.kind != VALUE_STRING) return std::nullopt;
    const char* text = ZVText(value);
    char* end = nullptr;
    const double number = std::strtod(text, &end);
    if (end == text) return std::nullopt;
    while (*end == ' ') ++end;
    if (*end != '\0') return std::nullopt;
    return number;
}

bool Whole(double number) {
    return std::isfinite(number) && number == std::floor(number);
}

bool OneOf(double number, std::span<const double> set) {
    for (double member : set)
        if (number == member) return true;
    return false;
}

// Whether `sheet` is a portrait sheet of a custom investigator the game has loaded.
bool CustomSheet(ZVObjectBase* self, ZVObjectBase* other, double sheet) {
    for (int k = 0; k < kCustomInvestigators; ++k) {
        const ZVRValue record = GVAR(custom_character)[k];
        if (record.kind != VALUE_ARRAY) continue;
        for (int cell : kCustomSheets)
            if (ZVReal(FUNC(array_length_1d, record)) > cell &&
                NumberOf(ZVRValue(GVAR(custom_character)[k][cell])) == sheet)
                return true;
    }
    return false;
}

bool RunHolds(ZVObjectBase* self, ZVObjectBase* other, const run_keys::Range& range, const ZVRValue& value) {
    using run_keys::Holds;
    if (range.holds == Holds::Text) return value.kind == VALUE_STRING;
    if (range.holds == Holds::NumberText && value.kind == VALUE_STRING && ZVText(value)[0] == '\0')
        return true;
    const std::optional<double> number =
        range.holds == Holds::Whole || range.holds == Holds::Number
            ? (value.kind == VALUE_NUMBER ? std::optional<double>(value.val) : std::nullopt)
            : NumberOf(value);
    if (!number || !std::isfinite(*number)) return false;
    if (range.holds == Holds::Portrait)
        return Whole(*number) && (OneOf(*number, range.also) || CustomSheet(self, other, *number));
    const bool within = *number >= range.low && *number <= range.high;
    if (range.holds == Holds::Number) return within;
    return Whole(*number) && (within || OneOf(*number, range.also));
}

// Each cell of a key that holds what no run holds takes the new run's value, with a console line.
void KeepToWhatARunHolds(ZVObjectBase* self, ZVObjectBase* other) {
    for (const run_keys::Range& range : run_keys::kRanges) {
        for (int i = range.first; i <= range.last; ++i) {
            const int column = range.column + (i - range.first);
            const ZVRValue value = GVAR(continue_data)[range.row][column];
            if (RunHolds(self, other, range, value)) continue;
            const ZVRValue newRun =
                range.holds == run_keys::Holds::Text ? ZVRValue(L_empty) : ZVRValue(range.newRun);
            std::string shown = ZVText(FUNC(string, value));
            if (shown.size() > kShownCharacters) shown.replace(kShownCharacters, std::string::npos, "...");
            const std::string line =
                std::string("[LOAD]: ") + range.name + "[" + range.prefix + std::to_string(i) + "] holds \"" +
                shown + "\", which no run holds: a new run's " + ZVText(FUNC(string, newRun)) + " is taken";
            ZVVQL_show_debug_message(ZVString(line.c_str()));
            GVAR(continue_data)[range.row][column] = newRun;
        }
    }
}
}  // namespace

//> function playthrough_load() {
ZVRValue& vql_Script_playthrough_load(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    auto cell = [&](int row, int column) { return ZVRValue(GVAR(continue_data)[row][column]); };
    //> <each key's cell outside what a run holds (run_keys::kRanges) takes a new run's value, with a console line>
    KeepToWhatARunHolds(self, other);
    //> global.character[0] = choose(0);
    //> global.game_loaded = true;
    GVAR(character)[0] = ZVChoose(0);
    GVAR(game_loaded) = true;
    //> global.storage[<i>] = global.continue_data[0][<i>];  // i = 0 to 10
    //> global.townaction[<district>][<slot>] = global.continue_data[13][<n + 1>];  // each cell n of kTownLayout
    //> global.char_portrait = global.continue_data[2][0]; global.body = [2][1]; global.sanity = [2][2];
    for (int i = 0; i < kStorageCells; ++i) GVAR(storage)[i] = cell(0, i);
    for (int n = 0; n < 17; ++n) {
        const run_keys::Cell& town = run_keys::kTownLayout[n];
        GVAR(townaction)[town.district][town.slot] = cell(13, n + 1);
    }
    GVAR(char_portrait) = cell(2, 0);
    GVAR(body) = cell(2, 1);
    GVAR(sanity) = cell(2, 2);
    //> global.prepared = 1; global.drawer_item = 0;
    GVAR(prepared) = 1;
    GVAR(drawer_item) = 0;
    //> show_debug_message("[LOAD]: Selecting character portrait");
    //> if (scrScript(<row>, <grid>) == global.continue_data[2][3]) global.char_portrait = <portrait>;  // each row of kPortraitNames
    ZVVQL_show_debug_message(L_LOAD_Selecting_character_2aec823d);
    for (const PortraitName& name : kPortraitNames)
        if (CALL(scrScript, name.row, ZVGlobal(name.grid)) == cell(2, 3)) GVAR(char_portrait) = name.portrait;
    //> global.body_max = [2][9]; global.sanity_max = [2][10]; global.character_name = [2][3];
    //> global.strength .. global.charisma = [2][4] .. [2][8];
    //> global.lighthousekey_open[<i>] = [3][<i>];  // i = 0 to 4
    //> global.mystery_ended = [3][5]; global.timeline = [3][6];
    //> global.doom = [4][0]; global.chosen_god = [4][1]; global.level = [4][2];
    //> o_newgod.my_minute = [4][3]; o_newgod.my_second = [4][4];
    //> global.cigarettes = [5][0]; global.ammo = [5][1]; global.funds = [5][2];
    GVAR(body_max) = cell(2, 9);
    GVAR(sanity_max) = cell(2, 10);
    GVAR(character_name) = cell(2, 3);
    for (int i = 0; i < 5; ++i) ZVGlobal(*kAttributes[i]) = cell(2, 4 + i);
    for (int i = 0; i < 5; ++i) GVAR(lighthousekey_open)[i] = cell(3, i);
    GVAR(mystery_ended) = cell(3, 5);
    GVAR(timeline) = cell(3, 6);
    GVAR(doom) = cell(4, 0);
    GVAR(chosen_god) = cell(4, 1);
    GVAR(level) = cell(4, 2);
    ZVAt(game_objects::o_newgod, g_VAR_my_minute) = cell(4, 3);
    ZVAt(game_objects::o_newgod, g_VAR_my_second) = cell(4, 4);
    GVAR(cigarettes) = cell(5, 0);
    GVAR(ammo) = cell(5, 1);
    GVAR(funds) = cell(5, 2);
    //> overload.mysteries = ds_list_create();
    //> ds_list_set(overload.mysteries, <i>, global.continue_data[6][<i>]);  // i = 0 to 4
    ZVAt(game_objects::overload, g_VAR_mysteries) = FUNC(ds_list_create);
    const ZVRValue list = ZVAt(game_objects::overload, g_VAR_mysteries);
    for (int i = 0; i < 5; ++i) FUNC(ds_list_set, list, i, cell(6, i));
    //> for (n = 0; n < 5; n++) if (ds_list_find_value(overload.mysteries, n) == <value>) global.mystery_key[n] = <picture>;  // each of kKeyPictures
    for (int n = 0; n < 5; ++n) {
        VAR(n) = n;
        const ZVRValue entry = FUNC(ds_list_find_value, list, n);
        for (int value = 0; value < 12; ++value)
            if (entry == value) GVAR(mystery_key)[n] = kKeyPictures[value];
    }
    VAR(n) = 5;
    //> global.lighthouse_mystery[<k>] = [6][<k - 1>];   global.mystery_solved[<k>] = [7][<k - 1>];  // k = 1 to 5
    //> global.ritual[0][<k>] = [7][<k + 4>];  // k = 1 to 5
    //> global.mystery_neighbor = [8][0]; global.experience = [8][1]; global.chosen_mystery = [8][2];
    //> global.house[0] = [8][3]; global.additional_action[0][1] = [8][4]; global.difficulty = [8][10]; global.backstory = [8][11];
    //> <lighthouse key k> = [8][<k + 4>];  // k = 1 to 5
    for (int k = 1; k <= 5; ++k) GVAR(lighthouse_mystery)[k] = cell(6, k - 1);
    for (int k = 1; k <= 5; ++k) GVAR(mystery_solved)[k] = cell(7, k - 1);
    for (int k = 1; k <= 5; ++k) GVAR(ritual)[0][k] = cell(7, k + 4);
    GVAR(mystery_neighbor) = cell(8, 0);
    GVAR(experience) = cell(8, 1);
    GVAR(chosen_mystery) = cell(8, 2);
    GVAR(house)[0] = cell(8, 3);
    GVAR(additional_action)[0][1] = cell(8, 4);
    GVAR(difficulty) = cell(8, 10);
    GVAR(backstory) = cell(8, 11);
    for (int k = 1; k <= 5; ++k) ZVGlobal(*run_keys::kPadlocks[k]) = cell(8, k + 4);
    //> for (k = 1; k <= 63; k++) if (global.continue_data[9][k] > 0) newcard_injury(<status card k>);  (none for 59 to 61)
    for (int k = 1; k <= 63; ++k)
        if (cell(9, k) > 0 && run_lists::kStatuses[k].card >= 0)
            CALL(newcard_injury, run_lists::kStatuses[k].card);
    //> for (k = 1; k <= 20; k++) if (global.continue_data[14][k] > 0) {
    //>     if (k == 15) { global.kana_eyes = 1; global.mystery_numer = 99; }
    //>     newcard_ally_fromname(_transl.<ally k's record>[0]);
    //> }
    for (int k = 1; k <= 20; ++k) {
        if (!(cell(14, k) > 0)) continue;
        if (k == kKanaAlly) {
            GVAR(kana_eyes) = 1;
            GVAR(mystery_numer) = kKanaMystery;
        }
        CALL(newcard_ally_fromname, ZVAt(game_objects::_transl, *run_keys::kAllyNames[k])[0]);
    }
    //> for (k = 1; k <= 35; k++) if (global.continue_data[15][k] > 0) newcard_spell_fromname(_transl.<spell k's record>[0]);
    for (int k = 1; k <= 35; ++k)
        if (cell(15, k) > 0)
            CALL(newcard_spell_fromname, ZVAt(game_objects::_transl, *run_keys::kSpells[k])[0]);
    //> for (k = 1; k <= 10; k++) { var t = global.continue_data[12][k]; if (t != "" && t != "999") { if (k <= 5) global.lighthouse_mystery[k] = t; else global.lighthouse_enemy[k - 5] = t; } }
    for (int k = 1; k <= 10; ++k) {
        const ZVRValue text = cell(12, k);
        if (text == L_empty || text == L_999) continue;
        if (k <= 5)
            GVAR(lighthouse_mystery)[k] = text;
        else
            GVAR(lighthouse_enemy)[k - 5] = text;
    }
    //> for (i = 1; i <= 15; i++) if (global.continue_data[10][i] > 0) new_townstatus_load(i);
    for (int i = 1; i <= 15; ++i)
        if (cell(10, i) > 0) CALL(new_townstatus_load, i);
    //> for (i = 1; i <= 69; i++) if (global.continue_data[11][i] > 0) { a = instance_create(o_newgod.x + 57, 0, o_perk_small); a.spell_name = _transl.trnsl_upgrade[i]; }
    for (int i = 1; i <= 69; ++i) {
        if (!(cell(11, i) > 0)) continue;
        VAR(a) =
            CALL(instance_create, ZVAt(game_objects::o_newgod, g_VAR_x) + 57, 0, game_objects::o_perk_small);
        ZVAt(VAR(a), g_VAR_spell_name) = ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade)[i];
    }
    //> if (global.char_portrait == 154 && global.continue_data[2][11] != 0) global.gary_faith = global.continue_data[2][11];
    if (GVAR(char_portrait) == kPriest && cell(2, 11) != 0) GVAR(gary_faith) = cell(2, 11);
    //> if (global.char_portrait == 316 && global.continue_data[2][12] > 0) {
    //>     global.start_bonus = 13;
    //>     a = instance_create(o_newgod.x + 57, 0, o_status_small); a.spell_name = _transl.trnsl_stat_ontherun[0];
    //>     global.heiress[0] = global.continue_data[2][12];
    //> }
    if (GVAR(char_portrait) == kOnTheRun && cell(2, 12) > 0) {
        GVAR(start_bonus) = kOnTheRunBonus;
        VAR(a) = CALL(instance_create, ZVAt(game_objects::o_newgod, g_VAR_x) + 57, 0,
                      game_objects::o_status_small);
        ZVAt(VAR(a), g_VAR_spell_name) = ZVAt(game_objects::_transl, g_VAR_trnsl_stat_ontherun)[0];
        GVAR(heiress)[0] = cell(2, 12);
    }
    //> global.mysteries_chosen = true; global.can_load = false;
    //> if (global.debug == 1) log(string(id));
    GVAR(mysteries_chosen) = true;
    GVAR(can_load) = false;
    if (GVAR(debug) == 1) CALL(log, FUNC(string, VAR(id)));
    return result;
}
