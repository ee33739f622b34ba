// Test support: sequence objects built in memory (sequences, tracks, keyframes and keys), as the
// sequence loader builds them, for the tests of evaluation, playback and the script-visible
// objects. The objects are collected objects; the tests leave them to the collector.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/core/array_access.h"
#include "runner/core/zv_rvalue.h"
#include "runner/sequence/sequence.h"

namespace sequence_objects {

// One keyframe of a sprite-frames track: its time, length, stretch and the frame it shows.
struct FrameKey {
    float frame;
    float length;
    bool stretch;
    int32_t image;
};

// A sequence (not in the table) whose only track is a sprite-frames track with these keys.
CSequence* SpriteFramesSequence(const std::vector<FrameKey>& keys, float length = 30.0f);

// A keyframe of the store at a time, holding the one key under its channel; false when the store
// refused it (a keyframe at that time already).
bool AddKeyframe(IKeyframeStore* store, float frame, float length, bool stretch, CTrackKeyBase* key);
// The same for a real track's store (its curves named by id recorded).
bool AddRealKeyframe(IKeyframeStore* store, float frame, float length, bool stretch, CTrackKeyBase* key);

// Keys with their fields set.
CRealTrackKey* RealKey(int32_t channel, float value, int32_t curveId = -1);
CColorTrackKey* ColourKey(int32_t channel, uint32_t colour);
CGraphicTrackKey* GraphicKey(int32_t sprite);
CInstanceTrackKey* InstanceKey(int32_t object);
CSequenceTrackKey* SequenceKey(int32_t sequence);
CMessageEventKey* MessageKey(const std::vector<const char*>& messages);

// A real sub-track named for a parameter (its built-in number from the name), with constant
// keys of one channel at the given frames and values (each 1 frame long, or stretched).
CSequenceRealTrack* ParameterTrack(CSequenceBaseTrack* parent, const char* name,
                                   const std::vector<std::pair<float, float>>& keys, bool stretch = true,
                                   int32_t channel = 0);

// A property of an object as a script reads and writes it (with an index or without).
ZVRValue Get(ZVObjectBase* object, const char* name, int32_t index = ARRAY_INDEX_NO_INDEX);
void Set(ZVObjectBase* object, const char* name, const RValue& value, int32_t index = ARRAY_INDEX_NO_INDEX);
// The numbers of an array value, and the objects of an array of struct values.
std::vector<double> Numbers(const RValue& array);
std::vector<ZVObjectBase*> Objects(const RValue& array);

}  // namespace sequence_objects
