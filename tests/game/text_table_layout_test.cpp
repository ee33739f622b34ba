// The layout checks of the text tables (text_holder.h) have teeth: a committed table with two of
// its rows swapped writes texts that the checks refuse. What a table writes is worked out by the
// table generator's evaluator, with the development set's placeholder texts.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "tests/game/text_holder.h"
#include "tools/texttables/evaluate.h"

namespace {

using text_holder::Model;

std::string ReadSource(const std::string& path) {
    std::ifstream in(std::string(ZV_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The development set's table names by grid global (data/devdata/languages.tsv).
std::map<std::string, std::string> TableNames() {
    std::map<std::string, std::string> names;
    std::istringstream lines(ReadSource("data/devdata/languages.tsv"));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string order, table, global;
        if (std::getline(cells, order, '\t') && std::getline(cells, table, '\t') &&
            std::getline(cells, global, '\t'))
            names[global] = table;
    }
    return names;
}

struct Table {
    const char* path;
    std::function<std::string(const Model&)> check;
    const char* grid;  // the grid whose rows the check follows
    int first, last;   // the rows it covers
};

// Every block of the table, as the game runs it, on an empty holder.
bool Write(const texttables::Program& program, Model& model, std::string& error) {
    static const std::map<std::string, std::string> tables = TableNames();
    auto lookup = [&](const std::string& grid, int row, int column) {
        std::string table = tables.contains(grid) ? tables.at(grid) : grid;
        return std::string(column == 1 ? "ja " : "en ") + table + " " + std::to_string(row);
    };
    for (const texttables::Block& block : program.blocks) {
        if (!texttables::Evaluate(program, block.name, model, lookup, error)) return false;
    }
    return true;
}

TEST(TextTableLayoutTest, SwappingTwoRowsOfATableFailsItsLayoutCheck) {
    const Table tables[] = {
        {"game/texts_cards/perk_texts.tsv", text_holder::CheckPerkRows, "LOC_perk", 1, 139},
        {"game/texts_events/event_texts.tsv", text_holder::CheckEventRows, "LOC_evt", 1, 318},
        {"game/texts_enemies/enemy_texts.tsv", text_holder::CheckEnemyRows, "LOC_enm", 39, 204},
    };
    for (const Table& table : tables) {
        texttables::Program program;
        std::string problems;
        ASSERT_TRUE(texttables::ParseProgram(table.path, ReadSource(table.path), program, problems))
            << problems;
        Model model;
        ASSERT_TRUE(Write(program, model, problems)) << problems;
        EXPECT_EQ(table.check(model), "") << table.path << ": the table as committed";

        // The look-ups the check covers, in statement order.
        std::vector<texttables::Term*> lookups;
        for (texttables::Block& block : program.blocks) {
            for (texttables::Statement& statement : block.statements) {
                for (texttables::Term& term : statement.value.terms) {
                    if (term.kind == texttables::Term::Kind::kLookup &&
                        program.grids[term.grid].global == table.grid && term.row >= table.first &&
                        term.row <= table.last)
                        lookups.push_back(&term);
                }
            }
        }
        ASSERT_GT(lookups.size(), 100u) << table.path;
        // Each pair of neighbours, and pairs far apart.
        std::vector<std::pair<size_t, size_t>> swaps;
        for (size_t i = 0; i + 1 < lookups.size(); ++i) swaps.emplace_back(i, i + 1);
        for (size_t i = 0; i + 37 < lookups.size(); i += 37) swaps.emplace_back(i, lookups.size() - 1 - i);
        size_t tried = 0;
        for (auto [a, b] : swaps) {
            if (lookups[a]->row == lookups[b]->row) continue;  // a row read twice: swapping changes nothing
            std::swap(lookups[a]->row, lookups[b]->row);
            Model swapped;
            ASSERT_TRUE(Write(program, swapped, problems)) << problems;
            EXPECT_NE(table.check(swapped), "")
                << table.path << ": rows " << lookups[a]->row << " and " << lookups[b]->row << " swapped";
            std::swap(lookups[a]->row, lookups[b]->row);
            ++tried;
        }
        EXPECT_GT(tried, 100u) << table.path;
    }
}

}  // namespace
