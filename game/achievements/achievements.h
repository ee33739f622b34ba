// The achievements: granting one during play, and the codes that unlocks are guarded by.
#pragma once

#include "game/achievements/achievements_list.h"
#include "game/achievements/unlock_codes.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_achievements)

// Whether achievement cell (row, column) holds its unlock code.
bool AchievementEarned(int row, int column);
