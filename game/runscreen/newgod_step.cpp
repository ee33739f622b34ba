// The run screen's step: its small clocks and flags, the once-only notices, the clamp of stamina
// and reason to their maxima, the heiress glitch, the idle scare and the developer console.
#include "game/runscreen/runscreen.h"

namespace {
// Unfocused time (in tenths of a step) after which the neighbour's scare waits for the player.
constexpr double kScareAfter = 450;
}  // namespace

void vql_Object_o_newgod_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVRValue text_zero1 = CALL(scrScript, 154, GVAR(LOC_ui));
    ZVRValue text_zero2 = CALL(scrScript, 155, GVAR(LOC_ui));
    ZVRValue text_levelup = CALL(scrScript, 156, GVAR(LOC_ui));
    VAR(timer) -= 1;
    //> if (global.heiress[1] == 0 && global.heiress[0] > 49) {
    if (GVAR(heiress)[0] > 49 && GVAR(heiress)[1] == 0) {
        GVAR(heiress)[1] = 1;
        CALL(create_glitch, 30);
        CALL(instance_create, 0, 0, game_objects::o_curtain_big);
        if (GVAR(achiev)[3][0] == L_empty) CALL(achievement_unlock, 3, 0);
    }
    if (ZVVQL_instance_exists(self, other, game_objects::obj_basictutorial)) {
        VAR(shut) = true;
    } else if (ZVVQL_instance_exists(self, other, game_objects::cardgod_intro)) {
        VAR(shut) = true;
    } else if (VAR(endscreen) == ZVRValue(true)) {
        VAR(shut) = true;
    } else if (ZVVQL_instance_exists(self, other, game_objects::o_cityplanning)) {
        VAR(shut) = true;
    } else {
        VAR(shut) = false;
    }
    VAR(sinus) += 0.05;
    if (VAR(endscreen) == ZVRValue(true) && VAR(endscreen_lock_timer) > 0) VAR(endscreen_lock_timer) -= 1;
    if (VAR(endscreen_lock_timer) == 0 && VAR(endscreen_lock) == ZVRValue(true)) VAR(endscreen_lock) = false;
    if (VAR(timer) == 0) {
        //>     if (trigger_timer == 0) trigger_timer = 1; else trigger_timer = 0;
        VAR(trigger_timer) = VAR(trigger_timer) == 0 ? 1 : 0;
        VAR(timer) = 15;
    }
    if (GVAR(sanity) > GVAR(sanity_max)) GVAR(sanity) = GVAR(sanity_max);
    if (GVAR(body) > GVAR(body_max)) GVAR(body) = GVAR(body_max);
    if (VAR(notice_health) == 0 && (GVAR(sanity) < 1 || GVAR(body) < 1)) {
        VAR(notice_health) = 1;
        CALL(log, text_zero1);
        CALL(log, text_zero2);
    }
    if (VAR(notice_health) == 1 && GVAR(sanity) > 0 && GVAR(body) > 0) VAR(notice_health) = 0;
    if (GVAR(experience) > 99 + 20 * GVAR(status_ominousletter) - 50 * GVAR(status_ontherun) &&
        VAR(notice_levelup) == 0) {
        VAR(notice_levelup) = 1;
        CALL(log, text_levelup);
    }
    CALL(click_load);
    if (VAR(endscreen) == ZVRValue(false)) VAR(my_second) += VAR(delta_time) / 1000000;
    if (VAR(my_second) > 60) {
        VAR(my_second) -= 60;
        VAR(my_minute) += 1;
    }
    if (VAR(stamina_shake) > 0) VAR(stamina_shake) -= 0.1;
    if (VAR(reason_shake) > 0) VAR(reason_shake) -= 0.1;
    if (VAR(curtain_image) < 10) VAR(curtain_image) += 0.5;
    //> if (!window_has_focus()) strach += 0.1;
    if (!ZVBool(FUNC(window_has_focus))) VAR(strach) += 0.1;
    //> if (window_has_focus() && strach > 450) {
    if (ZVBool(FUNC(window_has_focus)) && VAR(strach) > kScareAfter) {
        if (GVAR(neighbor_init) == 1) CALL(instance_create, 0, 0, game_objects::o_creep);
        VAR(strach) = 0;
    }
    CALL(newgod_debug);
}
