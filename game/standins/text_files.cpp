/*
 * Loads a file into memory under a size limit and turns text into ini sections or rows of cells.
 * The steps are separate: a caller reads the file first, then passes the string to the parser that
 * suits it. The parsers report no errors; they skip or close off malformed input and return what
 * they gathered. Their results own copies of the text, so the input may be released afterwards.
 */
#include "game/standins/text_files.h"

#include <sys/stat.h>

#include <fstream>

namespace game_text {

// Every false return comes before `out` is first written, so the caller's string is then
// unchanged.
bool ReadWholeFile(const std::string& path, size_t most, std::string& out) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (static_cast<unsigned long long>(info.st_size) > most) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    out.assign(static_cast<size_t>(info.st_size), '\0');
    file.read(out.data(), static_cast<std::streamsize>(out.size()));
    // The size was measured before the read. If the file shrank since, this cuts the unread zero
    // bytes; if it grew, only the measured size was read, so the limit holds.
    out.resize(static_cast<size_t>(file.gcount()));
    return true;
}

namespace {
// The result is a view into the same text and lives no longer than it. Dropping "\r" matters to
// ParseIni, which splits at "\n" alone.
std::string_view Trim(std::string_view text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos) return {};
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}
}  // namespace

IniDocument ParseIni(std::string_view text) {
    IniDocument document;
    // Null until the first header, so keys before it are dropped. The pointer stays valid as
    // sections are added because std::map does not move its elements.
    IniSection* section = nullptr;
    size_t position = 0;
    while (position < text.size()) {
        size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = Trim(text.substr(position, end - position));
        position = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line.front() == '[') {
            size_t close = line.find(']');
            if (close == std::string_view::npos) continue;
            // A repeated header finds the existing section and adds to it.
            section = &document[std::string(Trim(line.substr(1, close - 1)))];
            continue;
        }
        // The first "=" splits the line, so a=b=c gives key a and value b=c.
        size_t equals = line.find('=');
        if (section == nullptr || equals == std::string_view::npos) continue;
        std::string_view key = Trim(line.substr(0, equals));
        std::string_view value = Trim(line.substr(equals + 1));
        // The length test keeps a lone quote from counting as both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        (*section)[std::string(key)] = std::string(value);
    }
    return document;
}

Table ParseTable(std::string_view text, std::string_view cellDelimiter, std::string_view stringDelimiter) {
    Table table;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // An empty delimiter would match everywhere without moving `position`.
    if (cellDelimiter.empty()) cellDelimiter = "|";
    std::vector<std::string> row;
    std::string cell;
    size_t position = 0;
    bool rowOpen = false;
    size_t cells = 0;
    while (position < text.size() && cells < kMostTableCells) {
        // Quoting opens only while the cell is empty. With "|" and a double quote as delimiters,
        // "a|b"c is one cell, a|bc.
        if (!stringDelimiter.empty() && cell.empty() &&
            text.substr(position, stringDelimiter.size()) == stringDelimiter) {
            size_t start = position + stringDelimiter.size();
            size_t close = text.find(stringDelimiter, start);
            if (close == std::string_view::npos) close = text.size();
            cell.append(text.substr(start, close - start));
            position = close == text.size() ? close : close + stringDelimiter.size();
            rowOpen = true;
            continue;
        }
        if (text.substr(position, cellDelimiter.size()) == cellDelimiter) {
            row.push_back(std::move(cell));
            // Gives the moved-from string a known empty state, which the quoting test relies on.
            cell.clear();
            ++cells;
            position += cellDelimiter.size();
            rowOpen = true;
            continue;
        }
        char c = text[position];
        if (c == '\r' || c == '\n') {
            position += (c == '\r' && position + 1 < text.size() && text[position + 1] == '\n') ? 2 : 1;
            // A blank line thus becomes a row with one empty cell.
            row.push_back(std::move(cell));
            cell.clear();
            ++cells;
            table.push_back(std::move(row));
            row.clear();
            rowOpen = false;
            continue;
        }
        cell.push_back(c);
        rowOpen = true;
        ++position;
    }
    // Keeps a last row that has no line break; after a final break rowOpen is false and no row is
    // added.
    if (rowOpen) {
        row.push_back(std::move(cell));
        table.push_back(std::move(row));
    }
    return table;
}

}  // namespace game_text
