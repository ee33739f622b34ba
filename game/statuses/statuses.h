// The statuses: the 64 status cards (each one's Create and Draw made from status_cards.tsv through
// StatusCardCreate and StatusCardDraw), their face `newlook_status`, the misery parasite's and the
// strength in numbers' own faces, what a held status, treatment or perk does to the run while its
// row lasts (`status_changes`, `status_changes_upgrade`, the rows of status_effects.tsv and
// perk_effects.tsv), and the allies' portrait slots (`status_removechibi`).
#pragma once

#include "game/game.h"
#include "game/statuses/statuses_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_statuses)

// A status card's Create: its text record on the text holder, then smallcard_status_init with the
// card's number (a number, or a text such as "h01"), picture (a frame of sprite 94) and kind, then
// the names and the two descriptions. `setup` names what the card does beyond that:
//   ""            nothing
//   "prick"       the card can be pricked (`prickable` true)
//   "lump"        pricked, and no second description (its record has two elements)
//   "mayhem"      the first description follows the doom milestones reached
//   "curiosity"   the first description ends with the revivals counted
//   "marker"      the whole Create runs only while its content pack (cell 4 of `tebrakol`) is on
//   "parasite"    no descriptions; the parasite's slot lines and doom share instead
//   "background"  the still backdrop of its own face (`spell_background` 163)
void StatusCardCreate(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& number, const SZVVar& record,
                      const ZVRValue& image, const ZVRValue& kind, const ZVRValue& setup);

// A status card's Draw: the face, the action strip by the card's kind, then the discard at a price
// when the row names one ("stamina", "reason" or "doom", by `amount`; "" for none), then the common
// options.
void StatusCardDraw(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& price, const ZVRValue& amount);

// One change of a status's effect: when the content gate holds and the row's `spell_name` is element
// `element` of the text record `key`, the global (its element `index`, or the whole global for -1)
// takes `start` at "start" and `end` at "end": added ("add"), assigned ("set"), or assigned at
// "start" alone ("set_on_start").
// The row's cells, one field per column (`entry` names the row).
struct StatusEffect {
    const ZVRValue &entry, &gate;
    const SZVVar& key;
    int32_t element;
    const SZVVar& global;
    int32_t index;
    const ZVRValue &change, &start, &end;
};
void StatusEffectRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& phase, const StatusEffect& row);

// One change of a perk's effect at "start", when the row's `spell_name` is perk `number`'s name
// (element `number` of `trnsl_upgrade`): the global raised by `amount` ("add") or set to it ("set"),
// or REASON, STAMINA or doom moved through their scripts ("event_reason_loss",
// "event_stamina_loss", "doom_add"; `global` names what they move).
void PerkEffectRow(ZVObjectBase* self, ZVObjectBase* other, int32_t number, const ZVRValue& change,
                   const SZVVar& global, const ZVRValue& amount);
