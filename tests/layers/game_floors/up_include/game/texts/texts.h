// A folder of the same floor, which includes no folder back.
#pragma once

#include "game/game.h"
