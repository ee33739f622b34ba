// The game-data container: the chunk walk of both passes, the console line per chunk, unknown
// tags, and damaged files (every offset, count and length checked against the file).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runner/gamedata/game_data_file.h"
#include "runner/run/features_chunk.h"
#include "tests/run/game_data_fixture.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/list_chunks.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace {

using gamedata::GameDataWriter;

// Packs 32-bit words into raw chunk bytes. memcpy keeps the host's byte order, so the words match
// the file's little-endian numbers only on a little-endian host.
std::vector<uint8_t> Bytes(std::initializer_list<uint32_t> words) {
    std::vector<uint8_t> bytes(words.size() * 4);
    size_t i = 0;
    for (uint32_t word : words) memcpy(&bytes[4 * i++], &word, 4);
    return bytes;
}

// A small valid file with a chunk of each kind the container itself reads.
std::vector<uint8_t> SmallGame() {
    GameDataWriter writer;
    gamedata::Gen8Header header;
    header.roomOrder = {0, 1};
    gamedata::WriteGen8(writer, header);
    // The item's last field, 0, is the index of a texture record, so it relies on the one record
    // that WriteTxtr adds next.
    gamedata::WriteTpag(writer, {{0, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0}});
    gamedata::WriteTxtr(writer, {{0, 0, 8, 8, 0, false, {1, 2, 3, 4}}});
    gamedata::WriteFeat(writer, {"feature"});
    gamedata::WriteStrg(writer, {"one", "two"});
    return writer.Finish();
}

using GameDataFileTest = GameDataTest;

TEST_F(GameDataFileTest, FormHeaderAloneLoadsWithNoAssets) {
    GameDataWriter writer;
    std::vector<uint8_t> file = writer.Finish();
    // Just the FORM tag and its length word, 4 bytes each; the walk has no chunk to print.
    ASSERT_EQ(file.size(), 8u);
    LoadOutcome outcome = Load(file);
    EXPECT_TRUE(outcome.headerPass);
    EXPECT_TRUE(outcome.loadPass);
    EXPECT_EQ(CountOf(outcome.startup, "Process Chunk"), 0);
}

TEST_F(GameDataFileTest, PrintsOneLinePerChunkInFileOrder) {
    std::vector<uint8_t> file = SmallGame();
    LoadOutcome outcome = Load(file);
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    // One line for each of the five Write calls in SmallGame, so adding a chunk there changes this
    // count.
    EXPECT_EQ(CountOf(outcome.startup, "Process Chunk: "), 5);
    size_t gen8 = outcome.startup.find("Process Chunk: GEN8   ");
    size_t tpag = outcome.startup.find("Process Chunk: TPAG   ");
    size_t txtr = outcome.startup.find("Process Chunk: TXTR   ");
    size_t strg = outcome.startup.find("Process Chunk: STRG   ");
    // find returns npos, the largest size_t, for a missing line. A missing GEN8 line is caught
    // here; a missing TPAG or TXTR line makes the comparison that has it on the left fail.
    ASSERT_NE(gen8, std::string::npos);
    EXPECT_LT(gen8, tpag);
    EXPECT_LT(tpag, txtr);
    EXPECT_LT(txtr, strg);
    // The 8 bytes are the count word and one name offset; the text "feature" itself is stored
    // outside this chunk.
    EXPECT_NE(outcome.startup.find("Process Chunk: FEAT   8  (0.00MB)\n"), std::string::npos)
        << outcome.startup;
    EXPECT_NE(outcome.startup.find("initialise everything! "), std::string::npos);
}

TEST_F(GameDataFileTest, ZeroLengthUnknownChunkIsReportedButDoesNotFail) {
    GameDataWriter writer;
    writer.RawChunk("ZZZZ", {});
    LoadOutcome outcome = Load(writer.Finish());
    EXPECT_TRUE(outcome.loadPass);
    EXPECT_NE(outcome.startup.find("Process Chunk: ZZZZ   0  (0.00MB)\n"), std::string::npos);
    EXPECT_EQ(outcome.debug.find("unknown Chunk"), std::string::npos);
}

TEST_F(GameDataFileTest, UnknownChunkWithPayloadFailsTheLoadAfterTheWalk) {
    GameDataWriter writer;
    // ZZZZ has to stay ahead of FEAT, or finding FEAT below would not show that the walk went on
    // past the unknown tag.
    writer.KeepInsertionOrder();
    writer.RawChunk("ZZZZ", {1, 2, 3, 4});
    gamedata::WriteFeat(writer, {"after"});
    LoadOutcome outcome = Load(writer.Finish());
    EXPECT_TRUE(outcome.headerPass);
    EXPECT_FALSE(outcome.loadPass);
    EXPECT_EQ(outcome.error, "");  // not damaged: the tag is unknown
    // The log prints the tag a second time as a signed decimal: four bytes of 0x5A make
    // 1515870810.
    int32_t tag = static_cast<int32_t>(gamedata::TagWord("ZZZZ"));
    EXPECT_NE(outcome.debug.find("unknown Chunk ZZZZ:" + std::to_string(tag) + "\n"), std::string::npos);
    // The walk goes on past it.
    EXPECT_NE(outcome.startup.find("Process Chunk: FEAT"), std::string::npos);
    // The feature list was read even though the load as a whole is reported as failed.
    EXPECT_TRUE(IsFeatureEnabled("after"));
}

TEST_F(GameDataFileTest, KnownChunksWithoutReadersAreKeptNotRejected) {
    GameDataWriter writer;
    for (const char* tag : {"SPRT", "OBJT", "ROOM", "SOND", "AUDO", "BGND", "PATH", "FONT", "TMLN", "SHDR",
                            "EMBI", "SEQN", "ACRV", "TAGS", "EXTN", "DAFL", "HELP", "RASP", "PSPS", "STAT"}) {
        // The sequence and curve chunks begin with a word before their count.
        bool wordFirst = std::string(tag) == "SEQN" || std::string(tag) == "ACRV";
        // All-zero payloads read as empty lists: 4 bytes hold a count of 0, and 8 bytes hold the
        // leading word and then the count.
        writer.RawChunk(tag, std::vector<uint8_t>(wordFirst ? 8 : 4, 0));
    }
    LoadOutcome outcome = Load(writer.Finish());
    EXPECT_TRUE(outcome.loadPass) << outcome.debug;
    EXPECT_EQ(outcome.debug.find("unknown Chunk"), std::string::npos);
}

TEST_F(GameDataFileTest, NineSliceChunkIsReportedAndNotRead) {
    GameDataWriter writer;
    // Read as a list, these bytes would give a count of 0x09090909, far more than the chunk holds,
    // so a passing load shows that the payload was left alone.
    writer.RawChunk("NINE", {9, 9, 9, 9});
    LoadOutcome outcome = Load(writer.Finish());
    EXPECT_TRUE(outcome.loadPass);
    EXPECT_NE(outcome.debug.find("Nine-slice resource type not handled yet\n"), std::string::npos);
}

// A damaged file fails with a message that says what is wrong, in either pass.
TEST_F(GameDataFileTest, DamagedFilesFailWithClearMessages) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::string message;
    };
    // Builds a file from raw chunks in exactly the order added, because the messages below quote
    // absolute offsets. The first chunk header is at 8 and its payload at 16.
    auto withChunks = [](auto add) {
        GameDataWriter writer;
        writer.KeepInsertionOrder();
        add(writer);
        return writer.Finish();
    };
    // A chunk header takes 8 bytes, and only the 4 of the tag are present. The FORM length of 0
    // does not end the walk early: the expected message measures against the real size of 12.
    std::vector<uint8_t> truncatedHeader = {'F', 'O', 'R', 'M', 0, 0, 0, 0, 'G', 'E', 'N', '8'};
    std::vector<Case> cases = {
        {"chunk header cut", truncatedHeader,
         "the chunk header at offset 8 runs past the end of the file (12 bytes)"},
        {"payload past the end", withChunks([](GameDataWriter& w) {
             // The third argument overrides the length written in the chunk header: it claims 100
             // bytes, while the file ends after 8 + 8 + 4 = 20.
             w.RawChunk("FEAT", {0, 0, 0, 0}, 100);
         }),
         "chunk \"FEAT\" at offset 8: its 100 bytes run past the end of the file (20 bytes)"},
        {"unaligned chunk", withChunks([](GameDataWriter& w) {
             // Five payload bytes put the next chunk at 8 + 8 + 5 = 21. The second chunk is needed
             // because the check concerns where a chunk starts.
             w.RawChunk("DAFL", {1, 2, 3, 4, 5});
             w.RawChunk("DAFL", {0, 0, 0, 0});
         }),
         "the chunk at offset 21 is not aligned to 4 bytes"},
        {"list count larger than the chunk", withChunks([](GameDataWriter& w) {
             w.RawChunk("FEAT", Bytes({1000, 0}));
         }),
         "FEAT: 1000 elements of 4 bytes do not fit in the 4 bytes after the count"},
        {"name offset outside the file", withChunks([](GameDataWriter& w) {
             w.RawChunk("FEAT", Bytes({1, 0x10000}));
         }),
         "FEAT: the text at offset 65536 lies outside the file (24 bytes)"},
        {"text without an end", withChunks([](GameDataWriter& w) {
             // The offset 24 is that of the third word, four letters that run up to the end of the
             // file at 28 with no zero byte.
             w.RawChunk("FEAT", Bytes({1, 24, 0x41414141}));
         }),
         "FEAT: the text at offset 24 has no end inside the file"},
        {"string list in the header pass", withChunks([](GameDataWriter& w) {
             // The first offset, 16, points at the count word, whose bytes 2, 0 pass as a short
             // text, so the failure comes from the second entry.
             w.RawChunk("STRG", Bytes({2, 16, 0xFFFFFF00}));
         }),
         "STRG: the text at offset 4294967040 lies outside the file (28 bytes)"},
        {"header shorter than its fields", withChunks([](GameDataWriter& w) {
             w.RawChunk("GEN8", {0, 14, 0, 0});
         }),
         "GEN8: position 8 lies past the end of its 4 bytes"},
        {"texture record outside the file", withChunks([](GameDataWriter& w) {
             w.RawChunk("TXTR", Bytes({1, 4000}));
         }),
         "TXTR record: 28 bytes at offset 4000 lie outside the file (24 bytes)"},
        {"texture data outside the file", withChunks([](GameDataWriter& w) {
             // The record at 24 is itself complete, 28 bytes up to the end at 52. Its data length
             // of 64 and data offset of 40 would reach 104.
             w.RawChunk("TXTR", Bytes({1, 24, 0, 0, 64, 8, 8, 0, 40}));
         }),
         "TXTR record: 64 bytes at offset 40 lie outside the file (52 bytes)"},
        {"texture-page item outside the file", withChunks([](GameDataWriter& w) {
             // The item would span 30 to 52, but the file ends at 36, after the empty TXTR chunk.
             w.RawChunk("TPAG", Bytes({1, 30}));
             w.RawChunk("TXTR", Bytes({0}));
         }),
         "TPAG item: 22 bytes at offset 30 lie outside the file (36 bytes)"},
    };
    for (const Case& c : cases) {
        LoadOutcome outcome = Load(c.file);
        // Damage may be found in either pass, so only the two together must not succeed.
        EXPECT_FALSE(outcome.headerPass && outcome.loadPass) << c.name;
        EXPECT_EQ(outcome.error, c.message) << c.name;
        EXPECT_FALSE(GameData_FailureIsScriptError()) << c.name;  // damage, shown as a load failure
    }
}

// Every prefix of a valid file and every single-byte corruption of it loads or fails
// cleanly; the copy is sized exactly, so a read past its end stops the test.
TEST_F(GameDataFileTest, TruncatedAndCorruptedFilesNeverReadOutOfBounds) {
    std::vector<uint8_t> file = SmallGame();
    // A flipped tag byte can turn a known chunk into an unknown one, which fails with an empty
    // error text; the debug log is then the only sign, hence the third condition.
    auto clean = [](const LoadOutcome& outcome) {
        return (outcome.headerPass && outcome.loadPass) || !outcome.error.empty() ||
               outcome.debug.find("unknown Chunk") != std::string::npos;
    };
    // Runs from the empty file up to and including the whole one.
    for (size_t length = 0; length <= file.size(); ++length) {
        std::vector<uint8_t> prefix(file.begin(), file.begin() + static_cast<ptrdiff_t>(length));
        EXPECT_TRUE(clean(Load(prefix))) << "prefix of " << length << " bytes";
    }
    for (size_t at = 0; at < file.size(); ++at) {
        // The flips change the lowest bit, the highest bit, or all eight. In the top byte of a
        // word, 0x80 turns a small count negative or a small offset huge.
        for (uint8_t flip : {0x01, 0x80, 0xFF}) {
            std::vector<uint8_t> damaged = file;
            damaged[at] ^= flip;
            EXPECT_TRUE(clean(Load(damaged))) << "byte " << at << " flipped by " << int(flip);
        }
    }
}

TEST(GameDataReaderTest, ReadsPastItsRangeGiveZeroAndKeepTheFirstFailure) {
    std::vector<uint8_t> bytes = Bytes({7, 8});
    GameDataFile file(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // The error text is shared state that outlives a reader, so each of these tests clears it
    // before and after.
    GameData_ClearError();
    // The range is shorter than the 8-byte file, so the second U32 would fit the file and must be
    // refused because of the range alone.
    GameDataReader reader(file, 0, 6, "range");
    EXPECT_EQ(reader.U32(), 7u);
    EXPECT_EQ(reader.U32(), 0u);  // 4 bytes at 4 of a 6-byte range
    EXPECT_FALSE(reader.ok());
    // Two bytes at 4 would still fit the range and would read as 8, so the 0 shows that a failed
    // reader stops reading. The message below is still that of the first failure.
    EXPECT_EQ(reader.U16(), 0u);  // stays failed
    EXPECT_STREQ(GameData_Error(), "range: 4 bytes at 4 run past the end of its 6 bytes");
    GameData_ClearError();
    EXPECT_FALSE(GameData_Failed());
}

TEST(GameDataReaderTest, NegativeCountsAreEmptyAndRangesOutsideTheFileFail) {
    std::vector<uint8_t> bytes = Bytes({0xFFFFFFFF, 0});
    GameDataFile file(bytes.data(), static_cast<uint32_t>(bytes.size()));
    GameData_ClearError();
    GameDataReader counts(file, 0, 8, "list");
    // The count word is -1 when taken as signed. It gives an empty list and leaves the reader
    // usable, unlike a count too large for its chunk.
    EXPECT_EQ(counts.Count(4), 0u);
    EXPECT_TRUE(counts.ok());

    // In 32 bits, 4 + 0xFFFFFFFF wraps round to 3, which would seem to lie inside the 8 bytes. The
    // range is refused on construction, before any read.
    GameDataReader outside(file, 4, 0xFFFFFFFF, "huge");
    EXPECT_FALSE(outside.ok());
    EXPECT_STREQ(GameData_Error(), "huge: 4294967295 bytes at offset 4 lie outside the file (8 bytes)");
    GameData_ClearError();
}

}  // namespace
