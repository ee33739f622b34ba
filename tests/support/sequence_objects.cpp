/*
 * Puts sequence objects together in memory and reads or writes their properties by name. The key
 * makers return loose keys; AddKeyframe and AddRealKeyframe wrap a key in a channel map and hand
 * it to a store, and the track builders combine both steps. A key's channel must be set before it
 * is added, because the map files it under the channel it has at that moment.
 */
#include "tests/support/sequence_objects.h"

#include "runner/core/ref_string.h"
#include "runner/core/variable_registry.h"
#include "runner/object/variable_get_value.h"

namespace sequence_objects {

namespace {
KeyChannelMap* ChannelsOf(CTrackKeyBase* key) {
    auto* channels = new KeyChannelMap();
    channels->Insert(key->m_channel, key);
    return channels;
}
}  // namespace

// The store keeps the map once it accepts the keyframe; a refused map is still owned here and is
// deleted.
bool AddKeyframe(IKeyframeStore* store, float frame, float length, bool stretch, CTrackKeyBase* key) {
    KeyChannelMap* channels = ChannelsOf(key);
    if (store->AddKeyframeCommon(frame, length, stretch, false, channels)) return true;
    delete channels;
    return false;
}

bool AddRealKeyframe(IKeyframeStore* store, float frame, float length, bool stretch, CTrackKeyBase* key) {
    KeyChannelMap* channels = ChannelsOf(key);
    if (store->AddRealKeyframe(frame, length, stretch, false, channels)) return true;
    delete channels;
    return false;
}

// The result of adding is not checked, so the keys need distinct times: of two at frame 5, the
// second is refused and missing from the track.
CSequence* SpriteFramesSequence(const std::vector<FrameKey>& keys, float length) {
    auto* sequence = new CSequence();
    sequence->m_length = length;
    auto* track = new CSequenceSpriteFramesTrack();
    for (const FrameKey& key : keys) {
        auto* frame = new CSpriteFramesTrackKey();
        frame->m_channel = 0;
        frame->m_imageIndex = key.image;
        AddKeyframe(track->getKeyframeStore(), key.frame, key.length, key.stretch, frame);
    }
    sequence->AddTrack(track);
    return sequence;
}

CRealTrackKey* RealKey(int32_t channel, float value, int32_t curveId) {
    auto* key = new CRealTrackKey();
    key->m_channel = channel;
    key->m_value = value;
    key->m_curve.curveId = curveId;
    return key;
}

CColorTrackKey* ColourKey(int32_t channel, uint32_t colour) {
    auto* key = new CColorTrackKey();
    key->m_channel = channel;
    key->m_colour = colour;
    return key;
}

CGraphicTrackKey* GraphicKey(int32_t sprite) {
    auto* key = new CGraphicTrackKey();
    key->m_channel = 0;
    key->m_spriteIndex = sprite;
    return key;
}

CInstanceTrackKey* InstanceKey(int32_t object) {
    auto* key = new CInstanceTrackKey();
    key->m_channel = 0;
    key->m_objectIndex = object;
    return key;
}

CSequenceTrackKey* SequenceKey(int32_t sequence) {
    auto* key = new CSequenceTrackKey();
    key->m_channel = 0;
    key->m_sequenceId = sequence;
    return key;
}

CMessageEventKey* MessageKey(const std::vector<const char*>& messages) {
    auto* key = new CMessageEventKey();
    key->m_channel = 0;
    // The key gets its own copy of each text, so the caller's strings need not outlive it.
    for (const char* message : messages) key->m_events.push_back(ZVStrDup(message));
    return key;
}

// With a null parent the track is returned unattached. As with sprite frames, a repeated frame
// time is dropped without notice.
CSequenceRealTrack* ParameterTrack(CSequenceBaseTrack* parent, const char* name,
                                   const std::vector<std::pair<float, float>>& keys, bool stretch,
                                   int32_t channel) {
    auto* track = new CSequenceRealTrack();
    track->m_pName = ZVStrDup(name);
    // Must follow the name, from which the built-in number is worked out.
    track->AssignBuiltinTrackName();
    for (const auto& [frame, value] : keys)
        AddRealKeyframe(track->getKeyframeStore(), frame, 1.0f, stretch, RealKey(channel, value));
    if (parent != nullptr) parent->AddTrack(track);
    return track;
}

ZVRValue Get(ZVObjectBase* object, const char* name, int32_t index) {
    ZVRValue value;
    Variable_GetValue_Direct(object, Code_Variable_FindAlloc_Slot_From_Name(nullptr, name), index, &value,
                             false, false);
    return value;
}

void Set(ZVObjectBase* object, const char* name, const RValue& value, int32_t index) {
    // The setter takes a pointer to a value it may change, so it is given a copy and the caller's
    // constant stays untouched.
    RValue copy = value;
    Variable_SetValue_Direct(object, Code_Variable_FindAlloc_Slot_From_Name(nullptr, name), index, &copy);
}

// A value that is not an array gives an empty list, just as an empty array does. Elements are read
// as reals without checking their kind, so the array must hold only those.
std::vector<double> Numbers(const RValue& array) {
    std::vector<double> numbers;
    if (array.Kind() != VALUE_ARRAY || array.pRefArray == nullptr) return numbers;
    for (int32_t i = 0; i < array.pRefArray->length; ++i) numbers.push_back(array.pRefArray->m_Array[i].val);
    return numbers;
}

// An element that is not a struct becomes null instead of being skipped, which keeps positions
// aligned: struct, 5, struct gives pointer, null, pointer.
std::vector<ZVObjectBase*> Objects(const RValue& array) {
    std::vector<ZVObjectBase*> objects;
    if (array.Kind() != VALUE_ARRAY || array.pRefArray == nullptr) return objects;
    for (int32_t i = 0; i < array.pRefArray->length; ++i) {
        const RValue& element = array.pRefArray->m_Array[i];
        objects.push_back(element.Kind() == VALUE_STRUCT ? element.pObj : nullptr);
    }
    return objects;
}

}  // namespace sequence_objects
