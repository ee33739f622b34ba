// The end of a turn: the queue emptied, the turn's one-shot bonuses settled, the enemy's blow (or
// the special end of a few fights), the telegraph of the next strong attack, the defensive flags
// cleared, and the judgement of a ritual made during the turn.
#include "game/combat/combat.h"

namespace {
ZVLiteral L_witness_trigger("witness trigger");
ZVLiteral L_skill_name_colon_sp("skill name: ");
ZVLiteral L_e41("e41");

using namespace game_objects;

// The sound of a blow when the enemy has none of its own; the gardener's frozen art.
constexpr int32_t kBlowSound = 38, kGardenerFrozenFrame = 148;

void JudgeRitual(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(ritual)[1][0] == true) {
        for (int k = 1; k <= 5; k++)
            if (VAR(temp_ritual)[k] == GVAR(ritual)[0][k]) VAR(temp_ritual_effect) += 1;
        ZVRValue p = GVAR(ritual)[0][0];
        if (p < 6) CALL(log, ZVAt(_transl, g_VAR_e00_ritual)[0]);
        if (p > 6) CALL(log, ZVAt(_transl, g_VAR_e00_ritual)[1]);
        if (p == 6) {
            if (VAR(temp_ritual_effect) < 5)
                CALL(log, ZVAt(_transl, g_VAR_e00_ritual)[2] + L_sp + FUNC(string, VAR(temp_ritual_effect)) +
                              L_sp + ZVAt(_transl, g_VAR_e00_ritual)[3]);
            if (VAR(enemy_type) == L_ghost && VAR(temp_ritual_effect) == 5) {
                CALL(log, ZVAt(_transl, g_VAR_e00_ritual)[4]);
                if (GVAR(achiev)[3][6] == L_empty) CALL(achievement_unlock, 3, 6);
                GVAR(experience) += 20;
                VAR(enemy_health) = 0;
            }
            if (VAR(enemy_type) != L_ghost && VAR(temp_ritual_effect) == 5)
                CALL(log, ZVAt(_transl, g_VAR_e00_ritual)[5]);
        }
    }
    GVAR(ritual)[1][0] = false;
    GVAR(ritual)[0][0] = 1;
    VAR(temp_ritual_effect) = 0;
}

//> if (braced == 0) {
//>     log(_transl.e62[6]);
//>     enemy_health -= 3;
//>     if (enemy_health < 7) { enemy_sprite[0][0] = 148; enemy_sprite[0][1] = 148; enemy_sprite[0][2] = 148; }
//>     if (enemy_health < 1) global.mystery_end_choice = 3;
//> } else if (braced == 1) {
//>     instance_create(0, 0, o_splatter);
//>     audio_play_sound_ext(38, 1, 0);
//>     log(_transl.e62[7]);
//>     event_reason_loss(3);
//>     if (witness) doom_add(3); else event_stamina_loss(3);
//> }
void GardenerTurnEnd(ZVObjectBase* self, ZVObjectBase* other, bool witness) {
    ZVRValue braced = VAR(braced);
    if (braced == 0) {
        CALL(log, ZVAt(_transl, g_VAR_e62)[6]);
        VAR(enemy_health) -= 3;
        if (VAR(enemy_health) < 7) {
            VAR(enemy_sprite)[0][0] = kGardenerFrozenFrame;
            VAR(enemy_sprite)[0][1] = kGardenerFrozenFrame;
            VAR(enemy_sprite)[0][2] = kGardenerFrozenFrame;
        }
        if (VAR(enemy_health) < 1) GVAR(mystery_end_choice) = 3;
    } else if (braced == 1) {
        CALL(instance_create, 0, 0, o_splatter);
        CALL(audio_play_sound_ext, kBlowSound, 1, 0);
        CALL(log, ZVAt(_transl, g_VAR_e62)[7]);
        CALL(event_reason_loss, 3);
        if (witness)
            CALL(doom_add, 3);
        else
            CALL(event_stamina_loss, 3);
    }
}
}  // namespace

ZVRValue& vql_Script_combat_sequenceend(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    //> var witness = <the witness curse is in force>;
    //> if (witness) show_debug_message("witness trigger");
    //> if (my_card == _transl.e59) enemy_health = 99;
    bool witness = CombatWitnessCurse();
    if (witness) ZVVQL_show_debug_message(L_witness_trigger);
    if (VAR(my_card) == ZVAt(_transl, g_VAR_e59)) VAR(enemy_health) = 99;
    //> <the bar emptied>
    CombatEmptyBar(self);
    if (VAR(attacked_this_turn) == 0 && VAR(prepared) == true && GVAR(achiev)[2][4] == L_empty)
        CALL(achievement_unlock, 2, 4);
    CALL(instance_create, 0, 0, o_curtain_white);
    VAR(boost_chance) = 0;
    VAR(desp_mod) = 1;
    if (VAR(combat_tutorial) == 1)
        VAR(combat_tutorial) = 2;
    else if (VAR(combat_tutorial) == 2)
        VAR(combat_tutorial) = 3;
    VAR(tutorial_improv) = 0;
    VAR(tutorial_kick) = 0;
    ZVAlarm(self, 1) = 20;
    if (VAR(monster_skill_name) == ZVAt(_transl, g_VAR_e87_setup)[2] && VAR(s_enemy_health) > 0) {
        ZVVQL_show_debug_message(L_skill_name_colon_sp + FUNC(string, 1) + L_sp +
                                 FUNC(string, VAR(s_enemy_health)));
        CALL(log, ZVAt(_transl, g_VAR_e87)[6]);
        VAR(enemy_health) += 1;
    }
    //> if (monster_skill_name == _transl.e41_setup[2] && attacked_this_turn == 0) {
    //>     log(_transl.e41[6]);
    //>     show_debug_message("e41");
    //> } else if (subtitle != _transl.e62_subtitle[0]) {
    //>     newcombat_penalty();
    //>     instance_create(0, 0, o_splatter);
    //>     if (custom == true) audio_play_sound_ext(38, 1, 0);
    //>     else if (dtb.db[my_number][7] != "") audio_play_sound_ext(dtb.db[my_number][7], 1, 0);
    //>     else audio_play_sound_ext(38, 1, 0);
    //> } else <the gardener's end of turn>
    if (VAR(monster_skill_name) == ZVAt(_transl, g_VAR_e41_setup)[2] && VAR(attacked_this_turn) == 0) {
        CALL(log, ZVAt(_transl, g_VAR_e41)[6]);
        ZVVQL_show_debug_message(L_e41);
    } else if (VAR(subtitle) != ZVAt(_transl, g_VAR_e62_subtitle)[0]) {
        CALL(newcombat_penalty);
        CALL(instance_create, 0, 0, o_splatter);
        if (VAR(custom) == true)
            CALL(audio_play_sound_ext, kBlowSound, 1, 0);
        else if (ZVAt(dtb, g_VAR_db)[VAR(my_number)][7] != L_empty)
            CALL(audio_play_sound_ext, ZVAt(dtb, g_VAR_db)[VAR(my_number)][7], 1, 0);
        else
            CALL(audio_play_sound_ext, kBlowSound, 1, 0);
    } else {
        GardenerTurnEnd(self, other, witness);
    }
    if (VAR(special) == 1) {
        VAR(iu) = ZVChoose(0, 0, 0, 1);
        if (VAR(iu) == 1) {
            VAR(enemy_strongattack) = 1;
            CALL(log, VAR(enemy_telegraph));
        } else {
            VAR(iu) = ZVChoose(0, 0, 0, 1);
            if (VAR(iu) == 1) CALL(log, VAR(enemy_telegraph_fake));
            VAR(enemy_strongattack) = 0;
        }
    }
    //> move_dodge = 0;
    //> move_brace = 0;
    //> braced = 0;
    //> <the ritual judged>
    VAR(move_dodge) = 0;
    VAR(move_brace) = 0;
    VAR(braced) = 0;
    JudgeRitual(self, other);
    return result;
}
