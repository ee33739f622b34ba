// The committed tables are tab-separated text: a header line naming the columns, then one line
// per row. Empty lines and lines starting with "#" are skipped. A row must have one cell per
// column; cells are read by column name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devdata/problems.h"

namespace devdata {

struct TsvRow {
    int line = 0;  // line number in the file, from 1
    std::vector<std::string> cells;
};

struct TsvFile {
    std::string name;  // file name, for messages
    std::vector<std::string> columns;
    std::vector<TsvRow> rows;
};

// Parses the text of a table; rows of the wrong width and a header missing one of `required`
// are reported (and such rows left out).
TsvFile ParseTsv(std::string_view name, std::string_view text, const std::vector<std::string>& required,
                 Problems& problems);
// Reads and parses a file; a missing file is reported.
TsvFile ReadTsv(const std::string& folder, const std::string& name, const std::vector<std::string>& required,
                Problems& problems);

// The cells of one row, checked as they are read; a bad cell is reported with its place and
// reads as a default.
class TsvCells {
public:
    TsvCells(const TsvFile& file, const TsvRow& row, Problems& problems)
        : m_file(file), m_row(row), m_problems(problems) {}

    const std::string& Text(std::string_view column) const;
    // A whole decimal number within [min, max].
    int64_t Integer(std::string_view column, int64_t min, int64_t max) const;
    // 0 or 1.
    bool Flag(std::string_view column) const;
    // Six hexadecimal digits, red green blue.
    uint32_t Colour(std::string_view column) const;
    void Report(std::string_view column, const std::string& message) const;

private:
    const TsvFile& m_file;
    const TsvRow& m_row;
    Problems& m_problems;
};

}  // namespace devdata
