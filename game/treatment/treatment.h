// Treatment: the hospital card `card_action_treatment` with its pages, the school nurse
// `card_action_schoolnurse`, and the six treatment result cards a treatment leaves on the
// investigator.
#pragma once

#include "game/game.h"
#include "game/treatment/treatment_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_treatment)

namespace treatment {
constexpr int32_t kSchoolNurse = 843;
// Element `entry` of the text holder's array `array`.
inline ZVRValue Text(const SZVVar& array, int entry) {
    return ZVAt(game_objects::_transl, array)[entry];
}
}  // namespace treatment

// One status of the nurse's list (nurse_statuses.tsv): when the panel `self` holds the status named
// by element 0 of `record`, the panel is removed with a log line.
void NurseRemovalRow(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& record);

// The result cards' table (treatment_cards.tsv): a card's Create from its number and art frame
// (`discardOnly`: its action menu is the discard alone), and its Draw: whether it turns the discard
// on, whether its discard is the treatment discard that removes the held status, and the
// experience that discard gives.
void TreatmentCardCreate(ZVObjectBase* self, ZVObjectBase* other, double number, double art,
                         bool discardOnly);
void TreatmentCardDraw(ZVObjectBase* self, ZVObjectBase* other, bool discards, bool treated,
                       double experience);
