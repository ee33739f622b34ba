// The rows of the enemy roster's table held to the rules of an enemy's set-up: the object and its
// number, its text records on the text holder, the arguments of each set-up call, the pictures
// within their sprites, and every enemy of the game data with one row. The table is read here as
// the committed text it is.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/booted_game.h"
#include "tests/support/builtin_call.h"

namespace enemy_roster_table {

constexpr const char* kRosterTable = "game/enemies/enemy_roster.tsv";
constexpr int32_t kItemPictures = 94, kBackgrounds = 104, kEnemyArt = 105;

// A row: its cells by the column names of its table's header, and whether it is a row of the
// older set-up's table.
struct RosterRow {
    int line = 0;
    bool older = false;
    std::map<std::string, std::string> cells;
    const std::string& operator[](const std::string& column) const {
        static const std::string kMissing = "<no such column>";
        auto found = cells.find(column);
        return found == cells.end() ? kMissing : found->second;
    }
};

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, separator)) cells.push_back(cell);
    return cells;
}

std::vector<RosterRow> ReadRoster(const std::string& text) {
    std::stringstream in(text);
    std::vector<RosterRow> rows;
    std::vector<std::string> header;
    std::string line;
    int number = 0;
    bool older = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = Split(line, '\t');
        if (cells[0] == "@events") older = cells.size() > 1 && cells[1].rfind("OlderEnemyCreate", 0) == 0;
        if (cells[0] == "object") header = cells;
        if (cells[0].rfind("nenm_", 0) != 0) continue;
        RosterRow row{number, older, {}};
        for (size_t c = 0; c < cells.size() && c < header.size(); ++c) row.cells[header[c]] = cells[c];
        EXPECT_EQ(cells.size(), header.size()) << "line " << number << " has a cell per column";
        rows.push_back(row);
    }
    return rows;
}

std::string ReadFile(const std::string& file) {
    std::ifstream in(std::string(ZV_SOURCE_DIR) + "/" + file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WholeNumber(const std::string& cell, int& value) {
    if (cell.empty() || cell.find_first_not_of("-0123456789") != std::string::npos) return false;
    value = std::stoi(cell);
    return true;
}

bool Boolean(const std::string& cell) {
    return cell == "true" || cell == "false";
}

// The game data's objects by index: name and parent.
struct Object {
    std::string name, parent;
};
std::map<int, Object> Objects() {
    std::stringstream in(ReadFile("data/devdata/objects.tsv"));
    std::map<int, Object> objects;
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cells = Split(line, '\t');
        int index = 0;
        if (cells.size() > 2 && WholeNumber(cells[0], index)) objects[index] = {cells[1], cells[2]};
    }
    return objects;
}

// What the rules read besides the row: a text record's length on the text holder (-1 for none),
// the frames of the three sprites, the game data's objects.
struct World {
    std::function<int(const std::string&)> recordLength;
    int itemPictures = 0, backgrounds = 0, enemyArt = 0;
    std::map<int, Object> objects;
};

// What is wrong with a row against the rules of an enemy's set-up.
std::vector<std::string> RowProblems(const RosterRow& row, const World& world) {
    std::vector<std::string> problems;
    auto check = [&](bool ok, const std::string& problem) {
        if (!ok) problems.push_back(problem);
    };
    // The object, its number and its records: the number is the object's, but three older
    // enemies fight as the first one and mark their own codex rows.
    const std::string& object = row["object"];
    const std::string digits = object.size() > 8 ? object.substr(5, 3) : "";
    int number = -1, own = -1, index = -1;
    check(WholeNumber(digits, own) && own >= 1 && own <= 97, "the object names no enemy number");
    check(WholeNumber(row["number"], number), "the number is no number");
    if (row.older) {
        int codex = -1;
        check(WholeNumber(row["codex"], codex) && codex == own, "the codex row is not the object's");
        check(number == own || number == 1, "the number is neither the object's nor the first enemy's");
    } else {
        check(number == own, "the number is not the object's");
    }
    char record[8];
    std::snprintf(record, sizeof record, "e%02d", number);
    check(row["card"] == record && row["setup"] == std::string(record) + "_setup" &&
              row["telegraph"] == std::string(record) + "_telegraph",
          "the text records are not the number's");
    for (const char* column : {"card", "setup", "telegraph"})
        check(world.recordLength(row[column]) > 0,
              std::string("the ") + column + " record is not on the holder");
    const std::vector<std::string> source = Split(row["source"], ' ');
    check(source.size() == 3 && source[0] == "enemy" && source[1] == digits,
          "the source names another enemy");
    if (source.size() == 3 && source[2].size() > 2) {
        check(WholeNumber(source[2].substr(1, source[2].size() - 2), index),
              "the source names no object index");
        auto found = world.objects.find(index);
        check(found != world.objects.end() && found->second.name == object &&
                  found->second.parent == "parent_newcombat",
              "the object index is not the enemy's, a child of parent_newcombat");
    }

    // newcombat_myinit's arguments (the older set-up's numbers), and the status a strong attack
    // deals: a status card's index, or none.
    if (row.older) {
        check(row["run"] == "1" && row["special"] == "1", "the older set-up's run and special are not 1");
    } else {
        check(Boolean(row["run"]) && Boolean(row["special"]), "run or special is no boolean");
    }
    const std::string& status = row["status"];
    int card = -1;
    check(status == "\"\"" || (WholeNumber(status, card) && world.objects.count(card) &&
                               world.objects.at(card).name.rfind("stat_", 0) == 0),
          "the dealt status is no status card");
    const std::string& kind = row["kind"];
    check(kind == "\"injury\"" || kind == "\"nothing\"" || kind == "\"\"",
          "the dealt kind is none of the three");
    check(kind != "\"injury\"" || status != "\"\"", "an injury names no status card");

    // The subtitle: none, the empty text, or a cell of the enemy's own subtitle or set-up record.
    if (!row.older) {
        const std::string& subtitle = row["subtitle"];
        int element = -1;
        check(WholeNumber(row["element"], element), "the subtitle's element is no number");
        if (subtitle == "false" || subtitle == "\"\"") {
            check(element == 0, "a subtitle without a record names an element");
        } else {
            check(subtitle == std::string(record) + "_subtitle" || subtitle == std::string(record) + "_setup",
                  "the subtitle is no record of the enemy's own");
            check(element >= 0 && element < world.recordLength(subtitle),
                  "the subtitle's element lies outside");
        }
    }

    // The rewards: nothing, or an item named by its text record, with its picture.
    auto reward = [&](const std::string& prefix, bool older) {
        const std::string &kindCell = row[prefix], &name = row[prefix + "_name"];
        int image = -1;
        const bool picture = WholeNumber(row[prefix + "_image"], image);
        if (kindCell == "\"item\"") {
            check(name.rfind("trnsl_", 0) == 0 && world.recordLength(name) > 0,
                  prefix + ": the item's name is no item record on the holder");
            check(picture && image > 0 && image < world.itemPictures,
                  prefix + ": the picture is no item picture");
        } else {
            check(kindCell == "\"\"" || (older && kindCell == "\"nothing\""), prefix + ": the kind is none");
            check(name == "\"\"" && picture && image == 0, prefix + ": no reward names an item");
        }
    };
    reward("reward", row.older);
    if (!row.older) reward("bonus", false);

    // The art: wavy layers, the background, three layers of two frames and a period, the strong
    // attack's picture, the two sways.
    for (const char* column : {"wave1", "wave2", "wave3", "older", "skills"})
        if (row.cells.count(column)) check(Boolean(row[column]), std::string(column) + " is no boolean");
    int background = -1;
    check(WholeNumber(row["background"], background) && background >= 0 && background < world.backgrounds,
          "the background is no frame of the backgrounds");
    const bool olderPicture = row["older"] == "true";
    for (const char* layer : {"0", "1", "2"}) {
        for (const std::string prefix : {"", "s"}) {
            int a = -1, b = -1, t = -1;
            const bool numbers = WholeNumber(row[prefix + "a" + layer], a) &&
                                 WholeNumber(row[prefix + "b" + layer], b) &&
                                 WholeNumber(row[prefix + "t" + layer], t);
            if (prefix == "s" && olderPicture && std::string(layer) != "0") {
                check(numbers && a == 0 && b == 0 && t == 0, "the older picture sets a layer past the first");
                continue;
            }
            check(numbers && a >= 0 && a < world.enemyArt && b >= 0 && b < world.enemyArt && t >= 0,
                  prefix + "layer " + layer + ": a frame is no enemy picture or the period is negative");
        }
    }
    for (const std::string sway : {"move", "layer2"}) {
        int a = 0, b = 0, t = -1;
        check(WholeNumber(row[sway + "_a"], a) && WholeNumber(row[sway + "_b"], b) &&
                  WholeNumber(row[sway + "_t"], t) && t > 0,
              sway + ": the sway is no two offsets and a period");
    }
    return problems;
}

class EnemyRosterTableTest : public BootedGameTest {
protected:
    void SetUp() override {
        BootToMenu();
        world.recordLength = [this](const std::string& record) {
            return Length(play.Var(play.Find(game_objects::_transl), record.c_str()));
        };
        world.itemPictures = Frames(kItemPictures);
        world.backgrounds = Frames(kBackgrounds);
        world.enemyArt = Frames(kEnemyArt);
        world.objects = Objects();
    }
    static int Frames(int sprite) {
        std::vector<RValue> args = {ZVRValue(sprite)};
        return static_cast<int>(Number(CallBuiltin("sprite_get_number", args)));
    }
    World world;
};

TEST_F(EnemyRosterTableTest, EveryEnemyHasOneRowThatKeepsTheRulesOfItsSetUp) {
    const std::vector<RosterRow> rows = ReadRoster(ReadFile(kRosterTable));
    std::set<std::string> objects;
    for (const RosterRow& row : rows) {
        const std::string where = "line " + std::to_string(row.line) + " " + row["object"];
        EXPECT_TRUE(objects.insert(row["object"]).second) << where << " twice";
        for (const std::string& problem : RowProblems(row, world)) ADD_FAILURE() << where << ": " << problem;
    }
    // Every enemy object of the game data, 001 to 097, has its row; the custom enemies have none.
    std::set<std::string> enemies;
    for (const auto& [index, object] : world.objects)
        if (object.parent == "parent_newcombat" && object.name.find("_xxx_") == std::string::npos)
            enemies.insert(object.name);
    EXPECT_EQ(enemies.size(), 97u);
    EXPECT_EQ(objects, enemies);
}

// The rules catch a damaged row: each case damages one cell of a good row (the rioter: a dealt
// injury, an item reward) or of an older row, and names the rule it breaks.
TEST_F(EnemyRosterTableTest, ADamagedRowBreaksItsRule) {
    const std::vector<RosterRow> rows = ReadRoster(ReadFile(kRosterTable));
    const RosterRow *rioter = nullptr, *doppelganger = nullptr;
    for (const RosterRow& row : rows) {
        if (row["object"] == "nenm_002_rioter") rioter = &row;
        if (row["object"] == "nenm_034_doppelgaenger") doppelganger = &row;
    }
    ASSERT_NE(rioter, nullptr);
    ASSERT_NE(doppelganger, nullptr);
    ASSERT_TRUE(RowProblems(*rioter, world).empty());
    ASSERT_TRUE(RowProblems(*doppelganger, world).empty());
    struct Case {
        bool older;
        std::string column, value, problem;
    };
    const Case cases[] = {
        {false, "number", "3", "the number is not the object's"},
        {false, "setup", "e03_setup", "the text records are not the number's"},
        {false, "source", "enemy 002 (401)",
         "the object index is not the enemy's, a child of parent_newcombat"},
        {false, "run", "1", "run or special is no boolean"},
        {false, "status", "398", "the dealt status is no status card"},
        {false, "kind", "\"hurt\"", "the dealt kind is none of the three"},
        {false, "subtitle", "e03_subtitle", "the subtitle is no record of the enemy's own"},
        {false, "reward_name", "trnsl_nosuchitem", "reward: the item's name is no item record on the holder"},
        {false, "bonus_image", "0", "bonus: the picture is no item picture"},
        {false, "background", "999", "the background is no frame of the backgrounds"},
        {false, "b1", "999", "layer 1: a frame is no enemy picture or the period is negative"},
        {false, "st0", "-1", "slayer 0: a frame is no enemy picture or the period is negative"},
        {false, "older", "true", "the older picture sets a layer past the first"},
        {false, "move_t", "0", "move: the sway is no two offsets and a period"},
        {true, "number", "2", "the number is neither the object's nor the first enemy's"},
        {true, "codex", "1", "the codex row is not the object's"},
        {true, "special", "true", "the older set-up's run and special are not 1"},
    };
    for (const Case& c : cases) {
        RosterRow damaged = c.older ? *doppelganger : *rioter;
        damaged.cells[c.column] = c.value;
        const std::vector<std::string> problems = RowProblems(damaged, world);
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
            << c.column << " = " << c.value << " should break: " << c.problem;
    }
}

}  // namespace enemy_roster_table
