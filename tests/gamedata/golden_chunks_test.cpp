// Golden files of the container and the chunks read without bytecode: the string and feature
// lists, the header of the oldest and of a current version, the texture chunks, both layouts of
// the options, the language tables and the script lists. Each file is what the writer must
// produce, byte for byte, and what the readers must read the expected values from.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "runner/audio/audio_chunks.h"
#include "runner/core/errors.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/core/script_chunks.h"
#include "runner/core/scripts.h"
#include "runner/data/save_area_files.h"
#include "runner/object/room_chunks.h"
#include "runner/platform/timing.h"
#include "runner/render/texture_chunks.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/run/command_line.h"
#include "runner/run/features_chunk.h"
#include "runner/run/game_timer.h"
#include "runner/run/header_chunk.h"
#include "runner/run/language_chunk.h"
#include "runner/run/options_chunk.h"
#include "runner/run/strings_chunk.h"
#include "tests/gamedata/golden_bytes.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/language_chunk.h"
#include "tools/gamedata_writer/list_chunks.h"
#include "tools/gamedata_writer/options_chunk.h"
#include "tools/gamedata_writer/script_chunks.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace {

using namespace golden;
using gamedata::GameDataWriter;

// The header pass of these loads runs as a windowed game would.
class GoldenChunkTest : public GameDataTest {
protected:
    ScopedValue<bool> m_inAWindow{g_CommandLineOptions.inAWindow, false};
};

// An empty container: the tag and a length of 0.
TEST_F(GoldenChunkTest, EmptyContainer) {
    // clang-format off
    const std::vector<uint8_t> golden = Golden({
        Tag("FORM"), U32(0),  // 0x00: container; nothing follows
    });
    // clang-format on
    EXPECT_EQ(FirstDifference(GameDataWriter().Finish(), golden), "");

    LoadOutcome outcome = Load(golden);
    EXPECT_TRUE(outcome.headerPass);
    EXPECT_TRUE(outcome.loadPass) << outcome.error;
    EXPECT_EQ(CountOf(outcome.startup, "Process Chunk"), 0);
}

// "FEAT" with one name and "STRG" with two: the string list, then every text the file refers to,
// each stored once, in the order of first use.
TEST_F(GoldenChunkTest, StringAndFeatureLists) {
    // clang-format off
    const std::vector<uint8_t> golden = Golden({
        Tag("FORM"), U32(0x34),                  // 0x00: container; the rest is 52 bytes
        Tag("FEAT"), U32(8),                     // 0x08: feature chunk
        U32(1),                                  // 0x10: one feature
        U32(0x2C),                               // 0x14: "Feat"
        Tag("STRG"), U32(28),                    // 0x18: string chunk
        U32(2),                                  // 0x20: two strings
        U32(0x31), U32(0x35),                    // 0x24: "one", "two"
        Text("Feat"), Text("one"), Text("two"),  // 0x2C: the texts
        Zeros(3),                                // 0x39: padding to a multiple of 4
    });
    // clang-format on
    GameDataWriter writer;
    gamedata::WriteFeat(writer, {"Feat"});
    gamedata::WriteStrg(writer, {"one", "two"});
    EXPECT_EQ(FirstDifference(writer.Finish(), golden), "");

    LoadOutcome outcome = Load(golden);
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    ASSERT_EQ(g_VmVariables.ZVStringCount, 2);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(g_VmVariables.ppZVString[0]), Loaded() + 0x31);
    EXPECT_STREQ(g_VmVariables.ppZVString[0], "one");
    EXPECT_STREQ(g_VmVariables.ppZVString[1], "two");
    ASSERT_EQ(g_FeaturesChunk.numFeatureFlags, 1);
    EXPECT_STREQ(g_FeaturesChunk.ppFeatureFlags[0], "Feat");
    EXPECT_TRUE(IsFeatureEnabled("Feat"));
}

// Version 6, the oldest read: the fixed fields end with the project name, and the room order
// follows at 44. A header this short has no digest and no window.
TEST_F(GoldenChunkTest, HeaderOfVersion6) {
    // clang-format off
    const std::vector<uint8_t> golden = Golden({
        Tag("FORM"), U32(0x50),    // 0x00: container
        Tag("GEN8"), U32(56),      // 0x08: header chunk
        U8(0), U8(6), U16(0),      // 0x10: debug byte 0 (debug mode), format version 6, not read
        U32(0x54),                 // 0x14: game name "g"
        U32(0),                    // 0x18: no configuration name
        S32(100007),               // 0x1C: highest instance id
        S32(10000003),             // 0x20: highest tile id
        S32(-5),                   // 0x24: game id
        Raw({1, 2, 3, 4, 5, 6, 7, 8,
             9, 10, 11, 12, 13, 14, 15, 16}),  // 0x28: GUID
        U32(0x56),                 // 0x38: project name "p"
        U32(2), S32(2), S32(0),    // 0x3C: room order: rooms 2 and 0
        Tag("STRG"), U32(8),       // 0x48: string chunk
        U32(0),                    // 0x50: no listed strings
        Text("g"), Text("p"),      // 0x54: the texts
    });
    // clang-format on
    gamedata::Gen8Header header;
    header.debug = 0;
    header.version = 6;
    header.name = "g";
    header.maxInstanceId = 100007;
    header.maxTileId = 10000003;
    header.gameId = -5;
    header.guid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    header.projectName = "p";
    header.roomOrder = {2, 0};
    GameDataWriter writer;
    gamedata::WriteGen8(writer, header);
    EXPECT_EQ(FirstDifference(writer.Finish(), golden), "");

    LoadOutcome outcome = Load(golden);
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    EXPECT_EQ(g_GameHeader.debugBuild, 0);
    EXPECT_EQ(g_GameHeader.wadVersion, 6);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(g_GameHeader.gameName), Loaded() + 0x54);
    EXPECT_STREQ(g_GameHeader.gameName, "g");
    EXPECT_STREQ(g_GameHeader.config, "Default");
    EXPECT_STREQ(g_GameHeader.projectName, "p");
    EXPECT_EQ(g_GameHeader.displayName, nullptr);
    EXPECT_EQ(g_RoomTable.maxId, 100007);
    EXPECT_EQ(g_RoomTable.maxTileId, 10000003);
    EXPECT_EQ(g_GameHeader.gameId, -5);
    EXPECT_EQ(g_GameHeader.guid[0], 1);
    EXPECT_EQ(g_GameHeader.guid[15], 16);
    ASSERT_EQ(g_RoomTable.order.size(), 2u);
    EXPECT_EQ(g_RoomTable.order[0], 2);
    EXPECT_EQ(g_RoomTable.order[1], 0);
    EXPECT_FALSE(g_RunnerState.newRuntime);
    EXPECT_EQ(g_GameHeader.initialScreenSizeX, 0);
    EXPECT_EQ(g_GameHeader.crc, 0u);
    EXPECT_EQ(g_GameHeader.functionClassifications, ~0ull);
    EXPECT_EQ(g_GameHeader.gameSpeed, 0.0f);
    EXPECT_FALSE(g_GameHeader.version15Layouts);
}

// Version 14 under the new runtime: every field of the table, the room order at 128, then five
// reserved words and the game speed.
TEST_F(GoldenChunkTest, HeaderOfVersion14WithTheNewRuntime) {
    // clang-format off
    const std::vector<uint8_t> golden = Golden({
        Tag("FORM"), U32(0xD0),              // 0x00: container
        Tag("GEN8"), U32(180),               // 0x08: header chunk
        U8(1), U8(14), U16(0),               // 0x10: debug byte 1, format version 14, not read
        U32(0xD0),                           // 0x14: game name "g"
        U32(0xD2),                           // 0x18: configuration name "c"
        S32(100001),                         // 0x1C: highest instance id
        S32(10000001),                       // 0x20: highest tile id
        S32(42),                             // 0x24: game id
        Raw({0xA0, 0, 0, 0, 0, 0, 0, 0,
             0, 0, 0, 0, 0, 0, 0, 0xAF}),    // 0x28: GUID
        U32(0xD4),                           // 0x38: project name "p"
        U32(2),                              // 0x3C: generation 2: the new runtime
        Zeros(12),                           // 0x40: not read
        S32(320), S32(240),                  // 0x4C: window width and height
        U32(0x80),                           // 0x54: window flags: the full-screen switch is allowed
        U32(0xCAFEBABE),                     // 0x58: CRC
        Raw({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
             0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}),  // 0x5C: MD5 digest
        U64(0x100015FCD),                    // 0x6C: write time; its low half is 2 Jan 1970, 01:01:01
        U32(0xD6),                           // 0x74: display name "d" (version 10)
        U64(0),                              // 0x78: reserved (version 11)
        U64(0x300000005),                    // 0x80: function classifications (version 12)
        S32(77),                             // 0x88: store id (version 13)
        S32(6502),                           // 0x8C: debugger port (version 14)
        U32(1), S32(3),                      // 0x90: room order: room 3
        Zeros(40),                           // 0x98: five reserved words
        F32(30.0f),                          // 0xC0: game speed
        Tag("STRG"), U32(12),                // 0xC4: string chunk
        U32(0),                              // 0xCC: no listed strings
        Text("g"), Text("c"), Text("p"), Text("d"),  // 0xD0: the texts
    });
    // clang-format on
    gamedata::Gen8Header header;
    header.debug = 1;
    header.version = 14;
    header.name = "g";
    header.config = "c";
    header.maxInstanceId = 100001;
    header.maxTileId = 10000001;
    header.gameId = 42;
    header.guid = {0xA0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xAF};
    header.projectName = "p";
    header.generation = 2;
    header.windowWidth = 320;
    header.windowHeight = 240;
    header.windowFlags = 0x80;
    header.crc = 0xCAFEBABE;
    header.md5 = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                  0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    header.writeTime = 0x100015FCD;
    header.displayName = "d";
    header.functionClassifications = 0x300000005;
    header.storeId = 77;
    header.debuggerPort = 6502;
    header.roomOrder = {3};
    header.gameSpeed = 30;
    GameDataWriter writer;
    gamedata::WriteGen8(writer, header);
    EXPECT_EQ(FirstDifference(writer.Finish(), golden), "");

    LoadOutcome outcome = Load(golden);
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    EXPECT_EQ(g_GameHeader.debugBuild, 1);
    EXPECT_EQ(g_GameHeader.wadVersion, 14);
    EXPECT_STREQ(g_GameHeader.gameName, "g");
    EXPECT_STREQ(g_GameHeader.config, "c");
    EXPECT_STREQ(g_GameHeader.projectName, "p");
    EXPECT_STREQ(g_GameHeader.displayName, "d");
    EXPECT_EQ(g_RoomTable.maxId, 100001);
    EXPECT_EQ(g_RoomTable.maxTileId, 10000001);
    EXPECT_EQ(g_GameHeader.gameId, 42);
    EXPECT_EQ(g_GameHeader.guid[0], 0xA0);
    EXPECT_EQ(g_GameHeader.guid[15], 0xAF);
    EXPECT_TRUE(g_RunnerState.newRuntime);
    EXPECT_EQ(g_GameHeader.initialScreenSizeX, 320);
    EXPECT_EQ(g_GameHeader.initialScreenSizeY, 240);
    EXPECT_EQ(g_GameHeader.applicationWidth, 320);
    EXPECT_EQ(g_GameHeader.applicationHeight, 240);
    EXPECT_EQ(g_GameHeader.initialScreenFlags, 0x80u);
    EXPECT_FALSE(g_CommandLineOptions.communityContent);
    EXPECT_EQ(g_GameHeader.crc, 0xCAFEBABEu);
    EXPECT_EQ(g_GameHeader.md5[0], 0x00);
    EXPECT_EQ(g_GameHeader.md5[15], 0xFF);
    EXPECT_NE(outcome.startup.find("crc=cafebabe md5=00112233445566778899aabbccddeeff\n"), std::string::npos)
        << outcome.startup;
    EXPECT_EQ(g_GameHeader.dateTime, 0x100015FCD);
    EXPECT_NE(outcome.startup.find("written - 2/0/70 1:1:1\n"), std::string::npos) << outcome.startup;
    EXPECT_EQ(g_GameHeader.functionClassifications, 0x300000005u);
    EXPECT_EQ(g_GameHeader.storeApplicationId, 77);
    EXPECT_EQ(g_GameHeader.debuggerServerPort, 6502);
    ASSERT_EQ(g_RoomTable.order.size(), 1u);
    EXPECT_EQ(g_RoomTable.order[0], 3);
    EXPECT_EQ(g_GameHeader.gameSpeed, 30.0f);
    EXPECT_EQ(g_GameTimer.GetFrameRate(), 30.0);
    EXPECT_FALSE(g_GameHeader.version15Layouts);
}

// Between those two versions the room order moves with the fields each version adds: the writer
// puts the count at the offset of the format's table, and the reader takes the rooms from there.
TEST_F(GoldenChunkTest, HeaderRoomOrderOfEveryVersion) {
    struct Case {
        uint8_t version;
        uint32_t roomOrderAt;  // in the payload
    };
    const Case cases[] = {{6, 44},   {7, 44},   {8, 100},  {9, 100},  {10, 104}, {11, 112},
                          {12, 120}, {13, 124}, {14, 128}, {15, 128}, {16, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << int(c.version));
        gamedata::Gen8Header header;
        header.version = c.version;
        header.generation = 1;  // the old runtime: nothing follows the room order
        header.roomOrder = {0x0BADF00D};
        GameDataWriter writer;
        gamedata::WriteGen8(writer, header);
        std::vector<uint8_t> file = writer.Finish();
        ASSERT_GE(file.size(), 16 + c.roomOrderAt + 8);
        EXPECT_EQ(WordAt(file.data(), 12), c.roomOrderAt + 8) << "the payload ends with the one room";
        EXPECT_EQ(WordAt(file.data(), 16 + c.roomOrderAt), 1u);
        EXPECT_EQ(WordAt(file.data(), 16 + c.roomOrderAt + 4), 0x0BADF00Du);

        LoadOutcome outcome = Load(file);
        ASSERT_TRUE(outcome.loadPass) << outcome.error;
        ASSERT_EQ(g_RoomTable.order.size(), 1u);
        EXPECT_EQ(g_RoomTable.order[0], 0x0BADF00D);
    }
}

// One 22-byte texture-page item naming texture record 0, and one texture record with three bytes
// of image data after it.
TEST_F(GoldenChunkTest, TexturePageItemsAndTextures) {
    // clang-format off
    const std::vector<uint8_t> golden = Golden({
        Tag("FORM"), U32(0x58),                   // 0x00: container
        Tag("TPAG"), U32(32),                     // 0x08: texture-page items
        U32(1), U32(0x18),                        // 0x10: one item, at 0x18
        S16(1), S16(2), S16(3), S16(4),           // 0x18: source x, y, width, height
        S16(5), S16(6), S16(7), S16(8),           // 0x20: target x, y, width, height
        S16(9), S16(10),                          // 0x28: untrimmed width, height
        S16(0),                                   // 0x2C: texture: record 0 of "TXTR"
        Zeros(2),                                 // 0x2E: padding
        Tag("TXTR"), U32(40),                     // 0x30: textures
        U32(1), U32(0x40),                        // 0x38: one record, at 0x40
        U32(1),                                   // 0x40: flags: may be scaled down
        S32(2),                                   // 0x44: generated levels
        U32(3),                                   // 0x48: image data length
        S32(16), S32(8),                          // 0x4C: width, height
        S32(5),                                   // 0x54: texture-group value
        U32(0x5C),                                // 0x58: image data
        Raw({0xAA, 0xBB, 0xCC}), Zeros(1),        // 0x5C: the data, padding
    });
    // clang-format on
    GameDataWriter writer;
    gamedata::WriteTpag(writer, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}});
    gamedata::WriteTxtr(writer, {{1, 2, 16, 8, 5, false, {0xAA, 0xBB, 0xCC}}});
    EXPECT_EQ(FirstDifference(writer.Finish(), golden), "");

    // An entry made before the load gives the record engine id 1.
    GameData_Unload();
    int32_t made = GR_Texture_Create(nullptr, 0, false, false);
    LoadOutcome outcome = Load(golden, /*fresh=*/false);
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    ASSERT_EQ(g_TextureChunks.numZVTextures, 1);
    int32_t id = g_TextureChunks.ZVTextures[0];
    EXPECT_NE(id, made);
    EXPECT_NE(id, 0) << "the id is not the record index";
    int16_t page;
    memcpy(&page, Loaded() + 0x2C, sizeof(page));
    EXPECT_EQ(page, id) << "the item names the engine id now";
    EXPECT_EQ(CountOf(outcome.debug, "what!!!!"), 0);
    RTexture* record = GR_Texture_Get_NoLoad(id);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mipLevels, 2);
    EXPECT_EQ(record->indexInGroup, 5);
    EXPECT_EQ(record->dataPage, 0);
    ASSERT_NE(record->texture, nullptr);
    EXPECT_EQ(record->texture->flags & kTexFullSize, 0u) << "may be scaled down";
    ASSERT_EQ(record->texture->sourceSize, 3u);
    EXPECT_EQ(record->texture->source, Loaded() + 0x5C);
    EXPECT_EQ(record->imageWidth, 0) << "three bytes are no image: the page has no size";
    GR_Texture_Free(made);
}

// The current layout: a negative marker, layout version 2, 64 flag bits, the numbers, and two
// constants.
TEST_F(GoldenChunkTest, OptionsOfTheCurrentLayout) {
    // clang-format off
    const std::vector<uint8_t> golden = Golden({
        Tag("FORM"), U32(0x78),          // 0x00: container
        Tag("OPTN"), U32(80),            // 0x08: options
        S32(-1), S32(2),                 // 0x10: marker (negative: the current layout), layout version 2
        U64(0x10010022),                 // 0x18: flags: interpolate (1), sizeable (5), show progress (16),
                                         //       sandbox off (28)
        S32(150),                        // 0x20: scale
        U32(0x112233),                   // 0x24: window colour
        Zeros(12),                       // 0x28: not read
        S32(1), S32(2),                  // 0x34: vertex sync, priority
        Zeros(8),                        // 0x3C: not read
        U32(0),                          // 0x44: no loading image
        S32(7),                          // 0x48: loading-image alpha
        U32(2),                          // 0x4C: two constants
        U32(0x6C), U32(0x79),            // 0x50: "VersionMajor" = "3"
        U32(0x7B), U32(0x7D),            // 0x58: "k" = "v"
        Tag("STRG"), U32(24),            // 0x60: string chunk
        U32(0),                          // 0x68: no listed strings
        Text("VersionMajor"), Text("3"), Text("k"), Text("v"),  // 0x6C: the texts
        Zeros(1),                        // 0x7F: padding
    });
    // clang-format on
    gamedata::GameOptions options;
    options.Set(gamedata::kOptionInterpolate)
        .Set(gamedata::kOptionSizeable)
        .Set(gamedata::kOptionShowProgress)
        .Set(gamedata::kOptionSandboxOff);
    options.scale = 150;
    options.windowColour = 0x112233;
    options.vertexSync = 1;
    options.priority = 2;
    options.loadAlpha = 7;
    options.constants = {{"VersionMajor", "3"}, {"k", "v"}};
    GameDataWriter writer;
    gamedata::WriteOptn(writer, options);
    EXPECT_EQ(FirstDifference(writer.Finish(), golden), "");

    LoadOutcome outcome = Load(golden);
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    EXPECT_TRUE(g_ChunkOptions.interpolate);
    EXPECT_TRUE(g_ChunkOptions.sizeable);
    EXPECT_TRUE(g_ChunkOptions.showprogress);
    EXPECT_TRUE(g_SaveAreaFiles.option_disablesandbox);
    EXPECT_FALSE(g_ChunkOptions.fullscreen);
    EXPECT_FALSE(g_ChunkOptions.showcursor) << "bit 4 is clear";
    EXPECT_FALSE(g_ChunkOptions.closeesc) << "bit 14 is clear";
    EXPECT_FALSE(g_ScriptArray.copyOnWriteEnabled) << "bit 29 is clear";
    EXPECT_EQ(g_ChunkOptions.scale, 150);
    EXPECT_EQ(g_ChunkOptions.windowcolor, 0x112233u);
    EXPECT_EQ(g_ChunkOptions.sync_vertex, 1);
    EXPECT_EQ(g_ChunkOptions.priority, 2);
    EXPECT_EQ(g_ChunkOptions.WADloadimage, nullptr);
    EXPECT_EQ(g_ChunkOptions.loadalpha, 1);
    EXPECT_EQ(g_ChunkOptions.gameVersionMajor, 3);
    ASSERT_EQ(g_ChunkOptions.const_numb, 2);
    EXPECT_STREQ(g_ChunkOptions.const_name[0], "VersionMajor");
    EXPECT_STREQ(g_ChunkOptions.const_val[0], "3");
    EXPECT_STREQ(g_ChunkOptions.const_name[1], "k");
    EXPECT_STREQ(g_ChunkOptions.const_val[1], "v");
}

// The older layout: 35 words of options, the constant count as word 35 and the constants from
// offset 144.
TEST_F(GoldenChunkTest, OptionsOfTheOlderLayout) {
    // clang-format off
    const std::vector<uint8_t> golden = Golden({
        Tag("FORM"), U32(0xB0),  // 0x00: container
        Tag("OPTN"), U32(152),   // 0x08: options
        S32(1),                  // 0x10: word 0, full screen (0 or more: the older layout)
        Zeros(16),               // 0x14: words 1 to 4: interpolate, newer audio, no border, show cursor
        S32(120),                // 0x24: word 5, scale
        Zeros(8),                // 0x28: words 6 and 7: sizeable, stay on top
        U32(0x445566),           // 0x30: word 8, window colour
        Zeros(16),               // 0x34: words 9 to 12, not read
        S32(1),                  // 0x44: word 13, no buttons
        S32(3),                  // 0x48: word 14, vertex sync
        Zeros(24),               // 0x4C: words 15 to 20: the keys, close on Escape
        S32(4),                  // 0x64: word 21, priority
        Zeros(16),               // 0x68: words 22 to 25: freeze, show progress, not read
        U32(0),                  // 0x78: word 26, no loading image
        S32(0),                  // 0x7C: word 27, loading image transparent
        S32(9),                  // 0x80: word 28, loading-image alpha
        Zeros(8),                // 0x84: words 29 and 30: scale progress, not read
        S32(1),                  // 0x8C: word 31, write errors
        Zeros(12),               // 0x90: words 32 to 34: abort on errors, variable errors, creation order
        U32(1),                  // 0x9C: word 35, one constant
        U32(0xB4), U32(0xB6),    // 0xA0: "k" = "v"
        Tag("STRG"), U32(8),     // 0xA8: string chunk
        U32(0),                  // 0xB0: no listed strings
        Text("k"), Text("v"),    // 0xB4: the texts
    });
    // clang-format on
    std::array<int32_t, 35> words{};
    words[0] = 1;
    words[5] = 120;
    words[8] = 0x445566;
    words[13] = 1;
    words[14] = 3;
    words[21] = 4;
    words[28] = 9;
    words[31] = 1;
    GameDataWriter writer;
    gamedata::WriteOlderOptn(writer, words, {{"k", "v"}});
    EXPECT_EQ(FirstDifference(writer.Finish(), golden), "");

    LoadOutcome outcome = Load(golden);
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    EXPECT_TRUE(g_ChunkOptions.fullscreen);
    EXPECT_FALSE(g_ChunkOptions.interpolate);
    EXPECT_FALSE(g_ChunkOptions.showcursor);
    EXPECT_EQ(g_ChunkOptions.scale, 120);
    EXPECT_EQ(g_ChunkOptions.windowcolor, 0x445566u);
    EXPECT_TRUE(g_ChunkOptions.nobuttons);
    EXPECT_EQ(g_ChunkOptions.sync_vertex, 3);
    EXPECT_FALSE(g_ChunkOptions.quitkey);
    EXPECT_EQ(g_ChunkOptions.priority, 4);
    EXPECT_FALSE(g_ChunkOptions.showprogress);
    EXPECT_EQ(g_ChunkOptions.WADloadimage, nullptr);
    EXPECT_EQ(g_ChunkOptions.loadalpha, 9);
    EXPECT_TRUE(g_ChunkOptions.writeerrors);
    EXPECT_FALSE(g_ErrorOptions.abortErrors);
    ASSERT_EQ(g_ChunkOptions.const_numb, 1);
    EXPECT_STREQ(g_ChunkOptions.const_name[0], "k");
    EXPECT_STREQ(g_ChunkOptions.const_val[0], "v");
}

// Two languages of two strings; the second language's region is an empty text, not offset 0.
TEST_F(GoldenChunkTest, LanguageTables) {
    // clang-format off
    const std::vector<uint8_t> golden = Golden({
        Tag("FORM"), U32(0x60),  // 0x00: container
        Tag("LANG"), U32(52),    // 0x08: languages
        U32(0),                  // 0x10: not read
        S32(2), S32(2),          // 0x14: two languages, two strings
        U32(0x50), U32(0x52),    // 0x1C: string ids "a", "b"
        U32(0x54), U32(0x57),    // 0x24: language "en", region "GB"
        U32(0x5A), U32(0x5C),    // 0x2C: its strings "A", "B"
        U32(0x5E), U32(0x61),    // 0x34: language "fr", region ""
        U32(0x62), U32(0x64),    // 0x3C: its strings "C", "D"
        Tag("STRG"), U32(28),    // 0x44: string chunk
        U32(0),                  // 0x4C: no listed strings
        Text("a"), Text("b"), Text("en"), Text("GB"), Text("A"), Text("B"),  // 0x50: the texts
        Text("fr"), Text(""), Text("C"), Text("D"),                          // 0x5E
        Zeros(2),                                                            // 0x66: padding
    });
    // clang-format on
    GameDataWriter writer;
    gamedata::WriteLang(writer, {"a", "b"}, {{"en", "GB", {"A", "B"}}, {"fr", "", {"C", "D"}}});
    EXPECT_EQ(FirstDifference(writer.Finish(), golden), "");

    LoadOutcome outcome = Load(golden);
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    ASSERT_EQ(CLangMan::m_NumLanguages, 2);
    ASSERT_EQ(CLangMan::m_NumStrings, 2);
    EXPECT_STREQ(CLangMan::m_StringIDs[0], "a");
    EXPECT_STREQ(CLangMan::m_StringIDs[1], "b");
    const CLanguage& english = CLangMan::m_pLanguages[0];
    EXPECT_STREQ(english.name, "en");
    EXPECT_STREQ(english.region, "GB");
    EXPECT_STREQ(english.strings[0], "A");
    EXPECT_STREQ(english.strings[1], "B");
    const CLanguage& french = CLangMan::m_pLanguages[1];
    EXPECT_STREQ(french.name, "fr");
    ASSERT_NE(french.region, nullptr);
    EXPECT_STREQ(french.region, "");
    EXPECT_STREQ(french.strings[0], "C");
    EXPECT_STREQ(french.strings[1], "D");
    EXPECT_EQ(CLangMan::m_nActiveLanguage, 0);
}

// Two script entries, the second empty (offset 0); the global scripts and the game-end scripts.
TEST_F(GoldenChunkTest, ScriptsAndScriptLists) {
    // clang-format off
    const std::vector<uint8_t> golden = Golden({
        Tag("FORM"), U32(0x50),        // 0x00: container
        Tag("SCPT"), U32(20),          // 0x08: scripts
        U32(2),                        // 0x10: two scripts
        U32(0x1C), U32(0),             // 0x14: script 0's record; no script 1
        U32(0x54), U32(0x80000002),    // 0x1C: name "s", code index 2 with the top bit set
        Tag("GLOB"), U32(12),          // 0x24: global scripts
        U32(2), U32(1), U32(0),        // 0x2C: code indices 1 and 0
        Tag("GMEN"), U32(8),           // 0x38: game-end scripts
        U32(1), U32(2),                // 0x40: code index 2
        Tag("STRG"), U32(8),           // 0x48: string chunk
        U32(0),                        // 0x50: no listed strings
        Text("s"), Zeros(2),           // 0x54: the text, padding
    });
    // clang-format on
    GameDataWriter writer;
    gamedata::WriteScpt(writer, {{"s", 0x80000002u}, {"", 0, true}});
    gamedata::WriteGlob(writer, {1, 0});
    gamedata::WriteGmen(writer, {2});
    EXPECT_EQ(FirstDifference(writer.Finish(), golden), "");

    LoadOutcome outcome = Load(golden);
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    ASSERT_EQ(Script_Number(), 2);
    CScript* script = Script_Data(0);
    ASSERT_NE(script, nullptr);
    EXPECT_STREQ(script->s_name, "s");
    EXPECT_EQ(script->s_codeIndex, 0x80000002u);
    EXPECT_EQ(script->CodeIndex(), 2);
    EXPECT_EQ(Script_Data(1), nullptr);
    ASSERT_EQ(g_GlobalScriptList.count, 2);
    EXPECT_EQ(g_GlobalScriptList.indices[0], 1u);
    EXPECT_EQ(g_GlobalScriptList.indices[1], 0u);
    ASSERT_EQ(g_GameEndScriptList.count, 1);
    EXPECT_EQ(g_GameEndScriptList.indices[0], 2u);
}

}  // namespace
