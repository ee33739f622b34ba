// Animation curves: a curve maps a position between 0 and 1 to a value. It has named channels; a
// channel has an interpolation (linear, Catmull-Rom or Bezier), an iteration count and control
// points, and samples itself into a cache of points so that evaluating it is a search by halving
// and one straight-line interpolation. The cache is rebuilt when the channel or one of its points
// changed since it was built (the change stamps of sequence_base.h).
//
// Curves come from the "ACRV" chunk (registered in the curve table, where scripts and sequences
// find them by id and name), from curves inside sequence data (SequenceRealCurve_Load) and from
// scripts. All three classes are script-visible: "AnimationCurve" ("name", "channels"),
// "AnimationCurveChannel" ("name", "type", "iterations", "points") and "CurvePoint" ("posx",
// "value").
#pragma once

#include <cstdint>
#include <vector>

#include "runner/gamedata/game_data_file.h"
#include "runner/sequence/sequence_base.h"

class CSequenceParameterTrack;

enum eAnimCurveType : int32_t { ANIMCURVE_LINEAR = 0, ANIMCURVE_CATMULLROM = 1, ANIMCURVE_BEZIER = 2 };

// A cache of the samples of a channel may hold at most this many points: a lying iteration count
// cannot make a channel allocate without bound (the iterations are cut so that the segments fit).
constexpr int32_t kMostCachedCurvePoints = 1 << 20;

class CCurvePoint : public CSequenceBaseClass {
public:
    CCurvePoint();

    float m_x = 0.0f;  // position on the curve ("posx")
    float m_value = 0.0f;
    // Bezier handles, offsets from the point: towards the previous and the next point.
    float m_inHandleX = 0.0f, m_inHandleY = 0.0f;
    float m_outHandleX = 0.0f, m_outHandleY = 0.0f;
};

struct CurveCachedPoint {
    float x;
    float value;
};

class CAnimCurveChannel : public CSequenceBaseClass {
public:
    CAnimCurveChannel();
    ~CAnimCurveChannel() override;
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    void UpdateDirtiness() override;

    // The value at x (clamped to 0..1), read from the refreshed cache; 0 with no cached point.
    float Evaluate(float x);
    // The refreshed cache and its size.
    const CurveCachedPoint* GetCachedPoints(int32_t& count);
    // Rebuilds the cache when it is empty or a point changed since it was built.
    void RefreshCache();
    // Whether the cache needs a rebuild (the points are asked once per tick of the clock).
    bool NeedsRegen();
    // Empties and refills the cache by type. Every caller asks for the standard form (the flags
    // false, true, true: segments between the points, x kept increasing, values normalised).
    void UpdateCachedPoints(bool everySegment = false, bool keepXIncreasing = true, bool normalise = true);
    void ScrubCachedPoints() { m_cache.clear(); }

    char* m_pName = nullptr;  // owned
    int32_t m_type = ANIMCURVE_LINEAR;
    int32_t m_iterations = 16;
    std::vector<CCurvePoint*> m_points;
    std::vector<CurveCachedPoint> m_cache;

private:
    void ComputeCatmullRom(bool keepXIncreasing, bool normalise);
    void ComputeBezier();
    // The iterations a cache of `segments` segments may use.
    int32_t IterationsFor(int32_t segments, int32_t perIteration) const;
};

class CAnimCurve : public CSequenceBaseClass {
public:
    CAnimCurve();
    ~CAnimCurve() override;
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    void Free(bool keepSmallMap) override;
    void PreFree() override;
    void UpdateDirtiness() override;

    // Appends the cached points of channel `curveChannel`, placed on a key's time span (a curve
    // position p lands at start + p x span, its value times `scale`), to channel `trackChannel`
    // of the track's cache (runner/sequence/track_evaluation.cpp).
    void Evaluate(CSequenceParameterTrack* track, int32_t curveChannel, int32_t trackChannel, float start,
                  float span, float scale);

    int32_t m_id = -1;        // slot in the curve table; -1 when not registered
    char* m_pName = nullptr;  // owned
    std::vector<CAnimCurveChannel*> m_channels;
    bool m_fromGameData = false;  // read from "ACRV": the curve builtins refuse to destroy it
};

// The curve table: registered curves by id (their slot), kept alive as global objects.
class CAnimCurveManager {
public:
    CAnimCurveManager() = default;
    ~CAnimCurveManager() { Clean(); }
    CAnimCurveManager(const CAnimCurveManager&) = delete;
    CAnimCurveManager& operator=(const CAnimCurveManager&) = delete;

    // A new registered curve in the first empty slot (the table doubles when full).
    CAnimCurve* GetNewCurve();
    CAnimCurve* GetCurveFromID(int32_t id) const;
    // The first registered curve of exactly that name, or null.
    CAnimCurve* GetCurveFromName(const char* name) const;
    bool IsLiveCurve(const CAnimCurve* curve) const;
    // Takes the curve out of the table and leaves it to the collector; nothing for null or a
    // curve the table does not hold.
    void FreeCurve(CAnimCurve* curve);
    // Takes the curve out of the table without touching it beyond its root (its release).
    void Forget(CAnimCurve* curve);
    // Hands every curve to the collector and empties the table.
    void Clean();

    int32_t Count() const { return m_count; }
    int32_t Capacity() const { return static_cast<int32_t>(m_curves.size()); }

private:
    std::vector<CAnimCurve*> m_curves;
    int32_t m_count = 0;
};
extern CAnimCurveManager g_AnimCurveManager;

bool AnimCurve_Exists(int32_t id);
// The curve's name; null for no curve or a curve without one.
const char* AnimCurve_Name(int32_t id);
int32_t AnimCurve_Find(const char* name);

// The "ACRV" reader: every record a registered curve of the game data, with the id of its place
// in the chunk. False with the failure recorded when a count, offset or text lies outside the
// file.
bool AnimCurve_Load(const GameDataChunk& chunk);
// Reads a curve body at the cursor (a skipped word, the channel count, the channel records with
// their points) and leaves the cursor after it: a registered curve, or with `registerCurve` false
// a free-standing one (id -1). Null when the body lies outside the file (the failure recorded).
CAnimCurve* SequenceRealCurve_Load(GameDataReader& cursor, bool registerCurve);

struct AnimCurveState {
    // The shared prototypes of the three classes.
    ZVObjectBase* animCurvePrototype = nullptr;
    ZVObjectBase* animCurveChannelPrototype = nullptr;
    ZVObjectBase* curvePointPrototype = nullptr;
};
extern AnimCurveState g_AnimCurve;
// The script-side set-ups of the three classes (the object in the result value).
void JS_AnimCurveObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                   RValue* args);
void JS_AnimCurveChannelObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                          RValue* args);
void JS_CurvePointObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                    RValue* args);
