// The event cards of the school and hospital decks: each card's Create is made from its row of
// school_hospital_cards.tsv; its press, and the scenes of the cards that have one, are the files
// beside it, on the event engine's scripts and the services the cards call.
#pragma once

#include "game/cardhelpers/cardhelpers.h"
#include "game/cards/cards.h"
#include "game/drawing/drawing.h"
#include "game/eventengine/event_cards.h"
#include "game/events_school/events_school_list.h"
#include "game/game.h"
#include "game/mysterycontrollers/mysterycontrollers.h"
#include "game/pointer/pointer.h"
#include "game/standins/standins.h"
#include "game/startup/startup.h"
#include "game/tables/card_objects.gen.h"
#include "game/texts/texts.h"
#include "game/utilities/utilities.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_events_school)
