// Spells: the spell card objects' Creates (spell_cards.tsv through SpellCardCreate), the casting
// flow from the spells tab to a spell's effect, and the effects themselves (cast_spell).
#pragma once

#include "game/game.h"
#include "game/spells/spells_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_spells)

// The standard Create of a spell card: the card's record `record` (an array on the text holder)
// through the common set-up ("script") or the item set-up ("small"), with the card's kind, number
// and picture, the "dedez" set and card type 2; the cast sound 28, background 180, and the name,
// text and tags read afresh from the record.
void SpellCardCreate(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& record, const ZVRValue& kind,
                     int32_t number, int32_t picture, const ZVRValue& setup);
