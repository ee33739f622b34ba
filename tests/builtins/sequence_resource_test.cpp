// The sequence and animation-curve builtins: settings clamped as they are stored, names and track
// lists, keyframes read back as maps of their type's entries, curves and channels by name and
// index, blank objects of the supported types only, and sequences and curves of the game data
// that scripts may not destroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/core/runner_state.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/sequence/anim_curve.h"
#include "runner/sequence/sequence.h"
#include "runner/sequence/sequence_track.h"
#include "runner/sequence/track_keys.h"
#include "tests/builtins/builtin_fixture.h"
#include "tests/support/scoped_value.h"
#include "tests/support/sequence_objects.h"

namespace {

using builtin_test::BuiltinTest;
using builtin_test::NumberOf;
using builtin_test::NumbersOf;
using test_values::Num;
using test_values::Str;
using test_values::TextOf;

// Fixture for tests that call the builtins by name and also build or change the objects behind
// them directly in C++. Sequences and curves live in global managers, so whatever one test
// registers has to be cleared before the next one starts.
class SequenceResourceTest : public BuiltinTest {
protected:
    void SetUp() override {
        // The base fixture is set up first and the resource functions are registered on top of it;
        // TearDown ends with the base for the same reason.
        BuiltinTest::SetUp();
        InitResourceFunctions();
    }
    void TearDown() override {
        // Maps handed out by sequence_track_get_keyframe are separate from the sequence and curve
        // managers, so cleaning those two is not relied on to release them.
        for (int32_t id : m_maps) DestroyDsMap(id);
        g_SequenceManager.Clean();
        g_AnimCurveManager.Clean();
        BuiltinTest::TearDown();
    }
    // A registered sequence made by script, as a struct value.
    ZVRValue NewSequence() { return Call("sequence_create"); }
    // Wraps a raw object pointer as a struct value, so that tracks and channels built in C++ can
    // be passed to builtins that accept either a struct or an id.
    static ZVRValue StructOf(ZVObjectBase* object) {
        ZVRValue value;
        value.pObj = object;
        value.kind = VALUE_STRUCT;
        return value;
    }
    // The number of entries of a keyframe map, with the map kept for clean-up.
    int32_t Entries(double map) {
        // The id is recorded before the lookup, so the map is destroyed in TearDown even when a
        // later check fails. A missing map gives -1, which cannot be mistaken for an empty map's
        // 0.
        m_maps.push_back(static_cast<int32_t>(map));
        const CDS_Map* data = GetDsMap(static_cast<int32_t>(map));
        return data != nullptr ? data->Size() : -1;
    }
    // Reads one numeric entry. A missing map, a missing key and a value that is not a number all
    // give -999, which no test expects; -1 would not do, because curve_index really holds it. This
    // does not record the map for clean-up, so pass each map through Entries as well.
    static double Entry(double map, const char* key) {
        const CDS_Map* data = GetDsMap(static_cast<int32_t>(map));
        ZVRValue name = Str(key);
        const MapStore* store = data != nullptr ? data->Find(&name) : nullptr;
        return store != nullptr && store->m_Value.Kind() == VALUE_NUMBER ? store->m_Value.val : -999;
    }

    // Being a member, this is constructed before SetUp runs and destroyed after TearDown, so the
    // flag is already true while the builtins are registered.
    ScopedValue<bool> m_newRuntime{g_RunnerState.newRuntime, true};
    // Ids gathered by Entries and destroyed in TearDown.
    std::vector<int32_t> m_maps;
};

TEST_F(SequenceResourceTest, SettingsAreClampedAndNamesRead) {
    ZVRValue sequence = NewSequence();
    ASSERT_EQ(sequence.kind, VALUE_STRUCT);
    // Negative lengths are stored as 0 rather than refused.
    Call("sequence_length", {sequence, Num(-5)});
    EXPECT_EQ(NumberOf(Call("sequence_get_length", {sequence})), 0);
    // The fraction is dropped, not rounded: 42.9 reads back as 42, where rounding would give 43.
    Call("sequence_length", {sequence, Num(42.9)});
    EXPECT_EQ(NumberOf(Call("sequence_get_length", {sequence})), 42);
    Call("sequence_fps", {sequence, Num(-1)});
    EXPECT_EQ(NumberOf(Call("sequence_get_fps", {sequence})), 0);
    Call("sequence_loopmode", {sequence, Num(2)});
    EXPECT_EQ(NumberOf(Call("sequence_get_loopmode", {sequence})), 2);
    EXPECT_EQ(TextOf(Call("sequence_get_name", {sequence})), "") << "no name yet";
    Call("sequence_name", {sequence, Str("seqDoor")});
    EXPECT_EQ(TextOf(Call("sequence_get_name", {sequence})), "seqDoor");
    // Comparing pointers proves that the lookup returns the registered sequence itself and not a
    // copy.
    EXPECT_EQ(Call("sequence_get", {Str("seqDoor")}).pObj, sequence.pObj) << "found by name";
    // An unknown id is answered with a quiet -1 here, while sequence_get raises an error for the
    // same id further down.
    EXPECT_EQ(NumberOf(Call("sequence_get_name", {Num(4242)})), -1);
    EXPECT_EQ(NumberOf(Call("sequence_exists", {sequence})), 1);
    EXPECT_NE(ErrorOf("sequence_exists", {Str("seqDoor")}), "<no error>")
        << "no name form: a text that is not a number is an argument error";
    EXPECT_EQ(ErrorOf("sequence_get", {Num(4242)}), "sequence_get() - specified sequence not valid");
    EXPECT_EQ(ErrorOf("sequence_length", {sequence}), "sequence_length() - wrong number of arguments");
}

TEST_F(SequenceResourceTest, TracksListTheirChildrenCurvesAndKeyframes) {
    ZVRValue sequence = NewSequence();
    auto* data = static_cast<CSequence*>(sequence.pObj);
    auto* group = new CSequenceGroupTrack();
    auto* real = new CSequenceRealTrack();
    auto* text = new CSequenceTextTrack();
    data->AddTrack(group);
    // The text track is added before the real one, yet the list below is expected as real, then
    // text: the reverse of the order of adding.
    group->AddTrack(text);
    group->AddTrack(real);
    for (int i = 0; i < 3; ++i) real->AddCurve(static_cast<CAnimCurve*>(Call("animcurve_create").pObj));
    // Only direct children are listed. The two tracks nested in the group must not show up at the
    // level of the sequence.
    EXPECT_EQ(NumbersOf(Call("sequence_get_tracks", {sequence})),
              (std::vector<double>{static_cast<double>(group->m_id)}));
    EXPECT_EQ(NumbersOf(Call("sequence_track_get_tracks", {StructOf(group)})),
              (std::vector<double>{static_cast<double>(real->m_id), static_cast<double>(text->m_id)}));
    EXPECT_EQ(NumbersOf(Call("sequence_track_get_animcurves", {StructOf(real)})).size(), 3u);
    EXPECT_EQ(NumberOf(Call("sequence_track_get_type", {Num(text->m_id)})), eSTT_Text) << "by id";
    EXPECT_EQ(NumberOf(Call("sequence_track_get_numkeyframes", {Num(-77)})), 0) << "unresolved: 0";
    EXPECT_EQ(NumberOf(Call("sequence_track_get_tracks", {Num(-77)})), 0);
    EXPECT_EQ(NumberOf(Call("sequence_track_get_name", {Num(-77)})), -1);

    // Key 2, length 3 and stretch true come back below as 2, 3 and 1. The value 0.5 is exact in
    // binary, so the float survives the trip to double and can be compared for equality.
    sequence_objects::AddRealKeyframe(real->getKeyframeStore(), 2, 3, true,
                                      sequence_objects::RealKey(0, 0.5f, -1));
    auto* words = new CTextTrackKey();
    words->m_channel = 0;
    words->m_wrap = true;
    // Both alignments share one integer, horizontal in the low byte and vertical in the byte
    // above. Here 2 | (1 << 8) is 258, which must be split again into alignmentH 2 and alignmentV
    // 1.
    words->m_alignment = 2 | (1 << 8);
    words->m_fontIndex = 4;
    sequence_objects::AddKeyframe(text->getKeyframeStore(), 0, 10, false, words);
    EXPECT_EQ(NumberOf(Call("sequence_track_get_numkeyframes", {StructOf(real)})), 1);

    double realMap = NumberOf(Call("sequence_track_get_keyframe", {StructOf(real), Num(0)}));
    double textMap = NumberOf(Call("sequence_track_get_keyframe", {StructOf(text), Num(0)}));
    // The totals catch entries added or lost that the table below does not name. These calls also
    // register both maps for TearDown.
    EXPECT_EQ(Entries(realMap), 6);
    EXPECT_EQ(Entries(textMap), 9);
    struct Expected {
        double map;
        const char* key;
        double value;
    };
    const Expected entries[] = {
        {realMap, "key", 2},        {realMap, "length", 3},       {realMap, "stretch", 1},
        {realMap, "value", 0.5},    {realMap, "curve_index", -1},  // a key without a curve
        {textMap, "wrap", 1},       {textMap, "alignmentH", 2},   {textMap, "alignmentV", 1},
        {textMap, "font_index", 4},
    };
    for (const Expected& e : entries) EXPECT_EQ(Entry(e.map, e.key), e.value) << e.key;
    // The real track has one keyframe, so index 0 is its only valid one; -1 and 1 test either side
    // of it, and the group track has no keyframe at all. The first element spells out std::pair
    // because the list's type is deduced from it; the bare braces after it could not supply one.
    for (auto [track, index] :
         {std::pair{StructOf(real), -1.0}, {StructOf(real), 1.0}, {StructOf(group), 0.0}})
        EXPECT_EQ(NumberOf(Call("sequence_track_get_keyframe", {track, Num(index)})), -1) << index;
}

TEST_F(SequenceResourceTest, ChannelsAreFoundByNameAndIndexAndEvaluated) {
    ZVRValue curve = Call("animcurve_create");
    auto* data = static_cast<CAnimCurve*>(curve.pObj);
    auto* channel = static_cast<CAnimCurveChannel*>(Call("animcurve_channel_new").pObj);
    // Five bytes hold the four letters of "fade" and the terminating zero; a longer name needs a
    // larger block.
    channel->m_pName = static_cast<char*>(malloc(5));
    strcpy(channel->m_pName, "fade");
    // The channel goes straight into the curve's list. A new curve has none, so this one gets
    // index 0, which the lookups below rely on.
    data->m_channels.push_back(channel);
    EXPECT_EQ(Call("animcurve_get_channel", {curve, Str("fade")}).pObj, channel);
    EXPECT_EQ(NumberOf(Call("animcurve_get_channel", {curve, Str("Fade")})), -1) << "names match exactly";
    EXPECT_EQ(Call("animcurve_get_channel", {Num(data->m_id), Num(0)}).pObj, channel);
    EXPECT_EQ(ErrorOf("animcurve_get_channel", {curve, Num(99)}),
              "animcurve_get_channel() - specified channel index out of range");
    EXPECT_EQ(NumberOf(Call("animcurve_get_channel", {Num(4242), Num(0)})), -1) << "an unknown id: silent";
    // A channel is a struct of the wrong kind. Unlike an unknown id, which quietly gives -1, it
    // raises an error.
    EXPECT_EQ(
        ErrorOf("animcurve_get_channel", {StructOf(channel), Num(0)}),
        "animcurve_get_channel() - invalid object specified as curve object (either null or wrong type)");
    EXPECT_EQ(NumberOf(Call("animcurve_get_channel_index", {curve, Str("fade")})), 0);
    EXPECT_EQ(NumberOf(Call("animcurve_get_channel_index", {curve, Str("none")})), -1);
    // This builtin looks up by name only, so a number is refused instead of being taken as an
    // index.
    EXPECT_EQ(ErrorOf("animcurve_get_channel_index", {curve, Num(0)}),
              "animcurve_get_channel() - second parameter must be channel name");
    EXPECT_EQ(NumberOf(Call("animcurve_channel_evaluate", {StructOf(channel), Num(0.5)})), 0) << "no points";
    EXPECT_EQ(ErrorOf("animcurve_channel_evaluate", {curve, Num(0.5)}),
              "animcurvechannel_evaluate() - first parameter is not valid animation curve channel");
    EXPECT_EQ(NumberOf(Call("animcurve_exists", {curve})), 1);
    Call("animcurve_destroy", {curve});
    EXPECT_EQ(NumberOf(Call("animcurve_exists", {curve})), 0);
}

TEST_F(SequenceResourceTest, BlankObjectsOfSupportedTypesOnly) {
    struct Case {
        const char* builtin;
        int32_t type;
        int32_t kind;  // of the object made; 0 for the error
        const char* error;
    };
    // Each builtin has its own set of accepted types, so each is tried with at least one type it
    // makes and one it refuses.
    const Case cases[] = {
        {"sequence_track_new", 13, OBJECT_KIND_SEQUENCE_TRACK, "<no error>"},
        {"sequence_track_new", 12, 0, "Unsupported track type"},
        {"sequence_keyframe_new", 17, OBJECT_KIND_KEYFRAME, "<no error>"},
        {"sequence_keyframe_new", 8, 0, "Unsupported keyframe type"},
        {"sequence_keyframedata_new", 15, OBJECT_KIND_TRACK_KEY, "<no error>"},
        {"sequence_keyframedata_new", 16, OBJECT_KIND_TRACK_KEY, "<no error>"},
        {"sequence_keyframedata_new", 11, 0, "Unsupported keyframe type"},
    };
    for (const Case& c : cases) {
        // ErrorOf already runs the builtin once. Rows that succeed run it again below to get at
        // the object, while refused rows must stop at the continue, since a second call would
        // raise the error outside ErrorOf.
        EXPECT_EQ(ErrorOf(c.builtin, {Num(c.type)}), c.error) << c.builtin << " " << c.type;
        if (c.kind == 0) continue;
        ZVRValue made = Call(c.builtin, {Num(c.type)});
        // An ASSERT, because the next line follows pObj, which is only meaningful for a struct.
        ASSERT_EQ(made.kind, VALUE_STRUCT) << c.builtin;
        EXPECT_EQ(made.pObj->m_kind, c.kind) << c.builtin;
    }
    EXPECT_EQ(ErrorOf("sequence_track_new", {}), "sequencetrack_new() - requires a type parameter");
    EXPECT_EQ(Call("animcurve_point_new").pObj->m_kind, OBJECT_KIND_ANIMCURVE_POINT);
}

TEST_F(SequenceResourceTest, SequencesAndCurvesOfTheGameDataAreKept) {
    ZVRValue sequence = NewSequence();
    auto* data = static_cast<CSequence*>(sequence.pObj);
    // The sequence was made by script; setting the flag by hand is enough to have it treated as
    // game data.
    data->m_fromGameData = true;
    EXPECT_EQ(ErrorOf("sequence_destroy", {sequence}),
              "sequence_destroy() - can't delete a sequence created in the IDE");
    EXPECT_EQ(NumberOf(Call("sequence_exists", {Num(data->m_id)})), 1) << "still there";
    // Clearing the flag on the same object shows that nothing else stood in the way of destroying
    // it.
    data->m_fromGameData = false;
    // A successful destroy also yields -1, so the result does not tell success from failure; the
    // sequence_exists call that follows does.
    EXPECT_EQ(NumberOf(Call("sequence_destroy", {sequence})), -1);
    EXPECT_EQ(NumberOf(Call("sequence_exists", {sequence})), 0);
    EXPECT_EQ(ErrorOf("sequence_destroy", {Num(4242)}), "sequence_destroy() - specified sequence not valid");

    ZVRValue curve = Call("animcurve_create");
    static_cast<CAnimCurve*>(curve.pObj)->m_fromGameData = true;
    EXPECT_EQ(ErrorOf("animcurve_destroy", {curve}),
              "animcurve_destroy() - can't delete a curve created in the IDE");
    EXPECT_EQ(NumberOf(Call("animcurve_exists", {curve})), 1);
    EXPECT_EQ(ErrorOf("animcurve_get", {Num(4242)}), "animcurve_get() - specified curve not valid");
    // A curve is a valid struct but not a sequence instance, so the first argument is refused.
    EXPECT_EQ(ErrorOf("sequence_instance_override_object", {curve, Num(0), Num(0)}),
              "sequence_instance_override_object() - specified sequence instance is not valid");
}

TEST_F(SequenceResourceTest, TheObjectsASequenceUses) {
    ZVRValue sequence = NewSequence();
    auto* track = new CSequenceInstanceTrack();
    static_cast<CSequence*>(sequence.pObj)->AddTrack(track);
    // Two keyframes, at 0 and 1, each name a different object, 7 and then 3; the builtin has to
    // gather both from the track.
    sequence_objects::AddKeyframe(track->getKeyframeStore(), 0, 1, false, sequence_objects::InstanceKey(7));
    sequence_objects::AddKeyframe(track->getKeyframeStore(), 1, 1, false, sequence_objects::InstanceKey(3));
    std::vector<double> objects = NumbersOf(Call("sequence_get_objects", {sequence}));
    // Sorted so that the test does not depend on the order in which the objects are reported.
    std::sort(objects.begin(), objects.end());
    EXPECT_EQ(objects, (std::vector<double>{3, 7}));
    EXPECT_EQ(NumberOf(Call("sequence_get_objects", {Num(4242)})), -1);
}

}  // namespace
