// A room's physics world against Box2D itself: 500 dynamic bodies (boxes and circles of ten
// objects with Collision events against each other) fall onto a chain floor and pile up over
// 600 frames at 60 frames and 60 steps a second.
//
// - engine: CPhysicsWorld::Update, the whole frame: the step, the bodies' positions and angles
//   copied to their instances, and the contacts raised as Collision events (whose handlers count
//   them).
// - box2d: b2World::Step of a bare world made with the same bodies in the same order, stepped
//   with the same arguments.
//
// Before anything is timed both run the 600 frames and every body's transform is compared bit
// for bit; a difference stops the program with an error. A table of nanoseconds per frame and
// the engine/Box2D ratio follows the usual output (bench/support/bench_main.h).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/code_entry.h"
#include "runner/core/runner_state.h"
#include "runner/core/vars_table.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/event_key.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/physics/physics_fixture.h"
#include "runner/physics/physics_world.h"
#include "tests/support/bare_box2d.h"

namespace {

constexpr int32_t kBodies = 500;
constexpr int32_t kObjects = 10;
constexpr int32_t kFrames = 600;
constexpr int32_t kSpeed = 60;
constexpr float kScale = 0.1f;  // metres per pixel
constexpr uint64_t kEveryCollisionPair = 1ull << 57;

int64_t g_collisions = 0;

void vql_Object_oBody_Collision(ZVObjectBase*, ZVObjectBase*) {
    ++g_collisions;
}

SZVCodeFunc g_functions[] = {{"vql_Object_oBody_Collision", vql_Object_oBody_Collision}};

// The room: ten objects whose every pair (and every object with itself) has a Collision event,
// one more for the floor, and the world with its bodies.
class Scene {
public:
    Scene() {
        m_vars.nZVCode = 1;
        m_vars.pVQLFuncs = g_functions;
        g_VarsTable.LLVMVars = &m_vars;
        g_VarsTable.ZVCode = 1;
        Object_Init();
        for (int32_t i = 0; i <= kObjects; ++i) {
            int32_t index = Object_Add();
            Object_Data(index)->SetName(("oBody" + std::to_string(i)).c_str());
        }
        for (int32_t a = 0; a < kObjects; ++a) {
            for (int32_t b = 0; b <= kObjects; ++b) {
                CEvent* event = Object_NewEvent(a);
                event->e_code = new CCode(0, 0);
                Object_Data(a)->m_EventsMap.Insert(EventKey(EVENT_COLLISION, b), event);
            }
        }
        PatchParents();
        uint64_t saved = g_GameHeader.functionClassifications;
        g_GameHeader.functionClassifications |= kEveryCollisionPair;
        Create_Object_Lists();
        g_GameHeader.functionClassifications = saved;

        g_RunnerState.runRoom = &m_room;
        g_RoomTable.maxId = 100000;
        m_room.m_pPhysicsWorld = new CPhysicsWorld(kScale, kSpeed);
        CPhysicsWorld* world = m_room.m_pPhysicsWorld;
        CPhysicsFixture* floor = CPhysicsFixtureFactory::CreateFixture();
        floor->SetChainShape(false);
        for (b2Vec2 p : {b2Vec2(-2, -40), b2Vec2(0, 60), b2Vec2(100, 60), b2Vec2(102, -40)})
            floor->AddShapePoint(p.x, p.y);
        world->CreateBody(floor, m_room.AddInstance(0, 0, kObjects), 0, 0, false);
        CPhysicsFixture* box = CPhysicsFixtureFactory::CreateFixture();
        box->SetBoxShape(0.8f, 0.6f);
        box->m_pFixtureDef->density = 1.0f;
        CPhysicsFixture* ball = CPhysicsFixtureFactory::CreateFixture();
        ball->SetCircleShape(0.7f);
        ball->m_pFixtureDef->density = 1.0f;
        for (int32_t i = 0; i < kBodies; ++i) {
            CInstance* instance = m_room.AddInstance(50.0f + static_cast<float>(i % 50) * 18.0f,
                                                     -static_cast<float>(i / 50) * 30.0f, i % kObjects);
            instance->SetImageAngle(static_cast<float>(i * 13 % 360));
            world->CreateBody(i % 2 == 0 ? box : ball, instance, 0, 0, false);
        }
        m_fixtures = {floor->m_id, box->m_id, ball->m_id};
    }
    ~Scene() {
        delete m_room.m_pPhysicsWorld;
        m_room.m_pPhysicsWorld = nullptr;
        m_room.ClearInstances();
        g_RunnerState.runRoom = nullptr;
        for (int32_t id : m_fixtures) CPhysicsFixtureFactory::DestroyFixture(static_cast<uint32_t>(id));
        FINALIZE_Instance_Class();
        FINALIZE_Object_Lists();
        FINALIZE_Object_Main();
        g_VarsTable.LLVMVars = nullptr;
        g_VarsTable.ZVCode = 0;
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    CPhysicsWorld& World() { return *m_room.m_pPhysicsWorld; }

private:
    SLLVMVars m_vars{};
    CRoom m_room;
    std::vector<int32_t> m_fixtures;
};

void EngineFrames(Scene& scene) {
    for (int32_t frame = 0; frame < kFrames; ++frame) scene.World().Update(kSpeed, false);
}

void Box2DFrames(b2World& world) {
    for (int32_t frame = 0; frame < kFrames; ++frame)
        StepLikeTheEngine(world, kSpeed, kSpeed, kDefaultPhysicsIterations);
}

// Both run the whole scene once; their transforms must agree in every bit.
void CheckAgreement() {
    Scene scene;
    std::unique_ptr<b2World> bare = MirrorWorld(*scene.World().World());
    g_collisions = 0;
    EngineFrames(scene);
    Box2DFrames(*bare);
    int32_t differing = TransformsDiffering(*scene.World().World(), *bare);
    if (differing != 0) {
        std::fprintf(stderr, "physics_bench: after %d frames %d of %d bodies differ from Box2D's\n", kFrames,
                     differing, scene.World().World()->GetBodyCount());
        std::exit(1);
    }
    if (g_collisions == 0) {
        std::fprintf(stderr, "physics_bench: the bodies never met\n");
        std::exit(1);
    }
    std::printf("Both agree after %d frames (%lld Collision events).\n", kFrames,
                static_cast<long long>(g_collisions));
}

// The agreement is checked once, before the first benchmark times anything.
void EnsureAgreement() {
    static const bool checked = (CheckAgreement(), true);
    (void)checked;
}

void Engine_Update(benchmark::State& state) {
    EnsureAgreement();
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        state.ResumeTiming();
        EngineFrames(*scene);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(Engine_Update)->Unit(benchmark::kMillisecond)->Iterations(5);

void Box2D_Step(benchmark::State& state) {
    EnsureAgreement();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<b2World> world;
        {
            Scene scene;
            world = MirrorWorld(*scene.World().World());
        }
        state.ResumeTiming();
        Box2DFrames(*world);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(Box2D_Step)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per frame",
        {"box2d"},
        {
            {"500 bodies, 600 frames", "Engine_Update/iterations:5", {"Box2D_Step/iterations:5"}},
        },
    };
    return table;
}
