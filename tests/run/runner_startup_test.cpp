// The runner executable on generated game files: its start-up lines, one line per chunk, and
// the exit status of good, unknown-tag, damaged and missing files.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/run/game_data_fixture.h"
#include "tests/run/runner_process.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/language_chunk.h"
#include "tools/gamedata_writer/list_chunks.h"
#include "tools/gamedata_writer/options_chunk.h"
#include "tools/gamedata_writer/script_chunks.h"
#include "tools/gamedata_writer/texture_chunks.h"

namespace {

std::vector<uint8_t> GoodGame(bool unknownChunk = false) {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.roomOrder = {0};
    gamedata::WriteGen8(writer, header);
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

// One start of the runner: the game file it is given and what its exit status and output show.
// In the texts, "<game>" stands for the game file's path, "<ini>" for the options file's and
// "<folder>" for the test's folder.
struct StartupCase {
    const char* name;
    const char* fileName = "game.ios";         // the game file, in the test's folder
    std::vector<uint8_t> (*game)() = nullptr;  // its bytes; null: no file is written
    const char* options = nullptr;             // the text of "options.ini" beside the game, or null
    std::vector<std::string> extraArguments = {};
    bool bareName = false;  // the game is named without its folder, and the runner starts there
    int status = 0;
    std::vector<std::string> shown = {};    // each somewhere in the output
    std::vector<std::string> inOrder = {};  // in the output in this order
    std::vector<std::string> notShown = {};
    std::vector<std::pair<std::string, int>> counts = {};  // how often each text is in the output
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
    // F3.1: a damaged file ends the runner with a message and exit status 1, in either pass.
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
    std::string game = m_folder + "/" + c.fileName;
    if (c.game != nullptr) Write(c.fileName, c.game());
    std::string ini = m_folder + "/options.ini";
    if (c.options != nullptr)
        Write("options.ini", std::vector<uint8_t>(c.options, c.options + strlen(c.options)));

    std::vector<std::string> arguments = {"-game", c.bareName ? std::string(c.fileName) : game};
    arguments.insert(arguments.end(), c.extraArguments.begin(), c.extraArguments.end());
    RunResult result = RunRunner(arguments, m_folder, c.bareName);

    EXPECT_EQ(result.status, c.status) << result.output;
    for (const std::string& text : c.shown)
        EXPECT_NE(result.output.find(WithPaths(text, game, ini, m_folder)), std::string::npos)
            << text << "\n"
            << result.output;
    size_t at = 0;
    for (const std::string& text : c.inOrder) {
        size_t found = result.output.find(WithPaths(text, game, ini, m_folder), at);
        EXPECT_NE(found, std::string::npos) << text << " (in order)\n" << result.output;
        if (found != std::string::npos) at = found;
    }
    for (const std::string& text : c.notShown)
        EXPECT_EQ(result.output.find(WithPaths(text, game, ini, m_folder)), std::string::npos)
            << text << "\n"
            << result.output;
    for (const auto& [text, count] : c.counts) EXPECT_EQ(CountOf(result.output, text), count) << text;
}

INSTANTIATE_TEST_SUITE_P(Starts, RunnerStartupTest, ::testing::ValuesIn(kStartupCases),
                         [](const ::testing::TestParamInfo<StartupCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
