// Test and benchmark support: a bare Box2D world holding the same bodies as another world, made
// in the same order from the same definitions, stepped as the engine's world steps. The
// comparison of the two is a comparison with the library itself.
#pragma once

#include <box2d/box2d.h>

#include <cstring>
#include <memory>
#include <vector>

// A new world with the source's gravity and copies of its bodies and fixtures (each fixture with
// Box2D's default filter and the source's group).
inline std::unique_ptr<b2World> MirrorWorld(b2World& source) {
    auto world = std::make_unique<b2World>(source.GetGravity());
    std::vector<b2Body*> bodies;
    for (b2Body* body = source.GetBodyList(); body != nullptr; body = body->GetNext()) bodies.push_back(body);
    // Box2D lists bodies and fixtures newest first.
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        b2Body* body = *it;
        b2BodyDef def;
        def.type = body->GetType();
        def.position = body->GetPosition();
        def.angle = body->GetAngle();
        def.linearVelocity = body->GetLinearVelocity();
        def.angularVelocity = body->GetAngularVelocity();
        def.linearDamping = body->GetLinearDamping();
        def.angularDamping = body->GetAngularDamping();
        def.allowSleep = body->IsSleepingAllowed();
        def.awake = body->IsAwake();
        def.fixedRotation = body->IsFixedRotation();
        def.bullet = body->IsBullet();
        def.enabled = body->IsEnabled();
        def.gravityScale = body->GetGravityScale();
        b2Body* copy = world->CreateBody(&def);
        std::vector<b2Fixture*> fixtures;
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) fixtures.push_back(f);
        for (auto f = fixtures.rbegin(); f != fixtures.rend(); ++f) {
            b2FixtureDef fixtureDef;
            fixtureDef.shape = (*f)->GetShape();
            fixtureDef.friction = (*f)->GetFriction();
            fixtureDef.restitution = (*f)->GetRestitution();
            fixtureDef.restitutionThreshold = (*f)->GetRestitutionThreshold();
            fixtureDef.density = (*f)->GetDensity();
            fixtureDef.isSensor = (*f)->IsSensor();
            fixtureDef.filter.groupIndex = (*f)->GetFilterData().groupIndex;
            copy->CreateFixture(&fixtureDef);
        }
    }
    return world;
}

// One frame as the engine steps it: update speed / room speed steps of 1 / update speed, the last
// shortened to the remainder; then the accumulated forces are cleared.
inline void StepLikeTheEngine(b2World& world, int32_t updateSpeed, int32_t roomSpeed, int32_t iterations) {
    float step = 1.0f / static_cast<float>(updateSpeed);
    for (float remaining = static_cast<float>(updateSpeed) / static_cast<float>(roomSpeed); remaining > 0.0f;
         remaining -= 1.0f) {
        world.Step(remaining > 1.0f ? step : step * remaining, iterations, iterations);
    }
    world.ClearForces();
}

// The number of bodies whose transform differs in any bit between the two worlds (bodies in
// list order); -1 when the body counts differ.
inline int32_t TransformsDiffering(b2World& a, b2World& b) {
    if (a.GetBodyCount() != b.GetBodyCount()) return -1;
    int32_t differing = 0;
    for (b2Body *x = a.GetBodyList(), *y = b.GetBodyList(); x != nullptr;
         x = x->GetNext(), y = y->GetNext()) {
        if (std::memcmp(&x->GetTransform(), &y->GetTransform(), sizeof(b2Transform)) != 0) ++differing;
    }
    return differing;
}
