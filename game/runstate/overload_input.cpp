// The run-state object's input: the arrow keys move the unscaled full-screen picture, a left
// press anywhere shows the pressed cursor and a click effect, and five developer keys act while
// `debug` is 1.
#include "game/runstate/runstate.h"
#include "game/standins/standins.h"
#include "game/startup/startup.h"

namespace {
ZVLiteral L_can_load("can load?: ");
ZVLiteral L_language("language: ");
ZVLiteral L_cut("[debug]: current cut = ");

bool Debugging() {
    return ZVGlobal(g_VAR_debug) == 1;
}
}  // namespace

//> fixx -= 4;
void vql_Object_overload_Keyboard_37(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVar(self, g_VAR_fixx) -= 4;
}

//> fixy -= 4;
void vql_Object_overload_Keyboard_38(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVar(self, g_VAR_fixy) -= 4;
}

//> fixy += 4;
void vql_Object_overload_Keyboard_40(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVar(self, g_VAR_fixy) += 4;
}

//> if (global.debug == 1) show_debug_message("can load?: " + string(global.can_load));
void vql_Object_overload_KeyPress_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!Debugging()) return;
    ZVVQL_show_debug_message(L_can_load + ZVCall(self, other, g_FUNC_string, ZVGlobal(g_VAR_can_load)));
}

//> if (global.debug == 1) {
//>     if (global.language == 1) global.language = 0; else global.language = 1;
//>     show_debug_message("language: " + string(global.language));
//>     with (_transl) translation_god();
//> }
void vql_Object_overload_KeyPress_113(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!Debugging()) return;
    ZVGlobal(g_VAR_language) = ZVGlobal(g_VAR_language) == 1 ? 0 : 1;
    ZVVQL_show_debug_message(L_language + ZVCall(self, other, g_FUNC_string, ZVGlobal(g_VAR_language)));
    for (ZVObjectBase* holder : ZVWith(self, other, ZVRValue(game_objects::_transl))) {
        ZVCall(holder, other, vql_Script_translation_god);
    }
}

//> if (global.debug == 1) {
//>     if (global.short_ini == 1) global.short_ini = 0; else global.short_ini = 1;
//>     show_debug_message("[debug]: current cut = " + string(global.short_ini));
//> }
void vql_Object_overload_KeyPress_114(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!Debugging()) return;
    ZVGlobal(g_VAR_short_ini) = ZVGlobal(g_VAR_short_ini) == 1 ? 0 : 1;
    ZVVQL_show_debug_message(L_cut + ZVCall(self, other, g_FUNC_string, ZVGlobal(g_VAR_short_ini)));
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
    if (ZVGlobal(g_VAR_screen_scale) == 1) {
        ZVGlobal(g_VAR_screen_scale) = 2;
    } else if (ZVGlobal(g_VAR_screen_scale) == 2) {
        ZVGlobal(g_VAR_screen_scale) = 3;
    } else if (ZVGlobal(g_VAR_screen_scale) == 3) {
        ZVGlobal(g_VAR_screen_scale) = 1;
    }
    ZVCall(self, other, vql_Script_screen_check);
}

//> if (global.debug == 1) {
//>     if (global.show_jp_combat == true) global.show_jp_combat = false; else global.show_jp_combat = true;
//> }
void vql_Object_overload_KeyPress_116(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (!Debugging()) return;
    ZVGlobal(g_VAR_show_jp_combat) = ZVGlobal(g_VAR_show_jp_combat) == ZVRValue(true) ? false : true;
}

//> gamepad_click();
//> if (!gamepad_is_connected(4)) {
//>     cursor_sprite = 138;
//>     alarm[0] = 2;
//>     if (os_type < os_switch) instance_create(mouse_x, mouse_y, o_click);
//> }
void vql_Object_overload_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVCall(self, other, vql_Script_gamepad_click);
    if (ZVBool(ZVCall(self, other, g_FUNC_gamepad_is_connected, 4))) return;
    ZVBuiltin(self, g_VAR_cursor_sprite) = 138;
    ZVAlarm(self, 0) = 2;
    if (ZVBuiltin(self, g_VAR_os_type) < 21) {
        ZVCall(self, other, vql_Script_instance_create, ZVBuiltin(self, g_VAR_mouse_x),
               ZVBuiltin(self, g_VAR_mouse_y), game_objects::o_click);
    }
}

//> if (global.fullscreen_stretch == 1) window_set_cursor(cr_none); else cursor_sprite = 135;
void vql_Object_overload_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (ZVGlobal(g_VAR_fullscreen_stretch) == 1) {
        ZVCall(self, other, g_FUNC_window_set_cursor, -1);
    } else {
        ZVBuiltin(self, g_VAR_cursor_sprite) = 135;
    }
}
