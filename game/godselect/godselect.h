// The old-god selection screen (cardgod_godselect): the game-mode page, the intro card and the
// god page, and the ways it hands the chosen old god to the run (summon_end).
#pragma once

#include "game/game.h"
#include "game/godselect/godselect_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_godselect)

// Whether old god n (1 to 10) is offered: 2, 3, 4 and 6 always, the others by their unlocks.
bool GodUnlocked(int god);

// The start paths tested on the god pages before they draw: the continued run, the content
// switch, quick random runs and challenges. True when one started the run (the screen is gone).
bool GodScreenStartPaths(ZVObjectBase* self, ZVObjectBase* other);
// The trade-show demo's start, from the Create event.
void GodScreenDemoStart(ZVObjectBase* self, ZVObjectBase* other);
// The god page below its texts: the god buttons, the picked god, the confirm label, the tip panel
// and the summoning picture.
void GodPageLower(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& confirmLabel);
// The summoning picture of the picked god, drawn within the lower part.
void SummoningPicture(ZVObjectBase* self, ZVObjectBase* other);

// The god cards' button (its label at the bottom of the card) and its "continue", which hands the
// run's god to the run screen and removes the card; the dormant god's card shares them.
void GodCardButton(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& label);
void GodCardContinue(ZVObjectBase* self, ZVObjectBase* other);
