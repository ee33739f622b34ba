// The encounter's Step: the click update, the art's counters, the investigator's collapse and the
// endings it starts, the enemies' defeat, and the turn's timeline, which fires each queued action
// when the cursor passes its slot and lets the enemy answer when it passes the end of the bar.
#include "game/combat/combat.h"

namespace {
ZVLiteral L_dot_sp_lbracket_plussign(". [+");
ZVLiteral L_あなたは("あなたは");
ZVLiteral L_を撃破した_u3002_lbracket_EXP_plussign("を撃破した。[EXP+");
ZVLiteral L_经验_rbracket("经验]");
ZVLiteral L_經驗_rbracket("經驗]");
ZVLiteral L_을_를_쓰러트렸다_경험치_df00bbd8("을/를 쓰러트렸다. [경험치+");
ZVLiteral L_sp_ERF_rbracket(" ERF]");
ZVLiteral L_sp_EXP_rbracket(" EXP]");

using namespace game_objects;

// The always-there status's card, given the first time it saves the investigator.
constexpr int32_t kCatsCuriosity = 93;
// How much reason and stamina the always-there status gives back, and the doom it costs.
constexpr int32_t kSavedTo = 8, kSavedDoom = 5;

//> if (sanity < 1 && !instance_exists(ending_reason)) instance_create(0, 0, ending_reason);
//> else if (body < 1 && !instance_exists(ending_stamina)) instance_create(0, 0, ending_stamina);
void RunEnding(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(create_glitch, 20);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    if (GVAR(sanity) < 1 && !ZVVQL_instance_exists(self, other, ending_reason))
        CALL(instance_create, 0, 0, ending_reason);
    else if (GVAR(body) < 1 && !ZVVQL_instance_exists(self, other, ending_stamina))
        CALL(instance_create, 0, 0, ending_stamina);
}

//> create_glitch(20); instance_destroy(); instance_create(0, 0, <ending>);
void EnemyEnding(ZVObjectBase* self, ZVObjectBase* other, int32_t ending) {
    CALL(create_glitch, 20);
    ZVVQL_instance_destroy(self, other, 0, nullptr);
    CALL(instance_create, 0, 0, ending);
}

void FrameSwitch(ZVObjectBase* self, const SZVVar& timer, const SZVVar& sprite, const ZVRValue& layer) {
    ZVVar(self, timer)[layer] -= 1;
    if (ZVVar(self, timer)[layer] == 0) {
        if (ZVVar(self, sprite)[layer][3] == ZVVar(self, sprite)[layer][0])
            ZVVar(self, sprite)[layer][3] = ZVVar(self, sprite)[layer][1];
        else
            ZVVar(self, sprite)[layer][3] = ZVVar(self, sprite)[layer][0];
        ZVVar(self, timer)[layer] = ZVVar(self, sprite)[layer][2];
    }
}

//> var name = string(enemy_name), exp = string(enemy_exp), entry = string(_transl.combat[2]);
//> switch (global.language) {
//>     case 1: line = "あなたは" + name + "を撃破した。[EXP+" + exp + "]"; break;
//>     case 2: line = entry + " " + name + ". [+" + exp + "经验]"; break;
//>     case 3: line = entry + " " + name + ". [+" + exp + "經驗]"; break;
//>     case 4: line = name + "을/를 쓰러트렸다. [경험치+" + exp + "]"; break;
//>     case 6: line = entry + " " + name + ". [+" + exp + " ERF]"; break;
//>     default: line = entry + " " + name + ". [+" + exp + " EXP]";
//> }
ZVRValue VictoryLine(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue name = FUNC(string, VAR(enemy_name));
    ZVRValue exp = FUNC(string, VAR(enemy_exp));
    ZVRValue entry = FUNC(string, ZVAt(_transl, g_VAR_combat)[2]);
    switch (ZVInt(GVAR(language))) {
        case 1:
            return L_あなたは + name + L_を撃破した_u3002_lbracket_EXP_plussign + exp + L_rbracket;
        case 2:
            return entry + L_sp + name + L_dot_sp_lbracket_plussign + exp + L_经验_rbracket;
        case 3:
            return entry + L_sp + name + L_dot_sp_lbracket_plussign + exp + L_經驗_rbracket;
        case 4:
            return name + L_을_를_쓰러트렸다_경험치_df00bbd8 + exp + L_rbracket;
        case 6:
            return entry + L_sp + name + L_dot_sp_lbracket_plussign + exp + L_sp_ERF_rbracket;
        default:
            return entry + L_sp + name + L_dot_sp_lbracket_plussign + exp + L_sp_EXP_rbracket;
    }
}
}  // namespace

//> <layer>time -= 1;
//> if (<layer>time == 0) {
//>     <layer>time = <layer>timemaks;
//>     if (<layer>now == <layer>1) <layer>now = <layer>2; else <layer>now = <layer>1;
//> }
void CombatSway(ZVObjectBase* self, const SZVVar& time, const SZVVar& period, const SZVVar& now,
                const SZVVar& first, const SZVVar& second) {
    ZVVar(self, time) -= 1;
    if (ZVVar(self, time) == 0) {
        ZVVar(self, time) = ZVVar(self, period);
        if (ZVVar(self, now) == ZVVar(self, first))
            ZVVar(self, now) = ZVVar(self, second);
        else
            ZVVar(self, now) = ZVVar(self, first);
    }
}

//> phase_step -= 1;
//> if (phase_step == 0) { phase_step = 15; if (phase == 0) phase = 1; else phase = 0; }
//> tick -= 1;
//> if (tick == 0) { tick = 30; if (extra_show == 0) extra_show = 1; else extra_show = 0; }
void CombatBlink(ZVObjectBase* self) {
    VAR(phase_step) -= 1;
    if (VAR(phase_step) == 0) {
        VAR(phase_step) = 15;
        if (VAR(phase) == 0)
            VAR(phase) = 1;
        else
            VAR(phase) = 0;
    }
    VAR(tick) -= 1;
    if (VAR(tick) == 0) {
        VAR(tick) = 30;
        if (VAR(extra_show) == 0)
            VAR(extra_show) = 1;
        else
            VAR(extra_show) = 0;
    }
}

//> if (enemy_run == 0) {
//>     log(<the victory line>);
//>     global.experience += enemy_exp;
//> }
//> audio_sound_gain(global.music_combat, 0.4 * global.volume_ini, 100);
//> audio_play_sound_ext(40, 1, 0);
//> won = 1;
void CombatVictory(ZVObjectBase* self, ZVObjectBase* other, ZVRValue (*line)(ZVObjectBase*, ZVObjectBase*)) {
    if (VAR(enemy_run) == 0) {
        CALL(log, line(self, other));
        GVAR(experience) += VAR(enemy_exp);
    }
    FUNC(audio_sound_gain, GVAR(music_combat), 0.4 * GVAR(volume_ini), 100);
    CALL(audio_play_sound_ext, 40, 1, 0);
    VAR(won) = 1;
}

//> if (won == 3 && fadein < 14) fadein += 0.4;
//> newcombat_steptimer(0); newcombat_steptimer(1); newcombat_steptimer(2);
//> newcombat_specialsteptimer(0);
//> if (num < 7) num += 0.5;
//> sinus += 0.05;
//> if (turn_active == true) runner += 3;
void CombatStepCounters(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(won) == 3 && VAR(fadein) < 14) VAR(fadein) += 0.4;
    CALL(newcombat_steptimer, 0);
    CALL(newcombat_steptimer, 1);
    CALL(newcombat_steptimer, 2);
    CALL(newcombat_specialsteptimer, 0);
    if (VAR(num) < 7) VAR(num) += 0.5;
    VAR(sinus) += 0.05;
    if (VAR(turn_active) == true) VAR(runner) += 3;
}

//> // parent_newcombat: Create
//> newcombat_init();
void vql_Object_parent_newcombat_Create_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(newcombat_init);
}

//> // parent_newcombat: Step
void vql_Object_parent_newcombat_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    CALL(click_load);
    if (VAR(active) != 1) return;
    if (GVAR(wavy_ini) == 0) {
        VAR(wave)[1] = false;
        VAR(wave)[2] = false;
        VAR(wave)[3] = false;
    }
    for (int k = 1; k <= 3; k++)
        if (VAR(flyaway)[k] == true) VAR(flyy)[k] -= 4;
    //> if (global.body < 1 || global.sanity < 1) {
    //>     if (global.status_alwaysthere == 0) character_dead = true;
    //>     else {
    //>         if (global.body < 1) global.body = 8;
    //>         if (global.sanity < 1) global.sanity = 8;
    //>         log(scrScript(9, global.LOC_ichi));
    //>         if (global.status_catscuriosity == 0) newcard_status(stat_057_catscuriosity);
    //>         global.status_catscuriosity += 1;
    //>         doom_add(5);
    //>     }
    //> }
    if (GVAR(body) < 1 || GVAR(sanity) < 1) {
        if (GVAR(status_alwaysthere) == 0) {
            VAR(character_dead) = true;
        } else {
            if (GVAR(body) < 1) GVAR(body) = kSavedTo;
            if (GVAR(sanity) < 1) GVAR(sanity) = kSavedTo;
            CALL(log, CALL(scrScript, 9, GVAR(LOC_ichi)));
            if (GVAR(status_catscuriosity) == 0) CALL(newcard_status, kCatsCuriosity);
            GVAR(status_catscuriosity) += 1;
            CALL(doom_add, kSavedDoom);
        }
    }
    if (VAR(second_enemy) == true) {
        if (VAR(s_enemy_health) < 1 && VAR(second_triggerb) == 0) {
            CALL(instance_create, 0, 0, o_effect_bloodsplat);
            VAR(second_triggerb) = 1;
        }
        if (VAR(enemy_health) < 1 && VAR(second_triggera) == 0) {
            CALL(instance_create, 0, 0, o_effect_bloodsplat);
            VAR(second_triggera) = 1;
        }
    }
    if (GVAR(mystery_trigger)[0] > 99 && VAR(my_card) == ZVAt(_transl, g_VAR_e15)) {
        GVAR(mystery_end_choice) = 1;
        VAR(enemy_run) = 1;
        VAR(enemy_reward) = L_empty;
        VAR(enemy_reward_type) = L_empty;
        VAR(enemy_health) = 0;
    }
    CombatBlink(self);
    if (VAR(enemy_name) == ZVAt(_transl, g_VAR_e59_setup)[0] && VAR(enemy_health) > 0 &&
        VAR(enemy_health) < 49)
        VAR(enemy_health) = 99;
    //> if (character_dead == true && (enemy_name == _transl.e59_setup[0] || global.temp_death == 1)) <collapse>;
    //> if (character_dead == true && global.temp_death == 0 && (global.body < -5 || global.sanity <= -5)) <collapse>;
    //> if (character_dead == true && (enemy_name == _transl.e09_setup[0] || enemy_name == _transl.e29_setup[0]))
    //>     <ending ending_scissorwoman>;
    //> if (character_dead == true && enemy_name == _transl.e87_setup[0]) <ending ending_fertiliy>;
    //> if (character_dead == true && enemy_name == _transl.e27_setup[0]) <ending ending_otherworld>;
    if (VAR(character_dead) == true &&
        (VAR(enemy_name) == ZVAt(_transl, g_VAR_e59_setup)[0] || GVAR(temp_death) == 1))
        RunEnding(self, other);
    if (VAR(character_dead) == true && GVAR(temp_death) == 0 && (GVAR(body) < -5 || GVAR(sanity) <= -5))
        RunEnding(self, other);
    if (VAR(character_dead) == true && (VAR(enemy_name) == ZVAt(_transl, g_VAR_e09_setup)[0] ||
                                        VAR(enemy_name) == ZVAt(_transl, g_VAR_e29_setup)[0]))
        EnemyEnding(self, other, ending_scissorwoman);
    if (VAR(character_dead) == true && VAR(enemy_name) == ZVAt(_transl, g_VAR_e87_setup)[0])
        EnemyEnding(self, other, ending_fertiliy);
    if (VAR(character_dead) == true && VAR(enemy_name) == ZVAt(_transl, g_VAR_e27_setup)[0])
        EnemyEnding(self, other, ending_otherworld);
    //> <the sway of layers 1, 2 and 3>
    CombatSway(self, g_VAR_xx1time, g_VAR_xx1timemaks, g_VAR_xx1now, g_VAR_xx11, g_VAR_xx12);
    CombatSway(self, g_VAR_xx2time, g_VAR_xx2timemaks, g_VAR_xx2now, g_VAR_xx21, g_VAR_xx22);
    CombatSway(self, g_VAR_xx3time, g_VAR_xx3timemaks, g_VAR_xx3now, g_VAR_xx31, g_VAR_xx32);
    if (VAR(enemy_health) + VAR(s_enemy_health) < 1) {
        if (VAR(enemy_name) == ZVAt(_transl, g_VAR_e18_setup)[0] && VAR(patient_killed) == false &&
            GVAR(body) > 0 && GVAR(sanity) > 0 && GVAR(achiev)[10][2] == L_empty)
            CALL(achievement_unlock, 10, 2);
        VAR(runner) = 310;
        VAR(turn_active) = false;
        VAR(slot_max) = 200;
        VAR(slot_taken) = 0;
    }
    //> if (enemy_health + s_enemy_health < 1 && won == 0) <the victory, with its line by language>;
    //> <the step's counters>
    if (VAR(enemy_health) + VAR(s_enemy_health) < 1 && VAR(won) == 0) CombatVictory(self, other, VictoryLine);
    CombatStepCounters(self, other);
    //> if (runner > 511) {
    //>     combat_sequenceend();
    //>     runner = 310;
    //>     turn_active = false;
    //>     slot_max = 200 - 20 * global.status_weirdlump - 20 * global.status_collapsedlung;
    //>     slot_taken = 0;
    //>     for (n = 1; n <= 8; n++) { slot[n][0] = 0; slot[n][1] = ""; }
    //>     slot_now = 1;
    //>     prepared = false;
    //> }
    // Tested whether a turn plays or not: only a playing turn moves the cursor past the timeline's
    // end, and a cursor put there any other way still closes the turn instead of standing there.
    if (VAR(runner) > 511) {
        CALL(combat_sequenceend);
        VAR(runner) = 310;
        VAR(turn_active) = false;
        VAR(slot_max) = 200 - 20 * GVAR(status_weirdlump) - 20 * GVAR(status_collapsedlung);
        VAR(slot_taken) = 0;
        CombatEmptySlots(self);
        VAR(slot_now) = 1;
        VAR(prepared) = false;
    }
    if (VAR(turn_active) == true) {
        ZVRValue s = 0;
        for (int k = 1; k <= 8; k++) {
            if (VAR(runner) > 312 + s && VAR(slot)[k][1] != L_empty) {
                CALL(combat_action, FUNC(string, VAR(slot)[k][1]));
                VAR(slot)[k][1] = L_empty;
            }
            s += VAR(slot)[k][0];
        }
    }
}

//> function newcombat_steptimer(layer) {
//>     if (custom == false) {
//>         <the frame switch of enemy_sprite[layer], counted by sprite_timer[layer]>
//>     }
//>     if (custom == true && enemy_health > 0) {
//>         custom_fanevent[numb][17] -= 1;
//>         if (custom_fanevent[numb][17] == 0) {
//>             if (custom_art == my_art01) custom_art = my_art02; else custom_art = my_art01;
//>             custom_fanevent[numb][17] = freq_saved;
//>         }
//>     }
//> }
ZVRValue& vql_Script_newcombat_steptimer(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    if (VAR(custom) == false) FrameSwitch(self, g_VAR_sprite_timer, g_VAR_enemy_sprite, arg[0]);
    if (VAR(custom) == true && VAR(enemy_health) > 0) {
        VAR(custom_fanevent)[VAR(numb)][17] -= 1;
        if (VAR(custom_fanevent)[VAR(numb)][17] == 0) {
            if (VAR(custom_art) == VAR(my_art01))
                VAR(custom_art) = VAR(my_art02);
            else
                VAR(custom_art) = VAR(my_art01);
            VAR(custom_fanevent)[VAR(numb)][17] = VAR(freq_saved);
        }
    }
    return result;
}

//> function newcombat_specialsteptimer(layer) {
//>     if (custom == false) {
//>         <the frame switch of enemy_specialsprite[layer], counted by specialsprite_timer[layer]>
//>     }
//> }
ZVRValue& vql_Script_newcombat_specialsteptimer(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    if (VAR(custom) == false) FrameSwitch(self, g_VAR_specialsprite_timer, g_VAR_enemy_specialsprite, arg[0]);
    return result;
}
