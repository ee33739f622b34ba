// The small screen effects: the event option's stamp, the blood splat, the splatter, the glitch
// fragment, the scare, the thrown item breaking on the enemy, and the summoning screens' turning
// marker. Each ends itself through an alarm, except the marker, which the summoning code removes.
#include "game/overlays/overlays.h"

namespace {
using namespace game_objects;

ZVLiteral L_glitch_target("glitch_target");

constexpr int32_t kStampSound = 26;
constexpr int32_t kScareSound = 38;
constexpr int32_t kBreakSound = 40;
// The glitch's fixed picture, and where it stands.
constexpr int32_t kGlitchStrip = 182;
constexpr int32_t kGlitchStripX = 651;
// What a thrown item flies as, breaks under, and the card frame behind its art.
constexpr int32_t kFlyingItem = 147;
constexpr int32_t kBreaking = 78;
constexpr int32_t kCardBack = 180;

void DestroySelf(ZVObjectBase* self, ZVObjectBase* other) {
    ZVVQL_instance_destroy(self, other, 0, nullptr);
}
}  // namespace

// o_mark: the stamp of an event option, success (frame 0) or failure (frame 1), for 30 steps.
void vql_Object_o_mark_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 0) = 30;
    ZVImageSpeed(self) = 0;
    //> audio_play_sound_ext(26, 1, 0);
    CALL(audio_play_sound_ext, kStampSound, 1, 0);
    if (ZVVQL_instance_exists(self, other, o_cursor)) {
        ZVX(self) = ZVAt(o_cursor, g_VAR_x);
        ZVY(self) = ZVAt(o_cursor, g_VAR_y);
    }
}

void vql_Object_o_mark_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    DestroySelf(self, other);
}

// o_effect_bloodsplat: a splat in two frames, nudged once.
void vql_Object_o_effect_bloodsplat_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageSpeed(self) = 0;
    ZVImageIndex(self) = ZVChoose(0, 2);
    ZVAlarm(self, 0) = 10;
    ZVAlarm(self, 2) = 4;
}

void vql_Object_o_effect_bloodsplat_Alarm_2(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVX(self) += ZVVQL_random(2) - ZVVQL_random(2);
    ZVY(self) += ZVVQL_random(2) - ZVVQL_random(2);
}

void vql_Object_o_effect_bloodsplat_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageIndex(self) += 1;
    ZVAlarm(self, 1) = 5;
}

void vql_Object_o_effect_bloodsplat_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    DestroySelf(self, other);
}

// o_splatter: five frames of its animation, from (0, 0).
void vql_Object_o_splatter_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVImageSpeed(self) = 0.5;
    ZVAlarm(self, 0) = 10;
    ZVImageAlpha(self) = 1;
}

void vql_Object_o_splatter_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    DestroySelf(self, other);
}

// o_glitch: one fragment at a random place of the creator's region, or one time in ten the fixed
// strip at the right edge. The region comes as `glitch_target`, which `create_glitch` sets for
// the fragments it makes (0, anywhere, otherwise).
void vql_Object_o_glitch_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> target = variable_global_exists("glitch_target") ? global.glitch_target : 0;
    VAR(target) =
        ZVBool(FUNC(variable_global_exists, L_glitch_target)) ? ZVRValue(GVAR(glitch_target)) : ZVRValue(0);
    VAR(type) = ZVChoose(0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    //> if (type == 1) { sprite_index = 182; image_index = 0; y = 0; x = 651; }
    if (VAR(type) == 1) {
        ZVSpriteIndex(self) = kGlitchStrip;
        ZVImageIndex(self) = 0;
        ZVY(self) = 0;
        ZVX(self) = kGlitchStripX;
    }
    if (VAR(type) == 0) {
        ZVImageIndex(self) = ZVVQL_random(8);
        //>     switch (target) { case 1: x = random(683); y = 220 + random(116); break;
        //>                       case 2: x = 512 + random(171); y = random(336); break;
        //>                       default: x = random(683); y = random(336); }
        if (VAR(target) == 1) {
            ZVX(self) = ZVVQL_random(683);
            ZVY(self) = 220 + ZVVQL_random(116);
        } else if (VAR(target) == 2) {
            ZVX(self) = 512 + ZVVQL_random(171);
            ZVY(self) = ZVVQL_random(336);
        } else {
            ZVX(self) = ZVVQL_random(683);
            ZVY(self) = ZVVQL_random(336);
        }
    }
    ZVAlarm(self, 0) = 1 + ZVVQL_random(15);
}

void vql_Object_o_glitch_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    DestroySelf(self, other);
}

// o_creep: a short scare, with its achievement; its sounds outlive it.
void vql_Object_o_creep_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVAlarm(self, 0) = 5;
    //> audio_play_sound_ext(38, 1, 0);
    CALL(audio_play_sound_ext, kScareSound, 1, 0);
    //> cc = audio_play_sound(40, 1, 0);
    VAR(cc) = FUNC(audio_play_sound, kBreakSound, 1, 0);
    FUNC(audio_sound_gain, VAR(cc), GVAR(sfxvolume_ini), 0);
    FUNC(audio_sound_pitch, VAR(cc), 0.7);
    if (GVAR(achiev)[2][6] == L_empty) CALL(achievement_unlock, 2, 6);
}

void vql_Object_o_creep_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    DestroySelf(self, other);
}

void vql_Object_o_creep_Mouse_53(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    DestroySelf(self, other);
}

// o_degradableimage: a thrown item flies from the lower right into the enemy and breaks there; the
// broken picture sinks for 30 steps.
void vql_Object_o_degradableimage_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVY(self) -= 32;
    VAR(itemx) = 620;
    VAR(itemy) = 230;
    VAR(trafil) = 0;
    VAR(spedy) = 10;
    VAR(spedx) = 18;
}

void vql_Object_o_degradableimage_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(itemx) > 127) VAR(itemx) -= VAR(spedx);
    if (VAR(itemy) > 58) VAR(itemy) -= 1.8 + VAR(spedy);
    if (VAR(spedy) > 1.9) VAR(spedy) -= 0.4;
    if (VAR(spedx) > 12) VAR(spedx) -= 0.4;
    if (VAR(itemy) < 59 && VAR(trafil) == 0) {
        //>     audio_play_sound_ext(40, 1, 0); alarm[0] = 30;
        CALL(audio_play_sound_ext, kBreakSound, 1, 0);
        ZVAlarm(self, 0) = 30;
        if (!ZVVQL_instance_exists(self, other, o_splatter)) CALL(instance_create, 0, 0, o_splatter);
        VAR(trafil) = 2;
        VAR(imm_idx) = 0;
        if (ZVVQL_instance_exists(self, other, parent_newcombat)) {
            ZVAt(parent_newcombat, g_VAR_xx) = ZVVQL_random(2) - ZVVQL_random(2);
            ZVAt(parent_newcombat, g_VAR_yy) = ZVVQL_random(2) - ZVVQL_random(2);
            ZVAt(parent_newcombat, g_VAR_alarm)[0] = 2;
        }
    }
    if (VAR(trafil) == 2) {
        if (VAR(imm_idx) < 10) VAR(imm_idx) += 0.5;
        ZVY(self) += 0.5;
    }
}

void vql_Object_o_degradableimage_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    //> if (trafil == 0) draw_sprite(147, 0, itemx, itemy);
    if (VAR(trafil) == 0)
        ZVVQL_draw_sprite(self, kFlyingItem, 0, static_cast<float>(ZVReal(VAR(itemx))),
                          static_cast<float>(ZVReal(VAR(itemy))));
    //> if (trafil == 2) { draw_sprite(sprite_index, 180, 308, y); draw_sprite(sprite_index, image_index, 308, y); draw_sprite(78, imm_idx, 308, y); }
    if (VAR(trafil) == 2) {
        const int32_t own = ZVInt(ZVRValue(ZVSpriteIndex(self)));
        const float y = static_cast<float>(ZVY(self).Number());
        ZVVQL_draw_sprite(self, own, kCardBack, 308, y);
        ZVVQL_draw_sprite(self, own, static_cast<float>(ZVImageIndex(self).Number()), 308, y);
        ZVVQL_draw_sprite(self, kBreaking, static_cast<float>(ZVReal(VAR(imm_idx))), 308, y);
    }
}

void vql_Object_o_degradableimage_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    DestroySelf(self, other);
}

// o_spiral_black: the summoning screens' marker, turning unseen.
void vql_Object_o_spiral_black_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    ZVX(self) = 341;
    ZVY(self) = 168;
    VAR(angle) = 0;
    VAR(imm) = 0;
}

void vql_Object_o_spiral_black_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(angle) += 0.5;
}

// It draws nothing.
void vql_Object_o_spiral_black_Draw_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
}
