/*
 * Builds one allocation workload twice, through the engine's own runtime calls and as a Lua chunk,
 * so that both collectors face the same kind of graph. On the engine's side the start comes first,
 * then a live set under a global variable, then frames that overwrite some of its elements, and
 * last the drop. On Lua's side the shape's numbers become globals, which the chunk reads as it
 * loads and again in frame().
 */
#include "bench/support/gc_world.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "runner/core/context_stack.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_thread.h"
#include "runner/core/global_objects.h"
#include "runner/core/js_object.h"
#include "runner/core/object_base.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/core/variable_registry.h"
#include "runner/core/zv_rvalue.h"

namespace {

int FieldA() {
    static int id = Code_Variable_FindAlloc_Slot_From_Name(nullptr, "a");
    return id;
}
int FieldB() {
    static int id = Code_Variable_FindAlloc_Slot_From_Name(nullptr, "b");
    return id;
}

// The random steps stay within 64-bit integers, since a seed below 2^31 times the multiplier is
// below 2^62. From seed 7 the first step gives 1282168116, so random(100000) answers 68117; the +
// 1 fits the live table, whose indices start at 1.
const char* const kLuaWorld = R"(
    local live = {}
    for i = 1, LIVE do live[i] = {a = i, b = i + 1} end
    LIVE_SET = live
    local seed = 7
    local function random(n)
        seed = (seed * 1103515245 + 12345) % 2147483648
        return seed % n + 1
    end
    function frame()
        local t
        for i = 1, ALLOCATIONS do
            t = {a = i, b = i + 1}
            if i <= SURVIVORS then live[random(LIVE)] = t end
        end
    end
)";

void SetLuaInteger(lua_State* L, const char* name, int value) {
    lua_pushinteger(L, value);
    lua_setglobal(L, name);
}

}  // namespace

void GCWorld_StartEngine() {
    static bool started = false;
    if (started) return;
    started = true;
    InitGCGenerations();
    // The global objects are made with the last generation's index; the reset to 0 must follow
    // them, so that the benchmark's own objects start young.
    g_GC.newObjectGen = GC_GENERATIONS - 1;
    CreateGlobalObjects(0);
    g_GC.newObjectGen = 0;
    StartGCThread();
    g_RunnerState.running = true;
}

ZVObjectBase* GCWorld_NewSmallStruct(double value) {
    ZVObjectBase* object = JS_NewStandardObject();
    ZVContextScope holder(object);
    object->SetVar(FieldA(), ZVRValue(value));
    object->SetVar(FieldB(), ZVRValue(value + 1));
    return object;
}

void GCWorld_StoreElement(RefDynamicArrayOfRValue* array, int index, ZVObjectBase* object) {
    ZVContextScope holder(array);
    RValue value;
    value.pObj = object;
    value.flags = 0;
    value.kind = VALUE_STRUCT;
    COPY_RValue(&array->m_Array[index], &value);
}

RefDynamicArrayOfRValue* GCWorld_MakeLiveSet(const char* name, int count) {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    RValue value;
    value.pRefArray = array;
    value.flags = 0;
    value.kind = VALUE_ARRAY;
    g_GlobalObjects.global->SetVar(Code_Variable_FindAlloc_Slot_From_Name(nullptr, name), value);
    --array->m_refCount;  // the global variable's reference is the one that counts
    // The length comes first because storing an element indexes m_Array directly, with no bounds
    // check.
    if (!array->SetLength(count)) std::abort();
    for (int i = 0; i < count; ++i) GCWorld_StoreElement(array, i, GCWorld_NewSmallStruct(i));
    return array;
}

void GCWorld_DropLiveSet(const char* name) {
    g_GlobalObjects.global->SetVar(Code_Variable_FindAlloc_Slot_From_Name(nullptr, name), ZVRValue(0.0));
    DoFullGC();
}

void GCWorld_EngineFrame(const GCWorldShape& shape, RefDynamicArrayOfRValue* live, std::mt19937& random) {
    for (int i = 0; i < shape.allocationsPerFrame; ++i) {
        ZVObjectBase* object = GCWorld_NewSmallStruct(i);
        // The frame's first objects are the survivors. Two may draw the same index, the later
        // replacing the earlier, so survivorsPerFrame is an upper limit; liveObjects must be above
        // 0 and no more than the array's length.
        if (i < shape.survivorsPerFrame)
            GCWorld_StoreElement(live, static_cast<int>(random() % static_cast<uint32_t>(shape.liveObjects)),
                                 object);
    }
}

lua_State* GCWorld_NewLuaWorld(const GCWorldShape& shape, bool generational) {
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    SetLuaInteger(L, "LIVE", shape.liveObjects);
    SetLuaInteger(L, "ALLOCATIONS", shape.allocationsPerFrame);
    SetLuaInteger(L, "SURVIVORS", shape.survivorsPerFrame);
    if (generational) {
        // Zero parameters leave Lua's tuning of the mode unchanged.
        lua_gc(L, LUA_GCGEN, 0, 0);
    } else {
        lua_gc(L, LUA_GCINC, 0, 0, 0);
    }
    if (luaL_dostring(L, kLuaWorld) != LUA_OK) std::abort();
    // Clears what loading left behind before automatic collection stops, so that frames start from
    // the live set alone.
    lua_gc(L, LUA_GCCOLLECT);
    lua_gc(L, LUA_GCSTOP);
    return L;
}

int GCWorld_LuaFrame(lua_State* L) {
    int before = lua_gc(L, LUA_GCCOUNT);
    lua_getglobal(L, "frame");
    lua_call(L, 0, 0);
    int allocated = lua_gc(L, LUA_GCCOUNT) - before;
    return allocated > 0 ? allocated : 0;
}

GCPauses GCWorld_Summarise(std::vector<double> samples) {
    GCPauses pauses;
    if (samples.empty()) return pauses;
    std::sort(samples.begin(), samples.end());
    // With 200 sorted samples, p50 is the one at index 100 and p99 the one at index 198.
    pauses.p50 = samples[samples.size() / 2];
    pauses.p99 = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
    pauses.max = samples.back();
    pauses.mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
    return pauses;
}

int64_t GCWorld_ResidentBytes() {
    FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) return 0;
    long long pages = 0, resident = 0;
    // The second number in statm is the count of resident pages: 2560 pages of 4096 bytes give
    // 10485760.
    int read = std::fscanf(file, "%lld %lld", &pages, &resident);
    std::fclose(file);
    return read == 2 ? resident * sysconf(_SC_PAGESIZE) : 0;
}
