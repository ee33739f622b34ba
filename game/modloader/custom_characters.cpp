// The custom characters: every "*.ovk" file of the character folder becomes one row of
// `custom_character` (name, stats, menu texts, perk packs, starting bonus, linked events, and the
// sprites made from the pictures it names), for the character selection and the run.
#include "game/modloader/custom_files.h"
#include "game/modloader/custom_pictures.h"
#include "game/modloader/modloader.h"

namespace {
ZVLiteral L_character_backslash("character\\");
ZVLiteral L_chara_folder_not_found_bang("chara folder not found!");
ZVLiteral L_star_dot_ovk("*.ovk");
ZVLiteral L_character_folder_more_153bc5dc(
    "character folder: more characters than the selection offers; the rest are skipped: ");

// The selection offers one character per row; no player makes more than this many, and each row
// loads up to sixteen pictures.
constexpr int kMostCustomCharacters = 100;
// The status columns' mark for "no picture for this status".
constexpr int kNoStatusPicture = 999;

// A text key and its column.
struct TextKey {
    const char* section;
    const char* key;
    int column;
};
// Read after the stats, in the file's reading order.
const TextKey kTextKeys[] = {
    {"character", "menu_tag", 13},    {"character", "menu_desc", 14},
    {"character", "perkpack_a", 16},  {"character", "perkpack_b", 17},
    {"starting_bonus", "type_a", 30}, {"starting_bonus", "name_a", 31},
    {"starting_bonus", "type_b", 32}, {"starting_bonus", "name_b", 33},
    {"linked_events", "event_a", 34}, {"linked_events", "location_a", 35},
    {"linked_events", "event_b", 36}, {"linked_events", "location_b", 37},
    {"linked_events", "event_c", 38}, {"linked_events", "location_c", 39},
    {"linked_events", "event_d", 40}, {"linked_events", "location_d", 41},
    {"linked_events", "event_e", 42}, {"linked_events", "location_e", 43},
};
const char* const kStats[] = {"strength", "dexterity", "perception", "charisma", "knowledge", "luck"};

// A status picture: its key, and the console line after its name once loaded (none for the last two).
struct StatusKey {
    const char* key;
    const char* loaded;
};
const StatusKey kStatusKeys[] = {
    {"low_stamina", " low stamina loaded"},
    {"low_reason", " low reason loaded"},
    {"ritual_mask", " ritual mask loaded"},
    {"cursed_signs", " cursed signs loaded"},
    {"karukosa_mask", " karukosa mast loaded"},
    {"crestfallen_mask", " crestfallen mask loaded"},
    {"broken_nose", " broken nose loaded"},
    {"insmasu_look", " insmasu look loaded"},
    {"slit_mouth", nullptr},
    {"hunger", nullptr},
};

// A picture of section "character": its key, default, column, and how it is loaded.
struct PictureKey {
    const char* key;
    const char* fallback;
    int column;
    int remove_background;
    int x_origin, y_origin;
};
// In the order the columns are written.
const PictureKey kPictures[] = {
    {"sprite_back", "not found", 7, 1, 0, 0}, {"sprite_house", "not found", 8, 1, 85, 214},
    {"sprite_chibi", "", 19, 1, 52, 54},      {"portrait_a", "", 9, 1, 8, 116},
    {"portrait_b", "", 11, 1, 8, 116},        {"sprite_icon", "", 18, 0, 0, 0},
};

// sprite_add(folder + name, 0, remove background, 0, x, y), held for the next entry of the menu to
// keep (its file unchanged) or free, within the custom pictures' bounds; a file named for several pictures
// loaded the same way gives them one sprite. A name that would leave the folder is refused (with a console
// line) and an empty one names no file: both give -1, as a missing file does.
ZVRValue AddPicture(ZVObjectBase*, ZVObjectBase*, const ZVRValue& folder, const ZVRValue& name,
                    int remove_background, int x, int y) {
    if (name == L_empty || !CustomNameAdmitted(name, false)) return -1;
    return game_custom::CustomPicture(ZVText(folder + name), ZVText(name),
                                      game_custom::PictureOwner::kCharacters, remove_background != 0, x, y);
}

//> scr_openini(folder + custom_character[r]);
//> custom_character[r, 0] = ini_read_string("character", "name", "");
//> custom_character[r, <i> + 1] = ini_read_real("character", <stat>, 0);  // each stat i of kStats
//> custom_character[r, <column>] = ini_read_string(<section>, <key>, "");  // each row of kTextKeys
//> var <picture> = ini_read_string("character", <key>, <fallback>);  // each row of kPictures
//> var <status> = ini_read_string("status", <key>, "");  // each row of kStatusKeys
//> show_debug_message(portrait_b);
//> if (low_stamina != "") { custom_character[r, 20] = sprite_add(folder + low_stamina, 0, 1, 0, 8, 116);
//>                          show_debug_message(custom_character[r, 0] + " low stamina loaded"); }
//> else custom_character[r, 20] = 999;
//>     // the same for each further row k of kStatusKeys into column 20 + k, with its line when it has one
//> custom_character[r, <column>] = sprite_add(folder + <picture>, 0, <remove background>, 0, <x origin>, <y origin>);
//>     // each row of kPictures; after portrait_a custom_character[r, 10] = ini_read_string("character", "name_a", ""),
//>     // after portrait_b custom_character[r, 12] = ini_read_string("character", "name_b", "")
//> show_debug_message(portrait_a);
//> scr_closeini();
void ReadCharacter(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& folder, int r,
                   const ZVRValue& name) {
    CALL(scr_openini, folder + name);
    ZVRValue row = ZVArray({FUNC(ini_read_string, ZVString("character"), ZVString("name"), L_empty)});
    GVAR(custom_character)[r] = row;
    for (int i = 0; i < 6; ++i)
        GVAR(custom_character)[r][i + 1] = CustomIniReal(self, other, "character", kStats[i], 0);
    for (const TextKey& text : kTextKeys) GVAR(custom_character)
    [r][text.column] = FUNC(ini_read_string, ZVString(text.section), ZVString(text.key), L_empty);
    ZVRValue pictures[std::size(kPictures)];
    for (size_t k = 0; k < std::size(kPictures); ++k)
        pictures[k] = FUNC(ini_read_string, ZVString("character"), ZVString(kPictures[k].key),
                           ZVString(kPictures[k].fallback));
    ZVRValue statuses[std::size(kStatusKeys)];
    for (size_t k = 0; k < std::size(kStatusKeys); ++k)
        statuses[k] = FUNC(ini_read_string, ZVString("status"), ZVString(kStatusKeys[k].key), L_empty);
    ZVVQL_show_debug_message(pictures[4]);
    for (size_t k = 0; k < std::size(kStatusKeys); ++k) {
        int column = 20 + static_cast<int>(k);
        if (statuses[k] == L_empty) {
            GVAR(custom_character)[r][column] = kNoStatusPicture;
            continue;
        }
        GVAR(custom_character)[r][column] = AddPicture(self, other, folder, statuses[k], 1, 8, 116);
        if (kStatusKeys[k].loaded != nullptr)
            ZVVQL_show_debug_message(GVAR(custom_character)[r][0] + ZVString(kStatusKeys[k].loaded));
    }
    for (size_t k = 0; k < std::size(kPictures); ++k) {
        const PictureKey& picture = kPictures[k];
        GVAR(custom_character)
        [r][picture.column] = AddPicture(self, other, folder, pictures[k], picture.remove_background,
                                         picture.x_origin, picture.y_origin);
        if (picture.column == 9) GVAR(custom_character)
        [r][10] = FUNC(ini_read_string, ZVString("character"), ZVString("name_a"), L_empty);
        if (picture.column == 11) GVAR(custom_character)
        [r][12] = FUNC(ini_read_string, ZVString("character"), ZVString("name_b"), L_empty);
    }
    ZVVQL_show_debug_message(pictures[3]);
    CALL(scr_closeini);
}
}  // namespace

// The pictures of the last entry of the menu that this one names again from unchanged files are
// kept, and the others freed (the menu's creation has let their rows go); a file whose name or size is
// refused is skipped with a console line and takes no row, and at most kMostCustomCharacters rows are read.
//> if (!directory_exists(working_directory + "character\\")) show_debug_message("chara folder not found!");
//> else {
//>     var folder = working_directory + "character\\";
//>     global.custom_character[0] = file_find_first(folder + "*.ovk", 0);
//>     if (global.custom_character[0] != "") {
//>         <row 0>;
//>         for (s = 1; global.custom_character[s - 1] != ""; s++) {
//>             global.custom_character[s] = file_find_next();
//>             if (global.custom_character[s] != "") <row s>;
//>         }
//>     }
//> }
void LoadCustomCharacters(ZVObjectBase* self, ZVObjectBase* other) {
    game_custom::CustomPictureScan scan(game_custom::PictureOwner::kCharacters);
    game_custom::CustomPictureReading reading;
    ZVRValue folder = VAR(working_directory) + L_character_backslash;
    if (!ZVBool(FUNC(directory_exists, folder))) {
        ZVVQL_show_debug_message(L_chara_folder_not_found_bang);
        return;
    }
    std::string saveAreaFolder = ZVSaveAreaFolder(ZVText(folder));
    int r = 0;
    for (ZVRValue name = FUNC(file_find_first, folder + L_star_dot_ovk, 0); name != L_empty;
         name = FUNC(file_find_next)) {
        if (r >= kMostCustomCharacters) {
            ZVVQL_show_debug_message(L_character_folder_more_153bc5dc + name);
            break;
        }
        if (!ListedFileAdmitted(saveAreaFolder, folder, name)) continue;
        ReadCharacter(self, other, folder, r, name);
        ++r;
    }
    GVAR(custom_character)[r] = L_empty;
    if (r > 0) VAR(s) = r + 1;
}
