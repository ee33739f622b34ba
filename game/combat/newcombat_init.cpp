// The encounter's start: every per-combat value, the tutorial combat, the curtains and the music
// of the introduction card, and the run's start-of-combat modifiers (custom-mystery cards,
// statuses, equipment, perks, allies and the old god turned into bonus damage, time multipliers
// and the turn's budget).
#include "game/combat/combat.h"

namespace {
ZVLiteral L_combat_doom("combat_doom");
ZVLiteral L_combat_exp("combat_exp");
ZVLiteral L_combat_stamina("combat_stamina");
ZVLiteral L_combat_reason("combat_reason");

using namespace game_objects;

// The sound the introduction stops in debug mode.
constexpr int32_t kDebugMusic = 56;

//> var kind = global.custom_mystery[global.cusMys_id][k], amount = global.custom_mystery[global.cusMys_id][k + 1];
//> if (kind == "combat_doom") doom_add(amount);
//> else if (kind == "combat_exp") global.experience += amount;
//> else if (kind == "combat_stamina") event_stamina_loss(amount);
//> else if (kind == "combat_reason") event_reason_loss(amount);
void CardEffect(ZVObjectBase* self, ZVObjectBase* other, int32_t k) {
    ZVRValue kind = GVAR(custom_mystery)[GVAR(cusMys_id)][k];
    ZVRValue amount = GVAR(custom_mystery)[GVAR(cusMys_id)][k + 1];
    if (kind == L_combat_doom)
        CALL(doom_add, amount);
    else if (kind == L_combat_exp)
        GVAR(experience) += amount;
    else if (kind == L_combat_stamina)
        CALL(event_stamina_loss, amount);
    else if (kind == L_combat_reason)
        CALL(event_reason_loss, amount);
}

//> with (o_status_small) {
//>     if (spell_name == "CARD_AAA") { <effect 84>; <effect 86>; }
//>     if (spell_name == "CARD_BBB") { <effect 88>; <effect 90>; }
//> }
void CustomMysteryCards(ZVObjectBase* self, ZVObjectBase* other) {
    WITH(o_status_small) {
        if (VAR(spell_name) == L_CARD_AAA) {
            CardEffect(self, other, 84);
            CardEffect(self, other, 86);
        }
        if (VAR(spell_name) == L_CARD_BBB) {
            CardEffect(self, other, 88);
            CardEffect(self, other, 90);
        }
    }
}

// Rules 3 and 4: reason and stamina at the start, and the combat's bonus damage. `curses` is the
// blood mania's damage term.
void BonusDamage(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& curses) {
    if (GVAR(status_fearful) > 0) {
        CALL(event_reason_loss, 1);
        CALL(log, ZVAt(_transl, g_VAR_trnsl_fearful)[3]);
    }
    if (GVAR(status_masochistic) > 0) {
        CALL(event_reason_loss, -1);
        CALL(log, ZVAt(_transl, g_VAR_trnsl_masochistic)[3]);
    }
    VAR(extra_damage)[3] = 0;
    VAR(extra_damage)[2] = 0;
    VAR(extra_damage)[0] = 0;
    if (GVAR(item_eq_type) == L_sharp && GVAR(upgrade_sharpeningstone) > 0) VAR(extra_damage)[3] += 1;
    if (GVAR(chosen_god) == 2) VAR(extra_damage)[0] += 1;
    if (GVAR(item_acc_name) == ZVAt(_transl, g_VAR_trnsl_funnymask)[0]) {
        if (GVAR(sanity) < GVAR(body))
            CALL(event_reason_loss, -1);
        else
            CALL(event_stamina_loss, -1);
    }
    if (GVAR(upgrade_hardknock) == 1 && GVAR(status_nicotinerush) > 0) VAR(extra_damage)[0] += 1;
    VAR(extra_damage)[0] += GVAR(ally_hiker);
    VAR(extra_damage)[0] += GVAR(status_bloodfrenzy);
    VAR(extra_damage)[0] += GVAR(ally_attackdog);
    VAR(extra_damage)[0] += GVAR(custMys_damagedealt);
    //> if (global.item_eq_name == _transl.trnsl_meatcleaver[0] && enemy_type == "human") extra_damage[0] += 1;
    //> if (global.item_eq_name == _transl.trnsl_meatcleaver[0] && enemy_type == "monster") extra_damage[0] += 1;
    //> if (global.upgrade_anatomyclass > 0 && enemy_type == "human") extra_damage[0] += 1;
    //> if (global.upgrade_secondsight > 0 && enemy_type == "ghost") extra_damage[0] += 1;
    //> if (global.upgrade_secondsight > 0 && enemy_type == "eldritch") extra_damage[0] += 1;
    //> if (global.item_acc_name == _transl.trnsl_stalkersmask[0] && enemy_type == "human") extra_damage[0] += 1;
    ZVRValue cleaver = ZVAt(_transl, g_VAR_trnsl_meatcleaver)[0];
    if (GVAR(item_eq_name) == cleaver && VAR(enemy_type) == L_human) VAR(extra_damage)[0] += 1;
    if (GVAR(item_eq_name) == cleaver && VAR(enemy_type) == L_monster) VAR(extra_damage)[0] += 1;
    if (GVAR(upgrade_anatomyclass) > 0 && VAR(enemy_type) == L_human) VAR(extra_damage)[0] += 1;
    if (GVAR(upgrade_secondsight) > 0 && VAR(enemy_type) == L_ghost) VAR(extra_damage)[0] += 1;
    if (GVAR(upgrade_secondsight) > 0 && VAR(enemy_type) == L_eldritch) VAR(extra_damage)[0] += 1;
    if (GVAR(item_acc_name) == ZVAt(_transl, g_VAR_trnsl_stalkersmask)[0] && VAR(enemy_type) == L_human)
        VAR(extra_damage)[0] += 1;
    //> extra_damage[0] += global.item_acc_extradamage + global.mystery_damage;
    //> extra_damage[0] += blood_damage;
    VAR(extra_damage)[0] += GVAR(item_acc_extradamage) + GVAR(mystery_damage);
    VAR(extra_damage)[0] += curses;
    if (VAR(my_card) == ZVAt(_transl, g_VAR_e87)) {
        if (GVAR(mystery_trigger)[1] == 0) VAR(extra_damage)[0] += 1;
        if (GVAR(mystery_trigger)[2] == 0) VAR(extra_damage)[0] += 1;
    }
    if (GVAR(upgrade_zeal) == 1) VAR(extra_damage)[0] += 1;
    if (GVAR(char_portrait) == 154 && GVAR(gary_faith) < -5) VAR(extra_damage)[0] += 1;
    if (GVAR(upgrade_corestrength) > 0) VAR(extra_damage)[0] += 1;
    if (GVAR(ritual_combat_bonus) > 0) VAR(extra_damage)[0] += GVAR(ritual_combat_bonus);
}

// Rule 5: the time multipliers. `curses` is the blood mania's time term.
void TimeMultipliers(ZVObjectBase* self, const ZVRValue& curses) {
    if (GVAR(status_nicotinerush) > 0)
        VAR(timemod_nicotine) = 0.9;
    else if (GVAR(status_nicotinewithdrawal) > 0)
        VAR(timemod_nicotine) = 1.2;
    else
        VAR(timemod_nicotine) = 1;
    VAR(timemod_drenched) = GVAR(status_drenched) > 0 ? 1.1 : 1;
    VAR(timemod_swimmer) = GVAR(upgrade_fastswimmer) > 0 ? 0.85 : 1;
    VAR(timemod_adrenaline) = GVAR(upgrade_adrenaline) > 0 ? 0.85 : 1;
    VAR(timemod_masako) = GVAR(ally_masako) > 0 ? 0.85 : 1;
    VAR(timemod_ringingears) = GVAR(status_ringingears) > 0 ? 1.2 : 1;
    VAR(mod_allydistract) = 1;
    ZVRValue books = 1;
    if (GVAR(item_sml_name) == ZVAt(_transl, g_VAR_trnsl_bookstrap)[0]) books = 1 - 0.1 * GVAR(item_books);
    ZVRValue effect = GVAR(duvo_effect)[3] == 1 ? 1.1 : 1;
    //> timemod_general = effect * books * mod_allydistract * timemod_ringingears * timemod_masako - blood_time;
    VAR(timemod_general) =
        effect * books * VAR(mod_allydistract) * VAR(timemod_ringingears) * VAR(timemod_masako) - curses;
    VAR(timemod_offensive) = GVAR(timemod_offensive_slotc) * VAR(timemod_nicotine) * VAR(timemod_drenched) *
                             GVAR(startbonus_combatspeed) * VAR(timemod_swimmer) * VAR(timemod_adrenaline);
    VAR(timemod_spiritual) =
        GVAR(timemod_spiritual_slotb) * GVAR(timemod_spiritual_slotc) * VAR(timemod_nicotine);
    VAR(timemod_defensive) = VAR(timemod_nicotine);
    VAR(timemod_support) = VAR(timemod_nicotine);
    VAR(timemod_fame) = GVAR(upgrade_fame) > 0 ? 1 - 0.04 * GVAR(allies) : ZVRValue(1);
    //> <the four action multipliers>
    CombatActionMultipliers(self);
}
}  // namespace

void CombatActionMultipliers(ZVObjectBase* self) {
    VAR(action_offensive) =
        VAR(timemod_general) * VAR(timemod_offensive) * VAR(timemod_fame) * VAR(mod_allydistract);
    VAR(action_defensive) =
        VAR(timemod_general) * VAR(timemod_defensive) * VAR(timemod_fame) * VAR(mod_allydistract);
    VAR(action_spiritual) =
        VAR(timemod_general) * VAR(timemod_spiritual) * VAR(timemod_fame) * VAR(mod_allydistract);
    VAR(action_support) =
        VAR(timemod_general) * VAR(timemod_support) * VAR(timemod_fame) * VAR(mod_allydistract);
}

void CombatOpening(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(patient_killed) = false;
    VAR(subtitle) = L_empty;
    VAR(attack_timer) = 100;
    VAR(desperate_check) = false;
    VAR(desp_done) = false;
    VAR(desp_mod) = 1;
    VAR(boost_chance) = 0;
    VAR(move_brace) = 0;
    VAR(move_dodge) = 0;
    VAR(unik) = 0;
    VAR(event_name) = L_empty;
    VAR(enemy_normal) = true;
    VAR(tick) = 30;
    VAR(extra_show) = 0;
    VAR(phase) = 0;
    VAR(phase_step) = 15;
    VAR(combat_tutorial) = 0;
    VAR(temp_ritual_effect) = 0;
    VAR(tutorial_improv) = 0;
    VAR(tutorial_kick) = 0;
    VAR(character_dead) = false;
    VAR(bxa) = 444;
    VAR(bya) = 207;
    VAR(bxb) = 461;
    VAR(byb) = 224;
    VAR(story_combat) = 0;
    VAR(wave)[1] = false;
    VAR(wave)[2] = false;
    VAR(wave)[3] = false;
    VAR(enemy_damage_multi) = 1;
    VAR(combat_specialmoves)[0] = 0;
    VAR(combat_specialmoves)[1] = 0;
    CALL(instance_create, 0, 0, o_curtain);
    CALL(instance_create, 0, 0, o_curtain_big);
    VAR(attacked_this_turn) = 0;
    VAR(trig) = 0;
    VAR(num) = 0;
    VAR(sinus) = 0;
    // The fade-in that the glitched fights' own Steps raise while below 1.
    VAR(alfa) = 1;
    VAR(death) = 0;
    VAR(fadein) = 0;
    VAR(intro) = 0;
    VAR(wonindex) = 2;
    VAR(won) = 0;
    VAR(enemy_run) = 0;
    VAR(thing_pressed) = 0;
    VAR(shown) = 0;
    VAR(shown_double) = L_empty;
    VAR(eye_display) = false;
    VAR(enemy_strongattack) = 0;
    VAR(height) = 4;
    VAR(style) = 0;
    VAR(modifier_attack) = 0;
    VAR(prepared) = false;
}

// The opening state first; what only a fight has after it (its values are others than the
// opening's, so the order of the two is the script's as far as any reader can tell).
ZVRValue& vql_Script_newcombat_init(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    //> click_init();
    //> combatsequence_init();
    //> <the custom-mystery cards>
    CALL(click_init);
    CALL(combatsequence_init);
    CustomMysteryCards(self, other);
    CombatOpening(self, other);
    VAR(shown_jp) = L_empty;
    VAR(eye_displayed) = false;
    VAR(weakness_learn) = false;
    VAR(second_enemy) = false;
    VAR(s_enemy_health) = 0;
    VAR(s_enemy_power) = 0;
    VAR(enemy_penalty)[1][0] = 0;
    VAR(enemy_penalty)[1][1] = L_STA;
    VAR(s_enemy_name) = L_empty;
    VAR(second_target) = 0;
    VAR(second_triggera) = 0;
    VAR(second_triggerb) = 0;
    // The minivan of the gardener's fight stands whole at every fight's start (enemy 62's Create
    // says so again): the wheel reads it in any fight with the gardener's name at its background.
    VAR(broken) = false;
    if (GVAR(combat_tutorial) == 0) {
        VAR(combat_tutorial) = 1;
        GVAR(combat_tutorial) = 1;
        VAR(enemy_type) = L_human;
    }
    //> if (global.debug == 1) audio_stop_sound(56);
    //> audio_sound_gain(global.music_mystery, 0.5 * global.volume_ini, 300);
    //> audio_sound_pitch(global.music_mystery, 0.5);
    if (GVAR(debug) == 1) FUNC(audio_stop_sound, kDebugMusic);
    FUNC(audio_sound_gain, GVAR(music_mystery), 0.5 * GVAR(volume_ini), 300);
    FUNC(audio_sound_pitch, GVAR(music_mystery), 0.5);
    ZVRValue blood_damage = 0, blood_time = 0;
    if (GVAR(upgrade_bloodmania) > 0) {
        blood_damage = FUNC(floor, GVAR(active_curses) - 0.125);
        blood_time = 0.02 * GVAR(active_curses);
    }
    //> <the bonus damage>
    //> <the time multipliers>
    BonusDamage(self, other, blood_damage);
    TimeMultipliers(self, blood_time);
    VAR(my_exp_bonus) = 0;
    CALL(combatsequence_init);
    VAR(slot_max) = 200 - 20 * GVAR(status_weirdlump) - 20 * GVAR(status_collapsedlung);
    GVAR(ritual)[1][0] = false;
    GVAR(ritual)[0][0] = 1;
    //> for (var k = 1; k <= 5; k++) temp_ritual[k] = 0;
    //> rambler = choose(1, 2, 3);
    //> combatmod_blessedshell = 0;
    for (int k = 1; k <= 5; k++) VAR(temp_ritual)[k] = 0;
    VAR(rambler) = ZVChoose(1, 2, 3);
    VAR(combatmod_blessedshell) = 0;
    return result;
}
