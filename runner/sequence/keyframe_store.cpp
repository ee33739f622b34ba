/*
 * Keeps lists of keyframes, each holding a map of track keys by channel, and works out which
 * keyframes a moving play head touches or stands in. Keyframes added one at a time go in by
 * ascending frame, and the halving searches rest on that order; a list set from script is taken as
 * it comes. Marking for the collector runs from store to keyframe to key, and change stamps climb
 * the other way, so a changed key or curve shows up in its store. Script accessors check the kind
 * of their object first. Code that stores a new reference also reports it through
 * DeterminePotentialRoot, and edits to keyframes are announced with NoteKeyframeEdit.
 */
#include "runner/sequence/keyframe_store.h"

#include <algorithm>
#include <cfloat>
#include <iterator>

#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/js_object.h"
#include "runner/core/shared_prototype.h"
#include "runner/core/write_barrier.h"
#include "runner/sequence/anim_curve.h"
#include "runner/sequence/sequence_props.h"
#include "runner/sequence/track_keys.h"

KeyframeStoreState g_KeyframeStore;

namespace {

using namespace seqprops;

// Null when the object is not of the keyframe kind; the accessors below then return without
// touching the result or the keyframe.
CKeyframe* KeyframeOf(ZVObjectBase* self) {
    return SelfAs<CKeyframe>(self, OBJECT_KIND_KEYFRAME);
}

// One body serves every float property: the member pointer picks the field at compile time. These
// properties are not arrays, so a refused index ends the call with the result unset.
template <float CKeyframe::*Field>
void GetTime(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    CKeyframe* keyframe = KeyframeOf(self);
    if (keyframe == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, keyframe->*Field);
}
// The script's number is narrowed to float before it is stored, so later comparisons of frames are
// float comparisons. Setting the frame does not move the keyframe within its store's list.
template <float CKeyframe::*Field>
void SetTime(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CKeyframe* keyframe = KeyframeOf(self);
    if (keyframe == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    keyframe->*Field = static_cast<float>(Real(args[0]));
    NoteKeyframeEdit();
}
template <bool CKeyframe::*Field>
void GetFlag(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    CKeyframe* keyframe = KeyframeOf(self);
    if (keyframe == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, keyframe->*Field ? 1.0 : 0.0);
}
template <bool CKeyframe::*Field>
void SetFlag(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CKeyframe* keyframe = KeyframeOf(self);
    if (keyframe == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    keyframe->*Field = BOOL_RValue(args[0]);
    NoteKeyframeEdit();
}

constexpr auto SequenceKeyframe_prop_GetFrame = GetTime<&CKeyframe::m_frame>;
constexpr auto SequenceKeyframe_prop_SetFrame = SetTime<&CKeyframe::m_frame>;
constexpr auto SequenceKeyframe_prop_GetLength = GetTime<&CKeyframe::m_length>;
constexpr auto SequenceKeyframe_prop_SetLength = SetTime<&CKeyframe::m_length>;
constexpr auto SequenceKeyframe_prop_GetStretch = GetFlag<&CKeyframe::m_stretch>;
constexpr auto SequenceKeyframe_prop_SetStretch = SetFlag<&CKeyframe::m_stretch>;
constexpr auto SequenceKeyframe_prop_GetDisabled = GetFlag<&CKeyframe::m_disabled>;
constexpr auto SequenceKeyframe_prop_SetDisabled = SetFlag<&CKeyframe::m_disabled>;

// The keys of the channel map in slot order.
std::vector<ZVObjectBase*> KeysInSlotOrder(const KeyChannelMap& channels) {
    std::vector<ZVObjectBase*> keys;
    for (const auto& entry : channels) keys.push_back(entry.v);
    return keys;
}

void SequenceKeyframe_prop_GetChannels(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                       RValue** args) {
    CKeyframe* keyframe = KeyframeOf(self);
    if (keyframe == nullptr) return;
    // A copy of the pointers, so the sort below leaves the map itself alone.
    std::vector<ZVObjectBase*> keys = KeysInSlotOrder(*keyframe->m_channels);
    int64_t index = GetterIndex(argc, args);
    // A single element is picked before the sort, so its index counts in slot order, while the
    // whole array comes back by channel.
    if (Indexed(index)) {
        SetObjectElement(result, keys, index);
        return;
    }
    // Ascending channel: passes swapping neighbours out of order until one swaps nothing (keys of
    // one channel keep their slot order).
    auto channelOf = [](ZVObjectBase* key) { return static_cast<CTrackKeyBase*>(key)->m_channel; };
    // Channels 2, 0, 1 become 0, 2, 1 and then 0, 1, 2 within the first pass; the second pass
    // swaps nothing and ends the loop. The strict comparison leaves equal channels in place and
    // also guarantees that the loop ends.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (size_t i = 1; i < keys.size(); ++i) {
            if (channelOf(keys[i]) < channelOf(keys[i - 1])) {
                std::swap(keys[i], keys[i - 1]);
                swapped = true;
            }
        }
    }
    SetObjectArray(result, keys);
}

void SequenceKeyframe_prop_SetChannels(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CKeyframe* keyframe = KeyframeOf(self);
    if (keyframe == nullptr) return;
    if (Indexed(SetterIndex(argc, args))) {
        ZVErrorC("Can't currently set an individual element of the channels property");
        return;
    }
    // The array is read and checked into a separate list first, so an invalid one returns with the
    // old channels still in place.
    std::vector<ZVObjectBase*> keys;
    if (!ArrayOfObjects(
            args[0], OBJECT_KIND_TRACK_KEY, "Invalid array passed to channels property",
            [](int32_t i) {
                ZVError("Entry %d in array passed to channels property is not an keyframe channel", i);
            },
            keys)) {
        return;
    }
    keyframe->m_channels->Clear();
    NoteKeyframeEdit();
    for (ZVObjectBase* key : keys) {
        // ArrayOfObjects was asked for the track key kind, which is what this downcast relies on.
        // The key's own m_channel decides where it goes in the map; its position in the array does
        // not.
        auto* trackKey = static_cast<CTrackKeyBase*>(key);
        keyframe->m_channels->Insert(trackKey->m_channel, trackKey);
        DeterminePotentialRoot(keyframe, trackKey);
    }
}

// Name, getter and setter of each script property. SetUpKeyframe takes the count from the array
// itself, so a new row needs no other change there.
const PropListEntry kKeyframeProperties[] = {
    {"frame", SequenceKeyframe_prop_GetFrame, SequenceKeyframe_prop_SetFrame},
    {"length", SequenceKeyframe_prop_GetLength, SequenceKeyframe_prop_SetLength},
    {"stretch", SequenceKeyframe_prop_GetStretch, SequenceKeyframe_prop_SetStretch},
    {"disabled", SequenceKeyframe_prop_GetDisabled, SequenceKeyframe_prop_SetDisabled},
    {"channels", SequenceKeyframe_prop_GetChannels, SequenceKeyframe_prop_SetChannels},
};

// Shared by the C++ constructor and the script-side one, so both kinds of set-up give the same
// prototype and properties.
void SetUpKeyframe(ZVObjectBase* object) {
    JS_SharedPrototypeObjectConstructor(object, &g_KeyframeStore.sequenceKeyframePrototype,
                                        "SequenceKeyframe", "SequenceKeyframePrototype", kKeyframeProperties,
                                        static_cast<int>(std::size(kKeyframeProperties)));
}

// A store becomes a plain struct of its own class.
void SetUpStore(ZVObjectBase* object) {
    // The generic constructor receives its object through the result value, so one is wrapped
    // around the existing object here.
    RValue holder;
    holder.pObj = object;
    holder.flags = 0;
    holder.kind = VALUE_STRUCT;
    JS_GenericObjectConstructor(holder, nullptr, nullptr, 0, nullptr);
    object->m_className = "SequenceKeyframeStore";
}

void SequenceKeyframeStore_prop_GetKeyframes(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                             RValue** args) {
    auto* store = SelfAs<IKeyframeStore>(self, OBJECT_KIND_KEYFRAME_STORE);
    if (store != nullptr) GetKeyframesAsValue(store, result, GetterIndex(argc, args));
}
void SequenceKeyframeStore_prop_SetKeyframes(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc,
                                             RValue** args) {
    auto* store = SelfAs<IKeyframeStore>(self, OBJECT_KIND_KEYFRAME_STORE);
    if (store != nullptr) SetKeyframesFromValue(store, args[0], SetterIndex(argc, args));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Keyframes

CKeyframe::CKeyframe() : m_channels(new KeyChannelMap()) {
    m_kind = OBJECT_KIND_KEYFRAME;
    SetUpKeyframe(this);
}

// The map belongs to the keyframe alone. The keys in it are objects of the collector, kept alive
// through Mark4GC.
CKeyframe::~CKeyframe() {
    delete m_channels;
}

// Children are marked only when the base call returns true; its false is passed straight on.
bool CKeyframe::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    for (const auto& entry : *m_channels) SequenceMarkChild(entry.v, this);
    return true;
}

// Raises the keyframe's stamp to the newest one among its children. All of them are compared with
// the stamp held on entry: from 5, with children at 7 and 9, both count as changed and the result
// is 9 in either order. With m_curvesByIdOnly set, just the curves named by the keys are asked,
// not the keys themselves.
void CKeyframe::UpdateDirtiness() {
    int32_t threshold = changeIndex;
    for (const auto& entry : *m_channels) {
        if (m_curvesByIdOnly) {
            auto* key = KeyAs<CRealTrackKey>(entry.v);
            CAnimCurve* curve = key != nullptr ? key->m_curve.Named() : nullptr;
            if (curve != nullptr && curve->IsDirty(threshold))
                changeIndex = std::max(changeIndex, curve->changeIndex);
        } else if (entry.v != nullptr && entry.v->IsDirty(threshold)) {
            changeIndex = std::max(changeIndex, entry.v->changeIndex);
        }
    }
}

// First in slot order, which need not be the lowest channel; null when the keyframe has no keys.
CTrackKeyBase* CKeyframe::FirstKey() const {
    for (const auto& entry : *m_channels) return entry.v;
    return nullptr;
}

CTrackKeyBase* CKeyframe::KeyOf(int32_t channel) const {
    const KeyChannelMap::Element* element = m_channels->FindElement(channel);
    return element != nullptr ? element->v : nullptr;
}

void CKeyframe::ResolveChannelLinkage() {
    for (const auto& entry : *m_channels) DeterminePotentialRoot(this, entry.v);
}

// Takes ownership of the map and deletes the previous one. The argument must be neither null nor
// the map already held: the first would be dereferenced by ResolveChannelLinkage, the second would
// be used after its deletion.
void CKeyframe::TakeChannels(KeyChannelMap* channels) {
    delete m_channels;
    m_channels = channels;
    NoteKeyframeEdit();
    ResolveChannelLinkage();
}

// The exclusive end of the keyframe. Frame 10 with length 5 ends at 15; stretched, it ignores its
// length and ends at the next keyframe's frame, or never in practice (FLT_MAX) when it is the
// last.
float CKeyframe::End(const CKeyframe* next) const {
    if (!m_stretch) return m_frame + m_length;
    return next != nullptr ? next->m_frame : FLT_MAX;
}

// ---------------------------------------------------------------------------------------------
// Stores

IKeyframeStore::IKeyframeStore() {
    m_kind = OBJECT_KIND_KEYFRAME_STORE;
    SetUpStore(this);
}

bool IKeyframeStore::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    for (CKeyframe* keyframe : m_keyframes) SequenceMarkChild(keyframe, this);
    return true;
}

// Same scheme as for keyframes, one level up: asking each keyframe lets a change in a key or curve
// reach the store.
void IKeyframeStore::UpdateDirtiness() {
    int32_t threshold = changeIndex;
    for (CKeyframe* keyframe : m_keyframes) {
        if (keyframe != nullptr && keyframe->IsDirty(threshold))
            changeIndex = std::max(changeIndex, keyframe->changeIndex);
    }
}

// Refuses a second keyframe at exactly the same frame. On false the channel map has not been taken
// and still belongs to the caller; on true the new keyframe owns it.
bool IKeyframeStore::AddKeyframeCommon(float frame, float length, bool stretch, bool disabled,
                                       KeyChannelMap* channels) {
    for (const CKeyframe* keyframe : m_keyframes) {
        if (keyframe->m_frame == frame) return false;
    }
    // The first keyframe later than the new one, so inserting before it keeps the list ascending:
    // 15 added to 0, 10, 20 lands before 20. The iterator stays valid because nothing changes the
    // list until the insert.
    auto at = std::upper_bound(m_keyframes.begin(), m_keyframes.end(), frame,
                               [](float f, const CKeyframe* keyframe) { return f < keyframe->m_frame; });
    auto* keyframe = new CKeyframe();
    keyframe->m_frame = frame;
    keyframe->m_length = length;
    keyframe->m_stretch = stretch;
    keyframe->m_disabled = disabled;
    keyframe->TakeChannels(channels);
    m_keyframes.insert(at, keyframe);
    NoteKeyframeEdit();
    DeterminePotentialRoot(this, keyframe);
    keyframe->SignalChange();
    SignalChange();
    return true;
}

bool IKeyframeStore::AddRealKeyframe(float frame, float length, bool stretch, bool disabled,
                                     KeyChannelMap* channels) {
    if (!AddKeyframeCommon(frame, length, stretch, disabled, channels)) return false;
    // The common part returns no pointer, so the new keyframe is found again by its frame, which
    // was just shown to be unique.
    for (CKeyframe* keyframe : m_keyframes) {
        if (keyframe->m_frame != frame) continue;
        keyframe->m_curvesByIdOnly = true;
        // The map is now owned by the keyframe but is still the same object, so the caller's
        // pointer remains usable here.
        for (const auto& entry : *channels) {
            if (auto* key = KeyAs<CRealTrackKey>(entry.v); key != nullptr)
                DeterminePotentialRoot(this, key->m_curve.Named());
        }
        break;
    }
    return true;
}

// Finds the keyframes touched by a move of the head. Moving forward the window includes its low
// end and leaves out its high end; otherwise it is the reverse. Steps 0 to 10 and 10 to 20
// therefore count a keyframe at frame 10 once, in the second. With `inclusive`, the far end also
// counts when it is the sequence's end, or 0 going backwards. On false, `first` and `last` are
// left untouched.
bool IKeyframeStore::GetKeyframeIndexRange(float from, float to, int32_t& first, int32_t& last,
                                           float direction, bool inclusive, float endPosition) const {
    auto count = static_cast<int32_t>(m_keyframes.size());
    if (count == 0) return false;
    float low = std::min(from, to), high = std::max(from, to);
    bool lowInclusive, highInclusive;
    if (direction > 0.0f) {
        lowInclusive = true;
        highInclusive = inclusive && high == endPosition;
    } else {
        lowInclusive = inclusive && low == 0.0f;
        highInclusive = true;
    }
    auto frameAt = [this](int32_t i) { return m_keyframes[static_cast<size_t>(i)]->m_frame; };
    float firstFrame = frameAt(0);
    if (highInclusive ? high < firstFrame : high <= firstFrame) return false;
    const CKeyframe* lastKeyframe = m_keyframes.back();
    // A stretched last keyframe has no end, so only an unstretched one can lie wholly before the
    // window.
    if (!lastKeyframe->m_stretch) {
        float end = lastKeyframe->m_frame + lastKeyframe->m_length;
        if (end < low || (end == low && !lowInclusive)) return false;
    }
    // The last keyframe at or before a position (index 0 when there is none), by halving.
    auto lastAtOrBefore = [&](float position, bool orEqual) {
        int32_t lo = 0, hi = count - 1, found = 0;
        while (lo <= hi) {
            int32_t mid = lo + (hi - lo) / 2;
            float f = frameAt(mid);
            if (f < position || (orEqual && f == position)) {
                found = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        return found;
    };
    // Starts from the keyframe at or before the low end and steps past it if it is already over.
    // With frames 0, 10, 20 of length 5, a forward window 12 to 20 keeps index 1, which runs to
    // 15; a window 16 to 21 moves on to index 2.
    int32_t i = lastAtOrBefore(low, true);
    const CKeyframe* start = m_keyframes[static_cast<size_t>(i)];
    float startEnd = start->m_frame + start->m_length;  // the stored length, stretched or not
    if (!(low < startEnd || (low == startEnd && lowInclusive))) ++i;
    int32_t j = count == 1 ? 0 : lastAtOrBefore(high, highInclusive);
    // Covers a window that falls in a gap: 16 to 19 in the same list gives i = 2 and j = 1. It
    // also catches i having stepped past the last index.
    if (i > j) return false;
    // The pair follows the direction of travel, so going backwards `first` is the higher index and
    // callers must walk down to `last`.
    if (to < from) {
        first = j;
        last = i;
    } else {
        first = i;
        last = j;
    }
    return true;
}

// Splits one move of the head into at most two straight pieces: pair 0 up to the turning point and
// pair 1 after it. The result is true when either piece touches a keyframe; a piece that touches
// none keeps the values of a fresh KeyframeRanges. Modes other than 0, 1 and 2 give false.
bool IKeyframeStore::GetKeyframeIndexRanges(int32_t mode, float inverseAdvance, float length, float fromHead,
                                            float toHead, float direction, KeyframeRanges& ranges,
                                            bool inclusive, bool wrapped) const {
    ranges = KeyframeRanges();
    bool found = false;
    auto range = [&](int pair, float from, float to, float d, bool incl, float end) {
        if (GetKeyframeIndexRange(from, to, ranges.first[pair], ranges.last[pair], d, incl, end))
            found = true;
    };
    bool forward = direction > 0.0f;
    switch (mode) {
        case 0:
            range(0, fromHead, toHead, direction, inclusive, length);
            break;
        case 1:
            if (forward) {
                // With length 100, a forward move from 95 to 5 has wrapped: pair 0 covers 95 to
                // 100 and pair 1 covers 0 to 5. `wrapped` forces the split when the two positions
                // alone do not show it.
                if (!wrapped && fromHead <= toHead) {
                    range(0, fromHead, toHead, direction, inclusive, length);
                } else {
                    // An inclusive step that ended exactly on the length has already counted the
                    // keyframes there, so the piece before the wrap is left out.
                    if (!(inclusive && fromHead == length))
                        range(0, fromHead, length, direction, inclusive, length);
                    range(1, 0.0f, toHead, direction, inclusive, length);
                }
            } else {
                if (!wrapped && toHead <= fromHead) {
                    range(0, fromHead, toHead, direction, inclusive, length);
                } else {
                    if (!(inclusive && fromHead == 0.0f))
                        range(0, fromHead, 0.0f, direction, inclusive, length);
                    range(1, length, toHead, direction, inclusive, length);
                }
            }
            break;
        case 2: {
            // 99 percent of the expected advance: a smaller move means the head bounced.
            float threshold = inverseAdvance > 0.0f ? (1.0f / inverseAdvance) * 0.99f : 0.0f;
            if (forward) {
                // An inverse advance of 0.5 means an expected move of 2 and a threshold of 1.98. A
                // head going from 0.5 to 1.5 moved only 1, so it went down to 0 and came back up.
                if (!wrapped && fromHead <= toHead && toHead - fromHead >= threshold) {
                    range(0, fromHead, toHead, direction, false, -1.0f);
                } else {
                    // The piece before the bounce ran the other way, hence the negated direction.
                    // It leaves out position 0 itself, which the second piece includes, so a
                    // keyframe at 0 counts once.
                    if (!(inclusive && fromHead <= 0.0f)) range(0, fromHead, 0.0f, -direction, false, -1.0f);
                    range(1, 0.0f, toHead, direction, inclusive, length);
                }
            } else {
                if (!wrapped && toHead <= fromHead && fromHead - toHead >= threshold) {
                    range(0, fromHead, toHead, direction, false, -1.0f);
                } else {
                    if (!(inclusive && fromHead >= length))
                        range(0, fromHead, length, -direction, false, -1.0f);
                    range(1, length, toHead, direction, inclusive, length);
                }
            }
            break;
        }
        default:
            return false;
    }
    return found;
}

// Writes `current` only on a hit, and `next` only when a keyframe follows it. Callers must set
// both to null beforehand, as FindActive does.
void IKeyframeStore::GetKeyFramesAround(float time, CKeyframe** current, CKeyframe** next) const {
    auto count = static_cast<int32_t>(m_keyframes.size());
    if (count == 0) return;
    auto following = [&](int32_t i) {
        return i + 1 < count ? m_keyframes[static_cast<size_t>(i) + 1] : nullptr;
    };
    auto contains = [&](int32_t i) {
        const CKeyframe* keyframe = m_keyframes[static_cast<size_t>(i)];
        return keyframe->m_frame <= time && time < keyframe->End(following(i));
    };
    auto hit = [&](int32_t i) {
        *current = m_keyframes[static_cast<size_t>(i)];
        if (CKeyframe* after = following(i); after != nullptr) *next = after;
    };
    // `high` is one past the candidates and `low` is still a candidate. With four keyframes and a
    // time inside the first, the probes are 2 and 1; the next would equal `low`, so index 0 gets
    // its check after the loop has narrowed down to it. A time in a gap ends there without a hit.
    int32_t low = 0, high = count, probe = count / 2;
    for (;;) {
        if (contains(probe)) {
            hit(probe);
            return;
        }
        if (m_keyframes[static_cast<size_t>(probe)]->m_frame > time) {
            high = probe;
        } else {
            low = probe;
        }
        int32_t nextProbe = (low + high) / 2;
        if (nextProbe == low) {
            if (contains(low)) hit(low);
            return;
        }
        probe = nextProbe;
    }
}

int32_t IKeyframeStore::FindActive(float head, float sequenceLength) const {
    auto count = static_cast<int32_t>(m_keyframes.size());
    if (count == 0) return -1;
    CKeyframe* current = nullptr;
    CKeyframe* next = nullptr;
    GetKeyFramesAround(head, &current, &next);
    if (current != nullptr)
        return static_cast<int32_t>(std::find(m_keyframes.begin(), m_keyframes.end(), current) -
                                    m_keyframes.begin());
    const CKeyframe* last = m_keyframes.back();
    // Ends are exclusive, so a last keyframe from 50 to 60 is not found at head 60. When the
    // sequence is also 60 long, it still counts as active on that final position.
    if (head == sequenceLength && last->End(nullptr) == sequenceLength) return count - 1;
    return -1;
}

// Gives a stretch of head positions over which the active keyframe stays the same, so the search
// need not be repeated within it. `from` and `to` may have been written even when the result is
// false; use them only on true.
bool IKeyframeStore::ActiveSpan(int32_t active, float& from, float& to) const {
    auto count = static_cast<int32_t>(m_keyframes.size());
    if (active < 0 || active >= count || count > kMostKeyframesForSpan) return false;
    const CKeyframe* keyframe = m_keyframes[static_cast<size_t>(active)];
    from = keyframe->m_frame;
    to = keyframe->End(KeyframeAt(active + 1));
    if (!(from < to)) return false;
    // The halving finds the keyframe at every head of [from, to) when every earlier keyframe (in
    // the list's order, which a script may have left unsorted) starts and ends at or before the
    // head and every later one starts after it. A NaN anywhere leaves the span empty.
    for (int32_t j = 0; j < count; ++j) {
        if (j == active) continue;
        const CKeyframe* other = m_keyframes[static_cast<size_t>(j)];
        // A later keyframe can only pull the end in: an active span of 10 to 20 with one at 18
        // becomes 10 to 18.
        if (j > active) {
            if (!(other->m_frame >= to)) to = other->m_frame;
            continue;
        }
        // An earlier keyframe can only push the start up: one running from 0 to 12 turns 10 to 20
        // into 12 to 20, because up to 12 the search might settle on it.
        for (float bound : {other->m_frame, other->End(KeyframeAt(j + 1))}) {
            if (!(bound <= from)) from = bound;
        }
    }
    return from < to;
}

// Keeps the order it is given and, unlike AddKeyframeCommon, neither sorts nor refuses equal
// frames. Keyframes that drop out of the list are not deleted here.
void IKeyframeStore::ReplaceKeyframes(const std::vector<CKeyframe*>& keyframes) {
    m_keyframes = keyframes;
    NoteKeyframeEdit();
    for (CKeyframe* keyframe : m_keyframes) DeterminePotentialRoot(this, keyframe);
}

void GetKeyframesAsValue(const IKeyframeStore* store, RValue& result, int64_t index) {
    std::vector<ZVObjectBase*> keyframes(store->m_keyframes.begin(), store->m_keyframes.end());
    if (Indexed(index)) {
        SetObjectElement(result, keyframes, index);
    } else {
        SetObjectArray(result, keyframes);
    }
}

void SetKeyframesFromValue(IKeyframeStore* store, RValue* value, int64_t index) {
    if (Indexed(index)) {
        ZVErrorC("Can't currently set an individual element of the keyframes property");
        return;
    }
    std::vector<ZVObjectBase*> elements;
    if (!ArrayOfObjects(
            value, OBJECT_KIND_KEYFRAME, "Invalid array passed to keyframes property",
            [](int32_t) { ZVErrorC("Invalid value found in keyframe array passed to keyframes property"); },
            elements)) {
        return;
    }
    // Reached only once the whole array has passed the check, so a bad entry leaves the store's
    // list as it was.
    std::vector<CKeyframe*> keyframes;
    for (ZVObjectBase* element : elements) keyframes.push_back(static_cast<CKeyframe*>(element));
    store->ReplaceKeyframes(keyframes);
}

// SetUpStore does not add this property; it is put on the store object itself, not on a shared
// prototype.
void KeyframeStore_AddKeyframesProperty(IKeyframeStore* store) {
    store->SetProperty("keyframes", false, SequenceKeyframeStore_prop_GetKeyframes,
                       SequenceKeyframeStore_prop_SetKeyframes, 0);
}

// Works on the object already in the result value and does nothing without one. It sets up the
// script side only; m_kind and the channel map come from the CKeyframe constructor.
void JS_SequenceKeyframeObjectConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    if (result.Kind() == VALUE_STRUCT && result.pObj != nullptr) SetUpKeyframe(result.pObj);
}

void JS_SequenceKeyframeStoreObjectConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    if (result.Kind() != VALUE_STRUCT || result.pObj == nullptr) return;
    SetUpStore(result.pObj);
}
