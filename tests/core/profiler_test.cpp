// The profiler on the hand-driven clock: times filed per call path, the text report's figures and
// layout, the per-frame graph stream and the debugger's block.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runner/core/code_entry.h"
#include "runner/core/profiler.h"
#include "runner/data/buffer.h"
#include "runner/platform/timing.h"
#include "tests/support/file_areas.h"
#include "tests/support/scoped_value.h"

namespace {

// Every test gets a fresh temporary folder and a clock that moves only when told to, so the times
// are exact and can be compared as text.
class ProfilerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Timing_UseManualClock(true, 1000000);
        // mkdtemp writes the folder's real name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/zv_profile_XXXXXX";
        m_folder = mkdtemp(pattern);
        m_report = m_folder + "/report.txt";
    }
    void TearDown() override {
        g_Profiler.Clean();
        // The code entries outlive the profiler's data: Clean comes first, so the names stay
        // available for as long as anything recorded may refer to them.
        for (CCode* code : m_codes) delete code;
        Timing_UseManualClock(false);
        std::filesystem::remove_all(m_folder);
    }
    // A code entry at the code index named as compiled code is.
    void NameCode(int32_t index, const char* name) {
        // Nothing hands the entry to the profiler; constructing it with the index is what lets a
        // later Push of that index find the name.
        CCode* code = new CCode(index, 0);
        code->i_pName = name;
        m_codes.push_back(code);
    }
    // One profiled frame: the step, and inside it `calls` calls of `code` under `tag`, each lasting
    // `microseconds`.
    void Frame(int32_t tag, int32_t code, int calls, int64_t microseconds) {
        // Begin and end calls nest strictly: each Push has its Pop inside the step, and the step
        // ends inside the frame. With calls at 0 the code index is not used and only the step and
        // the tag are recorded.
        g_Profiler.BeginFrame();
        g_Profiler.BeginStep();
        g_Profiler.Push(TYPE_ENGINE, tag);
        for (int i = 0; i < calls; ++i) {
            g_Profiler.Push(TYPE_SCRIPT, code);
            Timing_AdvanceManualClock(microseconds);
            g_Profiler.Pop();
        }
        g_Profiler.Pop();
        g_Profiler.EndStep();
        // These 100 microseconds pass after the step has ended, so they belong to the frame but
        // not to the step or any call.
        Timing_AdvanceManualClock(100);
        g_Profiler.EndFrame();
    }
    // Reads the whole file at once. A report that was never written gives an empty string, so the
    // checks on it fail instead of the read.
    std::string Report() {
        std::ifstream file(m_report);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }

    std::string m_folder;
    std::string m_report;
    std::vector<CCode*> m_codes;
    ScopedValue<bool> m_profile{g_ProfilerSwitches.profile};
};

TEST_F(ProfilerTest, TheReportGivesMillisecondsPerFramePerCallAndCallsPerFrame) {
    NameCode(3, "vql_Script_scrPulse");
    g_Profiler.Init(m_report.c_str(), 0);
    // 120 frames, 240 calls lasting 36,000 microseconds together, half under each of two callers.
    for (int frame = 0; frame < 120; ++frame)
        Frame(frame % 2 == 0 ? ePRF_HandleStep : ePRF_DrawRoom, 3, 2, 150);
    // The text file is read only after this call, which writes the report.
    g_Profiler.ProfileDump();
    std::string report = Report();
    std::istringstream lines(report);
    std::string first, blank, count;
    std::getline(lines, first);
    std::getline(lines, blank);
    std::getline(lines, count);
    EXPECT_EQ(blank, "") << "the title line ends with an empty line";
    char expected[256];
    snprintf(expected, sizeof(expected), "%-30s %d", "Frame Count:", 120);
    EXPECT_EQ(count, expected);
    // 36,000 microseconds are 36 ms: over 120 frames 0.300 ms per frame, over 240 calls 0.150 ms
    // per call, and 240 / 120 gives 2.000 calls per frame. The last column has no width, so no
    // padding follows it.
    snprintf(expected, sizeof(expected), "%-50s %-12.3f %-12.3f %.3f", "vql_Script_scrPulse", 0.300, 0.150,
             2.000);
    EXPECT_NE(report.find(std::string(expected) + "\n"), std::string::npos) << report;
    snprintf(expected, sizeof(expected), "%-50s %-12s %-12s %s", "CALL", "MS/FRAME", "MS/CALL",
             "CALLS/FRAME");
    EXPECT_NE(report.find("\n\n" + std::string(expected) + "\n"), std::string::npos) << report;
    // Frame never pushes this name; it comes from BeginStep, and the pushed engine tags sit below
    // it.
    EXPECT_NE(report.find("[DoAStep]"), std::string::npos);
    EXPECT_NE(report.find("[HandleStep]"), std::string::npos);
    EXPECT_NE(report.find("[DrawRoom]"), std::string::npos);
    EXPECT_EQ(report.find("vql_Script_scrPulse", report.find("vql_Script_scrPulse") + 1), std::string::npos)
        << "the script's two call paths make one line";
    // Its two call paths are two nodes: root, DoAStep, HandleStep, the script, DrawRoom, the script.
    EXPECT_EQ(g_Profiler.NodeCount(), 6);
}

TEST_F(ProfilerTest, FramesAreProfiledOnlyWhileEnabledAndNotPaused) {
    g_Profiler.Init(nullptr, 0);
    // BeginFrame is where the switch is decided, so Enable and the end of a pause take effect with
    // the next frame.
    g_Profiler.BeginFrame();
    EXPECT_FALSE(g_ProfilerSwitches.profile) << "no dump file and no debugger: off";
    g_Profiler.EndFrame();
    g_Profiler.Enable(true);
    g_Profiler.BeginFrame();
    EXPECT_TRUE(g_ProfilerSwitches.profile);
    g_Profiler.Pause(true);
    EXPECT_FALSE(g_ProfilerSwitches.profile) << "a pause stops the frame at once";
    // The frame is closed as usual, but having been paused midway it is not counted.
    g_Profiler.EndFrame();
    EXPECT_EQ(g_Profiler.FrameCount(), 0);
    g_Profiler.Pause(false);
    g_Profiler.BeginFrame();
    g_Profiler.EndFrame();
    // Three frames were begun and ended, yet only this one ran enabled and unpaused from start to
    // end.
    EXPECT_EQ(g_Profiler.FrameCount(), 1);
    // A frame with only the root records three words: frame time, step time, node count 1.
    ASSERT_EQ(g_Profiler.GraphWords(), 3);
    EXPECT_EQ(g_Profiler.Graph()[2], 1);
}

TEST_F(ProfilerTest, TheDebuggerBlockIsEmptyBeforeAFrameAndResetsAfterIt) {
    g_Profiler.Init(nullptr, 0);
    g_Profiler.Enable(true);
    IBuffer empty(64, eBuffer_Format_Grow, 1);
    g_Profiler.WriteProfileData(&empty);
    // With no frame collected the block is a single four-byte word holding the frame count 0.
    EXPECT_EQ(empty.m_UsedSize, 4);
    EXPECT_EQ(empty.m_pData[0], 0);
    // No calls are made inside the tag, so the tree stays at the three nodes checked below.
    Frame(ePRF_HandleStep, 0, 0, 0);
    IBuffer block(64, eBuffer_Format_Grow, 1);
    g_Profiler.WriteProfileData(&block);
    int32_t frames;
    // Copied out because the buffer holds plain bytes, which need not be aligned for an int32_t.
    // The node count is read the same way from byte 16.
    memcpy(&frames, block.m_pData, 4);
    EXPECT_EQ(frames, 1);
    int32_t nodes;
    memcpy(&nodes, block.m_pData + 16, 4);
    EXPECT_EQ(nodes, 3) << "root, DoAStep, HandleStep";
    EXPECT_EQ(g_Profiler.FrameCount(), 0) << "the block resets what was collected";
}

TEST_F(ProfilerTest, ADumpFileWithoutAFolderLandsInTheSaveArea) {
    FileAreas areas;
    g_Profiler.Init("prof.txt", 0);
    EXPECT_EQ(std::string(g_Profiler.DumpFileName()), areas.save + "/prof.txt");
    // A second Init replaces the dump file's name set by the first.
    g_Profiler.Init(m_report.c_str(), 5);
    EXPECT_EQ(std::string(g_Profiler.DumpFileName()), m_report) << "a name with a folder is used as it is";
}

}  // namespace
