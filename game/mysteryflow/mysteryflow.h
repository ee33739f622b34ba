// The mystery flow: the step records and step tables, the mystery start and its descriptors, the
// side quest, the doom counter, the climax cards' frame, the end-of-mystery rewards, the curtains,
// the mystery board's scripts, the map label and town actions, the weather, the apartment's
// furnishing and the search screens of three mysteries.
#pragma once

#include <array>

#include "game/game.h"
#include "game/mysteryflow/mysteryflow_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_mysteryflow)

namespace mysteryflow {

// The board's view of one of the 22 scripted mysteries (numbers 0 to 21): the text record on the
// text holder whose element 0 is its name, how many endings it has, and its controller.
struct Mystery {
    const SZVVar* name;
    int endings;
    int32_t controller;
};
extern const std::array<Mystery, 22> kMysteries;

// The mystery number a value names: a whole number from 0 to 21, or a text that reads as one (as a
// restored run's board keys hold them), else -1 (a restored run's board key may hold anything).
int MysteryNumber(const RValue& value);

// Element 0 of the mystery's name record on the text holder.
ZVRValue MysteryName(int number);

// A step table's row (the step table's rows call it; see scenarios.tsv): the step record of
// `step` at `location`, its two notebook texts (an index into the text record `book`, or a text
// used as it stands) and the two picture frames.
void ScenarioStep(ZVObjectBase* self, ZVObjectBase* other, double step, const ZVRValue& location,
                  const SZVVar& book, const ZVRValue& textA, const ZVRValue& textB, double back,
                  double frame);
// A row whose notebook texts are given as they stand.
void ScenarioTextStep(ZVObjectBase* self, ZVObjectBase* other, double step, const ZVRValue& location,
                      const ZVRValue& textA, const ZVRValue& textB, double back, double frame);

}  // namespace mysteryflow
