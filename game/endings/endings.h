// The ending screens: the card that closes a run (its set-up `ending_init`, its wait, jingle and
// button), every ending object's Create, and the end-of-run summary `endscreen_draw`.
#pragma once

#include "game/endings/endings_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_endings)

// An ending's Create after `ending_init` (the roster's rows, ending_roster.tsv):
//   sound        the jingle `ending_init` takes
//   cause        the `death_screen` it sets, or -1 to leave it
//   art          `text_art`, the frame of its own sprite drawn as the picture
//   top          the row of `transl_endingtext` its top text is; the bottom text the next row
//   ending       its cell of `ending` (1 to 21), or 0 for none
//   row, column  its achievement cell, or row 0 for none
//   announced    true: the achievement is granted through achievement_unlock (which logs it)
void EndingCreate(ZVObjectBase* self, ZVObjectBase* other, double sound, double cause, double art, double top,
                  double ending, double row, double column, bool announced);
// The Draw of an ending that shows the standard card (its top text 640 wide, no demo return).
void EndingCardDraw(ZVObjectBase* self, ZVObjectBase* other);

namespace endings {
// Write "yes" into a progress cell that holds the empty text (an achievement cell, an ending's
// cell); a cell holding anything else (an earlier "yes", its unlock code) keeps it.
void GrantAchievement(int row, int column);
void GrantEnding(int ending);
// The ending card's drawing and its button, shared by every ending object; `topWidth` the wrap
// width of the top text; `demoAware` the variant that leaves for the title in the demo build;
// `armed` offers the button from the first frame instead of once `timer` is 0.
void DrawEndingCard(ZVObjectBase* self, ZVObjectBase* other, int topWidth, bool demoAware, bool armed);
// The hand-over: the summary shows, the card goes, the end-of-run bookkeeping runs once per run
// screen.
void HandOver(ZVObjectBase* self, ZVObjectBase* other);
}  // namespace endings
