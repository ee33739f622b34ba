// The delimited-text reader behind the language tables: UTF-8 bytes (a byte-order mark skipped)
// read as code points into rows of cells (the bytes that stand for themselves are found and
// copied in runs; invalid UTF-8 is read as the script reads it, one lead byte and its length), with a
// one-character cell delimiter, a one-character quote that keeps delimiters and row ends in a cell,
// backslash-n read as a carriage return, and cells made only of digits, points and minus signs marked as
// numbers unless every cell is text. The result is the grid the game keeps: as wide as the widest row, one
// row per row end; cells a row leaves out are empty texts, and the cells after the last cell of a last row
// that has no row end are the number 0.
//
// The reader is plain C++ over a byte range (no engine), so it is fuzzed alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game_texts {

// The most cells a table's grid may hold (width x height, 16 MB of script values): reading stops
// before the grid would grow past it.
constexpr size_t kMostTableCells = size_t{1} << 20;
// The most bytes of a table file read; a larger file is not read.
constexpr size_t kMostTableBytes = size_t{16} << 20;

struct TableOptions {
    bool forceStrings = false;
    uint32_t delimiter = ',';  // code points
    uint32_t quote = '"';
    bool lfRows = false;  // a lone LF ends a row
};

struct TableCell {
    enum class Kind : uint8_t { kZero, kText, kNumber };  // kNumber: text to read as a number
    Kind kind = Kind::kZero;
    uint32_t offset = 0, length = 0;  // the cell's text in its table's `text`
};

struct Table {
    // The grid's size: an empty text is one empty cell; a text whose last character is a row end
    // loses the row that it opened, even the only one (a quoted line feed with rows at line feeds).
    int32_t width = 1, height = 1;
    std::vector<TableCell> cells;  // row by row, width x height
    std::string text;              // the cells' texts, one after another
    bool byteOrderMark = false;
    bool cut = false;  // reading stopped at kMostTableCells
    const TableCell& At(int32_t x, int32_t y) const { return cells[static_cast<size_t>(y) * width + x]; }
    std::string_view Text(const TableCell& cell) const {
        return std::string_view(text).substr(cell.offset, cell.length);
    }
};

Table ReadTable(std::string_view bytes, const TableOptions& options);
// The same into a table whose storage is used again (a reader of many tables keeps one).
void ReadTable(std::string_view bytes, const TableOptions& options, Table& table);

// The first code point of a UTF-8 text (its first byte when that is no lead byte); 0 for "".
uint32_t FirstCodePoint(std::string_view text);

}  // namespace game_texts
