/*
 * Gives the keys of sequence tracks their script side and manages what the keys own. Accessor
 * functions are paired with property names in lists, and a KeyClass row joins each list to its
 * class names and prototype slot. A key's constructor runs SetupObject to attach its row, and the
 * script constructors at the end attach the same rows to a struct. Scripts then reach the fields
 * through the accessors, which check the object before they touch it. Texts are owned by the key
 * and freed with it, while the sequence or curve a key refers to is marked for the collector.
 */
#include "runner/sequence/track_keys.h"

#include <iterator>

#include "runner/core/builtin_args.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/shared_prototype.h"
#include "runner/core/write_barrier.h"
#include "runner/sequence/anim_curve.h"
#include "runner/sequence/sequence.h"
#include "runner/sequence/sequence_props.h"

TrackKeysState g_TrackKeys;

namespace {

using namespace seqprops;

// One prototype slot for each key class but the base, whose slot is in g_TrackKeys. The KeyClass
// rows below point at these slots, and TrackKeys_ForgetPrototypes sets them back to null.
struct TrackKeysFileState {
    ZVObjectBase* sequenceGraphicKeyframeDataPrototype = nullptr;
    ZVObjectBase* sequenceInstanceKeyframeDataPrototype = nullptr;
    ZVObjectBase* sequenceSequenceKeyframeDataPrototype = nullptr;
    ZVObjectBase* sequenceAudioKeyframeDataPrototype = nullptr;
    ZVObjectBase* sequenceTextKeyframeDataPrototype = nullptr;
    ZVObjectBase* sequenceSpriteFramesKeyframeDataPrototype = nullptr;
    ZVObjectBase* sequenceBoolKeyframeDataPrototype = nullptr;
    ZVObjectBase* sequenceStringKeyframeDataPrototype = nullptr;
    ZVObjectBase* sequenceColourKeyframeDataPrototype = nullptr;
    ZVObjectBase* sequenceRealKeyframeDataPrototype = nullptr;
    ZVObjectBase* sequenceMessageEventKeyframeDataPrototype = nullptr;
};
TrackKeysFileState g_trackKeysFile;

template <typename Key>
Key* KeyOf(ZVObjectBase* self) {
    // Narrows self in two steps, first to a track key by its object kind and then to the wanted
    // key class. The accessors take null as a wrong object and return without doing anything.
    return KeyAs<Key>(SelfAs<CTrackKeyBase>(self, OBJECT_KIND_TRACK_KEY));
}

// A scalar read and write of one integer field: read as a number, written as a 32-bit integer.
template <typename Key, int32_t Key::*Field>
void GetIntField(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    // The field is a template argument, so each property gets a plain function of its own with the
    // signature a property list entry needs.
    Key* key = KeyOf<Key>(self);
    // The property is one value and not an array, so an access with an index is refused and the
    // result is not set.
    if (key == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, key->*Field);
}
template <typename Key, int32_t Key::*Field>
void SetIntField(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    Key* key = KeyOf<Key>(self);
    if (key == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    // The number is stored as converted, with no test here that an asset of that index exists.
    key->*Field = INT32_RValue(args[0]);
}
template <typename Key, bool Key::*Field>
void GetFlagField(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    Key* key = KeyOf<Key>(self);
    if (key == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    // Scripts see the flag as the number 1 or 0.
    SetReal(result, key->*Field ? 1.0 : 0.0);
}
template <typename Key, bool Key::*Field>
void SetFlagField(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    Key* key = KeyOf<Key>(self);
    if (key == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    key->*Field = BOOL_RValue(args[0]);
}
template <typename Key, char* Key::*Field>
void GetTextField(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    Key* key = KeyOf<Key>(self);
    if (key == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetText(result, key->*Field);
}
// The copy is made before the old text goes: a failed conversion leaves it in place.
template <typename Key, char* Key::*Field>
void SetTextField(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    Key* key = KeyOf<Key>(self);
    if (key == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    // The key stores a copy of its own, so the text does not depend on how long the script's
    // string lives. The key's destructor frees the last copy.
    char* copy = ZVStrDup(ZVGetString(args[0], 0));
    ZVFree(key->*Field);
    key->*Field = copy;
}

// --- channel ---

void SequenceKeyframeData_prop_GetChannel(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                          RValue** args) {
    // The channel belongs to the base class, so the object kind is enough here and this one
    // accessor serves every key class.
    auto* key = SelfAs<CTrackKeyBase>(self, OBJECT_KIND_TRACK_KEY);
    if (key == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetReal(result, key->m_channel);
}
void SequenceKeyframeData_prop_SetChannel(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc,
                                          RValue** args) {
    auto* key = SelfAs<CTrackKeyBase>(self, OBJECT_KIND_TRACK_KEY);
    if (key == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    key->m_channel = INT32_RValue(args[0]);
}
// Put first in each list below, so that the channel can be reached on each kind of key; the macro
// is undefined again after the lists.
#define ZV_CHANNEL_ENTRY \
    { "channel", SequenceKeyframeData_prop_GetChannel, SequenceKeyframeData_prop_SetChannel }

// --- graphic, instance, audio, sprite frames, bool, string ---

constexpr auto SequenceGraphicTrackKey_prop_GetSpriteIndex =
    GetIntField<CGraphicTrackKey, &CGraphicTrackKey::m_spriteIndex>;
constexpr auto SequenceGraphicTrackKey_prop_SetSpriteIndex =
    SetIntField<CGraphicTrackKey, &CGraphicTrackKey::m_spriteIndex>;
constexpr auto SequenceInstanceTrackKey_prop_GetObjectIndex =
    GetIntField<CInstanceTrackKey, &CInstanceTrackKey::m_objectIndex>;
constexpr auto SequenceInstanceTrackKey_prop_SetObjectIndex =
    SetIntField<CInstanceTrackKey, &CInstanceTrackKey::m_objectIndex>;
constexpr auto SequenceAudioTrackKey_prop_GetSoundIndex =
    GetIntField<CAudioTrackKey, &CAudioTrackKey::m_soundIndex>;
constexpr auto SequenceAudioTrackKey_prop_SetSoundIndex =
    SetIntField<CAudioTrackKey, &CAudioTrackKey::m_soundIndex>;
constexpr auto SequenceAudioTrackKey_prop_GetEmitterIndex =
    GetIntField<CAudioTrackKey, &CAudioTrackKey::m_emitterIndex>;
constexpr auto SequenceAudioTrackKey_prop_SetEmitterIndex =
    SetIntField<CAudioTrackKey, &CAudioTrackKey::m_emitterIndex>;
constexpr auto SequenceAudioTrackKey_prop_GetMode =
    GetIntField<CAudioTrackKey, &CAudioTrackKey::m_playbackMode>;
constexpr auto SequenceAudioTrackKey_prop_SetMode =
    SetIntField<CAudioTrackKey, &CAudioTrackKey::m_playbackMode>;
constexpr auto SequenceSpriteFramesTrackKey_prop_GetImageIndex =
    GetIntField<CSpriteFramesTrackKey, &CSpriteFramesTrackKey::m_imageIndex>;
constexpr auto SequenceSpriteFramesTrackKey_prop_SetImageIndex =
    SetIntField<CSpriteFramesTrackKey, &CSpriteFramesTrackKey::m_imageIndex>;
constexpr auto SequenceBoolTrackKey_prop_GetValue = GetFlagField<CBoolTrackKey, &CBoolTrackKey::m_value>;
constexpr auto SequenceBoolTrackKey_prop_SetValue = SetFlagField<CBoolTrackKey, &CBoolTrackKey::m_value>;
constexpr auto SequenceStringTrackKey_prop_GetValue =
    GetTextField<CStringTrackKey, &CStringTrackKey::m_pValue>;
// String keys and text keys use the same setter template, so m_pValue and m_pText follow the same
// rule: the field owns its text, and replacing it frees the old one.
constexpr auto SequenceStringTrackKey_prop_SetValue =
    SetTextField<CStringTrackKey, &CStringTrackKey::m_pValue>;

// --- text ---

constexpr auto SequenceTextTrackKey_prop_GetText = GetTextField<CTextTrackKey, &CTextTrackKey::m_pText>;
constexpr auto SequenceTextTrackKey_prop_SetText = SetTextField<CTextTrackKey, &CTextTrackKey::m_pText>;
constexpr auto SequenceTextTrackKey_prop_GetWrap = GetFlagField<CTextTrackKey, &CTextTrackKey::m_wrap>;
constexpr auto SequenceTextTrackKey_prop_SetWrap = SetFlagField<CTextTrackKey, &CTextTrackKey::m_wrap>;
constexpr auto SequenceTextTrackKey_prop_GetFontIndex =
    GetIntField<CTextTrackKey, &CTextTrackKey::m_fontIndex>;
constexpr auto SequenceTextTrackKey_prop_SetFontIndex =
    SetIntField<CTextTrackKey, &CTextTrackKey::m_fontIndex>;

// Both alignments share m_alignment, with the horizontal one in the low byte and the vertical one
// in the byte above: 0x0201 reads as vertical 2 and horizontal 1.
void SequenceTextTrackKey_prop_GetAlignmentV(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                             RValue** args) {
    auto* key = KeyOf<CTextTrackKey>(self);
    if (key == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetInt32(result, key->m_alignment >> 8);
}
void SequenceTextTrackKey_prop_SetAlignmentV(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc,
                                             RValue** args) {
    auto* key = KeyOf<CTextTrackKey>(self);
    if (key == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    auto vertical = static_cast<uint32_t>(INT32_RValue(args[0]));
    // Moves the new value into bits 8 to 15, keeps the horizontal byte and clears what lies above:
    // vertical 2 on 0x0101 gives 0x0201. The arithmetic is unsigned so that a large or negative
    // number wraps instead of overflowing a signed integer.
    key->m_alignment = static_cast<int32_t>(((vertical * 256u) & 0xFFFFu) |
                                            (static_cast<uint32_t>(key->m_alignment) & 0xFFu));
}
void SequenceTextTrackKey_prop_GetAlignmentH(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                             RValue** args) {
    auto* key = KeyOf<CTextTrackKey>(self);
    if (key == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    SetInt32(result, key->m_alignment & 0xFF);
}
void SequenceTextTrackKey_prop_SetAlignmentH(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc,
                                             RValue** args) {
    auto* key = KeyOf<CTextTrackKey>(self);
    if (key == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    auto horizontal = static_cast<uint32_t>(INT32_RValue(args[0]));
    // Replaces the low byte alone: horizontal 2 on 0x0201 gives 0x0202. Larger numbers are cut to
    // eight bits, so 258 also counts as 2.
    key->m_alignment =
        static_cast<int32_t>((static_cast<uint32_t>(key->m_alignment) & ~0xFFu) | (horizontal & 0xFFu));
}

// --- sequence ---

void SequenceSequenceTrackKey_prop_GetSequence(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                               RValue** args) {
    auto* key = KeyOf<CSequenceTrackKey>(self);
    if (key == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    // The key holds an id and no pointer, so the sequence is looked up anew on each read.
    SetObjectOrMinusOne(result, g_SequenceManager.GetSequenceFromID(key->m_sequenceId));
}
void SequenceSequenceTrackKey_prop_SetSequence(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc,
                                               RValue** args) {
    auto* key = KeyOf<CSequenceTrackKey>(self);
    if (key == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    // A sequence object is tried first; any other value is read as a number and looked up as an
    // id.
    CSequence* sequence = static_cast<CSequence*>(ObjectOfKind(args[0], OBJECT_KIND_SEQUENCE));
    if (sequence == nullptr) sequence = g_SequenceManager.GetSequenceFromID(INT32_RValue(args[0]));
    // Neither way led to a sequence, so the error is raised and the key keeps the id it had.
    if (sequence == nullptr) {
        ZVErrorC("Invalid sequence passed to sequence property of keyframe channel");
        return;
    }
    // Storing the id is enough for both forms of the argument, as the getter and Mark4GC look the
    // sequence up by it.
    key->m_sequenceId = sequence->m_id;
}

// --- colour and real: the value and the curve ---

float ColourComponent(uint32_t colour, int32_t shift) {
    // Cuts out the byte at the shift and maps 0 to 255 onto 0 to 1: a byte of 51 gives 0.2.
    return static_cast<float>((colour >> shift) & 0xFFu) / 255.0f;
}

void SequenceColorTrackKey_prop_GetColor(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                         RValue** args) {
    auto* key = KeyOf<CColorTrackKey>(self);
    if (key == nullptr) return;
    // Scripts see alpha first, then red, green and blue, although alpha is the top byte of
    // m_colour and red the lowest: 0xFF0000FF reads as 1, 1, 0, 0.
    const float components[4] = {ColourComponent(key->m_colour, 24), ColourComponent(key->m_colour, 0),
                                 ColourComponent(key->m_colour, 8), ColourComponent(key->m_colour, 16)};
    int64_t index = GetterIndex(argc, args);
    // Without an index the script gets all four components as an array; with one it gets a single
    // number.
    if (!Indexed(index)) {
        RefDynamicArrayOfRValue* array = SetArray(result, 4);
        for (int32_t i = 0; i < 4; ++i) array->m_Array[i].val = components[i];
        return;
    }
    if (static_cast<uint32_t>(index) > 3u) {
        ZVError("trying to access index %d from an array with 4 elements", static_cast<int32_t>(index));
        return;
    }
    SetReal(result, components[index]);
}
void SequenceColorTrackKey_prop_SetColor(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc,
                                         RValue** args) {
    auto* key = KeyOf<CColorTrackKey>(self);
    // Single components can be read but not written: a colour is set as a whole, from an array or
    // a packed number.
    if (key == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    const RValue* value = args[0];
    if (value->Kind() == VALUE_ARRAY) {
        const RefDynamicArrayOfRValue* array = value->pRefArray;
        // The array must have exactly four elements, in the order the getter gives them. Otherwise
        // the key keeps both its colour and its curve.
        if (array == nullptr || array->m_Array == nullptr || array->length != 4) {
            ZVErrorC("Invalid array passed to color property");
            return;
        }
        // Each component is multiplied by 255 and cut to a whole number, and its low eight bits
        // are kept: 0.5 becomes 127, and the array 1, 1, 0, 0 becomes 0xFF0000FF.
        uint32_t parts[4];
        for (int32_t i = 0; i < 4; ++i)
            parts[i] = static_cast<uint32_t>(static_cast<int32_t>(Real(&array->m_Array[i]) * 255.0));
        key->m_colour =
            (parts[1] & 0xFFu) | ((parts[2] << 8) & 0xFF00u) | ((parts[3] & 0xFFu) << 16) | (parts[0] << 24);
    } else {
        // Any other value is taken as a colour that is already packed, with alpha in the top byte
        // and red in the lowest.
        key->m_colour = static_cast<uint32_t>(INT32_RValue(value));
    }
    // The curve has to go with the new constant, because RebuildChannel uses a curve first and
    // would never get to the colour. The error paths above return before this, so they leave the
    // curve alone.
    key->m_curve.Drop();
}

void GetKeyCurve(const TrackKeyCurve& curve, RValue& result, int argc, RValue** args) {
    if (RefuseIndex(GetterIndex(argc, args))) return;
    // SetKeyCurve embeds a curve that has no id, and such a curve can only be reached through the
    // held pointer. In other cases the curve is looked up by its id on each read.
    if (curve.embedded != 0 && curve.held != nullptr) {
        SetObjectOrMinusOne(result, curve.held);
    } else {
        SetObjectOrMinusOne(result, curve.Named());
    }
}
// Takes a curve object or the id of one. Both forms are checked before the old curve is dropped,
// so an invalid argument leaves the key as it was.
void SetKeyCurve(ZVObjectBase* key, TrackKeyCurve& curve, int argc, RValue** args) {
    if (RefuseIndex(SetterIndex(argc, args))) return;
    if (auto* given = static_cast<CAnimCurve*>(ObjectOfKind(args[0], OBJECT_KIND_ANIMCURVE));
        given != nullptr) {
        // Dropping first clears the earlier form, so that the branches below need to set only
        // their own: either the embedded flag with the held pointer, or the id.
        curve.Drop();
        // An id of -1 means that no look-up could find this curve, so the key has to hold the
        // object itself.
        if (given->m_id == -1) {
            curve.embedded = 1;
            curve.held = given;
        } else {
            curve.curveId = given->m_id;
        }
        // Reports the key's new reference for the collector. This is done for a curve kept by id
        // as well, since MarkKeyCurve marks the named curve as a child of the key too.
        DeterminePotentialRoot(key, given);
        return;
    }
    // The argument is no curve object, so it is read as a number and must be the id of an existing
    // curve.
    CAnimCurve* named = g_AnimCurveManager.GetCurveFromID(INT32_RValue(args[0]));
    if (named == nullptr) {
        ZVErrorC("Invalid curve passed to curve property of keyframe channel");
        return;
    }
    curve.Drop();
    // A curve found by number is kept by its id alone; held is not set on this path.
    curve.curveId = named->m_id;
    DeterminePotentialRoot(key, named);
}

void SequenceColorTrackKey_prop_GetCurve(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                         RValue** args) {
    // The index is checked inside GetKeyCurve, so only the key is tested here.
    if (auto* key = KeyOf<CColorTrackKey>(self); key != nullptr)
        GetKeyCurve(key->m_curve, result, argc, args);
}
void SequenceColorTrackKey_prop_SetCurve(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc,
                                         RValue** args) {
    // The key is passed along with its curve because the new reference has to be reported for the
    // object that contains it.
    if (auto* key = KeyOf<CColorTrackKey>(self); key != nullptr) SetKeyCurve(key, key->m_curve, argc, args);
}
void SequenceRealTrackKey_prop_GetCurve(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                        RValue** args) {
    if (auto* key = KeyOf<CRealTrackKey>(self); key != nullptr) GetKeyCurve(key->m_curve, result, argc, args);
}
void SequenceRealTrackKey_prop_SetCurve(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    if (auto* key = KeyOf<CRealTrackKey>(self); key != nullptr) SetKeyCurve(key, key->m_curve, argc, args);
}
void SequenceRealTrackKey_prop_GetValue(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                        RValue** args) {
    auto* key = KeyOf<CRealTrackKey>(self);
    if (key == nullptr || RefuseIndex(GetterIndex(argc, args))) return;
    // This is the stored constant. Setting a curve does not change it, so while a curve drives the
    // key it differs from what the track evaluates to.
    SetReal(result, key->m_value);
}
void SequenceRealTrackKey_prop_SetValue(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    auto* key = KeyOf<CRealTrackKey>(self);
    if (key == nullptr || RefuseIndex(SetterIndex(argc, args))) return;
    // The script's double is narrowed to a float, so 0.1 reads back as about 0.1000000015.
    key->m_value = static_cast<float>(REAL_RValue_Ex(args[0]));
    // A curve left in place would go before the new constant when the channel's points are
    // rebuilt.
    key->m_curve.Drop();
}

// --- message events ---

void SequenceEventKey_prop_GetEvents(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc,
                                     RValue** args) {
    auto* key = KeyOf<CMessageEventKey>(self);
    if (key == nullptr) return;
    auto count = static_cast<int32_t>(key->m_events.size());
    int64_t index = GetterIndex(argc, args);
    // With an index one text is given, and an index outside the list raises an error without
    // setting the result. Without one the whole list follows as an array in stored order.
    if (Indexed(index)) {
        if (index < 0 || index >= count) {
            ZVError("Trying to access entry %d in an array with %d elements", static_cast<int32_t>(index),
                    count);
            return;
        }
        SetText(result, key->m_events[static_cast<size_t>(index)]);
        return;
    }
    RefDynamicArrayOfRValue* array = SetArray(result, count);
    for (int32_t i = 0; i < count; ++i) SetText(array->m_Array[i], key->m_events[static_cast<size_t>(i)]);
}
void SequenceEventKey_prop_SetEvents(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    auto* key = KeyOf<CMessageEventKey>(self);
    if (key == nullptr) return;
    // An event cannot be replaced on its own; scripts have to assign the whole array.
    if (Indexed(SetterIndex(argc, args))) {
        ZVErrorC("Can't currently set an individual element of the events property");
        return;
    }
    const RValue* value = args[0];
    // Anything that is not an array is passed over without an error, and the events stay as they
    // are.
    if (value->Kind() != VALUE_ARRAY || value->pRefArray == nullptr) return;
    const RefDynamicArrayOfRValue* array = value->pRefArray;
    // An array of length 0 needs no storage, so missing storage is an error only when elements are
    // promised.
    if (array->length > 0 && array->m_Array == nullptr) {
        ZVErrorC("Invalid array passed to events property");
        return;
    }
    // Checks each element before an old text is freed, so that one bad entry leaves the key
    // unchanged: an array of a string and a number fails with entry 1.
    for (int32_t i = 0; i < array->length; ++i) {
        const RValue& element = array->m_Array[i];
        if (element.Kind() != VALUE_STRING || RefString_Text(element.pRefString) == nullptr) {
            ZVError("Entry %d in array passed to events property is not a string", i);
            return;
        }
    }
    // From here on nothing is refused. The old texts are freed and replaced by copies the key
    // owns; an empty array simply leaves the key without events.
    for (char* text : key->m_events) ZVFree(text);
    key->m_events.clear();
    for (int32_t i = 0; i < array->length; ++i)
        key->m_events.push_back(ZVStrDup(RefString_Text(array->m_Array[i].pRefString)));
}

// --- the property lists ---

const PropListEntry kBaseProperties[] = {ZV_CHANNEL_ENTRY};
// The names in these lists are the ones scripts use on a key, each with the getter and the setter
// that serve it.
const PropListEntry kGraphicProperties[] = {ZV_CHANNEL_ENTRY,
                                            {"spriteIndex", SequenceGraphicTrackKey_prop_GetSpriteIndex,
                                             SequenceGraphicTrackKey_prop_SetSpriteIndex}};
const PropListEntry kInstanceProperties[] = {ZV_CHANNEL_ENTRY,
                                             {"objectIndex", SequenceInstanceTrackKey_prop_GetObjectIndex,
                                              SequenceInstanceTrackKey_prop_SetObjectIndex}};
const PropListEntry kSequenceProperties[] = {
    ZV_CHANNEL_ENTRY,
    {"sequence", SequenceSequenceTrackKey_prop_GetSequence, SequenceSequenceTrackKey_prop_SetSequence}};
const PropListEntry kAudioProperties[] = {
    ZV_CHANNEL_ENTRY,
    {"soundIndex", SequenceAudioTrackKey_prop_GetSoundIndex, SequenceAudioTrackKey_prop_SetSoundIndex},
    {"emitterIndex", SequenceAudioTrackKey_prop_GetEmitterIndex, SequenceAudioTrackKey_prop_SetEmitterIndex},
    {"playbackMode", SequenceAudioTrackKey_prop_GetMode, SequenceAudioTrackKey_prop_SetMode}};
// alignmentV and alignmentH are two views of the one packed field, and setting either keeps the
// other.
const PropListEntry kTextProperties[] = {
    ZV_CHANNEL_ENTRY,
    {"text", SequenceTextTrackKey_prop_GetText, SequenceTextTrackKey_prop_SetText},
    {"wrap", SequenceTextTrackKey_prop_GetWrap, SequenceTextTrackKey_prop_SetWrap},
    {"alignmentV", SequenceTextTrackKey_prop_GetAlignmentV, SequenceTextTrackKey_prop_SetAlignmentV},
    {"alignmentH", SequenceTextTrackKey_prop_GetAlignmentH, SequenceTextTrackKey_prop_SetAlignmentH},
    {"fontIndex", SequenceTextTrackKey_prop_GetFontIndex, SequenceTextTrackKey_prop_SetFontIndex}};
const PropListEntry kSpriteFramesProperties[] = {
    ZV_CHANNEL_ENTRY,
    {"imageIndex", SequenceSpriteFramesTrackKey_prop_GetImageIndex,
     SequenceSpriteFramesTrackKey_prop_SetImageIndex}};
const PropListEntry kBoolProperties[] = {
    ZV_CHANNEL_ENTRY, {"value", SequenceBoolTrackKey_prop_GetValue, SequenceBoolTrackKey_prop_SetValue}};
const PropListEntry kStringProperties[] = {
    ZV_CHANNEL_ENTRY, {"value", SequenceStringTrackKey_prop_GetValue, SequenceStringTrackKey_prop_SetValue}};
// Both spellings lead to the same accessors, so a colour set through one is read back through the
// other.
const PropListEntry kColourProperties[] = {
    ZV_CHANNEL_ENTRY,
    {"color", SequenceColorTrackKey_prop_GetColor, SequenceColorTrackKey_prop_SetColor},
    {"colour", SequenceColorTrackKey_prop_GetColor, SequenceColorTrackKey_prop_SetColor},
    {"curve", SequenceColorTrackKey_prop_GetCurve, SequenceColorTrackKey_prop_SetCurve}};
const PropListEntry kRealProperties[] = {
    ZV_CHANNEL_ENTRY,
    {"value", SequenceRealTrackKey_prop_GetValue, SequenceRealTrackKey_prop_SetValue},
    {"curve", SequenceRealTrackKey_prop_GetCurve, SequenceRealTrackKey_prop_SetCurve}};
// events is the one property here that holds a list; its getter takes an index, its setter does
// not.
const PropListEntry kMessageProperties[] = {
    ZV_CHANNEL_ENTRY, {"events", SequenceEventKey_prop_GetEvents, SequenceEventKey_prop_SetEvents}};
#undef ZV_CHANNEL_ENTRY

// One key class as scripts see it.
struct KeyClass {
    // This is the address of the slot and not the prototype, so the row can stay constant while
    // the prototype behind it changes.
    ZVObjectBase** prototype;
    const char* className;
    const char* prototypeName;
    const PropListEntry* properties;
    // The number of entries in properties, filled in by Class from the array's type.
    int count;
};

// Taking the list as a reference to an array lets the compiler supply N, so the count cannot fall
// out of step when an entry is added or removed.
template <size_t N>
constexpr KeyClass Class(ZVObjectBase** prototype, const char* className, const char* prototypeName,
                         const PropListEntry (&properties)[N]) {
    return {prototype, className, prototypeName, properties, static_cast<int>(N)};
}

// The base row uses the slot in g_TrackKeys; the rows after it use the slots in g_trackKeysFile.
const KeyClass kBaseClass = Class(&g_TrackKeys.sequenceKeyframeDataPrototype, "SequenceKeyframeData",
                                  "SequenceKeyframeDataPrototype", kBaseProperties);
const KeyClass kGraphicClass =
    Class(&g_trackKeysFile.sequenceGraphicKeyframeDataPrototype, "SequenceGraphicKeyframeData",
          "SequenceGraphicKeyframeDataPrototype", kGraphicProperties);
const KeyClass kInstanceClass =
    Class(&g_trackKeysFile.sequenceInstanceKeyframeDataPrototype, "SequenceInstanceKeyframeData",
          "SequenceInstanceKeyframeDataPrototype", kInstanceProperties);
const KeyClass kSequenceClass =
    Class(&g_trackKeysFile.sequenceSequenceKeyframeDataPrototype, "SequenceSequenceKeyframeData",
          "SequenceSequenceKeyframeDataPrototype", kSequenceProperties);
const KeyClass kAudioClass =
    Class(&g_trackKeysFile.sequenceAudioKeyframeDataPrototype, "SequenceAudioKeyframeData",
          "SequenceAudioKeyframeDataPrototype", kAudioProperties);
const KeyClass kTextClass =
    Class(&g_trackKeysFile.sequenceTextKeyframeDataPrototype, "SequenceTextKeyframeData",
          "SequenceTextKeyframeDataPrototype", kTextProperties);
const KeyClass kSpriteFramesClass =
    Class(&g_trackKeysFile.sequenceSpriteFramesKeyframeDataPrototype, "SequenceSpriteFramesKeyframeData",
          "SequenceSpriteFramesKeyframeDataPrototype", kSpriteFramesProperties);
const KeyClass kBoolClass =
    Class(&g_trackKeysFile.sequenceBoolKeyframeDataPrototype, "SequenceBoolKeyframeData",
          "SequenceBoolKeyframeDataPrototype", kBoolProperties);
const KeyClass kStringClass =
    Class(&g_trackKeysFile.sequenceStringKeyframeDataPrototype, "SequenceStringKeyframeData",
          "SequenceStringKeyframeDataPrototype", kStringProperties);
const KeyClass kColourClass =
    Class(&g_trackKeysFile.sequenceColourKeyframeDataPrototype, "SequenceColourKeyframeData",
          "SequenceColourKeyframeDataPrototype", kColourProperties);
const KeyClass kRealClass =
    Class(&g_trackKeysFile.sequenceRealKeyframeDataPrototype, "SequenceRealKeyframeData",
          "SequenceRealKeyframeDataPrototype", kRealProperties);
const KeyClass kMessageClass =
    Class(&g_trackKeysFile.sequenceMessageEventKeyframeDataPrototype, "SequenceMessageEventKeyframeData",
          "SequenceMessageEventKeyframeDataPrototype", kMessageProperties);

void Attach(ZVObjectBase* object, const KeyClass& keyClass) {
    // Passes the slot's address, so that objects attached with the same row share the prototype
    // kept there.
    JS_SharedPrototypeObjectConstructor(object, keyClass.prototype, keyClass.className,
                                        keyClass.prototypeName, keyClass.properties, keyClass.count);
}

// A script-side set-up: the class on the object the result value holds.
void AttachToResult(RValue& result, const KeyClass& keyClass) {
    // A result that holds no struct is left alone, as there is no object to attach the class to.
    if (result.Kind() == VALUE_STRUCT && result.pObj != nullptr) Attach(result.pObj, keyClass);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

CTrackKeyBase::CTrackKeyBase(int32_t keyKind) : m_keyKind(keyKind) {
    // Two tags tell what a key is: m_kind marks it as a track key and m_keyKind says which one,
    // and KeyOf depends on both. SetupObject is not called here, because during this constructor
    // the call would reach only the base version.
    m_kind = OBJECT_KIND_TRACK_KEY;
}

void CTrackKeyBase::SetupObject() {
    Attach(this, kBaseClass);
}

CGraphicTrackKey::CGraphicTrackKey() : CTrackKeyBase(kKind) {
    // The derived constructor makes this call itself, since only now does it reach this class's
    // own SetupObject. The other key classes follow the same pattern.
    SetupObject();
}
void CGraphicTrackKey::SetupObject() {
    Attach(this, kGraphicClass);
}

CInstanceTrackKey::CInstanceTrackKey() : CTrackKeyBase(kKind) {
    SetupObject();
}
void CInstanceTrackKey::SetupObject() {
    Attach(this, kInstanceClass);
}

CSequenceTrackKey::CSequenceTrackKey() : CTrackKeyBase(kKind) {
    SetupObject();
}
void CSequenceTrackKey::SetupObject() {
    Attach(this, kSequenceClass);
}
bool CSequenceTrackKey::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    // When the base answers false the sequence is not marked from here, and the caller gets the
    // same answer.
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    // An id is nothing the collector could follow, so the sequence is looked up and marked as a
    // child of this key.
    SequenceMarkChild(g_SequenceManager.GetSequenceFromID(m_sequenceId), this);
    return true;
}

CAudioTrackKey::CAudioTrackKey() : CTrackKeyBase(kKind) {
    SetupObject();
}
void CAudioTrackKey::SetupObject() {
    Attach(this, kAudioClass);
}

CTextTrackKey::CTextTrackKey() : CTrackKeyBase(kKind) {
    SetupObject();
}
CTextTrackKey::~CTextTrackKey() {
    // Frees the last copy made by SetTextField; earlier ones were freed as they were replaced.
    ZVFree(m_pText);
}
void CTextTrackKey::SetupObject() {
    Attach(this, kTextClass);
}

CSpriteFramesTrackKey::CSpriteFramesTrackKey() : CTrackKeyBase(kKind) {
    SetupObject();
}
void CSpriteFramesTrackKey::SetupObject() {
    Attach(this, kSpriteFramesClass);
}

CBoolTrackKey::CBoolTrackKey() : CTrackKeyBase(kKind) {
    SetupObject();
}
void CBoolTrackKey::SetupObject() {
    Attach(this, kBoolClass);
}

CStringTrackKey::CStringTrackKey() : CTrackKeyBase(kKind) {
    SetupObject();
}
CStringTrackKey::~CStringTrackKey() {
    ZVFree(m_pValue);
}
void CStringTrackKey::SetupObject() {
    Attach(this, kStringClass);
}

CAnimCurve* TrackKeyCurve::Named() const {
    // The id is resolved on each call and no pointer is kept, so callers must be ready for null.
    return g_AnimCurveManager.GetCurveFromID(curveId);
}

CAnimCurve* TrackKeyCurve::Curve() const {
    // An embedded curve goes before a named one, and held is given even when it is null.
    // RebuildChannel checks for that, prints a message and skips the keyframe.
    if (embedded != 0) return held;
    return Named();
}

namespace {
bool MarkKeyCurve(ZVObjectBase* key, const TrackKeyCurve& curve) {
    // Marks the named and the held curve without asking which is in use, so a curve of either form
    // is covered. The answer is true so that the call can end the condition in the Mark4GC
    // methods.
    SequenceMarkChild(curve.Named(), key);
    SequenceMarkChild(curve.held, key);
    return true;
}
}  // namespace

CColorTrackKey::CColorTrackKey() : CTrackKeyBase(kKind) {
    SetupObject();
}
void CColorTrackKey::SetupObject() {
    Attach(this, kColourClass);
}
bool CColorTrackKey::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    // The order matters: the curve is marked only after the base has answered true.
    return ZVObjectBase::Mark4GC(bitmap, slotCount) && MarkKeyCurve(this, m_curve);
}

CRealTrackKey::CRealTrackKey() : CTrackKeyBase(kKind) {
    SetupObject();
}
void CRealTrackKey::SetupObject() {
    Attach(this, kRealClass);
}
bool CRealTrackKey::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    return ZVObjectBase::Mark4GC(bitmap, slotCount) && MarkKeyCurve(this, m_curve);
}

CMessageEventKey::CMessageEventKey() : CTrackKeyBase(kKind) {
    SetupObject();
}
CMessageEventKey::~CMessageEventKey() {
    // The vector holds bare pointers and would release only its own storage, so each text is freed
    // here.
    for (char* text : m_events) ZVFree(text);
}
void CMessageEventKey::SetupObject() {
    Attach(this, kMessageClass);
}

CMomentEventKey::CMomentEventKey() : CTrackKeyBase(kKind) {
    SetupObject();
    // event is added to the object by name with -1 as its first value, where the keys above reach
    // their fields through accessors.
    Add("event", -1.0, 0);
}
CMomentEventKey::~CMomentEventKey() {
    // The function name belongs to the key, so it is freed together with it.
    ZVFree(m_pFunctionName);
}

void TrackKeys_ForgetPrototypes() {
    // The list has to name each KeyClass row. A class left out would keep a pointer to its old
    // prototype, and objects made later would be attached with it.
    for (const KeyClass* keyClass :
         {&kBaseClass, &kGraphicClass, &kInstanceClass, &kSequenceClass, &kAudioClass, &kTextClass,
          &kSpriteFramesClass, &kBoolClass, &kStringClass, &kColourClass, &kRealClass, &kMessageClass}) {
        *keyClass->prototype = nullptr;
    }
}

void JS_SequenceKeyframeDataConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // The script constructors use only the result value, which has to hold the new struct already.
    // The two objects and the arguments are ignored, so a key's fields cannot be set through
    // constructor arguments.
    AttachToResult(result, kBaseClass);
}
void JS_SequenceGraphicKeyframeDataConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    AttachToResult(result, kGraphicClass);
}
void JS_SequenceInstanceKeyframeDataConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    AttachToResult(result, kInstanceClass);
}
void JS_SequenceSequenceKeyframeDataConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    AttachToResult(result, kSequenceClass);
}
void JS_SequenceAudioKeyframeDataConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    AttachToResult(result, kAudioClass);
}
void JS_SequenceTextKeyframeDataConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    AttachToResult(result, kTextClass);
}
void JS_SequenceSpriteFramesKeyframeDataConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int,
                                                    RValue*) {
    AttachToResult(result, kSpriteFramesClass);
}
void JS_SequenceBoolKeyframeDataConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    AttachToResult(result, kBoolClass);
}
void JS_SequenceStringKeyframeDataConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    AttachToResult(result, kStringClass);
}
void JS_SequenceColourKeyframeDataConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // This is the row CColorTrackKey attaches to itself, so native keys and structs made by
    // scripts share one prototype slot and one property list.
    AttachToResult(result, kColourClass);
}
void JS_SequenceRealKeyframeDataConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    AttachToResult(result, kRealClass);
}
void JS_SequenceMessageEventKeyframeDataConstructor(RValue& result, ZVObjectBase*, ZVObjectBase*, int,
                                                    RValue*) {
    // Gives the struct the channel and events properties, as CMessageEventKey::SetupObject does
    // for a native key.
    AttachToResult(result, kMessageClass);
}
