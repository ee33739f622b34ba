// Object chunks made to hurt the loader, built with the game-data writer: parent chains tens of
// thousands deep (walked without recursion, events inherited in time linear in the events),
// chains and Collision events that would give the objects ever more events, and chunks whose
// offsets name one record, one event list and one event record over and over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/builtins/object_set_parent.h"
#include "runner/core/code_entry.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/object/object_definition.h"
#include "tests/run/game_data_fixture.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/hostile_chunks.h"
#include "tools/gamedata_writer/object_chunk.h"

namespace {

using gamedata::ObjectEvent;
using gamedata::ObjectRecord;

constexpr int kVersion = 14;
constexpr uint32_t kDeepChain = 20000;

std::vector<uint8_t> ObjectFile(const std::vector<ObjectRecord>& objects) {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = kVersion;
    gamedata::WriteGen8(writer, header);
    gamedata::WriteObjt(writer, objects, kVersion);
    return writer.Finish();
}

std::vector<uint8_t> AliasedFile(const gamedata::AliasedObjects& shape) {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = kVersion;
    gamedata::WriteGen8(writer, header);
    gamedata::WriteAliasedObjt(writer, shape, kVersion);
    return writer.Finish();
}

ObjectRecord Object(const char* name, int32_t parent, std::vector<ObjectEvent> events) {
    ObjectRecord record;
    record.name = name;
    record.parent = parent;
    record.events = std::move(events);
    return record;
}

int32_t CodeOf(int32_t object, int32_t type, int32_t subtype) {
    CEvent* event = Object_Data(object)->GetEventRecursive(type, subtype);
    return event != nullptr && event->e_code != nullptr ? event->e_code->i_CodeIndex : -1;
}

void SetParent(int32_t object, int32_t parent) {
    RValue result = {{0}, 0, VALUE_UNDEFINED};
    RValue args[2] = {{{0}, 0, VALUE_NUMBER}, {{0}, 0, VALUE_NUMBER}};
    args[0].val = object;
    args[1].val = parent;
    F_ObjectSetParent(result, nullptr, nullptr, 2, args);
}

using HostileObjectDataTest = GameDataTest;

// A chain 20,000 deep under a root with Create and Step, every hundredth link with a Step of its
// own, and a watcher whose Collision event with the root reaches every link. The walks down the
// children (widening, the queried flag, a new parent at run time) go as deep as the chain, and
// inheriting from every ancestor in turn would take the square of its length.
TEST_F(HostileObjectDataTest, ADeepParentChainLoadsAndIsWalkedWithoutRecursion) {
    std::vector<ObjectRecord> objects = gamedata::ParentChain(kDeepChain);
    objects[0].events = {{EVENT_CREATE, 0, 1}, {EVENT_STEP, 0, 2}};
    for (uint32_t i = 100; i < kDeepChain; i += 100)
        objects[i].events = {{EVENT_STEP, 0, static_cast<int32_t>(1000 + i)}};
    const auto watcher = static_cast<int32_t>(objects.size());
    objects.push_back(Object("watcher", -1, {{EVENT_COLLISION, 0, 7}}));
    const auto elder = static_cast<int32_t>(objects.size());
    objects.push_back(Object("elder", -1, {{EVENT_DRAW, 0, 9}}));

    LoadOutcome outcome = Load(ObjectFile(objects));
    ASSERT_TRUE(outcome.loadPass) << outcome.error;

    const int32_t last = kDeepChain - 1;
    EXPECT_EQ(CodeOf(last, EVENT_CREATE, 0), 1);
    EXPECT_EQ(Object_Data(last)->GetEventRecursive(EVENT_CREATE, 0)->m_OwnerObjectID, 0);
    // The nearest ancestor with a Step wins.
    EXPECT_EQ(CodeOf(last, EVENT_STEP, 0), 1000 + 19900);
    EXPECT_EQ(CodeOf(150, EVENT_STEP, 0), 1100);
    EXPECT_EQ(CodeOf(99, EVENT_STEP, 0), 2);
    // The watcher's Collision with the root reaches every link, and nothing else.
    const CObjectKF* watching = Object_Data(watcher);
    EXPECT_EQ(watching->m_EventsMap.m_numUsed, static_cast<int32_t>(kDeepChain));
    EXPECT_EQ(CodeOf(watcher, EVENT_COLLISION, last), 7);

    Object_Data(0)->SetInCollisionRecursive();
    EXPECT_NE(Object_Data(last)->m_Flags & OBJECT_FLAG_QUERIED, 0u);
    EXPECT_EQ(Object_Data(watcher)->m_Flags & OBJECT_FLAG_QUERIED, 0u);

    // A new parent above the root: every link inherits its Draw and keeps what it had.
    SetParent(0, elder);
    EXPECT_EQ(CodeOf(last, EVENT_DRAW, 0), 9);
    EXPECT_EQ(CodeOf(last, EVENT_STEP, 0), 1000 + 19900);
    EXPECT_EQ(CodeOf(last, EVENT_CREATE, 0), 1);
    EXPECT_TRUE(Object_Data(last)->IsDecendentOf(elder));
}

// Events the objects gain from their ancestors and from widened Collision events are bounded:
// a chain whose every link adds an event of its own would give the n-th link n events (the square
// of the chain's length in all), and many objects colliding with the root of a long chain each
// gain an event per link. Such data is refused before it takes the memory.
TEST_F(HostileObjectDataTest, EventsGainedFromParentsAndCollisionsAreBounded) {
    std::vector<ObjectRecord> growing = gamedata::ParentChain(2100, {}, EVENT_OTHER + 1);
    for (uint32_t i = 0; i < growing.size(); ++i)
        growing[i].events = {{EVENT_OTHER, static_cast<int32_t>(i), 1}};

    std::vector<ObjectRecord> watched = gamedata::ParentChain(1500);
    for (int i = 0; i < 1400; ++i) watched.push_back(Object("watcher", -1, {{EVENT_COLLISION, 0, 7}}));

    std::vector<ObjectRecord> modest = gamedata::ParentChain(1000, {}, EVENT_OTHER + 1);
    for (uint32_t i = 0; i < modest.size(); ++i)
        modest[i].events = {{EVENT_OTHER, static_cast<int32_t>(i), 1}};
    for (int i = 0; i < 100; ++i) modest.push_back(Object("watcher", -1, {{EVENT_COLLISION, 0, 7}}));

    struct Case {
        const char* name;
        const std::vector<ObjectRecord>& objects;
        bool refused;
    } cases[] = {
        {"every link adds an event", growing, true},
        {"many watchers of a long chain", watched, true},
        {"half a million gained events", modest, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadOutcome outcome = Load(ObjectFile(c.objects));
        EXPECT_EQ(outcome.loadPass, !c.refused) << outcome.error;
        if (c.refused) {
            EXPECT_EQ(outcome.error,
                      "OBJT: the objects' parents and Collision events would give them more than " +
                          std::to_string(kMostGainedEvents) + " events");
        }
    }
}

// Offsets that name the same record, event list or event record again: a reader following each
// one would make objects × lists × events events (minutes and gigabytes from 32 KB, all memory
// from 160 KB).
// Reading the chunk's records and lists may take twice its size, no more; a shared empty list is
// still accepted.
TEST_F(HostileObjectDataTest, OffsetsNamingTheSameRecordsAgainAreBounded) {
    struct Case {
        const char* name;
        gamedata::AliasedObjects shape;
        bool refused;
    } cases[] = {
        {"one of each", {1, 1, 1, 0}, false},
        {"event types sharing one empty list", {1, 15, 0, 0}, false},
        {"every offset aliased", {2000, 1000, 1000, 0}, true},
        {"every offset aliased, 160 KB", {20000, 10000, 10000, 0}, true},
        {"one object's lists and events", {1, 4000, 4000, 0}, true},
        {"objects sharing a record", {8000, 1, 1, 0}, true},
        {"objects sharing their physics points", {1000, 1, 0, 1000}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadOutcome outcome = Load(AliasedFile(c.shape));
        EXPECT_EQ(outcome.loadPass, !c.refused) << outcome.error;
        if (c.refused) {
            EXPECT_EQ(
                outcome.error.rfind("OBJT: its offsets name the same records and lists again and again", 0),
                0u)
                << outcome.error;
        } else {
            EXPECT_EQ(Object_Find("alias"), 0);
        }
    }
}

}  // namespace
