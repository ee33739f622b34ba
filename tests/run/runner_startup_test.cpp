// The runner executable on generated game files: its start-up lines, one line per chunk, and
// the exit status of good, unknown-tag, damaged and missing files.
#include <gtest/gtest.h>

#include <string>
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

using RunnerStartupTest = RunnerFolderTest;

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

TEST_F(RunnerStartupTest, LoadsAGeneratedFileWithOneLinePerChunk) {
    std::string game = Write("game.ios", GoodGame());
    RunResult result = RunRunner({"-game", game}, m_folder);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("*     Zorvo Games Runner v1.0(0)[r32908]    *"), std::string::npos);
    EXPECT_NE(result.output.find("RunnerLoadGame: " + game + "\n"), std::string::npos);
    EXPECT_NE(result.output.find("Loaded File " + game + "("), std::string::npos);
    EXPECT_NE(result.output.find("IFF wad found\n"), std::string::npos);
    EXPECT_NE(result.output.find("Get Resolution\n"), std::string::npos);
    EXPECT_NE(result.output.find("LoadGameData()\n"), std::string::npos);
    EXPECT_EQ(CountOf(result.output, "Process Chunk: "), 6) << result.output;
    EXPECT_NE(result.output.find("Process Chunk: ZERO   0  (0.00MB)\n"), std::string::npos);
    EXPECT_EQ(result.output.find("what!!!!"), std::string::npos);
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

// Every chunk is read; the script then has no compiled function to bind to, so preparation
// stops with the compilation error and the runner ends with exit status 1.
TEST_F(RunnerStartupTest, LoadsTheCompiledGameChunks) {
    std::string game = Write("game.ios", CompiledGame("vql_Script_a"));
    RunResult result = RunRunner({"-game", game}, m_folder);
    EXPECT_EQ(result.status, 1) << result.output;
    EXPECT_NE(result.output.find("COMPILATION ERROR in Script: vql_Script_a\n"), std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("Run_Start\n"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("VARI_Load()\n"), std::string::npos);
    EXPECT_NE(result.output.find("Code_Load()\n"), std::string::npos);
    for (const char* tag : {"GEN8", "CODE", "VARI", "FUNC", "SCPT", "GLOB", "OPTN", "LANG", "STRG"}) {
        EXPECT_EQ(CountOf(result.output, std::string("Process Chunk: ") + tag), 1) << tag;
    }
    EXPECT_NE(result.output.find("Process Chunk: GMEN   4  (0.00MB)\n"), std::string::npos);
}

TEST_F(RunnerStartupTest, AFunctionTheRunnerDoesNotHaveEndsWithAMessage) {
    std::string game = Write("game.ios", CompiledGame("no_such_builtin"));
    RunResult result = RunRunner({"-game", game}, m_folder);
    EXPECT_EQ(result.status, 1);
    // A script error with the loader's own text, not a damaged-file report.
    EXPECT_NE(result.output.find("\nError on load\nUnable to find function no_such_builtin\n"),
              std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("Unable to load the game data"), std::string::npos) << result.output;
}

TEST_F(RunnerStartupTest, GameNameWithBlanksReachesTheLoader) {
    std::string game = Write("my game.ios", GoodGame());
    RunResult result = RunRunner({"-game", game, "-noaudio"}, m_folder);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("Loaded File " + game + "("), std::string::npos);
}

TEST_F(RunnerStartupTest, UnknownChunkFailsTheLoad) {
    std::string game = Write("game.ios", GoodGame(true));
    RunResult result = RunRunner({"-game", game}, m_folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("unknown Chunk WHAT:"), std::string::npos);
    EXPECT_NE(result.output.find("Failed to load the game\n"), std::string::npos);
}

// F3.1: a damaged file ends the runner with a message and exit status 1, in either pass.
TEST_F(RunnerStartupTest, DamagedFileEndsWithAMessage) {
    std::vector<uint8_t> good = GoodGame();
    std::vector<uint8_t> cut(good.begin(), good.end() - 6);
    std::string game = Write("game.ios", cut);
    RunResult result = RunRunner({"-game", game}, m_folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("Unable to load the game data: "), std::string::npos) << result.output;
}

TEST_F(RunnerStartupTest, PreparesAndStartsTheLoadedGame) {
    std::string game = Write("game.ios", GoodGame());
    RunResult result = RunRunner({"-game", game}, m_folder);
    EXPECT_EQ(result.status, 0) << result.output;
    size_t at = 0;
    for (const char* line : {"LoadGameData()\n", "PrepareGame()\n", "Script_Prepare() \n",
                             "Finished PrepareGame() \n", "Run_Start\n"}) {
        size_t found = result.output.find(line, at);
        EXPECT_NE(found, std::string::npos) << line << result.output;
        if (found != std::string::npos) at = found;
    }
}

// "options.ini" beside the game is read before the game file, and its sections are applied: a
// library to initialise before graphics that does not exist is reported.
TEST_F(RunnerStartupTest, ReadsTheOptionsBesideTheGame) {
    std::string game = Write("game.ios", GoodGame());
    std::string text = "[Mac]\r\nDisplayName=\"Zorvo\"\r\n[Ext]\r\nPreGraphicsInitFile=zv_missing.so\r\n";
    std::string ini = Write("options.ini", std::vector<uint8_t>(text.begin(), text.end()));
    RunResult result = RunRunner({"-game", game}, m_folder);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("INIFile " + ini + " Exists, loading....\n"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("Failed to initialized extension, tried files: zv_missing.so.\n"),
              std::string::npos)
        << result.output;
}

// A game file named without a folder lies in the current directory: that is the working directory,
// and its options are read from there.
TEST_F(RunnerStartupTest, AGameNamedWithoutAFolderIsFoundInTheCurrentDirectory) {
    Write("game.ios", GoodGame());
    std::string text = "[Mac]\r\nDisplayName=\"Zorvo\"\r\n";
    Write("options.ini", std::vector<uint8_t>(text.begin(), text.end()));
    RunResult result = RunRunner({"-game", "game.ios"}, m_folder, /*inFolder=*/true);
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("####!!!!$$$$$$ pwd - " + m_folder + "/\n"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("INIFile " + m_folder + "/options.ini Exists, loading....\n"),
              std::string::npos)
        << result.output;
}

TEST_F(RunnerStartupTest, MissingGameEndsWithAMessage) {
    std::string game = m_folder + "/none.ios";
    RunResult result = RunRunner({"-game", game}, m_folder);
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.output.find("Unable to find game!!: " + game), std::string::npos) << result.output;
}

}  // namespace
