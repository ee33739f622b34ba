// Instances as the game uses them: creating and destroying 10,000 instances with their
// PreCreate, Create, Destroy and Clean Up events (compiled event functions bound through code
// entries) and the room's removal of the destroyed ones; a with-loop over the 10,000 instances
// of an object; and the look-up of an instance by id. No outside engine fits as a reference,
// so each is measured against the floor in the same run: a plain std::vector of structs with
// the instance's built-in fields, the same event functions called through function pointers,
// a plain loop, and indexing by id.
//
// A table of nanoseconds per instance and the engine/floor ratio follows the usual output
// (bench/support/bench_main.h).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/core/code_entry.h"
#include "runner/core/vars_table.h"
#include "runner/interface/zorvo.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"

namespace {

// Measures three pairs of benchmarks, each running the engine's instance code and then a
// hand-written equivalent on plain structs. The engine side builds a BenchRoom, which installs an
// object, its events and a room in the runner's globals and takes them out again when the
// benchmark returns. The floor side fills a vector through MakePlain and calls the same handlers
// through g_plainEvents, so the event bodies cost the same on both sides. ProgramRatioTable then
// pairs the benchmarks by name.
constexpr int kInstances = 10000;
constexpr int kLookups = 10000;
// Ids are handed out above this number: the first instance is 100001 and the last of 10,000 is
// 110000. LookupOrder and the floor's index arithmetic both rely on that range.
constexpr int32_t kFirstId = 100000;

// ---------------------------------------------------------------------------------------------
// The game side: four events that count themselves.

int64_t g_events = 0;
// The handlers ignore both arguments, which is why the floor can call them with null. One created
// and destroyed instance adds 4 to g_events, so a pass over 10,000 adds 40,000.
void vql_Object_oBench_PreCreate_0(ZVObjectBase*, ZVObjectBase*) {
    ++g_events;
}
void vql_Object_oBench_Create_0(ZVObjectBase*, ZVObjectBase*) {
    ++g_events;
}
void vql_Object_oBench_Destroy_0(ZVObjectBase*, ZVObjectBase*) {
    ++g_events;
}
void vql_Object_oBench_CleanUp_0(ZVObjectBase*, ZVObjectBase*) {
    ++g_events;
}

// The position in this array is the code index given to CCode, so entry i must be the handler for
// kEventTypes[i]. A new event needs an entry in both arrays, plus a higher nZVCode and loop bound
// in BenchRoom.
SZVCodeFunc g_functions[] = {
    {"vql_Object_oBench_PreCreate_0", vql_Object_oBench_PreCreate_0},
    {"vql_Object_oBench_Create_0", vql_Object_oBench_Create_0},
    {"vql_Object_oBench_Destroy_0", vql_Object_oBench_Destroy_0},
    {"vql_Object_oBench_CleanUp_0", vql_Object_oBench_CleanUp_0},
};
constexpr int32_t kEventTypes[] = {EVENT_PRECREATE, EVENT_CREATE, EVENT_DESTROY, EVENT_CLEANUP};

// One object with the four events in a running room.
class BenchRoom {
public:
    BenchRoom() {
        m_vars = SLLVMVars{};
        m_vars.nZVCode = 4;
        m_vars.pVQLFuncs = g_functions;
        m_vars.ppZVStackTrace = &SZVStackTrace::s_pStart;
        // The global table points into this object, so it is filled before the object and its code
        // entries are made and cleared again in the destructor.
        g_VarsTable.LLVMVars = &m_vars;
        g_VarsTable.ZVCode = m_vars.nZVCode;
        Object_Init();
        m_object = Object_Add();
        for (int32_t i = 0; i < 4; ++i) {
            CEvent* event = Object_NewEvent(m_object);
            event->e_code = new CCode(i, 0);
            // Each event is filed under its type with subtype 0; for i = 1, code 1 (the Create
            // handler) goes under EVENT_CREATE.
            Object_Data(m_object)->m_EventsMap.Insert(EventKey(kEventTypes[i], 0), event);
        }
        g_RunnerState.runRoom = &m_room;
        // Restarts the id counter for every BenchRoom, so instances added by an earlier benchmark
        // don't shift the ids that LookupOrder expects.
        g_RoomTable.maxId = kFirstId;
    }
    // Teardown runs in reverse: instances go while their object definition and the running room
    // still exist, then the definitions, and last the pointer to m_vars, which would otherwise
    // dangle.
    ~BenchRoom() {
        m_room.ClearInstances();
        g_RunnerState.runRoom = nullptr;
        FINALIZE_Object_Main();
        g_VarsTable.LLVMVars = nullptr;
        g_VarsTable.ZVCode = 0;
    }
    // A copy would leave the globals pointing at the first object's m_vars and m_room, and both
    // destructors would tear down the same global state.
    BenchRoom(const BenchRoom&) = delete;
    BenchRoom& operator=(const BenchRoom&) = delete;

    int32_t Object() const { return m_object; }
    CRoom& Room() { return m_room; }

private:
    SLLVMVars m_vars;
    CRoom m_room;
    int32_t m_object = 0;
};

// ---------------------------------------------------------------------------------------------
// The floor: a plain struct with the instance's built-in fields.

struct PlainInstance {
    int64_t createCounter;
    uint32_t flags;
    int32_t id, objectIndex, spriteIndex;
    float sequencePos, lastSequencePos, sequenceDir;
    float imageIndex, imageSpeed, imageScaleX, imageScaleY, imageAngle, imageAlpha;
    uint32_t imageBlend;
    float x, y, xstart, ystart, xprevious, yprevious;
    float direction, speed, friction, gravityDir, gravity, hspeed, vspeed;
    float bbox[4];
    int32_t timer[12];
    int64_t deathFrame;
    int32_t layerId, maskIndex;
    float depth, currentDepth, lastImageNumber;
    int32_t collisionMark;
};

using PlainEvent = void (*)(ZVObjectBase*, ZVObjectBase*);
PlainEvent g_plainEvents[] = {vql_Object_oBench_PreCreate_0, vql_Object_oBench_Create_0,
                              vql_Object_oBench_Destroy_0, vql_Object_oBench_CleanUp_0};

PlainInstance MakePlain(int32_t id, float x, float y) {
    // Value initialisation zeroes whatever isn't set below. That includes objectIndex, which has
    // to be 0 for PlainMoveAll(room, 0) to match these structs.
    PlainInstance plain{};
    plain.flags = INSTANCE_DRAWN_BY_SEQUENCE;
    plain.id = id;
    plain.spriteIndex = -1;
    plain.sequenceDir = plain.imageSpeed = plain.imageScaleX = plain.imageScaleY = plain.imageAlpha = 1.0f;
    plain.imageBlend = 0xFFFFFF;
    plain.x = plain.xstart = plain.xprevious = x;
    plain.y = plain.ystart = plain.yprevious = y;
    plain.gravityDir = 270.0f;
    std::fill(std::begin(plain.timer), std::end(plain.timer), -1);
    plain.deathFrame = -1;
    plain.layerId = plain.maskIndex = plain.collisionMark = -1;
    plain.lastImageNumber = -1.0f;
    return plain;
}

// ---------------------------------------------------------------------------------------------
// Create and destroy, events included.

void Engine_CreateDestroy(benchmark::State& state) {
    BenchRoom bench;
    // Sized before timing starts. The pointers are used only up to RemoveMarked, and the next pass
    // overwrites every slot.
    std::vector<CInstance*> made(kInstances);
    for (auto _ : state) {
        for (int i = 0; i < kInstances; ++i) made[i] = Command_Create(bench.Object(), float(i), 0.0f);
        for (CInstance* instance : made) DoDestroy(instance, true, false);
        // Destroying and removing are separate steps: the room drops the instances in one sweep
        // after all their events have run.
        bench.Room().RemoveMarked(false);
    }
    benchmark::DoNotOptimize(g_events);
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(Engine_CreateDestroy)->Unit(benchmark::kMicrosecond);

void Floor_CreateDestroy(benchmark::State& state) {
    std::vector<PlainInstance> room;
    // Keeps counting across passes, so each struct gets a fresh id.
    int32_t nextId = kFirstId;
    for (auto _ : state) {
        for (int i = 0; i < kInstances; ++i) {
            room.push_back(MakePlain(++nextId, float(i), 0.0f));
            g_plainEvents[0](nullptr, nullptr);
            g_plainEvents[1](nullptr, nullptr);
            room.back().flags |= INSTANCE_CREATED;
        }
        for (PlainInstance& plain : room) {
            // Sets the flag before calling the handlers, so an instance's destroy events run at
            // most once.
            if ((plain.flags & INSTANCE_DESTROY_RUN) != 0) continue;
            plain.flags |= INSTANCE_DESTROY_RUN;
            g_plainEvents[2](nullptr, nullptr);
            g_plainEvents[3](nullptr, nullptr);
            plain.flags |= INSTANCE_MARKED;
        }
        // Every struct is marked by now, so this empties the vector. Its capacity stays, and only
        // the first pass pays for growth.
        room.erase(
            std::remove_if(room.begin(), room.end(),
                           [](const PlainInstance& plain) { return (plain.flags & INSTANCE_MARKED) != 0; }),
            room.end());
        // Makes the compiler treat the stored structs as observed, so it can't drop the writes.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(g_events);
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(Floor_CreateDestroy)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// A with-loop over the object's instances: with (oBench) x += 1.

[[gnu::noinline]] void WithMoveAll(ZVObjectBase* self, ZVObjectBase* other, int32_t object) {
    for (ZVObjectBase* target : ZVWith(self, other, ZVRValue(object)))
        static_cast<CInstance*>(target)->i_x += 1.0f;
}

void Engine_WithLoop(benchmark::State& state) {
    BenchRoom bench;
    // The room is filled before the timed loop, so only the walk is measured.
    for (int i = 0; i < kInstances; ++i) bench.Room().AddInstance(float(i), 0.0f, bench.Object());
    for (auto _ : state) WithMoveAll(nullptr, nullptr, bench.Object());
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(Engine_WithLoop)->Unit(benchmark::kMicrosecond);

[[gnu::noinline]] void PlainMoveAll(std::vector<PlainInstance>& room, int32_t object) {
    // Walks from newest to oldest and tests object and flags on each struct, so the floor includes
    // the filtering a with-loop needs, not just the addition.
    for (auto it = room.rbegin(); it != room.rend(); ++it) {
        if (it->objectIndex == object && (it->flags & INSTANCE_GONE_MASK) == 0) it->x += 1.0f;
    }
}

void Floor_WithLoop(benchmark::State& state) {
    std::vector<PlainInstance> room;
    for (int i = 0; i < kInstances; ++i) room.push_back(MakePlain(kFirstId + 1 + i, float(i), 0.0f));
    for (auto _ : state) {
        PlainMoveAll(room, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(Floor_WithLoop)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// Look-up by id, in a random order.

std::vector<int32_t> LookupOrder() {
    std::vector<int32_t> ids(kLookups);
    // The fixed seed gives the engine and the floor the same sequence of ids on every run.
    std::mt19937 random(12345);
    // The remainder is 0 to 9999, giving ids 100001 to 110000, all of which exist. Draws may
    // repeat, so some ids come up several times and others not at all.
    for (int32_t& id : ids) id = kFirstId + 1 + static_cast<int32_t>(random() % kInstances);
    return ids;
}

void Engine_IdLookup(benchmark::State& state) {
    BenchRoom bench;
    for (int i = 0; i < kInstances; ++i) bench.Room().AddInstance(float(i), 0.0f, bench.Object());
    std::vector<int32_t> ids = LookupOrder();
    for (auto _ : state) {
        for (int32_t id : ids) benchmark::DoNotOptimize(CInstance::Find(id));
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(Engine_IdLookup)->Unit(benchmark::kMicrosecond);

void Floor_IdLookup(benchmark::State& state) {
    std::vector<PlainInstance> room;
    for (int i = 0; i < kInstances; ++i) room.push_back(MakePlain(kFirstId + 1 + i, float(i), 0.0f));
    std::vector<int32_t> ids = LookupOrder();
    for (auto _ : state) {
        // Ids are consecutive, so subtraction gives the slot: 100001 is index 0 and 110000 is
        // index 9999. This holds only while nothing is removed from the vector.
        for (int32_t id : ids) benchmark::DoNotOptimize(&room[static_cast<size_t>(id - kFirstId - 1)]);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(Floor_IdLookup)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---------------------------------------------------------------------------------------------
// The table of ratios.

const BenchRatioTable& ProgramRatioTable() {
    // Each row holds a label, the engine benchmark and one name per reference column. The names
    // must equal the registered function names; these carry no suffix because no iteration count
    // or manual time is set.
    static const BenchRatioTable table{
        "ns per instance",
        {"floor"},
        {
            {"create + destroy, 4 events", "Engine_CreateDestroy", {"Floor_CreateDestroy"}},
            {"with-loop, per instance", "Engine_WithLoop", {"Floor_WithLoop"}},
            {"id look-up", "Engine_IdLookup", {"Floor_IdLookup"}},
        }};
    return table;
}
