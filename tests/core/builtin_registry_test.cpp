/*
 * Checks the table of builtin functions and the look-ups around it: adding and replacing records,
 * argument counts by id, and finding functions and assets by name. Tests register records backed
 * by two stub routines, then read g_BuiltinRegistry directly or go through the look-up functions.
 * Builtins, scripts and extension functions share one id space: a builtin's id is its table index,
 * while the others start at SCRIPT_ID_BASE and EXTENSION_ID_BASE. These tables are global, so the
 * fixture empties them around each test; the last test also fills the object and sprite tables and
 * resets those itself.
 */
#include "runner/core/builtin_registry.h"
#include "runner/object/function_constants.h"

#include <gtest/gtest.h>

#include <string>

#include "runner/core/extension_functions.h"
#include "runner/core/function_calls.h"
#include "runner/core/scripts.h"
#include "runner/core/vars_table.h"
#include "runner/object/object_definition.h"
#include "runner/object/resource_index.h"
#include "runner/sprite/sprite_table.h"
#include "tests/support/recording_console.h"
#include "tests/support/test_extensions.h"

namespace {

// The tests compare the addresses of the two stubs and never call them. Keep their bodies
// different, since a linker that merges identical functions could otherwise give both one address.
void F_One(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    result.val = 1.0;
    result.kind = VALUE_NUMBER;
}
void F_Two(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    result.val = 2.0;
    result.kind = VALUE_NUMBER;
}

// Every test starts and ends with an empty builtin table, script table and extension list.
class BuiltinRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // Covers builtins, scripts and extensions only. A test that adds objects or sprites has to
    // reset those tables itself.
    static void Clear() {
        FINALIZE_Code_Function();
        Script_Free();
        Extension_Init();
    }
};

TEST_F(BuiltinRegistryTest, TableGrowsBy500RecordsAndKeepsItsRecords) {
    EXPECT_EQ(g_BuiltinRegistry.the_capacity, 0);
    Function_Add("first", F_One, 2, false);
    EXPECT_EQ(g_BuiltinRegistry.the_capacity, 500);
    // Adds 499 records to the first one, which fills the 500 slots exactly. The table must not
    // grow yet; only the next Function_Add takes it to 1000.
    for (int i = 1; i < 500; ++i) Function_Add(("f" + std::to_string(i)).c_str(), F_Two, i, false);
    EXPECT_EQ(g_BuiltinRegistry.the_numb, 500);
    EXPECT_EQ(g_BuiltinRegistry.the_capacity, 500);
    Function_Add("the 501st", F_Two, -1, false);
    EXPECT_EQ(g_BuiltinRegistry.the_numb, 501);
    EXPECT_EQ(g_BuiltinRegistry.the_capacity, 1000);

    // The records made before the growth moved with the table.
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[0].f_name, "first");
    EXPECT_EQ(g_BuiltinRegistry.the_functions[0].f_routine, F_One);
    EXPECT_EQ(g_BuiltinRegistry.the_functions[0].f_argnumb, 2);
    // Passing false as the last argument of Function_Add is stored as -1, not as 0.
    EXPECT_EQ(g_BuiltinRegistry.the_functions[0].f_reserved, -1);
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[499].f_name, "f499");
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[500].f_name, "the 501st");

    // TearDown finalises again after this, so the call has to work on a table that is already
    // empty.
    FINALIZE_Code_Function();
    EXPECT_EQ(g_BuiltinRegistry.the_functions, nullptr);
    EXPECT_EQ(g_BuiltinRegistry.the_numb, 0);
    EXPECT_EQ(g_BuiltinRegistry.the_capacity, 0);
}

TEST_F(BuiltinRegistryTest, LongNamesAreCutTo63Characters) {
    // The two sides of the limit: a name of 63 characters is kept whole, and one of 80 loses its
    // last 17.
    std::string exact(63, 'a');
    std::string longer(80, 'b');
    Function_Add(exact.c_str(), F_One, 0, false);
    Function_Add(longer.c_str(), F_One, 0, false);
    EXPECT_EQ(std::string(g_BuiltinRegistry.the_functions[0].f_name), exact);
    EXPECT_EQ(std::string(g_BuiltinRegistry.the_functions[1].f_name), std::string(63, 'b'));
    // Look-ups compare with the record's name as cut.
    int32_t id = -1;
    // The look-up does not cut the name it is given, so the full 80 characters miss the record
    // that they created.
    EXPECT_FALSE(Code_Function_Find(longer.c_str(), &id));
    EXPECT_TRUE(Code_Function_Find(std::string(63, 'b').c_str(), &id));
    EXPECT_EQ(id, 1);
}

// The name look-up follows the table as it grows (and moves); a name registered again after the
// growth still answers its first record.
TEST_F(BuiltinRegistryTest, FindAndReplaceFollowTheTableAsItGrows) {
    auto name = [](int i) { return std::string("f").append(std::to_string(i)); };
    // Names repeat after 1000, so f0 to f199 are registered twice, at i and at i + 1000. With 1200
    // records the table grows past both 500 and 1000.
    for (int i = 0; i < 1200; ++i) Function_Add(name(i % 1000).c_str(), F_One, 0, false);
    // 0 and 150 have a second record and must answer the first; 499 and 500 lie on either side of
    // the first growth; 999 is the last name before the repeats.
    for (int i : {0, 150, 499, 500, 999}) {
        int32_t id = -1;
        EXPECT_TRUE(Code_Function_Find(name(i).c_str(), &id)) << i;
        EXPECT_EQ(id, i);
    }
    Function_Replace("f150", F_Two);
    EXPECT_EQ(g_BuiltinRegistry.the_functions[150].f_routine, F_Two);
    EXPECT_EQ(g_BuiltinRegistry.the_functions[1150].f_routine, F_One);
}

TEST_F(BuiltinRegistryTest, ReplaceChangesTheFirstExactMatchOnly) {
    Function_Add("draw", F_One, 1, false);
    Function_Add("draw", F_One, 1, false);
    Function_Replace("draw", F_Two);
    EXPECT_EQ(g_BuiltinRegistry.the_functions[0].f_routine, F_Two);
    EXPECT_EQ(g_BuiltinRegistry.the_functions[1].f_routine, F_One);
    // Neither call matches a record, so both must leave the table as it is.
    Function_Replace("Draw", F_Two);  // names match by case
    Function_Replace("nothing", F_Two);
    EXPECT_EQ(g_BuiltinRegistry.the_functions[1].f_routine, F_One);
}

TEST_F(BuiltinRegistryTest, ArgumentCountsByIdRange) {
    Function_Add("any", F_One, -1, false);
    Function_Add("pair", F_One, 2, false);
    ConsoleCapture consoles;  // the missing library's line
    // The library cannot be loaded, yet its function still answers: the count of 3 comes from the
    // declaration here, under the declared id 7.
    test_extensions::Scope extensions({{"pkg", "ext", "missing.so", {{"ext_three", "f", 7, 3}}}});
    int32_t extension = 7;
    // The builtin range ends at the_numb, so with two records id 2 is already unknown. Ids from
    // 100000 give -1 although no script is registered, so that answer does not depend on the
    // script existing.
    struct Case {
        int32_t id;
        int32_t expected;
    } cases[] = {
        {0, -1},
        {1, 2},
        {2, kNoSuchFunctionArguments},  // the_numb
        {-1, kNoSuchFunctionArguments},
        {99999, kNoSuchFunctionArguments},
        {100000, -1},
        {100005, -1},
        {EXTENSION_ID_BASE + extension, 3},
        {EXTENSION_ID_BASE + 8, kNoSuchFunctionArguments},
    };
    for (const Case& c : cases) EXPECT_EQ(Function_GetArguments(c.id), c.expected) << "id " << c.id;
}

TEST_F(BuiltinRegistryTest, FindPrefersScriptsThenExtensionsThenTheFirstBuiltin) {
    // Static, so the entries still exist when TearDown frees the script table after the test body
    // has returned. The routines can be null because only the names are looked up.
    static SZVCodeFunc functions[] = {
        {"vql_Script_other", static_cast<PFUNC_ZVC_SCRIPT>(nullptr)},
        {"shared_name", static_cast<PFUNC_ZVC_SCRIPT>(nullptr)},
    };
    // The builtins are registered first and still lose to a script or extension function of the
    // same name: the kind decides, not the order of registration.
    Function_Add("shared_name", F_One, 0, false);
    Function_Add("ext_and_builtin", F_One, 0, false);
    Function_Add("plain", F_One, 0, false);
    Function_Add("plain", F_Two, 0, false);
    Script_Add(&functions[0]);
    Script_Add(&functions[1]);
    ConsoleCapture consoles;
    test_extensions::Scope extensions(
        {{"pkg", "ext", "missing.so", {{"ext_and_builtin", "f", 0, 0}, {"shared_name", "g", 1, 0}}}});

    struct Case {
        const char* name;
        bool found;
        int32_t id;
    } cases[] = {
        {"shared_name", true, SCRIPT_ID_BASE + 1},  // script, extension and builtin: the script
        {"ext_and_builtin", true, EXTENSION_ID_BASE + 0},
        {"plain", true, 2},  // duplicates: the first registration
        {"PLAIN", false, -1},
        {"vql_Script_other", true, SCRIPT_ID_BASE + 0},
        {"missing", false, -1},
        {"", false, -1},
        {nullptr, false, -1},
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, which proves that a failed look-up writes -1 and
        // does not leave the id alone. Null and empty names count as not found.
        int32_t id = 12345;
        EXPECT_EQ(Code_Function_Find(c.name, &id), c.found) << (c.name ? c.name : "<null>");
        EXPECT_EQ(id, c.id) << (c.name ? c.name : "<null>");
    }
}

TEST_F(BuiltinRegistryTest, GetTheFunctionStoresOnlyForValidIndices) {
    Function_Add("only", F_Two, 4, false);
    const char* name = "untouched";
    TRoutine function = F_One;
    int32_t count = 99;
    // Below the table, one past its only record, and far beyond it. The outputs were preset to
    // recognisable values, so any write would show.
    for (int32_t index : {-1, 1, 100000}) {
        Code_Function_GET_the_function(index, &name, &function, &count);
        EXPECT_STREQ(name, "untouched");
        EXPECT_EQ(function, F_One);
        EXPECT_EQ(count, 99);
    }
    Code_Function_GET_the_function(0, &name, &function, &count);
    // Compares addresses: the caller gets the record's own name, not a copy, and must not use it
    // once the table is finalised.
    EXPECT_EQ(name, g_BuiltinRegistry.the_functions[0].f_name);
    EXPECT_EQ(function, F_Two);
    EXPECT_EQ(count, 4);
}

TEST_F(BuiltinRegistryTest, ConstantsNameAssets) {
    static SZVCodeFunc functions[] = {
        {"vql_Script_first", static_cast<PFUNC_ZVC_SCRIPT>(nullptr)},
        {"vql_Script_scr_spawn", static_cast<PFUNC_ZVC_SCRIPT>(nullptr)},
    };
    Script_Add(&functions[0]);
    Script_Add(&functions[1]);
    RValue result = {{0}, 0, VALUE_UNDEFINED};
    // Constants name a script without its "vql_Script_" prefix, whereas Code_Function_Find matches
    // the registered name with the prefix included.
    EXPECT_TRUE(Code_Constant_Find("scr_spawn", &result));
    EXPECT_EQ(result.Kind(), VALUE_NUMBER);
    EXPECT_EQ(result.val, 100001.0) << "a script is named by its id";
    // A miss still writes the result, as the number -1, so callers must go by the return value and
    // not expect their old value back.
    EXPECT_FALSE(Code_Constant_Find("spr_missing", &result));
    EXPECT_EQ(result.Kind(), VALUE_NUMBER);
    EXPECT_EQ(result.val, -1.0);
    EXPECT_TRUE(Code_Constant_Prepare());
}

// Asset kinds are tried in order: objects, then sprites, then scripts.
TEST_F(BuiltinRegistryTest, ConstantsTryObjectsThenSpritesThenScripts) {
    Object_Init();
    int32_t object = Object_Add();
    std::string objectName = Object_Name(object);
    static SZVCodeFunc functions[] = {
        {"vql_Script_spr_shared", static_cast<PFUNC_ZVC_SCRIPT>(nullptr)},
        {"vql_Script_scr_only", static_cast<PFUNC_ZVC_SCRIPT>(nullptr)},
    };
    Script_Add(&functions[0]);
    int32_t scriptOnly = Script_Add(&functions[1]);
    // Sets up the first clash, a sprite with the object's name. The second is "spr_shared", which
    // is both a script and a sprite. In each clash the kind tried earlier must win.
    Sprite_Add(new CSprite(), objectName.c_str());
    int32_t sharedSprite = Sprite_Add(new CSprite(), "spr_shared");

    struct Case {
        std::string name;
        // Held as a double because the constant comes back as a number. Script_Add returns a plain
        // index, so the script case adds 100000 to reach the id.
        double index;
        int assetType;
    };
    const Case cases[] = {
        {objectName, static_cast<double>(object), ASSET_OBJECT},
        {"spr_shared", static_cast<double>(sharedSprite), ASSET_SPRITE},
        {"scr_only", 100000.0 + scriptOnly, ASSET_SCRIPT},
    };
    for (const Case& c : cases) {
        RValue result = {{0}, 0, VALUE_UNDEFINED};
        EXPECT_TRUE(Code_Constant_Find(c.name.c_str(), &result)) << c.name;
        EXPECT_EQ(result.val, c.index) << c.name;
        int assetType = -1;
        // This look-up must agree with Code_Constant_Find on the index, and it also tells which
        // kind of asset matched.
        EXPECT_EQ(ResourceGetTypeIndex(c.name.c_str(), &assetType), static_cast<int>(c.index)) << c.name;
        EXPECT_EQ(assetType, c.assetType) << c.name;
    }
    INITIALIZE_Code_Constant();  // registers the built-in constants; names no asset
    RValue result = {{0}, 0, VALUE_UNDEFINED};
    EXPECT_FALSE(Code_Constant_Find("obj_missing", &result));
    EXPECT_EQ(result.val, -1.0);

    // Clear does not touch these tables, so they are reset here. The checks above use EXPECT,
    // which carries on after a failure; an ASSERT would return early and skip this.
    Sprite_Init();
    FINALIZE_Object_Main();
}

}  // namespace
