// The data-structure builtins as scripts call them: registration, handle checks, quiet results
// at the edges, the texts of their errors and console lines.
#include "runner/builtins/ds_builtins.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/script_array.h"
#include "runner/data/ds_grid.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"
#include "runner/platform/runner_options.h"
#include "tests/support/data_structures.h"
#include "tests/support/recording_console.h"
#include "tests/support/test_values.h"

namespace {

using namespace test_values;

// Several tests below write handles as plain 0, so they rely on the fixture starting each test
// with no structures left over.
class DsBuiltins : public DataStructureTest {};

// The builtins' text for a bad handle; it names no index, unlike the engine form checked at the
// end of the map test.
constexpr const char kMissing[] = "Data structure with index does not exist.";

TEST_F(DsBuiltins, RegistrationOrderAndDebugForms) {
    // The registry may already hold entries, so every position below is counted from here.
    int32_t before = g_BuiltinRegistry.the_numb;
    InitDataStructuresFunctions();
    // An assertion that stops the test, because the lines below index into the entries just added.
    ASSERT_EQ(g_BuiltinRegistry.the_numb - before, 136);
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[before].f_name, "ds_set_precision");
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[before + 2].f_name, "ds_stack_create");
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[before + 76].f_name,
                 "ds_map_secure_save");  // after ds_map_read
    EXPECT_STREQ(g_BuiltinRegistry.the_functions[before + 135].f_name, "ds_grid_sort");
    // -1 marks a variable number of arguments: a push takes as many values as the script gives.
    EXPECT_EQ(g_BuiltinRegistry.the_functions[before + 8].f_argnumb, -1);  // ds_stack_push
    int32_t set = -1;
    // The slot is found by name, since switching the debug forms must change the routine inside
    // the existing entry and not add another.
    for (int32_t i = before; i < g_BuiltinRegistry.the_numb; ++i) {
        if (std::string(g_BuiltinRegistry.the_functions[i].f_name) == "ds_grid_set") set = i;
    }
    ASSERT_GE(set, 0);
    Setup_SetupDataStructureFunctions(true);
    EXPECT_EQ(g_BuiltinRegistry.the_functions[set].f_routine, F_DsGridSetDebug);
    Setup_SetupDataStructureFunctions(false);
    EXPECT_EQ(g_BuiltinRegistry.the_functions[set].f_routine, F_DsGridSet);
    // Drops the entries added here by putting the count back, so a later registration starts from
    // the same position.
    g_BuiltinRegistry.the_numb = before;
}

TEST_F(DsBuiltins, HandleChecks) {
    ZVRValue list = Call(F_DsListCreate, {});
    // Each kind of structure has its own handles, so the first list and the first map are both 0.
    EXPECT_EQ(list.val, 0);
    EXPECT_EQ(Call(F_DsMapCreate, {}).val, 0);
    // With one list made, handle 1 equals the used count and is the first one refused. List 0 does
    // exist, yet adding with no value gives the same message, so this text does not prove that the
    // handle was bad. In the copy it is the source that is missing.
    struct Case {
        const char* name;
        TRoutine builtin;
        std::initializer_list<ZVRValue> args;
    };
    const Case cases[] = {
        {"used count", F_DsListSize, {ZVRValue(1)}},
        {"negative", F_DsListSize, {ZVRValue(-1)}},
        {"add with no value", F_DsListAdd, {ZVRValue(0)}},
        {"push with no value", F_DsStackPush, {ZVRValue(0)}},
        {"copy from nothing", F_DsListCopy, {ZVRValue(0), ZVRValue(4)}},
        {"grid region from nothing", F_DsGridSetGridRegion, {ZVRValue(0), ZVRValue(0), 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CaptureScriptError([&] { Call(c.builtin, c.args); }), kMissing) << c.name;
    }
    // The second argument is the kind, 2 for a list. A number outside the known kinds answers 0
    // and raises nothing.
    EXPECT_EQ(Call(F_DsExists, {ZVRValue(0), ZVRValue(2)}).val, 1);
    for (int kind : {0, 7}) EXPECT_EQ(Call(F_DsExists, {ZVRValue(0), ZVRValue(kind)}).val, 0);
    EXPECT_EQ(Call(F_DsExists, {ZVRValue(1), ZVRValue(2)}).val, 0);

    // Lists and maps forgive a second destroy; stacks do not.
    Call(F_DsListDestroy, {ZVRValue(0)});
    EXPECT_EQ(CaptureScriptError([&] { Call(F_DsListDestroy, {ZVRValue(0)}); }), "<no error>");
    Call(F_DsStackCreate, {});
    Call(F_DsStackDestroy, {ZVRValue(0)});
    EXPECT_EQ(CaptureScriptError([&] { Call(F_DsStackDestroy, {ZVRValue(0)}); }), kMissing);
    // Enqueue with no value does nothing after the check.
    Call(F_DsQueueCreate, {});
    // Unlike adding to a list with no value, which raises the missing-structure error above.
    EXPECT_EQ(CaptureScriptError([&] { Call(F_DsQueueEnqueue, {ZVRValue(0)}); }), "<no error>");

    ZVRValue precision = Call(F_DsSetPrecision, {ZVRValue(-0.5)});
    // A negative precision is stored without its sign.
    EXPECT_EQ(g_DsValueOps.DSPrecision, 0.5);
}

// However a slot is emptied, the next structure takes the lowest empty handle: the builtins'
// destroy, the engine's, the destruction of maps a cleared map names, and destroying everything.
TEST_F(DsBuiltins, EveryWayOfEmptyingASlotLeavesTheLowestHandleNext) {
    struct Case {
        const char* way;
        std::function<void(const std::vector<int32_t>&)> empty;  // empties the map handles given
    };
    const Case cases[] = {
        {"ds_map_destroy",
         [](const std::vector<int32_t>& handles) {
             for (int32_t handle : handles) Call(F_DsMapDestroy, {ZVRValue(handle)});
         }},
        {"DestroyDsMap",
         [](const std::vector<int32_t>& handles) {
             for (int32_t handle : handles) DestroyDsMap(handle);
         }},
        {"nested maps of a cleared map",
         [](const std::vector<int32_t>& handles) {
             // Each handle's own number serves as its key, because a second add under the same key
             // would be refused and that map would stay. Clearing map 0 destroys the maps it
             // names, while map 0 itself stays in use.
             for (int32_t handle : handles)
                 Call(F_DsMapAddMap, {ZVRValue(0), Str(std::to_string(handle).c_str()), ZVRValue(handle)});
             Call(F_DsMapClear, {ZVRValue(0)});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        // Fills handles 0 to 5 so that the slots emptied next are holes below the used count.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Call(F_DsMapCreate, {}).val, i);
        c.empty({4});
        EXPECT_EQ(Call(F_DsMapCreate, {}).val, 4);
        // The order of emptying does not matter: 1 is handed out before 4, although 4 was emptied
        // first. With both holes filled, the next handle is 6, just past the six in use.
        c.empty({4, 1});  // below the handle last handed out
        EXPECT_EQ(Call(F_DsMapCreate, {}).val, 1);
        EXPECT_EQ(Call(F_DsMapCreate, {}).val, 4);
        EXPECT_EQ(Call(F_DsMapCreate, {}).val, 6);
        // The next way expects its six maps to start at 0 again.
        FreeAllDataStructures();
    }
    // Destroying everything starts again at 0, with the used count kept.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Call(F_DsMapCreate, {}).val, i);
    // Seven maps are in use here, yet the first list is 0: the search for an empty slot is
    // separate for each kind.
    EXPECT_EQ(Call(F_DsListCreate, {}).val, 0);
    EXPECT_EQ(Call(F_DsListCreate, {}).val, 1);
    Call(F_DsListDestroy, {ZVRValue(0)});
    EXPECT_EQ(Call(F_DsListCreate, {}).val, 0);
}

TEST_F(DsBuiltins, Lists) {
    ZVRValue l = Call(F_DsListCreate, {});
    // Reading outside a list, above or below, answers undefined and raises no error; marking a
    // position that is not there answers -1.
    EXPECT_EQ(Call(F_DsListFindValue, {l, ZVRValue(0)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call(F_DsListFindValue, {l, ZVRValue(-1)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call(F_DsListMarkAsMap, {l, ZVRValue(0)}).val, -1);
    // Setting past the end grows the list: position 5 makes the size 6, and the positions skipped,
    // such as 2, read as 0.
    Call(F_DsListSet, {l, ZVRValue(5), Str("v")});
    EXPECT_EQ(Call(F_DsListSize, {l}).val, 6);
    EXPECT_EQ(Call(F_DsListFindValue, {l, ZVRValue(2)}).val, 0);
    Call(F_DsListInsert, {l, ZVRValue(7), ZVRValue(1)});  // size + 1: nothing
    EXPECT_EQ(Call(F_DsListSize, {l}).val, 6);
    Call(F_DsListInsert, {l, ZVRValue(6), ZVRValue(9)});  // size: appends
    EXPECT_EQ(Call(F_DsListFindValue, {l, ZVRValue(6)}).val, 9);

    RecordingConsole console;
    ScopedValue<tagIConsole*> release(rel_csol, &console);
    // The plain set reports a negative index on the console and carries on, while the post form
    // raises a script error with a different text.
    Call(F_DsListSet, {l, ZVRValue(-1), ZVRValue(1)});
    EXPECT_EQ(console.text, "LIST 0 index is negative (-1)\n");
    EXPECT_EQ(CaptureScriptError([&] {
                  Call(F_DsListSetPost, {l, ZVRValue(-1), ZVRValue(1)});
              }),
              "DS_LIST index is negative (-1)\n");
    // The post form answers the value that was there before, 9, and the pre form answers the new
    // one, 11, as the script's two increment orders need.
    EXPECT_EQ(Call(F_DsListSetPost, {l, ZVRValue(6), ZVRValue(10)}).val, 9);
    EXPECT_EQ(Call(F_DsListSetPre, {l, ZVRValue(6), ZVRValue(11)}).val, 11);

    ZVRValue three = Call(F_DsListCreate, {});
    Call(F_DsListAdd, {three, ZVRValue(3), ZVRValue(1.0)});
    // Marking answers the element's value. No map is made in this test, so the mark is set without
    // checking that 3 names one.
    EXPECT_EQ(Call(F_DsListMarkAsMap, {three, ZVRValue(0)}).val, 3);
    EXPECT_EQ(Call(F_DsListIsMap, {three, ZVRValue(0)}).Kind(), VALUE_BOOL);
    EXPECT_EQ(Call(F_DsListIsMap, {three, ZVRValue(0)}).val, 1);
    EXPECT_EQ(Call(F_DsListIsList, {three, ZVRValue(0)}).val, 0);
    // Compares the raw kind field and not Kind(), so a mark bit left in the copy would show.
    EXPECT_EQ(Call(F_DsListFindValue, {three, ZVRValue(0)}).kind, VALUE_NUMBER);  // marks masked
    // The two numbers differ by 0.000000001, which the default precision treats as equal. With
    // precision 0 only an exact match is found.
    EXPECT_EQ(Call(F_DsListFindIndex, {three, ZVRValue(1.000000001)}).val, 1);
    Call(F_DsSetPrecision, {ZVRValue(0)});
    EXPECT_EQ(Call(F_DsListFindIndex, {three, ZVRValue(1.000000001)}).val, -1);
}

TEST_F(DsBuiltins, Maps) {
    ZVRValue m = Call(F_DsMapCreate, {});
    EXPECT_EQ(Call(F_DsMapAdd, {m, Str("a"), ZVRValue(1)}).val, 1);
    // Adding never overwrites: the second add answers 0 and the key keeps 1. Only replace or set
    // changes an existing entry.
    EXPECT_EQ(Call(F_DsMapAdd, {m, Str("a"), ZVRValue(2)}).val, 0);
    EXPECT_EQ(Call(F_DsMapFindValue, {m, Str("a")}).val, 1);
    EXPECT_EQ(Call(F_DsMapReplace, {m, Str("a"), ZVRValue(2)}).val, 1);
    EXPECT_EQ(Call(F_DsMapReplace, {m, Str("b"), ZVRValue(3)}).val, 0);
    EXPECT_EQ(Call(F_DsMapFindValue, {m, Str("missing")}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call(F_DsMapExists, {m, Str("missing")}).val, 0);
    // A new key has no earlier value, so the post form answers the value just stored. The second
    // call answers the old 5 although the map now holds 6.
    EXPECT_EQ(Call(F_DsMapSetPost, {m, Str("new"), ZVRValue(5)}).val, 5);
    EXPECT_EQ(Call(F_DsMapSetPost, {m, Str("new"), ZVRValue(6)}).val, 5);
    EXPECT_EQ(Call(F_DsMapFindValue, {m, Str("new")}).val, 6);

    // Set refuses these key kinds, but add accepts the accessor kind a few lines down, so the key
    // check belongs to set and not to the map as a whole.
    EXPECT_EQ(CaptureScriptError([&] {
                  Call(F_DsMapSet, {m, Cell(VALUE_NULL), ZVRValue(1)});
              }),
              "Illegal key type for ds_map");
    EXPECT_EQ(CaptureScriptError([&] {
                  Call(F_DsMapSet, {m, Cell(VALUE_ACCESSOR), ZVRValue(1)});
              }),
              "Illegal key type for ds_map");
    EXPECT_EQ(Call(F_DsMapAdd, {m, Cell(VALUE_ACCESSOR), ZVRValue(1)}).val, 1);

    Call(F_DsListCreate, {});
    Call(F_DsListCreate, {});
    ZVRValue list2 = Call(F_DsListCreate, {});
    // 2.7 is taken as list handle 2 for the check, but the entry keeps 2.7 as given.
    EXPECT_EQ(Call(F_DsMapAddList, {m, Str("l"), ZVRValue(2.7)}).val, 1);
    EXPECT_EQ(Call(F_DsMapIsList, {m, Str("l")}).val, 1);
    EXPECT_EQ(Call(F_DsMapFindValue, {m, Str("l")}).val, 2.7);
    EXPECT_EQ(CaptureScriptError([&] {
                  Call(F_DsMapAddList, {m, Str("l2"), ZVRValue(99)});
              }),
              "Invalid list index for value");
    // List 2 exists, but the add form refuses a handle held as a 32-bit integer. The replace form
    // takes the same value without an error and answers 0, as the key was not there.
    EXPECT_EQ(CaptureScriptError([&] {
                  Call(F_DsMapAddList, {m, Str("l3"), Int32(2)});
              }),
              "Invalid list index for value");
    EXPECT_EQ(Call(F_DsMapReplaceList, {m, Str("l3"), Int32(2)}).val, 0);
    EXPECT_EQ(CaptureScriptError([&] {
                  Call(F_DsMapReplaceMap, {m, Str("k"), m});
              }),
              "Unable to use same map for replace");
    EXPECT_EQ(Call(F_DsMapAddMap, {m, Str("k"), m}).val, 1);  // a map may hold itself
    Call(F_DsMapClear, {m});                                  // and survives its own clear
    EXPECT_EQ(Call(F_DsMapSize, {m}).val, 0);
    // The test never destroys this list directly; clearing the map destroyed what its list entries
    // named.
    EXPECT_EQ(Call(F_DsExists, {list2, ZVRValue(2)}).val, 0);  // destroyed with the map

    ZVRValue empty = Call(F_DsMapCreate, {});
    EXPECT_EQ(Call(F_DsMapKeysToArray, {empty}).Kind(), VALUE_UNDEFINED);
    for (const char* key : {"x", "y", "z"}) Call(F_DsMapAdd, {m, Str(key), ZVRValue(1)});
    // The keys go after what the given array already holds: two elements and three keys make 5.
    ZVRValue appended = Call(F_DsMapKeysToArray, {m, Array({Num(0), Num(0)})});
    ASSERT_EQ(appended.Kind(), VALUE_ARRAY);
    EXPECT_EQ(appended.pRefArray->length, 5);
    EXPECT_EQ(CaptureScriptError([&] {
                  Call(F_DsMapKeysToArray, {m, ZVRValue(1)});
              }),
              "expected array got number\n");
    // Walking first/next visits the keys in the order of the key array.
    ZVRValue keys = Call(F_DsMapKeysToArray, {m});
    // Each step looks up the previous key to find the next one, so the walk needs the map to stay
    // unchanged. Past the last key, and before the first, the answer is undefined.
    ZVRValue key = Call(F_DsMapFindFirst, {m});
    for (int32_t i = 0; i < keys.pRefArray->length; ++i) {
        EXPECT_EQ(TextOf(key), TextOf(keys.pRefArray->m_Array[i]));
        key = Call(F_DsMapFindNext, {m, key});
    }
    EXPECT_EQ(key.Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Call(F_DsMapFindPrevious, {m, Call(F_DsMapFindFirst, {m})}).Kind(), VALUE_UNDEFINED);

    ZVRValue sized = Call(F_DsMapCreate, {ZVRValue(0)});  // no buckets asked: the default
    EXPECT_EQ(Call(F_DsMapAdd, {sized, Str("a"), ZVRValue(1)}).val, 1);
    // The engine forms take a bare handle, and their error names the index they were given.
    EXPECT_TRUE(ZVVQL_ds_map_add(0, Str("fast"), ZVRValue(1)));
    EXPECT_EQ(CaptureScriptError([&] { ZVVQL_ds_map_add(42, Str("fast"), ZVRValue(1)); }),
              "Data structure with index 42, does not exist");
}

TEST_F(DsBuiltins, Grids) {
    ScopedValue<bool> debug(g_CommandLineOptions.debugMode, true);
    RecordingConsole console;
    ScopedValue<tagIConsole*> release(rel_csol, &console);
    ZVRValue g = Call(F_DsGridCreate, {ZVRValue(3), ZVRValue(2)});
    EXPECT_EQ(Call(F_DsGridGetDebug, {g, ZVRValue(2), ZVRValue(1)}).val, 0);
    // The valid columns of a grid 3 wide are 0 to 2, so 3 is the first one refused. The debug form
    // reports it on the console and answers undefined; it does not raise an error.
    EXPECT_EQ(Call(F_DsGridGetDebug, {g, ZVRValue(3), ZVRValue(0)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(console.text, "Grid 0, index out of bounds reading [3,0] - size is [3,2]\n");
    console.text.clear();
    EXPECT_EQ(Call(F_DsGridSetPre, {g, ZVRValue(9), ZVRValue(9), ZVRValue(1)}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(console.text, "Grid 0, index out of bounds writing [9,9] - size is [3,2]\n");
    EXPECT_EQ(Call(F_DsGridGet, {g, ZVRValue(9), ZVRValue(9)}).Kind(), VALUE_UNDEFINED);  // fast form: quiet

    // The region is cut to the grid, so only its 6 cells become 1 and the sum is 6.
    Call(F_DsGridSetRegion, {g, ZVRValue(-5), ZVRValue(-5), ZVRValue(100), ZVRValue(100), ZVRValue(1)});
    EXPECT_EQ(Call(F_DsGridGetSum, {g, ZVRValue(0), ZVRValue(0), ZVRValue(2), ZVRValue(1)}).val, 6);
    ZVVQL_ds_grid_set(0, 0, 0, Str("a"));
    Call(F_DsGridAdd, {g, ZVRValue(0), ZVRValue(0), Str("b")});
    EXPECT_EQ(TextOf(Call(F_DsGridGet, {g, ZVRValue(0), ZVRValue(0)})), "ab");
    // Text cannot be multiplied, so the cell is left as it was.
    Call(F_DsGridMultiply, {g, ZVRValue(0), ZVRValue(0), ZVRValue(3)});
    EXPECT_EQ(TextOf(Call(F_DsGridGet, {g, ZVRValue(0), ZVRValue(0)})), "ab");
    Call(F_DsGridAdd, {g, ZVRValue(1), ZVRValue(0), Str("b")});  // number + text: the text
    // The engine read fills this value and returns a reference to it, which is why it must outlive
    // the call.
    ZVRValue cell;
    EXPECT_EQ(TextOf(ZVVQL_ds_grid_get(cell, 0, 1, 0)), "b");

    // Cells 1, 2 and "x": the mean skips the text, the sum cannot read it.
    ZVRValue h = Call(F_DsGridCreate, {ZVRValue(3), ZVRValue(1)});
    Call(F_DsGridSet, {h, ZVRValue(0), ZVRValue(0), ZVRValue(1)});
    Call(F_DsGridSet, {h, ZVRValue(1), ZVRValue(0), ZVRValue(2)});
    Call(F_DsGridSet, {h, ZVRValue(2), ZVRValue(0), Str("x")});
    // The text is left out of the count as well as the total: (1 + 2) / 2 = 1.5.
    EXPECT_EQ(Call(F_DsGridGetMean, {h, ZVRValue(0), ZVRValue(0), ZVRValue(2), ZVRValue(0)}).val, 1.5);
    EXPECT_NE(CaptureScriptError([&] {
                  Call(F_DsGridGetSum, {h, ZVRValue(0), ZVRValue(0), ZVRValue(2), ZVRValue(0)});
              }),
              "<no error>");
    // A region wholly outside the grid leaves no cells to compare, so the answer is undefined.
    EXPECT_EQ(Call(F_DsGridGetMax, {h, ZVRValue(5), ZVRValue(5), ZVRValue(9), ZVRValue(9)}).Kind(),
              VALUE_UNDEFINED);

    ZVRValue v = Call(F_DsGridCreate, {ZVRValue(3), ZVRValue(2)});
    Call(F_DsGridSet, {v, ZVRValue(1), ZVRValue(0), ZVRValue(7)});
    Call(F_DsGridSet, {v, ZVRValue(0), ZVRValue(1), ZVRValue(7)});
    // The value 7 stands at [1,0] and [0,1]. A search along the rows would meet [1,0] first; going
    // down each column finds [0,1], and both position calls must agree on that one.
    EXPECT_EQ(Call(F_DsGridValueX, {v, 0, 0, 2, 1, ZVRValue(7)}).val, 0);  // column 0 first
    EXPECT_EQ(Call(F_DsGridValueY, {v, 0, 0, 2, 1, ZVRValue(7)}).val, 1);
    // Shrinking to one cell drops the 7 at [0,1], and growing back does not restore it.
    Call(F_DsGridResize, {v, ZVRValue(1), ZVRValue(1)});
    Call(F_DsGridResize, {v, ZVRValue(3), ZVRValue(2)});
    EXPECT_EQ(Call(F_DsGridGet, {v, ZVRValue(0), ZVRValue(1)}).val, 0);  // grown back as 0

    // A grid with no columns keeps its height of 4 but has no cell to read.
    ZVRValue empty = Call(F_DsGridCreate, {ZVRValue(0), ZVRValue(4)});
    EXPECT_EQ(Call(F_DsGridWidth, {empty}).val, 0);
    EXPECT_EQ(Call(F_DsGridHeight, {empty}).val, 4);
    EXPECT_EQ(Call(F_DsGridGet, {empty, ZVRValue(0), ZVRValue(0)}).Kind(), VALUE_UNDEFINED);
}

// A read in place answers what ds_grid_get answers, for every kind of cell and every refused
// read (in and out of debug mode: the same messages and errors), and leaves a string cell's
// references as they were.
TEST_F(DsBuiltins, AReadInPlaceAnswersAsAGridGetDoes) {
    RecordingConsole console;
    ScopedValue<tagIConsole*> release(rel_csol, &console);
    // One row only, so the index into the cell storage further down is simply x.
    int32_t grid = ZVVQL_ds_grid_create(7, 1);
    ZVVQL_ds_grid_set(grid, 0, 0, Str("a#b"));
    ZVVQL_ds_grid_set(grid, 1, 0, Str(""));
    ZVVQL_ds_grid_set(grid, 2, 0, ZVRValue(4.5));
    ZVVQL_ds_grid_set(grid, 3, 0, ZVRValue());
    ZVVQL_ds_grid_set(grid, 4, 0, Array({Num(1), Str("x")}));
    ZVVQL_ds_grid_set(grid, 6, 0, TextlessString());
    // A pointer into the grid's own storage. It is needed to put a mark bit into cell 5 and,
    // later, to tell an answer given in place from a copy.
    RValue* cells = ZVVQL_ds_grid_cells(grid);
    cells[5].kind = VALUE_NUMBER | DS_MARK_LIST;  // a list added to the grid: copied without its mark
    cells[5].val = 2;
    struct Read {
        int32_t handle, x, y;
    };
    // The first seven reads cover each cell; the rest go past the right edge, left of it, below
    // the row, and to two handles that name no grid.
    const Read reads[] = {{grid, 0, 0}, {grid, 1, 0}, {grid, 2, 0},  {grid, 3, 0}, {grid, 4, 0}, {grid, 5, 0},
                          {grid, 6, 0}, {grid, 7, 0}, {grid, -1, 0}, {grid, 0, 1}, {99, 0, 0},   {-1, 0, 0}};
    for (bool debug : {false, true}) {
        ScopedValue<bool> mode(g_CommandLineOptions.debugMode, debug);
        for (const Read& read : reads) {
            SCOPED_TRACE(testing::Message() << "debug " << debug << ", handle " << read.handle << " ["
                                            << read.x << "," << read.y << "]");
            const RValue* cell =
                read.handle == grid && read.x >= 0 && read.x < 7 && read.y == 0 ? &cells[read.x] : nullptr;
            // Counted before the plain get below, which takes a reference of its own on a string
            // cell.
            int32_t references = cell != nullptr && cell->kind == VALUE_STRING && cell->pRefString != nullptr
                                     ? cell->pRefString->m_refCount
                                     : 0;
            ZVRValue plain;
            console.text.clear();
            std::string plainError =
                CaptureScriptError([&] { ZVVQL_ds_grid_get(plain, read.handle, read.x, read.y); });
            std::string plainConsole = console.text;

            ZVRValue copy = Str("left over");  // what a reused copy held is released as a get does
            // Stays null when the read raises an error, which is how the checks below tell a
            // refusal by error from one that answers undefined.
            const RValue* answer = nullptr;
            console.text.clear();
            std::string error = CaptureScriptError(
                [&] { answer = &ZVVQL_ds_grid_get_read(copy, read.handle, read.x, read.y); });
            EXPECT_EQ(error, plainError);
            EXPECT_EQ(console.text, plainConsole);
            if (answer == nullptr) {
                EXPECT_EQ(plain.Kind(), VALUE_UNDEFINED);
                continue;
            }
            // Raw kinds are compared, so for the marked cell both forms must have dropped the
            // mark. Comparing val64 checks the stored bits, which for a string or an array means
            // the same shared object.
            EXPECT_EQ(answer->kind, plain.kind);
            EXPECT_EQ(answer->val64, plain.val64);
            if (cell != nullptr && cell->kind == VALUE_STRING) {
                EXPECT_EQ(answer, cell);  // in place
                if (cell->pRefString != nullptr) {
                    EXPECT_EQ(cell->pRefString->m_refCount, references + 1);  // plain's one
                }
            }
        }
    }
}

TEST_F(DsBuiltins, StacksQueuesAndPriorityQueues) {
    ZVRValue s = Call(F_DsStackCreate, {});
    // Values are pushed from left to right, so the last argument ends on top.
    Call(F_DsStackPush, {s, ZVRValue(1), ZVRValue(2), ZVRValue(3)});
    EXPECT_EQ(Call(F_DsStackPop, {s}).val, 3);
    EXPECT_EQ(Call(F_DsStackTop, {s}).val, 2);
    // The engine pop returns a pointer that can be read even when the stack is empty, where it
    // holds undefined.
    EXPECT_EQ(ZVVQL_ds_stack_pop(0)->val, 2);
    ZVVQL_ds_stack_pop(0);
    EXPECT_EQ(ZVVQL_ds_stack_pop(0)->Kind(), VALUE_UNDEFINED);

    ZVRValue q = Call(F_DsQueueCreate, {});
    Call(F_DsQueueEnqueue, {q, Str("one"), ZVRValue(2)});
    // Head and tail only look; the dequeue below still finds both values, in the order they were
    // added.
    EXPECT_EQ(TextOf(Call(F_DsQueueHead, {q})), "one");
    EXPECT_EQ(Call(F_DsQueueTail, {q}).val, 2);
    EXPECT_EQ(TextOf(Call(F_DsQueueDequeue, {q})), "one");
    EXPECT_EQ(Call(F_DsQueueDequeue, {q}).val, 2);
    EXPECT_EQ(Call(F_DsQueueDequeue, {q}).Kind(), VALUE_UNDEFINED);

    ZVRValue p = Call(F_DsPriorityCreate, {});
    // On an empty priority queue deleting the minimum answers the number 0, while finding it
    // answers undefined.
    EXPECT_EQ(Call(F_DsPriorityDeleteMin, {p}).val, 0);
    EXPECT_EQ(Call(F_DsPriorityDeleteMin, {p}).Kind(), VALUE_NUMBER);
    EXPECT_EQ(Call(F_DsPriorityFindMin, {p}).Kind(), VALUE_UNDEFINED);
    Call(F_DsPriorityAdd, {p, Str("a"), ZVRValue(5)});
    Call(F_DsPriorityChangePriority, {p, Str("x"), ZVRValue(3)});  // no such value: nothing
    EXPECT_EQ(Call(F_DsPriorityFindPriority, {p, Str("a")}).val, 5);
    EXPECT_EQ(Call(F_DsPriorityFindPriority, {p, Str("x")}).Kind(), VALUE_UNDEFINED);

    // The text of one structure read into another.
    ZVRValue copy = Call(F_DsStackCreate, {});
    // The earlier pops left this stack empty, so the text written from it holds just this one
    // value.
    Call(F_DsStackPush, {s, Str("t")});
    Call(F_DsStackRead, {copy, Call(F_DsStackWrite, {s})});
    EXPECT_EQ(TextOf(Call(F_DsStackPop, {copy})), "t");
}

TEST_F(DsBuiltins, EngineHelpers) {
    // The count is followed by a key, a number and a text for each entry. A text that is not null
    // is stored in place of the number, so "b" holds "x" and not 0.
    int32_t map = CreateDsMap(3, "a", 1.0, static_cast<const char*>(nullptr), "b", 0.0, "x", "a", 9.0,
                              static_cast<const char*>(nullptr));
    ZVRValue m(map);
    EXPECT_EQ(Call(F_DsMapFindValue, {m, Str("a")}).val, 1);  // the first value of a repeated key
    EXPECT_EQ(TextOf(Call(F_DsMapFindValue, {m, Str("b")})), "x");
    // True means that the map was found, not that the value was stored: the key keeps its first
    // value, 1. A handle with no map gives false.
    EXPECT_TRUE(AddToDsMap(map, "a", 5.0));
    EXPECT_EQ(Call(F_DsMapFindValue, {m, Str("a")}).val, 1);
    EXPECT_FALSE(AddToDsMap(map + 1, "a", 5.0));
    EXPECT_TRUE(AddBoolToDsMap(map, "flag", true));
    EXPECT_EQ(Call(F_DsMapFindValue, {m, Str("flag")}).Kind(), VALUE_BOOL);

    int32_t queue = DsQueueCreate();
    // Here each of the two values is a number and a text, with the same rule that a null text
    // means the number is used.
    DsQueueEnqueue(queue, 2, 1.0, static_cast<const char*>(nullptr), 0.0, "t");
    EXPECT_EQ(DsQueueSize(queue), 2);
    ZVRValue out;
    DsQueueDequeue(queue, out);
    EXPECT_EQ(out.val, 1);

    // Stands for a map the engine is holding. Destroying everything must reset the handle to -1,
    // or it would name whichever map takes that slot next.
    g_DsHelpers.HTTP_AsyncLoad = map;
    FreeAllDataStructures();
    EXPECT_EQ(g_DsHelpers.HTTP_AsyncLoad, -1);
    // Kind 1 is a map and kind 4 a queue.
    EXPECT_EQ(Call(F_DsExists, {m, ZVRValue(1)}).val, 0);
    EXPECT_EQ(Call(F_DsExists, {ZVRValue(queue), ZVRValue(4)}).val, 0);
}

}  // namespace
