// Variables as compiled game code reaches them through the interface: x = x + 1 on self by slot
// id, the built-in x read and written on an instance, and a variable read through an object
// index (its first instance), each against the floor (a plain struct field read and written
// through memory) and Lua 5.4 running the same loop in the same run (t.x = t.x + 1 on a table
// of 8 fields; s = s + O[1].x for the read through an index).
//
// The interface's helpers cost nothing: the combat queue's reset (combatsequence_clear) is
// measured written with the helpers and written with the runtime's calls directly.
//
// A table of nanoseconds per operation, the engine's and each reference's, and the ratios
// follows the usual output (bench/support/bench_main.h).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_main.h"
#include "bench/support/lua_loop.h"
#include "runner/core/code_entry.h"
#include "runner/core/global_objects.h"
#include "runner/core/variable_registry.h"
#include "runner/interface/zorvo.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/run/builtin_variable_table.h"

namespace {

constexpr int kLoop = 10000;  // iterations of a script loop per benchmark iteration
constexpr int kOtherVariables = 7;

// The game's records, bound below by name as the loader binds them.
SZVVar g_VAR_x = {"x", -1};
SZVVar g_VAR_hp = {"hp", -1};
SZVVar g_VAR_slot = {"slot", -1};
SZVVar g_VAR_slot_taken = {"slot_taken", -1};
SZVVar g_VAR_slot_now = {"slot_now", -1};
ZVLiteral L_empty("");

// One object with one instance in a running room; the instance holds hp and seven more
// variables, as the struct of the Lua reference holds eight fields.
class BenchWorld {
public:
    BenchWorld() {
        INITIALIZE_Variable_BuiltIn();
        Code_Variable_Init(0, 0, 0);
        for (SZVVar* var : {&g_VAR_x, &g_VAR_hp, &g_VAR_slot, &g_VAR_slot_taken, &g_VAR_slot_now})
            var->id = Code_Variable_FindAlloc_Slot_From_Name(nullptr, var->pName);
        CreateGlobalObjects(16);
        Object_Init();
        m_object = Object_Add();
        g_RunnerState.runRoom = &m_room;
        g_RoomTable.maxId = 100000;
        m_instance = m_room.AddInstance(0, 0, m_object);
        ZVContextScope holder(m_instance);
        ZVVar(m_instance, g_VAR_hp) = 0;
        for (int k = 0; k < kOtherVariables; ++k) {
            std::string name = "v" + std::to_string(k);
            m_instance->SetVar(Code_Variable_FindAlloc_Slot_From_Name(nullptr, name.c_str()), ZVRValue(k));
        }
    }
    ~BenchWorld() {
        m_room.ClearInstances();
        g_RunnerState.runRoom = nullptr;
    }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    CInstance* Instance() const { return m_instance; }
    int32_t ObjectIndex() const { return m_object; }

private:
    CRoom m_room;
    int32_t m_object = -1;
    CInstance* m_instance = nullptr;
};

BenchWorld& World() {
    static BenchWorld world;
    return world;
}

// ---------------------------------------------------------------------------------------------
// x = x + 1 on self by slot id

[[gnu::noinline]] void ScriptSlotIncrement(ZVObjectBase* self, int n) {
    for (int i = 0; i < n; ++i) ZVVar(self, g_VAR_hp) = ZVVar(self, g_VAR_hp) + 1;
}

void Engine_SlotIncrement(benchmark::State& state) {
    ZVObjectBase* self = World().Instance();
    for (auto _ : state) {
        ScriptSlotIncrement(self, kLoop);
        benchmark::DoNotOptimize(self);
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}
BENCHMARK(Engine_SlotIncrement);

[[gnu::noinline]] void ScriptSlotCompound(ZVObjectBase* self, int n) {
    for (int i = 0; i < n; ++i) ZVVar(self, g_VAR_hp) += 1;
}

void Engine_SlotCompound(benchmark::State& state) {
    ZVObjectBase* self = World().Instance();
    for (auto _ : state) {
        ScriptSlotCompound(self, kLoop);
        benchmark::DoNotOptimize(self);
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}
BENCHMARK(Engine_SlotCompound);

// ---------------------------------------------------------------------------------------------
// The built-in x, read and written (a move: the box marked, the collision data told)

[[gnu::noinline]] void ScriptBuiltinX(ZVObjectBase* self, int n) {
    for (int i = 0; i < n; ++i) ZVX(self) = ZVX(self) + 1;
}

void Engine_BuiltinX(benchmark::State& state) {
    ZVObjectBase* self = World().Instance();
    for (auto _ : state) {
        static_cast<CInstance*>(self)->i_x = 0;  // stays a whole float
        ScriptBuiltinX(self, kLoop);
        benchmark::DoNotOptimize(self);
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}
BENCHMARK(Engine_BuiltinX);

// ---------------------------------------------------------------------------------------------
// A read through an object index: s = s + obj.hp

[[gnu::noinline]] double ScriptReadThroughIndex(int32_t object, int n) {
    ZVRValue sum = 0;
    for (int i = 0; i < n; ++i) sum += ZVAt(object, g_VAR_hp);
    return ZVReal(sum);
}

void Engine_ReadThroughIndex(benchmark::State& state) {
    int32_t object = World().ObjectIndex();
    for (auto _ : state) benchmark::DoNotOptimize(ScriptReadThroughIndex(object, kLoop));
    state.SetItemsProcessed(state.iterations() * kLoop);
}
BENCHMARK(Engine_ReadThroughIndex);

// ---------------------------------------------------------------------------------------------
// The floor: a plain struct field read and written through memory on every iteration.

struct PlainInstance {
    double x = 0;
    double others[kOtherVariables] = {};
};

[[gnu::noinline]] void PlainIncrement(PlainInstance* self, int n) {
    for (int i = 0; i < n; ++i) {
        self->x = self->x + 1;
        benchmark::ClobberMemory();
    }
}

void Floor_StructField(benchmark::State& state) {
    PlainInstance plain;
    for (auto _ : state) {
        PlainIncrement(&plain, kLoop);
        benchmark::DoNotOptimize(plain);
    }
    state.SetItemsProcessed(state.iterations() * kLoop);
}
BENCHMARK(Floor_StructField);

[[gnu::noinline]] double PlainReadThroughIndex(PlainInstance* const* objects, int32_t index, int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        sum += objects[index]->x;
        benchmark::ClobberMemory();
    }
    return sum;
}

void Floor_ReadThroughIndex(benchmark::State& state) {
    PlainInstance plain;
    plain.x = 1;
    PlainInstance* objects[] = {&plain};
    for (auto _ : state) benchmark::DoNotOptimize(PlainReadThroughIndex(objects, 0, kLoop));
    state.SetItemsProcessed(state.iterations() * kLoop);
}
BENCHMARK(Floor_ReadThroughIndex);

// ---------------------------------------------------------------------------------------------
// Lua 5.4

const char kLuaTable[] = "local T = {} for k = 1, 7 do T[\"v\" .. k] = k end T.x = 0 ";

void Lua_FieldIncrement(benchmark::State& state) {
    RunLuaLoop(state, kLoop, 1, std::string(kLuaTable) + R"(
        function f(n)
            local t = T
            for i = 1, n do t.x = t.x + 1 end
            return t.x
        end)");
}
BENCHMARK(Lua_FieldIncrement);

void Lua_ReadThroughIndex(benchmark::State& state) {
    RunLuaLoop(state, kLoop, 1, std::string(kLuaTable) + R"(
        local O = {T}
        function f(n)
            local s = 0
            for i = 1, n do s = s + O[1].x end
            return s
        end)");
}
BENCHMARK(Lua_ReadThroughIndex);

// ---------------------------------------------------------------------------------------------
// The helpers cost nothing: combatsequence_clear with the interface and with the runtime's calls.

[[gnu::noinline]] void ClearWithHelpers(ZVObjectBase* self) {
    ZVVar(self, g_VAR_slot_taken) = 0;
    for (int k = 1; k <= 8; k++) {
        ZVVar(self, g_VAR_slot)[k][0] = 0;
        ZVVar(self, g_VAR_slot)[k][1] = L_empty;
    }
    ZVVar(self, g_VAR_slot_now) = 1;
}

[[gnu::noinline]] void ClearWithRuntimeCalls(ZVObjectBase* self) {
    ZVContextScope holder(self);
    static_cast<ZVRValue&>(*self->InternalGetZVVarRefL(g_VAR_slot_taken.id)) = ZVRValue(0);
    for (int k = 1; k <= 8; k++) {
        RValue* row = ARRAY_LVAL_RValue(self->InternalGetZVVarRefL(g_VAR_slot.id), k);
        static_cast<ZVRValue&>(*ARRAY_LVAL_RValue(row, 0)) = ZVRValue(0);
        row = ARRAY_LVAL_RValue(self->InternalGetZVVarRefL(g_VAR_slot.id), k);
        static_cast<ZVRValue&>(*ARRAY_LVAL_RValue(row, 1)) = L_empty.Value();
    }
    static_cast<ZVRValue&>(*self->InternalGetZVVarRefL(g_VAR_slot_now.id)) = ZVRValue(1);
}

template <void (*Clear)(ZVObjectBase*)>
void RunClear(benchmark::State& state) {
    ZVObjectBase* self = World().Instance();
    ZVArrayOwnerScope owner(self);
    for (auto _ : state) {
        Clear(self);
        benchmark::DoNotOptimize(self);
    }
    state.SetItemsProcessed(state.iterations());
}

void Engine_ClearWithHelpers(benchmark::State& state) {
    RunClear<ClearWithHelpers>(state);
}
BENCHMARK(Engine_ClearWithHelpers);

void Engine_ClearWithRuntimeCalls(benchmark::State& state) {
    RunClear<ClearWithRuntimeCalls>(state);
}
BENCHMARK(Engine_ClearWithRuntimeCalls);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per operation",
        {"floor", "Lua"},
        {
            {"x = x + 1 by slot id", "Engine_SlotIncrement", {"Floor_StructField", "Lua_FieldIncrement"}},
            {"x += 1 by slot id", "Engine_SlotCompound", {"Floor_StructField", "Lua_FieldIncrement"}},
            {"built-in x = x + 1", "Engine_BuiltinX", {"Floor_StructField", "Lua_FieldIncrement"}},
            {"read through an object index",
             "Engine_ReadThroughIndex",
             {"Floor_ReadThroughIndex", "Lua_ReadThroughIndex"}},
            {"combatsequence_clear: helpers against runtime calls",
             "Engine_ClearWithHelpers",
             {"Engine_ClearWithRuntimeCalls", ""}},
        }};
    return table;
}
