// The variable chunk of the header pass: names take their slots, the chains of references in
// the bytecode take the slot, and damaged counts or references fail the pass with a message.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runner/core/object_base.h"
#include "runner/core/variable_registry.h"
#include "runner/run/vars_chunk.h"
#include "runner/run/vars_table_binding.h"
#include "tests/run/game_data_fixture.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"

namespace {

using gamedata::CodeChunk;
using gamedata::GameDataWriter;

constexpr uint32_t kPush = gamedata::kPushInstruction;

class VarsChunkTest : public GameDataTest {
protected:
    // A header of the version and two code entries of three instructions with operands.
    CodeChunk Begin(GameDataWriter& writer, uint8_t version, uint32_t operandBits = 0) {
        gamedata::Gen8Header header;
        header.version = version;
        gamedata::WriteGen8(writer, header);
        std::vector<gamedata::CodeEntry> entries = {{"a", {kPush, operandBits, kPush, 0, kPush, 0}, -1},
                                                    {"b", {kPush, operandBits, kPush, 0}, -1}};
        return gamedata::WriteCode(writer, entries, version);
    }
};

TEST_F(VarsChunkTest, NamesTakeSlotsAndEveryReferenceInTheirChainTakesTheSlot) {
    for (uint8_t version : {14, 15}) {
        SCOPED_TRACE(version);
        GameDataWriter writer;
        CodeChunk code = Begin(writer, version, 0xE0000000u);
        gamedata::VariableChunk chunk{1, 3, 2, {}};
        chunk.records.resize(3);
        chunk.records[0].name = "alpha";
        // Forward to the second entry, then back into the first.
        chunk.records[0].references = {{0, 0}, {1, 0}, {0, 2}};
        chunk.records[1].name = "beta";
        chunk.records[1].references = {{1, 2}};
        chunk.records[2].name = "gamma";
        gamedata::WriteVari(writer, chunk, version, &code);
        LoadOutcome outcome = Load(writer.Finish());
        ASSERT_TRUE(outcome.loadPass) << outcome.error;
        EXPECT_NE(outcome.startup.find("VARI_Load()\n"), std::string::npos);

        int alpha =
            version >= 15 ? Code_Variable_Find_Slot_From_Name(nullptr, "alpha") : Code_Variable_Find("alpha");
        int beta =
            version >= 15 ? Code_Variable_Find_Slot_From_Name(nullptr, "beta") : Code_Variable_Find("beta");
        EXPECT_EQ(alpha, VARIABLE_ID_BASE + 0);
        EXPECT_EQ(beta, VARIABLE_ID_BASE + 1);
        // The top five bits of a patched word stay: the operand's, and below them the sign of
        // the distance the word held (a backward one sets it).
        uint32_t backward = version >= 15 ? 0x08000000u : 0x18000000u;
        EXPECT_EQ(code.WordIn(Loaded(), {0, 1}), 0xE0000000u | VARIABLE_ID_BASE);
        EXPECT_EQ(code.WordIn(Loaded(), {1, 1}), 0xE0000000u | backward | VARIABLE_ID_BASE);
        EXPECT_EQ(code.WordIn(Loaded(), {0, 3}), static_cast<uint32_t>(VARIABLE_ID_BASE));
        EXPECT_EQ(code.WordIn(Loaded(), {1, 3}), static_cast<uint32_t>(VARIABLE_ID_BASE + 1));
        EXPECT_EQ(code.WordIn(Loaded(), {0, 5}), 0u);  // referenced by nothing
        if (version >= 15) {
            EXPECT_EQ(g_GlobalVariables.globalVariables, 1);
            EXPECT_EQ(g_ObjectBase.instanceVariables, 3);
        }
    }
}

// The header's counts size the tables whether or not every counted variable has a record, up to
// the runner's limit.
TEST_F(VarsChunkTest, CountsBeyondTheRecordsSizeTheTables) {
    const struct {
        int32_t globals;
        int32_t instances;
    } cases[] = {{5, 1}, {40, 300}, {kMostCountedVariables, kMostCountedVariables}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.globals << " globals, " << c.instances << " instance variables");
        GameDataWriter writer;
        Begin(writer, 15);
        gamedata::VariableChunk chunk{c.globals, c.instances, 0, {}};
        chunk.records.resize(1);
        chunk.records[0].name = "only";
        gamedata::WriteVari(writer, chunk, 15);
        LoadOutcome outcome = Load(writer.Finish());
        ASSERT_TRUE(outcome.loadPass) << outcome.error;
        EXPECT_EQ(g_GlobalVariables.globalVariables, c.globals);
        EXPECT_EQ(g_ObjectBase.instanceVariables, c.instances);
    }
}

TEST_F(VarsChunkTest, NoInstanceVariablesCountAsTwo) {
    GameDataWriter writer;
    Begin(writer, 15);
    gamedata::VariableChunk chunk{0, 0, 0, {}};
    chunk.records.resize(1);
    chunk.records[0].name = "only";
    gamedata::WriteVari(writer, chunk, 15);
    ASSERT_TRUE(Load(writer.Finish()).loadPass);
    EXPECT_EQ(g_ObjectBase.instanceVariables, 2);
}

TEST_F(VarsChunkTest, AChunkTooShortForAVariableLeavesNoNames) {
    GameDataWriter writer;
    Begin(writer, 15);
    writer.RawChunk("VARI", std::vector<uint8_t>(28, 0));
    Code_Variable_Find_Set("left_over", 0, 0);
    LoadOutcome outcome = Load(writer.Finish(), /*fresh=*/false);
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    EXPECT_EQ(Code_Variable_Find_Slot_From_Name(nullptr, "left_over"), -1);
}

// Counts, references and reference counts are checked against the file.
TEST_F(VarsChunkTest, DamagedChunksFailThePassWithAMessage) {
    struct Case {
        const char* what;
        int32_t globals;
        int32_t instances;
        std::optional<uint32_t> rawCount;
        std::optional<uint32_t> rawFirst;
        const char* error;  // the start of the message
    };
    const Case cases[] = {
        {"more globals than the runner holds",
         kMostCountedVariables + 1,
         1,
         {},
         {},
         "VARI: 100001 global and 1 instance variables counted, but the runner holds 0 to 100000 of each"},
        {"more instance variables than the runner holds",
         0,
         INT32_MAX,
         {},
         {},
         "VARI: 0 global and 2147483647 instance variables counted"},
        {"a negative count", -1, 1, {}, {}, "VARI: -1 global and 1 instance variables counted"},
        {"a reference outside the file", 0, 1, 1u, 0xFFFFFF00u,
         "VARI: reference 0 of \"alpha\" at offset 4294967040"},
        {"a chain that leaves the file", 0, 1, 3u, {}, "VARI: reference 1 of \"alpha\" at offset"},
        {"more references than words", 0, 1, 0x7FFFFFFFu, {}, "VARI: \"alpha\" has 2147483647 references"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDataWriter writer;
        CodeChunk code = Begin(writer, 15);
        gamedata::VariableChunk chunk{c.globals, c.instances, 0, {}};
        chunk.records.resize(1);
        chunk.records[0].name = "alpha";
        chunk.records[0].rawCount = c.rawCount;
        chunk.records[0].rawFirst = c.rawFirst;
        // The last reference's distance leads far away.
        chunk.records[0].references = {{1, 0}};
        gamedata::WriteVari(writer, chunk, 15, &code);
        code.blob->PatchU32(code.Position({1, 1}), 0x07000000u);
        LoadOutcome outcome = Load(writer.Finish());
        EXPECT_FALSE(outcome.headerPass);
        EXPECT_EQ(outcome.error.rfind(c.error, 0), 0u) << outcome.error;
    }
}

}  // namespace
