// A utility that reaches up into the fights: the only fault of this tree.
#include "game/combat/combat.h"
#include "game/game.h"
#include "game/texts/texts.h"
#include "game/utilities/utilities.h"
