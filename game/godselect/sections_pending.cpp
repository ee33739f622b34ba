// The parts of the old-god screen that are still to come.
#include "game/godselect/godselect.h"

// Minimal form: the lower part of the god page draws nothing and offers no god button yet.
void GodPageLower(ZVObjectBase*, ZVObjectBase*, const ZVRValue&) {}
