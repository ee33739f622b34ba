// The readable items: the documents read as cards (the newspaper, the journal, the rented books,
// the burnt notes, the research notes: readable_documents.tsv), the cookbook's page, the forbidden
// book, Duvo's little project, and the cassettes with their player.
#pragma once

#include "game/game.h"
#include "game/readables/readables_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_readables)

// The screen's position, for the drawing fast paths.
inline float CardX(ZVObjectBase* self) {
    return static_cast<float>(ZVX(self).Number());
}
inline float CardY(ZVObjectBase* self) {
    return static_cast<float>(ZVY(self).Number());
}

// The Create of a screen read as a page (the cookbook, the forbidden book, the little project):
// the click state, named `name` (its `spell_name` and `item_name`), at depth -5.
void PageCreate(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& name);
// A document's card fields: a BOOK card of "look and store" named `name`, its record `record`, its
// text (both description slots) element 2 of `text`, read at no cost in reason.
void DocumentFields(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& name, const SZVVar& record,
                    const SZVVar& text);
// A document's Create: a BOOK card of "look and store" named by element 0 of `record`, its text
// (both description slots) element 2 of `text` (the document's own record, or the one it borrows).
void DocumentCreate(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& record, const SZVVar& text);
// A document's Step: the click state.
void DocumentStep(ZVObjectBase* self, ZVObjectBase* other);
// A document's Draw: the enlarged card with its picture, frame `art` of the item picture sheet, and
// its two actions.
void DocumentDraw(ZVObjectBase* self, ZVObjectBase* other, int32_t art);
