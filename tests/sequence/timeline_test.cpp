// Timelines: the table read from the timeline chunk (empty slots kept), the moment look-ups the
// timeline phase makes, the changes scripts make (moments added, scripted, deleted; timelines
// added and deleted) and chunks that lie about their sizes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runner/object/timeline.h"
#include "tests/run/game_data_fixture.h"
#include "tools/gamedata_writer/hostile_chunks.h"
#include "tools/gamedata_writer/sequence_chunks.h"

namespace timeline_test {
namespace {

using gamedata::GameDataWriter;
using gamedata::TimelineRecord;

// Writes timeline records into a game file held in memory, loads that file through the fixture,
// and checks the global table through the TimeLine_ functions. Records go through WriteTmln, the
// writer's bytes go to Load, and the pointers that TimeLine_Data gives are then used to read or
// change single timelines. A test asserts that the load passed before it uses such a pointer,
// because the table comes from that load. The last test turns this round: it builds chunks with
// wrong sizes and offsets and expects the load to fail.
class TimelineTest : public GameDataTest {
protected:
    // Loads a file holding only these timelines.
    LoadOutcome LoadTimelines(const std::vector<std::optional<TimelineRecord>>& timelines) {
        GameDataWriter writer;
        gamedata::WriteTmln(writer, timelines);
        return Load(writer.Finish());
    }
    // Each step becomes a moment whose second field is 0. With no steps given, the record has a
    // name and no moments.
    static TimelineRecord Named(const char* name, std::vector<int32_t> steps = {}) {
        TimelineRecord record;
        record.name = name;
        for (int32_t step : steps) record.moments.push_back({step, 0});
        return record;
    }
    // Reads by count and index, so slots left behind by a deletion show up in the result too.
    static std::vector<int32_t> Steps(const CTimeLine* timeline) {
        std::vector<int32_t> steps;
        for (int32_t i = 0; i < timeline->GetCount(); ++i) steps.push_back(timeline->GetStep(i));
        return steps;
    }
};

TEST_F(TimelineTest, TheTableKeepsEmptySlotsAndNamesOnlyTimelinesThatExist) {
    ASSERT_TRUE(LoadTimelines({Named("tA", {5}), std::nullopt, Named("tC")}).loadPass);
    // The number includes the empty slot in the middle, while the count leaves it out: three
    // slots, two timelines.
    EXPECT_EQ(TimeLine_Number(), 3);
    EXPECT_EQ(CountTimelines(), 2);
    EXPECT_TRUE(TimeLine_Exists(0));
    EXPECT_FALSE(TimeLine_Exists(1));
    EXPECT_TRUE(TimeLine_Exists(2));
    // Index 1 is the empty slot, 3 is one past the end and -1 is before the start. They give the
    // same placeholder text, never null, so the string comparison is valid for them.
    const struct {
        int32_t index;
        const char* name;
    } names[] = {{0, "tA"}, {1, "<undefined>"}, {2, "tC"}, {3, "<undefined>"}, {-1, "<undefined>"}};
    for (const auto& n : names) EXPECT_STREQ(TimeLine_Name(n.index), n.name) << n.index;
    EXPECT_EQ(TimeLine_Data(1), nullptr);
    EXPECT_EQ(TimeLine_Find("tC"), 2);
    EXPECT_EQ(TimeLine_Find("TC"), -1) << "names compare with their case";
    // Asserted, not just expected, because the following lines dereference the pointer.
    ASSERT_NE(TimeLine_Data(0), nullptr);
    EXPECT_EQ(TimeLine_Data(0)->GetCount(), 1);
    CTimeLine::Entry moment = TimeLine_Data(0)->GetEvent(0);
    EXPECT_NE(moment, 0u) << "the moment has its event";
    EXPECT_FALSE(CTimeLine::IsScript(moment));
}

TEST_F(TimelineTest, MomentLookUpsAtTheEndsAndBetweenSteps) {
    ASSERT_TRUE(LoadTimelines({Named("tSteps", {10, 20, 30}), Named("tEmpty")}).loadPass);
    const CTimeLine* steps = TimeLine_Data(0);
    const CTimeLine* empty = TimeLine_Data(1);
    struct Case {
        const CTimeLine* timeline;
        double x;
        int32_t larger, smaller;
    };
    // FindLarger gives the first index whose step is at least x, or the count when there is none;
    // FindSmaller gives the last index whose step is at most x, or -1. For 20.5 that is 2 and 1,
    // for 31 it is 3 and 2, and on an exact step both agree. An empty timeline gives 0 and -1.
    const Case cases[] = {
        {steps, 20.0, 1, 1},  {steps, 20.5, 2, 1}, {steps, 31.0, 3, 2},
        {steps, -5.0, 0, -1}, {steps, 9.9, 0, -1}, {steps, 100.0, 3, 2},
        {steps, 10.0, 0, 0},  {steps, 30.0, 2, 2}, {empty, 5.0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(c.timeline->FindLarger(c.x), c.larger);
        EXPECT_EQ(c.timeline->FindSmaller(c.x), c.smaller);
    }
    EXPECT_EQ(steps->Find(20), 1);
    EXPECT_EQ(steps->Find(25), -1);
    // Index 3 is one past the last moment. Reads outside the range give 0, which could also be a
    // real step, so a caller has to compare the index with the count.
    EXPECT_EQ(steps->GetStep(3), 0);
    EXPECT_EQ(steps->GetEvent(-1), 0u);
}

TEST_F(TimelineTest, MomentsAddedScriptedAndDeleted) {
    ASSERT_TRUE(LoadTimelines({Named("tSteps", {10, 20, 30})}).loadPass);
    CTimeLine* timeline = TimeLine_Data(0);
    // Kept by value before the edits, since insertions and deletions move entries to other
    // indices.
    CTimeLine::Entry ten = timeline->GetEvent(0), thirty = timeline->GetEvent(2);

    // Step 25 goes between 20 and 30, so the steps stay in ascending order and the moment at 30
    // moves from index 2 to 3.
    timeline->AddMomentScript(25, 7);
    EXPECT_EQ(Steps(timeline), (std::vector<int32_t>{10, 20, 25, 30}));
    EXPECT_EQ(timeline->GetEvent(2), CTimeLine::ScriptEntry(7));
    // Script 7 is stored as 15. The odd value marks a script, and script 0 would be 1, so it stays
    // distinct from the 0 of an entry with nothing to run.
    EXPECT_EQ(CTimeLine::ScriptEntry(7), 7u * 2 + 1);
    timeline->AddMomentScript(20, 8);
    EXPECT_EQ(timeline->GetCount(), 4) << "a step that has a moment is not added again";
    timeline->MakeMomentScript(20, 9);
    EXPECT_EQ(timeline->GetEvent(1), CTimeLine::ScriptEntry(9));
    timeline->MakeMomentScript(21, 9);
    EXPECT_EQ(Steps(timeline), (std::vector<int32_t>{10, 20, 25, 30})) << "no moment at 21: nothing changes";
    timeline->AddMoment(5);
    timeline->AddMoment(5);
    EXPECT_EQ(Steps(timeline), (std::vector<int32_t>{5, 10, 20, 25, 30}));

    // Deleting keeps the count: the last moment stays with its step and nothing to run.
    timeline->DeleteMoment(5);
    // The steps go from 5, 10, 20, 25, 30 to 10, 20, 25, 30, 30, then 10, 20, 30, 30, 30, and at
    // last 10, 30, 30, 30, 30. Only the 30 at index 1 still has its event.
    timeline->DeleteMoment(25);
    timeline->DeleteMoment(20);
    EXPECT_EQ(timeline->GetCount(), 5);
    EXPECT_EQ(Steps(timeline), (std::vector<int32_t>{10, 30, 30, 30, 30}));
    EXPECT_EQ(timeline->GetEvent(0), ten);
    EXPECT_EQ(timeline->GetEvent(1), thirty);
    EXPECT_EQ(timeline->GetEvent(2), 0u);
    EXPECT_EQ(timeline->GetStep(timeline->GetCount() - 1), 30);
    timeline->DeleteMoment(11);
    EXPECT_EQ(timeline->GetEvent(0), ten) << "no moment at 11";

    timeline->AddMomentScript(40, 3);
    // Unlike DeleteMoment, this does bring the count down to 0.
    timeline->Clear();
    EXPECT_EQ(timeline->GetCount(), 0);
}

TEST_F(TimelineTest, TheThreeStepsOfTheDeletionExample) {
    ASSERT_TRUE(LoadTimelines({Named("tSteps", {10, 20, 30})}).loadPass);
    CTimeLine* timeline = TimeLine_Data(0);
    CTimeLine::Entry ten = timeline->GetEvent(0), thirty = timeline->GetEvent(2);
    timeline->DeleteMoment(20);
    EXPECT_EQ(timeline->GetCount(), 3);
    EXPECT_EQ(Steps(timeline), (std::vector<int32_t>{10, 30, 30}));
    // The moved event is at index 1 and the slot it left holds 0, so the event at 30 is not there
    // twice.
    EXPECT_EQ(
        std::vector<CTimeLine::Entry>({timeline->GetEvent(0), timeline->GetEvent(1), timeline->GetEvent(2)}),
        std::vector<CTimeLine::Entry>({ten, thirty, 0}));
}

TEST_F(TimelineTest, DeletingATimelineMovesTheLaterOnesDownAndAddingNeverReusesASlot) {
    ASSERT_TRUE(LoadTimelines({Named("tA"), Named("tB"), Named("tC")}).loadPass);
    EXPECT_TRUE(TimeLine_Delete(0));
    EXPECT_STREQ(TimeLine_Name(0), "tB");
    EXPECT_STREQ(TimeLine_Name(1), "tC");
    EXPECT_FALSE(TimeLine_Exists(2));
    EXPECT_EQ(TimeLine_Number(), 3);
    EXPECT_FALSE(TimeLine_Delete(2)) << "an empty slot";
    EXPECT_FALSE(TimeLine_Delete(-1));
    // Slot 2 is empty by now, yet the new timeline goes after the last slot, and its default name
    // carries that index, 3.
    EXPECT_EQ(TimeLine_Add(), 3);
    EXPECT_STREQ(TimeLine_Name(3), "__newtimeline3");
    EXPECT_EQ(TimeLine_Find("__newtimeline3"), 3);
    EXPECT_EQ(TimeLine_Data(3)->GetCount(), 0);
    EXPECT_TRUE(TimeLine_Delete(3)) << "an added timeline's own name goes with it";
    EXPECT_EQ(TimeLine_Find("__newtimeline3"), -1);
}

// A chunk that lies about its sizes ends the load with a message naming the chunk.
TEST_F(TimelineTest, LyingChunksEndTheLoadNamingTheChunk) {
    auto withRecord = [](auto edit) {
        GameDataWriter writer;
        gamedata::Blob& chunk = writer.Chunk("TMLN");
        chunk.S32(1);
        // The count and this one reference take 8 bytes, so offset 8 is where the edit's first
        // write lands and the record begins.
        chunk.RefTo(chunk.At(8));
        edit(writer, chunk);
        return writer.Finish();
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"a record offset past the end",
         [] {
             GameDataWriter writer;
             // The bytes are a count of 1 and the little-endian offset 0x7FFFFFF0, which is still
             // positive as a signed number.
             writer.RawChunk("TMLN", {1, 0, 0, 0, 0xF0, 0xFF, 0xFF, 0x7F});
             return writer.Finish();
         }()},
        {"more moments than bytes", withRecord([](GameDataWriter&, gamedata::Blob& chunk) {
             chunk.U32(0);
             // Claims 1000 moments but is followed by a single pair of step and event reference.
             chunk.S32(1000);
             chunk.S32(10);
             chunk.U32(0);
         })},
        {"a moment's event outside the file", withRecord([](GameDataWriter&, gamedata::Blob& chunk) {
             chunk.U32(0);
             chunk.S32(1);
             chunk.S32(10);
             chunk.U32(0xFFFFFF00u);
         })},
        {"a name without an end", withRecord([](GameDataWriter&, gamedata::Blob& chunk) {
             chunk.U32(0xFFFFFFF0u);
             chunk.S32(0);
         })},
        {"more slots than the chunk holds",
         [] {
             GameDataWriter writer;
             // The 8 bytes hold the count and one offset; 200 slots would need 800 bytes of
             // offsets.
             writer.RawChunk("TMLN", {200, 0, 0, 0, 0, 0, 0, 0});
             return writer.Finish();
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadOutcome outcome = Load(c.file);
        EXPECT_FALSE(outcome.loadPass);
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the chunk's name.
        EXPECT_EQ(outcome.error.rfind("TMLN", 0), 0u) << outcome.error;
    }
}

}  // namespace
}  // namespace timeline_test
