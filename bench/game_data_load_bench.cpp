// Loading the game data: reading game.ios, running both passes over it and binding the compiled
// game's vars table, against reading the same file into memory alone (the I/O floor). The file
// is a synthetic game of this game's size (about 900 objects, 2,800 functions, 3,600 variables,
// 300 sprites), written once to a temporary folder; the vars table is the matching compiled
// game's, and the builtin registry holds as many builtins as the engine registers. A table of
// nanoseconds per load and the load/read ratio follows the usual output
// (bench/support/bench_main.h).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/stack_trace.h"
#include "runner/core/vars_table.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/platform/console.h"
#include "runner/run/chunk_dispatch.h"
#include "tools/gamedata_writer/synthetic_code.h"
#include "tools/gamedata_writer/synthetic_game.h"

namespace {

const gamedata::SyntheticGameSize kSize{};
// Builtins in the registry: about what the engine registers, most of them not called by the game.
constexpr int kRegisteredBuiltins = 3000;

// The synthetic game on disk for the program's run; the file goes when the program ends.
class GameFileOnDisk {
public:
    GameFileOnDisk() : m_path("/tmp/zv_load_bench_" + std::to_string(getpid()) + ".ios") {
        std::vector<uint8_t> bytes = gamedata::MakeSyntheticGame(kSize);
        std::ofstream(m_path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~GameFileOnDisk() { std::remove(m_path.c_str()); }
    GameFileOnDisk(const GameFileOnDisk&) = delete;
    GameFileOnDisk& operator=(const GameFileOnDisk&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

const std::string& GameFile() {
    static const GameFileOnDisk file;
    return file.Path();
}

// The whole file in a new block (the runner reads game.ios the same way).
uint8_t* ReadFile(const std::string& path, uint32_t& length) {
    FILE* file = fopen(path.c_str(), "rb");
    fseek(file, 0, SEEK_END);
    length = static_cast<uint32_t>(ftell(file));
    fseek(file, 0, SEEK_SET);
    auto* buffer = static_cast<uint8_t*>(malloc(length));
    if (fread(buffer, 1, length, file) != length) length = 0;
    fclose(file);
    return buffer;
}

// The compiled game of the synthetic file: its records, named as the file names them.
struct SyntheticCompiledGame {
    std::vector<std::string> names;  // owns every record's name
    std::vector<SZVVar> variables;
    std::vector<SZVVar*> variableList;
    std::vector<SZVFunc> builtins;
    std::vector<SZVFunc*> builtinList;
    std::vector<SZVScript> scripts;
    std::vector<SZVCodeFunc> functions;

    SyntheticCompiledGame() {
        names.reserve(kSize.variables + gamedata::kSyntheticBuiltins + kSize.functions);
        for (int i = 0; i < kSize.variables; ++i) names.push_back(gamedata::SyntheticVariableName(i));
        for (int j = 0; j < gamedata::kSyntheticBuiltins; ++j)
            names.push_back(gamedata::SyntheticBuiltinName(j));
        for (int i = 0; i < kSize.functions; ++i) names.push_back(gamedata::SyntheticFunctionName(kSize, i));
        size_t name = 0;
        for (int i = 0; i < kSize.variables; ++i) variables.push_back({names[name++].c_str(), -1});
        for (int j = 0; j < gamedata::kSyntheticBuiltins; ++j) builtins.push_back({names[name++].c_str(), 0});
        scripts.resize(kSize.functions);
        for (int i = 0; i < kSize.functions; ++i) {
            const char* text = names[name++].c_str();
            scripts[i] = {text, 100000 + i};
            functions.emplace_back(text, Script, &scripts[i]);
        }
        for (SZVVar& variable : variables) variableList.push_back(&variable);
        variableList.push_back(nullptr);
        for (SZVFunc& builtin : builtins) builtinList.push_back(&builtin);
        builtinList.push_back(nullptr);
    }

    static ZVRValue& Script(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
        return result;
    }
};

SyntheticCompiledGame& Game() {
    static SyntheticCompiledGame game;
    return game;
}

void InitSyntheticGame(SLLVMVars* vars) {
    SyntheticCompiledGame& game = Game();
    vars->nGlobalVariables = kSize.variables;
    vars->nInstanceVariables = kSize.variables;
    vars->nZVCode = kSize.functions;
    vars->ppVars = game.variableList.data();
    vars->ppFuncs = game.builtinList.data();
    vars->pVQLFuncs = game.functions.data();
    vars->ppZVStackTrace = &SZVStackTrace::s_pStart;
}

void F_Nothing(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}

void RegisterBuiltins() {
    if (g_BuiltinRegistry.the_numb > 0) return;
    for (int i = 0; i < kRegisteredBuiltins; ++i) {
        // The game's builtins spread over the registry, the rest named as engine builtins are.
        std::string name =
            i % (kRegisteredBuiltins / gamedata::kSyntheticBuiltins) == 0
                ? gamedata::SyntheticBuiltinName(i / (kRegisteredBuiltins / gamedata::kSyntheticBuiltins))
                : "engine_builtin_" + std::to_string(i);
        Function_Add(name.c_str(), F_Nothing, -1, false);
    }
}

// Reference: reading the file into memory.
void BM_ReadGameFile(benchmark::State& state) {
    const std::string& path = GameFile();
    for (auto _ : state) {
        uint32_t length;
        uint8_t* buffer = ReadFile(path, length);
        benchmark::DoNotOptimize(buffer);
        free(buffer);
    }
}
BENCHMARK(BM_ReadGameFile)->Unit(benchmark::kMicrosecond);

// Reading the file, both passes and the binding of the vars table.
void BM_LoadGameFile(benchmark::State& state) {
    const std::string& path = GameFile();
    RegisterBuiltins();
    Game();
    SetInitLLVM(InitSyntheticGame);
    DummyConsole silent;
    tagIConsole* consoles[3] = {init_csol, dbg_csol, rel_csol};
    init_csol = dbg_csol = rel_csol = &silent;
    for (auto _ : state) {
        uint32_t length;
        uint8_t* buffer = ReadFile(path, length);
        VarsTable_Create();
        bool loaded = GetResolution(buffer, length) && LoadGameData(buffer, length);
        if (!loaded) BenchCannotRun(state, GameData_Error());
        state.PauseTiming();  // unloading is not part of the load
        GameData_Unload();
        VarsTable_Free();
        free(buffer);
        state.ResumeTiming();
    }
    init_csol = consoles[0];
    dbg_csol = consoles[1];
    rel_csol = consoles[2];
    SetInitLLVM(nullptr);
}
BENCHMARK(BM_LoadGameFile)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per file", {"read"}, {{"read + load + bind", "BM_LoadGameFile", {"BM_ReadGameFile"}}}};
    return table;
}
