// The run screen object: its variables at creation, the introduction it opens, the weapon check
// under the rot status, leaving the finished run, the new run's start values and its mouse presses.
#include "game/runscreen/runscreen.h"

namespace {
ZVLiteral L_debug("debug");

// The view the developer's window shortcuts reset to, and the window scale each gives.
constexpr int kDevViewWidth = 683;
constexpr int kDevViewHeight = 336;
constexpr int kKeyA = 65;
constexpr int kKeyS = 83;

// Leaves full screen and sets view 0 to the developer's size at the room's origin, then sizes the
// window to `scale` times the view and the application surface to the view.
void DeveloperWindow(ZVObjectBase* self, ZVObjectBase* other, int scale) {
    FUNC(window_set_fullscreen, false);
    ZVAt(game_objects::overload, g_VAR_full) = 0;
    //> view_xview[0] = 0; view_yview[0] = 0; view_wview[0] = 683; view_hview[0] = 336;
    CALL(__view_set, 0, 0, 0);
    CALL(__view_set, 1, 0, 0);
    CALL(__view_set, 2, 0, kDevViewWidth);
    CALL(__view_set, 3, 0, kDevViewHeight);
    //> window_set_size(view_wview[0] * scale, view_hview[0] * scale);
    FUNC(window_set_size, kDevViewWidth * scale, kDevViewHeight * scale);
    //> surface_resize(application_surface, view_wview[0], view_hview[0]);
    FUNC(surface_resize, VAR(application_surface), kDevViewWidth, kDevViewHeight);
}
}  // namespace

void vql_Object_o_newgod_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(tempstat)[0] = 0;
    VAR(death_timer) = 0;
    VAR(char_x) = -5;
    VAR(sinus) = 0;
    VAR(notice_health) = 0;
    VAR(notice_levelup) = 0;
    VAR(upgraded) = true;
    VAR(priest_stat_bonus) = false;
    VAR(priest_check_faith) = 0;
    VAR(faith_health) = 0;
    VAR(char_outfit) = true;
    VAR(clicked_exit) = false;
    VAR(pallete_max) = 73;
    VAR(timer) = 15;
    VAR(trigger_timer) = 0;
    VAR(endscreen_lock_timer) = 30;
    VAR(endscreen_lock) = true;
    VAR(endscreen) = false;
    VAR(temp_newevents) = 0;
    VAR(temp_newenemies) = 0;
    // The summary reads the third count too, also where a run ends without the bookkeeping.
    VAR(temp_newachievements) = 0;
    CALL(click_init);
    VAR(my_minute) = 0;
    VAR(my_second) = 0;
    VAR(debug_spell) = false;
    VAR(debug_status) = false;
    VAR(debug_perk) = false;
    VAR(debug_item) = false;
    VAR(debug_command) = false;
    VAR(key_input) = L_empty;
    VAR(tab) = L_ITEMS;
    VAR(stamina_shake) = 0;
    VAR(reason_shake) = 0;
    VAR(curtain_image) = 10;
    ZVAlarm(self, 0) = 1;
    VAR(strach) = 0;
    FUNC(audio_group_load, 1);
    VAR(thing_pressed) = L_empty;
    VAR(shown) = L_empty;
    GVAR(warstwa) = 0;
    ZVAlarm(self, 3) = 10;
    ZVAlarm(self, 1) = 2;
    ZVAlarm(self, 6) = 30;
}

void vql_Object_o_newgod_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(instance_create, 0, 0, game_objects::cardgod_gameintro);
}

// The weapon card that the equip script hid comes back only when `item_hidden` names an item card:
// a weapon without a card is recorded as the run screen itself, and none as 0, and neither may be
// moved or shown. The weapon slot is cleared whatever was recorded, so the rot takes the weapon
// off once, with one log line.
void vql_Object_o_newgod_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 1) = 5;
    //> if (global.status_rot > 0 && global.item_eq_name != "No Weapon") {
    if (!(GVAR(status_rot) > 0 && GVAR(item_eq_name) != L_No_Weapon)) return;
    if (GVAR(item_hidden) != L_empty) {
        //>         with (o_item) if (id == global.item_hidden) { hidden = 0; visible = true; y += 500; }
        WITH(game_objects::o_item) {
            if (VAR(id) != GVAR(item_hidden)) continue;
            VAR(hidden) = 0;
            ZVVisible(self) = true;
            ZVY(self) += 500;
        }
        GVAR(item_eq_result) = 0;
        GVAR(item_eq_enemy_roll) = 0;
        GVAR(item_eq_run_roll) = 0;
        GVAR(item_eq_name) = L_No_Weapon;
        GVAR(item_eq_attack)[1] = L_PUNCH;
        GVAR(item_eq_attack)[2] = L_KICK;
    }
    GVAR(item_hidden) = 0;
    CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_holiday_rot)[4]);
}

void vql_Object_o_newgod_Alarm_9(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> if (!debug_item && !debug_perk && !debug_status && !instance_exists(cardgod_character)) {
    if (VAR(debug_item) || VAR(debug_perk) || VAR(debug_status) ||
        ZVVQL_instance_exists(self, other, game_objects::cardgod_character))
        return;
    FUNC(audio_stop_all);
    //>     if (global.target_platform == 1) room_goto(menu_room);
    if (GVAR(target_platform) == 1) FUNC(room_goto, 2);
    if (GVAR(target_platform) == 0) {
        //>         if (global.debug == 1 || global.death_screen == 7) game_restart(); else room_goto(menu_room);
        if (GVAR(debug) == 1 || GVAR(death_screen) == 7)
            ZVVQL_game_restart();
        else
            FUNC(room_goto, 2);
    }
    //>     if (instance_exists(q018_map)) instance_destroy(q018_map);
    if (ZVVQL_instance_exists(self, other, game_objects::q018_map)) {
        ZVRValue map(game_objects::q018_map);
        ZVVQL_instance_destroy(self, other, 1, &map);
    }
}

void vql_Object_o_newgod_Alarm_10(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    GVAR(body) = GVAR(body_max);
    GVAR(sanity) = GVAR(sanity_max);
    //> if (global.difficulty == 3) {
    if (GVAR(difficulty) != 3) return;
    GVAR(strength) -= 1;
    GVAR(dexterity) -= 1;
    GVAR(perception) -= 1;
    GVAR(knowledge) -= 1;
    GVAR(charisma) -= 1;
}

void vql_Object_o_newgod_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

// The developer's shortcut on a right press over the run screen: the developer tab, and with A or
// S held a window at two or one times the developer's view.
void vql_Object_o_newgod_Mouse_5(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) == 1) VAR(tab) = L_debug;
    //> if (keyboard_check(ord("A"))) { <the developer window, twice the view> }
    if (ZVVQL_keyboard_check(kKeyA)) DeveloperWindow(self, other, 2);
    //> if (keyboard_check(ord("S"))) { <the developer window, the view's size> }
    if (ZVVQL_keyboard_check(kKeyS)) DeveloperWindow(self, other, 1);
}
