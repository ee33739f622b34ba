// A new folder that no one has given a floor.
#include "game/texts/texts.h"
