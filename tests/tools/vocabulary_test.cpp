// The game's vocabulary: the names the rule gives texts (case, spaces, underscores, marks and
// their runs, line breaks, other scripts, long texts), the reader of literal and constant
// definitions in C++ sources (escapes, joined strings, comments, raw strings, characters,
// includes, several constants in one definition, text written as byte escapes), and the check over
// a set of files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/vocabulary/literal_names.h"
#include "tools/vocabulary/source_scan.h"
#include "tools/vocabulary/vocabulary_check.h"

namespace {

TEST(VocabularyTest, ALiteralsNameSpellsItsText) {
    struct Case {
        const char* text;
        const char* name;
    };
    const Case cases[] = {
        {"", "L_empty"},
        {"continue", "L_continue"},
        {"Nothing", "L_Nothing"},  // case kept: "nothing" is another text
        {"nothing", "L_nothing"},
        {"SPELLS", "L_SPELLS"},
        {"No Weapon", "L_No_Weapon"},  // one space between words is the joint
        {"game_continue", "L_game_continue"},
        {"_x", "L_underscore_x"},  // an underscore that joins no two letters is a mark
        {"a__b", "L_a_underscore2_b"},
        {"x_", "L_x_underscore"},
        {" ", "L_sp"},
        {": ", "L_colon_sp"},
        {":", "L_colon"},
        {" (", "L_sp_lparen"},
        {"a  b", "L_a_sp2_b"},  // two spaces are no joint
        {"perk ", "L_perk_sp"},
        {"#", "L_hash"},
        {"###", "L_hash3"},
        {"#----------##", "L_hash_dash10_hash2"},
        {"+", "L_plussign"},
        {"plus", "L_plus"},
        {"1.0", "L_1_dot_0"},
        {"CAN'T RUN", "L_CAN_apos_T_RUN"},
        {"\r\n", "L_crlf"},
        {"\r\n\r\n\t", "L_crlf2_tab"},
        {"\n\r", "L_lf_cr"},
        {"\\", "L_backslash"},
        {"\"", "L_quote"},
        {"あなたは", "L_あなたは"},  // letters of any script
        {"1984年5月", "L_1984年5月"},
        {"を蹴った! (", "L_を蹴った_bang_sp_lparen"},
        {"(…)", "L_lparen_u2026_rparen"},   // a mark outside ASCII by its code point
        {"。。。", "L_u3002_u3002_u3002"},  // whose digits take no count
        {"\xff", "L_xff"},                  // a byte that is not UTF-8
        {"EDOGA-ARAN, THE WHITE WORM", "L_EDOGA_dash_ARAN_comma_sp_THE_WHITE_WORM"},  // 40: still spelled
        // Longer: the words within 24 characters and the text's hash.
        {"[debug]: during athyola summon end - global.loading = true", "L_debug_during_athyola_073dc57a"},
        {"[debug]: during athyola summon end - global.loading = false", "L_debug_during_athyola_6c1e794d"},
        {"Pneumonoultramicroscopicsilicovolcanoconiosis is long", "L_Pneumonoultramicroscopic_4f116fe5"},
    };
    for (const Case& c : cases) EXPECT_EQ(vocabulary::LiteralName(c.text), c.name) << c.text;
}

TEST(VocabularyTest, TheHashIsFnv1a) {
    EXPECT_EQ(vocabulary::TextHash(""), 0x811c9dc5u);
    EXPECT_EQ(vocabulary::TextHash("a"), 0xe40c292cu);
    EXPECT_EQ(vocabulary::TextHash("foobar"), 0xbf9cf968u);
}

TEST(VocabularyTest, TheReaderFindsLiteralsAsTheCompilerReadsThem) {
    const char* source = R"source(
#include "game/game.h"  // ZVLiteral L_include("no")
namespace {
ZVLiteral L_plain("plain");
ZVLiteral L_joined(
    "\xE3\x81\x82" "\u3044"
    "\101\t\"\\");  // two strings, hexadecimal, universal and octal escapes
/* ZVLiteral L_in_a_block("no"); */
// ZVLiteral L_in_a_line("no");
const char* kText = "ZVLiteral L_in_a_string(\"no\")";
char kParen = '(';
ZVLiteral L_raw(R"x(a"b)x");
ZVLiteral L_code(kCode.c_str());
ZVLiteral kArray[] = {ZVLiteral("no")};
inline ZVLiteral L_shared("s");
}  // namespace
)source";
    vocabulary::SourceNames names = vocabulary::ScanSource(source);
    struct Expected {
        const char* name;
        std::string text;
        int line;
    };
    const std::vector<Expected> expected = {{"L_plain", "plain", 4},
                                            {"L_joined",
                                             "\xE3\x81\x82\xE3\x81\x84"
                                             "A\t\"\\",
                                             5},
                                            {"L_raw", "a\"b", 12},
                                            {"L_shared", "s", 15}};
    ASSERT_EQ(names.literals.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(names.literals[i].name, expected[i].name);
        EXPECT_EQ(names.literals[i].text, expected[i].text) << expected[i].name;
        EXPECT_EQ(names.literals[i].line, expected[i].line) << expected[i].name;
    }
}

TEST(VocabularyTest, TheReaderFindsIntegerConstants) {
    vocabulary::SourceNames names = vocabulary::ScanSource(
        "constexpr int32_t kWhite = 16777215;\n"
        "constexpr int32_t kBlack = 0, kRed = 0xFF;\n"
        "static const int64_t kBelow = -3;\n"
        "constexpr std::int32_t kBig = 1'000u;\n"
        "constexpr int32_t kSum = 1 + 2;\n"                    // no number: not read
        "constexpr double kHalf = 0.5;\n"                      // no integer
        "const ZVRValue& kValue = Something();\n"              // no constant
        "constexpr int32_t kFirst = 1, kSecond = kFirst;\n");  // read whole or not at all
    struct Expected {
        const char* name;
        int64_t value;
        int line;
    };
    const Expected expected[] = {
        {"kWhite", 16777215, 1}, {"kBlack", 0, 2}, {"kRed", 255, 2}, {"kBelow", -3, 3}, {"kBig", 1000, 4}};
    ASSERT_EQ(names.constants.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(names.constants[i].name, expected[i].name);
        EXPECT_EQ(names.constants[i].value, expected[i].value) << expected[i].name;
        EXPECT_EQ(names.constants[i].line, expected[i].line) << expected[i].name;
    }
}

TEST(VocabularyTest, TheCheckComparesTextsByTheirBytes) {
    // One text spelled two ways is one binding; the shared header's names bind as any file's; a
    // byte escape above ASCII is refused, a universal escape is not.
    vocabulary::SourceFile shared{"common/literals.h", "inline ZVLiteral L_sp(\" \");"};
    vocabulary::SourceFile constants{"zv_constants.h", "constexpr int32_t c_white = 16777215;"};
    std::vector<vocabulary::SourceFile> files = {
        {"a.cpp", "ZVLiteral L_あ(\"\\u3042\");\nconstexpr int32_t kWhiteHeight = 336;"},
        {"b.cpp", "ZVLiteral L_あ(\"あ\");\nconstexpr int32_t kWhite = 255;"},
    };
    EXPECT_EQ(vocabulary::CheckVocabulary(files, shared, constants), std::vector<std::string>{});

    files.push_back(
        {"c.cpp",
         "ZVLiteral L_sp(\"  \");\nconstexpr int c_white = 1;\nconst char* kA = \"\\xE3\\x81\\x82\";"});
    EXPECT_EQ(vocabulary::CheckVocabulary(files, shared, constants),
              (std::vector<std::string>{
                  "c.cpp:1: L_sp names \"  \", but common/literals.h:1 names \" \" by it",
                  "c.cpp:1: the literal \"  \" is named L_sp; its name is L_sp2",
                  "c.cpp:3: text outside ASCII written as byte escapes: write it as UTF-8 (an invisible "
                  "character as its \\u escape)",
                  "c.cpp:2: c_white = 1 is the interface's c_white: write c_white",
              }));
}

}  // namespace
