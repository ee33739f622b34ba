// The runner executable on generated game files: its start-up lines, one line per chunk, and
// the exit status of good, unknown-tag, damaged and missing files.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "runner/platform/input_raw_file.h"
#include "runner/platform/memory_manager.h"

#include "tests/run/game_data_fixture.h"
#include "tests/run/runner_process.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/language_chunk.h"
#include "tools/gamedata_writer/list_chunks.h"
#include "tools/gamedata_writer/options_chunk.h"
#include "tools/gamedata_writer/script_chunks.h"
#include "tools/gamedata_writer/sprite_chunk.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace {

std::vector<uint8_t> GoodGame(bool unknownChunk = false, bool skeletalSprite = false) {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.roomOrder = {0};
    gamedata::WriteGen8(writer, header);
    if (skeletalSprite) {
        gamedata::SpriteRecord sprite;
        sprite.name = "sHero";
        sprite.extended = true;
        sprite.type = 2;
        sprite.payload = {'{', '}'};
        sprite.skeletonAtlas = {'p', 'a', 'g', 'e', '\n'};
        sprite.skeletonPages = {{4, 4, {1, 2, 3, 4}}};
        gamedata::WriteSprt(writer, {sprite});
    }
    gamedata::WriteTpag(writer, {{}});
    gamedata::WriteTxtr(writer, {{0, 0, 4, 4, 0, false, {1, 2, 3, 4}}});
    gamedata::WriteFeat(writer, {"f"});
    gamedata::WriteStrg(writer, {"s"});
    writer.RawChunk("ZERO", {});
    if (unknownChunk) writer.RawChunk("WHAT", {1, 2, 3, 4});
    return writer.Finish();
}

std::vector<uint8_t> GoodGameFile() {
    return GoodGame();
}

std::vector<uint8_t> GameWithAnUnknownChunk() {
    return GoodGame(true);
}

std::vector<uint8_t> GameWithASkeletalSprite() {
    return GoodGame(false, true);
}

// The good game without its last six bytes.
std::vector<uint8_t> DamagedGame() {
    std::vector<uint8_t> good = GoodGame();
    return std::vector<uint8_t>(good.begin(), good.end() - 6);
}

// The compiled game's chunks of a file whose bytecode calls `function`: the runner links no game,
// so the chunks are read and nothing is bound.
std::vector<uint8_t> CompiledGame(const std::string& function) {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = gamedata::kVersion15Layouts;
    gamedata::WriteGen8(writer, header);
    gamedata::CodeChunk code = gamedata::WriteCode(
        writer, {{"vql_GlobalScript_a", {gamedata::kPushInstruction, 0}, -1}, {"vql_Script_a", {}, -1}}, 15);
    gamedata::VariableChunk variables{0, 1, 0, {}};
    variables.records.resize(1);
    variables.records[0].name = "score";
    gamedata::WriteVari(writer, variables, 15);
    std::vector<gamedata::FunctionRecord> functions(1);
    functions[0].name = function;
    functions[0].references = {{0, 1}};
    gamedata::WriteFunc(writer, functions, {}, 15, &code);
    gamedata::WriteScpt(writer, {{"vql_Script_a", 1}});
    gamedata::WriteGlob(writer, {0});
    gamedata::WriteGmen(writer, {});
    gamedata::WriteOptn(writer, gamedata::GameOptions{});
    gamedata::WriteLang(writer, {"hello"}, {{"English", "GB", {"Hello"}}});
    return writer.Finish();
}

std::vector<uint8_t> CompiledGameCallingItsScript() {
    return CompiledGame("vql_Script_a");
}

std::vector<uint8_t> CompiledGameCallingAnUnknownFunction() {
    return CompiledGame("no_such_builtin");
}

// Things a start needs beside the game and its options, made in the test's folder at test time.
void MakeGameFifo(const std::string& folder) {
    ASSERT_EQ(mkfifo((folder + "/game.ios").c_str(), 0600), 0);
}
void MakeGameFolder(const std::string& folder) {
    ASSERT_EQ(mkdir((folder + "/game.ios").c_str(), 0700), 0);
}
// One byte more than the game data's 32-bit offsets can address; sparse, so it takes no room.
void MakeOverLargeGame(const std::string& folder) {
    std::ofstream{folder + "/game.ios"};
    std::filesystem::resize_file(folder + "/game.ios", 1ull << 32);
}
void MakeOptionsFifo(const std::string& folder) {
    ASSERT_EQ(mkfifo((folder + "/options.ini").c_str(), 0600), 0);
}
// Three gigabytes, sparse: reading it whole first would take six gigabytes of memory.
void MakeHugeOptions(const std::string& folder) {
    std::ofstream{folder + "/options.ini"} << "[Mac]\r\nDebug=1\r\n";
    std::filesystem::resize_file(folder + "/options.ini", 3ull << 30);
}
// Twelve megabytes: within the options file's limit, beyond what memory gives one allocation in
// the start that uses it.
void MakeLargeOptions(const std::string& folder) {
    std::ofstream{folder + "/options.ini"} << "[Mac]\r\nDebug=1\r\n";
    std::filesystem::resize_file(folder + "/options.ini", 12u << 20);
}
// Each section used to be looked up from the head of the list: minutes for this many.
void MakeOptionsWithManySections(const std::string& folder) {
    std::ofstream options(folder + "/options.ini");
    for (int i = 0; i < 200000; ++i) options << "[section" << i << "]\r\nPreGraphicsInitArg=x\r\n";
    options << "[Mac]\r\nDisplayName=\"Zorvo\"\r\n";
}

// A path to the game file longer than a command-line token holds: the folder, then "./" repeated.
std::string OverLongGamePath() {
    std::string path = "<folder>/";
    while (path.size() <= 2100) path += "./";
    return path + "game.ios";
}

// One start of the runner: the game file it is given and what its exit status and output show.
// In the texts, "<game>" stands for the game file's path, "<ini>" for the options file's and
// "<folder>" for the test's folder (the runner's current directory, whose "save" folder is its
// save area).
struct StartupCase {
    const char* name;
    const char* fileName = "game.ios";         // the game file, in the test's folder
    std::vector<uint8_t> (*game)() = nullptr;  // its bytes; null: no file is written
    const char* options = nullptr;             // the text of "options.ini" beside the game, or null
    void (*prepare)(const std::string& folder) = nullptr;  // makes what else the start needs
    std::vector<std::string> extraArguments = {};
    bool bareName = false;  // the game is named without its folder
    // In place of "-game" and the game's path, when not empty.
    std::vector<std::string> arguments = {};
    // Allocations larger than this many megabytes fail (0: no limit). Only sanitizer builds can
    // set such a limit; a start that `needsLimit` is skipped in other builds.
    int allocationLimitMb = 0;
    bool needsLimit = false;
    int status = 0;
    std::vector<std::string> shown = {};    // each somewhere in the output
    std::vector<std::string> inOrder = {};  // in the output in this order
    std::vector<std::string> notShown = {};
    std::vector<std::pair<std::string, int>> counts = {};           // how often each text is in the output
    std::vector<std::pair<std::string, std::string>> written = {};  // a file in the folder and a text in it
    std::vector<std::string> notCreated = {};                       // files in the folder that must not exist
};
void PrintTo(const StartupCase& c, std::ostream* out) {
    *out << c.name;
}

const StartupCase kStartupCases[] = {
    // One line per chunk, then the game is prepared and started.
    {.name = "GeneratedFileLoadsAndStarts",
     .game = GoodGameFile,
     .shown = {"*     Zorvo Games Runner v1.0(0)[r32908]    *", "RunnerLoadGame: <game>\n",
               "Loaded File <game>(", "IFF wad found\n", "Get Resolution\n",
               "Process Chunk: ZERO   0  (0.00MB)\n"},
     .inOrder = {"LoadGameData()\n", "PrepareGame()\n", "Script_Prepare() \n", "Finished PrepareGame() \n",
                 "Run_Start\n"},
     .notShown = {"what!!!!"},
     .counts = {{"Process Chunk: ", 6}}},
    // The runner has no skeletal animation runtime: a skeletal sprite reports that once, and the
    // game starts.
    {.name = "ASkeletalSpriteWithoutTheRuntimeReportsOnceAndTheGameStarts",
     .game = GameWithASkeletalSprite,
     .shown = {"Spine Error Detected: sHero - skeletal animation runtime not available\n", "Run_Start\n"},
     .counts = {{"Spine Error Detected", 1}}},
    // Every chunk is read; the script then has no compiled function to bind to, so preparation
    // stops with the compilation error and the runner ends with exit status 1.
    {.name = "CompiledGameChunksAreReadAndTheUnboundScriptStopsPreparation",
     .game = CompiledGameCallingItsScript,
     .status = 1,
     .shown = {"COMPILATION ERROR in Script: vql_Script_a\n", "VARI_Load()\n", "Code_Load()\n",
               "Process Chunk: GMEN   4  (0.00MB)\n"},
     .notShown = {"Run_Start\n"},
     .counts = {{"Process Chunk: GEN8", 1},
                {"Process Chunk: CODE", 1},
                {"Process Chunk: VARI", 1},
                {"Process Chunk: FUNC", 1},
                {"Process Chunk: SCPT", 1},
                {"Process Chunk: GLOB", 1},
                {"Process Chunk: OPTN", 1},
                {"Process Chunk: LANG", 1},
                {"Process Chunk: STRG", 1}}},
    // A script error with the loader's own text, not a damaged-file report.
    {.name = "AFunctionTheRunnerDoesNotHaveEndsWithAMessage",
     .game = CompiledGameCallingAnUnknownFunction,
     .status = 1,
     .shown = {"\nError on load\nUnable to find function no_such_builtin\n"},
     .notShown = {"Unable to load the game data"}},
    {.name = "GameNameWithBlanksReachesTheLoader",
     .fileName = "my game.ios",
     .game = GoodGameFile,
     .extraArguments = {"-noaudio"},
     .shown = {"Loaded File <game>("}},
    {.name = "UnknownChunkFailsTheLoad",
     .game = GameWithAnUnknownChunk,
     .status = 1,
     .shown = {"unknown Chunk WHAT:", "Failed to load the game\n"}},
    // A damaged file ends the runner with a message and exit status 1, in either pass.
    {.name = "DamagedFileEndsWithAMessage",
     .game = DamagedGame,
     .status = 1,
     .shown = {"Unable to load the game data: "}},
    // "options.ini" beside the game is read before the game file, and its sections are applied: a
    // library to initialise before graphics that does not exist is reported.
    {.name = "ReadsTheOptionsBesideTheGame",
     .game = GoodGameFile,
     .options = "[Mac]\r\nDisplayName=\"Zorvo\"\r\n[Ext]\r\nPreGraphicsInitFile=zv_missing.so\r\n",
     .shown = {"INIFile <ini> Exists, loading....\n",
               "Failed to initialized extension, tried files: zv_missing.so.\n"}},
    // A game file named without a folder lies in the current directory: that is the working
    // directory, and its options are read from there.
    {.name = "AGameNamedWithoutAFolderIsFoundInTheCurrentDirectory",
     .game = GoodGameFile,
     .options = "[Mac]\r\nDisplayName=\"Zorvo\"\r\n",
     .bareName = true,
     .shown = {"####!!!!$$$$$$ pwd - <folder>/\n", "INIFile <ini> Exists, loading....\n"}},
    {.name = "MissingGameEndsWithAMessage",
     .fileName = "none.ios",
     .status = 1,
     .shown = {"Unable to find game!!: <game>"}},
    // A relative name that is nowhere is reported as given, with the places looked in, not as
    // the save area's name.
    {.name = "AMissingRelativeNameIsReportedAsGiven",
     .fileName = "none.ios",
     .bareName = true,
     .status = 1,
     .shown = {"Unable to find game!!: none.ios (neither <folder>/none.ios nor <folder>/save/zorvo/none.ios "
               "exists)"},
     .notShown = {"Unable to find game!!: <folder>/save"}},
    {.name = "AGameInTheSaveAreaIsFoundByItsRelativeName",
     .fileName = "save/zorvo/saved.ios",
     .game = GoodGameFile,
     .arguments = {"-game", "saved.ios"},
     .shown = {"not in bundle\n", "Loaded File <folder>/save/zorvo/saved.ios("}},
    // A named pipe would block the start for ever: it is refused at once.
    {.name = "ANamedPipeIsRefused",
     .prepare = MakeGameFifo,
     .status = 1,
     .shown = {"Unable to start the game: <game> is a named pipe, not a regular file"},
     .notShown = {"Unable to find game!!"}},
    {.name = "AFolderIsRefused",
     .prepare = MakeGameFolder,
     .status = 1,
     .shown = {"Unable to start the game: <game> is a folder, not a file"},
     .notShown = {"Unable to find game!!"}},
    {.name = "AGameFileTooLargeForItsOffsetsIsRefused",
     .prepare = MakeOverLargeGame,
     .status = 1,
     .shown = {"Unable to start the game: <game> is too large (4294967296 bytes; at most 4294967295)"},
     .notShown = {"Unable to find game!!"}},
    {.name = "GameOptionWithoutAValueSaysSo",
     .arguments = {"-game"},
     .status = 1,
     .shown = {"Unable to start the game: no game file was named (-game needs a file name)"}},
    {.name = "GameOptionWithAnEmptyValueSaysSo",
     .arguments = {"-game", ""},
     .status = 1,
     .shown = {"Unable to start the game: no game file was named (-game needs a file name)"}},
    // A cut name could name another file (here: the folder), so the start is refused, saying why.
    {.name = "AGameNameLongerThanATokenIsRefused",
     .game = GoodGameFile,
     .arguments = {"-game", OverLongGamePath()},
     .status = 1,
     .shown = {"Command line: the argument of -game is longer than 2046 characters and was cut\n",
               "Unable to start the game: the file name given with -game is longer than 2046 characters"}},
    // A quote inside an argument does not end its quoting: the name opens, and the options it
    // holds are not acted on.
    {.name = "AQuoteInTheGameNameInjectsNoOptions",
     .fileName = "a\" -debugoutput injected.txt \"b.ios",
     .game = GoodGameFile,
     .shown = {"Loaded File <game>(", "Run_Start\n"},
     .notCreated = {"injected.txt"}},
    {.name = "BackslashesAndQuotesInTheGameNameSurvive",
     .fileName = "C:\\games\\\"x\\\".ios\\",
     .game = GoodGameFile,
     .shown = {"Loaded File <game>(", "Run_Start\n"}},
    // "-output": every console line of the run is appended to the file.
    {.name = "OutputFileReceivesTheConsoleLines",
     .game = GoodGameFile,
     .extraArguments = {"-output", "out.txt"},
     .written = {{"out.txt", "Process Chunk: GEN8"}, {"out.txt", "Run_Start\n"}}},
    {.name = "ADamagedOptionsFileIsReadUpToTheDamageWithAWarning",
     .game = GoodGameFile,
     .options = "[Mac]\r\nDisplayName=\"Zorvo\"\r\n[Ext\r\nPreGraphicsInitFile=zv_missing.so\r\n",
     .shown =
         {"Warning: the options file <ini> is damaged at line 3 (a section header without ']'): the rest "
          "of it is ignored\n",
          "Run_Start\n"},
     .notShown = {"zv_missing.so"}},
    // The size is checked before anything is read: a three-gigabyte options file costs nothing. The
    // allocation limit makes a start that reads it anyway fail at once.
    {.name = "AnOversizedOptionsFileIsIgnoredWithAWarning",
     .game = GoodGameFile,
     .prepare = MakeHugeOptions,
     .allocationLimitMb = 64,
     .shown = {"Warning: the options file <ini> is too large (3221225472 bytes; at most 16777216): it is "
               "ignored\n",
               "Run_Start\n"}},
    // Reading an options file that memory cannot hold ended the start with an uncaught allocation
    // failure; now the file is ignored with a warning and the game starts.
    {.name = "AnOptionsFileMemoryCannotHoldIsIgnoredWithAWarning",
     .game = GoodGameFile,
     .prepare = MakeLargeOptions,
     .allocationLimitMb = 8,
     .needsLimit = true,
     .shown = {"Warning: the options file <ini> needs more memory than is free (12582912 bytes): it is "
               "ignored\n",
               "Run_Start\n"}},
    {.name = "AnOptionsFileThatIsANamedPipeIsIgnoredWithAWarning",
     .game = GoodGameFile,
     .prepare = MakeOptionsFifo,
     .shown = {"Warning: the options file <ini> is a named pipe, not a regular file: it is ignored\n",
               "Run_Start\n"}},
    // Every section is looked at once when the options are applied; that is no longer quadratic.
    {.name = "AnOptionsFileWithManySectionsIsReadAtOnce",
     .game = GoodGameFile,
     .prepare = MakeOptionsWithManySections,
     .shown = {"INIFile <ini> Exists, loading....\n", "Run_Start\n"}},
};

// Each case in a fresh folder, run as its own test so the runner starts run side by side.
class RunnerStartupTest : public RunnerFolderFixture<::testing::TestWithParam<StartupCase>> {};

// The text with every `marker` replaced by `path`.
std::string Replaced(std::string text, const std::string& marker, const std::string& path) {
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + path.size()))
        text.replace(at, marker.size(), path);
    return text;
}

std::string WithPaths(const std::string& text, const std::string& game, const std::string& ini,
                      const std::string& folder) {
    return Replaced(Replaced(Replaced(text, "<game>", game), "<ini>", ini), "<folder>", folder);
}

TEST_P(RunnerStartupTest, ExitStatusAndOutput) {
    const StartupCase& c = GetParam();
    SCOPED_TRACE(c.name);
    if (c.needsLimit && !MemoryManagerUsesSystemHeap())
        GTEST_SKIP() << "allocation limits need a sanitizer build";
    std::string game = m_folder + "/" + c.fileName;
    std::string ini = m_folder + "/options.ini";
    auto paths = [&](const std::string& text) { return WithPaths(text, game, ini, m_folder); };
    if (c.game != nullptr) {
        std::filesystem::create_directories(std::filesystem::path(game).parent_path());
        Write(c.fileName, c.game());
    }
    if (c.options != nullptr)
        Write("options.ini", std::vector<uint8_t>(c.options, c.options + strlen(c.options)));
    if (c.prepare != nullptr) c.prepare(m_folder);
    if (HasFatalFailure()) return;

    std::vector<std::string> arguments = {"-game", c.bareName ? std::string(c.fileName) : game};
    if (!c.arguments.empty()) {
        arguments.clear();
        for (const std::string& argument : c.arguments) arguments.push_back(paths(argument));
    }
    arguments.insert(arguments.end(), c.extraArguments.begin(), c.extraArguments.end());
    RunResult result = RunRunner(arguments, m_folder, c.allocationLimitMb);

    EXPECT_EQ(result.status, c.status) << result.output;
    for (const std::string& text : c.shown)
        EXPECT_NE(result.output.find(paths(text)), std::string::npos) << text << "\n" << result.output;
    size_t at = 0;
    for (const std::string& text : c.inOrder) {
        size_t found = result.output.find(paths(text), at);
        EXPECT_NE(found, std::string::npos) << text << " (in order)\n" << result.output;
        if (found != std::string::npos) at = found;
    }
    for (const std::string& text : c.notShown)
        EXPECT_EQ(result.output.find(paths(text)), std::string::npos) << text << "\n" << result.output;
    for (const auto& [text, count] : c.counts) EXPECT_EQ(CountOf(result.output, text), count) << text;
    for (const auto& [file, text] : c.written) {
        std::ifstream stream(m_folder + "/" + file);
        std::string contents((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        EXPECT_NE(contents.find(paths(text)), std::string::npos) << file << ": " << text << "\n" << contents;
    }
    for (const std::string& file : c.notCreated)
        EXPECT_FALSE(std::filesystem::exists(m_folder + "/" + file)) << file << "\n" << result.output;
}

INSTANTIATE_TEST_SUITE_P(Starts, RunnerStartupTest, ::testing::ValuesIn(kStartupCases),
                         [](const ::testing::TestParamInfo<StartupCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

// What ends a start is said on standard error, whatever window also shows it: a game file that
// is damaged, empty or a folder, a display where no window can open, and no display at all (SDL
// would fall back to its offscreen driver, and the game would run where no one sees it), which
// -headless does without.
TEST_F(RunnerFolderTest, WhatEndsAStartIsSaidOnStandardError) {
    Write("damaged.ios", DamagedGame());
    Write("empty.ios", {});
    Write("game.ios", GoodGameFile());
    std::filesystem::create_directory(m_folder + "/folder.ios");
    struct Case {
        const char* game;
        const char* videoDriver;  // null: none named, and no display either
        bool headless;
        int status;
        const char* error;  // on standard error; empty: none there
    };
    const Case cases[] = {
        {"damaged.ios", "offscreen", false, 1, "Unable to load the game data: "},
        {"empty.ios", "offscreen", false, 1, "there is no game to start"},
        {"folder.ios", "offscreen", false, 1, "folder.ios is a folder, not a file"},
        {"game.ios", "dummy", false, 1, "Unable to start the game: its window cannot open ("},
        {"game.ios", "dummy", true, 0, ""},
        {"game.ios", nullptr, false, 1,
         "Unable to start the game: its window cannot open (there is no display"},
        {"game.ios", nullptr, true, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.game << " " << (c.videoDriver != nullptr ? c.videoDriver : "no display")
                     << (c.headless ? " -headless" : ""));
        std::vector<std::string> arguments = {"-game", m_folder + "/" + c.game};
        if (c.headless) arguments.push_back("-headless");
        RunOptions options;
        if (c.videoDriver != nullptr) {
            options.environment = {std::string("SDL_VIDEODRIVER=") + c.videoDriver};
        } else {
            options.removed = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
        }
        options.errorsApart = true;
        RunResult result = RunRunner(arguments, m_folder, options);
        EXPECT_EQ(result.status, c.status) << result.output << result.errors;
        if (c.error[0] != '\0') {
            EXPECT_NE(result.errors.find(c.error), std::string::npos) << result.errors;
        } else {
            EXPECT_EQ(result.errors.find("Unable"), std::string::npos) << result.errors;
            EXPECT_NE(result.output.find("Run_Start"), std::string::npos) << result.output;
        }
    }
}

// Without a window no view waits for the frame pacer at a frame's end: the loop waits in its
// place, so a -headless game runs at most one frame per blank of the pacer's clock (60 a second
// when no display reports a rate) instead of as many as the processor allows. The steps are
// counted from the input recording (one block per step). The bound holds on any machine: a busy
// one runs fewer frames in the time, never more.
TEST_F(RunnerFolderTest, AHeadlessGameRunsNoFasterThanThePacersBlanks) {
    std::string game = Write("game.ios", GoodGameFile());
    std::string steps = m_folder + "/steps.raw";
    RunOptions options;
    options.runMs = 1000;
    auto started = std::chrono::steady_clock::now();
    RunResult result = RunRunner({"-game", game, "-headless", "-record", steps}, m_folder, options);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(result.status, 0) << result.output;
    std::error_code error;
    auto bytes = static_cast<double>(std::filesystem::file_size(steps, error));
    ASSERT_FALSE(error) << result.output;
    double frames = bytes / static_cast<double>(kRawInputBlockSize);
    constexpr double kBlanksPerSecond = 60.0;
    EXPECT_GT(frames, 0.0);
    EXPECT_LE(frames, kBlanksPerSecond * seconds + 2.0) << seconds << " s";
}
