// The developer's ritual panel over the combat screen: in debug mode, the run's ritual table beside
// the combat's ritual flags (spiritual style only), and the bonus damage and the patient flag.
// Nothing in the game calls it; it is kept for developers to call.
#include "game/combat/combat.h"

namespace {
ZVLiteral L_ritual_1_0("ritual 1 0");
ZVLiteral L_crlf_tab_ritual_0_0("\r\n\tritual 0 0");
ZVLiteral L_extra_damage_lbracket_0_rbracket_sp("extra_damage[0] ");
ZVLiteral L_crlf_tab_patient_killed_sp("\r\n\tpatient killed ");
// The ritual's gestures, each with its label.
ZVLiteral kGestureLabels[] = {
    ZVLiteral("\r\n\tritual 0 1"), ZVLiteral("\r\n\tritual 0 2"), ZVLiteral("\r\n\tritual 0 3"),
    ZVLiteral("\r\n\tritual 0 4"), ZVLiteral("\r\n\tritual 0 5"),
};
}  // namespace

//> function combat_debugritual() {
//>     var dbg = global.debug;
//>     if (dbg == 1 && style == 3) {
//>         text_init(4, c_black, 0, 0);
//>         draw_text_zur(40, 40, "ritual 1 0" + string(global.ritual[1][0])
//>             + "\r\n\tritual 0 0" + string(global.ritual[0][0])
//>             + "\r\n\tritual 0 1" + string(global.ritual[0][1]) + "/" + string(temp_ritual[1])
//>             + "\r\n\tritual 0 2" + string(global.ritual[0][2]) + "/" + string(temp_ritual[2])
//>             + "\r\n\tritual 0 3" + string(global.ritual[0][3]) + "/" + string(temp_ritual[3])
//>             + "\r\n\tritual 0 4" + string(global.ritual[0][4]) + "/" + string(temp_ritual[4])
//>             + "\r\n\tritual 0 5" + string(global.ritual[0][5]) + "/" + string(temp_ritual[5])
//>             , 1);
//>     }
//>     if (dbg == 1) {
//>         text_init(2, c_white, 0, 0);
//>         draw_text_zur(60, 60, "extra_damage[0] " + string(extra_damage[0]) + "\r\n\tpatient killed " + string(patient_killed), 1);
//>     }
//> }
ZVRValue& vql_Script_combat_debugritual(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    ZVRValue dbg = GVAR(debug);
    if (dbg == 1 && VAR(style) == 3) {
        CALL(text_init, 4, c_black, fa_left, fa_top);
        ZVRValue text = L_ritual_1_0 + FUNC(string, GVAR(ritual)[1][0]) + L_crlf_tab_ritual_0_0 +
                        FUNC(string, GVAR(ritual)[0][0]);
        for (int32_t k = 1; k <= 5; ++k)
            text = text + kGestureLabels[k - 1] + FUNC(string, GVAR(ritual)[0][k]) + L_slash +
                   FUNC(string, VAR(temp_ritual)[k]);
        CALL(draw_text_zur, 40, 40, text, 1);
    }
    if (dbg == 1) {
        CALL(text_init, 2, c_white, fa_left, fa_top);
        CALL(draw_text_zur, 60, 60,
             L_extra_damage_lbracket_0_rbracket_sp + FUNC(string, VAR(extra_damage)[0]) +
                 L_crlf_tab_patient_killed_sp + FUNC(string, VAR(patient_killed)),
             1);
    }
    return result;
}
