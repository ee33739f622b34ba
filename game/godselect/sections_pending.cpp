// The parts of the old-god screen that are still to come.
#include "game/godselect/godselect.h"

// Minimal form: the summoning picture (sigil, candles, line figure, rippling god) is not drawn yet.
void SummoningPicture(ZVObjectBase*, ZVObjectBase*) {}
