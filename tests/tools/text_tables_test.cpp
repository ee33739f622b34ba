// The statement-table generator: what a table means (read and run on a model), the forms it
// refuses with the line that holds them, and the forms that have no game code.
#include <gtest/gtest.h>

#include <string>

#include "tools/texttables/emit.h"
#include "tools/texttables/evaluate.h"
#include "tools/texttables/text_tables.h"

namespace {

using texttables::Model;
using texttables::Value;

const char kHeader[] = "target\tvalue\tsource\n";

std::string Lookup(const std::string& grid, int row, int column) {
    return grid + (column == texttables::kLanguageColumn ? "" : ":" + std::to_string(column)) + " " +
           std::to_string(row);
}

// Reads and runs every block of a table on an empty model.
Model RunTable(const std::string& body, std::string* error = nullptr) {
    texttables::Program program;
    std::string problems;
    Model model;
    if (!texttables::ParseProgram("t.tsv", kHeader + body, program, problems)) {
        if (error != nullptr) *error = problems;
        return model;
    }
    for (const texttables::Block& block : program.blocks) {
        if (!texttables::Evaluate(program, block.name, model, Lookup, problems) && error != nullptr)
            *error = problems;
    }
    return model;
}

std::string Show(const Value& value) {
    switch (value.kind) {
        case Value::Kind::kNumber:
            return std::to_string(static_cast<long long>(value.number));
        case Value::Kind::kText:
            return "\"" + value.text + "\"";
        case Value::Kind::kArray: {
            std::string out = "[";
            for (size_t i = 0; i < value.items.size(); ++i) out += (i > 0 ? ", " : "") + Show(value.items[i]);
            return out + "]";
        }
    }
    return {};
}

TEST(TextTablesTest, StatementsWriteTheirElementsInOrder) {
    struct Case {
        const char* body;
        const char* variable;
        const char* shown;
    };
    const Case cases[] = {
        // a run takes consecutive rows; an index past the end grows the array with zeros
        {"@grid\tg = LOC_g\ts\n@block\tB\na[0..2]\tg 5..7\ts\n", "a",
         "[\"LOC_g 5\", \"LOC_g 6\", \"LOC_g 7\"]"},
        {"@grid\tg = LOC_g\ts\n@block\tB\na[3]\tg 1\ts\n", "a", "[0, 0, 0, \"LOC_g 1\"]"},
        // a list of values, "-" leaves an element unwritten; one value fills the whole run
        {"@grid\tg = LOC_g\ts\n@block\tB\na[0..3]\t-, g 2, \"\", -\ts\n", "a", "[0, \"LOC_g 2\", \"\"]"},
        {"@block\tB\na[1..2]\t\"x\"\ts\n", "a", "[0, \"x\", \"x\"]"},
        // joins, locals looked up once, copies of earlier elements, macros, fixed columns
        {"@grid\tg = LOC_g\ts\n@block\tB\n@local\tw = g 9\ts\na[0]\tw + \"#\" + g 1\ts\nb[0]\ta[0]\ts\n", "b",
         "[\"LOC_g 9#LOC_g 1\"]"},
        {"@grid\tg = LOC_g\ts\n@macro\tC(x, y) = g $x + \"-\" + g $y\ts\n@block\tB\na[0]\tC(1, 2)\ts\n", "a",
         "[\"LOC_g 1-LOC_g 2\"]"},
        {"@grid\tg = LOC_g\ts\n@block\tB\na[0]\text(g 4, 0)\ts\n", "a", "[\"LOC_g:0 4\"]"},
        // rows of two levels, a grid held in a local, texts with escapes
        {"@block\tB\na[1][2]\t\"\\r\\n\\t\\\"\"\ts\n", "a", "[0, [0, 0, \"\r\n\t\"\"]]"},
        {"@block\tB\n@grid\th = LOC_h once\ts\na[0]\th 3\ts\n", "a", "[\"LOC_h 3\"]"},
        // a plain variable, a number; booleans (the model holds them as 1 and 0)
        {"@block\tB\nv\t12\ts\n", "v", "12"},
        {"@block\tB\na[0..2]\ttrue, false, \"true\"\ts\n", "a", "[1, 0, \"true\"]"},
        // a case table writes the row its subject names, and nothing for an empty cell
        {"@block\tB\nk\t2\ts\n@cases\tk\nk\ta\tb\tsource\n1\t\"one\"\t\"x\"\ts\n2\t\"two\"\t\ts\n@end\n", "a",
         "\"two\""},
    };
    for (const Case& c : cases) {
        std::string error;
        Model model = RunTable(c.body, &error);
        ASSERT_EQ(error, "") << c.body;
        ASSERT_TRUE(model.variables.contains(c.variable)) << c.body;
        EXPECT_EQ(Show(model.variables[c.variable]), c.shown) << c.body;
    }
    // The case table's empty cell wrote nothing.
    EXPECT_FALSE(RunTable("@block\tB\nk\t2\ts\n@cases\tk\nk\ta\tb\tsource\n2\t\"two\"\t\ts\n@end\n")
                     .variables.contains("b"));
}

TEST(TextTablesTest, AMalformedTableIsRefusedWithItsLine) {
    struct Case {
        const char* text;  // the whole file
        const char* problem;
    };
    const Case cases[] = {
        {"a\tb\tc\n", "t.tsv:1: the first line is the header"},
        {"", "t.tsv:1: the first line is the header"},
        {"target\tvalue\tsource\na[0]\t\"x\"\ts\n", "t.tsv:2: a statement before the first @block"},
        {"target\tvalue\tsource\n@block\tB\na[0]\t\"x\"\t\n", "t.tsv:3: a statement names its source"},
        {"target\tvalue\tsource\n@block\tB\na[0]\t\"x\"\n", "t.tsv:3: a statement has three cells"},
        {"target\tvalue\tsource\n@block\tB\na[0]\tg 1\ts\n", "t.tsv:3: no grid g"},
        {"target\tvalue\tsource\n@block\tB\na[0]\tw\ts\n", "t.tsv:3: no local w"},
        {"target\tvalue\tsource\n@block\tB\na[0]\t\"open\ts\n", "t.tsv:3: a text without its closing quote"},
        {"target\tvalue\tsource\n@block\tB\na[0]\t\"\\q\"\ts\n", "t.tsv:3: unknown escape \\q"},
        {"target\tvalue\tsource\n@block\tB\na[0]\t\"x\" \"y\"\ts\n", "t.tsv:3: terms are joined by +"},
        {"target\tvalue\tsource\n@grid\tg = L\ts\n@block\tB\na[0..2]\tg 1..2\ts\n",
         "t.tsv:4: the run a[0..2] has 3"},
        {"target\tvalue\tsource\n@block\tB\na[0..2]\t\"x\", \"y\"\ts\n",
         "t.tsv:3: the run a[0..2] has 3 elements, the list 2"},
        {"target\tvalue\tsource\n@grid\tg = L\ts\n@block\tB\na[0]\tg 1..3\ts\n",
         "t.tsv:4: a row range needs a run"},
        {"target\tvalue\tsource\n@grid\tg = L\ts\n@block\tB\na[0]\tg 0\ts\n", "t.tsv:4: rows count from 1"},
        {"target\tvalue\tsource\n@block\tB\na[-1]\t\"x\"\ts\n", "t.tsv:3: cannot read the target"},
        {"target\tvalue\tsource\n@macro\tM(a) = $a\ts\n@block\tB\nx\tM(1, 2)\ts\n",
         "t.tsv:4: M takes 1 arguments"},
        {"target\tvalue\tsource\n@block\tB\n@cases\tk\nk\ta\tsource\n1\t\"x\"\ts\n",
         "a case table without its @end"},
        {"target\tvalue\tsource\n@block\tB\n@cases\tk\nk\ta\tsource\n1\t\"x\"\n@end\n",
         "t.tsv:5: a case row has one cell"},
        {"target\tvalue\tsource\n@block\tB\n@block\tB\n", "t.tsv:3: a second @block B"},
        {"target\tvalue\tsource\n@frame\tx = y\ts\n", "t.tsv:2: unknown directive @frame"},
        // event tables: their header, one cell per column, cells of plain values
        {"target\tvalue\tsource\n@events\tF = Create_0\nobj\ta\tsource\n@end\n",
         "t.tsv:3: an event table's header"},
        {"target\tvalue\tsource\n@events\tF = Create_0\nobject\ta\tsource\no\t1\t2\ts\n@end\n",
         "t.tsv:4: an event row has one cell per column"},
        {"target\tvalue\tsource\n@events\tF = Create_0\nobject\ta\tsource\no\t\"x\" + \"y\"\ts\n@end\n",
         "t.tsv:4: an event row's cell is"},
        {"target\tvalue\tsource\n@events\tF = Create_0\nobject\ta\tsource\no\t1\ts\n",
         "an event table without its @end"},
    };
    for (const Case& c : cases) {
        texttables::Program program;
        std::string problems;
        EXPECT_FALSE(texttables::ParseProgram("t.tsv", c.text, program, problems)) << c.text;
        EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
    }
}

// Values that parse but have no game code: they are refused when the code is written.
TEST(TextTablesTest, FormsWithoutGameCodeAreRefused) {
    const char* bodies[] = {
        "@block\tB\nglobal.v[0]\t\"x\"\ts\n",       // a global's element
        "@block\tB\nv\t\"x\" + choose(1, 2)\ts\n",  // choose inside a sum
        "@block\tB\na[0]\tb[1][2]\ts\n",            // a copy two levels deep
        "@block\tB\na[0][1][2]\t\"x\"\ts\n",        // three levels
    };
    for (const char* body : bodies) {
        texttables::Program program;
        std::string problems;
        ASSERT_TRUE(texttables::ParseProgram("t.tsv", kHeader + std::string(body), program, problems))
            << problems;
        texttables::EmittedFiles files;
        EXPECT_FALSE(texttables::Emit(program, {"game/x", "t", "frame.h"}, files, problems)) << body;
        EXPECT_NE(problems, "") << body;
    }
}

// The names the code uses are listed for the game's tables, and each array's stores are marked
// with its owner once per run of stores.
TEST(TextTablesTest, TheGeneratedCodeListsItsNamesAndMarksEachArray) {
    texttables::Program program;
    std::string problems;
    ASSERT_TRUE(texttables::ParseProgram(
        "t.tsv",
        std::string(kHeader) + "@grid\tg = LOC_g\ts\n@block\tB\na[0..1]\tg 1..2\ts\nb[0]\tstring(g 3)\ts\n"
                               "a[2]\t\"x\"\ts\n",
        program, problems))
        << problems;
    texttables::EmittedFiles files;
    ASSERT_TRUE(texttables::Emit(program, {"game/x", "t", "frame.h"}, files, problems)) << problems;
    for (const char* name : {"V(a)", "V(b)", "V(LOC_g)", "S(scrScript)", "F(string)"})
        EXPECT_NE(files.list.find(name), std::string::npos) << name << "\n" << files.list;
    size_t marks = 0;
    for (size_t at = files.source.find("TableArrayOwner("); at != std::string::npos;
         at = files.source.find("TableArrayOwner(", at + 1))
        ++marks;
    EXPECT_EQ(marks, 3u) << files.source;  // a, b, then a again
    EXPECT_NE(files.header.find("void B(ZVObjectBase* self, ZVObjectBase* other);"), std::string::npos);
}

// An event table makes one event per row, each calling the frame with the row's cells: texts as
// literals, numbers, booleans and variables as their records; the events are listed.
TEST(TextTablesTest, AnEventTableMakesOneEventPerRow) {
    texttables::Program program;
    std::string problems;
    ASSERT_TRUE(texttables::ParseProgram(
        "t.tsv",
        std::string(kHeader) + "@include\tgame/x/frame_x.h\n@events\tCardCreate = Create_0\n"
                               "object\tnumber\trecord\tart\tflag\tsource\n"
                               "itm_001_knife\t1\ttrnsl_knife\t\"item\"\tfalse\tsrc 1\n"
                               "itm_002_camera\t2\ttrnsl_camera\t\"item dark\"\ttrue\tsrc 2\n@end\n",
        program, problems))
        << problems;
    texttables::EmittedFiles files;
    ASSERT_TRUE(texttables::Emit(program, {"game/x", "t", "frame.h"}, files, problems)) << problems;
    for (const char* code :
         {"#include \"game/x/frame_x.h\"", "void vql_Object_itm_001_knife_Create_0(ZV_EVENT_PARAMS) {",
          "CardCreate(self, other, 1, g_VAR_trnsl_knife, L_item, false);",
          "CardCreate(self, other, 2, g_VAR_trnsl_camera, L_item_dark, true);",
          "//> CardCreate(2, trnsl_camera, \"item dark\", true);  [src 2]"})
        EXPECT_NE(files.source.find(code), std::string::npos) << code << "\n" << files.source;
    for (const char* name : {"E(itm_001_knife_Create_0)", "E(itm_002_camera_Create_0)", "V(trnsl_knife)"})
        EXPECT_NE(files.list.find(name), std::string::npos) << name << "\n" << files.list;

    // A call table: one function, one call per row in order, its parameter passed on first.
    ASSERT_TRUE(texttables::ParseProgram("t.tsv",
                                         std::string(kHeader) +
                                             "@calls\tCount = Counts(step)\nkey\tcounter\tsource\n"
                                             "trnsl_knife\titem_knife\ts1\ntrnsl_gem\tluck\ts2\n@end\n",
                                         program, problems))
        << problems;
    ASSERT_TRUE(texttables::Emit(program, {"game/x", "t", "frame.h"}, files, problems)) << problems;
    EXPECT_NE(
        files.header.find("void Counts(ZVObjectBase* self, ZVObjectBase* other, const ZVRValue& step);"),
        std::string::npos)
        << files.header;
    size_t first = files.source.find("Count(self, other, step, g_VAR_trnsl_knife, g_VAR_item_knife);");
    size_t second = files.source.find("Count(self, other, step, g_VAR_trnsl_gem, g_VAR_luck);");
    EXPECT_NE(first, std::string::npos) << files.source;
    EXPECT_NE(second, std::string::npos) << files.source;
    EXPECT_LT(first, second);
    EXPECT_EQ(files.list.find("E("), std::string::npos) << "a call table makes no event";
}

// A row of more than eight cells reaches its frame as one record whose fields are its columns, in
// their order, so that the compiler holds every cell to the field it is meant for; eight cells
// still go one by one.
TEST(TextTablesTest, ALongRowPassesARecordThatNamesEachCell) {
    const std::string columns = "object\tnumber\trecord\treward_name\tc4\tc5\tc6\tc7\tc8\tlast_one\tsource\n";
    texttables::Program program;
    std::string problems;
    ASSERT_TRUE(
        texttables::ParseProgram("t.tsv",
                                 std::string(kHeader) + "@events\tLongCreate = Create_0\n" + columns +
                                     "obj_a\t1\ttrnsl_a\t\"prize\"\t4\t5\t6\t7\t8\ttrue\trow a\n@end\n"
                                     "@calls\tShort = Shorts(phase)\nc1\tc2\tc3\tc4\tc5\tc6\tc7\tc8\tsource\n"
                                     "1\t2\t3\t4\t5\t6\t7\t8\trow b\n@end\n",
                                 program, problems))
        << problems;
    texttables::EmittedFiles files;
    ASSERT_TRUE(texttables::Emit(program, {"game/x", "t", "frame.h"}, files, problems)) << problems;
    std::string flat;  // the call on one line, however the generator breaks it
    for (size_t i = 0; i < files.source.size(); ++i) {
        if (files.source[i] != '\n') {
            flat += files.source[i];
            continue;
        }
        while (i + 1 < files.source.size() && files.source[i + 1] == ' ') ++i;
        flat += ' ';
    }
    for (const char* code :
         {"LongCreate(self, other, {.number = 1, .record = g_VAR_trnsl_a, .rewardName = L_prize, .c4 = 4, "
          ".c5 = 5, .c6 = 6, .c7 = 7, .c8 = 8, .lastOne = true});",
          "Short(self, other, phase, 1, 2, 3, 4, 5, 6, 7, 8);"})
        EXPECT_NE(flat.find(code), std::string::npos) << code << "\n" << files.source;
}

}  // namespace

// The code names its texts as game code does: the game's shared literals by their names, never
// defined again, the others defined once under the names the rule gives them; a table whose two
// texts the rule names alike is refused.
TEST(TextTablesTest, LiteralsTakeTheGamesNames) {
    texttables::Program program;
    std::string problems;
    ASSERT_TRUE(texttables::ParseProgram(
        "t.tsv",
        std::string(kHeader) + "@block\tB\na[0]\t\"\"\ts\na[1]\t\"No Weapon\"\ts\na[2]\t\"No Weapon\"\ts\n",
        program, problems))
        << problems;
    texttables::EmitOptions options{"game/x", "t", "frame.h", {{"", "L_empty"}}};
    texttables::EmittedFiles files;
    ASSERT_TRUE(texttables::Emit(program, options, files, problems)) << problems;
    for (const char* code :
         {"TableSet(self, other, g_VAR_a, 0, {Part(L_empty)});",
          "TableSet(self, other, g_VAR_a, 2, {Part(L_No_Weapon)});", "ZVLiteral L_No_Weapon(\"No Weapon\");"})
        EXPECT_NE(files.source.find(code), std::string::npos) << code << "\n" << files.source;
    EXPECT_EQ(files.source.find("ZVLiteral L_empty"), std::string::npos) << files.source;
    EXPECT_EQ(files.source.find("ZVLiteral L_No_Weapon"), files.source.rfind("ZVLiteral L_No_Weapon"));

    ASSERT_TRUE(texttables::ParseProgram(
        "t.tsv", std::string(kHeader) + "@block\tB\na[0]\t\"No Weapon\"\ts\na[1]\t\"No_Weapon\"\ts\n",
        program, problems))
        << problems;
    EXPECT_FALSE(texttables::Emit(program, options, files, problems));
    EXPECT_NE(problems.find("take one name, L_No_Weapon"), std::string::npos) << problems;
}
