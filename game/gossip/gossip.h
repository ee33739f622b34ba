// The gossip card's talk scripts (`gossip_recruit`, `gossip_force`, `gossip_info`,
// `gossip_story`), called by the card with the slot 0 to 3 of the student talked to.
#pragma once

#include "game/game.h"
#include "game/gossip/gossip_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_gossip)
