// Track evaluation: the change stamps, the caches of parameter tracks built from constant and
// curve keys, the parameters a track's sub-tracks give (held ones included), the image-speed
// distance, the sprite-frame look-up, linked tracks, and the track matrices.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "runner/sequence/sequence.h"
#include "runner/sequence/sequence_chunks.h"
#include "tests/support/recording_console.h"
#include "tests/support/sequence_objects.h"
#include "tests/support/sequence_runtime.h"

namespace track_evaluation_test {
namespace {

using namespace sequence_objects;

// Builds tracks, keys and curves by hand and checks what evaluating them gives. Keys go into a
// track's keyframe store; getValue turns them into cached points for each channel and reads the
// value at a position, and EvaluateTrack gathers the values of a track's named sub-tracks into a
// TrackEval. Change stamps and track ids come from the shared g_SequenceClocks, so some tests read
// a counter before they create the object that will use it. The matrix tests at the end need no
// sequence runtime: they compare the shortened matrix code with the general product.
class TrackEvaluationTest : public SequenceRuntimeTest {
protected:
    // The value starts at -999, which no test expects, so a read that writes nothing shows up as a
    // mismatch.
    static float RealAt(CSequenceRealTrack* track, float position, float length = 30.0f) {
        float value = -999.0f;
        track->getValue(0, position, length, &value);
        return value;
    }
    // Callers evaluate the track first, so what they see here are the points that read worked
    // with.
    static std::vector<std::pair<float, float>> Cache(CSequenceParameterTrack* track, int32_t channel) {
        std::vector<std::pair<float, float>> points;
        for (const CurveCachedPoint& p : track->CacheOf(channel).points) points.emplace_back(p.x, p.value);
        return points;
    }
    // A curve whose one channel is flat at a value.
    static CAnimCurve* FlatCurve(float value) {
        auto* curve = new CAnimCurve();
        auto* channel = new CAnimCurveChannel();
        // Equal points at 0 and 1 make the curve flat over its whole width, so a sampled value
        // does not depend on where in the key it is taken.
        for (float x : {0.0f, 1.0f}) {
            auto* point = new CCurvePoint();
            point->m_x = x;
            point->m_value = value;
            channel->m_points.push_back(point);
        }
        curve->m_channels.push_back(channel);
        return curve;
    }
};

TEST_F(TrackEvaluationTest, ChangeStampsOrderEveryChange) {
    // Taken before the key exists. The new key is dirty against one less but not against this
    // value, so its stamp equals the counter as read here, and IsDirty asks for a strictly later
    // change.
    int32_t before = g_SequenceClocks.changeIndex;
    auto* key = RealKey(0, 1);
    EXPECT_TRUE(key->IsDirty(before - 1));
    EXPECT_FALSE(key->IsDirty(before));
    auto* other = RealKey(0, 2);
    // Two signals in a row must give different, rising stamps; with equal ones the later change
    // could not be told from the earlier.
    key->SignalChange();
    other->SignalChange();
    EXPECT_LT(key->changeIndex, other->changeIndex);
    EXPECT_TRUE(other->IsDirty(key->changeIndex));
}

TEST_F(TrackEvaluationTest, ConstantKeysAreHeldOverTheirSpans) {
    auto* real = new CSequenceRealTrack();
    AddRealKeyframe(real->getKeyframeStore(), 0, 10, false, RealKey(0, 0));
    AddRealKeyframe(real->getKeyframeStore(), 10, 1, false, RealKey(0, 10));
    EXPECT_EQ(RealAt(real, 5), 0.0f) << "steps: the point's own value";
    // The first key's hold gives two points of value 0, at 0 and at 10, and the second key starts
    // with another point at 10. The doubled x is what makes the value jump.
    EXPECT_EQ(Cache(real, 0), (std::vector<std::pair<float, float>>{{0, 0}, {10, 0}, {10, 10}}));
    // Interpolation changes nothing inside the hold, as it blends between 0 and 0. At 10 itself
    // the later of the two points counts, giving 10.
    real->m_interpolation = 1;
    EXPECT_EQ(RealAt(real, 5), 0.0f);
    EXPECT_EQ(RealAt(real, 10), 10.0f);
    EXPECT_EQ(RealAt(real, -4), 0.0f) << "before the first point";
    EXPECT_EQ(RealAt(real, 50), 10.0f) << "after the last";

    // A colour's hold ends a frame sooner: with interpolation it blends from 9 to 10.
    auto* colour = new CSequenceColorTrack();
    colour->m_interpolation = 1;
    AddKeyframe(colour->getKeyframeStore(), 0, 10, false, ColourKey(0, 0xFF000000u));
    AddKeyframe(colour->getKeyframeStore(), 10, 1, false, ColourKey(0, 0xFF0000FFu));
    uint32_t packed = 0;
    ASSERT_TRUE(colour->getValue(0, 9.5f, 30, &packed));
    // The blend runs from 0 at frame 9 to 255 at frame 10. At 9.5 that is 127.5, cut to 127. Red
    // is the low byte and alpha the high one, which stays 255 because both keys have it full.
    EXPECT_EQ(packed & 0xFFu, 127u) << "red half-way";
    EXPECT_EQ(packed >> 24, 255u);
    ASSERT_TRUE(colour->getValue(0, 9.0f, 30, &packed));
    EXPECT_EQ(packed & 0xFFu, 0u);

    // A stretched last key holds to one past the sequence's end.
    auto* stretched = new CSequenceRealTrack();
    AddRealKeyframe(stretched->getKeyframeStore(), 20, 1, true, RealKey(0, 4));
    // Called for its effect on the cache, not for the value. It passes the default length of 30,
    // which is where the end point at 31 comes from.
    RealAt(stretched, 25);
    EXPECT_EQ(Cache(stretched, 0), (std::vector<std::pair<float, float>>{{20, 4}, {31, 4}}));

    // A new keyframe shows in the next read.
    AddRealKeyframe(stretched->getKeyframeStore(), 5, 1, false, RealKey(0, -3));
    // The other key has the value 4, so -3 can come only from points rebuilt after the keyframe
    // was added.
    EXPECT_EQ(RealAt(stretched, 5), -3.0f);
}

TEST_F(TrackEvaluationTest, CurveKeysAndColourPacking) {
    // Curve values are bytes for colour tracks: 306 is 1.2 and -25.5 is -0.1; both pack as 255.
    struct Case {
        float curveValue;
        uint32_t red;
    };
    // The third case is the one inside the byte range: 127.5 is cut to 127, not rounded up.
    for (const Case& c : {Case{306.0f, 255u}, Case{-25.5f, 255u}, Case{127.5f, 127u}}) {
        auto* colour = new CSequenceColorTrack();
        // The key sits on channel 1 and its result is read from the low byte, red. Its own colour
        // is 0, so a nonzero byte comes from the curve.
        CColorTrackKey* key = ColourKey(1, 0);
        key->m_curve.embedded = 1;
        key->m_curve.held = FlatCurve(c.curveValue);
        AddKeyframe(colour->getKeyframeStore(), 0, 10, false, key);
        uint32_t packed = 0;
        ASSERT_TRUE(colour->getValue(0, 3, 30, &packed)) << c.curveValue;
        EXPECT_EQ(packed & 0xFFu, c.red) << c.curveValue;
    }
    // A real key's curve sampled over the key's span; a named curve that is missing says so.
    auto* real = new CSequenceRealTrack();
    // The key's own value is 0, so reading 7 shows that the curve took its place.
    CRealTrackKey* curved = RealKey(0, 0);
    curved->m_curve.embedded = 1;
    curved->m_curve.held = FlatCurve(7);
    AddRealKeyframe(real->getKeyframeStore(), 0, 10, false, curved);
    // Names curve 42, which does not exist. The key adds no points, so the cache still ends with
    // the first key's point at 10.
    AddRealKeyframe(real->getKeyframeStore(), 10, 10, false, RealKey(0, 0, 42));
    // Must be in place before the read, because the message is printed while the track is
    // evaluated.
    ConsoleCapture console;
    EXPECT_EQ(RealAt(real, 4), 7.0f);
    EXPECT_EQ(Cache(real, 0).back(), (std::pair<float, float>{10, 7})) << "the curve's end at the span's end";
    EXPECT_NE(console.console.text.find("Could not find anim curve.\n"), std::string::npos);
}

TEST_F(TrackEvaluationTest, SubTracksGiveTheTracksParameters) {
    auto* graphic = new CSequenceGraphicTrack();
    ParameterTrack(graphic, "rotation", {{0, 45}});
    // The two position tracks differ in the case of their names and both are recognised. This one
    // has keys on channel 0, the next on channel 1, so neither overwrites the other's coordinate.
    ParameterTrack(graphic, "Position", {{0, 12}});
    ParameterTrack(graphic, "position", {{0, 34}}, true, 1);
    CSequenceRealTrack* disabled = ParameterTrack(graphic, "gain", {{0, 0.25f}});
    disabled->setEnabled(false);
    TrackEval eval;
    graphic->EvaluateTrack(3, 30, eval, ~0u);
    EXPECT_EQ(eval.rotation, 45.0f);
    EXPECT_EQ(eval.posx, 12.0f) << "each position track gives the channels it has keys for";
    EXPECT_EQ(eval.posy, 34.0f);
    EXPECT_EQ(eval.gain, 1.0f) << "a disabled sub-track is skipped";
    // The gain of 1 is the default. The clear bit lets a reader tell it from a value that a
    // sub-track really gave.
    EXPECT_EQ(eval.setMask & ParameterBit(eT_Gain), 0u);
    EXPECT_NE(eval.setMask & ParameterBit(eT_Rotation), 0u);
}

TEST_F(TrackEvaluationTest, AnApplyOnceParameterIsHeldWhileItsBitIsKept) {
    auto* graphic = new CSequenceGraphicTrack();
    CSequenceRealTrack* position = ParameterTrack(graphic, "position", {{0, 5}, {10, 50}});
    position->m_applyOnce = true;
    // The same TrackEval has to be passed to each evaluation, since the held value and its mask
    // bit live in it.
    TrackEval eval;
    graphic->EvaluateTrack(0, 30, eval, ~0u);
    EXPECT_EQ(eval.posx, 5.0f);
    EXPECT_NE(eval.heldMask & ParameterBit(eT_Position), 0u);
    graphic->EvaluateTrack(12, 30, eval, ~0u);
    EXPECT_EQ(eval.posx, 5.0f) << "held";
    // The last argument is the mask of held bits to keep. With the position bit taken out, the key
    // at 10 is read and gives 50.
    graphic->EvaluateTrack(12, 30, eval, ~ParameterBit(eT_Position));
    EXPECT_EQ(eval.posx, 50.0f) << "the bit no longer kept: evaluated again";
}

TEST_F(TrackEvaluationTest, TheImageSpeedDistanceSinceTheGraphicKeyBegan) {
    struct Case {
        const char* what;
        std::vector<std::pair<float, float>> speeds;  // image speed keys
        bool stretch;
        float keyStart, keyLength, head, length, distance;
    };
    // The distance is the speed summed from the graphic key's start to the head: 2 for 5 frames is
    // 10. Past the last speed point its value goes on, so frames 10 to 12 give 2. A head exactly
    // on the key's end still belongs to the key and gives 20. With the key over at 15 and the head
    // at 40 there is no key, and the result is -1.
    const Case cases[] = {
        {"constant 2 from frame 0", {{0, 2}}, true, 10, 10, 15, 30, 10},
        {"points only up to frame 5", {{0, 1}}, false, 10, 10, 12, 30, 2},
        {"the head at the end of a key ending there", {{0, 1}}, true, 10, 20, 30, 30, 20},
        {"no key at the head", {{0, 1}}, true, 10, 5, 40, 60, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* graphic = new CSequenceGraphicTrack();
        AddKeyframe(graphic->getKeyframeStore(), c.keyStart, c.keyLength, false, GraphicKey(0));
        // Made without keys so that the loop below can add them with the case's stretch setting.
        CSequenceRealTrack* speed = ParameterTrack(graphic, "image_speed", {});
        for (const auto& [frame, value] : c.speeds)
            AddRealKeyframe(speed->getKeyframeStore(), frame, 5, c.stretch, RealKey(0, value));
        TrackEval eval;
        graphic->EvaluateTrack(c.head, c.length, eval, ~0u);
        EXPECT_FLOAT_EQ(eval.animDistance, c.distance);
        // The flag is set even where the distance is -1, so it tells that an image speed track was
        // evaluated, not that a distance was found.
        EXPECT_NE(eval.evalFlags & kEvalFlagImageSpeed, 0);
    }
}

TEST_F(TrackEvaluationTest, SpriteFramesBetweenAndWithinKeys) {
    // Between keys the image index is blended: from 0 at frame 0 to 4 at frame 8, frame 2 gives 1.
    // Within a lone key of length 4 that starts at image 3, frame 2 is half-way and gives 3.5.
    // Without keys the result is -1.
    CSequence* twoKeys = SpriteFramesSequence({{0, 1, true, 0}, {8, 1, false, 4}});
    CSequence* oneKey = SpriteFramesSequence({{0, 4, false, 3}});
    CSequence* none = SpriteFramesSequence({});
    EXPECT_FLOAT_EQ(Sequence_FrameTrack(twoKeys)->getValue(2), 1.0f);
    EXPECT_FLOAT_EQ(Sequence_FrameTrack(oneKey)->getValue(2), 3.5f);
    EXPECT_FLOAT_EQ(Sequence_FrameTrack(none)->getValue(2), -1.0f);
}

TEST_F(TrackEvaluationTest, LinksAreFoundByIdOnceTheTrackExists) {
    auto* linking = new CSequenceRealTrack();
    // Read after the linking track has taken its own id, so the next track created gets this one.
    // Another track made in between would break the test, which the assertion on the target's id
    // catches.
    int32_t nextId = g_SequenceClocks.nextTrackId;
    linking->InsertTag(new TagLink(nextId));
    EXPECT_EQ(linking->getLinkedTrack(), nullptr) << "no track has the id yet";
    auto* target = new CSequenceRealTrack();
    ASSERT_EQ(target->m_id, nextId);
    // The earlier look-up failed, so a miss must not be remembered as final.
    EXPECT_EQ(linking->getLinkedTrack(), target);
    AddRealKeyframe(target->getKeyframeStore(), 0, 1, true, RealKey(0, 8));
    // getKeyframes follows the link, while getKeyframeStore gives the target's own store.
    EXPECT_EQ(linking->getKeyframes(), target->getKeyframeStore());
    float value = 0;
    EXPECT_TRUE(linking->evaluate(0, 3, 30, &value));
    EXPECT_EQ(value, 8.0f) << "the linked track's keyframes";

    // A chain that loops ends after the bound.
    auto* a = new CSequenceGroupTrack();
    auto* b = new CSequenceGroupTrack();
    a->InsertTag(new TagLink(b->m_id));
    b->InsertTag(new TagLink(a->m_id));
    CSequenceBaseTrack* end = a->Resolved();
    // Which of the two it ends on depends on how many links are followed, so both are accepted.
    EXPECT_TRUE(end == a || end == b);
}

}  // namespace
}  // namespace track_evaluation_test

namespace track_matrix_test {
namespace {

// Entries 12 and 13 hold the translation, so points are row vectors and in a product the left
// matrix applies first.
zvMatrix Translation(float x, float y) {
    zvMatrix m;
    zvMatrix::SetIdentity(m);
    m.m[12] = x;
    m.m[13] = y;
    return m;
}
zvMatrix Scaling(float x, float y) {
    zvMatrix m;
    zvMatrix::SetIdentity(m);
    m.m[0] = x;
    m.m[5] = y;
    return m;
}
zvMatrix Times(const zvMatrix& a, const zvMatrix& b) {
    zvMatrix product;
    zvMatrix::Multiply(product, a, b);
    return product;
}

// The short form of plane matrices gives exactly the full product's entries, and a matrix that
// leaves the plane goes through the full product.
TEST(TrackMatrixTest, TrackMatricesEqualTheFullProduct) {
    zvMatrix turned, tilted;
    zvMatrix::SetZRotation(turned, 33.0f);
    turned.m[12] = 7.5f;
    turned.m[13] = -3.25f;
    zvMatrix::SetIdentity(tilted);
    // Entry 6 carries y into z, so this matrix cannot take the short form for plane matrices.
    tilted.m[6] = 0.5f;  // leaves the plane
    tilted.m[14] = 2.0f;
    zvMatrix identity;
    zvMatrix::SetIdentity(identity);
    const struct {
        zvMatrix start;
        float x, y, scaleX, scaleY, rotation, xorigin, yorigin;
    } cases[] = {
        {identity, 10, 20, 1, 1, 0, 0, 0},
        {identity, -4.5f, 0.1f, 2.5f, -0.75f, 123.4f, 8, 3},
        {turned, 1e6f, -1e-3f, 0.001f, 300, -720.5f, -2, 0.5f},
        {tilted, 3, 4, 2, 2, 45, 1, 1},
    };
    for (const auto& c : cases) {
        zvMatrix rotate;
        zvMatrix::SetZRotation(rotate, c.rotation);
        // The order is start, minus the origin, scale, rotation, position. With the identity as
        // start, origin (8, 3) and position (-4.5, 0.1), the point (8, 3) goes to (0, 0), is
        // unmoved by scale and rotation, and ends at (-4.5, 0.1).
        zvMatrix expected = Times(
            Times(Times(Times(c.start, Translation(-c.xorigin, -c.yorigin)), Scaling(c.scaleX, c.scaleY)),
                  rotate),
            Translation(c.x, c.y));
        zvMatrix built = c.start;
        MultiplyTrackMatrix(built, c.x, c.y, c.scaleX, c.scaleY, c.rotation, c.xorigin, c.yorigin);
        // Compared for equality, without a tolerance: the short form must round just as the full
        // product does.
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(built.m[i], expected.m[i]) << "entry " << i << " rotation " << c.rotation;

        zvMatrix outer;
        MultiplyTransforms(outer, built, c.start);
        zvMatrix full = Times(built, c.start);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(outer.m[i], full.m[i]) << "entry " << i;
    }
}

// A node's own matrix is built straight from the track's values: every entry, the sign of a zero
// included, is the one the product on an identity gives (negative and zero scales, one origin
// coordinate zero, quarter turns, a rotation that is not a number).
TEST(TrackMatrixTest, BuiltFromTheIdentityBitForBit) {
    const struct {
        float x, y, scaleX, scaleY, rotation, xorigin, yorigin;
    } cases[] = {
        {0, 0, 1, 1, 0, 0, 0},
        {-0.0f, 0, -0.0f, 0, -0.0f, 0, 5},
        {3, -4, -1, 2, 90, -2.5f, 0},
        {1e-8f, 1e8f, 0, -0.0f, 180, 0, -0.0f},
        {-7, 7, 2.5f, -0.5f, -270.25f, 16, 16},
        {1, 2, 3, 4, std::nanf(""), 5, 6},
    };
    for (const auto& c : cases) {
        zvMatrix expected;
        zvMatrix::SetIdentity(expected);
        // The reference is the function that the previous test checks against the full product.
        MultiplyTrackMatrix(expected, c.x, c.y, c.scaleX, c.scaleY, c.rotation, c.xorigin, c.yorigin);
        zvMatrix built;
        // Filled with a pattern first, so an entry that SetTrackMatrix leaves unwritten differs
        // from the expected one.
        std::memset(&built, 0xAB, sizeof built);
        SetTrackMatrix(built, c.x, c.y, c.scaleX, c.scaleY, c.rotation, c.xorigin, c.yorigin);
        for (int i = 0; i < 16; ++i) {
            // The bits are compared because as floats 0 and -0 would count as equal, and a value
            // that is not a number would differ even from itself.
            uint32_t want, got;
            std::memcpy(&want, &expected.m[i], sizeof want);
            std::memcpy(&got, &built.m[i], sizeof got);
            EXPECT_EQ(got, want) << "entry " << i << " rotation " << c.rotation << " scale " << c.scaleX;
        }
    }
}

}  // namespace
}  // namespace track_matrix_test
