// Leads into the cycle without lying on it.
#include "game/texts/texts.h"
