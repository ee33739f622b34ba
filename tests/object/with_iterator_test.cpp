// With statements: which targets each selector gives and in what order, self and other while
// the body runs and after it, targets fixed at the start, the game code's range-for form, and
// the engine's selector walk with its queues.
#include <stdexcept>
#include <string>
#include <vector>

#include "runner/core/script_array.h"
#include "runner/core/vm_exec.h"
#include "runner/object/with_iterator.h"
#include "runner/object/with_obj_iterator.h"
#include "tests/object/instance_fixture.h"
#include "tests/run/game_data_fixture.h"

namespace instance_test {
namespace {

using Targets = std::vector<ZVObjectBase*>;

// With statements are run here in three ways: the New, Next and Delete calls of compiled code
// (through Visit), the ZVWith range-for of game code, and the engine's own WithObjIterator. The
// expected orders follow from the order of the Place calls, since the first two go from the last
// target to the first while the engine's walk goes forward. Self and other are passed by address
// and changed for each target, and they must hold their old values again at the end. The last
// tests cover the collection list of handled instances.
class WithTest : public InstanceTest {
protected:
    // Runs a with statement as compiled code does; answers New's count and fills the visited
    // targets and the other seen by the body.
    int32_t Visit(const RValue& target, Targets* visited, ZVObjectBase* self, ZVObjectBase* other,
                  Targets* others = nullptr) {
        // The parameters are this function's own copies, and their addresses go to the iterator;
        // the old values are kept to check that Delete restores them.
        ZVObjectBase* savedSelf = self;
        ZVObjectBase* savedOther = other;
        SWithIterator it;
        int32_t count = ZVVQL_NewWithIterator(&it, &self, &other, target);
        // New has already made the first target self, so the body runs before Next is asked. Both
        // 0 and -1 mean that there is no target and the body must not run.
        if (count > 0) {
            do {
                visited->push_back(self);
                if (others != nullptr) others->push_back(other);
            } while (ZVVQL_WithIteratorNext(&it, &self, &other));
        }
        // Called whatever the count was, so the two checks below also cover a statement without
        // targets.
        ZVVQL_DeleteWithIterator(&it, &self, &other);
        EXPECT_EQ(self, savedSelf);
        EXPECT_EQ(other, savedOther);
        return count;
    }
    int32_t Visit(int32_t selector, Targets* visited, ZVObjectBase* self = nullptr,
                  ZVObjectBase* other = nullptr) {
        return Visit(ZVRValue(selector), visited, self, other);
    }
};

TEST_F(WithTest, AnObjectsInstancesAreVisitedFromTheLastToTheFirst) {
    int32_t object = AddObject("oTest");
    CInstance* a = Place(object);
    CInstance* b = Place(object);
    CInstance* c = Place(object);
    CInstance* caller = Place(AddObject("oCaller"));
    Targets visited, others;
    // The caller's other is null here, so seeing the caller in others proves that its self was
    // taken and not its other.
    EXPECT_EQ(Visit(ZVRValue(object), &visited, caller, nullptr, &others), 3);
    EXPECT_EQ(visited, (Targets{c, b, a}));
    EXPECT_EQ(others, (Targets{caller, caller, caller})) << "other is the caller's self";
}

// The parent's recursive list holds its own and its children's instances in creation order; an
// instance changed into a child this step (still in the change queue) and one activated this
// step are collected after it and so visited first.
TEST_F(WithTest, WithOverAParentVisitsChangedThenActivatedThenListedInstancesInReverse) {
    // The parent's list also covers childA and childB; oDoor is unrelated, so its instance can
    // come in only through the change queue.
    int32_t parent = AddObject("oEnemy");
    int32_t childA = AddObject("oBat", parent);
    int32_t childB = AddObject("oRat", parent);
    int32_t unrelated = AddObject("oDoor");
    Link();
    CInstance* bat1 = Place(childA);
    CInstance* rat = Place(childB);
    CInstance* enemy = Place(parent);
    CInstance* bat2 = Place(childA);
    CInstance* door = Place(unrelated);
    CInstance* sleeper = Place(childB);
    sleeper->Deactivate();
    CInstance* gone = Place(childA);
    Command_Destroy(gone);
    // This update has to run before the next two calls. It takes the sleeper off the active list,
    // and the change and the activation made after it stay pending, which is the state under test.
    UpdateActiveLists();  // the sleeper moves to the deactivated list

    door->ChangeObjectIndex(childB);  // relinked only at the next update
    sleeper->Activate();              // back at the next update
    Targets visited;
    // Collected are bat1, rat, enemy and bat2 from the list, then door from the change queue, then
    // the sleeper: six in all, visited from the back. The destroyed instance is not among them.
    EXPECT_EQ(Visit(parent, &visited), 6);
    EXPECT_EQ(visited, (Targets{sleeper, door, bat2, enemy, rat, bat1}));

    visited.clear();
    EXPECT_EQ(Visit(childA, &visited), 2);
    // Door and the sleeper are now oRat instances and enemy belongs to the parent, so just the two
    // living bats remain.
    EXPECT_EQ(visited, (Targets{bat2, bat1})) << "a child's own list only";
}

TEST_F(WithTest, AllVisitsTheRoomsLiveInstancesFromTheLastInTheActiveList) {
    int32_t object = AddObject("oTest");
    Object(object)->m_nDepth = 5;
    CInstance* deep = Place(object);
    // Created second but with depth -10, below the 5 of the others, so it stands first in the
    // active list and is visited last.
    CInstance* shallow = m_room->AddInstance(0, 0, -10, object);
    CInstance* asleep = Place(object);
    CInstance* last = Place(object);
    // No list update follows, so the instance is skipped although it has not been moved off the
    // active list yet.
    asleep->Deactivate();
    Targets visited;
    EXPECT_EQ(Visit(SELECTOR_ALL, &visited), 3);
    EXPECT_EQ(visited, (Targets{last, deep, shallow})) << "the active list is in depth order";
}

TEST_F(WithTest, SelectorsWithOneOrNoTarget) {
    int32_t object = AddObject("oTest");
    CInstance* self = Place(object);
    CInstance* other = Place(object);
    CInstance* marked = Place(object);
    Command_Destroy(marked);

    Targets visited, others;
    // The target is self again, but other changes from the caller's other to self for the length
    // of the body.
    EXPECT_EQ(Visit(ZVRValue(SELECTOR_SELF), &visited, self, other, &others), 1);
    EXPECT_EQ(visited, (Targets{self}));
    EXPECT_EQ(others, (Targets{self})) << "-1: self unchanged, other is self";

    visited.clear();
    others.clear();
    EXPECT_EQ(Visit(ZVRValue(SELECTOR_OTHER), &visited, self, other, &others), 1);
    EXPECT_EQ(visited, (Targets{other}));
    EXPECT_EQ(others, (Targets{self}));

    visited.clear();
    // The selector -6 gives the caller's self, just as -1 does.
    EXPECT_EQ(Visit(ZVRValue(-6), &visited, self, other), 1);
    EXPECT_EQ(visited, (Targets{self}));

    visited.clear();
    ZVRValue idText;
    // The text is the decimal form of the instance's id, so it selects the same instance as the
    // number would.
    ZVCreateString(&idText, std::to_string(other->i_id).c_str());
    EXPECT_EQ(Visit(idText, &visited, self, nullptr), 1) << "a string selects through its number";
    EXPECT_EQ(visited, (Targets{other}));

    RValue structValue = {{0}, 0, VALUE_UNDEFINED};
    // This turns the plain value into one that holds an object, which is then the single target
    // without any look-up.
    ZVSetInstance(&structValue);
    visited.clear();
    EXPECT_EQ(Visit(structValue, &visited, self, nullptr), 1);
    EXPECT_EQ(visited, (Targets{structValue.pObj}));

    // Both counts skip the body, but callers can tell them apart: -1 for a target such as noone or
    // global, and 0 for a number that matches no living instance.
    struct Case {
        ZVRValue target;
        int32_t count;
    };
    const Case none[] = {
        {ZVRValue(SELECTOR_NOONE), -1},
        {ZVRValue(SELECTOR_GLOBAL), -1},
        {ZVRValue(-7), -1},
        {ZVRValue(), -1},
        {ZVRValue(-8), 0},
        {ZVRValue(-9), 0},
        {ZVRValue(-100), 0},
        {ZVRValue(777), 0},
        {ZVRValue(marked->i_id), 0},
        {ZVRValue(424242), 0},
    };
    for (const Case& c : none) {
        visited.clear();
        // Visit checks self and other here too, so these targets must leave them as they were.
        EXPECT_EQ(Visit(c.target, &visited, self, other), c.count) << c.target.val;
        EXPECT_TRUE(visited.empty());
    }
}

TEST_F(WithTest, ValuesThatCannotSelectRaise) {
    ZVRValue array;
    // The array value is put together by hand through its base type: kind and pointer are set
    // directly, and the count is raised for the reference the value now holds.
    RValue* cells = &array;
    cells->kind = VALUE_ARRAY;
    cells->pRefArray = ARRAY_RefAlloc();
    Array_IncRef(cells->pRefArray);
    Targets visited;
    EXPECT_EQ(CaptureScriptError([&] { Visit(array, &visited, nullptr, nullptr); }),
              "invalid with reference");
}

TEST_F(WithTest, TargetsAreFixedWhenTheStatementStarts) {
    int32_t object = AddObject("oTest");
    CInstance* a = Place(object);
    CInstance* b = Place(object);
    ZVObjectBase* self = nullptr;
    ZVObjectBase* other = nullptr;
    SWithIterator it;
    // The count is settled here at 2, before the body creates or destroys anything.
    ASSERT_EQ(ZVVQL_NewWithIterator(&it, &self, &other, ZVRValue(object)), 2);
    Targets visited;
    do {
        // The visits run b, then a. During b the body destroys a, places a third instance and
        // overwrites both pointers, yet Next still yields a from the targets collected at the
        // start.
        visited.push_back(self);
        if (self == b) {
            Command_Destroy(a);  // destroyed but still visited
            Place(object);       // created but not visited
            self = other = a;    // the body may change them; Delete restores them
        }
    } while (ZVVQL_WithIteratorNext(&it, &self, &other));
    ZVVQL_DeleteWithIterator(&it, &self, &other);
    EXPECT_EQ(visited, (Targets{b, a}));
    // Both were null before the statement, so the values set in the body are gone.
    EXPECT_EQ(self, nullptr);
    EXPECT_EQ(other, nullptr);
}

// The game code's own form of the statement.
SZVVar g_VAR_hits = {"hits", -1};

// Self and other are this function's own parameters, so the caller's pointers are not touched. The
// count starts at 1 when it is compared, so a stopAfter of -1 lets the loop run to its end.
int32_t HitAll(ZVObjectBase* self, ZVObjectBase* other, int32_t objectIndex, int32_t stopAfter) {
    int32_t visited = 0;
    for (ZVObjectBase* target : ZVWith(self, other, ZVRValue(objectIndex))) {
        // The loop variable and self must agree, because the body stores through self.
        EXPECT_EQ(target, self);
        ZVSetVar(self, g_VAR_hits, ZVRValue(1));
        if (++visited == stopAfter) break;
    }
    return visited;
}

TEST_F(WithTest, GameCodeLoopsWithRangeForAndGetsSelfAndOtherBackOnEveryExit) {
    // The id is -1 until this line, and it must be set before HitAll writes through it.
    g_VAR_hits.id = VarId("hits");
    int32_t object = AddObject("oTarget");
    CInstance* a = Place(object);
    CInstance* b = Place(object);
    CInstance* c = Place(object);
    CInstance* caller = Place(AddObject("oCaller"));
    ZVObjectBase* self = caller;
    ZVObjectBase* other = nullptr;

    EXPECT_EQ(HitAll(self, other, object, -1), 3);
    for (CInstance* instance : {a, b, c}) EXPECT_EQ(ZVGetVar(instance, g_VAR_hits).val, 1);
    // The break leaves the loop at the first of the three targets.
    EXPECT_EQ(HitAll(self, other, object, 1), 1) << "break";

    // The lambda captures self and other by reference, so the loop changes the test's own
    // pointers. The order is c, b, a: the exception leaves at the second target, and unwinding has
    // to put both pointers back.
    auto loopThatThrows = [&] {
        for (ZVObjectBase* target : ZVWith(self, other, ZVRValue(object))) {
            if (target == b) throw std::runtime_error("script exception");
        }
    };
    EXPECT_THROW(loopThatThrows(), std::runtime_error);
    EXPECT_EQ(self, caller) << "restored while the exception passed";
    EXPECT_EQ(other, nullptr);

    // With self the caller and other a, the body runs on a and sees the caller as other; the two
    // swap roles until the loop ends.
    auto visitOther = [&] {
        ZVObjectBase* seen = nullptr;
        for (ZVObjectBase* target : ZVWith(self, other, ZVRValue(SELECTOR_OTHER))) {
            seen = target;
            EXPECT_EQ(other, caller);
        }
        return seen;
    };
    other = a;
    EXPECT_EQ(visitOther(), a);
    EXPECT_EQ(self, caller);
    EXPECT_EQ(other, a);

    int32_t count = 0;
    // The sum stays 0 only if the body does not run at all.
    for (ZVObjectBase* target : ZVWith(self, other, ZVRValue(SELECTOR_NOONE))) count += target != nullptr;
    EXPECT_EQ(count, 0);

    ZVRValue array;
    RValue* cells = &array;
    cells->kind = VALUE_ARRAY;
    cells->pRefArray = ARRAY_RefAlloc();
    Array_IncRef(cells->pRefArray);
    EXPECT_EQ(CaptureScriptError([&] {
                  for (ZVObjectBase* target : ZVWith(self, other, array)) count += target != nullptr;
              }),
              "invalid with reference");
    // The error came from starting the loop on an array, and self is still the caller.
    EXPECT_EQ(self, caller);
}

// The engine's walk yields every instance whatever its flags; the deactivated list is walked
// only when asked.
TEST_F(WithTest, TheEngineWalkYieldsListedQueuedAndOptionallyDeactivatedInstances) {
    int32_t parent = AddObject("oEnemy");
    int32_t child = AddObject("oBat", parent);
    int32_t other = AddObject("oDoor");
    Link();
    CInstance* listed = Place(child);
    CInstance* marked = Place(parent);
    Command_Destroy(marked);
    CInstance* asleep = Place(child);
    asleep->Deactivate();
    // The update moves the sleeping instance to the deactivated list. The instance placed next is
    // changed after it and so remains in the change queue.
    UpdateActiveLists();
    CInstance* changed = Place(other);
    changed->ChangeObjectIndex(child);

    auto walk = [](int32_t selector, bool includeDeactivated) {
        Targets seen;
        // The walk starts on its first instance and ends when it yields null, so the test comes
        // before each step.
        for (WithObjIterator it(selector, nullptr, nullptr, includeDeactivated); *it != nullptr; it.Next()) {
            seen.push_back(*it);
        }
        return seen;
    };
    // The order runs forward, unlike a with statement: the object's list, then the change queue,
    // then the deactivated list if asked for. The destroyed instance is still yielded, so a user
    // of this walk must check flags itself.
    EXPECT_EQ(walk(parent, false), (Targets{listed, marked, changed}));
    EXPECT_EQ(walk(parent, true), (Targets{listed, marked, changed, asleep}));
    // The changed instance is in the room as well as in the queue, yet it appears once.
    EXPECT_EQ(walk(SELECTOR_ALL, false), (Targets{listed, marked, changed}));
    EXPECT_EQ(walk(listed->i_id, false), (Targets{listed}));
    // The global object may be null in this fixture, so the expected list follows from it.
    EXPECT_EQ(walk(SELECTOR_GLOBAL, false),
              g_GlobalObjects.global != nullptr ? Targets{g_GlobalObjects.global} : Targets{});
    EXPECT_TRUE(walk(999, true).empty());
}

TEST_F(WithTest, TheCollectionListKeepsEachInstanceOnceAtItsLastPlace) {
    int32_t object = AddObject("oTest");
    CInstance* a = Place(object);
    CInstance* b = Place(object);
    ClearHandledContainer();
    HandleInstance(a);
    HandleInstance(b);
    // The answer true means that the instance was in the list already; the count of 2 below shows
    // that it was moved and not added again.
    EXPECT_TRUE(InstanceHandled(a)) << "listed before; moved to the tail";
    EXPECT_EQ(CountInstances(), 2);
    // The recording has to be in place before CheckInstances prints.
    ConsoleRecording consoles;
    CheckInstances(2);
    EXPECT_EQ(consoles.debug.text, "CheckInstances 2 is okay\n");
    ClearHandledContainer();
    EXPECT_EQ(CountInstances(), 0);
    // Clearing also unlinks the instances themselves, so they can be listed again.
    EXPECT_FALSE(a->m_handledLink.IsLinked());
}

// The stand-alone walk empties the collection list as the object selection does, handing each
// listed instance to the execution record's self on the way.
TEST_F(WithTest, IterateInstancesFillsTheTargetsAndLeavesTheLastListedAsSelf) {
    int32_t object = AddObject("oTest");
    CInstance* placed[] = {Place(object), Place(object), Place(object)};
    CInstance* before = Place(object);
    struct Case {
        int32_t listed;      // the first `listed` placed instances, in order
        Targets written;     // the array after the walk
        ptrdiff_t last;      // the answer, as an offset into the array
        ZVObjectBase* self;  // the execution record's self afterwards
    };
    // The first listed instance goes straight to self. For each further one, the self so far is
    // written to the next slot, starting at slot 1, and then replaced. With three listed,
    // placed[0] and placed[1] land in slots 1 and 2, placed[2] remains as self and the answer is
    // offset 2. Slot 0 is not written in any case, and with an empty list self stays as it was.
    const Case cases[] = {
        {0, {nullptr, nullptr, nullptr}, 0, before},
        {1, {nullptr, nullptr, nullptr}, 0, placed[0]},
        {3, {nullptr, placed[0], placed[1]}, 2, placed[2]},
    };
    for (const Case& c : cases) {
        ClearHandledContainer();
        for (int32_t i = 0; i < c.listed; ++i) HandleInstance(placed[i]);
        // Filled with nulls so that slots the walk leaves alone can be told from written ones.
        Targets out(3, nullptr);
        VMExec exec;
        exec.pSelf = before;
        ZVObjectBase** last = IterateInstances(out.data(), &exec);
        EXPECT_EQ(out, c.written) << c.listed;
        EXPECT_EQ(last - out.data(), c.last) << c.listed;
        EXPECT_EQ(exec.pSelf, c.self) << c.listed;
        EXPECT_EQ(CountInstances(), 0) << c.listed;
        for (CInstance* instance : placed) EXPECT_FALSE(instance->m_handledLink.IsLinked()) << c.listed;
    }
}

}  // namespace
}  // namespace instance_test
