// The game's vars table as it hands it to the engine: the block's counts, the variable list's
// order, the builtin records, the function table's blocks and script records, and the names the
// data tool binds code indices to.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "game/tables/game_function_names.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/stack_trace.h"
#include "runner/core/vars_table.h"
#include "tests/support/builtin_variables_scope.h"
#include "tests/support/play_harness.h"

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

template <typename Record>
int Count(Record** list) {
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

// The game's sizes: 3,610 own names and the 48 of the tail, 197 builtin records, 2,774 entries.
TEST(GameVarsTable, TheBlockHoldsTheGamesFixedCounts) {
    SLLVMVars vars = Filled();
    EXPECT_EQ(vars.pWAD, nullptr) << "the data is read from game.ios";
    EXPECT_EQ(vars.nWADFileLength, 274322928);
    EXPECT_EQ(Count(vars.ppVars), 3658);
    EXPECT_EQ(Count(vars.ppFuncs), 197);
    EXPECT_EQ(vars.nZVCode, 2774);
    EXPECT_EQ(vars.nGlobalVariables, 3610);
    EXPECT_EQ(vars.nInstanceVariables, 3610);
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

// In the order the function table first calls them; the engine's three internal builtins among
// them under their "@@" names.
TEST(GameVarsTable, BuiltinRecordsStartUnboundOnceEachInTheirFixedOrder) {
    SLLVMVars vars = Filled();
    std::set<std::string> seen;
    int n = 0;
    for (; vars.ppFuncs[n] != nullptr; ++n) {
        EXPECT_EQ(vars.ppFuncs[n]->index, 0) << vars.ppFuncs[n]->pName;
        EXPECT_TRUE(seen.insert(vars.ppFuncs[n]->pName).second) << vars.ppFuncs[n]->pName;
    }
    ASSERT_EQ(n, 197);
    const std::pair<int, const char*> kAt[] = {
        {0, "buffer_async_group_begin"}, {8, "instance_create_depth"}, {82, "@@This@@"},
        {91, "@@NewVQLArray@@"},         {174, "@@Other@@"},           {196, "buffer_copy"}};
    for (const auto& [position, name] : kAt) EXPECT_STREQ(vars.ppFuncs[position]->pName, name) << position;
}

// The blocks at their fixed positions: 470 definition function and script pairs (0 to 939), the
// rooms' (940 to 944) and the placed instance's (945) creation code, the object events (946 to
// 2729), the scripts without definition function (2730 to 2770), the three hooks. A block's
// places not yet written are reserved entries after its written ones.
TEST(GameVarsTable, TheFunctionTableRunsInItsBlocksAtTheirFixedPositions) {
    SLLVMVars vars = Filled();
    ASSERT_EQ(vars.nZVCode, 2774);
    struct Block {
        int first, end;
        const char* prefix;
    };
    const Block kBlocks[] = {{0, 940, "vql_GlobalScript_"}, {940, 945, "vql_Room_"},
                             {945, 946, "vql_RoomCC_"},     {946, 2730, "vql_Object_"},
                             {2730, 2771, "vql_Script_"},   {2771, 2774, "vql_GlobalScript_"}};
    for (const Block& block : kBlocks) {
        bool reserved = false;
        for (int i = block.first; i < block.end; ++i) {
            const SZVCodeFunc& entry = vars.pVQLFuncs[i];
            ASSERT_NE(entry.pName, nullptr) << i;
            std::string name = entry.pName;
            EXPECT_NE(entry.pScriptFunc, nullptr) << name;
            if (name == "vql_Reserved_" + std::to_string(i)) {
                reserved = true;
            } else {
                EXPECT_FALSE(reserved) << name << " after a reserved entry of its block";
                bool pairedScript = block.first == 0 && (i - block.first) % 2 == 1;
                EXPECT_TRUE(name.starts_with(pairedScript ? "vql_Script_" : block.prefix))
                    << i << " " << name;
                if (pairedScript) {
                    EXPECT_EQ("vql_GlobalScript_" + name.substr(11), vars.pVQLFuncs[i - 1].pName);
                }
                if (block.first == 940 || block.first == 945) {
                    EXPECT_TRUE(name.ends_with("_Create")) << name;
                }
                EXPECT_EQ(ZVIsScriptFunctionName(entry.pName), block.first == 0 || block.first >= 2730)
                    << name;
            }
            if (i >= 2771) {
                EXPECT_EQ(name, "vql_GlobalScript_" + std::to_string(i - 2771));
                EXPECT_EQ(entry.pScript, nullptr) << name;
            } else {
                ASSERT_NE(entry.pScript, nullptr) << name;
                EXPECT_EQ(entry.pScript->id, 100000 + i) << name;
                EXPECT_EQ(entry.pScript->pName, entry.pName) << "one text for the entry and its record";
            }
        }
    }
    const char* const kRooms[] = {"init_room1", "init_room", "menu_room", "room_load", "main_room"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(std::string(vars.pVQLFuncs[940 + i].pName),
                  std::string("vql_Room_") + kRooms[i] + "_Create");
    }
    EXPECT_STREQ(vars.pVQLFuncs[945].pName, "vql_RoomCC_main_room_0_Create");
}

// The data tool binds code indices to these names: they must be the table's, in its order.
TEST(GameVarsTable, TheDataToolSeesTheTablesOwnNamesInOrder) {
    SLLVMVars vars = Filled();
    GameFunctionNames names = LinkedGameFunctionNames();
    ASSERT_EQ(names.count, vars.nZVCode);
    for (int i = 0; i < names.count; ++i) EXPECT_STREQ(names.names[i], vars.pVQLFuncs[i].pName) << i;
}
