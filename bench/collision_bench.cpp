// The spatial index and the collision queries on 10,000 moving instances (16 x 16 boxes scattered
// over a 4,000 x 4,000 room, each moving by its own speed every frame), against two maintained
// spatial indices holding the same boxes: Box2D 2.4's b2DynamicTree (fattened boxes, moved proxies)
// and Boost.Geometry's R-tree (quadratic split, 6 entries per node like ours; moved by removal
// and insertion).
//
// - place_meeting: would the instance meet one of the object's instances at its position plus a
//   small offset (the engine's placement query through the collision tree, the first hit ends
//   it); the references query the moved box and test the boxes' overlap.
// - collision_rectangle: the first instance of the object in a random 32 x 32 rectangle.
// - index update: every instance moves by its speed and the index is brought up to date (the
//   engine's dirty list refreshed before the next search; the references move every entry).
//
// A table of nanoseconds per query (per instance for the update) and the engine/reference ratios
// follows the usual output (bench/support/bench_main.h).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <random>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/core/runner_state.h"
#include "runner/object/collision_queries.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/object/room_chunks.h"
#include "runner/sprite/sprite_table.h"

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

constexpr int kInstances = 10000;
constexpr float kRoomSide = 4000.0f;
constexpr float kSide = 16.0f;
constexpr int kQueries = 10000;
constexpr float kProbe = 4.0f;

struct Body {
    float x, y, vx, vy;
};

std::vector<Body> MakeBodies() {
    std::mt19937 random(99);
    std::uniform_real_distribution<float> position(0.0f, kRoomSide), speed(-3.0f, 3.0f);
    std::vector<Body> bodies(kInstances);
    for (Body& b : bodies) b = {position(random), position(random), speed(random), speed(random)};
    return bodies;
}

void Step(Body& b) {
    b.x += b.vx;
    b.y += b.vy;
    if (b.x < 0.0f || b.x > kRoomSide) b.vx = -b.vx;
    if (b.y < 0.0f || b.y > kRoomSide) b.vy = -b.vy;
}

struct Query {
    int index;
    float x1, y1;
};
std::vector<Query> MakeQueries() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> position(0.0f, kRoomSide), offset(-kProbe, kProbe);
    std::vector<Query> queries(kQueries);
    for (Query& q : queries)
        q = {static_cast<int>(random() % kInstances), position(random), position(random)};
    return queries;
}

// Overlap of two boxes as the engine's instance test decides it for unscaled boxes with exclusive
// right and bottom edges.
bool BoxesMeet(float ax, float ay, float bx, float by) {
    return bx < ax + kSide && ax < bx + kSide && by < ay + kSide && ay < by + kSide;
}

// Whether a body's box meets the 32 x 32 rectangle of collision_rectangle at (x1, y1).
constexpr float kRectSide = 32.0f;
bool BoxMeetsRectangle(const Body& b, float x1, float y1) {
    return b.x < x1 + kRectSide && x1 < b.x + kSide && b.y < y1 + kRectSide && y1 < b.y + kSide;
}

// Builds a scene, moves it once, then times every query of it per iteration, counting the
// queries `hit` answers with a hit.
template <typename Scene, typename Hit>
void RunQueries(benchmark::State& state, Hit hit) {
    Scene scene;
    scene.MoveAll();
    int64_t hits = 0;
    for (auto _ : state) {
        for (const Query& q : scene.m_queries) hits += hit(scene, q) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kQueries);
}

// ---------------------------------------------------------------------------------------------
// The engine: a room of instances of one object with a 16 x 16 box sprite.

class EngineScene {
public:
    EngineScene() : m_bodies(MakeBodies()), m_queries(MakeQueries()) {
        Object_Init();
        Sprite_Init();
        auto* sprite = new CSprite();
        sprite->m_numFrames = 1;
        sprite->m_width = sprite->m_height = static_cast<int32_t>(kSide);
        sprite->m_bbox = {0.0f, 0.0f, kSide - 1.0f, kSide - 1.0f};
        sprite->m_precise = false;
        int32_t spriteIndex = Sprite_Add(sprite, "sBox");
        m_object = Object_Add();
        Object_Data(m_object)->m_nSpriteIndex = spriteIndex;
        g_RunnerState.runRoom = &m_room;
        g_RoomTable.maxId = 100000;
        RebuildTree(true);
        for (const Body& b : m_bodies) m_instances.push_back(m_room.AddInstance(b.x, b.y, m_object));
        // The first query names the object: its instances enter the tree and stay.
        Command_CollisionRectangle(nullptr, 0, 0, 1, 1, m_object, false, false, nullptr);
    }
    ~EngineScene() {
        m_room.ClearInstances();
        g_RunnerState.runRoom = nullptr;
        FINALIZE_Collision();
        FINALIZE_Instance_Class();
        FINALIZE_Object_Lists();
        FINALIZE_Object_Main();
        Sprite_Init();
    }
    void MoveAll() {
        for (int i = 0; i < kInstances; ++i) {
            Step(m_bodies[static_cast<size_t>(i)]);
            m_instances[static_cast<size_t>(i)]->SetPosition(m_bodies[static_cast<size_t>(i)].x,
                                                             m_bodies[static_cast<size_t>(i)].y);
        }
    }

    std::vector<Body> m_bodies;
    std::vector<Query> m_queries;
    std::vector<CInstance*> m_instances;
    CRoom m_room;
    int32_t m_object = -1;
};

void Engine_PlaceMeeting(benchmark::State& state) {
    RunQueries<EngineScene>(state, [](EngineScene& scene, const Query& q) {
        CInstance* self = scene.m_instances[static_cast<size_t>(q.index)];
        return Command_IsMeeting(self, scene.m_object, self->i_x + kProbe, self->i_y + kProbe);
    });
}
BENCHMARK(Engine_PlaceMeeting)->Unit(benchmark::kMicrosecond);

void Engine_CollisionRectangle(benchmark::State& state) {
    RunQueries<EngineScene>(state, [](EngineScene& scene, const Query& q) {
        return Command_CollisionRectangle(nullptr, q.x1, q.y1, q.x1 + kRectSide, q.y1 + kRectSide,
                                          scene.m_object, false, false, nullptr) != nullptr;
    });
}
BENCHMARK(Engine_CollisionRectangle)->Unit(benchmark::kMicrosecond);

void Engine_IndexUpdate(benchmark::State& state) {
    EngineScene scene;
    for (auto _ : state) {
        scene.MoveAll();
        UpdateTree();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(Engine_IndexUpdate)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// Box2D's dynamic tree.

b2AABB Aabb(float x, float y, float w, float h) {
    b2AABB box;
    box.lowerBound.Set(x, y);
    box.upperBound.Set(x + w, y + h);
    return box;
}

class Box2DScene {
public:
    Box2DScene() : m_bodies(MakeBodies()), m_queries(MakeQueries()) {
        for (int i = 0; i < kInstances; ++i) {
            const Body& b = m_bodies[static_cast<size_t>(i)];
            m_proxies.push_back(m_tree.CreateProxy(Aabb(b.x, b.y, kSide, kSide),
                                                   reinterpret_cast<void*>(static_cast<intptr_t>(i))));
        }
    }
    void MoveAll() {
        for (int i = 0; i < kInstances; ++i) {
            Body& b = m_bodies[static_cast<size_t>(i)];
            Step(b);
            m_tree.MoveProxy(m_proxies[static_cast<size_t>(i)], Aabb(b.x, b.y, kSide, kSide),
                             b2Vec2(b.vx, b.vy));
        }
    }
    // The first entry other than `self` whose box meets (x, y), or -1.
    struct FirstHit {
        const Box2DScene* scene;
        int self;
        float x, y;
        int hit = -1;
        bool QueryCallback(int32 proxy) {
            auto index = static_cast<int>(reinterpret_cast<intptr_t>(scene->m_tree.GetUserData(proxy)));
            if (index == self) return true;
            const Body& b = scene->m_bodies[static_cast<size_t>(index)];
            if (!BoxesMeet(x, y, b.x, b.y)) return true;
            hit = index;
            return false;
        }
    };

    b2DynamicTree m_tree;
    std::vector<int32> m_proxies;
    std::vector<Body> m_bodies;
    std::vector<Query> m_queries;
};

void Box2D_PlaceMeeting(benchmark::State& state) {
    RunQueries<Box2DScene>(state, [](Box2DScene& scene, const Query& q) {
        const Body& self = scene.m_bodies[static_cast<size_t>(q.index)];
        Box2DScene::FirstHit probe{&scene, q.index, self.x + kProbe, self.y + kProbe};
        scene.m_tree.Query(&probe, Aabb(probe.x, probe.y, kSide, kSide));
        return probe.hit >= 0;
    });
}
BENCHMARK(Box2D_PlaceMeeting)->Unit(benchmark::kMicrosecond);

void Box2D_CollisionRectangle(benchmark::State& state) {
    struct RectHit {
        const Box2DScene* scene;
        float x1, y1;
        int hit = -1;
        bool QueryCallback(int32 proxy) {
            auto index = static_cast<int>(reinterpret_cast<intptr_t>(scene->m_tree.GetUserData(proxy)));
            if (!BoxMeetsRectangle(scene->m_bodies[static_cast<size_t>(index)], x1, y1)) return true;
            hit = index;
            return false;
        }
    };
    RunQueries<Box2DScene>(state, [](Box2DScene& scene, const Query& q) {
        RectHit probe{&scene, q.x1, q.y1};
        scene.m_tree.Query(&probe, Aabb(q.x1, q.y1, kRectSide, kRectSide));
        return probe.hit >= 0;
    });
}
BENCHMARK(Box2D_CollisionRectangle)->Unit(benchmark::kMicrosecond);

void Box2D_IndexUpdate(benchmark::State& state) {
    Box2DScene scene;
    for (auto _ : state) scene.MoveAll();
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(Box2D_IndexUpdate)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------------------------
// Boost.Geometry's R-tree.

using BPoint = bg::model::point<float, 2, bg::cs::cartesian>;
using BBox = bg::model::box<BPoint>;
using BValue = std::pair<BBox, int>;
using BTree = bgi::rtree<BValue, bgi::quadratic<6, 2>>;

BBox MakeBox(float x, float y, float w, float h) {
    return BBox(BPoint(x, y), BPoint(x + w, y + h));
}

class BoostScene {
public:
    BoostScene() : m_bodies(MakeBodies()), m_queries(MakeQueries()) {
        for (int i = 0; i < kInstances; ++i) {
            const Body& b = m_bodies[static_cast<size_t>(i)];
            m_tree.insert(BValue(MakeBox(b.x, b.y, kSide, kSide), i));
        }
    }
    void MoveAll() {
        for (int i = 0; i < kInstances; ++i) {
            Body& b = m_bodies[static_cast<size_t>(i)];
            m_tree.remove(BValue(MakeBox(b.x, b.y, kSide, kSide), i));
            Step(b);
            m_tree.insert(BValue(MakeBox(b.x, b.y, kSide, kSide), i));
        }
    }
    BTree m_tree;
    std::vector<Body> m_bodies;
    std::vector<Query> m_queries;
};

void Boost_PlaceMeeting(benchmark::State& state) {
    RunQueries<BoostScene>(state, [](BoostScene& scene, const Query& q) {
        const Body& self = scene.m_bodies[static_cast<size_t>(q.index)];
        float x = self.x + kProbe, y = self.y + kProbe;
        int self_index = q.index;
        auto it = scene.m_tree.qbegin(bgi::intersects(MakeBox(x, y, kSide, kSide)) &&
                                      bgi::satisfies([&](const BValue& v) {
                                          const Body& b = scene.m_bodies[static_cast<size_t>(v.second)];
                                          return v.second != self_index && BoxesMeet(x, y, b.x, b.y);
                                      }));
        return it != scene.m_tree.qend();
    });
}
BENCHMARK(Boost_PlaceMeeting)->Unit(benchmark::kMicrosecond);

void Boost_CollisionRectangle(benchmark::State& state) {
    RunQueries<BoostScene>(state, [](BoostScene& scene, const Query& q) {
        float x1 = q.x1, y1 = q.y1;
        auto it = scene.m_tree.qbegin(
            bgi::intersects(MakeBox(x1, y1, kRectSide, kRectSide)) && bgi::satisfies([&](const BValue& v) {
                return BoxMeetsRectangle(scene.m_bodies[static_cast<size_t>(v.second)], x1, y1);
            }));
        return it != scene.m_tree.qend();
    });
}
BENCHMARK(Boost_CollisionRectangle)->Unit(benchmark::kMicrosecond);

void Boost_IndexUpdate(benchmark::State& state) {
    BoostScene scene;
    for (auto _ : state) scene.MoveAll();
    state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(Boost_IndexUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per query (update: per instance)",
        {"Box2D", "Boost"},
        {
            {"place_meeting", "Engine_PlaceMeeting", {"Box2D_PlaceMeeting", "Boost_PlaceMeeting"}},
            {"collision_rectangle",
             "Engine_CollisionRectangle",
             {"Box2D_CollisionRectangle", "Boost_CollisionRectangle"}},
            {"index update, 10,000 moving", "Engine_IndexUpdate", {"Box2D_IndexUpdate", "Boost_IndexUpdate"}},
        }};
    return table;
}
