// The wardrobe `card_clothes`: its outfit table, built by the Create from the rows of
// wardrobe_outfits.tsv, one call of OutfitSlot per row.
#pragma once

#include "game/apartment/apartment.h"

// A row's name cell: the grid `names` it is read from (row `row`; element `row` of _transl's
// `trnsl_december` for that record), or the text itself (the base row's is "").
class OutfitName {
public:
    OutfitName(const SZVVar& names) : m_names(&names) {}          // NOLINT: a row's cell
    OutfitName(const ZVLiteral& text) : m_text(&text.Value()) {}  // NOLINT: a row's cell
    ZVRValue Text(ZVObjectBase* self, ZVObjectBase* other, int32_t row) const;

private:
    const SZVVar* m_names = nullptr;
    const ZVRValue* m_text = nullptr;
};

// One row of the outfit table, one field per column, acting only when the investigator's portrait
// is `portrait`. Slot 0 sets the base frame (`lateFrame` once doom reaches `lateDoom`, when that is
// not 0) and locks every slot; slot k sets its preview frame and its name, and opens the slot:
// always, with the extras flag when `extrasOnly`, or when the achievement cell (`achRow`,
// `achColumn`) holds its unlock code (the preview frame then set only with it).
struct OutfitRow {
    int32_t portrait, slot, frame;
    OutfitName names;
    int32_t row, achRow, achColumn;
    bool extrasOnly;
    int32_t lateDoom, lateFrame;
};
void OutfitSlot(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& extras, const OutfitRow& row);
