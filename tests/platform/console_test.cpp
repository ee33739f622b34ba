/*
 * Runs the consoles against real files and compares what each destination received. The fixture
 * points descriptor 1 at a file in a fresh temporary folder, the tests set the switches and file
 * names in g_ConsoleOutputs and write lines, and the helpers read the files back. Standard output,
 * the debug output file and the output file are switched separately, so a line can reach one and
 * miss another. The descriptor and the switches belong to the whole process, so both are put back
 * after each test.
 */
#include "runner/platform/console.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/scoped_value.h"

namespace {

// A file that can't be opened reads as empty text, so tests that need its absence try to open it
// instead.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Counts occurrences that don't overlap. The line must not be empty: the search moves on by its
// length and would otherwise find the same place forever.
int CountLines(const std::string& text, const std::string& line) {
    int count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++count;
    return count;
}

// Routes standard output into a file for the life of the fixture and resets the switches.
class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/zv_console_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_folder = folder;
        debugFile = m_folder + "/debug.txt";
        outputFile = m_folder + "/output.txt";
        // Text buffered before the switch must go to the real standard output, not into the
        // capture file.
        fflush(stdout);
        m_savedStdout = dup(STDOUT_FILENO);
        FILE* capture = fopen((m_folder + "/stdout.txt").c_str(), "w");
        dup2(fileno(capture), STDOUT_FILENO);
        // Descriptor 1 is by now a second handle on the file, so closing the stream leaves the
        // capture open.
        fclose(capture);
    }
    void TearDown() override {
        // Flushed while descriptor 1 is still the capture file, or leftover text would appear on
        // the real output.
        fflush(stdout);
        dup2(m_savedStdout, STDOUT_FILENO);
        close(m_savedStdout);
        std::string command = "rm -rf " + m_folder;
        EXPECT_EQ(system(command.c_str()), 0);
    }
    std::string Stdout() {
        // stdio may still hold text in its buffer, and the file would read short without this.
        fflush(stdout);
        return ReadFile(m_folder + "/stdout.txt");
    }
    void UseDebugOutput() {
        g_ConsoleOutputs.debugConsoleOutput = true;
        g_ConsoleOutputs.debugConsoleOutputFileName = debugFile.c_str();
    }

    // Declared before the saved switches and so destroyed after them: g_ConsoleOutputs points into
    // these strings until its old pointers are back.
    std::string debugFile, outputFile;

private:
    std::string m_folder;
    int m_savedStdout = -1;
    // The switches the tests set, put back after each test.
    ScopedValue<bool> m_inhibitDefaultOutput{g_ConsoleOutputs.inhibitDefaultOutput};
    ScopedValue<bool> m_debugOutput{g_ConsoleOutputs.debugConsoleOutput};
    ScopedValue<const char*> m_debugOutputFile{g_ConsoleOutputs.debugConsoleOutputFileName};
    ScopedValue<bool> m_output{g_ConsoleOutputs.consoleOutput};
    ScopedValue<const char*> m_outputFile{g_ConsoleOutputs.consoleOutputFileName};
};

TEST_F(ConsoleTest, LinesReachStandardOutputAndTheDebugOutputFile) {
    UseDebugOutput();
    dbg_csol->Output("Process Chunk: %s   %u\n", "GEN8", 42u);
    rel_csol->Output("second line %d\n", 2);
    EXPECT_EQ(Stdout(), "Process Chunk: GEN8   42\nsecond line 2\n");
    EXPECT_EQ(ReadFile(debugFile), "Process Chunk: GEN8   42\nsecond line 2\n");
    EXPECT_EQ(dbg_csol, rel_csol);
}

TEST_F(ConsoleTest, WithoutTheOptionNoFileIsWritten) {
    dbg_csol->Output("only on standard output\n");
    EXPECT_EQ(Stdout(), "only on standard output\n");
    EXPECT_FALSE(std::ifstream(debugFile).good());
}

TEST_F(ConsoleTest, ALongLineIsCutInTheFileButPrintedWhole) {
    UseDebugOutput();
    std::string line(5000, 'L');
    dbg_csol->Output("%s", line.c_str());
    EXPECT_EQ(Stdout(), line);
    EXPECT_EQ(ReadFile(debugFile), line.substr(0, 4095));
}

// "-output": every line of the run, whichever console writes it; "-debugoutput" gets the debug
// console's lines as well. Both naming one file write each line once.
TEST_F(ConsoleTest, TheOutputFileGetsEveryConsoleLine) {
    g_ConsoleOutputs.consoleOutput = true;
    g_ConsoleOutputs.consoleOutputFileName = outputFile.c_str();
    dbg_csol->Output("debug line\n");
    rel_csol->Output("release line\n");
    // A console made with false writes to the output file but not to the debug file, as the later
    // lines show.
    TConsole release(false);
    release.Output("non-debug console line\n");
    EXPECT_EQ(ReadFile(outputFile), "debug line\nrelease line\nnon-debug console line\n");
    EXPECT_FALSE(std::ifstream(debugFile).good());

    UseDebugOutput();
    dbg_csol->Output("to both\n");
    release.Output("output file only\n");
    EXPECT_EQ(ReadFile(debugFile), "to both\n");
    EXPECT_EQ(ReadFile(outputFile),
              "debug line\nrelease line\nnon-debug console line\nto both\noutput file only\n");

    // Both switches now name one file; a write for each would give a count of 2.
    g_ConsoleOutputs.debugConsoleOutputFileName = outputFile.c_str();
    dbg_csol->Output("once\n");
    EXPECT_EQ(CountLines(ReadFile(outputFile), "once\n"), 1);
}

TEST_F(ConsoleTest, InhibitedOutputStillReachesTheFile) {
    UseDebugOutput();
    g_ConsoleOutputs.inhibitDefaultOutput = true;
    dbg_csol->Output("quiet\n");
    EXPECT_EQ(Stdout(), "");
    EXPECT_EQ(ReadFile(debugFile), "quiet\n");
}

TEST_F(ConsoleTest, TheStartUpConsoleAndANullFormatWriteNothing) {
    UseDebugOutput();
    init_csol->Output("start-up step\n");
    dbg_csol->Output(nullptr);
    EXPECT_TRUE(init_csol->Create("Debug output window", true));
    EXPECT_TRUE(dbg_csol->Create("Debug output window", true));
    EXPECT_EQ(Stdout(), "");
    EXPECT_FALSE(std::ifstream(debugFile).good());
}

TEST_F(ConsoleTest, AFileThatCannotBeOpenedIsSkipped) {
    g_ConsoleOutputs.debugConsoleOutput = true;
    g_ConsoleOutputs.debugConsoleOutputFileName = "/nonexistent-folder/debug.txt";
    dbg_csol->Output("still printed\n");
    EXPECT_EQ(Stdout(), "still printed\n");
}

}  // namespace
