// The edges of the runner's start-up: an allocation failure escaping a stage, and the command
// line RunGame writes for the game to run next.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "runner/core/ref_string.h"
#include "runner/platform/game_paths.h"
#include "runner/run/command_line.h"
#include "runner/run/runner_startup.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"

namespace {

int StageThatRunsOutOfMemory(int, char**) {
    throw std::bad_alloc();
}
int StageThatFails(int, char**) {
    return 1;
}
int StageThatSucceeds(int, char**) {
    return 0;
}

// An allocation failure that escapes start-up (reading a very large options file did) ended the
// process uncaught; now the stage ends with a message and exit status 1.
TEST(StartupBoundaryTest, AnAllocationFailureEndsTheStageWithAMessage) {
    const struct {
        int (*stage)(int, char**);
        int status;
        const char* shown;
    } cases[] = {
        {StageThatRunsOutOfMemory, 1, "Unable to start the game: there is not enough memory\n"},
        {StageThatFails, 1, ""},
        {StageThatSucceeds, 0, ""},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(RunStartupStage(c.stage, 0, nullptr), c.status);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.shown);
    }
}

class RunGameTest : public ::testing::Test {
protected:
    void TearDown() override {
        FreeCommandLine();
        ZVFree(g_CommandLineOptions.exitGameName);
        g_CommandLineOptions.exitGameName = nullptr;
        ZVFree(g_GamePaths.gameName);
        g_GamePaths.gameName = nullptr;
    }
    ScopedValue<const char*> m_commandLine{g_CommandLine.commandLine};
    ScopedValue<bool> m_restart{g_RunnerStartup.restartGame};
};

// The next game's name goes into the new command line in quotes: its own quotes and backslashes
// cannot end them and add options.
TEST_F(RunGameTest, TheNextGameIsNamedWholeOnTheNewCommandLine) {
    const char* names[] = {"next.ios", "/games/my next.ios", "/tmp/a\" -debugoutput /tmp/x.txt \"b.ios",
                           "C:\\games\\next.ios\\"};
    for (const char* name : names) {
        g_CommandLineOptions.exitGameName = ZVStrDup(name);
        g_RunnerStartup.restartGame = false;
        RunGame();
        EXPECT_TRUE(g_RunnerStartup.restartGame) << name;
        EXPECT_EQ(g_CommandLineOptions.exitGameName, nullptr);
        ProcessCommandLine(g_CommandLine.commandLine);
        EXPECT_STREQ(g_GamePaths.gameName, name) << g_CommandLine.commandLine;
        EXPECT_EQ(g_CommandLine.argC, 2) << g_CommandLine.commandLine;
    }
    EXPECT_STREQ(g_CommandLine.commandLine, "-game \"C:\\\\games\\\\next.ios\\\\\"");
}

TEST_F(RunGameTest, ANameTooLongForTheCommandLineStartsNothing) {
    ConsoleCapture capture;
    g_CommandLineOptions.exitGameName = ZVStrDup(std::string(5000, 'n').c_str());
    g_RunnerStartup.restartGame = false;
    RunGame();
    EXPECT_FALSE(g_RunnerStartup.restartGame);
    EXPECT_EQ(g_CommandLineOptions.exitGameName, nullptr);
    EXPECT_EQ(capture.console.text,
              "The game to run next is not started: its name (-exit) does not fit on a command line\n");
}

}  // namespace
