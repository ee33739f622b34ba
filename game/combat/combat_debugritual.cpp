// The developer's ritual panel over the combat screen: in debug mode, the run's ritual table beside
// the combat's ritual flags (spiritual style only), and the bonus damage and the patient flag.
// Nothing in the game calls it; it is kept for developers to call.
#include "game/combat/combat.h"

namespace {
ZVLiteral L_ritual10("ritual 1 0");
ZVLiteral L_ritual00("\r\n\tritual 0 0");
ZVLiteral L_slash("/");
ZVLiteral L_damage("extra_damage[0] ");
ZVLiteral L_patient("\r\n\tpatient killed ");

constexpr int32_t kWhite = 16777215, kBlack = 0;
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
//>             ... (gestures 2 to 5 the same)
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
        CALL(text_init, 4, kBlack, 0, 0);
        ZVRValue text =
            L_ritual10 + FUNC(string, GVAR(ritual)[1][0]) + L_ritual00 + FUNC(string, GVAR(ritual)[0][0]);
        for (int32_t k = 1; k <= 5; ++k)
            text = text + kGestureLabels[k - 1] + FUNC(string, GVAR(ritual)[0][k]) + L_slash +
                   FUNC(string, VAR(temp_ritual)[k]);
        CALL(draw_text_zur, 40, 40, text, 1);
    }
    if (dbg == 1) {
        CALL(text_init, 2, kWhite, 0, 0);
        CALL(draw_text_zur, 60, 60,
             L_damage + FUNC(string, VAR(extra_damage)[0]) + L_patient + FUNC(string, VAR(patient_killed)),
             1);
    }
    return result;
}
