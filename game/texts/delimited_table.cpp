#include "game/texts/delimited_table.h"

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

// Drops the text's last character (a lead byte and its continuation bytes).
void DropLastCharacter(std::string& text) {
    while (!text.empty()) {
        auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) return;
    }
}

bool NumberCharacter(uint32_t c) {
    return c == '-' || c == '.' || (c >= '0' && c <= '9');
}

// The grid as the reader builds it: `width` and `height` are the reader's counts, the grid itself
// starts as one empty cell; a cell no store reached is the number 0, as a grid's new cells are.
class GridBuilder {
public:
    explicit GridBuilder(bool forceStrings) : m_forceStrings(forceStrings) {
        m_rows.emplace_back(1);
        m_rows[0][0].kind = TableCell::Kind::kText;
    }

    // Ends the cell being read (at a delimiter, a row end, or the end of the bytes); false when
    // the grid would grow past its bound.
    bool EndCell(std::string& text, bool numeric, bool rowEnd) {
        ++m_counter;
        if (m_counter > m_width) {
            if (static_cast<size_t>(m_counter) * m_height > kMostTableCells) return false;
            m_width = m_counter;
            m_gridWidth = m_width;
            for (int32_t row = 0; row + 1 < m_height; ++row)
                Set(row, m_width - 1, TableCell::Kind::kText, {});
        }
        TableCell::Kind kind =
            numeric && !m_forceStrings && !text.empty() ? TableCell::Kind::kNumber : TableCell::Kind::kText;
        Set(m_height - 1, m_counter - 1, kind, std::move(text));
        text.clear();
        if (!rowEnd) return true;
        for (int32_t column = m_counter; column < m_width; ++column)
            Set(m_height - 1, column, TableCell::Kind::kText, {});
        if (static_cast<size_t>(m_width) * (m_height + 1) > kMostTableCells) return false;
        m_counter = 0;
        ++m_height;
        m_gridHeight = m_height;
        m_rows.emplace_back();
        return true;
    }

    // The row that the last row end opened is dropped when the bytes end right there.
    void DropOpenRow() { m_gridHeight = m_height - 1; }

    void Finish(Table& table) {
        table.width = m_gridWidth;
        table.height = m_gridHeight;
        table.cells.assign(static_cast<size_t>(m_gridWidth) * m_gridHeight, TableCell{});
        for (int32_t row = 0; row < m_gridHeight; ++row) {
            std::vector<TableCell>& cells = m_rows[static_cast<size_t>(row)];
            for (int32_t column = 0; column < m_gridWidth && column < static_cast<int32_t>(cells.size());
                 ++column)
                table.cells[static_cast<size_t>(row) * m_gridWidth + column] = std::move(cells[column]);
        }
    }

private:
    void Set(int32_t row, int32_t column, TableCell::Kind kind, std::string text) {
        std::vector<TableCell>& cells = m_rows[static_cast<size_t>(row)];
        if (static_cast<int32_t>(cells.size()) <= column) cells.resize(static_cast<size_t>(column) + 1);
        cells[static_cast<size_t>(column)].kind = kind;
        cells[static_cast<size_t>(column)].text = std::move(text);
    }

    bool m_forceStrings;
    int32_t m_counter = 0, m_width = 0, m_height = 1;
    int32_t m_gridWidth = 1, m_gridHeight = 1;
    std::vector<std::vector<TableCell>> m_rows;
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

    GridBuilder grid(options.forceStrings);
    std::string cell;
    bool quoted = false;
    bool numeric = !options.forceStrings;
    bool rowEnded = false;  // the row-end test of the last code point read
    uint32_t previous = 0, current = 0;
    while (position < end) {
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
                AppendCodePoint(cell, options.quote);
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
                DropLastCharacter(cell);
                cell.push_back('\r');
            } else if ((current == '\n' || current == '\r') && !quoted) {
                // a lone line end outside a quoted section is dropped
            } else {
                if (!NumberCharacter(current)) numeric = false;
                AppendCodePoint(cell, current);
            }
            continue;
        }
        if (!grid.EndCell(cell, numeric, rowEnd)) {
            table.cut = true;
            break;
        }
        numeric = !options.forceStrings;
    }
    if (!table.cut) {
        if (!cell.empty() && !grid.EndCell(cell, numeric, false)) table.cut = true;
        if (!table.cut && rowEnded) grid.DropOpenRow();
    }
    grid.Finish(table);
    return table;
}

}  // namespace game_texts
