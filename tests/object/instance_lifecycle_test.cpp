// The instance lifecycle through the builtins as compiled code calls them: creation with its
// events in order and rising ids, destruction once, change of object, activation within one
// step, finding, counting and existence, and the room and game requests.
#include <string>
#include <vector>

#include "runner/builtins/instance_fast_paths.h"
#include "runner/core/script_ref.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/object/layer_manager.h"
#include "runner/run/header_chunk.h"
#include "tests/object/instance_fixture.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/object_chunk.h"

namespace instance_test {
namespace {

using Log = std::vector<std::string>;

// Builds one log entry, so Id("Create", 5) gives "Create:5". The expectations compare whole lists
// of these, which pins down the order of the events as well as the instance each one ran for.
std::string Id(const char* event, int32_t id) {
    return std::string(event) + ":" + std::to_string(id);
}

// Adds nothing to the fixture; a type of its own puts these tests in a suite apart from others
// built on InstanceTest.
class LifecycleTest : public InstanceTest {};

TEST_F(LifecycleTest, CreatingThroughTheBuiltinIndexRunsPreCreateThenCreateWithRisingIds) {
    int32_t object = AddObject("oTest");
    AddLifecycleEvents(object);
    // The object's depth of 7 differs from the 3 passed to the builtin. With equal values the
    // depth checks below could not tell which of the two an instance had taken.
    Object(object)->m_nDepth = 7;

    ZVRValue x(10), y(20), depth(3), index(object);
    ZVRValue first = Call("instance_create_depth", {&x, &y, &depth, &index});
    ZVRValue second = Call("instance_create_depth", {&x, &y, &depth, &index});

    ASSERT_EQ(RefId(first), kFirstId + 1) << "ids start one above the room's highest id";
    ASSERT_EQ(RefId(second), kFirstId + 2);
    // The reference carries its tag in the upper 32 bits and the id in the lower ones. Casting to
    // unsigned first makes the shift fill with zeros, so the sign bit cannot disturb the
    // comparison.
    EXPECT_EQ(static_cast<uint64_t>(first.val64) >> 32, kInstanceRefTag);
    EXPECT_EQ(g_RoomTable.maxId, kFirstId + 2);
    EXPECT_EQ(EventLog(), (Log{Id("PreCreate", kFirstId + 1), Id("Create", kFirstId + 1),
                               Id("PreCreate", kFirstId + 2), Id("Create", kFirstId + 2)}));

    CInstance* instance = CInstance::Find(kFirstId + 1);
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance->m_Instflags & INSTANCE_CREATED, 0u);
    EXPECT_EQ(instance->i_depth, 3.0f) << "the given depth, not the object's";
    EXPECT_EQ(instance->i_x, 10.0f);
    EXPECT_EQ(Object(object)->m_Instances.m_Count, 2);
    EXPECT_EQ(m_room->m_Active.m_Count, 2);

    // The fast path of compiled code answers the id.
    EXPECT_EQ(ZVVQL_instance_create(1, 2, object), kFirstId + 3);
    // The fast path takes no depth argument, so the instance falls back on the 7 set at the top.
    // Its id, one above the second builtin creation, shows that both ways of creating draw on the
    // same counter.
    EXPECT_EQ(CInstance::Find(kFirstId + 3)->i_depth, 7.0f) << "the object's depth";
}

TEST_F(LifecycleTest, CreationFailures) {
    int32_t object = AddObject("oTest");
    // No AddObject call returned 42, so it names no object. The plain number 5 is for the fifth
    // argument, where the builtin accepts a struct.
    ZVRValue x(0), depth(0), missing(42), index(object), number(5);

    EXPECT_EQ(CaptureScriptError([&] {
                  Call("instance_create_depth", {&x, &x, &depth, &missing});
              }),
              "Creating instance for non-existing object: 42");
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("instance_create_depth", {&x, &x, &depth, &index, &number});
              }),
              "argument 5 needs to be a struct");

    // Unknown layers: a name raises, an id answers the reference -4 and prints.
    ZVRValue name;
    ZVCreateString(&name, "Enemies");
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("instance_create_layer", {&x, &x, &name, &index});
              }),
              "instance_create_layer :: specified layer \"Enemies\" does not exist");
    {
        // The recording lives only in this block, so the text compared is what the lookup by layer
        // id printed and nothing from the calls around it.
        ConsoleRecording consoles;
        ZVRValue layerId(9);
        ZVRValue result = Call("instance_create_layer", {&x, &x, &layerId, &index});
        EXPECT_EQ(RefId(result), -4);
        EXPECT_EQ(consoles.debug.text, "Specified layer does not exist\n");
    }

    // A known layer gives its depth and id.
    CLayer* layer = CLayerManager::AddLayer(m_room, -50, "Enemies");
    // This is the same call with the same name that raised above; it succeeds now because the
    // layer was added in between. The depth of -50 comes from the layer, as this form takes no
    // depth argument.
    ZVRValue onLayer = Call("instance_create_layer", {&x, &x, &name, &index});
    CInstance* instance = CInstance::Find(RefId(onLayer));
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->i_depth, -50.0f);
    EXPECT_EQ(instance->m_nLayerID, layer->m_id);

    // Without a room nothing is made: the depth form answers the reference -1.
    ScopedValue<CRoom*> noRoom(g_RunnerState.runRoom, nullptr);
    EXPECT_EQ(RefId(Call("instance_create_depth", {&x, &x, &depth, &index})), -1);
    // The fast path returns a bare integer, so -1 is compared directly, while the builtin's answer
    // has to be unpacked from a reference by RefId.
    EXPECT_EQ(ZVVQL_instance_create(0, 0, object), -1);
}

// The id stays -1 until the test fills it in from VarId. The event functions and the test body
// share this one variable, so the id must be set before any event runs.
SZVVar g_VAR_hp = {"hp", -1};

// Create records whether hp was already set when PreCreate and Create ran.
void vql_Object_oStruct_PreCreate_0(ZVObjectBase* self, ZVObjectBase*) {
    // An unset variable reads back as a kind other than number, so testing the kind is enough to
    // log whether the struct's values had reached the instance yet.
    Record(ZVGetVar(self, g_VAR_hp).kind == VALUE_NUMBER ? "PreCreate(hp)" : "PreCreate()", self);
}
void vql_Object_oStruct_Create_0(ZVObjectBase* self, ZVObjectBase*) {
    Record(ZVGetVar(self, g_VAR_hp).kind == VALUE_NUMBER ? "Create(hp)" : "Create()", self);
}
// Does nothing when called. Only its address matters here: the test compares it with the compiled
// function held by the rebound method.
ZVRValue& vql_Script_scr_heal(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue**) {
    return result;
}

TEST_F(LifecycleTest, AStructIsCopiedBetweenPreCreateAndCreateWithItsMethodsRebound) {
    g_VAR_hp.id = VarId("hp");
    int heal = VarId("heal");
    // An event holds a code index and the table maps that index to a function, so each entry must
    // sit at the same index that AddEvent is given below.
    FunctionTable()[CODE_USER] = {"vql_Object_oStruct_PreCreate_0", vql_Object_oStruct_PreCreate_0};
    FunctionTable()[CODE_USER + 1] = {"vql_Object_oStruct_Create_0", vql_Object_oStruct_Create_0};
    int32_t object = AddObject("oStruct");
    AddEvent(object, EVENT_PRECREATE, 0, CODE_USER);
    AddEvent(object, EVENT_CREATE, 0, CODE_USER + 1);

    ZVRValue vars;
    ZVSetInstance(&vars);
    // The value needs an object to hold before its kind is changed, and the kind must be struct
    // because the builtin refuses a fifth argument of another kind, as the failure test shows with
    // a number.
    vars.kind = VALUE_STRUCT;
    ZVSetVar(vars.pObj, g_VAR_hp, ZVRValue(12));
    ZVRValue method;
    // The method is bound to the very struct that holds it, so the checks below can watch the
    // binding move from the struct to the new instance.
    ZVSetScriptRef(&method, vql_Script_scr_heal, vars.pObj);
    vars.pObj->SetVar(heal, method);

    ZVRValue x(0), depth(0), index(object);
    CInstance* instance =
        CInstance::Find(RefId(Call("instance_create_depth", {&x, &x, &depth, &index, &vars})));
    ASSERT_NE(instance, nullptr);
    // The log fixes the moment of the copy: PreCreate finds no hp, Create finds it. Initial values
    // written in PreCreate can therefore be replaced by the struct, and Create can rely on what
    // the struct supplied.
    EXPECT_EQ(EventLog(), (Log{Id("PreCreate()", instance->i_id), Id("Create(hp)", instance->i_id)}));
    EXPECT_EQ(ZVGetVar(instance, g_VAR_hp).val, 12);

    const RValue* copied = instance->InternalReadZVVar(heal);
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->Kind(), VALUE_STRUCT);
    auto* rebound = static_cast<CScriptRef*>(copied->pObj);
    EXPECT_NE(rebound, method.pObj) << "a new method value";
    EXPECT_EQ(rebound->m_callCompiled, vql_Script_scr_heal);
    EXPECT_EQ(rebound->m_boundThis.pObj, instance);
    // Creation also writes to the caller's own data. The original method value remains a separate
    // object from the copy, yet its bound this now names the instance instead of the struct it was
    // made with.
    EXPECT_EQ(static_cast<CScriptRef*>(method.pObj)->m_boundThis.pObj, instance)
        << "the struct's own follows";
}

TEST_F(LifecycleTest, DestroyingTwiceRaisesDestroyAndCleanUpOnce) {
    int32_t object = AddObject("oTest");
    AddLifecycleEvents(object);
    CInstance* instance = Place(object);
    int32_t id = instance->i_id;

    // Without arguments the builtin destroys self, which is why the instance is passed after the
    // empty list. The third request below names the same instance by id, so both ways of choosing
    // the target meet an instance that is already marked.
    Call("instance_destroy", {}, instance);
    Call("instance_destroy", {}, instance);
    ZVRValue target(id);
    Call("instance_destroy", {&target});

    EXPECT_EQ(EventLog(), (Log{Id("Destroy", id), Id("CleanUp", id)}));
    // Two bits record two facts: that the instance is marked for removal, and that its Destroy
    // event has run. The next test sets the first without the second.
    EXPECT_EQ(instance->m_Instflags & (INSTANCE_MARKED | INSTANCE_DESTROY_RUN),
              INSTANCE_MARKED | INSTANCE_DESTROY_RUN);
    EXPECT_EQ(CInstance::ms_markedCount, 1);
    EXPECT_EQ(CInstance::Find(id), instance) << "marked instances stay until the room removes them";
    // Find and instance_exists disagree on purpose at this point: the id table still holds the
    // marked instance, but the builtin counts live ones only.
    EXPECT_EQ(Number(Call("instance_exists", {&target})), 0);

    // This is where the instance really leaves: the id table, the room's active list, the object's
    // list and the marked count all change together. From here on the test uses the saved id and
    // does not read through the instance pointer.
    m_room->RemoveMarked(false);
    EXPECT_EQ(CInstance::Find(id), nullptr);
    EXPECT_EQ(m_room->m_Active.m_Count, 0);
    EXPECT_EQ(Object(object)->m_Instances.m_Count, 0);
    EXPECT_EQ(CInstance::ms_markedCount, 0);
}

TEST_F(LifecycleTest, DestroyWithoutTheDestroyEventRunsOnlyCleanUp) {
    int32_t object = AddObject("oTest");
    AddLifecycleEvents(object);
    CInstance* instance = Place(object);
    ZVRValue target(instance->i_id), no(false);
    // The false second argument leaves out the Destroy event. Clean Up still runs, so cleanup that
    // must happen in both cases belongs in that event.
    Call("instance_destroy", {&target, &no});
    EXPECT_EQ(EventLog(), (Log{Id("CleanUp", instance->i_id)}));
    EXPECT_EQ(instance->m_Instflags & (INSTANCE_MARKED | INSTANCE_DESTROY_RUN), INSTANCE_MARKED);
}

TEST_F(LifecycleTest, DestroyingAnObjectDestroysEveryInstanceOfItAndItsChildren) {
    int32_t parent = AddObject("oTest");
    int32_t child = AddObject("oChild", parent);
    int32_t other = AddObject("oOther");
    // Only the parent is given events, so the entries logged for b show that the child inherits
    // them. The unrelated object has no events at all, which is why c is checked through its flag
    // and not through the log.
    AddLifecycleEvents(parent);
    Link();
    CInstance* a = Place(parent);
    CInstance* b = Place(child);
    CInstance* c = Place(other);
    ZVRValue target(parent);
    Call("instance_destroy", {&target});
    // Each instance finishes both of its events before the next one starts: a runs Destroy and
    // Clean Up, then b does. The events are not grouped by type across the instances.
    EXPECT_EQ(EventLog(), (Log{Id("Destroy", a->i_id), Id("CleanUp", a->i_id), Id("Destroy", b->i_id),
                               Id("CleanUp", b->i_id)}));
    EXPECT_EQ(c->m_Instflags & INSTANCE_MARKED, 0u);
}

TEST_F(LifecycleTest, ChangeWithEventsAfterDestroyRunsOnlyTheNewCreationEvents) {
    int32_t object = AddObject("oTest");
    int32_t next = AddObject("oChild");
    AddLifecycleEvents(object);
    AddEvent(next, EVENT_CREATE, 0, CODE_CHILD_CREATE);
    CInstance* instance = Place(object);
    int32_t id = instance->i_id;

    ZVRValue to(next), yes(true);
    // Destroying first runs Destroy and Clean Up, so the change that follows must not run them
    // again. The log is cleared afterwards so that it holds only what the change itself raises.
    Command_Destroy(instance);
    EventLog().clear();
    Call("instance_change", {&to, &yes}, instance);
    EXPECT_EQ(EventLog(), (Log{Id("ChildCreate", id)}));
    EXPECT_EQ(instance->i_objectindex, next);
    // The object index changes at once, but the move between the objects' lists is only queued.
    // Until the next update a walk over the old object's list still meets this instance.
    EXPECT_TRUE(g_InstanceChangeArray.Contains(instance));

    // The object lists follow at the next list update.
    EXPECT_EQ(Object(object)->m_Instances.m_Count, 1);
    UpdateActiveLists();
    EXPECT_EQ(Object(object)->m_Instances.m_Count, 0);
    EXPECT_EQ(Object(next)->m_Instances.m_Count, 1);
    EXPECT_EQ(instance->m_Instflags & INSTANCE_OBJECT_CHANGED, 0u);

    ZVRValue missing(77);
    EXPECT_EQ(CaptureScriptError([&] {
                  Call("instance_change", {&missing, &yes}, instance);
              }),
              "Asking to change into non-existing object: 77");

    // Changed and destroyed in one step: the room's removal takes it off the old object's lists
    // too, although the relink never comes.
    CInstance* late = Place(object);
    // Calls the record directly, so no events run, and no list update follows before the instance
    // is destroyed and removed. The removal must therefore find the old object's lists on its own.
    late->ChangeObjectIndex(next);
    Command_Destroy(late);
    m_room->RemoveMarked(false);
    EXPECT_EQ(Object(object)->m_Instances.m_Count, 0);
    EXPECT_EQ(Object(object)->m_InstancesRecursive.m_Count, 0);
    // An entry left in this queue would make the next list update relink an instance that the room
    // has already removed.
    EXPECT_FALSE(g_InstanceChangeArray.Contains(late));
}

TEST_F(LifecycleTest, ChangeWithEventsRunsDestroyCleanUpThenTheNewObjectsEvents) {
    int32_t object = AddObject("oTest");
    int32_t next = AddObject("oNext");
    AddLifecycleEvents(object);
    AddLifecycleEvents(next);
    CInstance* instance = Place(object);
    ZVRValue to(next), yes(true);
    Call("instance_change", {&to, &yes}, instance);
    int32_t id = instance->i_id;
    // The old object's closing events come before the new object's creation events, and all four
    // carry the same id: a change keeps the instance and its identity.
    EXPECT_EQ(EventLog(), (Log{Id("Destroy", id), Id("CleanUp", id), Id("PreCreate", id), Id("Create", id)}));
    EXPECT_EQ(instance->m_Instflags & INSTANCE_MARKED, 0u) << "a change does not destroy";
}

// instance_deactivate_object in a Step event, then instance_number and instance_activate_object
// later in the same step.
TEST_F(LifecycleTest, DeactivateThenActivateInOneStep) {
    int32_t object = AddObject("oTest");
    CInstance* a = Place(object);
    CInstance* b = Place(object);
    ZVRValue index(object);

    // Both instances carry the flag after this call, but no list has moved. Counting and existence
    // therefore have to look at the flag and not just at list membership.
    Call("instance_deactivate_object", {&index}, a);
    EXPECT_EQ(Number(Call("instance_number", {&index}, a)), 0) << "deactivated instances are not live";
    EXPECT_EQ(Number(Call("instance_exists", {&index}, a)), 0);
    EXPECT_EQ(g_InstanceActivateDeactive.Count(), 2);
    EXPECT_EQ(m_room->m_Active.m_Count, 2) << "still on the active list until the update";

    // Activation clears the flag straight away, so the count is back to 2 without an update. The
    // queue keeps its two entries instead of growing to four.
    Call("instance_activate_object", {&index}, a);
    EXPECT_EQ(Number(Call("instance_number", {&index}, a)), 2);
    EXPECT_EQ(g_InstanceActivateDeactive.Count(), 2) << "each queued once";

    // The update goes by the state each queued instance has now. Both were deactivated and
    // activated again since the last update, so they stay where they are and the queue is emptied.
    UpdateActiveLists();
    for (CInstance* instance : {a, b}) {
        EXPECT_EQ(instance->m_Instflags & (INSTANCE_DEACTIVATED | INSTANCE_ON_DEACTIVATED_LIST), 0u);
    }
    EXPECT_EQ(m_room->m_Active.m_Count, 2);
    EXPECT_EQ(m_room->m_Deactive.m_Count, 0);
    EXPECT_EQ(Object(object)->m_Instances.m_Count, 2);
    EXPECT_TRUE(g_InstanceActivateDeactive.Empty());
}

TEST_F(LifecycleTest, DeactivatedInstancesMoveListsAndComeBackThroughActivateAll) {
    int32_t object = AddObject("oTest");
    CInstance* a = Place(object);
    CInstance* b = Place(object);
    ZVRValue yes(true), index(object);

    // The true argument spares self, so of the two instances only b is deactivated. The update
    // after it moves b to the deactivated list and off the object's own list.
    Call("instance_deactivate_all", {&yes}, a);
    UpdateActiveLists();
    EXPECT_EQ(m_room->m_Active.m_pFirst, a) << "not me: self stays active";
    EXPECT_EQ(m_room->m_Deactive.m_pFirst, b);
    EXPECT_EQ(b->m_Instflags & (INSTANCE_DEACTIVATED | INSTANCE_ON_DEACTIVATED_LIST),
              INSTANCE_DEACTIVATED | INSTANCE_ON_DEACTIVATED_LIST);
    EXPECT_EQ(Object(object)->m_Instances.m_Count, 1) << "deactivated instances leave the object's lists";
    EXPECT_EQ(Number(Call("instance_number", {&index})), 1);

    // Activated this step: counted through the activation queue before it is moved.
    Call("instance_activate_all", {});
    EXPECT_TRUE(ZVVQL_instance_waiting_for_activation(object));
    // The count of 2 is made up of a, found on the object's list, and b, which is still waiting in
    // the queue. After the update the waiting query turns false because b has been moved.
    EXPECT_EQ(Number(Call("instance_number", {&index})), 2);
    UpdateActiveLists();
    EXPECT_EQ(m_room->m_Active.m_Count, 2);
    EXPECT_EQ(b->m_Instflags & INSTANCE_ON_DEACTIVATED_LIST, 0u);
    EXPECT_FALSE(ZVVQL_instance_waiting_for_activation(object));
}

TEST_F(LifecycleTest, RegionDeactivationCountsTouchingAsInsideAndKeepsSelf) {
    int32_t object = AddObject("oTest");
    CInstance* inside = Place(object, 10, 10);
    CInstance* edge = Place(object, 20, 5);
    CInstance* outside = Place(object, 21, 5);
    CInstance* me = Place(object, 12, 12);
    // The region runs from 0 to 0 + 20 on both axes. The instance at x 20 lies exactly on the
    // right edge and the one at x 21 is just beyond it, which tests both sides of the boundary.
    ZVRValue left(0), top(0), width(20), height(20), yes(true);

    // The fifth argument picks the inside of the region and the sixth spares self. The instance at
    // 12, 12 lies inside and would be deactivated without the sixth.
    Call("instance_deactivate_region", {&left, &top, &width, &height, &yes, &yes}, me);
    EXPECT_NE(inside->m_Instflags & INSTANCE_DEACTIVATED, 0u);
    EXPECT_NE(edge->m_Instflags & INSTANCE_DEACTIVATED, 0u) << "touching the edge counts as inside";
    EXPECT_EQ(outside->m_Instflags & INSTANCE_DEACTIVATED, 0u);
    EXPECT_EQ(me->m_Instflags & INSTANCE_DEACTIVATED, 0u) << "not me keeps self active";
    UpdateActiveLists();

    // Activating the outside of a region wakes what lies wholly outside it; the edge is inside.
    ZVRValue no(false), side(15);
    // Here the fifth argument is false, so the call works on what lies outside a region 15 wide
    // and high. The instance at 10, 10 is within it and stays deactivated.
    Call("instance_activate_region", {&left, &top, &side, &side, &no});
    EXPECT_EQ(edge->m_Instflags & INSTANCE_DEACTIVATED, 0u) << "x 20 lies beyond 15";
    EXPECT_NE(inside->m_Instflags & INSTANCE_DEACTIVATED, 0u);
    ZVRValue ten(10);
    Call("instance_activate_region", {&ten, &ten, &side, &side, &yes});
    EXPECT_EQ(inside->m_Instflags & INSTANCE_DEACTIVATED, 0u) << "on the region's corner";
}

TEST_F(LifecycleTest, FindExistsAndNumberCountLiveInstancesOnly) {
    int32_t object = AddObject("oTest");
    int32_t empty = AddObject("oEmpty");
    CInstance* marked = Place(object);
    CInstance* deactivated = Place(object);
    CInstance* live = Place(object);
    CInstance* last = Place(object);
    Command_Destroy(marked);
    deactivated->Deactivate();

    ZVRValue index(object), zero(0), one(1), two(2);
    // Positions count live instances only. Of the four placed, the first is marked and the second
    // deactivated, so position 0 is the third one placed, position 1 the fourth, and position 2
    // finds nothing.
    EXPECT_EQ(RefId(Call("instance_find", {&index, &zero})), live->i_id);
    EXPECT_EQ(RefId(Call("instance_find", {&index, &one})), last->i_id);
    EXPECT_EQ(Number(Call("instance_find", {&index, &two})), -4);

    // One selector with the answers expected from both builtins. A selector may be an object
    // index, an instance id or one of the special values, and existence should be 1 exactly where
    // the number is above 0.
    struct Case {
        ZVRValue selector;
        double exists;
        double number;
    };
    ZVRValue undefined;
    const Case cases[] = {
        {ZVRValue(object), 1, 2},
        {ZVRValue(empty), 0, 0},
        {ZVRValue(99), 0, 0},
        {ZVRValue(live->i_id), 1, 1},
        {ZVRValue(marked->i_id), 0, 0},
        {ZVRValue(424242), 0, 0},
        {ZVRValue(SELECTOR_ALL), 1, 2},
        {ZVRValue(SELECTOR_SELF), 1, 1},
        {ZVRValue(SELECTOR_OTHER), 0, 0},  // other is the marked instance
        {ZVRValue(SELECTOR_NOONE), 0, 0},
    };
    for (const Case& c : cases) {
        ZVRValue selector(c.selector);
        // The live instance is passed as self and the marked one as other, which is why the self
        // selector counts 1 and the other selector 0. An object index and the all selector both
        // reach the two live instances.
        EXPECT_EQ(Number(Call("instance_exists", {&selector}, live, marked)), c.exists) << c.selector.val;
        EXPECT_EQ(Number(Call("instance_number", {&selector}, live, marked)), c.number) << c.selector.val;
    }
    EXPECT_EQ(Number(Call("instance_exists", {&undefined}, live)), 0);
    // This builtin numbers the room's list as it stands, so position 0 is the marked instance that
    // instance_find skipped. Ids obtained this way may belong to instances that instance_exists
    // denies.
    EXPECT_EQ(Number(Call("instance_id_get", {&zero})), marked->i_id) << "the room list, live or not";
    ZVRValue far(10);
    EXPECT_EQ(Number(Call("instance_id_get", {&far})), -4);
}

TEST_F(LifecycleTest, CopyTakesTheNextIdAndRunsCreationEventsWhenAsked) {
    int32_t object = AddObject("oTest");
    AddLifecycleEvents(object);
    CInstance* source = Place(object, 5, 6);
    // An unset alarm reads -1, so 40 in the copy can only have come from the source.
    source->SetTimer(3, 40);
    ZVRValue yes(true), no(false);
    CInstance* copy = CInstance::Find(RefId(Call("instance_copy", {&yes}, source)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->i_id, source->i_id + 1);
    EXPECT_EQ(copy->i_x, 5.0f);
    EXPECT_EQ(copy->GetTimer(3), 40);
    EXPECT_EQ(EventLog(), (Log{Id("PreCreate", copy->i_id), Id("Create", copy->i_id)}));
    EXPECT_EQ(Object(object)->m_Instances.m_Count, 2);

    // Cleared so that the second copy, made without events, can be judged by an empty log.
    EventLog().clear();
    CInstance* quiet = CInstance::Find(RefId(Call("instance_copy", {&no}, source)));
    ASSERT_NE(quiet, nullptr);
    EXPECT_TRUE(EventLog().empty());
    EXPECT_EQ(quiet->i_id, copy->i_id + 1);
}

// Events nested past the limit raise instead of running; while a room change is pending only
// the lifecycle events of persistent instances (or rooms) run, and Clean Up always.
int g_depth = 0;
// Raises its own event again without any condition, so nothing in the function ends the recursion;
// only the nesting limit in the dispatcher does.
void vql_Object_oDeep_Other_0(ZVObjectBase* self, ZVObjectBase* other) {
    ++g_depth;
    Perform_Event_Object(self, other, static_cast<CInstance*>(self)->i_objectindex, EVENT_OTHER, 0);
}

TEST_F(LifecycleTest, EventNestingStopsAtItsLimit) {
    FunctionTable()[CODE_USER] = {"vql_Object_oDeep_Other_0", vql_Object_oDeep_Other_0};
    int32_t object = AddObject("oDeep");
    AddEvent(object, EVENT_OTHER, 0, CODE_USER);
    CInstance* instance = Place(object);
    g_depth = 0;
    std::string error =
        CaptureScriptError([&] { Perform_Event_Object(instance, instance, object, EVENT_OTHER, 0); });
    EXPECT_EQ(error,
              "PerformEvent recursion depth failure - check for infinite loops, check objects for parenting");
    // The function ran exactly as often as the limit allows, and the call beyond it raised before
    // reaching the function again.
    EXPECT_EQ(g_depth, kMaxEventNesting);
    // The error passes through every nested dispatch on its way out, and each must give back its
    // level. A count left above 0 would leave later, unrelated events with less room before the
    // limit.
    EXPECT_EQ(g_PerformEvent.eventNestingDepth, 0) << "every level unwound";
    EXPECT_EQ(g_RunningEvent.eventType, 0);
}

// A Step event that, run for the spawner, makes one instance of each of two objects: one of a
// lower depth, which links in at the front of the active list, and one of a higher depth, which
// links in at its end, past the successor the walk read before the event.
struct Spawn {
    int32_t spawner = -1;  // the instance that spawns, once
    // These are object indices to hand to Command_Create, whereas the spawner is named by instance
    // id.
    int32_t ahead = -1, behind = -1;
};
Spawn g_spawn;
void vql_Object_oSpawner_Step_0(ZVObjectBase* self, ZVObjectBase*) {
    Record("Step", self);
    if (static_cast<CInstance*>(self)->i_id != g_spawn.spawner) return;
    // Cleared before the creations, so the spawner logs its step in the second pass without making
    // two more instances.
    g_spawn.spawner = -1;
    Command_Create(g_spawn.ahead, 0, 0);
    Command_Create(g_spawn.behind, 0, 0);
}

TEST_F(LifecycleTest, AnEventPassReachesTheInstancesItCreatesPastTheSuccessorItRead) {
    FunctionTable()[CODE_USER] = {"vql_Object_oSpawner_Step_0", vql_Object_oSpawner_Step_0};
    int32_t object = AddObject("oSpawner");
    g_spawn.ahead = AddObject("oAhead");
    g_spawn.behind = AddObject("oBehind");
    Object(g_spawn.ahead)->m_nDepth = -100;
    Object(g_spawn.behind)->m_nDepth = 100;
    // All three objects share the one function, so the created instances log their steps too; the
    // id check inside it keeps them from spawning.
    for (int32_t each : {object, g_spawn.ahead, g_spawn.behind}) AddEvent(each, EVENT_STEP, 0, CODE_USER);
    int32_t first = Place(object)->i_id;
    int32_t second = Place(object)->i_id;
    g_spawn.spawner = first;
    Perform_Event_All(EVENT_STEP, 0);
    // The spawner's successor (the second) was read before its event: the instance linked in
    // after it is reached in this pass, the one linked in ahead of the walk is not.
    const int32_t ahead = second + 1, behind = second + 2;
    // While the first instance runs, the second is already held as next, so the one linked in at
    // the front is behind the walk. The successor of the second is read later and is the new
    // instance at the end.
    EXPECT_EQ(EventLog(), (Log{Id("Step", first), Id("Step", second), Id("Step", behind)}));
    EventLog().clear();
    Perform_Event_All(EVENT_STEP, 0);
    EXPECT_EQ(EventLog(), (Log{Id("Step", ahead), Id("Step", first), Id("Step", second), Id("Step", behind)}))
        << "the next pass reaches both, in depth order";
}

TEST_F(LifecycleTest, APendingRoomChangeHoldsEventsBack) {
    int32_t object = AddObject("oTest");
    AddLifecycleEvents(object);
    // Step is given the function that logs "Create", so a Step that wrongly ran would appear as a
    // second Create entry in the log.
    AddEvent(object, EVENT_STEP, 0, CODE_CREATE);
    CInstance* instance = Place(object);
    int32_t id = instance->i_id;
    g_RunnerState.newRoom = 3;

    Perform_Event(instance, instance, EVENT_CREATE, 0);
    Perform_Event(instance, instance, EVENT_CLEANUP, 0);
    EXPECT_EQ(EventLog(), (Log{Id("CleanUp", id)})) << "not persistent: only Clean Up";

    EventLog().clear();
    instance->m_Instflags |= INSTANCE_PERSISTENT;
    Perform_Event(instance, instance, EVENT_CREATE, 0);
    Perform_Event(instance, instance, EVENT_STEP, 0);
    EXPECT_EQ(EventLog(), (Log{Id("Create", id)})) << "persistent: lifecycle events, no Step";

    RValue notInstance = {{0}, 0, VALUE_UNDEFINED};
    ZVSetInstance(&notInstance);
    // The value holds an object that is not an instance. The dispatcher raises for it even though
    // a room change is still pending at this point.
    EXPECT_EQ(CaptureScriptError([&] { Perform_Event(notInstance.pObj, nullptr, EVENT_CREATE, 0); }),
              "Attempt to dispatch event on non-instance object");
}

}  // namespace
}  // namespace instance_test

namespace instance_test {
namespace {

// Object definitions read from an object chunk made by the game-data writer: a parent with
// the lifecycle events (their code indices name the test events) and a child that inherits
// them except for its own Create.
TEST_F(LifecycleTest, ObjectsLoadedFromTheGameDataCreateAndDestroyWithTheirEvents) {
    gamedata::ObjectRecord parent;
    parent.name = "oEnemy";
    parent.depth = 4;
    parent.events = {{EVENT_PRECREATE, 0, CODE_PRECREATE},
                     {EVENT_CREATE, 0, CODE_CREATE},
                     {EVENT_DESTROY, 0, CODE_DESTROY},
                     {EVENT_CLEANUP, 0, CODE_CLEANUP}};
    gamedata::ObjectRecord child;
    child.name = "oBat";
    // The parent is named by its position among the written records, so the parent must come first
    // in the list given to WriteObjt.
    child.parent = 0;
    child.events = {{EVENT_CREATE, 0, CODE_CHILD_CREATE}};
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = 14;
    gamedata::WriteGen8(writer, header);
    gamedata::WriteObjt(writer, {parent, child}, header.version);
    std::vector<uint8_t> file = writer.Finish();

    GameData_ClearError();
    GameData_SetFile(file.data(), static_cast<uint32_t>(file.size()));
    // The loop below loads only the object chunk and passes over the header chunk, so the version
    // that the records were written with is put in place by hand.
    ScopedValue<int32_t> version(g_GameHeader.wadVersion, header.version);
    Object_Init();
    bool loaded = false;
    {
        ConsoleRecording consoles;
        uint32_t offset = 8;
        GameDataChunk chunk;
        while (g_GameData.NextChunk(offset, chunk)) {
            if (chunk.tag == ChunkTag("OBJT")) loaded = Object_Load(chunk);
        }
    }
    ASSERT_TRUE(loaded && !GameData_Failed());

    ZVRValue x(0), depth(0), enemyIndex(0), batIndex(1);
    int32_t bat = RefId(Call("instance_create_depth", {&x, &x, &depth, &batIndex}));
    int32_t enemy = ZVVQL_instance_create(0, 0, 0);
    EXPECT_EQ(CInstance::Find(enemy)->i_depth, 4.0f);
    ZVRValue all(SELECTOR_ALL);
    // The bat is an instance of the child and the other an instance of the parent itself, so
    // counting by the parent's index gives 2. Destroying by that index below reaches both as well.
    EXPECT_EQ(Number(Call("instance_number", {&enemyIndex})), 2) << "the parent counts its child's instances";
    Call("instance_destroy", {&enemyIndex});
    // The child's own Create takes the place of the parent's instead of running beside it, while
    // its PreCreate, Destroy and Clean Up come from the parent.
    EXPECT_EQ(EventLog(),
              (Log{Id("PreCreate", bat), Id("ChildCreate", bat), Id("PreCreate", enemy), Id("Create", enemy),
                   Id("Destroy", bat), Id("CleanUp", bat), Id("Destroy", enemy), Id("CleanUp", enemy)}));
    EXPECT_EQ(Number(Call("instance_exists", {&all})), 0);

    m_room->RemoveMarked(false);
    // The reader was given a pointer into the local vector, so it is detached before the vector
    // goes out of scope.
    GameData_SetFile(nullptr, 0);
    GameData_ClearError();
}

}  // namespace
}  // namespace instance_test
