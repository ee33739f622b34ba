// The title menu's input outside its buttons: the press that passes the logo and the title, the
// mouse wheel over the mods list, and the developer keys.
#include "game/frontmenu/frontmenu.h"

namespace {
ZVLiteral L_fpscheck_colon_sp("fpscheck: ");
ZVLiteral L_259_colon_sp("259: ");
}  // namespace

void vql_Object_omenu_front_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(clicked) == 0 && VAR(timer) == 0 && VAR(logo) == 1) {
        VAR(timer) = 1;
        VAR(xx) += 20;
        ZVAlarm(self, 0) = 10;
        CALL(audio_play_sound_ext, 62, 1, false);
    }
    if (VAR(logo) == 0) {
        VAR(logo) = 1;
        FUNC(audio_stop_sound, 73);
    }
    CALL(gamepad_click);
}

//> if (tab == 4 && !mouse_check_button(mb_left)) {
//>     if (new_y > 49) new_y -= 60;
//>     if (new_y < 51) new_y = 50;
//> }
void vql_Object_omenu_front_Mouse_60(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(tab) == 4 && !ZVBool(FUNC(mouse_check_button, 1))) {
        if (VAR(new_y) > 49) VAR(new_y) -= 60;
        if (VAR(new_y) < 51) VAR(new_y) = 50;
    }
}

//> if (tab == 4 && !mouse_check_button(mb_left)) new_y += 60;
void vql_Object_omenu_front_Mouse_61(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(tab) == 4 && !ZVBool(FUNC(mouse_check_button, 1))) VAR(new_y) += 60;
}

//> if (keyboard_check(vk_control) && keyboard_check(vk_shift)) {
//>     if (global.debug == 0) {
//>         audio_play_sound_ext(54, 1, false);
//>         global.debug = 1;
//>         show_debug_overlay(true);
//>     } else if (global.debug == 1) {
//>         global.debug = 0;
//>         show_debug_overlay(false);
//>     }
//> }
void vql_Object_omenu_front_KeyPress_72(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (ZVVQL_keyboard_check(17) && ZVVQL_keyboard_check(16)) {
        if (GVAR(debug) == 0) {
            CALL(audio_play_sound_ext, 54, 1, false);
            GVAR(debug) = 1;
            FUNC(show_debug_overlay, true);
        } else if (GVAR(debug) == 1) {
            GVAR(debug) = 0;
            FUNC(show_debug_overlay, false);
        }
    }
}

void vql_Object_omenu_front_KeyPress_73(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) == 1) {
        VAR(fpscheck) = !ZVBool(VAR(fpscheck));
        ZVVQL_show_debug_message(L_fpscheck_colon_sp + FUNC(string, VAR(fpscheck)));
    }
}

//> if (keyboard_check(vk_control)) show_debug_overlay(false);
void vql_Object_omenu_front_KeyPress_74(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (ZVVQL_keyboard_check(17)) FUNC(show_debug_overlay, false);
}

void vql_Object_omenu_front_KeyPress_40(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVVQL_show_debug_message(L_259_colon_sp + CALL(scrScript, 259, GVAR(LOC_mys)));
}

void vql_Object_omenu_front_KeyPress_85(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) == 1) VAR(testing_lines) = !ZVBool(VAR(testing_lines));
}

void vql_Object_omenu_front_KeyPress_38(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (GVAR(debug) == 1) CALL(mod_lookformystery);
}
