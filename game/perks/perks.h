// The perks: the investigator-dependent part of the run's perk offer list (script_checkperks).
#pragma once

#include "game/game.h"
#include "game/perks/perks_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_perks)

// A perk card's Create: its number (its element of trnsl_upgrade and trnsl_upgrade_name) and its art.
void PerkCardCreate(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& number, const ZVRValue& art);
// The face of a perk shown on its own, with its hide button.
void PerkCardDraw(ZVObjectBase* self, ZVObjectBase* other);
