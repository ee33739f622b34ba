// The frame every text table shares. A table script runs on the text holder `_transl` (object
// 210) with no arguments and returns undefined; its body is straight-line code, one statement per
// element, generated from the table's committed data (game/<subsystem>/*.tsv, tools/texttables).
//
// A statement names its element and the parts of its value, joined left to right by the script's
// `+`: a row of a grid (scrScript, read from the grid's global at that moment, or from a grid held
// in a local), a row in a fixed column (scrScript_ext), a text, a local, a number, a copy of an
// element written before (self's, a global's, an object's), a boolean, a value turned into text by `string`:
//
//     //> evt001[0] = scrScript(1, events);
//     TableSetRow(self, g_VAR_evt001, 0, 1, events);
//     //> trnsl_camera[1] = s17 + "###" + scrScript(24, LOC_small) + "#" + scrScript(27, LOC_san);
//     TableSet(self, other, g_VAR_trnsl_camera, 1,
//              {Part(s17), Part(L_hash3), Row(24, g_VAR_LOC_small), Part(L_hash), Row(27, g_VAR_LOC_san)});
//
// The parts are plain records and the work is done out of line, so that a table of a thousand
// statements compiles as fast as a short script.
//
// Every element is written in place on every run: each array of the text tables is written under
// an owner mark of its own, the same in every run and in every script that writes it, so that a
// reader holding the array sees the new texts and the store never copies it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <source_location>
#include <string_view>

#include "game/game.h"

// The owner mark of a text array: a hash of its name, odd so that it is never the identity of an
// instance (those are aligned addresses).
constexpr int64_t TableArrayMark(std::string_view array) {
    uint64_t hash = 14695981039346656037ull;
    for (char c : array) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return static_cast<int64_t>((hash >> 2) | 1);
}

// An array's mark, made when the code is compiled.
struct TableArray {
    consteval TableArray(const char* name) : mark(TableArrayMark(name)) {}
    int64_t mark;
};

// The array stores that follow write `array`.
inline void TableArrayOwner(TableArray array) {
    ZVSetArrayOwner(array.mark);
}

// One part of a statement's value, 16 bytes, so that a statement's parts are built in few stores.
struct TablePart {
    enum class Kind : uint8_t {
        kRow,
        kHeldRow,
        kRowInColumn,
        kValue,
        kNumber,
        kBool,
        kElement,
        kGlobalElement,
        kObjectElement
    };
    Kind kind;
    bool asText = false;  // passed through the builtin `string`
    int16_t column = 0;   // kRowInColumn: the column; kObjectElement: the object
    int32_t row = 0;      // the rows: the row; the elements: the index
    union {
        const SZVVar* variable;  // kRow, kRowInColumn: the grid's global; the elements: the array
        const ZVRValue* value;   // kValue: a text or a local; kHeldRow: a grid held in a local
        double number;           // kNumber; kBool: 1 for true
    };
};
static_assert(sizeof(TablePart) == 16);

namespace table_parts {
constexpr TablePart Row(int32_t row, const SZVVar& grid) {
    return {.kind = TablePart::Kind::kRow, .row = row, .variable = &grid};
}
constexpr TablePart Row(int32_t row, const ZVRValue& grid) {
    return {.kind = TablePart::Kind::kHeldRow, .row = row, .value = &grid};
}
constexpr TablePart RowIn(int32_t row, const SZVVar& grid, int16_t column) {
    return {.kind = TablePart::Kind::kRowInColumn, .column = column, .row = row, .variable = &grid};
}
constexpr TablePart Part(const ZVRValue& value) {
    return {.kind = TablePart::Kind::kValue, .value = &value};
}
constexpr TablePart Number(double number) {
    return {.kind = TablePart::Kind::kNumber, .number = number};
}
constexpr TablePart Bool(bool value) {
    return {.kind = TablePart::Kind::kBool, .number = value ? 1.0 : 0.0};
}
constexpr TablePart Element(const SZVVar& array, int32_t index) {
    return {.kind = TablePart::Kind::kElement, .row = index, .variable = &array};
}
constexpr TablePart GlobalElement(const SZVVar& array, int32_t index) {
    return {.kind = TablePart::Kind::kGlobalElement, .row = index, .variable = &array};
}
constexpr TablePart ObjectElement(int16_t object, const SZVVar& array, int32_t index) {
    return {.kind = TablePart::Kind::kObjectElement, .column = object, .row = index, .variable = &array};
}
constexpr TablePart AsText(TablePart part) {
    part.asText = true;
    return part;
}
}  // namespace table_parts

using TableParts = std::initializer_list<TablePart>;

// The line of the statement that calls, a number the compiler writes into the call (no record of
// the place is kept: a table has thousands of statements, and each run reads them all).
#define ZV_TABLE_LINE int line = static_cast<int>(std::source_location::current().line())

// The statements. Each notes its line in the script's stack-trace record first, so that an error
// in a look-up or a store names the table's line.
//
// The value of the parts, joined left to right.
ZVRValue TableValue(ZVObjectBase* self, ZVObjectBase* other, TableParts parts, ZV_TABLE_LINE);
// array[index] = value, array[index][inner] = value.
void TableSet(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& array, int32_t index, TableParts parts,
              ZV_TABLE_LINE);
void TableSet(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& array, int32_t index, int32_t inner,
              TableParts parts, ZV_TABLE_LINE);
// array[index] = scrScript(row, grid): the common statement, without a list of parts; the grid
// read from its global, or held in a local.
void TableSetRow(ZVObjectBase* self, const SZVVar& array, int32_t index, int32_t row, const SZVVar& grid,
                 ZV_TABLE_LINE);
void TableSetRow(ZVObjectBase* self, const SZVVar& array, int32_t index, int32_t row, const ZVRValue& grid,
                 ZV_TABLE_LINE);
// variable = value (self's), global = value.
void TableSetVariable(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& variable, TableParts parts,
                      ZV_TABLE_LINE);
void TableSetGlobal(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& variable, TableParts parts,
                    ZV_TABLE_LINE);
#undef ZV_TABLE_LINE

// The frame line of a table script: its record, its own array owner on entry and the caller's
// back at the end, and the result undefined.
#define ZV_TABLE_SCRIPT() \
    ZV_SCRIPT(0);         \
    result = ZVRValue()
