// The header chunk: fields of both passes by format version, the room order and game speed
// whose place depends on the version, and the window flags under "-inawindow".
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runner/core/runner_state.h"
#include "runner/core/vars_table.h"
#include "runner/gamedata/function_table_hash.h"
#include "runner/object/room_chunks.h"
#include "runner/run/command_line.h"
#include "runner/run/game_timer.h"
#include "runner/run/header_chunk.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/gen8_chunk.h"

namespace {

using gamedata::GameDataWriter;
using gamedata::Gen8Header;

// The tag can be changed while the payload stays the same, which lets a test store one header
// under an older chunk name.
std::vector<uint8_t> FileWithHeader(const Gen8Header& header, std::string_view tag = "GEN8") {
    GameDataWriter writer;
    gamedata::WriteGen8(writer, header, tag);
    return writer.Finish();
}

// A header payload laid out by hand: the version at 1, the rest zero but for the given words.
std::vector<uint8_t> RawHeaderFile(uint8_t version, uint32_t generation,
                                   std::vector<std::pair<uint32_t, uint32_t>> words, uint32_t payloadLength) {
    // Starts from zeros, so a field that a test does not name reads as 0. Each offset in the words
    // must leave room for four bytes within the payload length, as nothing here checks it.
    std::vector<uint8_t> payload(payloadLength, 0);
    payload[1] = version;
    // Written before the words on purpose: in versions 6 and 7 the room count sits at offset 44 as
    // well, and the count given in the words must win.
    if (payloadLength >= 48) memcpy(&payload[44], &generation, 4);
    for (auto [offset, value] : words) memcpy(&payload[offset], &value, 4);
    GameDataWriter writer;
    writer.RawChunk("GEN8", payload);
    return writer.Finish();
}

// Returns a copy, so a later load cannot change what a check is comparing.
std::vector<int32_t> RoomOrder() {
    return g_RoomTable.order;
}

// Saves the two command line options around each test. One test sets the window option itself and
// a loaded header can turn on community content, so without this a test could change the outcome
// of the next.
class HeaderChunkTest : public GameDataTest {
protected:
    ScopedValue<bool> m_inAWindow{g_CommandLineOptions.inAWindow};
    ScopedValue<bool> m_communityContent{g_CommandLineOptions.communityContent};
};

// The room order's place by version, from payloads laid out by hand: the count at R, the
// rooms after it, and for version 14 under the new runtime the speed 40 bytes after them.
TEST_F(HeaderChunkTest, RoomOrderAndGameSpeedMoveWithTheVersion) {
    struct Case {
        uint8_t version;
        uint32_t generation;
        uint32_t countAt;
        bool speed;
    };
    // The last row is the counterpart of the first version 14 row: same version and same count
    // offset, but generation 1, so no speed is expected.
    const Case cases[] = {
        {6, 0, 44, false},   {7, 0, 44, false},   {8, 2, 100, false},  {9, 2, 100, false},
        {10, 2, 104, false}, {11, 2, 112, false}, {12, 2, 120, false}, {13, 2, 124, false},
        {14, 2, 128, true},  {15, 3, 128, true},  {14, 1, 128, false},
    };
    for (const Case& c : cases) {
        // 45.5 has an exact binary form, so it can be compared for equality both as a float and as
        // the timer's double.
        float speed = 45.5f;
        uint32_t speedBits;
        memcpy(&speedBits, &speed, 4);
        // For version 14 the count is at 128, the rooms at 132 and 136, and the speed at 132 + 8 +
        // 40 = 180. The payload is 132 + 8 + 44 = 184 bytes long, so the speed is its last word.
        uint32_t roomsAt = c.countAt + 4;
        std::vector<std::pair<uint32_t, uint32_t>> words = {{c.countAt, 2}, {roomsAt, 7}, {roomsAt + 4, 3}};
        if (c.speed) words.push_back({roomsAt + 8 + 40, speedBits});
        // A load without a speed leaves the timer alone, so the rate of an earlier case has to be
        // cleared for the check for 0 to mean anything.
        g_GameTimer.SetFrameRate(0);
        LoadOutcome outcome = Load(RawHeaderFile(c.version, c.generation, words, roomsAt + 8 + 44));
        ASSERT_TRUE(outcome.loadPass) << "version " << int(c.version) << ": " << outcome.error;
        EXPECT_EQ(g_GameHeader.wadVersion, c.version);
        EXPECT_EQ(RoomOrder(), (std::vector<int32_t>{7, 3})) << "version " << int(c.version);
        EXPECT_EQ(g_GameHeader.gameSpeed, c.speed ? speed : 0.0f) << "version " << int(c.version);
        EXPECT_EQ(g_RunnerState.newRuntime, c.generation >= 2) << "version " << int(c.version);
        // The header's speed becomes the game timer's frame rate; without one the timer keeps its own.
        EXPECT_EQ(g_GameTimer.GetFrameRate(), c.speed ? speed : 0.0) << "version " << int(c.version);
    }
    // The timer is global and not among the fixture's saved values, so it is put back by hand.
    g_GameTimer.SetFrameRate(0);
}

// Writes one set of values in six format versions. Each flag in a case says whether that version
// stores the field; where it does not, the field must hold its default and not the value set here.
TEST_F(HeaderChunkTest, ReadsTheFieldsOfEachVersion) {
    Gen8Header header;
    header.debug = 0;
    header.config = "Release";
    header.maxInstanceId = 100123;
    header.maxTileId = 10000456;
    header.gameId = -77;
    header.guid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    header.projectName = "Project";
    header.windowWidth = 668;
    header.windowHeight = 356;
    header.windowFlags = 0x80;
    header.displayName = "Display";
    header.functionClassifications = 0x1234;
    header.storeId = 99;
    header.debuggerPort = 6510;
    header.roomOrder = {2, 0, 1};
    header.gameSpeed = 30;

    struct Case {
        uint8_t version;
        bool window;
        bool displayName;
        bool classifications;
        bool port;
    };
    // The versions rise, so no case expects a field to be absent after an earlier case has loaded
    // it.
    for (const Case& c : {Case{6, false, false, false, false}, Case{8, true, false, false, false},
                          Case{10, true, true, false, false}, Case{12, true, true, true, false},
                          Case{14, true, true, true, true}, Case{16, true, true, true, true}}) {
        header.version = c.version;
        LoadOutcome outcome = Load(FileWithHeader(header));
        ASSERT_TRUE(outcome.loadPass) << outcome.error;
        std::string label = "version " + std::to_string(c.version);
        EXPECT_EQ(g_GameHeader.debugBuild, 0) << label;
        EXPECT_STREQ(g_GameHeader.config, "Release") << label;
        EXPECT_STREQ(g_GameHeader.projectName, "Project") << label;
        EXPECT_STREQ(g_GameHeader.gameName, "game") << label;
        EXPECT_EQ(g_GameHeader.gameId, -77) << label;
        EXPECT_EQ(g_GameHeader.guid[15], 16) << label;
        // The highest instance and tile ids end up in the room table, not in the game header like
        // their neighbours.
        EXPECT_EQ(g_RoomTable.maxId, 100123) << label;
        EXPECT_EQ(g_RoomTable.maxTileId, 10000456) << label;
        EXPECT_EQ(RoomOrder(), (std::vector<int32_t>{2, 0, 1})) << label;
        // The stored window size is checked through two different fields, the width as the initial
        // screen size and the height as the application size. Both stay 0 in version 6.
        EXPECT_EQ(g_GameHeader.initialScreenSizeX, c.window ? 668 : 0) << label;
        EXPECT_EQ(g_GameHeader.applicationHeight, c.window ? 356 : 0) << label;
        EXPECT_EQ(g_GameHeader.initialScreenFlags, c.window ? 0x80u : 0u) << label;
        if (c.displayName) {
            EXPECT_STREQ(g_GameHeader.displayName, "Display") << label;
        } else {
            EXPECT_EQ(g_GameHeader.displayName, nullptr) << label;
        }
        // Unlike the other absent numbers, absent classifications read as all bits set and not as
        // 0.
        EXPECT_EQ(g_GameHeader.functionClassifications, c.classifications ? 0x1234u : ~0ull) << label;
        EXPECT_EQ(g_GameHeader.debuggerServerPort, c.port ? 6510 : 0) << label;
        EXPECT_EQ(g_GameHeader.version15Layouts, c.version >= 15) << label;
    }
}

TEST_F(HeaderChunkTest, HeaderPassRegistersTheBuiltinsAndLoadPassPrintsDigestAndTimes) {
    Gen8Header header;
    header.crc = 0xABCD;
    header.md5 = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                  0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    // 3661 seconds are one hour, one minute and one second. The printed date \"2/0/70\" gives the
    // day, then the month counted from 0, then the years since 1900.
    header.writeTime = 86400 + 3661;  // 2 Jan 1970, 01:01:01
    LoadOutcome outcome = Load(FileWithHeader(header));
    ASSERT_TRUE(outcome.loadPass);
    // Searched for as one string, so the order of the lines and of the registered groups is
    // checked along with their presence.
    EXPECT_NE(outcome.startup.find("Get Header Information\nInitVQLFunctions\nHighScore..Game..Math.."),
              std::string::npos);
    EXPECT_NE(outcome.startup.find("Multiplayer..Fini\n"), std::string::npos);
    EXPECT_NE(outcome.startup.find("crc=0000abcd md5=00112233445566778899aabbccddeeff\n"), std::string::npos);
    EXPECT_NE(outcome.startup.find("written - 2/0/70 1:1:1\n"), std::string::npos) << outcome.startup;
    // The current time and its distance from the write time change with each run, so only their
    // labels are checked.
    EXPECT_NE(outcome.startup.find("now     - "), std::string::npos);
    EXPECT_NE(outcome.startup.find("diff    - "), std::string::npos);
    EXPECT_EQ(g_GameHeader.crc, 0xABCDu);
    EXPECT_EQ(g_GameHeader.dateTime, 86400 + 3661);
}

// The header leaves the configuration unset and turns on bit 12 (0x1000) of the window flags. That
// bit from the file is enough to set the community option, without a command line argument.
TEST_F(HeaderChunkTest, MissingConfigurationIsDefaultAndCommunityBitSetsTheMode) {
    Gen8Header header;
    header.windowFlags = 1u << 12;
    LoadOutcome outcome = Load(FileWithHeader(header));
    ASSERT_TRUE(outcome.loadPass);
    EXPECT_STREQ(g_GameHeader.config, "Default");
    EXPECT_TRUE(g_CommandLineOptions.communityContent);
}

TEST_F(HeaderChunkTest, InAWindowClearsTheFullScreenBitInBothPasses) {
    Gen8Header header;
    // 0x81 has the full-screen bit 0x01 and one other bit. Clearing the first must leave 0x80,
    // which shows that the rest of the flags survive.
    header.windowFlags = 0x81;
    g_CommandLineOptions.inAWindow = true;
    ASSERT_TRUE(Load(FileWithHeader(header)).loadPass);
    EXPECT_EQ(g_GameHeader.initialScreenFlags, 0x80u);
    // The second load, without the option, gets the full 0x81 back: the option masks the bit as it
    // is read and leaves no lasting effect.
    g_CommandLineOptions.inAWindow = false;
    ASSERT_TRUE(Load(FileWithHeader(header)).loadPass);
    EXPECT_EQ(g_GameHeader.initialScreenFlags, 0x81u);
}

TEST_F(HeaderChunkTest, OlderTagsAreReadOnlyByTheHeaderPass) {
    Gen8Header header;
    header.gameId = 5;
    header.roomOrder = {4};
    // The game id is filled in by the header pass and the room order by the load pass, so with an
    // older tag the first is set and the second stays empty. The load pass reports the tag as
    // unknown in the debug output.
    for (const char* tag : {"GEN7", "GENL"}) {
        LoadOutcome outcome = Load(FileWithHeader(header, tag));
        EXPECT_TRUE(outcome.headerPass) << tag;
        EXPECT_EQ(g_GameHeader.gameId, 5) << tag;
        EXPECT_TRUE(g_RoomTable.order.empty()) << tag;  // the load pass does not read them
        EXPECT_NE(outcome.debug.find(std::string("unknown Chunk ") + tag), std::string::npos) << tag;
    }
}

TEST_F(HeaderChunkTest, VersionsBelowSixAreRefused) {
    Gen8Header header;
    header.version = 5;
    LoadOutcome outcome = Load(FileWithHeader(header));
    // The version is refused in the header pass already, before the load pass has read anything.
    EXPECT_FALSE(outcome.headerPass);
    EXPECT_EQ(outcome.error, "GEN8: format version 5 is older than 6, the oldest this runner reads");
}

TEST_F(HeaderChunkTest, RoomOrderLongerThanTheHeaderIsDamage) {
    // The count at 128 ends at byte 132, which leaves 140 - 132 = 8 bytes, while 1000 rooms need
    // 4000. The length must be compared before any room is read.
    LoadOutcome outcome = Load(RawHeaderFile(14, 2, {{128, 1000}}, 140));
    EXPECT_FALSE(outcome.loadPass);
    EXPECT_EQ(outcome.error, "GEN8: 1000 elements of 4 bytes do not fit in the 8 bytes after the count");
}

// A file records the fingerprint of the function table it was built for; the load warns when
// the linked game's differs. 0 records none, and an older header has no field for it.
TEST_F(HeaderChunkTest, WarnsWhenTheFileWasBuiltForAnotherFunctionTable) {
    // Static because the entry function of the local struct below cannot use the test's automatic
    // variables. The function pointers are null, as only the names go into the fingerprint; the
    // casts pick the script or event form of an entry.
    static SZVCodeFunc table[] = {{"vql_Script_a", static_cast<PFUNC_ZVC_SCRIPT>(nullptr)},
                                  {"vql_Object_o_Create_0", static_cast<PFUNC_ZVC_EVENT>(nullptr)}};
    struct Game {
        static void Entry(SLLVMVars* vars) {
            vars->nZVCode = 2;
            vars->pVQLFuncs = table;
        }
    };
    // The same names in the same order as the table, so the expected fingerprint is computed
    // separately from the one the variables table reports.
    const char* const names[] = {"vql_Script_a", "vql_Object_o_Create_0"};
    const uint64_t linked = FunctionTableNameHash(names, 2);
    // The fingerprint of an empty table is a value of its own and not the 0 that means nothing was
    // recorded. That is why \"built for no game\" warns when a game is linked and \"no
    // fingerprint\" does not.
    const uint64_t none = FunctionTableNameHash(nullptr, 0);
    ASSERT_NE(linked, none);

    struct Case {
        const char* label;
        bool gameLinked;
        uint8_t version;
        uint64_t recorded;
        bool warns;
    };
    const Case cases[] = {
        {"matching game", true, 15, linked, false},
        {"no fingerprint", true, 15, 0, false},
        {"built for no game", true, 15, none, true},
        {"built for this game, none linked", false, 15, linked, true},
        {"both without a game", false, 15, none, false},
        {"version 10 has no field", true, 10, 0, false},
    };
    for (const Case& c : cases) {
        // The entry function has to be in place before the variables table is created, since the
        // fingerprint checked next depends on it.
        SetInitLLVM(c.gameLinked ? Game::Entry : nullptr);
        VarsTable_Create();
        EXPECT_EQ(VarsTable_FunctionHash(), c.gameLinked ? linked : none) << c.label;
        Gen8Header header;
        header.version = c.version;
        // The fingerprint travels in the header's reserved field.
        header.reserved = c.recorded;
        LoadOutcome outcome = Load(FileWithHeader(header));
        // A mismatch only warns: the load must pass in every case, also in those that expect the
        // warning.
        EXPECT_TRUE(outcome.loadPass) << c.label << ": " << outcome.error;
        bool warned =
            outcome.debug.find("Warning: the game data was built for other game code") != std::string::npos;
        EXPECT_EQ(warned, c.warns) << c.label << ": " << outcome.debug;
        // Freed in each round, so the next case builds its table from its own entry function.
        VarsTable_Free();
    }
    // From here on no game is linked, so the message below must name the empty table's fingerprint
    // as the linked one.
    SetInitLLVM(nullptr);
    // Both fingerprints are printed as 16 hexadecimal digits with leading zeros. The finished text
    // is about 70 characters long and fits the buffer easily.
    char expected[160];
    snprintf(expected, sizeof(expected), "(function table %016llx, the linked game's %016llx)",
             static_cast<unsigned long long>(linked), static_cast<unsigned long long>(none));
    Gen8Header header;
    header.reserved = linked;
    EXPECT_NE(Load(FileWithHeader(header)).debug.find(expected), std::string::npos);
}

}  // namespace
