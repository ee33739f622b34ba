/*
 * Gathers the contacts of a world step into one record per pair of fixtures, then turns the
 * records into Collision events. The listener hands solved contacts, and sensor contacts as they
 * begin, to the world; ContactsStack::Push copies their manifolds and finds an earlier record of
 * the same pair through a hash table. DispatchContactEvents pops the records and points
 * m_pCurrentContact at the one whose events are running, which is what the contact queries read.
 * Records hold plain fixture pointers, so a fixture must pass through InvalidateFixture before it
 * is freed.
 */
#include "runner/physics/physics_contacts.h"

#include <cstring>

#include "runner/object/event_key.h"
#include "runner/object/instance.h"
#include "runner/object/perform_event.h"
#include "runner/physics/physics_world.h"
#include "runner/platform/console.h"

CRunnerContactFilter g_PhysicsContactFilter;

namespace {

constexpr int32_t kFirstRecords = 10;

// Orders the two addresses first, so that (a, b) and (b, a) hash alike. The final shift brings
// high bits down: aligned addresses keep their zero low bits through the multiplications, and the
// table mask looks at the low bits.
uint64_t PairHash(const b2Fixture* a, const b2Fixture* b) {
    auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
    if (x > y) std::swap(x, y);
    uint64_t h =
        static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
    return h ^ (h >> 29);
}

bool SamePair(const SContactRecord& record, const b2Fixture* a, const b2Fixture* b) {
    return (record.fixtureA == a && record.fixtureB == b) || (record.fixtureA == b && record.fixtureB == a);
}

// Copies everything while the contact is live, because Box2D may destroy it before the events run.
// Only the first pointCount points of a manifold mean anything; the queries stay within them
// through FindPoint.
void StoreManifold(SContactRecord& record, int32_t slot, b2Contact* contact) {
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    record.manifolds[slot] = *contact->GetManifold();
    record.worldData[slot].normal = world.normal;
    for (int32_t i = 0; i < b2_maxManifoldPoints; ++i) record.worldData[slot].points[i] = world.points[i];
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The stack

ContactsStack::ContactsStack() {
    m_records.reserve(kFirstRecords);
}

// Needs a table that is not stale. The probe ends at a match or an empty slot, and an empty slot
// exists because Remember keeps the table at most half full.
int32_t ContactsStack::Find(const b2Fixture* a, const b2Fixture* b) {
    if (m_table.empty()) return -1;
    size_t mask = m_table.size() - 1;
    for (size_t i = PairHash(a, b) & mask;; i = (i + 1) & mask) {
        int32_t entry = m_table[i];
        if (entry == 0) return -1;
        if (SamePair(m_records[static_cast<size_t>(entry - 1)], a, b)) return entry - 1;
    }
}

void ContactsStack::Remember(int32_t index) {
    // At most half full.
    if (static_cast<size_t>(m_count) * 2 > m_table.size()) {
        // m_count already includes this record, so the rebuild enters it too. The new table has at
        // least four slots per record, so the Remember calls made from there do not come back
        // here.
        RebuildTable();
        return;
    }
    const SContactRecord& record = m_records[static_cast<size_t>(index)];
    size_t mask = m_table.size() - 1;
    size_t i = PairHash(record.fixtureA, record.fixtureB) & mask;
    while (m_table[i] != 0) i = (i + 1) & mask;
    m_table[i] = index + 1;
}

void ContactsStack::RebuildTable() {
    // A power of two, so that size - 1 works as a mask. The ninth record overfills 16 slots (18 >
    // 16), and 9 * 4 = 36 then gives a table of 64.
    size_t size = 16;
    while (size < static_cast<size_t>(m_count) * 4) size *= 2;
    m_table.assign(size, 0);
    m_tableStale = false;
    for (int32_t i = 0; i < m_count; ++i) Remember(i);
}

void ContactsStack::Push(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    // A stale table can still lead to records that have left the stack, and Find would return one
    // of those.
    if (m_tableStale) RebuildTable();
    int32_t found = Find(a, b);
    if (found >= 0) {
        SContactRecord& record = m_records[static_cast<size_t>(found)];
        if (record.manifoldCount >= kContactManifolds) {
            dbg_csol->Output("WARNING: Too many manifolds in collision\n");
            return;
        }
        StoreManifold(record, record.manifoldCount++, contact);
        return;
    }
    // Popped records stay in the vector and are reused, so it grows only when all of them are on
    // the stack. Growth can move the records, which ends the life of a pointer from Pop.
    if (static_cast<size_t>(m_count) == m_records.size()) m_records.emplace_back();
    SContactRecord& record = m_records[static_cast<size_t>(m_count)];
    record.manifoldCount = 1;
    record.fixtureA = a;
    record.fixtureB = b;
    StoreManifold(record, 0, contact);
    // Counted before Remember, which judges the load by m_count and whose rebuild covers only
    // counted records.
    ++m_count;
    Remember(m_count - 1);
}

SContactRecord* ContactsStack::Pop() {
    if (m_count <= 0) return nullptr;
    m_tableStale = true;
    return &m_records[static_cast<size_t>(--m_count)];
}

void ContactsStack::InvalidateFixture(const b2Fixture* fixture) {
    for (int32_t i = 0; i < m_count; ++i) {
        SContactRecord& record = m_records[static_cast<size_t>(i)];
        if (record.fixtureA == fixture) record.fixtureA = nullptr;
        if (record.fixtureB == fixture) record.fixtureB = nullptr;
    }
    // A pair with a nulled fixture hashes differently, so its entry no longer sits where a probe
    // would start.
    m_tableStale = true;
}

void ContactsStack::Clear() {
    m_count = 0;
    m_tableStale = true;
}

// ---------------------------------------------------------------------------------------------
// Listener and filter

void CRunnerContactListener::BeginContact(b2Contact* contact) {
    // Box2D does not solve contacts with sensors, so PostSolve never reports them.
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor())
        m_pWorld->RegisterContactResult(contact);
}

void CRunnerContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    m_pWorld->RegisterContactResult(contact);
}

bool CRunnerContactFilter::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
    int16_t groupA = fixtureA->GetFilterData().groupIndex;
    if (groupA == fixtureB->GetFilterData().groupIndex && groupA != 0) return groupA > 0;
    // Both directions must agree. With A in category 1 and mask 6, and B in category 2 and mask 4,
    // A accepts B (6 & 2) but B does not accept A (4 & 1), so they pass through each other.
    return (FixtureMaskBits(fixtureA) & FixtureCategoryBits(fixtureB)) != 0 &&
           (FixtureMaskBits(fixtureB) & FixtureCategoryBits(fixtureA)) != 0;
}

void SetFixtureFilter(b2Fixture* fixture, uint32_t category, uint32_t mask, int16_t group) {
    uintptr_t word = FixtureFilterWord(category, mask);
    bool wordChanged = fixture->GetUserData().pointer != word;
    // Stored ahead of the refiltering below, so that the filter reads the new bits when it is next
    // asked.
    fixture->GetUserData().pointer = word;
    if (fixture->GetFilterData().groupIndex != group) {
        b2Filter filter = fixture->GetFilterData();
        filter.groupIndex = group;
        fixture->SetFilterData(filter);  // filters again
    } else if (wordChanged) {
        // With the group unchanged SetFilterData is not called, so existing contacts have to be
        // flagged explicitly.
        fixture->Refilter();
    }
}

// ---------------------------------------------------------------------------------------------
// Events and the queries of the running event

namespace {

// Null for a body that carries no instance, which Gone then counts as gone.
CInstance* InstanceOf(const b2Fixture* fixture) {
    const b2Body* body = fixture->GetBody();
    return body != nullptr ? reinterpret_cast<CInstance*>(const_cast<b2Body*>(body)->GetUserData().pointer)
                           : nullptr;
}

bool Gone(const CInstance* instance) {
    return instance == nullptr || (instance->m_Instflags & INSTANCE_GONE_FOR_COLLISION_MASK) != 0;
}

// Empties the stack and forgets the running record however the dispatch ends (a script error
// leaves records whose fixtures may not outlive the frame).
class DispatchScope {
public:
    explicit DispatchScope(CPhysicsWorld* world) : m_pWorld(world) {}
    ~DispatchScope() {
        m_pWorld->m_pCurrentContact = nullptr;
        m_pWorld->m_contacts.Clear();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    CPhysicsWorld* m_pWorld;
};

}  // namespace

// Works from the last record to the first. If an instance of object 3 touches one of object 7, the
// first runs its event against 7, then the second runs its own against 3, with self and other
// swapped.
void CPhysicsWorld::DispatchContactEvents() {
    DispatchScope scope(this);
    while (SContactRecord* record = m_contacts.Pop()) {
        // An event of an earlier record may have removed a fixture, and InstanceOf would read
        // through it.
        if (record->fixtureA == nullptr || record->fixtureB == nullptr) continue;
        CInstance* a = InstanceOf(record->fixtureA);
        CInstance* b = InstanceOf(record->fixtureB);
        m_pCurrentContact = record;
        if (!Gone(a) && !Gone(b)) {
            Perform_Event(a, b, EVENT_COLLISION, b->i_objectindex);
            Perform_Event(b, a, EVENT_COLLISION, a->i_objectindex);
        }
        m_pCurrentContact = nullptr;
    }
}

// The running record has already been popped, so the stack's own pass does not reach it and it is
// cleared here.
void CPhysicsWorld::InvalidateFixture(const b2Fixture* fixture) {
    m_contacts.InvalidateFixture(fixture);
    if (m_pCurrentContact != nullptr) {
        if (m_pCurrentContact->fixtureA == fixture) m_pCurrentContact->fixtureA = nullptr;
        if (m_pCurrentContact->fixtureB == fixture) m_pCurrentContact->fixtureB = nullptr;
    }
}

// Answers only for the two instances of the running event. Once one side's fixture is removed,
// that instance gets null while the other can still read the manifolds.
SContactRecord* CPhysicsWorld::GetValidCollisionData(CInstance* instance) {
    SContactRecord* record = m_pCurrentContact;
    if (record == nullptr || instance == nullptr) return nullptr;
    if (record->fixtureA != nullptr && InstanceOf(record->fixtureA) == instance) return record;
    if (record->fixtureB != nullptr && InstanceOf(record->fixtureB) == instance) return record;
    return nullptr;
}

// Sensor contacts have no manifold points, so their events report 0.
int32_t CPhysicsWorld::GetCurrentContactPointCount(CInstance* instance) {
    const SContactRecord* record = GetValidCollisionData(instance);
    if (record == nullptr) return 0;
    int32_t total = 0;
    for (int32_t i = 0; i < record->manifoldCount; ++i) total += record->manifolds[i].pointCount;
    return total;
}

namespace {

// The manifold slot and point of collision point `index`; false beyond the points.
bool FindPoint(const SContactRecord* record, int32_t index, int32_t& slot, int32_t& point) {
    if (record == nullptr || index < 0) return false;
    // Points are numbered across the manifolds in order. With counts 2, 1 and 2, index 3 passes
    // the first two slots (before = 3) and lands on slot 2, point 0.
    int32_t before = 0;
    for (int32_t i = 0; i < record->manifoldCount; ++i) {
        int32_t count = record->manifolds[i].pointCount;
        if (index < before + count) {
            slot = i;
            point = index - before;
            return true;
        }
        before += count;
    }
    return false;
}

}  // namespace

bool CPhysicsWorld::GetCurrentContactPosition(CInstance* instance, int32_t index, float& x, float& y) {
    const SContactRecord* record = GetValidCollisionData(instance);
    int32_t slot = 0, point = 0;
    if (!FindPoint(record, index, slot, point)) return false;
    // Metres back to pixels: at a scale of 0.1, a point at 2.5 metres is at pixel 25. The outputs
    // are left untouched when there is no such point.
    float inverse = 1.0f / m_pixelToMetreScale;
    x = record->worldData[slot].points[point].x * inverse;
    y = record->worldData[slot].points[point].y * inverse;
    return true;
}

bool CPhysicsWorld::GetCurrentContactNormal(CInstance* instance, int32_t index, float& x, float& y) {
    const SContactRecord* record = GetValidCollisionData(instance);
    int32_t slot = 0, point = 0;
    if (!FindPoint(record, index, slot, point)) return false;
    // A unit direction, so it is not scaled; the points of one manifold share it. It runs from the
    // contact's fixture A to its fixture B, whichever instance asks.
    x = record->worldData[slot].normal.x;
    y = record->worldData[slot].normal.y;
    return true;
}
