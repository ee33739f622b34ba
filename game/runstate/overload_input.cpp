// The run-state object's input: the arrow keys move the unscaled full-screen picture, a left
// press anywhere shows the pressed cursor and a click effect, and five developer keys act while
// `debug` is 1.
#include "game/runstate/runstate.h"

namespace {
ZVLiteral L_can_load_question_colon_sp("can load?: ");
ZVLiteral L_language_colon_sp("language: ");
ZVLiteral L_debug_current_cut_cf3aa158("[debug]: current cut = ");

bool Debugging() {
    return GVAR(debug) == 1;
}
}  // namespace

void vql_Object_overload_Keyboard_37(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(fixx) -= 4;
}

void vql_Object_overload_Keyboard_38(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(fixy) -= 4;
}

void vql_Object_overload_Keyboard_40(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(fixy) += 4;
}

//> if (global.debug == 1) show_debug_message("can load?: " + string(global.can_load));
void vql_Object_overload_KeyPress_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!Debugging()) return;
    ZVVQL_show_debug_message(L_can_load_question_colon_sp + FUNC(string, GVAR(can_load)));
}

//> if (global.debug == 1) {
//>     if (global.language == 1) global.language = 0; else global.language = 1;
//>     show_debug_message("language: " + string(global.language));
//>     with (_transl) translation_god();
//> }
void vql_Object_overload_KeyPress_113(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!Debugging()) return;
    GVAR(language) = GVAR(language) == 1 ? 0 : 1;
    ZVVQL_show_debug_message(L_language_colon_sp + FUNC(string, GVAR(language)));
    WITH(game_objects::_transl) CALL(translation_god);
}

//> if (global.debug == 1) {
//>     if (global.short_ini == 1) global.short_ini = 0; else global.short_ini = 1;
//>     show_debug_message("[debug]: current cut = " + string(global.short_ini));
//> }
void vql_Object_overload_KeyPress_114(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!Debugging()) return;
    GVAR(short_ini) = GVAR(short_ini) == 1 ? 0 : 1;
    ZVVQL_show_debug_message(L_debug_current_cut_cf3aa158 + FUNC(string, GVAR(short_ini)));
}

//> if (global.debug == 1) {
//>     switch (global.screen_scale) { case 1: global.screen_scale = 2; break;
//>                                    case 2: global.screen_scale = 3; break;
//>                                    case 3: global.screen_scale = 1; break; }
//>     screen_check();
//> }
void vql_Object_overload_KeyPress_115(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!Debugging()) return;
    if (GVAR(screen_scale) == 1) {
        GVAR(screen_scale) = 2;
    } else if (GVAR(screen_scale) == 2) {
        GVAR(screen_scale) = 3;
    } else if (GVAR(screen_scale) == 3) {
        GVAR(screen_scale) = 1;
    }
    CALL(screen_check);
}

//> if (global.debug == 1) {
//>     if (global.show_jp_combat == true) global.show_jp_combat = false; else global.show_jp_combat = true;
//> }
void vql_Object_overload_KeyPress_116(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!Debugging()) return;
    GVAR(show_jp_combat) = GVAR(show_jp_combat) == ZVRValue(true) ? false : true;
}

//> gamepad_click();
//> if (!gamepad_is_connected(4)) {
//>     cursor_sprite = 138;
//>     alarm[0] = 2;
//>     if (os_type < os_switch) instance_create(mouse_x, mouse_y, o_click);
//> }
void vql_Object_overload_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
    if (ZVBool(FUNC(gamepad_is_connected, 4))) return;
    VAR(cursor_sprite) = 138;
    ZVAlarm(self, 0) = 2;
    if (VAR(os_type) < 21) {
        CALL(instance_create, VAR(mouse_x), VAR(mouse_y), game_objects::o_click);
    }
}

//> if (global.fullscreen_stretch == 1) window_set_cursor(cr_none); else cursor_sprite = 135;
void vql_Object_overload_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(fullscreen_stretch) == 1) {
        FUNC(window_set_cursor, -1);
    } else {
        VAR(cursor_sprite) = 135;
    }
}
