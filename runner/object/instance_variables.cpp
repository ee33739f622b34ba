/*
 * Reads and writes an instance's script-visible variables through small routines of one shape,
 * gathered by name in the table at the end. Each resolves the object to an instance; a getter then
 * fills the value, while a setter converts it and stores a field or calls an instance method or
 * shared helper where other state depends on the field. That other state includes the depth-change
 * queue, the collision tracking, the simple-transform flag and the motion note. A name with a null
 * setter has no write routine. The conversions and three setter effects have external linkage so
 * that other code can share them.
 */
#include "runner/object/instance_variables.h"

#include <cmath>

#include "runner/core/builtin_args.h"
#include "runner/core/conversions.h"
#include "runner/object/collision_tracker.h"
#include "runner/object/instance.h"
#include "runner/object/instance_queue.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/sprite/sprite_table.h"

namespace {

// ---------------------------------------------------------------------------------------------
// Value helpers

// The instance a routine works on: null for none and for any other kind of object (a struct
// reached through the direct built-in entries has none of these fields).
CInstance* Inst(ZVObjectBase* self) {
    // The kind is tested before the cast because the static_cast checks nothing itself; every
    // routine below relies on this test before touching instance fields.
    return self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
}

// Answers true so that a getter can end in "instance != nullptr && Real(...)": a null instance
// stops the expression early, giving false with the value unwritten. The old content is
// overwritten without being released.
bool Real(RValue* value, double number) {
    value->val = number;
    value->flags = 0;
    value->kind = VALUE_NUMBER;
    return true;
}

bool Flag(RValue* value, const CInstance* instance, uint32_t flag) {
    return Real(value, (instance->m_Instflags & flag) != 0 ? 1.0 : 0.0);
}

}  // namespace

double BuiltinVariableReal(const RValue* value) {
    // Plain numbers skip the conversion call; other kinds go through it.
    return value->Kind() == VALUE_NUMBER ? value->val : REAL_RValue_Ex(value);
}

float BuiltinVariableRoundedFloat(const RValue* value) {
    // Narrowing to float comes before rounding, so 16777217 becomes 16777216 here, while
    // BuiltinVariableRounded rounds the double and keeps it. In the default rounding mode 0.5
    // gives 0 and 1.5 gives 2.
    return std::nearbyint(static_cast<float>(BuiltinVariableReal(value)));
}

int32_t BuiltinVariableRounded(const RValue* value) {
    return ZVTruncToInt32(std::nearbyint(BuiltinVariableReal(value)));
}

int32_t BuiltinAlarmIndex(int32_t arrayIndex) {
    // Falling back to 0 keeps the result a usable timer index: 11 stays 11, while 12 and -1 both
    // give 0.
    return arrayIndex >= 0 && arrayIndex < kInstanceAlarmCount ? arrayIndex : 0;
}

void SetInstanceSolid(CInstance* instance, bool solid) {
    if (solid) {
        // Both marks are made even when the instance was solid already.
        instance->m_Instflags |= INSTANCE_SOLID | INSTANCE_BBOX_DIRTY;
        CollisionMarkDirty(instance);
        return;
    }
    instance->m_Instflags &= ~INSTANCE_SOLID;
    if (g_CollisionTracking.fastAddAll) return;
    const CObjectKF* object = instance->m_pObject;
    // Objects with collision events, or ones that are queried, must stay findable even when not
    // solid, so their instances keep their place. An instance without an object passes this test
    // and is removed.
    if (object != nullptr &&
        (object->m_Flags & (OBJECT_FLAG_HAS_COLLISION_EVENTS | OBJECT_FLAG_QUERIED)) != 0)
        return;
    CollisionRemove(instance);
}

void SetInstanceDepth(CInstance* instance, float depth) {
    // Writing the same depth again costs no queue entry and no later sorting.
    if (depth == instance->i_depth) return;
    instance->i_depth = depth;
    // Only the instance is queued, not the depth: two changes before the queue is handled leave
    // one entry, and the field holds the later depth. The uniqueness check scans the queue, so its
    // cost grows with the queue's length.
    g_InstanceChangeDepth.AppendUnique(instance);
}

// Call this after the field has been stored, since it judges the instance's current values. The
// comparisons are exact: an angle of 360 or an alpha of 0.999 clears the flag.
void UpdateSimpleTransformFlag(CInstance* instance) {
    bool simple = instance->i_imagescalex == 1.0f && instance->i_imagescaley == 1.0f &&
                  instance->i_imageangle == 0.0f && instance->i_imageblend == 0xFFFFFF &&
                  instance->i_imagealpha == 1.0f;
    if (simple) {
        instance->m_Instflags |= INSTANCE_SIMPLE_TRANSFORM;
    } else {
        instance->m_Instflags &= ~INSTANCE_SIMPLE_TRANSFORM;
    }
}

namespace {

// ---------------------------------------------------------------------------------------------
// Identity, flags, position, motion, depth and layer

#define ZV_INSTANCE_GETTER(name) bool name(ZVObjectBase* self, int32_t, RValue* value)
// Both macros leave the array index unnamed because these routines ignore it. The alarm routines
// need it and are therefore written out in full.
#define ZV_INSTANCE_SETTER(name) bool name(ZVObjectBase* self, int32_t, RValue* value)

// A float field read as a real, written as a float with no further effect.
template <float CInstance::*Field>
bool GetFloatField(ZVObjectBase* self, int32_t, RValue* value) {
    CInstance* instance = Inst(self);
    // The float is widened to a double, so a variable written as 0.1 reads back as about
    // 0.100000001.
    return instance != nullptr && Real(value, instance->*Field);
}
template <float CInstance::*Field>
bool SetFloatField(ZVObjectBase* self, int32_t, RValue* value) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    // Nothing is marked dirty or queued here, so this suits only fields that no cached state
    // follows. Fields that need more have their own setter in the table.
    instance->*Field = static_cast<float>(BuiltinVariableReal(value));
    return true;
}

// A float field of the instance's motion (friction, gravity): the movement pass must look at it.
template <float CInstance::*Field>
bool SetMotionField(ZVObjectBase* self, int32_t index, RValue* value) {
    // The plain setter does the instance check and the store, so motion is noted only after a
    // write took place. NoteMotion is static and is not told which instance changed.
    if (!SetFloatField<Field>(self, index, value)) return false;
    CInstance::NoteMotion();
    return true;
}

// A flag of the instance flags read as 1 or 0.
template <uint32_t FlagBit>
bool GetFlag(ZVObjectBase* self, int32_t, RValue* value) {
    CInstance* instance = Inst(self);
    return instance != nullptr && Flag(value, instance, FlagBit);
}
// Set when the value rounded to the nearest integer (as a float) is not 0.
template <uint32_t FlagBit>
bool SetFlagRoundedNonZero(ZVObjectBase* self, int32_t, RValue* value) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    // Negative numbers count as set here: -1 sets the flag and 0.6 rounds to 1 and sets it, while
    // 0.5 rounds to 0 and clears it.
    if (BuiltinVariableRoundedFloat(value) != 0.0f) {
        instance->m_Instflags |= FlagBit;
    } else {
        instance->m_Instflags &= ~FlagBit;
    }
    return true;
}
// Set when the value rounded to the nearest integer is above 0.
template <uint32_t FlagBit>
bool SetFlagRoundedPositive(ZVObjectBase* self, int32_t, RValue* value) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    // Unlike the test above, a negative number clears the flag: -1 and 0.5 clear it, 0.6 and 1 set
    // it. The two timeline flags use this form.
    if (BuiltinVariableRounded(value) > 0) {
        instance->m_Instflags |= FlagBit;
    } else {
        instance->m_Instflags &= ~FlagBit;
    }
    return true;
}

ZV_INSTANCE_SETTER(SetX) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    // The present y is passed back in, so one position method serves both axes and a write to x
    // leaves y as it is.
    instance->SetPosition(static_cast<float>(BuiltinVariableReal(value)), instance->i_y);
    return true;
}
ZV_INSTANCE_SETTER(SetY) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    instance->SetPosition(instance->i_x, static_cast<float>(BuiltinVariableReal(value)));
    return true;
}

// Motion setters: the instance method keeps the other components in step.
template <void (CInstance::*Setter)(float)>
bool SetThrough(ZVObjectBase* self, int32_t, RValue* value) {
    // The method is a template argument, so each table entry gets its own routine with the common
    // signature; SetThrough<&CInstance::SetHspeed> is one of them.
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    (instance->*Setter)(static_cast<float>(BuiltinVariableReal(value)));
    return true;
}

ZV_INSTANCE_GETTER(GetObjectIndex) {
    CInstance* instance = Inst(self);
    return instance != nullptr && Real(value, instance->i_objectindex);
}

// A plain struct reached through the direct built-in read has no id: -1.
ZV_INSTANCE_GETTER(GetId) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return Real(value, -1.0);
    // The id is packed into a tagged reference, not returned as a number: id 100001 gives the
    // payload 0x7FF80000000186A1.
    value->val64 = MakeInstanceRefPayload(instance->i_id);
    value->flags = 0;
    value->kind = VALUE_REF;
    return true;
}

bool GetAlarm(ZVObjectBase* self, int32_t arrayIndex, RValue* value) {
    CInstance* instance = Inst(self);
    // A read without an array index lands on alarm 0, as does one out of range.
    return instance != nullptr && Real(value, instance->GetTimer(BuiltinAlarmIndex(arrayIndex)));
}
bool SetAlarm(ZVObjectBase* self, int32_t arrayIndex, RValue* value) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    // The number goes to the integer conversion without the rounding step that
    // BuiltinVariableRounded adds, so 2.9 is stored as 2 and not as 3.
    instance->SetTimer(BuiltinAlarmIndex(arrayIndex), ZVTruncToInt32(BuiltinVariableReal(value)));
    return true;
}

ZV_INSTANCE_SETTER(SetSolid) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    // The same rounding as for the visible flag applies, so 0.5 means not solid; the shared helper
    // then handles the collision data.
    SetInstanceSolid(instance, BuiltinVariableRoundedFloat(value) != 0.0f);
    return true;
}

ZV_INSTANCE_SETTER(SetDepth) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    // Narrowing happens before the helper compares depths, so a change too small for a float
    // counts as no change.
    SetInstanceDepth(instance, static_cast<float>(BuiltinVariableReal(value)));
    return true;
}

// The layer's id, unless the instance is on no layer, the layer is gone or it is a layer the
// runner made for depth placement.
ZV_INSTANCE_GETTER(GetLayer) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    if ((instance->m_Instflags & INSTANCE_ON_LAYER) == 0) return Real(value, -1.0);
    // The layer is looked up by id at each read, so a layer that has gone yields null here and not
    // a stale pointer.
    CLayer* layer = CLayerManager::GetLayerFromID(g_RunnerState.runRoom, instance->m_nLayerID);
    return Real(value, layer != nullptr && !layer->m_dynamic ? layer->m_id : -1.0);
}
ZV_INSTANCE_SETTER(SetLayer) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    // Removal comes first, while m_nLayerID still names the old layer; the new id is stored only
    // then. An id that matches no layer is kept in the field, the instance joins nothing, and
    // GetLayer answers -1 as long as no such layer exists.
    CLayerManager::RemoveInstance(g_RunnerState.runRoom, instance);
    instance->m_nLayerID = ZVTruncToInt32(BuiltinVariableReal(value));
    if (CLayer* layer = CLayerManager::GetLayerFromID(g_RunnerState.runRoom, instance->m_nLayerID);
        layer != nullptr)
        CLayerManager::AddInstanceToLayer(g_RunnerState.runRoom, layer, instance);
    return true;
}

ZV_INSTANCE_GETTER(GetSequenceInstance) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    if (instance->m_pSequenceInstance == nullptr) {
        RValue_SetUndefined(value);
        return true;
    }
    // The payload is an object pointer, so the kind must be the struct kind and Real cannot be
    // used to fill the value.
    value->pObj = instance->m_pSequenceInstance;
    value->flags = 0;
    value->kind = VALUE_STRUCT;
    return true;
}

ZV_INSTANCE_SETTER(SetDrawnBySequence) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    // This flag follows BOOL_RValue and not the rounding helpers, so its treatment of fractions
    // need not match that of the other flag setters.
    if (BOOL_RValue(value)) {
        instance->m_Instflags |= INSTANCE_DRAWN_BY_SEQUENCE;
    } else {
        instance->m_Instflags &= ~INSTANCE_DRAWN_BY_SEQUENCE;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Sprite, image, mask and bounding box

ZV_INSTANCE_GETTER(GetSpriteIndex) {
    CInstance* instance = Inst(self);
    return instance != nullptr && Real(value, instance->i_spriteindex);
}
ZV_INSTANCE_SETTER(SetSpriteIndex) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    // The sprite uses INT32_RValue where the mask index uses BuiltinVariableRounded; swapping one
    // for the other could change which index a fraction selects.
    instance->SetSpriteIndex(INT32_RValue(value));
    return true;
}

ZV_INSTANCE_GETTER(GetImageIndex) {
    CInstance* instance = Inst(self);
    // The read asks the instance's method, although the table's setter stores i_imageindex
    // directly, so the number read need not be the raw field.
    return instance != nullptr && Real(value, instance->GetImageIndex());
}

ZV_INSTANCE_GETTER(GetImageSingle) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    // A nonzero image speed means the animation is running, reported as -1; at speed 0 the current
    // image index is the answer.
    return Real(value, instance->i_imagespeed != 0.0f ? -1.0 : instance->GetImageIndex());
}
ZV_INSTANCE_SETTER(SetImageSingle) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    double single = BuiltinVariableReal(value);
    // A negative number restarts the animation at speed 1 and leaves the image index alone. Zero
    // or more freezes it: writing 3 stores index 3 and speed 0, so later reads take the index
    // branch of GetImageSingle.
    if (single < 0.0) {
        instance->i_imagespeed = 1.0f;
    } else {
        instance->i_imageindex = static_cast<float>(single);
        instance->i_imagespeed = 0.0f;
    }
    return true;
}

ZV_INSTANCE_GETTER(GetImageNumber) {
    CInstance* instance = Inst(self);
    return instance != nullptr && Real(value, instance->GetImageNumber());
}

// Sprite size and origin times the instance's scale; 0 without the sprite.
template <int32_t CSprite::*Measure, float CInstance::*Scale>
bool GetSpriteMeasure(ZVObjectBase* self, int32_t, RValue* value) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    CSprite* sprite = Sprite_Data(instance->i_spriteindex);
    // The scale keeps its sign, so a mirrored instance has a negative size: width 32 at scale -1.5
    // reads as -48.
    return Real(value, sprite != nullptr ? static_cast<float>(sprite->*Measure) * (instance->*Scale) : 0.0f);
}

ZV_INSTANCE_SETTER(SetImageAlpha) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    instance->i_imagealpha = static_cast<float>(BuiltinVariableReal(value));
    // The flag depends on the alpha just stored, so the update must follow the assignment; made
    // earlier, it would judge the old alpha.
    UpdateSimpleTransformFlag(instance);
    return true;
}

ZV_INSTANCE_GETTER(GetImageBlend) {
    CInstance* instance = Inst(self);
    return instance != nullptr && Real(value, instance->i_imageblend);
}
ZV_INSTANCE_SETTER(SetImageBlend) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    instance->i_imageblend = ZVGetUint32(value, 0);
    // Blend is one of the five fields the flag tests, and only exactly 0xFFFFFF passes as white.
    UpdateSimpleTransformFlag(instance);
    return true;
}

ZV_INSTANCE_GETTER(GetMaskIndex) {
    CInstance* instance = Inst(self);
    return instance != nullptr && Real(value, instance->i_maskindex);
}
ZV_INSTANCE_SETTER(SetMaskIndex) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    // Rounding sends halves to the even neighbour, so 2.5 selects mask 2 and 3.5 selects mask 4.
    instance->Set_MaskIndex(BuiltinVariableRounded(value));
    return true;
}

// The box is brought up to date first.
template <float SInstanceBBox::*Edge>
bool GetBBoxEdge(ZVObjectBase* self, int32_t, RValue* value) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    // Setters such as SetInstanceSolid only mark the box dirty, and the work is done here when an
    // edge is read. This getter can therefore change the instance, and without the test it could
    // return the edges of an earlier state.
    if ((instance->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) instance->Compute_BoundingBox();
    return Real(value, instance->i_bbox.*Edge);
}

// ---------------------------------------------------------------------------------------------
// Path and timeline: the record is read when present (else the field's stand-in value) and made
// by the first write.

template <typename Field, Field CPathAndTimeline::*Member, int Missing>
bool GetRecordField(ZVObjectBase* self, int32_t, RValue* value) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    const CPathAndTimeline* record = instance->m_pPathAndTimeline;
    return Real(value, record != nullptr ? static_cast<double>(record->*Member) : Missing);
}
template <float CPathAndTimeline::*Member>
bool SetRecordFloat(ZVObjectBase* self, int32_t, RValue* value) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    // The path position and its previous value do not come through here: their table entries call
    // instance methods, while the fields stored here need nothing beyond the conversion.
    instance->PathAndTimeline()->*Member = static_cast<float>(BuiltinVariableReal(value));
    return true;
}
template <int32_t CPathAndTimeline::*Member>
bool SetRecordRounded(ZVObjectBase* self, int32_t, RValue* value) {
    CInstance* instance = Inst(self);
    if (instance == nullptr) return false;
    // The integer fields, path_endaction and timeline_index, are rounded: 1.5 stores 2 and 2.5
    // also stores 2.
    instance->PathAndTimeline()->*Member = BuiltinVariableRounded(value);
    return true;
}

#undef ZV_INSTANCE_GETTER
#undef ZV_INSTANCE_SETTER

using PT = CPathAndTimeline;

}  // namespace

// The getters and setters of the instance group that live with the instance, by name.
const SBuiltinVariableRoutines g_InstanceVariableRoutines[] = {
    {"x", GetFloatField<&CInstance::i_x>, SetX},
    {"y", GetFloatField<&CInstance::i_y>, SetY},
    {"xprevious", GetFloatField<&CInstance::i_xprevious>, SetFloatField<&CInstance::i_xprevious>},
    {"yprevious", GetFloatField<&CInstance::i_yprevious>, SetFloatField<&CInstance::i_yprevious>},
    {"xstart", GetFloatField<&CInstance::i_xstart>, SetFloatField<&CInstance::i_xstart>},
    {"ystart", GetFloatField<&CInstance::i_ystart>, SetFloatField<&CInstance::i_ystart>},
    {"hspeed", GetFloatField<&CInstance::i_hspeed>, SetThrough<&CInstance::SetHspeed>},
    {"vspeed", GetFloatField<&CInstance::i_vspeed>, SetThrough<&CInstance::SetVspeed>},
    {"direction", GetFloatField<&CInstance::i_direction>, SetThrough<&CInstance::SetDirection>},
    {"speed", GetFloatField<&CInstance::i_speed>, SetThrough<&CInstance::SetSpeed>},
    {"friction", GetFloatField<&CInstance::i_friction>, SetMotionField<&CInstance::i_friction>},
    {"gravity", GetFloatField<&CInstance::i_gravity>, SetMotionField<&CInstance::i_gravity>},
    {"gravity_direction", GetFloatField<&CInstance::i_gravitydir>, SetFloatField<&CInstance::i_gravitydir>},
    {"in_collision_tree", GetFlag<INSTANCE_IN_COLLISION_TREE>, nullptr},
    {"object_index", GetObjectIndex, nullptr},
    {"id", GetId, nullptr},
    {"alarm", GetAlarm, SetAlarm},
    {"solid", GetFlag<INSTANCE_SOLID>, SetSolid},
    {"visible", GetFlag<INSTANCE_VISIBLE>, SetFlagRoundedNonZero<INSTANCE_VISIBLE>},
    {"managed", GetFlag<INSTANCE_MANAGED>, nullptr},
    {"persistent", GetFlag<INSTANCE_PERSISTENT>, SetFlagRoundedNonZero<INSTANCE_PERSISTENT>},
    {"depth", GetFloatField<&CInstance::i_depth>, SetDepth},
    {"bbox_left", GetBBoxEdge<&SInstanceBBox::left>, nullptr},
    {"bbox_right", GetBBoxEdge<&SInstanceBBox::right>, nullptr},
    {"bbox_top", GetBBoxEdge<&SInstanceBBox::top>, nullptr},
    {"bbox_bottom", GetBBoxEdge<&SInstanceBBox::bottom>, nullptr},
    {"sprite_index", GetSpriteIndex, SetSpriteIndex},
    {"image_index", GetImageIndex, SetFloatField<&CInstance::i_imageindex>},
    {"image_single", GetImageSingle, SetImageSingle},
    {"image_number", GetImageNumber, nullptr},
    {"sprite_width", GetSpriteMeasure<&CSprite::m_width, &CInstance::i_imagescalex>, nullptr},
    {"sprite_height", GetSpriteMeasure<&CSprite::m_height, &CInstance::i_imagescaley>, nullptr},
    {"sprite_xoffset", GetSpriteMeasure<&CSprite::m_xOrigin, &CInstance::i_imagescalex>, nullptr},
    {"sprite_yoffset", GetSpriteMeasure<&CSprite::m_yOrigin, &CInstance::i_imagescaley>, nullptr},
    {"image_xscale", GetFloatField<&CInstance::i_imagescalex>, SetThrough<&CInstance::SetImageScaleX>},
    {"image_yscale", GetFloatField<&CInstance::i_imagescaley>, SetThrough<&CInstance::SetImageScaleY>},
    {"image_angle", GetFloatField<&CInstance::i_imageangle>, SetThrough<&CInstance::SetImageAngle>},
    {"image_alpha", GetFloatField<&CInstance::i_imagealpha>, SetImageAlpha},
    {"image_blend", GetImageBlend, SetImageBlend},
    {"image_speed", GetFloatField<&CInstance::i_imagespeed>, SetFloatField<&CInstance::i_imagespeed>},
    {"mask_index", GetMaskIndex, SetMaskIndex},
    {"path_index", GetRecordField<int32_t, &PT::i_pathindex, -1>, nullptr},
    {"path_position", GetRecordField<float, &PT::i_pathposition, 0>, SetThrough<&CInstance::SetPathPosition>},
    {"path_positionprevious", GetRecordField<float, &PT::i_pathpositionprevious, 0>,
     SetThrough<&CInstance::SetPathPositionPrevious>},
    {"path_speed", GetRecordField<float, &PT::i_pathspeed, 0>, SetRecordFloat<&PT::i_pathspeed>},
    {"path_scale", GetRecordField<float, &PT::i_pathscale, 0>, SetRecordFloat<&PT::i_pathscale>},
    {"path_orientation", GetRecordField<float, &PT::i_pathorientation, 0>,
     SetRecordFloat<&PT::i_pathorientation>},
    {"path_endaction", GetRecordField<int32_t, &PT::i_pathend, 0>, SetRecordRounded<&PT::i_pathend>},
    {"timeline_index", GetRecordField<int32_t, &PT::i_timelineindex, -1>,
     SetRecordRounded<&PT::i_timelineindex>},
    {"timeline_position", GetRecordField<float, &PT::i_timelineposition, -1>,
     SetRecordFloat<&PT::i_timelineposition>},
    {"timeline_speed", GetRecordField<float, &PT::i_timelinespeed, -1>, SetRecordFloat<&PT::i_timelinespeed>},
    {"timeline_running", GetFlag<INSTANCE_TIMELINE_RUNNING>,
     SetFlagRoundedPositive<INSTANCE_TIMELINE_RUNNING>},
    {"timeline_loop", GetFlag<INSTANCE_TIMELINE_LOOP>, SetFlagRoundedPositive<INSTANCE_TIMELINE_LOOP>},
    {"layer", GetLayer, SetLayer},
    {"in_sequence", GetFlag<INSTANCE_IN_SEQUENCE>, nullptr},
    {"sequence_instance", GetSequenceInstance, nullptr},
    {"drawn_by_sequence", GetFlag<INSTANCE_DRAWN_BY_SEQUENCE>, SetDrawnBySequence},
};
// The header declares the table without a size, so its length can be computed only here, where the
// initialiser is visible. Being derived, the count follows when an entry is added or dropped.
const int32_t g_InstanceVariableRoutineCount =
    static_cast<int32_t>(sizeof(g_InstanceVariableRoutines) / sizeof(g_InstanceVariableRoutines[0]));
