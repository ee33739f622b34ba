// The rows of the event cards' tables held to the rules of an event card's definition: the object
// and its number, the codex number, the threat index, the layout and its options, the stats and
// their values, the conditional option and the text rows, each inside the card's record on the
// text holder. The tables are read here as the committed text they are.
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

// A table row: its cells by the column names of the header above it.
struct CardRow {
    std::string table;  // the table's file
    int line = 0;
    std::map<std::string, std::string> cells;
    bool conditional = false;
    std::set<std::string> tags;  // the deck tags its table's cards carry
    const std::string& operator[](const std::string& column) const {
        static const std::string kMissing = "<no such column>";
        auto found = cells.find(column);
        return found == cells.end() ? kMissing : found->second;
    }
};

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, '\t')) cells.push_back(cell);
    return cells;
}

// The rows of every event table of a card table file, whose cards carry the deck tags `tags`.
std::vector<CardRow> ReadCardTable(const std::string& file, const std::set<std::string>& tags) {
    std::ifstream in(std::string(ZV_SOURCE_DIR) + "/" + file);
    std::vector<CardRow> rows;
    std::vector<std::string> header;
    std::string line;
    int number = 0;
    bool conditional = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = Split(line);
        if (cells[0] == "@events")
            conditional = cells.size() > 1 && cells[1].find("If ") != std::string::npos;
        if (cells[0] == "object") header = cells;
        if (cells[0].rfind("evt_", 0) != 0) continue;
        CardRow row{file, number, {}, conditional, tags};
        for (size_t c = 0; c < cells.size() && c < header.size(); ++c) row.cells[header[c]] = cells[c];
        EXPECT_EQ(cells.size(), header.size()) << file << ":" << number << " has a cell per column";
        rows.push_back(row);
    }
    return rows;
}

bool WholeNumber(const std::string& cell, int& value) {
    if (cell.empty() || cell.find_first_not_of("-0123456789") != std::string::npos) return false;
    value = std::stoi(cell);
    return true;
}

const std::set<std::string> kTestedStats = {"\"strength\"",  "\"dexterity\"", "\"perception\"",
                                            "\"knowledge\"", "\"charisma\"",  "\"luck\""};
const std::set<std::string> kUntestedStats = {"\"story\"", "\"funds\""};
const std::set<std::string> kOutcomeKinds = {"\"resolve\"", "\"spell\"", "\"otherworld\"",
                                             "\"continue climbing\""};

// The buttons of the layout a card shows.
int Buttons(int layout) {
    switch (layout) {
        case 1:
            return 1;
        case 2:
        case 5:
            return 2;
        case 3:
        case 7:
            return 3;
        case 8:
        case 9:
            return 4;
    }
    return 0;
}

// The untested options that fail all the same: the press decides them itself, by the money (a
// purchase, a coin) or by a stat against a fixed bar (the lighthouse's trials).
bool DecidesItself(const std::string& object, int option) {
    static const std::set<std::pair<std::string, int>> kOptions = {{"evt_014_curiousbookstore", 1},
                                                                   {"evt_014_curiousbookstore", 2},
                                                                   {"evt_052_oldfishermen", 2},
                                                                   {"evt_116_trialofbloodknives", 1},
                                                                   {"evt_122_conspirantdeliquentgirl", 1},
                                                                   {"evt_124_trialofbloodelectricity", 1},
                                                                   {"evt_175_echoesofthepast", 2},
                                                                   {"evt_002_exhausted", 2},
                                                                   {"evt_023_friend", 2},
                                                                   {"evt_032_strugglingartist", 1},
                                                                   {"evt_084_vendingmachine", 1}};
    return kOptions.count({object, option}) > 0;
}

// The codex's last row: event numbers past it mark no row.
constexpr int kLastCodexRow = 180;

// The options a card's own set-up step adds after its row's (the upper kingdom's third option, whose
// label follows the bottle and the goblet the investigator holds).
int OwnSetUpOptions(const std::string& object) {
    return object == "evt_135_upperkingdom" ? 1 : 0;
}

// What is wrong with a row, against the rules of a card's definition; `length` is the number of
// rows of its text record, `pictures` the frames of the event pictures.
std::vector<std::string> RowProblems(const CardRow& row, int length, int pictures) {
    std::vector<std::string> problems;
    auto check = [&](bool ok, const std::string& problem) {
        if (!ok) problems.push_back(problem);
    };
    const std::string digits = row["object"].size() > 7 ? row["object"].substr(4, 3) : "";
    int number = -1, codex = -1, threat = -1, layout = -1, picture = -1, look = 0;
    // The mysteries' own events (evt_q11_workshed, evt_xxx_killerone) carry no event number in their
    // name: their number, codex row and record are their mystery's.
    const bool numbered = digits.size() == 3 && digits.find_first_not_of("0123456789") == std::string::npos;
    if (numbered) {
        check(WholeNumber(row["number"], number) && std::stoi(digits) == number,
              "the number is not the object's");
        // Numbers past the codex's last row mark none of their own, and may show another card's.
        check(row["codex"] == "false" ||
                  (WholeNumber(row["codex"], codex) &&
                   (codex == number || (number > kLastCodexRow && codex <= kLastCodexRow))),
              "the codex number is not the card's");
        // A mystery's cards read the mystery's own record.
        check(row["record"].rfind("evt" + digits, 0) == 0 ||
                  row["record"].rfind("trn_evt" + digits, 0) == 0 ||
                  row["record"].rfind("trn_mystery", 0) == 0,
              "the record is not the card's");
        check(row["source"].find("event " + digits) != std::string::npos, "the source names another event");
    } else {
        check(WholeNumber(row["number"], number), "the number is not the object's");
        check(row["record"].rfind("evtq", 0) == 0 || row["record"].rfind("trn_mystery", 0) == 0,
              "the record is not the card's");
    }
    const std::set<int> kThreatIndices = {0, 1, 2, 3, 4, 5, 6, 7, 9, 99};
    check(row["threat"] == "false" || (WholeNumber(row["threat"], threat) && kThreatIndices.count(threat)),
          "the threat index is no location");
    check(row.tags.count(row["tag"]) > 0, "the deck tag is none of its table's decks");
    // The killer encounters' own steps show their titles, from their mystery's record.
    check(row["title"].size() >= 2 && row["title"].front() == '"' && (row["title"].size() > 2 || !numbered),
          "the title is no text");
    check(WholeNumber(row["picture"], picture) && picture >= 0 && picture < pictures,
          "the picture is no frame");
    check(WholeNumber(row["layout"], layout) && layout >= 1 && layout <= 5,
          "event_init's layout is not 1 to 5");
    check(row["look"] == "false" || (WholeNumber(row["look"], look) && look >= 0 && look < 90),
          "the window frame is no frame");
    check(row["copy"] == "true" || row["copy"] == "false", "copy is neither true nor false");
    check(row["writes"] == "\"event_button\"" || row["writes"] == "\"direct\"",
          "writes is neither event_button nor direct");
    check(length >= 1, "the record has no title");

    // The options: from 1 on without a gap, as many as the shown layout has buttons; a label or an
    // outcome text is a row of the record past the title and the body, no row has two roles.
    std::set<int> labels, outcomes;
    std::vector<std::pair<int, int>> pairs;  // each option's success and failure rows
    int options = 0;
    auto inRecord = [&](int text) { return text >= 2 && text < length; };
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i), option = "option " + n + ": ";
        const std::string &label = row["label" + n], &stat = row["stat" + n];
        int mod = 0, success = 0, failure = 0, labelRow = 0;
        if (!WholeNumber(row["mod" + n], mod) || !WholeNumber(row["success" + n], success) ||
            !WholeNumber(row["failure" + n], failure)) {
            problems.push_back(option + "a cell is no number");
            continue;
        }
        if (label == "0") {
            check(stat == "\"\"" && mod == 0 && success == 0 && failure == 0, option + "no option has cells");
            continue;
        }
        check(options == i - 1, option + "follows a gap");
        options = i;
        if (WholeNumber(label, labelRow)) {
            check(inRecord(labelRow), option + "the label lies outside the record");
            labels.insert(labelRow);
        } else {
            check(kOutcomeKinds.count(label) > 0, option + "the label names no outcome kind");
        }
        const bool tested = kTestedStats.count(stat) > 0;
        check(tested || kUntestedStats.count(stat) > 0, option + "the stat is none of the game's");
        check(tested || mod == 0, option + "an untested option's value is 12");
        check(tested || failure == 0 || DecidesItself(row["object"], i), option + "only a test fails");
        // An option may share an earlier option's outcome texts, both of them.
        bool shared = false;
        for (const auto& [earlierSuccess, earlierFailure] : pairs)
            shared = shared || (earlierSuccess == success && earlierFailure == failure);
        pairs.emplace_back(success, failure);
        for (int text : {success, failure}) {
            if (text == 0) continue;
            check(inRecord(text), option + "an outcome text lies outside the record");
            check(outcomes.insert(text).second || shared, option + "an outcome row serves twice");
        }
    }
    int shown = layout, locked = 0, lockedLabel = 0;
    if (row.conditional) {
        const std::set<std::string> kTests = {"\"held\"", "\"nonzero\"", "\"slot\"", "\"lightsource\""};
        check(kTests.count(row["test"]) > 0,
              "the condition's test is none of held, nonzero, slot, lightsource");
        check(!row["on"].empty(), "the condition reads nothing");
        check(WholeNumber(row["locked"], locked) && (locked == 5 || locked == 7 || locked == 9),
              "the locked layout is none of 5, 7, 9");
        shown = locked;
        check(WholeNumber(row["locked_label"], lockedLabel) && inRecord(lockedLabel),
              "the locked label lies outside the record");
        check(!labels.count(lockedLabel), "the locked label is another option's");
        labels.insert(lockedLabel);
    }
    // A scene without options (its own window draws none) or one option per button shown.
    check(options + OwnSetUpOptions(row["object"]) == Buttons(shown) || (options == 0 && !row.conditional),
          "the options are not one per button of the layout shown");
    for (int label : labels) check(!outcomes.count(label), "a row is both a label and an outcome text");
    return problems;
}

}  // namespace

class EventCardsTableTest : public BootedGameTest {
protected:
    void SetUp() override { BootToMenu(); }
    int RecordLength(const std::string& record) const {
        return Length(play.Var(play.Find(game_objects::_transl), record.c_str()));
    }
    static int Pictures() {
        std::vector<RValue> sprite = {ZVRValue(93)};
        return static_cast<int>(Number(CallBuiltin("sprite_get_number", sprite)));
    }
};

namespace {
// The decks' card tables: the file, its deck tags and its number of cards.
struct CardTable {
    const char* file;
    std::set<std::string> tags;
    size_t cards;
};
const CardTable kCardTables[] = {
    {"game/events_school/school_hospital_cards.tsv", {"\"school\"", "\"hospital\""}, 31},
    {"game/events_seaside/forest_seaside_cards.tsv", {"\"forest\"", "\"seaside\""}, 28},
    {"game/events_village/village_mansion_lighthouse_cards.tsv",
     {"\"village\"", "\"mansion\"", "\"lighthouse\""},
     33},
    {"game/events_downtown/downtown_apartment_cards.tsv",
     {"\"apartment\"", "\"city\"", "\"item\"", "\"festival\"", "\"downtown\""},
     33},
    {"game/events_characters/investigator_cards.tsv",
     {"\"vezad\"", "\"zazi\"", "\"dava\"", "\"vavuvo\"", "\"vedid\"", "\"duvo\"", "\"rioter\"", "\"ravevad\"",
      "\"zidev\"", "\"rarora\"", "\"vadidov\""},
     25},
    {"game/events_otherworld/otherworld_global_cards.tsv",
     {"\"athyola\"", "\"atorasu\"", "\"gozu\"", "\"ithotu\"", "\"ygothaeg\"", "\"zhectast\"", "\"herald\"",
      "\"kturufu\"", "\"global\"", "\"otherworld\"", "\"nails\"", "\"mansion\"", "\"school\"", "\"village\""},
     39},
};
}  // namespace

TEST_F(EventCardsTableTest, EveryRowKeepsTheRulesOfACardsDefinition) {
    std::set<std::string> objects;
    for (const CardTable& table : kCardTables) {
        std::vector<CardRow> rows = ReadCardTable(table.file, table.tags);
        EXPECT_EQ(rows.size(), table.cards) << table.file;
        for (const CardRow& row : rows) {
            const std::string where = row.table + ":" + std::to_string(row.line) + " " + row["object"];
            EXPECT_TRUE(objects.insert(row["object"]).second) << where << " twice";
            for (const std::string& problem : RowProblems(row, RecordLength(row["record"]), Pictures()))
                ADD_FAILURE() << where << ": " << problem;
        }
    }
}

// The rules catch a damaged row: each case damages one cell of a good row (card 006, three
// options under its conditional layout 7) and names the rule it breaks.
TEST_F(EventCardsTableTest, ADamagedRowBreaksItsRule) {
    std::vector<CardRow> rows = ReadCardTable(kCardTables[0].file, kCardTables[0].tags);
    const CardRow* good = nullptr;
    for (const CardRow& row : rows)
        if (row["object"] == "evt_006_oldnewspapers") good = &row;
    ASSERT_NE(good, nullptr);
    const int length = RecordLength("evt006");
    ASSERT_TRUE(RowProblems(*good, length, Pictures()).empty());
    struct Case {
        std::string column, value, problem;
    };
    const Case cases[] = {
        {"number", "7", "the number is not the object's"},
        {"codex", "60", "the codex number is not the card's"},
        {"threat", "8", "the threat index is no location"},
        {"layout", "6", "event_init's layout is not 1 to 5"},
        {"label2", "0", "option 3: follows a gap"},
        {"label3", "10", "option 3: the label lies outside the record"},
        {"success1", "3", "a row is both a label and an outcome text"},
        {"mod2", "-1", "option 2: an untested option's value is 12"},
        {"failure2", "9", "option 2: only a test fails"},
        {"stat1", "\"wits\"", "option 1: the stat is none of the game's"},
        {"locked", "5", "the options are not one per button of the layout shown"},
        {"locked", "3", "the locked layout is none of 5, 7, 9"},
        {"locked_label", "7", "the locked label is another option's"},
        {"test", "\"owned\"", "the condition's test is none of held, nonzero, slot, lightsource"},
        {"tag", "\"forest\"", "the deck tag is none of its table's decks"},
    };
    for (const Case& c : cases) {
        CardRow damaged = *good;
        damaged.cells[c.column] = c.value;
        std::vector<std::string> problems = RowProblems(damaged, length, Pictures());
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
            << c.column << " = " << c.value << " should break: " << c.problem;
    }
}

// Two options share outcome texts only as a whole: the bookstore's two purchases show the same
// success and failure, and a purchase that kept one of them but not the other would be a slip.
TEST_F(EventCardsTableTest, SharedOutcomeTextsAreSharedWhole) {
    std::vector<CardRow> rows = ReadCardTable(kCardTables[2].file, kCardTables[2].tags);
    const CardRow* bookstore = nullptr;
    for (const CardRow& row : rows)
        if (row["object"] == "evt_014_curiousbookstore") bookstore = &row;
    ASSERT_NE(bookstore, nullptr);
    const int length = RecordLength("evt014");
    ASSERT_TRUE(RowProblems(*bookstore, length, Pictures()).empty());
    for (const char* column : {"success2", "failure2"}) {
        CardRow damaged = *bookstore;
        damaged.cells[column] = "10";
        std::vector<std::string> problems = RowProblems(damaged, length, Pictures());
        EXPECT_NE(std::find(problems.begin(), problems.end(), "option 2: an outcome row serves twice"),
                  problems.end())
            << column;
    }
}
