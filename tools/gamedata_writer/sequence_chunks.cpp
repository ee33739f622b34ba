/*
 * Serialises timelines, animation curves and sequences as counted tables of offsets followed by
 * their records, and exposes the curve and sequence bodies so that they can be embedded in other
 * data. A sequence goes out in one forward pass: playback fields, message keyframes, the track
 * tree, event bindings, then moment keyframes. Most lists are preceded by their count and carry no
 * byte length, so the order of the writes is the format. Tracks recurse into their sub-tracks, and
 * the track type selects the layout of each key.
 */
#include "tools/gamedata_writer/sequence_chunks.h"

#include "tools/gamedata_writer/object_chunk.h"

namespace gamedata {

namespace {

Ref TextOrNone(GameDataWriter& writer, const std::optional<std::string>& text) {
    return text ? writer.String(*text) : Ref{};
}

// A counted list of record offsets whose records follow: one slot each (0 for an empty entry).
template <typename T, typename Write>
void OffsetList(Blob& chunk, const std::vector<std::optional<T>>& records, Write write) {
    // The whole table is reserved before the first record because a record's position is known
    // only once the variable-length ones before it are written. With entries A, empty, B, three
    // slots go out, then A and B, and slots 0 and 2 are patched.
    std::vector<uint32_t> slots;
    for (size_t i = 0; i < records.size(); ++i) slots.push_back(chunk.RefTo(Ref{}));
    for (size_t i = 0; i < records.size(); ++i) {
        if (!records[i]) continue;
        chunk.SetRef(slots[i], chunk.Here());
        write(*records[i]);
    }
}

const char* TypeName(int32_t type) {
    switch (type) {
        case kGraphicTrack:
            return "GMGraphicTrack";
        case kAudioTrack:
            return "GMAudioTrack";
        case kRealTrack:
            return "GMRealTrack";
        case kColourTrack:
            return "GMColourTrack";
        case kBoolTrack:
            return "GMBoolTrack";
        case kStringTrack:
            return "GMStringTrack";
        case kSequenceTrack:
            return "GMSequenceTrack";
        case kClipMaskTrack:
            return "GMClipMaskTrack";
        case kClipMaskMaskTrack:
            return "GMClipMask_Mask";
        case kClipMaskSubjectTrack:
            return "GMClipMask_Subject";
        case kGroupTrack:
            return "GMGroupTrack";
        case kSpriteFramesTrack:
            return "GMSpriteFramesTrack";
        case kInstanceTrack:
            return "GMInstanceTrack";
        case kTextTrack:
            return "GMTextTrack";
        default:
            // Type numbers outside the enum land here. Type 12, for instance, is stored under this
            // name and still gets keyframes, each key in the plain index form.
            return "GMUnknownTrack";
    }
}

bool HasKeyframes(int32_t type) {
    // These four types end after their sub-tracks: Track writes neither padding nor a keyframe
    // count for them, so any keyframes held in such a track are dropped.
    return type != kClipMaskTrack && type != kClipMaskMaskTrack && type != kClipMaskSubjectTrack &&
           type != kGroupTrack;
}

void KeyframeHeader(Blob& blob, const SequenceKeyframe& keyframe) {
    blob.F32(keyframe.key);
    blob.F32(keyframe.length);
    blob.S32(keyframe.stretch ? 1 : 0);
    blob.S32(keyframe.disabled ? 1 : 0);
    // The count closes the header, so the caller must follow it with exactly this many channel
    // records.
    blob.S32(static_cast<int32_t>(keyframe.channels.size()));
}

// A real or colour key's curve: its flag and id, then the embedded body when it has one.
void KeyCurve(GameDataWriter& writer, Blob& blob, const SequenceKey& key) {
    blob.S32(key.embeddedCurve ? 1 : 0);
    // The id is written even when a body follows, which keeps the flag and id pair the same size
    // in both forms.
    blob.S32(key.curveId);
    if (key.embeddedCurve) WriteCurveBody(writer, blob, *key.embeddedCurve);
}

void ChannelRecord(GameDataWriter& writer, Blob& blob, int32_t type, const SequenceKey& key) {
    // The channel number leads every kind of key; what follows depends only on the track's type,
    // and the fields of SequenceKey that belong to other kinds are ignored.
    blob.S32(key.channel);
    switch (type) {
        case kAudioTrack:
            blob.S32(key.index);
            blob.S32(key.emitter);
            blob.S32(key.playbackMode);
            break;
        case kTextTrack:
            blob.RefTo(TextOrNone(writer, key.text));
            blob.S32(key.wrap);
            blob.S32(key.alignment);
            blob.S32(key.font);
            break;
        case kStringTrack:
            blob.RefTo(TextOrNone(writer, key.text));
            break;
        case kRealTrack:
            blob.F32(key.value);
            KeyCurve(writer, blob, key);
            break;
        case kColourTrack:
            blob.U32(key.colour);
            KeyCurve(writer, blob, key);
            break;
        default:
            // Graphic, bool, sequence, sprite frames and instance keys share this single word, as
            // do keys of unknown track types.
            blob.S32(key.index);
            break;
    }
}

void Track(GameDataWriter& writer, Blob& blob, const SequenceTrack& track) {
    // A given typeName replaces only the stored text. The layout of the record still follows
    // track.type, so the two have to agree for a reader that goes by the name.
    blob.RefTo(writer.String(track.typeName ? *track.typeName : TypeName(track.type)));
    blob.RefTo(TextOrNone(writer, track.name));
    blob.S32(track.builtinName);
    blob.S32(track.traits);
    blob.S32(track.applyOnce ? 1 : 0);
    // The three counts stand together ahead of the three lists, so the lists below must keep the
    // same order: tags, curves, sub-tracks.
    blob.S32(static_cast<int32_t>(track.tags.size()));
    blob.S32(static_cast<int32_t>(track.curves.size()));
    blob.S32(static_cast<int32_t>(track.subTracks.size()));
    for (const auto& [kind, linked] : track.tags) {
        blob.S32(kind);
        // Only a tag of kind 0 carries a second word. The pairs (0, 7) and (2, 7) come out as the
        // words 0, 7, 2, and the second 7 is lost.
        if (kind == 0) blob.S32(linked);
    }
    for (const CurveRecord& curve : track.curves) {
        // An owned curve starts with its resource name in place of its own name, which
        // WriteCurveBody does not write.
        blob.RefTo(writer.String("KFAnimCurve"));
        WriteCurveBody(writer, blob, curve);
    }
    // Each sub-track is written whole, its own keyframes included, before the keyframes of this
    // track begin.
    for (const SequenceTrack& sub : track.subTracks) Track(writer, blob, sub);
    if (!HasKeyframes(track.type)) return;
    blob.Align();  // the keyframes start on a 4-byte boundary of the file (blobs are placed so)
    // Real and colour tracks have one extra word ahead of the keyframe count; for other types the
    // interpolation field has no effect.
    if (track.type == kRealTrack || track.type == kColourTrack) blob.S32(track.interpolation);
    blob.S32(static_cast<int32_t>(track.keyframes.size()));
    for (const SequenceKeyframe& keyframe : track.keyframes) {
        KeyframeHeader(blob, keyframe);
        for (const SequenceKey& key : keyframe.channels) ChannelRecord(writer, blob, track.type, key);
    }
}

void MessageKeyframes(GameDataWriter& writer, Blob& blob, const std::vector<SequenceKeyframe>& keyframes) {
    blob.S32(static_cast<int32_t>(keyframes.size()));
    for (const SequenceKeyframe& keyframe : keyframes) {
        KeyframeHeader(blob, keyframe);
        for (const SequenceKey& key : keyframe.channels) {
            blob.S32(key.channel);
            // Each channel has its own message count, and a message without text still takes up a
            // null reference, so the count matches the entries.
            blob.S32(static_cast<int32_t>(key.messages.size()));
            for (const std::optional<std::string>& message : key.messages)
                blob.RefTo(TextOrNone(writer, message));
        }
    }
}

void MomentKeyframes(GameDataWriter& writer, Blob& blob, const std::vector<SequenceKeyframe>& keyframes) {
    blob.S32(static_cast<int32_t>(keyframes.size()));
    for (const SequenceKeyframe& keyframe : keyframes) {
        KeyframeHeader(blob, keyframe);
        for (const SequenceKey& key : keyframe.channels) {
            blob.S32(key.channel);
            // An explicit count wins over the presence of a function. With -1, a set moment gives
            // 1 and an unset one 0; a count of 2 repeats the same reference twice, and a count of
            // 0 leaves the function out.
            int32_t count = key.momentCount >= 0 ? key.momentCount : (key.moment ? 1 : 0);
            blob.S32(count);
            for (int32_t i = 0; i < count; ++i) blob.RefTo(TextOrNone(writer, key.moment));
        }
    }
}

}  // namespace

void WriteTmln(GameDataWriter& writer, const std::vector<std::optional<TimelineRecord>>& timelines) {
    Blob& chunk = writer.Chunk("TMLN");
    chunk.S32(static_cast<int32_t>(timelines.size()));
    OffsetList(chunk, timelines, [&](const TimelineRecord& timeline) {
        chunk.RefTo(TextOrNone(writer, timeline.name));
        chunk.S32(static_cast<int32_t>(timeline.moments.size()));
        // The step and offset pairs form one unbroken table, so the event records wait until all
        // pairs are out. This list remembers where each offset sits, in the order of the moments,
        // and starts afresh for each timeline.
        std::vector<uint32_t> events;
        for (const TimelineMoment& moment : timeline.moments) {
            chunk.S32(moment.step);
            events.push_back(chunk.RefTo(Ref{}));
        }
        for (size_t j = 0; j < timeline.moments.size(); ++j) {
            // Without a code index the offset stays 0 and no event record is placed, though the
            // step itself remains in the table.
            if (!timeline.moments[j].codeIndex) continue;
            chunk.SetRef(events[j], chunk.Here());
            WriteEventBody(chunk, timeline.moments[j].codeIndex);
        }
    });
}

void WriteCurveBody(GameDataWriter& writer, Blob& blob, const CurveRecord& curve) {
    blob.U32(0);
    // The curve's name is not written here: WriteAcrv puts it in front of the body, and curves
    // embedded in sequence data go without it.
    blob.S32(static_cast<int32_t>(curve.channels.size()));
    for (const CurveChannelRecord& channel : curve.channels) {
        blob.RefTo(TextOrNone(writer, channel.name));
        blob.S32(channel.type);
        blob.S32(channel.iterations);
        blob.S32(static_cast<int32_t>(channel.points.size()));
        for (const CurvePointRecord& point : channel.points) {
            // Each point is six floats in this fixed order, whatever the channel's type, so
            // tangents are stored for linear channels too.
            for (float value : {point.x, point.value, point.inX, point.inY, point.outX, point.outY})
                blob.F32(value);
        }
    }
}

void WriteAcrv(GameDataWriter& writer, const std::vector<std::optional<CurveRecord>>& curves) {
    Blob& chunk = writer.Chunk("ACRV");
    chunk.U32(0);
    chunk.S32(static_cast<int32_t>(curves.size()));
    OffsetList(chunk, curves, [&](const CurveRecord& curve) {
        // The name has to come before the body, because WriteCurveBody starts with the zero word
        // that follows it.
        chunk.RefTo(TextOrNone(writer, curve.name));
        WriteCurveBody(writer, chunk, curve);
    });
}

void WriteSequenceRecord(GameDataWriter& writer, Blob& blob, const SequenceRecord& sequence) {
    blob.RefTo(TextOrNone(writer, sequence.name));
    blob.S32(sequence.loopMode);
    blob.F32(sequence.playbackSpeed);
    blob.S32(sequence.playbackSpeedType);
    blob.F32(sequence.length);
    blob.S32(sequence.xorigin);
    blob.S32(sequence.yorigin);
    blob.F32(sequence.volume);
    MessageKeyframes(writer, blob, sequence.messages);
    blob.S32(static_cast<int32_t>(sequence.tracks.size()));
    for (const SequenceTrack& track : sequence.tracks) Track(writer, blob, track);
    blob.S32(static_cast<int32_t>(sequence.bindings.size()));
    // Bindings are pairs of a kind and a function name; the name is a plain string, so this
    // reference is made even for an empty text.
    for (const auto& [kind, function] : sequence.bindings) {
        blob.S32(kind);
        blob.RefTo(writer.String(function));
    }
    MomentKeyframes(writer, blob, sequence.moments);
}

void WriteSeqn(GameDataWriter& writer, const std::vector<std::optional<SequenceRecord>>& sequences) {
    Blob& chunk = writer.Chunk("SEQN");
    chunk.U32(0);
    chunk.S32(static_cast<int32_t>(sequences.size()));
    OffsetList(chunk, sequences,
               [&](const SequenceRecord& sequence) { WriteSequenceRecord(writer, chunk, sequence); });
}

}  // namespace gamedata
