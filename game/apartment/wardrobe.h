// The wardrobe `card_clothes`: its outfit table, built by the Create from the rows of
// wardrobe_outfits.tsv, one call of OutfitSlot per row.
#pragma once

#include "game/apartment/apartment.h"

// One row of the outfit table, acting only when the investigator's portrait is `portrait`. Slot 0
// sets the base frame (`late_frame` once doom reaches `late_doom`, when that is not 0) and locks
// every slot; slot k sets its preview frame and its name, row `row` of the grid `names` (or element
// `row` of _transl's `trnsl_december`), and opens the slot: always, with the extras flag when
// `extras_only`, or when the achievement cell (`ach_row`, `ach_column`) holds its unlock code (the
// preview frame then set only with it).
void OutfitSlot(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& extras, int32_t portrait,
                int32_t slot, int32_t frame, const SZVVar& names, int32_t row, int32_t ach_row,
                int32_t ach_column, bool extras_only, int32_t late_doom, int32_t late_frame);
// The same row where the name is the text itself (and the base row, whose name cell is "").
void OutfitSlot(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& extras, int32_t portrait,
                int32_t slot, int32_t frame, const ZVRValue& name, int32_t row, int32_t ach_row,
                int32_t ach_column, bool extras_only, int32_t late_doom, int32_t late_frame);
