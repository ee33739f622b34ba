// The game-data writer: references resolved to file offsets, pooled strings, alignment, the
// legal chunk order and raw chunks for malformed files.
#include "tools/gamedata_writer/game_data_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tools/gamedata_writer/list_chunks.h"

namespace {

using gamedata::GameDataWriter;

// Copies the bytes out, since an offset may be unaligned, as tpag + 1 is below. The offset is not
// checked against the file's size, and the word is read in the host's byte order.
uint32_t WordAt(const std::vector<uint8_t>& file, uint32_t offset) {
    uint32_t word;
    memcpy(&word, file.data() + offset, 4);
    return word;
}

// Reads up to the first zero byte, so it relies on the writer ending each text with one.
std::string TextAt(const std::vector<uint8_t>& file, uint32_t offset) {
    return reinterpret_cast<const char*>(file.data() + offset);
}

TEST(GameDataWriterTest, ChunksFollowTheLegalOrderAndReferencesResolve) {
    GameDataWriter writer;
    gamedata::Blob& textures = writer.Chunk("TXTR");
    gamedata::Blob& pages = writer.Chunk("TPAG");
    pages.U8(7);  // an odd size: the next chunk still starts on a 4-byte boundary
    // Taken after the single byte, so it refers to payload offset 1, which the test later expects
    // as tpag + 1.
    gamedata::Ref page = pages.Here();
    pages.U32(0x12345678);
    textures.RefTo(page);
    textures.RefTo(gamedata::Ref{});
    textures.RefTo(writer.String("name"));
    writer.Chunk("GEN8").U32(1);
    std::vector<uint8_t> file = writer.Finish();

    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "FORM");
    // The form's length leaves out its own tag and length word, 8 bytes together.
    EXPECT_EQ(WordAt(file, 4), file.size() - 8);
    uint32_t gen8 = *writer.PayloadOffset("GEN8");
    uint32_t tpag = *writer.PayloadOffset("TPAG");
    uint32_t txtr = *writer.PayloadOffset("TXTR");
    // The form's tag and length take bytes 0 to 7 and the chunk's own take 8 to 15, so the first
    // payload starts at 16.
    EXPECT_EQ(gen8, 16u);
    EXPECT_LT(gen8, tpag);  // the header first, the pages before the textures
    EXPECT_LT(tpag, txtr);
    // The length word sits just before the payload and counts the padding too.
    EXPECT_EQ(WordAt(file, tpag - 4), 8u);  // 5 bytes padded to 8
    EXPECT_EQ(txtr % 4, 0u);
    EXPECT_EQ(WordAt(file, txtr), tpag + 1);
    EXPECT_EQ(WordAt(file, WordAt(file, txtr)), 0x12345678u);
    // The default Ref, which points nowhere, is written as zero.
    EXPECT_EQ(WordAt(file, txtr + 4), 0u);
    EXPECT_EQ(TextAt(file, WordAt(file, txtr + 8)), "name");
}

TEST(GameDataWriterTest, StringsArePooledBehindTheStringList) {
    GameDataWriter writer;
    gamedata::WriteStrg(writer, {"a", "b", "a"});
    gamedata::Ref extra = writer.String("b");
    gamedata::Blob& features = writer.Chunk("FEAT");
    features.RefTo(extra);
    std::vector<uint8_t> file = writer.Finish();
    uint32_t strg = *writer.PayloadOffset("STRG");
    // The list is a count followed by one offset per entry, repeats included: "a" at +4, "b" at
    // +8, "a" at +12.
    EXPECT_EQ(WordAt(file, strg), 3u);
    EXPECT_EQ(WordAt(file, strg + 4), WordAt(file, strg + 12));  // one copy of "a"
    EXPECT_EQ(WordAt(file, strg + 8), WordAt(file, *writer.PayloadOffset("FEAT")));
    EXPECT_EQ(TextAt(file, WordAt(file, strg + 8)), "b");
    EXPECT_GT(WordAt(file, strg + 4), strg + 12);  // the texts follow the list
}

TEST(GameDataWriterTest, RawChunksKeepTheirBytesAndDeclaredLength) {
    GameDataWriter writer;
    // Without this the header chunk would not stay behind ZZZZ.
    writer.KeepInsertionOrder();
    writer.RawChunk("ZZZZ", {1, 2, 3}, 99);
    writer.Chunk("GEN8").U32(5);
    writer.SetFormTag("MROF");
    std::vector<uint8_t> file = writer.Finish();
    EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "MROF");
    EXPECT_EQ(std::string(file.begin() + 8, file.begin() + 12), "ZZZZ");
    EXPECT_EQ(WordAt(file, 12), 99u);
    EXPECT_EQ(file[16], 1);
    // The three raw bytes fill 16 to 18, so the next tag starts at 19, off the 4-byte boundary.
    EXPECT_EQ(std::string(file.begin() + 19, file.begin() + 23), "GEN8");  // not padded
    // A writer can be finished only once.
    EXPECT_THROW(writer.Finish(), std::logic_error);
}

}  // namespace
