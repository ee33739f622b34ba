// Encoders of the timed chunks: timelines ("TMLN": a count, one record offset per timeline slot,
// each record its name and moments of a step and an event record), animation curves ("ACRV": a
// skipped word, a count and the curve records: name, a skipped word, channels with their points)
// and sequences ("SEQN": a skipped word, a count and the sequence records). A sequence record is
// its name, playback fields, broadcast-message keyframes, tracks (each with tags, curves,
// sub-tracks and keyframes of its kind), event bindings and moment keyframes; a sprite built on a
// sequence carries one too (sprite_chunk.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/gamedata_writer/game_data_writer.h"

namespace gamedata {

// --- Timelines ---

struct TimelineMoment {
    int32_t step = 0;
    std::optional<int32_t> codeIndex;  // empty: event offset 0
};
struct TimelineRecord {
    std::optional<std::string> name;  // empty: name offset 0
    std::vector<TimelineMoment> moments;
};
// One slot per entry; an empty entry is an offset of 0.
void WriteTmln(GameDataWriter& writer, const std::vector<std::optional<TimelineRecord>>& timelines);

// --- Animation curves ---

struct CurvePointRecord {
    float x = 0.0f, value = 0.0f;
    float inX = 0.0f, inY = 0.0f, outX = 0.0f, outY = 0.0f;
};
struct CurveChannelRecord {
    std::optional<std::string> name;
    int32_t type = 0;  // 0 linear, 1 Catmull-Rom, 2 Bezier
    int32_t iterations = 16;
    std::vector<CurvePointRecord> points;
};
struct CurveRecord {
    std::optional<std::string> name;  // the chunk's records only; a body inside sequence data has none
    std::vector<CurveChannelRecord> channels;
};
void WriteAcrv(GameDataWriter& writer, const std::vector<std::optional<CurveRecord>>& curves);
// A curve body (a skipped word, the channel count, the channels) at the blob's end.
void WriteCurveBody(GameDataWriter& writer, Blob& blob, const CurveRecord& curve);

// --- Sequences ---

// Track type numbers, as the sequence objects know them.
enum SequenceTrackType : int32_t {
    kGraphicTrack = 1,
    kAudioTrack = 2,
    kRealTrack = 3,
    kColourTrack = 4,
    kBoolTrack = 5,
    kStringTrack = 6,
    kSequenceTrack = 7,
    kClipMaskTrack = 8,
    kClipMaskMaskTrack = 9,
    kClipMaskSubjectTrack = 10,
    kGroupTrack = 11,
    kSpriteFramesTrack = 13,
    kInstanceTrack = 14,
    kTextTrack = 17,
};

// One channel record of a keyframe: the fields its track kind writes.
struct SequenceKey {
    int32_t channel = 0;
    // Graphic: sprite; instance: object; sequence: sequence id; sprite frames: image index; bool:
    // the value word; audio: sound (then emitter and playback mode).
    int32_t index = 0;
    int32_t emitter = -1;
    int32_t playbackMode = 0;
    float value = 0.0f;    // real
    uint32_t colour = 0;   // colour: red in the low byte, alpha in the top
    int32_t curveId = -1;  // real and colour: a curve of the curve table
    std::optional<CurveRecord> embeddedCurve;
    std::optional<std::string> text;  // text and string keys
    int32_t wrap = 0;
    int32_t alignment = 0;
    int32_t font = -1;
    std::vector<std::optional<std::string>> messages;  // broadcast messages
    std::optional<std::string> moment;                 // a moment's function
    int32_t momentCount = -1;  // the count word of a moment channel; -1: 1 with a function, else 0
};
struct SequenceKeyframe {
    float key = 0.0f;
    float length = 1.0f;
    bool stretch = false;
    bool disabled = false;
    std::vector<SequenceKey> channels;
};
struct SequenceTrack {
    int32_t type = kGraphicTrack;
    std::optional<std::string> typeName;  // the stored type name; empty: "GM" and the kind's name
    std::optional<std::string> name;
    int32_t builtinName = 0;
    int32_t traits = 0;
    bool applyOnce = false;
    std::vector<std::pair<int32_t, int32_t>> tags;  // kind, and the track id a link (kind 0) names
    std::vector<CurveRecord> curves;                // owned curves ("KFAnimCurve" resources)
    std::vector<SequenceTrack> subTracks;
    int32_t interpolation = 0;  // real and colour tracks
    std::vector<SequenceKeyframe> keyframes;
};
struct SequenceRecord {
    std::optional<std::string> name;
    int32_t loopMode = 0;
    float playbackSpeed = 30.0f;
    int32_t playbackSpeedType = 0;
    float length = 60.0f;
    int32_t xorigin = 0, yorigin = 0;
    float volume = 1.0f;
    std::vector<SequenceKeyframe> messages;
    std::vector<SequenceTrack> tracks;
    std::vector<std::pair<int32_t, std::string>> bindings;  // event kind, function name
    std::vector<SequenceKeyframe> moments;
};
void WriteSeqn(GameDataWriter& writer, const std::vector<std::optional<SequenceRecord>>& sequences);
// A sequence record at the blob's end.
void WriteSequenceRecord(GameDataWriter& writer, Blob& blob, const SequenceRecord& sequence);

}  // namespace gamedata
