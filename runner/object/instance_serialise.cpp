// An instance's record in the game-state save: its built-in state, its path and timeline record
// when it has one, its layer and its instance variables (slot and value).
#include <algorithm>

#include "runner/core/variable_registry.h"
#include "runner/data/buffer.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/save_reader.h"

namespace {

// Every variable takes its slot and at least the value's kind word.
constexpr int32_t kVariableBytes = 8;
// Ceiling handed to the count read in DeSerialise: 1048576 variables for one instance.
constexpr int32_t kMostVariables = 1 << 20;

// An id the variable registry has handed out for a name that is not built in.
bool RegisteredSlot(int32_t slot) {
    // The larger of the two name counts sets the limit. With a base of B and 10 names, slots B to
    // B + 9 pass and B + 10 does not.
    int64_t names = std::max<int64_t>(g_VarNamesInstance.Count(), g_VariableRegistry.VarNumb);
    return slot >= VARIABLE_ID_BASE && slot - static_cast<int64_t>(VARIABLE_ID_BASE) < names;
}

}  // namespace

// The order and width of these writes are the record's format, with no field tags in it.
// DeSerialise reads the same sequence, so a field added, moved or retyped here must change there
// too.
void CInstance::Serialise(IBuffer* buffer) {
    // The four box edges are part of the record, so a dirty box is recomputed before anything is
    // written; otherwise the save would hold stale edges.
    if ((m_Instflags & INSTANCE_BBOX_DIRTY) != 0) Compute_BoundingBox(true);
    SaveWriter out(buffer);
    out.S32(i_id);
    out.U32(m_Instflags);
    out.S32(i_objectindex);
    out.S32(i_spriteindex);
    for (float value : {i_imageindex, i_imagespeed, i_imagescalex, i_imagescaley, i_imageangle, i_imagealpha})
        out.F32(value);
    out.U32(i_imageblend);
    out.S32(i_maskindex);
    for (float value :
         {i_depth, i_x, i_y, i_xstart, i_ystart, i_xprevious, i_yprevious, i_direction, i_speed, i_friction,
          i_gravitydir, i_gravity, i_hspeed, i_vspeed, i_bbox.left, i_bbox.right, i_bbox.top, i_bbox.bottom})
        out.F32(value);
    out.Bool((m_Instflags & INSTANCE_PERSISTENT) != 0);
    for (int32_t alarm : i_timer) out.S32(alarm);
    const CPathAndTimeline* record = m_pPathAndTimeline;
    // This marker tells the reader whether the path and timeline fields follow; without a record
    // nothing else of it is written.
    out.Bool(record != nullptr);
    if (record != nullptr) {
        out.S32(record->i_pathindex);
        for (float value : {record->i_pathposition, record->i_pathpositionprevious, record->i_pathspeed,
                            record->i_pathscale, record->i_pathorientation})
            out.F32(value);
        out.S32(record->i_pathend);
        out.F32(record->i_pathxstart);
        out.F32(record->i_pathystart);
        out.S32(record->i_timelineindex);
        for (float value :
             {record->i_timelineprevposition, record->i_timelineposition, record->i_timelinespeed})
            out.F32(value);
    }
    out.S32(m_nLayerID);
    int32_t count = 0;
    // The reader loops exactly this many times, so the count must match the number of entries the
    // loop below writes.
    if (m_pNamedVars != nullptr) count = m_pNamedVars->m_numUsed;
    out.S32(count);
    if (count == 0) return;
    for (const auto& entry : *m_pNamedVars) {
        out.S32(entry.k);
        if (entry.v != nullptr) {
            entry.v->Serialise(buffer);
        } else {
            // An entry without a value still writes its slot and an undefined value. Skipping it
            // would leave fewer pairs than the count announces.
            RValue undefined;
            RValue_SetUndefined(&undefined);
            undefined.Serialise(buffer);
        }
    }
}

// The id, flags and object index are read and checked before any field changes, so a failure there
// leaves the instance untouched. A false result later means that it is already partly overwritten.
bool CInstance::DeSerialise(IBuffer* buffer, bool addToObject) {
    SaveReader in(buffer);
    int32_t id = in.S32();
    if (in.ok() && id < 0) in.Fail("a negative instance id", id);
    uint32_t flags = in.U32();
    int32_t objectIndex = in.S32();
    if (in.ok() && Object_Data(objectIndex) == nullptr) in.Fail("an instance of no object", objectIndex);
    if (!in.ok()) return false;
    i_id = id;
    // Layer membership is a fact about the live instance, so that one bit keeps its present state
    // and every other bit comes from the save.
    m_Instflags = (flags & ~INSTANCE_ON_LAYER) | (m_Instflags & INSTANCE_ON_LAYER);
    // An instance saved as deactivated passes false here even when the caller asked for it to be
    // added. The call precedes the remaining reads, so the saved sprite, mask and other fields
    // have the last word.
    SetObjectIndex(objectIndex, addToObject && (flags & INSTANCE_DEACTIVATED) == 0);
    // The record does not carry this field, so it is reset instead of keeping a value from the
    // instance's earlier state.
    i_lastImageNumber = -1.0f;
    i_spriteindex = in.S32();
    for (float* field :
         {&i_imageindex, &i_imagespeed, &i_imagescalex, &i_imagescaley, &i_imageangle, &i_imagealpha})
        *field = in.F32();
    i_imageblend = in.U32();
    i_maskindex = in.S32();
    for (float* field : {&i_depth, &i_x, &i_y, &i_xstart, &i_ystart, &i_xprevious, &i_yprevious, &i_direction,
                         &i_speed, &i_friction, &i_gravitydir, &i_gravity, &i_hspeed, &i_vspeed, &i_bbox.left,
                         &i_bbox.right, &i_bbox.top, &i_bbox.bottom})
        *field = in.F32();
    // This separate bool decides the persistent flag, overriding the bit already taken from the
    // flags word.
    if (in.Bool()) {
        m_Instflags |= INSTANCE_PERSISTENT;
    } else {
        m_Instflags &= ~INSTANCE_PERSISTENT;
    }
    for (int32_t& alarm : i_timer) alarm = in.S32();
    // Speeds and gravity were stored straight into their fields, past the setters that would
    // report motion, so it is reported here.
    NoteMotion();
    if (in.Bool()) {
        if (m_pPathAndTimeline == nullptr) m_pPathAndTimeline = new CPathAndTimeline();
        CPathAndTimeline* record = m_pPathAndTimeline;
        record->i_pathindex = in.S32();
        // The two positions among these are clamped below: 1.25 becomes 1, -0.5 becomes 0, and
        // NaN, which fails both comparisons, also becomes 0.
        for (float* field : {&record->i_pathposition, &record->i_pathpositionprevious, &record->i_pathspeed,
                             &record->i_pathscale, &record->i_pathorientation})
            *field = in.F32();
        // Positions are kept in [0, 1].
        for (float* position : {&record->i_pathposition, &record->i_pathpositionprevious})
            *position = *position > 1.0f ? 1.0f : (*position >= 0.0f ? *position : 0.0f);
        record->i_pathend = in.S32();
        record->i_pathxstart = in.F32();
        record->i_pathystart = in.F32();
        record->i_timelineindex = in.S32();
        for (float* field :
             {&record->i_timelineprevposition, &record->i_timelineposition, &record->i_timelinespeed})
            *field = in.F32();
    }
    m_nLayerID = in.S32();
    int32_t count = in.Count("an instance variable count", kVariableBytes, kMostVariables);
    for (int32_t i = 0; i < count && in.ok(); ++i) {
        int32_t slot = in.S32();
        // The slot comes from the save, so it must lie in the registered range before SetVar uses
        // it as a variable id.
        if (in.ok() && !RegisteredSlot(slot)) in.Fail("an instance variable of no name", slot);
        if (!in.ok()) break;
        RValue value;
        RValue_SetUndefined(&value);
        // The value reads from the buffer itself while the slots come through the reader, so both
        // must advance the same position. Its failure is passed to the reader because the final
        // result is the reader's state.
        if (!value.DeSerialise(buffer)) {
            in.Fail("a damaged instance variable", slot);
            break;
        }
        SetVar(slot, value);
        FREE_RValue(&value);
    }
    return in.ok();
}
