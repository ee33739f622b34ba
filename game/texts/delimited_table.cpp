#include "game/texts/delimited_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace game_texts {

namespace {
bool NumberCharacter(uint32_t c) {
    return c == '-' || c == '.' || (c >= '0' && c <= '9');
}

// What a byte is to the reader. A plain byte stands for itself in a cell: ASCII but NUL, the line
// ends, the backslash and the two delimiters. A delimiter, carriage return or line feed outside a
// quoted section is taken as it comes (when neither delimiter is one of them); every other byte
// starts a code point read whole.
enum class ByteKind : uint8_t { kPlain, kDelimiter, kCarriageReturn, kLineFeed, kOther };

class ByteKinds {
public:
    explicit ByteKinds(const TableOptions& options) {
        m_kinds.fill(ByteKind::kOther);
        for (uint32_t byte = 1; byte < 0x80; ++byte) m_kinds[byte] = ByteKind::kPlain;
        const uint32_t specials[] = {'\r', '\n', '\\', options.delimiter, options.quote};
        for (uint32_t special : specials) {
            if (special < 0x80) m_kinds[special] = ByteKind::kOther;
        }
        auto plainEnd = [&](uint32_t byte) { return byte != options.delimiter && byte != options.quote; };
        if (plainEnd('\r')) m_kinds['\r'] = ByteKind::kCarriageReturn;
        if (plainEnd('\n')) m_kinds['\n'] = ByteKind::kLineFeed;
        if (options.delimiter < 0x80 && options.delimiter != options.quote && options.delimiter != '\r' &&
            options.delimiter != '\n' && options.delimiter != '\\')
            m_kinds[options.delimiter] = ByteKind::kDelimiter;
#if defined(__SSE2__)
        int count = 0;
        for (uint32_t special : specials) {
            if (special < 0x80) m_specials[count++] = _mm_set1_epi8(static_cast<char>(special));
        }
        for (; count < kSpecials; ++count) m_specials[count] = m_specials[0];  // a repeat finds nothing new
#endif
    }

    ByteKind Kind(char byte) const {
        return m_kinds[static_cast<unsigned char>(byte)];
    }

    // A bit for each of the 64 bytes at `block` that is not plain (the lowest for the first byte).
    uint64_t NotPlain(const char* block) const {
#if defined(__SSE2__)
        uint64_t mask = 0;
        for (int part = 0; part < 4; ++part) {
            __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
            // NUL, a special, or a high bit (not ASCII).
            __m128i found = _mm_or_si128(bytes, _mm_cmpeq_epi8(bytes, _mm_setzero_si128()));
            for (const __m128i& special : m_specials)
                found = _mm_or_si128(found, _mm_cmpeq_epi8(bytes, special));
            mask |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(found))) << (16 * part);
        }
        return mask;
#else
        uint64_t mask = 0;
        for (int i = 0; i < 64; ++i) mask |= static_cast<uint64_t>(Kind(block[i]) != ByteKind::kPlain) << i;
        return mask;
#endif
    }

private:
    std::array<ByteKind, 256> m_kinds;
#if defined(__SSE2__)
    static constexpr int kSpecials = 5;
    __m128i m_specials[kSpecials];
#endif
};

// Finds the bytes that are not plain, 64 bytes at a time: a block's bits are found once, and each
// look-up clears the bits before the place asked about.
class NotPlainBytes {
public:
    NotPlainBytes(std::string_view bytes, const ByteKinds& kinds) : m_bytes(bytes), m_kinds(kinds) {
        Load(0);
    }

    // The first byte at or after `at` that is not plain; the end of the bytes when there is none.
    // (A search may have looked past a place asked about again: after a backslash the run is read
    // one code point at a time.)
    size_t Next(size_t at) {
        if (at < m_base || at >= m_base + 64) Load(at);
        uint64_t bits = m_bits & (~uint64_t{0} << (at - m_base));
        while (bits == 0) {
            if (m_base + 64 >= m_bytes.size()) return m_bytes.size();
            Load(m_base + 64);
            bits = m_bits;
        }
        return std::min(m_base + static_cast<size_t>(std::countr_zero(bits)), m_bytes.size());
    }

private:
    void Load(size_t base) {
        m_base = base;
        if (base + 64 <= m_bytes.size()) {
            m_bits = m_kinds.NotPlain(m_bytes.data() + base);
            return;
        }
        // The last block, padded with zero bytes (not plain).
        char block[64] = {};
        if (base < m_bytes.size()) memcpy(block, m_bytes.data() + base, m_bytes.size() - base);
        m_bits = m_kinds.NotPlain(block);
    }

    std::string_view m_bytes;
    const ByteKinds& m_kinds;
    size_t m_base = 0;
    uint64_t m_bits = 0;
};

// The cells' texts, one after another, written through a pointer. Room is kept for the rest of
// the bytes as they are and 16 bytes more: a run copied as it stands writes no more than it reads;
// a code point read whole may write up to four bytes for the one byte it read, so room is made
// before each.
class TextWriter {
public:
    TextWriter(std::string& text, size_t bytes) : m_text(text) {
        m_text.resize(bytes + kSlack + kMostPerCodePoint);
        m_at = m_text.data();
        m_end = m_at + m_text.size();
    }
    // Copies `length` bytes that stand as they are, of the `left` bytes still to read from there.
    void Copy(const char* from, size_t length, [[maybe_unused]] size_t left) {
#if defined(__SSE2__)
        if (length <= 16 && left >= 16) {
            // Sixteen bytes at once: the room past the text takes what lies past the run.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(m_at),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
            m_at += length;
            return;
        }
#endif
        memcpy(m_at, from, length);
        m_at += length;
    }
    size_t Size() const {
        return static_cast<size_t>(m_at - m_text.data());
    }
    // Room for `left` more bytes as they are and one code point.
    void Room(size_t left) {
        if (static_cast<size_t>(m_end - m_at) < left + kSlack + kMostPerCodePoint) Grow(left);
    }
    void Push(char byte) {
        *m_at++ = byte;
    }
    // A code point appended as the script's chr makes it: the NUL character adds nothing, and
    // code points above U+10FFFF lose their high bits to the lead byte's mask.
    void AppendCodePoint(uint32_t c) {
        if (c < 0x80) {
            if (c != 0) Push(static_cast<char>(c));
        } else if (c < 0x800) {
            Push(static_cast<char>(0xC0 | (c >> 6)));
            Push(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            Push(static_cast<char>(0xE0 | (c >> 12)));
            Push(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            Push(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            Push(static_cast<char>(0xF0 | ((c >> 18) & 0x7)));
            Push(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            Push(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            Push(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    // Drops the last character (a lead byte and its continuation bytes) of the text after `start`.
    void DropLastCharacter(size_t start) {
        char* first = m_text.data() + start;
        while (m_at > first) {
            auto byte = static_cast<unsigned char>(*--m_at);
            if ((byte & 0xC0) != 0x80) return;
        }
    }
    void Finish() {
        m_text.resize(Size());
    }

private:
    static constexpr size_t kSlack = 16, kMostPerCodePoint = 4;
    void Grow(size_t left) {
        size_t used = Size();
        m_text.resize(std::max(m_text.size() * 2, used + left + kSlack + kMostPerCodePoint));
        m_at = m_text.data() + used;
        m_end = m_text.data() + m_text.size();
    }
    std::string& m_text;
    char* m_at;
    char* m_end;
};

// The grid written in place as cells arrive, row by row: each row takes `m_stride` cells (at least
// the width so far), the open last row being the last `m_stride` cells. A row end fills its row
// with empty texts; the open row's cells after its last are zeros, as a grid's new cells are (the
// storage past the rows written is zeros). While the first row is open the stride is its width; a
// later wider row doubles it at least (every row moved once), and the end packs the rows to the
// final width.
class GridWriter {
public:
    GridWriter(std::vector<TableCell>& cells, bool forceStrings, size_t bytes)
        : m_cells(cells), m_forceStrings(forceStrings) {
        // Most tables' cells take eight bytes or more, so the storage is sized once.
        Store(std::min(bytes / 8, kMostTableCells) + 1);
    }

    // Ends a cell of `length` bytes at `start` in the text (at a delimiter, a row end, or the end
    // of the bytes); false when the grid would grow past its bound.
    bool EndCell(size_t start, size_t length, bool numeric, bool rowEnd) {
        ++m_counter;
        if (m_counter > m_width) {
            if (static_cast<size_t>(m_counter) * m_height > kMostTableCells) return false;
            m_width = m_counter;
            if (static_cast<size_t>(m_width) > m_stride) Widen();
        }
        TableCell::Kind kind =
            numeric && !m_forceStrings && length > 0 ? TableCell::Kind::kNumber : TableCell::Kind::kText;
        m_row[m_counter - 1] = {kind, static_cast<uint32_t>(start), static_cast<uint32_t>(length)};
        if (!rowEnd) return true;
        std::fill(m_row + m_counter, m_row + m_stride, kEmptyText);
        if (static_cast<size_t>(m_width) * (m_height + 1) > kMostTableCells) return false;
        m_counter = 0;
        ++m_height;
        m_row += m_stride;
        if (static_cast<size_t>(m_height) * m_stride > m_cells.size()) Store(m_cells.size() * 2);
        return true;
    }

    // The row that the last row end opened is dropped when the bytes end right there.
    void DropOpenRow() { m_dropOpenRow = true; }

    void Finish(Table& table) {
        int32_t width = std::max(m_width, 1);
        int32_t height = m_dropOpenRow ? m_height - 1 : m_height;
        // An open first row without a cell still shows one empty text.
        if (height > 0 && m_cells[0].kind == TableCell::Kind::kZero) m_cells[0] = kEmptyText;
        if (static_cast<size_t>(width) != m_stride) {
            for (size_t y = 1; y < static_cast<size_t>(height); ++y)
                std::memmove(&m_cells[y * width], &m_cells[y * m_stride], width * sizeof(TableCell));
        }
        m_cells.resize(static_cast<size_t>(width) * height);
        table.width = width;
        table.height = height;
    }

private:
    static constexpr TableCell kEmptyText{TableCell::Kind::kText, 0, 0};

    // Storage for at least `cells` cells (and the rows so far); new cells are zeros.
    void Store(size_t cells) {
        m_cells.resize(std::max({cells, static_cast<size_t>(m_height) * m_stride, m_cells.size()}));
        m_row = m_cells.data() + static_cast<size_t>(m_height - 1) * m_stride;
    }

    void Widen() {
        size_t stride = m_stride;
        if (m_height == 1) {
            m_stride = static_cast<size_t>(m_width);
            Store(m_stride);
            return;
        }
        size_t wider = std::max(static_cast<size_t>(m_width), stride * 2);
        m_stride = wider;
        Store(0);
        // Last row first: a row's new place lies at or after its old one and before the next
        // row's new place.
        for (size_t y = static_cast<size_t>(m_height); y-- > 0;) {
            TableCell* to = m_cells.data() + y * wider;
            if (y > 0) std::memmove(to, m_cells.data() + y * stride, stride * sizeof(TableCell));
            bool finished = y + 1 < static_cast<size_t>(m_height);
            std::fill(to + stride, to + wider, finished ? kEmptyText : TableCell{});
        }
    }

    std::vector<TableCell>& m_cells;
    TableCell* m_row = nullptr;  // the open row's cells
    bool m_forceStrings;
    bool m_dropOpenRow = false;
    int32_t m_counter = 0, m_width = 0, m_height = 1;
    size_t m_stride = 1;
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
    ReadTable(bytes, options, table);
    return table;
}

void ReadTable(std::string_view bytes, const TableOptions& options, Table& table) {
    table.width = table.height = 1;
    table.cells.clear();
    table.text.clear();
    table.byteOrderMark = table.cut = false;
    const size_t end = bytes.size();
    size_t position = 0;
    if (end >= 3 && bytes.substr(0, 3) == "\uFEFF") {
        table.byteOrderMark = true;
        position = 3;
    }
    // A byte read past the end reads as -3, as the buffer's byte read does there.
    auto next = [&]() -> int32_t {
        int32_t byte = position < end ? static_cast<unsigned char>(bytes[position]) : -3;
        ++position;
        return byte;
    };
    const ByteKinds kinds(options);
    NotPlainBytes notPlain(bytes, kinds);
    GridWriter grid(table.cells, options.forceStrings, end);
    TextWriter text(table.text, end);
    size_t cellStart = 0;
    bool quoted = false;
    bool numeric = !options.forceStrings;
    bool rowEnded = false;  // the row-end test of the last code point read
    uint32_t previous = 0, current = 0;
    // Ends the cell begun at `cellStart`; false when the grid is full.
    auto endCell = [&](bool rowEnd) __attribute__((always_inline)) {
        size_t size = text.Size();
        if (!grid.EndCell(cellStart, size - cellStart, numeric, rowEnd)) return false;
        cellStart = size;
        numeric = !options.forceStrings;
        return true;
    };
    while (position < end) {
        // A run of plain bytes (not right after a backslash, where "n" is an escape) is the same
        // code points, none of which ends, quotes or escapes anything.
        size_t run = notPlain.Next(position);
        if (run > position && current != '\\') {
            text.Copy(bytes.data() + position, run - position, end - position);
            if (numeric) {
                for (size_t i = position; i < run && numeric; ++i)
                    numeric = NumberCharacter(static_cast<unsigned char>(bytes[i]));
            }
            current = static_cast<unsigned char>(bytes[run - 1]);
            rowEnded = false;
            position = run;
            if (position == end) break;
        }
        ByteKind kind = kinds.Kind(bytes[position]);
        // Outside quotes: the delimiter ends a cell, a carriage return is dropped, a line feed
        // ends a row after a carriage return (or always, with rows at line feeds) and is dropped
        // otherwise.
        if (!quoted && kind != ByteKind::kPlain && kind != ByteKind::kOther) {
            ++position;
            bool endsCell = true, rowEnd = false;
            if (kind == ByteKind::kCarriageReturn) {
                endsCell = false;
                current = '\r';
            } else if (kind == ByteKind::kLineFeed) {
                rowEnd = endsCell = options.lfRows || current == '\r';
                current = '\n';
            } else {
                current = options.delimiter;
            }
            rowEnded = rowEnd;
            if (endsCell && !endCell(rowEnd)) {
                table.cut = true;
                break;
            }
            continue;
        }

        // Any other code point, read whole.
        text.Room(end - position);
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
                text.AppendCodePoint(options.quote);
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
                text.DropLastCharacter(cellStart);
                text.Push('\r');
            } else if ((current == '\n' || current == '\r') && !quoted) {
                // a lone line end outside a quoted section is dropped
            } else {
                if (!NumberCharacter(current)) numeric = false;
                text.AppendCodePoint(current);
            }
            continue;
        }
        if (!endCell(rowEnd)) {
            table.cut = true;
            break;
        }
    }
    if (!table.cut) {
        if (text.Size() > cellStart && !endCell(false)) table.cut = true;
        if (!table.cut && rowEnded) grid.DropOpenRow();
    }
    text.Finish();
    grid.Finish(table);
}

}  // namespace game_texts
