// The item card objects (`itm_...`, children of `o_item`): each one's Create hands its item's
// constants to the card initialisers. Most are rows of item_cards.tsv, made through
// ItemCardCreate.
#pragma once

#include "game/game.h"
#include "game/itemcards/itemcards_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_itemcards)

// The common Create of an item card: its item number, text record on the text holder, picture,
// action set, art word, equipment slot letter and weight word.
void ItemCardCreate(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& number, const SZVVar& record,
                    const ZVRValue& picture, const ZVRValue& actions, const ZVRValue& art,
                    const ZVRValue& slot, const ZVRValue& weight);
