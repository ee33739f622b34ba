// The language tables: the reader of their delimited text (rows at CR LF, cells at the delimiter,
// quoted sections, escapes, numbers, the grid's shape and bound), the tables of the save area in
// place of the game's, the look-up of a text by its number, and oversized or damaged tables.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "game/texts/delimited_table.h"
#include "game/texts/texts.h"
#include "runner/builtins/ds_builtins.h"
#include "runner/platform/runner_options.h"
#include "tests/game/booted_game.h"
#include "tests/support/scoped_value.h"

namespace {

namespace fs = std::filesystem;

// A table as text: rows on lines, cells parted by tabs; a cell the reader left as the number 0
// shows as <0>, one to be read as a number as <n:text>.
std::string Render(const game_texts::Table& table) {
    std::string out;
    for (int32_t y = 0; y < table.height; ++y) {
        if (y > 0) out += "\n";
        for (int32_t x = 0; x < table.width; ++x) {
            if (x > 0) out += "\t";
            const game_texts::TableCell& cell = table.At(x, y);
            switch (cell.kind) {
                case game_texts::TableCell::Kind::kZero:
                    out += "<0>";
                    break;
                case game_texts::TableCell::Kind::kNumber:
                    out += "<n:" + std::string(table.Text(cell)) + ">";
                    break;
                case game_texts::TableCell::Kind::kText:
                    out += table.Text(cell);
                    break;
            }
        }
    }
    return out;
}

const game_texts::TableOptions kDefaults{};
const game_texts::TableOptions kLanguageTable{true, '|', 0x1D453, false};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(DelimitedTableTest, RowsCellsQuotesEscapesAndNumbersMakeTheGrid) {
    struct Case {
        const char* what;
        std::string bytes;
        game_texts::TableOptions options;
        std::string grid;
    };
    const Case cases[] = {
        {"a last row without a row end", "a,b\r\nc", kDefaults, "a\tb\nc\t<0>"},
        {"a final row end opens no row", "a,b\r\nc\r\n", kDefaults, "a\tb\nc\t"},
        {"a wider row widens the grid", "a\r\nb,c\r\n", kDefaults, "a\t\nb\tc"},
        {"a row end ends a cell", "a,\r\n", kDefaults, "a\t"},
        {"an empty last cell is not stored", "a,", kDefaults, "a"},
        {"an empty line is one empty cell", "\r\n\r\nx\r\n", kDefaults, "\n\nx"},
        {"an empty text", "", kDefaults, ""},
        {"a lone line feed joins the lines", "ab\nc\r\n", kDefaults, "abc"},
        {"a lone carriage return is dropped", "a\rb\r\n", kDefaults, "ab"},
        {"a quoted delimiter", "\"x,y\",z\r\n", kDefaults, "x,y\tz"},
        {"a row end inside quotes keeps its CR", "\"a\r\nb\"\r\n", kDefaults, "a\rb"},
        {"backslash n is a carriage return", "a\\nb,\"c\\nd\",e\\x\r\n", kDefaults, "a\rb\tc\rd\te\\x"},
        {"a doubled quote inside quotes", "\"a\"\"b\"\r\n", kDefaults, "a\"b"},
        {"numbers unless quoted or lettered", "12.5,\"12.5\",1a,-3\r\n", kDefaults,
         "<n:12.5>\t12.5\t1a\t<n:-3>"},
        {"every cell a text", "12.5,\"12.5\",1a\r\n", {true, ',', '"', false}, "12.5\t12.5\t1a"},
        {"an unclosed quote takes the rest", "a,\"b,c\r\nd", kDefaults, "a\tb,c\rd"},
        {"rows at lone line feeds", "a\nb\n", {false, ',', '"', true}, "a\nb"},
        {"the language tables' delimiters", "\xEF\xBB\xBF\xF0\x9D\x91\x93x|y\xF0\x9D\x91\x93|z\r\n",
         kLanguageTable, "x|y\tz"},
        {"a stray continuation byte is a character", "\x80\r\n", kLanguageTable, "\xC2\x80"},
        {"overlong forms read as what they stand for",
         "a\xC1\xBC"
         "b\xC0\x8D\xC0\x8A"
         "c\r\n",
         kLanguageTable, "a\tb\nc\t"},
        {"a lead byte takes its length whatever follows",
         "\xC3"
         "A|\xE6\x97\r\n",
         kLanguageTable, "\xC3\x81\t\xE6\x97\x8D"},
        {"a sequence cut by the end", "x|\xF0\x9D\x91", kLanguageTable, "x\t\xF0\x9D\x91\xBD"},
        {"bytes that lead nothing", "\xFF\xF8|\xBF\r\n", kLanguageTable, "\xC3\xBF\xC3\xB8\t\xC2\xBF"},
        {"a NUL adds nothing", std::string("a\0b|\0\r\n", 7), kDefaults, "ab|"},
        {"a run longer than a block", std::string(70, 'w') + "|" + std::string(70, 'w') + "\r\n",
         kLanguageTable, std::string(70, 'w') + "\t" + std::string(70, 'w')},
        {"a delimiter at the end of a block", std::string(63, 'a') + "|b\r\nc", kLanguageTable,
         std::string(63, 'a') + "\tb\nc\t<0>"},
        {"a later wider row widens every row", "a\r\nb\r\nc|d|e\r\nf", kLanguageTable,
         "a\t\t\nb\t\t\nc\td\te\nf\t<0>\t<0>"},
        {"a wider row twice", "a,b\r\nc,d,e\r\nf,g,h,i,j\r\n", kDefaults,
         "a\tb\t\t\t\nc\td\te\t\t\nf\tg\th\ti\tj"},
        {"a backslash as the delimiter", "a\\nb\\c\r\n", {false, '\\', '"', false}, "a\t\rb\tc"},
        {"a backslash before a delimiter or a quote", "a\\,\\\"b\"\r\n", kDefaults, "a\\\t\\b"},
        {"an escape after a backslash", "a\\\\nb\r\n", kDefaults, "a\\\rb"},
        {"a quote right after an opening quote", "\"\",x", kDefaults, "\",x"},
        {"a carriage return as the delimiter", "a\rb\r\nc\r\n", {false, '\r', '"', false}, "a\tb\t\nc\t\t"},
        {"a quoted delimiter and line feed, rows at line feeds",
         "'a;b';c\n'd\ne'\n",
         {false, ';', '\'', true},
         "a;b\tc\nd\ne\t"},
        {"a delimiter that is not ASCII",
         "a\xC3\xA9"
         "b,c\r\n",
         {false, 0xE9, '"', false},
         "a\tb,c"},
        {"numbers around an escape", "1\\n2,3.5\r\n-\r\n", kDefaults, "1\r2\t<n:3.5>\n<n:->\t"},
    };
    for (const Case& c : cases) {
        game_texts::Table table = game_texts::ReadTable(c.bytes, c.options);
        EXPECT_EQ(Render(table), c.grid) << c.what;
        EXPECT_FALSE(table.cut) << c.what;
    }
    EXPECT_TRUE(game_texts::ReadTable("\xEF\xBB\xBF"
                                      "a\r\n",
                                      kDefaults)
                    .byteOrderMark);
    // With rows at line feeds, a quoted line feed at the very end still ends the only row, which
    // the end then drops: no rows.
    game_texts::Table noRows = game_texts::ReadTable("a'\n", {false, ',', '\'', true});
    EXPECT_EQ(noRows.width, 1);
    EXPECT_EQ(noRows.height, 0);
    EXPECT_TRUE(noRows.cells.empty());
    game_texts::Table noMark = game_texts::ReadTable("ab\r\n", kDefaults);
    EXPECT_FALSE(noMark.byteOrderMark);
    EXPECT_EQ(Render(noMark), "ab") << "the first bytes are not lost";
}

TEST(DelimitedTableTest, TheGridStopsAtItsBound) {
    std::string rows;
    for (size_t i = 0; i <= game_texts::kMostTableCells / 2; ++i) rows += "x|y\r\n";
    game_texts::Table table = game_texts::ReadTable(rows, kLanguageTable);
    EXPECT_TRUE(table.cut);
    EXPECT_LE(table.cells.size(), game_texts::kMostTableCells);
    EXPECT_EQ(table.width, 2);

    // A late wider row: each row before it takes the new columns as empty texts, up to the bound
    // at a row end (the row it cuts keeps its cells and empty texts).
    std::string wideLater;
    for (size_t i = 0; i <= game_texts::kMostTableCells / 2; ++i)
        wideLater += i % 1000 == 999 ? "x|y|z\r\n" : "x|y\r\n";
    game_texts::Table wide = game_texts::ReadTable(wideLater, kLanguageTable);
    EXPECT_TRUE(wide.cut);
    EXPECT_EQ(wide.width, 3);
    EXPECT_EQ(wide.height, 349525);
    for (int32_t y : {0, 998, 999, 1000, 349524}) {
        EXPECT_EQ(wide.Text(wide.At(0, y)), "x") << y;
        EXPECT_EQ(wide.At(2, y).kind, game_texts::TableCell::Kind::kText) << y;
        EXPECT_EQ(wide.Text(wide.At(2, y)), y == 999 ? "z" : "") << y;
    }
    // Many narrow rows and a row too wide for the bound: reading stops at that cell.
    std::string narrowThenWide;
    for (size_t i = 0; i < game_texts::kMostTableCells / 3; ++i) narrowThenWide += "a\r\n";
    narrowThenWide += "b|c|d|e\r\nf\r\n";
    game_texts::Table narrow = game_texts::ReadTable(narrowThenWide, kLanguageTable);
    EXPECT_TRUE(narrow.cut);
    EXPECT_EQ(narrow.width, 2);
    EXPECT_EQ(narrow.height, 349526);
    EXPECT_EQ(narrow.Text(narrow.At(1, 0)), "");
    EXPECT_EQ(narrow.Text(narrow.At(0, 349525)), "b");
    EXPECT_EQ(narrow.Text(narrow.At(1, 349525)), "c");
}

// A table read into the storage of another reads as it does alone: nothing of the one before (its
// size, cells past the new ones, its marks) is left.
TEST(DelimitedTableTest, ATableReadIntoUsedStorageReadsAsAlone) {
    const std::string texts[] = {
        "\xEF\xBB\xBF"
        "a|b|c\r\nd|e|f\r\ng|h|i\r\nj",
        "x\r\ny|z",
        "",
        "\xF0\x9D\x91\x93q\r\n",
        "1,2\r\n3",
        "k|l|m|n|o|p|q|r\r\ns\r\n",
        "a|b|c\r\nd"};
    game_texts::Table used;
    for (const std::string& text : texts) {
        game_texts::ReadTable(text, kLanguageTable, used);
        game_texts::Table alone = game_texts::ReadTable(text, kLanguageTable);
        EXPECT_EQ(Render(used), Render(alone)) << text;
        EXPECT_EQ(used.width, alone.width) << text;
        EXPECT_EQ(used.height, alone.height) << text;
        EXPECT_EQ(used.byteOrderMark, alone.byteOrderMark) << text;
        EXPECT_EQ(used.cells.size(), alone.cells.size()) << text;
    }
}

using LanguageTableTest = BootedGameTest;

// A table of the save area loaded by the game's loader, as the scripts pass its options.
ZVRValue LoadSavedTable(PlayHarness& play, const char* name, const std::string& bytes,
                        const game_texts::TableOptions& options) {
    fs::path file = fs::path(play.SaveFolder()) / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    std::string delimiter(1, static_cast<char>(options.delimiter));
    std::string quote =
        options.quote == 0x1D453 ? "\xF0\x9D\x91\x93" : std::string(1, static_cast<char>(options.quote));
    return RunScript(vql_Script_scrCsv_to_grid_new, g_GlobalObjects.global,
                     {ZVString(name), ZVRValue(options.forceStrings), ZVString(delimiter.c_str()),
                      ZVString(quote.c_str()), ZVRValue(options.lfRows)});
}

// A table of the save area stands in for the game's: its rows read by the reader's rules (the
// language tables keep every cell a text), and the look-up turns "#" into line breaks.
TEST_F(LanguageTableTest, ATableInTheSaveAreaIsReadAndLookedUp) {
    std::string rows = ReadFile(fs::path(ZV_DEVDATA_OUTPUT) / "language/englanguage/zur_mod.jn");
    ASSERT_FALSE(rows.empty());
    const std::string quote = "\xF0\x9D\x91\x93";
    rows += quote + "a|b" + quote + "|x\r\n";  // row 16
    rows += "line\\nbreak|y\r\n";              // row 17
    rows += "lo\nne|z\r\n";                    // row 18
    rows += "12.5|w\r\n";                      // row 19
    rows += "has#two#breaks|x\\#y\r\n";        // row 20
    rows += "last";                            // row 21
    fs::path file = fs::path(play.SaveFolder()) / "language/engLanguage/zur_mod.jn";
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << rows;
    BootToMenu();
    ZVRValue grid = play.Global("LOC_mod");
    EXPECT_EQ(Text(GridCell(grid, 0, 0)), "en mod 1");
    EXPECT_EQ(Text(GridCell(grid, 0, 15)), "a|b");
    EXPECT_EQ(Text(GridCell(grid, 1, 15)), "x");
    EXPECT_EQ(Text(GridCell(grid, 0, 16)), "line\rbreak");
    EXPECT_EQ(Text(GridCell(grid, 0, 17)), "lone");
    EXPECT_EQ(Text(GridCell(grid, 0, 18)), "12.5") << "a number stays text";
    EXPECT_EQ(Text(GridCell(grid, 0, 20)), "last");
    EXPECT_EQ(GridCell(grid, 1, 20).Kind(), VALUE_NUMBER);
    EXPECT_EQ(Number(GridCell(grid, 1, 20)), 0) << "the last row has no row end";
    EXPECT_EQ(GridCell(grid, 0, 21).Kind(), VALUE_UNDEFINED) << "21 rows";

    struct Lookup {
        double row;
        int32_t language;
        const char* text;
    };
    const Lookup lookups[] = {{20, 0, "has\r\ntwo\r\nbreaks"},
                              {20, 1, "x\\#y"},
                              {2.9, 0, "en mod 2"},
                              {21, 1, "0"},
                              {22, 0, "undefined"},
                              {0, 0, "undefined"}};
    for (const Lookup& l : lookups) {
        play.SetGlobal("language", ZVRValue(l.language));
        EXPECT_EQ(Text(RunScript(vql_Script_scrScript, g_GlobalObjects.global, {ZVRValue(l.row), grid})),
                  l.text)
            << l.row;
        // The tables' statements call it straight, with whole rows: the same texts.
        if (l.row == static_cast<int32_t>(l.row)) {
            EXPECT_EQ(Text(ScriptRowDirect(static_cast<int32_t>(l.row), grid)), l.text) << l.row;
        }
    }
    EXPECT_EQ(
        Text(RunScript(vql_Script_scrScript_ext, g_GlobalObjects.global, {ZVRValue(1), grid, ZVRValue(1)})),
        "ja mod 1");
}

// The texts a table's cells hold are read as long as anything holds them, whatever is left of
// the grid: every cell of a grid read after its grid is gone (and the same table read again).
TEST_F(LanguageTableTest, CellsOutliveTheirGrid) {
    BootToMenu();
    auto load = [] {
        return RunScript(vql_Script_scrCsv_to_grid_new, g_GlobalObjects.global,
                         {ZVString("language/englanguage/zur_mod.jn"), ZVRValue(true), ZVString("|"),
                          ZVString("\xF0\x9D\x91\x93")});
    };
    ZVRValue first = load();
    CDS_Grid* grid = g_DataStructures.grids.Get(static_cast<int32_t>(Number(first)));
    ASSERT_NE(grid, nullptr);
    const int32_t width = grid->GetWidth();
    std::vector<ZVRValue> kept;
    for (int32_t y = 0; y < grid->GetHeight(); ++y)
        for (int32_t x = 0; x < width; ++x) kept.push_back(GridCell(first, x, y));
    ASSERT_GT(kept.size(), 2u);
    RValue none;
    F_DsGridDestroy(none, g_GlobalObjects.global, g_GlobalObjects.global, 1, &first);
    ZVRValue again = load();
    for (size_t i = 0; i < kept.size(); ++i) {
        auto x = static_cast<int32_t>(i % width), y = static_cast<int32_t>(i / width);
        EXPECT_EQ(Text(kept[i]), Text(GridCell(again, x, y))) << x << ", " << y;
    }
    F_DsGridDestroy(none, g_GlobalObjects.global, g_GlobalObjects.global, 1, &again);
}

// Outsized and damaged tables of the save area are read within bounds: the game starts.
TEST_F(LanguageTableTest, LargeAndUnclosedTablesAreReadWithinBounds) {
    const size_t sixteen = game_texts::kMostTableBytes;
    struct Case {
        const char* what;
        std::string bytes;
        const char* console;
    };
    std::string rows;
    rows.reserve(sixteen);
    while (rows.size() + 5 <= sixteen) rows += "x|y\r\n";
    const Case cases[] = {
        {"16 MB of rows", rows, "more than 1048576 cells, the rest is not read"},
        {"a quote that never closes", "\xF0\x9D\x91\x93" + std::string(sixteen - 4, 'q'), nullptr},
        {"more than 16 MB", std::string(sixteen + 1, 'z'), "larger than 16 MB, not read"},
    };
    for (const Case& c : cases) {
        PlayHarness run;
        fs::path file = fs::path(run.SaveFolder()) / "language/engLanguage/zur_ver.jn";
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << c.bytes;
        ASSERT_TRUE(run.Start(DevDataGame())) << c.what;
        ASSERT_GE(run.StepUntil([&] { return run.RoomIndex() == 2; }, kBootFrames), 0)
            << c.what << run.Console();
        if (c.console != nullptr) {
            EXPECT_NE(run.Console().find(c.console), std::string::npos) << c.what;
        }
    }
}

// The loader's grid holds each cell as the reader read it: a text as that string, a number as
// its value, a cell the reader left as zero as the number 0, on grids of every shape the reader
// makes (wider later rows, an open last row, numbers among texts, empty texts, quoted row ends).
TEST_F(LanguageTableTest, TheGridHoldsEveryCellAsTheReaderReadIt) {
    BootToMenu();
    struct Case {
        std::string bytes;
        game_texts::TableOptions options;
    };
    const std::string quote = "\xF0\x9D\x91\x93";
    const Case cases[] = {
        {"a,12.5,\r\n-3,\"x,y\",\r\nlast,7", kDefaults},
        {"one\r\ntwo,three,four,five\r\n,,\r\n6", kDefaults},
        {"\xEF\xBB\xBF" + quote + "a|b\r\nc" + quote + "|1.5|\r\nline\\nbreak|\r\n", kLanguageTable},
        {"x;2\n-.5;y\nz", {false, ';', '"', true}},
        {"", kDefaults},
    };
    for (const Case& c : cases) {
        game_texts::Table table = game_texts::ReadTable(c.bytes, c.options);
        ZVRValue grid = LoadSavedTable(play, "tables/case.csv", c.bytes, c.options);
        CDS_Grid* loaded = g_DataStructures.grids.Get(static_cast<int32_t>(Number(grid)));
        ASSERT_NE(loaded, nullptr) << c.bytes;
        ASSERT_EQ(loaded->GetWidth(), table.width) << c.bytes;
        ASSERT_EQ(loaded->GetHeight(), table.height) << c.bytes;
        for (int32_t y = 0; y < table.height; ++y) {
            for (int32_t x = 0; x < table.width; ++x) {
                const game_texts::TableCell& cell = table.At(x, y);
                ZVRValue value = GridCell(grid, x, y);
                if (cell.kind == game_texts::TableCell::Kind::kText) {
                    EXPECT_EQ(Text(value), table.Text(cell)) << c.bytes << " at " << x << ", " << y;
                } else {
                    double number = cell.kind == game_texts::TableCell::Kind::kNumber
                                        ? std::stod(std::string(table.Text(cell)))
                                        : 0.0;
                    EXPECT_EQ(value.Kind(), VALUE_NUMBER) << c.bytes << " at " << x << ", " << y;
                    EXPECT_EQ(Number(value), number) << c.bytes << " at " << x << ", " << y;
                }
            }
        }
        RValue none;
        F_DsGridDestroy(none, g_GlobalObjects.global, g_GlobalObjects.global, 1, &grid);
    }
}

// A table whose grid is refused its cells (the grids' budget is spent) sets each cell it read as
// ds_grid_set would: in debug mode every text and number reports the cell it could not write.
TEST_F(LanguageTableTest, ATableWhoseGridIsRefusedReportsEachCell) {
    BootToMenu();
    ScopedValue<int64_t> budget{g_DsGrid.mostGridCells, GridCellsInUse()};
    ScopedValue<bool> debug{g_CommandLineOptions.debugMode, true};
    size_t before = play.Console().size();
    ZVRValue grid = LoadSavedTable(play, "tables/refused.csv", "a,b\r\n1,\r\nc", kDefaults);
    CDS_Grid* loaded = g_DataStructures.grids.Get(static_cast<int32_t>(Number(grid)));
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->HasCells());
    std::string console = play.Console().substr(before);
    for (const char* cell : {"[0,0]", "[1,0]", "[0,1]", "[1,1]", "[0,2]"}) {
        EXPECT_NE(console.find(std::string("index out of bounds writing ") + cell), std::string::npos)
            << cell << "\n"
            << console;
    }
    EXPECT_EQ(console.find("[1,2]"), std::string::npos) << "the open row's last cell is no cell read";
    RValue none;
    F_DsGridDestroy(none, g_GlobalObjects.global, g_GlobalObjects.global, 1, &grid);
}

// What stands in the save area in a table's place and is no regular file (a named pipe, which is
// not waited on, or a folder) is passed over: the game folder's table is read.
TEST_F(LanguageTableTest, ATableThatIsNoFileIsTakenFromTheGameFolder) {
    for (bool pipe : {true, false}) {
        const char* kind = pipe ? "a named pipe" : "a folder";
        PlayHarness run;
        fs::path file = fs::path(run.SaveFolder()) / "language/engLanguage/zur_mod.jn";
        fs::create_directories(file.parent_path());
        if (pipe) {
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0) << kind;
        } else {
            fs::create_directories(file);
        }
        ASSERT_TRUE(run.Start(DevDataGame())) << kind;
        ASSERT_GE(run.StepUntil([&] { return run.RoomIndex() == 2; }, kBootFrames), 0)
            << kind << run.Console();
        EXPECT_EQ(Text(GridCell(run.Global("LOC_mod"), 0, 0)), "en mod 1") << kind;
    }
}
