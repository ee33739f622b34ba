// Contacts between fixtures as the world gathers them during a step, and the collision filter.
//
// While Box2D steps, the world's listener records every contact it solves (and every contact
// with a sensor as it begins) into the contact stack: one record per pair of fixtures per frame,
// holding up to eight manifolds with their world points and normals. After the step the world
// pops the records and raises the two instances' Collision events (CPhysicsWorld::
// DispatchContactEvents).
//
// Collision filtering works with 32-bit categories and masks (one bit per category slot of the
// world, see CPhysicsWorld::BuildCollisionBits). Box2D's own filter data holds only 16 bits, so
// each fixture carries its category and mask in its user data and the world's contact filter
// applies them: fixtures of the same non-zero group collide exactly when the group is positive,
// others when each one's mask has a bit of the other's category.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

class CPhysicsWorld;

constexpr int32_t kContactManifolds = 8;  // manifolds kept per pair of fixtures and frame

struct SContactWorldData {
    b2Vec2 normal;
    b2Vec2 points[b2_maxManifoldPoints];  // metres
};

struct SContactRecord {
    int32_t manifoldCount;  // 1 to 8
    b2Fixture* fixtureA;    // null once the fixture is removed
    b2Fixture* fixtureB;
    b2Manifold manifolds[kContactManifolds];
    SContactWorldData worldData[kContactManifolds];
};

class ContactsStack {
public:
    ContactsStack();
    // Records the contact's manifold, in the record of its pair of fixtures (either order) or a
    // new one; a ninth manifold of a pair is dropped with a warning on the debug console.
    void Push(b2Contact* contact);
    // The most recent record, taken off the stack (valid until the next push); null when empty.
    SContactRecord* Pop();
    // Forgets the fixture in every record still on the stack.
    void InvalidateFixture(const b2Fixture* fixture);
    void Clear();
    int32_t Count() const { return m_count; }

private:
    // The record of the pair, or -1; the pair table answers in constant time.
    int32_t Find(const b2Fixture* a, const b2Fixture* b);
    void Remember(int32_t index);
    void RebuildTable();

    std::vector<SContactRecord> m_records;  // the first m_count are on the stack
    int32_t m_count = 0;
    std::vector<int32_t> m_table;  // open addressing: record index + 1, 0 for empty
    bool m_tableStale = false;     // records were popped since the table was built
};

// Box2D's contact listener for a world: records solved contacts and beginning sensor contacts.
class CRunnerContactListener : public b2ContactListener {
public:
    explicit CRunnerContactListener(CPhysicsWorld* world) : m_pWorld(world) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override {}
    void PreSolve(b2Contact*, const b2Manifold*) override {}
    void PostSolve(b2Contact* contact, const b2ContactImpulse*) override;

    CPhysicsWorld* m_pWorld;
};

// The 32-bit filter rule above, for every world.
class CRunnerContactFilter : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
};
extern CRunnerContactFilter g_PhysicsContactFilter;

// A fixture's 32-bit category and mask, kept in its user data.
inline uint32_t FixtureCategoryBits(b2Fixture* fixture) {
    return static_cast<uint32_t>(fixture->GetUserData().pointer);
}
inline uint32_t FixtureMaskBits(b2Fixture* fixture) {
    return static_cast<uint32_t>(static_cast<uint64_t>(fixture->GetUserData().pointer) >> 32);
}
inline uintptr_t FixtureFilterWord(uint32_t category, uint32_t mask) {
    return static_cast<uintptr_t>(static_cast<uint64_t>(mask) << 32 | category);
}
// Gives the fixture the category and mask, and the group index; contacts are filtered again
// when any of them changed.
void SetFixtureFilter(b2Fixture* fixture, uint32_t category, uint32_t mask, int16_t group);
