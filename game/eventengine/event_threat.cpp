// The location threat: when a card of a location is set up, the location's threat level makes
// its tests harder and its losses heavier, and the highest level costs a doom for every card. The
// rule is a run option and rests while the shroud spell lasts.
#include "game/eventengine/eventengine.h"

namespace {
ZVLiteral L_mechanics_threat("mechanics_threat");
ZVLiteral L_spell_shroud("spell_shroud");

// A level's modifiers: what it adds to the roll and to the losses, and whether the card costs a
// doom. Any level past the table is the highest.
struct Level {
    int32_t skill, penalty;
    bool doom;
};
constexpr Level kLevels[] = {{0, 0, false}, {1, 0, false}, {1, 1, false}, {2, 1, true}};
constexpr Level kHighest = {2, 1, true};
}  // namespace

//> function event_threat_ini(t) {
ZVRValue& vql_Script_event_threat_ini(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    //>     if (!variable_global_exists("mechanics_threat") || !variable_global_exists("spell_shroud")) exit;
    if (!ZVBool(FUNC(variable_global_exists, L_mechanics_threat)) ||
        !ZVBool(FUNC(variable_global_exists, L_spell_shroud)))
        return result;
    //>     if (global.mechanics_threat == true && global.spell_shroud == 0) {
    if (GVAR(mechanics_threat) == ZVRValue(true) && GVAR(spell_shroud) == 0) {
        VAR(text_up) = L_empty;
        VAR(my_location) = arg[0];
        //>         var level = global.map_threat[t];
        //>         if (level == 0) { threat_skill_mod = 0; threat_penalty_mod = 0; }
        //>         else if (level == 1) { threat_skill_mod = 1; threat_penalty_mod = 0; }
        //>         else if (level == 2) { threat_skill_mod = 1; threat_penalty_mod = 1; }
        //>         else if (level == 3) { threat_skill_mod = 2; threat_penalty_mod = 1; doom_add(1); }
        //>         else { threat_skill_mod = 2; threat_penalty_mod = 1; doom_add(1); }
        const ZVRValue level = GVAR(map_threat)[ZVInt(arg[0])];
        Level found = kHighest;
        for (int32_t n = 0; n < 4; ++n) {
            if (level == n) {
                found = kLevels[n];
                break;
            }
        }
        VAR(threat_skill_mod) = found.skill;
        VAR(threat_penalty_mod) = found.penalty;
        if (found.doom) CALL(doom_add, 1);
        //>     } else { text_up = ""; threat_penalty_mod = 0; threat_skill_mod = 0; }
    } else {
        VAR(text_up) = L_empty;
        VAR(threat_penalty_mod) = 0;
        VAR(threat_skill_mod) = 0;
    }
    //> }
    return result;
}
