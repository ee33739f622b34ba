// Stand-ins for game subsystems not built yet.
#include "game/standins/standins.h"

#include <cstdlib>

#include "game/save/save.h"
#include "game/standins/text_files.h"

namespace {
ZVLiteral L_empty("");

// Where the file layer finds a name: the save area first, then the game's folder.
bool ReadGameFile(const char* name, size_t most, std::string& text) {
    std::string path;
    if (ZVSaveAreaFile(name, path) && game_text::ReadWholeFile(path, most, text)) return true;
    return game_text::ReadWholeFile(ZVGameFolderFile(name), most, text);
}

double IniNumber(const game_text::IniDocument& ini, const char* section, const char* key, double fallback) {
    auto s = ini.find(section);
    if (s == ini.end()) return fallback;
    auto k = s->second.find(key);
    if (k == s->second.end()) return fallback;
    char* end = nullptr;
    double value = std::strtod(k->second.c_str(), &end);
    return end == k->second.c_str() ? 0.0 : value;
}
}  // namespace

// Minimal form: the save system's load (scr_systemload). It reads "save.ovk" (on every platform
// value; the console's buffer is not read) into the settings the start-up uses: [options] "wavy",
// "volume", "sfxvolume", "ful", "scale", "bright", "language", "border" and "stretch" with their
// first-start defaults,
// and the cells of rows 0 to 8 of the achievement table from [achievement] ("row,cell" keys,
// default ""), then checks the language.
ZVRValue& vql_Script_scr_systemload(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    std::string text;
    game_text::IniDocument ini;
    if (ReadGameFile("save.ovk", game_text::kMostIniBytes, text)) ini = game_text::ParseIni(text);
    GVAR(wavy_ini) = IniNumber(ini, "options", "wavy", 1);
    GVAR(volume_ini) = IniNumber(ini, "options", "volume", 0.8);
    GVAR(sfxvolume_ini) = IniNumber(ini, "options", "sfxvolume", 0.8);
    GVAR(screen_full) = IniNumber(ini, "options", "ful", 1);
    GVAR(screen_scale) = IniNumber(ini, "options", "scale", 2);
    GVAR(bright_ini) = IniNumber(ini, "options", "bright", 1);
    GVAR(language) = IniNumber(ini, "options", "language", 0);
    GVAR(fullscreen_display) = IniNumber(ini, "options", "border", 0);
    GVAR(fullscreen_stretch) = IniNumber(ini, "options", "stretch", 0);
    auto achievements = ini.find("achievement");
    for (int row = 0; row <= 8; ++row) {
        for (int cell = 0; cell <= 9; ++cell) {
            std::string key = std::to_string(row) + "," + std::to_string(cell);
            const char* value = "";
            if (achievements != ini.end()) {
                auto found = achievements->second.find(key);
                if (found != achievements->second.end()) value = found->second.c_str();
            }
            GVAR(achiev)[row][cell] = ZVString(value);
        }
    }
    Settings_CheckLanguage(self, other);
    return result;
}

// Minimal form: the text tables' loader (scrCsv_to_grid_new(file, force strings, cell delimiter,
// string delimiter)): reads the file (save area, then the game's folder) into a new grid of
// strings, one row per line; a missing file gives an empty grid.
ZVRValue& vql_Script_scrCsv_to_grid_new(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(4);
    std::string text;
    game_text::Table table;
    if (ReadGameFile(ZVText(arg[0]), game_text::kMostTableBytes, text)) {
        std::string cell = arg[2].Kind() == VALUE_STRING ? ZVText(arg[2]) : "|";
        std::string quote = arg[3].Kind() == VALUE_STRING ? ZVText(arg[3]) : "";
        table = game_text::ParseTable(text, cell, quote);
    }
    size_t width = 0;
    for (const auto& row : table) width = std::max(width, row.size());
    int32_t grid = ZVVQL_ds_grid_create(static_cast<int32_t>(width), static_cast<int32_t>(table.size()));
    for (size_t y = 0; y < table.size(); ++y) {
        for (size_t x = 0; x < table[y].size(); ++x) {
            ZVVQL_ds_grid_set(grid, static_cast<int32_t>(x), static_cast<int32_t>(y),
                              ZVString(table[y][x].c_str()));
        }
    }
    result = ZVRValue(grid);
    return result;
}

// Minimal form: the palette shader's set-up (pal_swap_init_system) until the palette subsystem
// is built: the four handles read -1.
ZVRValue& vql_Script_pal_swap_init_system(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(Pal_Texel_Size) = -1;
    GVAR(Pal_UVs) = -1;
    GVAR(Pal_Index) = -1;
    GVAR(Pal_Texture) = -1;
    return result;
}

// Minimal form: the screen set-up (screen_check) until the screen subsystem is built; it changes
// nothing.
ZVRValue& vql_Script_screen_check(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

// Minimal form: the click protocol's start (click_init): click and tick 0, nothing pressed.
ZVRValue& vql_Script_click_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(click) = 0;
    VAR(tick) = 0;
    VAR(thing_pressed) = L_empty;
    return result;
}

// Minimal form: the apartment's decoration (geminit_house): no variants are picked; cell 0 of
// `house` and `house_statue` is 0.
ZVRValue& vql_Script_geminit_house(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(house)[0] = 0;
    GVAR(house_statue)[0] = 0;
    return result;
}

// Minimal form: the click protocol's press (gamepad_click): a click starts when none is running.
ZVRValue& vql_Script_gamepad_click(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (VAR(click) == 0) {
        VAR(click) = 1;
        VAR(tick) = 2;
    }
    return result;
}

// Minimal form: audio_play_sound_ext(sound, priority, loop): the sound played, then its gain set
// to the effects volume at once.
ZVRValue& vql_Script_audio_play_sound_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = FUNC(audio_play_sound, arg[0], arg[1], arg[2]);
    FUNC(audio_sound_gain, arg[0], GVAR(sfxvolume_ini), 0);
    return result;
}

// Minimal form: the panned pictures (pc88_image_init(slot, sprite, frame, ...)): only the slot's
// sprite and frame are kept, in the caller's `pc88_sprite` and `pc88_image`.
ZVRValue& vql_Script_pc88_image_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(9);
    result = ZVRValue();
    int32_t slot = ZVInt(arg[0]);
    VAR(pc88_sprite)[slot] = arg[1];
    VAR(pc88_image)[slot] = arg[2];
    return result;
}
