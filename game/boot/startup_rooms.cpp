// The start-up rooms' creation code: the start room sets the platform, init_room creates the
// run-state object and loads the language tables, the menu room (room 2) replaces the run-state
// object, room_load and main_room set the screen up, and main_room resets the run.
#include <cstring>

#include "game/boot/boot.h"
#include "game/decks/decks.h"

namespace {
ZVLiteral L_mounting_save_dot3("mounting save...");
ZVLiteral L_bar("|");
ZVLiteral L_𝑓("𝑓");  // U+1D453

// The language folders by `language`.
const char* const kLanguageFolders[] = {
    "language/engLanguage", "language/engLanguage", "language/chsLanguage", "language/chtLanguage",
    "language/korLanguage", "language/fraLanguage", "language/gerLanguage", "language/polLanguage"};

// The 22 language grids in load order: the global each is read into and its file.
struct LanguageGrid {
    SZVVar* global;
    const char* file;
};
const LanguageGrid kLanguageGrids[] = {
    {&g_VAR_LOC_dec, "/zur_dec.jn"},     {&g_VAR_LOC_enm, "/zur_enm.jn"},   {&g_VAR_LOC_add, "/zur_addy.jn"},
    {&g_VAR_LOC_mys, "/zur_mys.jn"},     {&g_VAR_LOC_home, "/zur_home.jn"}, {&g_VAR_LOC_ui, "/zur_ui.jn"},
    {&g_VAR_LOC_pal, "/zur_palette.jn"}, {&g_VAR_LOC_evt, "/zur_event.jn"}, {&g_VAR_LOC_cha, "/zur_chara.jn"},
    {&g_VAR_LOC_small, "/zur_small.jn"}, {&g_VAR_LOC_cbt, "/zur_comb.jn"},  {&g_VAR_LOC_perk, "/zur_perk.jn"},
    {&g_VAR_LOC_chl, "/zur_chal.jn"},    {&g_VAR_LOC_spl, "/zur_spell.jn"}, {&g_VAR_LOC_ichi, "/zur_ichi.jn"},
    {&g_VAR_LOC_ni, "/zur_ni.jn"},       {&g_VAR_LOC_san, "/zur_san.jn"},   {&g_VAR_LOC_yon, "/zur_yon.jn"},
    {&g_VAR_LOC_go, "/zur_go.jn"},       {&g_VAR_LOC_mod, "/zur_mod.jn"},   {&g_VAR_LOC_ver, "/zur_ver.jn"},
    {&g_VAR_LOC_hal, "/zur_halo.jn"}};
}  // namespace

const char* LanguageFolder(const ZVRValue& language) {
    for (int i = 0; i < 8; ++i) {
        if (language == i) return kLanguageFolders[i];
    }
    return nullptr;
}

//> global.wavy_ini = 1;
//> if (os_type == os_ps4) global.console_type = "ps4";
//> if (os_type == os_switch) {
//>     global.switchplayerid = switch_accounts_open_preselected_user();
//>     switch_save_data_mount(global.switchplayerid);
//>     show_debug_message("mounting save...");
//>     switch_save_data_commit();
//> }
//> global.saveid = 999;
//> if (os_type == os_xboxone) {
//>     global.target_platform = 1;
//>     if (!instance_exists(obj_Xbox_Controller)) instance_create(0, 0, obj_Xbox_Controller);
//> } else global.target_platform = 0;
void vql_Room_init_room1_Create(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    GVAR(wavy_ini) = 1;
    ZVRValue os = VAR(os_type);
    if (os == 14) GVAR(console_type) = L_ps4;
    if (os == 21) {
        GVAR(switchplayerid) = FUNC(switch_accounts_open_preselected_user);
        FUNC(switch_save_data_mount, GVAR(switchplayerid));
        ZVVQL_show_debug_message(L_mounting_save_dot3);
        FUNC(switch_save_data_commit);
    }
    GVAR(saveid) = 999;
    if (os == 18) {
        GVAR(target_platform) = 1;
        if (!ZVVQL_instance_exists(self, other, game_objects::obj_Xbox_Controller)) {
            CALL(instance_create, 0, 0, game_objects::obj_Xbox_Controller);
        }
    } else {
        GVAR(target_platform) = 0;
    }
}

//> instance_create(0, 0, overload);
//> global.viewgod = 1; global.shmoopdebug = 1; global.trailer = 0; global.debug_extra = 0;
//> var folder; switch (global.language) { case <language>: folder = <folder>; break; }  // each row of kLanguageFolders
//> global.<grid> = scrCsv_to_grid_new(folder + <file>, true, "|", "𝑓");  // each row of kLanguageGrids
//> room_goto(2);
void vql_Room_init_room_Create(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(instance_create, 0, 0, game_objects::overload);
    GVAR(viewgod) = 1;
    GVAR(shmoopdebug) = 1;
    GVAR(trailer) = 0;
    GVAR(debug_extra) = 0;
    // The settings load brings `language` into 0 to 7; a value that still lies outside leaves the
    // folder unset, and building the first name raises the operator error.
    ZVRValue folder;
    if (const char* name = LanguageFolder(GVAR(language)); name != nullptr) folder = ZVString(name);
    for (const LanguageGrid& grid : kLanguageGrids) {
        ZVRValue file = folder + ZVString(grid.file);
        // A restart keeps the globals: the tables the last start read go before they are read anew.
        if (ZVBool(FUNC(variable_global_exists, ZVString(grid.global->pName))))
            ZVVQL_ds_grid_destroy(ZVGlobal(*grid.global));
        ZVGlobal(*grid.global) = CALL(scrCsv_to_grid_new, file, true, L_bar, L_𝑓);
    }
    FUNC(room_goto, 2);
}

//> global.ammo = 0;
//> pal_swap_init_system(shd_pal_swapper);
//> randomize();
//> audio_group_load(1);
//> if (global.trailer == 0) { window_set_cursor(cr_none); cursor_sprite = 135; }
//> if (instance_exists(overload)) with (overload) instance_destroy();
//> instance_create(0, 0, overload);
void vql_Room_menu_room_Create(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    GVAR(ammo) = 0;
    CALL(pal_swap_init_system);
    FUNC(randomize);
    FUNC(audio_group_load, 1);
    if (GVAR(trailer) == 0) {
        FUNC(window_set_cursor, -1);
        VAR(cursor_sprite) = 135;
    }
    if (ZVVQL_instance_exists(self, other, game_objects::overload)) {
        WITH(game_objects::overload) ZVVQL_instance_destroy(self, other, 0, nullptr);
    }
    // The run that led back here has ended with its run-state object: its lists go with it.
    FreeRunLists(self, other);
    CALL(instance_create, 0, 0, game_objects::overload);
}

//> screen_check();
//> pal_swap_init_system(shd_pal_swapper);
void vql_Room_room_load_Create(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(screen_check);
    CALL(pal_swap_init_system);
}

void vql_Room_main_room_Create(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(screen_check);
    GVAR(game_start) = 1;
    GVAR(warstwa) = 0;
    CALL(game_init);
    CALL(gameinit_cardnames);
    CALL(gameinit_time);
}

void vql_RoomCC_main_room_0_Create(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVX(self) = 512;
    ZVY(self) = 0;
}

//> function game_returnmenu() {
//>     audio_stop_all();
//>     room_goto(menu_room);
//> }
ZVRValue& vql_Script_game_returnmenu(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    FUNC(audio_stop_all);
    FUNC(room_goto, 2);
    return result;
}
