// The item table as the holder builds it in a run: every row's cells, the demo's time costs, the
// run's variation of the numbers and its price lift, and a fresh table for every holder.
#include <cmath>
#include <map>
#include <set>

#include "game/cardhelpers/cardhelpers.h"
#include "tests/game/run_room.h"

namespace {
// Entries of the table that are no row.
const int kNoRow[] = {0, 91, 101, 102, 103, 106, 117, 123, 140, 161};
// The rows that keep their base values whatever the variation.
const std::set<int> kUnvaried = {70, 72, 79, 80, 81, 82, 83, 97};
}  // namespace

// Cell, Length and Number read the table that the last Build made, so a test has to call Build
// before Rows or Cell says anything about a given setting.
class ItemTableTest : public RunRoomTest {
protected:
    // The two globals and the seed are set before the table is built, since the build itself picks
    // the demo costs and draws the variation. Setting them afterwards would leave the finished
    // table as it was.
    CInstance* Build(double paxdemo, double statVary, uint32_t seed = 1) {
        play.SetGlobal("paxdemo", ZVRValue(paxdemo));
        play.SetGlobal("stat_vary", ZVRValue(statVary));
        play.Seed(seed);
        return BuildItemTable();
    }
    // A row is told from a gap by its first cell: a label is a string, while a gap holds a plain
    // number. The indices come back in ascending order.
    std::vector<int> Rows() const {
        std::vector<int> rows;
        for (int item = 0; item < 164; ++item)
            if (Cell(item, 0).Kind() == VALUE_STRING) rows.push_back(item);
        return rows;
    }
};

TEST_F(ItemTableTest, EveryRowHoldsItsCellsAndTheGapsHoldZero) {
    Build(0, 0);
    ZVRValue idb = play.Var(play.Find(game_objects::dtb), "idb");
    // Fatal on a mismatch, because the loops below index idb up to 163.
    ASSERT_EQ(Length(idb), 164);
    for (int item : kNoRow) {
        EXPECT_EQ(idb[item].Kind(), VALUE_NUMBER) << item;
        EXPECT_EQ(Number(idb[item]), 0) << item;
    }
    std::vector<int> rows = Rows();
    // 164 entries less the 10 in kNoRow leave 154 rows, and the two kinds counted below add up to
    // the same number (34 + 120).
    EXPECT_EQ(rows.size(), 154u);
    std::set<std::string> labels;
    std::map<std::string, int> kinds;
    int illicit = 0, books = 0, sounds = 0;
    for (int item : rows) {
        EXPECT_EQ(Length(idb[item]), 14) << item;
        labels.insert(Text(Cell(item, 0)));
        ++kinds[Text(Cell(item, 1))];
        ASSERT_EQ(Cell(item, 12).Kind(), VALUE_BOOL) << item;
        illicit += Number(Cell(item, 12)) != 0;
        books += Text(Cell(item, 13)) == "book";
        // The sound cell has two legal forms, a number or an empty string; anything else fails in
        // the other branch.
        if (Cell(item, 8).Kind() == VALUE_NUMBER) {
            ++sounds;
        } else {
            EXPECT_EQ(Text(Cell(item, 8)), "") << item;
        }
    }
    EXPECT_EQ(labels.size(), 154u) << "labels are unique";
    EXPECT_TRUE(labels.contains("'HAPPY LEMON'"));
    EXPECT_TRUE(labels.contains("BOX CUTTER (BROKEN)"));
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"weapon", 34}, {"item", 120}}));
    EXPECT_EQ(illicit, 25);
    EXPECT_EQ(books, 8);
    EXPECT_EQ(sounds, 13);

    // Whole rows: a weapon, a firearm, a plain item; the firearm damage only on firearms.
    struct Row {
        int item;
        const char* label;
        const char* kind;
        // These four are cells 2 to 5 in this order, which the column loop below relies on when it
        // reads numbers[column - 2].
        double price, damage, time, chance;
        const char* type;
        // Cells 7, 8 and 9. A sound of -1 stands for the empty string in the table, not for a
        // number stored there.
        double hands, sound, firearm;
        const char* boost;
        double weight;
        bool illicit;
        const char* book;
    };
    const Row expected[] = {
        {1, "STEAK KNIFE", "weapon", 2, 3, 72, 70, "sharp", 1, 45, 0, "dex", 5, false, ""},
        {16, "POLICE REVOLVER", "weapon", 10, 3, 80, 80, "firearm", 1, 47, 9, "per", 3, true, ""},
        {57, "HUNTING RIFLE", "weapon", -1, -1, -1, -1, "firearm", -1, -1, 32, "", -1, true, ""},
        {95, "TOME OF ROT", "item", 3, 0, 0, 0, "", 1, -1, 0, "dex", 3, false, "book"},
        {144, "COOK BOOK", "item", 20, 0, 0, 0, "", 1, -1, 0, "dex", 3, true, ""},
        {160, "BOX CUTTER (BROKEN)", "weapon", 1, 3, 65, 60, "sharp", 1, -1, 0, "per", 1, false, ""},
    };
    for (const Row& row : expected) {
        SCOPED_TRACE(row.item);
        EXPECT_EQ(Text(Cell(row.item, 0)), row.label);
        EXPECT_EQ(Text(Cell(row.item, 6)), row.type);
        EXPECT_EQ(Number(Cell(row.item, 9)), row.firearm);
        EXPECT_EQ(Number(Cell(row.item, 12)), row.illicit);
        // A negative price marks a row given only in part, such as the hunting rifle: its other -1
        // values are never compared. The illicit flag has already been checked by then.
        if (row.price < 0) continue;  // the label, type and firearm damage only
        EXPECT_EQ(Text(Cell(row.item, 1)), row.kind);
        const double numbers[] = {row.price, row.damage, row.time, row.chance};
        for (int column = 2; column <= 5; ++column)
            EXPECT_EQ(Number(Cell(row.item, column)), numbers[column - 2]);
        EXPECT_EQ(Number(Cell(row.item, 7)), row.hands);
        if (row.sound < 0) {
            EXPECT_EQ(Text(Cell(row.item, 8)), "");
        } else {
            EXPECT_EQ(Number(Cell(row.item, 8)), row.sound);
        }
        EXPECT_EQ(Text(Cell(row.item, 10)), row.boost);
        EXPECT_EQ(Number(Cell(row.item, 11)), row.weight);
        EXPECT_EQ(Text(Cell(row.item, 13)), row.book);
    }
    for (int item = 79; item <= 83; ++item) EXPECT_EQ(Number(Cell(item, 2)), 12) << item;
}

// The demo flag picks the time cost of five weapons; the lucky bat's demo cost is our choice.
TEST_F(ItemTableTest, TheDemoFlagPicksFiveTimeCosts) {
    struct Case {
        double paxdemo;
        int item;
        double time;
    };
    const Case cases[] = {{0, 1, 72},  {1, 1, 60},   {0, 60, 100}, {1, 60, 80},  {0, 92, 90},
                          {1, 92, 70}, {0, 119, 72}, {1, 119, 60}, {0, 132, 90}, {1, 132, 70}};
    for (double paxdemo : {0.0, 1.0}) {
        // With stat_vary at 0 the time costs are the bare base values, so a difference between the
        // two builds comes from the demo flag alone: item 1 costs 72 without it and 60 with it.
        Build(paxdemo, 0);
        for (const Case& c : cases)
            if (c.paxdemo == paxdemo) {
                EXPECT_EQ(Number(Cell(c.item, 4)), c.time) << c.item << " demo " << paxdemo;
            }
    }
}

// Under variation every varied row moves within its steps, the eight fixed rows never move, no
// price lands on 0, and a new holder starts again from the base values.
TEST_F(ItemTableTest, TheRunsVariationMovesTheNumbersWithinTheirSteps) {
    Build(0, 0);
    std::map<int, std::vector<double>> base;
    // Price, damage, time, chance and firearm damage. The order fixes the positions used below:
    // values[0] is the price, values[2] the time, values[4] the firearm damage.
    const int columns[] = {2, 3, 4, 5, 9};
    for (int item : Rows())
        for (int column : columns) base[item].push_back(Number(Cell(item, column)));

    const std::set<double> mildTime = {-10, -7, -5, -2, 0, 2, 5, 7, 10}, mildChance = {-10, -5, 0, 5, 10};
    for (double vary : {1.0, 2.0}) {
        for (uint32_t seed : {3u, 4u}) {
            Build(0, vary, seed);
            int moved = 0;
            for (const auto& [item, values] : base) {
                SCOPED_TRACE(testing::Message() << "item " << item << ", stat_vary " << vary);
                std::vector<double> now;
                for (int column : columns) now.push_back(Number(Cell(item, column)));
                // Fixed rows must match in all five numbers, and they skip the count of moved
                // rows.
                if (kUnvaried.contains(item)) {
                    EXPECT_EQ(now, values);
                    continue;
                }
                moved += now != values;
                double price = values[0], step = now[0] - price;
                EXPECT_NE(now[0], 0) << "a price never lands on 0";
                // The second half allows for the lift: a base price of -1 drawing +1 reaches 0 and
                // is raised to 1, a step of 2 in all. A base of 1 drawing -1 ends at 1 again, a
                // step of 0.
                EXPECT_TRUE(std::abs(step) <= 1 || (price + step == 1 && std::abs(price) <= 1)) << now[0];
                double limit = vary == 1 ? 1 : 2;
                EXPECT_LE(std::abs(now[1] - values[1]), limit);
                EXPECT_LE(std::abs(now[4] - values[4]), limit);
                if (vary == 1) {
                    EXPECT_TRUE(mildTime.contains(now[2] - values[2])) << now[2];
                    EXPECT_TRUE(mildChance.contains(now[3] - values[3])) << now[3];
                } else {
                    // The stronger setting is held to a range instead of a list of steps, and the
                    // time must also stay a whole number.
                    EXPECT_LE(std::abs(now[2] - values[2]), 19);
                    EXPECT_LE(std::abs(now[3] - values[3]), 19);
                    EXPECT_EQ(now[2], std::floor(now[2]));
                }
            }
            // The limits above would also pass if nothing moved at all. Of the 146 rows that may
            // vary, more than 100 must differ in at least one number.
            EXPECT_GT(moved, 100) << "stat_vary " << vary;
        }
    }
    // Built after four varied tables, so a variation written into shared base values would show up
    // here.
    Build(0, 0);
    for (const auto& [item, values] : base) {
        std::vector<double> now;
        for (int column : columns) now.push_back(Number(Cell(item, column)));
        EXPECT_EQ(now, values) << item;
    }
}

// The price lift applies to a price of exactly 0: 0 drawing -1 stays -1, 1 drawing -1 is lifted
// back to 1; any setting but 1 and 2 leaves the row alone.
TEST_F(ItemTableTest, ThePriceLiftAppliesToAnExactZeroOnly) {
    CInstance* holder = play.Find(game_objects::dtb);
    struct Case {
        double vary, price;
        std::set<double> outcomes;
    };
    // With draws of -1, 0 and +1, a price of 1 gives 0, 1 and 2, and the 0 is lifted, leaving 1
    // and 2. A price of 0 gives -1, 0 and 1, leaving -1 and 1. A price of 5 never meets the lift.
    const Case cases[] = {{1, 0, {1, -1}},   {1, 1, {1, 2}}, {2, 0, {1, -1}},
                          {2, 5, {4, 5, 6}}, {0, 0, {0}},    {3, 0, {0}}};
    for (const Case& c : cases) {
        std::set<double> seen;
        play.SetGlobal("stat_vary", ZVRValue(c.vary));
        // The outcomes are compared as whole sets, so the seeds must be enough to bring up each
        // possible result at least once; too few could fail a correct script.
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            play.Seed(seed);
            // Made anew for each seed, so that steps do not add up from one call to the next. Ten
            // cells reach as far as column 9, the firearm damage.
            ZVRValue row =
                ZVArray({ZVString("X"), ZVString("item"), ZVRValue(c.price), ZVRValue(0), ZVRValue(0),
                         ZVRValue(0), ZVString(""), ZVRValue(1), ZVString(""), ZVRValue(0)});
            // The one-row table replaces the holder's own; the row sits at index 1 behind a 0, the
            // way the real table starts with a gap.
            play.SetVar(holder, "idb", ZVArray({ZVRValue(0), row}));
            RunScript(vql_Script_dtb_variation, holder, {ZVRValue(1)});
            seen.insert(Number(play.Var(holder, "idb")[1][2]));
        }
        EXPECT_EQ(seen, c.outcomes) << "stat_vary " << c.vary << ", price " << c.price;
    }
}
