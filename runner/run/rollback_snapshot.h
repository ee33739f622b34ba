// The snapshot of the simulated game state that rollback play saves every frame and restores
// after a late input: the records of the managed instances with all their variables, and (in
// single-value mode) one value on its own, as the player preferences travel between peers.
//
// An instance record holds the flag word (without the bits that say where the engine keeps the
// instance), the built-in fields in a fixed order, the path block when there is one, the layer
// id, and the variables block: a count, then each set variable as its slot id and its value, in
// ascending slot id. A value is its full kind word and the payload of its kind. Arrays and script
// objects are written in full where they are first met and as a reference afterwards, so sharing
// and cycles come back as they were; a reference to a managed instance is written as its position
// in the list of saved instances. Every scalar is little-endian, without padding.
//
// The reader checks every count, length, index and kind against the bytes; in peer mode (bytes
// that came from another machine) it also refuses methods, curves and slot ids no variable has,
// reads pointers as undefined, and reports what it refuses on the debug console rather than as
// a script error.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "runner/core/object_base.h"
#include "runner/core/rvalue.h"
#include "runner/platform/hash_map.h"
#include "runner/run/rollback_bytes.h"

class CAnimCurve;
class CAnimCurveChannel;
class CCurvePoint;
class CInstance;
class RefDynamicArrayOfRValue;

namespace Rollback {

// The marker in front of an array or script object.
enum ReferenceKind : uint8_t {
    REFERENCE_NEW = 0,         // first meeting: its RefID, then the payload
    REFERENCE_SEEN = 1,        // written before: its RefID
    REFERENCE_OWNER = 2,       // the object whose variables are being written
    REFERENCE_NULL_ARRAY = 3,  // a missing array: int32 0
};

// The int32 a reference to an instance outside the saved set is written as: it reads back as
// undefined.
constexpr int32_t kUnmappedInstanceReference = static_cast<int32_t>(VALUE_UNDEFINED);

// Flag bits that say where the engine keeps an instance (on a layer, in the spatial index, its
// object change still to relink, on the deactivated list): never written, and an instance read
// back keeps its own.
constexpr uint32_t kInstanceFlagsKeptByEngine = 0x400 | 0x8000 | 0x40000 | 0x80000;

// Bytes of an instance record before its variable entries, without and with a path block.
constexpr size_t kInstanceRecordSize = 202;
constexpr size_t kInstanceRecordSizeWithPath = 254;
constexpr size_t kPathBlockSize = kInstanceRecordSizeWithPath - kInstanceRecordSize;

// A number given to each object met during one pass over a snapshot, found by the object's slot
// in a flat table kept from pass to pass (a new pass only moves the table's stamp, so nothing is
// cleared or allocated per snapshot); an object without a slot is looked up by its address.
class ObjectMarks {
public:
    // Forgets every mark.
    void NewPass();
    // The object's number in this pass, or null.
    const int32_t* Find(const ZVObjectBase* object) const;
    // Gives the object a number (it has none in this pass).
    void Set(const ZVObjectBase* object, int32_t number);

private:
    struct Mark {
        uint32_t pass = 0;
        int32_t number = 0;
    };
    std::vector<Mark> m_bySlot;
    uint32_t m_pass = 1;
    std::vector<std::pair<const ZVObjectBase*, int32_t>> m_unslotted;
};

class InstanceSerializingContext {
public:
    // The instances whose records the snapshot holds, in record order; references to them are
    // written as positions. An empty list writes instance references as their ids.
    explicit InstanceSerializingContext(const std::vector<CInstance*>& instances);
    // Starts a new snapshot of these instances with what this context keeps from the last one
    // (its tables, without their contents).
    void Begin(const std::vector<CInstance*>& instances);

    // One instance record.
    bool SerializeInstance(SnapshotWriter& out, CInstance* instance);
    // The variables block of any object, with the object as owner.
    bool SerializeVariables(SnapshotWriter& out, ZVObjectBase* object);
    // One value (the entry of single-value mode: no owner).
    bool SerializeRValue(SnapshotWriter& out, ZVObjectBase* owner, const RValue& value, int depth);
    // A slot id and its value; nothing (and false) for an unset value.
    bool SerializeVariable(SnapshotWriter& out, ZVObjectBase* owner, int32_t slot, const RValue& value,
                           int depth);
    // The entries of a variable map in ascending slot id, and how many were written.
    bool SerializeHashMap(SnapshotWriter& out, ZVObjectBase* owner, ZVObjectBase::NamedVarMap* map, int depth,
                          int32_t& count);
    // The marker of a shared object; true when no payload follows (owner or seen).
    bool SerializeRef(SnapshotWriter& out, ZVObjectBase* owner, ZVObjectBase* object);
    bool SerializeZVArray(SnapshotWriter& out, ZVObjectBase* owner, RefDynamicArrayOfRValue* array,
                          int depth);
    bool SerializeZVObject(SnapshotWriter& out, ZVObjectBase* owner, ZVObjectBase* object, int depth);
    // The payloads of an animation curve (with all its channels), a channel (with its points) and a
    // point.
    void Serialize(SnapshotWriter& out, const CAnimCurve& curve);
    void Serialize(SnapshotWriter& out, const CAnimCurveChannel& channel);
    void Serialize(SnapshotWriter& out, const CCurvePoint& point);

private:
    // The variables block: a count patched once the entries are written.
    bool SerializeVariablesOf(SnapshotWriter& out, ZVObjectBase* owner, ZVObjectBase* object, int depth);
    bool SerializeKindPayload(SnapshotWriter& out, ZVObjectBase* owner, ZVObjectBase* object, int depth);
    // The position of an instance id in the list, or -1.
    int32_t PositionOf(int32_t id) const;

    int32_t m_nextObjectId = 0;
    ObjectMarks m_objectIds;
    std::vector<std::pair<int32_t, int32_t>> m_instancePositions;  // (id, position), by id
    // The pairs of the variables block being written, one list per nesting level.
    std::vector<std::vector<std::pair<int32_t, const RValue*>>> m_pairs;
    int m_pairDepth = 0;
};

class InstanceDeserializingContext {
public:
    // Position to id: entry k is the id of the instance written at position k. An empty list
    // reads instance references as the ids written.
    explicit InstanceDeserializingContext(std::vector<int32_t> ids = {});
    // Starts reading a new snapshot with these ids, as a new context would, keeping the tables'
    // room.
    void Begin(const std::vector<int32_t>& ids);

    // Bytes from another machine: the stricter reading described at the top.
    void SetPeerMode(bool on) { m_peer = on; }

    // One instance record into the instance. `create`: the instance was made for this record
    // and takes the recorded object (joining its instance lists when `joinObjectLists`).
    bool DeserializeInstance(SnapshotReader& in, CInstance* instance, bool create,
                             bool joinObjectLists = true);
    // A variables block into an object, with the object as owner and container.
    bool DeserializeVariables(SnapshotReader& in, ZVObjectBase* object);
    bool DeserializeVariable(SnapshotReader& in, ZVObjectBase* owner, ZVObjectBase* container, int depth);
    // One value into a cell holding nothing counted (the entry of single-value mode: no owner,
    // no container).
    bool DeserializeRValue(SnapshotReader& in, ZVObjectBase* owner, ZVObjectBase* container, RValue* cell,
                           int depth);
    // References to instances read before the instances existed; once, after the last record.
    void PerformPostfix();
    // The payloads of a curve, a channel and a point into a new object.
    bool Deserialize(SnapshotReader& in, CAnimCurve* curve);
    bool Deserialize(SnapshotReader& in, CAnimCurveChannel* channel);
    bool Deserialize(SnapshotReader& in, CCurvePoint* point);

    // Nesting deeper than this is refused: a lying state cannot exhaust the stack.
    static constexpr int kMostDepth = 512;

private:
    // Reads a marker; true when the cell is complete, false when a new object was placed in it
    // and its payload follows. `failed` is set when the marker cannot be read or resolved.
    bool DeserializeRef(SnapshotReader& in, ZVObjectBase* owner, ZVObjectBase* container, RValue* cell,
                        int32_t objectKind, int depth, bool& failed);
    bool DeserializeZVArray(SnapshotReader& in, ZVObjectBase* owner, ZVObjectBase* container, RValue* cell,
                            int depth);
    bool DeserializeZVObject(SnapshotReader& in, ZVObjectBase* owner, ZVObjectBase* container, RValue* cell,
                             int depth);
    bool DeserializeMethod(SnapshotReader& in, ZVObjectBase* owner, ZVObjectBase* container, RValue* cell,
                           int32_t refId, int depth);
    bool DeserializeVariablesInto(SnapshotReader& in, ZVObjectBase* owner, ZVObjectBase* container,
                                  int depth);
    // Reads a value into a cell that holds one already. A struct or array the cell held is filled
    // again in the new value's place when the new value is a struct or array met first and nothing
    // else of this snapshot took it: its identity stays and no object is made. Otherwise what the
    // cell held is released.
    bool ReadCell(SnapshotReader& in, ZVObjectBase* owner, ZVObjectBase* container, RValue* cell, int depth);
    // The object the cell being read held, when it may be filled again as an object of the kind.
    ZVObjectBase* TakeCandidate(ZVObjectBase* candidate, int32_t objectKind);
    // An empty object of a kind placed in the cell; null (after the error) for a kind that
    // cannot be made.
    ZVObjectBase* CreateObjectBase(RValue* cell, int32_t objectKind, ZVObjectBase* container);
    // Whether a slot id may be read into a variable map.
    bool AcceptSlot(int32_t slot) const;
    // The refusal of a read: a script error from the engine's own states, a console line in
    // peer mode. Always false.
    bool Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));

    struct Postfix {
        RValue* cell;
        int32_t id;
        int32_t objectIndex;
    };
    std::vector<int32_t> m_ids;
    std::vector<ZVObjectBase*> m_objects;  // by RefID
    std::vector<Postfix> m_postfix;
    bool m_peer = false;
    // What the cell being read held (an object, or a string's holder), and whether it was taken.
    ZVObjectBase* m_candidate = nullptr;
    RefString* m_candidateString = nullptr;
    bool m_candidateTaken = false;
    ObjectMarks m_claimed;
    // The slot ids read into the structs being filled again, one run per struct.
    std::vector<int32_t> m_readSlots;
};

// The instance registered under the id, or null.
CInstance* findInstance(int32_t id);

// The name of a variable's slot id as reports print it ("<unknown variable>" when it has none).
const char* VariableName(int32_t slot);

}  // namespace Rollback
