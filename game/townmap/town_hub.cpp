// The town hub `mac_town`: the town's picture for its weather, the town page's layers, the top menu
// bar (home, lighthouse, the tutorial and new-chapter prompts), the logo, and the counters other
// screens read.
#include <array>

#include "game/achievements/unlock_codes.h"
#include "game/townmap/townmap.h"

namespace {
ZVLiteral L_ui("ui");
ZVLiteral L_general_tutorial("general_tutorial");
ZVLiteral L_newchapter("newchapter");
ZVLiteral L_paxstory("paxstory");
ZVLiteral L_TOWN("TOWN");

constexpr int32_t kStrip = 65;
constexpr int32_t kLogo = 252;
constexpr int32_t kTownMusic = 56;
constexpr int32_t kChapterSting = 70;
// The town planner locks the menu while it is open; it is the object that runs the planner's events
// in the game data (o_cityplanning).
constexpr int32_t kObject200 = game_objects::o_cityplanning;
constexpr int kLogoFrames = 7;

bool HoldsCode(const ZVRValue& cell, const unlock_codes::Code& code) {
    return cell == ZVString(code.c_str());
}

void Frame(ZVObjectBase* self, int frame, double x = 0, double y = 0) {
    ZVVQL_draw_sprite(self, ZVInt(VAR(sprite_index)), static_cast<float>(frame), static_cast<float>(x),
                      static_cast<float>(y));
}
// wave(n, a, k, p): frame n drawn in rows shifted by a × sin(p + row × k).
void Wave(ZVObjectBase* self, ZVObjectBase* other, int frame, double amplitude, double step,
          const ZVRValue& phase) {
    CALL(draw_wavy, 0, 0, VAR(sprite_index), frame, amplitude, step, phase);
}
void Strip(ZVObjectBase* self) {
    ZVVQL_draw_sprite(self, kStrip, static_cast<float>(ZVReal(VAR(step))), 0, 10);
    ZVVQL_draw_sprite(self, kStrip, static_cast<float>(ZVReal(VAR(step))), 0, 138);
}
void Pages(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(towndraw, L_town);
    CALL(towndraw, L_status);
    CALL(towndraw, L_ui);
}

// The town's picture: the endless picture, the all-solved picture, or the weather's.
void Picture(ZVObjectBase* self, ZVObjectBase* other) {
    const ZVRValue s = VAR(sinus), half = VAR(sinus) / 2;
    //> if (global.endless_mode == 1) { <the endless picture: its waves and frames, a line each below> }
    if (GVAR(endless_mode) == 1) {
        Wave(self, other, 14, 2, 1, half);
        Wave(self, other, 27, 1, 2, half);
        Wave(self, other, 5, 2, 1, s);
        Frame(self, 13);
        Strip(self);
        Frame(self, 15);
        Frame(self, 4);
        return;
    }
    //> else if (global.mystery_solved[1] && global.mystery_solved[2] && global.mystery_solved[3] && global.mystery_solved[4]
    //>     && global.mystery_solved[5]) { <the all-solved picture: its waves and pages, a line each below> }
    bool solved = true;
    for (int k = 1; k <= 5; ++k) solved = solved && GVAR(mystery_solved)[k] != 0;
    if (solved) {
        Wave(self, other, 14, 2, 1, half);
        Wave(self, other, 5, 2, 1, s);
        Pages(self, other);
        return;
    }
    //> else switch (weather) { case <w>: <the weather's picture: its frames, waves and pages, a line each below>; break; }
    const ZVRValue weather = VAR(weather);
    if (weather == 0) {
        Frame(self, 0);
        Frame(self, 1, 266 - ZVReal(VAR(xxx)));
        Wave(self, other, 5, 2, 1, half);
        Wave(self, other, 37, 1, 2, half);
        Pages(self, other);
    } else if (weather == 1) {
        Frame(self, 7);
        Wave(self, other, 5, 2, 1, s);
        Wave(self, other, 37, 1, 2, half);
        CALL(towndraw, L_town);
        Strip(self);
        CALL(towndraw, L_status);
        CALL(towndraw, L_ui);
    } else if (weather == 2) {
        Frame(self, 0);
        Wave(self, other, 5, 2, 1, half);
        Wave(self, other, 37, 1, 2, half);
        Pages(self, other);
    } else if (weather == 3) {
        Wave(self, other, 11, 1, 0.5, half);
        Wave(self, other, 5, 2, 1, half);
        Wave(self, other, 37, 1, 2, half);
        Pages(self, other);
    } else if (weather == 4) {
        ZVVQL_draw_sprite_ext(self, ZVInt(VAR(sprite_index)), 0, 0, 0, 1, 1, 0, c_black, 1);
        Wave(self, other, 5, 2, 1, half);
        Wave(self, other, 37, 1, 2, half);
        CALL(towndraw, L_town);
        ZVVQL_draw_sprite_ext(self, ZVInt(VAR(sprite_index)), 9, 0, 0, 1, 1, 0, c_black, 1);
        if (GVAR(townstatus_roadsclosed) == 1) Frame(self, 24, 0, ZVReal(VAR(parallax)[2]));
        CALL(towndraw, L_status);
        CALL(towndraw, L_ui);
    } else if (weather == 5) {
        Frame(self, 10);
        Wave(self, other, 5, 2, 1, s);
        Wave(self, other, 37, 1, 2, half);
        Pages(self, other);
    } else if (weather == 6) {
        Frame(self, 25);
        Wave(self, other, 5, 2, 1, s);
        Wave(self, other, 37, 1, 2, half);
        Wave(self, other, 26, 2, 1, 0 - VAR(sinus));
        Pages(self, other);
    }
}

// "lighthouse" (and "paxstory" in the demo build): the hub hides and the lighthouse opens.
void OpenLighthouse(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVisible(self) = false;
    FUNC(io_clear);
    VAR(thing_pressed) = L_empty;
    CALL(instance_create, 0, 0, game_objects::o_lighthouse);
    //> audio_sound_pitch(snd_town, 0.7);
    FUNC(audio_sound_pitch, kTownMusic, 0.7);
    CALL(instance_create, 0, 0, game_objects::o_curtain);
}

// A leave action's conditions: its press, no layer, no card shown, the hub in view.
bool MayLeave(ZVObjectBase* self, ZVObjectBase* other, const ZVLiteral& id, bool needsNo200) {
    return VAR(thing_pressed) == id && GVAR(warstwa) == 0 &&
           !ZVVQL_instance_exists(self, other, game_objects::o_card) && ZVBool(ZVVisible(self)) &&
           !(needsNo200 && ZVVQL_instance_exists(self, other, kObject200));
}
}  // namespace

void vql_Object_mac_town_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> if (global.achiev[8][6] == <its code>) global.townaction[5][0] = 1;
    if (HoldsCode(GVAR(achiev)[8][6], unlock_codes::Achievement(8, 6))) GVAR(townaction)[5][0] = 1;
    VAR(pre_save) = false;
    CALL(click_init);
    VAR(xxx) = 0;
    VAR(logo_index) = 0;
    GVAR(backstory_reminder) = true;
    VAR(thing_pressed) = L_empty;
    VAR(sinus) = 0;
    VAR(weather) = ZVChoose(0, 5);
    VAR(step) = 0;
    if (GVAR(seedcode) == 1) VAR(weather) = 1;
    VAR(check_timer) = 30;
    VAR(check_visible) = false;
    VAR(city_built) = false;
    //> parallax[0] = 0; parallax[1] = 0; parallax[2] = 0;
    for (int k = 0; k < 3; ++k) VAR(parallax)[k] = 0;
    if (GVAR(paxdemo) == 1) {
        VAR(weather) = 1;
        ZVAlarm(self, 0) = 1;
    }
}

void vql_Object_mac_town_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    GVAR(townstatus)[GVAR(townstatus_count)][0] = ZVAt(game_objects::_transl, g_VAR_transl_pax)[3];
    GVAR(townstatus)[GVAR(townstatus_count)][1] = 6;
    GVAR(townstatus_count) += 1;
}

void vql_Object_mac_town_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    VAR(xxx) += 0.2;
    VAR(sinus) += 0.1;
    VAR(logo_index) += 0.1;
    VAR(step) += 0.5;
    if (VAR(step) > 6) VAR(step) = 0;
    VAR(parallax)[0] = 0 * VAR(mouse_y) / 512;
    VAR(parallax)[1] = 1 * VAR(mouse_y) / 512;
    VAR(parallax)[2] = 4 * VAR(mouse_y) / 512;
    VAR(check_timer) -= 1;
    if (VAR(check_timer) == 0) {
        VAR(check_timer) = 15;
        VAR(check_visible) = !ZVBool(VAR(check_visible));
    }
}

void vql_Object_mac_town_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(gamepad_click);
}

void vql_Object_mac_town_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> var menu_locked = !(global.unread_status == 0 && global.warstwa == 0 && !instance_exists(obj_basictutorial)
    //>                     && !instance_exists(object200) && o_newgod.endscreen == false);
    const bool menuLocked = !(GVAR(unread_status) == 0 && GVAR(warstwa) == 0 &&
                              !ZVVQL_instance_exists(self, other, game_objects::obj_basictutorial) &&
                              !ZVVQL_instance_exists(self, other, kObject200) &&
                              ZVAt(game_objects::o_newgod, g_VAR_endscreen) == ZVRValue(false));
    //> var planner_unlocked = (global.achiev[8][3] == <its code>);
    const bool plannerUnlocked = HoldsCode(GVAR(achiev)[8][3], unlock_codes::Achievement(8, 3));
    //> <the picture and the town page>
    Picture(self, other);
    CALL(text_init, 2, c_black, fa_left, fa_top);
    if (GVAR(trailer) == 0 && GVAR(paxdemo) == 0 && VAR(pre_save) == ZVRValue(false)) {
        FUNC(draw_text, 31, 11, FUNC(string_hash_to_newline, ZVAt(game_objects::_transl, g_VAR_townmenu)[0]));
        if (GVAR(unread_status) == 0) {
            CALL(gamepad_anchor, L_triangle, 88, 17.5, 151, 10, 0);
            CALL(gamepad_anchor, L_square, 420, 17.5, 483, 10, 1);
        }
        //>     if (!menu_locked) clickable(6, 6, 170, 29, "home");
        if (!menuLocked) CALL(clickable, 6, 6, 170, 29, L_home);
        //>     if (global.endless_mode == 0) { draw_text(361, 11, string_hash_to_newline(_transl.townmenu[1])); if (!menu_locked) clickable(338, 6, 502, 29, "lighthouse"); }
        if (GVAR(endless_mode) == 0) {
            FUNC(draw_text, 361, 11,
                 FUNC(string_hash_to_newline, ZVAt(game_objects::_transl, g_VAR_townmenu)[1]));
            if (!menuLocked) CALL(clickable, 338, 6, 502, 29, L_lighthouse);
        }
        if (GVAR(general_tutorial)[0] == ZVRValue(true) && GVAR(endless_mode) == 0) {
            CALL(text_init, 2, c_white, fa_center, fa_top);
            CALL(draw_text_hext, 255, 9, CALL(scrScript, 212, GVAR(LOC_home)), VAR(sep), 300);
            //>         if (!menu_locked) clickable(164, 8, 343, 33, "general_tutorial");
            if (!menuLocked) CALL(clickable, 164, 8, 343, 33, L_general_tutorial);
            if (VAR(thing_pressed) == L_general_tutorial) {
                CALL(thing);
                GVAR(general_tutorial)[0] = false;
                CALL(instance_create, 0, 0, game_objects::o_curtain_white);
                CALL(instance_create, 0, 0, game_objects::obj_basictutorial);
                GVAR(backstory_reminder) = false;
            }
        }
        if (GVAR(unread_status) > 0) {
            CALL(text_init, 2, c_white, fa_center, fa_top);
            CALL(draw_text_hext, 254, 10 - GVAR(newvalign)[4],
                 ZVAt(game_objects::_transl, g_VAR_trnsl_statusstir)[0], VAR(sep), 215);
            if (GVAR(warstwa) == 0 && ZVAt(game_objects::o_newgod, g_VAR_endscreen) == ZVRValue(false))
                CALL(clickable, 144, 8, 363, 33, L_newchapter);
        }
        if (VAR(thing_pressed) == L_newchapter) {
            CALL(thing);
            //>         audio_sound_gain(snd_town, 1 * global.volume_ini, 0);
            FUNC(audio_sound_gain, kTownMusic, 1 * GVAR(volume_ini), 0);
            CALL(instance_create, 0, 0, game_objects::tentacle_up);
            CALL(instance_create, 0, 0, game_objects::o_effect_bloodsplat);
            //>         audio_play_sound_ext(70, 1, 0);
            CALL(audio_play_sound_ext, kChapterSting, 1, 0);
            ZVAt(game_objects::o_newgod, g_VAR_tab) = L_TOWN;
            GVAR(unread_status) -= 1;
            CALL(instance_create, 0, 0, game_objects::o_curtain_white);
            CALL(new_townstatus);
        }
    }
    if (GVAR(paxdemo) == 1) {
        CALL(text_init, 2, c_black, fa_left, fa_top);
        CALL(draw_text_hext, 29, 11, ZVAt(game_objects::_transl, g_VAR_transl_pax)[2], VAR(sep), 300);
        //>     if (global.warstwa == 0 && !menu_locked) clickable(6, 6, 170, 29, "paxstory");
        if (GVAR(warstwa) == 0 && !menuLocked) CALL(clickable, 6, 6, 170, 29, L_paxstory);
    }
    //> if (<"paxstory" may leave>) <open the lighthouse>
    if (MayLeave(self, other, L_paxstory, false)) OpenLighthouse(self, other);
    //> if (<"lighthouse" may leave>) <open the lighthouse>
    if (MayLeave(self, other, L_lighthouse, true)) OpenLighthouse(self, other);
    //> if (<"home" may leave>) {
    if (MayLeave(self, other, L_home, true)) {
        GVAR(general_tutorial)[0] = false;
        ZVVisible(self) = false;
        FUNC(io_clear);
        VAR(thing_pressed) = L_empty;
        //>     if (planner_unlocked && !city_built) { instance_create(0, 0, o_cityplanning); city_built = true; }
        if (plannerUnlocked && !ZVBool(VAR(city_built))) {
            CALL(instance_create, 0, 0, game_objects::o_cityplanning);
            VAR(city_built) = true;
        } else {
            CALL(instance_create, 0, 0, game_objects::card_mailbox);
        }
        GVAR(backstory_reminder) = false;
    }
    //> if (logo_index < 7) draw_sprite(spr_logo, logo_index, 256, 142 + logo_index);
    if (VAR(logo_index) < kLogoFrames)
        ZVVQL_draw_sprite(self, kLogo, static_cast<float>(ZVReal(VAR(logo_index))), 256,
                          static_cast<float>(142 + ZVReal(VAR(logo_index))));
    CALL(text_init, 2, c_black, fa_left, fa_top);
    if (GVAR(debug) == 1) CALL(draw_text_zur, 5, 5, FUNC(string, GVAR(difficulty)), 1);
}
