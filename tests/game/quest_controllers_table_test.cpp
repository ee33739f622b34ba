// The rows of the story controllers' table held to the rules of a mystery's set-up: each row is its
// controller's, with its own mystery's texts and step table, pages from the first without a gap,
// a side quest and prize of the known kinds, a solution card that is a card of the game data, and
// a place of its own exactly where the row gives the special deck. The tables are read here as the
// committed text they are.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace quest_controllers_table {

using Row = std::map<std::string, std::string>;

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, '\t')) cells.push_back(cell);
    return cells;
}

// The rows under the header whose first cell is `first`, until "@end"; or every data row of a
// data set table (first cell a number) when `first` is empty.
std::vector<Row> ReadTable(const std::string& file, const std::string& first) {
    std::ifstream in(std::string(ZV_SOURCE_DIR) + "/" + file);
    EXPECT_TRUE(in.good()) << file;
    std::vector<Row> rows;
    std::vector<std::string> header;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = Split(line);
        if (header.empty()) {
            if (first.empty() || cells[0] == first) header = cells;
            continue;
        }
        if (cells[0] == "@end") break;
        EXPECT_EQ(cells.size(), header.size()) << file << ": " << line;
        Row row;
        for (size_t c = 0; c < cells.size() && c < header.size(); ++c) row[header[c]] = cells[c];
        rows.push_back(row);
    }
    return rows;
}

int Whole(const std::string& cell) {
    return std::stoi(cell);
}

// The data set's objects by index and by name.
struct Objects {
    std::map<int, Row> byIndex;
    std::map<std::string, Row> byName;
    Objects() {
        for (const Row& row : ReadTable("data/devdata/objects.tsv", "index")) {
            byIndex[Whole(row.at("index"))] = row;
            byName[row.at("name")] = row;
        }
    }
};

const std::set<std::string> kSideQuests = {"\"investigate\"", "\"item\"", "\"gossip\"", "\"study\"",
                                           "\"spell\""};
const std::set<std::string> kTownPlaces = {"\"downtown\"", "\"school\"",  "\"hospital\"", "\"seaside\"",
                                           "\"forest\"",   "\"mansion\"", "\"village\""};
const std::set<std::string> kPrizes = {"\"item\"", "\"reason\"", "\"quest02\"", "\"nothing\""};
const std::set<std::string> kKeys = {"\"nothing\"", "\"mystery 08\""};

}  // namespace quest_controllers_table

namespace {
using namespace quest_controllers_table;

TEST(QuestControllersTableTest, EachRowSetsItsOwnMysteryUp) {
    Objects objects;
    std::set<std::string> seen;
    for (const Row& row : ReadTable("game/mysterycontrollers/quest_controllers.tsv", "object")) {
        const std::string& object = row.at("object");
        SCOPED_TRACE(object + " (" + row.at("source") + ")");
        EXPECT_TRUE(seen.insert(object).second) << "one row per controller";
        // A story controller of the data, o_quest_<NN>_<word>, a child of the controllers' parent,
        // starting its own mystery's number.
        ASSERT_EQ(object.rfind("o_quest_0", 0), 0u);
        ASSERT_TRUE(objects.byName.count(object));
        EXPECT_EQ(objects.byName[object].at("parent"), "o_quest_parent");
        const std::string nn = object.substr(9, 2);
        const int number = Whole(nn);
        EXPECT_EQ(Whole(row.at("number")), number);
        const std::string stem = "trn_mystery" + nn + "_";
        for (const char* column : {"name", "intro", "sidequest"}) EXPECT_EQ(row.at(column), stem + column);
        EXPECT_TRUE(row.at("gossip") == "false" || row.at("gossip") == stem + "gossip");
        // The solution place: the mystery's location text, or its own array's entry.
        if (row.at("location") != "false") {
            EXPECT_EQ(row.at("location").rfind("trn_mystery" + nn, 0), 0u) << row.at("location");
            EXPECT_EQ(Whole(row.at("at")) != 0, row.at("location") == "trn_mystery" + nn);
        }
        EXPECT_EQ(row.at("steptable").rfind("scenario_" + nn + "_", 0), 0u) << row.at("steptable");
        // Eight steps, ten for the bulletin board; the map card or the hospital's own screen.
        EXPECT_EQ(Whole(row.at("steps")), number == 20 ? 10 : 8);
        EXPECT_TRUE(kKeys.count(row.at("key"))) << row.at("key");
        // The pages: page 0 always, then no gap.
        EXPECT_GE(Whole(row.at("page0")), 0);
        bool ended = false;
        for (const char* page : {"page1", "page2", "page3"}) {
            if (Whole(row.at(page)) < 0) {
                ended = true;
            } else {
                EXPECT_FALSE(ended) << page << " after a missing page";
            }
        }
        EXPECT_TRUE(row.at("named") == "true" || row.at("named") == "false");
        // The side quest and its prize.
        EXPECT_TRUE(kSideQuests.count(row.at("type"))) << row.at("type");
        if (row.at("type") == "\"investigate\"") {
            EXPECT_TRUE(kTownPlaces.count(row.at("target"))) << row.at("target");
        }
        EXPECT_GE(Whole(row.at("goal")), 1);
        EXPECT_TRUE(kPrizes.count(row.at("prizetype"))) << row.at("prizetype");
        if (row.at("prizetype") == "\"item\"") {
            ASSERT_TRUE(objects.byIndex.count(Whole(row.at("prize"))));
            EXPECT_EQ(objects.byIndex[Whole(row.at("prize"))].at("name").rfind("itm_", 0), 0u);
        }
        // The solution card (and the second timeline's) is a mystery card of the data.
        for (const char* column : {"solution", "halloween"}) {
            const int card = Whole(row.at(column));
            if (card == 0 && std::string(column) == "halloween") continue;
            ASSERT_TRUE(objects.byIndex.count(card)) << column;
            EXPECT_EQ(objects.byIndex[card].at("name").rfind("q0", 0), 0u)
                << objects.byIndex[card].at("name");
        }
        // A place of its own comes with the special deck of the school (91), its marker and picture.
        const std::string& place = row.at("place");
        EXPECT_TRUE(place == "\"solution\"" || place == "\"none\"" || place == "\"kept\"") << place;
        const bool own = place == "\"solution\"";
        EXPECT_EQ(Whole(row.at("special")), own ? 91 : 0);
        EXPECT_EQ(Whole(row.at("marker")), own ? 12 : 0);
        EXPECT_EQ(Whole(row.at("picture")), own ? 2 : 0);
        if (own) {
            EXPECT_NE(row.at("location"), "false") << "the place is the solution place";
        }
    }
    EXPECT_GE(seen.size(), 10u);
}

// Every story controller of the data set has its Create: a row of the table, or one written by
// hand (mysteries 7, 10, 11, 14, 16, 17, 18, 21 and 22), and no controller has both.
TEST(QuestControllersTableTest, EveryControllerHasOneCreate) {
    const std::set<std::string> handWritten = {
        "o_quest_007_school", "o_quest_010_festival", "o_quest_011_painting",
        "o_quest_014_nails",  "o_quest_016_pax",      "o_quest_017_pax02",
        "o_quest_018_pax03",  "o_quest_021_velda",    "o_quest_022_teacher"};
    std::set<std::string> rows;
    for (const Row& row : ReadTable("game/mysterycontrollers/quest_controllers.tsv", "object"))
        rows.insert(row.at("object"));
    Objects objects;
    int controllers = 0;
    for (const auto& [name, object] : objects.byName) {
        if (name.rfind("o_quest_0", 0) != 0 || object.at("parent") != "o_quest_parent") continue;
        ++controllers;
        EXPECT_NE(rows.count(name) + handWritten.count(name), 0u) << name << " has no Create";
        EXPECT_FALSE(rows.count(name) && handWritten.count(name)) << name;
    }
    EXPECT_EQ(controllers, 22);
}

// The teacher mystery's steps: eight, in order, the last "end", each note an entry of its book.
TEST(QuestControllersTableTest, TheTeachersStepsRunInOrder) {
    std::vector<Row> steps = ReadTable("game/mysterycontrollers/quest_teacher_steps.tsv", "step");
    ASSERT_EQ(steps.size(), 8u);
    for (size_t k = 0; k < steps.size(); ++k) {
        EXPECT_EQ(Whole(steps[k].at("step")), static_cast<int>(k) + 1);
        EXPECT_EQ(steps[k].at("location") == "\"end\"", k + 1 == steps.size());
        EXPECT_GE(Whole(steps[k].at("noteA")), 0);
        EXPECT_GE(Whole(steps[k].at("noteB")), -1);
    }
}
}  // namespace
