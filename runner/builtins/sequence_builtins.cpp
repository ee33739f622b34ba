// The sequence and animation-curve builtins: a sequence's length, speed, loop mode and name; its
// tracks, their keyframes (as maps) and curves; curves and their channels, evaluated; sequences
// and curves created and destroyed; blank tracks, keyframes, keys, channels and points made as
// script objects; the objects a sequence uses; and an instance bound into a playing sequence.
// Registered in the new runtime only.
#include <cstring>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/resource_query_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/data/ds_helpers.h"
#include "runner/platform/memory_manager.h"
#include "runner/sequence/anim_curve.h"
#include "runner/sequence/keyframe_store.h"
#include "runner/sequence/sequence.h"
#include "runner/sequence/sequence_props.h"
#include "runner/sequence/sequence_track.h"
#include "runner/sequence/track_keys.h"

using seqprops::ObjectOfKind;

namespace {

// The key types without a track of their own.
constexpr int32_t kKeyTypeMessage = 15;
// Messages and moments count as keyframe types in NewKeyOfType() and IsKeyframeType(), but
// F_SequenceTrackGetKeyframe() does not list them and returns -1 for a track of such a type.
constexpr int32_t kKeyTypeMoment = 16;

// Reads args[0] without looking at the count, so a caller must have checked that there is an
// argument. The plain function signature matters too: DestroyMade() takes it as its resolver.
CSequence* SequenceArgument(const RValue* args) {
    return GetSequenceFromRValue(&args[0]);
}

// A track struct, else a track id of the sequence manager's table.
CSequenceBaseTrack* TrackArgument(const RValue* args) {
    // A struct never falls through to the id lookup: one that yields no track gives null instead
    // of being converted to a number.
    if (args[0].Kind() == VALUE_STRUCT)
        return static_cast<CSequenceBaseTrack*>(ObjectOfKind(&args[0], OBJECT_KIND_SEQUENCE_TRACK));
    // The table hands back a pointer to its entry, null for an id it does not hold, so the entry
    // is tested before its track is read.
    const auto* entry = g_SequenceManager.m_TrackMap.FindElement(ZVGetInt32(args, 0));
    return entry != nullptr ? entry->v : nullptr;
}

// A curve struct, else a curve id.
CAnimCurve* CurveArgument(const RValue* args) {
    // Works as TrackArgument() does, but ids are resolved by the curve manager. Callers treat null
    // as "no such curve" and decide themselves whether that is an error.
    if (args[0].Kind() == VALUE_STRUCT)
        return static_cast<CAnimCurve*>(ObjectOfKind(&args[0], OBJECT_KIND_ANIMCURVE));
    return g_AnimCurveManager.GetCurveFromID(ZVGetInt32(args, 0));
}

// Replaces a null text, so that ZVCreateString() is handed a real pointer and script still
// receives a string for an unnamed sequence or track.
void SetText(RValue& result, const char* text) {
    ZVCreateString(&result, text != nullptr ? text : "");
}

// An array of the ids of a list, in list order.
template <typename Item>
void SetIds(RValue& result, const std::vector<Item*>& items) {
    // The ids are gathered as doubles because that is the element type CreateArray() is given
    // here.
    std::vector<double> ids;
    // A null item keeps its place as -1, so array positions still match list positions: items with
    // ids 5, null and 7 give [5, -1, 7].
    for (const Item* item : items) ids.push_back(item != nullptr ? item->m_id : -1);
    CreateArray(&result, ids.data(), static_cast<int32_t>(ids.size()));
}

// Follows the sibling links from the given track and does not descend into children. A null first
// track gives an empty list, and SetIds() then makes an array of length 0. The chain must end in
// null for the loop to finish.
std::vector<CSequenceBaseTrack*> TrackList(CSequenceBaseTrack* first) {
    std::vector<CSequenceBaseTrack*> tracks;
    for (CSequenceBaseTrack* track = first; track != nullptr; track = track->m_pNext) tracks.push_back(track);
    return tracks;
}

// A sequence setter: (sequence, value).
template <typename Apply>
void SequenceSetter(RValue& result, int argc, RValue* args, const char* message, Apply apply) {
    // Set before anything can fail. None of the setters' callbacks write to the result, so script
    // gets -1 after a successful change as well and can't tell the two apart by it.
    SetNumber(result, -1);
    // The count has to be checked before SequenceArgument() reads args[0] and before the callback
    // reads args[1].
    if (!CheckArgCountOr(argc, 2, message)) return;
    // A sequence that can't be resolved skips the callback, and no error is raised at this point.
    if (CSequence* sequence = SequenceArgument(args); sequence != nullptr) apply(sequence);
}

// The reading counterpart of SequenceSetter(): -1 is stored first, and the callback overwrites it
// through the result it captured by reference. That capture is sound because the callback runs
// before this function returns. On failure even a getter of text or of an array returns the number
// -1.
template <typename Read>
void SequenceGetter(RValue& result, int argc, RValue* args, const char* message, Read read) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 1, message)) return;
    if (CSequence* sequence = SequenceArgument(args); sequence != nullptr) read(sequence);
}

// A blank key of a keyframe type, or null for a type without one.
CTrackKeyBase* NewKeyOfType(int32_t type) {
    // The cases must stay the same as those of IsKeyframeType(), otherwise script could make a
    // keyframe of a type that has no key data, or the reverse. The key is allocated with new and
    // passes to the caller, which wraps it with SetStruct().
    switch (type) {
        case eSTT_Graphic:
            return new CGraphicTrackKey();
        case eSTT_Audio:
            return new CAudioTrackKey();
        case eSTT_Real:
            return new CRealTrackKey();
        case eSTT_Color:
            return new CColorTrackKey();
        case eSTT_Bool:
            return new CBoolTrackKey();
        case eSTT_String:
            return new CStringTrackKey();
        case eSTT_Sequence:
            return new CSequenceTrackKey();
        case eSTT_SpriteFrames:
            return new CSpriteFramesTrackKey();
        case eSTT_Instance:
            return new CInstanceTrackKey();
        case kKeyTypeMessage:
            return new CMessageEventKey();
        case kKeyTypeMoment:
            return new CMomentEventKey();
        case eSTT_Text:
            return new CTextTrackKey();
        default:
            return nullptr;
    }
}

// Answers whether a type has key data without allocating a key, which is all
// F_SequenceKeyframeNew() needs. It accepts the same types as NewKeyOfType(), so a new type has to
// be added to both.
bool IsKeyframeType(int32_t type) {
    switch (type) {
        case eSTT_Graphic:
        case eSTT_Audio:
        case eSTT_Real:
        case eSTT_Color:
        case eSTT_Bool:
        case eSTT_String:
        case eSTT_Sequence:
        case eSTT_SpriteFrames:
        case eSTT_Instance:
        case kKeyTypeMessage:
        case kKeyTypeMoment:
        case eSTT_Text:
            return true;
        default:
            return false;
    }
}

// The entries of one key's map after the common four.
void AddKeyEntries(int32_t map, const CSequenceBaseTrack* track, const CTrackKeyBase* data) {
    // The track's type alone decides which key class the data is cast to, and the casts are
    // unchecked. The data must therefore be non-null and come from a keyframe of this same track.
    switch (track->m_type) {
        case eSTT_Graphic:
            AddToDsMap(map, "sprite_index", static_cast<const CGraphicTrackKey*>(data)->m_spriteIndex);
            break;
        case eSTT_Audio: {
            const auto* key = static_cast<const CAudioTrackKey*>(data);
            AddToDsMap(map, "sound_index", key->m_soundIndex);
            AddToDsMap(map, "emitter_index", key->m_emitterIndex);
            AddToDsMap(map, "mode", key->m_playbackMode);
            break;
        }
        case eSTT_Real: {
            const auto* key = static_cast<const CRealTrackKey*>(data);
            AddToDsMap(map, "value", key->m_value);
            // The id has two possible homes: with the embedded flag set it is looked up among the
            // track's own curves, otherwise in the global curve manager. The same number can thus
            // mean different curves, and -1 means that the key has no curve and skips the lookup.
            int32_t id = key->m_curve.curveId;
            const CAnimCurve* curve = nullptr;
            if (id != -1)
                curve =
                    key->m_curve.embedded != 0 ? track->GetCurve(id) : g_AnimCurveManager.GetCurveFromID(id);
            // The id is reported only when the lookup found a curve. A key with curve id 7, not
            // embedded, gives 7 while the manager knows that curve and -1 when it does not.
            AddToDsMap(map, "curve_index", curve != nullptr ? id : -1);
            break;
        }
        case eSTT_Color:
            AddToDsMap(map, "value", static_cast<const CColorTrackKey*>(data)->m_colour);
            break;
        case eSTT_Bool:
            AddToDsMap(map, "value", static_cast<const CBoolTrackKey*>(data)->m_value ? 1 : 0);
            break;
        case eSTT_String: {
            const char* text = static_cast<const CStringTrackKey*>(data)->m_pValue;
            // The stored text may be null, and the map entry is then given an empty text so that
            // the "value" key is still present.
            AddToDsMap(map, "value", text != nullptr ? text : "");
            break;
        }
        case eSTT_Sequence:
            AddToDsMap(map, "sequence_index", static_cast<const CSequenceTrackKey*>(data)->m_sequenceId);
            break;
        case eSTT_Instance:
            AddToDsMap(map, "object_index", static_cast<const CInstanceTrackKey*>(data)->m_objectIndex);
            break;
        case eSTT_Text: {
            const auto* key = static_cast<const CTextTrackKey*>(data);
            AddToDsMap(map, "text", key->m_pText != nullptr ? key->m_pText : "");
            AddToDsMap(map, "wrap", key->m_wrap ? 1 : 0);
            // Both alignments share one integer: the lowest byte is the horizontal one and the
            // byte above it the vertical one. For 0x0201 the map gets alignmentV 2 and alignmentH
            // 1; higher bits are masked off.
            AddToDsMap(map, "alignmentV", (key->m_alignment >> 8) & 0xFF);
            AddToDsMap(map, "alignmentH", key->m_alignment & 0xFF);
            AddToDsMap(map, "font_index", key->m_fontIndex);
            break;
        }
        // A type without a case adds nothing, which leaves the map with its four common entries.
        // F_SequenceTrackGetKeyframe() already turns such types away before it creates the map.
        default:
            break;
    }
}

// --- Sequences ---

void F_SequenceLength(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SequenceSetter(result, argc, args, "sequence_length() - wrong number of arguments", [&](CSequence* s) {
        // The length is read as an integer and held at zero or above before it is stored as a
        // float: -5 becomes 0 and 120 becomes 120.0.
        int32_t length = ZVGetInt32(args, 1);
        s->m_length = static_cast<float>(length < 0 ? 0 : length);
    });
}

void F_SequenceFps(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SequenceSetter(result, argc, args, "sequence_fps() - wrong number of arguments", [&](CSequence* s) {
        float speed = ZVGetFloat(args, 1);
        // Written as "greater than zero, else zero", so that a NaN, which fails every ordered
        // comparison, ends up as 0 along with the negative speeds.
        s->m_playbackSpeed = speed > 0.0f ? speed : 0.0f;
    });
}

void F_SequenceLoopMode(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SequenceSetter(result, argc, args, "sequence_loopmode() - wrong number of arguments",
                   [&](CSequence* s) { s->m_playbackMode = ZVGetInt32(args, 1); });
}

void F_SequenceName(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SequenceSetter(result, argc, args, "sequence_name() - wrong number of arguments", [&](CSequence* s) {
        const char* name = ZVGetString(args, 1);
        // The sequence owns its name. The old text is released with ZVFree() and replaced by a
        // duplicate from ZVStrDup(), so m_pName must hold memory from the matching allocator;
        // pointing it at a literal or at the argument's own text would break the next rename.
        ZVFree(s->m_pName);
        s->m_pName = ZVStrDup(name != nullptr ? name : "");
    });
}

void F_SequenceGetLength(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SequenceGetter(result, argc, args, "sequence_get_length() - wrong number of arguments",
                   [&](const CSequence* s) { SetNumber(result, s->m_length); });
}

void F_SequenceGetFps(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SequenceGetter(result, argc, args, "sequence_get_fps() - wrong number of arguments",
                   [&](const CSequence* s) { SetNumber(result, s->m_playbackSpeed); });
}

void F_SequenceGetLoopMode(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SequenceGetter(result, argc, args, "sequence_get_loopmode() - wrong number of arguments",
                   [&](const CSequence* s) { SetNumber(result, s->m_playbackMode); });
}

void F_SequenceGetName(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SequenceGetter(result, argc, args, "sequence_get_name() - wrong number of arguments",
                   [&](const CSequence* s) { SetText(result, s->m_pName); });
}

void F_SequenceGetTracks(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // Lists the top-level tracks only. Script reaches nested ones by passing an id from this array
    // to sequence_track_get_tracks().
    SequenceGetter(result, argc, args, "sequence_get_tracks() - wrong number of arguments",
                   [&](const CSequence* s) { SetIds(result, TrackList(s->m_pFirstTrack)); });
}

// --- Tracks ---

template <typename Read>
void TrackGetter(RValue& result, int argc, RValue* args, double missing, const char* message, Read read) {
    // The fallback is the caller's choice: -1 for the name, type and curve getters, 0 for the
    // keyframe count and the child tracks. With 0, a track that can't be resolved reads the same
    // as one that has no keyframes.
    SetNumber(result, missing);
    if (!CheckArgCountOr(argc, 1, message)) return;
    if (CSequenceBaseTrack* track = TrackArgument(args); track != nullptr) read(track);
}

void F_SequenceTrackGetName(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TrackGetter(result, argc, args, -1, "sequence_track_get_name() - wrong number of arguments",
                [&](const CSequenceBaseTrack* t) { SetText(result, t->m_pName); });
}

void F_SequenceTrackGetType(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TrackGetter(result, argc, args, -1, "sequence_track_get_type() - wrong number of arguments",
                [&](const CSequenceBaseTrack* t) { SetNumber(result, t->m_type); });
}

void F_SequenceTrackGetAnimCurves(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // Takes the curves held by the track itself, the ones embedded keys refer to, and not those of
    // the global manager.
    TrackGetter(result, argc, args, -1, "sequence_track_get_animcurves() - wrong number of arguments",
                [&](const CSequenceBaseTrack* t) { SetIds(result, t->m_curves); });
}

void F_SequenceTrackGetNumKeyframes(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    TrackGetter(result, argc, args, 0, "sequence_track_get_numkeyframes() - wrong number of arguments",
                [&](CSequenceBaseTrack* t) { SetNumber(result, t->getKeyframeCount()); });
}

void F_SequenceTrackGetTracks(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // Starts at the first child and follows its siblings, so the array holds direct children only.
    // Grandchildren take a further call with one of the returned ids.
    TrackGetter(result, argc, args, 0, "sequence_track_get_numkeyframes() - wrong number of arguments",
                [&](const CSequenceBaseTrack* t) { SetIds(result, TrackList(t->m_pFirstChild)); });
}

void F_SequenceTrackGetKeyframe(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // Each early return below leaves this -1 in place and raises no error of its own, apart from
    // the argument count check.
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 2, "sequence_track_get_keyframe() - wrong number of arguments")) return;
    int32_t index = ZVGetInt32(args, 1);
    // Only the lower bound can be tested here; the upper one needs the track's keyframe count and
    // follows once the track and its store are known.
    if (index < 0) return;
    CSequenceBaseTrack* track = TrackArgument(args);
    if (track == nullptr) return;
    // Lets through exactly the types that AddKeyEntries() has a case for. A type added there has
    // to be added here too, or its entries will never be reached.
    switch (track->m_type) {
        case eSTT_Graphic:
        case eSTT_Audio:
        case eSTT_Real:
        case eSTT_Color:
        case eSTT_Bool:
        case eSTT_String:
        case eSTT_Sequence:
        case eSTT_Instance:
        case eSTT_Text:
            break;
        default:
            return;
    }
    IKeyframeStore* store = track->getKeyframes();
    // The store is tested before the count is used. With three keyframes the indices 0 to 2 pass
    // and 3 returns -1.
    if (store == nullptr || index >= track->getKeyframeCount()) return;
    const CKeyframe* keyframe = store->KeyframeAt(index);
    if (keyframe == nullptr) return;
    // Only the keyframe's first key is reported. A keyframe that holds several keys does not show
    // the others in the map.
    const CTrackKeyBase* data = keyframe->FirstKey();
    // The leading 4 is the number of groups that follow, each made of a name, a number and a text;
    // the text is null because these entries are all numeric. Adding a group means raising the 4.
    // Nothing here frees the map: script receives its id and has to destroy it.
    int32_t map = CreateDsMap(4, "key", static_cast<double>(keyframe->m_frame), nullptr, "length",
                              static_cast<double>(keyframe->m_length), nullptr, "stretch",
                              keyframe->m_stretch ? 1.0 : 0.0, nullptr, "disabled",
                              keyframe->m_disabled ? 1.0 : 0.0, nullptr);
    // A keyframe without a key still yields a map, holding just key, length, stretch and disabled.
    // Script should test for "value" and the like before it relies on them.
    if (data != nullptr) AddKeyEntries(map, track, data);
    SetNumber(result, map);
}

// --- Curves ---

void F_AnimCurveGet(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // No default is stored here, unlike in most of the getters above: on a wrong count or an
    // unknown curve the result stays as the caller passed it in.
    if (!CheckArgCountOr(argc, 1, "animcurve_get() - requires a curve ID")) return;
    CAnimCurve* curve = CurveArgument(args);
    if (curve == nullptr) {
        ZVError("animcurve_get() - specified curve not valid");
        return;
    }
    SetStruct(result, curve);
}

void F_AnimCurveGetChannel(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 2, "animcurve_get_channel() - wrong number of arguments")) return;
    CAnimCurve* curve = CurveArgument(args);
    if (curve == nullptr) {
        // Only a wrong struct raises an error. An id that matches no curve quietly gives -1.
        if (args[0].Kind() == VALUE_STRUCT)
            ZVError(
                "animcurve_get_channel() - invalid object specified as curve object (either null or wrong "
                "type)");
        return;
    }
    // The kind of the second argument selects the lookup: a string is matched against the channel
    // names, and anything else is converted to an index.
    if (args[1].Kind() == VALUE_STRING) {
        const char* name = ZVGetString(args, 1);
        for (CAnimCurveChannel* channel : curve->m_channels) {
            // Channel slots, their names and the argument's text can each be null, and strcmp()
            // accepts none of these. The match is exact and case-sensitive, and the first of
            // several channels with the same name wins.
            if (channel != nullptr && channel->m_pName != nullptr && name != nullptr &&
                strcmp(channel->m_pName, name) == 0) {
                SetStruct(result, channel);
                return;
            }
        }
        // An unknown name returns -1 without an error, whereas an index out of range raises one.
        return;
    }
    int32_t index = ZVGetInt32(args, 1);
    // The negative test must stay ahead of the cast to size_t below, which would turn -1 into a
    // huge index. A curve with two channels accepts 0 and 1.
    if (index < 0 || index >= static_cast<int32_t>(curve->m_channels.size())) {
        ZVError("animcurve_get_channel() - specified channel index out of range");
        return;
    }
    CAnimCurveChannel* channel = curve->m_channels[static_cast<size_t>(index)];
    // An index within range may still name an empty slot, which is reported separately.
    if (channel == nullptr) {
        ZVError("animcurve_get_channel() - specified channel is invalid");
        return;
    }
    SetStruct(result, channel);
}

void F_AnimCurveGetChannelIndex(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 2, "animcurve_get_channel_index() - wrong number of arguments")) return;
    CAnimCurve* curve = CurveArgument(args);
    if (curve == nullptr) {
        ZVError("animcurve_get() - specified curve not valid");
        return;
    }
    // Numbers are refused here, since the builtin exists to turn a name into an index.
    if (args[1].Kind() != VALUE_STRING) {
        ZVError("animcurve_get_channel() - second parameter must be channel name");
        return;
    }
    const char* name = ZVGetString(args, 1);
    // The position counts null slots as well, so the number found can be passed straight to
    // animcurve_get_channel(). If slot 0 is null and slot 1 has the name, the result is 1. A name
    // that is not found leaves -1 and raises nothing.
    for (size_t i = 0; i < curve->m_channels.size(); ++i) {
        const CAnimCurveChannel* channel = curve->m_channels[i];
        if (channel != nullptr && channel->m_pName != nullptr && name != nullptr &&
            strcmp(channel->m_pName, name) == 0) {
            SetNumber(result, static_cast<double>(i));
            return;
        }
    }
}

void F_AnimCurveChannelEvaluate(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // The fallback is 0 rather than -1, and since 0 can also be a genuine curve value, the result
    // alone doesn't reveal a failure.
    SetNumber(result, 0);
    if (!CheckArgCountOr(argc, 2, "animcurvechannel_evaluate() - wrong number of arguments")) return;
    // Channels have no id form: the argument goes straight to ObjectOfKind(), without the number
    // lookup that curves have.
    auto* channel = static_cast<CAnimCurveChannel*>(ObjectOfKind(&args[0], OBJECT_KIND_ANIMCURVE_CHANNEL));
    if (channel == nullptr) {
        ZVError("animcurvechannel_evaluate() - first parameter is not valid animation curve channel");
        return;
    }
    SetNumber(result, channel->Evaluate(ZVGetFloat(args, 1)));
}

// --- Creating and destroying ---

// sequence_create and animcurve_create: the new object as a struct, or the error without one.
void SetMade(RValue& result, ZVObjectBase* made, const char* message) {
    if (made == nullptr) {
        // The message is passed as an argument and not as the format, so a percent sign in it
        // would be printed as it stands.
        ZVError("%s", message);
        return;
    }
    SetStruct(result, made);
}

void F_SequenceCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // The sequence comes from the manager and not from a plain new, which is why
    // F_SequenceDestroy() gives it back through FreeSequence().
    SetMade(result, g_SequenceManager.GetNewSequence(), "sequence_create() - could not create new sequence");
}

void F_AnimCurveCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetMade(result, g_AnimCurveManager.GetNewCurve(), "animcurve_create() - could not create new curve");
}

// sequence_exists and animcurve_exists: a struct of the kind, else an id, that its manager holds.
template <typename T, typename ById, typename Live>
void SetLive(RValue& result, int argc, RValue* args, const char* message, int32_t kind, ById byId,
             Live live) {
    SetNumber(result, 0);
    if (!CheckArgCountOr(argc, 1, message)) return;
    // Resolving the argument is only the first half. A struct can be of the right kind without the
    // manager holding it, so the live test decides, and its place after the null test keeps it
    // from being called without an object.
    const T* object = args[0].Kind() == VALUE_STRUCT ? static_cast<const T*>(ObjectOfKind(&args[0], kind))
                                                     : byId(ZVGetInt32(args, 0));
    SetNumber(result, object != nullptr && live(object) ? 1 : 0);
}

// sequence_destroy and animcurve_destroy: a sequence or curve made by script is freed; one of the
// game data, or none, is an error. With errors suppressed the builtin goes on after a wrong count.
template <typename T, typename Free>
void DestroyMade(RValue& result, int argc, RValue* args, const char* builtin, const char* noun,
                 const char* countMessage, T* (*resolve)(const RValue*), Free free) {
    // Stays the result in every case, because the free callback does not write to it.
    SetNumber(result, -1);
    if (argc != 1) ZVError("%s() - %s", builtin, countMessage);
    // Guards args[0], as a wrong count does not end the function. With no arguments and errors
    // suppressed, the null leads on to the "not valid" error as well.
    T* made = argc > 0 ? resolve(args) : nullptr;
    if (made == nullptr) {
        ZVError("%s() - specified %s not valid", builtin, noun);
        return;
    }
    // Must be tested before the free: objects that came with the game data are not script's to
    // release.
    if (made->m_fromGameData) {
        ZVError("%s() - can't delete a %s created in the IDE", builtin, noun);
        return;
    }
    // This is the callback parameter, which hides the C library function of the same name. It
    // hands the object to its manager.
    free(made);
}

void F_SequenceDestroy(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // The object type is deduced from the resolver's return type, so SequenceArgument must stay a
    // function returning CSequence*.
    DestroyMade(result, argc, args, "sequence_destroy", "sequence", "requires a sequence ID or object",
                SequenceArgument, [](CSequence* s) { g_SequenceManager.FreeSequence(s); });
}

void F_SequenceGet(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // As in animcurve_get(), the result is left untouched when the count is wrong or the sequence
    // is not found.
    if (!CheckArgCountOr(argc, 1, "sequence_get() - requires a sequence ID")) return;
    CSequence* sequence = SequenceArgument(args);
    if (sequence == nullptr) {
        ZVError("sequence_get() - specified sequence not valid");
        return;
    }
    SetStruct(result, sequence);
}

void F_SequenceExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // No name form: a string goes through the number conversion like an id.
    SetLive<CSequence>(
        result, argc, args, "sequence_exists() - requires a sequence ID or struct", OBJECT_KIND_SEQUENCE,
        [](int32_t id) { return g_SequenceManager.GetSequenceFromID(id); },
        [](const CSequence* s) { return g_SequenceManager.IsLiveSequence(s); });
}

void F_AnimCurveDestroy(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    DestroyMade(result, argc, args, "animcurve_destroy", "curve", "requires a curve ID or object",
                CurveArgument, [](CAnimCurve* c) { g_AnimCurveManager.FreeCurve(c); });
}

void F_AnimCurveExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetLive<CAnimCurve>(
        result, argc, args, "animcurve_exists() - requires an animcurve ID or struct", OBJECT_KIND_ANIMCURVE,
        [](int32_t id) { return g_AnimCurveManager.GetCurveFromID(id); },
        [](const CAnimCurve* c) { return g_AnimCurveManager.IsLiveCurve(c); });
}

void F_AnimCurveChannelNew(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // The channel is made directly, without the curve manager, and belongs to no curve yet. Script
    // has to fill it and attach it.
    SetStruct(result, new CAnimCurveChannel());
}

void F_AnimCurvePointNew(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetStruct(result, new CCurvePoint());
}

// The type argument of the three blank-object builtins, read even after a wrong count.
int32_t TypeArgument(int argc, RValue* args, const char* message) {
    // The outcome of the check is ignored on purpose of the rule above: the error is raised, and
    // if it returns, the first argument is still used. Without arguments -1 is returned in place
    // of reading args[0].
    CheckArgCountOr(argc, 1, message);
    return argc > 0 ? ZVGetInt32(args, 0) : -1;
}

void F_SequenceKeyframeNew(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    int32_t type = TypeArgument(argc, args, "sequencekeyframe_new() - requires a type parameter");
    // The type is only validated. The new keyframe does not receive it, so keyframes made for
    // different types start out identical and differ by the keys put into them.
    if (!IsKeyframeType(type)) {
        SetNumber(result, -1);
        ZVError("Unsupported keyframe type");
        return;
    }
    SetStruct(result, new CKeyframe());
}

void F_SequenceKeyframeDataNew(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    CTrackKeyBase* key =
        NewKeyOfType(TypeArgument(argc, args, "sequencekeyframedata_new() - requires a type parameter"));
    // Null means that NewKeyOfType() has no class for the type. Nothing was allocated, so there is
    // nothing to release on this path.
    if (key == nullptr) {
        SetNumber(result, -1);
        ZVError("Unsupported keyframe type");
        return;
    }
    SetStruct(result, key);
}

void F_SequenceTrackNew(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // Which types are valid is decided by CreateTrackOfType(), not by the keyframe type lists
    // above, so the two sets need not agree.
    CSequenceBaseTrack* track =
        CreateTrackOfType(TypeArgument(argc, args, "sequencetrack_new() - requires a type parameter"));
    if (track == nullptr) {
        SetNumber(result, -1);
        ZVError("Unsupported track type");
        return;
    }
    SetStruct(result, track);
}

void F_SequenceGetObjects(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SequenceGetter(result, argc, args, "sequence_get_objects() - wrong number of arguments",
                   [&](const CSequence* s) {
                       std::vector<int32_t> objects = s->GetObjectIDs();
                       // The integer ids are widened into a second vector because CreateArray() is
                       // given doubles; their order is kept as GetObjectIDs() returned it.
                       std::vector<double> numbers(objects.begin(), objects.end());
                       CreateArray(&result, numbers.data(), static_cast<int32_t>(numbers.size()));
                   });
}

void F_SequenceInstanceOverrideObject(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CheckArgCountOr(argc, 3, "sequence_instance_override_object() - wrong number of arguments")) return;
    auto* instance = static_cast<CSequenceInstance*>(ObjectOfKind(&args[0], OBJECT_KIND_SEQUENCE_INSTANCE));
    if (instance == nullptr) {
        ZVError("sequence_instance_override_object() - specified sequence instance is not valid");
        return;
    }
    // The instance stores the id of its sequence and not a pointer, so it is looked up anew on
    // each call. If the manager no longer has it, the builtin ends quietly with -1.
    CSequence* sequence = g_SequenceManager.GetSequenceFromID(instance->m_sequence);
    if (sequence == nullptr) return;
    int32_t object = ZVGetInt32(args, 1), target = ZVGetInt32(args, 2);
    // The guard needs a name: it then lasts until the function ends and covers the whole of
    // SetupInstances(). An unnamed temporary would be gone before that call starts.
    StackPush pushed(sequence);
    // Starts at the sequence's first top-level track. The result is not updated afterwards, so
    // script reads -1 here too when the override was carried out.
    instance->SetupInstances(sequence->m_pFirstTrack, object, target, -1);
}

}  // namespace

void RegisterSequenceResourceFunctions() {
    // The number after each handler is its argument count and agrees with the one the handler
    // checks. Change both together when a builtin gains or loses an argument.
    Function_Add("sequence_length", F_SequenceLength, 2, false);
    Function_Add("sequence_fps", F_SequenceFps, 2, false);
    Function_Add("sequence_loopmode", F_SequenceLoopMode, 2, false);
    Function_Add("sequence_name", F_SequenceName, 2, false);
    Function_Add("sequence_get_length", F_SequenceGetLength, 1, false);
    Function_Add("sequence_get_fps", F_SequenceGetFps, 1, false);
    Function_Add("sequence_get_loopmode", F_SequenceGetLoopMode, 1, false);
    Function_Add("sequence_get_name", F_SequenceGetName, 1, false);
    Function_Add("sequence_get_tracks", F_SequenceGetTracks, 1, false);
    Function_Add("sequence_track_get_name", F_SequenceTrackGetName, 1, false);
    Function_Add("sequence_track_get_type", F_SequenceTrackGetType, 1, false);
    Function_Add("sequence_track_get_animcurves", F_SequenceTrackGetAnimCurves, 1, false);
    Function_Add("sequence_track_get_numkeyframes", F_SequenceTrackGetNumKeyframes, 1, false);
    Function_Add("sequence_track_get_keyframe", F_SequenceTrackGetKeyframe, 2, false);
    Function_Add("sequence_track_get_tracks", F_SequenceTrackGetTracks, 1, false);
    Function_Add("animcurve_get", F_AnimCurveGet, 1, false);
    Function_Add("animcurve_get_channel", F_AnimCurveGetChannel, 2, false);
    Function_Add("animcurve_get_channel_index", F_AnimCurveGetChannelIndex, 2, false);
    Function_Add("animcurve_channel_evaluate", F_AnimCurveChannelEvaluate, 2, false);
    Function_Add("sequence_create", F_SequenceCreate, 0, false);
    Function_Add("sequence_destroy", F_SequenceDestroy, 1, false);
    Function_Add("sequence_get", F_SequenceGet, 1, false);
    Function_Add("sequence_exists", F_SequenceExists, 1, false);
    Function_Add("animcurve_create", F_AnimCurveCreate, 0, false);
    Function_Add("animcurve_destroy", F_AnimCurveDestroy, 1, false);
    Function_Add("animcurve_exists", F_AnimCurveExists, 1, false);
    Function_Add("animcurve_channel_new", F_AnimCurveChannelNew, 0, false);
    Function_Add("animcurve_point_new", F_AnimCurvePointNew, 0, false);
    Function_Add("sequence_keyframe_new", F_SequenceKeyframeNew, 1, false);
    Function_Add("sequence_keyframedata_new", F_SequenceKeyframeDataNew, 1, false);
    Function_Add("sequence_track_new", F_SequenceTrackNew, 1, false);
    Function_Add("sequence_get_objects", F_SequenceGetObjects, 1, false);
    Function_Add("sequence_instance_override_object", F_SequenceInstanceOverrideObject, 3, false);
}
