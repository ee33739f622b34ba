// Keyframe stores: keyframes kept sorted and unique by time, the ranges of keyframes a head passed
// over in one step (forward, backward, wrapping in a loop, bouncing in ping-pong) and the
// keyframes around a time.
#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <vector>

#include "runner/sequence/keyframe_store.h"
#include "runner/sequence/sequence_chunks.h"
#include "runner/sequence/track_keys.h"
#include "tests/support/sequence_objects.h"
#include "tests/support/sequence_runtime.h"

namespace keyframe_store_test {
namespace {

using sequence_objects::AddKeyframe;

// Exercises the keyframe look-ups on small stores whose answers can be worked out by hand. Stores
// are filled either through the sorted insertion or, for orders and values it would not produce,
// by replacing the whole list. Tables of cases then drive the range, neighbour and active-keyframe
// queries, where results are indices into the store's current order. The last test ties two
// queries together: a span reported for a keyframe is checked against the active look-up at many
// heads.
class KeyframeStoreTest : public SequenceRuntimeTest {
protected:
    // A store with keyframes at these times (each of this length, stretched or not).
    static IKeyframeStore* Store(const std::vector<float>& frames, float length = 1.0f,
                                 bool stretch = false) {
        auto* store = new IKeyframeStore();
        for (float frame : frames)
            AddKeyframe(store, frame, length, stretch, sequence_objects::GraphicKey(0));
        return store;
    }
    // Reads the list as the store holds it, without sorting, so the order itself is under test.
    static std::vector<float> Frames(const IKeyframeStore* store) {
        std::vector<float> frames;
        for (const CKeyframe* keyframe : store->m_keyframes) frames.push_back(keyframe->m_frame);
        return frames;
    }
};

TEST_F(KeyframeStoreTest, KeyframesStaySortedAndOnePerTime) {
    IKeyframeStore* store = Store({10, 0, 5});
    EXPECT_EQ(Frames(store), (std::vector<float>{0, 5, 10}));
    int32_t before = store->changeIndex;
    // A refused insertion does not take the channel map over, so it is still the caller's to
    // delete.
    auto* channels = new KeyChannelMap();
    EXPECT_FALSE(store->AddKeyframeCommon(5, 1, false, false, channels)) << "a second keyframe at 5";
    delete channels;
    EXPECT_EQ(store->getKeyframeCount(), 3);
    EXPECT_EQ(store->changeIndex, before) << "a refused keyframe changes nothing";
    EXPECT_TRUE(AddKeyframe(store, 7, 1, false, sequence_objects::GraphicKey(1)));
    EXPECT_GT(store->changeIndex, before);
    EXPECT_EQ(Frames(store), (std::vector<float>{0, 5, 7, 10}));
}

TEST_F(KeyframeStoreTest, TheKeyframesOneStepPassedOver) {
    IKeyframeStore* tens = Store({0, 5, 10});
    IKeyframeStore* pair = Store({5, 8});
    // Zero lengths reduce these keyframes to single instants, so a range depends on their times
    // alone and not on how long they last.
    IKeyframeStore* thirty = Store({0, 1, 2, 28, 29, 30}, 0.0f);
    IKeyframeStore* empty = Store({});
    struct Case {
        const char* what;
        const IKeyframeStore* store;
        int32_t mode;
        float advance, length, from, to, direction;
        bool inclusive, wrapped;
        // Written as {{first of range 0, first of range 1}, {last of range 0, last of range 1}},
        // with -1 for an unused range. {{3, 0}, {5, 1}} therefore means indices 3 to 5 and then 0
        // to 1. When the head moves backward, first is the larger index.
        KeyframeRanges expected;
    };
    constexpr int32_t kOnce = 0, kLoop = 1, kPingPong = 2;
    // A step touches a keyframe when it meets the keyframe's span, not just its start: in the pair
    // store the one at 5 lasts to 6, so a step from 6 still includes it and one from 7 does not.
    // In the ping-pong case the head moved 1 although the advance is 4, so it must have turned at
    // the start: indices 2 to 1 going down, then 0 to 2 going up.
    const Case cases[] = {
        {"forward 0 to 10, the end exclusive",
         tens,
         kOnce,
         10,
         10,
         0,
         10,
         1,
         false,
         false,
         {{0, -1}, {1, -1}}},
        {"forward 0 to 10 inclusive at the end",
         tens,
         kOnce,
         10,
         10,
         0,
         10,
         1,
         true,
         false,
         {{0, -1}, {2, -1}}},
        {"backward 10 to 0: the later keyframe first",
         tens,
         kOnce,
         10,
         10,
         10,
         0,
         -1,
         false,
         false,
         {{2, -1}, {0, -1}}},
        {"forward 7 to 10: the keyframe at 5 ended at 6",
         pair,
         kOnce,
         3,
         10,
         7,
         10,
         1,
         false,
         false,
         {{1, -1}, {1, -1}}},
        {"forward from 6: the low end is inclusive",
         pair,
         kOnce,
         4,
         10,
         6,
         10,
         1,
         false,
         false,
         {{0, -1}, {1, -1}}},
        // The keys of 28 to 30, then those of 0 to 2 (2 itself in the next step).
        {"loop from 28 to 2 over the end", thirty, kLoop, 4, 30, 28, 2, 1, true, true, {{3, 0}, {5, 1}}},
        {"loop backward from 1 to 29 over the start",
         thirty,
         kLoop,
         2,
         30,
         1,
         29,
         -1,
         true,
         true,
         {{1, 5}, {0, 5}}},
        {"ping-pong forward by less than the advance: a bounce",
         thirty,
         kPingPong,
         4,
         30,
         2,
         3,
         1,
         true,
         false,
         {{2, 0}, {1, 2}}},
        {"an empty store", empty, kOnce, 1, 10, 0, 5, 1, true, false, {{-1, -1}, {-1, -1}}},
        {"another mode", tens, 3, 1, 10, 0, 5, 1, true, false, {{-1, -1}, {-1, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyframeRanges ranges;
        // The query takes the reciprocal of the table's advance, so an advance of 4 frames goes in
        // as 0.25.
        c.store->GetKeyframeIndexRanges(c.mode, 1.0f / c.advance, c.length, c.from, c.to, c.direction, ranges,
                                        c.inclusive, c.wrapped);
        // Both sides are flattened to first, last, first, last, so a failure prints the two ranges
        // whole.
        EXPECT_EQ(std::vector<int32_t>({ranges.first[0], ranges.last[0], ranges.first[1], ranges.last[1]}),
                  std::vector<int32_t>(
                      {c.expected.first[0], c.expected.last[0], c.expected.first[1], c.expected.last[1]}));
    }
}

TEST_F(KeyframeStoreTest, TheKeyframesAroundATime) {
    auto* store = new IKeyframeStore();
    AddKeyframe(store, 0, 1, true, sequence_objects::GraphicKey(0));
    AddKeyframe(store, 10, 1, true, sequence_objects::GraphicKey(0));
    AddKeyframe(store, 20, 1, true, sequence_objects::GraphicKey(0));
    struct Case {
        float time;
        float current, next;  // -1: none
    };
    // Current is the latest keyframe at or before the time and next is the one after it, so
    // exactly 0 already selects the keyframe at 0. Before the first keyframe both are none, even
    // though one follows.
    const Case cases[] = {{15, 10, 20}, {25, 20, -1}, {0, 0, 10}, {-1, -1, -1}, {9.99f, 0, 10}};
    for (const Case& c : cases) {
        CKeyframe* current = nullptr;
        CKeyframe* next = nullptr;
        store->GetKeyFramesAround(c.time, &current, &next);
        // No keyframe here sits at -1, so that value can stand for a null pointer without being
        // mistaken for a real time.
        EXPECT_EQ(current != nullptr ? current->m_frame : -1.0f, c.current) << c.time;
        EXPECT_EQ(next != nullptr ? next->m_frame : -1.0f, c.next) << c.time;
    }
    // The active keyframe of playback: a short one ends, the last one counts at the end exactly.
    IKeyframeStore* spans = new IKeyframeStore();
    // This one ends at 0 + 5 = 5, which leaves head 7 in a gap. The stretched one at 10 ignores
    // its length of 1 and lasts until the next begins at 20, so 15 finds it.
    AddKeyframe(spans, 0, 5, false, sequence_objects::GraphicKey(0));
    AddKeyframe(spans, 10, 1, true, sequence_objects::GraphicKey(0));
    AddKeyframe(spans, 20, 5, false, sequence_objects::GraphicKey(0));
    const struct {
        float head;
        int32_t active;
    } heads[] = {{22, 2}, {15, 1}, {7, -1}, {25, 2}, {26, -1}};
    // The second argument is the length of the whole sequence. Head 25 is the end of both the last
    // keyframe and the sequence and still counts; 26 is past it.
    for (const auto& h : heads) EXPECT_EQ(spans->FindActive(h.head, 25.0f), h.active) << h.head;
}

// The span playback remembers a keyframe for must only hold heads at which the look-up gives that
// keyframe, whatever the keyframes' overlaps and order.
TEST_F(KeyframeStoreTest, TheSpanOverWhichAKeyframeStaysActive) {
    struct Frame {
        float at, length;
        bool stretch;
    };
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // The spans expected in the table start at 0 or later, so -1 cannot be confused with a real
    // start.
    constexpr float kNone = -1.0f;  // no span
    struct Case {
        const char* what;
        std::vector<Frame> frames;                   // in the store's order
        std::vector<std::pair<float, float>> spans;  // per keyframe; kNone for none
    };
    // Where keyframes overlap, the earlier one wins the look-up, and a span is kept only where the
    // answer is certain. With lengths 8 at 0 and 10 at 5, the first span is cut at 5, where the
    // second begins, and the second starts at 8, where the first ends, and runs to 15. If the
    // first lasts to 15 it hides the later two completely, so they get none.
    const Case cases[] = {
        {"apart, the middle one stretched",
         {{0, 5, false}, {10, 1, true}, {20, 5, false}},
         {{0, 5}, {10, 20}, {20, 25}}},
        {"the last one stretched", {{0, 1, false}, {4, 1, true}}, {{0, 1}, {4, FLT_MAX}}},
        {"a long first keyframe over the next two",
         {{0, 15, false}, {5, 2, false}, {10, 2, false}},
         {{0, 5}, {kNone, kNone}, {kNone, kNone}}},
        {"a long first keyframe over part of the next", {{0, 8, false}, {5, 10, false}}, {{0, 5}, {8, 15}}},
        {"out of order (a script's list)",
         {{10, 5, false}, {0, 5, false}, {20, 5, false}},
         {{kNone, kNone}, {kNone, kNone}, {20, 25}}},
        {"a NaN length", {{0, kNaN, false}, {10, 5, false}}, {{kNone, kNone}, {kNone, kNone}}},
        {"a NaN frame after", {{0, 5, false}, {kNaN, 5, false}}, {{kNone, kNone}, {kNone, kNone}}},
        {"a negative length before", {{0, -3, false}, {10, 5, false}}, {{kNone, kNone}, {10, 15}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* store = new IKeyframeStore();
        std::vector<CKeyframe*> keyframes;
        for (const Frame& f : c.frames) {
            auto* keyframe = new CKeyframe();
            keyframe->m_frame = f.at;
            keyframe->m_length = f.length;
            keyframe->m_stretch = f.stretch;
            keyframes.push_back(keyframe);
        }
        // Replacing the list keeps the order given here. Adding one by one would sort the
        // keyframes and lose the out-of-order case.
        store->ReplaceKeyframes(keyframes);
        for (int32_t active = 0; active < store->getKeyframeCount(); ++active) {
            SCOPED_TRACE(active);
            float from = 0, to = 0;
            bool spanned = store->ActiveSpan(active, from, to);
            auto [wantFrom, wantTo] = c.spans[static_cast<size_t>(active)];
            EXPECT_EQ(spanned, wantFrom != kNone);
            if (!spanned) continue;
            EXPECT_EQ(from, wantFrom);
            EXPECT_EQ(to, wantTo);
            // A span includes its start and excludes its end. The check goes one way only: heads
            // outside the span may still find this keyframe, since a span may be narrower than its
            // real activity. Steps of 0.25 are exact in a float, so the heads land precisely on
            // the boundaries.
            for (float head = -2; head < 40; head += 0.25f) {
                if (from <= head && head < to) {
                    EXPECT_EQ(store->FindActive(head, 25.0f), active) << head;
                }
            }
        }
    }
    // A store too long to scan keeps no span.
    std::vector<float> many;
    // The inclusive bound makes one keyframe more than the limit.
    for (int32_t i = 0; i <= IKeyframeStore::kMostKeyframesForSpan; ++i)
        many.push_back(static_cast<float>(i));
    float from = 0, to = 0;
    EXPECT_FALSE(Store(many)->ActiveSpan(0, from, to));
    // A small store still gets a span for its last keyframe, which shows that the refusal above
    // comes from the number of keyframes.
    EXPECT_TRUE(Store({0, 1})->ActiveSpan(1, from, to));
}

}  // namespace
}  // namespace keyframe_store_test
