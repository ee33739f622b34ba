// Sequences and their playing instances, and the sequence manager that owns both.
//
// A sequence (CSequence, "Sequence", kind 8) is a timed animation: its top-level track list, two
// keyframe stores of its own (broadcast messages and moments), playback mode, speed, length,
// origin and volume, and script methods named after events ("event_create", "event_step", ...).
// Sequences come from the game data ("SEQN", sequence_chunks.h) or from scripts.
//
// A sequence instance (CSequenceInstance, "SequenceInstance", kind 9) is one playing copy: made
// for each sequence element of a room layer, it has a head that playback (runner/object/
// sequence_playback.h) moves every step, the evaluation nodes of its tracks, and the object
// instances and audio emitters its instance and audio tracks drive, each filed under the nesting
// path that leads to its key (so a sequence nested twice drives two sets).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runner/platform/hash_map.h"
#include "runner/sequence/keyframe_store.h"
#include "runner/sequence/sequence_base.h"
#include "runner/sequence/sequence_track.h"
#include "runner/sequence/track_keys.h"

enum eSequencePlayback : int32_t { ePlayback_Once = 0, ePlayback_Loop = 1, ePlayback_PingPong = 2 };
enum eSequenceSpeedType : int32_t { eSpeed_PerSecond = 0, eSpeed_PerGameFrame = 1 };

// The event methods a sequence may hold, by event index (the game data's binding kinds).
enum eSequenceEvent : int32_t {
    eSeqEvent_Create = 0,
    eSeqEvent_Destroy,
    eSeqEvent_CleanUp,
    eSeqEvent_Step,
    eSeqEvent_StepBegin,
    eSeqEvent_StepEnd,
    eSeqEvent_AsyncSystem,
    eSeqEvent_BroadcastMessage,
    eSeqEvent_Count
};
// "event_create" ... "event_broadcast_message".
extern const char* const kSequenceEventNames[eSeqEvent_Count];

class CRoom;

class CSequence : public CSequenceBaseClass {
public:
    // Defaults (speed 30 per second, volume 1, empty stores, no tracks) and the eight event
    // variables at -1.
    CSequence();
    ~CSequence() override;
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;

    // Puts the track first in the top-level list (taking it out of any list it was in).
    void AddTrack(CSequenceBaseTrack* track);
    // The top-level tracks become these, in the reverse of the given order (each put first in
    // turn); a track named twice is taken once.
    void ReplaceTracks(const std::vector<CSequenceBaseTrack*>& tracks);
    // Binds an event index to a script function id (a later binding of the index replaces it).
    void AddEventToFunctionPair(int32_t eventIndex, int32_t functionId);
    // The object indices the instance tracks use, through nested sequences, each once.
    std::vector<int32_t> GetObjectIDs() const;

    int32_t m_id = 0;
    char* m_pName = nullptr;  // owned
    int32_t m_playbackMode = ePlayback_Once;
    float m_playbackSpeed = 30.0f;
    int32_t m_playbackSpeedType = eSpeed_PerSecond;
    float m_length = 0.0f;
    float m_xorigin = 0.0f, m_yorigin = 0.0f;
    float m_volume = 1.0f;
    bool m_fromGameData = false;  // such a sequence cannot be destroyed by script
    IKeyframeStore* m_pMessageEventKeyframes;
    IKeyframeStore* m_pMomentKeyframes;
    CSequenceBaseTrack* m_pFirstTrack = nullptr;
    CSequenceBaseTrack* m_pLastTrack = nullptr;
    // Event index to script function id, bound to the event variables when the game is prepared.
    CHashMap<int, int, 7> m_eventFunctions;
};

// The nesting path to the object being processed: the root sequence, then the tracks, keyframes,
// keys and nested sequences that lead to it.
class CSeqStack {
public:
    void Push(const void* entry) { m_entries.push_back(entry); }
    void Pop() {
        if (!m_entries.empty()) m_entries.pop_back();
    }
    int32_t Count() const { return static_cast<int32_t>(m_entries.size()); }
    const void* const* Data() const { return m_entries.data(); }
    void Clear() { m_entries.clear(); }

private:
    std::vector<const void*> m_entries;
};
extern CSeqStack g_SeqStack;
// An entry pushed on the nesting stack for the duration of a scope.
class StackPush {
public:
    explicit StackPush(const void* entry) { g_SeqStack.Push(entry); }
    ~StackPush() { g_SeqStack.Pop(); }
    StackPush(const StackPush&) = delete;
    StackPush& operator=(const StackPush&) = delete;
};
// The walks over tracks and nested sequences go no deeper than this many stack entries: a
// sequence that nests itself, or a track tree that loops, ends there.
constexpr int32_t kMostSequenceNesting = 512;

// A copy of the nesting stack: equal when the same entries lie in the same order.
struct CSeqStackSnapshot {
    std::vector<const void*> entries;
};
// 0 for no entries; else the exclusive-or over entries i of f(low 32 bits, (i + 7) mod 32), with
// f(c, s) = (c >> s) | (c << (31 - s)).
uint32_t SeqStackHash(const void* const* entries, size_t count);
// The current stack seen as a key (no copy).
struct SeqStackView {
    const void* const* entries;
    size_t count;
};
struct SeqStackHasher {
    using is_transparent = void;
    size_t operator()(const CSeqStackSnapshot& key) const {
        return SeqStackHash(key.entries.data(), key.entries.size());
    }
    size_t operator()(const SeqStackView& key) const { return SeqStackHash(key.entries, key.count); }
};
struct SeqStackEqual {
    using is_transparent = void;
    static bool Same(const void* const* a, size_t na, const void* const* b, size_t nb);
    bool operator()(const CSeqStackSnapshot& a, const CSeqStackSnapshot& b) const {
        return Same(a.entries.data(), a.entries.size(), b.entries.data(), b.entries.size());
    }
    bool operator()(const CSeqStackSnapshot& a, const SeqStackView& b) const {
        return Same(a.entries.data(), a.entries.size(), b.entries, b.count);
    }
    bool operator()(const SeqStackView& a, const CSeqStackSnapshot& b) const {
        return Same(a.entries, a.count, b.entries.data(), b.entries.size());
    }
};
inline SeqStackView CurrentSeqStack() {
    return {g_SeqStack.Data(), static_cast<size_t>(g_SeqStack.Count())};
}
inline CSeqStackSnapshot TakeSeqStackSnapshot() {
    return {std::vector<const void*>(g_SeqStack.Data(), g_SeqStack.Data() + g_SeqStack.Count())};
}

struct CSeqTrackInstanceInfo {
    CInstanceTrackKey* key = nullptr;
    int32_t objectIndex = -1;   // an object to create later, or -1
    int32_t instanceId = -1;    // the controlled instance, or -1
    bool ownsInstance = false;  // made by the sequence, which destroys it
};
struct CSeqTrackAudioInfo {
    int32_t sound = -1;         // the playing voice, or -1
    int32_t playDirection = 1;  // the head's direction when it started
    int32_t emitter = -1;       // owned
};
template <typename Info>
using SeqPathMap = std::unordered_map<CSeqStackSnapshot, Info, SeqStackHasher, SeqStackEqual>;

class CSequenceInstance : public CSequenceBaseClass {
public:
    CSequenceInstance();
    ~CSequenceInstance() override = default;
    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    // Stops the sounds and releases the emitters before the collector frees the instance.
    void PreFree() override;

    // Resumes a paused instance and its paused sounds.
    void Play();
    // Pauses the instance and its sounds; its controlled instances leave the sequence
    // (runner/object/sequence_playback.cpp).
    void Pause();
    // Creates (or binds) the instances the instance tracks from `first` on drive, under the
    // current nesting stack (runner/object/sequence_playback.cpp). An override object (-3 for
    // all) replaces those keys' instances by `replacement`: an object index (< 10000) created
    // later, or an instance id.
    void SetupInstances(CSequenceBaseTrack* first, int32_t overrideObject, int32_t replacement,
                        int32_t layerId);
    // An emitter for each audio key that has none yet.
    void SetupAudioEmitters(CSequenceBaseTrack* first);
    // Lets go of the controlled instances (destroying those it made); the entries stay.
    void CleanUpInstances();
    void CleanupAudioEmitters();
    void StopAllSounds();
    void StopAllSoundsAndKeepEmitters();
    // The controlled instances are in the sequence (controlled by this instance) or not.
    void SetInstanceInSequenceStatus(bool on);

    // The controlled-instance and audio entries of the current nesting stack, or null.
    CSeqTrackInstanceInfo* FindInstanceInfo();
    CSeqTrackAudioInfo* FindAudioInfo();

    int32_t m_id = -1;
    TrackEvalNode* m_pActiveTracks = nullptr;  // the first top-level evaluation node
    int32_t m_sequence = -1;                   // the id of the sequence it plays
    float m_headPosition = 0.0f;
    float m_lastHeadPosition = 0.0f;
    float m_headDirection = 1.0f;
    float m_speedScale = 1.0f;
    float m_volume = 1.0f;
    bool m_paused = false;
    bool m_finished = false;
    bool m_tracksSetUp = false;
    bool m_wrappedThisStep = false;
    int32_t m_elementID = -1;  // the layer element that shows it, found on demand
    SeqPathMap<CSeqTrackAudioInfo> m_audioEmitters;
    SeqPathMap<CSeqTrackInstanceInfo> m_controlledInstances;
};

class CSequenceManager {
public:
    CSequenceManager() = default;
    ~CSequenceManager();
    CSequenceManager(const CSequenceManager&) = delete;
    CSequenceManager& operator=(const CSequenceManager&) = delete;

    // A new sequence in the first empty slot (its id), kept as a global root; null when no slot
    // is free.
    CSequence* GetNewSequence();
    // Takes a sequence of the table out and leaves it to the collector; others are left alone.
    void FreeSequence(CSequence* sequence);
    // The slot's sequence; null outside the table or for an empty slot.
    CSequence* GetSequenceFromID(int32_t id) const;
    CSequence* GetSequenceFromName(const char* name) const;
    bool IsLiveSequence(const CSequence* sequence) const;
    int32_t SequenceCapacity() const { return static_cast<int32_t>(m_sequences.size()); }
    int32_t SequenceCount() const { return m_sequenceCount; }

    CSequenceInstance* GetNewInstance();
    // Releases the instance's controlled instances and emitters, then leaves it to the collector
    // (runner/object/sequence_playback.cpp).
    void FreeInstance(CSequenceInstance* instance);
    CSequenceInstance* GetInstanceFromID(int32_t id) const;
    // Takes an instance of the table out and leaves it to the collector (nothing else).
    void ForgetInstance(CSequenceInstance* instance);
    int32_t InstanceCapacity() const { return static_cast<int32_t>(m_instances.size()); }

    // Every sequence and instance goes to the collector and both tables are emptied (the track
    // table stays).
    void Clean();

    // The Create, Destroy, Clean Up and Step methods of one instance (paused and finished ones
    // too; runner/sequence/sequence_events.cpp).
    void HandleInstanceEvent(CSequenceInstance* instance, int32_t type, int32_t subtype);
    // The rest works on a room (runner/object/sequence_playback.cpp): one step of every sequence
    // element's instance (head, wrap, evaluation, application, then the messages and moments);
    // the Step, Begin Step, End Step, asynchronous-system or broadcast-message methods of the
    // room's playing instances (always 0); and the "Sequence" layer of a room's sequence list.
    void UpdateInstancesForRoom(CRoom* room);
    int32_t PerformInstanceEvents(CRoom* room, int32_t type, int32_t subtype);
    void BuildRoomSequences(CRoom* room, const int32_t* sequenceIds, int32_t count);

    TrackMap m_TrackMap;

private:
    template <typename T>
    T* Register(std::vector<T*>& table, int32_t& count, T* object);
    template <typename T>
    bool Release(std::vector<T*>& table, int32_t& count, T* object);

    std::vector<CSequence*> m_sequences;
    std::vector<CSequenceInstance*> m_instances;
    int32_t m_sequenceCount = 0;
    int32_t m_instanceCount = 0;
};
extern CSequenceManager g_SequenceManager;

bool Sequence_Exists(int32_t id);
// The sequence's name; null for none.
const char* Sequence_Name(int32_t id);
int32_t Sequence_Find(const char* name);
// The sequence a script value names: a string by name, a struct that is a sequence, anything
// else as an id; null when none.
CSequence* GetSequenceFromRValue(const RValue* value);

// Applies the sequence's playback mode to a head that moved: once clamps (and finishes when the
// head left through the end it moved towards), loop wraps, ping-pong reflects and turns the
// direction. `finished` is cleared first; `wrapped` is only ever set.
void HandleSequenceWrapping(const CSequence* sequence, float& head, float& direction, bool& finished,
                            bool& wrapped);
// The position kept in a sequence's range by its mode without moving a head (clamped, wrapped or
// reflected); `direction` is set from the reflection's parity for ping-pong.
float WrapSequencePosition(const CSequence* sequence, float position, float* direction);

// The nesting walk: the keys of one kind in the tracks of a given type under `first` (through
// clip masks, sub-tracks and the sequences that sequence keys name), each visited with the
// nesting stack pushed up to it, so that playback's handlers find the same paths.
template <typename Key, typename Visit>
void WalkSequenceKeys(CSequenceBaseTrack* first, int32_t trackType, Visit visit) {
    if (g_SeqStack.Count() > kMostSequenceNesting) return;
    for (CSequenceBaseTrack* track = first; track != nullptr; track = track->m_pNext) {
        g_SeqStack.Push(track);
        if (track->m_type == eSTT_ClipMask) {
            auto* clip = static_cast<CSequenceClipMaskTrack*>(track);
            WalkSequenceKeys<Key>(clip->m_pMask, trackType, visit);
            WalkSequenceKeys<Key>(clip->m_pSubject, trackType, visit);
        }
        IKeyframeStore* store = track->getKeyframeStore();
        if (store != nullptr && (track->m_type == eSTT_Sequence || track->m_type == trackType)) {
            for (int32_t k = 0; k < store->getKeyframeCount(); ++k) {
                CKeyframe* keyframe = store->KeyframeAt(k);
                g_SeqStack.Push(keyframe);
                for (const auto& entry : *keyframe->m_channels) {
                    g_SeqStack.Push(entry.v);
                    if (auto* nesting = KeyAs<CSequenceTrackKey>(entry.v); nesting != nullptr) {
                        if (CSequence* nested = g_SequenceManager.GetSequenceFromID(nesting->m_sequenceId)) {
                            g_SeqStack.Push(nested);
                            WalkSequenceKeys<Key>(nested->m_pFirstTrack, trackType, visit);
                            g_SeqStack.Pop();
                        }
                    } else if (Key* key = KeyAs<Key>(entry.v); key != nullptr) {
                        visit(key);
                    }
                    g_SeqStack.Pop();
                }
                g_SeqStack.Pop();
            }
        }
        WalkSequenceKeys<Key>(track->m_pFirstChild, trackType, visit);
        g_SeqStack.Pop();
    }
}

// The sequence a sprite is built on (runner/sprite/sprite_table.h), or null.
CSequence* Sprite_Sequence(const class CSprite* sprite);
// The sequence's first track when it is a sprite-frames track, or null.
CSequenceSpriteFramesTrack* Sequence_FrameTrack(const CSequence* sequence);

// Forgets the shared prototypes of every sequence class: the next object of each class makes
// its prototype anew (the variable names of a new game are registered anew).
void Sequence_ForgetPrototypes();

// The shutdown hook: both managers cleaned.
void FINALIZE_Sequence_Main();

struct SequenceState {
    ZVObjectBase* sequencePrototype = nullptr;
    ZVObjectBase* sequenceInstancePrototype = nullptr;
};
extern SequenceState g_Sequence;
void JS_SequenceObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                  RValue* args);
void JS_SequenceInstanceObjectConstructor(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                          RValue* args);

// What the sequence floor needs of the object floor, installed at start-up: an object instance
// by id (null when gone), so that a sequence instance keeps its controlled instances alive.
// And the id of the room layer element that shows a sequence instance (-1 for none), and the
// runner's frame-rate counter (the script variable fps).
struct SequenceHooks {
    ZVObjectBase* (*findInstance)(int32_t id) = nullptr;
    int32_t (*elementOfInstance)(CSequenceInstance* instance) = nullptr;
    int32_t (*framesLastSecond)() = nullptr;
};
extern SequenceHooks g_SequenceHooks;
