// The run screen's tab sections, each drawn by the frame while `tab` names it, and the character
// sheet's elements that the sheet tabs share.
#pragma once

#include "game/runscreen/runscreen.h"

namespace runscreen {
// The sheet's backdrop: the tab's first frame of `sprite`, the curtain, its second frame, and on
// the hardest difficulty the overlay; then the faith panel.
void SheetBackdrop(ZVObjectBase* self, ZVObjectBase* other, int32_t sprite, int32_t under, int32_t over);
// The sheet's title at height y.
void SheetTitle(ZVObjectBase* self, ZVObjectBase* other, int32_t y);
// The two stat labels; `white` first sets the white font 2 (and its line separation).
void SheetLabels(ZVObjectBase* self, ZVObjectBase* other, bool white);
void SheetValues(ZVObjectBase* self, ZVObjectBase* other);
void SheetAttributes(ZVObjectBase* self, ZVObjectBase* other);
// The ritual in force (or the no-ritual text) at height y.
void RitualLine(ZVObjectBase* self, ZVObjectBase* other, int32_t y);
// The four buttons over the basic panel's figures, from x1 `left`.
void BasicPanelButtons(ZVObjectBase* self, ZVObjectBase* other, int32_t left, int32_t gx, int32_t gy);

void ItemsTab(ZVObjectBase* self, ZVObjectBase* other, int32_t gx, int32_t gy);
void SpellsTab(ZVObjectBase* self, ZVObjectBase* other, int32_t gx, int32_t gy);
void StatusTab(ZVObjectBase* self, ZVObjectBase* other);
void AlliesTab(ZVObjectBase* self, ZVObjectBase* other);
void TownTab(ZVObjectBase* self, ZVObjectBase* other);
void OldGodTab(ZVObjectBase* self, ZVObjectBase* other);
void GameTab(ZVObjectBase* self, ZVObjectBase* other);
void OptionsTab(ZVObjectBase* self, ZVObjectBase* other);
}  // namespace runscreen
