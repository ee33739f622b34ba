/*
 * Splits a file's text into lines and returns one message for each line that refers to something
 * by a dotted number. Each line first goes through NumberBeforeWord, whatever the file type; a hit
 * there ends the work on that line. Lines of a .tsv file that pass go on to Cells, and the cell
 * picked by the last header seen goes to SourceNamesNumber. The remembered header column is the
 * one piece of state carried between lines besides the line count, so rows must be read from top
 * to bottom.
 */
#include "tools/vocabulary/section_numbers.h"

#include <cctype>
#include <string_view>

namespace vocabulary {

namespace {

bool Digit(char c) {
    // The cast matters: a byte of a UTF-8 character is negative where char is signed, and isdigit
    // is undefined for such a value.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool Letter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// The point counts as part of a word so that a piece of a longer dotted number is no match: in
// "1.12.345 x" the "12.345" has a point before it and is passed over.
bool WordChar(char c) {
    return Digit(c) || Letter(c) || c == '_' || c == '.';
}

// Where a section-like number followed by a word starts in the line, or npos.
size_t NumberBeforeWord(std::string_view line) {
    // Written as a sum so that a line shorter than six bytes ends the loop at once; size() - 6
    // would wrap around.
    for (size_t at = 0; at + 6 <= line.size(); ++at) {
        if (at > 0 && WordChar(line[at - 1])) continue;
        if (!(Digit(line[at]) && Digit(line[at + 1]) && line[at + 2] == '.' && Digit(line[at + 3]) &&
              Digit(line[at + 4]) && Digit(line[at + 5])))
            continue;
        size_t next = at + 6;
        // A seventh digit, a letter or another point makes it a different number: "12.3456 x" does
        // not match.
        if (next < line.size() && WordChar(line[next])) continue;
        size_t word = next;
        while (word < line.size() && line[word] == ' ') ++word;
        // At least one space must stand between number and word, so "12.345, x" and "12.345" at
        // the end of a line pass.
        if (word > next && word < line.size() && Letter(line[word])) return at;
    }
    return std::string_view::npos;
}

// Whether a part of a source cell is a number: digits, a point, digits.
bool IsNumber(std::string_view part) {
    size_t dot = part.find('.');
    // Refuses "12", ".5" and "12."; a second point fails the digit test below, so "1.2.3" is
    // refused too. The digit counts are free here, unlike in NumberBeforeWord.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == part.size()) return false;
    for (size_t i = 0; i < part.size(); ++i)
        if (i != dot && !Digit(part[i])) return false;
    return true;
}

// Whether a source cell holds a number among its comma-separated parts, or as its first word.
bool SourceNamesNumber(std::string_view cell) {
    size_t start = 0;
    // The bound is inclusive because a trailing comma leaves start equal to the size; that last
    // part is empty and is no number.
    while (start <= cell.size()) {
        size_t comma = cell.find(',', start);
        std::string_view part =
            cell.substr(start, comma == std::string_view::npos ? cell.npos : comma - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        // The first word of each part is tested: "evt_006, 12.5 x" gives "evt_006", then "12.5",
        // which is a number.
        if (IsNumber(part.substr(0, part.find(' ')))) return true;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return false;
}

// Returns at least one cell even for an empty line, so front() and back() may be taken. Tabs side
// by side give empty cells, which keeps the column indexes right. The views point into the line's
// text.
std::vector<std::string_view> Cells(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string_view::npos ? line.npos : tab - start));
        if (tab == std::string_view::npos) return cells;
        start = tab + 1;
    }
}

}  // namespace

std::vector<std::string> FindSectionNumbers(const SourceFile& file) {
    std::vector<std::string> problems;
    const bool table = file.path.size() > 4 && file.path.compare(file.path.size() - 4, 4, ".tsv") == 0;
    size_t sourceColumn = std::string_view::npos;  // of the table's last header
    std::string_view text = file.text;
    int lineNumber = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;
        // Without this, the last cell of a header with Windows line ends would be "source\r" and
        // the header would go unseen.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string where = file.path + ":" + std::to_string(lineNumber) + ": ";
        size_t at = NumberBeforeWord(line);
        if (at != std::string_view::npos) {
            problems.push_back(where + "\"" + std::string(line.substr(at, 6)) +
                               "\" and a word read as a numbered section; name the script, object or row");
            continue;
        }
        if (!table || line.empty() || line.front() == '#') continue;
        std::vector<std::string_view> cells = Cells(line);
        // A row ending in "source" is a header, and a later one replaces the column: three cells
        // set it to 2.
        if (cells.back() == "source") {
            sourceColumn = cells.size() - 1;
            continue;
        }
        // A directive gives its source last; any other row in the source column of the header above.
        if (sourceColumn == std::string_view::npos || cells.size() < 2) continue;
        // A row too short to reach the column also falls back to its last cell, which keeps the
        // index in range. With column 2, a row of four cells gives its third and a row of two its
        // second.
        std::string_view cell = cells.front().starts_with('@') || cells.size() <= sourceColumn
                                    ? cells.back()
                                    : cells[sourceColumn];
        if (SourceNamesNumber(cell))
            problems.push_back(where + "the source \"" + std::string(cell) +
                               "\" names a number; name the script, object or row it comes from");
    }
    return problems;
}

}  // namespace vocabulary
