/*
 * Keeps animation curves as garbage-collected objects: a curve holds channels, a channel holds
 * points, and a table gives registered curves their ids. Evaluation works on samples cached in the
 * channel, not on the points, so every path that reads samples refreshes the cache first. Changes
 * travel by stamps: a setter stamps its own object, and the owner later compares stamps to learn
 * that it's out of date. Curves come either from the game data readers at the end or from script
 * constructors, and both routes share the same prototype set-up.
 */
#include "runner/sequence/anim_curve.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <iterator>

#include "runner/core/builtin_args.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/global_objects.h"
#include "runner/core/ref_string.h"
#include "runner/core/shared_prototype.h"
#include "runner/core/write_barrier.h"
#include "runner/platform/console.h"
#include "runner/sequence/sequence_props.h"

CAnimCurveManager g_AnimCurveManager;
// Holds the shared prototype pointers that the three set-up functions below pass on by address.
AnimCurveState g_AnimCurve;

namespace {

using namespace seqprops;

constexpr char kEntryOutOfRange[] = "Trying to access entry %d in an array with %d elements";
// Six 4-byte floats: position, value, and the x and y of the incoming and outgoing handles, in the
// order ReadCurveBody reads them.
constexpr uint32_t kPointRecordSize = 24;
// Four 4-byte fields come before a channel's points: name offset, type, iterations and point
// count.
constexpr uint32_t kChannelHeaderSize = 16;

// --- Samples ---

// One (x, y) pair of the Catmull-Rom pyramid.
struct Vec2 {
    // Held in double precision, though Blend rounds each result to single.
    double x, y;
};

// The scratch points of the Catmull-Rom build: process-wide, grown and never shrunk.
std::vector<Vec2>& ScratchPoints(size_t count) {
    // The one buffer is shared by every caller, so a build must finish with it before another
    // starts, and a later call that grows it invalidates references to its elements.
    static std::vector<Vec2> scratch;
    if (scratch.size() < count) scratch.resize(count);
    return scratch;
}

// The knot step between two points (centripetal: the fourth root of the squared distance).
double KnotStep(const Vec2& a, const Vec2& b) {
    auto dx = static_cast<float>(a.x - b.x), dy = static_cast<float>(a.y - b.y);
    float squared = dx * dx + dy * dy;
    // Coinciding points would give a step of 0 and a division by zero in the blends. The
    // substitute gives a step of 0.1, the fourth root of 0.0001. ComputeCatmullRom depends on
    // this, because it doubles both end points.
    if (squared == 0.0f) squared = 0.0001f;
    return std::sqrt(std::sqrt(static_cast<double>(squared)));
}

// u a + v b, each coordinate rounded to single precision.
Vec2 Blend(double u, const Vec2& a, double v, const Vec2& b) {
    return {static_cast<float>(u * a.x + v * b.x), static_cast<float>(u * a.y + v * b.y)};
}

// --- Properties ---

CCurvePoint* PointOf(ZVObjectBase* self) {
    return SelfAs<CCurvePoint>(self, OBJECT_KIND_ANIMCURVE_POINT);
}
CAnimCurveChannel* ChannelOf(ZVObjectBase* self) {
    return SelfAs<CAnimCurveChannel>(self, OBJECT_KIND_ANIMCURVE_CHANNEL);
}
CAnimCurve* CurveOf(ZVObjectBase* self) {
    return SelfAs<CAnimCurve>(self, OBJECT_KIND_ANIMCURVE);
}

// One body serves both float properties of a point, with the field chosen at compile time. A wrong
// kind of object or an indexed access leaves the result untouched.
template <float CCurvePoint::*Field>
void GetPointField(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    CCurvePoint* point = PointOf(self);
    if (point == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, point->*Field);
}

template <float CCurvePoint::*Field>
void SetPointField(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CCurvePoint* point = PointOf(self);
    if (point == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    point->*Field = static_cast<float>(Real(args[0]));
    // The point knows nothing of the channels that hold it. Its new stamp is enough, because a
    // channel compares the stamps of its points when it next refreshes its cache.
    point->SignalChange();
}

// A name property: get a new string, set an owned copy of the value's text.
void ReplaceName(char*& name, RValue* value) {
    const char* text = ZVGetString(value, 0);
    // The copy is made before the old name is freed, so the order holds even if the text were the
    // old name itself.
    char* copy = ZVStrDup(text);
    ZVFree(name);
    name = copy;
}

// Builds a new list of base pointers in the same order, so the object helpers can work on points
// and channels alike; the objects themselves aren't copied.
template <typename T>
std::vector<ZVObjectBase*> AsObjects(const std::vector<T*>& list) {
    return std::vector<ZVObjectBase*>(list.begin(), list.end());
}

void CurvePoint_prop_GetPosx(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc,
                             RValue** args) {
    GetPointField<&CCurvePoint::m_x>(self, other, result, argc, args);
}
void CurvePoint_prop_SetPosx(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc,
                             RValue** args) {
    SetPointField<&CCurvePoint::m_x>(self, other, result, argc, args);
}
void CurvePoint_prop_GetValue(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc,
                              RValue** args) {
    GetPointField<&CCurvePoint::m_value>(self, other, result, argc, args);
}
void CurvePoint_prop_SetValue(ZVObjectBase* self, ZVObjectBase* other, RValue& result, int argc,
                              RValue** args) {
    SetPointField<&CCurvePoint::m_value>(self, other, result, argc, args);
}

void AnimCurveChannel_prop_GetName(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                   RValue** args) {
    CAnimCurveChannel* channel = ChannelOf(self);
    if (channel == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetText(result, channel->m_pName);
}
void AnimCurveChannel_prop_SetName(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CAnimCurveChannel* channel = ChannelOf(self);
    if (channel == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    ReplaceName(channel->m_pName, args[0]);
    // The refresh must come before the stamp. A point changed earlier may not be in the cache yet,
    // and once the channel carries a newer stamp that point would no longer count as dirty. The
    // type and iterations setters don't need this step, since they empty the cache.
    channel->RefreshCache();
    channel->SignalChange();
}

// "type" and "iterations": 32-bit integers, no range check; the cache is emptied.
template <int32_t CAnimCurveChannel::*Field>
void GetChannelNumber(ZVObjectBase* self, RValue& result, int argc, RValue** args) {
    CAnimCurveChannel* channel = ChannelOf(self);
    if (channel == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, channel->*Field);
}
template <int32_t CAnimCurveChannel::*Field>
void SetChannelNumber(ZVObjectBase* self, int argc, RValue** args) {
    CAnimCurveChannel* channel = ChannelOf(self);
    if (channel == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    channel->*Field = INT32_RValue(args[0]);
    channel->ScrubCachedPoints();
    channel->SignalChange();
}
void AnimCurveChannel_prop_GetType(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                   RValue** args) {
    GetChannelNumber<&CAnimCurveChannel::m_type>(self, result, argc, args);
}
void AnimCurveChannel_prop_SetType(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    SetChannelNumber<&CAnimCurveChannel::m_type>(self, argc, args);
}
void AnimCurveChannel_prop_GetIterations(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                         RValue** args) {
    GetChannelNumber<&CAnimCurveChannel::m_iterations>(self, result, argc, args);
}
void AnimCurveChannel_prop_SetIterations(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc,
                                         RValue** args) {
    SetChannelNumber<&CAnimCurveChannel::m_iterations>(self, argc, args);
}

void AnimCurveChannel_prop_GetPoints(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                     RValue** args) {
    CAnimCurveChannel* channel = ChannelOf(self);
    if (channel == nullptr) return;
    int64_t index = GetterIndex(argc, args);
    if (Indexed(index)) {
        SetObjectElement(result, AsObjects(channel->m_points), index, kEntryOutOfRange);
    } else {
        SetObjectArray(result, AsObjects(channel->m_points));
    }
}
void AnimCurveChannel_prop_SetPoints(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CAnimCurveChannel* channel = ChannelOf(self);
    if (channel == nullptr) return;
    if (Indexed(SetterIndex(argc, args))) {
        ZVErrorC("Can't currently set an individual element of the points property");
        return;
    }
    // Entries are gathered in a separate list first, so an invalid array returns with the
    // channel's present points still in place.
    std::vector<ZVObjectBase*> points;
    if (!ArrayOfObjects(
            args[0], OBJECT_KIND_ANIMCURVE_POINT, "Invalid array passed to points property",
            [](int32_t i) { ZVError("Entry %d in array passed to points property is not a point", i); },
            points)) {
        return;
    }
    channel->m_points.clear();
    for (ZVObjectBase* point : points) {
        channel->m_points.push_back(static_cast<CCurvePoint*>(point));
        // The channel may be older than the points it now refers to, so each new reference is
        // reported to the collector.
        DeterminePotentialRoot(channel, point);
    }
    // The cached samples belong to the old points. The stamps of the new points may be older than
    // the channel's, so comparing stamps alone wouldn't force a rebuild.
    channel->ScrubCachedPoints();
    channel->SignalChange();
}

void AnimCurve_prop_GetName(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    CAnimCurve* curve = CurveOf(self);
    if (curve == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetText(result, curve->m_pName);
}
void AnimCurve_prop_SetName(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CAnimCurve* curve = CurveOf(self);
    if (curve == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    ReplaceName(curve->m_pName, args[0]);
    curve->SignalChange();
}
void AnimCurve_prop_GetChannels(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    CAnimCurve* curve = CurveOf(self);
    if (curve == nullptr) return;
    int64_t index = GetterIndex(argc, args);
    if (Indexed(index)) {
        SetObjectElement(result, AsObjects(curve->m_channels), index, kEntryOutOfRange);
    } else {
        SetObjectArray(result, AsObjects(curve->m_channels));
    }
}
void AnimCurve_prop_SetChannels(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CAnimCurve* curve = CurveOf(self);
    if (curve == nullptr) return;
    if (Indexed(SetterIndex(argc, args))) {
        ZVErrorC("Can't currently set an individual element of the channels property");
        return;
    }
    // As with points, the list is checked in full before the curve's own list is cleared.
    std::vector<ZVObjectBase*> channels;
    if (!ArrayOfObjects(
            args[0], OBJECT_KIND_ANIMCURVE_CHANNEL, "Invalid array passed to channels property",
            [](int32_t i) {
                ZVError(
                    "Entry %d in array passed to channels property is not an animation curve "
                    "channel",
                    i);
            },
            channels)) {
        return;
    }
    curve->m_channels.clear();
    for (ZVObjectBase* channel : channels) {
        curve->m_channels.push_back(static_cast<CAnimCurveChannel*>(channel));
        DeterminePotentialRoot(curve, channel);
    }
    // A curve caches no samples itself, so a stamp is all that's needed here.
    curve->SignalChange();
}

const PropListEntry kPointProperties[] = {
    {"posx", CurvePoint_prop_GetPosx, CurvePoint_prop_SetPosx},
    {"value", CurvePoint_prop_GetValue, CurvePoint_prop_SetValue},
};
const PropListEntry kChannelProperties[] = {
    {"name", AnimCurveChannel_prop_GetName, AnimCurveChannel_prop_SetName},
    {"type", AnimCurveChannel_prop_GetType, AnimCurveChannel_prop_SetType},
    {"iterations", AnimCurveChannel_prop_GetIterations, AnimCurveChannel_prop_SetIterations},
    {"points", AnimCurveChannel_prop_GetPoints, AnimCurveChannel_prop_SetPoints},
};
const PropListEntry kCurveProperties[] = {
    {"name", AnimCurve_prop_GetName, AnimCurve_prop_SetName},
    {"channels", AnimCurve_prop_GetChannels, AnimCurve_prop_SetChannels},
};

// Used by the C++ constructor and by the script constructor at the end, so both kinds of object
// get the same properties. The same holds for the channel and curve versions below.
void SetUpPoint(ZVObjectBase* object) {
    JS_SharedPrototypeObjectConstructor(object, &g_AnimCurve.curvePointPrototype, "CurvePoint",
                                        "CurvePointPrototype", kPointProperties,
                                        static_cast<int>(std::size(kPointProperties)));
}
void SetUpChannel(ZVObjectBase* object) {
    JS_SharedPrototypeObjectConstructor(object, &g_AnimCurve.animCurveChannelPrototype,
                                        "AnimationCurveChannel", "AnimationCurveChannelPrototype",
                                        kChannelProperties, static_cast<int>(std::size(kChannelProperties)));
}
void SetUpCurve(ZVObjectBase* object) {
    JS_SharedPrototypeObjectConstructor(object, &g_AnimCurve.animCurvePrototype, "AnimationCurve",
                                        "AnimationCurvePrototype", kCurveProperties,
                                        static_cast<int>(std::size(kCurveProperties)));
}

// A name copied out of the game data (null for offset 0).
bool ReadName(GameDataReader& reader, char*& name) {
    // The text lies in the game data, while the destructors release names with ZVFree, so the
    // object needs a heap copy of its own.
    const char* text = reader.String();
    if (!reader.ok()) return false;
    name = text != nullptr ? ZVStrDup(text) : nullptr;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Points and channels

CCurvePoint::CCurvePoint() {
    m_kind = OBJECT_KIND_ANIMCURVE_POINT;
    SetUpPoint(this);
}

CAnimCurveChannel::CAnimCurveChannel() {
    m_kind = OBJECT_KIND_ANIMCURVE_CHANNEL;
    SetUpChannel(this);
}

CAnimCurveChannel::~CAnimCurveChannel() {
    // Only the name is owned here. The points are collected objects that other channels may share,
    // so they must not be deleted with the channel.
    ZVFree(m_pName);
}

bool CAnimCurveChannel::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    // When the base class returns false, the points aren't visited from here.
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    for (CCurvePoint* point : m_points) SequenceMarkChild(point, this);
    return true;
}

// One newer point is enough to rebuild the whole cache. The rebuild also raises the channel's
// stamp to that of its newest point, which is how the curve above comes to see the change.
void CAnimCurveChannel::UpdateDirtiness() {
    for (CCurvePoint* point : m_points) {
        if (point != nullptr && point->IsDirty(changeIndex)) {
            UpdateCachedPoints();
            return;
        }
    }
}

bool CAnimCurveChannel::NeedsRegen() {
    if (m_cache.empty()) return true;
    if (dirtyCheckIndex >= g_SequenceClocks.changeIndex) return false;
    dirtyCheckIndex = g_SequenceClocks.changeIndex;
    for (CCurvePoint* point : m_points) {
        if (point != nullptr && point->IsDirty(changeIndex)) return true;
    }
    return false;
}

void CAnimCurveChannel::RefreshCache() {
    // A rebuild leaves the channel with the largest stamp of its points (UpdateCachedPoints), not
    // with the clock: the clock's current tick is the stamp the next change receives, and taking it
    // would hide that change.
    if (m_cache.empty()) {
        // An empty cache is rebuilt whatever the stamps say, which is what makes emptying it in a
        // setter sufficient. A build that yields no samples is therefore tried again on the next
        // call.
        UpdateCachedPoints();
        return;
    }
    // The points are scanned at most once per tick of the change clock, so repeated evaluation
    // between changes costs one comparison.
    if (dirtyCheckIndex >= g_SequenceClocks.changeIndex) return;
    dirtyCheckIndex = g_SequenceClocks.changeIndex;
    for (CCurvePoint* point : m_points) {
        if (point != nullptr && point->IsDirty(changeIndex)) {
            UpdateCachedPoints();
            return;
        }
    }
}

// The pointer leads into the channel's own cache and holds only until the next rebuild, so callers
// shouldn't keep it across a change. An empty cache gives a count of 0.
const CurveCachedPoint* CAnimCurveChannel::GetCachedPoints(int32_t& count) {
    RefreshCache();
    count = static_cast<int32_t>(m_cache.size());
    return m_cache.data();
}

float CAnimCurveChannel::Evaluate(float x) {
    RefreshCache();
    // With this argument order a NaN fails the comparison inside max and becomes 0, so it can't
    // reach the search.
    x = std::min(1.0f, std::max(0.0f, x));
    auto count = static_cast<int32_t>(m_cache.size());
    // Fewer than two samples: the one there is, or nothing.
    if (count == 0) return 0.0f;
    if (count == 1) return m_cache[0].value;
    // The segment: the last of the points 0 .. count - 2 at or before x (the first when none is),
    // found by halving without branches.
    const CurveCachedPoint* points = m_cache.data();
    // The search needs samples in ascending x. With samples at 0, 0.25, 0.5, 0.75 and 1 and x =
    // 0.6, length starts at 4: sample 2 (0.5) is accepted, then sample 3 (0.75) is refused,
    // leaving low = 2. Since length starts at count - 1, low + 1 is always a valid index.
    int32_t low = 0;
    for (int32_t length = count - 1; length > 1;) {
        int32_t half = length / 2;
        low = points[low + half].x <= x ? low + half : low;
        length -= half;
    }
    const CurveCachedPoint& a = m_cache[static_cast<size_t>(low)];
    const CurveCachedPoint& b = m_cache[static_cast<size_t>(low) + 1];
    // Two samples at the same x form a step, and dividing by their distance would be a division by
    // zero.
    if (a.x == b.x) return a.value;
    // For x = 0.6 between samples at 0.5 and 0.75 the fraction is 0.1 / 0.25 = 0.4. The fraction
    // isn't clamped, so an x outside the sampled range continues the line of the end segment.
    return a.value + (b.value - a.value) * ((x - a.x) / (b.x - a.x));
}

int32_t CAnimCurveChannel::IterationsFor(int32_t segments, int32_t perIteration) const {
    if (segments <= 0) return m_iterations;
    // Limits the samples of the whole curve, with one kept back for the closing point. Were the
    // limit 1001, ten segments at two samples per iteration would allow 1000 / 20 = 50 iterations.
    // The product is taken in 64 bits so that many segments can't overflow it.
    int64_t most = (kMostCachedCurvePoints - 1) / (static_cast<int64_t>(segments) * perIteration);
    // The limit itself is at least 1, but a stored count of 0 or less passes through unchanged,
    // and the callers test for that.
    return static_cast<int32_t>(std::min<int64_t>(m_iterations, std::max<int64_t>(most, 1)));
}

void CAnimCurveChannel::UpdateCachedPoints(bool, bool keepXIncreasing, bool normalise) {
    m_cache.clear();
    switch (m_type) {
        case ANIMCURVE_CATMULLROM:
            ComputeCatmullRom(keepXIncreasing, normalise);
            break;
        case ANIMCURVE_BEZIER:
            ComputeBezier();
            break;
        default:
            // Every other type uses the points themselves as samples, and Evaluate's interpolation
            // then joins them with straight lines. Null entries are skipped here, whereas the two
            // curved types refuse a list containing one.
            for (const CCurvePoint* point : m_points) {
                if (point != nullptr) m_cache.push_back({point->m_x, point->m_value});
            }
            break;
    }
    for (CCurvePoint* point : m_points) {
        // Taking the maximum means the stamp can only rise, even when all the points are older
        // than the channel.
        if (point != nullptr) changeIndex = std::max(changeIndex, point->changeIndex);
    }
}

void CAnimCurveChannel::ComputeCatmullRom(bool keepXIncreasing, bool normalise) {
    auto n = static_cast<int32_t>(m_points.size());
    // Returning here leaves the cache empty, as UpdateCachedPoints has already cleared it, and
    // Evaluate then answers 0.
    if (n < 2 || std::count(m_points.begin(), m_points.end(), nullptr) != 0) {
        dbg_csol->Output("Cannot evaluate catmull-rom animation curve, a minimum of 2 points is required");
        return;
    }
    float minimum = 0.0f, range = 1.0f;
    if (normalise) {
        float low = FLT_MAX, high = FLT_MIN;  // the smallest positive value: all-negative curves keep it
        for (const CCurvePoint* point : m_points) {
            low = std::min(low, point->m_value);
            high = std::max(high, point->m_value);
        }
        minimum = low;
        // A spread below 1 isn't stretched. For values 10 and 30 the minimum is 10 and the range
        // 20, so they become 0 and 1, and the push below restores 1 * 20 + 10 = 30. This keeps
        // large values from dominating the knot distances, which mix x and value.
        range = high - low > 1.0f ? high - low : 1.0f;
    }
    std::vector<Vec2>& scratch = ScratchPoints(static_cast<size_t>(n) + 2);
    float scale = 1.0f / range;
    for (int32_t i = 0; i < n; ++i) {
        const CCurvePoint* point = m_points[static_cast<size_t>(i)];
        scratch[static_cast<size_t>(i) + 1] = {point->m_x, (point->m_value - minimum) * scale};
    }
    // A segment needs a neighbour on each side, so the first and last points are doubled. Points
    // A, B, C become A, A, B, C, C, and the segment from A to B uses the first four.
    scratch[0] = scratch[1];
    scratch[static_cast<size_t>(n) + 1] = scratch[static_cast<size_t>(n)];

    int32_t iterations = IterationsFor(n - 1, 1);
    // Three points with 4 iterations need 2 * 4 + 1 = 9 samples, the last being the closing point.
    if (iterations > 0) m_cache.reserve(static_cast<size_t>(n - 1) * static_cast<size_t>(iterations) + 1);
    for (int32_t j = 0; j + 1 < n && iterations > 0; ++j) {
        const Vec2& p0 = scratch[static_cast<size_t>(j)];
        const Vec2& p1 = scratch[static_cast<size_t>(j) + 1];
        const Vec2& p2 = scratch[static_cast<size_t>(j) + 2];
        const Vec2& p3 = scratch[static_cast<size_t>(j) + 3];
        // Knots start at 0 for p0. For a curve of just (0, 0) and (1, 1) the doubled ends give t1
        // = 0.1, t2 = 0.1 + 1.189 = 1.289 and t3 = 1.389.
        double t1 = KnotStep(p0, p1);
        double t2 = t1 + KnotStep(p1, p2);
        double t3 = t2 + KnotStep(p2, p3);
        auto lowerBound = static_cast<float>(p1.x);
        for (int32_t k = 0; k < iterations; ++k) {
            // Runs from t1 up to, but not including, t2: with 4 iterations the segment is sampled
            // at 0, 1/4, 1/2 and 3/4. Its end is the next segment's first sample, so no joint is
            // stored twice.
            double t = t1 + k * (t2 - t1) / iterations;
            // Three levels of blending narrow four points to one: neighbouring pairs give a1 to
            // a3, those give b1 and b2, and these give the sample. At t = t1 the result is p1.
            Vec2 a1 = Blend((t1 - t) / t1, p0, t / t1, p1);
            Vec2 a2 = Blend((t2 - t) / (t2 - t1), p1, (t - t1) / (t2 - t1), p2);
            Vec2 a3 = Blend((t3 - t) / (t3 - t2), p2, (t - t2) / (t3 - t2), p3);
            Vec2 b1 = Blend((t2 - t) / t2, a1, t / t2, a2);
            Vec2 b2 = Blend((t3 - t) / (t3 - t1), a2, (t - t1) / (t3 - t1), a3);
            Vec2 c = Blend((t2 - t) / (t2 - t1), b1, (t - t1) / (t2 - t1), b2);
            auto x = static_cast<float>(c.x);
            if (keepXIncreasing) {
                // The spline can swing back in x near uneven points. Holding each x between the
                // previous one and the segment's end preserves the ascending order that Evaluate's
                // search relies on.
                x = std::min(std::max(x, lowerBound), static_cast<float>(p2.x));
                lowerBound = x;
            }
            m_cache.push_back({x, static_cast<float>(c.y) * range + minimum});
        }
    }
    // The exact end point closes the curve. With no iterations it's the only sample, so the curve
    // evaluates to a constant.
    const CCurvePoint* last = m_points.back();
    m_cache.push_back({last->m_x, last->m_value});
}

void CAnimCurveChannel::ComputeBezier() {
    auto n = static_cast<int32_t>(m_points.size());
    if (n < 2 || std::count(m_points.begin(), m_points.end(), nullptr) != 0) {
        dbg_csol->Output("Cannot evaluate bezier animation curve, a minimum of 2 points is required");
        return;
    }
    // Each iteration yields two samples per segment, hence the 2, which keeps the limit in step
    // with the sample count below.
    int32_t iterations = IterationsFor(n - 1, 2);
    if (iterations >= 1) {
        int32_t samples = 2 * iterations;
        float step = 1.0f / static_cast<float>(samples);
        m_cache.reserve(static_cast<size_t>(n - 1) * static_cast<size_t>(samples) + 1);
        for (int32_t i = 0; i + 1 < n; ++i) {
            const CCurvePoint& p = *m_points[static_cast<size_t>(i)];
            const CCurvePoint& q = *m_points[static_cast<size_t>(i) + 1];
            // Handles are stored as offsets from their own point, so adding them gives the two
            // inner control points. A point at x 0.5 with an incoming handle of -0.1 puts its
            // control point at 0.4.
            const float bx[4] = {p.m_x, p.m_x + p.m_outHandleX, q.m_x + q.m_inHandleX, q.m_x};
            const float by[4] = {p.m_value, p.m_value + p.m_outHandleY, q.m_value + q.m_inHandleY, q.m_value};
            for (int32_t j = 0; j < samples; ++j) {
                // With 16 iterations there are 32 samples, so s ends at 31/32 and the next
                // segment, or the closing point, supplies the end.
                float s = static_cast<float>(j) * step;
                float r = 1.0f - s;
                float w0 = r * r * r, w1 = 3.0f * r * r * s, w2 = 3.0f * r * s * s, w3 = s * s * s;
                m_cache.push_back({w0 * bx[0] + w1 * bx[1] + w2 * bx[2] + w3 * bx[3],
                                   w0 * by[0] + w1 * by[1] + w2 * by[2] + w3 * by[3]});
            }
        }
    }
    const CCurvePoint* last = m_points.back();
    m_cache.push_back({last->m_x, last->m_value});
}

// ---------------------------------------------------------------------------------------------
// Curves

CAnimCurve::CAnimCurve() {
    m_kind = OBJECT_KIND_ANIMCURVE;
    SetUpCurve(this);
}

CAnimCurve::~CAnimCurve() {
    ZVFree(m_pName);
}

bool CAnimCurve::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    for (CAnimCurveChannel* channel : m_channels) SequenceMarkChild(channel, this);
    return true;
}

void CAnimCurve::Free(bool keepSmallMap) {
    // Both this and PreFree take the curve out of the table, so no slot is left pointing at a
    // released object. Whichever runs second finds no slot and changes nothing.
    g_AnimCurveManager.Forget(this);
    CSequenceBaseClass::Free(keepSmallMap);
}

void CAnimCurve::PreFree() {
    g_AnimCurveManager.Forget(this);
    CSequenceBaseClass::PreFree();
}

void CAnimCurve::UpdateDirtiness() {
    // The stamp held on entry is kept aside, so that every channel is compared with the same value
    // while changeIndex rises in the loop.
    int32_t threshold = changeIndex;
    for (CAnimCurveChannel* channel : m_channels) {
        if (channel != nullptr && channel->IsDirty(threshold))
            changeIndex = std::max(changeIndex, channel->changeIndex);
    }
}

// ---------------------------------------------------------------------------------------------
// The curve table

CAnimCurve* CAnimCurveManager::GetNewCurve() {
    auto* curve = new CAnimCurve();
    // The table grows only when full, doubling from 1 to 2 to 4, and new slots start null so that
    // the search below finds one.
    if (m_count == Capacity()) m_curves.resize(m_curves.empty() ? 1 : m_curves.size() * 2, nullptr);
    auto slot = std::find(m_curves.begin(), m_curves.end(), nullptr);
    if (slot == m_curves.end()) {
        delete curve;
        return nullptr;
    }
    *slot = curve;
    // The id is the slot's index, and since the first null slot is taken, the id of a forgotten
    // curve can be given out again.
    curve->m_id = static_cast<int32_t>(slot - m_curves.begin());
    ++m_count;
    // Entered as a global object, so the curve stays alive without a script reference until Forget
    // removes it.
    AddGlobalObject(curve);
    return curve;
}

CAnimCurve* CAnimCurveManager::GetCurveFromID(int32_t id) const {
    // An id out of range and the slot of a forgotten curve both give null, so callers need only
    // one test.
    return id >= 0 && id < Capacity() ? m_curves[static_cast<size_t>(id)] : nullptr;
}

CAnimCurve* CAnimCurveManager::GetCurveFromName(const char* name) const {
    if (name == nullptr) return nullptr;
    // Walks the table in slot order, so of two curves with the same name the one in the lower slot
    // is returned.
    for (CAnimCurve* curve : m_curves) {
        if (curve != nullptr && curve->m_pName != nullptr && strcmp(curve->m_pName, name) == 0) return curve;
    }
    return nullptr;
}

bool CAnimCurveManager::IsLiveCurve(const CAnimCurve* curve) const {
    // Only the address is compared and the curve itself isn't read, so a pointer to a curve
    // already released may be passed.
    return curve != nullptr && std::find(m_curves.begin(), m_curves.end(), curve) != m_curves.end();
}

void CAnimCurveManager::Forget(CAnimCurve* curve) {
    if (curve == nullptr) return;
    auto slot = std::find(m_curves.begin(), m_curves.end(), curve);
    // Curves that were never registered, or were already forgotten, stop here, which keeps m_count
    // equal to the number of filled slots.
    if (slot == m_curves.end()) return;
    *slot = nullptr;
    --m_count;
    RemoveGlobalObject(curve);
}

void CAnimCurveManager::FreeCurve(CAnimCurve* curve) {
    // The object isn't deleted: it loses its slot and its global entry, and the collector decides
    // when it goes.
    Forget(curve);
}

void CAnimCurveManager::Clean() {
    for (CAnimCurve* curve : m_curves) {
        if (curve != nullptr) ReleaseTableRoot(curve);
    }
    // Assigning a new vector also gives up the storage, which clear() wouldn't. A curve released
    // afterwards finds no slot in Forget, so the count stays at 0.
    m_curves = std::vector<CAnimCurve*>();
    m_count = 0;
}

bool AnimCurve_Exists(int32_t id) {
    return g_AnimCurveManager.GetCurveFromID(id) != nullptr;
}

const char* AnimCurve_Name(int32_t id) {
    CAnimCurve* curve = g_AnimCurveManager.GetCurveFromID(id);
    // The text still belongs to the curve. Null means either that no curve has this id or that the
    // curve has no name.
    return curve != nullptr ? curve->m_pName : nullptr;
}

int32_t AnimCurve_Find(const char* name) {
    CAnimCurve* curve = g_AnimCurveManager.GetCurveFromName(name);
    return curve != nullptr ? curve->m_id : -1;
}

// ---------------------------------------------------------------------------------------------
// Reading

namespace {
// The channels and points of a curve body at the cursor.
bool ReadCurveBody(GameDataReader& cursor, CAnimCurve* curve) {
    cursor.Skip(4);
    uint32_t channels = cursor.Count(kChannelHeaderSize);
    if (!cursor.ok()) return false;
    curve->SignalChange();
    curve->m_channels.reserve(channels);
    for (uint32_t c = 0; c < channels; ++c) {
        auto* channel = new CAnimCurveChannel();
        // Attached before it's filled, so after a failed read whatever was made still hangs from
        // its curve.
        curve->m_channels.push_back(channel);
        DeterminePotentialRoot(curve, channel);
        if (!ReadName(cursor, channel->m_pName)) return false;
        channel->m_type = cursor.S32();
        channel->m_iterations = cursor.S32();
        uint32_t points = cursor.Count(kPointRecordSize);
        if (!cursor.ok()) return false;
        channel->SignalChange();
        channel->m_points.reserve(points);
        for (uint32_t p = 0; p < points; ++p) {
            auto* point = new CCurvePoint();
            channel->m_points.push_back(point);
            DeterminePotentialRoot(channel, point);
            point->m_x = cursor.F32();
            point->m_value = cursor.F32();
            point->m_inHandleX = cursor.F32();
            point->m_inHandleY = cursor.F32();
            point->m_outHandleX = cursor.F32();
            point->m_outHandleY = cursor.F32();
            point->SignalChange();
        }
        // The float reads aren't tested one by one; this single check covers all the points of the
        // channel.
        if (!cursor.ok()) return false;
    }
    return true;
}
}  // namespace

CAnimCurve* SequenceRealCurve_Load(GameDataReader& cursor, bool registerCurve) {
    // An unregistered curve has no id and no global entry, so the caller must keep a reference to
    // it. The body carries no name, so none is set on this path.
    CAnimCurve* curve = registerCurve ? g_AnimCurveManager.GetNewCurve() : new CAnimCurve();
    if (curve == nullptr) return nullptr;
    if (!ReadCurveBody(cursor, curve)) return nullptr;  // the collector takes what was made
    return curve;
}

bool AnimCurve_Load(const GameDataChunk& chunk) {
    GameDataReader payload(g_GameData, chunk);
    payload.Skip(4);
    uint32_t count = payload.Count(4);
    if (!payload.ok()) return false;
    const GameDataFile& file = g_GameData;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = payload.U32();
        if (!payload.ok()) return false;
        // Must precede the subtraction below: the values are unsigned, and an offset beyond the
        // file's end would wrap to a huge length.
        if (!file.Contains(offset, 4)) {
            GameData_Fail("ACRV: the record of curve %u at offset %u lies outside the file (%u bytes)", i,
                          offset, file.Length());
            return false;
        }
        GameDataReader record(file, offset, file.Length() - offset, "ACRV curve record");
        CAnimCurve* curve = g_AnimCurveManager.GetNewCurve();
        if (curve == nullptr) return false;
        if (!ReadName(record, curve->m_pName) || !ReadCurveBody(record, curve)) return false;
        // Scripts refer to a curve by its record number. This equals the slot chosen by
        // GetNewCurve when loading starts with an empty table, and lookups by id use the slot.
        curve->m_id = static_cast<int32_t>(i);
        curve->m_fromGameData = true;
    }
    return true;
}

void JS_AnimCurveObjectConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // The result must already hold the new struct; anything else is left as it is. The channel and
    // point constructors below follow the same rule.
    if (result.Kind() == VALUE_STRUCT && result.pObj != nullptr) SetUpCurve(result.pObj);
}

void JS_AnimCurveChannelObjectConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    if (result.Kind() == VALUE_STRUCT && result.pObj != nullptr) SetUpChannel(result.pObj);
}

void JS_CurvePointObjectConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    if (result.Kind() == VALUE_STRUCT && result.pObj != nullptr) SetUpPoint(result.pObj);
}
