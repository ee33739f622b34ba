// What a held status, treatment or perk does to the run while its row lasts: the status effects
// (status_changes, the rows of status_effects.tsv) and the perk effects (status_changes_upgrade,
// the rows of perk_effects.tsv); both are keyed by the shown name, every matching row running.
#include "game/cards/cards.h"
#include "game/statuses/perk_effects.gen.h"
#include "game/statuses/status_effects.gen.h"
#include "game/statuses/statuses.h"

namespace {
ZVLiteral L_set_on_start("set_on_start");
ZVLiteral L_event_reason_loss("event_reason_loss");
ZVLiteral L_event_stamina_loss("event_stamina_loss");
}  // namespace

//> if (<gate> && spell_name == _transl.<key>[<element>]) {
//>     if (argument0 == "start") global.<global>[<index>] += <start>;  (or := <start>)
//>     if (argument0 == "end") global.<global>[<index>] += <end>;  (or := <end>; nothing for "set_on_start")
//> }
void StatusEffectRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& phase,
                     const StatusEffect& row) {
    if (!ContentGateHolds(self, other, row.gate)) return;
    if (VAR(spell_name) != ZVAt(game_objects::_transl, row.key)[row.element]) return;
    const bool starting = phase == L_start;
    if (!starting && (phase != L_end || row.change == L_set_on_start)) return;
    const ZVRValue& value = starting ? row.start : row.end;
    if (row.index < 0) {
        if (row.change == L_add)
            ZVGlobal(row.global) += value;
        else
            ZVGlobal(row.global) = value;
    } else {
        if (row.change == L_add)
            ZVGlobal(row.global)[row.index] += value;
        else
            ZVGlobal(row.global)[row.index] = value;
    }
}

//> function status_changes(phase) {
//>     (each row of status_effects.tsv, in order)
//> }
ZVRValue& vql_Script_status_changes(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    StatusEffectRows(self, other, arg[0]);
    return result;
}

//> if (spell_name == _transl.trnsl_upgrade[<number>]) global.<global> += <amount>;  (or := <amount>, or the script)
void PerkEffectRow(ZVObjectBase* self, ZVObjectBase* other, int32_t number, const ZVRValue& change,
                   const SZVVar& global, const ZVRValue& amount) {
    if (VAR(spell_name) != ZVAt(game_objects::_transl, g_VAR_trnsl_upgrade)[number]) return;
    if (change == L_add)
        ZVGlobal(global) += amount;
    else if (change == L_set)
        ZVGlobal(global) = amount;
    else if (change == L_event_reason_loss)
        CALL(event_reason_loss, amount);
    else if (change == L_event_stamina_loss)
        CALL(event_stamina_loss, amount);
    else
        CALL(doom_add, amount);
}

// A perk's effect lasts the run: its flag counts the starts, and the end of its row takes nothing
// back (the rules test the flags as counts of perks taken, some for exactly 1).
//> function status_changes_upgrade(phase) {
//>     if (argument0 == "start") {
//>         (each row of perk_effects.tsv, in order)
//>     }
//> }
ZVRValue& vql_Script_status_changes_upgrade(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(1);
    result = ZVRValue();
    if (arg[0] != L_start) return result;
    PerkEffectRows(self, other);
    return result;
}
