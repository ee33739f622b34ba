// The game timer: in the new runtime it sets the frame rate instead of the room speed. It starts
// with frame rate 0; the game-data header gives it the game's speed.
#pragma once

#include "runner/core/timing_source.h"

extern CTimingSource g_GameTimer;
