// combat_action: the action whose slot the timeline has reached, dispatched by its code, and the
// rules the attacks share: the hit roll, the target, the enemy's weakness, the hit line in both
// word orders, the hit and miss feedback. The boost "+" lives here too.
#include "game/combat/action_codes.h"
#include "game/combat/combat.h"

namespace {
ZVLiteral L_bang_sp_lparen_dash("! (-");
ZVLiteral L_あなたは("あなたは");
ZVLiteral L_sp_dash(" -");
}  // namespace

//> var target = (second_enemy == true && second_target == 1);
bool CombatSecondTargeted(ZVObjectBase* self) {
    return VAR(second_enemy) == true && VAR(second_target) == 1;
}

//> var name = target ? s_enemy_name : enemy_name;
ZVRValue CombatTargetName(ZVObjectBase* self, bool second) {
    return second ? ZVRValue(VAR(s_enemy_name)) : ZVRValue(VAR(enemy_name));
}

//> if (target) s_enemy_health -= damage; else enemy_health -= damage;
void CombatHurtTarget(ZVObjectBase* self, bool second, const ZVRValue& damage) {
    if (second)
        VAR(s_enemy_health) -= damage;
    else
        VAR(enemy_health) -= damage;
}

//> attacked_this_turn = 1;
//> roll = random(100);
//> rolled = roll <= chance;
bool CombatHitRoll(ZVObjectBase* self, const ZVRValue& chance) {
    VAR(attacked_this_turn) = 1;
    VAR(roll) = ZVVQL_random(100);
    VAR(rolled) = VAR(roll) <= chance ? 1 : 0;
    return VAR(rolled) == 1;
}

//> log(_transl.combat_new[19]);
//> audio_play_sound_ext(41, 1, 0);
void CombatMiss(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(log, ZVAt(game_objects::_transl, g_VAR_combat_new)[19]);
    CALL(audio_play_sound_ext, kMissSound, 1, 0);
}

//> var weakness = custom ? my_weakness : dtb.db[my_number][8];
//> var effective = (global.item_eq_type == weakness);
bool CombatWeaponEffective(ZVObjectBase* self) {
    ZVRValue weakness = VAR(custom) == true ? ZVRValue(VAR(my_weakness))
                                            : ZVRValue(ZVAt(game_objects::dtb, g_VAR_db)[VAR(my_number)][8]);
    return GVAR(item_eq_type) == weakness;
}

//> if (global.language != 1) log(strike + " " + name + "! (-" + string(figure) + " " + scrScript(199, global.LOC_cbt) + ")");
//> else log("あなたは" + name + fragment + scrScript(199, global.LOC_cbt) + " -" + string(figure) + ")");
void CombatHitLine(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& strike, const ZVRValue& fragment,
                   const ZVRValue& name, const ZVRValue& figure) {
    ZVRValue unit = CALL(scrScript, 199, GVAR(LOC_cbt));
    if (GVAR(language) != 1)
        CALL(log,
             strike + L_sp + name + L_bang_sp_lparen_dash + FUNC(string, figure) + L_sp + unit + L_rparen);
    else
        CALL(log, L_あなたは + name + fragment + unit + L_sp_dash + FUNC(string, figure) + L_rparen);
}

//> function combat_action(code) {
//>     if (code == "ALLY ATK") { <the allies' attack> }
//>     else if (code == "MINIVAN") { <the minivan> }
//>     else if (code == "PROTECT SHIRO") { <the gardener protected> }
//>     else if (code == "LEAD SHIRO") { <the gardener led on> }
//>     else if (code == "ATK.TEACHER") { <the teacher's strike> }
//>     else if (code == "CHOP YOUR WAY OUT (2)") { <the way to the minivan> }
//>     else if (code == "CHOP YOUR WAY OUT (1)") { <the way out> }
//>     else if (code == "SHIRO WHAT") { <the reveal> }
//>     else if (code == "SVR KICK") { <the ghost kick> }
//>     else if (code == "SEVER") { <the severing> }
//>     else if (code == "OFFERING") { <the offering> }
//>     else if (code == "EVIL_STAMINA1") { <stamina given: event_stamina_loss(2), something_progressa> }
//>     else if (code == "EVIL_STAMINA2") { <stamina down to 3: body, something_progressa, line 166> }
//>     else if (code == "EVIL_STAMINA3") { <all stamina: body> }
//>     else if (code == "EVIL_REASON1") { <reason given: event_reason_loss(2), something_progressb> }
//>     else if (code == "EVIL_REASON2") { <reason down to 3: sanity, something_progressb, line 168> }
//>     else if (code == "EVIL_REASON3") { <all reason: sanity> }
//>     else if (code == "EVIL_ENCOUNTER") { <the bargain's end> }
//>     else if (code == "DISTR") { <the distraction> }
//>     else if (code == "SACRIFICE") { <the sacrifice> }
//>     else if (code == "UNPLUG A PATIENT") { <a patient unplugged> }
//>     else if (code == "GLITCH") { <a glitch line> }
//>     else if (code == "+") { audio_play_sound_ext(27, 1, 0); boost_chance += 10; }
//>     else if (code == "KILL GUEST") { <a guest killed> }
//>     else if (code == "BRACE") { <the brace> }
//>     else if (code == "DODGE") { <the dodge> }
//>     else if (code == "DESP") { <the desperate struggle> }
//>     else if (code == "MED") { <the meditation> }
//>     else if (code == "PRIEST") { <the strike at the priest> }
//>     else if (code == "RAMBLING") { <the rambling> }
//>     else if (code == "PRAY") { <the prayer> }
//>     else if (code == "FIRE") { <the shot> }
//>     else if (code == "CMB") { <the combat skill> }
//>     else if (code == "FLASH") { <the flash> }
//>     else if (code == "S.RUN") { <the special run> }
//>     else if (code == "ESCAPE") { <the escape> }
//>     else if (code == "BURN IT ALL DOWN") { <the fire> }
//>     else if (code == "MANHOLEA") { <the manhole by hand> }
//>     else if (code == "EYE") { <the enemy panel> }
//>     else if (code == "MANHOLEB") { <the manhole with a tool> }
//>     else if (code == "TEETH") { <the bite> }
//>     else if (code == "KICK") { <the kick> }
//>     else if (code == "ATK") { <the weapon attack> }
//>     else if (code == "S.ATK") { <the strong attack> }
//>     else if (code == "PREP") { <the preparation> }
//>     else if (code == "BOW") { <the bow> }
//>     else if (code == "CLAP") { <the clap> }
//>     else if (code == "IMPROV") { <the improvised weapon> }
//> }
ZVRValue& vql_Script_combat_action(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    const ZVRValue& code = arg[0];
    if (code == L_ALLY_ATK) {
        CombatAllyAttack(self, other);
    } else if (code == L_MINIVAN) {
        CombatMinivan(self, other);
    } else if (code == L_PROTECT_SHIRO) {
        CombatProtectShiro(self, other);
    } else if (code == L_LEAD_SHIRO) {
        CombatLeadShiro(self, other);
    } else if (code == L_ATK_dot_TEACHER) {
        CombatTeacher(self, other);
    } else if (code == L_CHOP_YOUR_WAY_OUT_sp_lparen_2_rparen) {
        CombatChopToMinivan(self, other);
    } else if (code == L_CHOP_YOUR_WAY_OUT_sp_lparen_1_rparen) {
        CombatChopOut(self);
    } else if (code == L_SHIRO_WHAT) {
        CombatShiroWhat(self, other);
    } else if (code == L_SVR_KICK) {
        CombatSeverKick(self, other);
    } else if (code == L_SEVER) {
        CombatSever(self, other);
    } else if (code == L_OFFERING) {
        CombatOffering(self, other);
    } else if (code == L_EVIL_STAMINA1) {
        CombatBargainGive(self, other, vql_Script_event_stamina_loss, g_VAR_something_progressa);
    } else if (code == L_EVIL_STAMINA2) {
        CombatBargainDeeper(self, other, g_VAR_body, g_VAR_something_progressa, 166);
    } else if (code == L_EVIL_STAMINA3) {
        CombatBargainAll(self, other, g_VAR_body);
    } else if (code == L_EVIL_REASON1) {
        CombatBargainGive(self, other, vql_Script_event_reason_loss, g_VAR_something_progressb);
    } else if (code == L_EVIL_REASON2) {
        CombatBargainDeeper(self, other, g_VAR_sanity, g_VAR_something_progressb, 168);
    } else if (code == L_EVIL_REASON3) {
        CombatBargainAll(self, other, g_VAR_sanity);
    } else if (code == L_EVIL_ENCOUNTER) {
        CombatBargainEnd(self, other);
    } else if (code == L_DISTR) {
        CombatDistract(self, other);
    } else if (code == L_SACRIFICE) {
        CombatSacrifice(self, other);
    } else if (code == L_UNPLUG_A_PATIENT) {
        CombatUnplug(self, other);
    } else if (code == L_GLITCH) {
        CombatGlitch(self, other);
    } else if (code == L_plussign) {
        CALL(audio_play_sound_ext, kHitSound, 1, 0);
        VAR(boost_chance) += 10;
    } else if (code == L_KILL_GUEST) {
        CombatKillGuest(self, other);
    } else if (code == L_BRACE) {
        CombatBrace(self, other);
    } else if (code == L_DODGE) {
        CombatDodge(self, other);
    } else if (code == L_DESP) {
        CombatDesperate(self, other);
    } else if (code == L_MED) {
        CombatMeditate(self, other);
    } else if (code == L_PRIEST) {
        CombatPriest(self, other);
    } else if (code == L_RAMBLING) {
        CombatRambling(self, other);
    } else if (code == L_PRAY) {
        CombatPray(self, other);
    } else if (code == L_FIRE) {
        CombatFire(self, other);
    } else if (code == L_CMB) {
        CombatSkill(self, other);
    } else if (code == L_FLASH) {
        CombatFlash(self, other);
    } else if (code == L_S_dot_RUN) {
        CombatSpecialRun(self, other);
    } else if (code == L_ESCAPE) {
        CombatEscape(self, other);
    } else if (code == L_BURN_IT_ALL_DOWN) {
        CombatBurnItAllDown(self, other);
    } else if (code == L_MANHOLEA) {
        CombatManholeBare(self, other);
    } else if (code == L_EYE) {
        CombatEye(self, other);
    } else if (code == L_MANHOLEB) {
        CombatManholeTool(self, other);
    } else if (code == L_TEETH) {
        CombatTeeth(self, other);
    } else if (code == L_KICK) {
        CombatKick(self, other);
    } else if (code == L_ATK) {
        CombatWeaponAttack(self, other, false);
    } else if (code == L_S_dot_ATK) {
        CombatWeaponAttack(self, other, true);
    } else if (code == L_PREP) {
        CombatPrepare(self, other);
    } else if (code == L_BOW) {
        CombatBow(self, other);
    } else if (code == L_CLAP) {
        CombatClap(self, other);
    } else if (code == L_IMPROV) {
        CombatImprovise(self, other);
    }
    return result;
}
