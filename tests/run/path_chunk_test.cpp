// The path chunk: records read into the path table with their names, settings and points (the
// polyline computed at once), empty slots, and damaged records that end the load.
#include <gtest/gtest.h>

#include <vector>

#include "runner/object/path.h"
#include "tests/run/game_data_fixture.h"
#include "tools/gamedata_writer/path_chunk.h"

namespace {

using gamedata::GameDataWriter;
using gamedata::PathRecord;

class PathChunkTest : public GameDataTest {
protected:
    LoadOutcome LoadPaths(const std::vector<PathRecord>& paths) {
        GameDataWriter writer;
        gamedata::WritePath(writer, paths);
        return Load(writer.Finish());
    }
};

TEST_F(PathChunkTest, RecordsBecomePathsWithTheirNamesSettingsAndPoints) {
    std::vector<PathRecord> paths(3);
    paths[0].name = "pPatrol";
    paths[0].points = {{0, 0, 100}, {100, 0, 100}, {100, 100, 50}};
    paths[1].present = false;
    paths[2].name = "pLoop";
    paths[2].kind = 1;
    paths[2].closed = true;
    paths[2].precision = 12;  // kept as given
    paths[2].points = {{0, 0, 100}, {64, 0, 100}, {64, 64, 100}};
    ASSERT_TRUE(LoadPaths(paths).loadPass);
    EXPECT_EQ(Path_Number(), 3);
    EXPECT_EQ(CountPaths(), 2);
    EXPECT_EQ(Path_Find("pPatrol"), 0);
    EXPECT_EQ(Path_Find("pLoop"), 2);
    EXPECT_FALSE(Path_Exists(1));
    EXPECT_STREQ(Path_Name(1), "<undefined>");
    CPath* patrol = Path_Data(0);
    EXPECT_EQ(patrol->GetCount(), 3);
    EXPECT_FALSE(patrol->GetClosed());
    EXPECT_EQ(patrol->GetPathLength(), 200.0f);
    EXPECT_EQ(patrol->GetPoint(2).speed, 50.0f);
    CPath* loop = Path_Data(2);
    EXPECT_EQ(loop->GetKind(), 1);
    EXPECT_EQ(loop->GetPrecision(), 12);
    EXPECT_TRUE(loop->GetClosed());
    ASSERT_GT(loop->GetInternalCount(), 3);
    // The closed smooth path ends where it starts.
    const SPathInternalPoint* points = loop->InternalPoints();
    EXPECT_EQ(points[0].x, points[loop->GetInternalCount() - 1].x);
    // A path added at run time takes the next slot.
    EXPECT_EQ(Path_Add(), 3);
}

TEST_F(PathChunkTest, DamagedRecordsEndTheLoad) {
    struct Case {
        const char* what;
        int32_t declaredCount;
    };
    for (const Case& c : {Case{"more points than the file holds", 100000}, Case{"a negative count", -7}}) {
        SCOPED_TRACE(c.what);
        std::vector<PathRecord> paths(1);
        paths[0].points = {{0, 0, 100}, {1, 1, 100}};
        paths[0].declaredCount = c.declaredCount;
        LoadOutcome outcome = LoadPaths(paths);
        if (c.declaredCount < 0) {
            EXPECT_TRUE(outcome.loadPass) << "a negative count reads as no points";
            EXPECT_EQ(Path_Data(0)->GetCount(), 0);
        } else {
            EXPECT_FALSE(outcome.loadPass);
            EXPECT_NE(outcome.error.find("PATH"), std::string::npos) << outcome.error;
        }
    }
}

TEST_F(PathChunkTest, SmoothPathsThatWouldTakeMoreWorkThanTheFileAllowsAreRefused) {
    // Each control point of a smooth path may add 255 points: a file of many points at the
    // deepest precision asks for far more than its size.
    std::vector<PathRecord> paths(1);
    paths[0].kind = 1;
    paths[0].precision = 8;
    for (int i = 0; i < 20000; ++i) paths[0].points.push_back({i * 1000.0f, (i % 2) * 1000.0f, 100});
    LoadOutcome outcome = LoadPaths(paths);
    EXPECT_FALSE(outcome.loadPass);
    EXPECT_NE(outcome.error.find("PATH"), std::string::npos) << outcome.error;
}

}  // namespace
