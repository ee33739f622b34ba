// Track evaluation: the values a track's parameter sub-tracks give at a head position, read from
// per-channel caches of (position, value) points that are rebuilt from the keyframes (constant
// keys held over their span, curve keys sampled over it) when the keyframes changed.
#include <algorithm>
#include <array>
#include <cmath>

#include "runner/platform/console.h"
#include "runner/sequence/anim_curve.h"
#include "runner/sequence/sequence_track.h"
#include "runner/sequence/track_keys.h"

namespace {

// What a built-in parameter reads from its sub-track: whether only a real sub-track may give it
// (any parameter track otherwise), and the values channels 0 and 1 of a real track set (none for
// the colours, which are read whole, and for the parameters no sub-track gives).
struct ParameterRead {
    bool realTrackOnly = false;
    float TrackEval::*channel0 = nullptr;
    float TrackEval::*channel1 = nullptr;
};
// eT_ParagraphSpacing has to stay the highest parameter with a row below: a larger index would be
// out of range and the constexpr table would not compile.
constexpr int32_t kParameterCount = eT_ParagraphSpacing + 1;
// A parameter without a row keeps null channels. EvaluateTrack then reads no number for it but
// still sets its bit in setMask.
constexpr std::array<ParameterRead, kParameterCount> kParameterReads = [] {
    std::array<ParameterRead, kParameterCount> reads{};
    reads[eT_Gain] = {true, &TrackEval::gain};
    reads[eT_Pitch] = {true, &TrackEval::pitch};
    reads[eT_Falloff] = {true, &TrackEval::falloff};
    reads[eT_Rotation] = {false, &TrackEval::rotation};
    reads[eT_Position] = {false, &TrackEval::posx, &TrackEval::posy};
    reads[eT_Scale] = {false, &TrackEval::scalex, &TrackEval::scaley};
    reads[eT_Origin] = {false, &TrackEval::xorigin, &TrackEval::yorigin};
    reads[eT_ImageSpeed] = {true, &TrackEval::imagespeed};
    reads[eT_ImageIndex] = {true, &TrackEval::imageindex};
    reads[eT_FrameSize] = {true, &TrackEval::frameSizeX, &TrackEval::frameSizeY};
    reads[eT_CharacterSpacing] = {true, &TrackEval::characterSpacing};
    reads[eT_LineSpacing] = {true, &TrackEval::lineSpacing};
    reads[eT_ParagraphSpacing] = {true, &TrackEval::paragraphSpacing};
    return reads;
}();
const ParameterRead& ReadOf(int32_t parameter) {
    static const ParameterRead kNone;
    return parameter >= 0 && parameter < kParameterCount ? kParameterReads[static_cast<size_t>(parameter)]
                                                         : kNone;
}

// One channel of a resolved parameter track as a float: only a real track has such values (a
// colour track would give a packed colour where a number is wanted, so it gives nothing).
bool ReadReal(CSequenceBaseTrack* resolved, int32_t channel, float position, float length, float& out) {
    // On false, out is left as it was, so the field of TrackEval keeps its earlier value.
    if (resolved->m_type != eSTT_Real) return false;
    return static_cast<CSequenceRealTrack*>(resolved)->getValue(channel, position, length, &out);
}

// The packed colour of a resolved colour track, else `fallback`.
uint32_t ReadColour(CSequenceBaseTrack* resolved, float position, float length, uint32_t fallback) {
    // getValue writes the colour only once all four channels gave a value, so until then the
    // fallback stands.
    uint32_t colour = fallback;
    if (resolved->m_type == eSTT_Color)
        static_cast<CSequenceColorTrack*>(resolved)->getValue(0, position, length, &colour);
    return colour;
}

// The lowest byte comes first, which is red, green, blue, alpha as CSequenceColorTrack::getValue
// packs them: 0xFF0000FF gives 1, 0, 0, 1.
void Unpack(uint32_t colour, float (&out)[4]) {
    for (int32_t i = 0; i < 4; ++i) out[i] = static_cast<float>((colour >> (8 * i)) & 0xFFu) / 255.0f;
}

// A colour component as a byte: truncated, anything not below 255 (a negative one wraps above it)
// gives 255.
uint32_t ColourByte(float component) {
    if (!(component * 255.0f >= 0.0f)) return 255u;  // negative, or not a number
    // A component of 0.5 gives 127.5 and so 127; one of 2.0 gives 510 and is held at 255.
    auto value = static_cast<uint32_t>(static_cast<int64_t>(component * 255.0f));
    return value < 255u ? value : 255u;
}

}  // namespace

// Walks the child tracks in list order and writes each parameter's value at the position into
// eval. setMask collects the parameters reached in this call; heldMask carries, from call to call,
// those an apply-once sub-track has set and that are not to be read again. keepMask limits which
// holds survive.
void CSequenceBaseTrack::EvaluateTrack(float position, float length, TrackEval& eval, uint32_t keepMask) {
    // The origin is cleared on each call, so a hold on it would skip the read and leave it at
    // zero; hence its bit is taken out of the mask below.
    eval.xorigin = 0.0f;
    eval.yorigin = 0.0f;
    uint32_t mask = keepMask & ~ParameterBit(eT_Origin);  // the origin is never held
    eval.setMask = 0;
    eval.heldMask &= mask;
    eval.evalFlags = 0;
    for (CSequenceBaseTrack* sub = m_pFirstChild; sub != nullptr; sub = sub->m_pNext) {
        // The range test leans on the order of the track type enum: types before eSTT_Real or
        // after eSTT_String are not parameters and are passed over.
        if (sub->m_type < eSTT_Real || sub->m_type > eSTT_String || !sub->enabled()) continue;
        uint32_t bit = ParameterBit(sub->m_subType);
        if (!sub->m_applyOnce) {
            // A sub-track without apply-once ends a hold, so its value is read now and replaces
            // what an earlier sub-track gave.
            eval.heldMask &= ~bit;
        } else {
            if ((eval.heldMask & bit) != 0) continue;  // held from an earlier evaluation
            // A bit that is set but not held comes from a sub-track without apply-once; its value
            // stays and no hold is taken.
            bool setAlready = (eval.setMask & bit) != 0;
            // The hold taken here also stops a second apply-once sub-track of the same parameter
            // in this call, at the test above.
            if (!setAlready) eval.heldMask |= bit;
            if (setAlready) continue;  // an earlier sub-track of this evaluation set it
        }
        const ParameterRead& read = ReadOf(sub->m_subType);
        if (read.realTrackOnly && sub->m_type != eSTT_Real) continue;
        // Enabled state, apply-once and parameter are those of sub itself. Only the values come
        // from the track it resolves to, whose type is tested again before each cast.
        CSequenceBaseTrack* resolved = sub->Resolved();
        if (sub->m_subType == eT_BlendAdd) {
            Unpack(ReadColour(resolved, position, length, 0u), eval.coloradd);
        } else if (sub->m_subType == eT_BlendMultiply) {
            Unpack(ReadColour(resolved, position, length, 0xFFFFFFFFu), eval.colormultiply);
        } else if (read.channel0 != nullptr) {
            ReadReal(resolved, 0, position, length, eval.*read.channel0);
            if (read.channel1 != nullptr) ReadReal(resolved, 1, position, length, eval.*read.channel1);
        }
        // The bit tells that a sub-track of the parameter was reached, not that a value was
        // written: the read may have left the field alone.
        eval.setMask |= bit;
        if (sub->m_subType == eT_ImageIndex) eval.evalFlags |= kEvalFlagImageIndex;
        if (sub->m_subType != eT_ImageSpeed) continue;
        eval.evalFlags |= kEvalFlagImageSpeed;
        // How far the animation got since the current graphic or instance key began.
        eval.animDistance = -1.0f;
        // The distance stays -1 for other track types, when no key is active at the position, and
        // when calculateAnimDistance fails.
        if (m_type != eSTT_Graphic && m_type != eSTT_Instance) continue;
        IKeyframeStore* store = getKeyframes();
        if (store == nullptr || resolved->m_type != eSTT_Real) continue;
        int32_t active = store->FindActive(position, length);
        if (active < 0) continue;
        // Counting starts at the active key's own frame, so each key begins its animation afresh.
        // The call reads channel 0 from the cache without building it, which works because
        // ReadReal above has just asked for that channel.
        static_cast<CSequenceRealTrack*>(resolved)->calculateAnimDistance(
            0, store->KeyframeAt(active)->m_frame, position, 0.0f, &eval.animDistance);
    }
    // Drops holds taken during this call for parameters outside the mask, the origin among them,
    // so that the next call reads them again.
    eval.heldMask &= mask;
}

// ---------------------------------------------------------------------------------------------
// Parameter tracks

bool CSequenceRealTrack::getValue(int32_t channel, float position, float length, void* out) {
    if (!enabled() || m_pKeyframeStore == nullptr || m_pKeyframeStore->getKeyframeCount() == 0) return false;
    return getCachedChannelVal(channel, position, length, static_cast<float*>(out));
}

bool CSequenceColorTrack::getValue(int32_t, float position, float length, void* out) {
    if (!enabled() || m_pKeyframeStore == nullptr || m_pKeyframeStore->getKeyframeCount() == 0) return false;
    // The cached channels run alpha first, while the packed result has red in the lowest byte and
    // alpha in the highest: components 1, 1, 0, 0 give 0xFF0000FF.
    float components[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // alpha, red, green, blue
    for (int32_t c = 0; c < 4; ++c) {
        if (!getCachedChannelVal(c, position, length, &components[c])) return false;
    }
    *static_cast<uint32_t*>(out) = ColourByte(components[1]) | ColourByte(components[2]) << 8 |
                                   ColourByte(components[3]) << 16 | ColourByte(components[0]) << 24;
    return true;
}

// Answers from the channel's cached points, first rebuilding them when the channel is missing or
// empty or the keyframes have changed. Returns false, with out untouched, when the channel has no
// points.
bool CSequenceParameterTrack::getCachedChannelVal(int32_t channel, float position, float length, float* out) {
    if (out == nullptr || channel < 0) return false;
    auto cachedCount = static_cast<int32_t>(m_cache.size());
    bool rebuild = channel >= cachedCount || m_cache[static_cast<size_t>(channel)].count == 0;
    // The keyframes are asked at most once for each value of the global change index, so repeated
    // reads between changes cost one comparison.
    if (!rebuild && dirtyCheckIndex < g_SequenceClocks.changeIndex) {
        rebuild = AreKeyframesDirty(changeIndex);
        dirtyCheckIndex = g_SequenceClocks.changeIndex;
    }
    if (rebuild) {
        // The channels are rebuilt together because they share the track's one changeIndex: if
        // only the wanted channel were refreshed, the others would pass for current with old
        // points.
        int32_t channels = std::max(channel + 1, cachedCount);
        for (int32_t c = 0; c < channels; ++c) {
            // A count of -1 keeps a channel out of rebuilds asked for by another channel. The size
            // is tested on each pass because UpdateCachedPoints grows the cache as the loop runs.
            if (c < static_cast<int32_t>(m_cache.size()) && m_cache[static_cast<size_t>(c)].count == -1 &&
                c != channel)
                continue;
            UpdateCachedPoints(c, length);
        }
        // Taken after the rebuild, so the next dirty check compares with the state these points
        // came from; the maximum keeps the index from going back.
        changeIndex = std::max(changeIndex, GetKeyframeChangeIndex());
    }
    const TrackCachedChannel& cache = m_cache[static_cast<size_t>(channel)];
    int32_t n = cache.count;
    // When no keyframe gave the channel a point its count stays 0, and the next request for it
    // rebuilds again.
    if (n <= 0) return false;
    const CurveCachedPoint* points = cache.points.data();
    // Outside the points the nearest end value is held. After both tests the position lies between
    // the first and the last point, so the search has an answer.
    if (points[0].x > position) {
        *out = points[0].value;
        return true;
    }
    if (position > points[n - 1].x) {
        *out = points[n - 1].value;
        return true;
    }
    // The last point at or before the position, by halving.
    int32_t low = 0, high = n - 1;
    while (low < high) {
        // The middle is rounded up so that low = mid moves on: for low 2 and high 3 it is 3, where
        // rounding down would give 2 and never end.
        int32_t mid = high - (high - low) / 2;
        if (points[mid].x <= position) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    const CurveCachedPoint& p = points[low];
    // Without interpolation a point's value holds until the next point. With it the value runs in
    // a straight line: points (10, 2) and (20, 6) at position 15 give u 0.5 and the value 4.
    if (m_interpolation != 0 && low + 1 < n) {
        const CurveCachedPoint& q = points[low + 1];
        float u = q.x - p.x > 0.0f ? (position - p.x) / (q.x - p.x) : 0.0f;
        *out = (1.0f - u) * p.value + u * q.value;
    } else {
        *out = p.value;
    }
    return true;
}

void CSequenceRealTrack::UpdateCachedPoints(int32_t channel, float length) {
    RebuildChannel(channel, length, false);
}

void CSequenceColorTrack::UpdateCachedPoints(int32_t channel, float length) {
    RebuildChannel(channel, length, true);
}

// Clears the channel and lets each keyframe append its points in store order. The halving search
// in getCachedChannelVal needs ascending positions, so the keyframes have to come in ascending
// frame order.
void CSequenceParameterTrack::RebuildChannel(int32_t channel, float length, bool colour) {
    if (channel < 0) return;
    if (static_cast<size_t>(channel) >= m_cache.size()) m_cache.resize(static_cast<size_t>(channel) + 1);
    // This reference must be taken after the resize, which can move the channels in memory.
    TrackCachedChannel& cache = m_cache[static_cast<size_t>(channel)];
    cache.points.clear();
    cache.count = 0;
    if (m_pKeyframeStore == nullptr) return;
    // A stretched last key runs to one frame past the length: with length 60 its end is 61.
    float end = length + 1.0f;
    auto add = [this, channel](float x, float value) {
        CurveCachedPoint* point = AllocNewCachedPoint(channel);
        point->x = x;
        point->value = value;
    };
    for (int32_t i = 0; i < m_pKeyframeStore->getKeyframeCount(); ++i) {
        const CKeyframe* keyframe = m_pKeyframeStore->KeyframeAt(i);
        const CKeyframe* next = m_pKeyframeStore->KeyframeAt(i + 1);
        bool isLast = next == nullptr;
        CTrackKeyBase* key = keyframe->KeyOf(channel);
        // Without a key for this channel the first key stands in. That lets one curve key feed
        // several channels, and one packed colour serve all four components.
        bool fallback = key == nullptr;
        if (fallback) key = keyframe->FirstKey();
        const TrackKeyCurve* curve = nullptr;
        float constant = 0.0f;
        if (colour) {
            auto* colourKey = KeyAs<CColorTrackKey>(key);
            // A key of another kind adds no points; the remaining keyframes are still read.
            if (colourKey == nullptr) continue;
            curve = &colourKey->m_curve;
            static constexpr int32_t kShiftOfChannel[4] = {24, 0, 8, 16};  // alpha, red, green, blue
            constant =
                channel < 4
                    ? static_cast<float>((colourKey->m_colour >> kShiftOfChannel[channel]) & 0xFFu) / 255.0f
                    : 0.0f;
        } else {
            auto* realKey = KeyAs<CRealTrackKey>(key);
            if (realKey == nullptr) continue;
            curve = &realKey->m_curve;
            constant = realKey->m_value;
        }
        // A curve, embedded or named by an id other than -1, goes before the constant.
        bool curveKey = curve->embedded != 0 || curve->curveId != -1;
        // A constant real key belongs to its own channel only.
        if (fallback && !colour && !curveKey) continue;
        float frame = keyframe->m_frame;
        if (!curveKey) {
            // The value, held over the keyframe's span (colours end a frame sooner).
            float last = colour ? 1.0f : 0.0f;
            // A second point with the same value keeps the span flat under interpolation. A key at
            // frame 10 of length 5 gives points at 10 and 15 for a real, and at 10 and 14 for a
            // colour.
            add(frame, constant);
            if (!keyframe->m_stretch) {
                if (keyframe->m_length > 1.0f) add(frame + keyframe->m_length - last, constant);
            } else if (!isLast) {
                // A real key stretched from 10 to a next key at 20 ends at 20 too, so the value
                // jumps there. A colour ends at 19, so with interpolation it blends into the next
                // key over the last frame.
                if (frame + 1.0f < next->m_frame) add(next->m_frame - last, constant);
            } else if (end - frame > 1.0f) {
                add(end, constant);
            }
            continue;
        }
        // Curve spans are cut to whole frames: a length of 7.9 gives 7.
        auto span = static_cast<float>(static_cast<int32_t>(keyframe->m_length));
        if (keyframe->m_stretch) {
            if (isLast) {
                if (end <= 0.0f) continue;
                // With length 60 a stretched last key at frame 10 spans 61 - 10 = 51 frames.
                span = static_cast<float>(static_cast<int32_t>(end - frame));
            } else if (frame < next->m_frame) {
                span = static_cast<float>(static_cast<int32_t>(next->m_frame - frame));
            }
        }
        CAnimCurve* source = curve->Curve();
        if (source == nullptr) {
            dbg_csol->Output("Could not find anim curve.\n");
            continue;
        }
        auto channels = static_cast<int32_t>(source->m_channels.size());
        // A curve with too few channels repeats its last one: channel 3 of a curve with two
        // channels reads curve channel 1. A curve with none gives -1 and is skipped.
        int32_t curveChannel = channel < channels ? channel : channels - 1;
        // Colour curve values are divided by 255 to match the range of 0 to 1 that constant
        // colours have.
        if (curveChannel >= 0)
            source->Evaluate(this, curveChannel, channel, frame, span, colour ? 1.0f / 255.0f : 1.0f);
    }
}

void CAnimCurve::Evaluate(CSequenceParameterTrack* track, int32_t curveChannel, int32_t trackChannel,
                          float start, float span, float scale) {
    if (curveChannel < 0 || curveChannel >= static_cast<int32_t>(m_channels.size())) return;
    CAnimCurveChannel* channel = m_channels[static_cast<size_t>(curveChannel)];
    if (channel == nullptr) return;
    int32_t count = 0;
    const CurveCachedPoint* points = channel->GetCachedPoints(count);
    for (int32_t i = 0; i < count; ++i) {
        // Points are appended behind those of earlier keyframes; clearing the channel is left to
        // RebuildChannel.
        CurveCachedPoint* point = track->AllocNewCachedPoint(trackChannel);
        // The curve's x is a fraction of the span: 0.5 with start 10 and span 8 lands on frame 14.
        point->x = points[i].x * span + start;
        point->value = points[i].value * scale;
    }
}

// Adds up the cached speed over the stretch from start to end, which is the area under the
// channel's points. It uses the cache as it stands, so the channel's value has to be read first.
// An end at or before the start gives 0 and still succeeds.
bool CSequenceRealTrack::calculateAnimDistance(int32_t channel, float start, float end, float, float* out) {
    if (out == nullptr || !enabled() || m_pKeyframeStore == nullptr ||
        m_pKeyframeStore->getKeyframeCount() == 0 || m_cache.empty()) {
        return false;
    }
    if (channel < 0 || channel >= static_cast<int32_t>(m_cache.size())) return false;
    const TrackCachedChannel& cache = m_cache[static_cast<size_t>(channel)];
    int32_t n = cache.count;
    if (n <= 0) return false;
    const CurveCachedPoint* p = cache.points.data();
    float d = 0.0f;
    if (end - start > 0.0f) {
        if (n == 1) {
            d = (end - start) * p[0].value;
        } else {
            // With start 0, end 10 and a first point (4, 2) this stretch is 4 frames long and adds
            // 8.
            float before = std::min(p[0].x, end) - start;
            d = before > 0.0f ? before * p[0].value : 0.0f;  // before the first point, at its value
            int32_t lastSeen = 0;
            for (int32_t i = 1; i < n && p[i - 1].x < end; ++i) {
                const CurveCachedPoint& a = p[i - 1];
                const CurveCachedPoint& b = p[i];
                // Moves on even over segments that end before the start, so that the tail below
                // begins from the right point.
                lastSeen = i;
                if (!(b.x > start)) continue;
                // The segment is cut at the end here; the part before the start is taken off in
                // the branches below.
                float h = std::min(b.x, end) - a.x;
                if (!(h > 0.0f)) continue;
                // The area under a slope: points (0, 1) and (10, 3) over 0 to 10 give a slope of
                // 0.2, and so 10 + 10 = 20.
                if (m_interpolation == 1) {
                    float slope = (b.value - a.value) / (b.x - a.x);
                    float begin = a.value;
                    if (start > a.x) {
                        begin = a.value + (start - a.x) * slope;
                        h -= start - a.x;
                    }
                    d += slope * 0.5f * h * h + begin * h;
                } else {
                    if (start > a.x) h -= start - a.x;
                    d += a.value * h;
                }
            }
            // Past the last point its value holds. When that point lies beyond the end the tail is
            // negative and adds nothing.
            float tail = end - std::max(start, p[lastSeen].x);
            if (tail > 0.0f) d += tail * p[lastSeen].value;
            d = std::max(d, 0.0f);
        }
    }
    *out = d;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Sprite frames

float CSequenceSpriteFramesTrack::getValue(float position) {
    CKeyframe* current = nullptr;
    CKeyframe* next = nullptr;
    if (m_pKeyframeStore != nullptr) m_pKeyframeStore->GetKeyFramesAround(position, &current, &next);
    auto frameOf = [](const CKeyframe* keyframe, float& frame) {
        auto* key = keyframe != nullptr ? KeyAs<CSpriteFramesTrackKey>(keyframe->FirstKey()) : nullptr;
        if (key != nullptr) frame = static_cast<float>(key->m_imageIndex);
        return key != nullptr;
    };
    float f0 = 0.0f, f1 = 0.0f;
    bool hasCurrent = frameOf(current, f0);
    bool hasNext = frameOf(next, f1);
    // Without a current key the next key's image is shown; -1 tells that neither gives one.
    if (!hasCurrent) return hasNext ? f1 : -1.0f;
    // Between two keys the image runs in a straight line: image 2 at frame 0 and image 4 at frame
    // 10 give 3 at position 5.
    if (hasNext) return f0 + (f1 - f0) * (position - current->m_frame) / (next->m_frame - current->m_frame);
    // After the last key the image advances by one over the key's length: image 3 at frame 10 with
    // length 4 gives 3.5 at 12. A length of 0 counts as 1, which avoids dividing by zero.
    float span = current->m_length != 0.0f ? current->m_length : 1.0f;
    return f0 + (position - current->m_frame) / span;
}
