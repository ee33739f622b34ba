// The event cards of the village and mansion decks and of the lighthouse climb: each card's Create
// is made from its row of village_mansion_lighthouse_cards.tsv; its press, and the scenes of the
// cards that have one, are the files beside it, on the event engine's scripts and the services the
// cards call.
#pragma once

#include "game/eventengine/event_cards.h"
#include "game/events_village/events_village_list.h"
#include "game/game.h"
#include "game/tables/card_objects.gen.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_events_village)
