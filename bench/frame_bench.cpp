// The engine's overhead per frame for a room of 10,000 instances that each have an empty Step
// event (the step's phases with their list walks and list updates), and the start of a room of
// 1,000, 10,000 and 100,000 placed instances whose Create events are empty (the cost of an
// instance should not grow with the room). The floor in the same run: 10,000 indirect calls
// through a function table plus one hash look-up each.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/core/code_entry.h"
#include "runner/core/vars_table.h"
#include "runner/interface/zorvo.h"
#include "runner/object/active_lists.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/run/main_loop.h"
#include "runner/run/room_switch.h"

namespace {

constexpr int kInstances = 10000;

int64_t g_events = 0;
void vql_Object_oBench_Step_0(ZVObjectBase*, ZVObjectBase*) {
    ++g_events;
}
void vql_Object_oBench_Create_0(ZVObjectBase*, ZVObjectBase*) {
    ++g_events;
}
SZVCodeFunc g_functions[] = {
    {"vql_Object_oBench_Step_0", vql_Object_oBench_Step_0},
    {"vql_Object_oBench_Create_0", vql_Object_oBench_Create_0},
};

// A template room of placed instances of one object with empty Step and Create events.
class BenchGame {
public:
    explicit BenchGame(int instances) {
        m_vars = SLLVMVars{};
        m_vars.nZVCode = 2;
        m_vars.pVQLFuncs = g_functions;
        m_vars.ppZVStackTrace = &SZVStackTrace::s_pStart;
        g_VarsTable.LLVMVars = &m_vars;
        g_VarsTable.ZVCode = m_vars.nZVCode;
        Object_Init();
        m_object = Object_Add();
        const int32_t types[] = {EVENT_STEP, EVENT_CREATE};
        for (int32_t i = 0; i < 2; ++i) {
            CEvent* event = Object_NewEvent(m_object);
            event->e_code = new CCode(i, 0);
            Object_Data(m_object)->m_EventsMap.Insert(EventKey(types[i], 0), event);
        }
        Create_Object_Lists();
        g_RoomTable.maxId = 100000;
        m_room = Room_Add();
        for (int i = 0; i < instances; ++i) Room_Data(m_room)->AddInstanceToStorage(0, 0, m_object);
        g_RoomTable.live.assign(static_cast<size_t>(m_room) + 1, nullptr);
    }
    ~BenchGame() {
        Room_Free();
        FINALIZE_Object_Lists();
        FINALIZE_Object_Main();
        g_VarsTable.LLVMVars = nullptr;
        g_VarsTable.ZVCode = 0;
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;
    int32_t Room() const { return m_room; }

private:
    SLLVMVars m_vars;
    int32_t m_object = 0;
    int32_t m_room = 0;
};

void Engine_FrameSteps(benchmark::State& state) {
    BenchGame game(kInstances);
    StartRoom(game.Room(), false);
    for (auto _ : state) {
        DoAStep_Update();
        benchmark::DoNotOptimize(g_events);
    }
    EndRoom(false);
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(Engine_FrameSteps)->Unit(benchmark::kMicrosecond);

void Engine_RoomStart(benchmark::State& state) {
    const int instances = static_cast<int>(state.range(0));
    BenchGame game(instances);
    for (auto _ : state) {
        StartRoom(game.Room(), false);
        state.PauseTiming();
        EndRoom(false);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * instances);
}
BENCHMARK(Engine_RoomStart)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The floor: an indirect call through a table and one hash look-up per instance.
void Floor_CallsAndLookups(benchmark::State& state) {
    using Event = void (*)(ZVObjectBase*, ZVObjectBase*);
    std::vector<Event> table(kInstances, vql_Object_oBench_Step_0);
    std::unordered_map<int64_t, int32_t> events;
    for (int i = 0; i < kInstances; ++i) events[i] = i;
    for (auto _ : state) {
        for (int i = 0; i < kInstances; ++i) {
            auto found = events.find(i);
            table[static_cast<size_t>(found->second)](nullptr, nullptr);
        }
        benchmark::DoNotOptimize(g_events);
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(Floor_CallsAndLookups)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per instance",
        {"floor"},
        {
            {"frame of empty Step events", "Engine_FrameSteps", {"Floor_CallsAndLookups"}},
            {"room start, 1,000 instances", "Engine_RoomStart/1000", {"Floor_CallsAndLookups"}},
            {"room start, 10,000 instances", "Engine_RoomStart/10000", {"Floor_CallsAndLookups"}},
            {"room start, 100,000 instances", "Engine_RoomStart/100000", {"Floor_CallsAndLookups"}},
        }};
    return table;
}
