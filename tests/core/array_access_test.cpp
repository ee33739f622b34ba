/*
 * Checks reading and writing through values by index: arrays that grow, are shared or are copied,
 * and property values that run a getter or setter instead. Writes go through SET_RValue or through
 * the cell pointer from ARRAY_LVAL_RValue, and most rules are tried on both. Whether a write
 * copies the array depends on its reference count and on its m_Owner against
 * g_ScriptArray.currentArrayOwner, so the tests set owners by hand and then compare record
 * addresses and counts. An index outside the array leaves its details in g_ArrayAccess, which the
 * tests read after the call.
 */
#include "runner/core/array_access.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runner/core/context_stack.h"
#include "runner/core/gc_generations.h"
#include "runner/core/script_array.h"
#include "runner/core/zv_rvalue.h"
#include "tests/support/object_runtime.h"
#include "tests/support/scoped_value.h"
#include "tests/support/test_values.h"

namespace {

using test_values::NewStruct;
using test_values::Str;
using test_values::StructOf;
using test_values::TextOf;

// Helpers to build array values by hand, with a chosen owner, and to read their numbers back.
class ArrayAccessTest : public ObjectRuntimeTest {
protected:
    // An array value of numbers, owned by `owner`.
    static ZVRValue NumbersOf(const std::vector<double>& numbers, int64_t owner) {
        ZVRValue value;
        RefDynamicArrayOfRValue* array = NewArrayIn(&value);
        array->SetLength(static_cast<int32_t>(numbers.size()));
        // Only val is written; the kind of each element is the one SetLength gave it.
        for (size_t i = 0; i < numbers.size(); ++i) array->m_Array[i].val = numbers[i];
        array->m_Owner = owner;
        return value;
    }

    // Puts a new, empty array into a value. The old payload is overwritten without being released,
    // so the value must not hold a string, array or object. The value takes over the one reference
    // the new array starts with.
    static RefDynamicArrayOfRValue* NewArrayIn(RValue* value) {
        value->pRefArray = ARRAY_RefAlloc();
        value->flags = 0;
        value->kind = VALUE_ARRAY;
        return value->pRefArray;
    }

    // The numbers of an array, or an empty list for a value that holds none. It reads val whatever
    // the kind of the element, so it says something only about arrays of numbers.
    static std::vector<double> Elements(const RValue& value) {
        std::vector<double> numbers;
        if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr) return numbers;
        for (int32_t i = 0; i < value.pRefArray->length; ++i)
            numbers.push_back(value.pRefArray->m_Array[i].val);
        return numbers;
    }
};

TEST_F(ArrayAccessTest, WritingPastTheEndGrowsWithZeros) {
    ZVRValue value;
    NewArrayIn(&value);
    ZVRValue seven(7);
    // Writing index 5 of an empty array makes its length 6, with the five skipped elements at 0.
    SET_RValue(&value, &seven, nullptr, 5);
    EXPECT_EQ(Elements(value), (std::vector<double>{0, 0, 0, 0, 0, 7}));
    // The filled elements are real numbers, not undefined cells that happen to hold 0.
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(value.pRefArray->m_Array[i].kind, VALUE_NUMBER);

    *ARRAY_LVAL_RValue(&value, 7) = ZVRValue(9);
    EXPECT_EQ(Elements(value), (std::vector<double>{0, 0, 0, 0, 0, 7, 0, 9}));
}

TEST_F(ArrayAccessTest, WritingAnElementOfANonArrayMakesAnArray) {
    struct Case {
        const char* name;
        ZVRValue start;
    };
    const Case cases[] = {{"number", ZVRValue(3)}, {"string", Str("text")}, {"undefined", ZVRValue()}};
    for (const Case& c : cases) {
        // Each write works on its own copy of the start value, so the second write also meets a
        // non-array and not the result of the first.
        ZVRValue value = c.start;
        ZVRValue one(1);
        SET_RValue(&value, &one, nullptr, 2);
        EXPECT_EQ(Elements(value), (std::vector<double>{0, 0, 1})) << c.name;
        EXPECT_EQ(value.pRefArray->m_refCount, 1) << c.name;

        ZVRValue viaLval = c.start;
        *ARRAY_LVAL_RValue(&viaLval, 1) = ZVRValue(4);
        EXPECT_EQ(Elements(viaLval), (std::vector<double>{0, 4})) << c.name;
    }
    ZVRValue self(5);
    // Target and source are the same value, so the 5 has to be read before the target is turned
    // into an array.
    SET_RValue(&self, &self, nullptr, 0);
    EXPECT_EQ(Elements(self), (std::vector<double>{5})) << "a value written into itself keeps what it was";
}

// Two instances' variables share an array; the second owner's write copies it.
TEST_F(ArrayAccessTest, WriteFromAnotherOwnerCopiesTheSharedArray) {
    ZVObjectBase* first = NewStruct();
    ZVObjectBase* second = NewStruct();
    int id = VarId("items");
    g_ScriptArray.currentArrayOwner = 1;
    first->SetVar(id, NumbersOf({1, 2, 3}, 1));
    // The second variable takes another reference to the same array, which brings its count to 2.
    second->SetVar(id, *first->InternalGetZVVarRef(id));
    RValue* firstCell = first->InternalGetZVVarRef(id);
    RValue* secondCell = second->InternalGetZVVarRefL(id);
    // A plain pointer that holds no reference. The array stays alive through the first variable,
    // which keeps it for the whole test.
    RefDynamicArrayOfRValue* shared = firstCell->pRefArray;
    ASSERT_EQ(secondCell->pRefArray, shared);
    EXPECT_EQ(shared->m_refCount, 2);

    struct Write {
        const char* how;
        void (*write)(ZVObjectBase* holder, RValue* cell);
    };
    const Write writes[] = {
        {"SET_RValue",
         [](ZVObjectBase* holder, RValue* cell) {
             ZVContextScope scope(holder);
             ZVRValue value(20);
             SET_RValue(cell, &value, holder, 1);
         }},
        {"ARRAY_LVAL_RValue",
         [](ZVObjectBase* holder, RValue* cell) {
             ZVContextScope scope(holder);
             *ARRAY_LVAL_RValue(cell, 1) = ZVRValue(20);
         }},
    };
    for (const Write& w : writes) {
        // Drops the private copy made in the round before and shares the first array again, so
        // both ways of writing start from a count of 2.
        COPY_RValue(secondCell, firstCell);  // sharing again
        ASSERT_EQ(shared->m_refCount, 2);
        // The array belongs to owner 1. With 2 as the current owner and a count of 2, the write
        // below has to copy.
        g_ScriptArray.currentArrayOwner = 2;
        w.write(second, secondCell);
        EXPECT_NE(secondCell->pRefArray, shared) << w.how;
        EXPECT_EQ(Elements(*secondCell), (std::vector<double>{1, 20, 3})) << w.how;
        EXPECT_EQ(Elements(*firstCell), (std::vector<double>{1, 2, 3}))
            << w.how << ": the first owner's array";
        // The copy gave back the second variable's reference, so the count falls from 2 to 1, and
        // the new array starts with a count of 1 of its own.
        EXPECT_EQ(shared->m_refCount, 1) << w.how;
        EXPECT_EQ(secondCell->pRefArray->m_refCount, 1) << w.how;
        EXPECT_EQ(secondCell->pRefArray->m_Owner, 2) << w.how;
        g_ScriptArray.currentArrayOwner = 1;
    }
}

TEST_F(ArrayAccessTest, WithCopyOnWriteOffTheSharedArrayChanges) {
    g_ScriptArray.copyOnWriteEnabled = false;
    ZVRValue a = NumbersOf({1, 2}, 1);
    // Two holders and a different current owner, the same conditions that force a copy in the test
    // above. With the option off, both writes go into the shared array and a sees them.
    ZVRValue b = a;
    g_ScriptArray.currentArrayOwner = 2;
    ZVRValue value(5);
    SET_RValue(&b, &value, nullptr, 0);
    *ARRAY_LVAL_RValue(&b, 1) = ZVRValue(6);
    EXPECT_EQ(a.pRefArray, b.pRefArray);
    EXPECT_EQ(Elements(a), (std::vector<double>{5, 6}));
}

TEST_F(ArrayAccessTest, OnlyElsewhereReferencedArraysAreCopiedByStores) {
    ZVRValue alone = NumbersOf({1}, 1);
    // Keeps the address of the array so that a copy shows as a different address.
    RefDynamicArrayOfRValue* record = alone.pRefArray;
    g_ScriptArray.currentArrayOwner = 2;
    *ARRAY_LVAL_RValue(&alone, 0) = ZVRValue(2);
    EXPECT_EQ(alone.pRefArray, record) << "count 1: written in place";

    // A read for writing copies whenever the owner differs.
    ZVRValue pointer;
    // The two trailing flags ask for a pointer to write through. The array is copied first
    // although alone is its only holder, and the result points at the element of the copy, not of
    // the old array.
    ASSERT_TRUE(GET_RValue(&pointer, &alone, nullptr, 0, true, true));
    EXPECT_NE(alone.pRefArray, record);
    EXPECT_EQ(pointer.Kind(), VALUE_PTR);
    EXPECT_EQ(pointer.ptr, &alone.pRefArray->m_Array[0]);
    EXPECT_EQ(g_ArrayAccess.arraySetContainer, alone.pRefArray);
}

TEST_F(ArrayAccessTest, ReadPastTheEndRecordsTheRange) {
    ZVRValue array = NumbersOf({1, 2, 3}, 1);
    // The result starts as a string to show that a failed read replaces it with the number 0 and
    // does not leave the old value.
    ZVRValue result = Str("replaced");
    // The array has length 3, so 3 is the first index past the end. The index asked for and the
    // length are both recorded.
    EXPECT_FALSE(GET_RValue(&result, &array, nullptr, 3));
    EXPECT_EQ(result.Kind(), VALUE_NUMBER);
    EXPECT_EQ(result.val, 0.0);
    EXPECT_TRUE(g_ArrayAccess.indexOutOfRange);
    EXPECT_EQ(g_ArrayAccess.indexOutOfRange1, 3);
    EXPECT_EQ(g_ArrayAccess.indexOutOfRange2, 0);
    EXPECT_EQ(g_ArrayAccess.maxIndexRange1, 3);
    EXPECT_EQ(g_ArrayAccess.maxIndexRange2, -1);

    EXPECT_TRUE(GET_RValue(&result, &array, nullptr, 2));
    EXPECT_EQ(result.val, 3.0);
    // Without an index the read gives the array itself. The result holds a reference of its own,
    // hence the count of 2.
    EXPECT_TRUE(GET_RValue(&result, &array, nullptr, ARRAY_INDEX_NO_INDEX));
    EXPECT_EQ(result.pRefArray, array.pRefArray);
    EXPECT_EQ(array.pRefArray->m_refCount, 2);

    // This form gives the address of the element, or null when the index is outside the array, so
    // a caller has to check before it reads.
    EXPECT_EQ(ARRAY_RVAL_RValue(&array, 1), &array.pRefArray->m_Array[1]);
    EXPECT_EQ(ARRAY_RVAL_RValue(&array, 3), nullptr);
    EXPECT_EQ(ARRAY_RVAL_RValue(&array, -1), nullptr);
}

TEST_F(ArrayAccessTest, NegativeIndexWritesLandNowhere) {
    ZVRValue array = NumbersOf({1, 2}, 0);
    // Even a negative index gives a cell, so a caller can write without checking the pointer. The
    // cell lies outside the array: the string written to it changes no element, and the index and
    // the length are recorded.
    RValue* cell = ARRAY_LVAL_RValue(&array, -4);
    ASSERT_NE(cell, nullptr);
    ZVCreateString(cell, "lost");
    EXPECT_EQ(Elements(array), (std::vector<double>{1, 2}));
    EXPECT_TRUE(g_ArrayAccess.indexOutOfRange);
    EXPECT_EQ(g_ArrayAccess.indexOutOfRange1, -4);
    EXPECT_EQ(g_ArrayAccess.maxIndexRange1, 2);

    ZVRValue value(3);
    // A direct store to a negative index is dropped in the same way, and the record now names the
    // later index.
    SET_RValue(&array, &value, nullptr, -1);
    EXPECT_EQ(Elements(array), (std::vector<double>{1, 2}));
    EXPECT_EQ(g_ArrayAccess.indexOutOfRange1, -1);
}

TEST_F(ArrayAccessTest, ScriptErrors) {
    // The values the cases work on.
    struct Operands {
        ZVRValue immutable = NumbersOf({1}, 0);
        ZVRValue number = ZVRValue(4);
        // A cell of kind unset, which has its own error text, different from the one for a number
        // or a struct.
        ZVRValue unset = test_values::Cell(VALUE_UNSET);
        ZVRValue result;
        ZVRValue plain = StructOf(NewStruct());
    } operands;
    // The flag goes on after the array is filled, so only the writes under test meet it.
    operands.immutable.pRefArray->m_arrayFlags |= ARRAY_FLAG_IMMUTABLE;
    struct Case {
        const char* what;
        // The lambdas become plain function pointers and can capture nothing, so the operands are
        // passed in.
        void (*run)(Operands& o);
        const char* message;
    };
    const Case cases[] = {
        {"store", [](Operands& o) { SET_RValue(&o.immutable, &o.number, nullptr, 0); },
         "Unable to write to immutable array"},
        {"lval", [](Operands& o) { ARRAY_LVAL_RValue(&o.immutable, 0); },
         "Unable to write to immutable array"},
        {"rval of unset", [](Operands& o) { ARRAY_RVAL_RValue(&o.unset, 0); }, "ARRAY argument is unset"},
        {"index a number", [](Operands& o) { GET_RValue(&o.result, &o.number, nullptr, 1); },
         "trying to index a variable which is not an array"},
        {"index a struct", [](Operands& o) { GET_RValue(&o.result, &o.plain, nullptr, 0); },
         "trying to index a variable which is not an array"},
    };
    for (const Case& c : cases) EXPECT_EQ(CaptureScriptError([&] { c.run(operands); }), c.message) << c.what;
    // The refused writes raised their error before they touched the element.
    EXPECT_EQ(Elements(operands.immutable), (std::vector<double>{1}));
}

// Property values: the getter and setter see the index as an int64.
struct PropertyCall {
    // What the last getter or setter call was given.
    ZVObjectBase* self = nullptr;
    int argc = 0;
    int64_t index = 0;
    double stored = 0;
};
// The getter and setter are plain functions without state of their own, so they report through
// this global.
PropertyCall g_call;

// A getter receives the index as its first argument and answers through result.
void Getter(ZVObjectBase* self, ZVObjectBase*, RValue& result, int argc, RValue** args) {
    g_call.self = self;
    g_call.argc = argc;
    g_call.index = args[0]->val64;
    ZVCreateString(&result, "from the getter");
}

// A setter receives the value first and the index second. It reads args[1] whatever argc says, so
// the caller has to fill that slot for a store without an index too.
void Setter(ZVObjectBase* self, ZVObjectBase*, RValue&, int argc, RValue** args) {
    g_call.self = self;
    g_call.argc = argc;
    g_call.stored = args[0]->val;
    g_call.index = args[1]->val64;
}

TEST_F(ArrayAccessTest, PropertyValuesRunTheirGetterAndSetter) {
    ZVObjectBase* owner = NewStruct();
    ZVObjectBase* reader = NewStruct();
    ZVRValue bound;
    // A bound property carries its own object and runs on it, whoever reads it; the unbound one
    // below has none and runs on the self of the access.
    RValue_AssignProperty(&bound, owner, Getter, Setter);
    ZVRValue unbound;
    RValue_AssignProperty(&unbound, nullptr, Getter, Setter);

    ZVRValue result;
    g_call = PropertyCall{};
    GET_RValue_Property(&result, &bound, reader, ARRAY_INDEX_NO_INDEX);
    EXPECT_EQ(TextOf(result), "from the getter");
    EXPECT_EQ(g_call.self, owner);
    EXPECT_EQ(g_call.argc, 1);
    // The marker for no index reaches the getter as -2147483648: the 32-bit value is widened with
    // its sign, not to 2147483648.
    EXPECT_EQ(g_call.index, static_cast<int64_t>(INT32_MIN)) << "a plain read: 0x80000000 sign-extended";

    GET_RValue(&result, &unbound, reader, 4);
    EXPECT_EQ(g_call.self, reader) << "an unbound property runs on self";
    EXPECT_EQ(g_call.index, 4);

    ZVRValue value(12);
    SET_RValue(&unbound, &value, reader, ARRAY_INDEX_NO_INDEX);
    EXPECT_EQ(g_call.stored, 12.0);
    // A store without an index counts only the value as an argument.
    EXPECT_EQ(g_call.argc, 1);
    // A plain store would have replaced the property with the number 12.
    EXPECT_TRUE(RValue_IsProperty(&unbound)) << "the setter ran instead of a plain store";

    ZVRValue noGetter;
    RValue_AssignProperty(&noGetter, owner, nullptr, nullptr);
    EXPECT_EQ(CaptureScriptError([&] { GET_RValue_Property(&result, &noGetter, reader, 0); }),
              "Unable to get property");
    EXPECT_EQ(CaptureScriptError([&] { SET_RValue_Property(&noGetter, &value, reader, 0); }),
              "Unable to set property");
    // An unbound property has only the self of the access to run on, so a null self is an error
    // and the getter is not called.
    EXPECT_EQ(CaptureScriptError([&] { GET_RValue_Property(&result, &unbound, nullptr, 0); }),
              "Dynamically bound property called with NULL self");
}

TEST_F(ArrayAccessTest, AssignPropertyReleasesTheOldPayload) {
    ZVRValue kept = Str("old text");
    ZVRValue value = kept;
    // The text is held by kept and value. Once value becomes a property its reference must be
    // given back, or the string would never be freed.
    EXPECT_EQ(kept.pRefString->m_refCount, 2);
    RValue_AssignProperty(&value, nullptr, Getter, nullptr);
    EXPECT_EQ(kept.pRefString->m_refCount, 1);
    EXPECT_TRUE(RValue_IsProperty(&value));
}

TEST_F(ArrayAccessTest, StoringAnElementPastTheEndKeepsTheValueAddressed) {
    ZVRValue array;
    NewArrayIn(&array);
    array.pRefArray->SetLength(1);
    ZVCreateString(&array.pRefArray->m_Array[0], "first");
    // The source is an element of the array being grown. Going from length 1 to 41 may move the
    // elements, so the value must not be read through the old address after that.
    SET_RValue_Array(&array, &array.pRefArray->m_Array[0], nullptr, 40);
    EXPECT_EQ(TextOf(array.pRefArray->m_Array[40]), "first");
    // Elements 0 and 40 hold the same string, one reference each.
    EXPECT_EQ(array.pRefArray->m_Array[0].pRefString->m_refCount, 2);
}

TEST_F(ArrayAccessTest, CopiesShareNestedValues) {
    ZVRValue inner = NumbersOf({1}, 1);
    ZVObjectBase* object = NewStruct();
    ZVRValue outer;
    NewArrayIn(&outer);
    outer.pRefArray->SetLength(3);
    COPY_RValue(&outer.pRefArray->m_Array[0], &inner);
    outer.pRefArray->m_Array[1] = StructOf(object);
    ZVCreateString(&outer.pRefArray->m_Array[2], "shared");
    RefDynamicArrayOfRValue* source = outer.pRefArray;
    source->m_refCount = 2;  // the source counts one more holder that the copy replaces

    g_ScriptArray.currentArrayOwner = 8;
    RefDynamicArrayOfRValue* copy = CopyRefArrayAndUnref(source, 8);
    EXPECT_EQ(source->m_refCount, 1);
    EXPECT_EQ(copy->m_refCount, 1);
    EXPECT_EQ(copy->m_Owner, 8);
    EXPECT_EQ(copy->m_Array[0].pRefArray, inner.pRefArray) << "nested arrays are shared";
    // The inner array is held by inner, by the source's first element and by the copy's first
    // element. Only the outer array was duplicated.
    EXPECT_EQ(inner.pRefArray->m_refCount, 3);
    EXPECT_EQ(copy->m_Array[1].pObj, object);
    EXPECT_EQ(copy->m_Array[2].pRefString, source->m_Array[2].pRefString);
    // The context stack is empty again after the copy.
    EXPECT_EQ(g_Contexts.top, 0);
    ZVRValue copyValue;
    // The value takes over the one reference the copy came with, so the count is not raised here.
    copyValue.pRefArray = copy;
    copyValue.kind = VALUE_ARRAY;

    ZVRValue deep;
    ++source->m_refCount;  // the deep copy drops one reference of its source too
    DEEP_COPY_RValue(&deep, &outer);
    // The deep copy gets an outer array of its own, of the same length as the source.
    EXPECT_NE(deep.pRefArray, source);
    EXPECT_EQ(deep.pRefArray->length, 3);
    // A null array is allowed and gives null.
    EXPECT_EQ(CopyRefArrayAndUnref(nullptr, 1), nullptr);
}

TEST_F(ArrayAccessTest, CopiedArraysNameTheCopyAsHolder) {
    g_GC.newObjectGen = 0;
    ZVObjectBase* young = NewStruct();
    ZVRValue source;
    NewArrayIn(&source);
    source.pRefArray->SetLength(1);
    source.pRefArray->m_Array[0] = StructOf(young);
    RefDynamicArrayOfRValue* copy = nullptr;
    {
        // Objects made inside this scope go to generation 2, so the copy is older than the struct
        // it holds from generation 0.
        ScopedValue<int32_t> olderCopy(g_GC.newObjectGen, 2);  // the copy is older than what it holds
        copy = CopyRefArrayAndUnref(source.pRefArray, 1);
    }
    // Puts back the reference the copy call dropped, since source still holds its array and will
    // release it.
    ++source.pRefArray->m_refCount;
    // A struct held from an older generation has to be a root of its own one, or a collection of
    // generation 0 alone would miss that it is in use.
    EXPECT_TRUE(g_GCGens[0].IsRoot(young));
    EXPECT_TRUE(g_GCGens[1].IsRoot(copy));
    ZVRValue copyValue;
    copyValue.pRefArray = copy;
    copyValue.kind = VALUE_ARRAY;
}

}  // namespace
