// The sequence objects as scripts see them: the properties of sequences, instances, tracks,
// keyframes, keyframe data and evaluation nodes, read and written as a script does, with their
// defaults, bounds, conversions and error texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runner/core/conversions.h"
#include "runner/sequence/sequence.h"
#include "runner/sequence/sequence_chunks.h"
#include "tests/support/recording_console.h"
#include "tests/support/sequence_objects.h"
#include "tests/support/sequence_runtime.h"
#include "tests/support/test_values.h"

namespace script_objects_test {
namespace {

using namespace sequence_objects;
using test_values::Array;
using test_values::Num;
using test_values::Str;
using test_values::StructOf;

// The helpers are static and go through the support functions Get and CaptureScriptError, so a
// test compares plain numbers and strings instead of script values. Objects in these tests are
// built directly or taken from g_SequenceManager; no game data is loaded.
class SequenceScriptObjectsTest : public SequenceRuntimeTest {
protected:
    // Leaving the index out passes ARRAY_INDEX_NO_INDEX, which asks for the whole property. A
    // given index asks for one element, so Number(node, "matrix", 4) reads the fifth entry of the
    // matrix. The result goes through REAL_RValue_Ex, which lets flags, integers and reals be
    // compared as one type.
    static double Number(ZVObjectBase* object, const char* name, int32_t index = ARRAY_INDEX_NO_INDEX) {
        ZVRValue value = Get(object, name, index);
        return REAL_RValue_Ex(&value);
    }
    static std::string Text(ZVObjectBase* object, const char* name) {
        return test_values::TextOf(Get(object, name));
    }
    // Gives the text of the script error the code raises, or "<no error>" when it raises none,
    // which the linked track check relies on. The texts are compared whole, so a change of wording
    // or of case in the runner breaks these tests.
    static std::string Error(const std::function<void()>& code) { return CaptureScriptError(code); }
};

TEST_F(SequenceScriptObjectsTest, FreshObjectsReadTheirDefaults) {
    CSequence* sequence = g_SequenceManager.GetNewSequence();
    EXPECT_STREQ(sequence->m_className, "Sequence");
    EXPECT_STREQ(sequence->m_pPrototype->m_className, "SequencePrototype");
    const struct {
        const char* name;
        double value;
    } numbers[] = {{"loopmode", 0},       {"playbackSpeed", 30}, {"playbackSpeedType", 0},
                   {"length", 0},         {"xorigin", 0},        {"yorigin", 0},
                   {"volume", 1},         {"event_create", -1},  {"event_broadcast_message", -1},
                   {"event_step_end", -1}};
    // The property name is streamed into the failure message because the loop would otherwise not
    // tell which row failed.
    for (const auto& n : numbers) EXPECT_EQ(Number(sequence, n.name), n.value) << n.name;
    EXPECT_TRUE(Objects(Get(sequence, "tracks")).empty());

    CSequenceInstance* instance = g_SequenceManager.GetNewInstance();
    const struct {
        const char* name;
        double value;
    } instanceNumbers[] = {{"sequence", -1}, {"headPosition", 0}, {"headDirection", 1}, {"speedScale", 1},
                           {"volume", 1},    {"paused", 0},       {"finished", 0},      {"elementID", -1}};
    for (const auto& n : instanceNumbers) EXPECT_EQ(Number(instance, n.name), n.value) << n.name;

    auto* keyframe = new CKeyframe();
    EXPECT_EQ(Number(keyframe, "frame"), 0);
    EXPECT_EQ(Number(keyframe, "stretch"), 0);
    EXPECT_TRUE(Objects(Get(keyframe, "channels")).empty());

    // Every kind of keyframe data.
    const struct {
        // Each row makes an object of its own, so no row sees what another did, and a type with
        // several properties appears on several rows.
        ZVObjectBase* key;
        const char* name;
        double value;
    } keys[] = {
        {new CGraphicTrackKey(), "spriteIndex", -1},
        {new CInstanceTrackKey(), "objectIndex", -1},
        {new CSequenceTrackKey(), "sequence", -1},
        {new CAudioTrackKey(), "soundIndex", -1},
        {new CAudioTrackKey(), "emitterIndex", -1},
        {new CAudioTrackKey(), "playbackMode", 0},
        {new CTextTrackKey(), "wrap", 0},
        {new CTextTrackKey(), "alignmentV", 0},
        {new CTextTrackKey(), "alignmentH", 0},
        {new CTextTrackKey(), "fontIndex", -1},
        {new CSpriteFramesTrackKey(), "imageIndex", 0},
        {new CBoolTrackKey(), "value", 0},
        {new CRealTrackKey(), "curve", -1},
        {new CRealTrackKey(), "value", 0},
        {new CColorTrackKey(), "curve", -1},
        {new CMomentEventKey(), "event", -1},
        {new CMomentEventKey(), "channel", -1},
    };
    for (const auto& k : keys)
        EXPECT_EQ(Number(k.key, k.name), k.value) << k.key->m_className << "." << k.name;
    EXPECT_EQ(Text(new CTextTrackKey(), "text"), "");
    EXPECT_EQ(Text(new CStringTrackKey(), "value"), "");
    // A new colour key reads as four ones. The array starts with alpha and then red, so the
    // default is full alpha with full colour.
    EXPECT_EQ(Numbers(Get(new CColorTrackKey(), "color")), (std::vector<double>{1, 1, 1, 1}));
    EXPECT_TRUE(Numbers(Get(new CMessageEventKey(), "events")).empty());
}

TEST_F(SequenceScriptObjectsTest, SequenceAndInstanceSettersKeepTheirBounds) {
    CSequence* sequence = g_SequenceManager.GetNewSequence();
    ConsoleCapture console;
    // The two values lie on either side of the allowed range. Both are refused and the default 0
    // stays. The message prints the value as a real, hence 3.000000 for the 3 that was passed.
    Set(sequence, "loopmode", Num(3));
    Set(sequence, "loopmode", Num(-1));
    EXPECT_EQ(Number(sequence, "loopmode"), 0);
    EXPECT_NE(console.console.text.find(
                  "Trying to set loopmode property of sequence to out-of-bounds value 3.000000\n"),
              std::string::npos);
    Set(sequence, "playbackSpeedType", Num(1));
    EXPECT_EQ(Number(sequence, "playbackSpeedType"), 1);
    Set(sequence, "length", Num(-4));
    EXPECT_EQ(Number(sequence, "length"), 0);
    // This length is needed further down: the instance that plays the sequence has its head
    // position limited to 40.
    Set(sequence, "length", Num(40));
    // The volume starts at 1, so reading 0 afterwards shows that a negative volume is clamped and
    // not refused.
    Set(sequence, "volume", Num(-1));
    EXPECT_EQ(Number(sequence, "volume"), 0);
    Set(sequence, "name", Str("seqWalk"));
    EXPECT_EQ(Text(sequence, "name"), "seqWalk");
    // Passing index 0 is enough to raise the error, although 0 would be a valid index into any
    // list with entries. The keyframe store behind messageEventKeyframes is refused in the same
    // way, since it is an object and not an array.
    EXPECT_EQ(Error([&] { Get(sequence, "length", 0); }), "trying to index a property which is not an array");
    EXPECT_EQ(Error([&] { Get(sequence, "messageEventKeyframes", 0); }),
              "trying to index a property which is not an array");

    CSequenceInstance* instance = g_SequenceManager.GetNewInstance();
    // The property takes the sequence object itself here and a number below. Reading it gives the
    // object back, while the instance stores the sequence's id in m_sequence.
    Set(instance, "sequence", StructOf(sequence));
    EXPECT_EQ(Get(instance, "sequence").pObj, sequence);
    EXPECT_NE(console.console.text.find("setting sequence ID"), std::string::npos);
    // No sequence has the id 99. The setter reports this on the console without raising a script
    // error, and the instance goes on with the sequence it had.
    Set(instance, "sequence", Num(99));
    EXPECT_NE(console.console.text.find("sequence property - specified sequence does not exist\n"),
              std::string::npos);
    EXPECT_EQ(instance->m_sequence, sequence->m_id) << "kept";
    // With the length at 40, -5 is raised to 0, 55 is lowered to 40 and 12.5 passes unchanged. The
    // last head position has to follow the head each time, so that a jump made by a script leaves
    // no distance between the two.
    const struct { double given, head; } heads[] = {{-5, 0}, {55, 40}, {12.5, 12.5}};
    for (const auto& h : heads) {
        Set(instance, "headPosition", Num(h.given));
        EXPECT_EQ(instance->m_headPosition, h.head) << h.given;
        EXPECT_EQ(instance->m_lastHeadPosition, h.head) << h.given;
    }
    // The size of the number is dropped and the direction is stored as 1 or -1: 0.5 gives 1 and -3
    // gives -1. The 0 comes after the -3 and must end at -1, never at a direction of 0.
    const struct { double given, direction; } directions[] = {{0.5, 1}, {-3, -1}, {0, -1}};
    for (const auto& d : directions) {
        Set(instance, "headDirection", Num(d.given));
        EXPECT_EQ(instance->m_headDirection, d.direction) << d.given;
    }
    EXPECT_EQ(Error([&] { Set(instance, "paused", Num(1)); }), "Unable to set property");
}

TEST_F(SequenceScriptObjectsTest, TrackListsKeepTheirOrders) {
    CSequence* sequence = g_SequenceManager.GetNewSequence();
    auto* parent = new CSequenceGroupTrack();
    auto* a = new CSequenceGraphicTrack();
    auto* b = new CSequenceGraphicTrack();
    auto* c = new CSequenceGraphicTrack();
    // The same array goes to a track and then to a sequence, which shows that the two setters
    // order it differently: a parent track keeps a, b, c while a sequence turns it into c, b, a.
    ZVRValue list = Array({StructOf(a), StructOf(b), StructOf(c)});
    Set(parent, "tracks", list);
    EXPECT_EQ(Objects(Get(parent, "tracks")), (std::vector<ZVObjectBase*>{a, b, c}));
    EXPECT_EQ(a->m_pParent, parent);
    EXPECT_EQ(Get(parent, "tracks", 1).pObj, b);
    // Assigning the tracks to the sequence takes them out of the parent's list. Tracks are chained
    // through their own next pointer, so a track left in two lists would let a change to one list
    // corrupt the other.
    Set(sequence, "tracks", list);
    EXPECT_EQ(Objects(Get(sequence, "tracks")), (std::vector<ZVObjectBase*>{c, b, a}));
    EXPECT_TRUE(Objects(Get(parent, "tracks")).empty()) << "each track is in one list at a time";
    EXPECT_EQ(Error([&] { Get(parent, "tracks", 0); }),
              "trying to access index 0 from an array with 0 elements");
    // At this point a belongs to the sequence and moves back to the parent. The second a and the
    // parent itself are passed over without an error; linking either one would close the chain
    // into a loop, and a walk over it would not end.
    Set(parent, "tracks", Array({StructOf(a), StructOf(a), StructOf(parent)}));
    EXPECT_EQ(Objects(Get(parent, "tracks")), (std::vector<ZVObjectBase*>{a})) << "finite: one a, not itself";
    EXPECT_EQ(Error([&] { Set(parent, "tracks", list, 0); }),
              "Can't currently set an individual element of the tracks property");
    // The refusals here and above must leave the old list as it was. The last check of this test
    // confirms it, still finding a as the parent's one sub-track.
    EXPECT_EQ(Error([&] { Set(parent, "tracks", Array({Num(1)})); }),
              "Entry 0 in array passed to tracks property is not a track");
    Set(parent, "tracks", Num(5));  // not an array: nothing
    EXPECT_EQ(Objects(Get(parent, "tracks")), (std::vector<ZVObjectBase*>{a}));
}

TEST_F(SequenceScriptObjectsTest, TrackPropertiesTagsAndLinks) {
    auto* track = new CSequenceRealTrack();
    EXPECT_STREQ(track->m_className, "SequenceRealTrack");
    const struct {
        const char* name;
        double subType;
    } names[] = {{"IMAGE_ANGLE", 8}, {"frame_size", 20}, {"frameSize", 20}, {"Position", 14}, {"x", 0}};
    for (const auto& n : names) {
        Set(track, "name", Str(n.name));
        EXPECT_EQ(Number(track, "subType"), n.subType) << n.name;
    }
    EXPECT_EQ(Number(track, "visible"), 1);
    EXPECT_EQ(track->m_pTags, nullptr) << "no tag map until a tag is set";
    // A new track is already visible, so writing the same value must not create the map.
    Set(track, "visible", Num(1));
    EXPECT_EQ(track->m_pTags, nullptr);
    // The second write of 0 must reuse the tag from the first: the map still counts one entry, not
    // two.
    Set(track, "visible", Num(0));
    Set(track, "visible", Num(0));
    EXPECT_EQ(track->m_pTags->m_numUsed, 1);
    EXPECT_EQ(Number(track, "visible"), 0);
    Set(track, "enabled", Num(0));
    EXPECT_EQ(Number(track, "enabled"), 0);
    EXPECT_EQ(Get(track, "traits").Kind(), VALUE_INT32);
    ConsoleCapture console;
    // A refused interpolation is reported on the console and the track keeps 0, as loopmode does
    // on a sequence.
    Set(track, "interpolation", Num(2));
    EXPECT_EQ(Number(track, "interpolation"), 0);
    EXPECT_NE(
        console.console.text.find("Trying to set interpolation property of track to out-of-bounds value"),
        std::string::npos);

    auto* group = new CSequenceGroupTrack();
    // A group track has no keyframe store of its own, so reading its keyframes gives -1 and
    // writing them is an error until the group is linked to a track that has a store.
    EXPECT_EQ(Number(group, "keyframes"), -1);
    EXPECT_EQ(Error([&] { Set(group, "keyframes", Array({})); }), "Track data is corrupted");
    EXPECT_EQ(Number(group, "linked"), 0);
    EXPECT_EQ(Number(group, "linkedTrack"), -1);
    // The link is held as a tag with the id of the other track, not as a pointer. Reading
    // linkedTrack therefore looks the id up and hands back the track object.
    group->InsertTag(new TagLink(track->m_id));
    EXPECT_EQ(Number(group, "linked"), 1);
    EXPECT_EQ(Get(group, "linkedTrack").pObj, track);
    EXPECT_EQ(Error([&] { Set(group, "keyframes", Array({})); }), "<no error>") << "the linked track's store";

    auto* clip = new CSequenceClipMaskTrack();
    auto* mask = new CSequenceClipMask_MaskTrack();
    auto* subject = new CSequenceClipMask_SubjectTrack();
    // Each setting accepts its own kind of track, so the mask and the subject are swapped here to
    // trigger both errors. The refused mask is not kept: at the end of the test the property still
    // reads -1.
    EXPECT_EQ(Error([&] { Set(clip, "mask", StructOf(subject)); }),
              "Attempting to set mask track to an invalid value");
    EXPECT_EQ(Error([&] { Set(clip, "subject", StructOf(mask)); }),
              "Attempting to set subject track to an invalid value");
    Set(clip, "subject", StructOf(subject));
    EXPECT_EQ(Get(clip, "subject").pObj, subject);
    EXPECT_EQ(Number(clip, "mask"), -1);
}

TEST_F(SequenceScriptObjectsTest, KeyframeChannelsAndKeyframeData) {
    auto* keyframe = new CKeyframe();
    // The first argument is the channel. Channels 3, 1 and 3 go in, and what comes back is channel
    // 1 followed by the later of the two keys for channel 3.
    CRealTrackKey* second = RealKey(3, 1);
    CRealTrackKey* first = RealKey(1, 2);
    CRealTrackKey* replacing = RealKey(3, 4);
    Set(keyframe, "channels", Array({StructOf(second), StructOf(first), StructOf(replacing)}));
    EXPECT_EQ(Objects(Get(keyframe, "channels")), (std::vector<ZVObjectBase*>{first, replacing}))
        << "ascending channels; a repeated channel keeps the later data";
    EXPECT_EQ(Error([&] { Set(keyframe, "channels", Array({Num(1)})); }),
              "Entry 0 in array passed to channels property is not an keyframe channel");

    auto* colour = new CColorTrackKey();
    // The array holds alpha first and then red, while the packed number has alpha in its top byte
    // and red in its lowest. An alpha of 0.5 becomes 127.5 and is cut to 127, or 0x7F, and the
    // full red becomes 0xFF, which gives 0x7F0000FF.
    Set(colour, "color", Array({Num(0.5), Num(1), Num(0), Num(0)}));
    EXPECT_EQ(colour->m_colour, 0x7F0000FFu);
    // Reading gives 127/255 instead of the 0.5 that was written, because the colour is kept in
    // whole bytes. Both spellings of the property reach the same value.
    EXPECT_EQ(Numbers(Get(colour, "colour")), (std::vector<double>{127.0f / 255.0f, 1, 0, 0}));
    EXPECT_FLOAT_EQ(Number(colour, "color", 1), 1.0f);
    // The curve id is set by hand so that the next steps can tell a refused colour from an
    // accepted one: three entries are too few and change nothing, while a plain number is accepted
    // and resets the id to -1.
    colour->m_curve.curveId = 0;
    EXPECT_EQ(Error([&] {
                  Set(colour, "color", Array({Num(1), Num(1), Num(1)}));
              }),
              "Invalid array passed to color property");
    EXPECT_EQ(colour->m_curve.curveId, 0) << "a refused colour keeps the curve";
    Set(colour, "colour", Num(0x112233));
    EXPECT_EQ(colour->m_curve.curveId, -1) << "a colour drops the curve";
    EXPECT_EQ(Error([&] { Get(colour, "color", 4); }),
              "trying to access index 4 from an array with 4 elements");
    EXPECT_EQ(Error([&] { Set(colour, "curve", Num(3)); }),
              "Invalid curve passed to curve property of keyframe channel");
    EXPECT_EQ(Error([&] { Get(new CGraphicTrackKey(), "spriteIndex", 0); }),
              "trying to index a property which is not an array");

    auto* text = new CTextTrackKey();
    // Each alignment keeps the low byte of its number: 258 is 0x102 and leaves 2, and 300 is 0x12C
    // and leaves 0x2C, which is 44. The horizontal one is read after the vertical one is set, so
    // the two must not overwrite each other.
    Set(text, "alignmentH", Num(258));
    Set(text, "alignmentV", Num(300));
    EXPECT_EQ(Number(text, "alignmentH"), 2);
    EXPECT_EQ(Number(text, "alignmentV"), 44);
    // The flag is not a plain test against zero: 0.4 still counts as off and 0.6 as on.
    Set(text, "wrap", Num(0.4));
    EXPECT_EQ(Number(text, "wrap"), 0);
    Set(text, "wrap", Num(0.6));
    EXPECT_EQ(Number(text, "wrap"), 1);

    auto* messages = new CMessageEventKey();
    Set(messages, "events", Array({Str("a"), Str("b")}));
    EXPECT_EQ(Error([&] { Get(messages, "events", 2); }),
              "Trying to access entry 2 in an array with 2 elements");
    // The first entry is a valid string, yet it must not be stored: the whole array is checked
    // before the old events are replaced, so a bad entry leaves both of them in place.
    EXPECT_EQ(Error([&] {
                  Set(messages, "events", Array({Str("c"), Num(1)}));
              }),
              "Entry 1 in array passed to events property is not a string");
    EXPECT_EQ(messages->m_events.size(), 2u);
    Set(messages, "events", Num(1));
    EXPECT_EQ(messages->m_events.size(), 2u) << "not an array: nothing";
    // An empty array is a real assignment and clears the list, unlike the number above, which is
    // ignored.
    Set(messages, "events", Array({}));
    EXPECT_TRUE(messages->m_events.empty());

    auto* sequenceKey = new CSequenceTrackKey();
    // An unset key reads as -1, but a script may not write that value back.
    EXPECT_EQ(Error([&] { Set(sequenceKey, "sequence", Num(-1)); }),
              "Invalid sequence passed to sequence property of keyframe channel");
}

TEST_F(SequenceScriptObjectsTest, EvaluationNodesRebuildTheirOwnMatrix) {
    auto* node = new TrackEvalNode();
    // The track must be set first, because its kind decides what some of the node's properties
    // give, as the checks at the end of this test show.
    node->m_pTrack = new CSequenceGraphicTrack();
    Set(node, "posx", Num(10));
    Set(node, "posy", Num(20));
    // The translation sits in entries 12 and 13, in the last group of four, and the rest is the
    // identity.
    std::vector<double> identityMoved = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1};
    EXPECT_EQ(Numbers(Get(node, "matrix")), identityMoved);
    // The position goes back to zero before the rotation is tested. A turn of 90 puts -1 in entry
    // 1 and 1 in entry 4; the comparison allows a small error because sines and cosines in
    // floating point are not exact.
    Set(node, "posx", Num(0));
    Set(node, "posy", Num(0));
    Set(node, "rotation", Num(90));
    EXPECT_NEAR(Number(node, "matrix", 1), -1.0, 1e-6);
    EXPECT_NEAR(Number(node, "matrix", 4), 1.0, 1e-6);
    EXPECT_EQ(Error([&] { Get(node, "matrix", 16); }),
              "trying to access index 16 from an array with 16 elements");
    std::vector<RValue> fifteen(15, Num(0));
    EXPECT_EQ(Error([&] {
                  ZVRValue array = test_values::NewArray();
                  array.pRefArray->SetLength(15);
                  Set(node, "matrix", array);
              }),
              "Invalid array passed to matrix property");
    EXPECT_EQ(Error([&] { Set(node, "matrix", Num(1), 16); }),
              "Trying to access index 16 from an array with 16 elements");
    // Writing one entry changes the stored matrix directly. The mask then holds rotation, position
    // and scale, although no scale was set above, and no other parameter.
    Set(node, "matrix", Num(3), 12);
    EXPECT_EQ(node->m_eval.matrix.m[12], 3.0f);
    EXPECT_EQ(node->m_eval.setMask,
              ParameterBit(eT_Rotation) | ParameterBit(eT_Position) | ParameterBit(eT_Scale));

    // A script's array starts with alpha, while the node stores red first and alpha last, so {0.5,
    // 1, 0, 0} is kept as {1, 0, 0, 0.5}. Reading the whole property turns the order back, but
    // reading one element does not: index 0 gives the red 1, not the alpha 0.5.
    Set(node, "colormultiply", Array({Num(0.5), Num(1), Num(0), Num(0)}));
    EXPECT_EQ(std::vector<float>(node->m_eval.colormultiply, node->m_eval.colormultiply + 4),
              (std::vector<float>{1, 0, 0, 0.5f}));
    EXPECT_EQ(Numbers(Get(node, "colourmultiply")), (std::vector<double>{0.5, 1, 0, 0}));
    EXPECT_EQ(Number(node, "colormultiply", 0), 1) << "by index: red first";
    // In a plain number the lowest byte is red, so 0xFF0000 sets blue, the third stored value. The
    // top byte is 0 and so is the alpha.
    Set(node, "coloradd", Num(0xFF0000));
    EXPECT_EQ(std::vector<float>(node->m_eval.coloradd, node->m_eval.coloradd + 4),
              (std::vector<float>{0, 0, 1, 0}));
    uint32_t mask = node->m_eval.setMask;
    Set(node, "colourmultiply", Num(0.25), 2);
    EXPECT_EQ(node->m_eval.colormultiply[2], 0.25f);
    EXPECT_EQ(node->m_eval.setMask, mask) << "an element alone leaves the marks";
    EXPECT_EQ(Error([&] { Set(node, "coloradd", Array({Num(1)})); }),
              "Invalid array passed to colorAdd property");

    EXPECT_EQ(Number(node, "instanceID"), -4) << "a graphic track's node";
    EXPECT_EQ(Number(node, "soundIndex"), -1);
    // The write is ignored without an error, so a script may set the property on a node of any
    // kind but reads -1 back from this one.
    Set(node, "frameSizeX", Num(50));
    EXPECT_EQ(Number(node, "frameSizeX"), -1) << "not a text track: nothing stored";
    EXPECT_EQ(Number(node, "parent"), -1);
    EXPECT_EQ(Get(node, "track").pObj, node->m_pTrack);
    Set(node, "xorigin", Num(8));
    EXPECT_NE(node->m_eval.evalFlags & kEvalFlagXOrigin, 0);
}

}  // namespace
}  // namespace script_objects_test
