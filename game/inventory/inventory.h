// The inventory: the rows of the run screen's lists (an item row per item carried) and the options
// of the open cards.
#pragma once

#include "game/game.h"
#include "game/inventory/inventory_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_inventory)

// One counter of a carried item: while the row's name is element 0 of the text record `key`, the
// global `counter` moves by `step` (1 when the item is gained, -1 when it is lost).
void ItemCounterRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& step, const SZVVar& key,
                    const SZVVar& counter);
// The name under which a spell row opens the spell card instance `card` ("" for a card it has no
// row for).
ZVRValue SpellCardName(ZVObjectBase* self, ZVObjectBase* other, ZVObjectBase* card);
// One spell card of a spell row: while the row's name is element 0 of `key`, the card `object`
// opens (through smallcard_spellshow with the spell's `number` when it is above 0).
void SpellCardRow(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& key, int32_t object, int32_t number);
// The nicotine rules every status and perk row runs each step: with no cigarettes left the rush
// ends in withdrawal, with cigarettes again the withdrawal ends in a rush.
void NicotineRules(ZVObjectBase* self, ZVObjectBase* other);
// The set-up the status and perk rows share: one slot lower when another row of `object` stands at
// the row's place, the start effects' and the stacking's alarms, the row's defaults, and the run
// screen switched to the row's `tab` with its curtain replayed.
void RowSetUp(ZVObjectBase* self, ZVObjectBase* other, int32_t object, int32_t start, int32_t stacking,
              const ZVRValue& tab);
