// Emptying the unlock records of save.ovk: the extras screen's progress reset (scr_resetprogress)
// and the smaller writer of the same kind that nothing offers (set_achievement). Both write the
// empty text into their keys; the tables in memory take it at the next load.
#include <string>

#include "game/codex/codex.h"
#include "game/save/save.h"

namespace {
ZVLiteral L_achievement("achievement");
ZVLiteral L_enemies("enemies");

// A mystery's ending flags, "<prefix>_a" on: how many letters the reset empties and how many the
// smaller writer does (janitor_e, botany and bulletin are not among the latter's).
struct FlagFamily {
    const char* prefix;
    int resetLetters, writerLetters;
};
constexpr FlagFamily kFlagFamilies[22] = {
    {"janitor", 5, 4},  {"forest", 3, 3}, {"abnormal", 3, 3}, {"coma", 3, 3},    {"household", 3, 3},
    {"sailor", 3, 3},   {"school", 4, 4}, {"hospital", 3, 3}, {"crimson", 3, 3}, {"festival", 3, 3},
    {"painting", 3, 3}, {"eels", 3, 3},   {"seaside", 3, 3},  {"nails", 3, 3},   {"ramen", 3, 3},
    {"pax", 3, 3},      {"pax02", 3, 3},  {"pax03", 3, 3},    {"botany", 4, 0},  {"bulletin", 3, 0},
    {"teacher", 2, 2},  {"velda", 3, 3},
};

// The reset keeps "098" to "100" of the enemies: the gallery's total is 97.
constexpr int kResetEnemies = 97;
// It writes the event keys up to "200", past the 180 the full save keeps.
constexpr int kResetEvents = 200;
// The smaller writer's enemy and event keys.
constexpr int kWriterEnemies = 60;
constexpr int kWriterEvents = 120;

void Empty(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& section, const std::string& key) {
    FUNC(ini_write_string, section, ZVString(key.c_str()), L_empty);
}
void EmptyFlags(ZVObjectBase* self, ZVObjectBase* other, bool reset) {
    for (const FlagFamily& family : kFlagFamilies) {
        const int letters = reset ? family.resetLetters : family.writerLetters;
        for (int k = 0; k < letters; ++k)
            Empty(self, other, L_mysteries, std::string(family.prefix) + "_" + static_cast<char>('a' + k));
    }
}
void EmptyCells(ZVObjectBase* self, ZVObjectBase* other, int firstRow, int lastRow, int firstColumn,
                int lastColumn) {
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column)
            Empty(self, other, L_achievement, std::to_string(row) + "," + std::to_string(column));
    }
}
void EmptyCodex(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& section, int last) {
    for (int n = 1; n <= last; ++n) Empty(self, other, section, ZVText(codex::ThreeDigits(n)));
}
}  // namespace

//> function scr_resetprogress() {
//>     if (global.target_platform == 1) { <a save group and buffer; ini_open_from_string(<the console's save text>)> }
//>     if (global.target_platform == 0) scr_openini("save.ovk");
//>     ini_write_string("mysteries", <flag>, "");  // janitor_a to velda_c, each family's letters in order
//>     ini_write_string("achievement", <r,c>, "");  // rows 1 to 8 columns 0 to 8, rows 9 and 10 columns 1 to 8, 12,1, row 11 columns 1 to 8
//>     ini_write_string("enemies", <n as 001>, "");  // 1 to 97
//>     ini_write_string("events", <n as 001>, "");  // 1 to 200
//>     ini_write_string("achievement", <k>, "");  // endings 1 to 21
//>     if (global.target_platform == 1) <close it into the buffer and save it asynchronously>;
//>     if (global.target_platform == 0) { ini_close(); game_restart(); }
//> }
// The console starts from its last save text (not the empty text), so that the settings, the old
// gods' gallery and a saved run survive the reset there as they do on the desktop.
ZVRValue& vql_Script_scr_resetprogress(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    const ZVRValue consoleText =
        ZVBool(FUNC(variable_global_exists, L_save_text)) ? ZVRValue(GVAR(save_text)) : ZVRValue(L_empty);
    if (!save_file::OpenForWriting(self, other, consoleText)) return result;
    EmptyFlags(self, other, true);
    EmptyCells(self, other, 1, 8, 0, 8);
    EmptyCells(self, other, 9, 10, 1, 8);
    EmptyCells(self, other, 12, 12, 1, 1);
    EmptyCells(self, other, 11, 11, 1, 8);
    EmptyCodex(self, other, L_enemies, kResetEnemies);
    EmptyCodex(self, other, L_events, kResetEvents);
    for (int k = 1; k <= 21; ++k) Empty(self, other, L_achievement, std::to_string(k));
    if (GVAR(target_platform) == 1) {
        save_file::CloseToConsole(self, other);
    } else {
        FUNC(ini_close);
        ZVVQL_game_restart();
    }
    return result;
}

//> function set_achievement() {
//>     ini_write_string("mysteries", <flag>, "");  // janitor_a to velda_c without janitor_e, botany and bulletin
//>     ini_write_string("achievement", <r,c>, "");  // rows 1 to 5 columns 1 to 6, rows 6 and 7 columns 0 to 6, rows 8 and 9 columns 1 to 6
//>     ini_write_string("enemies", <n as 001>, "");  // 1 to 60
//>     ini_write_string("events", <n as 001>, "");  // 1 to 120
//> }
ZVRValue& vql_Script_set_achievement(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    EmptyFlags(self, other, false);
    EmptyCells(self, other, 1, 5, 1, 6);
    EmptyCells(self, other, 6, 7, 0, 6);
    EmptyCells(self, other, 8, 9, 1, 6);
    EmptyCodex(self, other, L_enemies, kWriterEnemies);
    EmptyCodex(self, other, L_events, kWriterEvents);
    return result;
}
