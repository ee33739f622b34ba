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
//     TableSetRow(self, other, g_VAR_evt001, 0, 1, events);
//     //> trnsl_camera[1] = s17 + "###" + scrScript(24, LOC_small) + "#" + scrScript(27, LOC_san);
//     TableSet(self, other, g_VAR_trnsl_camera, 1,
//              {Part(s17), Part(L_hashes), Row(24, g_VAR_LOC_small), Part(L_hash), Row(27, g_VAR_LOC_san)});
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
    g_CurrentArrayOwner = array.mark;
}

// One part of a statement's value.
struct TablePart {
    enum class Kind : int32_t {
        kRow,
        kRowInColumn,
        kValue,
        kNumber,
        kBool,
        kElement,
        kGlobalElement,
        kObjectElement
    };
    Kind kind;
    int32_t row = 0;                   // kRow, kRowInColumn: the row; the elements: the index
    int32_t column = 0;                // kRowInColumn: the column; kObjectElement: the object
    const SZVVar* variable = nullptr;  // the grid's global (a row), or the array (an element)
    const RValue* value = nullptr;     // kValue: a text or a local; kRow: a grid held in a local
    double number = 0;                 // kNumber; kBool: 1 for true
    bool asText = false;               // passed through the builtin `string`
};

namespace table_parts {
constexpr TablePart Row(int32_t row, const SZVVar& grid) {
    return {TablePart::Kind::kRow, row, 0, &grid, nullptr};
}
constexpr TablePart Row(int32_t row, const RValue& grid) {
    return {TablePart::Kind::kRow, row, 0, nullptr, &grid};
}
constexpr TablePart RowIn(int32_t row, const SZVVar& grid, int32_t column) {
    return {TablePart::Kind::kRowInColumn, row, column, &grid, nullptr};
}
constexpr TablePart Part(const RValue& value) {
    return {TablePart::Kind::kValue, 0, 0, nullptr, &value};
}
constexpr TablePart Number(double number) {
    return {TablePart::Kind::kNumber, 0, 0, nullptr, nullptr, number};
}
constexpr TablePart Bool(bool value) {
    return {TablePart::Kind::kBool, 0, 0, nullptr, nullptr, value ? 1.0 : 0.0};
}
constexpr TablePart Element(const SZVVar& array, int32_t index) {
    return {TablePart::Kind::kElement, index, 0, &array, nullptr};
}
constexpr TablePart GlobalElement(const SZVVar& array, int32_t index) {
    return {TablePart::Kind::kGlobalElement, index, 0, &array, nullptr};
}
constexpr TablePart ObjectElement(int32_t object, const SZVVar& array, int32_t index) {
    return {TablePart::Kind::kObjectElement, index, object, &array, nullptr};
}
constexpr TablePart AsText(TablePart part) {
    part.asText = true;
    return part;
}
}  // namespace table_parts

using TableParts = std::initializer_list<TablePart>;

// The statements. Each notes the line of the statement that calls it in the script's stack-trace
// record first, so that an error in a look-up or a store names the table's line.
//
// The value of the parts, joined left to right.
ZVRValue TableValue(ZVObjectBase* self, ZVObjectBase* other, TableParts parts);
// array[index] = value, array[index][inner] = value.
void TableSet(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& array, int32_t index, TableParts parts,
              std::source_location where = std::source_location::current());
void TableSet(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& array, int32_t index, int32_t inner,
              TableParts parts, std::source_location where = std::source_location::current());
// array[index] = scrScript(row, grid): the common statement, without a list of parts; the grid
// read from its global, or held in a local.
void TableSetRow(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& array, int32_t index, int32_t row,
                 const SZVVar& grid, std::source_location where = std::source_location::current());
void TableSetRow(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& array, int32_t index, int32_t row,
                 const RValue& grid, std::source_location where = std::source_location::current());
// variable = value (self's), global = value.
void TableSetVariable(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& variable, TableParts parts,
                      std::source_location where = std::source_location::current());
void TableSetGlobal(ZVObjectBase* self, ZVObjectBase* other, const SZVVar& variable, TableParts parts,
                    std::source_location where = std::source_location::current());

// The frame line of a table script: its record, its own array owner on entry and the caller's
// back at the end, and the result undefined.
#define ZV_TABLE_SCRIPT() \
    ZV_SCRIPT(0);         \
    result = ZVRValue()
