// The stat test of a chosen option: the card's die plus the location's threat against the option's
// value, with the perks, the item effect and the backstory that change it, and the roll shown
// above the outcome when the player asked for it.
#include "game/eventengine/eventengine.h"

namespace {
ZVLiteral L_rolled("rolled");
ZVLiteral L_ロール("ロール");
ZVLiteral L_掷骰子("掷骰子");
ZVLiteral L_擲骰子("擲骰子");
ZVLiteral L_주사위_굴리기("주사위 굴리기");
ZVLiteral L_lancer_de_dés("lancer de dés");
ZVLiteral L_Würfelwurf("Würfelwurf");
ZVLiteral L_rzut_kością("rzut kością");
ZVLiteral L_lparen_plussign("(+");
ZVLiteral L_rparen_slash(")/");
ZVLiteral L_rbracket_hash("]#");

// The perks' log lines among the perk texts.
constexpr int32_t kDisciplineLine = 7, kDoomedLine = 27, kWingingItLine = 66;
// The roll that fails every test, and the one that passes it.
constexpr int32_t kForcedFailure = 99, kRescued = 0;
// Below this REASON survival instinct saves the test.
constexpr int32_t kSurvivalReason = 3;
constexpr int32_t kDoomedBackstory = 4;

// The word for the roll in the display, by language (English for any other).
const ZVLiteral& RollWord(const ZVRValue& language) {
    static const ZVLiteral* const kWords[] = {&L_rolled,     &L_ロール,        &L_掷骰子,
                                              &L_擲骰子,     &L_주사위_굴리기, &L_lancer_de_dés,
                                              &L_Würfelwurf, &L_rzut_kością};
    for (int32_t n = 1; n < 8; ++n)
        if (language == n) return *kWords[n];
    return L_rolled;
}

ZVRValue PerkLine(int32_t line) {
    return ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade_extra)[line];
}
}  // namespace

//> function event_test(i) {
ZVRValue& vql_Script_event_test(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    const ZVRValue i = arg[0];
    const ZVLiteral& word = RollWord(GVAR(language));
    //>     if (global.upgrade_wingingit > 0) threat_skill_mod += 1;
    if (GVAR(upgrade_wingingit) > 0) VAR(threat_skill_mod) += 1;
    //>     if (roll == 1 && global.achiev[5][3] == "") achievement_unlock(5, 3);
    if (VAR(roll) == 1 && GVAR(achiev)[5][3] == L_empty) CALL(achievement_unlock, 5, 3);
    //>     if (global.duvo_effect[2] == 1) roll = 99;
    if (GVAR(duvo_effect)[2] == 1) VAR(roll) = kForcedFailure;
    //>     if (global.backstory == 4) roll = 99;
    if (GVAR(backstory) == kDoomedBackstory) VAR(roll) = kForcedFailure;
    //>     if (global.upgrade_survivalinstinct > 0 && global.sanity < 3) roll = 0;
    if (GVAR(upgrade_survivalinstinct) > 0 && GVAR(sanity) < kSurvivalReason) VAR(roll) = kRescued;
    //>     if (roll + threat_skill_mod <= event[i][1]) {
    if (VAR(roll) + VAR(threat_skill_mod) <= VAR(event)[i][1]) {
        VAR(passed) = true;
        //>         if (global.upgrade_discipline > 0) { event_stamina_loss(-1); log(_transl.trnsl_upgrade_extra[7]); }
        if (GVAR(upgrade_discipline) > 0) {
            CALL(event_stamina_loss, -1);
            CALL(log, PerkLine(kDisciplineLine));
        }
        //>         if (global.upgrade_wingingit > 0) { global.experience += 5; log(_transl.trnsl_upgrade_extra[66]); }
        if (GVAR(upgrade_wingingit) > 0) {
            GVAR(experience) += 5;
            CALL(log, PerkLine(kWingingItLine));
        }
        //>     } else {
    } else {
        VAR(passed) = false;
        //>         if (global.upgrade_doomed > 0) { event_reason_loss(-1); log(_transl.trnsl_upgrade_extra[27]); }
        if (GVAR(upgrade_doomed) > 0) {
            CALL(event_reason_loss, -1);
            CALL(log, PerkLine(kDoomedLine));
        }
    }
    //>     if (global.display_math_event == 1)
    //>         text_up = "[" + word + ": " + string(roll) + "(+" + string(threat_skill_mod) + ")/" + string(event[i][1]) + "]#";
    if (GVAR(display_math_event) == 1) {
        VAR(text_up) = L_lbracket + word + L_colon_sp + FUNC(string, VAR(roll)) + L_lparen_plussign +
                       FUNC(string, VAR(threat_skill_mod)) + L_rparen_slash + FUNC(string, VAR(event)[i][1]) +
                       L_rbracket_hash;
    }
    //> }
    return result;
}
