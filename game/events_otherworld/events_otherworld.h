// The old gods' decks' event cards, the global deck's, the otherworld's and the mysteries' own
// events: each card's Create is made from its row of otherworld_global_cards.tsv; its press, the
// otherworld's screen and the own set-up of the cards that have one are the files beside it, on
// the event engine's scripts and the services the cards call.
#pragma once

#include "game/eventengine/event_cards.h"
#include "game/events_otherworld/events_otherworld_list.h"
#include "game/game.h"
#include "game/tables/card_objects.gen.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_events_otherworld)

// The press of a card whose single button already carries a continue label: the press counts and
// hits the button.
bool SingleButtonPressed(ZVObjectBase* self, ZVObjectBase* other);
// The press of a card whose one button first carries its own option (`label`, a row of its record)
// and then the continue label: true for the option's press; a later press has continued.
bool OwnOptionPressed(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& label);
