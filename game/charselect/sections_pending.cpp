// The sections of the character page that are still to come.
#include "game/charselect/charselect.h"

// Minimal form: the trade-show layout draws nothing yet.
void TradeShowLayout(ZVObjectBase*, ZVObjectBase*, const CharacterPageFrame&) {}

// Minimal form: the challenge page draws nothing yet.
void ChallengePage(ZVObjectBase*, ZVObjectBase*, const CharacterPageFrame&) {}
