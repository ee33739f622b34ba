#include "game/texts/delimited_table.h"

#include <array>
#include <bit>
#include <cstring>

namespace game_texts {

namespace {

// A code point appended as the script's chr makes it: the NUL character adds nothing, and code
// points above U+10FFFF lose their high bits to the lead byte's mask.
void AppendCodePoint(std::string& text, uint32_t c) {
    if (c < 0x80) {
        if (c != 0) text.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (c >> 6)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (c >> 12)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | ((c >> 18) & 0x7)));
        text.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Drops the last character (a lead byte and its continuation bytes) of the text after `start`.
void DropLastCharacter(std::string& text, size_t start) {
    while (text.size() > start) {
        auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) return;
    }
}

bool NumberCharacter(uint32_t c) {
    return c == '-' || c == '.' || (c >= '0' && c <= '9');
}

// The bytes that stand for themselves in a cell: ASCII but NUL, the line ends, the backslash and
// the two delimiters. A run of them is copied whole; the scan tests eight bytes at a time.
class PlainBytes {
public:
    explicit PlainBytes(const TableOptions& options) {
        for (uint32_t byte = 1; byte < 0x80; ++byte) m_plain[byte] = true;
        int count = 0;
        for (uint32_t special :
             {uint32_t{'\r'}, uint32_t{'\n'}, uint32_t{'\\'}, options.delimiter, options.quote}) {
            if (special >= 0x80) continue;
            m_plain[special] = false;
            m_specials[count++] = kOnes * special;
        }
        for (int i = count; i < kSpecials; ++i) m_specials[i] = m_specials[0];  // a repeat finds nothing new
    }
    bool Plain(char byte) const { return m_plain[static_cast<unsigned char>(byte)]; }
    // The end of the run of plain bytes from `from`.
    size_t RunEnd(std::string_view bytes, size_t from) const {
        size_t at = from;
        // Eight bytes at a time where the lowest byte of a word is its first in memory.
        if constexpr (std::endian::native == std::endian::little) {
            for (; at + 8 <= bytes.size(); at += 8) {
                uint64_t word;
                memcpy(&word, bytes.data() + at, 8);
                uint64_t found = ZeroBytes(word) | (word & kHighs);
                for (uint64_t special : m_specials) found |= ZeroBytes(word ^ special);
                // The lowest flagged byte is the first that is not plain.
                if (found != 0) return at + static_cast<size_t>(std::countr_zero(found) / 8);
            }
        }
        while (at < bytes.size() && Plain(bytes[at])) ++at;
        return at;
    }

private:
    static constexpr int kSpecials = 5;
    static constexpr uint64_t kOnes = 0x0101010101010101u, kHighs = 0x8080808080808080u;
    // The high bit of the lowest zero byte, and maybe of bytes above it (never of one below).
    static uint64_t ZeroBytes(uint64_t word) { return (word - kOnes) & ~word & kHighs; }

    std::array<bool, 256> m_plain{};
    std::array<uint64_t, kSpecials> m_specials{};
};

// The grid as the reader builds it. Cells arrive row by row, in column order; `width` and
// `height` are the reader's counts. A finished row holds a text in every column of the final width
// (the row end fills the row, a wider row later fills the column in every row before it); the
// open last row has zeros after its cells, as a grid's new cells are, except that the grid's first
// cell starts as an empty text.
class GridBuilder {
public:
    explicit GridBuilder(bool forceStrings) : m_forceStrings(forceStrings) { m_rowStarts.push_back(0); }

    // Ends the cell that began at `start` in `text` (at a delimiter, a row end, or the end of the
    // bytes); false when the grid would grow past its bound.
    bool EndCell(const std::string& text, size_t start, bool numeric, bool rowEnd) {
        ++m_counter;
        if (m_counter > m_width) {
            if (static_cast<size_t>(m_counter) * m_height > kMostTableCells) return false;
            m_width = m_counter;
            m_gridWidth = m_width;
        }
        uint32_t length = static_cast<uint32_t>(text.size() - start);
        TableCell::Kind kind =
            numeric && !m_forceStrings && length > 0 ? TableCell::Kind::kNumber : TableCell::Kind::kText;
        m_cells.push_back({kind, static_cast<uint32_t>(start), length});
        if (!rowEnd) return true;
        for (int32_t column = m_counter; column < m_width; ++column)
            m_cells.push_back({TableCell::Kind::kText, 0, 0});
        if (static_cast<size_t>(m_width) * (m_height + 1) > kMostTableCells) return false;
        m_counter = 0;
        ++m_height;
        m_gridHeight = m_height;
        m_rowStarts.push_back(m_cells.size());
        return true;
    }

    // The row that the last row end opened is dropped when the bytes end right there.
    void DropOpenRow() { m_gridHeight = m_height - 1; }

    void Finish(Table& table) {
        table.width = m_gridWidth;
        table.height = m_gridHeight;
        table.cells.assign(static_cast<size_t>(m_gridWidth) * m_gridHeight, TableCell{});
        for (int32_t row = 0; row < m_gridHeight; ++row) {
            size_t first = m_rowStarts[static_cast<size_t>(row)];
            size_t last = static_cast<size_t>(row) + 1 < m_rowStarts.size()
                              ? m_rowStarts[static_cast<size_t>(row) + 1]
                              : m_cells.size();
            bool finished = row + 1 < m_height;
            TableCell* cells = &table.cells[static_cast<size_t>(row) * m_gridWidth];
            for (int32_t column = 0; column < m_gridWidth; ++column) {
                size_t at = first + static_cast<size_t>(column);
                if (at < last)
                    cells[column] = m_cells[at];
                else if (finished || (row == 0 && column == 0))
                    cells[column] = {TableCell::Kind::kText, 0, 0};
            }
        }
    }

private:
    bool m_forceStrings;
    int32_t m_counter = 0, m_width = 0, m_height = 1;
    int32_t m_gridWidth = 1, m_gridHeight = 1;
    std::vector<TableCell> m_cells;  // as read, row after row
    std::vector<size_t> m_rowStarts;
};

}  // namespace

uint32_t FirstCodePoint(std::string_view text) {
    if (text.empty()) return 0;
    auto at = [&](size_t i) -> uint32_t {
        return i < text.size() ? static_cast<unsigned char>(text[i]) & 0x3F : 0;
    };
    auto lead = static_cast<unsigned char>(text[0]);
    if ((lead & 0xE0) == 0xC0) return ((lead & 0x1Fu) << 6) | at(1);
    if ((lead & 0xF0) == 0xE0) return ((lead & 0x0Fu) << 12) | (at(1) << 6) | at(2);
    if ((lead & 0xF8) == 0xF0) return ((lead & 0x07u) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
    return lead;
}

Table ReadTable(std::string_view bytes, const TableOptions& options) {
    Table table;
    const size_t end = bytes.size();
    size_t position = 0;
    if (end >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        table.byteOrderMark = true;
        position = 3;
    }
    // A byte read past the end reads as -3, as the buffer's byte read does there.
    auto next = [&]() -> int32_t {
        int32_t byte = position < end ? static_cast<unsigned char>(bytes[position]) : -3;
        ++position;
        return byte;
    };
    const PlainBytes plain(options);

    GridBuilder grid(options.forceStrings);
    std::string& text = table.text;
    text.reserve(end);
    size_t cellStart = 0;
    bool quoted = false;
    bool numeric = !options.forceStrings;
    bool rowEnded = false;  // the row-end test of the last code point read
    uint32_t previous = 0, current = 0;
    while (position < end) {
        // A run of plain bytes (not right after a backslash, where "n" is an escape) is the same
        // code points, none of which ends, quotes or escapes anything.
        if (plain.Plain(bytes[position]) && current != '\\') {
            size_t run = plain.RunEnd(bytes, position + 1);
            if (numeric) {
                for (size_t i = position; i < run && numeric; ++i)
                    numeric = NumberCharacter(static_cast<unsigned char>(bytes[i]));
            }
            text.append(bytes.substr(position, run - position));
            current = static_cast<unsigned char>(bytes[run - 1]);
            rowEnded = false;
            position = run;
            continue;
        }
        previous = current;
        int32_t lead = next();
        if ((lead & 0xE0) == 0xC0) {
            int32_t b1 = next();
            current = static_cast<uint32_t>(((lead & 0x1F) << 6) + (b1 & 0x3F));
        } else if ((lead & 0xF0) == 0xE0) {
            int32_t b1 = next(), b2 = next();
            current = static_cast<uint32_t>(((lead & 0x0F) << 12) + ((b1 & 0x3F) << 6) + (b2 & 0x3F));
        } else if ((lead & 0xF8) == 0xF0) {
            int32_t b1 = next(), b2 = next(), b3 = next();
            current = static_cast<uint32_t>(((lead & 0x07) << 18) + ((b1 & 0x3F) << 12) + ((b2 & 0x3F) << 6) +
                                            (b3 & 0x3F));
        } else {
            current = static_cast<uint32_t>(lead);
        }

        if (current == options.quote) {
            numeric = false;
            rowEnded = false;
            bool nextIsQuote = position < end && static_cast<unsigned char>(bytes[position]) == options.quote;
            if (quoted && nextIsQuote) continue;
            if (quoted && previous == options.quote) {
                AppendCodePoint(text, options.quote);
                continue;
            }
            quoted = !quoted;
            continue;
        }

        bool rowEnd = options.lfRows ? current == '\n' : previous == '\r' && current == '\n';
        rowEnded = rowEnd;
        if (rowEnd && quoted && !options.lfRows) continue;
        if ((current != options.delimiter && !rowEnd) || quoted) {
            if (previous == '\\' && current == 'n') {
                DropLastCharacter(text, cellStart);
                text.push_back('\r');
            } else if ((current == '\n' || current == '\r') && !quoted) {
                // a lone line end outside a quoted section is dropped
            } else {
                if (!NumberCharacter(current)) numeric = false;
                AppendCodePoint(text, current);
            }
            continue;
        }
        if (!grid.EndCell(text, cellStart, numeric, rowEnd)) {
            table.cut = true;
            break;
        }
        cellStart = text.size();
        numeric = !options.forceStrings;
    }
    if (!table.cut) {
        if (text.size() > cellStart && !grid.EndCell(text, cellStart, numeric, false)) table.cut = true;
        if (!table.cut && rowEnded) grid.DropOpenRow();
    }
    grid.Finish(table);
    return table;
}

}  // namespace game_texts
