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
// One outcome row of a member (see solved_screens.tsv for the cells).
void SolvedScreenOutcome(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& member, double object,
                         double c, bool otherwise, double last, const ZVRValue& page0, const ZVRValue& page1,
                         const ZVRValue& page2, const ZVRValue& page3, const ZVRValue& paragraph,
                         const ZVRValue& flag, double frame, double threat, const ZVRValue& card,
                         double cardObject, double doom, double achievementRow, double achievementColumn);

// The climax cards' common step: the picture's wave settles, and the click state runs for a pad.
void ClimaxCardStep(ZVObjectBase* self, ZVObjectBase* other);

}  // namespace climax
