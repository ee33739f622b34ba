// The collision and placement queries on random scenes of 1,000 instances against a brute-force
// scan of the same instance tests: single and list forms for all instances, an object (with
// its descendants) and an instance id, while instances move, are destroyed and are deactivated,
// in both collision geometry modes; then the argument cases the builtins fix.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"
#include "runner/object/collision_queries.h"
#include "tests/object/collision_query_fixture.h"

namespace instance_test {
namespace {

// Compares the collision and placement builtins with a set computed here by calling the collision
// test of each live instance in turn. BuildScene fills m_instances; each round of RunQueries then
// changes the scene with Churn, builds the expected ids with Oracle and hands them to Expect
// together with the answers of the single and list forms. One generator, m_random, drives
// placement, changes and queries, so a seed fixes the whole run and an added or removed draw
// shifts what follows it. The last tests place a few instances by hand and work with known
// coordinates instead.
class CollisionQueriesTest : public CollisionRoomTest {
protected:
    void TearDown() override {
        // The handles live in a global table that outlasts the test. The list is deleted before
        // its slot is released because Get needs the handle to reach it.
        for (int32_t handle : m_lists) {
            delete g_DataStructures.lists.Get(handle);
            g_DataStructures.lists.Release(handle);
        }
        CollisionRoomTest::TearDown();
    }

    void BuildScene(uint32_t seed) {
        m_random.seed(seed);
        // The three boxes differ in how they sit round the origin: small is 8 by 8 with its origin
        // in the middle, wide starts 2 to the right of and 1 below its origin, and tall is 4 by 20
        // with a centred origin.
        int32_t small = BoxSprite(0, 0, 7, 7, 4, 4);
        int32_t wide = BoxSprite(2, 1, 29, 5, 0, 0);
        int32_t tall = BoxSprite(0, 0, 3, 19, 2, 10);
        m_parent = AddSolidObject("oWall", small, true);
        // oBrick is a child of oWall, so a query for m_parent must also find m_child's instances.
        // oGhost stands apart and must stay out of that answer.
        m_child = AddSolidObject("oBrick", wide, false, m_parent);
        m_other = AddSolidObject("oGhost", tall, false);
        Link();
        const int32_t objects[] = {m_parent, m_child, m_other};
        std::uniform_real_distribution<float> position(0.0f, 1000.0f);
        for (int i = 0; i < 1000; ++i) {
            CInstance* instance = Place(objects[i % 3], position(m_random), position(m_random));
            // A negative scale turns the box over to the other side of the origin. Instances 0,
            // 77, 154 and so on get both scales, which covers a box that is mirrored and flattened
            // at once.
            if (i % 7 == 0) instance->SetImageScaleX(-1.5f);
            if (i % 11 == 0) instance->SetImageScaleY(0.5f);
            m_instances.push_back(instance);
        }
    }

    // Moves, destroys and deactivates a few instances, as steps of a game would.
    void Churn() {
        std::uniform_real_distribution<float> step(-30.0f, 30.0f);
        // Indexes are drawn with repetition, so one instance can move twice in a round. At most
        // one instance per call is then taken out, so 150 rounds leave at least 850 of the 1000 in
        // play.
        for (int i = 0; i < 40; ++i) {
            CInstance* instance = m_instances[m_random() % m_instances.size()];
            if (!instance->IsLive()) continue;
            instance->SetPosition(instance->i_x + step(m_random), instance->i_y + step(m_random));
        }
        CInstance* gone = m_instances[m_random() % m_instances.size()];
        if (gone->IsLive()) {
            if (m_random() % 2 == 0) {
                // Setting the flag by hand leaves the pointer in m_instances usable, which later
                // rounds rely on when they read the id or IsLive of an instance that is gone.
                gone->m_Instflags |= INSTANCE_MARKED;
            } else {
                gone->SetDeactivated(true);
            }
        }
    }

    std::vector<CInstance*> Candidates(int32_t selector) {
        std::vector<CInstance*> out;
        for (CInstance* instance : m_instances) {
            if (!instance->IsLive()) continue;
            // An id matches one instance, while InstanceOfObject also accepts descendants of the
            // object. Instances that are not live were dropped before this, so naming a dead
            // instance by id gives an empty result.
            if (selector == SELECTOR_ALL || instance->i_id == selector ||
                InstanceOfObject(instance, selector))
                out.push_back(instance);
        }
        return out;
    }

    // Takes a callable that decides for one instance. The builtins are held to the same Collision_
    // functions, so what is compared is which instances a query reaches, not the geometry of the
    // shapes.
    template <class Test>
    std::set<int32_t> Oracle(int32_t selector, Test&& test) {
        std::set<int32_t> ids;
        for (CInstance* instance : Candidates(selector)) {
            if (test(instance)) ids.insert(instance->i_id);
        }
        return ids;
    }

    int32_t NewList() {
        int32_t handle = g_DataStructures.lists.Add(new CDS_List());
        m_lists.push_back(handle);
        return handle;
    }
    std::set<int32_t> ListIds(int32_t handle) {
        std::set<int32_t> ids;
        CDS_List* list = g_DataStructures.lists.Get(handle);
        for (int32_t i = 0; i < list->Size(); ++i) {
            const RValue* value = list->GetValue(i);
            // An entry that is not an instance reference turns into -1, so it shows up as a
            // difference from the expected ids.
            ids.insert(value->kind == VALUE_REF ? value->val32 : -1);
        }
        return ids;
    }

    // Checks a single-result query (any member of the oracle, or -4 when it is empty) and its list
    // form (exactly the oracle, and the count as the result).
    void Expect(const ZVRValue& single, const ZVRValue& count, int32_t list, const std::set<int32_t>& oracle,
                const char* what) {
        // A single query may stop at whichever hit it meets first, so membership in the set is
        // enough and no particular id is demanded.
        int32_t found = Found(single);
        if (oracle.empty()) {
            EXPECT_EQ(found, SELECTOR_NOONE) << what;
        } else {
            EXPECT_TRUE(oracle.count(found) == 1) << what << " found " << found;
        }
        // The ids go through a set, which hides repeats. The returned count does not: one instance
        // added twice would give 2 against an expected size of 1.
        EXPECT_EQ(Number(count), static_cast<double>(oracle.size())) << what;
        EXPECT_EQ(ListIds(list), oracle) << what;
    }

    int32_t RandomSelector() {
        switch (m_random() % 4) {
            case 0:
                return SELECTOR_ALL;
            case 1:
                return m_parent;
            case 2:
                return m_other;
            default:
                // The id may belong to an instance that Churn has already marked or deactivated.
                // The expected set is then empty, and the query has to answer noone.
                return m_instances[m_random() % m_instances.size()]->i_id;
        }
    }

    void RunQueries(int rounds) {
        // Instances start within 0 to 1000, so coordinates from -20 to 1020 also put queries at
        // and beyond the edge of the scene.
        std::uniform_real_distribution<float> coordinate(-20.0f, 1020.0f), extent(0.0f, 60.0f);
        for (int round = 0; round < rounds; ++round) {
            Churn();
            int32_t selector = RandomSelector();
            CInstance* self = m_instances[m_random() % m_instances.size()];
            bool notMe = m_random() % 2 == 0;
            float x = coordinate(m_random), y = coordinate(m_random);
            // The sign is drawn apart from the size, so the second corner can lie on either side
            // of the first: x 100 with extent 25 and sign -1 gives x2 75.
            float x2 = x + extent(m_random) * (m_random() % 2 ? 1 : -1);
            float y2 = y + extent(m_random) * (m_random() % 2 ? 1 : -1);
            ZVRValue ordered(true);

            auto notSelf = [&](CInstance* instance) { return !(notMe && instance == self); };
            {
                auto oracle = Oracle(
                    selector, [&](CInstance* i) { return notSelf(i) && i->Collision_Point(x, y, true); });
                // The list forms append to what a list holds, so a query needs a fresh list or
                // earlier hits would mix with its own.
                int32_t list = NewList();
                Expect(CallArgs("collision_point", {x, y, selector, true, notMe}, self),
                       CallArgs("collision_point_list", {x, y, selector, true, notMe, list, ordered}, self),
                       list, oracle, "collision_point");
            }
            {
                auto oracle = Oracle(selector, [&](CInstance* i) {
                    return notSelf(i) && i->Collision_Rectangle(x, y, x2, y2, false);
                });
                int32_t list = NewList();
                Expect(CallArgs("collision_rectangle", {x, y, x2, y2, selector, false, notMe}, self),
                       CallArgs("collision_rectangle_list",
                                {x, y, x2, y2, selector, false, notMe, list, false}, self),
                       list, oracle, "collision_rectangle");
                // The corners in the other order find the same instances.
                int32_t swapped = NewList();
                CallArgs("collision_rectangle_list", {x2, y2, x, y, selector, false, notMe, swapped, false},
                         self);
                EXPECT_EQ(ListIds(swapped), oracle);
            }
            {
                // The offsets grow sixfold, up to 360 along an axis, so that the line crosses far
                // more of the scene than the rectangle does.
                float lx2 = x + (x2 - x) * 6.0f, ly2 = y + (y2 - y) * 6.0f;
                auto oracle = Oracle(selector, [&](CInstance* i) {
                    return notSelf(i) && i->Collision_Line(x, y, lx2, ly2, false);
                });
                int32_t list = NewList();
                Expect(CallArgs("collision_line", {x, y, lx2, ly2, selector, false, notMe}, self),
                       CallArgs("collision_line_list", {x, y, lx2, ly2, selector, false, notMe, list, false},
                                self),
                       list, oracle, "collision_line");
                int32_t reversed = NewList();
                CallArgs("collision_line_list", {lx2, ly2, x, y, selector, false, notMe, reversed, false},
                         self);
                EXPECT_EQ(ListIds(reversed), oracle) << "right to left";
            }
            // self is drawn from the whole pool and may be gone, while the placement queries below
            // are meant for a caller still in play.
            if (self->IsLive()) {
                float oldX = self->i_x, oldY = self->i_y;
                // self stands at (x, y) just while the expected set is built and is put back
                // before the builtins run, so they have to do the placing themselves.
                self->SetPosition(x, y);
                auto oracle =
                    Oracle(selector, [&](CInstance* i) { return i->Collision_Instance(self, true); });
                self->SetPosition(oldX, oldY);
                int32_t list = NewList();
                ZVRValue meeting = CallArgs("place_meeting", {x, y, selector}, self);
                EXPECT_EQ(Number(meeting), oracle.empty() ? 0.0 : 1.0) << "place_meeting";
                Expect(CallArgs("instance_place", {x, y, selector}, self),
                       CallArgs("instance_place_list", {x, y, selector, list, false}, self), list, oracle,
                       "instance_place");
                // Exact equality is intended: the caller must get back the very coordinates it
                // had, with no rounding from moving there and back.
                EXPECT_EQ(self->i_x, oldX);
                EXPECT_EQ(self->i_y, oldY);
            }
        }
    }

    std::mt19937 m_random;
    std::vector<CInstance*> m_instances;
    std::vector<int32_t> m_lists;
    int32_t m_parent = -1, m_child = -1, m_other = -1;
};

TEST_F(CollisionQueriesTest, RandomScenesMatchABruteForceScanOfTheSameTests) {
    BuildScene(42);
    RunQueries(150);
}

TEST_F(CollisionQueriesTest, RandomScenesMatchInCompatibilityMode) {
    // Set before the scene is built, so boxes and queries use one mode throughout. The base
    // TearDown puts it back to false.
    g_SpriteSettings.collision_Compatibility_Mode = true;
    BuildScene(7);
    RunQueries(100);
}

TEST_F(CollisionQueriesTest, OrderedListsStartWithTheNearestInstance) {
    int32_t sprite = BoxSprite(0, 0, 9, 9);
    int32_t object = AddSolidObject("oBox", sprite, false);
    // Placed in the order 40, 5, 20, so neither the order of creation nor its reverse would pass
    // for the expected 5, 20, 40.
    CInstance* far = Place(object, 40, 0);
    CInstance* near = Place(object, 5, 0);
    CInstance* middle = Place(object, 20, 0);
    int32_t list = NewList();
    // The line's list is ordered from its first end.
    ZVRValue count = CallArgs("collision_line_list", {0, 2, 100, 2, object, false, false, list, true});
    EXPECT_EQ(Number(count), 3.0);
    CDS_List* l = g_DataStructures.lists.Get(list);
    ASSERT_EQ(l->Size(), 3);
    EXPECT_EQ(l->GetValue(0)->val32, near->i_id);
    EXPECT_EQ(l->GetValue(1)->val32, middle->i_id);
    EXPECT_EQ(l->GetValue(2)->val32, far->i_id);
    // The list keeps what it held; a destroyed list is an error.
    CallArgs("collision_point_list", {1, 1, object, false, false, list, false});
    // The point (1, 1) lies left of the nearest box, which starts at x 5, so nothing is added and
    // a size of 3 shows that the list was not cleared.
    EXPECT_EQ(l->Size(), 3);
    delete g_DataStructures.lists.Get(list);
    g_DataStructures.lists.Release(list);
    // The handle is already released, so it must leave m_lists before TearDown deletes and
    // releases what is recorded there.
    m_lists.clear();
    EXPECT_THROW(CallArgs("collision_point_list", {1, 1, object, false, false, list, false}), ZVVQLException);
}

TEST_F(CollisionQueriesTest, SelfAndNoOneSelectorsAndNearestAndFurthest) {
    int32_t sprite = BoxSprite(0, 0, 9, 9);
    int32_t object = AddSolidObject("oBox", sprite, false);
    CInstance* a = Place(object, 0, 0);
    CInstance* b = Place(object, 5, 0);
    CInstance* c = Place(object, 0, 5);
    // The collision builtins take -1 as an object index that names nothing.
    EXPECT_EQ(Found(CallArgs("collision_point", {2, 2, SELECTOR_SELF, false, false}, a)), SELECTOR_NOONE);
    // position_meeting takes -1 as self.
    EXPECT_EQ(CallArgs("position_meeting", {2, 2, SELECTOR_SELF}, a).kind, VALUE_BOOL);
    EXPECT_TRUE(CallArgs("position_meeting", {2, 2, SELECTOR_SELF}, a).val != 0.0);
    EXPECT_FALSE(CallArgs("position_meeting", {50, 50, SELECTOR_SELF}, a).val != 0.0);
    // not-me: never the caller.
    EXPECT_EQ(Found(CallArgs("collision_point", {1, 1, object, false, false}, a)), a->i_id);
    // Just a's box contains (1, 1), since b starts at x 5 and c at y 5. Leaving out the caller
    // therefore leaves no hit.
    EXPECT_NE(Found(CallArgs("collision_point", {1, 1, object, false, true}, a)), a->i_id);
    // instance_nearest may answer the caller; equal distances keep the earlier instance.
    EXPECT_EQ(Found(CallArgs("instance_nearest", {0, 0, object}, a)), a->i_id);
    // The point is 2.5 away from the three origins on both axes, a squared distance of 12.5 for
    // each, so the tie goes to a, which was created first.
    EXPECT_EQ(Found(CallArgs("instance_nearest", {2.5f, 2.5f, object}, a)), a->i_id);  // three equal
    EXPECT_EQ(Found(CallArgs("instance_furthest", {0, 0, object})), b->i_id);          // b and c equal
    // Squared distances from (0, 10) are 100 to a, 125 to b and 25 to c, which makes b the
    // furthest and c the nearest.
    EXPECT_EQ(Found(CallArgs("instance_furthest", {0, 10, object})), b->i_id);
    EXPECT_EQ(Found(CallArgs("instance_nearest", {0, 10, object})), c->i_id);
    // An instance id is not accepted as the object here: the answer is noone although a stands
    // exactly on the point.
    EXPECT_EQ(Found(CallArgs("instance_nearest", {0, 0, a->i_id})), SELECTOR_NOONE);
    // place_meeting with noone answers 0 without a test.
    EXPECT_EQ(Number(CallArgs("place_meeting", {0, 0, SELECTOR_NOONE}, a)), 0.0);
}

TEST_F(CollisionQueriesTest, FreeAndEmptyPlacesAndTheQueriesThatNeedAnInstance) {
    int32_t sprite = BoxSprite(0, 0, 9, 9);
    int32_t wall = AddSolidObject("oWall", sprite, true);
    int32_t ghost = AddSolidObject("oGhost", sprite, false);
    CInstance* mover = Place(ghost, 100, 100);
    Place(wall, 0, 0);
    CInstance* sleeper = Place(ghost, 50, 0);
    // place_free ignores non-solid instances and the caller itself.
    EXPECT_EQ(Number(CallArgs("place_free", {5, 5}, mover)), 0.0);
    EXPECT_EQ(Number(CallArgs("place_free", {50, 0}, mover)), 1.0);
    EXPECT_EQ(Number(CallArgs("place_free", {100, 100}, mover)), 1.0);
    EXPECT_EQ(Number(CallArgs("place_empty", {50, 0}, mover)), 0.0);
    // The sleeper at x 50 blocks the general form, but the third argument narrows the question to
    // walls, and the one wall is at 0.
    EXPECT_EQ(Number(CallArgs("place_empty", {50, 0, wall}, mover)), 1.0);
    // Only deactivated instances there: empty.
    sleeper->SetDeactivated(true);
    EXPECT_EQ(Number(CallArgs("place_empty", {50, 0}, mover)), 1.0);
    EXPECT_EQ(Number(CallArgs("place_empty", {50, 0, ghost}, mover)), 1.0);
    // A self that is not an instance.
    EXPECT_THROW(CallArgs("place_free", {5, 5}), ZVVQLException);
    EXPECT_THROW(CallArgs("place_meeting", {5, 5, wall}), ZVVQLException);
    EXPECT_EQ(mover->i_x, 100.0f);
}

TEST_F(CollisionQueriesTest, TheFirstQueryForAllInstancesPutsEveryInstanceWithASpriteIntoTheTree) {
    int32_t sprite = BoxSprite(0, 0, 9, 9);
    int32_t object = AddSolidObject("oBox", sprite, false);
    int32_t bare = AddObject("oBare");
    CInstance* boxed = Place(object, 0, 0);
    CInstance* spriteless = Place(bare, 0, 0);
    // Placing an instance does not enter it into the tree; the first query does that, so the flag
    // must still be clear here.
    EXPECT_EQ(boxed->m_Instflags & INSTANCE_IN_COLLISION_TREE, 0u);
    EXPECT_FALSE(g_CollisionTracking.fastAddAll);
    EXPECT_EQ(Found(CallArgs("collision_rectangle", {0, 0, 3, 3, SELECTOR_ALL, false, false})), boxed->i_id);
    EXPECT_TRUE(g_CollisionTracking.fastAddAll);
    EXPECT_NE(boxed->m_Instflags & INSTANCE_IN_COLLISION_TREE, 0u);
    EXPECT_EQ(spriteless->m_Instflags & INSTANCE_IN_COLLISION_TREE, 0u);
    // A move is picked up before the next search.
    boxed->SetPosition(200, 200);
    EXPECT_EQ(Found(CallArgs("collision_rectangle", {0, 0, 3, 3, object, false, false})), SELECTOR_NOONE);
    EXPECT_EQ(Found(CallArgs("collision_rectangle", {201, 201, 203, 203, object, false, false})),
              boxed->i_id);
    // A placement query looks from elsewhere and leaves the entry where it was; a move made
    // before the query is still picked up by it.
    CInstance* other = Place(object, 300, 300);
    // Seen from (295, 295) the 10 by 10 box reaches 304 and overlaps the other one, which starts
    // at 300.
    EXPECT_EQ(Found(CallArgs("instance_place", {295, 295, object}, boxed)), other->i_id);
    EXPECT_EQ(boxed->i_x, 200.0f);
    EXPECT_EQ(Found(CallArgs("collision_rectangle", {201, 201, 203, 203, object, false, false})),
              boxed->i_id);
    boxed->SetPosition(400, 400);
    EXPECT_EQ(Found(CallArgs("instance_place", {0, 0, object}, boxed)), SELECTOR_NOONE);
    EXPECT_EQ(Found(CallArgs("collision_rectangle", {401, 401, 403, 403, object, false, false})),
              boxed->i_id);
    // Finding the box at 401 is half of the check; the entry for its old place at 200 must be gone
    // as well.
    EXPECT_EQ(Found(CallArgs("collision_rectangle", {201, 201, 203, 203, object, false, false})),
              SELECTOR_NOONE);
}

}  // namespace
}  // namespace instance_test
