// Keyframe stores: the keyframes of a track (or of a sequence's broadcast messages and moments),
// sorted by time with no two at the same frame, each holding one key per channel. The stores
// answer the look-ups of playback and events: the keyframe ranges the head passed over in one
// step (two ranges when it wrapped or bounced) and the keyframes around a time.
//
// The behaviour is one for every key type: one store and one keyframe class serve all of them,
// and KeyAs gives a key its own type.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/platform/hash_map.h"
#include "runner/sequence/sequence_base.h"

class CTrackKeyBase;

// Channel number to key; owned by its keyframe, the keys are collected objects.
using KeyChannelMap = CHashMap<int, CTrackKeyBase*, 0>;

class CKeyframe : public CSequenceBaseClass {
public:
    // Time 0, length 0, neither stretched nor disabled, an empty channel map of one slot; kind 15
    // and the "SequenceKeyframe" prototype.
    CKeyframe();
    ~CKeyframe() override;
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    void UpdateDirtiness() override;

    // The key found first in the channel map (its slot order), or null.
    CTrackKeyBase* FirstKey() const;
    // The key filed under a channel, or null.
    CTrackKeyBase* KeyOf(int32_t channel) const;
    // Records every key of the map with the write barrier (for a map filled without it).
    void ResolveChannelLinkage();
    // The keyframe's own channel map becomes `channels` (the old one is deleted).
    void TakeChannels(KeyChannelMap* channels);
    // Where the keyframe ends for the look-ups (frame + length, or for a stretched keyframe the
    // next keyframe's frame; none, an infinite end, for a stretched last one).
    float End(const CKeyframe* next) const;

    float m_frame = 0.0f;
    float m_length = 0.0f;
    bool m_stretch = false;
    bool m_disabled = false;  // read by scripts only, never by playback
    KeyChannelMap* m_channels;
    // Keyframes of real tracks take their changes from the curves their keys name by id, not from
    // the keys themselves.
    bool m_curvesByIdOnly = false;
};

// The two index ranges a step passed over: pair 0 first, then pair 1; -1 where none.
struct KeyframeRanges {
    int32_t first[2] = {-1, -1};
    int32_t last[2] = {-1, -1};
};

class IKeyframeStore : public CSequenceBaseClass {
public:
    // Empty; kind 14, a plain struct of class "SequenceKeyframeStore".
    IKeyframeStore();
    ~IKeyframeStore() override = default;
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    void UpdateDirtiness() override;

    int32_t getKeyframeCount() const { return static_cast<int32_t>(m_keyframes.size()); }
    CKeyframe* KeyframeAt(int32_t i) const {
        return i >= 0 && i < getKeyframeCount() ? m_keyframes[static_cast<size_t>(i)] : nullptr;
    }

    // Inserts a keyframe at its sorted place; false (nothing changed, the caller keeping the map)
    // when a keyframe is at exactly this frame. On success the new keyframe owns `channels`.
    bool AddKeyframeCommon(float frame, float length, bool stretch, bool disabled, KeyChannelMap* channels);
    // The same for a real track: the curves its keys name by id are recorded with the barrier,
    // and its keyframe takes its changes from those curves.
    bool AddRealKeyframe(float frame, float length, bool stretch, bool disabled, KeyChannelMap* channels);

    // Up to two ranges of keyframes the head passed over between two positions in one step:
    // `mode` the playback mode (0 once, 1 loop, 2 ping-pong), `inverseAdvance` 1 over the head's
    // advance per step, `length` the sequence length, `direction` > 0 moving forward, `inclusive`
    // counts keyframes at the start and end of the timeline, `wrapped` the head wrapped or
    // bounced in this step. True when a range was found.
    bool GetKeyframeIndexRanges(int32_t mode, float inverseAdvance, float length, float fromHead,
                                float toHead, float direction, KeyframeRanges& ranges, bool inclusive,
                                bool wrapped) const;
    // One range; first and last untouched when none (a backward step lists the later keyframe
    // first).
    bool GetKeyframeIndexRange(float from, float to, int32_t& first, int32_t& last, float direction,
                               bool inclusive, float endPosition) const;
    // The keyframe containing `time` (frame <= time < its end) and the one after it; both left
    // as they were when none contains it.
    void GetKeyFramesAround(float time, CKeyframe** current, CKeyframe** next) const;
    // The keyframe active at head h (its span holds h; the last one also when h is the sequence
    // length and its span ends exactly there), or -1.
    int32_t FindActive(float head, float sequenceLength) const;
    // Heads [from, to) for which FindActive certainly gives `active`: the keyframe's span less
    // what other keyframes cover or put out of the look-up's order. False when that is empty, or
    // the store holds more than kMostKeyframesForSpan keyframes (then nothing is remembered).
    bool ActiveSpan(int32_t active, float& from, float& to) const;
    static constexpr int32_t kMostKeyframesForSpan = 32;

    // The keyframes become exactly these (in the given order, unsorted), with the barrier.
    void ReplaceKeyframes(const std::vector<CKeyframe*>& keyframes);

    std::vector<CKeyframe*> m_keyframes;
};

struct KeyframeStoreState {
    // The class's shared prototype and its set-ups on a script object.
    ZVObjectBase* sequenceKeyframePrototype = nullptr;
};
extern KeyframeStoreState g_KeyframeStore;
void JS_SequenceKeyframeObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                          RValue* args);
void JS_SequenceKeyframeStoreObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other,
                                               int argc, RValue* args);
// Gives a store made by script its own "keyframes" property.
void KeyframeStore_AddKeyframesProperty(IKeyframeStore* store);

// The "keyframes" setter on a store: the array's keyframes replace the store's.
void SetKeyframesFromValue(IKeyframeStore* store, RValue* value, int64_t index);
// The "keyframes" getter on a store.
void GetKeyframesAsValue(const IKeyframeStore* store, RValue& result, int64_t index);
