// The font, script, path, timeline, object and room builtins: script_execute and
// script_execute_ext passing the chosen arguments to builtins and scripts (the running script's
// argument count put back), the names of scripts, methods and builtins, object parents and
// ancestors, the placeholders of missing assets and the errors of the operations that need one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/core/code_entry.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/core/scripts.h"
#include "runner/draw/font.h"
#include "runner/object/object_definition.h"
#include "runner/object/path.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/object/timeline.h"
#include "tests/builtins/builtin_fixture.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"

namespace {

using builtin_test::BuiltinTest;
using builtin_test::NumberOf;
using builtin_test::NumbersOf;
using test_values::Num;
using test_values::Str;
using test_values::TextOf;

// What the last builtin or script called through the family saw.
struct Called {
    // The probes overwrite the whole record on each call, so it describes the latest one.
    // Assigning {} clears it, which leaves who empty and the count at -1 if no probe has run
    // since.
    std::string who;
    std::vector<std::string> args;
    int32_t argumentCount = -1;  // the running script's count during the call
};
Called g_called;

// The arguments are turned into strings during the call, so the record does not depend on cells
// that belong to the caller.
std::vector<std::string> Texts(int argc, const RValue* args) {
    std::vector<std::string> texts;
    for (int i = 0; i < argc; ++i) texts.push_back(TextOf(args[i]));
    return texts;
}

void F_Probe(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // The count has to be read in here: after the call it is put back, and the tests could no
    // longer see what the callee saw.
    g_called = {"builtin", Texts(argc, args), g_ScriptArguments.count};
    result.val = 11;
    result.kind = VALUE_NUMBER;
}

// A script gets an array of pointers to its arguments where a builtin gets the cells in a row, so
// Texts cannot be used here.
ZVRValue& vql_Script_probe(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int argc, ZVRValue** args) {
    std::vector<std::string> texts;
    for (int i = 0; i < argc; ++i) texts.push_back(TextOf(*args[i]));
    g_called = {"script", texts, g_ScriptArguments.count};
    // A text, where the builtin probe gives the number 11, so the result alone tells which of the
    // two answered.
    result = Str("from the script");
    return result;
}

// The name under which a script is registered has a prefix that script_get_name leaves off: the
// tests expect "probe" for this one.
SZVCodeFunc g_probeScript = {"vql_Script_probe", vql_Script_probe};

class AssetFamilyTest : public BuiltinTest {
protected:
    void SetUp() override {
        BuiltinTest::SetUp();
        // The next builtin registered takes the current count as its id, so this must be read
        // directly before Function_Add.
        m_probe = g_BuiltinRegistry.the_numb;
        // With -1 as the argument count the probe accepts any number of them; the tests pass from
        // none up to eighteen.
        Function_Add("probe", F_Probe, -1, false);
        InitResourceFunctions();
        // The result is the index among the scripts. Builtins that take a function id expect
        // 100000 plus this index, which keeps scripts apart from builtins.
        m_script = Script_Add(&g_probeScript);
        Object_Init();
        Path_Init();
        TimeLine_Init();
        Room_Init();
        g_called = {};
    }
    void TearDown() override {
        // The setup functions run again, in the reverse order and before the base class's own
        // teardown, so that assets added by one test do not stay for the next.
        Room_Init();
        TimeLine_Init();
        Path_Init();
        Object_Init();
        BuiltinTest::TearDown();
    }
    // An array value of the texts.
    static ZVRValue Array(std::vector<const char*> texts) {
        // The array goes straight into the returned value, which takes over the reference from
        // ARRAY_RefAlloc. No second reference is taken, so none has to be given back.
        ZVRValue value;
        RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
        array->SetLength(static_cast<int32_t>(texts.size()));
        for (size_t i = 0; i < texts.size(); ++i) ZVCreateString(&array->m_Array[i], texts[i]);
        value.pRefArray = array;
        value.kind = VALUE_ARRAY;
        return value;
    }

    ScopedValue<bool> m_newRuntime{g_RunnerState.newRuntime, true};  // the viewport and camera builtins exist
    // None of the calls in these tests passes seven arguments, so a count left behind by a call
    // cannot be mistaken for this one. Members are initialised before SetUp runs, so newRuntime
    // above is already true when the builtins are registered.
    ScopedValue<int32_t> m_argumentCount{g_ScriptArguments.count, 7};
    int32_t m_script = -1, m_probe = -1;
};

TEST_F(AssetFamilyTest, ScriptExecuteExtPassesTheChosenElements) {
    // Without a count everything from the offset on is passed. An offset equal to the length is
    // allowed and passes nothing, and a count of 9 is cut to the three elements there are.
    struct Case {
        std::vector<ZVRValue> extra;  // offset and count
        std::vector<std::string> passed;
    };
    const Case cases[] = {
        {{}, {"a", "b", "c"}},
        {{Num(1)}, {"b", "c"}},
        {{Num(1), Num(1)}, {"b"}},
        {{Num(3)}, {}},
        {{Num(0), Num(9)}, {"a", "b", "c"}},
        {{Num(1), Num(-2)}, {}},  // a negative count passes nothing
    };
    // The same table runs for a builtin and for a script, as the two take their arguments in
    // different forms.
    for (int32_t id : {m_probe, 100000 + m_script}) {
        for (const Case& c : cases) {
            std::vector<ZVRValue> args = {Num(id), Array({"a", "b", "c"})};
            args.insert(args.end(), c.extra.begin(), c.extra.end());
            // Cleared first, because several cases pass no arguments: an empty list is a result
            // only if who shows that a probe ran.
            g_called = {};
            ZVRValue result = CallWith("script_execute_ext", args);
            EXPECT_EQ(g_called.who, id == m_probe ? "builtin" : "script");
            EXPECT_EQ(g_called.args, c.passed) << id << " with " << c.extra.size() << " more";
            if (id != m_probe) {
                EXPECT_EQ(g_called.argumentCount, static_cast<int32_t>(c.passed.size()));
                EXPECT_EQ(TextOf(result), "from the script");
            } else {
                EXPECT_EQ(NumberOf(result), 11);
            }
            EXPECT_EQ(g_ScriptArguments.count, 7) << "put back after the call";
        }
    }
    // Twenty elements go through the heap block the same way.
    std::vector<const char*> many(20, "x");
    std::vector<ZVRValue> args = {Num(m_probe), Array(many), Num(2)};
    CallWith("script_execute_ext", args);
    // Twenty elements less the offset of 2 leave 18.
    EXPECT_EQ(g_called.args.size(), 18u);

    // The offsets 4 and -1 lie one step outside the accepted range 0..3 on either side; the table
    // above shows that 3 itself is still accepted.
    for (double offset : {4.0, -1.0}) {
        EXPECT_EQ(ErrorOf("script_execute_ext", {Num(0), Array({"a", "b", "c"}), Num(offset)}),
                  "array base offset " + std::to_string(static_cast<int>(offset)) + " is out of range 0..3");
    }
    EXPECT_EQ(ErrorOf("script_execute_ext", {Num(0), Num(1)}),
              "script_execute_ext : argument 2 is not an array");
    EXPECT_EQ(ErrorOf("script_execute_ext", {Num(0)}), "script_execute_ext : argument 2 is not an array");
    EXPECT_EQ(ErrorOf("script_execute_ext", {Num(100099), Array({})}),
              "Trying to execute non-existing script.");
}

TEST_F(AssetFamilyTest, ScriptExecuteCallsBuiltinsAndScriptsWithTheArgumentsAfterTheFirst) {
    // The first argument chooses the function and is not handed on, so the probe sees x and y and
    // not the id.
    ZVRValue result = Call("script_execute", {Num(m_probe), Str("x"), Str("y")});
    EXPECT_EQ(g_called.who, "builtin");
    EXPECT_EQ(g_called.args, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(NumberOf(result), 11);
    result = Call("script_execute", {Num(100000 + m_script), Str("x"), Str("y")});
    EXPECT_EQ(g_called.who, "script");
    EXPECT_EQ(g_called.argumentCount, 2);
    EXPECT_EQ(g_ScriptArguments.count, 7);
    EXPECT_EQ(TextOf(result), "from the script");
    // The three refusals are an id past the script added in SetUp, a number just below the first
    // script id, and no argument at all. They share one message.
    EXPECT_EQ(ErrorOf("script_execute", {Num(100000 + m_script + 1)}),
              "Trying to execute non-existing script.");
    EXPECT_EQ(ErrorOf("script_execute", {Num(99999)}), "Trying to execute non-existing script.");
    EXPECT_EQ(ErrorOf("script_execute", {}), "Trying to execute non-existing script.");
    // A builtin registered for one argument, given none: it sees its own count and an undefined cell.
    int32_t exists = -1;
    Code_Function_Find("font_exists", &exists);
    // Only a part of the message is looked for. What matters is that the missing argument arrives
    // as undefined and is refused for its type.
    std::string error = ErrorOf("script_execute", {Num(exists)});
    EXPECT_NE(error.find("incorrect type (undefined)"), std::string::npos) << error;
}

TEST_F(AssetFamilyTest, NamesOfScriptsBuiltinsAndNothing) {
    EXPECT_EQ(TextOf(Call("script_get_name", {Num(100000 + m_script)})), "probe");
    EXPECT_EQ(TextOf(Call("script_get_name", {Num(m_probe)})), "probe") << "a builtin's registered name";
    // A negative id and an unused positive one give different placeholders.
    EXPECT_EQ(TextOf(Call("script_get_name", {Num(-5)})), "<undefined>");
    EXPECT_EQ(TextOf(Call("script_get_name", {Num(99999)})), "<unknown>");
    ZVRValue method;
    ZVSetScriptRef(&method, vql_Script_probe, nullptr);
    EXPECT_EQ(TextOf(Call("script_get_name", {method})), "probe") << "the script a method wraps";
    // Both the bare index and the index with 100000 added are accepted here.
    EXPECT_EQ(NumberOf(Call("script_exists", {Num(m_script)})), 1);
    EXPECT_EQ(NumberOf(Call("script_exists", {Num(100000 + m_script)})), 1);
    // Compares the two forms with each other and expects no particular answer, so it does not
    // matter whether another script has that index.
    EXPECT_EQ(NumberOf(Call("script_exists", {Num(m_script + 5)})),
              NumberOf(Call("script_exists", {Num(100005 + m_script)})));
}

TEST_F(AssetFamilyTest, ObjectParentsAndAncestors) {
    // The three objects form a chain, leaf under middle under base, so the ancestor test has to
    // follow more than one link.
    int32_t base = static_cast<int32_t>(NumberOf(Call("object_add")));
    int32_t middle = static_cast<int32_t>(NumberOf(Call("object_add")));
    int32_t leaf = static_cast<int32_t>(NumberOf(Call("object_add")));
    Call("object_set_parent", {Num(middle), Num(base)});
    Call("object_set_parent", {Num(leaf), Num(middle)});
    EXPECT_EQ(NumberOf(Call("object_get_parent", {Num(leaf)})), middle);
    EXPECT_EQ(NumberOf(Call("object_is_ancestor", {Num(leaf), Num(base)})), 1);
    EXPECT_EQ(NumberOf(Call("object_is_ancestor", {Num(leaf), Num(leaf)})), 0) << "never itself";
    EXPECT_EQ(NumberOf(Call("object_is_ancestor", {Num(base), Num(leaf)})), 0);
    // Setting an object as its own parent is ignored without an error, unlike the longer cycle
    // below.
    Call("object_set_parent", {Num(leaf), Num(leaf)});
    EXPECT_EQ(NumberOf(Call("object_get_parent", {Num(leaf)})), middle) << "its own parent changes nothing";
    // The chain already runs from leaf over middle to base, so this link would close it into a
    // loop, and a walk up the parents would not end.
    EXPECT_EQ(ErrorOf("object_set_parent", {Num(base), Num(leaf)}),
              "Creating a cycle in the parent relation.");
    EXPECT_EQ(ErrorOf("object_set_parent", {Num(leaf), Num(4242)}), "Setting a non-existing parent.");
    // The parent -1 means none and is accepted, while another id with no object behind it is an
    // error.
    Call("object_set_parent", {Num(leaf), Num(-1)});
    EXPECT_EQ(NumberOf(Call("object_get_parent", {Num(leaf)})), -1);

    Call("object_set_solid", {Num(leaf), Num(1)});
    // Visibility is set to 0 and solidity to 1, so each getter has to give back the value stored
    // for it and not one fixed answer for both.
    Call("object_set_visible", {Num(leaf), Num(0)});
    Call("object_set_sprite", {Num(leaf), Num(12)});
    EXPECT_EQ(NumberOf(Call("object_get_solid", {Num(leaf)})), 1);
    EXPECT_EQ(NumberOf(Call("object_get_visible", {Num(leaf)})), 0);
    EXPECT_EQ(NumberOf(Call("object_get_sprite", {Num(leaf)})), 12);
    // Missing objects: placeholders, and an error only for deleting.
    EXPECT_EQ(TextOf(Call("object_get_name", {Num(4242)})), "<undefined>");
    EXPECT_EQ(NumberOf(Call("object_get_sprite", {Num(4242)})), -1);
    EXPECT_EQ(NumberOf(Call("object_get_solid", {Num(4242)})), 0);
    EXPECT_EQ(ErrorOf("object_delete", {Num(4242)}), "Trying to delete non-existing object.");
}

TEST_F(AssetFamilyTest, PathsAnswerForPointsOutsideThemAndRefuseMissingTargets) {
    int32_t path = static_cast<int32_t>(NumberOf(Call("path_add")));
    // The points are (0,5), (10,5) and (20,5), each with speed 100, so the x of a point is ten
    // times its index.
    for (int i = 0; i < 3; ++i) Call("path_add_point", {Num(path), Num(10 * i), Num(5), Num(100)});
    EXPECT_EQ(NumberOf(Call("path_get_number", {Num(path)})), 3);
    EXPECT_EQ(NumberOf(Call("path_get_point_x", {Num(path), Num(2)})), 20);
    // The placeholder depends on what is missing. A point outside an existing path has x 0 and
    // speed 1, while a path that does not exist answers -1.
    EXPECT_EQ(NumberOf(Call("path_get_point_x", {Num(path), Num(99)})), 0);
    EXPECT_EQ(NumberOf(Call("path_get_point_speed", {Num(path), Num(99)})), 1);
    EXPECT_EQ(NumberOf(Call("path_get_point_x", {Num(4242), Num(0)})), -1);
    EXPECT_EQ(NumberOf(Call("path_get_closed", {Num(4242)})), 0);
    EXPECT_EQ(TextOf(Call("path_get_name", {Num(4242)})), "<undefined>");
    // The duplicate starts with three points and gains three from the path. The missing source
    // adds none, so six remain; a missing target, by contrast, is an error.
    int32_t copy = static_cast<int32_t>(NumberOf(Call("path_duplicate", {Num(path)})));
    Call("path_append", {Num(copy), Num(path)});
    Call("path_append", {Num(copy), Num(4242)});
    EXPECT_EQ(NumberOf(Call("path_get_number", {Num(copy)})), 6) << "a missing source appends nothing";
    EXPECT_EQ(ErrorOf("path_append", {Num(4242), Num(path)}), "Appending to non-existing path.");
    EXPECT_EQ(ErrorOf("path_duplicate", {Num(4242)}), "Trying to duplicate non-existing path.");
    EXPECT_EQ(ErrorOf("path_delete", {Num(4242)}), "Trying to delete non-existing path.");
    EXPECT_EQ(NumberOf(Call("path_delete", {Num(copy)})), 1);
}

TEST_F(AssetFamilyTest, TimelinesTakeScriptsAtTheirSteps) {
    RecordingConsole console;
    // The console is declared before the guard that points at it, so it is destroyed after the
    // guard.
    ScopedValue<tagIConsole*> capture(dbg_csol, &console);
    int32_t timeline = static_cast<int32_t>(NumberOf(Call("timeline_add")));
    // An empty timeline answers 0 and a missing one -1, so a caller can tell the two apart.
    EXPECT_EQ(NumberOf(Call("timeline_max_moment", {Num(timeline)})), 0);
    EXPECT_EQ(NumberOf(Call("timeline_max_moment", {Num(4242)})), -1);
    EXPECT_EQ(NumberOf(Call("timeline_size", {Num(4242)})), -1);
    // Step 30 goes in before step 10, and the highest moment must still be 30. The third call
    // names step 30 again, this time with the bare script index, and leaves two moments and not
    // three.
    Call("timeline_moment_add_script", {Num(timeline), Num(30), Num(100000 + m_script)});
    Call("timeline_moment_add_script", {Num(timeline), Num(10), Num(100000 + m_script)});
    Call("timeline_moment_add_script", {Num(timeline), Num(30), Num(m_script)});
    EXPECT_EQ(NumberOf(Call("timeline_size", {Num(timeline)})), 2) << "a step with a moment is replaced";
    EXPECT_EQ(NumberOf(Call("timeline_max_moment", {Num(timeline)})), 30);
    // The deprecated call prints its line and does nothing else: the size is still 2 afterwards.
    Call("timeline_moment_add", {Num(timeline), Num(5), Num(0)});
    EXPECT_EQ(console.text, "timeline_moment_add :: deprecated function\n");
    EXPECT_EQ(NumberOf(Call("timeline_size", {Num(timeline)})), 2);
    Call("timeline_clear", {Num(timeline)});
    EXPECT_EQ(NumberOf(Call("timeline_size", {Num(timeline)})), 0);
    EXPECT_EQ(ErrorOf("timeline_delete", {Num(4242)}), "Trying to delete non-existing timeline.");
}

TEST_F(AssetFamilyTest, RoomsKeepTheirViewsAndStoreInstances) {
    int32_t room = static_cast<int32_t>(NumberOf(Call("room_add")));
    // After the room and the view number come visible, x, y, width and height, and
    // room_get_viewport answers them in the same order.
    Call("room_set_viewport", {Num(room), Num(2), Num(1), Num(10), Num(20), Num(300), Num(200)});
    EXPECT_EQ(NumbersOf(Call("room_get_viewport", {Num(room), Num(2)})),
              (std::vector<double>{1, 10, 20, 300, 200}));
    // A view number of 8 and a missing room both give an array of five zeros, so a caller can read
    // all the fields without checking first.
    EXPECT_EQ(NumbersOf(Call("room_get_viewport", {Num(room), Num(8)})),
              (std::vector<double>{0, 0, 0, 0, 0}));
    EXPECT_EQ(NumbersOf(Call("room_get_viewport", {Num(4242), Num(0)})),
              (std::vector<double>{0, 0, 0, 0, 0}));
    Call("room_set_camera", {Num(room), Num(2), Num(77)});
    EXPECT_EQ(NumberOf(Call("room_get_camera", {Num(room), Num(2)})), 77);
    EXPECT_EQ(NumberOf(Call("room_get_camera", {Num(room), Num(-1)})), -1);
    Call("room_set_caption", {Num(room), Str("Cellar")});
    // The second value switches the drawing of the colour off; the colour is stored all the same.
    Call("room_set_background_colour", {Num(room), Num(0x123456), Num(0)});
    Call("room_set_width", {Num(room), Num(1024)});
    // The caption, colour and width are read from the room's own record, since the setters alone
    // would not show where the values went.
    CRoom* data = Room_Data(room);
    ASSERT_NE(data, nullptr);
    EXPECT_STREQ(data->m_pCaption, "Cellar");
    EXPECT_EQ(data->m_colour, 0x123456u);
    EXPECT_FALSE(data->m_showColour);
    EXPECT_EQ(data->m_width, 1024);

    ZVRValue stored = Call("room_instance_add", {Num(room), Num(1), Num(2), Num(0)});
    EXPECT_EQ(stored.kind, VALUE_REF);
    // The conversion to unsigned comes before the shift, so the upper half is brought down without
    // copies of a sign bit above it.
    EXPECT_EQ(static_cast<uint64_t>(stored.val64) >> 32, 0x7FF80000u);
    ZVRValue missing = Call("room_instance_add", {Num(4242), Num(1), Num(2), Num(0)});
    EXPECT_EQ(missing.kind, VALUE_REF) << "a reference, not the number -1";
    // The value is compared as a 64-bit integer, the field a reference uses; NumberOf would not
    // suit a value of this kind.
    EXPECT_EQ(missing.val64, -1);
    EXPECT_EQ(NumberOf(Call("room_duplicate", {Num(4242)})), -1);
    EXPECT_EQ(TextOf(Call("room_get_name", {Num(4242)})), "<undefined>");
}

TEST_F(AssetFamilyTest, MissingFontsGiveTheirPlaceholders) {
    // Queries about a missing font answer with a placeholder fitting their kind, such as an empty
    // text or -1. Deleting or replacing one raises an error.
    EXPECT_EQ(NumberOf(Call("font_exists", {Num(4242)})), 0);
    EXPECT_EQ(TextOf(Call("font_get_name", {Num(4242)})), "<undefined>");
    EXPECT_EQ(TextOf(Call("font_get_fontname", {Num(4242)})), "");
    EXPECT_EQ(NumberOf(Call("font_get_size", {Num(4242)})), 0);
    EXPECT_EQ(NumberOf(Call("font_get_first", {Num(4242)})), -1);
    EXPECT_EQ(NumberOf(Call("font_set_cache_size", {Num(0), Num(5)})), 0);
    EXPECT_EQ(ErrorOf("font_delete", {Num(4242)}), "Trying to delete non-existing font.");
    EXPECT_EQ(ErrorOf("font_add_sprite", {Num(4242), Num(32), Num(1), Num(0)}),
              "Trying to create font from non-existing sprite.");
    EXPECT_EQ(ErrorOf("font_replace_sprite", {Num(4242), Num(0), Num(32), Num(1), Num(0)}),
              "Trying to replace non-existing font.");
    // The builtin below changes a global setting, so the guard has to be in place before the call.
    ScopedValue<bool> aa(g_FontFreetype.fontAntialias);
    Call("font_add_enable_aa", {Num(0)});
    EXPECT_EQ(NumberOf(Call("font_add_get_enable_aa")), 0);
}

// In the new runtime every family is there: 210 names, the families in their order.
TEST_F(AssetFamilyTest, TheResourceRegistrarHoldsTwoHundredAndTenNamesInFamilyOrder) {
    // SetUp has registered the probe and other builtins already. The registry is emptied and
    // filled by this registrar alone, so the count is that of its own names.
    FINALIZE_Code_Function();
    InitResourceFunctions();
    EXPECT_EQ(g_BuiltinRegistry.the_numb, 210);
    // A name that is not found gives -1, which fails the comparison below wherever it follows a
    // name that is there.
    auto index = [](const char* name) {
        int32_t id = -1;
        Code_Function_Find(name, &id);
        return id;
    };
    const char* const order[] = {
        "sprite_nineslice_create", "font_exists",   "script_exists",    "path_exists",
        "timeline_exists",         "object_exists", "room_exists",      "asset_get_index",
        "sequence_length",         "fx_create",     "tag_get_asset_ids"};
    // Comparing each name with the one before it is enough, since the order carries over from pair
    // to pair.
    for (size_t i = 1; i < std::size(order); ++i) EXPECT_LT(index(order[i - 1]), index(order[i])) << order[i];
}

}  // namespace
