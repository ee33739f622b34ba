// Stand-ins for what fights use of subsystems not built yet: the actions' tooltips and the worn
// accessory's test.
#include "game/standins/standins.h"

namespace {
ZVLiteral L_NOTHING("NOTHING");

// The idle tooltip's row of the combat texts, and the escort's own idle text among the labels.
constexpr int32_t kIdleRow = 71, kEscortIdle = 21, kEscortMode = 5;
// The enemy's statistics and the labels their tooltips start with.
ZVLiteral L_enemy_apos_s_health("enemy's health");
ZVLiteral L_enemy_apos_s_damage("enemy's damage");
ZVLiteral L_enemy_apos_s_power("enemy's power");
struct Statistic {
    const ZVLiteral& code;
    int32_t label;
};
const Statistic kStatistics[] = {
    {L_enemy_apos_s_health, 9}, {L_enemy_apos_s_damage, 10}, {L_enemy_apos_s_power, 11}};
}  // namespace

// Minimal form: a combat tooltip (newcombat_movedesc(code)): "NOTHING" puts the idle text into
// `shown` (the escort's own in its layout) and empties `shown_double` and `shown_jp`; the enemy's
// three statistics put their label into `shown` alone; the empty code changes nothing; any other
// code is shown as it stands, with no second text. No action's time is previewed.
ZVRValue& vql_Script_newcombat_movedesc(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    const ZVRValue& code = arg[0];
    if (code == L_empty) return result;
    for (const Statistic& statistic : kStatistics)
        if (code == statistic.code) {
            VAR(shown) = ZVAt(game_objects::_transl, g_VAR_combat_new)[statistic.label];
            return result;
        }
    if (code == L_NOTHING)
        VAR(shown) = VAR(combat_specialmoves)[0] == kEscortMode
                         ? ZVRValue(ZVAt(game_objects::_transl, g_VAR_combat_new)[kEscortIdle])
                         : CALL(scrScript, kIdleRow, GVAR(LOC_cbt));
    else
        VAR(shown) = code;
    VAR(shown_double) = L_empty;
    VAR(shown_jp) = L_empty;
    return result;
}
