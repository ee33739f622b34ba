// The Steps of the glitched magician (nenm_031_magicianglitched) and the time warper
// (nenm_051_timewarper), which take the place of the combat's Step: the picture flickers, and of
// a turn's queue the actions in slots 6, 7 and 8 play out as "GLITCH". The rest of the combat's
// step (the fly-away art, the second enemy, the investigator's collapse, the third layer's sway,
// the victory line in the investigator's language) is left out, as these two fights have none of
// it; a collapse is taken up by the run's checks once the fight is closed.
#include "game/combat/combat.h"
#include "game/enemies/enemies.h"

namespace {
ZVLiteral L_dot_sp_lbracket_plussign(". [+");
ZVLiteral L_sp_EXP_rbracket(" EXP]");
ZVLiteral L_GLITCH("GLITCH");
ZVLiteral L_combat_sequenceend("combat_sequenceend");

using namespace game_objects;

// The queued slots that play out as themselves; the later ones, up to the eighth, glitch.
constexpr int32_t kTrueSlots = 5, kFiredSlots = 8;

//> string(_transl.combat[2]) + " " + string(enemy_name) + ". [+" + string(enemy_exp) + " EXP]"
ZVRValue VictoryLine(ZVObjectBase* self, ZVObjectBase* other) {
    return FUNC(string, ZVAt(_transl, g_VAR_combat)[2]) + L_sp + FUNC(string, VAR(enemy_name)) +
           L_dot_sp_lbracket_plussign + FUNC(string, VAR(enemy_exp)) + L_sp_EXP_rbracket;
}

//> click_load();
//> <the blinking counters>
//> <the sway of layers 1 and 2>
//> if (alfa < 1 && death == 0) alfa += 0.1;
//> if (enemy_health < 1) { runner = 310; turn_active = false; slot_max = 200; slot_taken = 0; }
//> if (enemy_health < 1 && won == 0) <the victory, with its line>;
//> <the step's counters>
//> if (runner > 511) {
//>     combat_sequenceend();
//>     runner = 310;
//>     turn_active = false;
//>     slot_max = 200 - 20 * global.status_weirdlump - 20 * global.status_collapsedlung;
//>     slot_taken = 0;
//>     for (n = 1; n <= 7; n++) { slot[n][0] = 0; slot[n][1] = ""; }
//>     slot_now = 1;
//>     unlockables_check("combat_sequenceend");
//>     prepared = false;
//> }
//> if (turn_active == true) {
//>     var s = 0;
//>     for (var k = 1; k <= 8; k++) {
//>         if (runner > 312 + s && slot[k][1] != "") {
//>             if (k <= 5) combat_action(string(slot[k][1])); else combat_action("GLITCH");
//>             slot[k][1] = "";
//>         }
//>         s += slot[k][0];
//>     }
//> }
void GlitchedTurn(ZVObjectBase* self, ZVObjectBase* other) {
    CALL(click_load);
    CombatBlink(self);
    CombatSway(self, g_VAR_xx1time, g_VAR_xx1timemaks, g_VAR_xx1now, g_VAR_xx11, g_VAR_xx12);
    CombatSway(self, g_VAR_xx2time, g_VAR_xx2timemaks, g_VAR_xx2now, g_VAR_xx21, g_VAR_xx22);
    if (VAR(alfa) < 1 && VAR(death) == 0) VAR(alfa) += 0.1;
    if (VAR(enemy_health) < 1) {
        VAR(runner) = 310;
        VAR(turn_active) = false;
        VAR(slot_max) = 200;
        VAR(slot_taken) = 0;
    }
    if (VAR(enemy_health) < 1 && VAR(won) == 0) CombatVictory(self, other, VictoryLine);
    CombatStepCounters(self, other);
    if (VAR(runner) > 511) {
        CALL(combat_sequenceend);
        VAR(runner) = 310;
        VAR(turn_active) = false;
        VAR(slot_max) = 200 - 20 * GVAR(status_weirdlump) - 20 * GVAR(status_collapsedlung);
        VAR(slot_taken) = 0;
        for (VAR(n) = 1; VAR(n) <= 7; VAR(n) += 1) {
            VAR(slot)[VAR(n)][0] = 0;
            VAR(slot)[VAR(n)][1] = L_empty;
        }
        VAR(slot_now) = 1;
        CALL(unlockables_check, L_combat_sequenceend);
        VAR(prepared) = false;
    }
    if (VAR(turn_active) == true) {
        ZVRValue s = 0;
        for (int k = 1; k <= kFiredSlots; k++) {
            if (VAR(runner) > 312 + s && VAR(slot)[k][1] != L_empty) {
                if (k <= kTrueSlots)
                    CALL(combat_action, FUNC(string, VAR(slot)[k][1]));
                else
                    CALL(combat_action, L_GLITCH);
                VAR(slot)[k][1] = L_empty;
            }
            s += VAR(slot)[k][0];
        }
    }
}
}  // namespace

//> // nenm_031_magicianglitched: Step
//> enemy_sprite[0][3] = choose(124, 125, 126, 127, 128, 129, 130);
//> <the glitched turn>
void vql_Object_nenm_031_magicianglitched_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(enemy_sprite)[0][3] = ZVChoose(124, 125, 126, 127, 128, 129, 130);
    GlitchedTurn(self, other);
}

//> // nenm_051_timewarper: Step
//> enemy_sprite[0][3] = choose(108, 109, 110, 111);
//> <the glitched turn>
void vql_Object_nenm_051_timewarper_Step_0(ZV_EVENT_PARAMS) {
    ZV_EVENT();
    VAR(enemy_sprite)[0][3] = ZVChoose(108, 109, 110, 111);
    GlitchedTurn(self, other);
}
