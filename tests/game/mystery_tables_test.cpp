// The rows of the mysteries' committed tables against the rules their records follow, read from
// the committed text alone: the step tables (scenarios.tsv) and the solved screens with their
// outcomes (solved_screens.tsv).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(ZV_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream in(line);
    std::string cell;
    while (std::getline(in, cell, '\t')) cells.push_back(cell);
    return cells;
}

// A table file's call and event tables: by the function or frame they make, their rows as named
// cells.
using Row = std::map<std::string, std::string>;
std::map<std::string, std::vector<Row>> Tables(const std::string& path) {
    std::map<std::string, std::vector<Row>> tables;
    std::istringstream lines(ReadSource(path));
    std::string line, current;
    std::vector<std::string> header;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = Cells(line);
        if (cells[0] == "@calls" || cells[0] == "@events") {
            current = cells[1].substr(cells[1].find('=') + 2);
            current = current.substr(0, current.find('('));
            header.clear();
            continue;
        }
        if (cells[0] == "@end") {
            current.clear();
            continue;
        }
        if (current.empty() || cells[0][0] == '@') continue;
        if (header.empty()) {
            header = cells;
            continue;
        }
        Row row;
        for (size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
        tables[current].push_back(row);
    }
    return tables;
}

// The object table's rows by name: index and parent.
std::map<std::string, std::pair<int, std::string>> DataSetObjects() {
    std::map<std::string, std::pair<int, std::string>> objects;
    std::istringstream lines(ReadSource("data/devdata/objects.tsv"));
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> c = Cells(line);
        if (c.size() > 2 && !c[0].empty() && std::isdigit(static_cast<unsigned char>(c[0][0])))
            objects[c[1]] = {std::stoi(c[0]), c[2]};
    }
    return objects;
}

}  // namespace

// Every scripted mystery with a step table lays out a chain of eight steps (ten for mystery 20)
// from step 1, at the places the town map knows; the texts are indices into the mystery's one book
// (mystery 15: its progress texts) or "", the frames within the notebook pictures; the tables that
// end in "end" are the nine the mysteries' map card closes on.
TEST(MysteryTablesTest, TheStepTablesFollowTheirRules) {
    std::map<std::string, std::vector<Row>> tables = Tables("game/mysteryflow/scenarios.tsv");
    std::map<std::string, std::vector<Row>> steps;  // by mystery, in table order
    std::map<std::string, std::set<std::string>> books;
    for (const auto& [block, rows] : tables)
        for (const Row& row : rows) {
            std::istringstream source(row.at("source"));
            std::string part, what, mystery;
            source >> part >> what >> mystery;
            std::string key = what == "tutorial" ? "tutorial" : mystery;
            steps[key].push_back(row);
            if (row.contains("book")) books[key].insert(row.at("book"));
        }
    const std::set<std::string> kPlaces = {"\"downtown\"", "\"school\"",  "\"hospital\"", "\"seaside\"",
                                           "\"forest\"",   "\"mansion\"", "\"village\"",  "\"apartments\"",
                                           "10",           "8",           "99",           "\"end\""};
    const std::set<std::string> kEndingInEnd = {"01", "03", "04", "05", "09", "12", "13", "14", "tutorial"};
    const std::set<std::string> kMysteries = {"01", "02", "03", "04", "05", "06", "08",      "09",
                                              "12", "13", "14", "15", "19", "20", "tutorial"};
    std::set<std::string> seen;
    for (auto& [mystery, rows] : steps) {
        seen.insert(mystery);
        // Blocks are written in step order; the scenario script runs them in name order.
        std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
            return std::stoi(a.at("step")) < std::stoi(b.at("step"));
        });
        ASSERT_EQ(rows.size(), mystery == "20" ? 10u : 8u) << mystery;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            EXPECT_EQ(std::stoi(row.at("step")), static_cast<int>(i) + 1) << mystery;
            EXPECT_TRUE(kPlaces.contains(row.at("location"))) << mystery << " step " << i + 1;
            int frame = std::stoi(row.at("frame")), back = std::stoi(row.at("back"));
            EXPECT_TRUE(frame >= 0 && frame <= 26 && back >= 0 && back <= 26) << mystery << " step " << i + 1;
            if (row.contains("book"))
                for (const char* text : {"text_a", "text_b"}) {
                    const std::string& cell = row.at(text);
                    EXPECT_TRUE(cell == "\"\"" || std::isdigit(static_cast<unsigned char>(cell[0])))
                        << mystery << " step " << i + 1;
                }
        }
        EXPECT_EQ(rows.back().at("location") == "\"end\"", kEndingInEnd.contains(mystery)) << mystery;
        if (books.contains(mystery)) {
            EXPECT_EQ(books[mystery].size(), 1u) << mystery << ": one book";
            const std::string book = *books[mystery].begin();
            EXPECT_EQ(book, mystery == "15" ? "trn_mystery15_progress" : "trn_mystery" + mystery + "_book");
        }
    }
    EXPECT_EQ(seen, kMysteries);
    // Mystery 08's eight records differ only in their step.
    for (const Row& row : steps["08"])
        EXPECT_EQ(row.at("location") + row.at("text_a") + row.at("text_b") + row.at("back") + row.at("frame"),
                  "99\"\"\"\"74");
}

// Every solved screen is a child of q010_END under its own object index; each outcome row shows
// as many pages as its last page says, names a flag of its own mystery once, and a member's row for
// any other outcome is its last; sixteen members have an Alarm 0 of their own.
TEST(MysteryTablesTest, TheSolvedScreensFollowTheirRules) {
    std::map<std::string, std::vector<Row>> tables = Tables("game/climax/solved_screens.tsv");
    std::map<std::string, std::pair<int, std::string>> objects = DataSetObjects();
    const std::vector<Row>& members = tables["Create_0"];
    ASSERT_EQ(members.size(), 21u);  // the festival's q010_END and the 20 screens that inherit it
    std::map<int, std::string> byIndex;
    for (const Row& member : members) {
        const std::string& name = member.at("object");
        ASSERT_TRUE(objects.contains(name)) << name;
        EXPECT_EQ(std::stoi(member.at("member")), objects[name].first) << name;
        if (name != "q010_END") {
            EXPECT_EQ(objects[name].second, "q010_END") << name << " inherits the solved screen";
        }
        byIndex[objects[name].first] = name;
    }
    std::map<int, std::vector<Row>> outcomes;
    for (const Row& row : tables["SolvedScreenOutcomes"])
        outcomes[std::stoi(row.at("object"))].push_back(row);
    EXPECT_EQ(outcomes.size(), members.size());
    for (const auto& [index, rows] : outcomes) {
        ASSERT_TRUE(byIndex.contains(index)) << index;
        const std::string& name = byIndex[index];
        std::set<std::string> flags, outcomesSeen;
        std::string prefix;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            const int last = std::stoi(row.at("last"));
            int pages = 0;
            for (const char* page : {"page0", "page1", "page2", "page3"}) pages += row.at(page) != "\"\"";
            EXPECT_EQ(pages, last + 1) << name << " outcome " << row.at("c");
            EXPECT_TRUE(outcomesSeen.insert(row.at("c")).second) << name << " outcome " << row.at("c");
            if (row.at("otherwise") == "true") {
                EXPECT_EQ(i, rows.size() - 1) << name << ": the other outcomes last";
            }
            std::string flag = row.at("flag");
            if (flag == "\"\"") continue;
            flag = flag.substr(1, flag.size() - 2);
            std::string stem = flag.substr(0, flag.rfind('_'));
            if (prefix.empty()) prefix = stem;
            EXPECT_EQ(stem, prefix) << name << ": one mystery's flags";
            if (row.at("otherwise") != "true" || std::stoi(row.at("c")) >= 0) {
                EXPECT_TRUE(flags.insert(flag).second) << name << " sets " << flag << " twice";
            }
        }
    }
    std::set<std::string> alarms;
    for (const Row& row : tables["Alarm_0"]) alarms.insert(row.at("object"));
    EXPECT_EQ(alarms.size(), 16u);
    for (const char* parentsAlarm :
         {"q003_abnormal_END", "q004_coma_END", "q009_crimson_END", "q018_vigil_END"})
        EXPECT_FALSE(alarms.contains(parentsAlarm)) << parentsAlarm;
}
