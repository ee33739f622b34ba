// The game's boot: the boot objects and the start-up rooms.
#pragma once

#include "game/boot/boot_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_boot)

// The content markers that the boot writes into cells 1, 3, 4, 6 and 7 of `tebrakol`; every
// screen that reads a cell compares it with the same value.
namespace content_markers {
constexpr int32_t kMysteryGroup = 418027;    // cell 1: a group of mysteries joins the run
constexpr int32_t kCell3 = 530914;           // cell 3
constexpr int32_t kStatusesSpells = 672105;  // cell 4: a group of statuses and spells
constexpr int32_t kCell6 = 781346;           // cell 6
constexpr int32_t kVersionText = 905263;     // cell 7: the front menu's version text
}  // namespace content_markers

// The language folder that `language` selects; null for a value outside 0 to 7.
const char* LanguageFolder(const ZVRValue& language);
