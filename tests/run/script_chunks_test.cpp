// The script chunks of the load pass and the script table they fill: names, empty entries, the
// look-ups by name and id, the constructor flag, and the global and game-end lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/script_chunks.h"
#include "runner/core/scripts.h"
#include "tests/run/game_data_fixture.h"
#include "tools/gamedata_writer/script_chunks.h"

namespace {

using gamedata::GameDataWriter;

using ScriptChunksTest = GameDataTest;

// The scripts' ids are their table positions plus 100000, so the five entries below answer to
// 100000 to 100004. An entry without a name keeps its position, which is why "vql_Script_b" is
// script 2 and not 1.
TEST_F(ScriptChunksTest, ScriptsAreFoundByNameAndId) {
    GameDataWriter writer;
    // The second field is the code index. In 0x80000003 the top bit marks a constructor and the
    // rest is code index 3, which CodeIndex() returns without the flag.
    gamedata::WriteScpt(writer, {{"vql_Script_a", 1},
                                 {"", 0, true},
                                 {"vql_Script_b", 0x80000003u},
                                 {"vql_Script_a", 5},
                                 {"plain", 2}});
    LoadOutcome outcome = Load(writer.Finish());
    ASSERT_TRUE(outcome.loadPass) << outcome.error;

    ASSERT_EQ(Script_Number(), 5);
    EXPECT_EQ(Script_Data(1), nullptr);
    EXPECT_EQ(g_Scripts.Script_Main_names[1], nullptr);
    EXPECT_EQ(Script_Data(5), nullptr);
    EXPECT_EQ(Script_Data(-1), nullptr);
    ASSERT_NE(Script_Data(2), nullptr);
    EXPECT_STREQ(Script_Data(2)->s_name, "vql_Script_b");
    EXPECT_EQ(Script_Data(2)->Index(), 2);
    EXPECT_EQ(Script_Data(2)->CodeIndex(), 3);
    EXPECT_TRUE(Script_Data(2)->s_index & SCRIPT_INDEX_FLAG);  // a constructor
    EXPECT_FALSE(Script_Data(0)->s_index & SCRIPT_INDEX_FLAG);
    EXPECT_EQ(Script_Data(2)->s_pFunc, nullptr);  // bound when the game is prepared

    // Two scripts of one name: the later is found.
    EXPECT_EQ(Script_Find("vql_Script_a"), 3);
    // Script_Find wants the full stored name, while Script_Find_Id below also takes the name
    // without its "vql_Script_" prefix. "a" therefore gives -1 here and 100003 there, the later of
    // the two scripts of that name.
    EXPECT_EQ(Script_Find("a"), -1);
    EXPECT_EQ(Script_Find(nullptr), -1);
    EXPECT_EQ(Script_Find_Id("a"), 100003);
    EXPECT_EQ(Script_Find_Id("vql_Script_a"), 100003);
    EXPECT_EQ(Script_Find_Id("plain"), 100004);
    EXPECT_EQ(Script_Find_Id("missing"), -1);
    int32_t id = 0;
    EXPECT_TRUE(Code_Function_Find("vql_Script_b", &id));
    EXPECT_EQ(id, 100002);

    // Both forms of number are accepted, 100002 as an id and 4 as a plain position. The prefix is
    // dropped from the answer, and the empty entry (100001) reads like one past the end (100005).
    EXPECT_STREQ(Script_Id_Name(100002), "b");
    EXPECT_STREQ(Script_Id_Name(4), "plain");
    EXPECT_STREQ(Script_Id_Name(100001), "<undefined>");
    EXPECT_STREQ(Script_Id_Name(100005), "<undefined>");
    EXPECT_TRUE(Script_Exists(100002));
    EXPECT_TRUE(Script_Exists(0));
    EXPECT_FALSE(Script_Exists(100001));
    EXPECT_FALSE(Script_Exists(100009));
}

TEST_F(ScriptChunksTest, GlobalAndGameEndListsKeepTheirOrder) {
    GameDataWriter writer;
    gamedata::WriteGlob(writer, {5, 1, 3});
    gamedata::WriteGmen(writer, {2});
    ASSERT_TRUE(Load(writer.Finish()).loadPass);
    ASSERT_EQ(g_GlobalScriptList.count, 3);
    // The indices are compared in file order, 5, 1, 3: a loader that sorted them would fail here.
    EXPECT_EQ(std::vector<uint32_t>(g_GlobalScriptList.indices, g_GlobalScriptList.indices + 3),
              (std::vector<uint32_t>{5, 1, 3}));
    ASSERT_EQ(g_GameEndScriptList.count, 1);
    EXPECT_EQ(g_GameEndScriptList.indices[0], 2u);
    Unload();
    EXPECT_EQ(g_GlobalScriptList.count, 0);
    EXPECT_EQ(Script_Number(), 0);
}

// Counts and record offsets are checked against the file.
TEST_F(ScriptChunksTest, DamagedChunksFailTheLoadWithAMessage) {
    struct Case {
        const char* tag;
        std::vector<uint8_t> payload;
        const char* error;
    };
    // The first four payload bytes are a little-endian count. SCPT claims 3 elements, 12 bytes,
    // with 4 left. The second record offset, 0xFFFFFFF0, is 4294967280, far past the end of the
    // file. Offset 8 does lie in the file but holds the letters "SCPT", which read as a text
    // offset give 1414546259.
    const Case cases[] = {
        {"SCPT", {3, 0, 0, 0, 0, 0, 0, 0}, "SCPT: 3 elements of 4 bytes"},
        {"SCPT", {1, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0xFF}, "SCPT record: 8 bytes at offset 4294967280"},
        {"SCPT", {1, 0, 0, 0, 8, 0, 0, 0}, "SCPT record: the text at offset 1414546259"},  // the tag
        {"GLOB", {2, 0, 0, 0, 0, 0, 0, 0}, "GLOB: 2 elements of 4 bytes"},
        {"GMEN", {0xFF, 0xFF, 0xFF, 0x7F}, "GMEN: 2147483647 elements of 4 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        GameDataWriter writer;
        writer.RawChunk(c.tag, c.payload);
        LoadOutcome outcome = Load(writer.Finish());
        EXPECT_FALSE(outcome.loadPass);
        // Only the start of the message is compared, so the loader may add details after it.
        EXPECT_EQ(outcome.error.rfind(c.error, 0), 0u) << outcome.error;
    }
}

}  // namespace
