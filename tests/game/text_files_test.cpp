// The readers of the save's ini text and of the language tables.
#include <gtest/gtest.h>

#include <string>

#include "game/standins/text_files.h"

using game_text::ParseIni;
using game_text::ParseTable;
using game_text::Table;

TEST(GameTextFiles, TablesSplitRowsAndCellsAfterTheByteOrderMark) {
    // The quote mark is four bytes long, so the parser has to match it as a whole string, not as
    // one char.
    const std::string quote = "\xF0\x9D\x91\x93";
    struct Case {
        std::string text;
        Table table;
    };
    // A line break ends a row instead of opening one, so a trailing break adds nothing, while the
    // blank line in the third case is a row of one empty cell. Between quotes, bars and breaks are
    // text; an unclosed quote runs to the end.
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "en ui 1|ja ui 1\r\nen ui 2|ja ui 2\r\n",
         {{"en ui 1", "ja ui 1"}, {"en ui 2", "ja ui 2"}}},
        {"a|b\nc", {{"a", "b"}, {"c"}}},
        {"a||\r\n\r\n", {{"a", "", ""}, {""}}},
        {quote + "x|y\r\nz" + quote + "|w\r\n", {{"x|y\r\nz", "w"}}},
        {quote + "never closed|", {{"never closed|"}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTable(c.text, "|", quote), c.table) << c.text;
}

TEST(GameTextFiles, ATableStopsAtItsCellBound) {
    // Unbounded, n bars would split into n + 1 cells, here 101 over the limit.
    std::string text(game_text::kMostTableCells + 100, '|');
    Table table = ParseTable(text, "|", "");
    size_t cells = 0;
    for (const auto& row : table) cells += row.size();
    EXPECT_LE(cells, game_text::kMostTableCells + 1);
}

TEST(GameTextFiles, IniSectionsKeysAndQuotedValues) {
    game_text::IniDocument ini = ParseIni(
        "ignored=1\r\n[options]\r\nlanguage=\"5.000000\"\r\n scale = 2 \r\n; "
        "note\r\n[achievement]\r\n8,6=\"4127\"\r\n"
        "[options]\r\nlanguage=\"1\"\r\n[broken\r\nno equals\r\n");
    // The second [options] reopens the first; neither the key before any header nor the unclosed
    // [broken adds a section.
    ASSERT_EQ(ini.size(), 2u);
    EXPECT_EQ(ini["options"]["language"], "1") << "a later key replaces an earlier one";
    EXPECT_EQ(ini["options"]["scale"], "2");
    EXPECT_EQ(ini["achievement"]["8,6"], "4127");
}
