// A running room for the physics tests: the physics builtins registered, a world made on demand,
// objects joined by Collision events whose handlers record the pair, instances with bodies from
// scripted fixtures, and builtin calls with any number of arguments. Fixtures, joint ids and the
// debug flag a test changes are put back after it.
#pragma once

#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/core/function_calls.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/object_definition.h"
#include "runner/physics/physics_fixture.h"
#include "runner/physics/physics_joint.h"
#include "runner/physics/physics_object.h"
#include "runner/physics/physics_world.h"
#include "runner/platform/runner_options.h"
#include "tests/object/instance_fixture.h"
#include "tests/support/recording_console.h"
#include "tests/support/scoped_value.h"

namespace physics_test {

// What a Collision handler saw: self, other, and the running contact's point count for self.
struct CollisionSeen {
    int32_t self;
    int32_t other;
    int32_t points;
};
inline std::vector<CollisionSeen>& Collisions() {
    static std::vector<CollisionSeen> seen;
    return seen;
}
// Run inside a handler, after the record is kept.
inline std::function<void(CInstance* self, CInstance* other)>& OnCollision() {
    static std::function<void(CInstance*, CInstance*)> hook;
    return hook;
}

inline void vql_Object_Physics_Collision_0(ZVObjectBase* self, ZVObjectBase* other) {
    SZVStackTrace trace("vql_Object_Physics_Collision_0", 1);
    auto* a = static_cast<CInstance*>(self);
    auto* b = static_cast<CInstance*>(other);
    CPhysicsWorld* world = g_RunnerState.runRoom->m_pPhysicsWorld;
    Collisions().push_back({a->i_id, b->i_id, world != nullptr ? world->GetCurrentContactPointCount(a) : -1});
    if (OnCollision()) OnCollision()(a, b);
}

class PhysicsTest : public instance_test::InstanceTest {
protected:
    static constexpr int32_t CODE_COLLISION = instance_test::CODE_USER;

    void SetUp() override {
        InstanceTest::SetUp();
        instance_test::FunctionTable()[CODE_COLLISION] = {"vql_Object_Physics_Collision_0",
                                                          vql_Object_Physics_Collision_0};
        InitPhysicsFunctions();
        m_room->m_speed = 60;
        m_firstFixture = CPhysicsFixtureFactory::ms_LastFixtureID;
        Collisions().clear();
        OnCollision() = nullptr;
    }
    void TearDown() override {
        OnCollision() = nullptr;
        // The room's world goes with the room; the fixtures made here go now.
        InstanceTest::TearDown();
        for (int32_t id = m_firstFixture + 1; id <= CPhysicsFixtureFactory::ms_LastFixtureID; ++id)
            CPhysicsFixtureFactory::DestroyFixture(static_cast<uint32_t>(id));
    }

    CPhysicsWorld* MakeWorld(float scale = 0.1f, int32_t updateSpeed = 60) {
        m_room->m_pPhysicsWorld = new CPhysicsWorld(scale, updateSpeed);
        return m_room->m_pPhysicsWorld;
    }
    CPhysicsWorld* World() const { return m_room->m_pPhysicsWorld; }

    // A Collision event of `object` against `other`; call MakePairs once all are added.
    void CollisionEvent(int32_t object, int32_t other) {
        AddEvent(object, EVENT_COLLISION, other, CODE_COLLISION);
    }
    // Parents linked, events widened, the collision pairs built (as for a game whose data asks
    // for every pair).
    void MakePairs() {
        Link();
        ScopedValue<uint64_t> everyPair{g_GameHeader.functionClassifications,
                                        g_GameHeader.functionClassifications | kEveryCollisionPair};
        Create_Object_Lists();
    }
    static constexpr uint64_t kEveryCollisionPair = 1ull << 57;

    // A fixture of a box with half extents in metres (density 0: static).
    CPhysicsFixture* BoxFixture(float halfWidth, float halfHeight, float density = 0.0f) {
        CPhysicsFixture* fixture = CPhysicsFixtureFactory::CreateFixture();
        fixture->SetBoxShape(halfWidth, halfHeight);
        fixture->m_pFixtureDef->density = density;
        return fixture;
    }
    CPhysicsFixture* CircleFixture(float radius, float density = 0.0f) {
        CPhysicsFixture* fixture = CPhysicsFixtureFactory::CreateFixture();
        fixture->SetCircleShape(radius);
        fixture->m_pFixtureDef->density = density;
        return fixture;
    }
    // An instance of the object at (x, y) pixels with the fixture bound.
    CInstance* Body(int32_t object, float x, float y, CPhysicsFixture* fixture) {
        CInstance* instance = Place(object, x, y);
        EXPECT_GE(World()->CreateBody(fixture, instance, 0.0f, 0.0f, false), 0);
        return instance;
    }
    static b2Body* B2(const CInstance* instance) { return instance->m_pPhysicsObject->m_pBody; }

    // A builtin called by name with the arguments, as compiled code calls it.
    ZVRValue CallArgs(const char* name, std::vector<ZVRValue> values, ZVObjectBase* self = nullptr,
                      ZVObjectBase* other = nullptr) {
        int32_t index = -1;
        EXPECT_TRUE(Code_Function_Find(name, &index)) << name;
        std::vector<ZVRValue*> pointers;
        for (ZVRValue& value : values) pointers.push_back(&value);
        ZVRValue result;
        ZVVQL_CallLegacyFunction(self, other != nullptr ? other : self, result,
                                 static_cast<int>(pointers.size()), index, pointers.data(), name);
        return result;
    }
    // The script error a call raises, or "<no error>".
    std::string CallError(const char* name, std::vector<ZVRValue> values, ZVObjectBase* self = nullptr) {
        return CaptureScriptError([&] { CallArgs(name, values, self); });
    }

    ScopedValue<int32_t> m_lastJointId{CPhysicsJointFactory::ms_LastJointID};
    ScopedValue<bool> m_physicsDebug{g_CommandLineOptions.physicsDebugDraw, false};
    int32_t m_firstFixture = 0;
};

// Steps the world a frame at the room's speed, as the motion phase does.
inline void Frame(CPhysicsWorld* world, int32_t roomSpeed = 60, int32_t frames = 1) {
    for (int32_t i = 0; i < frames; ++i) world->Update(roomSpeed, false);
}

}  // namespace physics_test
