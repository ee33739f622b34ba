// The options screens and their parts that other screens use: the title menu's options tab, the
// setting steppers, the version label, and the run set-up pickers of the character and old-god
// selection screens.
#pragma once

#include "game/game.h"
#include "game/options/options_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_options)

// Writes the caller's `difficulty_back` and `difficulty_backtext` for the difficulty
// `global.difficulty` holds (0 to 4), with `rule` as the separating line.
void DifficultyTexts(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& rule);
