// The allies and followers: the ally roster's cards (each one's Create and Draw made from
// ally_cards.tsv), their set-up `ally_init_ext`, the ally card's face `newlook_allycard` and the
// students' face, what holding an ally or a student does to the run (`status_changes_allies`, the
// rows of ally_effects.tsv), losing an ally (`ally_kill`) and an ally's talk (`generic_talk`,
// `generic_talk_combat`).
#pragma once

#include "game/allies/allies_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_allies)

// A named ally's card Create: the common set-up with the row's number, picture, portrait and
// backdrop, the whole text record, the footer labels with the row's temper, the damage sent
// against an enemy and the race. `kana` marks Kana, whose picture follows `kana_eyes` and whose
// card is important (never let go nor killed).
struct AllyCardRow {
    const SZVVar& record;
    const ZVRValue &number, &picture, &portrait, &backdrop, &temper, &damage, &race;
    bool kana;
};
void AllyCardCreate(ZVObjectBase* self, ZVObjectBase* other, const AllyCardRow& row);
// A student follower's card Create: the common set-up, then name, pictures, texts, temper and
// damage from entry `index` of the run's student roster on `overload`.
void StudentCardCreate(ZVObjectBase* self, ZVObjectBase* other, int32_t index);
// The Draw of a named ally's card: labels, face, action buttons, their handling.
void AllyCardDraw(ZVObjectBase* self, ZVObjectBase* other);
// The Draw of a student's card: labels, the student face, action buttons, their handling.
void StudentCardDraw(ZVObjectBase* self, ZVObjectBase* other);

// One row of the ally chain (status_changes_allies): when the panel's `spell_name` is element 0
// of `record`, "start" raises `flag` (none for the allies without one), applies the extra
// ("strength" by `amount`, "doom" through doom_add, "" none), counts the ally, puts `portrait`
// into the next portrait slot, runs the curse check when `curse` holds and writes `greeting` to
// the debug console (when not ""); "end" lowers the flag ("minus" by 1, "zero" to 0), takes the
// extra back and uncounts the ally.
void AllyEffectRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& phase, const SZVVar& record,
                   const SZVVar& flag, const ZVRValue& extra, const ZVRValue& amount,
                   const ZVRValue& portrait, bool curse, const ZVRValue& end, const ZVRValue& greeting);
// The same row for an ally without a flag (the flag cell is "").
void AllyEffectRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& phase, const SZVVar& record,
                   const ZVRValue& flag, const ZVRValue& extra, const ZVRValue& amount,
                   const ZVRValue& portrait, bool curse, const ZVRValue& end, const ZVRValue& greeting);
// One skill of the student chain: when the student's skill (entry `nnn` of `student_skill`) is
// `prefix` and row `row` of LOC_cha, "start" and "end" change `global`: "add" adds `start` or
// `end`, "set" assigns it, "restore" moves REASON and then STAMINA by it through their scripts.
void StudentSkillRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& phase, const ZVRValue& prefix,
                     int32_t row, const SZVVar& global, const ZVRValue& change, const ZVRValue& start,
                     const ZVRValue& end);
// One student of the chain: when the panel's `spell_name` is the student label with `suffix`.
void StudentEffectRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& phase, int32_t number,
                      const ZVRValue& suffix);

// One name of the list an ally is lost from (ally_kill): an ally's name, or a student's label.
void LosableAllyRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& list, const SZVVar& record);
void LosableStudentRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& list, const ZVRValue& suffix);
