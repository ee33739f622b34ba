/*
 * Writes instances, and what their variables reach, as binary records into a SnapshotWriter. Begin
 * opens a pass with the list of instances; SerializeInstance then packs the fixed fields and hands
 * the variables to SerializeVariablesOf, from where SerializeHashMap and SerializeRValue recurse
 * through arrays and structs. The object marks last for the whole pass: arrays and structs are
 * numbered when first met, so a second encounter writes just the number and cycles come to an end.
 * Variables go out in slot order, which keeps the map's iteration order out of the bytes. A false
 * result travels up to the caller and leaves a partial record in the writer.
 */
#include <algorithm>
#include <cstring>

#include "runner/builtins/math_builtins.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/script_ref.h"
#include "runner/object/instance.h"
#include "runner/run/rollback_snapshot.h"
#include "runner/sequence/anim_curve.h"

namespace Rollback {

namespace {

// Fills a block the writer made room for, field after field.
class FieldPacker {
public:
    explicit FieldPacker(uint8_t* at) : m_at(at) {}
    // The argument's type decides how far the position moves, so a field passed with another width
    // shifts all that follow it. The block must have been extended by the sum of all the widths
    // beforehand.
    template <typename T>
    void operator()(T value) {
        // Copied bytewise because the position need not be aligned for T.
        memcpy(m_at, &value, sizeof(T));
        m_at += sizeof(T);
    }

private:
    uint8_t* m_at;
};

}  // namespace

// Forgets the marks without touching the slot table: raising the stamp makes those of earlier
// passes stale. Only the list of objects without a slot has to be emptied.
void ObjectMarks::NewPass() {
    m_unslotted.clear();
    if (++m_pass != 0) return;
    // The stamp came round: every old mark must read as unset.
    for (Mark& mark : m_bySlot) mark.pass = 0;
    // Stamp 0 stays reserved for "unset", so a pass never runs under it.
    m_pass = 1;
}

// Returns the object's number in this pass, or null when it has none. The pointer leads into the
// tables, so it holds only until the next Set or NewPass.
const int32_t* ObjectMarks::Find(const ZVObjectBase* object) const {
    const int32_t slot = object->m_slot;
    if (slot >= 0) {
        if (static_cast<size_t>(slot) >= m_bySlot.size()) return nullptr;
        const Mark& mark = m_bySlot[static_cast<size_t>(slot)];
        // The mark belongs to the slot rather than to the object, so a slot must not change hands
        // within a pass.
        return mark.pass == m_pass ? &mark.number : nullptr;
    }
    // Objects with a negative slot have no place in the table and are searched for one by one.
    for (const auto& [marked, number] : m_unslotted) {
        if (marked == object) return &number;
    }
    return nullptr;
}

void ObjectMarks::Set(const ZVObjectBase* object, int32_t number) {
    const int32_t slot = object->m_slot;
    if (slot < 0) {
        m_unslotted.emplace_back(object, number);
        return;
    }
    // Grows at least twofold, so rising slots don't resize the table each time. With 4 entries,
    // slot 4 gives max(5, 8) = 8 and slot 20 gives max(21, 8) = 21.
    if (static_cast<size_t>(slot) >= m_bySlot.size())
        m_bySlot.resize(std::max(static_cast<size_t>(slot) + 1, m_bySlot.size() * 2));
    m_bySlot[static_cast<size_t>(slot)] = {m_pass, number};
}

InstanceSerializingContext::InstanceSerializingContext(const std::vector<CInstance*>& instances) {
    Begin(instances);
}

// Must run before each new snapshot written with this context: numbering restarts at 0 and old
// marks lapse. Without it, objects of the previous snapshot would be written as already seen,
// though their contents are not in this one.
void InstanceSerializingContext::Begin(const std::vector<CInstance*>& instances) {
    m_nextObjectId = 0;
    m_objectIds.NewPass();
    m_pairDepth = 0;
    m_instancePositions.clear();
    m_instancePositions.reserve(instances.size());
    for (size_t i = 0; i < instances.size(); ++i)
        m_instancePositions.emplace_back(instances[i]->i_id, static_cast<int32_t>(i));
    // By id; of ids given twice the first position stays.
    std::stable_sort(m_instancePositions.begin(), m_instancePositions.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Ids 7, 9, 7 become (7,0), (9,1), (7,2), sort stably to (7,0), (7,2), (9,1) and end as (7,0),
    // (9,1).
    m_instancePositions.erase(std::unique(m_instancePositions.begin(), m_instancePositions.end(),
                                          [](const auto& a, const auto& b) { return a.first == b.first; }),
                              m_instancePositions.end());
}

// Binary search, which relies on the order Begin established; -1 when the id is not in the list.
int32_t InstanceSerializingContext::PositionOf(int32_t id) const {
    auto found = std::lower_bound(m_instancePositions.begin(), m_instancePositions.end(), id,
                                  [](const auto& entry, int32_t key) { return entry.first < key; });
    return found != m_instancePositions.end() && found->first == id ? found->second : -1;
}

bool InstanceSerializingContext::SerializeInstance(SnapshotWriter& out, CInstance* instance) {
    // The box is part of the record, so it is brought up to date first. The flags are read only
    // afterwards, to take in what the computation changed in them.
    if ((instance->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) instance->Compute_BoundingBox(false);
    const uint32_t flags = instance->m_Instflags;
    const CPathAndTimeline* path = instance->m_pPathAndTimeline;
    // The size must match the puts below exactly, with the path block counted only when there is
    // one. The variable count is not among them: SerializeVariablesOf appends it after this block.
    // A field added or removed here needs the size constants changed too.
    FieldPacker put(
        out.Extend(kInstanceRecordSize - sizeof(int32_t) + (path != nullptr ? kPathBlockSize : 0)));
    put(flags & ~kInstanceFlagsKeptByEngine);
    put(instance->i_objectindex);
    put(instance->i_spriteindex);
    for (float field : {instance->i_sequencePos, instance->i_lastSequencePos, instance->i_sequenceDir,
                        instance->i_imageindex, instance->i_imagespeed, instance->i_imagescalex,
                        instance->i_imagescaley, instance->i_imageangle, instance->i_imagealpha})
        put(field);
    put(instance->i_imageblend);
    put(instance->i_maskindex);
    for (float field :
         {instance->i_depth, instance->i_currentdepth, instance->i_x, instance->i_y, instance->i_xstart,
          instance->i_ystart, instance->i_xprevious, instance->i_yprevious, instance->i_direction,
          instance->i_speed, instance->i_friction, instance->i_gravitydir, instance->i_gravity,
          instance->i_hspeed, instance->i_vspeed, instance->i_bbox.left, instance->i_bbox.right,
          instance->i_bbox.top, instance->i_bbox.bottom})
        put(field);
    put(static_cast<int32_t>((flags & INSTANCE_PERSISTENT) != 0 ? 1 : 0));
    for (int32_t timer : instance->i_timer) put(timer);
    // Tells a reader whether the path fields follow or the layer id comes next.
    put(static_cast<int32_t>(path != nullptr ? 1 : 0));
    if (path != nullptr) {
        put(path->i_pathindex);
        put(path->i_pathposition);
        put(path->i_pathpositionprevious);
        put(path->i_pathspeed);
        put(path->i_pathscale);
        put(path->i_pathorientation);
        put(path->i_pathend);
        put(path->i_pathxstart);
        put(path->i_pathystart);
        put(path->i_timelineindex);
        put(path->i_timelineprevposition);
        put(path->i_timelineposition);
        put(path->i_timelinespeed);
    }
    put(instance->m_nLayerID);
    put(instance->m_nMouseOver);
    put(instance->i_lastImageNumber);
    return SerializeVariablesOf(out, instance, instance, 0);
}

bool InstanceSerializingContext::SerializeVariables(SnapshotWriter& out, ZVObjectBase* object) {
    return SerializeVariablesOf(out, object, object, 0);
}

// Writes a count and then the variables. The owner is the instance or struct the serialization
// began with and stays the same through all nesting, so references back to it can be recognised;
// object is the one whose variables are written now.
bool InstanceSerializingContext::SerializeVariablesOf(SnapshotWriter& out, ZVObjectBase* owner,
                                                      ZVObjectBase* object, int depth) {
    const size_t countAt = out.Position();
    // Holds the place of the count, which is known only once the map has been filtered; it stays 0
    // if a variable fails.
    out.I32(0);
    int32_t count = 0;
    if (!SerializeHashMap(out, owner, object->m_pNamedVars, depth, count)) return false;
    out.PatchI32(countAt, count);
    return true;
}

bool InstanceSerializingContext::SerializeHashMap(SnapshotWriter& out, ZVObjectBase* owner,
                                                  ZVObjectBase::NamedVarMap* map, int depth, int32_t& count) {
    count = 0;
    if (map == nullptr) return true;
    // One list per nesting level, kept from snapshot to snapshot of this context.
    if (static_cast<size_t>(m_pairDepth) == m_pairs.size()) m_pairs.emplace_back();
    // This reference is good only until the recursion below: a deeper level may append to m_pairs
    // and move the lists. The loop that writes therefore indexes m_pairs anew each time.
    std::vector<std::pair<int32_t, const RValue*>>& pairs = m_pairs[static_cast<size_t>(m_pairDepth)];
    pairs.clear();
    for (const auto& element : *map) {
        if (element.v != nullptr && element.v->Kind() != VALUE_UNSET)
            pairs.emplace_back(element.k, element.v);
    }
    // Ascending slot id; slot ids are unique, and a map holds few: an insertion sort, in place.
    for (size_t i = 1; i < pairs.size(); ++i) {
        // Slots 5, 9, 2: 9 stays, then 2 moves 9 and 5 up one place each and lands first, giving
        // 2, 5, 9.
        const auto pair = pairs[i];
        size_t j = i;
        for (; j > 0 && pairs[j - 1].first > pair.first; --j) pairs[j] = pairs[j - 1];
        pairs[j] = pair;
    }
    count = static_cast<int32_t>(pairs.size());
    // Claims this list before descending, so that nested structs take the next one. The loop ends
    // by its condition on failure as well, so the decrement after it is always reached.
    ++m_pairDepth;
    bool written = true;
    // The list of this level stays put while deeper levels add lists of their own.
    for (size_t i = 0; i < m_pairs[static_cast<size_t>(m_pairDepth - 1)].size() && written; ++i) {
        const auto [slot, value] = m_pairs[static_cast<size_t>(m_pairDepth - 1)][i];
        written = SerializeVariable(out, owner, slot, *value, depth);
    }
    --m_pairDepth;
    return written;
}

bool InstanceSerializingContext::SerializeVariable(SnapshotWriter& out, ZVObjectBase* owner, int32_t slot,
                                                   const RValue& value, int depth) {
    if (value.Kind() == VALUE_UNSET) return false;
    out.I32(slot);
    return SerializeRValue(out, owner, value, depth);
}

bool InstanceSerializingContext::SerializeRValue(SnapshotWriter& out, ZVObjectBase* owner,
                                                 const RValue& value, int depth) {
    const uint32_t kind = value.Kind();
    // With a list of instances, a reference is written as the position in that list, which does
    // not depend on the id's value. An id outside the list becomes a single marker standing where
    // the kind would be, with no payload after it. Without a list, the case further down writes
    // the id itself.
    if (kind == VALUE_REF && !m_instancePositions.empty()) {
        const int32_t position = PositionOf(static_cast<int32_t>(value.val64 & 0xFFFFFFFF));
        if (position < 0) {
            out.I32(kUnmappedInstanceReference);
            return true;
        }
        out.U32(value.kind);
        out.I32(position);
        return true;
    }
    out.U32(value.kind);
    switch (kind) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            out.F64(value.val);
            return true;
        case VALUE_STRING:
            out.Text(RefString_Text(value.pRefString));
            return true;
        case VALUE_ARRAY:
            return SerializeZVArray(out, owner, value.pRefArray, depth + 1);
        case VALUE_PTR:
        case VALUE_INT64:
            out.U64(static_cast<uint64_t>(value.val64));
            return true;
        case VALUE_UNDEFINED:
        case VALUE_NULL:
            return true;
        case VALUE_STRUCT:
            return SerializeZVObject(out, owner, value.pObj, depth + 1);
        case VALUE_INT32:
            out.I32(value.val32);
            return true;
        case VALUE_REF:
            out.I32(static_cast<int32_t>(value.val64 & 0xFFFFFFFF));
            return true;
        default:
            ZVError("Can't serialize RValue with kind=%d (%s).", static_cast<int>(value.kind),
                    KindName(value));
            return false;
    }
}

// True means the reference is complete; false means the object is new and the caller must write
// its contents next.
bool InstanceSerializingContext::SerializeRef(SnapshotWriter& out, ZVObjectBase* owner,
                                              ZVObjectBase* object) {
    if (object == owner) {
        out.U8(REFERENCE_OWNER);
        return true;
    }
    if (const int32_t* seen = m_objectIds.Find(object)) {
        out.U8(REFERENCE_SEEN);
        out.I32(*seen);
        return true;
    }
    // Marked before its contents are written, so an array that holds itself finds its own number
    // instead of recursing forever.
    m_objectIds.Set(object, m_nextObjectId);
    out.U8(REFERENCE_NEW);
    out.I32(m_nextObjectId++);
    return false;
}

bool InstanceSerializingContext::SerializeZVArray(SnapshotWriter& out, ZVObjectBase* owner,
                                                  RefDynamicArrayOfRValue* array, int depth) {
    if (array == nullptr) {
        out.U8(REFERENCE_NULL_ARRAY);
        out.I32(0);
        return true;
    }
    if (SerializeRef(out, owner, array)) return true;
    out.I32(array->length);
    for (int32_t i = 0; i < array->length; ++i) {
        if (!SerializeRValue(out, owner, array->m_Array[i], depth)) return false;
    }
    return true;
}

// Starts with a null flag and the kind. Instances end there with an id and object index: their
// variables are not followed, so one instance never pulls another's state into its record. The
// owner's id is replaced by -1.
bool InstanceSerializingContext::SerializeZVObject(SnapshotWriter& out, ZVObjectBase* owner,
                                                   ZVObjectBase* object, int depth) {
    out.I32(object == nullptr ? 1 : 0);
    if (object == nullptr) return true;
    out.I32(object->m_kind);
    if (object->m_kind == OBJECT_KIND_INSTANCE) {
        const auto* instance = static_cast<const CInstance*>(object);
        out.I32(object == owner ? -1 : instance->i_id);
        out.I32(instance->i_objectindex);
        return true;
    }
    if (SerializeRef(out, owner, object)) return true;
    if (!SerializeKindPayload(out, owner, object, depth)) return false;
    return SerializeVariablesOf(out, owner, object, depth);
}

// Writes what a struct holds besides its variables. Kinds without such data add nothing, and the
// variables follow in either case.
bool InstanceSerializingContext::SerializeKindPayload(SnapshotWriter& out, ZVObjectBase* owner,
                                                      ZVObjectBase* object, int depth) {
    switch (object->m_kind) {
        case OBJECT_KIND_ANIMCURVE:
            Serialize(out, *static_cast<const CAnimCurve*>(object));
            return true;
        case OBJECT_KIND_ANIMCURVE_CHANNEL:
            Serialize(out, *static_cast<const CAnimCurveChannel*>(object));
            return true;
        case OBJECT_KIND_ANIMCURVE_POINT:
            Serialize(out, *static_cast<const CCurvePoint*>(object));
            return true;
        case OBJECT_KIND_SCRIPTREF:
            break;
        default:
            return true;
    }
    const auto* method = static_cast<const CScriptRef*>(object);
    // MethodGetIndex takes a value, so the object is wrapped in one by hand.
    RValue value;
    value.pObj = object;
    value.flags = 0;
    value.kind = VALUE_STRUCT;
    out.I32(MethodGetIndex(value));
    const bool bound = method->m_boundThis.Kind() != VALUE_UNSET;
    out.I32(bound ? 1 : 0);
    // The bound value goes the ordinary way, so a method bound to the owner or to a struct already
    // met writes a short reference.
    return !bound || SerializeRValue(out, owner, method->m_boundThis, depth);
}

void InstanceSerializingContext::Serialize(SnapshotWriter& out, const CAnimCurve& curve) {
    out.Text(curve.m_pName);
    out.I32(static_cast<int32_t>(curve.m_channels.size()));
    out.I32(curve.m_fromGameData ? 1 : 0);
    for (const CAnimCurveChannel* channel : curve.m_channels) {
        if (channel != nullptr) {
            Serialize(out, *channel);
            continue;
        }
        // A missing channel reads back as an empty one.
        out.Text(nullptr);
        // Type, iterations and a point count of 0, in the order of a real channel.
        for (int32_t field : {0, 0, 0}) out.I32(field);
    }
}

void InstanceSerializingContext::Serialize(SnapshotWriter& out, const CAnimCurveChannel& channel) {
    out.Text(channel.m_pName);
    out.I32(channel.m_type);
    out.I32(channel.m_iterations);
    out.I32(static_cast<int32_t>(channel.m_points.size()));
    for (const CCurvePoint* point : channel.m_points) {
        if (point != nullptr) {
            Serialize(out, *point);
            continue;
        }
        for (int i = 0; i < 6; ++i) out.F32(0.0f);  // a missing point reads back as a zero point
    }
}

void InstanceSerializingContext::Serialize(SnapshotWriter& out, const CCurvePoint& point) {
    for (float field : {point.m_x, point.m_value, point.m_inHandleX, point.m_inHandleY, point.m_outHandleX,
                        point.m_outHandleY})
        out.F32(field);
}

}  // namespace Rollback
