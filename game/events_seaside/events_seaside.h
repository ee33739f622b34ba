// The event cards of the forest and seaside decks: each card's Create is made from its row of
// forest_seaside_cards.tsv; its press is written by hand in the files beside it, on the event
// engine's scripts and the services the cards call.
#pragma once

#include "game/eventengine/event_cards.h"
#include "game/events_seaside/events_seaside_list.h"
#include "game/game.h"
#include "game/tables/card_objects.gen.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_events_seaside)
