/*
 * Implements sequence tracks, the nodes that hold their evaluated values, the script properties of
 * both, and the matrix arithmetic for a track's transform. Tracks form trees of doubly linked
 * siblings and register by id in g_SequenceManager.m_TrackMap, which is how a link tag finds its
 * target. Property routines check the kind of self, then the index, and then read or change the
 * native object. A name sets a track's built-in parameter, by which a parent finds the child that
 * drives it. References stored in an object must be reported to the write barrier and marked in
 * Mark4GC.
 */
#include "runner/sequence/sequence_track.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "runner/core/builtin_args.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/shared_prototype.h"
#include "runner/core/write_barrier.h"
#include "runner/platform/console.h"
#include "runner/sequence/sequence.h"
#include "runner/sequence/sequence_props.h"

// Holds one prototype slot for plain, real, colour and clip mask tracks and one for evaluation
// nodes; the SetUp functions below hand them to the shared constructor.
SequenceTrackState g_SequenceTrack;

namespace {

using namespace seqprops;

// The built-in parameter of each track name (compared ignoring case), first match counting.
struct BuiltinName {
    const char* word;
    int32_t parameter;
};
// Several words lead to one parameter: image_angle means rotation and image_blend means
// blend_multiply. Ignoring case does not bridge an underscore, so frameSize and frame_size each
// need an entry.
constexpr BuiltinName kBuiltinNames[] = {
    {"position", eT_Position},
    {"scale", eT_Scale},
    {"gain", eT_Gain},
    {"pitch", eT_Pitch},
    {"falloff", eT_Falloff},
    {"rotation", eT_Rotation},
    {"blend_add", eT_BlendAdd},
    {"blend_multiply", eT_BlendMultiply},
    {"mask", eT_Mask},
    {"subject", eT_Subject},
    {"origin", eT_Origin},
    {"image_speed", eT_ImageSpeed},
    {"image_index", eT_ImageIndex},
    {"image_angle", eT_Rotation},
    {"image_blend", eT_BlendMultiply},
    {"frameSize", eT_FrameSize},
    {"characterSpacing", eT_CharacterSpacing},
    {"lineSpacing", eT_LineSpacing},
    {"paragraphSpacing", eT_ParagraphSpacing},
    {"frame_size", eT_FrameSize},
    {"character_spacing", eT_CharacterSpacing},
    {"line_spacing", eT_LineSpacing},
    {"paragraph_spacing", eT_ParagraphSpacing},
};

// --- Track properties ---

CSequenceBaseTrack* TrackOf(ZVObjectBase* self) {
    return SelfAs<CSequenceBaseTrack>(self, OBJECT_KIND_SEQUENCE_TRACK);
}

// Takes a snapshot of a sibling list from its first member, in list order, for tracks and
// evaluation nodes alike. A null start gives an empty list. The const_cast is needed because
// script values hold non-const objects.
template <typename T>
std::vector<ZVObjectBase*> Children(const T* first) {
    std::vector<ZVObjectBase*> list;
    for (const T* t = first; t != nullptr; t = t->m_pNext) list.push_back(const_cast<T*>(t));
    return list;
}

// The pattern of the scalar getters here: a self of another kind, or a given index, returns early
// and leaves the result as it came in.
void SequenceBaseTrack_prop_GetType(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                    RValue** args) {
    CSequenceBaseTrack* track = TrackOf(self);
    if (track == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, track->m_type);
}
void SequenceBaseTrack_prop_GetName(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                    RValue** args) {
    CSequenceBaseTrack* track = TrackOf(self);
    if (track == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetText(result, track->m_pName);
}
void SequenceBaseTrack_prop_SetName(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CSequenceBaseTrack* track = TrackOf(self);
    if (track == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    // The new text is duplicated before the old buffer is freed, so the member is never left
    // pointing at released memory while the argument is read. The built-in parameter is then
    // derived again: renaming a track to "Scale" makes it eT_Scale, and an unknown word makes it
    // eT_None.
    char* copy = ZVStrDup(ZVGetString(args[0], 0));
    ZVFree(track->m_pName);
    track->m_pName = copy;
    track->AssignBuiltinTrackName();
}
void SequenceBaseTrack_prop_GetBuiltInName(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                           RValue** args) {
    CSequenceBaseTrack* track = TrackOf(self);
    if (track == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, track->m_subType);
}
void SequenceBaseTrack_prop_GetTraits(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                      RValue** args) {
    CSequenceBaseTrack* track = TrackOf(self);
    if (track == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetInt32(result, track->m_traits);
}
void SequenceBaseTrack_prop_SetTraits(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CSequenceBaseTrack* track = TrackOf(self);
    if (track == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    track->m_traits = INT32_RValue(args[0]);
}
void SequenceBaseTrack_prop_GetTracks(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                      RValue** args) {
    CSequenceBaseTrack* track = TrackOf(self);
    if (track == nullptr) return;
    int64_t index = GetterIndex(argc, args);
    if (Indexed(index)) {
        SetObjectElement(result, Children(track->m_pFirstChild), index);
    } else {
        SetObjectArray(result, Children(track->m_pFirstChild));
    }
}
// The whole value is checked into a local list before any child moves, so an array with a bad
// entry leaves the present children in place. An empty array passes the check and removes them
// all.
void SequenceBaseTrack_prop_SetTracks(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CSequenceBaseTrack* track = TrackOf(self);
    if (track == nullptr) return;
    std::vector<CSequenceBaseTrack*> tracks;
    if (!TracksFromValue(args[0], SetterIndex(argc, args), tracks)) return;
    track->ReplaceChildren(tracks);
}
// The member function pointer is a template argument, so visible and enabled share one body. The
// flag is answered as the number 1 or 0, not as a boolean value.
template <bool (CSequenceBaseTrack::*Read)() const>
void GetTrackFlag(ZVObjectBase* self, RValue& result, int argc, RValue** args) {
    CSequenceBaseTrack* track = TrackOf(self);
    if (track == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, (track->*Read)() ? 1.0 : 0.0);
}
void SequenceBaseTrack_prop_GetVisible(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                       RValue** args) {
    GetTrackFlag<&CSequenceBaseTrack::visible>(self, result, argc, args);
}
void SequenceBaseTrack_prop_SetVisible(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CSequenceBaseTrack* track = TrackOf(self);
    if (track == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    track->setVisible(BOOL_RValue(args[0]));
}
void SequenceBaseTrack_prop_GetEnabled(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                       RValue** args) {
    GetTrackFlag<&CSequenceBaseTrack::enabled>(self, result, argc, args);
}
void SequenceBaseTrack_prop_SetEnabled(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    CSequenceBaseTrack* track = TrackOf(self);
    if (track == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    track->setEnabled(BOOL_RValue(args[0]));
}
void SequenceBaseTrack_prop_GetIsLinked(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                        RValue** args) {
    CSequenceBaseTrack* track = TrackOf(self);
    if (track == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, track->getLinkedTrack() != nullptr ? 1.0 : 0.0);
}
void SequenceBaseTrack_prop_GetLinkedTrack(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                           RValue** args) {
    CSequenceBaseTrack* track = TrackOf(self);
    if (track == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetObjectOrMinusOne(result, track->getLinkedTrack());
}
void SequenceBaseTrack_prop_GetKeyframes(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                         RValue** args) {
    CSequenceBaseTrack* track = TrackOf(self);
    if (track == nullptr) return;
    // A track without a store answers -1 even when an index was given; otherwise the index goes on
    // to GetKeyframesAsValue, which decides between one element and the whole list.
    IKeyframeStore* store = track->getKeyframes();
    if (store == nullptr) {
        SetReal(result, -1.0);
        return;
    }
    GetKeyframesAsValue(store, result, GetterIndex(argc, args));
}
void SequenceBaseTrack_prop_SetKeyframes(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc,
                                         RValue** args) {
    CSequenceBaseTrack* track = TrackOf(self);
    if (track == nullptr) return;
    // An index is refused before the store is looked up, so the call at the end can pass
    // ARRAY_INDEX_NO_INDEX outright and replace the whole content.
    if (Indexed(SetterIndex(argc, args))) {
        ZVErrorC("Can't currently set an individual element of the keyframes property");
        return;
    }
    IKeyframeStore* store = track->getKeyframes();
    if (store == nullptr) {
        ZVErrorC("Track data is corrupted");
        return;
    }
    SetKeyframesFromValue(store, args[0], ARRAY_INDEX_NO_INDEX);
}

// --- clip masks and parameter tracks ---

CSequenceClipMaskTrack* ClipMaskOf(ZVObjectBase* self) {
    // Track classes share one object kind, so the kind check alone does not justify the cast;
    // m_type has to be tested as well. ParameterTrackOf follows the same rule.
    CSequenceBaseTrack* track = TrackOf(self);
    return track != nullptr && track->m_type == eSTT_ClipMask ? static_cast<CSequenceClipMaskTrack*>(track)
                                                              : nullptr;
}
// Reads the mask or the subject, whichever member the template argument names. A part that is not
// set is answered as -1.
template <CSequenceBaseTrack* CSequenceClipMaskTrack::*Field>
void GetClipPart(ZVObjectBase* self, RValue& result, int argc, RValue** args) {
    CSequenceClipMaskTrack* clip = ClipMaskOf(self);
    if (clip == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetObjectOrMinusOne(result, clip->*Field);
}
// The new part must be a track of exactly the given type. Anything else, including -1, raises the
// refusal and keeps the old part. The part is stored in its own member and is not linked into the
// child list, which is why the clip mask track marks it separately in its Mark4GC.
template <CSequenceBaseTrack* CSequenceClipMaskTrack::*Field>
void SetClipPart(ZVObjectBase* self, int argc, RValue** args, int32_t type, const char* refusal) {
    CSequenceClipMaskTrack* clip = ClipMaskOf(self);
    if (clip == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    auto* part = static_cast<CSequenceBaseTrack*>(ObjectOfKind(args[0], OBJECT_KIND_SEQUENCE_TRACK));
    if (part == nullptr || part->m_type != type) {
        ZVErrorC(refusal);
        return;
    }
    clip->*Field = part;
    // The barrier call follows the store because the clip mask now refers to an object the
    // collector may not have reached through it.
    DeterminePotentialRoot(clip, part);
}
void SequenceClipMaskTrack_prop_GetMask(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                        RValue** args) {
    GetClipPart<&CSequenceClipMaskTrack::m_pMask>(self, result, argc, args);
}
void SequenceClipMaskTrack_prop_SetMask(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    SetClipPart<&CSequenceClipMaskTrack::m_pMask>(self, argc, args, eSTT_ClipMask_Mask,
                                                  "Attempting to set mask track to an invalid value");
}
void SequenceClipMaskTrack_prop_GetSubject(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                           RValue** args) {
    GetClipPart<&CSequenceClipMaskTrack::m_pSubject>(self, result, argc, args);
}
void SequenceClipMaskTrack_prop_SetSubject(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc,
                                           RValue** args) {
    SetClipPart<&CSequenceClipMaskTrack::m_pSubject>(self, argc, args, eSTT_ClipMask_Subject,
                                                     "Attempting to set subject track to an invalid value");
}

// Real and colour tracks both carry an interpolation mode, so either type is accepted; other
// tracks give null and the property routine does nothing.
CSequenceParameterTrack* ParameterTrackOf(ZVObjectBase* self) {
    CSequenceBaseTrack* track = TrackOf(self);
    return track != nullptr && (track->m_type == eSTT_Real || track->m_type == eSTT_Color)
               ? static_cast<CSequenceParameterTrack*>(track)
               : nullptr;
}
void SequenceParameterTrack_prop_GetInterpolation(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                                  RValue** args) {
    CSequenceParameterTrack* track = ParameterTrackOf(self);
    if (track == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, track->m_interpolation);
}
void SequenceParameterTrack_prop_SetInterpolation(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc,
                                                  RValue** args) {
    CSequenceParameterTrack* track = ParameterTrackOf(self);
    if (track == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    int32_t mode = INT32_RValue(args[0]);
    // Casting to unsigned folds two tests into one: modes 0 and 1 pass, while -1 becomes
    // 4294967295 and fails like 2 does. A refused value is printed to the console as the number
    // the script gave, and the old mode stays.
    if (static_cast<uint32_t>(mode) > 1u) {
        dbg_csol->Output("Trying to set interpolation property of track to out-of-bounds value %f\n",
                         Real(args[0]));
        return;
    }
    track->m_interpolation = mode;
}

// The common entries are a macro so that each table is one contiguous array, as the constructor
// takes a single pointer and count. An entry added here appears in the four track tables below; a
// null setter marks a property that has no write routine.
#define ZV_TRACK_PROPERTIES                                                                   \
    {"type", SequenceBaseTrack_prop_GetType, nullptr},                                        \
        {"name", SequenceBaseTrack_prop_GetName, SequenceBaseTrack_prop_SetName},             \
        {"subType", SequenceBaseTrack_prop_GetBuiltInName, nullptr},                          \
        {"traits", SequenceBaseTrack_prop_GetTraits, SequenceBaseTrack_prop_SetTraits},       \
        {"tracks", SequenceBaseTrack_prop_GetTracks, SequenceBaseTrack_prop_SetTracks},       \
        {"visible", SequenceBaseTrack_prop_GetVisible, SequenceBaseTrack_prop_SetVisible},    \
        {"enabled", SequenceBaseTrack_prop_GetEnabled, SequenceBaseTrack_prop_SetEnabled},    \
        {"linked", SequenceBaseTrack_prop_GetIsLinked, nullptr},                              \
        {"linkedTrack", SequenceBaseTrack_prop_GetLinkedTrack, nullptr}, {                    \
        "keyframes", SequenceBaseTrack_prop_GetKeyframes, SequenceBaseTrack_prop_SetKeyframes \
    }
const PropListEntry kTrackProperties[] = {ZV_TRACK_PROPERTIES};
const PropListEntry kRealTrackProperties[] = {ZV_TRACK_PROPERTIES,
                                              {"interpolation", SequenceParameterTrack_prop_GetInterpolation,
                                               SequenceParameterTrack_prop_SetInterpolation}};
const PropListEntry kColourTrackProperties[] = {
    ZV_TRACK_PROPERTIES,
    {"interpolation", SequenceParameterTrack_prop_GetInterpolation,
     SequenceParameterTrack_prop_SetInterpolation}};
const PropListEntry kClipMaskTrackProperties[] = {
    ZV_TRACK_PROPERTIES,
    {"mask", SequenceClipMaskTrack_prop_GetMask, SequenceClipMaskTrack_prop_SetMask},
    {"subject", SequenceClipMaskTrack_prop_GetSubject, SequenceClipMaskTrack_prop_SetSubject}};
#undef ZV_TRACK_PROPERTIES

// The four track versions differ only in prototype slot, names and table. Both the native
// SetupObject methods and the script constructors at the end of the code go through them, so a
// track gets the same properties whichever way it is set up.
void SetUpTrack(ZVObjectBase* object) {
    JS_SharedPrototypeObjectConstructor(object, &g_SequenceTrack.sequenceTrackPrototype, "SequenceTrack",
                                        "SequenceTrackPrototype", kTrackProperties,
                                        static_cast<int>(std::size(kTrackProperties)));
}
void SetUpRealTrack(ZVObjectBase* object) {
    JS_SharedPrototypeObjectConstructor(object, &g_SequenceTrack.sequenceRealTrackPrototype,
                                        "SequenceRealTrack", "SequenceRealTrackPrototype",
                                        kRealTrackProperties,
                                        static_cast<int>(std::size(kRealTrackProperties)));
}
void SetUpColourTrack(ZVObjectBase* object) {
    JS_SharedPrototypeObjectConstructor(object, &g_SequenceTrack.sequenceColourTrackPrototype,
                                        "SequenceColourTrack", "SequenceColourPrototype",
                                        kColourTrackProperties,
                                        static_cast<int>(std::size(kColourTrackProperties)));
}
void SetUpClipMaskTrack(ZVObjectBase* object) {
    JS_SharedPrototypeObjectConstructor(object, &g_SequenceTrack.sequenceClipMaskTrackPrototype,
                                        "SequenceClipMaskTrack", "SequenceClipMaskTrackPrototype",
                                        kClipMaskTrackProperties,
                                        static_cast<int>(std::size(kClipMaskTrackProperties)));
}

// --- Evaluation node properties ---

TrackEvalNode* NodeOf(ZVObjectBase* self) {
    return SelfAs<TrackEvalNode>(self, OBJECT_KIND_TRACK_EVAL_NODE);
}

// Builds the matrix afresh from the node's seven transform values. Whatever it held is lost,
// including entries a script wrote through the matrix property: assigning posx afterwards replaces
// all sixteen.
void RebuildNodeMatrix(TrackEval& eval) {
    SetTrackMatrix(eval.matrix, eval.posx, eval.posy, eval.scalex, eval.scaley, eval.rotation, eval.xorigin,
                   eval.yorigin);
}

// Serves every plain float property of the node. The stored float is widened to a double, so a
// script that stored 0.1 reads back about 0.100000001.
template <float TrackEval::*Field>
void GetEvalFloat(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, node->m_eval.*Field);
}
// A stored value: `flag` joins evalFlags, and transform values rebuild the node's own matrix.
template <float TrackEval::*Field, uint8_t Flag, bool Transform>
void SetEvalFloat(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    // The value is stored before the rebuild, since RebuildNodeMatrix reads it from the node.
    // These setters record their change in evalFlags, whereas the matrix, colour and text setters
    // use setMask; with kNoFlag the OR adds nothing.
    node->m_eval.*Field = static_cast<float>(Real(args[0]));
    node->m_eval.evalFlags |= Flag;
    if (Transform) RebuildNodeMatrix(node->m_eval);
}

void SequenceEvalNode_prop_GetMatrix(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                     RValue** args) {
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    int64_t index = GetterIndex(argc, args);
    if (!Indexed(index)) {
        RefDynamicArrayOfRValue* array = SetArray(result, 16);
        // Writing val alone is enough because SetArray hands back cells that are already numbers.
        for (int32_t i = 0; i < 16; ++i) array->m_Array[i].val = node->m_eval.matrix.m[i];
        return;
    }
    if (index < 0 || index > 15) {
        ZVError("trying to access index %d from an array with 16 elements", static_cast<int32_t>(index));
        return;
    }
    SetReal(result, node->m_eval.matrix.m[index]);
}
void SequenceEvalNode_prop_SetMatrix(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    int64_t index = SetterIndex(argc, args);
    if (Indexed(index)) {
        auto element = static_cast<int32_t>(index);
        // The unsigned comparison rejects both ends at once: 16 fails, and so does -1, which turns
        // into a very large number.
        if (static_cast<uint32_t>(element) > 15u) {
            ZVError("Trying to access index %d from an array with 16 elements", element);
            return;
        }
        node->m_eval.matrix.m[element] = static_cast<float>(Real(args[0]));
    } else {
        const RValue* value = args[0];
        const RefDynamicArrayOfRValue* array = value->Kind() == VALUE_ARRAY ? value->pRefArray : nullptr;
        // A whole matrix must have exactly 16 elements. The test comes before the first store, so
        // an array of 15 or 17 leaves the node's matrix untouched.
        if (array == nullptr || array->m_Array == nullptr || array->length != 16) {
            ZVErrorC("Invalid array passed to matrix property");
            return;
        }
        for (int32_t i = 0; i < 16; ++i)
            node->m_eval.matrix.m[i] = static_cast<float>(Real(&array->m_Array[i]));
    }
    // One matrix carries position, scale and rotation together, so all three parameters are marked
    // as set. Both branches arrive here, which means that changing a single element marks them
    // too.
    node->m_eval.setMask |= ParameterBit(eT_Rotation) | ParameterBit(eT_Position) | ParameterBit(eT_Scale);
}

// The two colours: [alpha, red, green, blue] as an array, red, green, blue, alpha by index.
template <float (TrackEval::*Colour)[4]>
void GetEvalColour(ZVObjectBase* self, RValue& result, int argc, RValue** args) {
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    const float* c = node->m_eval.*Colour;
    int64_t index = GetterIndex(argc, args);
    if (!Indexed(index)) {
        RefDynamicArrayOfRValue* array = SetArray(result, 4);
        // The members are kept as red, green, blue, alpha, while the array puts alpha first.
        // Members {1, 0.5, 0.25, 0.8} are answered as [0.8, 1, 0.5, 0.25], yet index 0 reads 1,
        // the red, because indexed access uses the member order.
        const float ordered[4] = {c[3], c[0], c[1], c[2]};
        for (int32_t i = 0; i < 4; ++i) array->m_Array[i].val = ordered[i];
        return;
    }
    if (index < 0 || index > 3) {
        ZVError("trying to access index %d from an array with 4 elements", static_cast<int32_t>(index));
        return;
    }
    SetReal(result, c[index]);
}
// Takes three forms: one component by index, an array of exactly four starting with alpha, or a
// packed integer colour. The error text and the parameter come from the caller because the
// multiply and add colours share this body.
template <float (TrackEval::*Colour)[4]>
void SetEvalColour(ZVObjectBase* self, int argc, RValue** args, int32_t parameter, const char* invalidArray) {
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    float* c = node->m_eval.*Colour;
    int64_t index = SetterIndex(argc, args);
    if (Indexed(index)) {
        auto element = static_cast<int32_t>(index);
        if (static_cast<uint32_t>(element) > 3u) {
            ZVError("Trying to access index %d from an array with 4 elements", element);
            return;
        }
        c[element] = static_cast<float>(Real(args[0]));
        return;
    }
    const RValue* value = args[0];
    if (value->Kind() == VALUE_ARRAY) {
        const RefDynamicArrayOfRValue* array = value->pRefArray;
        if (array == nullptr || array->m_Array == nullptr || array->length != 4) {
            ZVErrorC(invalidArray);
            return;
        }
        // Undoes the order the getter uses, so an array read from the property can be written back
        // and gives the same colour.
        c[3] = static_cast<float>(Real(&array->m_Array[0]));
        c[0] = static_cast<float>(Real(&array->m_Array[1]));
        c[1] = static_cast<float>(Real(&array->m_Array[2]));
        c[2] = static_cast<float>(Real(&array->m_Array[3]));
    } else {
        // The lowest byte is red, followed by green, blue and alpha, each divided by 255. The
        // colour 0xFF0080FF gives red 1, green 128 / 255 or about 0.502, blue 0 and alpha 1. The
        // value is made unsigned so that an alpha of 0x80 or more shifts down without sign bits.
        auto colour = static_cast<uint32_t>(INT32_RValue(value));
        for (int32_t i = 0; i < 4; ++i)
            c[i] = static_cast<float>(static_cast<double>((colour >> (8 * i)) & 0xFFu) / 255.0);
    }
    node->m_eval.setMask |= ParameterBit(parameter);
}
void SequenceEvalNode_prop_GetColorMultiply(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                            RValue** args) {
    GetEvalColour<&TrackEval::colormultiply>(self, result, argc, args);
}
void SequenceEvalNode_prop_SetColorMultiply(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc,
                                            RValue** args) {
    SetEvalColour<&TrackEval::colormultiply>(self, argc, args, eT_BlendMultiply,
                                             "Invalid array passed to colorMultiply property");
}
void SequenceEvalNode_prop_GetColorAdd(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                       RValue** args) {
    GetEvalColour<&TrackEval::coloradd>(self, result, argc, args);
}
void SequenceEvalNode_prop_SetColorAdd(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    SetEvalColour<&TrackEval::coloradd>(self, argc, args, eT_BlendAdd,
                                        "Invalid array passed to colorAdd property");
}

// Per-kind values: the node's own when its track is of the kind, else the "none" value.
int32_t NodeTrackType(const TrackEvalNode* node) {
    // A node without a track counts as eSTT_None, so the per-kind getters fall back to their
    // "none" value and need no null test of their own.
    return node->m_pTrack != nullptr ? node->m_pTrack->m_type : eSTT_None;
}
// The fallback is a template argument because it is not the same for each property: instanceID
// answers -4, the others in the table answer -1.
template <int32_t TrackEval::*Field, int32_t Type, int32_t None>
void GetEvalKindValue(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, NodeTrackType(node) == Type ? node->m_eval.*Field : None);
}
void SequenceEvalNode_prop_GetSequence(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                       RValue** args) {
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    // This is the same condition under which TrackEvalNode::Mark4GC marks the sequence. Keep the
    // two in step: handing out the pointer for another track type would expose an object that this
    // node does not keep alive.
    SetObjectOrMinusOne(result, NodeTrackType(node) == eSTT_Sequence ? node->m_eval.sequence : nullptr);
}
// Reads a text value, or -1 when the node's track is missing or is not a text track.
template <float TrackEval::*Field>
void GetEvalText(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, NodeTrackType(node) == eSTT_Text ? node->m_eval.*Field : -1.0);
}
// Text values are stored only on text tracks' nodes; elsewhere the store changes nothing.
template <float TrackEval::*Field, int32_t Parameter>
void SetEvalText(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    // Returns without an error, after the index check, so an index still raises the scalar refusal
    // on nodes of other tracks.
    if (NodeTrackType(node) != eSTT_Text) return;
    node->m_eval.*Field = static_cast<float>(Real(args[0]));
    // The width and height of the frame share the eT_FrameSize bit, so storing either one marks
    // the pair as set.
    node->m_eval.setMask |= ParameterBit(Parameter);
}
void SequenceEvalNode_prop_GetTrack(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                    RValue** args) {
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetObjectOrMinusOne(result, node->m_pTrack);
}
// A node created without a parent answers -1, which lets a script stop when it climbs the tree.
void SequenceEvalNode_prop_GetParent(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                     RValue** args) {
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetObjectOrMinusOne(result, node->m_pParent);
}
// Answers the child nodes in list order, either one by index or all in a new array. The list is
// built anew on each read, so an indexed read walks all the children too.
void SequenceEvalNode_prop_GetActiveTracks(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                           RValue** args) {
    TrackEvalNode* node = NodeOf(self);
    if (node == nullptr) return;
    int64_t index = GetterIndex(argc, args);
    if (Indexed(index)) {
        SetObjectElement(result, Children(node->m_pFirstChild), index);
    } else {
        SetObjectArray(result, Children(node->m_pFirstChild));
    }
}

// Stands for values that have no bit of their own in evalFlags.
constexpr uint8_t kNoFlag = 0;
// Both spellings of the two colour properties lead to the same routines. The fifth to last
// template arguments matter: origins and image values pass a flag, and only the seven transform
// values ask for a matrix rebuild.
const PropListEntry kEvalNodeProperties[] = {
    {"posx", GetEvalFloat<&TrackEval::posx>, SetEvalFloat<&TrackEval::posx, kNoFlag, true>},
    {"posy", GetEvalFloat<&TrackEval::posy>, SetEvalFloat<&TrackEval::posy, kNoFlag, true>},
    {"rotation", GetEvalFloat<&TrackEval::rotation>, SetEvalFloat<&TrackEval::rotation, kNoFlag, true>},
    {"scalex", GetEvalFloat<&TrackEval::scalex>, SetEvalFloat<&TrackEval::scalex, kNoFlag, true>},
    {"scaley", GetEvalFloat<&TrackEval::scaley>, SetEvalFloat<&TrackEval::scaley, kNoFlag, true>},
    {"xorigin", GetEvalFloat<&TrackEval::xorigin>, SetEvalFloat<&TrackEval::xorigin, kEvalFlagXOrigin, true>},
    {"yorigin", GetEvalFloat<&TrackEval::yorigin>, SetEvalFloat<&TrackEval::yorigin, kEvalFlagYOrigin, true>},
    {"gain", GetEvalFloat<&TrackEval::gain>, SetEvalFloat<&TrackEval::gain, kNoFlag, false>},
    {"pitch", GetEvalFloat<&TrackEval::pitch>, SetEvalFloat<&TrackEval::pitch, kNoFlag, false>},
    {"falloff", GetEvalFloat<&TrackEval::falloff>, SetEvalFloat<&TrackEval::falloff, kNoFlag, false>},
    {"imageindex", GetEvalFloat<&TrackEval::imageindex>,
     SetEvalFloat<&TrackEval::imageindex, kEvalFlagImageIndex, false>},
    {"imagespeed", GetEvalFloat<&TrackEval::imagespeed>,
     SetEvalFloat<&TrackEval::imagespeed, kEvalFlagImageSpeed, false>},
    {"matrix", SequenceEvalNode_prop_GetMatrix, SequenceEvalNode_prop_SetMatrix},
    {"colormultiply", SequenceEvalNode_prop_GetColorMultiply, SequenceEvalNode_prop_SetColorMultiply},
    {"colourmultiply", SequenceEvalNode_prop_GetColorMultiply, SequenceEvalNode_prop_SetColorMultiply},
    {"coloradd", SequenceEvalNode_prop_GetColorAdd, SequenceEvalNode_prop_SetColorAdd},
    {"colouradd", SequenceEvalNode_prop_GetColorAdd, SequenceEvalNode_prop_SetColorAdd},
    {"spriteIndex", GetEvalKindValue<&TrackEval::spriteIndex, eSTT_Graphic, -1>, nullptr},
    {"emitterIndex", GetEvalKindValue<&TrackEval::emitterIndex, eSTT_Audio, -1>, nullptr},
    {"soundIndex", GetEvalKindValue<&TrackEval::soundIndex, eSTT_Audio, -1>, nullptr},
    {"instanceID", GetEvalKindValue<&TrackEval::instanceID, eSTT_Instance, -4>, nullptr},
    {"sequenceID", GetEvalKindValue<&TrackEval::sequenceID, eSTT_Sequence, -1>, nullptr},
    {"sequence", SequenceEvalNode_prop_GetSequence, nullptr},
    {"frameSizeX", GetEvalText<&TrackEval::frameSizeX>, SetEvalText<&TrackEval::frameSizeX, eT_FrameSize>},
    {"frameSizeY", GetEvalText<&TrackEval::frameSizeY>, SetEvalText<&TrackEval::frameSizeY, eT_FrameSize>},
    {"characterSpacing", GetEvalText<&TrackEval::characterSpacing>,
     SetEvalText<&TrackEval::characterSpacing, eT_CharacterSpacing>},
    {"lineSpacing", GetEvalText<&TrackEval::lineSpacing>,
     SetEvalText<&TrackEval::lineSpacing, eT_LineSpacing>},
    {"paragraphSpacing", GetEvalText<&TrackEval::paragraphSpacing>,
     SetEvalText<&TrackEval::paragraphSpacing, eT_ParagraphSpacing>},
    {"track", SequenceEvalNode_prop_GetTrack, nullptr},
    {"parent", SequenceEvalNode_prop_GetParent, nullptr},
    {"activeTracks", SequenceEvalNode_prop_GetActiveTracks, nullptr},
};
// Ties the table to its expected size, so adding or dropping a property stops the build until the
// number here is changed as well.
static_assert(std::size(kEvalNodeProperties) == 31);

void SetUpEvalNode(ZVObjectBase* object) {
    JS_SharedPrototypeObjectConstructor(object, &g_SequenceTrack.sequenceEvalNodePrototype,
                                        "SequenceEvalNode", "SequenceEvalNodePrototype", kEvalNodeProperties,
                                        static_cast<int>(std::size(kEvalNodeProperties)));
}

// The script constructors receive an object that already exists in the result. A result that is
// not a struct, or holds no object, is passed over instead of being dereferenced.
void SetUpOnResult(RValue& result, void (*setUp)(ZVObjectBase*)) {
    if (result.Kind() == VALUE_STRUCT && result.pObj != nullptr) setUp(result.pObj);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tracks

CSequenceBaseTrack::CSequenceBaseTrack(int32_t type) : m_id(g_SequenceClocks.nextTrackId++), m_type(type) {
    m_kind = OBJECT_KIND_SEQUENCE_TRACK;
    // Registration by id lets a link tag find the track later. The map keeps a bare pointer, so
    // DetachFromTables has to run before the object goes away.
    g_SequenceManager.m_TrackMap.Insert(m_id, this);
}

// The track owns its tags and its name, so both are deleted here; the map deletion alone would
// leave the tag objects behind. Children, curves and the keyframe store are collected objects and
// are left to the collector.
CSequenceBaseTrack::~CSequenceBaseTrack() {
    if (m_pTags != nullptr) {
        for (auto& entry : *m_pTags) delete entry.v;
        delete m_pTags;
    }
    ZVFree(m_pName);
}

// The base constructor does not call this, because a call from there would run this version for
// derived tracks as well. The real, colour and clip mask constructors call their own instead.
void CSequenceBaseTrack::SetupObject() {
    SetUpTrack(this);
}

// Drops the outside references to this track and its curves. The map entry is removed only when it
// still points at this track, so another track registered under the same id keeps its place. Once
// the entry is gone, a further call leaves the map alone.
void CSequenceBaseTrack::DetachFromTables() {
    for (CAnimCurve* curve : m_curves) g_AnimCurveManager.Forget(curve);
    TrackMap& map = g_SequenceManager.m_TrackMap;
    if (const TrackMap::Element* entry = map.FindElement(m_id); entry != nullptr && entry->v == this)
        map.Delete(m_id);
}

// Detaching comes first, while the curve list and the id are still in place for the lookups.
void CSequenceBaseTrack::PreFree() {
    DetachFromTables();
    ZVObjectBase::PreFree();
}

void CSequenceBaseTrack::Free(bool keepSmallMap) {
    DetachFromTables();
    CSequenceBaseClass::Free(keepSmallMap);
}

// Unlike PreFree and Free, this path leaves the tables alone, so a track must have been detached
// before it gets here; otherwise the map would still hold its address.
void CSequenceBaseTrack::ThreadFree(bool keepSmallMap, GCContext* context) {
    CSequenceBaseClass::ThreadFree(keepSmallMap, context);
}

// When the base answers false the references are not followed. Otherwise the parent, the children
// and the later siblings are all marked, so holding any one track of a tree is enough to keep its
// relatives alive.
bool CSequenceBaseTrack::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    for (CAnimCurve* curve : m_curves) SequenceMarkChild(curve, this);
    SequenceMarkChild(m_pParent, this);
    for (CSequenceBaseTrack* child = m_pFirstChild; child != nullptr; child = child->m_pNext)
        SequenceMarkChild(child, this);
    for (CSequenceBaseTrack* sibling = m_pNext; sibling != nullptr; sibling = sibling->m_pNext)
        SequenceMarkChild(sibling, this);
    // The store is taken from the end of the link chain, since that is the one the track's keys
    // come from. getLinkedTrack may fill in a link's cached pointer here, so marking can write to
    // the tags.
    SequenceMarkChild(Resolved()->getKeyframeStore(), this);
    SequenceMarkChild(getLinkedTrack(), this);
    return true;
}

// A link tag carries an id and is resolved on first use, then cached. If the target is not
// registered yet the answer is null and the next call looks again, so a linking track may be
// created before its target. The cast relies on the tag filed under eTT_Link being a TagLink.
CSequenceBaseTrack* CSequenceBaseTrack::getLinkedTrack() {
    if (m_pTags == nullptr) return nullptr;
    const TrackTagMap::Element* entry = m_pTags->FindElement(eTT_Link);
    if (entry == nullptr) return nullptr;
    auto* link = static_cast<TagLink*>(entry->v);
    if (link->m_pLinked == nullptr) {
        const TrackMap::Element* target = g_SequenceManager.m_TrackMap.FindElement(link->m_trackId);
        if (target != nullptr) link->m_pLinked = target->v;
    }
    return link->m_pLinked;
}

// Follows links to their end: if A links to B and B to C, the answer for A is C, and a track
// without a link answers itself. It never returns null. The hop limit ends the walk when links
// form a ring, such as A to B and back to A.
CSequenceBaseTrack* CSequenceBaseTrack::Resolved() {
    CSequenceBaseTrack* track = this;
    for (int32_t hop = 0; hop < kMostTrackLinks; ++hop) {
        CSequenceBaseTrack* linked = track->getLinkedTrack();
        if (linked == nullptr) break;
        track = linked;
    }
    return track;
}

// A track kind without a store counts as having no keyframes.
int32_t CSequenceBaseTrack::getKeyframeCount() {
    IKeyframeStore* store = getKeyframes();
    return store != nullptr ? store->getKeyframeCount() : 0;
}

CAnimCurve* CSequenceBaseTrack::GetCurve(int32_t curveId) const {
    for (CAnimCurve* curve : m_curves) {
        if (curve != nullptr && curve->m_id == curveId) return curve;
    }
    return nullptr;
}

// Looks at direct children only, and the first in list order wins when two have the same built-in
// parameter. A null answer means that no child drives the parameter. This version leaves the
// reference argument untouched.
CSequenceBaseTrack* CSequenceBaseTrack::GetRemappedParameter(int32_t parameter, int32_t&) const {
    for (CSequenceBaseTrack* child = m_pFirstChild; child != nullptr; child = child->m_pNext) {
        if (child->m_subType == parameter) return child;
    }
    return nullptr;
}

// Takes the track out of whichever list holds it, a parent's children or a sequence's top level.
// With A, B, C, removing B joins A and C; removing A makes B the first and clears B's m_pPrev. The
// head and tail are changed only if they point at this track, so unlinking a loose track alters no
// list.
void CSequenceBaseTrack::Unlink() {
    CSequence* owner = m_pOwnerSequence;
    if (m_pPrev != nullptr) {
        m_pPrev->m_pNext = m_pNext;
    } else if (m_pParent != nullptr && m_pParent->m_pFirstChild == this) {
        m_pParent->m_pFirstChild = m_pNext;
    } else if (owner != nullptr && owner->m_pFirstTrack == this) {
        owner->m_pFirstTrack = m_pNext;
    }
    if (m_pNext != nullptr) {
        m_pNext->m_pPrev = m_pPrev;
    } else if (m_pParent != nullptr && m_pParent->m_pLastChild == this) {
        m_pParent->m_pLastChild = m_pPrev;
    } else if (owner != nullptr && owner->m_pLastTrack == this) {
        owner->m_pLastTrack = m_pPrev;
    }
    // Clearing the links makes the track ready for another list, and a second Unlink then finds
    // nothing to change.
    m_pPrev = m_pNext = nullptr;
    m_pParent = nullptr;
    m_pOwnerSequence = nullptr;
}

// Puts the child at the front of the list, so adding A and then B gives B, A. A child that sits in
// another list is moved, as a track has one set of sibling links.
void CSequenceBaseTrack::AddTrack(CSequenceBaseTrack* child) {
    if (child == nullptr) return;
    // The walk begins with this track itself, so adding a track to itself is refused along with
    // adding one of its ancestors. Either would close the tree into a ring and make the upward
    // walks endless.
    for (const CSequenceBaseTrack* ancestor = this; ancestor != nullptr; ancestor = ancestor->m_pParent) {
        if (ancestor == child) return;
    }
    child->Unlink();
    child->m_pParent = this;
    // The child's m_pPrev is already null from Unlink, so just the forward link and the old head's
    // back link need setting. In an empty list the child becomes the tail as well.
    child->m_pNext = m_pFirstChild;
    if (m_pFirstChild != nullptr) {
        m_pFirstChild->m_pPrev = child;
    } else {
        m_pLastChild = child;
    }
    m_pFirstChild = child;
    DeterminePotentialRoot(this, child);
}

// Empties the list first; each Unlink moves m_pFirstChild on to the next track, which ends the
// loop. The old children are detached, not deleted.
void CSequenceBaseTrack::ReplaceChildren(const std::vector<CSequenceBaseTrack*>& children) {
    while (m_pFirstChild != nullptr) m_pFirstChild->Unlink();
    // Runs backwards because AddTrack inserts at the front: for {A, B, C} it adds C, B, A and the
    // list reads A, B, C. For {A, B, A} the last A is skipped, since the search finds an earlier
    // one, and the list reads A, B.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // A track named twice keeps its first place; the list stays finite either way.
        if (std::find(children.begin(), it.base() - 1, *it) != it.base() - 1) continue;
        // An entry that is this track or one of its ancestors is turned down by AddTrack without
        // an error, so the list can end up shorter than the input.
        AddTrack(*it);
    }
}

// Curves are kept in the order they were added, and GetCurve answers the first with a matching id.
// The barrier call is needed because the track now keeps the curve alive.
void CSequenceBaseTrack::AddCurve(CAnimCurve* curve) {
    if (curve == nullptr) return;
    m_curves.push_back(curve);
    DeterminePotentialRoot(this, curve);
}

bool CSequenceBaseTrack::HasTag(int32_t type) const {
    return m_pTags != nullptr && m_pTags->FindElement(type) != nullptr;
}

// Takes ownership of the tag. A tag of the same type is deleted and its place reused, so there is
// at most one per type; the caller must not use the tag it replaced, nor delete the new one.
void CSequenceBaseTrack::InsertTag(TrackTag* tag) {
    NoteKeyframeEdit();  // a link gives the track another store
    if (m_pTags == nullptr) m_pTags = new TrackTagMap();
    if (TrackTagMap::Element* old = m_pTags->FindElement(tag->m_type); old != nullptr) {
        delete old->v;
        old->v = tag;
        return;
    }
    m_pTags->Insert(tag->m_type, tag);
}

void CSequenceBaseTrack::SetTag(int32_t type, bool present) {
    // After this test the removal branch knows that the tag exists, so it can use the map and the
    // found element without null checks.
    if (HasTag(type) == present) return;
    if (!present) {
        NoteKeyframeEdit();
        // The tag object is deleted before its entry, because the entry is the way to reach it.
        delete m_pTags->FindElement(type)->v;
        m_pTags->Delete(type);
        return;
    }
    InsertTag(new TrackTag(type));
}

// The parameter is reset first, so a missing or unknown name leaves eT_None and nothing remains of
// the former name. "IMAGE_ANGLE" matches image_angle and gives eT_Rotation.
void CSequenceBaseTrack::AssignBuiltinTrackName() {
    m_subType = eT_None;
    if (m_pName == nullptr) return;
    for (const BuiltinName& name : kBuiltinNames) {
        if (strcasecmp(m_pName, name.word) == 0) {
            m_subType = name.parameter;
            return;
        }
    }
}

// The store exists from construction on, so keyed tracks have one even while it is empty. It is a
// collected object of its own, hence the barrier call and the marking in the base Mark4GC.
CSequenceKeyedTrack::CSequenceKeyedTrack(int32_t type)
    : CSequenceBaseTrack(type), m_pKeyframeStore(new IKeyframeStore()) {
    DeterminePotentialRoot(this, m_pKeyframeStore);
}

// Appends a zeroed point for the caller to fill in, and brings count in line with the storage.
// Finish with the returned pointer before asking for another point, because growing the storage
// may move the points.
CurveCachedPoint* CSequenceParameterTrack::AllocNewCachedPoint(int32_t channel) {
    TrackCachedChannel& cache = CacheOf(channel);
    cache.points.push_back({0.0f, 0.0f});
    cache.count = static_cast<int32_t>(cache.points.size());
    return &cache.points.back();
}

// Grows the cache on demand: with one channel present, asking for channel 3 makes four, the new
// ones empty. The channel must be 0 or greater, because a negative one turns into a huge size in
// the cast. A reference taken earlier may go stale when a higher channel is asked for.
TrackCachedChannel& CSequenceParameterTrack::CacheOf(int32_t channel) {
    if (static_cast<size_t>(channel) >= m_cache.size()) m_cache.resize(static_cast<size_t>(channel) + 1);
    return m_cache[static_cast<size_t>(channel)];
}

// Reads the value from the track at the end of the links, so a linked track uses that track's
// values and cache. If the link ends at a track that is neither real nor colour, the answer is
// false and out is not written.
bool CSequenceParameterTrack::evaluate(int32_t channel, float position, float length, void* out) {
    CSequenceBaseTrack* resolved = Resolved();
    if (resolved->m_type != eSTT_Real && resolved->m_type != eSTT_Color) return false;
    return static_cast<CSequenceParameterTrack*>(resolved)->getValue(channel, position, length, out);
}

// SetupObject is called here, not in the base constructor, so that the object gets the table with
// the interpolation property.
CSequenceRealTrack::CSequenceRealTrack() : CSequenceParameterTrack(eSTT_Real) {
    SetupObject();
}
void CSequenceRealTrack::SetupObject() {
    SetUpRealTrack(this);
}

CSequenceColorTrack::CSequenceColorTrack() : CSequenceParameterTrack(eSTT_Color) {
    SetupObject();
}
void CSequenceColorTrack::SetupObject() {
    SetUpColourTrack(this);
}

CSequenceClipMaskTrack::CSequenceClipMaskTrack() : CSequenceBaseTrack(eSTT_ClipMask) {
    SetupObject();
}
void CSequenceClipMaskTrack::SetupObject() {
    SetUpClipMaskTrack(this);
}
bool CSequenceClipMaskTrack::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    if (!CSequenceBaseTrack::Mark4GC(bitmap, slotCount)) return false;
    // With a link in place the base has already marked the linked track, and this track's own mask
    // and subject are not marked. Without one, nothing else here keeps them alive, as they are not
    // in the child list.
    if (getLinkedTrack() == nullptr) {
        SequenceMarkChild(m_pMask, this);
        SequenceMarkChild(m_pSubject, this);
    }
    return true;
}

// Makes the class that fits a track type. The new track is already in the track map under a fresh
// id when it is returned. A type outside the list gives null, which the caller has to test.
CSequenceBaseTrack* CreateTrackOfType(int32_t type) {
    switch (type) {
        case eSTT_Graphic:
            return new CSequenceGraphicTrack();
        case eSTT_Audio:
            return new CSequenceAudioTrack();
        case eSTT_Real:
            return new CSequenceRealTrack();
        case eSTT_Color:
            return new CSequenceColorTrack();
        case eSTT_Bool:
            return new CSequenceBoolTrack();
        case eSTT_String:
            return new CSequenceStringTrack();
        case eSTT_Sequence:
            return new CSequenceSequenceTrack();
        case eSTT_ClipMask:
            return new CSequenceClipMaskTrack();
        case eSTT_ClipMask_Mask:
            return new CSequenceClipMask_MaskTrack();
        case eSTT_ClipMask_Subject:
            return new CSequenceClipMask_SubjectTrack();
        case eSTT_Group:
            return new CSequenceGroupTrack();
        case eSTT_SpriteFrames:
            return new CSequenceSpriteFramesTrack();
        case eSTT_Instance:
            return new CSequenceInstanceTrack();
        case eSTT_Text:
            return new CSequenceTextTrack();
        default:
            return nullptr;
    }
}

// The output list is changed only after the whole value has passed, so on false it still holds
// what the caller put there. The casts at the end rest on the kind check that ArrayOfObjects made
// for each element.
bool TracksFromValue(RValue* value, int64_t index, std::vector<CSequenceBaseTrack*>& tracks) {
    if (Indexed(index)) {
        ZVErrorC("Can't currently set an individual element of the tracks property");
        return false;
    }
    std::vector<ZVObjectBase*> elements;
    if (!ArrayOfObjects(
            value, OBJECT_KIND_SEQUENCE_TRACK, "Invalid array passed to tracks property",
            [](int32_t i) { ZVError("Entry %d in array passed to tracks property is not a track", i); },
            elements)) {
        return false;
    }
    tracks.clear();
    for (ZVObjectBase* element : elements) tracks.push_back(static_cast<CSequenceBaseTrack*>(element));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Evaluation nodes

TrackEvalNode::TrackEvalNode(TrackEvalNode* parent) : m_pParent(parent) {
    // The parent is recorded, but the node does not join the parent's child list here; that is
    // left to whoever creates it.
    m_kind = OBJECT_KIND_TRACK_EVAL_NODE;
    SetUpEvalNode(this);
}

bool TrackEvalNode::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    SequenceMarkChild(m_pTrack, this);
    // The sequence is followed only for a sequence track, matching the getter. The node marks just
    // its next sibling and first child, and the rest of the tree is reached through them in turn.
    if (m_pTrack != nullptr && m_pTrack->m_type == eSTT_Sequence) SequenceMarkChild(m_eval.sequence, this);
    SequenceMarkChild(m_pNext, this);
    SequenceMarkChild(m_pParent, this);
    SequenceMarkChild(m_pFirstChild, this);
    return true;
}

namespace {
// Whether the matrix only scales, turns, shears and moves in the plane: every entry outside the
// 2 x 2 block (0, 1, 4, 5) and the translation (12, 13) is the identity's.
bool IsPlanar(const zvMatrix& m) {
    // The comparison is exact, with no tolerance: an entry of 0.00001 sends the matrix down the
    // full multiplication. Negative zero counts as zero, and a NaN outside the six free entries
    // fails the test.
    const float* e = m.m;
    return e[2] == 0.0f && e[3] == 0.0f && e[6] == 0.0f && e[7] == 0.0f && e[8] == 0.0f && e[9] == 0.0f &&
           e[10] == 1.0f && e[11] == 0.0f && e[14] == 0.0f && e[15] == 1.0f;
}

// The six entries of a planar matrix.
struct Planar {
    // e12 and e13 are the translation; the other four are the 2 x 2 block.
    float e0, e1, e4, e5, e12, e13;

    // The other ten entries are dropped, so IsPlanar must have held for the matrix.
    static Planar Of(const zvMatrix& m) { return {m.m[0], m.m[1], m.m[4], m.m[5], m.m[12], m.m[13]}; }
    // this x b: the full product's sums without their zero terms, added in the same order.
    Planar Times(const Planar& b) const {
        // The left operand acts on a point first. Moving by 10 and then scaling by 2 gives e12 =
        // 10 * 2 = 20, while scaling first and moving afterwards gives 10.
        return {e0 * b.e0 + e1 * b.e4, e0 * b.e1 + e1 * b.e5,           e4 * b.e0 + e5 * b.e4,
                e4 * b.e1 + e5 * b.e5, e12 * b.e0 + e13 * b.e4 + b.e12, e12 * b.e1 + e13 * b.e5 + b.e13};
    }
    // Writes all sixteen entries, so the target may hold anything beforehand.
    void Store(zvMatrix& m) const {
        float* e = m.m;
        e[0] = e0, e[1] = e1, e[2] = 0.0f, e[3] = 0.0f;
        e[4] = e4, e[5] = e5, e[6] = 0.0f, e[7] = 0.0f;
        e[8] = 0.0f, e[9] = 0.0f, e[10] = 1.0f, e[11] = 0.0f;
        e[12] = e12, e[13] = e13, e[14] = 0.0f, e[15] = 1.0f;
    }
};
}  // namespace

// The result may be the same matrix as a or b. The planar path copies the operands' entries before
// it stores, and the general path multiplies into a local matrix for the same reason.
void MultiplyTransforms(zvMatrix& result, const zvMatrix& a, const zvMatrix& b) {
    if (IsPlanar(a) && IsPlanar(b)) {
        Planar::Of(a).Times(Planar::Of(b)).Store(result);
        return;
    }
    zvMatrix product;
    zvMatrix::Multiply(product, a, b);
    result = product;
}

namespace {
// The four factors of a track's transform: origin, scale, rotation (SetZRotation's entries, from
// one sine and cosine) and position.
struct TrackFactors {
    Planar origin, scale, rotate, position;
    TrackFactors(float x, float y, float scaleX, float scaleY, float rotation, float xorigin, float yorigin)
        : origin{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
          scale{scaleX, 0.0f, 0.0f, scaleY, 0.0f, 0.0f},
          rotate{},
          position{1.0f, 0.0f, 0.0f, 1.0f, x, y} {
        // The origin is subtracted so that it becomes the point the track scales and turns about.
        // Skipping the step when both are zero keeps plain zeros, where negation would give
        // negative ones.
        if (xorigin != 0.0f || yorigin != 0.0f) {
            origin.e12 = -xorigin;
            origin.e13 = -yorigin;
        }
        float s, c;
        zvMatrix::SinCosDegrees(rotation, s, c);
        // A rotation of 90 has s = 1 and c = 0, so the point (1, 0) is carried to (0, -1).
        rotate = {c, -s, s, c, 0.0f, 0.0f};
    }
    // The order is fixed: origin, scale, rotation, position. With origin (8, 8), scale 2, no
    // rotation and position (100, 50), the point (0, 0) goes to (-8, -8), then (-16, -16), then
    // (84, 34), while (8, 8) lands on (100, 50). Swapping factors would scale or turn the position
    // too.
    Planar After(const Planar& start) const {
        return start.Times(origin).Times(scale).Times(rotate).Times(position);
    }
};
}  // namespace

// The previous content of m is not read, unlike in MultiplyTrackMatrix, which builds upon it.
void SetTrackMatrix(zvMatrix& m, float x, float y, float scaleX, float scaleY, float rotation, float xorigin,
                    float yorigin) {
    // The identity's entries as the start: the same sums as MultiplyTrackMatrix on an identity.
    TrackFactors(x, y, scaleX, scaleY, rotation, xorigin, yorigin)
        .After(Planar{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f})
        .Store(m);
}

// Multiplies the track's factors onto the right of the matrix m already holds, so what m did to a
// point happens before the track's own transform.
void MultiplyTrackMatrix(zvMatrix& m, float x, float y, float scaleX, float scaleY, float rotation,
                         float xorigin, float yorigin) {
    const TrackFactors factors(x, y, scaleX, scaleY, rotation, xorigin, yorigin);
    if (IsPlanar(m)) {
        factors.After(Planar::Of(m)).Store(m);
        return;
    }
    // The general path takes the same four factors in the same order, each widened to a full
    // matrix by Store. Multiply writes to a separate product so that m stays intact while it is
    // being read.
    for (const Planar& step : {factors.origin, factors.scale, factors.rotate, factors.position}) {
        zvMatrix factor, product;
        step.Store(factor);
        zvMatrix::Multiply(product, m, factor);
        m = product;
    }
}

// These constructors use just the result; the object in it gains the prototype and properties, and
// no native track is created here.
void JS_SequenceTrackObjectConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetUpOnResult(result, SetUpTrack);
}
void JS_SequenceRealTrackObjectConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetUpOnResult(result, SetUpRealTrack);
}
void JS_SequenceColourTrackObjectConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetUpOnResult(result, SetUpColourTrack);
}
void JS_SequenceClipMaskTrackObjectConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetUpOnResult(result, SetUpClipMaskTrack);
}
// Uses the same set-up routine as the TrackEvalNode constructor, so both kinds of creation share
// one property table.
void JS_SequenceEvalNodeObjectConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetUpOnResult(result, SetUpEvalNode);
}
