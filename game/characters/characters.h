// The playable investigators: the roster of the sixteen built-in investigators and the outfit
// achievement check.
#pragma once

#include "game/characters/characters_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_characters)

// The built-in investigators a random roll draws from, as a new list: 0 to 4, and those their
// unlocks (or the developer switch) open; quick play also draws 13.
ZVRValue CharacterPool(ZVObjectBase* self, ZVObjectBase* other, bool quick);

// The ritual's gift for a follower sacrificed: one of five stats, chosen at random into `roll`, up by 1.
void RitualStatGift(ZVObjectBase* self, ZVObjectBase* other);

// One row of the ally queue: when `entry` is element 0 of `record`, the ally of card object
// `object` is given and the queue moves on by one.
void QueuedAllyRow(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& entry, const SZVVar& record,
                   int32_t object);
