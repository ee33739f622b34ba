// The vigil of mystery 18 on its mansion map q018_map: the map's events (vigil_screen.cpp), the
// room pictures, panel texts and title bar (vigil_drawing.cpp), the texts of the rooms, the
// corridor and the family members (vigil_texts.cpp), and the button bar with everything its
// buttons do (vigil_actions.cpp: the four action slots, the room moves, the hover texts and
// "explore"), and the five script files that the map calls them by (vigil_scripts.cpp).
#pragma once

#include "game/game.h"
#include "game/scenes_vigil/scenes_vigil_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_scenes_vigil)

namespace vigil {

// The screen's size, and where the button bar's two rows stand.
constexpr double kWidth = 512, kHeight = 288;
constexpr double kTopRow = 246, kTopRowEnd = 263, kBottomRow = 265, kBottomRowEnd = 282;
// The vigil's last stage, and the stages the texts know (the time of night has ten).
constexpr int kLastStage = 8;
constexpr int kStages = 10;

// The rooms, by the value of `my_location`.
enum Room { kFirstRoom, kUncle, kCorridor, kCellar, kStudy };

// Entry k of the vigil's texts on the text holder (trn_mystery18).
ZVRValue Text(int k);
// The stage the run's mystery_timer holds, or -1 for a value that is no stage of the vigil.
int Stage();

// Action slot k (1 to 4) of a room's table (i1con to i4con): its icon frame (0 none) and label.
void Slot(ZVObjectBase* self, const SZVVar& table, int k, int icon, const ZVRValue& label);

// The room's two picture layers with the fade-in between them (sq18_basicdraw), the two text
// blocks of its panel (sq18_textdraw) and the frame with its title on top (sq18_overlay).
void BasicDraw(ZVObjectBase* self, ZVObjectBase* other, int back, int front);
void TextDraw(ZVObjectBase* self, ZVObjectBase* other, double x, const ZVRValue& upper,
              const ZVRValue& lower);
void Overlay(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& title);
// The fade-in tile over the whole screen while `fade` is below 11.
void FadeTile(ZVObjectBase* self, ZVObjectBase* other);
// Every text of the screen, for the stage the run holds (sq18_basetext).
void BaseText(ZVObjectBase* self, ZVObjectBase* other);
// The button bar in `layout` 0 (the wide rooms) or 1 (the narrow ones) and its presses
// (sq18_actions); once per frame from the Draw event.
void Actions(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& layout);

}  // namespace vigil
