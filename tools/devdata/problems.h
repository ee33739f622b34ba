// What is wrong with the development data, collected so that one run reports every problem:
// each line names the table (and row) or the function-table entry it is about.
#pragma once

#include <string>
#include <vector>

namespace devdata {

class Problems {
public:
    void Add(std::string line) { m_lines.push_back(std::move(line)); }
    bool Any() const { return !m_lines.empty(); }
    const std::vector<std::string>& Lines() const { return m_lines; }
    // All lines, each ended by a line break.
    std::string Text() const;

private:
    std::vector<std::string> m_lines;
};

}  // namespace devdata
