// Building a run on the development data set: the run-state object's run builder (money and limits,
// the school's students, every event, enemy, old-god and typed card deck, the districts' threat),
// against building the same lists directly (the reference: as many lists, made with the list
// builtins, holding the same entries added one by one, each shuffled once). Both free their lists
// after each build. The table after the usual output gives nanoseconds per build and the ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "game/decks/decks.h"
#include "game/modloader/modloader.h"
#include "game/runstart/runstart.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"
#include "tests/game/combat_game.h"

namespace {

// The decks' and the run start's variables as a list of records (builtins and scripts left out).
#define ZV_BENCH_LIST(name) static_cast<SZVVar*>(&g_VAR_##name),
#define ZV_BENCH_SKIP(name)

// The game in its play room, with the run's lists named as the builder leaves them.
struct Run {
    PlayHarness play;
    CInstance* overload = nullptr;
    std::vector<SZVVar*> lists;
    std::vector<std::vector<ZVRValue>> contents;  // the lists' entries after one build
    Run() {
        // A run started as a player starts one (seed 7, investigator 0, old god 4), ready for fights.
        if (!RunPlayer(play).StartRun(7, 0, 4) || !ReadyForFights(play)) return;
        overload = play.Find(game_objects::overload);
        play.SetGlobal("difficulty", ZVRValue(2));
        play.SetGlobal("mechanics_threat", ZVRValue(true));
        play.SetGlobal("justmods", ZVRValue(false));
        play.SetGlobal("paxdemo", ZVRValue(0));
        play.SetGlobal("start_bonus", ZVRValue(0));
        play.SetGlobal("game_loaded", ZVRValue(false));
        play.SetGlobal("additional_pack", ZVArray({true, true, true, true, true, false, false}));
        play.SetGlobal("map_threat", ZVArray({}));
        play.SetGlobal("tebrakol", ZVArray({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
        Build();
        // Every list variable the build left on the run-state object.
        for (SZVVar* var : {ZV_LIST_decks(ZV_BENCH_LIST, ZV_BENCH_SKIP, ZV_BENCH_SKIP, ZV_BENCH_SKIP,
                                          ZV_BENCH_SKIP, ZV_BENCH_SKIP, ZV_BENCH_SKIP)
                                ZV_LIST_runstart(ZV_BENCH_LIST, ZV_BENCH_SKIP, ZV_BENCH_SKIP, ZV_BENCH_SKIP,
                                                 ZV_BENCH_SKIP, ZV_BENCH_SKIP, ZV_BENCH_SKIP)}) {
            if (!Lists(var->pName) || std::find(lists.begin(), lists.end(), var) != lists.end()) continue;
            ZVRValue handle = play.Var(overload, var->pName);
            if (handle.Kind() != VALUE_NUMBER) continue;
            CDS_List* list = g_DataStructures.lists.Get(ZVInt(handle));
            if (list == nullptr) continue;
            lists.push_back(var);
            contents.emplace_back();
            for (int32_t i = 0; i < list->Size(); ++i)
                contents.back().push_back(ZVRValue(*list->GetValue(i)));
        }
        Free();
    }
    // Whether a variable of the decks' list names a list of the run-state object (not a number
    // such as a position, or a global).
    static bool Lists(const char* name) {
        std::string text = name;
        return text.find("deck") != std::string::npos || text.rfind("special_", 0) == 0 ||
               text.rfind("student_", 0) == 0 || text == "start_threat" || text == "random_allies" ||
               text == "townstatus" || text == "available_upgrades";
    }
    void Build() { RunScript(vql_Script_roguelite_main, overload); }
    void Free() {
        for (SZVVar* var : lists) ZVCall(overload, overload, g_FUNC_ds_list_destroy, ZVVar(overload, *var));
    }
};

Run& TheRun() {
    static Run run;
    return run;
}

void BM_RunBuilder(benchmark::State& state) {
    Run& run = TheRun();
    if (run.lists.empty()) return BenchCannotRun(state, "the game did not reach its play room");
    for (auto _ : state) {
        run.Build();
        run.Free();
    }
}
void BM_SameListsDirectly(benchmark::State& state) {
    Run& run = TheRun();
    if (run.lists.empty()) return BenchCannotRun(state, "the game did not reach its play room");
    std::vector<ZVRValue> handles(run.contents.size());
    for (auto _ : state) {
        for (size_t k = 0; k < run.contents.size(); ++k) {
            handles[k] = ZVCall(run.overload, run.overload, g_FUNC_ds_list_create);
            for (const ZVRValue& entry : run.contents[k])
                ZVCall(run.overload, run.overload, g_FUNC_ds_list_add, handles[k], entry);
            ZVCall(run.overload, run.overload, g_FUNC_ds_list_shuffle, handles[k]);
        }
        for (const ZVRValue& handle : handles)
            ZVCall(run.overload, run.overload, g_FUNC_ds_list_destroy, handle);
    }
}
BENCHMARK(BM_RunBuilder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SameListsDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per build",
        {"reference"},
        {{"building a run / the same lists built directly", "BM_RunBuilder", {"BM_SameListsDirectly"}}}};
    return table;
}
