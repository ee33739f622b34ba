// The code chunk of the load pass: operand sizes, the conversion of older instructions, and the
// check that every entry's bytecode lies inside the file.
#include "runner/run/code_chunk.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/run/game_data_fixture.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"

namespace {

using gamedata::CodeChunk;
using gamedata::GameDataWriter;

TEST(CodeChunkTest, OperandSizesFollowTheLowFourBitsOfTheType) {
    struct Case {
        int32_t type;
        int32_t size;
    };
    const Case cases[] = {{0, 8}, {1, 4}, {2, 4},  {3, 8},    {4, 4},   {5, 4},
                          {6, 4}, {7, 0}, {15, 0}, {0x13, 8}, {0xF6, 4}};
    for (const Case& c : cases) EXPECT_EQ(ParamSize(c.type), c.size) << c.type;
}

TEST(CodeChunkTest, OlderInstructionsTakeTheCurrentOpcodes) {
    struct Case {
        uint32_t old;
        uint32_t converted;
    };
    const Case cases[] = {
        {0x00000000u, 0x00000000u}, {0x01ABCDEFu, 0x05ABCDEFu},  // opcode 1 becomes 5; bits 0 to 23 stay
        {0x4105FFFFu, 0x4505FFFFu},                              // bits 29 to 31 stay
        {0x10000000u, 0x14000000u}, {0x11000000u, 0x15000100u},  // a comparison: 21, its kind in bits 8 to 15
        {0x16123456u, 0x15120656u}, {0x17000000u, 0x16000000u},
        {0x1E000000u, 0x1D000000u}, {0x1F000000u, 0x1F000000u},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Code_ConvertOlderInstruction(c.old), c.converted) << std::hex << c.old;
}

using CodeLoadTest = GameDataTest;

TEST_F(CodeLoadTest, OlderBytecodeIsConvertedInPlaceAndOperandsAreSkipped) {
    GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = 14;
    gamedata::WriteGen8(writer, header);
    // An instruction with an 8-byte operand that looks like instructions, then a comparison.
    CodeChunk code =
        gamedata::WriteCode(writer, {{"a", {0x41000000u, 0x01000000u, 0x01000000u, 0x12000000u}, -1}}, 14);
    ASSERT_TRUE(Load(writer.Finish()).loadPass);
    EXPECT_EQ(code.WordIn(Loaded(), {0, 0}), 0x45000000u);
    EXPECT_EQ(code.WordIn(Loaded(), {0, 1}), 0x01000000u);
    EXPECT_EQ(code.WordIn(Loaded(), {0, 2}), 0x01000000u);
    EXPECT_EQ(code.WordIn(Loaded(), {0, 3}), 0x15000200u);
}

TEST_F(CodeLoadTest, CurrentBytecodeIsLeftAsItIs) {
    GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = 15;
    gamedata::WriteGen8(writer, header);
    CodeChunk code = gamedata::WriteCode(writer, {{"a", {0x01000000u}, -1}, {"inner", {}, 0}}, 15);
    ASSERT_TRUE(Load(writer.Finish()).loadPass);
    EXPECT_EQ(code.WordIn(Loaded(), {0, 0}), 0x01000000u);
}

// An entry, or its bytecode, outside the file fails the load; an entry that shares
// another's bytecode is not looked at.
TEST_F(CodeLoadTest, BytecodeOutsideTheFileFailsTheLoad) {
    struct Case {
        const char* what;
        uint8_t version;
        std::vector<uint32_t> entry;  // the entry record, at the end of the chunk
        const char* error;
    };
    const Case cases[] = {
        {"a long length",
         15,
         {0, 0x7FFFFFF0u, 0, 0, 0},
         "CODE: the 2147483632 bytes of bytecode of the entry"},
        {"a distance before the file", 15, {0, 4, 0, 0x80000000u, 0}, "CODE: the bytecode of the entry at"},
        {"a shared entry is skipped", 15, {0, 0x7FFFFFF0u, 0, 0, 1}, ""},
        {"an older entry's length", 14, {0, 64}, "CODE: the 64 bytes of bytecode of the entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDataWriter writer;
        gamedata::Gen8Header header;
        header.version = c.version;
        gamedata::WriteGen8(writer, header);
        gamedata::Blob& chunk = writer.Chunk("CODE");
        chunk.U32(1);
        uint32_t slot = chunk.RefTo(gamedata::Ref{});
        chunk.SetRef(slot, chunk.Here());
        for (uint32_t word : c.entry) chunk.U32(word);
        LoadOutcome outcome = Load(writer.Finish());
        EXPECT_EQ(outcome.loadPass, c.error[0] == 0);
        EXPECT_EQ(outcome.error.rfind(c.error, 0), 0u) << outcome.error;
    }
    GameDataWriter writer;
    gamedata::Blob& chunk = writer.Chunk("CODE");
    chunk.U32(1);
    chunk.U32(0xFFFFFFF0u);  // the entry itself lies outside
    LoadOutcome outcome = Load(writer.Finish());
    EXPECT_EQ(outcome.error.rfind("CODE entry: 8 bytes at offset 4294967280", 0), 0u) << outcome.error;
}

}  // namespace
