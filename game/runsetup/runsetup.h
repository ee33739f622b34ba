// The new-run setup screen `o_loading` (object 191): its events, and its four pages, which its
// Draw event runs by `state`.
#pragma once

#include "game/game.h"
#include "game/runsetup/runsetup_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_runsetup)

// The pages, run by the Draw event with the screen as self.
void SetupDisplayPage(ZVObjectBase* self, ZVObjectBase* other);
void SetupNewspaperPage(ZVObjectBase* self, ZVObjectBase* other);
void SetupRulesPanel(ZVObjectBase* self, ZVObjectBase* other);
void SetupContentPackPage(ZVObjectBase* self, ZVObjectBase* other);
void SetupSeedWordPage(ZVObjectBase* self, ZVObjectBase* other);

// The screen's music once the display page is behind it: the title music silenced, sound 57
// looped at the music volume and pitch 0.6.
void SetupMusicOn(ZVObjectBase* self, ZVObjectBase* other);
// Four curtain pieces at the screen's corners, over everything.
void SetupCornerCurtains(ZVObjectBase* self, ZVObjectBase* other);
