// A small compiled game loaded through the real loader: its vars table comes from its own
// InitLLVM (installed as the game entry), its game data from a file the game-data writer
// builds. The load binds its variable records to slots, its builtin records to indices, its
// function table to code entries and its scripts to their records; preparation runs its global
// scripts in the order of "GLOB".
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "runner/core/builtin_registry.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/code_entry.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_chunks.h"
#include "runner/core/scripts.h"
#include "runner/core/variable_registry.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/interface/zorvo.h"
#include "runner/platform/game_paths.h"
#include "runner/run/chunk_dispatch.h"
#include "runner/run/runner_startup.h"
#include "runner/run/script_run.h"
#include "runner/run/startup_state.h"
#include "runner/run/vars_table_binding.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/script_runtime.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/script_chunks.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The game side, as the game's own source holds it.

std::vector<std::string> g_calls;  // the game's functions in the order they ran

// The first four records are the game's global names: "x" is a built-in variable, and "score"
// comes twice. The last two are read by code only.
SZVVar g_VAR_score = {"score", -1};
SZVVar g_VAR_lives = {"lives", -1};
SZVVar g_VAR_x = {"x", -1};
SZVVar g_VAR_score_again = {"score", -1};
SZVVar g_VAR_speed = {"speed", -1};
SZVVar g_VAR_image_index = {"image_index", -1};
SZVVar* g_Vars[] = {&g_VAR_score,       &g_VAR_lives, &g_VAR_x, &g_VAR_score_again,
                    &g_VAR_image_index, &g_VAR_speed, nullptr};
constexpr int32_t kGlobalNames = 4;
constexpr int32_t kInstanceSlots = 4;

SZVFunc g_FUNC_test_add = {"test_add", 0};
SZVFunc g_FUNC_no_such_builtin = {"no_such_builtin", 0};
SZVFunc g_FUNC_add_bonus = {"vql_Script_add_bonus", 0};  // a builtin record that names a script
SZVFunc* g_Funcs[] = {&g_FUNC_test_add, &g_FUNC_no_such_builtin, &g_FUNC_add_bonus, nullptr};

// Function-table positions.
constexpr int32_t kFirst = 0, kAddBonus = 1, kSecond = 2, kPlayerCreate = 3, kBuiltinZero = 4, kHook = 5,
                  kEnder = 6, kEntries = 7;

SZVScript g_Script_first = {"vql_GlobalScript_first", 100000 + kFirst};
SZVScript g_Script_add_bonus = {"vql_Script_add_bonus", 100000 + kAddBonus};
SZVScript g_Script_second = {"vql_GlobalScript_second", 100000 + kSecond};
SZVScript g_Script_player_create = {"vql_Object_player_Create_0", 100000 + kPlayerCreate};
SZVScript g_Script_builtin_zero = {"builtin_zero", 100000 + kBuiltinZero};
SZVScript g_Script_ender = {"vql_GlobalScript_ender", 100000 + kEnder};

// vql_GlobalScript_first: global.score = 7.
ZVRValue& vql_GlobalScript_first(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
    SZVStackTrace trace("vql_GlobalScript_first", 1);
    g_calls.push_back("first");
    ZVSetGlobal(g_VAR_score, ZVRValue(7));
    return result;
}

// vql_Script_add_bonus(amount): answers test_add(amount, 1).
ZVRValue& vql_Script_add_bonus(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int argc,
                               ZVRValue** args) {
    SZVStackTrace trace("vql_Script_add_bonus", 1);
    ZVLocalArgs arguments(argc, 1, args);
    g_calls.push_back("add_bonus");
    ZVRValue one(1);
    ZVCallBuiltin(self, other, result, g_FUNC_test_add, {&arguments[0], &one});
    return result;
}

// vql_GlobalScript_second: global.lives = add_bonus(3), called by the script id.
ZVRValue& vql_GlobalScript_second(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, int,
                                  ZVRValue**) {
    SZVStackTrace trace("vql_GlobalScript_second", 1);
    g_calls.push_back("second");
    ZVRValue amount(3);
    ZVRValue lives;
    ZVCallScript(self, other, lives, g_Script_add_bonus, {&amount});
    ZVSetGlobal(g_VAR_lives, lives);
    return result;
}

void vql_Object_player_Create_0(ZVObjectBase*, ZVObjectBase*) {
    g_calls.push_back("player_create");
}

void builtin_zero(ZVObjectBase*, ZVObjectBase*) {
    g_calls.push_back("builtin_zero");
}

ZVRValue& vql_GlobalScript_0(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
    g_calls.push_back("hook");
    return result;
}

// vql_GlobalScript_ender: ends the game.
ZVRValue& vql_GlobalScript_ender(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
    g_calls.push_back("ender");
    g_RunnerState.newRoom = ROOM_ENDGAME;
    return result;
}

SZVCodeFunc g_VQLFuncs[kEntries] = {
    {"vql_GlobalScript_first", vql_GlobalScript_first, &g_Script_first},
    {"vql_Script_add_bonus", vql_Script_add_bonus, &g_Script_add_bonus},
    {"vql_GlobalScript_second", vql_GlobalScript_second, &g_Script_second},
    {"vql_Object_player_Create_0", vql_Object_player_Create_0},
    {"builtin_zero", builtin_zero},
    {"vql_GlobalScript_0", vql_GlobalScript_0},
    {"vql_GlobalScript_ender", vql_GlobalScript_ender, &g_Script_ender},
};

void TestGameInitLLVM(SLLVMVars* vars) {
    // Event entries carry their script records too (the records' ids start at their positions).
    g_VQLFuncs[kPlayerCreate].pScript = &g_Script_player_create;
    g_VQLFuncs[kBuiltinZero].pScript = &g_Script_builtin_zero;
    vars->pWAD = nullptr;
    vars->nWADFileLength = 274322928;  // not read: the data comes from the file
    vars->nGlobalVariables = kGlobalNames;
    vars->nInstanceVariables = kInstanceSlots;
    vars->nZVCode = kEntries;
    vars->ppVars = g_Vars;
    vars->ppFuncs = g_Funcs;
    vars->pVQLFuncs = g_VQLFuncs;
    vars->ppZVStackTrace = &SZVStackTrace::s_pStart;
}

// The records as the game's static data starts them.
void ResetTestGame() {
    for (SZVVar** var = g_Vars; *var != nullptr; ++var) (*var)->id = -1;
    for (SZVFunc** func = g_Funcs; *func != nullptr; ++func) (*func)->index = 0;
    for (int32_t i = 0; i < kEntries; ++i) {
        if (g_VQLFuncs[i].pScript != nullptr) g_VQLFuncs[i].pScript->id = 100000 + i;
    }
    g_calls.clear();
}

// ---------------------------------------------------------------------------------------------
// The engine side: its builtins, and the game data the tests load.

void F_BuiltinZero(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}

void F_TestAdd(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    result.val = ZVGetReal(args, 0) + ZVGetReal(args, 1);
    result.kind = VALUE_NUMBER;
}

bool BuiltinVariable(ZVObjectBase*, int32_t, RValue*) {
    return true;
}

struct GameFile {
    std::vector<uint32_t> globalScripts = {kSecond, kFirst};
    uint32_t addBonusCode = kAddBonus;
};

std::vector<uint8_t> WriteGame(const GameFile& game) {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = gamedata::kVersion15Layouts;
    gamedata::WriteGen8(writer, header);
    std::vector<gamedata::CodeEntry> entries(kEntries);
    for (int32_t i = 0; i < kEntries; ++i) {
        entries[i].name = g_VQLFuncs[i].pName;
        entries[i].bytecode = {gamedata::kPushInstruction, 0};
    }
    gamedata::CodeChunk code = gamedata::WriteCode(writer, entries, header.version);
    gamedata::VariableChunk variables{0, 2, 0, {}};
    variables.records.resize(2);
    variables.records[0].name = "score";
    variables.records[1].name = "lives";
    gamedata::WriteVari(writer, variables, header.version, &code);
    std::vector<gamedata::FunctionRecord> functions(1);
    functions[0].name = "test_add";
    gamedata::WriteFunc(writer, functions, {}, header.version, &code);
    gamedata::WriteScpt(writer, {{"vql_Script_add_bonus", game.addBonusCode}});
    gamedata::WriteGlob(writer, game.globalScripts);
    gamedata::WriteGmen(writer, {kPlayerCreate});
    return writer.Finish();
}

// The load creates and frees the variable registry itself, so the fixture only clears the error
// state around each test.
class CompiledTestGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearErrorState();
        ResetTestGame();
        FINALIZE_Code_Function();
        Function_Add("builtin_zero", F_BuiltinZero, 0, false);
        Function_Add("test_add", F_TestAdd, 2, false);
        FINALIZE_Variable_Main();
        Variable_BuiltIn_Add("image_index", BuiltinVariable, BuiltinVariable, false);
        Variable_BuiltIn_Add("x", BuiltinVariable, BuiltinVariable, false);
        SetInitLLVM(TestGameInitLLVM);
        g_RunnerState.newRoom = ROOM_NONE;
        // A first load: the table's global count applies only while no global struct exists.
        g_GlobalObjects.global = nullptr;
        char pattern[] = "/tmp/zv_binding_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override {
        Code_FreeEntries();
        {
            ConsoleRecording quiet;
            FINALIZE_Runner_Form();
        }
        ZVFree(g_GamePaths.gameName);
        g_GamePaths.gameName = nullptr;
        SetInitLLVM(nullptr);
        FINALIZE_Code_Function();
        FINALIZE_Variable_Main();
        g_RunnerState.newRoom = ROOM_NONE;
        std::string command = "rm -rf '" + m_folder + "'";
        EXPECT_EQ(system(command.c_str()), 0);
        ClearErrorState();
    }

    static void ClearErrorState() {
        g_Errors.suppressErrors = false;
        g_Errors.Code_Error_Occured = false;
        g_Errors.aborterror = false;
        g_Errors.Display_Error_Occurred = false;
    }

    // Loads the game as the runner does: the game entry and the file, then both passes.
    bool LoadGame(const std::vector<uint8_t>& bytes) {
        ConsoleRecording quiet;
        return RunnerLoadGameFile(m_folder, bytes);
    }

    std::string m_folder;
};

TEST_F(CompiledTestGameTest, VariablesBindToSlotsBuiltinsToIndicesAndScriptsToTheirRecords) {
    ASSERT_TRUE(LoadGame(WriteGame({}))) << GameData_Error();
    ASSERT_NE(g_VarsTable.LLVMVars, nullptr);
    EXPECT_EQ(g_VarsTable.ZVCode, kEntries);
    EXPECT_EQ(g_StackTrace.ppZVStackTrace, &SZVStackTrace::s_pStart);

    // Globals first: the slots in record order; a built-in name keeps its index but is still
    // listed as a global; a repeated name ends with the first one's slot.
    EXPECT_EQ(g_VAR_score.id, VARIABLE_ID_BASE + 0);
    EXPECT_EQ(g_VAR_lives.id, VARIABLE_ID_BASE + 1);
    EXPECT_EQ(g_VAR_x.id, Variable_BuiltIn_Find("x"));
    EXPECT_EQ(g_VAR_score_again.id, g_VAR_score.id);
    ASSERT_EQ(g_VarNamesGlobal.Count(), kGlobalNames);
    EXPECT_STREQ(g_VarNamesGlobal.Get(2), "x");
    EXPECT_STREQ(g_VarNamesGlobal.Get(3), "score");
    // The rest: a built-in keeps its index, a new name takes a slot after the table's.
    EXPECT_EQ(g_VAR_image_index.id, Variable_BuiltIn_Find("image_index"));
    EXPECT_EQ(g_VAR_speed.id, VARIABLE_ID_BASE + kInstanceSlots);
    EXPECT_EQ(g_ObjectBase.instanceVariables, kInstanceSlots);
    EXPECT_EQ(g_GlobalVariables.globalVariables, kGlobalNames);
    EXPECT_STREQ(Code_Variable_Find_Name(0, VARIABLE_ID_BASE + 1), "lives");
    EXPECT_EQ(Code_Variable_Find_Slot_From_Name(nullptr, "lives"), VARIABLE_ID_BASE + 1);
    EXPECT_EQ(g_GlobalObjects.global->m_numSlots, kInstanceSlots);

    EXPECT_EQ(g_FUNC_test_add.index, 1);
    EXPECT_EQ(g_FUNC_no_such_builtin.index, -1);
    EXPECT_EQ(g_FUNC_add_bonus.index, SCRIPT_ID_BASE + 0);

    // A script entry takes its script's id; the others keep their positions, also the one named
    // like builtin 0.
    EXPECT_EQ(g_Script_add_bonus.id, SCRIPT_ID_BASE + 0);
    EXPECT_EQ(g_Script_first.id, SCRIPT_ID_BASE + kFirst);
    EXPECT_EQ(g_Script_player_create.id, SCRIPT_ID_BASE + kPlayerCreate);
    EXPECT_EQ(g_Script_builtin_zero.id, SCRIPT_ID_BASE + kBuiltinZero);

    // Code entries run their function-table entry, in the form its name selects.
    for (int32_t index : {kAddBonus, kPlayerCreate, kHook}) {
        CCode* code = Code_GetEntry(Code_CreateEntry(index, 0));
        ASSERT_NE(code, nullptr);
        EXPECT_EQ(code->i_pFunc, &g_VQLFuncs[index]);
        EXPECT_STREQ(code->i_pName, g_VQLFuncs[index].pName);
        EXPECT_EQ(code->i_offset, index == kPlayerCreate ? 0 : 1) << index;
    }
    ASSERT_EQ(g_GameEndScriptList.count, 1);
    EXPECT_EQ(g_GameEndScriptList.indices[0], static_cast<uint32_t>(kPlayerCreate));
}

TEST_F(CompiledTestGameTest, GlobalScriptsRunInTheOrderOfTheirList) {
    ASSERT_TRUE(LoadGame(WriteGame({}))) << GameData_Error();
    EXPECT_EQ(CaptureScriptError([] { ASSERT_TRUE(Script_Prepare()); }), "<no error>");
    EXPECT_EQ(Script_Data(0)->s_pFunc, &g_VQLFuncs[kAddBonus]);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"second", "add_bonus", "first"}));
    EXPECT_EQ(REAL_RValue_Ex(&ZVGetGlobal(g_VAR_lives)), 4);
    EXPECT_EQ(REAL_RValue_Ex(&ZVGetGlobal(g_VAR_score)), 7);
    ASSERT_EQ(g_Scripts.numGlobalScripts, 2);
    EXPECT_EQ(g_Scripts.ppGlobalScripts[0]->i_pFunc, &g_VQLFuncs[kSecond]);

    // A script called by index gets its arguments, and the argument globals come back after.
    ZVRValue amount(10);
    ZVRValue result;
    EXPECT_EQ(CaptureScriptError([&] {
                  EXPECT_TRUE(Script_Perform(SCRIPT_ID_BASE + 0, g_GlobalObjects.global,
                                             g_GlobalObjects.global, 1, &result, &amount));
              }),
              "<no error>");
    EXPECT_EQ(REAL_RValue_Ex(&result), 11);
    EXPECT_EQ(g_ScriptArguments.values, nullptr);
    EXPECT_EQ(g_ScriptArguments.count, 0);
    EXPECT_FALSE(Script_Perform(SCRIPT_ID_BASE + 1, g_GlobalObjects.global, g_GlobalObjects.global, 0,
                                &result, nullptr));
}

TEST_F(CompiledTestGameTest, AGlobalScriptThatEndsTheGameStopsTheRest) {
    GameFile game;
    game.globalScripts = {kFirst, kEnder, kSecond};
    ASSERT_TRUE(LoadGame(WriteGame(game))) << GameData_Error();
    ASSERT_TRUE(Script_Prepare());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"first", "ender"}));
}

TEST_F(CompiledTestGameTest, AScriptWithoutItsCompiledFunctionFailsPreparation) {
    GameFile game;
    game.addBonusCode = kEntries;  // one past the function table
    ASSERT_TRUE(LoadGame(WriteGame(game))) << GameData_Error();
    bool prepared = true;
    EXPECT_EQ(
        CaptureScriptError([&] { prepared = Script_Prepare(); }),
        "COMPILATION ERROR in Script: vql_Script_add_bonus\ncode index 7 names no compiled function (the "
        "game has 7)");
    EXPECT_TRUE(prepared);  // the error was raised, not returned
    EXPECT_TRUE(g_calls.empty());
}

// A vars table whose records name a slot beyond its instance count cannot be bound; the load
// ends with a message (the runner then shows it and exits with status 1).
SZVVar g_VAR_far = {"far", VARIABLE_ID_BASE + 9};
SZVVar* g_BrokenVars[] = {&g_VAR_far, nullptr};

void BrokenGameInitLLVM(SLLVMVars* vars) {
    vars->nGlobalVariables = 0;
    vars->nInstanceVariables = 2;
    vars->ppVars = g_BrokenVars;
}

TEST_F(CompiledTestGameTest, AVariableSlotBeyondTheInstanceCountFailsTheLoad) {
    SetInitLLVM(BrokenGameInitLLVM);
    EXPECT_FALSE(LoadGame(WriteGame({})));
    EXPECT_STREQ(
        GameData_Error(),
        "the vars table is broken: variable \"far\" has slot 9 but the table has 2 instance variables");
}

// A game that carries its data: the runner reads no file and names the game after itself.
std::vector<uint8_t> g_carriedData;

void CarryingGameInitLLVM(SLLVMVars* vars) {
    TestGameInitLLVM(vars);
    vars->pWAD = reinterpret_cast<const char*>(g_carriedData.data());
    vars->nWADFileLength = static_cast<int32_t>(g_carriedData.size());
}

TEST_F(CompiledTestGameTest, AGameThatCarriesItsDataNeedsNoFile) {
    g_carriedData = WriteGame({});
    SetInitLLVM(CarryingGameInitLLVM);
    ZVFree(g_GamePaths.gameName);
    g_GamePaths.gameName = nullptr;
    {
        ConsoleRecording quiet;
        ASSERT_TRUE(RunnerLoadGame());
    }
    char program[4096];
    ssize_t length = readlink("/proc/self/exe", program, sizeof(program) - 1);
    ASSERT_GT(length, 0);
    EXPECT_EQ(std::string(g_GamePaths.gameName), std::string(program, static_cast<size_t>(length)));
    ASSERT_EQ(g_StartupState.gameFileLength, g_carriedData.size());
    EXPECT_NE(g_StartupState.gameFileBuffer, g_carriedData.data());  // a copy: the readers write into it
    EXPECT_EQ(memcmp(g_StartupState.gameFileBuffer, g_carriedData.data(), g_carriedData.size()), 0);
    ConsoleRecording quiet;
    ASSERT_TRUE(GetResolution(g_StartupState.gameFileBuffer, g_StartupState.gameFileLength) &&
                LoadGameData(g_StartupState.gameFileBuffer, g_StartupState.gameFileLength))
        << GameData_Error();
    EXPECT_EQ(g_Script_add_bonus.id, SCRIPT_ID_BASE + 0);
}

TEST_F(CompiledTestGameTest, WithoutAGameEntryThereIsNoVarsTable) {
    SetInitLLVM(nullptr);
    ASSERT_EQ(GetInitLLVM(), nullptr);  // no game is linked into the tests
    ASSERT_TRUE(LoadGame(WriteGame({}))) << GameData_Error();
    EXPECT_EQ(g_VarsTable.LLVMVars, nullptr);
    EXPECT_EQ(g_VAR_score.id, -1);
    // The variable chunk's names stay registered.
    EXPECT_EQ(Code_Variable_Find_Slot_From_Name(nullptr, "lives"), VARIABLE_ID_BASE + 1);
}

}  // namespace
