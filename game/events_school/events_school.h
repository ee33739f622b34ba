// The event cards of the school and hospital decks: each card's Create is made from its row of
// school_hospital_cards.tsv; its press, and the scenes of the cards that have one, are the files
// beside it, on the event engine's scripts and the services the cards call.
#pragma once

#include "game/eventengine/event_cards.h"
#include "game/events_school/events_school_list.h"
#include "game/game.h"
#include "game/tables/card_objects.gen.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_events_school)
