// Falling rain over a screen 512 pixels wide: the drops of the caller's `rainlist`, topped up to
// its `max_raindrops`, each closing in on its landing point as its life runs down (scrRain draws
// it over 288 pixels of height).
#pragma once

#include "game/game.h"

namespace drawing {

// Moves, thins and draws the caller's drops over an area 512 pixels wide and `height` high.
void RainOver(ZVObjectBase* self, ZVObjectBase* other, double height);

}  // namespace drawing
