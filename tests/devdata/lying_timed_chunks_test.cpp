// The development data set with one lying timeline, sequence or curve chunk added at its end:
// the game's executable ends the load with a message naming the chunk and exit status 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/run/runner_process.h"
#include "tests/support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

void PutWord(std::vector<uint8_t>& bytes, size_t at, uint32_t word) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(word >> (8 * i));
}

// The set with a chunk of these payload words appended, the outer length grown to match.
std::vector<uint8_t> WithChunk(std::vector<uint8_t> set, const char* tag,
                               const std::vector<uint32_t>& payload) {
    size_t at = set.size();
    set.resize(at + 8 + 4 * payload.size());
    for (int i = 0; i < 4; ++i) set[at + i] = static_cast<uint8_t>(tag[i]);
    PutWord(set, at + 4, static_cast<uint32_t>(4 * payload.size()));
    for (size_t i = 0; i < payload.size(); ++i) PutWord(set, at + 8 + 4 * i, payload[i]);
    PutWord(set, 4, static_cast<uint32_t>(set.size() - 8));
    return set;
}

using LyingTimedChunkTest = RunnerFolderTest;

TEST_F(LyingTimedChunkTest, TheRunnerEndsNamingTheChunk) {
    std::vector<uint8_t> set = ReadFileBytes(fs::path(ZV_DEVDATA_OUTPUT) / "game.ios");
    ASSERT_GT(set.size(), 8u) << "the build makes " << ZV_DEVDATA_OUTPUT << "/game.ios";
    // Where the appended chunk's payload starts: its words may name offsets inside it.
    auto at = static_cast<uint32_t>(set.size() + 8);
    struct Case {
        const char* what;
        const char* tag;
        std::vector<uint32_t> payload;
    };
    const Case cases[] = {
        {"a timeline offset past the end", "TMLN", {1, 0x7FFFFFF0u}},
        // One timeline, no name, more moments than the chunk's bytes.
        {"a moment count beyond its bytes", "TMLN", {1, at + 8, 0, 100000, 10, 0}},
        // One sequence of zero fields with more broadcast keyframes than the bytes hold.
        {"a key count beyond its bytes", "SEQN", {0, 1, at + 12, 0, 0, 0, 0, 0, 0, 0, 0, 100000}},
        {"a sequence offset past the end", "SEQN", {0, 1, 0x7FFFFFF0u}},
        // One curve, no name, more channels than the bytes hold.
        {"a channel count beyond its bytes", "ACRV", {0, 1, at + 12, 0, 0, 1000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string game = Write("game.ios", WithChunk(set, c.tag, c.payload));
        RunResult result = RunRunner({"-game", game}, m_folder);
        EXPECT_EQ(result.status, 1) << result.output;
        EXPECT_NE(result.output.find(std::string("Unable to load the game data: ") + c.tag),
                  std::string::npos)
            << result.output;
        EXPECT_EQ(result.output.find("Run_Start"), std::string::npos) << result.output;
    }
}

}  // namespace
