// Game data made to hurt the loader, built with the game-data writer: lists whose offsets name
// one long text or one record over and over, records the readers rewrite in place named twice,
// millions of identical chunks, and files that hold no game at all (the runner ends with a
// message and exit status 1).
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runner/core/ref_string.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/run/debug_info.h"
#include "runner/run/features_chunk.h"
#include "tests/run/game_data_fixture.h"
#include "tests/run/runner_process.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/hostile_chunks.h"
#include "tools/gamedata_writer/list_chunks.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace {

using gamedata::GameDataWriter;

using HostileGameDataTest = GameDataTest;

constexpr const char kWorkRefusal[] = "reading the game data would take more than ";

// A counted list of offsets that all name one text of a megabyte: a reader measuring each text
// would scan the megabyte for every entry.
TEST_F(HostileGameDataTest, ListsNamingOneLongTextAgainAndAgainAreBounded) {
    const std::string longText(1 << 20, 'x');
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::string error;  // empty: loads
    };
    auto features = [&](uint32_t count) {
        GameDataWriter writer;
        gamedata::Ref text = writer.String(longText);
        gamedata::WriteOffsetList(writer, "FEAT", std::vector<gamedata::Ref>(count, text));
        return writer.Finish();
    };
    auto strings = [&](uint32_t count) {
        GameDataWriter writer;
        gamedata::Ref text = writer.String(longText);
        gamedata::WriteOffsetList(writer, "STRG", std::vector<gamedata::Ref>(count, text));
        return writer.Finish();
    };
    // Copied names: a thousand locals named by one text of 16 kilobytes.
    auto localNames = [&](uint32_t count) {
        GameDataWriter writer;
        gamedata::Gen8Header header;
        header.version = gamedata::kVersion15Layouts;
        gamedata::WriteGen8(writer, header);
        gamedata::LocalNames locals{"vql_Script_a", {}};
        const std::string name(16 << 10, 'n');
        for (uint32_t i = 0; i < count; ++i) locals.locals.emplace_back(static_cast<int32_t>(i), name);
        gamedata::WriteFunc(writer, {}, {locals}, gamedata::kVersion15Layouts);
        return writer.Finish();
    };
    const Case cases[] = {
        {"feature names", features(100000), std::string("FEAT: ") + kWorkRefusal},
        {"string list in the header pass", strings(100000), std::string("STRG: ") + kWorkRefusal},
        {"local variable names", localNames(1000), "FUNC: the local variable names would copy more than "},
        {"a few references", features(8), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadOutcome outcome = Load(c.file);
        if (c.error.empty()) {
            EXPECT_TRUE(outcome.loadPass) << outcome.error;
            EXPECT_TRUE(IsFeatureEnabled(longText.c_str()));
        } else {
            EXPECT_FALSE(outcome.headerPass && outcome.loadPass);
            EXPECT_EQ(outcome.error.rfind(c.error, 0), 0u) << outcome.error;
        }
    }
}

// Bytecode of the older layout is converted in place: an entry named a second time would be
// converted twice (its instructions garbled) and, listed a hundred thousand times, converted
// for every listing. Texture-page items are rewritten in place too. A second rewrite of the same
// bytes is refused.
TEST_F(HostileGameDataTest, RecordsRewrittenInPlaceAreRewrittenOnce) {
    constexpr int kOlderVersion = 14;
    auto header = [](GameDataWriter& writer) {
        gamedata::Gen8Header gen8;
        gen8.version = kOlderVersion;
        gamedata::WriteGen8(writer, gen8);
    };
    auto code = [&](uint32_t listings) {
        GameDataWriter writer;
        header(writer);
        std::vector<uint32_t> bytecode(1 << 16, 0x10000000u);
        gamedata::CodeChunk chunk = gamedata::WriteCode(writer, {{"vql_Script_a", bytecode}}, kOlderVersion);
        gamedata::Ref entry = chunk.blob->At(chunk.starts[0] - 8);
        gamedata::WriteOffsetList(writer, "CODE", std::vector<gamedata::Ref>(listings, entry));
        return writer.Finish();
    };
    auto pages = [&](bool itemTwice, bool texturesTwice) {
        GameDataWriter writer;
        header(writer);
        std::vector<gamedata::Ref> items = gamedata::WriteTpag(writer, {{}, {}});
        if (itemTwice) gamedata::WriteOffsetList(writer, "TPAG", {items[0], items[1], items[0]});
        gamedata::WriteTxtr(writer, {{0, 0, 4, 4, 0, false, {1, 2, 3, 4}}});
        if (texturesTwice) gamedata::WriteTxtr(writer, {{0, 0, 4, 4, 0, false, {1, 2, 3, 4}}});
        return writer.Finish();
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        std::string error;
    };
    const Case cases[] = {
        {"code entry listed again", code(1), "CODE: the bytecode of the entry at offset "},
        {"code entry listed 100,000 times", code(100000), "CODE: the bytecode of the entry at offset "},
        {"texture-page item listed twice", pages(true, false), "TPAG: the item at offset "},
        {"texture chunk twice", pages(false, true), "TPAG: the item at offset "},
        {"each once", pages(false, false), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadOutcome outcome = Load(c.file);
        if (c.error.empty()) {
            EXPECT_TRUE(outcome.loadPass) << outcome.error;
        } else {
            EXPECT_FALSE(outcome.loadPass);
            EXPECT_EQ(outcome.error.rfind(c.error, 0), 0u) << outcome.error;
            EXPECT_NE(outcome.error.find("rewritten before"), std::string::npos) << outcome.error;
        }
    }
}

// A run of chunks with the same tag and length is reported by its first chunk's line and a
// count; other chunks keep their own lines, in file order.
TEST_F(HostileGameDataTest, RepeatedChunkReportsAreFoldedIntoACount) {
    GameDataWriter writer;
    writer.KeepInsertionOrder();
    for (int i = 0; i < 3; ++i) writer.RawChunk("PADS", {});
    writer.RawChunk("NINE", {1, 2, 3, 4});
    writer.RawChunk("NINE", {1, 2, 3, 4});
    writer.RawChunk("PADS", {});
    for (int i = 0; i < 1000; ++i) writer.RawChunk("WHAT", {1, 2, 3, 4});
    LoadOutcome outcome = Load(writer.Finish());
    EXPECT_EQ(outcome.startup.substr(outcome.startup.find("Process Chunk")),
              "Process Chunk: PADS   0  (0.00MB)\n"
              "    (the same chunk 2 more times)\n"
              "Process Chunk: NINE   4  (0.00MB)\n"
              "    (the same chunk 1 more time)\n"
              "Process Chunk: PADS   0  (0.00MB)\n"
              "Process Chunk: WHAT   4  (0.00MB)\n"
              "    (the same chunk 999 more times)\n");
    EXPECT_EQ(CountOf(outcome.debug, "Nine-slice resource type not handled yet\n"), 1);
    EXPECT_EQ(CountOf(outcome.debug, "unknown Chunk WHAT:"), 1);
    EXPECT_FALSE(outcome.loadPass);  // the unknown tag still fails the load
}

// A megabyte of zeros: 131,071 empty chunks of tag 0 after the first eight bytes.
TEST_F(HostileGameDataTest, AFileOfZerosReportsOneLineAndACount) {
    LoadOutcome outcome = Load(std::vector<uint8_t>(1 << 20, 0));
    EXPECT_TRUE(outcome.loadPass);
    EXPECT_EQ(outcome.startup.substr(outcome.startup.find("Process Chunk")),
              "Process Chunk: ????   0  (0.00MB)\n"
              "    (the same chunk 131070 more times)\n");
}

TEST_F(HostileGameDataTest, TheDebugFileFoldsRepeatedChunkReportsToo) {
    GameDataWriter writer;
    for (int i = 0; i < 5000; ++i) writer.RawChunk("PADS", {});
    std::vector<uint8_t> file = writer.Finish();
    auto* buffer = static_cast<uint8_t*>(ZVAlloc(file.size()));
    memcpy(buffer, file.data(), file.size());
    ConsoleRecording consoles;
    EXPECT_TRUE(LoadDebugInfo(buffer, static_cast<uint32_t>(file.size())));
    EXPECT_EQ(consoles.startup.text, "Process Chunk: PADS   0\n    (the same chunk 4999 more times)\n");
    Debug_ClearInfo();
}

// Files that hold no game: the loader may accept them, but a game without a header or without a
// room cannot start, and the runner says which and ends with exit status 1.
using NoGameTest = RunnerFolderTest;

constexpr const char kNoHeader[] = "The game data holds no header (GEN8 chunk): there is no game to start.";
constexpr const char kNoRoom[] = "Failed to prepare the rooms: the game data holds no room to start.";

TEST_F(NoGameTest, FilesWithoutAHeaderOrARoomEndWithAMessage) {
    auto withWriter = [](auto write) {
        GameDataWriter writer;
        write(writer);
        return writer.Finish();
    };
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* message;
    };
    const Case cases[] = {
        {"empty file", {}, kNoHeader},
        {"eight bytes", withWriter([](GameDataWriter&) {}), kNoHeader},
        {"zeros", std::vector<uint8_t>(4096, 0), kNoHeader},
        {"not a FORM file", withWriter([](GameDataWriter& w) {
             w.SetFormTag("JUNK");
             gamedata::WriteFeat(w, {"f"});
         }),
         kNoHeader},
        {"a header without rooms", withWriter([](GameDataWriter& w) { gamedata::WriteGen8(w, {}); }),
         kNoRoom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string game = Write("game.ios", c.file);
        RunResult result = RunRunner({"-game", game}, m_folder);
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_NE(result.output.find(std::string(c.message) + "\n"), std::string::npos) << result.output;
        EXPECT_EQ(result.output.find("Run_Start\n"), std::string::npos) << result.output;
    }
}

// A large sparse file of zeros (256 MB, 33.5 million empty chunks): a few lines, not one per chunk.
TEST_F(NoGameTest, ALargeFileOfZerosReportsItsChunksOnce) {
    std::string game = m_folder + "/zeros.ios";
    int fd = open(game.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 256 << 20), 0);
    close(fd);
    RunResult result = RunRunner({"-game", game}, m_folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_LT(result.output.size(), 16384u) << result.output.substr(0, 2000);
    EXPECT_NE(
        result.output.find("Process Chunk: ????   0  (0.00MB)\n    (the same chunk 33554430 more times)\n"),
        std::string::npos)
        << result.output.substr(0, 2000);
    EXPECT_NE(result.output.find(kNoHeader), std::string::npos);
}

}  // namespace
