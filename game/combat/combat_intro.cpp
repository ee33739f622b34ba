// The combat's introduction card: the enemy's introduction over a black backdrop until a click
// anywhere, which starts the fight: its sound, the combat music, the curtain and the notes of
// the equipment that has something to say about fighting.
#include "game/combat/combat.h"

namespace {
ZVLiteral L_intro("intro");
ZVLiteral L_combat_combat_begins_ea727cf6("[combat]: combat begins!");
ZVLiteral L_modding_mystery_volume_665e39c7("[modding]: mystery volume - ");
ZVLiteral L_sp_slash_sp_combat_volume_sp_dash_sp(" / combat volume - ");

using namespace game_objects;
constexpr int32_t kBackdrop = 109, kStartSound = 30;
// How far the start sound stands below the effects volume.
constexpr double kStartGain = 0.8;
// How long the mystery music takes to fade before enemy 59's own music, in milliseconds.
constexpr int32_t kEvilFade = 15;

// The equipment that notes the fight's start: the slot's global, the item's text record and the
// entry of it that is logged.
struct FightNote {
    const SZVVar& slot;
    const SZVVar& record;
    int32_t entry;
};
const FightNote kFightNotes[] = {
    {g_VAR_item_acc_name, g_VAR_trnsl_camera, 4},        {g_VAR_item_eq_name, g_VAR_trnsl_steakknife, 4},
    {g_VAR_item_eq_name, g_VAR_trnsl_policerevolver, 5}, {g_VAR_item_eq_name, g_VAR_trnsl_meatcleaver, 4},
    {g_VAR_item_eq_name, g_VAR_trnsl_semiauto, 5},       {g_VAR_item_eq_name, g_VAR_trnsl_oldshotgun, 5},
    {g_VAR_item_eq_name, g_VAR_trnsl_armyknife, 4},      {g_VAR_item_eq_name, g_VAR_trnsl_straightrazor, 4},
    {g_VAR_item_eq_name, g_VAR_trnsl_woodenbat, 4},
};
}  // namespace

//> function combat_intro() {
//>     if (!instance_exists(o_cardupgrade) && !instance_exists(o_item)) clickable(0, 0, 512, 288, "intro");
//>     draw_sprite_ext(109, 0, 0, 0, 1, 1, 0, c_black, 1);
//>     text_init(2, c_white, 1, 1);
//>     draw_text_hext(256, 144, string_hash_to_newline(enemy_intro), sep, 450);
//>     if (thing_pressed == "intro") {
//>         thing();
//>         show_debug_message("[combat]: combat begins!");
//>         audio_play_sound_ext(30, 1, 0);
//>         audio_sound_gain(30, 0.8 * global.sfxvolume_ini, 0);
//>         if (my_card != _transl.e59) {
//>             audio_sound_gain(global.music_mystery, 0 * global.volume_ini, 0);
//>             audio_sound_pitch(global.music_mystery, 1);
//>             audio_sound_gain(global.music_combat, 1 * global.volume_ini, 0);
//>             show_debug_message("[modding]: mystery volume - " + string(0 * global.volume_ini) + " / combat volume - " + string(1 * global.volume_ini));
//>         } else {
//>             audio_sound_gain(global.music_mystery, 0 * global.volume_ini, 15);
//>             audio_sound_pitch(global.music_mystery, 1);
//>             alarm[3] = 1;
//>         }
//>         intro = 1;
//>         instance_create(0, 0, o_curtain_big);
//>         if (global.<slot> == _transl.<record>[0]) log(_transl.<record>[<entry>]);  // each row of kFightNotes
//>     }
//> }
ZVRValue& vql_Script_combat_intro(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (!ZVVQL_instance_exists(self, other, o_cardupgrade) && !ZVVQL_instance_exists(self, other, o_item))
        CALL(clickable, 0, 0, 512, 288, L_intro);
    CombatSpriteExt(self, kBackdrop, 0, 0, 0, 1, 1, 0, 0, 1);
    CALL(text_init, 2, c_white, fa_center, fa_middle);
    CALL(draw_text_hext, 256, 144, FUNC(string_hash_to_newline, VAR(enemy_intro)), VAR(sep), 450);
    if (!(VAR(thing_pressed) == L_intro)) return result;
    CALL(thing);
    ZVVQL_show_debug_message(L_combat_combat_begins_ea727cf6);
    CALL(audio_play_sound_ext, kStartSound, 1, 0);
    FUNC(audio_sound_gain, kStartSound, kStartGain * GVAR(sfxvolume_ini), 0);
    if (!(VAR(my_card) == ZVAt(_transl, g_VAR_e59))) {
        FUNC(audio_sound_gain, GVAR(music_mystery), 0 * GVAR(volume_ini), 0);
        FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
        FUNC(audio_sound_gain, GVAR(music_combat), 1 * GVAR(volume_ini), 0);
        ZVVQL_show_debug_message(L_modding_mystery_volume_665e39c7 + FUNC(string, 0 * GVAR(volume_ini)) +
                                 L_sp_slash_sp_combat_volume_sp_dash_sp + FUNC(string, 1 * GVAR(volume_ini)));
    } else {
        FUNC(audio_sound_gain, GVAR(music_mystery), 0 * GVAR(volume_ini), kEvilFade);
        FUNC(audio_sound_pitch, GVAR(music_mystery), 1);
        ZVAlarm(self, 3) = 1;
    }
    VAR(intro) = 1;
    CALL(instance_create, 0, 0, o_curtain_big);
    for (const FightNote& note : kFightNotes)
        if (ZVGlobal(note.slot) == ZVAt(_transl, note.record)[0])
            CALL(log, ZVAt(_transl, note.record)[note.entry]);
    return result;
}
