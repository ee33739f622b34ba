// The debug-information file: its tables, its inner length check and damaged files.
#include "runner/run/debug_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runner/core/ref_string.h"
#include "runner/gamedata/game_data_file.h"
#include "tests/run/game_data_fixture.h"
#include "tools/gamedata_writer/game_data_writer.h"

namespace {

using gamedata::GameDataWriter;

// Hands a copy of the file to the reader, which takes ownership.
bool LoadCopy(const std::vector<uint8_t>& file, std::string* startup = nullptr) {
    // The block must come from ZVAlloc because the vector keeps its own storage. Nothing here
    // frees it, whether the load succeeds or fails.
    auto* buffer = static_cast<uint8_t*>(ZVAlloc(file.size()));
    memcpy(buffer, file.data(), file.size());
    // Alive while the load runs so the console output lands in it; the text is copied out before
    // it goes.
    ConsoleRecording consoles;
    bool ok = LoadDebugInfo(buffer, static_cast<uint32_t>(file.size()));
    if (startup != nullptr) *startup = consoles.startup.text;
    return ok;
}

class DebugInfoTest : public ::testing::Test {
protected:
    // The tables and the error text are global. Without this, the checks that nothing was kept
    // could see an earlier test's data.
    void TearDown() override {
        Debug_ClearInfo();
        GameData_ClearError();
    }
};

// Debug records "r0" and "r1"; entries 0..3 name records 1, 0, 5 (none) and -1 (none).
std::vector<uint8_t> DebugFile(uint32_t recordOverride = 0) {
    GameDataWriter writer;
    gamedata::Blob& table = writer.Chunk("DBGI");
    gamedata::Blob& records = writer.Chunk("DAFL");
    gamedata::Ref r0 = records.Here();
    records.Text("r0");
    gamedata::Ref r1 = records.Here();
    records.Text("r1");
    // A count comes first, then that many signed record indices. Code 0 therefore leads to entry 1
    // and from there to record "r1".
    table.U32(4);
    for (int32_t index : {1, 0, 5, -1}) table.S32(index);
    // Three records are declared, so index 5 lies beyond them. The third has offset 0.
    table.U32(3);
    table.RefTo(r0);
    // A nonzero override is written as a plain number where r1's offset belongs; 0 keeps the real
    // reference.
    if (recordOverride != 0) {
        table.U32(recordOverride);
    } else {
        table.RefTo(r1);
    }
    table.U32(0);
    gamedata::Blob& names = writer.Chunk("INST");
    names.U32(2);
    names.RefTo(writer.String("inst_a"));
    names.RefTo(writer.String("inst_b"));
    writer.RawChunk("SCPT", {1, 2, 3, 4});
    return writer.Finish();
}

TEST_F(DebugInfoTest, RecordsAreFoundByCodeIndex) {
    std::string startup;
    ASSERT_TRUE(LoadCopy(DebugFile(), &startup));
    EXPECT_NE(startup.find("Process Chunk: DBGI   "), std::string::npos);
    ASSERT_NE(GetDebugInfo(0), nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(GetDebugInfo(0)), "r1");
    EXPECT_STREQ(reinterpret_cast<const char*>(GetDebugInfo(1)), "r0");
    EXPECT_EQ(GetDebugInfo(2), nullptr);   // index outside the record table
    EXPECT_EQ(GetDebugInfo(3), nullptr);   // negative index
    EXPECT_EQ(GetDebugInfo(4), nullptr);   // past the entries
    EXPECT_EQ(GetDebugInfo(-1), nullptr);  // before them
    ASSERT_EQ(g_DebugInfo.debugInstanceNameCount, 2);
    EXPECT_STREQ(g_DebugInfo.ppDebugInstanceNames[1], "inst_b");
    ASSERT_NE(g_DebugInfo.debugScripts, nullptr);
    EXPECT_EQ(g_DebugInfo.debugScripts[0], 1);
}

TEST_F(DebugInfoTest, FileWhoseInnerLengthDiffersIsIgnored) {
    std::vector<uint8_t> file = DebugFile();
    // One flipped bit makes the stored length disagree with the buffer's size. The load still
    // reports success but keeps no tables.
    file[4] ^= 1;
    EXPECT_TRUE(LoadCopy(file));
    EXPECT_EQ(GetDebugInfo(0), nullptr);
    EXPECT_EQ(g_DebugInfo.debugFile, nullptr);
}

TEST_F(DebugInfoTest, DamagedFileFailsAndKeepsNothing) {
    // 0x7FFFFFF0 is 2147483632, the offset the message must name, in record 1.
    EXPECT_FALSE(LoadCopy(DebugFile(0x7FFFFFF0)));
    EXPECT_NE(std::string(GameData_Error()).find("DBGI: record 1 at offset 2147483632 lies outside the file"),
              std::string::npos)
        << GameData_Error();
    // Code 1 names the undamaged record 0, yet it is gone too: one bad record drops the whole
    // file.
    EXPECT_EQ(GetDebugInfo(1), nullptr);
    EXPECT_EQ(g_DebugInfo.debugFile, nullptr);
}

}  // namespace
