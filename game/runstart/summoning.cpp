// The summoning's two set-up scripts: a god picked on the old-god screen (script_godsummon), and
// an old-god card's entry (script_pantheonentry).
#include <utility>

#include "game/runstart/runstart.h"

void QuadrantCurtains(ZVObjectBase* self, ZVObjectBase* other, int depth) {
    for (auto [left, top] : {std::pair{0, 0}, std::pair{512, 0}, std::pair{0, 288}, std::pair{512, 288}}) {
        VAR(aa) = CALL(instance_create, left, top, game_objects::o_curtain_big);
        ZVAt(VAR(aa), g_VAR_depth) = depth;
    }
}

//> function script_godsummon(argument0, argument1, argument2) {
//>     thing();
//>     god = argument0;
//>     s_candle = argument1;
//>     s_sigil = argument2;
//>     aa = instance_create(x, y, o_effect_bloodsplat);
//>     aa.depth = -1002;
//>     audio_play_sound_ext(40, 1, 0);
//>     audio_sound_pitch(40, 0.8);
//>     audio_sound_gain(6, 0, 0);
//>     audio_sound_gain(5, 1 * global.volume_ini, 0);
//>     characters = 0;
//>     image_speed = 0.8;
//>     intro = _transl.oldgod_textup[floor(god)];
//>     skill_text = string(_transl.oldgod_textdown[god]);
//>     freq = 0.5;
//>     amp_mix = 0;
//> }
ZVRValue& vql_Script_script_godsummon(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    CALL(thing);
    VAR(god) = arg[0];
    VAR(s_candle) = arg[1];
    VAR(s_sigil) = arg[2];
    VAR(aa) = CALL(instance_create, VAR(x), VAR(y), game_objects::o_effect_bloodsplat);
    ZVAt(VAR(aa), g_VAR_depth) = -1002;
    CALL(audio_play_sound_ext, 40, 1, 0);
    FUNC(audio_sound_pitch, 40, 0.8);
    FUNC(audio_sound_gain, 6, 0, 0);
    FUNC(audio_sound_gain, 5, 1 * GVAR(volume_ini), 0);
    VAR(characters) = 0;
    ZVImageSpeed(self) = 0.8f;
    VAR(intro) = ZVRValue(ZVAt(game_objects::_transl, g_VAR_oldgod_textup)[ZVInt(VAR(god))]);
    VAR(skill_text) = FUNC(string, ZVRValue(ZVAt(game_objects::_transl, g_VAR_oldgod_textdown)[VAR(god)]));
    VAR(freq) = 0.5;
    VAR(amp_mix) = 0;
    return result;
}

//> function script_pantheonentry(argument0) {
//>     global.check_pantheon[floor(argument0)][0] = "yes";
//>     click_init();
//>     sinus = 0;
//>     god_image = 3;
//>     alarm[0] = 1;
//>     overload.hud_sprite = 1;
//>     aa = instance_create(0, 0, o_curtain_big); aa.depth = -2000;
//>     aa = instance_create(512, 0, o_curtain_big); aa.depth = -2000;
//>     aa = instance_create(0, 288, o_curtain_big); aa.depth = -2000;
//>     aa = instance_create(512, 288, o_curtain_big); aa.depth = -2000;
//>     audio_play_sound_ext(63, 1, 0);
//>     audio_sound_pitch(63, 0.8);
//>     audio_play_sound_ext(97, 1, 0);
//>     audio_sound_pitch(97, 0.5);
//>     audio_sound_gain(97, 0.3 * global.volume_ini, 0);
//>     depth -= 200;
//> }
ZVRValue& vql_Script_script_pantheonentry(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    GVAR(check_pantheon)[ZVInt(arg[0])][0] = L_yes;
    CALL(click_init);
    VAR(sinus) = 0;
    VAR(god_image) = 3;
    ZVAlarm(self, 0) = 1;
    ZVAt(game_objects::overload, g_VAR_hud_sprite) = 1;
    QuadrantCurtains(self, other, -2000);
    CALL(audio_play_sound_ext, 63, 1, 0);
    FUNC(audio_sound_pitch, 63, 0.8);
    CALL(audio_play_sound_ext, 97, 1, 0);
    FUNC(audio_sound_pitch, 97, 0.5);
    FUNC(audio_sound_gain, 97, 0.3 * GVAR(volume_ini), 0);
    ZVDepth(self) -= 200;
    return result;
}
