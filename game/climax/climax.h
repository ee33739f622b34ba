// The mysteries' climax cards and solved screens: the solved screens' Create from their rows
// (solved_screens.tsv), their own alarms and ends, and the climax cards of mysteries 13 and 14.
#pragma once

#include "game/climax/climax_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_climax)

namespace climax {

// A solved screen's Create (`member` its own object): endmystery_init with the picture `frame`, the pages of
// every outcome the member handles from `texts` (the rows of that grid when `rows`), and what the outcome
// reached gives (the member's rows of SolvedScreenOutcomes).
void SolvedScreenCreate(ZVObjectBase* self, ZVObjectBase* other, double member, double frame,
                        const SZVVar& texts, bool rows);
// A member's own Alarm 0: "page" sets the first page again, "pages" sets ending 0's last page to 0.
void SolvedScreenAlarm(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& kind);
// One outcome row of a member (see solved_screens.tsv for the cells), one field per column.
struct SolvedScreenOutcomeRow {
    double object, c;
    bool otherwise;
    double last;
    const ZVRValue &page0, &page1, &page2, &page3, &paragraph, &flag;
    double frame, threat;
    const ZVRValue& card;
    double cardObject, doom, achievementRow, achievementColumn;
};
void SolvedScreenOutcome(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& member,
                         const SolvedScreenOutcomeRow& row);

// The climax cards' common step: the picture's wave settles, and the click state runs for a pad.
void ClimaxCardStep(ZVObjectBase* self, ZVObjectBase* other);

// The climax cards' pieces (card_pages.cpp).
// Element `element` of the text record `record` on _transl.
ZVRValue Book(const SZVVar& record, int element);
// The common one-button label: row 12 of the interface grid.
ZVRValue ContinueLabel(ZVObjectBase* self, ZVObjectBase* other);
// One page of a card: picture, frame, title, text and the two button labels.
void Page(ZVObjectBase* self, int page, double image, int back, const ZVRValue& name, const ZVRValue& flavor,
          const ZVRValue& first, const ZVRValue& second);
// The press acknowledged: the click, and the input cleared again.
void Acknowledge(ZVObjectBase* self, ZVObjectBase* other);
// The mystery music at `share` of the music volume, at once.
void MusicAt(ZVObjectBase* self, ZVObjectBase* other, double share);
// A sound played once at priority 1.
void Sound(ZVObjectBase* self, ZVObjectBase* other, int32_t sound);
// The card on its first page: page 0, a new card's state, not moved, not dying, no press.
void FirstPage(ZVObjectBase* self, ZVObjectBase* other);
// The set-up that endcard_init does, without removing the map card or making the curtains.
void OwnSetUp(ZVObjectBase* self, ZVObjectBase* other);
// The title and text of page `teraz`, the text `width` wide; the labels' font set after them.
void PageTexts(ZVObjectBase* self, ZVObjectBase* other, double width);
// Option `option` (1 or 2) of page `teraz` when its label is not empty: its button, `bottom`
// its lower edge, and its label.
void PageOption(ZVObjectBase* self, ZVObjectBase* other, int option, double bottom);
// The page `teraz` drawn by the card itself: the waved picture, the frame, title, text and each
// option whose label is not empty.
void OwnPageDraw(ZVObjectBase* self, ZVObjectBase* other);
// Whether option `id` was pressed on page `page`.
bool Pressed(ZVObjectBase* self, int page, const ZVRValue& id);
// Every carried item card named by element 0 of the text record `name` given up.
void GiveUp(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& name);

}  // namespace climax
