// The text core: the language tables and their look-up, text set-up and wrapping, and the text
// holder with the master loader and the text tables it runs.
#pragma once

#include "game/game.h"
#include "game/texts/texts_list.h"

ZV_GAME_LIST_DECLARE(ZV_LIST_texts)

// The grid's row of a look-up: the script's `row - 1`, for a row passed as a value or, from a
// table's statement, as a whole number.
inline int32_t RowIndex(const ZVRValue& row) {
    return ZVInt(row - 1);
}
inline int32_t RowIndex(int32_t row) {
    return row - 1;
}

// scrScript's body (language_tables.cpp), run on its record.
template <typename Row>
[[gnu::always_inline]] inline void ScriptRow(ZVRValue& result, const Row& row, const ZVRValue& grid) {
    //> var column = (global.language == 1) ? 1 : 0;
    int32_t column = GVAR(language) == 1 ? 1 : 0;
    //> return string_hash_to_newline(ds_grid_get(grid, column, row - 1));
    ZVRValue text;
    ZVVQL_string_hash_to_newline(result, ZVVQL_ds_grid_get_read(text, ZVInt(grid), column, RowIndex(row)));
}

// The line of scrScript's frame, which its record names while its body runs.
extern const int kScriptRowFrameLine;

// scrScript(row, grid) called straight, as a text table's look-up calls it: the same record and
// the same reads as the script's call, without its argument cells. The body reads no arguments
// through the argument built-ins and makes no arrays, so the frame's other work is never seen.
// The text goes into `result`, which the look-up's string replaces (or, when only it holds a
// string no shorter, writes over).
[[gnu::always_inline]] inline void ScriptRowInto(ZVRValue& result, int32_t row, const ZVRValue& grid) {
    SZVStackTrace record("vql_Script_scrScript", kScriptRowFrameLine);
    ScriptRow(result, row, grid);
}
// The same into a new value.
[[gnu::always_inline]] inline ZVRValue ScriptRowDirect(int32_t row, const ZVRValue& grid) {
    ZVRValue result(0);
    ScriptRowInto(result, row, grid);
    return result;
}
