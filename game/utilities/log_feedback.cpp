// The in-game log, button feedback and effect sounds, and small game scripts: the debug event
// start, the backstory curse on joining allies, the console account and store start-up, and the
// attribute modifiers.
#include "game/utilities/utilities.h"

namespace {
ZVLiteral L_log_debug_current_log_218a2303("[log debug]: current log length: ");
ZVLiteral L_log_debug_loop_closed_6e59aeda("[log debug]: loop closed");
ZVLiteral L_new_event_colon_sp("new event: ");
ZVLiteral L_sign_in_to_your_Xbox_6a9d90f6("(sign in to your Xbox Live account)");
ZVLiteral L_Welcome_sp("Welcome ");
ZVLiteral L_bang_crlf_tab("!\r\n\t");

// The widest message the popup shows, in pixels of the font set for drawing.
constexpr int32_t kLogWidth = 492;
}  // namespace

//> function log(text) {
//>     var message = argument0;
//>     var placed = false;
//>     for (var i = 0; i < 10; i++) {
//>         if (!placed) {
//>             show_debug_message("[log debug]: current log length: " + string(string_width(message)));
//>             if (string_width(message) > 492) {
//>                 message = string_copy(message, 1, string_length(message) - 20) + "(…)";
//>             } else {
//>                 placed = true;
//>                 aaa = instance_create(0, 30, o_popup);
//>                 aaa.my_text = message;
//>             }
//>             show_debug_message("[log debug]: loop closed");
//>         }
//>     }
//> }
ZVRValue& vql_Script_log(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVRValue message = arg[0];
    bool placed = false;
    for (int i = 0; i < 10; i++) {
        if (!placed) {
            ZVVQL_show_debug_message(L_log_debug_current_log_218a2303 +
                                     FUNC(string, FUNC(string_width, message)));
            if (FUNC(string_width, message) > kLogWidth) {
                message =
                    FUNC(string_copy, message, 1, FUNC(string_length, message) - 20) + L_lparen_u2026_rparen;
            } else {
                placed = true;
                VAR(aaa) = CALL(instance_create, 0, 30, game_objects::o_popup);
                ZVAt(VAR(aaa), g_VAR_my_text) = message;
            }
            ZVVQL_show_debug_message(L_log_debug_loop_closed_6e59aeda);
        }
    }
    return result;
}

//> function thing() {
//>     io_clear();
//>     thing_pressed = "";
//>     audio_play_sound_ext(61, 1, 0);
//> }
ZVRValue& vql_Script_thing(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    FUNC(io_clear);
    VAR(thing_pressed) = L_empty;
    CALL(audio_play_sound_ext, 61, 1, 0);
    return result;
}

//> function audio_play_sound_ext(sound, priority, loop) {
//>     audio_play_sound(sound, priority, loop);
//>     audio_sound_gain(sound, global.sfxvolume_ini, 0);
//> }
ZVRValue& vql_Script_audio_play_sound_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    FUNC(audio_play_sound, arg[0], arg[1], arg[2]);
    FUNC(audio_sound_gain, arg[0], GVAR(sfxvolume_ini), 0);
    return result;
}

//> function debug_evt(object) {
//>     aa = instance_create(0, 0, object);
//>     log("new event: " + string(aa.event_name));
//> }
ZVRValue& vql_Script_debug_evt(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    VAR(aa) = CALL(instance_create, 0, 0, arg[0]);
    CALL(log, L_new_event_colon_sp + FUNC(string, ZVAt(VAR(aa), g_VAR_event_name)));
    return result;
}

//> function scr_checkcurse() {
//>     if (global.backstory != 3) exit;
//>     instance_create(0, 0, o_effect_bloodsplat);
//>     instance_destroy();
//>     log(choose(spell_name + " " + scrScript(<row>, global.LOC_san)));  // one choice for each row 29 to 34
//> }
ZVRValue& vql_Script_scr_checkcurse(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (GVAR(backstory) != 3) return result;
    CALL(instance_create, 0, 0, game_objects::o_effect_bloodsplat);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(log, ZVChoose(VAR(spell_name) + L_sp + CALL(scrScript, 29, GVAR(LOC_san)),
                       VAR(spell_name) + L_sp + CALL(scrScript, 30, GVAR(LOC_san)),
                       VAR(spell_name) + L_sp + CALL(scrScript, 31, GVAR(LOC_san)),
                       VAR(spell_name) + L_sp + CALL(scrScript, 32, GVAR(LOC_san)),
                       VAR(spell_name) + L_sp + CALL(scrScript, 33, GVAR(LOC_san)),
                       VAR(spell_name) + L_sp + CALL(scrScript, 34, GVAR(LOC_san))));
    return result;
}

//> function _uwp_login() {
//>     if (global.target_platform == 1) logged_in = false; else logged_in = true;
//> }
ZVRValue& vql_Script__uwp_login(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(logged_in) = !(GVAR(target_platform) == 1);
    return result;
}

//> function _uwp_welcome() {
//>     if (global.target_platform == 1) {
//>         text_init(4, 16777215, 0, 0);
//>         if (logged_in != true) draw_text_zur(6, 2, "(sign in to your Xbox Live account)", 1);
//>         else if (global.debug == 1) draw_text_zur(6, 2, "Welcome " + string(global.PlayerTag) + "!\r\n\t" + string(global.my_palette), 1);
//>         else draw_text_zur(6, 2, "Welcome " + string(global.PlayerTag) + "!", 1);
//>     }
//> }
ZVRValue& vql_Script__uwp_welcome(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (!(GVAR(target_platform) == 1)) return result;
    CALL(text_init, 4, c_white, fa_left, fa_top);
    if (VAR(logged_in) != true) {
        CALL(draw_text_zur, 6, 2, L_sign_in_to_your_Xbox_6a9d90f6, 1);
    } else if (GVAR(debug) == 1) {
        CALL(draw_text_zur, 6, 2,
             L_Welcome_sp + FUNC(string, GVAR(PlayerTag)) + L_bang_crlf_tab + FUNC(string, GVAR(my_palette)),
             1);
    } else {
        CALL(draw_text_zur, 6, 2, L_Welcome_sp + FUNC(string, GVAR(PlayerTag)) + L_bang, 1);
    }
    return result;
}

//> function _steam_welcome() {}
ZVRValue& vql_Script__steam_welcome(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

//> function _steam_init() {}
ZVRValue& vql_Script__steam_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    return result;
}

//> function my_attmod() {
//>     my_mod = global.item_eq_result + global.item_acc_result + round(global.strength / 3);
//> }
ZVRValue& vql_Script_my_attmod(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(my_mod) = GVAR(item_eq_result) + GVAR(item_acc_result) + FUNC(round, GVAR(strength) / 3);
    return result;
}

//> function my_attmod_ext() {
//>     my_mod = global.item_eq_result + global.item_acc_result + round(global.strength / 3) + 1;
//> }
ZVRValue& vql_Script_my_attmod_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    VAR(my_mod) = GVAR(item_eq_result) + GVAR(item_acc_result) + FUNC(round, GVAR(strength) / 3) + 1;
    return result;
}
