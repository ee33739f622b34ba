// Object definitions read from object chunks made with the game-data writer: parents and the
// events they pass on, Collision events widened to the descendants of the other object, the
// registry with its hidden object, the per-event object lists and Collision pairs, instance
// lists, parents changed at run time, and damaged chunks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "runner/builtins/object_set_parent.h"
#include "runner/core/code_entry.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/object/object_definition.h"
#include "runner/run/header_chunk.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/object_runtime.h"
#include "tests/support/scoped_value.h"
#include "tests/support/script_runtime.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/object_chunk.h"

namespace {

using gamedata::ObjectEvent;
using gamedata::ObjectRecord;

constexpr int kVersion = 14;

ObjectRecord Object(const char* name, int32_t parent = -1, std::vector<ObjectEvent> events = {}) {
    ObjectRecord record;
    record.name = name;
    record.parent = parent;
    record.events = std::move(events);
    return record;
}

ObjectRecord Hole() {
    ObjectRecord record;
    record.present = false;
    return record;
}

std::vector<uint8_t> ObjectFile(const std::vector<ObjectRecord>& objects, int version = kVersion) {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = static_cast<uint8_t>(version);
    gamedata::WriteGen8(writer, header);
    gamedata::WriteObjt(writer, objects, version);
    return writer.Finish();
}

// The code index of the event stored under (type, subtype), or -1 when there is none.
int32_t CodeOf(int32_t object, int32_t type, int32_t subtype) {
    CObjectKF* definition = Object_Data(object);
    if (definition == nullptr) return -2;
    CEvent* event = definition->GetEventRecursive(type, subtype);
    return event != nullptr && event->e_code != nullptr ? event->e_code->i_CodeIndex : -1;
}

int32_t OwnerOf(int32_t object, int32_t type, int32_t subtype) {
    CEvent* event = Object_Data(object)->GetEventRecursive(type, subtype);
    return event != nullptr ? event->m_OwnerObjectID : -1;
}

std::vector<int32_t> ListOf(int32_t type, int32_t subtype) {
    const SObjectEventList& list = obj_has_event[type][subtype];
    return std::vector<int32_t>(list.objects, list.objects + g_ObjectLists.obj_numb_event[type][subtype]);
}

// Stand-ins for instances: the lists only hold and compare the pointers.
CInstance* FakeInstance(int n) {
    static uint64_t storage[16];
    return reinterpret_cast<CInstance*>(&storage[n]);
}

std::vector<CInstance*> Items(const CInstanceList& list) {
    std::vector<CInstance*> items;
    for (CInstance* instance : list) items.push_back(instance);
    return items;
}

// Loads object chunks through the game-data walk with the runtime in its loaded state (script
// errors become exceptions); the consoles are recorded.
class ObjectDefinitionTest : public ScriptRuntimeTest {
protected:
    void TearDown() override {
        FINALIZE_Object_Lists();
        Object_Init();
        GameData_SetFile(nullptr, 0);
        GameData_ClearError();
        ScriptRuntimeTest::TearDown();
    }

    // Reads the file's header version and hands its object chunk to the reader, as the load
    // pass does. Answers the reader's result.
    bool Load(const std::vector<uint8_t>& file) {
        m_file.assign(file.begin(), file.end());
        GameData_ClearError();
        GameData_SetFile(m_file.data(), static_cast<uint32_t>(m_file.size()));
        g_GameHeader.wadVersion = m_file[8 + 8 + 1];
        Object_Init();
        ConsoleRecording consoles;
        bool loaded = true;
        uint32_t offset = 8;
        GameDataChunk chunk;
        while (g_GameData.NextChunk(offset, chunk)) {
            if (chunk.tag == ChunkTag("OBJT")) loaded = Object_Load(chunk);
        }
        m_release = consoles.debug.text;
        return loaded && !GameData_Failed();
    }
    bool Load(const std::vector<ObjectRecord>& objects, int version = kVersion) {
        return Load(ObjectFile(objects, version));
    }
    std::string BuildLists() {
        ConsoleRecording consoles;
        Create_Object_Lists();
        return consoles.debug.text;
    }
    std::string SetParent(int32_t object, int32_t parent) {
        RValue result = {{0}, 0, VALUE_UNDEFINED};
        RValue args[2] = {{{0}, 0, VALUE_NUMBER}, {{0}, 0, VALUE_NUMBER}};
        args[0].val = object;
        args[1].val = parent;
        ConsoleRecording consoles;
        return CaptureScriptError([&] { F_ObjectSetParent(result, nullptr, nullptr, 2, args); });
    }

    std::vector<uint8_t> m_file;
    std::string m_release;  // release-console lines of the last load
    ScopedValue<int32_t> m_version{g_GameHeader.wadVersion};
    ScopedValue<uint64_t> m_classifications{g_GameHeader.functionClassifications};
};

// A child keeps its own Create; the grandchild takes the nearest ancestor's (the child's), and a
// Step only the grandparent defines reaches both. Inherited entries share the ancestor's record.
TEST_F(ObjectDefinitionTest, EventsComeFromTheNearestAncestor) {
    ASSERT_TRUE(Load({Object("grand", -1, {{EVENT_CREATE, 0, 10}, {EVENT_STEP, 0, 11}}),
                      Object("child", 0, {{EVENT_CREATE, 0, 20}}), Object("grandchild", 1)}));
    struct Case {
        int32_t object, type, code, owner;
    } cases[] = {
        {0, EVENT_CREATE, 10, 0}, {0, EVENT_STEP, 11, 0},   {1, EVENT_CREATE, 20, 1},
        {1, EVENT_STEP, 11, 0},   {2, EVENT_CREATE, 20, 1}, {2, EVENT_STEP, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "object " << c.object << " type " << c.type);
        EXPECT_EQ(CodeOf(c.object, c.type, 0), c.code);
        EXPECT_EQ(OwnerOf(c.object, c.type, 0), c.owner);
        EXPECT_EQ(Object_Data(c.object)->GetEventDirect(c.type, 0) != nullptr, c.owner == c.object);
        EXPECT_TRUE(Object_Data(c.object)->HasEventRecursive(c.type, 0));
    }
    EXPECT_EQ(Object_Data(2)->GetEventRecursive(EVENT_STEP, 0),
              Object_Data(0)->GetEventRecursive(EVENT_STEP, 0));
    EXPECT_FALSE(Object_Data(2)->HasEventRecursive(EVENT_DRAW, 0));
    EXPECT_EQ(Object_Data(2)->m_pParent, Object_Data(1));
    EXPECT_EQ(Object_Data(1)->m_pParent, Object_Data(0));
    EXPECT_EQ(Object_Data(0)->m_ChildrenMap.m_numUsed, 1);
    EXPECT_TRUE(Object_Data(2)->IsDecendentOf(0));
    EXPECT_TRUE(Object_Data(2)->IsDecendentOf(1));
    EXPECT_FALSE(Object_Data(0)->IsDecendentOf(2));
    EXPECT_NE(m_release.find("Collision Event time(microsecs)="), std::string::npos);
}

// The look-ups kept in front of the event map answer as the map does, whatever the order of the
// questions (one event in a row, two in turn, others between) and the changes between them.
TEST_F(ObjectDefinitionTest, EventLookUpsAnswerAsTheMapDoes) {
    ASSERT_TRUE(
        Load({Object("thing", -1, {{EVENT_CREATE, 0, 10}, {EVENT_STEP, 0, 11}, {EVENT_PRECREATE, 0, 12}})}));
    CObjectKF* object = Object_Data(0);
    const int32_t types[] = {EVENT_CREATE, EVENT_STEP, EVENT_PRECREATE, EVENT_DRAW};
    CEvent* events[4];
    for (int i = 0; i < 4; ++i) {
        CObjectEventMap::Element* element = object->m_EventsMap.FindElement(EventKey(types[i], 0));
        events[i] = element != nullptr ? element->v : nullptr;
    }
    std::mt19937 random(31);
    for (int step = 0; step < 4000; ++step) {
        int i = static_cast<int>(random() % 4);
        int64_t key = EventKey(types[i], 0);
        bool stored = object->m_EventsMap.FindElement(key) != nullptr;
        if (random() % 8 == 0 && events[i] != nullptr) {  // the event leaves the map or comes back
            if (stored) {
                object->m_EventsMap.Delete(key);
            } else {
                object->m_EventsMap.Insert(key, events[i]);
            }
            continue;
        }
        ASSERT_EQ(object->GetEventRecursive(types[i], 0), stored ? events[i] : nullptr) << "step " << step;
    }
    for (int i = 0; i < 4; ++i) {
        int64_t key = EventKey(types[i], 0);
        if (events[i] != nullptr && object->m_EventsMap.FindElement(key) == nullptr)
            object->m_EventsMap.Insert(key, events[i]);
    }
}

// A Collision event with B widens to B's descendants, except where the object defines its own
// event for a descendant, which then covers that descendant's subtree; a child of the object
// inherits both the events and their widening.
TEST_F(ObjectDefinitionTest, CollisionEventsWidenToTheOtherObjectsDescendants) {
    enum { A, B, C, D, D2, A2, B2 };
    ASSERT_TRUE(Load({Object("A", -1, {{EVENT_COLLISION, B, 30}, {EVENT_COLLISION, D, 31}}), Object("B"),
                      Object("C", B), Object("D", B), Object("D2", D), Object("A2", A), Object("B2", B)}));
    struct Case {
        int32_t object, other, code;
    } cases[] = {
        {A, B, 30},  {A, C, 30},   {A, B2, 30}, {A, D, 31},   {A, D2, 31}, {A2, B, 30},
        {A2, C, 30}, {A2, B2, 30}, {A2, D, 31}, {A2, D2, 31}, {B, A, -1},  {C, A, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "object " << c.object << " other " << c.other);
        EXPECT_EQ(CodeOf(c.object, EVENT_COLLISION, c.other), c.code);
        if (c.code >= 0) {
            EXPECT_EQ(OwnerOf(c.object, EVENT_COLLISION, c.other), A);
        }
    }
    EXPECT_EQ(Object_Data(A)->GetEventDirect(EVENT_COLLISION, C),
              Object_Data(A)->GetEventDirect(EVENT_COLLISION, B));
    EXPECT_EQ(Object_Data(A2)->GetEventDirect(EVENT_COLLISION, C), nullptr);
    for (int32_t index = A; index <= B2; ++index) {
        EXPECT_NE(Object_Data(index)->m_Flags & OBJECT_FLAG_COLLISIONS_EXPANDED, 0u) << index;
    }
}

// Parents that name no definition leave the object without a parent, without an error.
TEST_F(ObjectDefinitionTest, ParentsThatNameNoObjectAreIgnored) {
    ASSERT_TRUE(Load({Object("base", -1, {{EVENT_CREATE, 0, 5}}), Hole(), Object("to_hole", 1),
                      Object("too_far", 100000), Object("missing", 50), Object("negative", -7),
                      Object("at_limit", kMaxParentIndex)}));
    for (int32_t index : {2, 3, 4, 5, 6}) {
        SCOPED_TRACE(index);
        CObjectKF* object = Object_Data(index);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->m_pParent, nullptr);
        EXPECT_EQ(CodeOf(index, EVENT_CREATE, 0), -1);
        // The walk answers for the parent index it reads before it looks the index up.
        for (int32_t other = -1; other <= 8; ++other) {
            EXPECT_EQ(object->IsDecendentOf(other), other == object->m_nParentIndex) << other;
        }
    }
    EXPECT_TRUE(Object_Data(4)->IsDecendentOf(50));
    EXPECT_EQ(Object_Data(3)->m_nParentIndex, 100000);
    EXPECT_EQ(Object_Data(0)->m_ChildrenMap.m_numUsed, 0);
    // Without a parent, no index counts as an ancestor, not even the object's own.
    EXPECT_FALSE(Object_Data(0)->IsDecendentOf(0));
}

// Ten object indices: the hidden object takes index 10 and its numbered name; holes stay
// empty but are counted.
TEST_F(ObjectDefinitionTest, HiddenObjectFollowsTheLastIndex) {
    std::vector<ObjectRecord> objects;
    for (int i = 0; i < 10; ++i)
        objects.push_back(i == 4 ? Hole() : Object(("object_" + std::to_string(i)).c_str()));
    objects[7].name.reset();
    ASSERT_TRUE(Load(objects));
    EXPECT_EQ(g_ObjectRegistry.objectNumber, 11);
    EXPECT_EQ(g_ObjectRegistry.dummyObjectIndex, 10);
    EXPECT_STREQ(Object_Name(10), "__ZVInternalObject__10");
    EXPECT_EQ(Object_Data(10)->m_EventsMap.m_numUsed, 0);
    EXPECT_EQ(Object_Data(10)->m_Flags, kObjectDefaultFlags);
    EXPECT_EQ(Object_Find("__ZVInternalObject__10"), 10);
    EXPECT_STREQ(Object_Name(3), "object_3");
    EXPECT_EQ(Object_Find("object_3"), 3);
    EXPECT_EQ(Object_Find("object_"), -1);
    EXPECT_EQ(Object_Find(nullptr), -1);
    EXPECT_FALSE(Object_Exists(4));
    EXPECT_STREQ(Object_Name(4), "<undefined>");
    EXPECT_STREQ(Object_Name(11), "<undefined>");
    EXPECT_STREQ(Object_Name(-1), "<undefined>");
    EXPECT_EQ(Object_Data(7)->GetName(), nullptr);
    EXPECT_TRUE(Object_Delete(3));
    EXPECT_TRUE(Object_Delete(3));
    EXPECT_FALSE(Object_Exists(3));
}

// The record's flags, and the physics block by format version (friction, awake and kinematic
// take their defaults before version 9).
TEST_F(ObjectDefinitionTest, RecordFieldsFollowTheFormatVersion) {
    ObjectRecord record = Object("body");
    record.sprite = 3;
    record.mask = 4;
    record.depth = -20;
    record.visible = false;
    record.solid = true;
    record.persistent = true;
    record.managed = true;
    record.usesPhysics = true;
    record.sensor = true;
    record.shape = 2;
    record.density = 2.5f;
    record.group = -3;
    record.friction = 0.75f;
    record.awake = false;
    record.kinematic = true;
    record.vertices = {{1, 2}, {3, 4}, {5, 6}};
    struct Case {
        int version;
        float friction;
        bool awake, kinematic;
    } cases[] = {{8, 0.2f, true, false}, {9, 0.75f, false, true}, {14, 0.75f, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        g_ObjectRegistry.anyManagedObject = false;
        ASSERT_TRUE(Load({record}, c.version));
        CObjectKF* object = Object_Data(0);
        EXPECT_EQ(object->m_Flags, OBJECT_FLAG_SOLID | OBJECT_FLAG_PERSISTENT | OBJECT_FLAG_MANAGED |
                                       OBJECT_FLAG_COLLIDABLE | OBJECT_FLAG_COLLISIONS_EXPANDED);
        EXPECT_TRUE(g_ObjectRegistry.anyManagedObject);
        EXPECT_EQ(object->m_nSpriteIndex, 3);
        EXPECT_EQ(object->m_nMaskIndex, 4);
        EXPECT_EQ(object->m_nDepth, -20);
        EXPECT_TRUE(object->m_bUsesPhysics);
        EXPECT_TRUE(object->m_bSensor);
        EXPECT_EQ(object->m_nShape, 2);
        EXPECT_FLOAT_EQ(object->m_fDensity, 2.5f);
        EXPECT_EQ(object->m_nGroup, -3);
        EXPECT_FLOAT_EQ(object->m_fFriction, c.friction);
        EXPECT_EQ(object->m_bAwake, c.awake);
        EXPECT_EQ(object->m_bKinematic, c.kinematic);
        ASSERT_EQ(object->m_nPhysicsVertexCount, 3);
        EXPECT_FLOAT_EQ(object->m_pPhysicsVertices[4], 5.0f);
        EXPECT_FLOAT_EQ(object->m_pPhysicsVertices[5], 6.0f);
    }
}

// Keys: a later record with the same key replaces the earlier one, and a negative subtype is
// stored and found under its sign-widened key.
TEST_F(ObjectDefinitionTest, EventKeys) {
    ASSERT_TRUE(Load(
        {Object("keys", -1,
                {{EVENT_ALARM, 3, 1}, {EVENT_ALARM, 3, 2}, {EVENT_OTHER, -1, 3}, {EVENT_COLLISION, 0, 4}})}));
    EXPECT_EQ(CodeOf(0, EVENT_ALARM, 3), 2);
    EXPECT_EQ(CodeOf(0, EVENT_OTHER, -1), 3);
    EXPECT_EQ(CodeOf(0, EVENT_COLLISION, 0), 4);
    EXPECT_EQ(EventKey(EVENT_OTHER, -1), -1);
    EXPECT_EQ(EventKeyType(EventKey(EVENT_COLLISION, 7)), EVENT_COLLISION);
    EXPECT_EQ(EventKeySubtype(EventKey(EVENT_COLLISION, -2)), -2);
    EXPECT_EQ(Object_Data(0)->m_EventsMap.m_numUsed, 3);
    AssertRecorder recorder;
    EXPECT_FALSE(Object_Data(0)->HasEventRecursive(15, 0));
    EXPECT_FALSE(Object_Data(0)->HasEventRecursive(-1, 0));
    EXPECT_EQ(recorder.Expressions(),
              std::vector<std::string>(2, "((etype < 0) || (etype > MAX_EVENT_TYPE)) == false"));
}

// Per event type and subtype, the objects that respond (own or inherited events) in
// ascending order; Collision counts stay zero. Without managed objects, physics or the
// classification bit, pairs are not collected but both sides of a Collision get flag 0x8.
TEST_F(ObjectDefinitionTest, ObjectListsAndCollisionPairs) {
    g_GameHeader.functionClassifications = 0;
    ASSERT_TRUE(
        Load({Object("parent", -1, {{EVENT_STEP, 2, 1}, {EVENT_DRAW, 64, 2}, {EVENT_COLLISION, 3, 3}}),
              Object("child", 0, {{EVENT_ALARM, 12, 4}}), Object("other", -1, {{EVENT_STEP, 2, 5}}),
              Object("target"), Object("quiet")}));
    std::string log = BuildLists();
    EXPECT_EQ(ListOf(EVENT_STEP, 2), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(ListOf(EVENT_DRAW, 64), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(ListOf(EVENT_ALARM, 12), (std::vector<int32_t>{1}));
    EXPECT_EQ(ListOf(EVENT_STEP, 0), std::vector<int32_t>{});
    EXPECT_EQ(g_ObjectLists.obj_numb_event[EVENT_COLLISION][3], 0);
    EXPECT_TRUE(g_col_pairs.empty());
    uint32_t tracked = OBJECT_FLAG_HAS_COLLISION_EVENTS;
    EXPECT_EQ(Object_Data(0)->m_Flags & tracked, tracked);
    EXPECT_EQ(Object_Data(1)->m_Flags & tracked, tracked);  // inherited Collision event
    EXPECT_EQ(Object_Data(3)->m_Flags & tracked, tracked);
    EXPECT_EQ(Object_Data(4)->m_Flags & tracked, 0u);
    EXPECT_NE(log.find("usecs for 6 object types obj_col_numb=0 physobjcount=0 resizes 0 final size 0\n"),
              std::string::npos)
        << log;

    // Rebuilt lists reuse their storage and are not duplicated.
    BuildLists();
    EXPECT_EQ(ListOf(EVENT_STEP, 2), (std::vector<int32_t>{0, 1, 2}));
}

// The full pass (a managed object, a physics object or bit 57 of the classifications) keeps one
// key per pair, larger index high, and counts the objects with Collision events.
// Each event's list names, in index order, every object that answers the event (its own or
// inherited, from a parent of higher index too), past the lists' growth step; subtypes beyond a
// type's listed range and missing objects stay out.
TEST_F(ObjectDefinitionTest, EventListsNameEveryAnsweringObjectInIndexOrder) {
    ASSERT_TRUE(Load(
        {Object("base", -1,
                {{EVENT_STEP, 0, 1}, {EVENT_OTHER, 128, 2}, {EVENT_DRAW, 78, 3}, {EVENT_KEYBOARD, 200, 4}}),
         Object("first", 0), Object("adopted", 7), Object("own step", 0, {{EVENT_STEP, 0, 5}}), Hole(),
         Object("alarmed", 0, {{EVENT_ALARM, 12, 6}}), Object("last child", 0),
         Object("late parent", -1, {{EVENT_STEP, 0, 7}, {EVENT_ALARM, 12, 8}})}));
    BuildLists();
    struct Case {
        int32_t type, subtype;
        std::vector<int32_t> objects;
    };
    const Case cases[] = {
        {EVENT_STEP, 0, {0, 1, 2, 3, 5, 6, 7}},
        {EVENT_OTHER, 128, {0, 1, 3, 5, 6}},
        {EVENT_ALARM, 12, {2, 5, 7}},
        {EVENT_STEP, 1, {}},
        {EVENT_DRAW, 78, {}},       // beyond the Draw subtypes listed
        {EVENT_KEYBOARD, 200, {}},  // beyond the key codes listed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListOf(c.type, c.subtype), c.objects) << "event " << c.type << "/" << c.subtype;
    }
    EXPECT_EQ(CodeOf(3, EVENT_STEP, 0), 5);
    EXPECT_EQ(CodeOf(0, EVENT_DRAW, 78), 3) << "stored, only not listed";
}

TEST_F(ObjectDefinitionTest, FullPassCollectsCollisionPairs) {
    struct Case {
        const char* why;
        bool managed, physics;
        uint64_t classifications;
    } cases[] = {
        {"managed", true, false, 0}, {"physics", false, true, 0}, {"bit 57", false, false, 1ull << 57}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        FINALIZE_Object_Lists();
        g_ObjectRegistry.anyManagedObject = false;
        g_GameHeader.functionClassifications = c.classifications;
        ObjectRecord quiet = Object("quiet");
        quiet.managed = c.managed;
        quiet.usesPhysics = c.physics;
        ASSERT_TRUE(Load({Object("a", -1, {{EVENT_COLLISION, 2, 1}, {EVENT_COLLISION, 9, 2}}),
                          Object("b", -1, {{EVENT_COLLISION, 1, 3}}),
                          Object("c", -1, {{EVENT_COLLISION, 0, 4}}), quiet}));
        std::string log = BuildLists();
        std::unordered_set<uint64_t> expected = {2ull << 32 | 0, 1ull << 32 | 1};
        EXPECT_EQ(g_col_pairs, expected);
        EXPECT_NE(log.find("obj_col_numb=0 physobjcount=3 resizes 0 final size 2\n"), std::string::npos)
            << log;
    }
}

// Own instances, and the recursive lists of the object and every ancestor.
TEST_F(ObjectDefinitionTest, InstanceListsReachEveryAncestor) {
    ASSERT_TRUE(Load({Object("grand"), Object("parent", 0), Object("child", 1), Object("other")}));
    CObjectKF* grand = Object_Data(0);
    CObjectKF* parent = Object_Data(1);
    CObjectKF* child = Object_Data(2);
    child->AddInstance(FakeInstance(0));
    parent->AddInstance(FakeInstance(1));
    child->AddInstance(FakeInstance(2));
    EXPECT_EQ(Items(child->m_Instances), (std::vector<CInstance*>{FakeInstance(0), FakeInstance(2)}));
    EXPECT_EQ(Items(parent->m_Instances), (std::vector<CInstance*>{FakeInstance(1)}));
    EXPECT_EQ(Items(grand->m_InstancesRecursive),
              (std::vector<CInstance*>{FakeInstance(0), FakeInstance(1), FakeInstance(2)}));
    EXPECT_EQ(grand->m_Instances.m_Count, 0);
    EXPECT_EQ(Object_Data(3)->m_InstancesRecursive.m_Count, 0);

    child->RemoveInstance(FakeInstance(0));
    EXPECT_EQ(Items(child->m_Instances), (std::vector<CInstance*>{FakeInstance(2)}));
    EXPECT_EQ(Items(grand->m_InstancesRecursive),
              (std::vector<CInstance*>{FakeInstance(1), FakeInstance(2)}));
    EXPECT_EQ(grand->m_InstancesRecursive.m_pLast->m_pObj, FakeInstance(2));
    EXPECT_EQ(grand->m_InstancesRecursive.m_pFirst->m_pPrev, nullptr);

    Object_ClearAllInstanceInfo();
    EXPECT_EQ(parent->m_InstancesRecursive.m_Count, 0);
    EXPECT_EQ(child->m_Instances.m_pFirst, nullptr);
}

// A list whose instances left (a room's end) takes new ones on nodes it kept: each case's
// additions (+n) and removals (-n) leave the list as a plain list would, linked both ways, and a
// walk of it (the frame's passes) sees no node twice and none that left.
TEST(InstanceListTest, NodesReusedAfterRemovalsKeepTheListsOrderAndLinks) {
    struct Case {
        const char* name;
        std::vector<int> steps;  // n > 0 adds FakeInstance(n), n < 0 removes FakeInstance(-n)
    };
    const Case cases[] = {
        {"all leave, new ones arrive", {1, 2, 3, -1, -2, -3, 4, 5, 6, 7}},
        {"tail leaves and comes back", {1, 2, 3, -3, 3, -3, 3}},
        {"middle leaves, more arrive than left", {1, 2, 3, 4, -2, -3, 5, 6, 7}},
        {"emptied twice", {1, 2, -2, -1, 3, -3, 4, 5}},
        {"absent one removed", {1, -9, 2, -1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CInstanceList list;
        std::vector<CInstance*> model;
        std::vector<CInstance*> walked;
        list.ForEachInstance([&walked](CInstance* instance) { walked.push_back(instance); });
        for (int step : c.steps) {
            CInstance* instance = FakeInstance(step > 0 ? step : -step);
            if (step > 0) {
                list.Add(instance);
                model.push_back(instance);
            } else {
                auto at = std::find(model.begin(), model.end(), instance);
                EXPECT_EQ(list.Remove(instance), at != model.end());
                if (at != model.end()) model.erase(at);
            }
        }
        EXPECT_EQ(Items(list), model);
        EXPECT_EQ(list.m_Count, static_cast<int32_t>(model.size()));
        std::vector<CInstance*> backwards;
        for (SInstanceListNode* node = list.m_pLast; node != nullptr; node = node->m_pPrev)
            backwards.push_back(node->m_pObj);
        EXPECT_EQ(backwards, std::vector<CInstance*>(model.rbegin(), model.rend()));
        walked.clear();
        list.ForEachInstance([&walked](CInstance* instance) { walked.push_back(instance); });
        EXPECT_EQ(walked, model);
        for (int n = 1; n <= 9; ++n) {
            EXPECT_EQ(list.Contains(FakeInstance(n)),
                      std::find(model.begin(), model.end(), FakeInstance(n)) != model.end());
        }
        list.Clear();
        EXPECT_EQ(list.m_pFirst, nullptr);
        list.Add(FakeInstance(8));
        EXPECT_EQ(Items(list), std::vector<CInstance*>{FakeInstance(8)});
    }
}

// The queried flag spreads to the descendants and stops at objects already tracked.
TEST_F(ObjectDefinitionTest, QueriedFlagStopsAtTrackedObjects) {
    ASSERT_TRUE(Load({Object("root"), Object("tracked", 0), Object("below_tracked", 1), Object("plain", 0),
                      Object("below_plain", 3)}));
    Object_Data(1)->m_Flags |= OBJECT_FLAG_HAS_COLLISION_EVENTS;
    Object_Data(0)->SetInCollisionRecursive();
    for (auto [index, queried] : {std::pair{0, true}, {1, false}, {2, false}, {3, true}, {4, true}}) {
        EXPECT_EQ((Object_Data(index)->m_Flags & OBJECT_FLAG_QUERIED) != 0, queried) << index;
    }
}

// Removing inherited events must not skip an entry that a deletion pulls back into the slot
// just examined: a parent with many events fills the child's map with long probe runs.
TEST_F(ObjectDefinitionTest, ClearParentEventsRemovesEveryInheritedEntry) {
    std::vector<ObjectEvent> parentEvents;
    for (int32_t type = 0; type <= MAX_EVENT_TYPE; ++type) {
        for (int32_t subtype = 0; subtype < 5; ++subtype)
            parentEvents.push_back({type, subtype, type * 10 + subtype});
    }
    ASSERT_TRUE(Load({Object("parent", -1, parentEvents),
                      Object("child", 0, {{EVENT_CREATE, 0, 100}, {EVENT_OTHER, 5, 101}})}));
    CObjectKF* child = Object_Data(1);
    // The case the single pass gets wrong is present: an inherited entry displaced from its home
    // right behind another inherited entry.
    const CObjectEventMap& map = child->m_EventsMap;
    bool displacedPair = false;
    for (int32_t slot = 0; slot < map.m_curSize; ++slot) {
        const auto& here = map.m_elements[slot];
        const auto& next = map.m_elements[(slot + 1) & map.m_curMask];
        displacedPair = displacedPair || (here.hash != 0 && next.hash != 0 && here.v->m_OwnerObjectID == 0 &&
                                          next.v->m_OwnerObjectID == 0 &&
                                          map.Distance((slot + 1) & map.m_curMask, next.hash) > 0);
    }
    ASSERT_TRUE(displacedPair);
    EXPECT_EQ(map.m_numUsed, 76);

    child->ClearParentEvents();
    EXPECT_EQ(map.m_numUsed, 2);
    for (const auto& entry : map) EXPECT_EQ(entry.v->m_OwnerObjectID, 1);
    EXPECT_EQ(CodeOf(1, EVENT_OTHER, 5), 101);
    EXPECT_EQ(CodeOf(1, EVENT_CREATE, 0), 100);
    EXPECT_EQ(CodeOf(1, EVENT_OTHER, 4), -1);
    child->CopyParentEvents();
    EXPECT_EQ(map.m_numUsed, 76);
    EXPECT_EQ(CodeOf(1, EVENT_CREATE, 0), 100);
    EXPECT_EQ(CodeOf(1, EVENT_OTHER, 4), 74);
}

// object_set_parent: the old ancestors' handlers are gone from the object and its descendants,
// the new parent's arrive, and the per-event lists and instance lists follow.
TEST_F(ObjectDefinitionTest, SetParentReplacesInheritedEvents) {
    std::vector<ObjectEvent> oldEvents;
    for (int32_t subtype = 0; subtype < 40; ++subtype) oldEvents.push_back({EVENT_OTHER, subtype, subtype});
    oldEvents.push_back({EVENT_STEP, 0, 50});
    ASSERT_TRUE(Load({Object("old_parent", -1, oldEvents), Object("new_parent", -1, {{EVENT_DRAW, 0, 60}}),
                      Object("object", 0, {{EVENT_CREATE, 0, 70}}), Object("below", 2)}));
    BuildLists();
    Object_Data(2)->AddInstance(FakeInstance(0));
    Object_Data(3)->AddInstance(FakeInstance(1));
    ASSERT_EQ(ListOf(EVENT_STEP, 0), (std::vector<int32_t>{0, 2, 3}));
    // Asked before the change (the object keeps its last answer), asked again after it below.
    ASSERT_EQ(CodeOf(2, EVENT_STEP, 0), 50);
    ASSERT_EQ(CodeOf(3, EVENT_STEP, 0), 50);

    EXPECT_EQ(SetParent(2, 1), "<no error>");
    for (int32_t index : {2, 3}) {
        SCOPED_TRACE(index);
        CObjectKF* object = Object_Data(index);
        EXPECT_EQ(CodeOf(index, EVENT_STEP, 0), -1);
        for (int32_t subtype = 0; subtype < 40; ++subtype) EXPECT_EQ(CodeOf(index, EVENT_OTHER, subtype), -1);
        EXPECT_EQ(CodeOf(index, EVENT_DRAW, 0), 60);
        EXPECT_EQ(CodeOf(index, EVENT_CREATE, 0), 70);
        EXPECT_EQ(object->m_EventsMap.m_numUsed, 2);
    }
    EXPECT_EQ(Object_Data(2)->m_nParentIndex, 1);
    EXPECT_EQ(Object_Data(2)->m_pParent, Object_Data(1));
    EXPECT_EQ(Object_Data(0)->m_ChildrenMap.m_numUsed, 0);
    EXPECT_EQ(Object_Data(1)->m_ChildrenMap.m_numUsed, 1);
    EXPECT_TRUE(Object_Data(3)->IsDecendentOf(1));
    EXPECT_FALSE(Object_Data(3)->IsDecendentOf(0));
    EXPECT_EQ(ListOf(EVENT_STEP, 0), (std::vector<int32_t>{0}));
    EXPECT_EQ(ListOf(EVENT_DRAW, 0), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(Object_Data(0)->m_InstancesRecursive.m_Count, 0);
    EXPECT_EQ(Items(Object_Data(1)->m_InstancesRecursive),
              (std::vector<CInstance*>{FakeInstance(0), FakeInstance(1)}));

    // A negative parent unlinks the object from its parent as well.
    EXPECT_EQ(SetParent(2, -1), "<no error>");
    EXPECT_EQ(Object_Data(2)->m_nParentIndex, -1);
    EXPECT_EQ(Object_Data(2)->m_pParent, nullptr);
    EXPECT_EQ(CodeOf(2, EVENT_DRAW, 0), -1);
    EXPECT_EQ(CodeOf(3, EVENT_DRAW, 0), -1);
    EXPECT_EQ(CodeOf(3, EVENT_CREATE, 0), 70);
    EXPECT_EQ(ListOf(EVENT_DRAW, 0), (std::vector<int32_t>{1}));
    EXPECT_EQ(Object_Data(1)->m_ChildrenMap.m_numUsed, 0);
    EXPECT_EQ(Object_Data(1)->m_InstancesRecursive.m_Count, 0);
    EXPECT_EQ(Object_Data(2)->m_InstancesRecursive.m_Count, 2);
    Object_ClearAllInstanceInfo();
}

// Refused parents raise their errors and change nothing; equal indices and unknown objects are
// ignored.
TEST_F(ObjectDefinitionTest, SetParentRefusals) {
    ASSERT_TRUE(Load({Object("root", -1, {{EVENT_STEP, 0, 1}}), Object("middle", 0), Object("leaf", 1)}));
    struct Case {
        int32_t object, parent;
        const char* error;
    } cases[] = {
        {1, 7, "Setting a non-existing parent."},
        {0, 2, "Creating a cycle in the parent relation."},
        {0, 1, "Creating a cycle in the parent relation."},
        {1, 1, "<no error>"},
        {9, 0, "<no error>"},
        {-1, 0, "<no error>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.object << " -> " << c.parent);
        EXPECT_EQ(SetParent(c.object, c.parent), c.error);
        EXPECT_EQ(Object_Data(1)->m_pParent, Object_Data(0));
        EXPECT_EQ(Object_Data(0)->m_pParent, nullptr);
        EXPECT_EQ(CodeOf(2, EVENT_STEP, 0), 1);
        EXPECT_EQ(CodeOf(1, EVENT_STEP, 0), 1);
    }
}

// Damaged object chunks end the load with a message naming what is wrong. The file has one
// object with a Create event; each case changes one word (found by following the offsets).
TEST_F(ObjectDefinitionTest, DamagedChunksEndTheLoad) {
    std::vector<uint8_t> good = ObjectFile({Object("thing", -1, {{EVENT_CREATE, 0, 3}})});
    ASSERT_TRUE(Load(good));
    uint32_t payload = 0;
    {
        uint32_t offset = 8;
        GameDataChunk chunk;
        while (g_GameData.NextChunk(offset, chunk)) {
            if (chunk.tag == ChunkTag("OBJT")) payload = chunk.offset;
        }
    }
    ASSERT_NE(payload, 0u);
    auto word = [&good](uint32_t at) {
        uint32_t value;
        memcpy(&value, &good[at], 4);
        return value;
    };
    const uint32_t record = word(payload + 4);
    const uint32_t typeCountAt = record + 84;  // after the nine fields and the version-9 physics block
    const uint32_t createList = word(typeCountAt + 4);
    const uint32_t eventRecord = word(createList + 4);
    const uint32_t fileSize = static_cast<uint32_t>(good.size());
    struct Case {
        const char* what;
        uint32_t at, value;
        const char* error;
    } cases[] = {
        {"object count", payload, 0x10000000, "OBJT: 268435456 object offsets do not fit"},
        {"record offset", payload + 4, fileSize - 4, "OBJT: the record of object 0 at offset"},
        {"record before the chunk", payload + 4, 8,
         "OBJT: the record of object 0 at offset 8 lies outside the chunk"},
        {"name", record, fileSize + 10, "OBJT: the text at offset"},
        {"vertex count", record + 68, 0x7FFFFFFF, "OBJT: object 0 has 2147483647 physics points"},
        {"event type count", typeCountAt, 0x7FFFFFFF, "OBJT: 2147483647 elements of 4 bytes do not fit"},
        {"event list", typeCountAt + 4, fileSize + 100, "OBJT: the event list of object 0 at offset"},
        {"event count", createList, 0x40000000, "OBJT: 1073741824 elements of 4 bytes do not fit"},
        {"event record", createList + 4, 4,
         "OBJT: the event record of object 0 at offset 4 lies outside the chunk"},
        {"action record", eventRecord + 8, fileSize - 8, "object event action: 36 bytes at offset"},
        {"parent cycle", record + 28, 0, "OBJT: the parent chain of object 0 comes back to object 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> damaged = good;
        memcpy(&damaged[c.at], &c.value, 4);
        EXPECT_FALSE(Load(damaged));
        EXPECT_NE(std::string(GameData_Error()).find(c.error), std::string::npos) << GameData_Error();
    }
}

// A longer parent loop is refused as well, before anything walks it.
TEST_F(ObjectDefinitionTest, ParentLoopsAreRefused) {
    EXPECT_FALSE(Load({Object("a", 2), Object("b", 0), Object("c", 1), Object("d", 0)}));
    EXPECT_STREQ(GameData_Error(), "OBJT: the parent chain of object 0 comes back to object 0");
}

// Through the whole load pass: the chunk walk hands the object chunk to the reader.
class ObjectChunkWalkTest : public GameDataTest {};

TEST_F(ObjectChunkWalkTest, LoadPassReadsTheObjects) {
    LoadOutcome outcome =
        Load(ObjectFile({Object("first", -1, {{EVENT_CREATE, 0, 1}}), Object("second", 0)}));
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    EXPECT_EQ(g_ObjectRegistry.objectNumber, 3);
    EXPECT_EQ(Object_Find("second"), 1);
    EXPECT_EQ(CodeOf(1, EVENT_CREATE, 0), 1);
    EXPECT_NE(outcome.debug.find("Collision Event time(microsecs)="), std::string::npos);
    Unload();
    EXPECT_FALSE(Object_Exists(0));
}

}  // namespace
