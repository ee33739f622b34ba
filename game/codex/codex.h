// The codex: the end of a run's bookkeeping (`endgame_check` and its five passes), the start-up
// counts of the galleries and achievements (`achievement_init`) and the progress reset. A codex
// cell holds "", the seen mark "yes" or its entry's unlock code (game/achievements/unlock_codes.h);
// only the bookkeeping turns "yes" into the code, and only a cell equal to its own code counts.
#pragma once

#include "game/achievements/unlock_codes.h"
#include "game/codex/codex_list.h"
#include "game/game.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_codex)

namespace codex {

// The mystery-ending flags that the bookkeeping records: the first 67 of the save layout's flag
// list (janitor_a to velda_b; velda_c is read and reset but never recorded).
constexpr int kRecordedFlags = 67;

// One mystery's row of the endings' gallery (mystery number minus one): its first flag in the save
// layout's flag list, how many flags it compares, and whose markers it uses (the velda mystery
// takes the teacher mystery's).
struct MysteryRow {
    int firstFlag, flags, markerRow;
};
extern const MysteryRow kMysteryRows[22];

// The unlock code of flag f of the save layout's flag list (f below kRecordedFlags).
unlock_codes::Code MysteryFlagCode(int f);

// A codex key: the entry's number as three digits ("001").
ZVRValue ThreeDigits(int n);

}  // namespace codex

// One entry of the start-up check: codexb_check or codex_check with the entry's number, key, code
// and text array on the text holder.
void EnemyCodexEntry(ZVObjectBase* self, ZVObjectBase* other, int32_t number, const SZVVar& texts);
void EventCodexEntry(ZVObjectBase* self, ZVObjectBase* other, int32_t number, const SZVVar& texts);
