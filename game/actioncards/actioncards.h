// The town's location action cards: the frame they share (the jitter alarm, the fade, slide and
// click bookkeeping of each step) and the members: the rest at home, the preparation, the library,
// the police station, the monument, the witch tree, the neighbour, the school roof, the eye
// scene and the gossip spot.
#pragma once

#include "game/actioncards/actioncards_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_actioncards)

namespace actioncards {
// The objects the cards create besides the curtains, by index.
inline constexpr int32_t kItemPanel = 212;
inline constexpr int32_t kSpellPanel = 214;
inline constexpr int32_t kStatusPanel = 215;

// Element `entry` of the text holder's array `array`.
inline ZVRValue Text(const SZVVar& array, int entry) {
    return ZVAt(game_objects::_transl, array)[entry];
}
// The shared Alarm 0: the jitter that new_card set ends.
void StopJitter(ZVObjectBase* self);
// The shared Step: the fade in (and out once `death` is set, the card gone below 0.1), the
// animation phase by `sinus_step`, the click latch; `slides` adds the slide and typewriter count
// of the cards that have them.
void FrameStep(ZVObjectBase* self, ZVObjectBase* other, double sinusStep, bool slides);
}  // namespace actioncards
