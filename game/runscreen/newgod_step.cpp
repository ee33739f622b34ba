// The run screen's step: its small clocks and flags, the once-only notices, the clamp of stamina
// and reason to their maxima, the heiress glitch, the idle scare and the developer console.
#include "game/runscreen/runscreen.h"

namespace {
ZVLiteral L_empty("");

// Unfocused time (in tenths of a step) after which the neighbour's scare waits for the player.
constexpr double kScareAfter = 450;
}  // namespace

void vql_Object_o_newgod_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> var text_zero1 = scrScript(154, global.LOC_ui);
    ZVRValue text_zero1 = CALL(scrScript, 154, GVAR(LOC_ui));
    //> var text_zero2 = scrScript(155, global.LOC_ui);
    ZVRValue text_zero2 = CALL(scrScript, 155, GVAR(LOC_ui));
    //> var text_levelup = scrScript(156, global.LOC_ui);
    ZVRValue text_levelup = CALL(scrScript, 156, GVAR(LOC_ui));
    //> timer -= 1;
    VAR(timer) -= 1;
    //> if (global.heiress[1] == 0 && global.heiress[0] > 49) {
    if (GVAR(heiress)[0] > 49 && GVAR(heiress)[1] == 0) {
        //>     global.heiress[1] = 1;
        GVAR(heiress)[1] = 1;
        //>     create_glitch(30);
        CALL(create_glitch, 30);
        //>     instance_create(0, 0, o_curtain_big);
        CALL(instance_create, 0, 0, game_objects::o_curtain_big);
        //>     if (global.achiev[3][0] == "") achievement_unlock(3, 0);
        if (GVAR(achiev)[3][0] == L_empty) CALL(achievement_unlock, 3, 0);
        //> }
    }
    //> if (instance_exists(obj_basictutorial)) shut = true;
    if (ZVVQL_instance_exists(self, other, game_objects::obj_basictutorial)) {
        VAR(shut) = true;
        //> else if (instance_exists(cardgod_intro)) shut = true;
    } else if (ZVVQL_instance_exists(self, other, game_objects::cardgod_intro)) {
        VAR(shut) = true;
        //> else if (endscreen == true) shut = true;
    } else if (VAR(endscreen) == ZVRValue(true)) {
        VAR(shut) = true;
        //> else if (instance_exists(o_cityplanning)) shut = true;
    } else if (ZVVQL_instance_exists(self, other, game_objects::o_cityplanning)) {
        VAR(shut) = true;
        //> else shut = false;
    } else {
        VAR(shut) = false;
    }
    //> sinus += 0.05;
    VAR(sinus) += 0.05;
    //> if (endscreen == true && endscreen_lock_timer > 0) endscreen_lock_timer -= 1;
    if (VAR(endscreen) == ZVRValue(true) && VAR(endscreen_lock_timer) > 0) VAR(endscreen_lock_timer) -= 1;
    //> if (endscreen_lock_timer == 0 && endscreen_lock == true) endscreen_lock = false;
    if (VAR(endscreen_lock_timer) == 0 && VAR(endscreen_lock) == ZVRValue(true)) VAR(endscreen_lock) = false;
    //> if (timer == 0) {
    if (VAR(timer) == 0) {
        //>     if (trigger_timer == 0) trigger_timer = 1; else trigger_timer = 0;
        VAR(trigger_timer) = VAR(trigger_timer) == 0 ? 1 : 0;
        //>     timer = 15;
        VAR(timer) = 15;
        //> }
    }
    //> if (global.sanity > global.sanity_max) global.sanity = global.sanity_max;
    if (GVAR(sanity) > GVAR(sanity_max)) GVAR(sanity) = GVAR(sanity_max);
    //> if (global.body > global.body_max) global.body = global.body_max;
    if (GVAR(body) > GVAR(body_max)) GVAR(body) = GVAR(body_max);
    //> if (notice_health == 0 && (global.sanity < 1 || global.body < 1)) {
    if (VAR(notice_health) == 0 && (GVAR(sanity) < 1 || GVAR(body) < 1)) {
        //>     notice_health = 1;
        VAR(notice_health) = 1;
        //>     log(text_zero1);
        CALL(log, text_zero1);
        //>     log(text_zero2);
        CALL(log, text_zero2);
        //> }
    }
    //> if (notice_health == 1 && global.sanity > 0 && global.body > 0) notice_health = 0;
    if (VAR(notice_health) == 1 && GVAR(sanity) > 0 && GVAR(body) > 0) VAR(notice_health) = 0;
    //> if (global.experience > 99 + 20 * global.status_ominousletter - 50 * global.status_ontherun && notice_levelup == 0) {
    if (GVAR(experience) > 99 + 20 * GVAR(status_ominousletter) - 50 * GVAR(status_ontherun) &&
        VAR(notice_levelup) == 0) {
        //>     notice_levelup = 1;
        VAR(notice_levelup) = 1;
        //>     log(text_levelup);
        CALL(log, text_levelup);
        //> }
    }
    //> click_load();
    CALL(click_load);
    //> if (endscreen == false) my_second += delta_time / 1000000;
    if (VAR(endscreen) == ZVRValue(false)) VAR(my_second) += VAR(delta_time) / 1000000;
    //> if (my_second > 60) { my_second -= 60; my_minute += 1; }
    if (VAR(my_second) > 60) {
        VAR(my_second) -= 60;
        VAR(my_minute) += 1;
    }
    //> if (stamina_shake > 0) stamina_shake -= 0.1;
    if (VAR(stamina_shake) > 0) VAR(stamina_shake) -= 0.1;
    //> if (reason_shake > 0) reason_shake -= 0.1;
    if (VAR(reason_shake) > 0) VAR(reason_shake) -= 0.1;
    //> if (curtain_image < 10) curtain_image += 0.5;
    if (VAR(curtain_image) < 10) VAR(curtain_image) += 0.5;
    //> if (!window_has_focus()) strach += 0.1;
    if (!ZVBool(FUNC(window_has_focus))) VAR(strach) += 0.1;
    //> if (window_has_focus() && strach > 450) {
    if (ZVBool(FUNC(window_has_focus)) && VAR(strach) > kScareAfter) {
        //>     if (global.neighbor_init == 1) instance_create(0, 0, o_creep);
        if (GVAR(neighbor_init) == 1) CALL(instance_create, 0, 0, game_objects::o_creep);
        //>     strach = 0;
        VAR(strach) = 0;
        //> }
    }
    //> newgod_debug();
    CALL(newgod_debug);
}
