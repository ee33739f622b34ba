// The actions of particular story fights: the evil bargain of enemy 59, which trades stamina and
// reason for its deeper offers and its ending; the gardener's fight of enemy 62, with its escort,
// its reveal and its ways out; the janitor's manhole and fire; the teacher's and the patient's
// special strikes, the glitch lines and the enemy panel.
#include "game/combat/combat.h"

namespace {
ZVLiteral L_walked_sp("walked ");

using namespace game_objects;

// The haunting sound the bargain's end stops; the chop's and the break-in's sounds.
constexpr int32_t kHauntSound = 14, kChopSound = 58, kBreakInSound = 49, kTeacherSound = 74;
// The gardener's walks before the escort ends, the reveal's health and experience, the minivan.
constexpr int32_t kWalks = 10, kRevealHealth = 12, kRevealExperience = 30, kMinivanScene = 30;

void BargainEffects(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(instance_create, 0, 0, o_curtain_white);
    CALL(instance_create, 0, 0, o_effect_bloodsplat);
}
}  // namespace

//> audio_play_sound_ext(27, 1, 0);
//> <loss>(2);
//> <the bargain's effects>
//> log(scrScript(165, global.LOC_cbt));
//> <counter> += 1;
void CombatBargainGive(ZVObjectBase* self, ZVObjectBase* other, PFUNC_ZVC_SCRIPT loss,
                       const SZVVar& counter) {
    CALL(audio_play_sound_ext, kHitSound, 1, 0);
    ZVCall(self, other, loss, 2);
    BargainEffects(self, other);
    CALL(log, CALL(scrScript, 165, GVAR(LOC_cbt)));
    ZVVar(self, counter) += 1;
}

//> audio_play_sound_ext(27, 1, 0);
//> if (global.<value> > 3) {
//>     <counter> += 2;
//>     global.<value> = 3;
//>     log(scrScript(165, global.LOC_cbt));
//> } else log(scrScript(<refusal>, global.LOC_cbt));
//> <the bargain's effects>
void CombatBargainDeeper(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& value, const SZVVar& counter,
                         int32_t refusal) {
    CALL(audio_play_sound_ext, kHitSound, 1, 0);
    if (ZVGlobal(value) > 3) {
        ZVVar(self, counter) += 2;
        ZVGlobal(value) = 3;
        CALL(log, CALL(scrScript, 165, GVAR(LOC_cbt)));
    } else {
        CALL(log, CALL(scrScript, refusal, GVAR(LOC_cbt)));
    }
    BargainEffects(self, other);
}

//> audio_play_sound_ext(27, 1, 0);
//> log(scrScript(167, global.LOC_cbt));
//> global.<value> = 0;
//> <the bargain's effects>
void CombatBargainAll(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& value) {
    CALL(audio_play_sound_ext, kHitSound, 1, 0);
    CALL(log, CALL(scrScript, 167, GVAR(LOC_cbt)));
    ZVGlobal(value) = 0;
    BargainEffects(self, other);
}

//> if (global.achiev[9][6] == "") achievement_unlock(9, 6);
//> global.status_meme = 0;
//> audio_stop_sound(14);
//> <the flight>
//> doom_add(-10);
void CombatBargainEnd(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(achiev)[9][6] == L_empty) CALL(achievement_unlock, 9, 6);
    GVAR(status_meme) = 0;
    FUNC(audio_stop_sound, kHauntSound);
    CombatFlee(self);
    CALL(doom_add, -10);
}

void CombatProtectShiro(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(log, CALL(scrScript, 159, GVAR(LOC_cbt)));
    VAR(braced) = 1;
}

//> log(scrScript(160, global.LOC_cbt));
//> walked += 1;
//> show_debug_message("walked " + string(walked));
//> if (walked > 10) {
//>     global.mystery_end_choice = 2;
//>     <the flight>
//> }
void CombatLeadShiro(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(log, CALL(scrScript, 160, GVAR(LOC_cbt)));
    VAR(walked) += 1;
    ZVVQL_show_debug_message(L_walked_sp + FUNC(string, VAR(walked)));
    if (VAR(walked) > kWalks) {
        GVAR(mystery_end_choice) = 2;
        CombatFlee(self);
    }
}

//> enemy_exp = 30;
//> enemy_health += 12;
//> enemy_penalty[0][1] = "ALL";
//> instance_create(0, 0, o_curtain_white);
//> flyaway[3] = true;
//> instance_create(100, 0, o_effect_bloodsplat);
//> instance_create(100, 0, o_effect_bloodsplat);
//> style = 0;
//> combat_specialmoves[0] = 0;
//> runner += 100;
//> bbb = instance_create(0, 0, o_combat_message);
//> bbb.my_text = scrScript(162, global.LOC_cbt);
//> enemy_type = "plant";
//> subtitle = _transl.e62_subtitle[1];
void CombatShiroWhat(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(enemy_exp) = kRevealExperience;
    VAR(enemy_health) += kRevealHealth;
    VAR(enemy_penalty)[0][1] = L_ALL;
    CALL(instance_create, 0, 0, o_curtain_white);
    VAR(flyaway)[3] = true;
    CALL(instance_create, 100, 0, o_effect_bloodsplat);
    CALL(instance_create, 100, 0, o_effect_bloodsplat);
    VAR(style) = 0;
    VAR(combat_specialmoves)[0] = 0;
    VAR(runner) += 100;
    VAR(bbb) = CALL(instance_create, 0, 0, o_combat_message);
    ZVAt(VAR(bbb), g_VAR_my_text) = CALL(scrScript, 162, GVAR(LOC_cbt));
    VAR(enemy_type) = L_plant;
    VAR(subtitle) = ZVAt(_transl, g_VAR_e62_subtitle)[1];
}

//> global.mystery_end_choice = 2;
//> <the flight>
void CombatChopOut(ZVObjectBase* self) {
    GVAR(mystery_end_choice) = 2;
    CombatFlee(self);
}

//> instance_create(0, 0, o_curtain_event);
//> audio_play_sound_ext(58, 1, 0);
//> log(scrScript(161, global.LOC_cbt));
//> my_background = 30;
void CombatChopToMinivan(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(instance_create, 0, 0, o_curtain_event);
    CALL(audio_play_sound_ext, kChopSound, 1, 0);
    CALL(log, CALL(scrScript, 161, GVAR(LOC_cbt)));
    VAR(my_background) = kMinivanScene;
}

//> if (broken == false) {
//>     log(scrScript(157, global.LOC_cbt));
//>     newcard_item(itm_114_flamethrower);
//>     instance_create(0, 0, o_curtain_white);
//>     audio_play_sound_ext(49, 1, 0);
//>     broken = true;
//> } else log(scrScript(158, global.LOC_cbt));
void CombatMinivan(ZVObjectBase* self, ZVObjectBase* other) {
    if (VAR(broken) == false) {
        CALL(log, CALL(scrScript, 157, GVAR(LOC_cbt)));
        CALL(newcard_item, itm_114_flamethrower);
        CALL(instance_create, 0, 0, o_curtain_white);
        CALL(audio_play_sound_ext, kBreakInSound, 1, 0);
        VAR(broken) = true;
    } else {
        CALL(log, CALL(scrScript, 158, GVAR(LOC_cbt)));
    }
}

void CombatManholeBare(ZVObjectBase* self, ZVObjectBase* other) {
    GVAR(mystery_trigger)[0] += ZVChoose(20, 30);
    CALL(log, CALL(scrScript, 196, GVAR(LOC_cbt)));
    CALL(log, CALL(scrScript, 197, GVAR(LOC_cbt)));
}

void CombatManholeTool(ZVObjectBase* self, ZVObjectBase* other) {
    GVAR(mystery_trigger)[0] += 60;
    CALL(log, CALL(scrScript, 198, GVAR(LOC_cbt)));
}

//> global.mystery_end_choice = 2;
//> newcard_injury(stat_022_burn);
//> <the flight>
void CombatBurnItAllDown(ZVObjectBase* self, ZVObjectBase* other) {
    GVAR(mystery_end_choice) = 2;
    CALL(newcard_injury, stat_022_burn);
    CombatFlee(self);
}

//> if (global.sidequest_completed == 1) {
//>     enemy_health -= 7;
//>     log(scrScript(9, global.LOC_san));
//> } else {
//>     enemy_health -= 9;
//>     log(scrScript(8, global.LOC_san));
//> }
//> instance_create(0, 0, o_curtain_event);
//> audio_play_sound_ext(74, 1, 0);
void CombatTeacher(ZVObjectBase* self, ZVObjectBase* other) {
    if (GVAR(sidequest_completed) == 1) {
        VAR(enemy_health) -= 7;
        CALL(log, CALL(scrScript, 9, GVAR(LOC_san)));
    } else {
        VAR(enemy_health) -= 9;
        CALL(log, CALL(scrScript, 8, GVAR(LOC_san)));
    }
    CALL(instance_create, 0, 0, o_curtain_event);
    CALL(audio_play_sound_ext, kTeacherSound, 1, 0);
}

//> patient_killed = true;
//> instance_create(0, 0, o_curtain_white);
//> audio_play_sound_ext(27, 1, 0);
//> log(scrScript(176, global.LOC_cbt));
//> log(scrScript(177, global.LOC_cbt));
//> enemy_health -= 15;
//> event_reason_loss(3);
void CombatUnplug(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(patient_killed) = true;
    CALL(instance_create, 0, 0, o_curtain_white);
    CALL(audio_play_sound_ext, kHitSound, 1, 0);
    CALL(log, CALL(scrScript, 176, GVAR(LOC_cbt)));
    CALL(log, CALL(scrScript, 177, GVAR(LOC_cbt)));
    VAR(enemy_health) -= 15;
    CALL(event_reason_loss, 3);
}

void CombatGlitch(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(log, ZVChoose(CALL(scrScript, 178, GVAR(LOC_cbt)), CALL(scrScript, 179, GVAR(LOC_cbt))));
}

void CombatEye(ZVObjectBase* self, ZVObjectBase* other) {
    VAR(eye_display) = true;
    if (VAR(eye_displayed) == false && GVAR(ally_voruro) > 0) {
        CALL(log, ZVAt(_transl, g_VAR_ally20)[4]);
        GVAR(experience) += 7;
        VAR(eye_displayed) = true;
    }
}
