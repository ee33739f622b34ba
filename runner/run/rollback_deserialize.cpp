/*
 * Rebuilds instances and their variables from the bytes of a rollback state. Begin readies the
 * context, DeserializeInstance reads one record and its variables, and PerformPostfix, run last,
 * fills the cells that named instances not yet found. Values recurse through ReadCell and
 * DeserializeRValue; objects met once are kept in m_objects under their RefID, so later mentions
 * share them. Where it can, a read reuses the struct, array or string a cell already holds instead
 * of making a new one. With m_peer set the bytes come from another machine, and stricter rules
 * apply.
 */
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "runner/builtins/math_builtins.h"
#include "runner/core/context_stack.h"
#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/gc_object_container.h"
#include "runner/core/js_object.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/script_ref.h"
#include "runner/core/value_pool.h"
#include "runner/core/variable_registry.h"
#include "runner/core/write_barrier.h"
#include "runner/object/instance.h"
#include "runner/object/instance_variables.h"
#include "runner/object/object_definition.h"
#include "runner/platform/console.h"
#include "runner/run/rollback_snapshot.h"
#include "runner/sequence/anim_curve.h"

namespace Rollback {

namespace {

// The fixed part of an instance record, read whole before the instance changes.
struct InstanceFields {
    uint32_t flags;
    int32_t objectIndex;
    int32_t spriteIndex;
    float sequencePos, lastSequencePos, sequenceDir, imageIndex, imageSpeed, imageScaleX, imageScaleY,
        imageAngle, imageAlpha;
    uint32_t imageBlend;
    int32_t maskIndex;
    float depth, currentDepth, x, y, xStart, yStart, xPrevious, yPrevious, direction, speed, friction,
        gravityDirection, gravity, hspeed, vspeed, bboxLeft, bboxRight, bboxTop, bboxBottom;
    int32_t persistent;
    int32_t timers[kInstanceAlarmCount];
    int32_t hasPath;
    CPathAndTimeline path;
    int32_t layerId;
    int16_t mouseOver;
    float lastImageNumber;
};

// Reads a block the reader checked is there, field after field.
class FieldUnpacker {
public:
    // Nothing here checks a length: the block handed in must hold the sum of the sizes of the
    // fields unpacked from it.
    explicit FieldUnpacker(const uint8_t* at) : m_at(at) {}
    template <typename T>
    void operator()(T& value) {
        memcpy(&value, m_at, sizeof(T));
        m_at += sizeof(T);
    }

private:
    const uint8_t* m_at;
};

// The record's fields before its path block and after it (the variable count follows).
constexpr size_t kFieldsBeforePath = 188;
// The three fields are an int32, an int16 and a float: 4 + 2 + 4 = 10 bytes, packed without
// padding.
constexpr size_t kFieldsAfterPath = 10;
// 188 + 10 + 4 for the variable count gives 202. The assertion compares only these totals, so a
// field added to ReadFields must be added to the matching constant by hand, or the unpacker runs
// past its block.
static_assert(kFieldsBeforePath + kFieldsAfterPath + sizeof(int32_t) == kInstanceRecordSize);

// Takes the record in up to three blocks, each checked for length once and then unpacked. The
// order of the get calls is the byte format and has to stay that of the writer. On a short record
// the reader may already have moved, but no instance has been touched.
bool ReadFields(SnapshotReader& in, InstanceFields& f) {
    const uint8_t* before = in.Take(kFieldsBeforePath);
    if (before == nullptr) return false;
    FieldUnpacker get(before);
    get(f.flags);
    get(f.objectIndex);
    get(f.spriteIndex);
    for (float* field : {&f.sequencePos, &f.lastSequencePos, &f.sequenceDir, &f.imageIndex, &f.imageSpeed,
                         &f.imageScaleX, &f.imageScaleY, &f.imageAngle, &f.imageAlpha})
        get(*field);
    get(f.imageBlend);
    get(f.maskIndex);
    for (float* field : {&f.depth, &f.currentDepth, &f.x, &f.y, &f.xStart, &f.yStart, &f.xPrevious,
                         &f.yPrevious, &f.direction, &f.speed, &f.friction, &f.gravityDirection, &f.gravity,
                         &f.hspeed, &f.vspeed, &f.bboxLeft, &f.bboxRight, &f.bboxTop, &f.bboxBottom})
        get(*field);
    get(f.persistent);
    for (int32_t& timer : f.timers) get(timer);
    get(f.hasPath);
    // The path block is in the bytes only when this count is positive; otherwise f.path is left
    // unread and the fields after it follow directly.
    if (f.hasPath > 0) {
        const uint8_t* block = in.Take(kPathBlockSize);
        if (block == nullptr) return false;
        FieldUnpacker path(block);
        CPathAndTimeline& p = f.path;
        path(p.i_pathindex);
        path(p.i_pathposition);
        path(p.i_pathpositionprevious);
        path(p.i_pathspeed);
        path(p.i_pathscale);
        path(p.i_pathorientation);
        path(p.i_pathend);
        path(p.i_pathxstart);
        path(p.i_pathystart);
        path(p.i_timelineindex);
        path(p.i_timelineprevposition);
        path(p.i_timelineposition);
        path(p.i_timelinespeed);
    }
    const uint8_t* after = in.Take(kFieldsAfterPath);
    if (after == nullptr) return false;
    FieldUnpacker tail(after);
    tail(f.layerId);
    tail(f.mouseOver);
    tail(f.lastImageNumber);
    return true;
}

// The smallest encoded value: a kind word alone. A variable entry adds its slot id.
constexpr size_t kSmallestValue = 4;
// Both minimum sizes serve as divisors: the bytes left divided by them bound the count a state may
// claim, before any loop or allocation trusts it.
constexpr size_t kSmallestVariable = 8;

// Kinds whose cell must point at something: without it, a value that failed to read becomes
// undefined.
bool NeedsPayload(uint32_t kind) {
    return kind == VALUE_STRING || kind == VALUE_ARRAY;
}

}  // namespace

CInstance* findInstance(int32_t id) {
    return CInstance::Find(id);
}

// Gives a printable name for any slot, so the warnings that format it with %s do not receive null.
const char* VariableName(int32_t slot) {
    const char* name = Code_Variable_Find_Name(0, slot);
    return name != nullptr ? name : "<unknown variable>";
}

InstanceDeserializingContext::InstanceDeserializingContext(std::vector<int32_t> ids)
    : m_ids(std::move(ids)) {}

// Readies the context for another state. Objects, pending postfix entries and claims of the state
// before must go, since RefIDs start over and an old entry would resolve to the wrong object.
// m_peer is left as it is.
void InstanceDeserializingContext::Begin(const std::vector<int32_t>& ids) {
    m_ids = ids;
    m_objects.clear();
    m_postfix.clear();
    m_candidate = nullptr;
    m_candidateString = nullptr;
    m_candidateTaken = false;
    m_claimed.NewPass();
    m_readSlots.clear();
}

// Reports a formatted message, cut to 1023 characters, and returns false, so a reader can write
// "return Fail(...)". In the peer case it goes to the console and not to the script error.
// ZVErrorC may return, so callers must leave their cells in a usable state after a failure.
bool InstanceDeserializingContext::Fail(const char* format, ...) {
    char message[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof(message), format, args);
    va_end(args);
    if (m_peer) {
        dbg_csol->Output("Rollback: player preferences refused: %s\n", message);
    } else {
        ZVErrorC(message);
    }
    return false;
}

bool InstanceDeserializingContext::AcceptSlot(int32_t slot) const {
    if (!m_peer) return true;
    // A variable of the game: one the registry has a name for.
    const char* name = slot >= VARIABLE_ID_BASE ? Variable_GetName_Scope(0, slot) : nullptr;
    // The registry can answer with the placeholder text as well as with null; both mean that the
    // slot has no name.
    return name != nullptr && strcmp(name, "<unknown variable>") != 0;
}

// Applies one record to an instance, either one just made (create) or one that exists and is
// rolled back. Nothing in the instance changes until the fixed part has been read and the object
// index checked; a failure in the variables after that leaves the fixed fields already applied.
bool InstanceDeserializingContext::DeserializeInstance(SnapshotReader& in, CInstance* instance, bool create,
                                                       bool joinObjectLists) {
    InstanceFields f;
    if (!ReadFields(in, f)) return Fail("Instance record cut short (malformed input?).");
    if (create && !Object_Exists(f.objectIndex))
        return Fail("Instance record of object %d, which does not exist (malformed input?).", f.objectIndex);

    const uint32_t before = instance->m_Instflags;
    // The masked bits stay as the instance has them and the others come from the record. With a
    // mask of 0x0C, a record of 0x05 and an instance of 0x0A, the result is 0x01 | 0x08 = 0x09.
    instance->m_Instflags = (f.flags & ~kInstanceFlagsKeptByEngine) | (before & kInstanceFlagsKeptByEngine);
    if (!create) {
        // The room's removal pass counts the provisionally destroyed instances.
        const bool wasDead = (before & INSTANCE_PROVISIONALLY_DEAD) != 0;
        const bool isDead = (instance->m_Instflags & INSTANCE_PROVISIONALLY_DEAD) != 0;
        // Only a change of state moves the counter: dead before and alive now takes one off, the
        // reverse adds one, and no change leaves it. Without this the count would drift with each
        // rollback.
        if (wasDead != isDead) CInstance::ms_provisionallyDeadCount += isDead ? 1 : -1;
    } else {
        // A deactivated instance does not join the object lists even when the caller asks for it.
        // The test uses the record's own flags, not the merged ones.
        instance->SetObjectIndex(f.objectIndex, joinObjectLists && (f.flags & INSTANCE_DEACTIVATED) == 0);
    }
    instance->i_spriteindex = f.spriteIndex;
    instance->i_sequencePos = f.sequencePos;
    instance->i_lastSequencePos = f.lastSequencePos;
    instance->i_sequenceDir = f.sequenceDir;
    instance->i_imageindex = f.imageIndex;
    instance->i_imagespeed = f.imageSpeed;
    instance->i_imagescalex = f.imageScaleX;
    instance->i_imagescaley = f.imageScaleY;
    instance->i_imageangle = f.imageAngle;
    instance->i_imagealpha = f.imageAlpha;
    instance->i_imageblend = f.imageBlend;
    instance->i_maskindex = f.maskIndex;
    instance->i_depth = f.depth;
    instance->i_currentdepth = f.currentDepth;
    instance->i_x = f.x;
    instance->i_y = f.y;
    instance->i_xstart = f.xStart;
    instance->i_ystart = f.yStart;
    instance->i_xprevious = f.xPrevious;
    instance->i_yprevious = f.yPrevious;
    instance->i_direction = f.direction;
    instance->i_speed = f.speed;
    instance->i_friction = f.friction;
    instance->i_gravitydir = f.gravityDirection;
    instance->i_gravity = f.gravity;
    instance->i_hspeed = f.hspeed;
    instance->i_vspeed = f.vspeed;
    CInstance::NoteMotion();
    instance->i_bbox.left = f.bboxLeft;
    instance->i_bbox.right = f.bboxRight;
    instance->i_bbox.top = f.bboxTop;
    instance->i_bbox.bottom = f.bboxBottom;
    // The separate persistent field has the last word over the bit that came in with the flags, so
    // this has to run after the merge above.
    if (f.persistent > 0) {
        instance->m_Instflags |= INSTANCE_PERSISTENT;
    } else {
        instance->m_Instflags &= ~INSTANCE_PERSISTENT;
    }
    for (int32_t i = 0; i < kInstanceAlarmCount; ++i) instance->i_timer[i] = f.timers[i];
    if (f.hasPath > 0) {
        CPathAndTimeline* path = instance->PathAndTimeline();
        path->i_pathindex = f.path.i_pathindex;
        instance->SetPathPosition(f.path.i_pathposition);
        instance->SetPathPositionPrevious(f.path.i_pathpositionprevious);
        path->i_pathspeed = f.path.i_pathspeed;
        path->i_pathscale = f.path.i_pathscale;
        path->i_pathorientation = f.path.i_pathorientation;
        path->i_pathend = f.path.i_pathend;
        path->i_pathxstart = f.path.i_pathxstart;
        path->i_pathystart = f.path.i_pathystart;
        path->i_timelineindex = f.path.i_timelineindex;
        path->i_timelineprevposition = f.path.i_timelineprevposition;
        path->i_timelineposition = f.path.i_timelineposition;
        path->i_timelinespeed = f.path.i_timelinespeed;
    }
    instance->m_nLayerID = f.layerId;
    instance->m_nMouseOver = f.mouseOver;
    instance->i_lastImageNumber = f.lastImageNumber;
    // The instance is passed as both owner and container: its variables go straight into it, and
    // owner references deeper in its structs resolve to it.
    return DeserializeVariablesInto(in, instance, instance, 0);
}

// Reads the variables of a single object, which is its own owner, at depth 0. Being the owner, it
// is not trimmed of variables that the state leaves out.
bool InstanceDeserializingContext::DeserializeVariables(SnapshotReader& in, ZVObjectBase* object) {
    return DeserializeVariablesInto(in, object, object, 0);
}

// Reads a count and that many variables into the container. The owner stays the same through the
// whole recursion, while the container is the object being filled at this level.
bool InstanceDeserializingContext::DeserializeVariablesInto(SnapshotReader& in, ZVObjectBase* owner,
                                                            ZVObjectBase* container, int depth) {
    int32_t count = 0;
    if (!in.Read(count)) return Fail("Variable count cut short (malformed input?).");
    // Each variable takes at least 8 bytes, so with 40 bytes left a count of 5 passes and 6 is
    // refused.
    if (count < 0 || static_cast<size_t>(count) > in.Remaining() / kSmallestVariable)
        return Fail("Variable count %d does not fit the data (malformed input?).", count);
    // A struct filled again keeps only the variables read now.
    ZVObjectBase::NamedVarMap* map = container->m_pNamedVars;
    const bool refilled =
        container != owner && container->m_kind == OBJECT_KIND_STRUCT && map != nullptr && map->m_numUsed > 0;
    // m_readSlots is one stack shared by the nested levels. Each level works above its own start
    // and cuts the stack back to it on leaving, so a struct inside a struct does not disturb the
    // slots of the outer one.
    const size_t first = m_readSlots.size();
    for (int32_t i = 0; i < count; ++i) {
        if (refilled) {
            int32_t slot = 0;
            // A copy of the reader looks at the slot id without moving the real cursor;
            // DeserializeVariable reads the same id again.
            SnapshotReader peek = in;
            if (peek.Read(slot)) m_readSlots.push_back(slot);
        }
        if (!DeserializeVariable(in, owner, container, depth)) {
            m_readSlots.resize(first);
            return false;
        }
    }
    map = container->m_pNamedVars;
    // With distinct slots read, a map with no more entries than the count has nothing left over,
    // and the search is skipped. If the struct held slots 5, 7 and 9 and the state gives 5 and 7,
    // then 3 > 2 and slot 9 is removed.
    if (refilled && map != nullptr && map->m_numUsed > count) {
        // The keys are gathered first and deleted afterwards, because deleting would change the
        // map while it is being iterated.
        std::vector<int32_t> extra;
        const auto read = m_readSlots.begin() + static_cast<std::ptrdiff_t>(first);
        for (const auto& element : *map) {
            if (std::find(read, m_readSlots.end(), element.k) == m_readSlots.end())
                extra.push_back(element.k);
        }
        for (int32_t key : extra) {
            RValue* cell = map->FindElement(key)->v;
            // The order matters: the value is released while the cell is still valid, the key then
            // leaves the map, and the cell itself is given back last, so the map does not point at
            // a freed cell.
            FREE_RValue(cell);
            RValue_SetUndefined(cell);
            map->Delete(key);
            FreeRValue(cell);
        }
    }
    m_readSlots.resize(first);
    return true;
}

// Reads a slot id and then the value into the cell for that slot. The slot is checked before the
// cell is looked up, so a refused id does not touch the container.
bool InstanceDeserializingContext::DeserializeVariable(SnapshotReader& in, ZVObjectBase* owner,
                                                       ZVObjectBase* container, int depth) {
    int32_t slot = 0;
    if (!in.Read(slot)) return Fail("Variable cut short (malformed input?).");
    if (!AcceptSlot(slot)) return Fail("Variable slot %d names no variable (malformed input?).", slot);
    // A slot inside the container's fixed slot array is written there; any other id goes through
    // the container's variable lookup.
    RValue* cell = container->m_slotArray != nullptr && slot >= 0 && slot < container->m_numSlots
                       ? &container->m_slotArray[slot]
                       : container->InternalGetZVVar(slot);
    // The container is on the context stack while its value is read. The result is held in a local
    // so that the pop happens after a failure too.
    PushContextStack(container);
    const bool read = ReadCell(in, owner, container, cell, depth);
    PopContextStack(1);
    return read;
}

// Replaces the value of a cell while offering the old one for reuse. The old value is set aside,
// the new one is read into an emptied cell, and the old one is freed at the end unless the read
// took it over.
bool InstanceDeserializingContext::ReadCell(SnapshotReader& in, ZVObjectBase* owner, ZVObjectBase* container,
                                            RValue* cell, int depth) {
    // The common case of a state read again: a number over a value that holds nothing to keep or
    // release. It reads as the full path below would, without its bookkeeping.
    if (!KIND_IsCounted(cell->kind) && depth <= kMostDepth) {
        // Works on a copy of the reader: if the kind is another one or the number is cut short,
        // the copy is dropped and the full path reads, or reports, from the same position. A
        // number takes 4 + 8 = 12 bytes.
        SnapshotReader ahead = in;
        uint32_t kindWord = 0;
        double number = 0;
        if (ahead.Read(kindWord) && (kindWord == VALUE_NUMBER || kindWord == VALUE_BOOL) &&
            ahead.Read(number)) {
            in = ahead;
            cell->val64 = 0;
            cell->flags = 0;
            cell->kind = kindWord;
            cell->val = number;
            return true;
        }
    }
    // The cell that contains this one is being read too: its candidate comes back afterwards.
    ZVObjectBase* outerCandidate = m_candidate;
    RefString* outerString = m_candidateString;
    const bool outerTaken = m_candidateTaken;
    // The old value must outlive the read, because its text is compared and its object may be
    // filled again. Emptying the cell first leaves held as the one place that answers for
    // releasing it.
    RValue held = *cell;
    RValue_SetUndefined(cell);
    const bool object = held.Kind() == VALUE_STRUCT || held.Kind() == VALUE_ARRAY;
    // For bytes from a peer no struct or array is offered for reuse, so those are built anew; an
    // equal string may still be kept.
    m_candidate = object && !m_peer ? held.pObj : nullptr;
    m_candidateString = held.Kind() == VALUE_STRING ? held.pRefString : nullptr;
    m_candidateTaken = false;
    const bool read = DeserializeRValue(in, owner, container, cell, depth);
    const bool taken = m_candidateTaken;
    m_candidate = outerCandidate;
    m_candidateString = outerString;
    m_candidateTaken = outerTaken;
    // A taken value now lives in the cell again, and freeing it here would release what the cell
    // points at.
    if (!taken) FREE_RValue(&held);
    return read;
}

// Decides whether the object a cell held may be filled again in place of a new one. A null answer
// is no error; the caller then creates an object.
ZVObjectBase* InstanceDeserializingContext::TakeCandidate(ZVObjectBase* candidate, int32_t objectKind) {
    if (candidate == nullptr || candidate->m_kind != objectKind) return nullptr;
    if (objectKind == OBJECT_KIND_STRUCT) {
        // Only what a new struct would be: a plain struct of the shared prototype.
        if (candidate->m_pPrototype != g_JsObject.VQLPrototype || candidate->m_slotArray != nullptr)
            return nullptr;
    } else if (objectKind == OBJECT_KIND_ARRAY) {
        // The elements are about to be overwritten, which an immutable array does not allow.
        if ((static_cast<RefDynamicArrayOfRValue*>(candidate)->m_arrayFlags & ARRAY_FLAG_IMMUTABLE) != 0)
            return nullptr;
    } else {
        return nullptr;
    }
    // An object can be taken once per pass. If cells a and b both held struct S and the state now
    // gives them RefIDs 0 and 1, a takes S and b must get a new struct, or the two would be
    // merged.
    if (m_claimed.Find(candidate) != nullptr) return nullptr;
    m_claimed.Set(candidate, 0);
    m_candidateTaken = true;
    return candidate;
}

// Reads a kind word and the payload that belongs to it into a cell whose old value has been dealt
// with already. ReadCell is the usual way in; a direct call suits a cell that holds nothing to
// release.
bool InstanceDeserializingContext::DeserializeRValue(SnapshotReader& in, ZVObjectBase* owner,
                                                     ZVObjectBase* container, RValue* cell, int depth) {
    // The limit bounds the recursion, so deeply nested input ends in an error and not in an
    // exhausted stack.
    if (depth > kMostDepth) return Fail("Values nested deeper than %d (malformed input?).", kMostDepth);
    uint32_t kindWord = 0;
    if (!in.Read(kindWord)) return Fail("Invalid RValue in deserialisation.");
    if (m_peer && (kindWord & ~KIND_MASK) != 0) return Fail("Invalid RValue in deserialisation.");
    // The payload is zeroed before the kind is set, so a read that fails halfway leaves a null
    // pointer behind the kind and not an old one.
    cell->val64 = 0;
    cell->flags = 0;
    cell->kind = kindWord;
    const uint32_t kind = kindWord & KIND_MASK;
    bool read = true;
    switch (kind) {
        case VALUE_NUMBER:
        case VALUE_BOOL:
            read = in.Read(cell->val) || Fail("Invalid RValue in deserialisation.");
            break;
        case VALUE_STRING: {
            const char* text = in.Text();
            if (text == nullptr) {
                read = Fail("Invalid RValue in deserialisation.");
                break;
            }
            // The cell already says string with no text behind it, so it is made undefined before
            // ZVSetString writes to it. The full kind word is put back afterwards, with any bits
            // above KIND_MASK.
            RValue_SetUndefined(cell);
            // The text the cell held already is kept as it is.
            if (RefString* held = std::exchange(m_candidateString, nullptr);
                held != nullptr && held->m_text != nullptr && strcmp(held->m_text, text) == 0) {
                // The old string moves back into the cell without a new allocation; marking it
                // taken keeps ReadCell from releasing it.
                cell->pRefString = held;
                m_candidateTaken = true;
            } else {
                ZVSetString(cell, text);
            }
            cell->kind = kindWord;
            break;
        }
        case VALUE_ARRAY:
            read = DeserializeZVArray(in, owner, container, cell, depth + 1);
            break;
        case VALUE_PTR:
            // The bytes are read for a peer as well, though the value is dropped, because the
            // cursor has to reach the next value.
            read = in.Read(cell->val64) || Fail("Invalid RValue in deserialisation.");
            // A pointer is an address of the machine that wrote it.
            if (m_peer) RValue_SetUndefined(cell);
            break;
        case VALUE_INT64:
            read = in.Read(cell->val64) || Fail("Invalid RValue in deserialisation.");
            break;
        case VALUE_UNDEFINED:
        case VALUE_NULL:
            break;
        case VALUE_STRUCT:
            read = DeserializeZVObject(in, owner, container, cell, depth + 1);
            break;
        case VALUE_INT32:
            read = in.Read(cell->val32) || Fail("Invalid RValue in deserialisation.");
            break;
        case VALUE_REF: {
            int32_t id = 0;
            if (!in.Read(id)) {
                read = Fail("Invalid RValue in deserialisation.");
                break;
            }
            // With a mapping, the state holds an index and not an id: for ids {100004, 100007} a
            // stored 1 becomes 100007. Without one, the stored number is the id itself.
            if (!m_ids.empty()) {
                const auto count = static_cast<int32_t>(m_ids.size());
                if (id >= 0 && id < count) {
                    id = m_ids[static_cast<size_t>(id)];
                } else {
                    // Should the error return, the number read is kept.
                    Fail(
                        "Instance mapping is enabled but we tried to deserialise an out of range index. %d "
                        "is not "
                        "in [0, %d].",
                        id, count);
                }
            }
            cell->val64 = MakeInstanceRefPayload(id);
            break;
        }
        default:
            read = Fail("Invalid RValue in deserialisation.");
            break;
    }
    // A string or array kind with a null pointer would mislead whoever reads or frees the cell
    // later. When some pointer was set before the failure, the cell keeps its partly read value.
    if (!read && NeedsPayload(kind) && cell->ptr == nullptr) RValue_SetUndefined(cell);
    return read;
}

// Settles which object a cell refers to. It returns true when nothing more is to be read for this
// value, either because the cell is complete or because failed is set, and false when the object's
// payload follows and the caller has to read it.
bool InstanceDeserializingContext::DeserializeRef(SnapshotReader& in, ZVObjectBase* owner,
                                                  ZVObjectBase* container, RValue* cell, int32_t objectKind,
                                                  int depth, bool& failed) {
    failed = false;
    // The candidate is used up here whether or not it fits. A method's bound value is read without
    // passing through ReadCell, and it must not find the candidate of the cell around it.
    ZVObjectBase* candidate = std::exchange(m_candidate, nullptr);
    uint8_t marker = 0;
    int32_t refId = 0;
    // Markers up to REFERENCE_SEEN carry a RefID and the later ones do not, so the order of the
    // enumerators is part of the format.
    if (!in.Read(marker) || (marker <= REFERENCE_SEEN && !in.Read(refId))) {
        failed = !Fail("Reference cut short (malformed input?).");
        return true;
    }
    // Every object met first takes at least a few bytes: a RefID cannot pass their count.
    const size_t size = in.Position() + in.Remaining();
    // This bounds the growth of m_objects below: in a state of 300 bytes RefID 299 passes and 300
    // is refused, so a small state cannot ask for a huge table.
    if (marker <= REFERENCE_SEEN && (refId < 0 || static_cast<size_t>(refId) >= size)) {
        failed = !Fail("RefID %d has no object (malformed input?).", refId);
        return true;
    }
    const bool wantArray = objectKind == OBJECT_KIND_ARRAY;
    switch (marker) {
        case REFERENCE_NEW: {
            if (objectKind == OBJECT_KIND_SCRIPTREF) {
                // A method made successfully gives false here, because the variables stored on it
                // still follow and DeserializeZVObject reads them.
                failed = !DeserializeMethod(in, owner, container, cell, refId, depth);
                return failed;
            }
            ZVObjectBase* object = TakeCandidate(candidate, objectKind);
            if (object != nullptr) {
                // A reused object keeps the reference its cell already had, since ReadCell does
                // not free it, so no count is added.
                NoteHeldAsValue(object);
                cell->pObj = object;
            } else {
                object = CreateObjectBase(cell, objectKind, container);
            }
            if (object == nullptr) {
                failed = true;
                return true;
            }
            if (static_cast<size_t>(refId) >= m_objects.size())
                m_objects.resize(static_cast<size_t>(refId) + 1);
            // Entered before the payload is read, so an object can contain itself: a member of
            // RefID 3 may be a seen reference to 3. Gaps left by the resize are null and are
            // refused when a seen marker names them.
            m_objects[static_cast<size_t>(refId)] = object;
            return false;
        }
        case REFERENCE_SEEN: {
            ZVObjectBase* object = static_cast<size_t>(refId) < m_objects.size()
                                       ? m_objects[static_cast<size_t>(refId)]
                                       : nullptr;
            if (object == nullptr) {
                failed = !Fail("RefID %d has no object (malformed input?).", refId);
                return true;
            }
            // The cell's kind word already says array or struct, and a pointer to the other sort
            // would be misread later. Among the kinds that are not arrays no finer check is made.
            if ((object->m_kind == OBJECT_KIND_ARRAY) != wantArray) {
                failed = !Fail("RefID %d is not an object of kind %d (malformed input?).", refId, objectKind);
                return true;
            }
            NoteHeldAsValue(object);
            cell->pObj = object;
            // Arrays are counted by the cells that hold them, so each further mention adds one.
            if (wantArray) Array_IncRef(static_cast<RefDynamicArrayOfRValue*>(object));
            if (container != nullptr) DeterminePotentialRoot(container, object);
            return true;
        }
        case REFERENCE_OWNER:
            if (owner == nullptr || wantArray) {
                failed = !Fail("Owner reference without an owner (malformed input?).");
                return true;
            }
            NoteHeldAsValue(owner);
            cell->pObj = owner;
            return true;
        case REFERENCE_NULL_ARRAY:
            // The new object is not entered in m_objects, so no later marker can name it. False
            // tells the caller that the payload still follows.
            if (CreateObjectBase(cell, objectKind, container) != nullptr) return false;
            failed = true;
            return true;
        default:
            failed = !Fail("Invalid ReferenceKind %d (malformed input?).", marker);
            return true;
    }
}

// Reads an array reference and, for an array not met before, its length and elements. The array
// becomes the container of its elements while the owner is passed on unchanged.
bool InstanceDeserializingContext::DeserializeZVArray(SnapshotReader& in, ZVObjectBase* owner,
                                                      ZVObjectBase* container, RValue* cell, int depth) {
    bool failed = false;
    if (DeserializeRef(in, owner, container, cell, OBJECT_KIND_ARRAY, depth, failed)) return !failed;
    auto* array = static_cast<RefDynamicArrayOfRValue*>(cell->pObj);
    int32_t length = 0;
    if (!in.Read(length)) return Fail("Array length cut short (malformed input?).");
    // An element takes at least 4 bytes, so 20 bytes left allow a length of 5 at most.
    if (length < 0 || static_cast<size_t>(length) > in.Remaining() / kSmallestValue)
        return Fail("Array length %d does not fit the data (malformed input?).", length);
    // An array filled again lets go of the elements past the new length; the others are read over.
    for (int32_t i = length; i < array->length; ++i) {
        FREE_RValue(&array->m_Array[i]);
        RValue_SetUndefined(&array->m_Array[i]);
    }
    // Shrinking is done by hand once the tail is released, and SetLength then provides for the
    // longer case. Going from 5 to 3 frees elements 3 and 4 and sets the length to 3 before the
    // call.
    if (length < array->length) array->length = length;
    if (!array->SetLength(length)) return Fail("No memory for an array of %d elements.", length);
    for (int32_t i = 0; i < length; ++i) {
        if (!ReadCell(in, owner, array, &array->m_Array[i], depth)) return false;
    }
    return true;
}

// Reads a struct value, which may be a missing object, an instance named by id, or an object
// stored in the state. Only the last kind goes through DeserializeRef and is followed by a payload
// and variables.
bool InstanceDeserializingContext::DeserializeZVObject(SnapshotReader& in, ZVObjectBase* owner,
                                                       ZVObjectBase* container, RValue* cell, int depth) {
    int32_t missing = 0, objectKind = 0;
    if (!in.Read(missing)) return Fail("Object cut short (malformed input?).");
    // The value is complete: the cell keeps its struct kind with the null pointer that
    // DeserializeRValue gave it.
    if (missing > 0) return true;
    if (!in.Read(objectKind)) return Fail("Object cut short (malformed input?).");
    if (objectKind == OBJECT_KIND_INSTANCE) {
        int32_t id = 0, objectIndex = 0;
        if (!in.Read(id) || !in.Read(objectIndex)) return Fail("Object cut short (malformed input?).");
        // The id -1 stands for the owning instance, so the owner has to be an instance and not a
        // struct read on its own.
        if (id == -1) {
            if (owner == nullptr || owner->m_kind != OBJECT_KIND_INSTANCE)
                return Fail("Owner reference without an owner (malformed input?).");
            NoteHeldAsValue(owner);
            cell->pObj = owner;
            return true;
        }
        if (CInstance* instance = findInstance(id)) {
            NoteHeldAsValue(instance);
            cell->pObj = instance;
        } else {
            // The instance may be made later from the same state, so the cell waits with a null
            // pointer. Its address is stored, which means that the cell must not move or be freed
            // before PerformPostfix.
            m_postfix.push_back({cell, id, objectIndex});
        }
        return true;
    }
    // From another machine only plain structs are taken: a method would run what a peer names.
    if (m_peer && objectKind != OBJECT_KIND_STRUCT)
        return Fail("Object kind %d is not taken from another machine.", objectKind);
    bool failed = false;
    if (DeserializeRef(in, owner, container, cell, objectKind, depth, failed)) return !failed;
    ZVObjectBase* object = cell->pObj;
    bool payload = true;
    // The curve kinds have fields of their own ahead of their variables. Structs and methods have
    // nothing more here and go straight to the variables.
    switch (objectKind) {
        case OBJECT_KIND_ANIMCURVE:
            payload = Deserialize(in, static_cast<CAnimCurve*>(object));
            break;
        case OBJECT_KIND_ANIMCURVE_CHANNEL:
            payload = Deserialize(in, static_cast<CAnimCurveChannel*>(object));
            break;
        case OBJECT_KIND_ANIMCURVE_POINT:
            payload = Deserialize(in, static_cast<CCurvePoint*>(object));
            break;
        default:
            break;
    }
    // The variables come after the payload in the bytes, so a failed payload must stop the read:
    // the cursor would no longer be at the count.
    return payload && DeserializeVariablesInto(in, owner, object, depth);
}

namespace {

// A name copied into a new engine block (the old one freed); the one-character text 0x04 for a
// name that was missing when written.
bool ReadName(SnapshotReader& in, char*& name) {
    const char* text = in.Text();
    if (text == nullptr) return false;
    // The old name is freed only after the new text has been found, so a failed read leaves it in
    // place. The copy is needed because the text belongs to the reader's bytes.
    ZVFree(name);
    name = ZVStrDup(text);
    return true;
}

// The smallest channel (an empty name, three fields) and point (six fields) the bytes can hold.
constexpr size_t kSmallestChannel = 1 + 3 * 4 + 4;
constexpr size_t kPointSize = 6 * 4;

}  // namespace

// Fills a curve with its name, its origin flag and its channels. The channels and their points are
// stored inline, without kind, marker or RefID; the same overloads serve a channel or point that
// is a value of its own.
bool InstanceDeserializingContext::Deserialize(SnapshotReader& in, CAnimCurve* curve) {
    int32_t count = 0, fromGameData = 0;
    if (!ReadName(in, curve->m_pName) || !in.Read(count) || !in.Read(fromGameData))
        return Fail("Animation curve cut short (malformed input?).");
    if (count < 0 || static_cast<size_t>(count) > in.Remaining() / kSmallestChannel)
        return Fail("Channel count %d does not fit the data (malformed input?).", count);
    curve->m_fromGameData = fromGameData > 0;
    curve->m_channels.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto* channel = new CAnimCurveChannel();
        // The channel is handed to the curve before it is filled, so a channel cut short still has
        // an owner when the read gives up.
        curve->m_channels.push_back(channel);
        DeterminePotentialRoot(curve, channel);
        if (!Deserialize(in, channel)) return false;
    }
    return true;
}

// Reads the channel's name, type, iterations and point count, then the points, each linked to the
// channel before it is filled.
bool InstanceDeserializingContext::Deserialize(SnapshotReader& in, CAnimCurveChannel* channel) {
    int32_t count = 0;
    if (!ReadName(in, channel->m_pName) || !in.Read(channel->m_type) || !in.Read(channel->m_iterations) ||
        !in.Read(count))
        return Fail("Curve channel cut short (malformed input?).");
    // A point is 24 bytes, so 100 bytes left allow 4 points.
    if (count < 0 || static_cast<size_t>(count) > in.Remaining() / kPointSize)
        return Fail("Point count %d does not fit the data (malformed input?).", count);
    channel->m_points.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto* point = new CCurvePoint();
        channel->m_points.push_back(point);
        DeterminePotentialRoot(channel, point);
        if (!Deserialize(in, point)) return false;
    }
    return true;
}

bool InstanceDeserializingContext::Deserialize(SnapshotReader& in, CCurvePoint* point) {
    // The order of this list is the byte order of a point, six floats in a row.
    for (float* field : {&point->m_x, &point->m_value, &point->m_inHandleX, &point->m_inHandleY,
                         &point->m_outHandleX, &point->m_outHandleY}) {
        if (!in.Read(*field)) return Fail("Curve point cut short (malformed input?).");
    }
    return true;
}

// Makes a method by calling the script builtin with a bound value and a function number, then
// replaces the bound value with the one in the state. The cell's kind word was set earlier, so
// only the pointer is written here.
bool InstanceDeserializingContext::DeserializeMethod(SnapshotReader& in, ZVObjectBase* owner,
                                                     ZVObjectBase* container, RValue* cell, int32_t refId,
                                                     int depth) {
    int32_t function = 0;
    if (!in.Read(function)) return Fail("Method cut short (malformed input?).");
    RValue args[2];
    RValue_SetUndefined(&args[0]);
    // The container stands in as the bound value while the method is made; an array cannot play
    // that part, so undefined is passed for it.
    if (container != nullptr && container->m_kind != OBJECT_KIND_ARRAY) {
        args[0].pObj = container;
        args[0].kind = VALUE_STRUCT;
    }
    args[1].val = function;
    args[1].flags = 0;
    args[1].kind = VALUE_NUMBER;
    RValue method;
    RValue_SetUndefined(&method);
    F_Method(method, nullptr, nullptr, 2, args);
    // The function number comes from the state and may name nothing. The result is checked before
    // it is cast, and a result of another sort is released.
    if (method.Kind() != VALUE_STRUCT || method.pObj == nullptr ||
        method.pObj->m_kind != OBJECT_KIND_SCRIPTREF) {
        FREE_RValue(&method);
        return Fail("Method of function %d, which names no function (malformed input?).", function);
    }
    auto* made = static_cast<CScriptRef*>(method.pObj);
    cell->pObj = made;
    if (container != nullptr) DeterminePotentialRoot(container, made);
    if (static_cast<size_t>(refId) >= m_objects.size()) m_objects.resize(static_cast<size_t>(refId) + 1);
    // Entered before the bound value is read, because that value may refer back to this method.
    m_objects[static_cast<size_t>(refId)] = made;
    int32_t bound = 0;
    if (!in.Read(bound)) return Fail("Method cut short (malformed input?).");
    RValue_SetUndefined(&made->m_boundThis);
    // The bound cell is new and has no old value to offer or release, so ReadCell is not needed.
    // The method is the container, which links what is read to it.
    if (bound > 0) return DeserializeRValue(in, owner, made, &made->m_boundThis, depth);
    // The unset kind marks a method without a bound value, as distinct from one bound to
    // undefined.
    made->m_boundThis.kind = VALUE_UNSET;
    return true;
}

// Makes an empty object of the given kind and puts its pointer in the cell, whose kind word the
// caller has already set. It returns null, with the error reported, for a kind it cannot make;
// methods are made in DeserializeMethod.
ZVObjectBase* InstanceDeserializingContext::CreateObjectBase(RValue* cell, int32_t objectKind,
                                                             ZVObjectBase* container) {
    ZVObjectBase* object = nullptr;
    switch (objectKind) {
        case OBJECT_KIND_STRUCT: {
            RValue value;
            RValue_SetUndefined(&value);
            ZVSetInstance(&value);
            value.flags = 0;
            // The constructor works on a local value, and just its object pointer is used, so the
            // kind word read from the state is not overwritten.
            JS_GenericObjectConstructor(value, nullptr, nullptr, 0, nullptr);
            object = value.pObj;
            break;
        }
        case OBJECT_KIND_ARRAY:
            object = ARRAY_RefAlloc();
            break;
        case OBJECT_KIND_ANIMCURVE:
            object = g_AnimCurveManager.GetNewCurve();
            break;
        case OBJECT_KIND_ANIMCURVE_CHANNEL:
            object = new CAnimCurveChannel();
            break;
        case OBJECT_KIND_ANIMCURVE_POINT:
            object = new CCurvePoint();
            break;
        default:
            Fail("No idea how to create OBJECT_KIND=%d.", objectKind);
            return nullptr;
    }
    cell->pObj = object;
    // The object is linked to its container before anything is read into it, so the link is known
    // while the payload allocates more objects.
    if (container != nullptr) DeterminePotentialRoot(container, object);
    return object;
}

// Fills the cells left waiting by DeserializeZVObject. It has to run after the state's instances
// exist and before the next Begin, which clears the list. An instance still not found is reported,
// its cell keeps the null pointer, and if the error returns the loop goes on with the next entry.
void InstanceDeserializingContext::PerformPostfix() {
    for (const Postfix& entry : m_postfix) {
        if (CInstance* instance = findInstance(entry.id)) {
            NoteHeldAsValue(instance);
            entry.cell->pObj = instance;
        } else {
            Fail("Couldn't find instance %d of object %d (%s) referenced in rollback data.", entry.id,
                 entry.objectIndex,
                 Object_Exists(entry.objectIndex) ? Object_Name(entry.objectIndex) : "<undefined>");
        }
    }
}

}  // namespace Rollback
