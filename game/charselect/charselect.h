// The character selection screen (cardgod_character): the investigator, the background and the
// run options of a new run. Its Draw event's frame lives in character_screen.cpp; each section of
// the page is a function of its own file, called by the frame with what the prologue worked out.
#pragma once

#include "game/charselect/charselect_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_charselect)

// What the Draw event's prologue works out every frame for the page's sections.
struct CharacterPageFrame {
    // Whether the tester switch is on (or the developer switch).
    bool tester = false;
    // LOC_ui rows 76, 103, 105 to 109 and 111 to 120 by row number, and row 105 once more for the
    // challenge page.
    ZVRValue ui[121];
    ZVRValue challengeTitle;
    // The investigators beyond the first six, by button number (char06 to char14): unlocked.
    bool characterOpen[15] = {};
};

// The hand-over to the old-god screen: the title music stops, the start sound and a curtain come,
// this screen goes and the old-god screen opens.
void HandOverToOldGods(ZVObjectBase* self, ZVObjectBase* other);

// The sections of the page, in the frame's order; each draws its buttons and acts on its presses.
void CharacterPickers(ZVObjectBase* self, ZVObjectBase* other, const CharacterPageFrame& frame);
void CharacterSheet(ZVObjectBase* self, ZVObjectBase* other, const CharacterPageFrame& frame);
void TradeShowLayout(ZVObjectBase* self, ZVObjectBase* other, const CharacterPageFrame& frame);
void RunOptionButtons(ZVObjectBase* self, ZVObjectBase* other, const CharacterPageFrame& frame);
void RandomRollAndStart(ZVObjectBase* self, ZVObjectBase* other, const CharacterPageFrame& frame);
void ChallengePage(ZVObjectBase* self, ZVObjectBase* other, const CharacterPageFrame& frame);
