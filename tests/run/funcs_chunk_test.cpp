// The function chunk of the load pass: names bind to builtins and scripts, their references in
// the bytecode take the index, the local-variable names are read, and a name that names nothing
// or a damaged block fails the load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/variable_registry.h"
#include "tests/run/game_data_fixture.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/script_chunks.h"

namespace {

using gamedata::CodeChunk;
using gamedata::GameDataWriter;

constexpr uint32_t kPush = gamedata::kPushInstruction;

// One empty body serves for each registration, since the tests look at the index a name resolves
// to and never call the function.
void F_Nothing(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}

// Puts a small, known builtin table under the file loader, so the indices written into the
// bytecode can be predicted.
class FuncsChunkTest : public GameDataTest {
protected:
    void SetUp() override {
        // The table is cleared before registering because the tests rely on registration order:
        // first_builtin takes index 0 and show_message index 1.
        FINALIZE_Code_Function();
        Function_Add("first_builtin", F_Nothing, 0, false);
        Function_Add("show_message", F_Nothing, 1, false);
        Function_Add("vql_Script_shadowed", F_Nothing, 1, false);  // a script of the same name wins
    }
    void TearDown() override {
        // The base teardown unloads the file first, and only then is the function table it was
        // bound to cleared.
        GameDataTest::TearDown();
        FINALIZE_Code_Function();
    }

    // Writes the chunks that come before FUNC and leaves the writer open, so the caller adds its
    // own FUNC and calls Finish. The returned chunk locates words inside the code entries.
    CodeChunk Begin(GameDataWriter& writer, uint8_t version) {
        gamedata::Gen8Header header;
        header.version = version;
        gamedata::WriteGen8(writer, header);
        gamedata::WriteScpt(writer, {{"vql_Script_a", 0}, {"vql_Script_shadowed", 1}});
        // Both entries hold two pushes, so the instructions are words 0 and 2 and their operands
        // words 1 and 3.
        return gamedata::WriteCode(writer, {{"a", {kPush, 0, kPush, 0}, -1}, {"b", {kPush, 0, kPush, 0}, -1}},
                                   version);
    }
};

TEST_F(FuncsChunkTest, NamesBindToBuiltinsAndScriptsAndTheirReferencesTakeTheIndex) {
    for (uint8_t version : {14, 15}) {
        SCOPED_TRACE(version);
        GameDataWriter writer;
        CodeChunk code = Begin(writer, version);
        // Version 15 patches the referenced word, older versions the word after it.
        size_t word = version >= 15 ? 1 : 0;
        // The operand is word 1 in both versions: 15 refers to word 1 itself, while 14 refers to
        // word 0 and patches 0 + 1. The expectations below therefore need no version branch.
        size_t patched = 1;
        std::vector<gamedata::FunctionRecord> functions(3);
        functions[0].name = "show_message";
        // A reference is a code entry and a word in it. These two run from entry "b" back to "a",
        // so the chain crosses entries and is not in file order.
        functions[0].references = {{1, word}, {0, word}};
        functions[1].name = "vql_Script_a";
        functions[1].references = {{0, word + 2}};
        functions[2].name = "vql_Script_shadowed";
        functions[2].references = {{1, word + 2}};
        gamedata::WriteFunc(writer, functions, {{"a", {{0, "i"}, {3, "j"}}}, {"b", {}}}, version, &code);
        LoadOutcome outcome = Load(writer.Finish());
        ASSERT_TRUE(outcome.loadPass) << outcome.error;
        EXPECT_EQ(code.WordIn(Loaded(), {1, patched}), 1u);
        EXPECT_EQ(code.WordIn(Loaded(), {0, patched}), 1u);
        // A script reference takes 100000 plus the script's index. vql_Script_shadowed is script 1
        // and gives 100001, although a builtin of that name is registered too.
        EXPECT_EQ(code.WordIn(Loaded(), {0, patched + 2}), 100000u);
        EXPECT_EQ(code.WordIn(Loaded(), {1, patched + 2}), 100001u);
        if (version < 15) continue;
        ASSERT_EQ(g_VariableRegistry.numFunctionsForLocalVars, 2);
        EXPECT_STREQ(g_VariableRegistry.localVariableNamesForFunctions[0].pName, "a");
        ASSERT_EQ(g_VariableRegistry.localVariableNamesForFunctions[0].count, 2);
        // Names are stored by their place in the list, not by the number written with them: "j"
        // carries 3 but is found at 1.
        EXPECT_STREQ(g_VariableRegistry.localVariableNamesForFunctions[0].ppNames[1], "j");
        EXPECT_EQ(g_VariableRegistry.localVariableNamesForFunctions[1].count, 0);
    }
}

TEST_F(FuncsChunkTest, ANameThatNamesNoFunctionFailsTheLoad) {
    GameDataWriter writer;
    Begin(writer, 15);
    std::vector<gamedata::FunctionRecord> functions(2);
    // The first record resolves, so the failure comes from the second name alone.
    functions[0].name = "show_message";
    functions[1].name = "no_such_function";
    gamedata::WriteFunc(writer, functions, {}, 15);
    LoadOutcome outcome = Load(writer.Finish());
    EXPECT_TRUE(outcome.headerPass);
    EXPECT_FALSE(outcome.loadPass);
    EXPECT_EQ(outcome.error, "Error on load\nUnable to find function no_such_function\n");
    // The start-up reports it as a script error with this text (damage is reported otherwise).
    EXPECT_TRUE(GameData_FailureIsScriptError());
}

// The record count, the references and the local-name block are checked.
TEST_F(FuncsChunkTest, DamagedChunksFailTheLoadWithAMessage) {
    struct Case {
        const char* what;
        std::vector<uint8_t> payload;
        // Only the start of the expected message.
        const char* error;
    };
    const Case cases[] = {
        {"more records than the chunk holds", {9, 0, 0, 0, 0, 0, 0, 0}, "FUNC: 9 elements of 12 bytes"},
        {"a local-name count beyond the block",
         {0, 0, 0, 0, 5, 0, 0, 0},
         "FUNC: the local variable names at"},
        {"a local name outside the file",
         {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0x0F},
         "FUNC: the local variable names at"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDataWriter writer;
        Begin(writer, 15);
        // The payload goes in as given, so its counts can disagree with its contents. In the first
        // case nine records of 12 bytes would need 108 bytes, and the payload has 8.
        writer.RawChunk("FUNC", c.payload);
        LoadOutcome outcome = Load(writer.Finish());
        EXPECT_FALSE(outcome.loadPass);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test that leaves the rest of the message open.
        EXPECT_EQ(outcome.error.rfind(c.error, 0), 0u) << outcome.error;
    }
    GameDataWriter writer;
    CodeChunk code = Begin(writer, 15);
    std::vector<gamedata::FunctionRecord> functions(1);
    functions[0].name = "show_message";
    functions[0].references = {{0, 1}};
    functions[0].rawCount = 2;  // the chain's second step leads out of the file
    gamedata::WriteFunc(writer, functions, {}, 15, &code);
    // The overwrite has to follow WriteFunc, which works on the same code chunk, and precede
    // Finish.
    code.blob->PatchU32(code.Position({0, 1}), 0x7FFFFFF0u);
    LoadOutcome outcome = Load(writer.Finish());
    // References are counted from 0, so reference 1 is the second step, reached through the
    // overwritten word.
    EXPECT_EQ(outcome.error.rfind("FUNC: reference 1 of \"show_message\" at offset", 0), 0u) << outcome.error;
}

}  // namespace
