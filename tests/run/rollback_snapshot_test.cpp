// The game-state snapshot of rollback play, checked against its bytes: the instance record's
// layout, the sharing of structs and arrays (first meeting in full, later ones by RefID), cycles,
// variables in ascending slot id, instance references as list positions, methods, the values that
// cannot be written; and reading back: sharing, cycles and methods restored, the position check,
// the bits the engine keeps.
#include <gtest/gtest.h>

#include <cstring>

#include "runner/builtins/math_builtins.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/script_ref.h"
#include "runner/object/instance.h"
#include "runner/object/layer.h"
#include "runner/sequence/anim_curve.h"
#include "tests/support/recording_console.h"
#include "tests/support/rollback_game.h"
#include "tests/support/script_runtime.h"

namespace {

using rollback_game::Bytes;
using rollback_game::RollbackGameTest;
using rollback_game::VarA;
using rollback_game::VarB;
using rollback_game::VarC;
using rollback_game::VarHolder;
using rollback_game::VarItems;
using namespace Rollback;

// The record without a path block has its layer id at 188 and this count ten bytes further on. A
// path block moves the layer id to 240, 52 bytes later, so tests that start reading here must use
// instances that never touched PathAndTimeline().
constexpr size_t kVariablesAt = 198;  // the variable count of a record without a path block

// The tests come at the format from both sides: a record is picked apart field by field at fixed
// offsets, then given to ReadBack to see that the reader restores the same shape. A change of the
// layout therefore has to be made in the writer, the reader and the offsets here together.
class SnapshotTest : public RollbackGameTest {
protected:
    // Reads a record back into a new instance of the same id space (mapping over the list).
    CInstance* ReadBack(const std::vector<uint8_t>& record, const std::vector<int32_t>& ids = {}) {
        // The target is a fresh instance, so whatever a test finds in it came out of the bytes,
        // and an object equal by address to one of the original's would be a pointer that leaked
        // through the record.
        CInstance* instance = Managed();
        SnapshotReader in(record.data(), record.size());
        InstanceDeserializingContext context(ids);
        EXPECT_TRUE(context.DeserializeInstance(in, instance, false));
        // Nothing may be left over: a reader and a writer that disagree about the width of a field
        // would end at different places even when the values looked right.
        EXPECT_EQ(in.Remaining(), 0u);
        // The postfix pass is the second half of a read and comes after the last byte was taken.
        // The tests further down that look at plain values, structs and arrays in an existing
        // instance do without it.
        context.PerformPostfix();
        return instance;
    }
};

// The plain instance gives offsets 64 and 68 for the position passed to Managed() and 184 for the
// path flag. The second instance shows that the flag decides what follows: with 0 the layer id
// comes next, with 1 the path fields come between.
TEST_F(SnapshotTest, RecordLayoutWithAndWithoutPathBlock) {
    CInstance* plain = Managed(12, 34);
    plain->m_nLayerID = m_instances->m_id;
    std::vector<uint8_t> record = Record(plain, {plain});
    ASSERT_EQ(record.size(), kInstanceRecordSize);
    Bytes fields(record);
    EXPECT_EQ(fields.U32() & (0x400 | 0x8000), 0u);  // where the engine keeps it is not written
    EXPECT_EQ(fields.I32(), plain->i_objectindex);
    // The flags and the object index, 4 bytes each, are already read, so skipping 64 - 8 lands on
    // offset 64, where x begins.
    fields.Skip(64 - 8);
    EXPECT_EQ(fields.F32(), 12.0f);
    EXPECT_EQ(fields.F32(), 34.0f);
    Bytes tail(record, 184);
    EXPECT_EQ(tail.I32(), 0);  // no path block
    EXPECT_EQ(tail.I32(), m_instances->m_id);

    CInstance* onPath = Managed();
    // Asking for the path data is what gives the instance a block to write; the index 3 is then
    // the first field after the flag, at offset 188.
    onPath->PathAndTimeline()->i_pathindex = 3;
    onPath->m_nLayerID = 77;
    record = Record(onPath, {onPath});
    ASSERT_EQ(record.size(), kInstanceRecordSizeWithPath);
    Bytes path(record, 184);
    EXPECT_EQ(path.I32(), 1);
    EXPECT_EQ(path.I32(), 3);
    // The layer id follows the block: 184 + 4 for the flag + 52 for the block = 240.
    EXPECT_EQ(Bytes(record, 240).I32(), 77);
}

// The entry of the worked example: slot 7 holding a struct met first, with slot 3 holding 1.5.
TEST_F(SnapshotTest, StructEntryOfTheWorkedExample) {
    // The slot ids 7 and 3 are written out as plain numbers rather than taken from the fixture's
    // variables, so that the expected bytes can be spelled out in full and do not depend on how
    // ids are handed out.
    ZVObjectBase* structure = Struct();
    Set(structure, 3, Number(1.5));
    SnapshotWriter out;
    InstanceSerializingContext context({});
    RValue value = StructValue(structure);
    // The entry takes 25 bytes up to and including the struct's variable count (six 4-byte fields
    // and the one-byte meeting marker), then 16 for its one variable: slot id, kind and an 8-byte
    // double. Numbers go low byte first, which is why the F8 3F of 1.5 stands at the end.
    ASSERT_TRUE(context.SerializeVariable(out, nullptr, 7, value, 0));
    // clang-format off
    const std::vector<uint8_t> expected = {
        7, 0, 0, 0,                          // slot id
        6, 0, 0, 0,                          // kind: struct or method
        0, 0, 0, 0,                          // present
        0, 0, 0, 0,                          // object kind: struct
        0,                                   // first meeting
        0, 0, 0, 0,                          // RefID 0
        1, 0, 0, 0,                          // one variable
        3, 0, 0, 0,                          // slot id
        0, 0, 0, 0,                          // kind: number
        0, 0, 0, 0, 0, 0, 0xF8, 0x3F,        // 1.5
    };
    // clang-format on
    ASSERT_EQ(expected.size(), 41u);
    EXPECT_EQ(std::vector<uint8_t>(out.Data(), out.Data() + out.Position()), expected);
}

// Both variables point to the same struct, so the record must hold its contents once and let the
// second entry refer back. Without this, reading back would produce two structs, and a later
// change through one variable would no longer show through the other.
TEST_F(SnapshotTest, SharedStructIsWrittenOnceThenByItsRefId) {
    CInstance* instance = Managed();
    ZVObjectBase* shared = Struct();
    Set(instance, VarA(), StructValue(shared));
    Set(instance, VarB(), StructValue(shared));
    std::vector<uint8_t> record = Record(instance, {instance});
    Bytes entries(record, kVariablesAt);
    ASSERT_EQ(entries.I32(), 2);
    EXPECT_EQ(entries.I32(), VarA());
    EXPECT_EQ(entries.U32(), VALUE_STRUCT);
    EXPECT_EQ(entries.I32(), 0);  // present
    EXPECT_EQ(entries.I32(), OBJECT_KIND_STRUCT);
    EXPECT_EQ(entries.U8(), REFERENCE_NEW);
    EXPECT_EQ(entries.I32(), 0);  // RefID 0
    EXPECT_EQ(entries.I32(), 0);  // no variables
    EXPECT_EQ(entries.I32(), VarB());
    EXPECT_EQ(entries.U32(), VALUE_STRUCT);
    EXPECT_EQ(entries.I32(), 0);
    EXPECT_EQ(entries.I32(), OBJECT_KIND_STRUCT);
    EXPECT_EQ(entries.U8(), REFERENCE_SEEN);
    EXPECT_EQ(entries.I32(), 0);
    // The second entry stops after the RefID, with no variable count behind it, and the record
    // ends there too, since the variables are its last part.
    EXPECT_EQ(entries.At(), record.size());

    CInstance* back = ReadBack(record);
    const RValue* a = Get(back, VarA());
    const RValue* b = Get(back, VarB());
    ASSERT_EQ(a->Kind(), VALUE_STRUCT);
    // The restored struct is a new object. Holding the live one instead would let later changes in
    // the original reach into the restored state.
    EXPECT_NE(a->pObj, shared);
    EXPECT_EQ(a->pObj, b->pObj);  // one struct, shared again
}

// A struct must have its RefID before its variables are written, or the writer would descend into
// the loop without end. The reader has the same duty: it must know the new struct under that RefID
// before it reads the variable that refers back to it.
TEST_F(SnapshotTest, StructContainingItselfComesBackContainingItself) {
    CInstance* instance = Managed();
    ZVObjectBase* loop = Struct();
    Set(loop, VarA(), StructValue(loop));
    Set(instance, VarB(), StructValue(loop));
    std::vector<uint8_t> record = Record(instance, {instance});
    Bytes entries(record, kVariablesAt);
    ASSERT_EQ(entries.I32(), 1);
    // Skips slot id, kind, the present field and the object kind, to reach the meeting marker. The
    // skip for the inner entry below is 4 bytes shorter because its slot id has been read already.
    entries.Skip(4 + 4 + 4 + 4);
    EXPECT_EQ(entries.U8(), REFERENCE_NEW);
    const int32_t refId = entries.I32();
    ASSERT_EQ(entries.I32(), 1);  // the struct's one variable
    EXPECT_EQ(entries.I32(), VarA());
    entries.Skip(4 + 4 + 4);
    EXPECT_EQ(entries.U8(), REFERENCE_SEEN);
    EXPECT_EQ(entries.I32(), refId);

    CInstance* back = ReadBack(record);
    ZVObjectBase* restored = Get(back, VarB())->pObj;
    ASSERT_NE(restored, nullptr);
    // The inner reference resolves to the restored struct itself, neither to the original nor to a
    // second copy.
    EXPECT_EQ(Get(restored, VarA())->pObj, restored);
}

// Ascending order makes the bytes independent of the order in which the variables were first set;
// here C is set before A on purpose. A slot that was declared without receiving a value is left
// out of the count as well as the entries, hence three and not four.
TEST_F(SnapshotTest, VariablesInAscendingSlotIdWithoutUnsetOnes) {
    CInstance* instance = Managed();
    Set(instance, VarC(), Number(3));
    Set(instance, VarA(), Number(1));
    instance->InternalGetZVVar(VarB());  // declared, never given a value
    Set(instance, VarItems(), Text("four"));
    std::vector<uint8_t> record = Record(instance, {instance});
    Bytes entries(record, kVariablesAt);
    ASSERT_EQ(entries.I32(), 3);
    std::vector<int32_t> slots;
    for (int i = 0; i < 3; ++i) {
        slots.push_back(entries.I32());
        const uint32_t kind = entries.U32();
        // The value has to be consumed by its kind, 8 bytes for a number and a terminated text for
        // a string, or the next slot id would be read from the middle of it.
        if (kind == VALUE_NUMBER) entries.F64();
        if (kind == VALUE_STRING) {
            EXPECT_EQ(entries.Text(), "four");
        }
    }
    // This checks the order by itself; the exact list after it also relies on the fixture's ids
    // rising from VarA through VarC to VarItems.
    EXPECT_TRUE(std::is_sorted(slots.begin(), slots.end()));
    EXPECT_EQ(slots, (std::vector<int32_t>{VarA(), VarC(), VarItems()}));
}

// An id is written as the instance's place in the list being saved, so the reader can supply
// another list of ids and have the references follow. An instance outside the list has no place to
// write, and its reference is lost on purpose.
TEST_F(SnapshotTest, InstanceReferencesAsListPositions) {
    CInstance* first = Managed();
    CInstance* second = Managed();
    CInstance* outside = Place("oPlain");
    Set(first, VarA(), Reference(second->i_id));
    Set(first, VarB(), Reference(outside->i_id));
    std::vector<uint8_t> record = Record(first, {first, second});
    Bytes entries(record, kVariablesAt);
    ASSERT_EQ(entries.I32(), 2);
    EXPECT_EQ(entries.I32(), VarA());
    EXPECT_EQ(entries.U32(), VALUE_REF);
    EXPECT_EQ(entries.I32(), 1);  // its position in the list
    EXPECT_EQ(entries.I32(), VarB());
    // The marker stands where the kind would be and nothing follows it, so this entry is just 8
    // bytes long. A reader that expected a position after it would run off the end of the record.
    EXPECT_EQ(entries.I32(), kUnmappedInstanceReference);  // the whole value: undefined
    EXPECT_EQ(entries.At(), record.size());

    // Read back, positions become the ids of the list given; the outsider stays undefined.
    CInstance* back = ReadBack(record, {400001, 400002});
    EXPECT_EQ(Get(back, VarA())->Kind(), VALUE_REF);
    // Position 1 in {400001, 400002} picks 400002 for the lower 32 bits; the upper 32 bits are the
    // fixed word 0x7FF80000 that a reference value carries.
    EXPECT_EQ(Get(back, VarA())->val64, (static_cast<int64_t>(0x7FF80000) << 32) | 400002);
    EXPECT_EQ(Get(back, VarB())->Kind(), VALUE_UNDEFINED);

    // Without a list (single-value mode) the id itself is written.
    SnapshotWriter raw;
    // The outsider that became undefined above keeps its id here, because the value is not tied to
    // any list.
    InstanceSerializingContext unmapped({});
    RValue reference = Reference(outside->i_id);
    unmapped.SerializeRValue(raw, nullptr, reference, 0);
    std::vector<uint8_t> bytes(raw.Data(), raw.Data() + raw.Position());
    Bytes value(bytes);
    EXPECT_EQ(value.U32(), VALUE_REF);
    EXPECT_EQ(value.I32(), outside->i_id);
}

// The instance being saved is not written as a copy of itself inside its own struct. The id -1
// marks it as the owner, so the reader puts in whichever instance it is filling, which need not be
// the one that was saved.
TEST_F(SnapshotTest, OwnerHeldInAStructIsInstanceKindWithIdMinusOne) {
    CInstance* instance = Managed();
    ZVObjectBase* holder = Struct();
    Set(holder, VarA(), StructValue(instance));
    Set(instance, VarHolder(), StructValue(holder));
    std::vector<uint8_t> record = Record(instance, {instance});
    // Past the count, the outer entry has slot id, kind, present field, object kind, the one-byte
    // marker, RefID and the struct's count: 29 bytes with the first count included, so reading
    // starts at 227, on the slot id inside the holder.
    Bytes entries(record, kVariablesAt + 4 + 4 + 4 + 4 + 4 + 1 + 4 + 4);
    EXPECT_EQ(entries.I32(), VarA());
    EXPECT_EQ(entries.U32(), VALUE_STRUCT);
    EXPECT_EQ(entries.I32(), 0);
    EXPECT_EQ(entries.I32(), OBJECT_KIND_INSTANCE);
    EXPECT_EQ(entries.I32(), -1);
    EXPECT_EQ(entries.I32(), instance->i_objectindex);

    CInstance* back = ReadBack(record);
    // The reference leads to the new instance, although the record was made from another one.
    EXPECT_EQ(Get(Get(back, VarHolder())->pObj, VarA())->pObj, back);
}

// A string or array value may have a null pointer behind its kind. The writer must put down
// something the reader can take instead of following the pointer: a one-character text in the
// first case, a null marker with a zero in the second.
TEST_F(SnapshotTest, ValuesWithoutAHolderAndMissingArrays) {
    CInstance* instance = Managed();
    RValue noText{};
    noText.kind = VALUE_STRING;  // no holder
    // The value goes straight into the cell, with no setter in between that would have to deal
    // with the missing holder.
    instance->InternalGetZVVar(VarA())[0] = noText;
    RValue noArray{};
    noArray.kind = VALUE_ARRAY;
    instance->InternalGetZVVar(VarB())[0] = noArray;
    std::vector<uint8_t> record = Record(instance, {instance});
    Bytes entries(record, kVariablesAt);
    ASSERT_EQ(entries.I32(), 2);
    entries.Skip(8);
    EXPECT_EQ(entries.U8(), 0x04);
    EXPECT_EQ(entries.U8(), 0);
    entries.Skip(8);
    EXPECT_EQ(entries.U8(), REFERENCE_NULL_ARRAY);
    EXPECT_EQ(entries.I32(), 0);

    // They come back as the text 0x04 and an empty array.
    CInstance* back = ReadBack(record);
    EXPECT_STREQ(RefString_Text(Get(back, VarA())->pRefString), "\x04");
    ASSERT_NE(Get(back, VarB())->pRefArray, nullptr);
    EXPECT_EQ(Get(back, VarB())->pRefArray->length, 0);
    // The cells are emptied by hand so that no string or array without a holder is still in the
    // instance when the fixture is torn down.
    RValue_SetUndefined(instance->InternalGetZVVar(VarA()));
    RValue_SetUndefined(instance->InternalGetZVVar(VarB()));
}

// A kind without a written form stops the save with a script error that names it. Leaving the
// variable out silently would give a state that differs from the game it was taken from.
TEST_F(SnapshotTest, ValueKindsThatCannotBeWritten) {
    CInstance* instance = Managed();
    RValue vector{};
    vector.kind = VALUE_VEC3;
    instance->InternalGetZVVar(VarA())[0] = vector;
    EXPECT_EQ(CaptureScriptError([&] { Record(instance, {instance}); }),
              "Can't serialize RValue with kind=4 (vec3).");
    RValue_SetUndefined(instance->InternalGetZVVar(VarA()));
}

// Three bindings are covered: to the instance itself, to a struct it holds, and to a struct that
// holds the method. Each bound self must come back as the restored counterpart; one still pointing
// at the original would make the restored method act on the wrong object.
TEST_F(SnapshotTest, MethodComesBackBoundToItsHolder) {
    CInstance* instance = Managed();
    Set(instance, VarA(), Method(instance));
    ZVObjectBase* holder = Struct();
    Set(holder, VarB(), Method(holder));
    Set(instance, VarHolder(), StructValue(holder));
    // A method whose bound self is a struct holding that same method keeps its cycle.
    ZVObjectBase* around = Struct();
    // The struct holds the method and the method's bound self is the struct, so neither can be
    // finished before the other is known.
    RValue cyclic = Method(around);
    Set(around, VarC(), cyclic);
    Set(instance, VarItems(), StructValue(around));
    std::vector<uint8_t> record = Record(instance, {instance});

    CInstance* back = ReadBack(record);
    const RValue* method = Get(back, VarA());
    ASSERT_EQ(method->Kind(), VALUE_STRUCT);
    ASSERT_EQ(method->pObj->m_kind, OBJECT_KIND_SCRIPTREF);
    EXPECT_EQ(static_cast<CScriptRef*>(method->pObj)->m_boundThis.pObj, back);
    // The binding is replaced while the script the method runs stays the same.
    EXPECT_EQ(MethodGetIndex(*method), MethodGetIndex(*Get(instance, VarA())));
    ZVObjectBase* restoredHolder = Get(back, VarHolder())->pObj;
    EXPECT_EQ(static_cast<CScriptRef*>(Get(restoredHolder, VarB())->pObj)->m_boundThis.pObj, restoredHolder);
    ZVObjectBase* restoredAround = Get(back, VarItems())->pObj;
    auto* inner = static_cast<CScriptRef*>(Get(restoredAround, VarC())->pObj);
    EXPECT_EQ(inner->m_boundThis.pObj, restoredAround);
}

TEST_F(SnapshotTest, ArraysSharedAndNestedComeBackShared) {
    CInstance* instance = Managed();
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    array->SetLength(3);
    array->m_Array[0] = Number(1);
    ZVSetString(&(array->m_Array[1] = RValue{{0}, 0, VALUE_UNDEFINED}), "two");
    RValue arrayValue{};
    arrayValue.pRefArray = array;
    arrayValue.kind = VALUE_ARRAY;
    instance->SetVar(VarA(), arrayValue);
    instance->SetVar(VarB(), arrayValue);
    // Each SetVar took a reference for its cell, so the local one is given up here and the array
    // lives on through the two cells.
    FREE_RValue(&arrayValue);
    CInstance* back = ReadBack(Record(instance, {instance}));
    RefDynamicArrayOfRValue* a = Get(back, VarA())->pRefArray;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, Get(back, VarB())->pRefArray);
    ASSERT_EQ(a->length, 3);
    EXPECT_EQ(a->m_Array[0].val, 1.0);
    EXPECT_STREQ(RefString_Text(a->m_Array[1].pRefString), "two");
    EXPECT_EQ(a->m_Array[2].val, 0.0);
    // A higher count would mean that the reader kept a reference after it was done, and the array
    // would never be freed; a lower one would free it while a cell still held it.
    EXPECT_EQ(a->m_refCount, 2);  // one reference per cell that holds it
}

TEST_F(SnapshotTest, PositionOutsideTheIdListIsAnError) {
    // The two nearest misses for a list of three: one past the last position, and one below the
    // first. Negative positions need the check too, since they would index in front of the list.
    for (int32_t position : {3, -1}) {
        SCOPED_TRACE(position);
        // The kind fits in its first byte; the position is then split low byte first, so 3 becomes
        // 03 00 00 00 and -1 becomes four bytes of FF.
        const std::vector<uint8_t> bytes = {VALUE_REF,
                                            0,
                                            0,
                                            0,
                                            static_cast<uint8_t>(position),
                                            static_cast<uint8_t>(position >> 8),
                                            static_cast<uint8_t>(position >> 16),
                                            static_cast<uint8_t>(position >> 24)};
        InstanceDeserializingContext context({400001, 400002, 400003});
        SnapshotReader in(bytes.data(), bytes.size());
        RValue cell{};
        cell.kind = VALUE_UNDEFINED;
        EXPECT_EQ(CaptureScriptError([&] { context.DeserializeRValue(in, nullptr, nullptr, &cell, 0); }),
                  "Instance mapping is enabled but we tried to deserialise an out of range index. " +
                      std::to_string(position) + " is not in [0, 3].");
    }
    // Within the list, a position becomes the id at that place.
    const std::vector<uint8_t> bytes = {VALUE_REF, 0, 0, 0, 2, 0, 0, 0};
    InstanceDeserializingContext context({400001, 400002, 400003});
    SnapshotReader in(bytes.data(), bytes.size());
    RValue cell{};
    ASSERT_TRUE(context.DeserializeRValue(in, nullptr, nullptr, &cell, 0));
    // Position 2 is the last valid one and gives the third id, 400003.
    EXPECT_EQ(static_cast<uint64_t>(cell.val64), (static_cast<uint64_t>(0x7FF80000) << 32) | 400003u);
}

// A state is read here into an instance that is already in use. Two things must survive that: the
// bits that say where the engine holds it, and variables the record does not mention.
TEST_F(SnapshotTest, RestoringKeepsWhereTheEngineHoldsTheInstanceAndUnsavedVariables) {
    CInstance* instance = Managed();
    Set(instance, VarA(), Text("saved"));
    std::vector<uint8_t> record = Record(instance, {instance});
    CInstance* target = Managed();
    // The bit is set on the target alone, after the record was made from another instance, so it
    // can still be there afterwards only if the reader kept the target's own bit.
    target->m_Instflags |= INSTANCE_ON_LAYER;
    Set(target, VarA(), Text("replaced"));
    Set(target, VarB(), Number(9));  // gained since the snapshot
    SnapshotReader in(record.data(), record.size());
    InstanceDeserializingContext context;
    ASSERT_TRUE(context.DeserializeInstance(in, target, false));
    EXPECT_NE(target->m_Instflags & INSTANCE_ON_LAYER, 0u);
    EXPECT_STREQ(RefString_Text(Get(target, VarA())->pRefString), "saved");
    // A variable missing from the record stays on an instance. The structs it holds behave
    // differently: when they are filled again, variables gained since the save are dropped.
    EXPECT_EQ(Get(target, VarB())->val, 9.0);
}

// Cut or lying records are refused with an error, never read past their end.
TEST_F(SnapshotTest, CutAndLyingRecordsAreRefused) {
    CInstance* instance = Managed();
    Set(instance, VarA(), StructValue(Struct()));
    const std::vector<uint8_t> record = Record(instance, {instance});
    // The lengths cut at different depths: no data at all, inside the fixed fields, in the middle
    // of the variable count (200), and one byte short of the end, which falls inside the held
    // struct's own count.
    for (size_t length : {size_t{0}, size_t{10}, kVariablesAt + 2, record.size() - 1}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> cut(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length));
        SnapshotReader in(cut.data(), cut.size());
        InstanceDeserializingContext context;
        // The error text depends on where the cut falls, so it is enough that there is one. Each
        // attempt fills its own new instance, so a half-read one is not used again.
        EXPECT_NE(CaptureScriptError([&] { context.DeserializeInstance(in, Managed(), false); }),
                  "<no error>");
    }
    std::vector<uint8_t> lying = record;
    // The count was 1, stored as 01 00 00 00. With both bytes changed it reads FF 00 00 7F, that
    // is 0x7F0000FF = 2130706687. This is still positive, so a test for negative counts would let
    // it through; it has to be compared with the bytes that remain.
    lying[kVariablesAt] = 0xFF;  // a count far beyond the bytes
    lying[kVariablesAt + 3] = 0x7F;
    SnapshotReader in(lying.data(), lying.size());
    InstanceDeserializingContext context;
    EXPECT_EQ(CaptureScriptError([&] { context.DeserializeInstance(in, Managed(), false); }),
              "Variable count 2130706687 does not fit the data (malformed input?).");
}

}  // namespace

namespace {

// Encodes values field by field for the reader tests.
class Encoder {
public:
    // The calls return the encoder so that a value can be written as one chain. The bytes are
    // copied as they lie in memory, which matches the format on a little-endian machine.
    Encoder& I32(int32_t value) { return Raw(&value, 4); }
    Encoder& U8(uint8_t value) { return Raw(&value, 1); }
    Encoder& F64(double value) { return Raw(&value, 8); }
    // The terminator is part of the text's written form, hence the + 1. A case that wants it
    // missing goes through Raw.
    Encoder& Text(const char* text) { return Raw(text, strlen(text) + 1); }
    Encoder& Raw(const void* bytes, size_t length) {
        const auto* at = static_cast<const uint8_t*>(bytes);
        m_bytes.insert(m_bytes.end(), at, at + length);
        return *this;
    }
    // A struct met first, with `variables` entries to follow.
    Encoder& Struct(int32_t refId, int32_t variables) {
        // No slot id comes first, because a preference is a single value and not an instance's
        // variable. The count is written as given and compared with nothing, which lets a case
        // announce more variables than it supplies.
        return I32(VALUE_STRUCT).I32(0).I32(OBJECT_KIND_STRUCT).U8(REFERENCE_NEW).I32(refId).I32(variables);
    }
    // Returns a reference into the encoder, so with a temporary encoder the bytes must be copied
    // within the same expression, as the Case initializers do.
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

// Preferences come from other machines: the reader takes only what the bytes hold, as values a
// preference can be, and anything else makes the preference undefined.
TEST_F(SnapshotTest, PlayerPreferencesFromAnotherMachineAreCheckedAgainstTheirBytes) {
    ZVObjectBase* sent = Struct();
    Set(sent, VarA(), Text("red"));
    RValue items{};
    items.pRefArray = ARRAY_RefAlloc();
    items.pRefArray->SetLength(2);
    items.kind = VALUE_ARRAY;
    Set(sent, VarItems(), items);
    // The round trip of a valid preference comes first, to show that the refusals below are due to
    // their bytes and not to a reader that takes nothing.
    const PlayerPref encoded(StructValue(sent));
    ASSERT_TRUE(encoded.set);
    RValue back{};
    encoded.ToRValue(back);
    ASSERT_EQ(back.Kind(), VALUE_STRUCT);
    EXPECT_STREQ(RefString_Text(Get(back.pObj, VarA())->pRefString), "red");
    EXPECT_EQ(Get(back.pObj, VarItems())->pRefArray->length, 2);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const double pointer = 0;
    // Each case breaks one rule. Where a struct is seen again as an array, RefID 0 is known but
    // belongs to a struct, so the kind must be checked along with the id, or the struct would be
    // used as an array. The owner case fails because a preference is read without an instance that
    // the marker could stand for.
    const Case refused[] = {
        {"nothing", {}},
        {"a method", Encoder()
                         .I32(VALUE_STRUCT)
                         .I32(0)
                         .I32(OBJECT_KIND_SCRIPTREF)
                         .U8(REFERENCE_NEW)
                         .I32(0)
                         .I32(100000)
                         .I32(0)
                         .I32(0)
                         .Bytes()},
        {"a variable the game does not have",
         Encoder().Struct(0, 1).I32(VARIABLE_ID_BASE + 99999).I32(VALUE_NUMBER).F64(1).Bytes()},
        {"a count beyond the bytes", Encoder().Struct(0, 0x7FFFFFFF).Bytes()},
        {"an array longer than the bytes",
         Encoder().I32(VALUE_ARRAY).U8(REFERENCE_NEW).I32(0).I32(1000).I32(VALUE_NUMBER).Bytes()},
        {"a text without its end", Encoder().I32(VALUE_STRING).Raw("red", 3).Bytes()},
        {"flag bits on a kind", Encoder().I32(0x01000000 | VALUE_NUMBER).F64(2).Bytes()},
        {"an unknown kind", Encoder().I32(VALUE_VEC3).Bytes()},
        {"a reference to an object never met",
         Encoder().I32(VALUE_STRUCT).I32(0).I32(OBJECT_KIND_STRUCT).U8(REFERENCE_SEEN).I32(5).Bytes()},
        {"a struct seen again where an array belongs",
         Encoder().Struct(0, 1).I32(VarA()).I32(VALUE_ARRAY).U8(REFERENCE_SEEN).I32(0).Bytes()},
        {"an owner without an owner",
         Encoder().I32(VALUE_STRUCT).I32(0).I32(OBJECT_KIND_STRUCT).U8(REFERENCE_OWNER).Bytes()},
        {"a pointer", Encoder().I32(VALUE_PTR).Raw(&pointer, 8).Bytes()},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        ConsoleCapture quiet;
        // A zeroed value has the kind number, so the undefined found below was put there by
        // ToRValue and is not left over from the start.
        RValue value{};
        PlayerPref(c.bytes.data(), static_cast<int32_t>(c.bytes.size())).ToRValue(value);
        EXPECT_EQ(value.Kind(), VALUE_UNDEFINED);
        // The second read shows how a bad preference differs from a bad instance record: it raises
        // no script error, so data sent by another player cannot stop this player's game.
        EXPECT_EQ(CaptureScriptError([&] {
                      PlayerPref(c.bytes.data(), static_cast<int32_t>(c.bytes.size())).ToRValue(value);
                  }),
                  "<no error>");
    }
    // Preferences larger than a player's may be are not taken at all.
    std::vector<uint8_t> large(kMaxPlayerPrefs + 1, 0);
    ConsoleCapture quiet;
    // The buffer is one byte over the limit, and the refusal shows in `set` right after
    // construction, before any attempt to decode.
    EXPECT_FALSE(PlayerPref(large.data(), static_cast<int32_t>(large.size())).set);
}

}  // namespace

namespace {

// The value returned carries the array's first reference. A caller that stores it with SetVar
// still has to release its own with FREE_RValue, as the test below does.
RValue ArrayOf(std::initializer_list<double> numbers) {
    RValue value{};
    value.pRefArray = ARRAY_RefAlloc();
    value.pRefArray->SetLength(static_cast<int32_t>(numbers.size()));
    int32_t i = 0;
    for (double number : numbers) value.pRefArray->m_Array[i++].val = number;
    value.kind = VALUE_ARRAY;
    return value;
}

// Reading a state into the instances it came from fills the structs and arrays they hold again:
// the same objects, with the saved values and nothing else.
TEST_F(SnapshotTest, StructsAndArraysAreFilledAgainInPlace) {
    CInstance* instance = Managed();
    ZVObjectBase* held = Struct();
    Set(held, VarA(), Number(1));
    Set(instance, VarA(), StructValue(held));
    RValue list = ArrayOf({1, 2, 3});
    RefDynamicArrayOfRValue* array = list.pRefArray;
    instance->SetVar(VarB(), list);
    FREE_RValue(&list);
    // With the local reference released, the variable is the one holder. The same count is
    // expected after the read, so filling the array again may neither add a reference nor lose
    // one.
    ASSERT_EQ(array->m_refCount, 1);
    const std::vector<uint8_t> record = Record(instance, {instance});

    // Three kinds of change are made after the save: a value replaced, a variable gained and an
    // array element overwritten. All must be undone while the addresses of the struct and the
    // array stay the same.
    Set(held, VarA(), Number(5));
    Set(held, VarB(), Text("gained"));
    array->m_Array[0].val = 7;
    SnapshotReader in(record.data(), record.size());
    InstanceDeserializingContext context;
    ASSERT_TRUE(context.DeserializeInstance(in, instance, false));
    EXPECT_EQ(Get(instance, VarA())->pObj, held);
    EXPECT_EQ(Get(held, VarA())->val, 1.0);
    EXPECT_EQ(Get(held, VarB()), nullptr);
    EXPECT_EQ(Get(instance, VarB())->pRefArray, array);
    EXPECT_EQ(array->length, 3);
    EXPECT_EQ(array->m_Array[0].val, 1.0);
    EXPECT_EQ(array->m_refCount, 1);
}

// What the cells held now decides nothing about the sharing read back: two structs saved apart
// come back apart though both variables hold one of them now.
TEST_F(SnapshotTest, ObjectsHeldTwiceNowComeBackAsSaved) {
    CInstance* instance = Managed();
    ZVObjectBase* first = Struct();
    ZVObjectBase* second = Struct();
    Set(first, VarA(), Number(1));
    Set(second, VarA(), Number(2));
    Set(instance, VarA(), StructValue(first));
    Set(instance, VarB(), StructValue(second));
    const std::vector<uint8_t> record = Record(instance, {instance});
    // Now both variables lead to the first struct. A reader that simply refilled what each cell
    // holds would write 1 into it through VarA and then 2 through VarB, leaving one struct with 2
    // in both places. An object may therefore be reused for one saved struct at most.
    Set(instance, VarB(), StructValue(first));
    SnapshotReader in(record.data(), record.size());
    InstanceDeserializingContext context;
    ASSERT_TRUE(context.DeserializeInstance(in, instance, false));
    ZVObjectBase* a = Get(instance, VarA())->pObj;
    ZVObjectBase* b = Get(instance, VarB())->pObj;
    EXPECT_NE(a, b);
    EXPECT_EQ(Get(a, VarA())->val, 1.0);
    EXPECT_EQ(Get(b, VarA())->val, 2.0);
}

}  // namespace

namespace {

// A registered curve of two channels, the second with two points.
CAnimCurve* MakeCurve() {
    CAnimCurve* curve = g_AnimCurveManager.GetNewCurve();
    curve->m_pName = ZVStrDup("fade");
    // The first channel is left without points, so a record of this curve also covers an empty
    // channel.
    for (const char* channelName : {"alpha", "scale"}) {
        auto* channel = new CAnimCurveChannel();
        channel->m_pName = ZVStrDup(channelName);
        curve->m_channels.push_back(channel);
    }
    CAnimCurveChannel* scale = curve->m_channels[1];
    scale->m_type = ANIMCURVE_BEZIER;
    scale->m_iterations = 8;
    // Gives the points (0, 0) and (1, 2), so the second point's value can be told from its x when
    // it is read back.
    for (float x : {0.0f, 1.0f}) {
        auto* point = new CCurvePoint();
        point->m_x = x;
        point->m_value = 2 * x;
        point->m_outHandleY = 0.25f;
        scale->m_points.push_back(point);
    }
    return curve;
}

// A curve travels under the struct kind; what tells it from an ordinary struct is the object kind,
// both in memory and in the record.
RValue CurveValue(CAnimCurve* curve) {
    RValue value{};
    value.pObj = curve;
    value.kind = VALUE_STRUCT;
    return value;
}

TEST_F(SnapshotTest, AnimationCurvesComeBackAsNewCurves) {
    CInstance* instance = Managed();
    CAnimCurve* curve = MakeCurve();
    instance->SetVar(VarC(), CurveValue(curve));
    const std::vector<uint8_t> record = Record(instance, {instance});
    Bytes entries(record, kVariablesAt);
    ASSERT_EQ(entries.I32(), 1);
    // Slot id, kind and present field are passed over here, and the meeting marker and RefID after
    // the object kind, which leaves the reader at the curve's name.
    entries.Skip(4 + 4 + 4);
    EXPECT_EQ(entries.I32(), OBJECT_KIND_ANIMCURVE);
    entries.Skip(1 + 4);
    EXPECT_EQ(entries.Text(), "fade");
    EXPECT_EQ(entries.I32(), 2);  // channels
    EXPECT_EQ(entries.I32(), 0);  // made at run time
    EXPECT_EQ(entries.Text(), "alpha");

    CInstance* back = ReadBack(record);
    ASSERT_EQ(Get(back, VarC())->Kind(), VALUE_STRUCT);
    auto* restored = static_cast<CAnimCurve*>(Get(back, VarC())->pObj);
    ASSERT_EQ(restored->m_kind, OBJECT_KIND_ANIMCURVE);
    EXPECT_NE(restored, curve);
    // The restored curve has an id of its own, so it stands beside the original and does not
    // replace it.
    EXPECT_NE(restored->m_id, curve->m_id);
    EXPECT_STREQ(restored->m_pName, "fade");
    ASSERT_EQ(restored->m_channels.size(), 2u);
    const CAnimCurveChannel* scale = restored->m_channels[1];
    EXPECT_STREQ(scale->m_pName, "scale");
    EXPECT_EQ(scale->m_type, ANIMCURVE_BEZIER);
    EXPECT_EQ(scale->m_iterations, 8);
    ASSERT_EQ(scale->m_points.size(), 2u);
    EXPECT_EQ(scale->m_points[1]->m_value, 2.0f);
    EXPECT_EQ(scale->m_points[1]->m_outHandleY, 0.25f);

    // Cut inside the curve's names, channels or points: refused, never read past the end.
    for (size_t length = kVariablesAt + 4; length < record.size(); length += 5) {
        // The cuts begin right after the variable count and move on by 5 bytes. As 5 is not a
        // multiple of the 4-byte field width, they fall at changing places within the fields
        // instead of on the same boundary each time.
        SCOPED_TRACE(length);
        std::vector<uint8_t> cut(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length));
        SnapshotReader in(cut.data(), cut.size());
        InstanceDeserializingContext context;
        EXPECT_NE(CaptureScriptError([&] { context.DeserializeInstance(in, Managed(), false); }),
                  "<no error>");
    }
}

}  // namespace
