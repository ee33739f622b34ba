// The background chunk read through the load pass: flags, the page entry and the size it gives,
// empty slots, the tileset read only for record version 2 and the new runtime, and damaged
// records and frame tables refused with a message.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runner/sprite/backgrounds.h"
#include "tests/run/game_data_fixture.h"
#include "tools/gamedata_writer/background_chunk.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace {

using gamedata::BackgroundRecord;

// Builds a complete data file in memory: the header with the given generation, one page entry (24
// x 8 on the page, 30 x 10 untrimmed) and the background chunk. A record gets the page entry only
// if its name is "withEntry", since the entry's reference exists only once WriteTpag has run. With
// payload given, it receives the file offset of the chunk's contents, so that a test can overwrite
// single words there.
std::vector<uint8_t> BackgroundFile(std::vector<BackgroundRecord> backgrounds, uint32_t generation = 2,
                                    uint32_t* payload = nullptr) {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.generation = generation;
    gamedata::WriteGen8(writer, header);
    std::vector<gamedata::Ref> items = gamedata::WriteTpag(writer, {{0, 0, 24, 8, 0, 0, 24, 8, 30, 10, 0}});
    for (BackgroundRecord& background : backgrounds)
        if (background.name == "withEntry") background.pageItem = items[0];
    gamedata::WriteBgnd(writer, backgrounds);
    std::vector<uint8_t> file = writer.Finish();
    if (payload != nullptr) *payload = *writer.PayloadOffset("BGND");
    return file;
}

// The frame table holds 100, 101, 102 and so on, so a value read back tells which entry it came
// from: 103 is entry 3.
BackgroundRecord Tileset(const char* name, int32_t tiles, int32_t frames) {
    BackgroundRecord background;
    background.name = name;
    background.tileWidth = 8;
    background.tileHeight = 6;
    background.borderX = 1;
    background.borderY = 2;
    background.columns = 3;
    background.framesPerTile = frames;
    background.tileCount = tiles;
    // Needs 33 bits, so a reader that kept only the lower 32 would fail the comparison.
    background.frameTime = 0x123456789;
    for (int32_t i = 0; i < tiles * frames; ++i)
        background.frameTable.push_back(static_cast<uint32_t>(100 + i));
    return background;
}

class BackgroundReaderTest : public GameDataTest {};

TEST_F(BackgroundReaderTest, RecordsSlotsAndTilesets) {
    BackgroundRecord flags = Tileset("withEntry", 2, 2);
    flags.transparent = true;
    flags.smooth = false;
    flags.preload = true;
    BackgroundRecord empty;
    empty.present = false;
    BackgroundRecord old = Tileset("old", 2, 1);
    // The record carries the same kind of tileset values as the others; the version alone must
    // make the reader skip them.
    old.version = 1;
    LoadOutcome outcome = Load(BackgroundFile({flags, empty, old}));
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    // The empty slot counts, so later backgrounds keep their indices and "old" is found at 2.
    ASSERT_EQ(Background_Number(), 3);
    EXPECT_EQ(Background_Data(1), nullptr) << "an empty slot";
    EXPECT_EQ(Background_Data(3), nullptr);
    EXPECT_EQ(Background_Data(-1), nullptr);
    const CBackground* first = Background_Data(0);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(g_Backgrounds.names[0], "withEntry");
    EXPECT_TRUE(first->transparent);
    EXPECT_FALSE(first->smooth);
    EXPECT_TRUE(first->preload);
    ASSERT_NE(first->entry, nullptr);
    EXPECT_EQ(first->width, 30) << "the entry's untrimmed size";
    EXPECT_EQ(first->height, 10);
    EXPECT_EQ(first->tileWidth, 8);
    EXPECT_EQ(first->tileHeight, 6);
    EXPECT_EQ(first->borderX, 1);
    EXPECT_EQ(first->borderY, 2);
    EXPECT_EQ(first->columns, 3);
    EXPECT_EQ(first->framesPerTile, 2);
    EXPECT_EQ(first->tileCount, 2);
    EXPECT_EQ(first->frameTime, 0x123456789);
    // Tile i at frame f is entry i x 2 + f; anything outside the table is image tile 0.
    struct Lookup {
        uint32_t index;
        int32_t frame;
        uint32_t image;
    };
    // With two tiles of two frames the table has entries 0 to 3. Tile 1 at frame 2 would be entry
    // 4, just past the end. Tile 1 at frame -1 would be entry 1, inside the table, so its answer
    // of 0 shows that the frame is checked by itself and not only the computed entry.
    const Lookup lookups[] = {{0, 0, 100},     {0, 1, 101}, {1, 0, 102}, {1, 1, 103},       {2, 0, 0},
                              {0x7FFFF, 0, 0}, {1, 2, 0},   {1, -1, 0},  {0xFFFFFFFF, 0, 0}};
    for (const Lookup& l : lookups)
        EXPECT_EQ(first->ImageTile(l.index, l.frame), l.image) << l.index << "," << l.frame;
    const CBackground* second = Background_Data(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->entry, nullptr);
    EXPECT_EQ(second->width, 0);
    EXPECT_EQ(second->tileCount, 0) << "version 1 leaves the tileset empty";
    EXPECT_EQ(second->frameTable, nullptr);
    EXPECT_EQ(second->ImageTile(1, 0), 0u);
}

TEST_F(BackgroundReaderTest, TheOldRuntimeReadsNoTileset) {
    // The same record in a file of generation 1: the record loads, but its tileset fields keep
    // their empty values.
    LoadOutcome outcome = Load(BackgroundFile({Tileset("t", 2, 1)}, 1));
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    ASSERT_NE(Background_Data(0), nullptr);
    EXPECT_EQ(Background_Data(0)->tileCount, 0);
    EXPECT_EQ(Background_Data(0)->frameTable, nullptr);
}

TEST_F(BackgroundReaderTest, DamagedRecordsAreRefused) {
    uint32_t payload = 0;
    std::vector<uint8_t> good = BackgroundFile({Tileset("t", 2, 1)}, 2, &payload);
    // Reads a word of the undamaged file; memcpy is used because the offset need not be aligned
    // for a uint32_t.
    auto word = [&](uint32_t at) {
        uint32_t value;
        memcpy(&value, good.data() + at, 4);
        return value;
    };
    // The chunk starts with the count, followed by the records' offsets. These count from the
    // start of the file, so the first one can be used directly as a position in it.
    const uint32_t record = word(payload + 4);
    struct Case {
        uint32_t at;
        uint32_t value;
        const char* error;
    };
    // Each case overwrites one word. A tile count of 0x40000000 with one frame makes 2^30 entries,
    // which at four bytes each is 2^32 bytes and becomes 0 in 32-bit arithmetic; the size check
    // must not be fooled by that. The empty text in the last case is found in any message, so
    // there only the refusal is tested.
    const Case cases[] = {
        {payload + 4, 0xFFFFFF00u, "lies outside the file"},
        {record + 16, 0xFFFFFF00u, "background page entry"},
        {record + 48, 0x40000000u, "frame table of background 0"},  // tile count
        {record + 44, 0x7FFFFFFFu, "frame table of background 0"},  // frames per tile
        {payload, 0x10000000u, ""},                                 // the count
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that only one word is wrong at a time.
        std::vector<uint8_t> file = good;
        memcpy(file.data() + c.at, &c.value, 4);
        LoadOutcome outcome = Load(file);
        EXPECT_FALSE(outcome.loadPass) << c.error;
        EXPECT_NE(outcome.error.find(c.error), std::string::npos) << outcome.error;
    }
    // Loading the good file last shows that the refusals came from the changed words and that they
    // do not stop a later load.
    EXPECT_TRUE(Load(good).loadPass) << "the undamaged file";
}

}  // namespace
