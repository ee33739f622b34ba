// The custom mysteries' scan: every "*.ovk" file of the mystery folder gets a slot of
// `custom_mysteries` in a random order and is read into its row of `custom_mystery` (texts, steps,
// endings, music words, closed places, the two cards and the sprites of the pictures it names);
// the older scan fills the same slots in the order of the folder's listing.
#include "game/custommysteries/custommysteries.h"
#include "game/modloader/custom_pictures.h"
#include "game/modloader/modloader.h"

#include <string>
#include <vector>

namespace {
ZVLiteral L_mystery_backslash("mystery\\");
ZVLiteral L_star("*");
ZVLiteral L_mystery_Fanlist("mystery_Fanlist");
ZVLiteral L_allMysteries("allMysteries");
ZVLiteral L_custom_mystery("custom_mystery");
ZVLiteral L_mystery_folder_not_found_bang("mystery folder not found!");
ZVLiteral L_custom_mystery_init_3dcd31a6("[custom mystery]: init!");
ZVLiteral L_custom_mystery_mystery_d13cd174("[custom mystery]: mystery folder check: exists");
ZVLiteral L_custom_mystery_mystery_02af5d92("[custom mystery]: mystery ");
ZVLiteral L_custom_mystery_shuffled_14b73de1("[custom mystery]: shuffled mystery ");
ZVLiteral L_art_colon_sp("art: ");
ZVLiteral L_sprite_found_colon_sp("sprite found: ");
ZVLiteral L_mystery_loaded_colon_sp("mystery loaded: ");
ZVLiteral L_mystery_folder_more_a6dd2403(
    "mystery folder: more files than the mystery slots hold; the rest are skipped: ");

// Players keep a handful of mysteries; a folder of more than this many is read up to here, so one
// folder costs the title menu a bounded number of files and pictures.
constexpr int kMostCustomMysteries = 100;
// Slots every scan empties first (the panels show slots 0 to 7).
constexpr int kScanResetSlots = 10;
constexpr int kOldScanResetSlots = 9;
constexpr int kStepCountColumn = 43;
constexpr int kMostSteps = 10;
constexpr int kIntroArtColumn = 5;

// A text key and its column; `older` marks the keys the older scan also reads.
struct TextKey {
    const char* section;
    const char* key;
    const char* fallback;
    int column;
    bool older;
};
// In reading order: "mystery", "intro", "progress", the endings, the music, then the cards.
const TextKey kTextKeys[] = {
    {"mystery", "name", "", 0, true},
    {"mystery", "author", "", 1, true},
    {"mystery", "description", "", 2, true},
    {"mystery", "art", "", 3, true},
    {"mystery", "custom_ui", "", 69, true},
    {"intro", "art", "", 5, true},
    {"intro", "text_one", "", 7, true},
    {"intro", "text_two", "", 8, true},
    {"intro", "text_thr", "", 9, true},
    {"intro", "text_fou", "", 10, true},
    {"progress", "one_loc", "downtown", 11, true},
    {"progress", "one_txt", "", 12, true},
    {"progress", "one_frc", "", 13, true},
    {"progress", "two_loc", "downtown", 14, true},
    {"progress", "two_txt", "", 15, true},
    {"progress", "two_frc", "", 16, true},
    {"progress", "thr_loc", "downtown", 17, true},
    {"progress", "thr_txt", "", 18, true},
    {"progress", "thr_frc", "", 19, true},
    {"progress", "fou_loc", "downtown", 20, true},
    {"progress", "fou_txt", "", 21, true},
    {"progress", "fou_frc", "", 22, true},
    {"progress", "fiv_loc", "downtown", 23, true},
    {"progress", "fiv_txt", "", 24, true},
    {"progress", "fiv_frc", "", 25, true},
    {"progress", "six_loc", "downtown", 26, true},
    {"progress", "six_txt", "", 27, true},
    {"progress", "six_frc", "", 28, true},
    {"progress", "sev_loc", "downtown", 29, true},
    {"progress", "sev_txt", "", 30, true},
    {"progress", "sev_frc", "", 31, true},
    {"progress", "eig_loc", "downtown", 32, true},
    {"progress", "eig_txt", "", 33, true},
    {"progress", "eig_frc", "", 34, true},
    {"progress", "nin_loc", "downtown", 35, true},
    {"progress", "nin_txt", "", 36, true},
    {"progress", "nin_frc", "", 37, true},
    {"progress", "ten_loc", "downtown", 38, true},
    {"progress", "ten_txt", "", 39, true},
    {"progress", "ten_frc", "", 40, true},
    {"progress", "background", "", 41, true},
    {"progress", "location", "", 50, true},
    {"ending_a", "end_img", "", 44, true},
    {"ending_a", "end_txta", "", 46, true},
    {"ending_a", "end_txtb", "", 47, true},
    {"ending_a", "end_txtc", "", 48, true},
    {"ending_a", "end_txtd", "", 49, true},
    {"ending_a", "end_title", "", 58, true},
    {"ending_b", "end_img", "", 51, true},
    {"ending_b", "end_txta", "", 53, true},
    {"ending_b", "end_txtb", "", 54, true},
    {"ending_b", "end_txtc", "", 55, true},
    {"ending_b", "end_txtd", "", 56, true},
    {"ending_b", "end_title", "", 57, true},
    {"big_ending", "end_txt", "", 59, true},
    {"big_ending", "end_txta", "", 99, false},
    {"big_ending", "end_txtb", "", 100, false},
    {"big_ending", "end_txtc", "", 101, false},
    {"ending_c", "end_title", "", 60, true},
    {"ending_c", "end_img", "", 61, true},
    {"ending_c", "end_txta", "", 63, true},
    {"ending_c", "end_txtb", "", 64, true},
    {"ending_c", "end_txtc", "", 65, true},
    {"ending_c", "end_txtd", "", 66, true},
    {"mystery", "mystery_sound", "", 67, true},
    {"mystery", "combat_sound", "", 68, true},
};
// A number key of section "restricted_locations" and its column.
struct NumberKey {
    const char* section;
    const char* key;
    int column;
};
const NumberKey kRestrictions[] = {
    {"restricted_locations", "downtown", 71}, {"restricted_locations", "school", 72},
    {"restricted_locations", "hospital", 73}, {"restricted_locations", "seaside", 74},
    {"restricted_locations", "forest", 75},   {"restricted_locations", "mansion", 76},
    {"restricted_locations", "village", 77},  {"restricted_locations", "apartment", 78},
};
// A status card's section and columns (its art only when it has a name).
struct CardKeys {
    const char* section;
    int name, art, flavor, tags, trigger;
    int effects[4];  // a_effect, a_value, b_effect, b_value
};
const CardKeys kCards[] = {
    {"card_a", 79, 80, 82, 83, 92, {84, 85, 86, 87}},
    {"card_b", 93, 94, 96, 97, 98, {88, 89, 90, 91}},
};
// A picture: the column of its file name, the column of its sprite, whether the background goes.
struct PictureColumns {
    int name, sprite;
    bool remove_background;
};
const PictureColumns kPictures[] = {
    {3, 4, false},   {69, 70, true},  {5, 6, false},   {41, 42, false}, {44, 45, false},
    {51, 52, false}, {61, 62, false}, {80, 81, false}, {94, 95, false},
};

// The sprite of `name` in the mystery folder, as sprite_add(folder + name, 0, remove background,
// 0, 0, 0) makes it, within the custom pictures' bounds: a name that would leave the folder is
// refused with a console line, and it or a file that is missing or no picture gives -1.
ZVRValue AddPicture(const ZVRValue& folder, const ZVRValue& name, bool removeBackground) {
    if (!CustomNameAdmitted(name, false)) return -1;
    return game_custom::CustomPicture(ZVText(folder + name), ZVText(name),
                                      game_custom::PictureOwner::kMysteries, removeBackground, 0, 0);
}

// The scans' sprites of the last scan are gone: no picture column keeps their index.
void ForgetPictureColumns(ZVObjectBase* self, ZVObjectBase* other) {
    if (!CustomMysteryRecordExists(self, other)) return;
    ZVRValue rows = GVAR(custom_mystery);
    if (rows.Kind() != VALUE_ARRAY) return;
    const int count = ZVInt(FUNC(array_length_1d, rows));
    for (int s = 0; s < count; ++s) {
        if (ZVRValue(GVAR(custom_mystery)[s]).Kind() != VALUE_ARRAY) continue;
        for (const PictureColumns& picture : kPictures) GVAR(custom_mystery)[s][picture.sprite] = -1;
    }
}

// A list global made anew; the one the last scan made goes (nothing else keeps it).
void RenewList(ZVObjectBase* self, ZVObjectBase* other, SZVVar& global, const ZVLiteral& name) {
    if (ZVBool(FUNC(variable_global_exists, name)) && ZVRValue(ZVGlobal(global)).Kind() == VALUE_NUMBER)
        FUNC(ds_list_destroy, ZVGlobal(global));
    ZVGlobal(global) = FUNC(ds_list_create);
}

// The step count: 10, less at the first step from two on without a text.
//> custom_mystery[s, 43] = 10;
//> for (var n = 10; n >= 2; n--) if (custom_mystery[s, 12 + 3 * (n - 1)] == "") custom_mystery[s, 43] = n - 1;
void CountSteps(int s) {
    GVAR(custom_mystery)[s][kStepCountColumn] = kMostSteps;
    for (int n = kMostSteps; n >= 2; --n)
        if (GVAR(custom_mystery)[s][12 + 3 * (n - 1)] == L_empty)
            GVAR(custom_mystery)[s][kStepCountColumn] = n - 1;
}

// Reads slot s's file into row s; the older scan (`older`) reads neither the cards nor the closing
// card's three texts. A picture not named gives -1 (a card without a name keeps its columns).
//> scr_openini(folder + f);
//> custom_mystery[s, <column>] = ini_read_string(<section>, <key>, <default>);  // each row of kTextKeys
//> if (s == 0) show_debug_message("art: " + string(custom_mystery[0, 5]));  // after the intro's art
//> custom_mystery[s, <column>] = ini_read_real("restricted_locations", <key>, 0);  // each row of kRestrictions
//> custom_mystery[s, <name>] = ini_read_string(<card>, "name", "");  // each card of kCards
//> if (custom_mystery[s, <name>] != "") custom_mystery[s, <art>] = ini_read_string(<card>, "art", "");
//> custom_mystery[s, <column>] = ini_read_string(<card>, <key>, "");  // "flavor", "tags", "trigger", "a_effect", "b_effect"
//> custom_mystery[s, <column>] = ini_read_real(<card>, <key>, 0);  // "a_value", "b_value"
//> custom_mystery[s, <sprite>] = custom_mystery[s, <name>] != "" ? sprite_add(folder + custom_mystery[s, <name>], 0, <remove background>, 0, 0, 0) : -1;  // each row of kPictures
//> <the step count>;
//> show_debug_message("sprite found: " + string(custom_mystery[s, 3]));
//> ds_list_add(global.mystery_Fanlist, f);
//> show_debug_message("mystery loaded: " + string(custom_mystery[s, 0]));
//> scr_closeini();
void LoadSlot(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& folder, int s, bool older) {
    const ZVRValue f = GVAR(custom_mysteries)[s];
    CALL(scr_openini, folder + f);
    for (const TextKey& text : kTextKeys) {
        if (older && !text.older) continue;
        GVAR(custom_mystery)
        [s][text.column] =
            FUNC(ini_read_string, ZVString(text.section), ZVString(text.key), ZVString(text.fallback));
        if (s == 0 && text.column == kIntroArtColumn)
            ZVVQL_show_debug_message(L_art_colon_sp + FUNC(string, GVAR(custom_mystery)[0][kIntroArtColumn]));
    }
    for (const NumberKey& number : kRestrictions)
        GVAR(custom_mystery)[s][number.column] = CustomIniReal(self, other, number.section, number.key, 0);
    for (const CardKeys& card : kCards) {
        if (older) break;
        const ZVRValue section = ZVString(card.section);
        GVAR(custom_mystery)[s][card.name] = FUNC(ini_read_string, section, ZVString("name"), L_empty);
        if (GVAR(custom_mystery)[s][card.name] != L_empty)
            GVAR(custom_mystery)[s][card.art] = FUNC(ini_read_string, section, ZVString("art"), L_empty);
        GVAR(custom_mystery)[s][card.flavor] = FUNC(ini_read_string, section, ZVString("flavor"), L_empty);
        GVAR(custom_mystery)[s][card.tags] = FUNC(ini_read_string, section, ZVString("tags"), L_empty);
        GVAR(custom_mystery)[s][card.trigger] = FUNC(ini_read_string, section, ZVString("trigger"), L_empty);
        GVAR(custom_mystery)
        [s][card.effects[0]] = FUNC(ini_read_string, section, ZVString("a_effect"), L_empty);
        GVAR(custom_mystery)[s][card.effects[1]] = CustomIniReal(self, other, card.section, "a_value", 0);
        GVAR(custom_mystery)
        [s][card.effects[2]] = FUNC(ini_read_string, section, ZVString("b_effect"), L_empty);
        GVAR(custom_mystery)[s][card.effects[3]] = CustomIniReal(self, other, card.section, "b_value", 0);
    }
    for (const PictureColumns& picture : kPictures) {
        if (older && picture.name >= kCards[0].name) continue;
        // A card without a name keeps its art column from before: only a name read now counts.
        const bool cardPicture = picture.name == kCards[0].art || picture.name == kCards[1].art;
        if (cardPicture && GVAR(custom_mystery)[s][picture.name - 1] == L_empty) continue;
        // The last scan's sprites are gone: a picture not named now is none.
        const ZVRValue name = GVAR(custom_mystery)[s][picture.name];
        GVAR(custom_mystery)
        [s][picture.sprite] = name.Kind() == VALUE_STRING && name != L_empty
                                  ? AddPicture(folder, name, picture.remove_background)
                                  : ZVRValue(-1);
    }
    CountSteps(s);
    ZVVQL_show_debug_message(L_sprite_found_colon_sp + FUNC(string, GVAR(custom_mystery)[s][3]));
    FUNC(ds_list_add, GVAR(mystery_Fanlist), f);
    ZVVQL_show_debug_message(L_mystery_loaded_colon_sp + FUNC(string, GVAR(custom_mystery)[s][0]));
    CALL(scr_closeini);
}

// The names of the mystery folder's listing that may be read: admitted names of files no larger
// than a custom file, at most kMostCustomMysteries (the rest with a console line).
//> for (var name = file_find_first(folder + "*" + ".ovk", 0); name != ""; name = file_find_next()) <the name>;
std::vector<ZVRValue> ListedMysteries(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& folder,
                                      bool logged) {
    std::vector<ZVRValue> names;
    std::string saveAreaFolder = ZVSaveAreaFolder(ZVText(folder));
    int k = 0;
    ZVRValue name = FUNC(file_find_first, folder + L_star + L_dot_ovk, 0);
    for (;; name = FUNC(file_find_next)) {
        if (logged)
            ZVVQL_show_debug_message(L_custom_mystery_mystery_02af5d92 + FUNC(string, k++) + L_colon_sp +
                                     FUNC(string, name));
        if (name == L_empty) break;
        if (static_cast<int>(names.size()) >= kMostCustomMysteries) {
            ZVVQL_show_debug_message(L_mystery_folder_more_a6dd2403 + name);
            break;
        }
        if (ListedFileAdmitted(saveAreaFolder, folder, name)) names.push_back(name);
    }
    return names;
}

}  // namespace

bool CustomMysteryRecordExists(ZVObjectBase* self, ZVObjectBase* other) {
    return ZVBool(FUNC(variable_global_exists, L_custom_mystery));
}

namespace {
// What both scans do first, within their scan of the pictures: every column that named the last
// scan's sprites is cleared (the scan gives again the sprites of unchanged files it names again,
// and deletes the others when it ends).
void ForgetLastScan(ZVObjectBase* self, ZVObjectBase* other) {
    ForgetPictureColumns(self, other);
}
}  // namespace

// Every empty entry of the listing goes before the shuffle, so that no slot takes one and every
// mystery found is loaded however many there are.
//> function mod_lookformystery() {
//>     randomise();
//>     for (var i = 0; i < 10; i++) global.custom_mysteries[i] = "";
//>     show_debug_message("[custom mystery]: init!");
//>     global.mystery_Fanlist = ds_list_create(); global.ile_mysteries = 1;
//>     var folder = working_directory + "mystery\\";
//>     if (directory_exists(folder)) {
//>         global.allMysteries = ds_list_create();
//>         show_debug_message("[custom mystery]: mystery folder check: exists");
//>         <the listing into allMysteries, each entry with its line "[custom mystery]: mystery k: name">;
//>         for (var k = ds_list_size(global.allMysteries) - 1; k >= 0; k--)
//>             if (global.allMysteries[| k] == "") { ds_list_delete(global.allMysteries, k);
//>                 show_debug_message("[custom mystery]: pre-shuffle mystery " + string(k) + " cleared!"); }
//>         ds_list_shuffle(global.allMysteries);
//>         global.custom_mysteries[0] = global.allMysteries[| 0];
//>         show_debug_message("[custom mystery]: shuffled mystery 0: " + string(global.custom_mysteries[0]));
//>         for (var s = 1; s < n; s++) { global.custom_mysteries[s] = global.allMysteries[| s];
//>             show_debug_message("[custom mystery]: shuffled mystery " + string(s) + ": " + string(global.custom_mysteries[s])); }
//>     }
//>     if (directory_exists(folder) && !is_undefined(global.custom_mysteries[0])) {
//>         <load slot 0>;
//>         for (var s = 1; s < n; s++) if (global.custom_mysteries[s] != "") { <load slot s>; global.ile_mysteries = s; }
//>     } else { show_debug_message("mystery folder not found!"); global.ile_mysteries = 0; }
//> }
ZVRValue& vql_Script_mod_lookformystery(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    game_custom::CustomPictureScan scan(game_custom::PictureOwner::kMysteries);
    ForgetLastScan(self, other);
    game_custom::CustomPictureReading reading;
    FUNC(randomise);
    for (int i = 0; i < kScanResetSlots; ++i) GVAR(custom_mysteries)[i] = L_empty;
    ZVVQL_show_debug_message(L_custom_mystery_init_3dcd31a6);
    RenewList(self, other, g_VAR_mystery_Fanlist, L_mystery_Fanlist);
    GVAR(ile_mysteries) = 1;
    const ZVRValue folder = VAR(working_directory) + L_mystery_backslash;
    const bool exists = ZVBool(FUNC(directory_exists, folder));
    int n = 0;
    if (exists) {
        RenewList(self, other, g_VAR_allMysteries, L_allMysteries);
        ZVVQL_show_debug_message(L_custom_mystery_mystery_d13cd174);
        std::vector<ZVRValue> names = ListedMysteries(self, other, folder, true);
        n = static_cast<int>(names.size());
        for (const ZVRValue& name : names) FUNC(ds_list_add, GVAR(allMysteries), name);
        FUNC(ds_list_shuffle, GVAR(allMysteries));
        GVAR(custom_mysteries)[0] = FUNC(ds_list_find_value, GVAR(allMysteries), 0);
        ZVVQL_show_debug_message(L_custom_mystery_shuffled_14b73de1 + FUNC(string, 0) + L_colon_sp +
                                 FUNC(string, GVAR(custom_mysteries)[0]));
        for (int s = 1; s < n; ++s) {
            GVAR(custom_mysteries)[s] = FUNC(ds_list_find_value, GVAR(allMysteries), s);
            ZVVQL_show_debug_message(L_custom_mystery_shuffled_14b73de1 + FUNC(string, s) + L_colon_sp +
                                     FUNC(string, GVAR(custom_mysteries)[s]));
        }
    }
    if (exists && !ZVBool(FUNC(is_undefined, GVAR(custom_mysteries)[0]))) {
        if (GVAR(custom_mysteries)[0] == L_empty) return result;
        LoadSlot(self, other, folder, 0, false);
        for (int s = 1; s < n; ++s) {
            if (GVAR(custom_mysteries)[s] == L_empty) continue;
            LoadSlot(self, other, folder, s, false);
            GVAR(ile_mysteries) = s;
        }
    } else {
        ZVVQL_show_debug_message(L_mystery_folder_not_found_bang);
        GVAR(ile_mysteries) = 0;
    }
    return result;
}

// Reads every admitted file in the listing's order, up to kMostCustomMysteries.
//> function mod_lookformysteryOLD() {
//>     for (uuu = 0; uuu < 9; uuu++) global.custom_mysteries[uuu] = "";
//>     global.mystery_Fanlist = ds_list_create(); global.ile_mysteries = 1;
//>     var folder = working_directory + "mystery\\";
//>     if (!directory_exists(folder)) { show_debug_message("mystery folder not found!"); global.ile_mysteries = 0; exit; }
//>     global.custom_mysteries[0] = file_find_first(folder + "*.ovk", 0);
//>     if (global.custom_mysteries[0] == "") exit;
//>     <read slot 0>;
//>     for (s = 1; global.custom_mysteries[s - 1] != ""; s++) {
//>         global.custom_mysteries[s] = file_find_next();
//>         if (global.custom_mysteries[s] != "") { <read slot s>; global.ile_mysteries = s; }
//>     }
//> }
ZVRValue& vql_Script_mod_lookformysteryOLD(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    game_custom::CustomPictureScan scan(game_custom::PictureOwner::kMysteries);
    ForgetLastScan(self, other);
    game_custom::CustomPictureReading reading;
    for (int uuu = 0; uuu < kOldScanResetSlots; ++uuu) GVAR(custom_mysteries)[uuu] = L_empty;
    VAR(uuu) = kOldScanResetSlots;
    RenewList(self, other, g_VAR_mystery_Fanlist, L_mystery_Fanlist);
    GVAR(ile_mysteries) = 1;
    const ZVRValue folder = VAR(working_directory) + L_mystery_backslash;
    if (!ZVBool(FUNC(directory_exists, folder))) {
        ZVVQL_show_debug_message(L_mystery_folder_not_found_bang);
        GVAR(ile_mysteries) = 0;
        return result;
    }
    std::vector<ZVRValue> names = ListedMysteries(self, other, folder, false);
    const int n = static_cast<int>(names.size());
    GVAR(custom_mysteries)[n] = L_empty;
    if (n == 0) return result;
    for (int s = 0; s < n; ++s) {
        GVAR(custom_mysteries)[s] = names[s];
        LoadSlot(self, other, folder, s, true);
        if (s > 0) GVAR(ile_mysteries) = s;
    }
    VAR(s) = n + 1;
    return result;
}
