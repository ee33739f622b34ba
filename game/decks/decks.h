// The decks: the run's event, enemy, old-god and typed card decks, built at every run start, and
// the merge of custom lists into a deck.
#pragma once

#include "game/decks/decks_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_decks)

#include <initializer_list>

// A card of a deck and what lets it in: achievement cell (row, column) holding its unlock code
// (row -1: always in), the unlockables switch on, cell 6 of the build markers set.
struct GatedCard {
    int32_t object;
    int row = -1;
    int column = 0;
    bool needs_switch = false;
    bool needs_marker6 = false;
};
constexpr bool kUnlockablesSwitch = true;
constexpr bool kBuildMarker6 = true;

// A new list in the caller's `deck` with the cards let in, in their order, shuffled unless told not.
//> <deck> = ds_list_create();
//> ds_list_add(<deck>, <card>);  // each card the caller names that no unlock gates, in order
//> if (global.achiev[r][c] == <its unlock code> && unlockables == true) ds_list_add(<deck>, <card>);
//> ds_list_shuffle(<deck>);
void GatedDeck(ZVObjectBase* self, ZVObjectBase* other, SZVVar& deck, std::initializer_list<GatedCard> cards,
               bool unlockables, bool shuffle = true);

// The run's own lists (its decks, pools and tables, made when a run is built and held by the
// instance that builds them): RunList makes one for `self` and notes it with its holder in
// global.run_lists and global.run_list_holders; FreeRunLists, when the next run is built,
// destroys every noted list whose holder has gone (the run-state object of an ended run, an
// apartment card left), which nothing else can reach any more.
ZVRValue RunList(ZVObjectBase* self, ZVObjectBase* other);
void FreeRunLists(ZVObjectBase* self, ZVObjectBase* other);
