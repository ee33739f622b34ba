// The text tables on the text holder `_transl`, played on the development data set, whose texts
// are "<language> <table> <row>" placeholders: which row lands in which element, the rows' layout,
// the runs of the tables (the holder's two at its creation, the developer's language switch) and
// language tables that are short or malformed.
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/inventory/inventory.h"
#include "game/texts/table_frame.h"
#include "game/texts_cards/texts_cards.h"
#include "game/texts_mysteries/texts_mysteries.h"
#include "runner/builtins/ds_builtins.h"
#include "runner/object/instance.h"
#include "tests/game/booted_game.h"
#include "tests/game/text_holder.h"
#include "tests/support/script_runtime.h"
#include "tests/support/test_values.h"

namespace {

using test_values::Str;
using test_values::TextOf;
using text_holder::Model;
using text_holder::Value;

class TextTablesTest : public BootedGameTest {
protected:
    CInstance* Holder() { return play.Find(game_objects::_transl); }
    Model Texts() { return text_holder::Variables(Holder()); }
    // Runs a table script on the holder, as the text loader does.
    void Run(PFUNC_ZVC_SCRIPT script) {
        ZVRValue result;
        script(Holder(), Holder(), result, 0, nullptr);
    }
    // Writes a language table into the save area's English folder, where the loader looks first.
    void WriteLanguageTable(const std::string& table, const std::vector<std::string>& rows) {
        std::string folder = play.SaveFolder() + "/language/engLanguage";
        ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
        std::ofstream out(folder + "/zur_" + table + ".jn", std::ios::binary);
        for (const std::string& row : rows) out << row << "\r\n";
    }
};

std::string TextAt(const Model& model, const std::string& name, size_t index) {
    const Value* value = text_holder::At(model, name, index);
    if (value == nullptr) return "<no element>";
    return value->kind == Value::Kind::kText ? value->text : "<not a text>";
}

// Spot cells of every table in language 0, each an edge its layout names.
TEST_F(TextTablesTest, EveryTableFillsItsElementsFromTheirRows) {
    BootToMenu();
    Model texts = Texts();
    struct Case {
        const char* array;
        size_t index;
        const char* text;
    };
    const Case cases[] = {
        // events: a row read twice, a row far from its array's block, the words
        {"evt034", 7, "en event 265"},
        {"evt035", 0, "en event 265"},
        {"evt044", 4, "en event 983"},
        {"evt045", 0, "en event 319"},
        {"evt125", 4, "en event 828"},
        {"evt126", 0, "en event 828"},
        {"evt127", 0, "en event 975"},
        {"evt131", 0, "en event 830"},
        {"evt153", 0, "en event 1006"},
        {"evt160", 0, "en event 984"},
        {"evt177", 1, "en event 1144"},
        {"evt_resolve", 6, "en event 1171"},
        {"evt_storage", 0, "en event 1174"},
        // enemies: the first and last rows, shared words, the classification, copies
        {"e01_setup", 0, "en enm 39"},
        {"e16", 3, "en enm 204"},
        {"e00_text", 0, "en enm 21"},
        {"e01_setup", 3, "en enm 1en enm 2#en enm 6 en enm 7"},
        {"e01_setup", 4, "en enm 13"},
        {"e19_setup", 2, "en enm 64"},
        {"e29", 4, "en enm 134"},
        {"e59_setup", 4, "en enm 510"},
        {"e59_setup", 3, "en enm 19en enm 19#en enm 6 en enm 19"},
        {"e75_setup", 6, "en enm 618#en enm 620"},
        {"e21", 1, "en enm 247"},
        {"e84_setup", 0, "en ichi 60"},
        {"e88_setup", 3, "en enm 4en enm 4#en enm 6 en enm 11"},
        {"e97", 3, "en yon 11"},
        {"e96", 3, "en enm 719"},
        {"e100_setup", 0, ""},
        // cards: the kind word joined to its text, copies, literals, other grids
        {"trnsl_camera", 1, "en small 17###en small 24#en san 27"},
        {"trnsl_lighthousekeyc", 0, "en small 381 C"},
        {"trnsl_lighthousekeye", 2, ""},
        {"trnsl_woodenbat", 2, "en small 260"},
        {"trnsl_oldshotgun", 4, "en small 137"},
        {"trnsl_handcuffs", 11, "en dec 77"},
        {"trnsl_forestnote", 2, "..."},
        {"trnsl_stuffedtoy", 0, "en yon 1"},
        {"trnsl_meatcleaver", 1, "en halo 118"},
        {"weapontag", 10, "en small 12"},
        {"trnsl_asset", 38, "en comb 245"},
        {"trnsl_sealofbramel", 3, "en spell 54"},
        {"trnsl_brainworms", 2, "en spell 110"},
        {"trnsl_protectivecarvings", 1, "en spell 2en ichi 20"},
        {"trnsl_stat_mayhem", 6, "en perk 157en perk 252"},
        {"trnsl_stat_ontherun", 1, "en perk 157en san 20"},
        {"trnsl_treatment_flavor", 6, "en perk 140en perk 152"},
        {"ally12", 2, "en small 658"},
        {"ally12", 3, "en small 642"},
        {"ally20", 1, "en small 621###en spell 131"},
        {"ally29", 4, "en small 711"},
        // December texts, holiday cards
        {"oldgod_introtext", 7, "en dec 1"},
        {"trnsl_hallucination", 1, "en perk 155en dec 15"},
        {"trnsl_december", 28, "en dec 129"},
        {"dec_misc", 26, "en san 26"},
        {"dec_misc", 24, "Your allies whisper behind your back."},
        {"trnsl_holyglyphs", 2, "en spell 3en spell 9"},
        {"trnsl_holiday_rot", 4, "ROT makes holding anything impossible!"},
        // mysteries, old gods, endings
        {"trn_mystery14_event", 0, "en ni 39"},
        {"trn_mystery14_event", 1, "en ni 56"},
        {"trn_mystery07", 23, "en ui 12"},
        {"trn_mystery07", 24, "en mys 258"},
        {"trn_mystery09", 9, "en mys 341"},
        {"trn_mystery21", 9, "en yon 83"},
        {"trnsl_mystery22", 16, "en go 41"},
        {"trn_mystery01_book", 2, ""},
        {"trn_mystery12_endings", 2, "en mys 606"},
        {"trn_mystery18", 102, "en mys 747"},
        {"evtq17_01", 0, "TRAIN STATION"},
        {"oldgod_introtext", 99, "---DORMANT GOD---"},
        {"oldgod_screentext", 10, "en ichi 77"},
        {"oldgod_select", 1, "en home 206"},
        {"transl_endingtext", 36, "en ichi 97"},
        {"trnsl_ending", 63, "en chal 123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextAt(texts, c.array, c.index), c.text) << c.array << "[" << c.index << "]";

    struct Length {
        const char* array;
        size_t length;
    };
    const Length lengths[] = {
        {"evt044", 5},
        {"evt029_n", 7},
        {"evt086", 1},
        {"e03", 9},
        {"e11", 6},
        {"e34_setup", 1},
        {"e62", 8},
        {"e87_setup", 7},
        {"trnsl_upgrade", 70},
        {"trnsl_upgrade_extra", 67},
        {"trnsl_asset", 39},
        {"trnsl_witnesscurse", 5},
        {"trnsl_suicidal", 5},
        {"trnsl_weirdlump", 2},
        {"ally00", 2},
        {"trnsl_december", 29},
        {"oldgod_introtext", 100},
        {"oldgod_pantheon", 7},
        {"trnsl_holiday_rot", 5},
        {"trn_mystery07", 48},
        {"trnsl_mystery07", 13},
        {"trn_mystery10_intro", 21},
        {"evtq17_02", 11},
        {"trnsl_ending", 64},
    };
    for (const Length& l : lengths) EXPECT_EQ(text_holder::LengthOf(texts, l.array), l.length) << l.array;

    // Elements no table writes read as the number 0; evt029 does not exist.
    for (auto [array, index] : {std::pair{"trnsl_upgrade", 24},
                                {"trnsl_upgrade", 0},
                                {"e01", 0},
                                {"e03", 7},
                                {"oldgod_introtext", 50},
                                {"trnsl_suicidal", 3}}) {
        const Value* value = text_holder::At(texts, array, static_cast<size_t>(index));
        ASSERT_NE(value, nullptr) << array << "[" << index << "]";
        EXPECT_TRUE(value->kind == Value::Kind::kNumber && value->number == 0)
            << array << "[" << index << "]";
    }
    EXPECT_EQ(TextAt(texts, "trnsl_upgrade", 35), "");
    EXPECT_FALSE(texts.variables.contains("evt029"));
    EXPECT_FALSE(texts.variables.contains("ally13"));
    // The holiday cards' rows keep their texts in column 0 and 4, with the number 0 between.
    const Value* timewarp = text_holder::At(texts, "trnsl_holiday_timewarp", 1);
    ASSERT_TRUE(timewarp != nullptr && timewarp->items.size() == 5);
    EXPECT_EQ(timewarp->items[2].kind, Value::Kind::kNumber);
    EXPECT_EQ(timewarp->items[4].text, "");
}

// The rows' layout, checked on the holder by its rules alone.
TEST_F(TextTablesTest, RowsFollowTheLayoutOfTheirTables) {
    BootToMenu();
    Model texts = Texts();
    EXPECT_EQ(text_holder::CheckPerkRows(texts), "");
    EXPECT_EQ(text_holder::CheckEventRows(texts), "");
    EXPECT_EQ(text_holder::CheckEnemyRows(texts), "");
    EXPECT_EQ(text_holder::CheckMysteryLengths(texts), "");
}

// Every element a table writes is a text, the same after every run; the holder's second run one
// step after its creation leaves the same elements.
TEST_F(TextTablesTest, TheSecondRunAtCreationLeavesTheSameElements) {
    ASSERT_TRUE(play.Start(DevDataGame())) << play.Console();
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames), 0);
    ASSERT_NE(Holder(), nullptr);
    ASSERT_EQ(Holder()->GetTimer(2), 1) << "the second run is still to come";
    Model first = Texts();
    play.Step();
    Model second = Texts();
    std::string firstHerald = TextAt(first, "trnsl_shiokawaheraldjune71", 2);
    // The herald's number and mystery 12's word are drawn anew for each run.
    for (Model* model : {&first, &second}) {
        model->variables["trnsl_shiokawaheraldjune71"].items[2] = Value();
        model->variables["trn_mystery12_intro"].items[1] = Value();
        model->variables["trn_mystery12_house"].items[10] = Value();
        model->variables["trn_mystery12_book"].items[5] = Value();
        model->variables["trn_mystery12_book"].items[14] = Value();
    }
    EXPECT_GT(first.variables.size(), 700u);
    EXPECT_TRUE(first.variables == second.variables);
    // The herald's text shows the number the holder drew before the run: 413 to 453.
    std::smatch number;
    ASSERT_TRUE(std::regex_match(firstHerald, number, std::regex("en small 449 '([0-9]+)Hz'")))
        << firstHerald;
    EXPECT_GE(std::stoi(number[1]), 413);
    EXPECT_LE(std::stoi(number[1]), 453);
}

// The developer's F2 switches the language: every looked-up element follows the column, the
// literals and the never-written elements stay.
TEST_F(TextTablesTest, TheLanguageSwitchRewritesEveryLookedUpElement) {
    BootToMenu();
    play.SetGlobal("debug", ZVRValue(1));
    Model english = Texts();
    // An enemy's record held by reference (as an enemy object holds its my_card) is written in
    // place: the holder keeps the very array and the reader sees the new texts.
    ZVRValue held = play.Var(Holder(), "e15");
    // A text taken out of an element (as a card takes its name) keeps its words: the switch writes
    // over only the texts the elements alone hold.
    const ZVRValue taken = held[1];
    play.TapKey(113);
    play.Step();
    ASSERT_EQ(Number(play.Global("language")), 1);
    EXPECT_EQ(Text(held[1]), "ja enm 192");
    EXPECT_EQ(Text(taken), "en enm 192");
    EXPECT_EQ(play.Var(Holder(), "e15").pRefArray, held.pRefArray);
    Model japanese = Texts();
    EXPECT_EQ(TextAt(japanese, "evt034", 7), "ja event 265");
    EXPECT_EQ(TextAt(japanese, "e01_setup", 3), "ja enm 1ja enm 2#ja enm 6 ja enm 7");
    EXPECT_EQ(TextAt(japanese, "trnsl_chainsaw", 0), "en small 582") << "column 0 whatever the language";
    EXPECT_EQ(TextAt(japanese, "evtq17_01", 0), "TRAIN STATION");
    // Each element either turned from "en" to "ja" or is one no lookup made.
    size_t turned = 0;
    std::function<void(const Value&, const Value&, const std::string&)> compare =
        [&](const Value& before, const Value& after, const std::string& where) {
            ASSERT_EQ(before.kind, after.kind) << where;
            if (before.kind == Value::Kind::kArray) {
                ASSERT_EQ(before.items.size(), after.items.size()) << where;
                for (size_t i = 0; i < before.items.size(); ++i)
                    compare(before.items[i], after.items[i], where + "[" + std::to_string(i) + "]");
                return;
            }
            if (before.kind == Value::Kind::kNumber) {
                EXPECT_EQ(before.number, after.number) << where;
                return;
            }
            std::string expected = std::regex_replace(before.text, std::regex("(^|[^a-z])en "), "$1ja ");
            if (expected != before.text) ++turned;
            if (where.rfind("trnsl_shiokawaheraldjune71", 0) == 0) return;  // its number is drawn anew
            if (where.rfind("trnsl_chainsaw[0]", 0) == 0) return;
            // Mystery 12's gendered texts follow the word the run draws anew.
            for (const char* gendered : {"trn_mystery12_intro[1]", "trn_mystery12_house[10]",
                                         "trn_mystery12_book[5]", "trn_mystery12_book[14]"}) {
                if (where == gendered) return;
            }
            EXPECT_EQ(after.text, expected) << where;
        };
    for (const auto& [name, value] : english.variables) {
        if (!japanese.variables.contains(name)) continue;
        compare(value, japanese.variables.at(name), name);
    }
    EXPECT_GT(turned, 3500u);
    play.TapKey(113);
    play.Step();
    EXPECT_EQ(TextAt(Texts(), "evt034", 7), "en event 265");
    EXPECT_EQ(TextAt(Texts(), "e01_setup", 3), "en enm 1en enm 2#en enm 6 en enm 7");
}

// A language table with fewer rows gives "undefined" exactly where the rows are missing.
TEST_F(TextTablesTest, AShortLanguageTableGivesUndefinedPastItsEnd) {
    Model full;
    {
        PlayHarness whole;
        ASSERT_TRUE(whole.Start(DevDataGame())) << whole.Console();
        ASSERT_GE(whole.StepUntil([&] { return whole.RoomIndex() == 2; }, kBootFrames), 0);
        whole.Step();
        full = text_holder::Variables(whole.Find(game_objects::_transl));
    }
    std::vector<std::string> rows;
    for (int row = 1; row <= 700; ++row)
        rows.push_back("en enm " + std::to_string(row) + "|ja enm " + std::to_string(row));
    WriteLanguageTable("enm", rows);
    BootToMenu();
    play.Step();
    Model shortened = Texts();
    size_t undefined = 0;
    for (const auto& [name, value] : full.variables) {
        if (!std::regex_match(name, std::regex("e([0-9]{2}|x01|100)(_[a-z]+)?"))) continue;
        const Value& now = shortened.variables[name];
        ASSERT_EQ(now.items.size(), value.items.size()) << name;
        for (size_t k = 0; k < value.items.size(); ++k) {
            std::optional<int> row = text_holder::RowOf(&value.items[k], "enm");
            if (row && *row > 700) {
                EXPECT_EQ(now.items[k].text, "undefined") << name << "[" << k << "]";
                ++undefined;
            } else if (value.items[k].kind != Value::Kind::kArray) {
                EXPECT_EQ(now.items[k].text, value.items[k].text) << name << "[" << k << "]";
            }
        }
    }
    EXPECT_EQ(undefined, 19u) << "rows 701 to 719, each read once";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// Malformed tables give "undefined" or the cell's text, never a script error: missing rows, a row
// that reads as a number, an empty row, extra cells, and for Japanese a table of one column.
TEST_F(TextTablesTest, MalformedLanguageTablesGiveTextsAndNoError) {
    WriteLanguageTable("event", {"a", "42", "", "only english"});
    WriteLanguageTable("perk", {"12.5|extra|cells"});
    BootToMenu();
    play.Step();
    Model texts = Texts();
    EXPECT_EQ(TextAt(texts, "evt001", 0), "a");
    EXPECT_EQ(TextAt(texts, "evt001", 1), "42");
    EXPECT_EQ(TextAt(texts, "evt001", 2), "");
    EXPECT_EQ(TextAt(texts, "evt001", 4), "undefined");
    EXPECT_EQ(TextAt(texts, "evt177", 1), "undefined");
    EXPECT_EQ(TextAt(texts, "trnsl_upgrade_basic", 0), "12.5");
    EXPECT_EQ(TextAt(texts, "trnsl_treatment_flavor", 1), "undefinedundefined");
    EXPECT_EQ(TextAt(texts, "trnsl_stat_mayhem", 1), "undefinedundefined");
    play.SetGlobal("debug", ZVRValue(1));
    play.TapKey(113);
    play.Step();
    texts = Texts();
    EXPECT_EQ(TextAt(texts, "evt001", 0), "undefined") << "a table without a second column";
    EXPECT_EQ(TextAt(texts, "trnsl_upgrade_basic", 0), "extra");
    EXPECT_EQ(TextAt(texts, "e01_setup", 0), "ja enm 39") << "the tables after the event table ran too";
    EXPECT_FALSE(play.GameEnded()) << play.EndReport();
}

// A statement's parts join as the script's `+` joins them, left to right: strings into one string
// (however many), a number or a boolean after a string raises the script's error, a number goes on
// adding numbers.
TEST_F(TextTablesTest, AStatementsPartsJoinAsTheScriptsPlus) {
    using namespace table_parts;
    BootToMenu();
    ZVObjectBase* self = Holder();
    const ZVRValue a = Str("a"), b = Str("b"), empty = Str(""), five = Str("5");
    std::vector<ZVRValue> digits;
    for (int i = 0; i < 17; ++i) digits.push_back(Str(std::to_string(i % 10).c_str()));
    const auto& d = digits;
    auto answer = [](const ZVRValue& value) -> std::string {
        if (value.Kind() == VALUE_STRING) return "text " + TextOf(value);
        if (value.Kind() == VALUE_NUMBER) return "number " + std::to_string(static_cast<int>(value.val));
        return value.Kind() == VALUE_UNDEFINED ? "undefined" : "another kind";
    };
    struct Case {
        const char* what;
        std::function<ZVRValue()> join;
        std::string expected;
    };
    const Case cases[] = {
        {"one string", [&] { return TableValue(self, self, {Part(a)}); }, "text a"},
        {"strings",
         [&] {
             return TableValue(self, self, {Part(a), Part(b), Part(a)});
         },
         "text aba"},
        {"empty strings",
         [&] {
             return TableValue(self, self, {Part(empty), Part(b), Part(empty)});
         },
         "text b"},
        {"ten strings",
         [&] {
             return TableValue(self, self,
                               {Part(d[0]), Part(d[1]), Part(d[2]), Part(d[3]), Part(d[4]), Part(d[5]),
                                Part(d[6]), Part(d[7]), Part(d[8]), Part(d[9])});
         },
         "text 0123456789"},
        {"seventeen strings",
         [&] {
             return TableValue(self, self,
                               {Part(d[0]), Part(d[1]), Part(d[2]), Part(d[3]), Part(d[4]), Part(d[5]),
                                Part(d[6]), Part(d[7]), Part(d[8]), Part(d[9]), Part(d[10]), Part(d[11]),
                                Part(d[12]), Part(d[13]), Part(d[14]), Part(d[15]), Part(d[16])});
         },
         "text 01234567890123456"},
        {"a made piece past the first strings joined at once",
         [&] {
             return TableValue(self, self,
                               {Part(d[0]), Part(d[1]), Part(d[2]), Part(d[3]), Part(d[4]), Part(d[5]),
                                Part(d[6]), Part(d[7]), AsText(Number(8)), Part(a), AsText(Number(9))});
         },
         "text 012345678a9"},
        {"a number as text",
         [&] {
             return TableValue(self, self, {Part(a), AsText(Number(3)), Part(b)});
         },
         "text a3b"},
        {"numbers",
         [&] {
             return TableValue(self, self, {Number(1), Number(2)});
         },
         "number 3"},
        {"a number and a string of a number",
         [&] {
             return TableValue(self, self, {Number(1), Part(five)});
         },
         "number 6"},
        {"no parts", [&] { return TableValue(self, self, {}); }, "undefined"},
    };
    for (const Case& c : cases) {
        ZVRValue value;
        EXPECT_EQ(CaptureScriptError([&] { value = c.join(); }), "<no error>") << c.what;
        EXPECT_EQ(answer(value), c.expected) << c.what;
    }
    const ZVRValue shared = TableValue(self, self, {Part(a)});
    EXPECT_EQ(shared.pRefString, a.pRefString) << "one string is the string itself, as the script's value";
    for (auto join : std::initializer_list<std::function<void()>>{
             [&] {
                 TableValue(self, self, {Part(a), Part(b), Number(3), Part(a)});
             },
             [&] {
                 TableValue(self, self, {Part(a), Bool(true)});
             },
         }) {
        EXPECT_EQ(CaptureScriptError(join), "unable to add a number to string");
    }
}

// The stack-trace texts of the error a statement raised, newest first.
std::vector<std::string> TraceOf(const std::function<void()>& code) {
    try {
        code();
    } catch (const ZVVQLException& exception) {
        std::vector<std::string> texts;
        const RValue* stack = exception.Value().pObj->FindValue("stacktrace");
        if (stack != nullptr && stack->Kind() == VALUE_ARRAY) {
            for (int i = 0; i < stack->pRefArray->length; ++i)
                texts.push_back(TextOf(stack->pRefArray->m_Array[i]));
        }
        return texts;
    }
    return {"<no error>"};
}

// A look-up in a grid that is not there raises the grid's error on scrScript's record, as the
// script's own call of scrScript does, and the table's record names the statement's line: a row
// statement, its local form, and a row among a statement's parts. An error of any other part (a
// row in a fixed column, an element copied from another array) names the statement's line too.
TEST_F(TextTablesTest, ALookupErrorNamesScrScriptAndTheStatementsLine) {
    using namespace table_parts;
    BootToMenu();
    ZVObjectBase* self = Holder();
    const ZVRValue missing(987654.0), a = Str("a");
    auto newest = [&](const std::function<void()>& call) {
        std::vector<std::string> trace = TraceOf(call);
        return trace.empty() ? std::string() : trace[0].substr(0, trace[0].find(" (line "));
    };
    const std::string lookup = newest([&] {
        RunScript(vql_Script_scrScript, g_GlobalObjects.global, {ZVRValue(1), missing});
    });
    const std::string lookupInColumn = newest([&] {
        RunScript(vql_Script_scrScript_ext, g_GlobalObjects.global, {ZVRValue(1), missing, ZVRValue(0)});
    });
    ASSERT_EQ(lookup, "vql_Script_scrScript");
    ASSERT_EQ(lookupInColumn, "vql_Script_scrScript_ext");
    const ZVRValue saved = play.Global("LOC_perk");
    play.SetGlobal("LOC_perk", missing);
    const SZVVar& array = g_VAR_trnsl_december;
    const SZVVar& grid = g_VAR_LOC_perk;
    // Each statement notes the line it stands on before it runs; the record the error is raised
    // on, when it is not the table's.
    int line = 0;
    const struct {
        std::function<void()> statement;
        std::string raisedOn;
    } cases[] = {
        {[&] { line = __LINE__, TableSetRow(self, array, 0, 1, grid); }, lookup},
        {[&] { line = __LINE__, TableSetRow(self, array, 0, 1, missing); }, lookup},
        {[&] {
             line = __LINE__, TableSet(self, self, array, 0, {Part(a), Row(1, grid)});
         },
         lookup},
        {[&] { line = __LINE__, TableSet(self, self, array, 0, {Row(2, missing)}); }, lookup},
        {[&] {
             line = __LINE__, TableValue(self, self, {Part(a), RowIn(1, grid, 0)});
         },
         lookupInColumn},
        {[&] { line = __LINE__, TableSet(self, self, array, 1, {Element(array, 5000)}); }, ""},
        {[&] { line = __LINE__, TableSet(self, self, array, 1, 0, {GlobalElement(grid, 0)}); }, ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::vector<std::string> trace = TraceOf([&] {
            SZVStackTrace record("a_table", 0);
            cases[i].statement();
        });
        std::string table = "a_table (line " + std::to_string(line) + ")";
        if (cases[i].raisedOn.empty()) {
            ASSERT_GE(trace.size(), 1u) << i;
            EXPECT_EQ(trace[0], table) << i;
            continue;
        }
        ASSERT_GE(trace.size(), 2u) << i;
        EXPECT_EQ(trace[0].substr(0, trace[0].find(" (line ")), cases[i].raisedOn) << i;
        EXPECT_EQ(trace[1], table) << i;
    }
    play.SetGlobal("LOC_perk", saved);
}

// A cell holding a number (as a loaded table can) is looked up as text, and joins as text.
TEST_F(TextTablesTest, ACellHoldingANumberIsLookedUpAsText) {
    BootToMenu();
    int32_t grid = ZVInt(play.Global("LOC_perk"));
    ZVVQL_ds_grid_set(grid, 0, 156, ZVRValue(7.0));  // row 157: kind word 4
    ZVVQL_ds_grid_set(grid, 0, 247, ZVRValue(0.0));  // row 248
    Run(vql_Script_translation_status);
    EXPECT_EQ(TextAt(Texts(), "trnsl_statusbasic", 4), "7");
    EXPECT_EQ(TextAt(Texts(), "trnsl_stat_mayhem", 1), "70");
}

// Each run draws kana_gender: "she", "they" and "he" come near 4 : 2 : 1, and each word fills the
// four gendered elements from its own rows.
TEST_F(TextTablesTest, MysteryTwelveDrawsItsWordAndFillsItsGenderedRows) {
    BootToMenu();
    play.Seed(20260701);
    const std::map<std::string, int> firstRow = {{"she", 549}, {"he", 553}, {"they", 557}};
    std::map<std::string, int> drawn;
    for (int run = 0; run < 700; ++run) {
        Run(vql_Script_translation_mystery01);
        std::string word = Text(play.Global("kana_gender"));
        ASSERT_TRUE(firstRow.contains(word)) << word;
        ++drawn[word];
        int first = firstRow.at(word);
        CInstance* holder = Holder();
        EXPECT_EQ(Text(play.Var(holder, "trn_mystery12_intro")[1]), "en mys " + std::to_string(first));
        EXPECT_EQ(Text(play.Var(holder, "trn_mystery12_house")[10]), "en mys " + std::to_string(first + 1));
        EXPECT_EQ(Text(play.Var(holder, "trn_mystery12_book")[5]), "en mys " + std::to_string(first + 2));
        EXPECT_EQ(Text(play.Var(holder, "trn_mystery12_book")[14]), "en mys " + std::to_string(first + 3));
    }
    // Expected 400, 200 and 100; the bounds lie more than four standard deviations out.
    EXPECT_NEAR(drawn["she"], 400, 55);
    EXPECT_NEAR(drawn["they"], 200, 50);
    EXPECT_NEAR(drawn["he"], 100, 40);
}

}  // namespace
