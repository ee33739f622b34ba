// The lighthouse: its screen `o_lighthouse` (the outside view and the door with the five key
// slots), the interior `card_lighthouseinterior` at the foot of the climb, and the ending scene
// `card_lighthouseending` at its top.
#pragma once

#include "game/game.h"
#include "game/lighthouse/lighthouse_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_lighthouse)

// One achievement of the top of the lighthouse (a row of ending_achievements.tsv): granted while
// the global `record` equals `wanted` (is above it where `above` holds) and its cell is empty.
void EndingAchievementRow(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& record, bool above,
                          double wanted, int row, int column);

// One case of the ending scene's pictures (rows of ending_pictures.tsv): the portrait frame for
// the investigator's portrait, the sigil, candles and offering for the run's old god.
void EndingPortraitRow(ZVObjectBase* self, ZVObjectBase* other, int portrait, int frame);
void EndingOfferingRow(ZVObjectBase* self, ZVObjectBase* other, int god, int sigil, int candle, int item);

namespace lighthouse {
// The objects the lighthouse hands over to, by index.
inline constexpr int32_t kInterior = 237;
inline constexpr int32_t kEnding = 238;
inline constexpr int32_t kGoodEnding = 494;
// The text holder's array of the interior and the ending scene.
inline ZVRValue Text(int entry) {
    return ZVAt(game_objects::_transl, g_VAR_trnsl_lighthouse)[entry];
}
}  // namespace lighthouse
