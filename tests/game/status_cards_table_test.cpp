// The rows of the status and perk tables held to the rules of the cards and their effects: every
// child of o_status_card has one Create row with its own number, text record and a known kind;
// the discard kinds, and they alone, draw with a price; each effect row reads the record of a card
// it names, takes back at the end what it gave at the start and stands behind its content gate;
// every perk card is a row with its own number, and the perks are compared in their fixed order.
// The tables are read here as the committed text they are.
#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/booted_game.h"
#include "tests/support/builtin_call.h"

namespace {

// A row of one block of a table file: its cells by the column names of the block's header.
struct TableRow {
    std::string block;  // the block's frame: "StatusCardCreate", "StatusEffectRow", ...
    int line = 0;
    std::map<std::string, std::string> cells;
    const std::string& operator[](const std::string& column) const {
        static const std::string kMissing = "<no such column>";
        auto found = cells.find(column);
        return found == cells.end() ? kMissing : found->second;
    }
};

std::vector<std::string> SplitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, '\t')) cells.push_back(cell);
    return cells;
}

// The rows of every @events and @calls block of a table file.
std::vector<TableRow> ReadStatusTable(const std::string& file) {
    std::ifstream in(std::string(ZV_SOURCE_DIR) + "/" + file);
    EXPECT_TRUE(in.good()) << file;
    std::vector<TableRow> rows;
    std::vector<std::string> header;
    std::string block, line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = SplitCells(line);
        if (cells[0] == "@events" || cells[0] == "@calls") {
            block = cells[1].substr(0, cells[1].find(' '));
            header.clear();
            continue;
        }
        if (cells[0] == "@end") block.clear();
        if (block.empty() || cells[0][0] == '@') continue;
        if (header.empty()) {
            header = cells;
            continue;
        }
        EXPECT_EQ(cells.size(), header.size()) << file << ":" << number << " has a cell per column";
        TableRow row{block, number, {}};
        for (size_t c = 0; c < cells.size() && c < header.size(); ++c) row.cells[header[c]] = cells[c];
        rows.push_back(row);
    }
    return rows;
}

std::vector<TableRow> TableBlock(const std::vector<TableRow>& rows, const std::string& block) {
    std::vector<TableRow> out;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(out),
                 [&](const TableRow& r) { return r.block == block; });
    return out;
}

// The objects of the development data with their parents.
std::map<std::string, std::string> DevdataParents() {
    std::ifstream in(std::string(ZV_SOURCE_DIR) + "/data/devdata/objects.tsv");
    std::map<std::string, std::string> parents;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells = SplitCells(line);
        if (cells.size() > 2) parents[cells[1]] = cells[2];
    }
    return parents;
}

bool IsWhole(const std::string& cell, int& value) {
    if (cell.empty() || cell.find_first_not_of("-0123456789") != std::string::npos) return false;
    value = std::stoi(cell);
    return true;
}

const char* const kStatusCards = "game/statuses/status_cards.tsv";
const char* const kStatusEffects = "game/statuses/status_effects.tsv";
const char* const kPerkEffects = "game/statuses/perk_effects.tsv";
const char* const kPerkCards = "game/perks/perk_cards.tsv";

// The kinds of status card, with the number of cards of each.
const std::map<std::string, int> kStatusKinds = {
    {"\"injury_minor\"", 15}, {"\"injury_minor_discard\"", 1}, {"\"injury_major\"", 11}, {"\"curse\"", 30},
    {"\"curse_discard\"", 4}, {"\"curse_ravevad\"", 1},        {"\"upgrade\"", 2},
};
const std::set<std::string> kStatusSetups = {"\"\"",          "\"prick\"",  "\"lump\"",     "\"mayhem\"",
                                             "\"curiosity\"", "\"marker\"", "\"parasite\"", "\"background\""};
// The cards that draw their own face.
const std::set<std::string> kOwnFaceCards = {"stat_058_strengthinnumbers", "stat_059_miseryparasite"};

}  // namespace

class StatusCardsTableTest : public BootedGameTest {
protected:
    void SetUp() override { BootToMenu(); }
    int RecordLength(const std::string& record) const {
        return Length(play.Var(play.Find(game_objects::_transl), record.c_str()));
    }
    // The frames of the cards' pictures.
    static int Pictures() {
        std::vector<RValue> sprite = {ZVRValue(94)};
        return static_cast<int>(Number(CallBuiltin("sprite_get_number", sprite)));
    }
};

// Every status card object is one Create row: its number is its object's (the weird lump shows 5,
// the rot "h01"), its record on the text holder holds its name and two descriptions (the lump's
// only one), its kind and set-up are known, and the kinds count as the action strip expects.
TEST_F(StatusCardsTableTest, EveryStatusCardIsARowOfItsOwn) {
    std::vector<TableRow> rows = ReadStatusTable(kStatusCards);
    std::map<std::string, std::string> parents = DevdataParents();
    std::set<std::string> children;
    for (const auto& [object, parent] : parents)
        if (parent == "o_status_card" && object.rfind("stat_", 0) == 0 && object.rfind("stat_xxx_", 0) != 0)
            children.insert(object);
    EXPECT_EQ(children.size(), 64u) << "the ally roster's cards and a custom mystery's two share the parent";

    std::set<std::string> created, drawn;
    std::map<std::string, int> kinds;
    std::map<std::string, std::string> kindOf;
    for (const TableRow& row : TableBlock(rows, "StatusCardCreate")) {
        const std::string& object = row["object"];
        const std::string where = std::to_string(row.line) + " " + object;
        EXPECT_TRUE(created.insert(object).second) << where << " twice";
        EXPECT_TRUE(children.count(object)) << where << " is no status card";
        const std::string digits = object.substr(5, 3);
        int number = 0;
        if (object == "stat_042_weirdlump") {
            EXPECT_EQ(row["number"], "5") << where;
        } else if (object == "stat_h01_rot") {
            EXPECT_EQ(row["number"], "\"h01\"") << where;
        } else {
            EXPECT_TRUE(IsWhole(row["number"], number) && number == std::stoi(digits)) << where;
        }
        EXPECT_NE(row["source"].find("status " + digits), std::string::npos) << where;
        // The lump's record holds no second description, the parasite's only the name.
        const int elements = row["setup"] == "\"lump\"" ? 2 : row["setup"] == "\"parasite\"" ? 1 : 3;
        EXPECT_GE(RecordLength(row["record"]), elements) << where << ": " << row["record"];
        int image = 0;
        EXPECT_TRUE(IsWhole(row["image"], image) && image >= 0 && image < Pictures()) << where;
        EXPECT_TRUE(kStatusKinds.count(row["kind"])) << where << ": " << row["kind"];
        EXPECT_TRUE(kStatusSetups.count(row["setup"])) << where << ": " << row["setup"];
        ++kinds[row["kind"]];
        kindOf[object] = row["kind"];
    }
    EXPECT_EQ(created, children);
    EXPECT_EQ(kinds, kStatusKinds);

    // The Draw rows: every card but the two with a face of their own; a price on the discard kinds,
    // and on them alone, each a known price of a positive amount.
    for (const TableRow& row : TableBlock(rows, "StatusCardDraw")) {
        const std::string& object = row["object"];
        const std::string where = std::to_string(row.line) + " " + object;
        EXPECT_TRUE(drawn.insert(object).second) << where << " twice";
        EXPECT_FALSE(kOwnFaceCards.count(object)) << where;
        const bool discards = kindOf[object].find("_discard") != std::string::npos;
        int amount = 0;
        if (discards) {
            EXPECT_TRUE(row["price"] == "\"stamina\"" || row["price"] == "\"reason\"" ||
                        row["price"] == "\"doom\"")
                << where;
            EXPECT_TRUE(IsWhole(row["amount"], amount) && amount > 0) << where;
        } else {
            EXPECT_EQ(row["price"], "\"\"") << where << " has no discard button";
        }
    }
    std::set<std::string> expected = children;
    for (const std::string& own : kOwnFaceCards) expected.erase(own);
    EXPECT_EQ(drawn, expected);
}

// Each effect row names a status card by its record (or a treatment), takes back at the end what
// it gives at the start, stands behind the gate of its record's content pack, and its flag is the
// card's; the counters count each card by its kind's family.
TEST_F(StatusCardsTableTest, EveryEffectRowIsTakenBackAtTheEnd) {
    std::map<std::string, std::string> objectOf;  // record -> card object
    std::map<std::string, std::string> kindOf;
    for (const TableRow& row : TableBlock(ReadStatusTable(kStatusCards), "StatusCardCreate")) {
        objectOf[row["record"]] = row["object"];
        kindOf[row["object"]] = row["kind"];
    }
    int lastEntry = 0;
    for (const TableRow& row : TableBlock(ReadStatusTable(kStatusEffects), "StatusEffectRow")) {
        const std::string where = std::to_string(row.line) + " " + row["key"] + " " + row["global"];
        int entry = 0, element = -1, index = -2;
        EXPECT_TRUE(IsWhole(row["entry"], entry) && entry >= lastEntry) << where << " out of order";
        lastEntry = entry;
        EXPECT_TRUE(IsWhole(row["element"], element) && IsWhole(row["index"], index)) << where;
        const bool treatment = row["key"] == "trnsl_treatment";
        EXPECT_TRUE(treatment ? element >= 1 && element <= 6 : element == 0) << where;
        EXPECT_TRUE(treatment || objectOf.count(row["key"])) << where << ": no card reads this record";
        const std::string gate = row["key"] == "trnsl_bloodfrenzy" || row["key"] == "trnsl_fungalgrowth"
                                     ? "\"tebrakol4\""
                                 : row["key"] == "trnsl_stat_ontherun" ? "\"heiress\""
                                                                       : "\"\"";
        EXPECT_EQ(row["gate"], gate) << where;
        if (row["change"] == "\"add\"") {
            int start = 0, end = 0;
            EXPECT_TRUE(IsWhole(row["start"], start) && IsWhole(row["end"], end) && start == -end &&
                        start != 0)
                << where << " is not taken back";
        } else {
            EXPECT_TRUE(row["change"] == "\"set\"" || row["change"] == "\"set_on_start\"") << where;
        }
        const std::string& global = row["global"];
        if (global.rfind("status_", 0) == 0 && !treatment) {
            EXPECT_EQ(global, "status_" + objectOf[row["key"]].substr(9)) << where << ": another card's flag";
        }
        if ((global == "active_injuries" || global == "active_curses") && !treatment) {
            const std::string& kind = kindOf[objectOf[row["key"]]];
            EXPECT_EQ(global == "active_injuries", kind.find("injury") != std::string::npos)
                << where << " counts a " << kind;
        }
    }
}

// Every perk card object is a Create row with its own number; only the first perk card has a Draw
// of its own, every other is its child and it a status card's child (their Step and presses), so no
// perk card names an event the game data does not have. The perk effects compare the numbers in
// their fixed order, each perk but the filler 33 raising one flag.
TEST_F(StatusCardsTableTest, EveryPerkIsARowInItsOrder) {
    std::vector<TableRow> rows = ReadStatusTable(kPerkCards);
    std::map<std::string, std::string> parents = DevdataParents();
    std::set<std::string> perks, drawn;
    for (const auto& [object, parent] : parents)
        if (object.rfind("upg_", 0) == 0) perks.insert(object);
    EXPECT_EQ(perks.size(), 66u);
    std::set<std::string> created;
    std::set<int> numbers;
    for (const TableRow& row : TableBlock(rows, "PerkCardCreate")) {
        int number = 0, art = 0;
        EXPECT_TRUE(IsWhole(row["number"], number) && number == std::stoi(row["object"].substr(4, 3)))
            << row.line;
        EXPECT_TRUE(IsWhole(row["art"], art) && art >= 0 && art < Pictures()) << row.line;
        created.insert(row["object"]);
        numbers.insert(number);
    }
    for (const TableRow& row : TableBlock(rows, "PerkCardDraw")) drawn.insert(row["object"]);
    EXPECT_EQ(created, perks);
    EXPECT_EQ(drawn, std::set<std::string>{"upg_001_secondsight"});
    EXPECT_TRUE(TableBlock(rows, "PerkCardStep").empty());
    for (const std::string& perk : perks)
        EXPECT_EQ(parents[perk], perk == "upg_001_secondsight" ? "o_status_card" : "upg_001_secondsight")
            << perk;
    for (int none : {24, 35, 54}) EXPECT_FALSE(numbers.count(none)) << none;

    // The compared order: 1 to 23, 25 to 32, 34, 36 to 41, 47 to 69 without 54, then 42 to 46.
    std::vector<int> order;
    std::map<int, int> flags;
    for (const TableRow& row : TableBlock(ReadStatusTable(kPerkEffects), "PerkEffectRow")) {
        int number = 0;
        ASSERT_TRUE(IsWhole(row["number"], number)) << row.line;
        if (order.empty() || order.back() != number) order.push_back(number);
        if (row["global"].rfind("upgrade_", 0) == 0) ++flags[number];
    }
    std::vector<int> expected;
    for (int n = 1; n <= 69; ++n)
        if (n != 24 && n != 33 && n != 35 && n != 54 && (n < 42 || n > 46)) expected.push_back(n);
    for (int n = 42; n <= 46; ++n) expected.push_back(n);
    EXPECT_EQ(order, expected);
    for (int n : expected) EXPECT_EQ(flags[n], 1) << "perk " << n << " raises one flag";
}
