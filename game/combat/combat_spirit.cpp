// The actions of spirit, faith and wits: the three ghost actions, prayer and meditation, the
// ritual's bow and clap, rambling, and the strike at the priest.
#include "game/combat/combat.h"

namespace {
using namespace game_objects;

// The gesture sound, and what a bow and a clap record.
constexpr int32_t kGestureSound = 41, kBow = 1, kClap = 0;

//> var chalk = 0;
//> if (global.item_sml_name == _transl.trnsl_ayakaschalk[0]) chalk = 2;
ZVRValue Chalk() {
    ZVRValue chalk = 0;
    if (GVAR(item_sml_name) == ZVAt(_transl, g_VAR_trnsl_ayakaschalk)[0]) chalk = 2;
    return chalk;
}

//> attacked_this_turn = 1;
//> log(scrScript(<row>, global.LOC_cbt));
//> audio_play_sound_ext(41, 1, 0);
//> global.ritual[1][0] = true;
//> temp_ritual[floor(global.ritual[0][0])] = <gesture>;
//> global.ritual[0][0] += 1;
void Gesture(ZVObjectBase* self, ZVObjectBase* other, int32_t row, int32_t gesture) {
    VAR(attacked_this_turn) = 1;
    CALL(log, CALL(scrScript, row, GVAR(LOC_cbt)));
    CALL(audio_play_sound_ext, kGestureSound, 1, 0);
    GVAR(ritual)[1][0] = true;
    VAR(temp_ritual)[FUNC(floor, GVAR(ritual)[0][0])] = gesture;
    GVAR(ritual)[0][0] += 1;
}
}  // namespace

//> <the chalk>
//> attacked_this_turn = 1;
//> audio_play_sound_ext(27, 1, 0);
//> log(scrScript(163, global.LOC_cbt));
//> enemy_health -= (chalk + 1) + floor(global.knowledge / 4);
//> instance_create(0, 0, o_curtain_white);
void CombatSeverKick(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue chalk = Chalk();
    VAR(attacked_this_turn) = 1;
    CALL(audio_play_sound_ext, kHitSound, 1, 0);
    CALL(log, CALL(scrScript, 163, GVAR(LOC_cbt)));
    VAR(enemy_health) -= (chalk + 1) + FUNC(floor, GVAR(knowledge) / 4);
    CALL(instance_create, 0, 0, o_curtain_white);
}

//> <the chalk>
//> attacked_this_turn = 1;
//> audio_play_sound_ext(27, 1, 0);
//> log(scrScript(163, global.LOC_cbt));
//> enemy_health -= chalk + floor(global.item_eq_damage / 2) + floor(global.knowledge / 4) + 1;
//> instance_create(0, 0, o_curtain_white);
void CombatSever(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue chalk = Chalk();
    VAR(attacked_this_turn) = 1;
    CALL(audio_play_sound_ext, kHitSound, 1, 0);
    CALL(log, CALL(scrScript, 163, GVAR(LOC_cbt)));
    VAR(enemy_health) -= chalk + FUNC(floor, GVAR(item_eq_damage) / 2) + FUNC(floor, GVAR(knowledge) / 4) + 1;
    CALL(instance_create, 0, 0, o_curtain_white);
}

//> <the chalk>
//> audio_play_sound_ext(27, 1, 0);
//> global.funds -= 1;
//> log(scrScript(164, global.LOC_cbt));
//> enemy_health -= (chalk + 1) + global.knowledge;
//> instance_create(0, 0, o_curtain_white);
void CombatOffering(ZVObjectBase* self, ZVObjectBase* other) {
    ZVRValue chalk = Chalk();
    CALL(audio_play_sound_ext, kHitSound, 1, 0);
    GVAR(funds) -= 1;
    CALL(log, CALL(scrScript, 164, GVAR(LOC_cbt)));
    VAR(enemy_health) -= (chalk + 1) + GVAR(knowledge);
    CALL(instance_create, 0, 0, o_curtain_white);
}

//> audio_play_sound_ext(27, 1, 0);
//> event_stamina_loss(-1);
//> event_reason_loss(2);
//> instance_create(0, 0, o_curtain_white);
//> log(scrScript(192, global.LOC_cbt));
void CombatPray(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(audio_play_sound_ext, kHitSound, 1, 0);
    CALL(event_stamina_loss, -1);
    CALL(event_reason_loss, 2);
    CALL(instance_create, 0, 0, o_curtain_white);
    CALL(log, CALL(scrScript, 192, GVAR(LOC_cbt)));
}

//> audio_play_sound_ext(27, 1, 0);
//> event_reason_loss(-1);
//> event_stamina_loss(2);
//> instance_create(0, 0, o_curtain_white);
//> log(scrScript(186, global.LOC_cbt));
void CombatMeditate(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(audio_play_sound_ext, kHitSound, 1, 0);
    CALL(event_reason_loss, -1);
    CALL(event_stamina_loss, 2);
    CALL(instance_create, 0, 0, o_curtain_white);
    CALL(log, CALL(scrScript, 186, GVAR(LOC_cbt)));
}

//> <the gesture 1, line 200>
void CombatBow(ZVObjectBase* self, ZVObjectBase* other) {
    Gesture(self, other, 200, kBow);
}

//> <the gesture 0, line 201>
void CombatClap(ZVObjectBase* self, ZVObjectBase* other) {
    Gesture(self, other, 201, kClap);
}

//> audio_play_sound_ext(27, 1, 0);
//> doom_add(1);
//> instance_create(0, 0, o_curtain_white);
//> check = irandom(12);
//> if (rambler > 0) {
//>     if (check <= global.perception) {
//>         log(scrScript(189, global.LOC_cbt));
//>         newcard_spell();
//>     } else {
//>         log(scrScript(190, global.LOC_cbt));
//>         global.experience += 2;
//>     }
//>     rambler -= 1;
//> }
//> if (rambler == 0) log(scrScript(191, global.LOC_cbt));
void CombatRambling(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(audio_play_sound_ext, kHitSound, 1, 0);
    CALL(doom_add, 1);
    CALL(instance_create, 0, 0, o_curtain_white);
    VAR(check) = ZVVQL_irandom(12);
    if (VAR(rambler) > 0) {
        if (VAR(check) <= GVAR(perception)) {
            CALL(log, CALL(scrScript, 189, GVAR(LOC_cbt)));
            CALL(newcard_spell);
        } else {
            CALL(log, CALL(scrScript, 190, GVAR(LOC_cbt)));
            GVAR(experience) += 2;
        }
        VAR(rambler) -= 1;
    }
    if (VAR(rambler) == 0) CALL(log, CALL(scrScript, 191, GVAR(LOC_cbt)));
}

//> instance_create(0, 0, o_curtain_white);
//> instance_create(0, 0, o_effect_bloodsplat);
//> audio_play_sound_ext(27, 1, 0);
//> var d = 1 + floor(global.perception / 3) + floor(global.strength / 4);
//> log(scrScript(187, global.LOC_cbt) + " " + string(d) + " " + scrScript(188, global.LOC_cbt));
//> priest_hp -= d;
//> if (priest_hp < 1) {
//>     global.mystery_end_choice = 2;
//>     <the flight>
//> }
void CombatPriest(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(instance_create, 0, 0, o_curtain_white);
    CALL(instance_create, 0, 0, o_effect_bloodsplat);
    CALL(audio_play_sound_ext, kHitSound, 1, 0);
    ZVRValue d = 1 + FUNC(floor, GVAR(perception) / 3) + FUNC(floor, GVAR(strength) / 4);
    CALL(log, CALL(scrScript, 187, GVAR(LOC_cbt)) + L_sp + FUNC(string, d) + L_sp +
                  CALL(scrScript, 188, GVAR(LOC_cbt)));
    VAR(priest_hp) -= d;
    if (VAR(priest_hp) < 1) {
        GVAR(mystery_end_choice) = 2;
        CombatFlee(self);
    }
}
