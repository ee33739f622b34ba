// The encounter's alarms and its right-button press: the turn banner that opens each turn and
// fades, the end of a won or escaped fight with its reward, and taking back the last queued action.
#include "game/combat/combat.h"

namespace {
ZVLiteral L_から逃げ切ることに成功した_u3002("から逃げ切ることに成功した。");

using namespace game_objects;

// The enemy whose fight ends in its own ending when its fourth turn would begin, and that ending.
constexpr int32_t kLastTurn = 4;
// The after-combat music and the victory sound; the escape's lowered pitch.
constexpr int32_t kAfterMusic = 48, kVictorySound = 43;
constexpr double kEscapePitch = 0.7;
}  // namespace

//> // parent_newcombat: Alarm 1
//> turn += 1;
//> turn_display = true;
//> turn_fade = 0;
//> alarm[0] = 30;
//> if (enemy_name == _transl.e50_setup[0]) {
//>     if (turn < 4) log(scrScript(9, global.LOC_cbt));
//>     else {
//>         create_glitch(20);
//>         instance_destroy();
//>         instance_create(0, 0, ending_oetaru);
//>     }
//> }
void vql_Object_parent_newcombat_Alarm_1(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(turn) += 1;
    VAR(turn_display) = true;
    VAR(turn_fade) = 0;
    ZVAlarm(self, 0) = 30;
    if (VAR(enemy_name) == ZVAt(_transl, g_VAR_e50_setup)[0]) {
        if (VAR(turn) < kLastTurn) {
            CALL(log, CALL(scrScript, 9, GVAR(LOC_cbt)));
        } else {
            CALL(create_glitch, 20);
            ZVVQL_instance_destroy(self, other, 0, nullptr);
            CALL(instance_create, 0, 0, ending_oetaru);
        }
    }
}

//> // parent_newcombat: Alarm 0
//> if (turn_fade == 0) {
//>     turn_fade = 1;
//>     alarm[0] = 5;
//> } else turn_display = false;
void vql_Object_parent_newcombat_Alarm_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(turn_fade) == 0) {
        VAR(turn_fade) = 1;
        ZVAlarm(self, 0) = 5;
    } else {
        VAR(turn_display) = false;
    }
}

//> // parent_newcombat: Alarm 4
//> instance_create(0, 0, o_splatter);
//> new_card();
//> won = 3;
//> audio_sound_gain(global.music_combat, 0, 0);
//> audio_play_sound(48, 1, 0);
//> audio_sound_gain(48, global.volume_ini, 0);
//> if (enemy_run == 0) {
//>     audio_play_sound_ext(43, 1, 0);
//>     if (enemy_reward_type == "item") {
//>         var card = instance_create(519, 0, o_item_small);
//>         card.spell_name = enemy_reward_name;
//>     }
//> }
//> if (enemy_run == 1) {
//>     if (global.language != 1) log(_transl.combat[10] + " " + enemy_name + "!");
//>     else log(enemy_name + "から逃げ切ることに成功した。");
//>     audio_play_sound_ext(43, 1, 0);
//>     audio_sound_pitch(43, 0.7);
//>     audio_sound_pitch(48, 0.7);
//> }
void vql_Object_parent_newcombat_Alarm_4(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(instance_create, 0, 0, o_splatter);
    CALL(new_card);
    VAR(won) = 3;
    FUNC(audio_sound_gain, GVAR(music_combat), 0, 0);
    FUNC(audio_play_sound, kAfterMusic, 1, 0);
    FUNC(audio_sound_gain, kAfterMusic, GVAR(volume_ini), 0);
    if (VAR(enemy_run) == 0) {
        CALL(audio_play_sound_ext, kVictorySound, 1, 0);
        if (VAR(enemy_reward_type) == L_item) {
            ZVRValue card = CALL(instance_create, 519, 0, o_item_small);
            ZVAt(card, g_VAR_spell_name) = VAR(enemy_reward_name);
        }
    }
    if (VAR(enemy_run) == 1) {
        if (GVAR(language) != 1)
            CALL(log, ZVAt(_transl, g_VAR_combat)[10] + L_sp + VAR(enemy_name) + L_bang);
        else
            CALL(log, VAR(enemy_name) + L_から逃げ切ることに成功した_u3002);
        CALL(audio_play_sound_ext, kVictorySound, 1, 0);
        FUNC(audio_sound_pitch, kVictorySound, kEscapePitch);
        FUNC(audio_sound_pitch, kAfterMusic, kEscapePitch);
    }
}

//> // parent_newcombat: Mouse, right button pressed
//> if (slot_taken > 0 && turn_active == false && slot_now > 1) {
//>     slot_now -= 1;
//>     slot_taken -= slot[slot_now][0];
//>     slot[slot_now][0] = 0;
//>     slot[slot_now][1] = "";
//> }
void vql_Object_parent_newcombat_Mouse_5(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    if (VAR(slot_taken) > 0 && VAR(turn_active) == false && VAR(slot_now) > 1) {
        VAR(slot_now) -= 1;
        VAR(slot_taken) -= VAR(slot)[VAR(slot_now)][0];
        VAR(slot)[VAR(slot_now)][0] = 0;
        VAR(slot)[VAR(slot_now)][1] = L_empty;
    }
}
