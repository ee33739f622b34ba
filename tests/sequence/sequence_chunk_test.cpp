// The sequence chunk read back: records with their playback fields, broadcast messages, moments,
// tracks of every kind with their tags, curves, sub-tracks and keys; and chunks that lie about
// their counts, offsets, texts or nesting, or name one record over and over.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "runner/object/resource_index.h"
#include "runner/sequence/anim_curve.h"
#include "runner/sequence/sequence.h"
#include "runner/sequence/sequence_chunks.h"
#include "runner/sequence/track_keys.h"
#include "tests/run/game_data_fixture.h"
#include "tests/support/raw_chunk_file.h"
#include "tools/gamedata_writer/sequence_chunks.h"

namespace sequence_chunk_test {
namespace {

using namespace gamedata;

// The list is positional, so its order must match the fields of SequenceKeyframe. The fourth field
// is false for every keyframe made here.
SequenceKeyframe Keyframe(float at, std::vector<SequenceKey> channels, float length = 1.0f,
                          bool stretch = false) {
    return {at, length, stretch, false, std::move(channels)};
}
// Serves the kinds whose key is little more than one number, such as a sprite, object, sequence or
// image index. Flags use it too, with the number as their value.
SequenceKey Indexed(int32_t index, int32_t channel = 0) {
    SequenceKey key;
    key.channel = channel;
    key.index = index;
    return key;
}
SequenceTrack Track(int32_t type, const char* name, std::vector<SequenceKeyframe> keyframes = {}) {
    SequenceTrack track;
    track.type = type;
    track.name = name;
    track.keyframes = std::move(keyframes);
    return track;
}

// The tracks of a list, first to last.
std::vector<CSequenceBaseTrack*> List(CSequenceBaseTrack* first) {
    // A null first track gives an empty list, so a sequence without tracks needs no special case.
    // The walk follows the sibling links alone; sub-tracks have to be listed from their parent's
    // first child.
    std::vector<CSequenceBaseTrack*> tracks;
    for (CSequenceBaseTrack* track = first; track != nullptr; track = track->m_pNext) tracks.push_back(track);
    return tracks;
}
std::string NameOf(const CSequenceBaseTrack* track) {
    // A track without a name must not reach std::string as a null pointer, so it gets a readable
    // placeholder that shows up in failure messages.
    return track != nullptr && track->m_pName != nullptr ? track->m_pName : "<none>";
}
// The first key of a track's keyframe k as its own type.
template <typename Key>
Key* KeyAt(CSequenceBaseTrack* track, int32_t k) {
    // Every step passes null on instead of following it, so a missing track, store or keyframe
    // ends up as a null key. The callers test that with ASSERT_NE before they read the fields.
    IKeyframeStore* store = track != nullptr ? track->getKeyframeStore() : nullptr;
    CKeyframe* keyframe = store != nullptr ? store->KeyframeAt(k) : nullptr;
    return keyframe != nullptr ? KeyAs<Key>(keyframe->FirstKey()) : nullptr;
}

using SequenceChunkTest = GameDataTest;

// Builds the records with the writer's own types, writes and loads them, and then compares the
// loaded objects field by field. The later checks depend on the order in which tracks are added
// here, because both the ids and the positions in the loaded lists follow from it.
TEST_F(SequenceChunkTest, RecordsComeBackWithTheirPlaybackFieldsEventsAndEveryTrackKind) {
    SequenceRecord record;
    record.name = "seqAll";
    record.loopMode = 2;
    record.playbackSpeed = 12;
    record.playbackSpeedType = 1;
    record.length = 30;
    record.xorigin = 3;
    record.yorigin = -4;
    record.volume = 0.5f;
    SequenceKey messages;
    // The middle text is missing on purpose. It has to come back as a null entry and not be
    // dropped, so that "b" stays at index 2.
    messages.messages = {"a", std::nullopt, "b"};
    // Written out of order and with values the loader must adjust: frame 29.9999 lies just short
    // of the length 30 and is moved to 30, its length of 5 becomes 0, and the keyframe at 10 comes
    // first after loading.
    record.messages = {Keyframe(29.9999f, {messages}, 5), Keyframe(10, {messages})};
    SequenceKey moment;
    moment.moment = "scr_moment";
    moment.momentCount = 3;  // two surplus names are passed over
    record.moments = {Keyframe(2, {moment})};

    // A graphic track with a real sub-track: one constant key, and one with an embedded curve.
    SequenceTrack graphic = Track(kGraphicTrack, "gSprite", {Keyframe(0, {Indexed(7)}, 10)});
    SequenceTrack position = Track(kRealTrack, "position");
    // This number comes back as the track's subType. It is the same 14 that a script gets by
    // naming a track "Position".
    position.builtinName = 14;
    position.interpolation = 1;
    SequenceKey constant, curved;
    constant.value = 5;
    curved.channel = 1;
    // The line runs from 0 at the start to 8 at the end, so its value halfway must be 4, which is
    // checked after loading.
    curved.embeddedCurve = CurveRecord{std::nullopt, {{"y", ANIMCURVE_LINEAR, 16, {{0, 0}, {1, 8}}}}};
    position.keyframes = {Keyframe(0, {constant, curved})};
    // The list takes a copy of the position track, so all its fields and keyframes must be filled
    // in before this line. Later changes to the local variable would not reach the file.
    graphic.subTracks = {position};
    // A real track linked to the position track (id 1): its keyframes go to that track's store;
    // with its tags (invisible, disabled, and one unknown kind) and a curve of its own.
    SequenceTrack linked = Track(kRealTrack, "linked");
    // Each pair is a tag's kind and its value. The first is the link and names track id 1, which
    // is the position track because ids are handed out as tracks are made: gSprite gets 0 and its
    // sub-track gets 1. A track added before these two would shift the ids and point the link
    // elsewhere.
    linked.tags = {{0, 1}, {1, 0}, {2, 0}, {77, 0}};
    linked.interpolation = 1;
    linked.curves = {CurveRecord{std::nullopt, {{"c", ANIMCURVE_LINEAR, 16, {{0, 1}, {1, 2}}}}}};
    SequenceKey later;
    later.value = 9;
    // This keyframe is written with the linked track but must land in the position track's store,
    // which then holds two keyframes while the linked track's own store stays at none.
    linked.keyframes = {Keyframe(4, {later})};
    linked.applyOnce = true;
    linked.traits = 1;
    SequenceTrack colour = Track(kColourTrack, "blend");
    SequenceKey tint;
    tint.colour = 0x80FF0010;
    // Both a colour and a curve id are given to show that the loader keeps the two side by side
    // and that the id is stored as written.
    tint.curveId = 2;
    colour.keyframes = {Keyframe(0, {tint})};
    SequenceTrack audio = Track(kAudioTrack, "aSound");
    SequenceKey voice = Indexed(3);
    voice.emitter = 4;
    voice.playbackMode = 1;
    audio.keyframes = {Keyframe(0, {voice})};
    SequenceTrack text = Track(kTextTrack, "tText");
    SequenceKey words;
    words.text = "hi";
    words.wrap = 1;
    words.alignment = 0x0102;
    words.font = 5;
    text.keyframes = {Keyframe(0, {words})};
    SequenceTrack flag =
        Track(kBoolTrack, "bFlag", {Keyframe(0, {Indexed(0x100)}), Keyframe(1, {Indexed(1)})});
    SequenceTrack string = Track(kStringTrack, "sString");
    SequenceKey value;
    value.text = "s";
    string.keyframes = {Keyframe(0, {value})};
    SequenceTrack clip = Track(kClipMaskTrack, "clip");
    // Written with the mask first and the subject second. Sub-tracks are reversed by loading just
    // like top-level tracks, so the checks expect the subject first.
    clip.subTracks = {Track(kClipMaskMaskTrack, "mask"), Track(kClipMaskSubjectTrack, "subject")};
    SequenceTrack group = Track(kGroupTrack, "group");
    group.subTracks = {Track(kSequenceTrack, "nested", {Keyframe(0, {Indexed(2)})}),
                       Track(kInstanceTrack, "iActor", {Keyframe(0, {Indexed(9)})}),
                       Track(kSpriteFramesTrack, "frames", {Keyframe(0, {Indexed(6)})}), clip};
    // The order here decides the indexes used below: the list comes out reversed, so group is
    // tracks[0] and gSprite is tracks[7].
    record.tracks = {graphic, linked, colour, audio, text, flag, string, group};

    // The second record ends at a track of no known kind: what follows it is not read.
    SequenceRecord cut;
    SequenceTrack unknown = Track(kGroupTrack, "unknown");
    // The type name is replaced while the rest of the track stays that of an ordinary group, so
    // the name alone makes the loader stop.
    unknown.typeName = "GMNoSuchTrack";
    // The names tell where each track would stand in the reversed list. The one called "after" is
    // written first and is the one that survives; the one called "before" follows the unknown
    // track and is lost.
    cut.tracks = {Track(kGraphicTrack, "after"), unknown, Track(kGraphicTrack, "before")};
    // The moments are read after the tracks, so this keyframe must be lost as well. Without it,
    // the zero count checked at the end of the test would prove nothing.
    cut.moments = {Keyframe(0, {moment})};

    GameDataWriter writer;
    // The missing middle record takes up a slot, which keeps the ids equal to the positions in the
    // file: the full record is 0, the empty slot 1 and the cut one 2.
    WriteSeqn(writer, {record, std::nullopt, cut});
    LoadOutcome outcome = Load(writer.Finish());
    ASSERT_TRUE(outcome.loadPass) << outcome.error;

    ASSERT_EQ(g_SequenceManager.SequenceCount(), 3);
    EXPECT_EQ(Sequence_Find("seqAll"), 0);
    CSequence* all = g_SequenceManager.GetSequenceFromID(0);
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->m_fromGameData);
    EXPECT_EQ(all->m_id, 0);
    EXPECT_EQ(all->m_playbackMode, 2);
    EXPECT_FLOAT_EQ(all->m_playbackSpeed, 12);
    EXPECT_EQ(all->m_playbackSpeedType, 1);
    EXPECT_FLOAT_EQ(all->m_length, 30);
    EXPECT_FLOAT_EQ(all->m_xorigin, 3);
    EXPECT_FLOAT_EQ(all->m_yorigin, -4);
    EXPECT_FLOAT_EQ(all->m_volume, 0.5f);
    CSequence* empty = g_SequenceManager.GetSequenceFromID(1);
    ASSERT_NE(empty, nullptr) << "an empty slot still makes a sequence";
    EXPECT_EQ(empty->m_pName, nullptr);
    EXPECT_EQ(empty->m_pFirstTrack, nullptr);

    // Broadcasts: sorted, the one just before the end moved onto it, no length; texts kept in
    // order, a missing one as null.
    IKeyframeStore* broadcasts = all->m_pMessageEventKeyframes;
    // The count is asserted before any keyframe is fetched by index, since the lines below use the
    // results without a null check.
    ASSERT_EQ(broadcasts->getKeyframeCount(), 2);
    EXPECT_FLOAT_EQ(broadcasts->KeyframeAt(0)->m_frame, 10);
    EXPECT_FLOAT_EQ(broadcasts->KeyframeAt(1)->m_frame, 30);
    EXPECT_FLOAT_EQ(broadcasts->KeyframeAt(1)->m_length, 0);
    auto* heard = KeyAs<CMessageEventKey>(broadcasts->KeyframeAt(1)->FirstKey());
    ASSERT_NE(heard, nullptr);
    ASSERT_EQ(heard->m_events.size(), 3u);
    EXPECT_STREQ(heard->m_events[0], "a");
    EXPECT_EQ(heard->m_events[1], nullptr);
    EXPECT_STREQ(heard->m_events[2], "b");
    // The moment keeps its first function name until the game starts (and binds it).
    ASSERT_EQ(all->m_pMomentKeyframes->getKeyframeCount(), 1);
    auto* called = KeyAs<CMomentEventKey>(all->m_pMomentKeyframes->KeyframeAt(0)->FirstKey());
    ASSERT_NE(called, nullptr);
    EXPECT_STREQ(called->m_pFunctionName, "scr_moment");

    // Top-level tracks come out in the reverse of the file's order (each is put first).
    std::vector<CSequenceBaseTrack*> tracks = List(all->m_pFirstTrack);
    std::vector<std::string> names;
    for (CSequenceBaseTrack* track : tracks) names.push_back(NameOf(track));
    EXPECT_EQ(names, (std::vector<std::string>{"group", "sString", "bFlag", "tText", "aSound", "blend",
                                               "linked", "gSprite"}));
    // Stops here if a track is missing, because the checks that follow index the vector up to
    // tracks[7].
    ASSERT_EQ(tracks.size(), 8u);
    for (CSequenceBaseTrack* track : tracks) EXPECT_EQ(track->m_pOwnerSequence, all) << NameOf(track);

    CSequenceBaseTrack* sprite = tracks[7];
    EXPECT_EQ(sprite->m_type, eSTT_Graphic);
    EXPECT_EQ(sprite->m_id, 0) << "ids in the order the tracks are made";
    ASSERT_NE(KeyAt<CGraphicTrackKey>(sprite, 0), nullptr);
    EXPECT_EQ(KeyAt<CGraphicTrackKey>(sprite, 0)->m_spriteIndex, 7);
    EXPECT_FLOAT_EQ(sprite->getKeyframeStore()->KeyframeAt(0)->m_length, 10);
    CSequenceBaseTrack* positionTrack = sprite->m_pFirstChild;
    ASSERT_NE(positionTrack, nullptr);
    EXPECT_EQ(positionTrack->m_id, 1);
    EXPECT_EQ(positionTrack->m_pParent, sprite);
    EXPECT_EQ(positionTrack->m_subType, 14);
    // The interpolation field belongs to the parameter track class, so the base pointer has to be
    // cast. The cast is unchecked and relies on the loader having made a real track for this kind.
    EXPECT_EQ(static_cast<CSequenceParameterTrack*>(positionTrack)->m_interpolation, 1);
    // The store also holds the linked track's keyframe at 4, and the one at 0 still comes first.
    // Its two keys are looked up by channel: 0 has the constant and 1 the curve.
    CKeyframe* both = positionTrack->getKeyframeStore()->KeyframeAt(0);
    ASSERT_NE(both, nullptr);
    auto* five = KeyAs<CRealTrackKey>(both->KeyOf(0));
    auto* ramp = KeyAs<CRealTrackKey>(both->KeyOf(1));
    ASSERT_NE(five, nullptr);
    ASSERT_NE(ramp, nullptr);
    EXPECT_FLOAT_EQ(five->m_value, 5);
    // A constant key must resolve to no curve at all, or its value of 5 would not be the one that
    // counts.
    EXPECT_EQ(five->m_curve.Curve(), nullptr);
    ASSERT_NE(ramp->m_curve.held, nullptr) << "the embedded curve belongs to its key";
    // An embedded curve has no place among the registered curves, which its id of -1 shows. The
    // curve carried by the linked track differs: it gets an id that AnimCurve_Exists knows.
    EXPECT_EQ(ramp->m_curve.held->m_id, -1);
    ASSERT_EQ(ramp->m_curve.held->m_channels.size(), 1u);
    EXPECT_FLOAT_EQ(ramp->m_curve.held->m_channels[0]->Evaluate(0.5f), 4);

    CSequenceBaseTrack* link = tracks[6];
    // The tag held just an id. The link has to resolve to the very track object that hangs below
    // the sprite, not to a copy.
    EXPECT_EQ(link->getLinkedTrack(), positionTrack);
    EXPECT_EQ(link->getKeyframeStore()->getKeyframeCount(), 0) << "its keyframes went to the linked store";
    EXPECT_EQ(positionTrack->getKeyframeStore()->getKeyframeCount(), 2);
    EXPECT_EQ(static_cast<CSequenceParameterTrack*>(link)->m_interpolation, 1);
    EXPECT_FALSE(link->visible());
    EXPECT_FALSE(link->enabled());
    EXPECT_TRUE(link->m_applyOnce);
    EXPECT_EQ(link->m_traits, 1);
    ASSERT_EQ(link->m_curves.size(), 1u);
    EXPECT_EQ(AnimCurve_Exists(link->m_curves[0]->m_id), true) << "a track's own curve is registered";

    auto* tinted = KeyAt<CColorTrackKey>(tracks[5], 0);
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->m_colour, 0x80FF0010u);
    EXPECT_EQ(tinted->m_curve.curveId, 2);
    auto* sound = KeyAt<CAudioTrackKey>(tracks[4], 0);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->m_soundIndex, 3);
    EXPECT_EQ(sound->m_emitterIndex, 4);
    EXPECT_EQ(sound->m_playbackMode, 1);
    auto* label = KeyAt<CTextTrackKey>(tracks[3], 0);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->m_pText, "hi");
    EXPECT_TRUE(label->m_wrap);
    // The alignment is compared as the one packed number that was written, without splitting it
    // into its horizontal and vertical parts.
    EXPECT_EQ(label->m_alignment, 0x0102);
    EXPECT_EQ(label->m_fontIndex, 5);
    ASSERT_NE(KeyAt<CBoolTrackKey>(tracks[2], 1), nullptr);
    EXPECT_FALSE(KeyAt<CBoolTrackKey>(tracks[2], 0)->m_value) << "only the low byte counts";
    EXPECT_TRUE(KeyAt<CBoolTrackKey>(tracks[2], 1)->m_value);
    ASSERT_NE(KeyAt<CStringTrackKey>(tracks[1], 0), nullptr);
    EXPECT_STREQ(KeyAt<CStringTrackKey>(tracks[1], 0)->m_pValue, "s");

    // The group was written as nested, iActor, frames, clip, so the clip mask is now children[0]
    // and the nested sequence children[3].
    std::vector<CSequenceBaseTrack*> children = List(tracks[0]->m_pFirstChild);
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0]->m_type, eSTT_ClipMask);
    // A loaded clip mask holds its mask and subject as sub-tracks, not in its two settings.
    EXPECT_EQ(static_cast<CSequenceClipMaskTrack*>(children[0])->m_pMask, nullptr);
    std::vector<int32_t> parts;
    for (CSequenceBaseTrack* part : List(children[0]->m_pFirstChild)) parts.push_back(part->m_type);
    EXPECT_EQ(parts, (std::vector<int32_t>{eSTT_ClipMask_Subject, eSTT_ClipMask_Mask}));
    ASSERT_NE(KeyAt<CSpriteFramesTrackKey>(children[1], 0), nullptr);
    EXPECT_EQ(KeyAt<CSpriteFramesTrackKey>(children[1], 0)->m_imageIndex, 6);
    ASSERT_NE(KeyAt<CInstanceTrackKey>(children[2], 0), nullptr);
    EXPECT_EQ(KeyAt<CInstanceTrackKey>(children[2], 0)->m_objectIndex, 9);
    ASSERT_NE(KeyAt<CSequenceTrackKey>(children[3], 0), nullptr);
    EXPECT_EQ(KeyAt<CSequenceTrackKey>(children[3], 0)->m_sequenceId, 2);

    CSequence* cutShort = g_SequenceManager.GetSequenceFromID(2);
    ASSERT_NE(cutShort, nullptr);
    std::vector<std::string> kept;
    // The first track is already linked into the sequence when the reader meets the unknown one,
    // and it is kept. Stopping early does not make the load fail, as the loadPass check above
    // shows.
    for (CSequenceBaseTrack* track : List(cutShort->m_pFirstTrack)) kept.push_back(NameOf(track));
    EXPECT_EQ(kept, (std::vector<std::string>{"after"})) << "the record stops at the unknown kind";
    EXPECT_EQ(cutShort->m_pMomentKeyframes->getKeyframeCount(), 0);
}

// Timelines, sequences and curves are found by name among the other assets, in the kinds' order.
TEST_F(SequenceChunkTest, TheAssetLookUpFindsTimelinesSequencesAndCurves) {
    GameDataWriter writer;
    // The first timeline is there to give tlWalk the index 1, so that a lookup that merely
    // returned 0 would not pass.
    WriteTmln(writer, {TimelineRecord{"tlShared", {}}, TimelineRecord{"tlWalk", {}}});
    // The name seqShared is used for a curve and for a sequence, both at index 1. The index alone
    // could not show which one was found, so the test compares the type too.
    WriteAcrv(writer, {CurveRecord{"acEase", {}}, CurveRecord{"seqShared", {}}});
    SequenceRecord walk, shared;
    walk.name = "seqWalk";
    shared.name = "seqShared";
    WriteSeqn(writer, {walk, shared});
    ASSERT_TRUE(Load(writer.Finish()).loadPass);
    const struct {
        const char* name;
        int index;
        int type;
    } cases[] = {
        {"tlWalk", 1, ASSET_TIMELINE},  {"seqWalk", 0, ASSET_SEQUENCE},
        {"acEase", 0, ASSET_ANIMCURVE}, {"seqShared", 1, ASSET_SEQUENCE},  // sequences come before curves
        {"seqwalk", -1, ASSET_NONE},
    };
    for (const auto& c : cases) {
        // Reset for every name, so that a type left over from the previous lookup cannot pass as a
        // result. For "seqwalk", which differs from a real name only in case, the index must be -1
        // and the type must be ASSET_NONE.
        int type = ASSET_NONE;
        EXPECT_EQ(ResourceGetTypeIndex(c.name, &type), c.index) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        // Names that were found are also looked up the other way, from index and type back to the
        // name. A miss has no index to go back from.
        if (c.index >= 0) {
            EXPECT_STREQ(ResourceGetName(c.index, c.type), c.name);
        }
    }
    // Two sequences are loaded, so 2 is the first index past the end. This index, a negative one
    // and one far beyond the list must each give null.
    EXPECT_EQ(ResourceGetName(2, ASSET_SEQUENCE), nullptr);
    EXPECT_EQ(ResourceGetName(-1, ASSET_ANIMCURVE), nullptr);
    EXPECT_EQ(ResourceGetName(5, ASSET_TIMELINE), nullptr);
}

TEST_F(SequenceChunkTest, LyingChunksEndTheLoadNamingTheChunk) {
    // Makes a file whose SEQN payload is exactly these words, for counts and offsets that the
    // regular writer would not produce.
    auto raw = [](const std::vector<uint32_t>& words) { return RawChunkFile("SEQN", words); };
    // Goes through the regular writer, so the file is well formed and the load has to fail because
    // of what the record contains.
    auto written = [](const SequenceRecord& record) {
        GameDataWriter writer;
        WriteSeqn(writer, {record});
        return writer.Finish();
    };
    // Tracks inside tracks, deeper than a reader follows.
    SequenceRecord deep;
    SequenceTrack innermost = Track(kGroupTrack, "deep");
    // Each turn wraps the chain so far in one more group. With the innermost track that makes two
    // more levels than kMostLoadedTrackDepth, so the chain is too deep whether or not the limit
    // counts the outermost level.
    for (int32_t i = 0; i < kMostLoadedTrackDepth + 1; ++i) {
        SequenceTrack outer = Track(kGroupTrack, "deep");
        outer.subTracks = {innermost};
        innermost = outer;
    }
    deep.tracks = {innermost};
    // Thousands of slots naming one record of a few hundred bytes.
    SequenceRecord busy;
    SequenceKey words;
    words.messages = {"one", "two", "three"};
    // Forty keyframes with three texts each keep the record small in the file but costly to load
    // thousands of times. Repeated records therefore have to be refused even though every single
    // offset is valid.
    for (int32_t i = 0; i < 40; ++i) busy.messages.push_back(Keyframe(static_cast<float>(i), {words}));
    GameDataWriter aliased;
    Blob& chunk = aliased.Chunk("SEQN");
    // Built by hand because the slots must share one record. The chunk starts with a zero word and
    // the count, as the raw cases below do, followed by the offsets.
    chunk.U32(0);
    constexpr int32_t kSlots = 4000;
    chunk.S32(kSlots);
    std::vector<uint32_t> slots;
    // The record's position is not known yet, so each slot is written with an empty reference and
    // its place remembered. Once the record's start has been taken, the loop below points all the
    // slots at it.
    for (int32_t i = 0; i < kSlots; ++i) slots.push_back(chunk.RefTo(Ref{}));
    Ref record = chunk.Here();
    WriteSequenceRecord(aliased, chunk, busy);
    for (uint32_t slot : slots) chunk.SetRef(slot, record);

    // The payload lands at file offset 16: its words are at 16, 20, 24 and so on.
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        const char* message;  // a part of the message, or null
    };
    // In the raw cases the words are a zero, the count and one offset. The offset 28 points just
    // past itself, as the third word sits at 24. Eight words from the name to the volume follow,
    // then the broadcast keyframe count at 60 and the track count at 64. That is where 100000 and
    // 5000 stand, with no data behind them. Adding a field to the record would shift these
    // positions.
    const Case cases[] = {
        {"more sequences than offsets", raw({0, 5, 24}), nullptr},
        {"a record offset past the end", raw({0, 1, 0x7FFFFFF0u}), "lies outside the file"},
        {"a name outside the file", raw({0, 1, 28, 0xFFFFFFF0u, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), nullptr},
        {"more broadcast keyframes than bytes", raw({0, 1, 28, 0, 0, 0, 0, 0, 0, 0, 0, 100000}), nullptr},
        {"more tracks than bytes", raw({0, 1, 28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5000}), nullptr},
        {"tracks nested too deep", written(deep), "nested deeper than 256"},
        {"one record named again and again", aliased.Finish(), "offsets name the same data"},
    };
    for (const Case& c : cases) {
        // Puts the description of the case into every failure inside the loop, since all cases
        // share the same checks.
        SCOPED_TRACE(c.what);
        LoadOutcome outcome = Load(c.file);
        EXPECT_FALSE(outcome.loadPass);
        // Searching backwards from position 0 can match only at the very start, so the message has
        // to begin with the chunk's name and not just contain it.
        EXPECT_EQ(outcome.error.rfind("SEQN", 0), 0u) << outcome.error;
        if (c.message != nullptr) {
            EXPECT_NE(outcome.error.find(c.message), std::string::npos) << outcome.error;
        }
    }
}

}  // namespace
}  // namespace sequence_chunk_test
