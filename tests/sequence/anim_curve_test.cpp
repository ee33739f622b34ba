// Animation curves: channels evaluated through their cached samples (linear, Catmull-Rom and
// Bezier), the cache rebuilt when a point changes, the curve chunk's table, the properties scripts
// see, and chunks that lie about their sizes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runner/sequence/anim_curve.h"
#include "runner/sequence/sequence_chunks.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/raw_chunk_file.h"
#include "tests/support/recording_console.h"
#include "tests/support/sequence_objects.h"
#include "tests/support/sequence_runtime.h"
#include "tests/support/test_values.h"
#include "tools/gamedata_writer/sequence_chunks.h"

namespace anim_curve_test {
namespace {

using sequence_objects::Get;
using sequence_objects::Set;
using test_values::Num;

// Checks curve channels along two routes. Most tests build a channel in memory with the shared
// helper, sample it and compare with numbers that follow from the points written in the test. The
// property test evaluates a channel before changing it, because only a filled cache can show stale
// samples. The chunk tests run on a different fixture: they write or forge an ACRV chunk, load it,
// and look at the registered curves or at the load error.
class AnimCurveTest : public SequenceRuntimeTest {
protected:
    // Points are appended in the order given and the fields are set directly, not through the
    // script properties. That suits a channel that has not been evaluated yet; later changes go
    // through Set, which is what renews the cache.
    static CAnimCurveChannel* Channel(int32_t type, const std::vector<std::pair<float, float>>& points,
                                      int32_t iterations = 16) {
        auto* channel = new CAnimCurveChannel();
        channel->m_type = type;
        channel->m_iterations = iterations;
        for (const auto& [x, value] : points) {
            auto* point = new CCurvePoint();
            point->m_x = x;
            point->m_value = value;
            channel->m_points.push_back(point);
        }
        return channel;
    }
};

TEST_F(AnimCurveTest, LinearChannelsInterpolateAndExtrapolateTheirOneSegment) {
    CAnimCurveChannel* unit = Channel(ANIMCURVE_LINEAR, {{0, 0}, {1, 10}});
    CAnimCurveChannel* middle = Channel(ANIMCURVE_LINEAR, {{0.2f, 0}, {0.6f, 4}});
    CAnimCurveChannel* single = Channel(ANIMCURVE_LINEAR, {{0.5f, 3}});
    CAnimCurveChannel* none = Channel(ANIMCURVE_LINEAR, {});
    CAnimCurveChannel* unknownType = Channel(7, {{0, 0}, {1, 10}});
    struct Case {
        CAnimCurveChannel* channel;
        float x, value;
    };
    // The position is limited to 0..1 before the look-up: -3 gives the value at 0 and 7 gives the
    // value at 1. Inside that range a segment is extended past its points: the middle channel
    // rises 4 over 0.4, or 10 per unit, so 0 gives 0 - 0.2 x 10 = -2 and 1 gives 4 + 0.4 x 10 = 8.
    // One point is constant, no points give 0, and an unknown type is evaluated as linear.
    const Case cases[] = {
        {unit, 0.25f, 2.5f},   {unit, -3.0f, 0.0f},  {unit, 7.0f, 10.0f},
        {middle, 0.0f, -2.0f}, {middle, 1.0f, 8.0f}, {middle, 0.4f, 2.0f},
        {single, 0.9f, 3.0f},  {none, 0.5f, 0.0f},   {unknownType, 0.5f, 5.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.channel->Evaluate(c.x), c.value) << c.x;
}

TEST_F(AnimCurveTest, SmoothChannelsCacheTheirSamples) {
    CAnimCurveChannel* smooth = Channel(ANIMCURVE_CATMULLROM, {{0, 0}, {0.5f, 40}, {1, 50}});
    int32_t count = 0;
    const CurveCachedPoint* points = smooth->GetCachedPoints(count);
    ASSERT_EQ(count, 33) << "16 per segment and the last point";
    EXPECT_FLOAT_EQ(points[0].x, 0.0f);
    EXPECT_FLOAT_EQ(points[0].value, 0.0f);
    EXPECT_FLOAT_EQ(points[count - 1].x, 1.0f);
    EXPECT_FLOAT_EQ(points[count - 1].value, 50.0f);
    EXPECT_FLOAT_EQ(points[16].x, 0.5f) << "each segment starts at its point";
    EXPECT_NEAR(points[16].value, 40.0f, 1e-3);
    // Neighbouring samples may share an x, but x must not step back, including where the two
    // segments meet.
    for (int32_t i = 1; i < count; ++i) EXPECT_LE(points[i - 1].x, points[i].x) << i;

    // A Bezier segment takes twice its iteration count in samples, unlike Catmull-Rom, which takes
    // the count itself.
    CAnimCurveChannel* bezier = Channel(ANIMCURVE_BEZIER, {{0, 0}, {1, 8}}, 4);
    points = bezier->GetCachedPoints(count);
    ASSERT_EQ(count, 9) << "2 x 4 samples and the last point";
    // The loop stops before the ninth sample, which is the appended last point. For i = 2, s is
    // 0.25, so x is 0.1875 - 0.03125 = 0.15625 and the value is 8 times that, 1.25.
    for (int32_t i = 0; i < 8; ++i) {
        // Zero handles: the straight line, walked slowly at its ends (3s^2 - 2s^3).
        float s = i / 8.0f;
        EXPECT_FLOAT_EQ(points[i].x, 3 * s * s - 2 * s * s * s) << i;
        EXPECT_FLOAT_EQ(points[i].value, 8 * points[i].x) << i;
    }
    // The samples all lie on value = 8x, so interpolating between two of them is exact whatever
    // their spacing: 8 x 0.3 = 2.4.
    EXPECT_FLOAT_EQ(bezier->Evaluate(0.3f), 2.4f);

    // Fewer than two points: a console line and no samples; no iterations: the last point only.
    ConsoleCapture console;
    EXPECT_EQ(Channel(ANIMCURVE_CATMULLROM, {{0, 1}})->Evaluate(0.5f), 0.0f);
    EXPECT_NE(console.console.text.find(
                  "Cannot evaluate catmull-rom animation curve, a minimum of 2 points is required"),
              std::string::npos);
    EXPECT_EQ(Channel(ANIMCURVE_BEZIER, {{0, 1}})->Evaluate(0.5f), 0.0f);
    EXPECT_NE(console.console.text.find("Cannot evaluate bezier animation curve"), std::string::npos);
    // With 0 iterations the segment adds no samples, which leaves the appended last point alone,
    // so the channel is constant at 2, also at 0.2.
    CAnimCurveChannel* flat = Channel(ANIMCURVE_CATMULLROM, {{0, 1}, {1, 2}}, 0);
    flat->GetCachedPoints(count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(flat->Evaluate(0.2f), 2.0f);
}

TEST_F(AnimCurveTest, ALyingIterationCountIsCutToTheMostSamplesACacheHolds) {
    // Two segments of 2 x 2000000000 samples would be 8000000000, more than an int32_t can hold,
    // so the limit has to apply before the count is computed in 32 bits.
    CAnimCurveChannel* greedy = Channel(ANIMCURVE_BEZIER, {{0, 0}, {0.5f, 1}, {1, 0}}, 2000000000);
    int32_t count = 0;
    greedy->GetCachedPoints(count);
    EXPECT_LE(count, kMostCachedCurvePoints);
    // The lower bound makes sure that the count is reduced to near the limit and not collapsed to
    // a handful of samples.
    EXPECT_GT(count, kMostCachedCurvePoints / 2);
}

TEST_F(AnimCurveTest, ChangingAPointThroughItsPropertiesRebuildsTheCache) {
    CAnimCurveChannel* channel = Channel(ANIMCURVE_LINEAR, {{0, 0}, {1, 10}});
    // This evaluation fills the cache; without it the checks below would pass even if a change
    // left old samples in place.
    EXPECT_FLOAT_EQ(channel->Evaluate(0.5f), 5.0f);
    ZVObjectBase* point = channel->m_points[1];
    EXPECT_STREQ(point->m_className, "CurvePoint");
    EXPECT_EQ(Get(point, "value").val, 10.0);
    Set(point, "value", Num(20));
    EXPECT_FLOAT_EQ(channel->Evaluate(0.5f), 10.0f);
    // The segment now runs from (0, 0) to (2, 20), so position 1 is halfway and gives 10. Had the
    // old end at 1 survived, the answer would be 20.
    Set(point, "posx", Num(2));
    EXPECT_FLOAT_EQ(channel->Evaluate(1.0f), 10.0f) << "the segment now ends at 2";

    // The channel's own settings empty the cache.
    Set(channel, "type", Num(ANIMCURVE_BEZIER));
    // One segment with one iteration gives 2 x 1 samples and the last point, hence the 3 expected
    // below.
    Set(channel, "iterations", Num(1));
    int32_t count = 0;
    channel->GetCachedPoints(count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Get(channel, "iterations").val, 1.0);
    // The property hands scripts the channel's own point objects in their order, not copies, so a
    // script that edits an element edits the curve.
    ZVRValue points = Get(channel, "points");
    EXPECT_EQ(sequence_objects::Objects(points),
              std::vector<ZVObjectBase*>(channel->m_points.begin(), channel->m_points.end()));
    // The extra argument of Get is an array index. It is checked against the number of points, and
    // a scalar property refuses even index 0.
    EXPECT_EQ(CaptureScriptError([&] { Get(channel, "points", 5); }),
              "Trying to access entry 5 in an array with 2 elements");
    EXPECT_EQ(CaptureScriptError([&] { Get(channel, "type", 0); }),
              "trying to index a property which is not an array");
    // The array is checked entry by entry for point objects; a plain number is refused and the
    // error names its position.
    EXPECT_EQ(CaptureScriptError([&] { Set(channel, "points", test_values::Array({Num(1)})); }),
              "Entry 0 in array passed to points property is not a point");
}

using AnimCurveChunkTest = GameDataTest;

TEST_F(AnimCurveChunkTest, TheCurveChunkRegistersItsCurvesByPlace) {
    gamedata::CurveRecord first;
    first.name = "cEase";
    first.channels = {{"x", ANIMCURVE_LINEAR, 16, {{0, 0}, {1, 4}}},
                      {"y", ANIMCURVE_CATMULLROM, 2, {{0, 1}, {1, 2}}}};
    gamedata::CurveRecord second;
    // This curve has no channels, which is valid: it still takes the next id.
    second.name = "cFlat";
    gamedata::GameDataWriter writer;
    gamedata::WriteAcrv(writer, {first, second});
    LoadOutcome outcome = Load(writer.Finish());
    ASSERT_TRUE(outcome.loadPass) << outcome.error;
    EXPECT_EQ(AnimCurve_Find("cEase"), 0);
    EXPECT_EQ(AnimCurve_Find("cFlat"), 1);
    // Names are matched with their case, so this differs from the first curve by one letter and is
    // not found.
    EXPECT_EQ(AnimCurve_Find("cease"), -1);
    EXPECT_EQ(AnimCurve_Find("cMissing"), -1);
    EXPECT_STREQ(AnimCurve_Name(1), "cFlat");
    EXPECT_EQ(AnimCurve_Name(2), nullptr);
    EXPECT_FALSE(AnimCurve_Exists(-1));
    CAnimCurve* ease = g_AnimCurveManager.GetCurveFromID(0);
    ASSERT_NE(ease, nullptr);
    EXPECT_TRUE(ease->m_fromGameData);
    EXPECT_EQ(ease->m_id, 0);
    ASSERT_EQ(ease->m_channels.size(), 2u);
    EXPECT_STREQ(ease->m_channels[1]->m_pName, "y");
    EXPECT_EQ(ease->m_channels[1]->m_iterations, 2);
    EXPECT_FLOAT_EQ(ease->m_channels[0]->Evaluate(0.5f), 2.0f);
}

TEST_F(AnimCurveChunkTest, LyingChunksEndTheLoadNamingTheChunk) {
    auto raw = [](const std::vector<uint32_t>& words) { return RawChunkFile("ACRV", words); };
    // The payload lands at file offset 16: its words are at 16, 20, 24 and so on.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    // In the last three cases the offset 28 is the word right after the one-entry offset table: 16
    // + 3 x 4. The curve record there keeps its channel count in its third word, at 36, and the
    // first channel follows at 40. Each file is wrong in one claimed size or offset, so the check
    // for that field has to catch it.
    const Case cases[] = {
        {"more curves than offsets", raw({0, 5, 24})},
        {"a record offset past the end", raw({0, 1, 0x7FFFFFF0u})},
        {"more channels than bytes", raw({0, 1, 28, 0, 0, 1000})},
        {"more points than bytes", raw({0, 1, 28, 0, 0, 1, 0, 0, 16, 500, 0})},
        {"a channel name outside the file", raw({0, 1, 28, 0, 0, 1, 0xFFFFFFF0u, 0, 16, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadOutcome outcome = Load(c.file);
        EXPECT_FALSE(outcome.loadPass);
        // Searching backwards from position 0 can match only at the start, so this requires the
        // message to begin with the chunk's name.
        EXPECT_EQ(outcome.error.rfind("ACRV", 0), 0u) << outcome.error;
    }
}

}  // namespace
}  // namespace anim_curve_test
