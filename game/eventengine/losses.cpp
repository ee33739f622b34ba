// The losses of stamina (`body`) and reason (`sanity`) and the rise of doom that events and the
// rest of the game cause; a negative amount restores. The ext variants add the event card's threat
// penalty and log it. The rules that ride on every loss: a backstory line on healing, the perk
// that turns reason losses into experience, the old god who feeds on reason with doom, and the
// shake of the run screen's counters.
#include "game/eventengine/eventengine.h"

namespace {
ZVLiteral L_Did_dash_ivez_took_colon_sp("Did-ivez took: ");
ZVLiteral L_sp_REASON_so_far(" REASON so far");

// The backstory whose heals are told, the old god who takes reason, the perk's text.
constexpr int32_t kHealedBackstory = 6, kReasonGod = 7, kPerkText = 55;

//> if (n < 0 && global.backstory == 6) log(scrScript(90, global.LOC_cha));
void HealLine(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& n) {
    if (n < 0 && GVAR(backstory) == kHealedBackstory) CALL(log, CALL(scrScript, 90, GVAR(LOC_cha)));
}

//> if (<total> > 0 && global.upgrade_morbidinspiration > 0) {
//>     log(_transl.trnsl_upgrade_extra[55]);
//>     global.experience += 1;
//> }
void PerkRule(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& total) {
    if (total > 0 && GVAR(upgrade_morbidinspiration) > 0) {
        CALL(log, ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade_extra)[kPerkText]);
        GVAR(experience) += 1;
    }
}

//> if (n > 0 && global.chosen_god == 7) {
//>     var k = floor((n + 1) / 2);
//>     doom_add(k);
//>     global.kturufu_reason += k;
//>     show_debug_message("Did-ivez took: " + string(global.kturufu_reason) + " REASON so far");
//> }
void GodRule(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& n) {
    if (n > 0 && GVAR(chosen_god) == kReasonGod) {
        ZVRValue k = FUNC(floor, (n + 1) / 2);
        CALL(doom_add, k);
        GVAR(kturufu_reason) += k;
        ZVVQL_show_debug_message(L_Did_dash_ivez_took_colon_sp + FUNC(string, GVAR(kturufu_reason)) +
                                 L_sp_REASON_so_far);
    }
}

//> if (p > 0 && n + p != 0) log(scrScript(<row>, global.LOC_hal) + " (-" + string(p) + ")");
void PenaltyLine(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& n, const ZVRValue& p, int32_t row) {
    if (p > 0 && n + p != 0) {
        CALL(log, CALL(scrScript, row, GVAR(LOC_hal)) + L_sp_lparen_dash + FUNC(string, p) + L_rparen);
    }
}
}  // namespace

//> function event_stamina_loss(n) {
//>     <the heal line>
//>     global.body -= n;
//>     o_newgod.stamina_shake = 2;
//> }
ZVRValue& vql_Script_event_stamina_loss(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    HealLine(self, other, arg[0]);
    GVAR(body) -= arg[0];
    ZVAt(game_objects::o_newgod, g_VAR_stamina_shake) = 2;
    return result;
}

//> function event_stamina_loss_ext(n) {
//>     var p = threat_penalty_mod;
//>     <the heal line>
//>     global.body -= n + p;
//>     o_newgod.stamina_shake = 2;
//>     <the threat line, row 80>
//> }
ZVRValue& vql_Script_event_stamina_loss_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVRValue p = VAR(threat_penalty_mod);
    HealLine(self, other, arg[0]);
    GVAR(body) -= arg[0] + p;
    ZVAt(game_objects::o_newgod, g_VAR_stamina_shake) = 2;
    PenaltyLine(self, other, arg[0], p, 80);
    return result;
}

//> function event_reason_loss(n) {
//>     <the heal line>
//>     global.sanity -= n;
//>     o_newgod.reason_shake = 2;
//>     <the perk rule, on n>
//>     <the old god's rule, on n>
//> }
ZVRValue& vql_Script_event_reason_loss(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    HealLine(self, other, arg[0]);
    GVAR(sanity) -= arg[0];
    ZVAt(game_objects::o_newgod, g_VAR_reason_shake) = 2;
    PerkRule(self, other, arg[0]);
    GodRule(self, other, arg[0]);
    return result;
}

//> function event_reason_loss_ext(n) {
//>     var p = threat_penalty_mod;
//>     <the heal line>
//>     global.sanity -= n + p;
//>     o_newgod.reason_shake = 2;
//>     <the perk rule, on n + p>
//>     <the threat line, row 81>
//>     <the old god's rule, on n>
//> }
ZVRValue& vql_Script_event_reason_loss_ext(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    ZVRValue p = VAR(threat_penalty_mod);
    HealLine(self, other, arg[0]);
    GVAR(sanity) -= arg[0] + p;
    ZVAt(game_objects::o_newgod, g_VAR_reason_shake) = 2;
    PerkRule(self, other, arg[0] + p);
    PenaltyLine(self, other, arg[0], p, 81);
    GodRule(self, other, arg[0]);
    return result;
}

//> function event_doom(n) {
//>     doom_add(n);
//> }
ZVRValue& vql_Script_event_doom(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    CALL(doom_add, arg[0]);
    return result;
}
