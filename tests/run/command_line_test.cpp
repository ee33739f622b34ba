// The command line: tokens, and the options table as cases.
#include "runner/run/command_line.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "runner/core/errors.h"
#include "runner/core/gc_generations.h"
#include "runner/core/ref_string.h"
#include "runner/platform/console.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/runner_options.h"
#include "runner/platform/timing.h"
#include "tests/support/recording_console.h"

namespace {

// Parses command lines and checks what they leave in global state: the options, the recorded
// tokens, the game name and the consoles. Because those globals outlive a test, the fixture resets
// them before and after each one, and the table tests also clear state between rows. A test hands
// a whole line to ProcessCommandLine, or a single step to GetNextCmd, and then reads the globals
// directly. Other tests go the opposite way first, building a line from process arguments and
// parsing it back.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }

    // Puts back what a parse may have changed. Options such as noAudio and externalCalls are
    // absent from the list because a parse restores them itself, even for an empty line. A new
    // option that a parse does not restore has to be added here, or one test's setting reaches the
    // next.
    static void Reset() {
        FreeCommandLine();
        ZVFree(g_GamePaths.gameName);
        // Reset runs again with no parse in between, at the end of one test and the start of the
        // next, so the freed pointer must not stay behind to be freed twice.
        g_GamePaths.gameName = nullptr;
        for (bool* flag : {&g_CommandLineOptions.traceCalls,
                           &g_CommandLineOptions.vmDebugOutput,
                           &g_CommandLineOptions.crashDump,
                           &g_CommandLineOptions.fullCrashDump,
                           &g_CommandLineOptions.communityContent,
                           &g_CommandLineOptions.softwareOption,
                           &g_CommandLineOptions.manualClear,
                           &g_CommandLineOptions.networkDebug,
                           &g_CommandLineOptions.vanillaGFX,
                           &g_CommandLineOptions.physicsDebugDraw,
                           &g_CommandLineOptions.windowDisabled,
                           &g_CommandLineOptions.vbMethodOverride,
                           &g_CommandLineOptions.userPointerDrawing,
                           &g_CommandLineOptions.compressTextures,
                           &g_CommandLineOptions.manualVSync,
                           &g_CommandLineOptions.noDirectInput,
                           &g_CommandLineOptions.runTest,
                           &g_CommandLineOptions.headless,
                           &g_ErrorOptions.noErrorWindow,
                           &g_ConsoleOutputs.outputDebugOutput}) {
            *flag = false;
        }
        // These do not start out as false or zero. For example, -multivb clears singleDynamicVB
        // and -noerrors clears displayErrors, so their rows would prove nothing if the value were
        // already false.
        g_CommandLineOptions.singleDynamicVB = true;
        g_GC.enabled = true;
        g_ErrorOptions.displayErrors = true;
        g_Clock.sleepMargin = 10;
        g_CommandLineOptions.profileDumpInterval = 0;
        // The -debugoutput option points init_csol at another console, and this undoes it.
        init_csol = s_startupConsole;
    }

    // Copies the recorded tokens into strings, so they compare by text and stay valid after the
    // command line is freed.
    static std::vector<std::string> Tokens() {
        return std::vector<std::string>(g_CommandLine.argV, g_CommandLine.argV + g_CommandLine.argC);
    }

    // Taken during static initialisation, before a test body can redirect init_csol, so Reset has
    // the starting console to return to.
    static inline tagIConsole* s_startupConsole = init_csol;
};

// Each row pairs a line with one flag. An option with several effects has several rows, as
// -headless does.
TEST_F(CommandLineTest, OptionsWithoutArgumentsSetTheirFlags) {
    struct Case {
        const char* line;
        bool* flag;
        bool expected;
    };
    // A row that expects false either checks a flag that starts out true, as with -ext, or shows
    // that the option leaves the flag alone, as -minidump does with fullCrashDump.
    const Case cases[] = {
        {"-debug", &g_CommandLineOptions.debugMode, true},
        {"-debug", &g_CommandLineOptions.physicsDebugDraw, true},
        {"-trace", &g_CommandLineOptions.traceCalls, true},
        {"-vmtrace", &g_CommandLineOptions.vmDebugOutput, true},
        {"-ext", &g_CommandLineOptions.externalCalls, false},
        {"-noerrors", &g_ErrorOptions.displayErrors, false},
        {"-oldexec", &g_CommandLineOptions.useInterpreter, false},
        {"-noaudio", &g_CommandLineOptions.noAudio, true},
        {"-inawindow", &g_CommandLineOptions.inAWindow, true},
        {"-minidump", &g_CommandLineOptions.crashDump, true},
        {"-minidump", &g_CommandLineOptions.fullCrashDump, false},
        {"-fullminidump", &g_CommandLineOptions.fullCrashDump, true},
        {"-outputdebugstring", &g_ConsoleOutputs.outputDebugOutput, true},
        {"-steam", &g_CommandLineOptions.communityContent, true},
        {"-software", &g_CommandLineOptions.softwareOption, true},
        {"-intel", &g_CommandLineOptions.manualClear, true},
        {"-networkdebug", &g_CommandLineOptions.networkDebug, true},
        {"-vanillaGFX", &g_CommandLineOptions.vanillaGFX, true},
        {"-headless", &g_CommandLineOptions.headless, true},
        {"-headless", &g_ErrorOptions.noErrorWindow, true},
        {"-headless", &g_CommandLineOptions.windowDisabled, true},
        {"-headless", &g_CommandLineOptions.crashDump, true},
        {"-headless", &g_GC.enabled, true},  // a headless run collects its garbage too
        {"-multivb", &g_CommandLineOptions.vbMethodOverride, true},
        {"-multivb", &g_CommandLineOptions.singleDynamicVB, false},
        {"-novb", &g_CommandLineOptions.userPointerDrawing, true},
        {"-compresstextures", &g_CommandLineOptions.compressTextures, true},
        {"-manualvsync", &g_CommandLineOptions.manualVSync, true},
        {"-nodirectinput", &g_CommandLineOptions.noDirectInput, true},
        {"-runTest", &g_CommandLineOptions.runTest, true},
        {"-Debug", &g_CommandLineOptions.debugMode, false},  // options match exactly, case included
    };
    for (const Case& c : cases) {
        // Without this a row could pass on what an earlier one left: -minidump sets crashDump,
        // which the later -headless row also expects to be true.
        Reset();
        ProcessCommandLine(c.line);
        EXPECT_EQ(*c.flag, c.expected) << c.line;
    }
}

TEST_F(CommandLineTest, OptionsWithArgumentsKeepCopies) {
    struct Case {
        const char* line;
        // The address of the global pointer, not its value: the table is built before the parse
        // that sets the pointer.
        char** name;
        const char* expected;
    };
    // A repeated option keeps its last argument, so "-game a.ios -game b.ios" ends with b.ios. A
    // missing argument gives an empty string, not null.
    const Case cases[] = {
        {"-game \"/tmp/my game.ios\"", &g_GamePaths.gameName, "/tmp/my game.ios"},
        {"-game a.ios -game b.ios", &g_GamePaths.gameName, "b.ios"},
        {"-exit next.ios", &g_CommandLineOptions.exitGameName, "next.ios"},
        {"-minidumpdir dumps", &g_CommandLineOptions.crashDumpFolder, "dumps"},
        {"-dir somewhere", &g_CommandLineOptions.dirOption, "somewhere"},
        {"-zvdebugpath p", &g_CommandLineOptions.zvDebugPath, "p"},
        {"-record in.rec", &g_CommandLineOptions.recordFileName, "in.rec"},
        {"-playback out.rec", &g_CommandLineOptions.playbackFileName, "out.rec"},
        {"-profiledump prof.txt 250", &g_CommandLineOptions.profileDumpFile, "prof.txt"},
        {"-game", &g_GamePaths.gameName, ""},  // an argument at the very end is empty
    };
    for (const Case& c : cases) {
        Reset();
        ProcessCommandLine(c.line);
        ASSERT_NE(*c.name, nullptr) << c.line;
        EXPECT_STREQ(*c.name, c.expected) << c.line;
    }
    // Besides keeping the names, these two options set flags of their own, and both can be on at
    // once.
    Reset();
    ProcessCommandLine("-record r -playback p");
    EXPECT_TRUE(g_CommandLineOptions.recordInput);
    EXPECT_TRUE(g_CommandLineOptions.playbackInput);
}

TEST_F(CommandLineTest, NumericArgumentsAreDecimalAndClamped) {
    struct Case {
        const char* line;
        int32_t* value;
        int32_t expected;
    };
    // 99999999999 does not fit in 32 bits and stops at INT32_MAX. "x" has no digits and gives 0,
    // which differs from the 10 set by Reset and so proves that the value was stored. The display
    // flags add up as bits: 2 from -debug and 16 from -audiodebug make 18.
    const Case cases[] = {
        {"-sleepmargin 4", &g_Clock.sleepMargin, 4},
        {"-sleepmargin 99999999999", &g_Clock.sleepMargin, INT32_MAX},
        {"-sleepmargin x", &g_Clock.sleepMargin, 0},
        {"-profiledump f 250", &g_CommandLineOptions.profileDumpInterval, 250},
        {"-audiodebug", &g_CommandLineOptions.perfDisplayFlags, 16},
        {"-debug -audiodebug", &g_CommandLineOptions.perfDisplayFlags, 18},
    };
    for (const Case& c : cases) {
        Reset();
        ProcessCommandLine(c.line);
        EXPECT_EQ(*c.value, c.expected) << c.line;
    }
}

// The position of -debug within the line decides. After -game it changes neither the mode nor the
// display flags; before it, the mode is on and the flags hold 2.
TEST_F(CommandLineTest, DebugCountsOnlyBeforeTheGameIsNamed) {
    ProcessCommandLine("-game \"a b.ios\" -debug");
    EXPECT_STREQ(g_GamePaths.gameName, "a b.ios");
    EXPECT_FALSE(g_CommandLineOptions.debugMode);
    EXPECT_EQ(g_CommandLineOptions.perfDisplayFlags, 0);
    ProcessCommandLine("-debug -game a.ios");
    EXPECT_TRUE(g_CommandLineOptions.debugMode);
    EXPECT_EQ(g_CommandLineOptions.perfDisplayFlags, 2);
}

// The unknown word is recorded but has no other effect. The blank after -noaudio makes the parser
// look for one more token, which is empty, so five are recorded.
TEST_F(CommandLineTest, EveryTokenIsRecordedIncludingTheTrailingBlank) {
    ProcessCommandLine("-game x.ios unknown -noaudio ");
    EXPECT_EQ(Tokens(), (std::vector<std::string>{"-game", "x.ios", "unknown", "-noaudio", ""}));
    EXPECT_TRUE(g_CommandLineOptions.noAudio);
}

// An empty line still puts the options back to their defaults, but leaves the two recorded tokens
// in place. A null line keeps them as well.
TEST_F(CommandLineTest, EmptyLineResetsTheOptionsAndKeepsTheTokens) {
    ProcessCommandLine("-noaudio -ext");
    ASSERT_EQ(g_CommandLine.argC, 2);
    ProcessCommandLine("");
    EXPECT_FALSE(g_CommandLineOptions.noAudio);
    EXPECT_TRUE(g_CommandLineOptions.externalCalls);
    EXPECT_EQ(g_CommandLine.argC, 2);
    ProcessCommandLine(nullptr);
    EXPECT_EQ(g_CommandLine.argC, 2);
}

// GetNextCmd leaves the token in cmdBuffer and returns the index at which the next call goes on.
// In the first row the blanks at 0 and 1 are skipped, -game fills 2 to 6, and 7 is returned. In
// the second the quotes at 1 and 5 are dropped, the blank between them is kept, and the unquoted
// blank at 7 ends the token.
TEST_F(CommandLineTest, GetNextCmdSkipsBlanksAndDropsQuotes) {
    struct Case {
        const char* text;
        int32_t start;
        const char* token;
        int32_t next;
        int32_t recorded;
    };
    const Case cases[] = {
        {"  -game x", 0, "-game", 7, 1},
        {"a\"b c\"d e", 0, "ab cd", 7, 1},
        {"\t\n  ", 0, "", 4, 1},  // only blanks: an empty token at the terminator
        {"abc", 3, "", 3, 0},     // at the end: nothing recorded
    };
    for (const Case& c : cases) {
        // Sets the count back to 0, so that recorded is the number added by this one call.
        FreeCommandLine();
        EXPECT_EQ(GetNextCmd(c.start, c.text), c.next) << c.text;
        EXPECT_STREQ(g_CommandLine.cmdBuffer, c.token) << c.text;
        EXPECT_EQ(g_CommandLine.argC, c.recorded) << c.text;
    }
}

// The line holds 122 tokens: the long one, 120 of "t" and -noaudio. Recording stops at
// kMaxCmdTokens while parsing goes on, so the option in last place still takes effect.
TEST_F(CommandLineTest, LongTokensAreCutAndTokensPastTheLimitAreNotRecorded) {
    std::string line = std::string(3000, 'x') + " ";
    for (int i = 0; i < 120; ++i) line += "t ";
    line += "-noaudio";
    ProcessCommandLine(line.c_str());
    ASSERT_EQ(g_CommandLine.argC, kMaxCmdTokens);
    EXPECT_EQ(std::string(g_CommandLine.argV[0]), std::string(kMaxCmdTokenLength, 'x'));
    EXPECT_TRUE(g_CommandLineOptions.noAudio);  // still acted on
}

// Inside quotes a backslash before a quote or a backslash stands for that character; any other
// backslash, and every backslash outside quotes, is kept.
TEST_F(CommandLineTest, EscapesInsideQuotes) {
    // The literals carry C++ escaping on top of the parser's own. The first row is really "a\"b"
    // with its outer quotes, and gives a"b. In the last row the doubled backslash becomes one,
    // which leaves the final quote free to close the token.
    const struct {
        const char* text;
        const char* token;
    } cases[] = {
        {"\"a\\\"b\"", "a\"b"},
        {"\"a\\\\b\"", "a\\b"},
        {"\"C:\\Demo\\game.ios\"", "C:\\Demo\\game.ios"},
        {"C:\\Demo\\game.ios", "C:\\Demo\\game.ios"},
        {"a\\\"b c\"", "a\\b c"},  // outside quotes the backslash stays and the quote opens
        {"\"end\\\\\"", "end\\"},
    };
    for (const auto& c : cases) {
        FreeCommandLine();
        GetNextCmd(0, c.text);
        EXPECT_STREQ(g_CommandLine.cmdBuffer, c.token) << c.text;
    }
}

// The process arguments survive the trip through the command line whole: no argument can end
// its quoting early and add options of its own.
TEST_F(CommandLineTest, ArgumentsSurviveTheCommandLineWhole) {
    // Each entry strains the quoting in its own way: embedded quotes, an empty argument, blanks, a
    // tab and a line break. The one ending in a backslash needs it doubled, since a single one
    // before the closing quote would be read as an escaped quote.
    const char* arguments[] = {"runner",
                               "-game",
                               "/tmp/a\" -debugoutput /tmp/injected.txt \"b.ios",
                               "plain",
                               "",
                               "two words",
                               "tab\tand\nline",
                               "C:\\Demo\\game.ios",
                               "ends with a backslash\\",
                               "\\\"\\\\\"",
                               "-noaudio"};
    int count = static_cast<int>(std::size(arguments));
    // A -game option is present, so the default name passed last must not turn up in the line.
    std::string line = BuildCommandLine(count, arguments, "unused.ios");
    ProcessCommandLine(line.c_str());
    // The first argument, the program's own name, is not carried into the line.
    std::vector<std::string> expected(arguments + 1, arguments + count);
    expected.push_back("");  // the blank after the last argument ends the line with an empty token
    EXPECT_EQ(Tokens(), expected) << line;
    EXPECT_STREQ(g_GamePaths.gameName, arguments[2]);
    EXPECT_FALSE(g_ConsoleOutputs.debugConsoleOutput) << "no option was injected";
    EXPECT_TRUE(g_CommandLineOptions.noAudio);
}

// Arguments are joined with a blank after each one. The default is added only if no -game was
// given, and its path is quoted here because it contains a blank.
TEST_F(CommandLineTest, WithoutAGameOptionTheDefaultGameIsAdded) {
    const char* arguments[] = {"runner", "-noaudio"};
    EXPECT_EQ(BuildCommandLine(2, arguments, "/opt/my game/game.ios"),
              "-noaudio -game \"/opt/my game/game.ios\" ");
    const char* named[] = {"runner", "-game", "x.ios"};
    EXPECT_EQ(BuildCommandLine(3, named, "/opt/game.ios"), "-game x.ios ");
    std::string line;
    // The last argument forces the quotes, even for a text that could do without them.
    AppendCommandLineArgument(line, "x", true);
    EXPECT_EQ(line, "\"x\" ");
}

// An option's argument longer than a token holds is cut, and that is said; a cut game name is
// marked so the load refuses it.
TEST_F(CommandLineTest, ACutArgumentIsReported) {
    ConsoleCapture capture;
    std::string name(kMaxCmdTokenLength + 10, 'g');
    // The game name is 10 characters too long and the -exit name exactly at the limit. The full
    // comparison of the console text below shows that only the first is reported.
    ProcessCommandLine(("-game " + name + " -exit " + name.substr(0, kMaxCmdTokenLength)).c_str());
    EXPECT_TRUE(g_CommandLineOptions.gameNameCut);
    EXPECT_EQ(strlen(g_GamePaths.gameName), static_cast<size_t>(kMaxCmdTokenLength));
    EXPECT_EQ(capture.console.text,
              "Command line: the argument of -game is longer than 2046 characters and was cut\n");
    ProcessCommandLine("-game short.ios");
    EXPECT_FALSE(g_CommandLineOptions.gameNameCut) << "reset by the next parse";
    // Other options report the cut too, but the mark belongs to the game name alone.
    ProcessCommandLine(("-output " + name).c_str());
    EXPECT_NE(capture.console.text.find("the argument of -output is longer"), std::string::npos);
    EXPECT_FALSE(g_CommandLineOptions.gameNameCut);
}

TEST_F(CommandLineTest, DebugOutputTurnsStartupLinesIntoDebugOutput) {
    ProcessCommandLine("-debugoutput dbg.txt -output out.txt");
    // Startup lines now go to the debug console, a redirection that lasts until Reset restores the
    // saved one.
    EXPECT_EQ(init_csol, dbg_csol);
    EXPECT_TRUE(g_ConsoleOutputs.debugConsoleOutput);
    EXPECT_STREQ(g_ConsoleOutputs.debugConsoleOutputFileName, "dbg.txt");
    EXPECT_TRUE(g_ConsoleOutputs.consoleOutput);
    EXPECT_STREQ(g_ConsoleOutputs.consoleOutputFileName, "out.txt");
    // Freeing the command line also switches both outputs off, with no new parse needed.
    FreeCommandLine();
    EXPECT_FALSE(g_ConsoleOutputs.debugConsoleOutput);
    EXPECT_FALSE(g_ConsoleOutputs.consoleOutput);
}

}  // namespace
