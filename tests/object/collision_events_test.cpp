// The collision event phase: which pairs raise events and how often, the solid rules (events run
// at the previous positions, and a pair still overlapping after the motion ends the step there),
// instances destroyed or deactivated meanwhile, and which instances stay on the test list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/object/collision_tracker.h"
#include "tests/object/collision_query_fixture.h"

namespace instance_test {
namespace {

// Runs the collision phase over instances with box masks and checks what the event functions wrote
// to a shared log. Each entry holds a letter for the object, the ids of self and other as in
// A:1/2, and the position of self at that moment. The usual order is to add objects and their
// events, call Ready, place instances, then run Step, or HandleCollision alone where the previous
// positions matter. Since the log outlives a test, SetUp empties it.
struct Seen {
    std::string what;
    float x, y;
};
// The event functions are plain functions with a fixed signature and cannot reach the fixture, so
// they and the tests share this one list.
std::vector<Seen>& Log() {
    static std::vector<Seen> log;
    return log;
}

void vql_Object_oA_Collision_0(ZVObjectBase* self, ZVObjectBase* other) {
    // The position is copied during the call, so an entry shows where the event ran even if the
    // instance is moved afterwards.
    SZVStackTrace trace("vql_Object_oA_Collision_0", 1);
    auto* me = static_cast<CInstance*>(self);
    Log().push_back(
        {"A:" + std::to_string(me->i_id) + "/" + std::to_string(static_cast<CInstance*>(other)->i_id),
         me->i_x, me->i_y});
}
void vql_Object_oB_Collision_0(ZVObjectBase* self, ZVObjectBase* other) {
    SZVStackTrace trace("vql_Object_oB_Collision_0", 1);
    auto* me = static_cast<CInstance*>(self);
    Log().push_back(
        {"B:" + std::to_string(me->i_id) + "/" + std::to_string(static_cast<CInstance*>(other)->i_id),
         me->i_x, me->i_y});
}
// Destroys the other instance.
void vql_Object_oA_Collision_1(ZVObjectBase* self, ZVObjectBase* other) {
    SZVStackTrace trace("vql_Object_oA_Collision_1", 1);
    // Logs before destroying, so the entry is made while the other instance is still untouched.
    vql_Object_oA_Collision_0(self, other);
    Command_Destroy(other);
}

class CollisionEventsTest : public CollisionRoomTest {
protected:
    void SetUp() override {
        CollisionRoomTest::SetUp();
        Log().clear();
        // The slot numbers are what the tests pass as the last argument of AddEvent: CODE_USER
        // logs for oA, the next logs for oB, and the third logs and destroys the other instance.
        FunctionTable()[CODE_USER] = {"vql_Object_oA_Collision_0", vql_Object_oA_Collision_0};
        FunctionTable()[CODE_USER + 1] = {"vql_Object_oB_Collision_0", vql_Object_oB_Collision_0};
        FunctionTable()[CODE_USER + 2] = {"vql_Object_oA_Collision_1", vql_Object_oA_Collision_1};
        m_sprite = BoxSprite(0, 0, 9, 9);
    }
    // Has to follow the AddSolidObject and AddEvent calls, as the lists are built from what is
    // registered by then. A test that adds an event later must call Create_Object_Lists again.
    void Ready() {
        Link();
        Create_Object_Lists();
        RebuildTree(true);
    }
    // One phase, as the step runs it: previous positions taken first.
    void Step() {
        // Without motion in between, previous and current positions are equal during the phase.
        // The solid test skips this function because it needs them to differ.
        for (CInstance* i = m_room->m_Active.m_pFirst; i != nullptr; i = i->m_pNext) {
            i->i_xprevious = i->i_x;
            i->i_yprevious = i->i_y;
        }
        HandleCollision();
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const Seen& seen : Log()) names.push_back(seen.what);
        return names;
    }
    int32_t m_sprite = -1;
};

TEST_F(CollisionEventsTest, AnOverlappingPairRaisesBothEventsInEveryStepWithoutMoving) {
    int32_t a = AddSolidObject("oA", m_sprite, false);
    int32_t b = AddSolidObject("oB", m_sprite, false);
    AddEvent(a, EVENT_COLLISION, b, CODE_USER);
    AddEvent(b, EVENT_COLLISION, a, CODE_USER + 1);
    Ready();
    // The masks reach from 0 to 9, so offsets of 0 and 5 overlap in both directions.
    CInstance* ia = Place(a, 0, 0);
    CInstance* ib = Place(b, 5, 5);
    std::string pairA = "A:" + std::to_string(ia->i_id) + "/" + std::to_string(ib->i_id);
    std::string pairB = "B:" + std::to_string(ib->i_id) + "/" + std::to_string(ia->i_id);
    for (int step = 1; step <= 3; ++step) {
        Step();
        // The log grows to 2, 4 and 6 entries. A pair recorded from both sides would give four
        // entries in a step.
        ASSERT_EQ(Log().size(), 2u * static_cast<size_t>(step)) << "step " << step;
    }
    // Each pair is recorded once per phase, from whichever side was tested first.
    for (size_t i = 0; i < Log().size(); i += 2) {
        bool aFirst = Log()[i].what == pairA && Log()[i + 1].what == pairB;
        bool bFirst = Log()[i].what == pairB && Log()[i + 1].what == pairA;
        EXPECT_TRUE(aFirst || bFirst) << Log()[i].what << " " << Log()[i + 1].what;
    }
    // Apart: no more events.
    ib->SetPosition(100, 100);
    Step();
    // Still the six entries of the three overlapping steps.
    EXPECT_EQ(Log().size(), 6u);
}

TEST_F(CollisionEventsTest, OnlyOneSideWithAnEventStillRunsTheOtherCallHarmlessly) {
    int32_t a = AddSolidObject("oA", m_sprite, false);
    int32_t b = AddSolidObject("oB", m_sprite, false);
    AddEvent(a, EVENT_COLLISION, b, CODE_USER);
    Ready();
    Place(a, 0, 0);
    Place(b, 5, 5);
    Place(b, 300, 300);  // overlaps nothing
    Step();
    // The pair is found just as before, but oB has no collision event, so one entry appears where
    // the test above gets two.
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].what.substr(0, 2), "A:");
}

TEST_F(CollisionEventsTest, SolidPairsRunTheirEventsAtThePreviousPositionsAndStayThereWhenStillOverlapping) {
    // Only oA is solid; one solid side is enough for the solid rules to apply to both instances.
    int32_t a = AddSolidObject("oA", m_sprite, true);
    int32_t b = AddSolidObject("oB", m_sprite, false);
    AddEvent(a, EVENT_COLLISION, b, CODE_USER);
    AddEvent(b, EVENT_COLLISION, a, CODE_USER + 1);
    Ready();
    CInstance* ia = Place(a, 0, 0);
    CInstance* ib = Place(b, 30, 0);
    // Set by hand to where the instances stood before this step's motion, 0 and 30, where the
    // masks do not touch.
    ia->i_xprevious = 0;
    ib->i_xprevious = 30;
    // This step's motion brought them together.
    ia->SetHspeed(14);
    ib->SetHspeed(-14);
    ia->SetPosition(14, 0);
    ib->SetPosition(16, 0);
    // Makes sure the pair really overlaps; otherwise the phase would have nothing to put back.
    ASSERT_TRUE(ia->Collision_Instance(ib, true));
    HandleCollision();
    ASSERT_EQ(Log().size(), 2u);
    // Either event may come first, so each entry is judged by its own letter: oA must have run at
    // 0 and oB at 30, not at 14 and 16.
    for (const Seen& seen : Log()) {
        EXPECT_TRUE((seen.x == 0.0f && seen.what[0] == 'A') || (seen.x == 30.0f && seen.what[0] == 'B'))
            << seen.what << " at " << seen.x;
    }
    // Moving by their speeds again they overlap, so they end the step where they were.
    EXPECT_EQ(ia->i_x, 0.0f);
    EXPECT_EQ(ib->i_x, 30.0f);
}

TEST_F(CollisionEventsTest, AnInstanceDestroyedByAnEarlierPairTakesNoPartInLaterPairs) {
    int32_t a = AddSolidObject("oA", m_sprite, false);
    int32_t b = AddSolidObject("oB", m_sprite, false);
    AddEvent(a, EVENT_COLLISION, b, CODE_USER + 2);
    Ready();
    // Both oA instances overlap the oB at 5, 5, which makes two pairs. Whichever runs first
    // destroys the oB, so the other must log nothing.
    Place(a, 0, 0);
    Place(a, 3, 3);
    CInstance* victim = Place(b, 5, 5);
    Step();
    ASSERT_EQ(Log().size(), 1u) << "the second pair met a destroyed instance";
    // Destroying only marks the instance here, so the pointer can still be read after the phase.
    EXPECT_NE(victim->m_Instflags & INSTANCE_MARKED, 0u);
}

TEST_F(CollisionEventsTest, DeactivatedInstancesLeaveTheTestListAndAnimatedPreciseMasksStayOnIt) {
    // The last argument gives the sprite two frames, which together with the precise flag keeps
    // its instances on the test list.
    int32_t animated = BoxSprite(0, 0, 9, 9, 0, 0, 2);
    Sprite_Data(animated)->m_precise = true;
    int32_t a = AddSolidObject("oA", animated, false);
    int32_t b = AddSolidObject("oB", m_sprite, false);
    AddEvent(a, EVENT_COLLISION, b, CODE_USER);
    Ready();
    CInstance* moving = Place(a, 0, 0);
    CInstance* sleeping = Place(b, 100, 100);
    // Added after Ready, so the object lists have to be built again for it to count.
    AddEvent(b, EVENT_COLLISION, a, CODE_USER + 1);
    Create_Object_Lists();
    // Put on the test list before it is deactivated, so its absence after the step shows that the
    // phase took it off.
    CollisionMarkTest(sleeping);
    sleeping->SetDeactivated(true);
    Step();
    EXPECT_FALSE(sleeping->m_collisionTestLink.IsLinked());
    EXPECT_TRUE(moving->m_collisionTestLink.IsLinked())
        << "a precise mask of two frames is tested every step";
    // A single-frame box sprite leaves the list once tested.
    CInstance* still = Place(b, 400, 400);
    sleeping->SetDeactivated(false);
    Step();
    EXPECT_FALSE(still->m_collisionTestLink.IsLinked());
}

TEST_F(CollisionEventsTest, WithoutATreeThePhaseEmptiesTheTestListAndRecordsNothing) {
    int32_t a = AddSolidObject("oA", m_sprite, false);
    int32_t b = AddSolidObject("oB", m_sprite, false);
    AddEvent(a, EVENT_COLLISION, b, CODE_USER);
    Ready();
    CInstance* ia = Place(a, 0, 0);
    Place(b, 2, 2);
    // Removes the tree while two instances overlap, a pair that would otherwise raise an event.
    FINALIZE_Collision();
    // Guarantees an entry on the test list, so the last check shows that the phase empties it even
    // without a tree.
    CollisionMarkTest(ia);
    HandleCollision();
    EXPECT_TRUE(Log().empty());
    EXPECT_FALSE(ia->m_collisionTestLink.IsLinked());
}

}  // namespace
}  // namespace instance_test
