// The title menu's extras screen (option_tab_achievements): one call per frame draws its page and
// handles the page's buttons, with the menu as self; `subtab` names the page.
#pragma once

#include "game/codex/codex.h"
#include "game/extras/extras_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_extras)

// The pages, each run while `subtab` names it.
void Extras_Overview(ZVObjectBase* self, ZVObjectBase* other);
void Extras_Credits(ZVObjectBase* self, ZVObjectBase* other);
void Extras_Endings(ZVObjectBase* self, ZVObjectBase* other);
void Extras_EnemyGallery(ZVObjectBase* self, ZVObjectBase* other);
void Extras_EventGallery(ZVObjectBase* self, ZVObjectBase* other);
void Extras_Mysteries(ZVObjectBase* self, ZVObjectBase* other);
void Extras_Achievements(ZVObjectBase* self, ZVObjectBase* other);

// One achievement of the list (achievement_list.tsv): while it is the selected one, its title,
// condition and reward block go to achievement_display; row 11 only with the content update.
struct AchievementRow {
    int32_t row, column;
    bool titleHeld;
    const SZVVar& title;
    int32_t titleAt;
    bool conditionHeld;
    const SZVVar& condition;
    int32_t conditionAt;
    bool rewardHeld;
    const SZVVar& reward;
    int32_t rewardAt;
    const ZVRValue& letter;
    int32_t kind;
};
void AchievementEntry(ZVObjectBase* self, ZVObjectBase* other, const AchievementRow& entry);

// Shared by the pages: a frame of the menu's own sprite at (0, 0); whether `thing_pressed` is id;
// a text from an interface grid.
void Extras_Background(ZVObjectBase* self, int frame);
bool Extras_Pressed(ZVObjectBase* self, const ZVRValue& id);
ZVRValue Extras_Text(ZVObjectBase* self, ZVObjectBase* other, int row, const ZVRValue& grid);
// The label of the return button of the pages but the overview: row 393 at (x, y), wrapped at 66.
void Extras_ReturnLabel(ZVObjectBase* self, ZVObjectBase* other, int x, const ZVRValue& y);
// The return button of the credits and the galleries: its label, "back" at (461, 270, 482, 292) and,
// when pressed, `thing` and the overview; true when it was pressed.
bool Extras_ReturnButton(ZVObjectBase* self, ZVObjectBase* other);
