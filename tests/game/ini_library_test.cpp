// The game's own ini library, with which the custom-content loaders read players' files: a
// document keeps its file's layout, so printing gives the file back with only the edits; typed
// reads with defaults (a malformed number gives the default with a console line); the number texts
// of typed writes; writing back to a plain or a secure file, which keeps the document changed when
// the file cannot be written.
#include <filesystem>
#include <fstream>

#include "game/utilities/ini_scanner.h"
#include "game/utilities/utilities.h"
#include "tests/game/booted_game.h"

namespace {

namespace fs = std::filesystem;

ZVRValue Str(const std::string& text) {
    return ZVString(text.c_str());
}
// A field of a library record.
ZVRValue Field(const ZVRValue& record, const SZVVar& field) {
    return ZVGetVar(record.pObj, field);
}

}  // namespace

// The scanner's tokens: blank runs, comment lines, headers, pairs with their separator text and
// trailing comment, lines that hold no pair.
TEST(IniScannerTest, TheTextBecomesTokensThatKeepItsLayout) {
    game_ini::IniScan scan = game_ini::ScanIni(
        "\xEF\xBB\xBF; note\r\n[a b]\r\nkey = value ; tail\r\n\"q k\"=\"v\\\"w\"\r\nword\r\n");
    EXPECT_TRUE(scan.byteOrderMark);
    EXPECT_EQ(scan.lineBreak, "\r\n");
    using Kind = game_ini::IniToken::Kind;
    std::vector<std::pair<Kind, std::string>> tokens;
    for (const game_ini::IniToken& token : scan.tokens) {
        std::string what(token.kind == Kind::kPair
                             ? std::string(token.key) + "|" + std::string(token.separator) + "|" +
                                   std::string(token.value) + "|" + std::string(token.comment)
                             : std::string(token.text));
        tokens.emplace_back(token.kind, what);
    }
    const std::vector<std::pair<Kind, std::string>> expected = {{Kind::kComment, "; note"},
                                                                {Kind::kBlank, "\r\n"},
                                                                {Kind::kHeader, "a b"},
                                                                {Kind::kBlank, "\r\n"},
                                                                {Kind::kPair, "key| = |value| ; tail"},
                                                                {Kind::kBlank, "\r\n"},
                                                                {Kind::kPair, "q k|=|v\\\"w|"},
                                                                {Kind::kBlank, "\r\n"},
                                                                {Kind::kLine, "word"},
                                                                {Kind::kBlank, "\r\n"}};
    EXPECT_EQ(tokens, expected);
    EXPECT_TRUE(game_ini::ScanIni("k=v\r\n[open").headerDropped);
    EXPECT_EQ(game_ini::ScanIni("a\rb").lineBreak, "\r");
    EXPECT_EQ(game_ini::ScanIni("ab").lineBreak, "\n");
}

class IniLibraryTest : public BootedGameTest {
protected:
    void SetUp() override { BootToMenu(); }
    ZVRValue Parse(const std::string& text) {
        return RunScript(vql_Script_file_ini_parse, g_GlobalObjects.global, {Str(text)});
    }
    std::string Print(const ZVRValue& document) {
        return Text(RunScript(vql_Script_file_ini_print, g_GlobalObjects.global, {document}));
    }
    ZVRValue Read(PFUNC_ZVC_SCRIPT read, const ZVRValue& document, const char* key,
                  const ZVRValue& fallback) {
        return RunScript(read, g_GlobalObjects.global, {document, Str("s"), Str(key), fallback});
    }
};

// Printing a parsed document gives its text back but for what the format drops: a byte-order mark,
// the blanks after an unquoted value, quotes a value does not need, an unterminated header and
// all after it.
TEST_F(IniLibraryTest, ParsingThenPrintingKeepsTheLayout) {
    struct Case {
        std::string text, printed;
    };
    const Case cases[] = {
        {"", ""},
        {"k=v", "k=v"},
        {"\xEF\xBB\xBFk=v\r\n", "k=v\r\n"},
        {"; about\r\n\r\n[s]\r\n  key  =  value  ; why\r\nother=1\r\n",
         "; about\r\n\r\n[s]\r\n  key  =  value  ; why\r\nother=1\r\n"},
        {"[s]\r\na = 1 \r\n", "[s]\r\na = 1\r\n"},
        {"k=\"plain\"\r\nq=\" padded \"\r\n", "k=plain\r\nq=\" padded \"\r\n"},
        // A double quote without an apostrophe is printed between apostrophes, unescaped.
        {"k=\"a\\\"b\"\n", "k='a\"b'\n"},
        {"k=\"a\\\"b'\"\n", "k=\"a\\\"b'\"\n"},
        // A section's name or a key with a double quote stays between double quotes.
        {"[\"a\\\"b\"]\r\n\"k\\\"\"=v", "[\"a\\\"b\"]\r\n\"k\\\"\"=v"},
        // Text after a closing quote stays behind the quoted value, where it does not join it.
        {"k=\"v\" tail ; c\r\n", "k=\"v\" tail ; c\r\n"},
        {"lth= \"The Haunt\"c; why\r\n", "lth= \"The Haunt\"c; why\r\n"},
        {"k=\"v\"\t; c\r\n", "k=v\t; c\r\n"},
        {"k=\"v\" dropped\r\n", "k=v\r\n"},
        {"word\r\nkey=\r\n", "word\r\nkey=\r\n"},
        {"k=v\r\n[broken\r\nx=y\r\n", "k=v\r\n"},
        {"[a]k=v\r\n[a]\r\nk=w\r\n", "[a]k=v\r\n[a]\r\nk=w\r\n"},
        {"[\"a]b\"]\r\nk=v", "[\"a]b\"]\r\nk=v"},
        // A section named "" after the first keeps its header, after a lone CR too.
        {"; c\r\nneve\r[]t\nname =custom event\r\n[nt\" ;Haunt", "; c\r\nneve\r[]t\nname =custom event\r\n"},
        {"k=v\r\n[]\r\nk=w", "k=v\r\n[]\r\nk=w"},
        // A last line without "=" is a key with an empty value: it is printed with a separator.
        {"k=v\r\nlast", "k=v\r\nlast=\"\""},
    };
    for (const Case& c : cases) {
        std::string printed = Print(Parse(c.text));
        EXPECT_EQ(printed, c.printed) << c.text;
        EXPECT_EQ(Print(Parse(printed)), printed) << "a print reads back as itself: " << c.text;
    }
    for (const char* text : {"k=\"v\" tail ; c\r\n", "k=\"v\"c; why\r\n", "k=\"v\"c"})
        EXPECT_EQ(Text(RunScript(vql_Script_file_ini_read_string, g_GlobalObjects.global,
                                 {Parse(Print(Parse(text))), Str(""), Str("k"), Str("none")})),
                  "v")
            << "the value reads back from the print: " << text;
    EXPECT_EQ(Text(RunScript(vql_Script_file_ini_read_raw, g_GlobalObjects.global,
                             {Parse(Print(Parse("k=v\r\nlast"))), Str(""), Str("last")})),
              "")
        << "the key is still there";
    // Two sections of one name: reads address the second; both print.
    ZVRValue twice = Parse("[a]k=v\r\n[a]\r\nk=w\r\n");
    EXPECT_EQ(Text(RunScript(vql_Script_file_ini_read_string, g_GlobalObjects.global,
                             {twice, Str("a"), Str("k"), Str("none")})),
              "w");
}

// Reads give the caller's default for a missing key; a value that holds no number at its start, or
// reads as NaN or infinite, gives the default too, with a console line.
TEST_F(IniLibraryTest, TypedReadsWithTheirDefaults) {
    ZVRValue document = Parse(
        "[s]\r\nmixed=12abc\r\nhalf= 3.5\r\nexp=1e3\r\nhex=0x10\r\nnan=nan\r\nword=abc\r\n"
        "floor=-2.5\r\ninf=inf\r\nminf=-inf\r\nhuge=1e999\r\nlarge=1e308\r\nlast=");
    struct Case {
        PFUNC_ZVC_SCRIPT read;
        const char* key;
        double value;
        bool warned;
    };
    const Case cases[] = {
        {vql_Script_file_ini_read_real, "mixed", 12, false},
        {vql_Script_file_ini_read_real, "half", 3.5, false},
        {vql_Script_file_ini_read_real, "exp", 1000, false},
        {vql_Script_file_ini_read_real, "hex", 16, false},
        {vql_Script_file_ini_read_real, "nan", -7, true},
        {vql_Script_file_ini_read_real, "word", -7, true},
        {vql_Script_file_ini_read_real, "last", -7, true},
        {vql_Script_file_ini_read_real, "inf", -7, true},
        {vql_Script_file_ini_read_real, "minf", -7, true},
        {vql_Script_file_ini_read_real, "huge", -7, true},
        {vql_Script_file_ini_read_real, "large", 1e308, false},
        {vql_Script_file_ini_read_int, "huge", -7, true},
        {vql_Script_file_ini_read_real, "missing", -7, false},
        {vql_Script_file_ini_read_int, "half", 3, false},
        {vql_Script_file_ini_read_int, "floor", -3, false},
        {vql_Script_file_ini_read_int, "word", -7, true},
    };
    for (const Case& c : cases) {
        size_t console = play.Console().size();
        EXPECT_EQ(Number(Read(c.read, document, c.key, ZVRValue(-7))), c.value) << c.key;
        bool warned = play.Console().find("[file_ini]: not a number", console) != std::string::npos;
        EXPECT_EQ(warned, c.warned) << c.key;
    }
    EXPECT_EQ(Text(Read(vql_Script_file_ini_read_string, document, "mixed", ZVRValue(0))), "12abc");
    EXPECT_EQ(Read(vql_Script_file_ini_read_string, document, "missing", ZVRValue()).Kind(), VALUE_UNDEFINED);
}

// The texts numbers are written as; writes into a new document lay out their sections and keys.
TEST_F(IniLibraryTest, TypedWritesAndTheLayoutTheyMake) {
    ZVRValue document = RunScript(vql_Script_file_ini_create, g_GlobalObjects.global);
    struct Case {
        PFUNC_ZVC_SCRIPT write;
        ZVRValue value;
        const char* text;
    };
    const Case cases[] = {
        {vql_Script_file_ini_write_real, ZVRValue(0.1), "0.1"},
        {vql_Script_file_ini_write_real, ZVRValue(1.0 / 3), "0.3333333333333333"},
        {vql_Script_file_ini_write_real, ZVRValue(-0.25), "-0.25"},
        {vql_Script_file_ini_write_real, ZVRValue(100.5), "100.5"},
        {vql_Script_file_ini_write_real, ZVRValue(3), "3"},
        {vql_Script_file_ini_write_real, ZVRValue(2.000001), "2.00"},
        {vql_Script_file_ini_write_int, ZVRValue(2.7), "2"},
        {vql_Script_file_ini_write_int, ZVRValue(-2.5), "-3"},
        {vql_Script_file_ini_write_string, ZVRValue(1.5), "1.50"},
    };
    for (const Case& c : cases) {
        RunScript(c.write, g_GlobalObjects.global, {document, Str("s"), Str("k"), c.value});
        EXPECT_EQ(Text(RunScript(vql_Script_file_ini_read_raw, g_GlobalObjects.global,
                                 {document, Str("s"), Str("k")})),
                  c.text);
    }
    ZVRValue fresh = RunScript(vql_Script_file_ini_create, g_GlobalObjects.global);
    EXPECT_EQ(Print(fresh), "");
    RunScript(vql_Script_file_ini_write_raw, g_GlobalObjects.global, {fresh, Str(""), Str("top"), Str("1")});
    RunScript(vql_Script_file_ini_write_raw, g_GlobalObjects.global, {fresh, Str("s"), Str("a"), Str("1")});
    RunScript(vql_Script_file_ini_write_raw, g_GlobalObjects.global, {fresh, Str("s"), Str("b"), Str("2")});
    RunScript(vql_Script_file_ini_write_raw, g_GlobalObjects.global, {fresh, Str("s"), Str("a"), Str(" x ")});
    EXPECT_EQ(Print(fresh), "top=1\r\n[s]\r\na=\" x \"\r\nb=2");
    EXPECT_TRUE(ZVBool(Field(fresh, g_VAR_changed)));
}

// Every text written reads back from the print as it was, quoted or not: backslashes (one at the
// end, one before an "n", two together), quotes of both kinds, comment characters, line ends.
// Values quoted by files written before backslashes were escaped read as they did.
TEST_F(IniLibraryTest, WrittenTextsReadBackAsTheyWere) {
    const char* texts[] = {"C:\\games\\",       "line\\nend", "a\\\\b",       "say \"hi\" 'you'", "\\\"",
                           "#one; two = three", "  padded  ", "two\r\nlines", "\\r\\n\\\"\\\\",   "",
                           "tab\tend\\"};
    for (bool quoted : {false, true}) {
        const ZVRValue before =
            RunScript(vql_Script_file_ini_opt_quote_values, g_GlobalObjects.global, {ZVRValue()});
        RunScript(vql_Script_file_ini_opt_quote_values, g_GlobalObjects.global, {ZVRValue(quoted)});
        ZVRValue document = RunScript(vql_Script_file_ini_create, g_GlobalObjects.global);
        for (size_t k = 0; k < std::size(texts); ++k)
            RunScript(vql_Script_file_ini_write_string, g_GlobalObjects.global,
                      {document, Str("s"), Str("k" + std::to_string(k)), Str(texts[k])});
        RunScript(vql_Script_file_ini_write_string, g_GlobalObjects.global,
                  {document, Str("s"), Str("next"), Str("v")});
        const std::string printed = Print(document);
        RunScript(vql_Script_file_ini_opt_quote_values, g_GlobalObjects.global, {before});
        ZVRValue again = Parse(printed);
        for (size_t k = 0; k < std::size(texts); ++k)
            EXPECT_EQ(Text(Read(vql_Script_file_ini_read_string, again, ("k" + std::to_string(k)).c_str(),
                                Str("none"))),
                      texts[k])
                << (quoted ? "quoted: " : "") << printed;
        EXPECT_EQ(Text(Read(vql_Script_file_ini_read_string, again, "next", Str("none"))), "v")
            << "no value runs on into the next key: " << printed;
    }
    const std::pair<const char*, const char*> older[] = {
        {"k=\"C:\\path\\file\"", "C:\\path\\file"},
        {"k=\"a\\nb\"", "a\nb"},
        {"k=\"a\\\"b\"", "a\"b"},
        {"k='say \"hi\"'", "say \"hi\""},
        {"k=C:\\games\\", "C:\\games\\"},
    };
    for (const auto& [text, value] : older)
        EXPECT_EQ(
            Text(RunScript(vql_Script_file_ini_read_string, g_GlobalObjects.global,
                           {Parse(std::string("[s]\r\n") + text + "\r\n"), Str("s"), Str("k"), Str("none")})),
            value)
            << text;
}

// Keys written into a parsed text read back from its print, whatever the text's last line or its
// first blanks: a key without "=" at the end, a text of blanks alone.
TEST_F(IniLibraryTest, WritesIntoAParsedTextReadBackFromItsPrint) {
    for (const char* text : {"  ", "k=v\r\nlast", "   [s]\r\nk=v", "\t", "[s]\nx"}) {
        ZVRValue document = Parse(text);
        RunScript(vql_Script_file_ini_write_raw, g_GlobalObjects.global,
                  {document, Str("s"), Str("a"), Str("1")});
        RunScript(vql_Script_file_ini_write_raw, g_GlobalObjects.global,
                  {document, Str(""), Str("top"), Str("2")});
        RunScript(vql_Script_file_ini_write_raw, g_GlobalObjects.global,
                  {document, Str("t"), Str("b"), Str("3")});
        ZVRValue again = Parse(Print(document));
        const struct {
            const char *section, *key, *value;
        } written[] = {{"s", "a", "1"}, {"", "top", "2"}, {"t", "b", "3"}};
        for (const auto& w : written) {
            EXPECT_EQ(Text(RunScript(vql_Script_file_ini_read_raw, g_GlobalObjects.global,
                                     {again, Str(w.section), Str(w.key)})),
                      w.value)
                << text << ": " << w.section << " " << w.key << " in " << Print(document);
        }
    }
}

// Deleting a key takes its line's comment and the break before it; a section without pairs is no
// longer listed but still prints.
TEST_F(IniLibraryTest, DeletingKeysAndListingNames) {
    ZVRValue document = Parse("[s]\r\na=1 ; one\r\n; own line\r\nb=2\r\n[empty]\r\n");
    ZVRValue names = RunScript(vql_Script_file_ini_section_names, g_GlobalObjects.global, {document});
    ASSERT_EQ(Length(names), 2);
    EXPECT_EQ(Text(names[0]), "s");
    EXPECT_EQ(Text(names[1]), "empty") << "the trailing break is its item";
    EXPECT_TRUE(ZVBool(
        RunScript(vql_Script_file_ini_key_delete, g_GlobalObjects.global, {document, Str("s"), Str("a")})));
    EXPECT_FALSE(ZVBool(
        RunScript(vql_Script_file_ini_key_delete, g_GlobalObjects.global, {document, Str("s"), Str("a")})));
    EXPECT_EQ(Print(document), "[s]\r\n; own line\r\nb=2\r\n[empty]\r\n");
    ZVRValue keys = RunScript(vql_Script_file_ini_key_names, g_GlobalObjects.global, {document, Str("s")});
    ASSERT_EQ(Length(keys), 1);
    EXPECT_EQ(Text(keys[0]), "b");
    EXPECT_EQ(
        RunScript(vql_Script_file_ini_key_names, g_GlobalObjects.global, {document, Str("none")}).Kind(),
        VALUE_UNDEFINED);
    EXPECT_EQ(Number(RunScript(vql_Script_file_ini_section_delete, g_GlobalObjects.global,
                               {document, Str("none")})),
              0);
}

// Opening reads a plain file of the save area, or a secure one; a missing file gives an empty
// document bound to its path. Writing back happens once per change; a file that cannot be written
// keeps the document changed and reports it.
TEST_F(IniLibraryTest, OpeningAndWritingBackToFiles) {
    PlayHarness::WriteCustomContent(play.SaveFolder(), "events", "haunt",
                                    {{"event", {{"title", "The Haunt"}}}});
    ZVRValue haunt =
        RunScript(vql_Script_file_ini_open, g_GlobalObjects.global, {Str("custom/events/haunt.ovk")});
    EXPECT_EQ(Text(RunScript(vql_Script_file_ini_read_string, g_GlobalObjects.global,
                             {haunt, Str("event"), Str("title"), Str("")})),
              "The Haunt");
    EXPECT_EQ(Number(Field(haunt, g_VAR_mode)), 1);
    EXPECT_FALSE(ZVBool(Field(haunt, g_VAR_changed)));

    ZVRValue missing =
        RunScript(vql_Script_file_ini_open, g_GlobalObjects.global, {Str("custom/none.ovk"), ZVRValue(true)});
    EXPECT_EQ(Number(Field(missing, g_VAR_mode)), 2);
    EXPECT_EQ(Text(Field(missing, g_VAR_path)), "custom/none.ovk");
    EXPECT_EQ(Print(missing), "");

    // A plain write-back, then the same text through a secure file.
    RunScript(vql_Script_file_ini_write_raw, g_GlobalObjects.global,
              {haunt, Str("event"), Str("doom"), Str("3")});
    EXPECT_TRUE(ZVBool(RunScript(vql_Script_file_ini_flush, g_GlobalObjects.global, {haunt})));
    EXPECT_FALSE(ZVBool(Field(haunt, g_VAR_changed)));
    std::ifstream plain(fs::path(play.SaveFolder()) / "custom/events/haunt.ovk", std::ios::binary);
    std::string written(std::istreambuf_iterator<char>(plain), {});
    EXPECT_EQ(written, Print(haunt));
    RunScript(vql_Script_file_ini_bind, g_GlobalObjects.global, {haunt, Str("haunt.sec"), ZVRValue(true)});
    RunScript(vql_Script_file_ini_close, g_GlobalObjects.global, {haunt});
    ZVRValue secure =
        RunScript(vql_Script_file_ini_open, g_GlobalObjects.global, {Str("haunt.sec"), ZVRValue(true)});
    EXPECT_EQ(Print(secure), written);

    // A path where a folder stands cannot be written: the document stays changed, and says so.
    fs::create_directories(fs::path(play.SaveFolder()) / "blocked.ovk");
    ZVRValue blocked = RunScript(vql_Script_file_ini_create, g_GlobalObjects.global);
    RunScript(vql_Script_file_ini_bind, g_GlobalObjects.global, {blocked, Str("blocked.ovk")});
    EXPECT_FALSE(ZVBool(RunScript(vql_Script_file_ini_flush, g_GlobalObjects.global, {blocked})));
    EXPECT_TRUE(ZVBool(Field(blocked, g_VAR_changed)));
    EXPECT_NE(play.Console().find("the document could not be written, it stays changed: blocked.ovk"),
              std::string::npos);
    // Unbound, a flush writes nothing and clears the mark.
    RunScript(vql_Script_file_ini_bind, g_GlobalObjects.global, {blocked});
    EXPECT_TRUE(ZVBool(RunScript(vql_Script_file_ini_flush, g_GlobalObjects.global, {blocked})));
    EXPECT_FALSE(ZVBool(Field(blocked, g_VAR_changed)));
}
