// The game's vars table as it hands it to the engine: the block's counts, the variable list's
// order, the builtin records, the function table's blocks and script records, and the names the
// data tool binds code indices to.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "runner/core/builtin_variables.h"
#include "runner/core/stack_trace.h"
#include "runner/core/vars_table.h"
#include "tests/support/builtin_variables_scope.h"
#include "tests/support/play_harness.h"
#include "tools/devdata/game_function_names.h"

namespace {
SLLVMVars Filled() {
    PlayHarness::RestoreGameRecords();  // as before any load, whatever ran before in this process
    SLLVMVars vars{};
    InitLLVM(&vars);
    return vars;
}

// The list's sort key: case ignored, the underscore before digits and letters.
std::string Key(const char* name) {
    std::string key;
    for (const char* c = name; *c != 0; ++c) key += *c == '_' ? '!' : static_cast<char>(std::tolower(*c));
    return key;
}

int Count(SZVVar** list) {
    int n = 0;
    while (list[n] != nullptr) ++n;
    return n;
}

// The variable records after the game's own names, in their fixed order.
const char* const kTail[] = {"x",
                             "id",
                             "working_directory",
                             "alarm",
                             "UVs",
                             "y",
                             "image_xscale",
                             "nWhat",
                             "image_yscale",
                             "mouse_x",
                             "txtWeap",
                             "mouse_y",
                             "os_type",
                             "whereEimi",
                             "image_index",
                             "undefined",
                             "tDisplay",
                             "visible",
                             "sprite_index",
                             "r",
                             "depth",
                             "image_speed",
                             "this",
                             "application_surface",
                             "keyboard_string",
                             "out",
                             "async_load",
                             "section",
                             "cursor_sprite",
                             "pair",
                             "room_width",
                             "_this",
                             "direction",
                             "image_angle",
                             "sct",
                             "speed",
                             "room_speed",
                             "_g2",
                             "delta_time",
                             "sprite_width",
                             "qitem",
                             "current_minute",
                             "current_second",
                             "p",
                             "current_hour",
                             "sprite_height",
                             "image_alpha",
                             "room_height"};
constexpr int kTailCount = static_cast<int>(sizeof(kTail) / sizeof(kTail[0]));
}  // namespace

TEST(GameVarsTable, TheBlockCountsTheGamesOwnNamesTwiceAndTheWholeFunctionTable) {
    SLLVMVars vars = Filled();
    int records = Count(vars.ppVars);
    EXPECT_EQ(vars.pWAD, nullptr) << "the data is read from game.ios";
    EXPECT_EQ(vars.nGlobalVariables, records - kTailCount);
    EXPECT_EQ(vars.nInstanceVariables, vars.nGlobalVariables);
    EXPECT_GT(vars.nZVCode, 3);
    EXPECT_EQ(vars.ppZVStackTrace, &SZVStackTrace::s_pStart);
    EXPECT_STREQ(vars.ppVars[0]->pName, "__global_object_depths") << "compatibility names open the list";
}

TEST(GameVarsTable, OwnNamesAreSortedWithoutCaseUnderscoreFirstAndNoneIsABuiltInVariable) {
    RunnerBuiltinVariables builtins;
    SLLVMVars vars = Filled();
    std::set<std::string> seen;
    for (int i = 0; i < vars.nGlobalVariables; ++i) {
        const char* name = vars.ppVars[i]->pName;
        EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        EXPECT_LT(Variable_BuiltIn_Find(name), 0) << name << " is a built-in variable";
        EXPECT_EQ(vars.ppVars[i]->id, -1) << name << " unbound";
        if (i > 0) {
            EXPECT_LT(Key(vars.ppVars[i - 1]->pName), Key(name))
                << vars.ppVars[i - 1]->pName << " / " << name;
        }
    }
    EXPECT_LT(Key("ally_voruro"), Key("ally00")) << "the rule the list follows";
    for (int i = 0; i < kTailCount; ++i) {
        EXPECT_STREQ(vars.ppVars[vars.nGlobalVariables + i]->pName, kTail[i]);
    }
}

TEST(GameVarsTable, BuiltinRecordsStartUnboundOnceEachAndEndWithNull) {
    SLLVMVars vars = Filled();
    std::set<std::string> seen;
    int n = 0;
    for (; vars.ppFuncs[n] != nullptr; ++n) {
        EXPECT_EQ(vars.ppFuncs[n]->index, 0) << vars.ppFuncs[n]->pName;
        EXPECT_TRUE(seen.insert(vars.ppFuncs[n]->pName).second) << vars.ppFuncs[n]->pName;
    }
    EXPECT_GT(n, 0);
}

// The blocks: definition function and script pairs, the rooms' and placed instances' creation
// code, the object events, the scripts without definition function, the three hooks.
TEST(GameVarsTable, TheFunctionTableRunsInItsBlocksWithScriptRecordsAtTheirPositions) {
    SLLVMVars vars = Filled();
    const int n = vars.nZVCode;
    enum Block { kPairs, kRooms, kPlaced, kEvents, kPlain, kHooks };
    auto BlockOf = [](const std::string& name) {
        if (name == "vql_GlobalScript_0" || name == "vql_GlobalScript_1" || name == "vql_GlobalScript_2")
            return kHooks;
        if (name.starts_with("vql_GlobalScript_")) return kPairs;
        if (name.starts_with("vql_RoomCC_")) return kPlaced;
        if (name.starts_with("vql_Room_")) return kRooms;
        if (name.starts_with("vql_Object_")) return kEvents;
        return kPlain;  // a script: paired when it follows its definition function
    };
    Block previous = kPairs;
    for (int i = 0; i < n; ++i) {
        const SZVCodeFunc& entry = vars.pVQLFuncs[i];
        ASSERT_NE(entry.pName, nullptr) << i;
        std::string name = entry.pName;
        Block block = BlockOf(name);
        if (block == kPlain && i > 0 &&
            std::string(vars.pVQLFuncs[i - 1].pName) == "vql_GlobalScript_" + name.substr(11)) {
            block = kPairs;
        }
        EXPECT_GE(block, previous) << name << " out of its block";
        previous = block;
        if (block == kPairs && name.starts_with("vql_GlobalScript_")) {
            ASSERT_LT(i + 1, n);
            EXPECT_EQ(std::string(vars.pVQLFuncs[i + 1].pName), "vql_Script_" + name.substr(17));
        }
        if (block == kHooks) {
            EXPECT_EQ(entry.pScript, nullptr) << name;
            EXPECT_GE(i, n - 3);
        } else {
            ASSERT_NE(entry.pScript, nullptr) << name;
            EXPECT_EQ(entry.pScript->id, 100000 + i) << name;
            EXPECT_EQ(entry.pScript->pName, entry.pName) << "one text for the entry and its record";
        }
        EXPECT_EQ(ZVIsScriptFunctionName(entry.pName), block == kPairs || block == kPlain || block == kHooks)
            << name;
    }
    EXPECT_STREQ(vars.pVQLFuncs[n - 3].pName, "vql_GlobalScript_0");
    EXPECT_STREQ(vars.pVQLFuncs[n - 1].pName, "vql_GlobalScript_2");
}

// The data tool binds code indices to these names: they must be the table's, in its order.
TEST(GameVarsTable, TheDataToolSeesTheTablesOwnNamesInOrder) {
    SLLVMVars vars = Filled();
    GameFunctionNames names = LinkedGameFunctionNames();
    ASSERT_EQ(names.count, vars.nZVCode);
    for (int i = 0; i < names.count; ++i) EXPECT_STREQ(names.names[i], vars.pVQLFuncs[i].pName) << i;
}
