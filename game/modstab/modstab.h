// The title menu's mods tab: the list of the custom folder's files, the pack buttons that switch
// the folder, the per-location counts, the custom-only switch, the row details and the previews.
#pragma once

#include "game/game.h"
#include "game/modstab/modstab_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_modstab)

// The mods tab's counts text: each location's custom events (with its custom enemies after " (+")
// and each old god's custom events, from the custom-content lists as they are now.
ZVRValue ModCounts(ZVObjectBase* self, ZVObjectBase* other);

// The reward piece of an outcome kind and its amount (a text) as the previews write it, without
// its closing ")": "#(+2 STAMINA", "#(-1 REASON", "#(+3% DOOM", "#(+CURSE"; the second line of a
// result (`extra`) as " / -1 REASON". Empty for a kind it does not show.
ZVRValue RewardPiece(const ZVRValue& word, const ZVRValue& number, bool extra);

// The preview pages (`mod_preview` 2 and 1): the custom enemy file and the custom event file that
// the list's row opened, with the event's outcome buttons; "back" returns to the list.
void EnemyPreview(ZVObjectBase* self, ZVObjectBase* other);
void EventPreview(ZVObjectBase* self, ZVObjectBase* other);
