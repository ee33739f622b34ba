// Closes the cycle: texts -> pointer -> drawing -> texts.
#include "game/texts/texts.h"
