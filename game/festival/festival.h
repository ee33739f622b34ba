// The village festival's mystery: its map q010_map (night stages, festival grounds, the hours
// before sunrise), its scenes (inn, hot spring, factory, factory morning), its climax screens, the
// student recruitment, and the solved screen's events that every mystery's solved screen inherits
// from `q010_END`.
#pragma once

#include "game/festival/festival_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_festival)

namespace festival {
// The trade-show demo's close of a screen that ends it: the press acknowledged, all sound
// stopped, and the menu room (or, in developer mode on the desktop, a restart of the game).
void LeaveDemo(ZVObjectBase* self, ZVObjectBase* other);

// The language whose log lines put the word before the signed amount.
constexpr int32_t kJapanese = 1;

// A rectangle on the screen, (x1, y1)-(x2, y2).
struct Rect {
    double x1, y1, x2, y2;
};

// Element k of the festival's texts (`trn_mystery10`) and of the stat words (`transl_stats`).
ZVRValue Festival(int32_t k);
ZVRValue Stat(int32_t k);

// The log line of a rest that gave `stamina` and `reason`, in the word order of `japanese`.
void RestLog(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& stamina, const ZVRValue& reason,
             bool japanese);
// The festival's doom price (`mystery_trigger`[5]) paid: its log line `lead` + " (+" + price +
// `spacer` + "% " + `word` + ")" (in Japanese, where `japaneseOrder`, the word of row 91 of
// LOC_add before the amount), the doom added, and the price raised by 1 for the next payment.
void PayDoomPrice(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& lead, const ZVRValue& word,
                  const ZVRValue& spacer, bool japaneseOrder);
}  // namespace festival
