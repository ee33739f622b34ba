// The title menu `omenu_front` (object 189): its events, the version line, the developer panel
// and the text-table viewer; the menu's one-shot curtain `o_curtain_menu` (object 506).
#pragma once

#include "game/frontmenu/frontmenu_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_frontmenu)

// The text-table viewer, which the menu's Draw event runs last while `testing_lines` is true.
void OmenuTextViewer(ZVObjectBase* self, ZVObjectBase* other);
