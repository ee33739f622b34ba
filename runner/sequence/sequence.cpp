/*
 * Holds sequences and sequence instances in two id-indexed tables and exposes their fields to
 * scripts through property tables that feed shared prototypes. Register and Release keep each
 * table, its live count and the global object list in step. Objects that leave a table are not
 * deleted here, so what they still point to has to be reported in Mark4GC. An instance names its
 * sequence by id and looks it up again at each use. Audio and controlled-instance records are
 * filed under the current nesting stack, so they can only be found while that stack describes the
 * same path. The wrapping functions turn a head that left the timeline into a valid one.
 */
#include "runner/sequence/sequence.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "runner/audio/alut.h"
#include "runner/audio/audio_engine.h"
#include "runner/audio/audio_props.h"
#include "runner/core/builtin_args.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/global_objects.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/shared_prototype.h"
#include "runner/core/write_barrier.h"
#include "runner/data/ds_helpers.h"
#include "runner/platform/console.h"
#include "runner/sequence/anim_curve.h"
#include "runner/sequence/sequence_props.h"
#include "runner/sprite/sprite_table.h"

CSequenceManager g_SequenceManager;
CSeqStack g_SeqStack;
SequenceHooks g_SequenceHooks;
SequenceState g_Sequence;

// Indexed by the eSeqEvent values, so the order has to follow that enum. The array takes its size
// from eSeqEvent_Count: a new enum value without a name here would leave a null pointer that
// SetUpSequence then passes to Add.
const char* const kSequenceEventNames[eSeqEvent_Count] = {
    "event_create",     "event_destroy",  "event_clean_up",     "event_step",
    "event_step_begin", "event_step_end", "event_async_system", "event_broadcast_message",
};

namespace {

using namespace seqprops;

// --- Sequence properties ---

CSequence* SequenceOf(ZVObjectBase* self) {
    return SelfAs<CSequence>(self, OBJECT_KIND_SEQUENCE);
}

void Sequence_prop_GetName(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    CSequence* sequence = SequenceOf(self);
    if (sequence == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetText(result, sequence->m_pName);
}
void Sequence_prop_SetName(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CSequence* sequence = SequenceOf(self);
    if (sequence == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    // The new text is copied before the old name is freed, so the assignment still works when the
    // text being read is the old name itself.
    char* copy = ZVStrDup(ZVGetString(args[0], 0));
    ZVFree(sequence->m_pName);
    sequence->m_pName = copy;
}

// The field is a template argument, so one body gives a separate plain function for each property,
// as the property table needs. An indexed access returns early and leaves the result as it was.
template <float CSequence::*Field>
void GetSequenceFloat(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    CSequence* sequence = SequenceOf(self);
    if (sequence == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, sequence->*Field);
}
// Stored as given, or not below `floor` when `clamp` (a length, a volume).
template <float CSequence::*Field, bool Clamp>
void SetSequenceFloat(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CSequence* sequence = SequenceOf(self);
    if (sequence == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    auto value = static_cast<float>(Real(args[0]));
    // The test is written as "greater than zero, else zero" so that NaN, which fails every
    // comparison, also becomes 0 when clamping. Without Clamp the value is stored as it is,
    // negative ones included.
    sequence->*Field = Clamp ? (value > 0.0f ? value : 0.0f) : value;
}

// The mode and the speed type: integers in 0 to `most`; others are reported and not kept.
template <int32_t CSequence::*Field>
void GetSequenceMode(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    CSequence* sequence = SequenceOf(self);
    if (sequence == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, sequence->*Field);
}
template <int32_t CSequence::*Field>
void SetSequenceMode(ZVObjectBase* self, int argc, RValue** args, uint32_t most, const char* property) {
    CSequence* sequence = SequenceOf(self);
    if (sequence == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    double value = Real(args[0]);
    auto mode = static_cast<int32_t>(value);
    // The range is tested on the real value before the truncated one is used: with `most` 2, 1.9
    // is kept as 1, while 2.5 and -0.5 are refused although they would truncate into range. NaN
    // fails the comparison and is refused too.
    if (!(value >= 0.0 && value <= most) || static_cast<uint32_t>(mode) > most) {
        dbg_csol->Output("Trying to set %s property of sequence to out-of-bounds value %f\n", property,
                         value);
        return;
    }
    // Reached only with a mode in range. The wrapping functions switch on the playback mode, and a
    // value they don't know would leave the head unwrapped.
    sequence->*Field = mode;
}
void Sequence_prop_SetLoopmode(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    SetSequenceMode<&CSequence::m_playbackMode>(self, argc, args, ePlayback_PingPong, "loopmode");
}
void Sequence_prop_SetPlaybackSpeedType(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    SetSequenceMode<&CSequence::m_playbackSpeedType>(self, argc, args, eSpeed_PerGameFrame,
                                                     "playbackSpeedType");
}

// The two event stores: an array, -1 without the store; no index form.
template <IKeyframeStore* CSequence::*Store>
void GetEventStore(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    CSequence* sequence = SequenceOf(self);
    if (sequence == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    // The store is tested before use in both the getter and the setter: the getter answers with a
    // number, the setter raises an error and changes nothing.
    if (sequence->*Store == nullptr) {
        SetReal(result, -1.0);
        return;
    }
    GetKeyframesAsValue(sequence->*Store, result, ARRAY_INDEX_NO_INDEX);
}
template <IKeyframeStore* CSequence::*Store>
void SetEventStore(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CSequence* sequence = SequenceOf(self);
    if (sequence == nullptr) return;
    // Unlike the other setters this one raises its own error for an indexed write, since only the
    // whole array can be replaced.
    if (Indexed(SetterIndex(argc, args))) {
        ZVErrorC("Can't currently set an individual element of the keyframes property");
        return;
    }
    if (sequence->*Store == nullptr) {
        ZVErrorC("Sequence data is corrupted");
        return;
    }
    SetKeyframesFromValue(sequence->*Store, args[0], ARRAY_INDEX_NO_INDEX);
}

// A snapshot in list order of one level of siblings; sub-tracks are not included. The const_cast
// is needed because the script value helpers take mutable objects.
std::vector<ZVObjectBase*> TrackList(const CSequenceBaseTrack* first) {
    std::vector<ZVObjectBase*> list;
    for (const CSequenceBaseTrack* t = first; t != nullptr; t = t->m_pNext)
        list.push_back(const_cast<CSequenceBaseTrack*>(t));
    return list;
}
void Sequence_prop_GetTracks(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    CSequence* sequence = SequenceOf(self);
    if (sequence == nullptr) return;
    int64_t index = GetterIndex(argc, args);
    if (Indexed(index)) {
        SetObjectElement(result, TrackList(sequence->m_pFirstTrack), index);
    } else {
        SetObjectArray(result, TrackList(sequence->m_pFirstTrack));
    }
}
void Sequence_prop_SetTracks(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CSequence* sequence = SequenceOf(self);
    if (sequence == nullptr) return;
    std::vector<CSequenceBaseTrack*> tracks;
    // The new tracks are gathered completely before the sequence is touched, so a value that is
    // turned down leaves the current track list as it was.
    if (TracksFromValue(args[0], SetterIndex(argc, args), tracks)) sequence->ReplaceTracks(tracks);
}

// Each entry is the script name, the getter and the setter. Only length and volume use the
// clamping setter; speed and origin may be negative.
const PropListEntry kSequenceProperties[] = {
    {"name", Sequence_prop_GetName, Sequence_prop_SetName},
    {"loopmode", GetSequenceMode<&CSequence::m_playbackMode>, Sequence_prop_SetLoopmode},
    {"playbackSpeed", GetSequenceFloat<&CSequence::m_playbackSpeed>,
     SetSequenceFloat<&CSequence::m_playbackSpeed, false>},
    {"playbackSpeedType", GetSequenceMode<&CSequence::m_playbackSpeedType>,
     Sequence_prop_SetPlaybackSpeedType},
    {"length", GetSequenceFloat<&CSequence::m_length>, SetSequenceFloat<&CSequence::m_length, true>},
    {"xorigin", GetSequenceFloat<&CSequence::m_xorigin>, SetSequenceFloat<&CSequence::m_xorigin, false>},
    {"yorigin", GetSequenceFloat<&CSequence::m_yorigin>, SetSequenceFloat<&CSequence::m_yorigin, false>},
    {"volume", GetSequenceFloat<&CSequence::m_volume>, SetSequenceFloat<&CSequence::m_volume, true>},
    {"messageEventKeyframes", GetEventStore<&CSequence::m_pMessageEventKeyframes>,
     SetEventStore<&CSequence::m_pMessageEventKeyframes>},
    {"momentKeyframes", GetEventStore<&CSequence::m_pMomentKeyframes>,
     SetEventStore<&CSequence::m_pMomentKeyframes>},
    {"tracks", Sequence_prop_GetTracks, Sequence_prop_SetTracks},
};

// Shared by the C++ constructor and the script constructor, so both kinds of object get the same
// set-up. The properties come from the shared prototype, while the event names are added to the
// object itself, each starting at -1.
void SetUpSequence(ZVObjectBase* object) {
    JS_SharedPrototypeObjectConstructor(object, &g_Sequence.sequencePrototype, "Sequence",
                                        "SequencePrototype", kSequenceProperties,
                                        static_cast<int>(std::size(kSequenceProperties)));
    for (const char* name : kSequenceEventNames) object->Add(name, -1.0, 0);
}

// --- Sequence instance properties ---

CSequenceInstance* InstanceOf(ZVObjectBase* self) {
    return SelfAs<CSequenceInstance>(self, OBJECT_KIND_SEQUENCE_INSTANCE);
}

void SequenceInstance_prop_GetSequence(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                       RValue** args) {
    CSequenceInstance* instance = InstanceOf(self);
    if (instance == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    // When the id no longer leads to a sequence, the bare number is returned instead of an object,
    // so a script can still see what the instance was set to.
    CSequence* sequence = g_SequenceManager.GetSequenceFromID(instance->m_sequence);
    if (sequence != nullptr) {
        SetObjectOrMinusOne(result, sequence);
    } else {
        SetReal(result, instance->m_sequence);
    }
}
void SequenceInstance_prop_SetSequence(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CSequenceInstance* instance = InstanceOf(self);
    if (instance == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    const RValue* value = args[0];
    CSequence* sequence = nullptr;
    // A struct has to be tested for null and then for its kind before the cast, because the cast
    // itself checks nothing. Anything that is not a struct is read as a sequence id. Each refusal
    // leaves the instance with its old sequence.
    if (value->Kind() == VALUE_STRUCT) {
        if (value->pObj == nullptr) {
            dbg_csol->Output("sequence property - invalid sequence specified\n");
            return;
        }
        if (value->pObj->m_kind != OBJECT_KIND_SEQUENCE) {
            dbg_csol->Output("sequence property - specified object is not a sequence\n");
            return;
        }
        sequence = static_cast<CSequence*>(value->pObj);
    } else {
        sequence = g_SequenceManager.GetSequenceFromID(INT32_RValue(value));
        if (sequence == nullptr) {
            dbg_csol->Output("sequence property - specified sequence does not exist\n");
            return;
        }
    }
    // Only the id is stored, not the pointer. The write barrier is still told about the pair
    // because Mark4GC reaches the sequence from the instance through that id.
    instance->m_sequence = sequence->m_id;
    DeterminePotentialRoot(instance, sequence);
    dbg_csol->Output("setting sequence ID %d!!!\n", INT32_RValue(value));
}
template <float CSequenceInstance::*Field>
void GetInstanceFloat(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    CSequenceInstance* instance = InstanceOf(self);
    if (instance == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, instance->*Field);
}
void SequenceInstance_prop_SetHeadPosition(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc,
                                           RValue** args) {
    CSequenceInstance* instance = InstanceOf(self);
    if (instance == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    auto head = static_cast<float>(Real(args[0]));
    // The head is held between 0 and the sequence length: with length 60, 75 becomes 60 and -5
    // becomes 0. NaN becomes 0 as well. When the id finds no sequence, only the lower bound
    // applies.
    head = head > 0.0f ? head : 0.0f;
    if (const CSequence* sequence = g_SequenceManager.GetSequenceFromID(instance->m_sequence);
        sequence != nullptr)
        head = std::min(head, sequence->m_length);
    instance->m_headPosition = head;
    // The last position moves along with the head, so the stretch between the two is empty after a
    // jump and does not look like frames that were played through.
    instance->m_lastHeadPosition = head;
}
void SequenceInstance_prop_SetHeadDirection(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc,
                                            RValue** args) {
    CSequenceInstance* instance = InstanceOf(self);
    if (instance == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    double direction = Real(args[0]);
    // Only the sign counts: -0.25 stores -1. Zero and NaN match neither test and leave the
    // direction unchanged, so the field cannot become 0 through this setter.
    if (direction > 0.0) instance->m_headDirection = 1.0f;
    if (direction < 0.0) instance->m_headDirection = -1.0f;
}
void SequenceInstance_prop_SetSpeedScale(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc,
                                         RValue** args) {
    CSequenceInstance* instance = InstanceOf(self);
    if (instance == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    instance->m_speedScale = static_cast<float>(Real(args[0]));
}
void SequenceInstance_prop_SetVolume(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CSequenceInstance* instance = InstanceOf(self);
    if (instance == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    auto volume = static_cast<float>(Real(args[0]));
    // As with the clamped sequence fields, negative values and NaN both end up as 0.
    instance->m_volume = volume > 0.0f ? volume : 0.0f;
}
template <bool CSequenceInstance::*Field>
void GetInstanceFlag(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    CSequenceInstance* instance = InstanceOf(self);
    if (instance == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, instance->*Field ? 1.0 : 0.0);
}
void SequenceInstance_prop_GetActiveTracks(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                           RValue** args) {
    CSequenceInstance* instance = InstanceOf(self);
    if (instance == nullptr) return;
    std::vector<ZVObjectBase*> nodes;
    // The nodes are gathered afresh at each read, so the script gets an array of the nodes active
    // at that moment. Changing that array does not relink the list.
    for (TrackEvalNode* node = instance->m_pActiveTracks; node != nullptr; node = node->m_pNext)
        nodes.push_back(node);
    int64_t index = GetterIndex(argc, args);
    if (Indexed(index)) {
        SetObjectElement(result, nodes, index);
    } else {
        SetObjectArray(result, nodes);
    }
}
void SequenceInstance_prop_GetElementID(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                        RValue** args) {
    CSequenceInstance* instance = InstanceOf(self);
    if (instance == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    // The element lookup belongs to another module that installs it as a hook; until it is
    // installed the answer is -1.
    int32_t element =
        g_SequenceHooks.elementOfInstance != nullptr ? g_SequenceHooks.elementOfInstance(instance) : -1;
    SetReal(result, element);
}
void SequenceInstance_prop_GetAsyncLoad(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                        RValue** args) {
    // The instance only serves as a check on self here. The value is global, so every instance
    // reports the same one; event_data below works the same way.
    if (InstanceOf(self) == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, g_DsHelpers.HTTP_AsyncLoad);
}
void SequenceInstance_prop_GetEventData(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                        RValue** args) {
    if (InstanceOf(self) == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, g_RunningEvent.eventData);
}

// Entries with a null setter give scripts no way to write them through this table. Playback state
// such as paused and finished therefore changes in C++ code, for example in Play.
const PropListEntry kInstanceProperties[] = {
    {"sequence", SequenceInstance_prop_GetSequence, SequenceInstance_prop_SetSequence},
    {"headPosition", GetInstanceFloat<&CSequenceInstance::m_headPosition>,
     SequenceInstance_prop_SetHeadPosition},
    {"headDirection", GetInstanceFloat<&CSequenceInstance::m_headDirection>,
     SequenceInstance_prop_SetHeadDirection},
    {"speedScale", GetInstanceFloat<&CSequenceInstance::m_speedScale>, SequenceInstance_prop_SetSpeedScale},
    {"volume", GetInstanceFloat<&CSequenceInstance::m_volume>, SequenceInstance_prop_SetVolume},
    {"paused", GetInstanceFlag<&CSequenceInstance::m_paused>, nullptr},
    {"finished", GetInstanceFlag<&CSequenceInstance::m_finished>, nullptr},
    {"activeTracks", SequenceInstance_prop_GetActiveTracks, nullptr},
    {"elementID", SequenceInstance_prop_GetElementID, nullptr},
    {"async_load", SequenceInstance_prop_GetAsyncLoad, nullptr},
    {"event_data", SequenceInstance_prop_GetEventData, nullptr},
};

void SetUpInstance(ZVObjectBase* object) {
    JS_SharedPrototypeObjectConstructor(object, &g_Sequence.sequenceInstancePrototype, "SequenceInstance",
                                        "SequenceInstancePrototype", kInstanceProperties,
                                        static_cast<int>(std::size(kInstanceProperties)));
}

// Puts a track first in a list whose head and tail the caller keeps.
void PushFront(CSequenceBaseTrack*& first, CSequenceBaseTrack*& last, CSequenceBaseTrack* track) {
    // Both links of the track are overwritten, so it must already be out of any other list;
    // AddTrack unlinks it first. In an empty list the track becomes head and tail at once.
    track->m_pNext = first;
    track->m_pPrev = nullptr;
    if (first != nullptr) {
        first->m_pPrev = track;
    } else {
        last = track;
    }
    first = track;
}

float Wrap(float value, float period) {
    return fwrap(value, period);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Sequences

CSequence::CSequence()
    : m_pMessageEventKeyframes(new IKeyframeStore()), m_pMomentKeyframes(new IKeyframeStore()) {
    m_kind = OBJECT_KIND_SEQUENCE;
    // The two stores were created in the initialiser list, before any barrier could record them,
    // so both are reported here with this sequence as their owner.
    DeterminePotentialRoot(this, m_pMessageEventKeyframes);
    DeterminePotentialRoot(this, m_pMomentKeyframes);
    SetUpSequence(this);
}

// Only the name is plain memory owned by the sequence. The stores and tracks are collected
// objects, kept alive by Mark4GC, and must not be deleted here.
CSequence::~CSequence() {
    ZVFree(m_pName);
}

// The children are visited only when the base class returns true. Any further pointer to a
// collected object that is added to the sequence needs a mark here, or the object could be
// collected while in use. Only the top-level tracks are marked from here, not their sub-tracks.
bool CSequence::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    SequenceMarkChild(m_pMessageEventKeyframes, this);
    SequenceMarkChild(m_pMomentKeyframes, this);
    for (CSequenceBaseTrack* track = m_pFirstTrack; track != nullptr; track = track->m_pNext)
        SequenceMarkChild(track, this);
    return true;
}

void CSequence::AddTrack(CSequenceBaseTrack* track) {
    if (track == nullptr) return;
    // The parent is saved because Unlink runs between this line and the one that restores it.
    // Unlinking first also makes it possible to add a track that is already in this or another
    // list.
    CSequenceBaseTrack* parent = track->m_pParent;
    track->Unlink();
    track->m_pParent = parent;  // the parent is not touched
    PushFront(m_pFirstTrack, m_pLastTrack, track);
    track->m_pOwnerSequence = this;
    DeterminePotentialRoot(this, track);
}

// Unlink has to move the sequence's own head pointer on, otherwise the first loop would not end.
// Since AddTrack puts each track at the front, the list ends up in the reverse order of the
// vector: {A, B, C} gives C, B, A. An empty vector simply clears the list.
void CSequence::ReplaceTracks(const std::vector<CSequenceBaseTrack*>& tracks) {
    while (m_pFirstTrack != nullptr) m_pFirstTrack->Unlink();
    for (size_t i = 0; i < tracks.size(); ++i) {
        if (std::find(tracks.begin(), tracks.begin() + static_cast<ptrdiff_t>(i), tracks[i]) !=
            tracks.begin() + static_cast<ptrdiff_t>(i))
            continue;  // named twice: the list stays finite
        AddTrack(tracks[i]);
    }
}

void CSequence::AddEventToFunctionPair(int32_t eventIndex, int32_t functionId) {
    m_eventFunctions.Insert(eventIndex, functionId);
}

namespace {
// The object indices of the instance tracks under `first`, through clip masks, sub-tracks and
// the sequences that sequence keys name (no deeper than the nesting bound).
void CollectObjectIDs(const CSequenceBaseTrack* first, std::vector<int32_t>& ids, int32_t depth) {
    // This bound is what ends the recursion when sequences name each other in a circle, or when
    // one names itself. Clip masks, sub-tracks and nested sequences each use up one level;
    // siblings share a level.
    if (depth > kMostSequenceNesting) return;
    for (const CSequenceBaseTrack* track = first; track != nullptr; track = track->m_pNext) {
        // The mask and subject of a clip mask hang from their own pointers rather than from the
        // child list, so the walk over children at the end of the loop would miss them.
        if (track->m_type == eSTT_ClipMask) {
            const auto* clip = static_cast<const CSequenceClipMaskTrack*>(track);
            CollectObjectIDs(clip->m_pMask, ids, depth + 1);
            CollectObjectIDs(clip->m_pSubject, ids, depth + 1);
        }
        IKeyframeStore* store = track->getKeyframeStore();
        // The null test sits in the loop condition, so a track without a store skips its keys but
        // still has its children visited.
        for (int32_t k = 0; store != nullptr && k < store->getKeyframeCount(); ++k) {
            for (const auto& entry : *store->KeyframeAt(k)->m_channels) {
                // KeyAs yields null when the key is of another type, so trying the types in turn
                // sorts the keys without looking at the track type. Keys of neither type add
                // nothing.
                if (auto* key = KeyAs<CSequenceTrackKey>(entry.v); key != nullptr) {
                    if (const CSequence* nested = g_SequenceManager.GetSequenceFromID(key->m_sequenceId))
                        CollectObjectIDs(nested->m_pFirstTrack, ids, depth + 1);
                } else if (auto* instanceKey = KeyAs<CInstanceTrackKey>(entry.v); instanceKey != nullptr) {
                    int32_t object = instanceKey->m_objectIndex;
                    // An index of -1 means no object. The linear search keeps each index once, in
                    // the order of first meeting, across all levels because `ids` is shared by the
                    // whole recursion.
                    if (object != -1 && std::find(ids.begin(), ids.end(), object) == ids.end())
                        ids.push_back(object);
                }
            }
        }
        CollectObjectIDs(track->m_pFirstChild, ids, depth + 1);
    }
}
}  // namespace

std::vector<int32_t> CSequence::GetObjectIDs() const {
    std::vector<int32_t> ids;
    CollectObjectIDs(m_pFirstTrack, ids, 0);
    return ids;
}

// ---------------------------------------------------------------------------------------------
// The nesting stack

uint32_t SeqStackHash(const void* const* entries, size_t count) {
    uint32_t hash = 0;
    for (size_t i = 0; i < count; ++i) {
        // Only the low 32 bits of each pointer go into the hash, so different paths may share a
        // hash and the comparison in Same has to decide.
        auto c = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(entries[i]));
        // The shift depends on the position, so the same entries in another order usually hash
        // differently. Entry 0 uses 7, entry 24 uses 31 and entry 25 starts again at 0. As s stays
        // within 0 to 31, so does 31 - s, and neither shift reaches the full width of 32, which
        // would be undefined.
        uint32_t s = static_cast<uint32_t>((i + 7) % 32);
        hash ^= (c >> s) | (c << (31 - s));
    }
    return hash;
}

bool SeqStackEqual::Same(const void* const* a, size_t na, const void* const* b, size_t nb) {
    // The lengths are compared first because std::equal reads as many entries from b as a has.
    // Entries are equal only when they are the same pointer.
    return na == nb && std::equal(a, a + na, b);
}

// ---------------------------------------------------------------------------------------------
// Sequence instances

CSequenceInstance::CSequenceInstance() {
    m_kind = OBJECT_KIND_SEQUENCE_INSTANCE;
    SetUpInstance(this);
}

bool CSequenceInstance::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    // The sequence and the controlled instances are held by id, so they are looked up at each
    // mark. Of the active tracks only the first node is marked here, unlike a sequence's track
    // list, which is walked.
    SequenceMarkChild(g_SequenceManager.GetSequenceFromID(m_sequence), this);
    SequenceMarkChild(m_pActiveTracks, this);
    // Without the hook there is no way to turn an id into an instance, so none are marked. A
    // negative id means that the entry controls no instance.
    if (g_SequenceHooks.findInstance != nullptr) {
        for (const auto& entry : m_controlledInstances) {
            if (entry.second.instanceId >= 0)
                SequenceMarkChild(g_SequenceHooks.findInstance(entry.second.instanceId), this);
        }
    }
    return true;
}

void CSequenceInstance::PreFree() {
    // Sounds and emitters belong to the audio engine and are not collected objects. They have to
    // be given back before the instance goes, as its map is the record of their numbers.
    StopAllSounds();
    CSequenceBaseClass::PreFree();
}

CSeqTrackInstanceInfo* CSequenceInstance::FindInstanceInfo() {
    // The key is the nesting stack as it stands now, so the caller must have the path of the
    // wanted track on the stack. The pointer leads into the map entry itself, so changes made
    // through it are kept.
    auto found = m_controlledInstances.find(CurrentSeqStack());
    return found != m_controlledInstances.end() ? &found->second : nullptr;
}

// Looks up by the current stack as FindInstanceInfo does. The pointer must not be kept across
// StopAllSounds, which replaces the whole map.
CSeqTrackAudioInfo* CSequenceInstance::FindAudioInfo() {
    auto found = m_audioEmitters.find(CurrentSeqStack());
    return found != m_audioEmitters.end() ? &found->second : nullptr;
}

void CSequenceInstance::Play() {
    if (!m_paused) return;
    m_paused = false;
    for (auto& entry : m_audioEmitters) {
        // A negative sound means that nothing is playing for that path. Only sounds that are
        // paused at this point are resumed; the others are left as they are.
        if (entry.second.sound >= 0 && Audio_SoundIsPaused(entry.second.sound))
            Audio_ResumeSound(entry.second.sound);
    }
}

void CSequenceInstance::SetupAudioEmitters(CSequenceBaseTrack* first) {
    WalkSequenceKeys<CAudioTrackKey>(first, eSTT_Audio, [this](CAudioTrackKey* key) {
        // Keys met under the same stack share one emitter: the first creates it and the later ones
        // find its entry. For the same reason a second call over the same tracks adds nothing for
        // paths already in the map.
        if (key->m_soundIndex == -1 || FindAudioInfo() != nullptr) return;
        int32_t emitter = Audio_CreateEmitter();
        // When no emitter could be made, no entry is stored, so a later key or call with the same
        // path tries again.
        if (emitter == -1) return;
        CSeqTrackAudioInfo info;
        info.emitter = emitter;
        // The live stack changes as the walk goes on, so the map key has to be a snapshot of its
        // own.
        m_audioEmitters.emplace(TakeSeqStackSnapshot(), info);
    });
}

void CSequenceInstance::CleanupAudioEmitters() {
    for (auto& entry : m_audioEmitters) {
        CSeqTrackAudioInfo& info = entry.second;
        // The entries stay in the map with both numbers at -1, and this test makes a second call
        // skip them, so no emitter is released twice.
        if (info.emitter < 0) continue;
        Audio_StopSound(info.sound);
        Audio_ReleaseEmitter(info.emitter);
        info.emitter = -1;
        info.sound = -1;
    }
}

void CSequenceInstance::StopAllSounds() {
    for (auto& entry : m_audioEmitters) {
        if (entry.second.sound >= 0) Audio_StopSound(entry.second.sound);
        if (entry.second.emitter >= 0) Audio_ReleaseEmitter(entry.second.emitter);
    }
    // The entries are dropped rather than reset, so FindAudioInfo finds nothing until
    // SetupAudioEmitters has run again. A second call has nothing left to do.
    m_audioEmitters = SeqPathMap<CSeqTrackAudioInfo>();
}

// For sounds that may start again: the emitters and the map entries remain, and only the sound
// numbers are reset, so that Play does not touch sounds that were stopped.
void CSequenceInstance::StopAllSoundsAndKeepEmitters() {
    for (auto& entry : m_audioEmitters) {
        if (entry.second.sound >= 0) Audio_StopSound(entry.second.sound);
        entry.second.sound = -1;
    }
}

// ---------------------------------------------------------------------------------------------
// The manager

CSequenceManager::~CSequenceManager() {
    Clean();
}

template <typename T>
T* CSequenceManager::Register(std::vector<T*>& table, int32_t& count, T* object) {
    // `count` is the number of filled slots, so equality means the table is full. Sizes go 1, 2,
    // 4, 8, and the new slots are null. With two live objects in a table of two, it grows to four
    // and the new object takes slot 2.
    if (count == static_cast<int32_t>(table.size()))
        table.resize(table.empty() ? 1 : table.size() * 2, nullptr);
    // The lowest free slot is taken, so the id of a released object is given out again. An id kept
    // past the release may therefore lead to a different object later.
    auto slot = std::find(table.begin(), table.end(), nullptr);
    // Reached only when `count` no longer matches the table, since otherwise the growth above
    // leaves a free slot. The object is deleted here, and the callers pass the null on.
    if (slot == table.end()) {
        delete object;
        return nullptr;
    }
    *slot = object;
    object->m_id = static_cast<int32_t>(slot - table.begin());
    ++count;
    AddGlobalObject(object);
    return object;
}

template <typename T>
bool CSequenceManager::Release(std::vector<T*>& table, int32_t& count, T* object) {
    // The null test comes first because empty slots are null: searching for null would match one
    // of them and lower the count for an object that was never there.
    auto slot = object != nullptr ? std::find(table.begin(), table.end(), object) : table.end();
    if (slot == table.end()) return false;
    *slot = nullptr;
    --count;
    // Undoes the AddGlobalObject of Register. The object is not deleted, and the table keeps its
    // size, so the ids of the other objects stay valid.
    RemoveGlobalObject(object);
    return true;
}

CSequence* CSequenceManager::GetNewSequence() {
    return Register(m_sequences, m_sequenceCount, new CSequence());
}

void CSequenceManager::FreeSequence(CSequence* sequence) {
    Release(m_sequences, m_sequenceCount, sequence);
}

CSequence* CSequenceManager::GetSequenceFromID(int32_t id) const {
    // Null comes back both for an id outside the table and for a slot that is free, so callers
    // need just one test.
    return id >= 0 && id < SequenceCapacity() ? m_sequences[static_cast<size_t>(id)] : nullptr;
}

CSequence* CSequenceManager::GetSequenceFromName(const char* name) const {
    if (name == nullptr) return nullptr;
    for (CSequence* sequence : m_sequences) {
        // A linear, case-sensitive search in id order: when two sequences share a name, the one
        // with the lower id is found. Sequences without a name are passed over.
        if (sequence != nullptr && sequence->m_pName != nullptr && strcmp(sequence->m_pName, name) == 0)
            return sequence;
    }
    return nullptr;
}

bool CSequenceManager::IsLiveSequence(const CSequence* sequence) const {
    // Only addresses are compared and nothing is read through the pointer. Null is ruled out first
    // because it would match any free slot.
    return sequence != nullptr &&
           std::find(m_sequences.begin(), m_sequences.end(), sequence) != m_sequences.end();
}

CSequenceInstance* CSequenceManager::GetNewInstance() {
    return Register(m_instances, m_instanceCount, new CSequenceInstance());
}

void CSequenceManager::ForgetInstance(CSequenceInstance* instance) {
    Release(m_instances, m_instanceCount, instance);
}

CSequenceInstance* CSequenceManager::GetInstanceFromID(int32_t id) const {
    return id >= 0 && id < InstanceCapacity() ? m_instances[static_cast<size_t>(id)] : nullptr;
}

// Every live entry is released as a root before the tables are dropped. Assigning new vectors also
// frees their storage, which clear would not do. Both FINALIZE_Sequence_Main and the destructor
// call this; the second run finds empty tables and does nothing.
void CSequenceManager::Clean() {
    for (CSequence* sequence : m_sequences) {
        if (sequence != nullptr) ReleaseTableRoot(sequence);
    }
    for (CSequenceInstance* instance : m_instances) {
        if (instance != nullptr) ReleaseTableRoot(instance);
    }
    m_sequences = std::vector<CSequence*>();
    m_instances = std::vector<CSequenceInstance*>();
    m_sequenceCount = 0;
    m_instanceCount = 0;
}

bool Sequence_Exists(int32_t id) {
    return g_SequenceManager.GetSequenceFromID(id) != nullptr;
}

const char* Sequence_Name(int32_t id) {
    const CSequence* sequence = g_SequenceManager.GetSequenceFromID(id);
    return sequence != nullptr ? sequence->m_pName : nullptr;
}

int32_t Sequence_Find(const char* name) {
    const CSequence* sequence = g_SequenceManager.GetSequenceFromName(name);
    return sequence != nullptr ? sequence->m_id : -1;
}

CSequence* GetSequenceFromRValue(const RValue* value) {
    if (value == nullptr) return nullptr;
    // A string is looked up by name and a struct must be a sequence object; every other kind is
    // read as an id. The result is null when nothing matches.
    switch (value->Kind()) {
        case VALUE_STRING:
            return g_SequenceManager.GetSequenceFromName(RefString_Text(value->pRefString));
        case VALUE_STRUCT:
            return static_cast<CSequence*>(ObjectOfKind(value, OBJECT_KIND_SEQUENCE));
        default:
            return g_SequenceManager.GetSequenceFromID(INT32_RValue(value));
    }
}

// ---------------------------------------------------------------------------------------------
// Wrapping

float WrapSequencePosition(const CSequence* sequence, float position, float* direction) {
    float length = sequence->m_length;
    switch (sequence->m_playbackMode) {
        case ePlayback_Once:
            // The end itself is a valid position here, so the range is 0 to length with both ends
            // included. In loop mode the length already counts as outside and wraps.
            return std::min(std::max(position, 0.0f), length);
        case ePlayback_Loop:
            return position < 0.0f || position >= length ? Wrap(position, length) : position;
        case ePlayback_PingPong: {
            // Going below 0 is treated as bouncing off the start, so -10 becomes 10 with the
            // direction forward.
            if (position < 0.0f) position = -position;
            // The number of whole lengths passed: odd means the head is on its way back.
            auto passes = length > 0.0f ? static_cast<int64_t>(position / length) : 0;
            // With length 60, position 70 has passed one length and wraps to 10; one is odd, so
            // the result is 60 - 10 = 50, moving back. Position 130 has passed two and gives 10,
            // moving forward. Exactly 60 stays at 60 and turns back. `direction` may be null and
            // is written in this mode only.
            float wrapped = Wrap(position, length);
            bool back = (passes & 1) != 0;
            if (direction != nullptr) *direction = back ? -1.0f : 1.0f;
            return back ? length - wrapped : wrapped;
        }
        default:
            return position;
    }
}

void HandleSequenceWrapping(const CSequence* sequence, float& head, float& direction, bool& finished,
                            bool& wrapped) {
    if (sequence == nullptr) return;
    float length = sequence->m_length;
    // `finished` is reset at each call, but `wrapped` is only ever set to true, so the caller has
    // to clear it before the step.
    finished = false;
    switch (sequence->m_playbackMode) {
        case ePlayback_Once:
            // Standing at an end is not enough to finish; the head must also be moving out through
            // it. A head at 0 that moves forward is just starting, while one at 0 that moves
            // backward is done.
            if (head <= 0.0f) {
                head = 0.0f;
                if (direction < 0.0f) finished = wrapped = true;
            } else if (head >= length) {
                head = length;
                if (direction > 0.0f) finished = wrapped = true;
            }
            break;
        case ePlayback_Loop:
            if (head < 0.0f || head >= length) {
                wrapped = true;
                head = Wrap(head, length);
            }
            break;
        case ePlayback_PingPong:
            if (head < 0.0f || head >= length) {
                // The new direction is written straight into the caller's variable, so the next
                // step moves away from the end the head bounced off.
                head = WrapSequencePosition(sequence, head, &direction);
                wrapped = true;
            }
            break;
        default:
            break;
    }
}

CSequence* Sprite_Sequence(const CSprite* sprite) {
    // The sprite's pointer has a more general type, so the kind is checked before the cast; a
    // sprite with another kind of object there counts as having no sequence.
    return sprite != nullptr && sprite->m_sequence != nullptr &&
                   sprite->m_sequence->m_kind == OBJECT_KIND_SEQUENCE
               ? static_cast<CSequence*>(sprite->m_sequence)
               : nullptr;
}

CSequenceSpriteFramesTrack* Sequence_FrameTrack(const CSequence* sequence) {
    if (sequence == nullptr || sequence->m_pFirstTrack == nullptr) return nullptr;
    CSequenceBaseTrack* first = sequence->m_pFirstTrack;
    // Only the first track is looked at. AddTrack puts new tracks at the front, so adding one to
    // such a sequence hides its frames track from this function.
    return first->m_type == eSTT_SpriteFrames ? static_cast<CSequenceSpriteFramesTrack*>(first) : nullptr;
}

void Sequence_ForgetPrototypes() {
    // Clears only the cached pointers; the prototypes themselves are not freed here. A new shared
    // prototype of these modules needs an entry in this list, or its pointer would outlive the
    // object it names. The prototypes of the key types are cleared by the call at the end.
    for (ZVObjectBase** prototype :
         {&g_Sequence.sequencePrototype, &g_Sequence.sequenceInstancePrototype,
          &g_SequenceTrack.sequenceTrackPrototype, &g_SequenceTrack.sequenceRealTrackPrototype,
          &g_SequenceTrack.sequenceColourTrackPrototype, &g_SequenceTrack.sequenceClipMaskTrackPrototype,
          &g_SequenceTrack.sequenceEvalNodePrototype, &g_KeyframeStore.sequenceKeyframePrototype,
          &g_AnimCurve.animCurvePrototype, &g_AnimCurve.animCurveChannelPrototype,
          &g_AnimCurve.curvePointPrototype}) {
        *prototype = nullptr;
    }
    TrackKeys_ForgetPrototypes();
}

void FINALIZE_Sequence_Main() {
    g_SequenceManager.Clean();
    g_AnimCurveManager.Clean();
}

void JS_SequenceObjectConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // The object to set up arrives already made in `result`; a result that holds no object is left
    // untouched.
    if (result.Kind() == VALUE_STRUCT && result.pObj != nullptr) SetUpSequence(result.pObj);
}

void JS_SequenceInstanceObjectConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    if (result.Kind() == VALUE_STRUCT && result.pObj != nullptr) SetUpInstance(result.pObj);
}
