// The school mystery's own screen q007_map: the frame of its events (school_screen.cpp), the
// option buttons' script (school_actions.cpp), the locker room and the peek view
// (school_views.cpp), the ring dials and the ritual (school_ritual.cpp) and the two last stages
// (school_last_stage.cpp).
#pragma once

#include "game/game.h"
#include "game/scenes_school/scenes_school_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_scenes_school)

namespace school {

// Sprites of the screen: the full-screen frame, the scene, the inset with the ring dials, the
// locker room, and the symbols of the last stage.
constexpr int32_t kFrame = 191;
constexpr int32_t kScene = 192;
constexpr int32_t kInset = 194;
constexpr int32_t kLockers = 196;
constexpr int32_t kSymbols = 25;
// Where the scene and the inset stand (before the shake).
constexpr double kSceneX = 260;
constexpr double kInsetX = 417, kInsetY = 52;
// The body texts' line: 55 and the Draw event's offset of -2.
constexpr double kBodyY = 53;

// Entry k of the school's texts on the text holder (trn_mystery07), of its titles and clue texts
// (trnsl_mystery07), and the storage button's hover text.
ZVRValue Text(int k);
ZVRValue Title(int k);
ZVRValue StorageHover();
// A sprite frame at (x, y) moved by the screen's shake, at scale 1, white and opaque.
void Shaken(ZVObjectBase* self, int32_t sprite, const ZVRValue& frame, double x, double y);
// The scene's frame of the town, with the burned town's overlay on it once the town has burned.
void TownScene(ZVObjectBase* self, int32_t frame);
// The inset with its two ring dials on it.
void DialBoard(ZVObjectBase* self);
// A title, a body text and the hover line of the option bar (the line drawn wrapped or plain).
void DrawTitle(ZVObjectBase* self, ZVObjectBase* other, double x, const ZVRValue& text);
void DrawBody(ZVObjectBase* self, ZVObjectBase* other, double x, const ZVRValue& text);
void DrawHover(ZVObjectBase* self, ZVObjectBase* other, bool wrapped);
// Whether the raw mouse stands strictly inside a rectangle (the pointer alone, no gamepad).
bool MouseInside(ZVObjectBase* self, double x1, double y1, double x2, double y2);

// An option of the bar through mystery_07_scripts, on the rectangle (x1, y1, x2, y2).
enum class Option { kStorage, kLockers, kRitualNotReady, kExplore, kPeek };
void OptionButton(ZVObjectBase* self, ZVObjectBase* other, Option option, double x1, double y1, double x2,
                  double y2);

// The stages' blocks of the Draw event.
void StagesOneToThree(ZVObjectBase* self, ZVObjectBase* other);
void RitualStages(ZVObjectBase* self, ZVObjectBase* other);
void LastStage(ZVObjectBase* self, ZVObjectBase* other);
void LockerRoom(ZVObjectBase* self, ZVObjectBase* other, bool noItemCard);
void PeekView(ZVObjectBase* self, ZVObjectBase* other);

}  // namespace school
