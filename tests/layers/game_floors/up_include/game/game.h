// What every source includes: it stands on the lowest floor.
#pragma once

#include "game/tables/game_scripts.gen.h"
