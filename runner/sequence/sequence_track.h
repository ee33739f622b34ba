// Tracks: a sequence owns a tree of tracks; each keyed track keeps its keyframes in a store, and
// parameter tracks (real numbers and colours) under a track give it values over time (position,
// scale, rotation, colours, image speed and index, audio gain, text metrics) through the
// built-in parameter their name selects. Tags make a track invisible, disabled, or take its
// keyframes from another track (a link, by track id). Playback evaluates each track of a playing
// instance into an evaluation node (TrackEvalNode), whose tree mirrors the track tree.
//
// Every track is a collected script object of kind 10 ("SequenceTrack", with its own class for
// real, colour and clip-mask tracks); evaluation nodes are "SequenceEvalNode" (kind 18).
#pragma once

#include <cstdint>
#include <vector>

#include "runner/platform/hash_map.h"
#include "runner/platform/matrix.h"
#include "runner/sequence/anim_curve.h"
#include "runner/sequence/keyframe_store.h"
#include "runner/sequence/sequence_base.h"

class CSequence;

enum eSequenceTrackType : int32_t {
    eSTT_None = 0,
    eSTT_Graphic = 1,
    eSTT_Audio = 2,
    eSTT_Real = 3,
    eSTT_Color = 4,
    eSTT_Bool = 5,
    eSTT_String = 6,
    eSTT_Sequence = 7,
    eSTT_ClipMask = 8,
    eSTT_ClipMask_Mask = 9,
    eSTT_ClipMask_Subject = 10,
    eSTT_Group = 11,
    eSTT_SpriteFrames = 13,
    eSTT_Instance = 14,
    eSTT_Text = 17,
};

// The built-in parameter a track drives (its "subType"); bit n of a parameter mask is value n.
enum eBuiltinTrack : int32_t {
    eT_None = 0,
    eT_Gain = 5,
    eT_Pitch = 6,
    eT_Falloff = 7,
    eT_Rotation = 8,
    eT_BlendAdd = 9,
    eT_BlendMultiply = 10,
    eT_Mask = 12,
    eT_Subject = 13,
    eT_Position = 14,
    eT_Scale = 15,
    eT_Origin = 16,
    eT_ImageSpeed = 17,
    eT_ImageIndex = 18,
    eT_FrameSize = 20,
    eT_CharacterSpacing = 21,
    eT_LineSpacing = 22,
    eT_ParagraphSpacing = 23,
};
constexpr uint32_t ParameterBit(int32_t parameter) {
    return 1u << (static_cast<uint32_t>(parameter) % 32u);
}

// Track tags: not collected; a track holds at most one of each type.
enum eTrackTagType : int32_t { eTT_Link = 0, eTT_Invisible = 1, eTT_Disable = 2 };
class TrackTag {
public:
    explicit TrackTag(int32_t type) : m_type(type) {}
    virtual ~TrackTag() = default;
    const int32_t m_type;
};
class TagLink : public TrackTag {
public:
    explicit TagLink(int32_t trackId) : TrackTag(eTT_Link), m_trackId(trackId) {}
    int32_t m_trackId;
    class CSequenceBaseTrack* m_pLinked = nullptr;  // found by id on first use
};
using TrackTagMap = CHashMap<int, TrackTag*, 3>;
// Every live track by id (the sequence manager's track table).
using TrackMap = CHashMap<int, class CSequenceBaseTrack*, 7>;

// Links are followed at most this many times: a chain that loops back ends there.
constexpr int32_t kMostTrackLinks = 64;

// The values one track evaluated to for one playing instance.
struct TrackEval {
    zvMatrix matrix = {};
    float lastEvalHead = -1.0f;
    uint8_t evalFlags = 0;  // kEvalFlag*
    uint32_t heldMask = 0;  // parameters held from apply-once tracks
    uint32_t setMask = 0;   // parameters that got a value in the last evaluation
    float posx = 0.0f, posy = 0.0f;
    float rotation = 0.0f;
    float scalex = 1.0f, scaley = 1.0f;
    float colormultiply[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // red, green, blue, alpha
    float coloradd[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float xorigin = 0.0f, yorigin = 0.0f;
    float gain = 1.0f;
    float pitch = 1.0f;
    float falloff = 0.0f;
    float imageindex = 0.0f;
    float imagespeed = 1.0f;
    float animDistance = 0.0f;  // frames advanced since the graphic or instance key began; -1 none
    // Per kind: graphic tracks, audio tracks, instance tracks, sequence tracks, text tracks.
    int32_t spriteIndex = 0;
    int32_t emitterIndex = 0, soundIndex = 0;
    int32_t instanceID = 0;
    CSequence* sequence = nullptr;
    int32_t sequenceID = 0;
    float frameSizeX = 0.0f, frameSizeY = 0.0f;
    float characterSpacing = 0.0f, lineSpacing = 0.0f, paragraphSpacing = 0.0f;
};
enum : uint8_t {
    kEvalFlagXOrigin = 1,     // a script set the x origin
    kEvalFlagYOrigin = 2,     // a script set the y origin
    kEvalFlagImageSpeed = 4,  // a track or a script gave the image speed
    kEvalFlagImageIndex = 8,  // a track or a script gave the image index
};

class CSequenceBaseTrack : public CSequenceBaseClass {
public:
    ~CSequenceBaseTrack() override;
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCContext* context) override;
    void PreFree() override;

    // Attaches the class's prototype and properties.
    virtual void SetupObject();
    virtual IKeyframeStore** getKeyframeStoreRef() { return nullptr; }
    virtual IKeyframeStore* getKeyframeStore() const { return nullptr; }

    // The track its link tag names (found by id in the track table and remembered), or null.
    CSequenceBaseTrack* getLinkedTrack();
    // The track at the end of the link chain (this one without a link).
    CSequenceBaseTrack* Resolved();
    // The store of the resolved track, or null.
    IKeyframeStore* getKeyframes() { return Resolved()->getKeyframeStore(); }
    int32_t getKeyframeCount();
    // The first of the track's curves with that curve id, or null.
    CAnimCurve* GetCurve(int32_t curveId) const;
    // The first sub-track driving the parameter, or null.
    CSequenceBaseTrack* GetRemappedParameter(int32_t parameter, int32_t& unused) const;

    // Puts the child first in this track's children (taking it out of any list it was in); the
    // track itself or one of its ancestors is refused, so the tree stays a tree.
    void AddTrack(CSequenceBaseTrack* child);
    void AddCurve(CAnimCurve* curve);
    // Takes the track out of the list it is in (a parent's children or a sequence's tracks).
    void Unlink();
    // The children become exactly these, in this order (each taken out of its old list first;
    // a track named twice is taken once).
    void ReplaceChildren(const std::vector<CSequenceBaseTrack*>& children);

    bool HasTag(int32_t type) const;
    bool visible() const { return !HasTag(eTT_Invisible); }
    bool enabled() const { return !HasTag(eTT_Disable); }
    void setVisible(bool visible) { SetTag(eTT_Invisible, !visible); }
    void setEnabled(bool enabled) { SetTag(eTT_Disable, !enabled); }
    // Enters a tag (replacing one of its type); the map is made on first use.
    void InsertTag(TrackTag* tag);
    // The built-in parameter of the track's name (ignoring case), 0 for none.
    void AssignBuiltinTrackName();

    // Evaluates the parameter sub-tracks at head `position` into the record (runner/sequence/
    // track_evaluation.cpp); `length` the sequence length; `keepMask` the held parameters that
    // may stay held.
    void EvaluateTrack(float position, float length, TrackEval& eval, uint32_t keepMask);

    int32_t m_id;
    int32_t m_type = eSTT_None;
    char* m_pName = nullptr;  // owned
    int32_t m_subType = eT_None;
    int32_t m_traits = 0;  // bit 0: the track's own origin is not added for its children
    bool m_applyOnce = false;
    std::vector<CAnimCurve*> m_curves;
    CSequenceBaseTrack* m_pParent = nullptr;
    CSequenceBaseTrack* m_pFirstChild = nullptr;
    CSequenceBaseTrack* m_pLastChild = nullptr;
    TrackTagMap* m_pTags = nullptr;
    CSequenceBaseTrack* m_pNext = nullptr;  // the next sibling
    CSequenceBaseTrack* m_pPrev = nullptr;
    // The sequence whose top-level list holds the track, or null (not a reference the collector
    // follows: the sequence marks its tracks).
    CSequence* m_pOwnerSequence = nullptr;

protected:
    // Kind 10, a new id, entered in the track table; `type` the track kind.
    explicit CSequenceBaseTrack(int32_t type);

private:
    void SetTag(int32_t type, bool present);
    void DetachFromTables();
};

// Tracks whose keyframes live in a store of their own.
class CSequenceKeyedTrack : public CSequenceBaseTrack {
public:
    IKeyframeStore** getKeyframeStoreRef() override { return &m_pKeyframeStore; }
    IKeyframeStore* getKeyframeStore() const override { return m_pKeyframeStore; }
    IKeyframeStore* m_pKeyframeStore;

protected:
    explicit CSequenceKeyedTrack(int32_t type);
};

// A parameter track's sampled values of one channel: positions and values sorted by position.
struct TrackCachedChannel {
    int32_t count = -1;  // -1: never built
    std::vector<CurveCachedPoint> points;
};

class CSequenceParameterTrack : public CSequenceKeyedTrack {
public:
    // One value at a position: a float for real tracks, a packed colour for colour tracks
    // (the channel not read); false leaves `out` as it was.
    virtual bool getValue(int32_t channel, float position, float length, void* out) = 0;
    virtual void UpdateCachedPoints(int32_t channel, float length) = 0;
    bool AreKeyframesDirty(int32_t sinceIndex) {
        return m_pKeyframeStore != nullptr && m_pKeyframeStore->IsDirty(sinceIndex);
    }
    int32_t GetKeyframeChangeIndex() const {
        return m_pKeyframeStore != nullptr ? m_pKeyframeStore->changeIndex : -1;
    }
    // getValue on the resolved track.
    bool evaluate(int32_t channel, float position, float length, void* out);
    // The cached value of one channel, the caches rebuilt when the keyframes changed.
    bool getCachedChannelVal(int32_t channel, float position, float length, float* out);
    CurveCachedPoint* AllocNewCachedPoint(int32_t channel);
    // The channel's cache, grown to hold it.
    TrackCachedChannel& CacheOf(int32_t channel);

    int32_t m_interpolation = 0;  // 0 steps, 1 straight lines
    std::vector<TrackCachedChannel> m_cache;

protected:
    explicit CSequenceParameterTrack(int32_t type) : CSequenceKeyedTrack(type) {}
    // Rebuilds one channel from the keyframes (`colour`: values are bytes of packed colours).
    void RebuildChannel(int32_t channel, float length, bool colour);
};

class CSequenceRealTrack : public CSequenceParameterTrack {
public:
    CSequenceRealTrack();
    void SetupObject() override;
    bool getValue(int32_t channel, float position, float length, void* out) override;
    void UpdateCachedPoints(int32_t channel, float length) override;
    // The frames of animation advanced from `start` to `end` at the channel's image speed.
    bool calculateAnimDistance(int32_t channel, float start, float end, float unused, float* out);
};

class CSequenceColorTrack : public CSequenceParameterTrack {
public:
    CSequenceColorTrack();
    void SetupObject() override;
    bool getValue(int32_t channel, float position, float length, void* out) override;
    void UpdateCachedPoints(int32_t channel, float length) override;
};

#define ZV_KEYED_TRACK(Class, Type)                            \
    class Class : public CSequenceKeyedTrack {                 \
    public:                                                    \
        Class() : CSequenceKeyedTrack(Type) { SetupObject(); } \
    };
ZV_KEYED_TRACK(CSequenceGraphicTrack, eSTT_Graphic)
ZV_KEYED_TRACK(CSequenceAudioTrack, eSTT_Audio)
ZV_KEYED_TRACK(CSequenceBoolTrack, eSTT_Bool)
ZV_KEYED_TRACK(CSequenceStringTrack, eSTT_String)
ZV_KEYED_TRACK(CSequenceSequenceTrack, eSTT_Sequence)
ZV_KEYED_TRACK(CSequenceInstanceTrack, eSTT_Instance)
ZV_KEYED_TRACK(CSequenceTextTrack, eSTT_Text)
#undef ZV_KEYED_TRACK

class CSequenceSpriteFramesTrack : public CSequenceKeyedTrack {
public:
    CSequenceSpriteFramesTrack() : CSequenceKeyedTrack(eSTT_SpriteFrames) { SetupObject(); }
    // The sprite frame at a position (fractional between keys), or -1 without keys.
    float getValue(float position);
};

#define ZV_PLAIN_TRACK(Class, Type)                           \
    class Class : public CSequenceBaseTrack {                 \
    public:                                                   \
        Class() : CSequenceBaseTrack(Type) { SetupObject(); } \
    };
ZV_PLAIN_TRACK(CSequenceGroupTrack, eSTT_Group)
ZV_PLAIN_TRACK(CSequenceClipMask_MaskTrack, eSTT_ClipMask_Mask)
ZV_PLAIN_TRACK(CSequenceClipMask_SubjectTrack, eSTT_ClipMask_Subject)
#undef ZV_PLAIN_TRACK

class CSequenceClipMaskTrack : public CSequenceBaseTrack {
public:
    CSequenceClipMaskTrack();
    void SetupObject() override;
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    CSequenceBaseTrack* m_pMask = nullptr;
    CSequenceBaseTrack* m_pSubject = nullptr;
};

// A new track of a kind; null for a kind no track has.
CSequenceBaseTrack* CreateTrackOfType(int32_t type);
// The tracks a "tracks" setter was handed: false (after the refusal, or silently for a value that
// is not an array) when nothing is to change.
bool TracksFromValue(RValue* value, int64_t index, std::vector<CSequenceBaseTrack*>& tracks);

// Evaluation state of one track for one playing instance.
class TrackEvalNode : public CSequenceBaseClass {
public:
    explicit TrackEvalNode(TrackEvalNode* parent = nullptr);
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;

    CSequenceBaseTrack* m_pTrack = nullptr;
    TrackEval m_eval;
    TrackEvalNode* m_pNext = nullptr;  // the next sibling
    TrackEvalNode* m_pParent;
    TrackEvalNode* m_pFirstChild = nullptr;  // the "activeTracks"

    // The first key of the keyframe a graphic track showed last, kept by playback for the heads
    // [from, to) while the track, the change clock and the keyframe edits stay as they were (none
    // kept: track null).
    struct ShownKey {
        const CSequenceBaseTrack* track = nullptr;
        int32_t clock = 0;
        uint32_t edits = 0;
        float from = 0.0f, to = 0.0f;
        CTrackKeyBase* key = nullptr;
    } m_shownKey;
};

// result = a x b (result may be a or b). Two matrices that only scale, turn, shear and move in
// the plane (as every track and element matrix does) take a short form with the same values;
// any other pair the full product.
void MultiplyTransforms(zvMatrix& result, const zvMatrix& a, const zvMatrix& b);

// m = m x (origin x scale x rotation x position): a point is moved by -origin, scaled, rotated
// (degrees) and moved to the position.
void MultiplyTrackMatrix(zvMatrix& m, float x, float y, float scaleX, float scaleY, float rotation,
                         float xorigin, float yorigin);
// m = origin x scale x rotation x position: MultiplyTrackMatrix on an identity, entry for entry.
void SetTrackMatrix(zvMatrix& m, float x, float y, float scaleX, float scaleY, float rotation, float xorigin,
                    float yorigin);

struct SequenceTrackState {
    ZVObjectBase* sequenceTrackPrototype = nullptr;
    ZVObjectBase* sequenceRealTrackPrototype = nullptr;
    ZVObjectBase* sequenceColourTrackPrototype = nullptr;
    ZVObjectBase* sequenceClipMaskTrackPrototype = nullptr;
    ZVObjectBase* sequenceEvalNodePrototype = nullptr;
};
extern SequenceTrackState g_SequenceTrack;
// The script-side set-ups (the object in the result value).
void JS_SequenceTrackObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                       RValue* args);
void JS_SequenceRealTrackObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                           RValue* args);
void JS_SequenceColourTrackObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other,
                                             int argc, RValue* args);
void JS_SequenceClipMaskTrackObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other,
                                               int argc, RValue* args);
void JS_SequenceEvalNodeObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                          RValue* args);
