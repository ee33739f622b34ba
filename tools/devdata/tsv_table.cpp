/*
 * Turns tab-separated text into rows of cells and reads those cells as checked values. ReadTsv
 * loads a file and hands its text to ParseTsv, which keeps the header and the rows that match its
 * width; TsvCells then finds a cell by column name and converts it. Faults are added to the
 * caller's Problems list instead of being thrown, and the caller gets a shorter table or a default
 * value.
 */
#include "tools/devdata/tsv_table.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace devdata {

std::string Problems::Text() const {
    std::string text;
    for (const std::string& line : m_lines) text += line + "\n";
    return text;
}

namespace {
// Empty cells are kept, so the count can be held against the header's: "a", tab, tab, "b" gives
// three cells, and a tab at the end adds an empty last one. An empty line would give one empty
// cell.
std::vector<std::string> SplitTabs(std::string_view line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        cells.emplace_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return cells;
}

// Text answers by reference, so its fallback must outlive the call.
const std::string kEmpty;
}  // namespace

TsvFile ParseTsv(std::string_view name, std::string_view text, const std::vector<std::string>& required,
                 Problems& problems) {
    TsvFile file;
    file.name = std::string(name);
    int lineNumber = 0;
    size_t start = 0;
    bool header = true;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Moved on before the line is examined, so that the continues below cannot meet the same
        // line again.
        start = end == std::string_view::npos ? text.size() : end + 1;
        // Skipped lines count too, which keeps reported numbers in step with the file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        std::vector<std::string> cells = SplitTabs(line);
        if (header) {
            file.columns = std::move(cells);
            header = false;
            continue;
        }
        if (cells.size() != file.columns.size()) {
            problems.Add(file.name + ":" + std::to_string(lineNumber) + ": " + std::to_string(cells.size()) +
                         " cells where the header names " + std::to_string(file.columns.size()) + " columns");
            continue;
        }
        // Each row kept has as many cells as there are columns; TsvCells::Text indexes cells by
        // column number and relies on it.
        file.rows.push_back(TsvRow{lineNumber, std::move(cells)});
    }
    if (header) problems.Add(file.name + ": no header line");
    for (const std::string& column : required) {
        bool found = false;
        for (const std::string& have : file.columns) found = found || have == column;
        if (!header && !found) problems.Add(file.name + ": no column \"" + column + "\"");
    }
    return file;
}

TsvFile ReadTsv(const std::string& folder, const std::string& name, const std::vector<std::string>& required,
                Problems& problems) {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    if (!in) {
        problems.Add(name + ": cannot be read from " + folder);
        return TsvFile{name, {}, {}};
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseTsv(name, text.str(), required, problems);
}

const std::string& TsvCells::Text(std::string_view column) const {
    for (size_t i = 0; i < m_file.columns.size(); ++i) {
        if (m_file.columns[i] == column) return m_row.cells[i];
    }
    return kEmpty;  // the missing column was reported with the header
}

void TsvCells::Report(std::string_view column, const std::string& message) const {
    m_problems.Add(m_file.name + ":" + std::to_string(m_row.line) + ": " + std::string(column) + ": " +
                   message);
}

int64_t TsvCells::Integer(std::string_view column, int64_t min, int64_t max) const {
    const std::string& text = Text(column);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use: "12x" converts to 12 without an
    // error, and only the end check rejects it.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        Report(column, "\"" + text + "\" is not a whole number");
        // The fallback is the lower bound, so it lies within the range the caller asked for.
        return min;
    }
    if (value < min || value > max) {
        Report(column,
               std::to_string(value) + " lies outside " + std::to_string(min) + " to " + std::to_string(max));
        return min;
    }
    return value;
}

bool TsvCells::Flag(std::string_view column) const {
    return Integer(column, 0, 1) != 0;
}

uint32_t TsvCells::Colour(std::string_view column) const {
    const std::string& text = Text(column);
    uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // Shorter text would convert as well, so the length is checked apart: "FFF" is refused, while
    // "FF8000" gives 0xFF8000 with red in the high byte.
    if (text.size() != 6 || error != std::errc() || end != text.data() + text.size()) {
        Report(column, "\"" + text + "\" is not a colour of six hexadecimal digits");
        return 0;
    }
    return value;
}

}  // namespace devdata
