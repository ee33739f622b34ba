// The array builtins: lengths, access and its errors, creation, copying, resizing, push, pop,
// insertion and deletion, immutable arrays, equality with the epsilon, copy-on-write through the
// builtins, and sorting: stable, by a comparison function, and safe against comparisons that are
// inconsistent or raise an error.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "runner/builtins/general_fast_paths.h"
#include "runner/core/array_access.h"
#include "runner/core/context_stack.h"
#include "runner/core/garbage_collector.h"
#include "runner/core/gc_mark_queue.h"
#include "runner/core/math_epsilon.h"
#include "runner/core/script_array.h"
#include "runner/core/vars_table.h"
#include "runner/core/weak_ref.h"
#include "tests/builtins/builtin_fixture.h"
#include "tests/support/scoped_value.h"

namespace {

using builtin_test::BuiltinTest;
using builtin_test::BytesOf;
using builtin_test::NumberOf;
using test_values::Num;
using test_values::Str;

// Builds the array cell by cell without calling a builtin, so the tests of the builtins do not
// depend on them for their input. The returned value holds the one reference to the array.
ZVRValue Numbers(std::initializer_list<double> numbers) {
    std::vector<RValue> cells;
    for (double n : numbers) cells.push_back(Num(n));
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    // The length comes first, so that the cells exist before they are assigned.
    array->SetLength(static_cast<int32_t>(cells.size()));
    for (size_t i = 0; i < cells.size(); ++i) array->m_Array[i] = cells[i];
    RValue value;
    value.pRefArray = array;
    value.flags = 0;
    value.kind = VALUE_ARRAY;
    ZVRValue held(value);  // takes a second reference
    Array_DecRef(array);   // back to the one the value holds
    return held;
}

// "[1,2,a]": numbers and texts of an array value.
std::string Describe(const RValue& value) {
    // Nested arrays are written by recursion, so an array that contains itself must not be passed.
    // Kinds other than number, string and array, such as a reference or undefined, come out as
    // "?".
    if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr) return "<no array>";
    std::string text = "[";
    RefDynamicArrayOfRValue* array = value.pRefArray;
    for (int32_t i = 0; i < array->length; ++i) {
        if (i > 0) text += ",";
        const RValue& element = array->m_Array[i];
        if (element.Kind() == VALUE_NUMBER) {
            char number[32];
            // Six significant digits are kept, so 1.000001 prints as 1. A test that must tell such
            // numbers apart has to read the cells themselves.
            snprintf(number, sizeof number, "%g", element.val);
            text += number;
        } else if (element.Kind() == VALUE_STRING) {
            text += BytesOf(element);
        } else if (element.Kind() == VALUE_ARRAY) {
            text += Describe(element);
        } else {
            text += "?";
        }
    }
    return text + "]";
}

class ArrayBuiltinsTest : public BuiltinTest {
protected:
    // Fixes the tolerance for every test of the fixture: 1 and 1.000001 count as equal, 1 and 1.1
    // do not.
    ScopedValue<double> m_epsilon{g_MathEpsilon.VQLMathEpsilon, 0.00001};
};

TEST_F(ArrayBuiltinsTest, Lengths) {
    // Row 0 has three elements and row 1 is a plain number, so asking for the length of row 1
    // meets an element that is no array.
    ZVRValue rows = test_values::Array({Numbers({1, 2, 3}), Num(4)});
    EXPECT_EQ(Call("array_length", {Num(3)}).Kind(), VALUE_UNDEFINED) << "not 0";
    EXPECT_EQ(NumberOf(Call("array_length_1d", {rows})), 2);
    EXPECT_EQ(NumberOf(Call("array_length_2d", {rows, Num(0)})), 3);
    // A row that is not an array, one past the end and a negative one all answer 0, where
    // array_length gives undefined for a value that is no array.
    EXPECT_EQ(NumberOf(Call("array_length_2d", {rows, Num(1)})), 0);
    EXPECT_EQ(NumberOf(Call("array_length_2d", {rows, Num(2)})), 0);
    EXPECT_EQ(NumberOf(Call("array_length_2d", {rows, Num(-1)})), 0);
    EXPECT_EQ(NumberOf(Call("array_height_2d", {rows})), 2);
    EXPECT_EQ(NumberOf(Call("array_height_2d", {Num(3)})), 0);
}

TEST_F(ArrayBuiltinsTest, EditingOperations) {
    // The start values fill a new array, the rest are passed after it, and the array is described
    // once the builtin has run. Writing or inserting past the end fills the gap with zeros: index
    // 5 of an empty array gives five zeros and then the value.
    struct Case {
        const char* builtin;
        std::vector<double> start;
        std::vector<ZVRValue> rest;
        std::string expected;
    } cases[] = {
        {"array_set", {}, {Num(5), Num(9)}, "[0,0,0,0,0,9]"},
        {"array_insert", {1, 2}, {Num(0), Str("x")}, "[x,1,2]"},
        {"array_insert", {1, 2}, {Num(5), Str("x")}, "[1,2,0,0,0,x]"},
        {"array_insert", {1, 2}, {Num(1), Num(7), Num(8)}, "[1,7,8,2]"},
        {"array_insert", {1, 2}, {Num(1)}, "[1,2]"},
        {"array_delete", {1, 2, 3}, {Num(1), Num(99)}, "[1]"},
        {"array_delete", {1, 2, 3}, {Num(3), Num(1)}, "[1,2,3]"},
        {"array_delete", {1, 2, 3}, {Num(0), Num(1)}, "[2,3]"},
        {"array_push", {1}, {Num(2), Num(3)}, "[1,2,3]"},
        {"array_resize", {1, 2, 3}, {Num(1)}, "[1]"},
        {"array_resize", {1}, {Num(3)}, "[1,0,0]"},
        {"array_resize", {1, 2}, {Num(-4)}, "[]"},
        {"array_set_2D", {}, {Num(1), Num(2), Num(5)}, "[0,[0,0,5]]"},
    };
    for (Case& c : cases) {
        ZVRValue array = test_values::NewArray();
        for (size_t i = 0; i < c.start.size(); ++i)
            Call("array_set", {array, Num(static_cast<double>(i)), Num(c.start[i])});
        // The argument is another holder of the same array and not a copy of its elements, so the
        // change shows through the local variable.
        std::vector<ZVRValue> args = {array};
        for (ZVRValue& value : c.rest) args.push_back(value);
        CallWith(c.builtin, args);
        EXPECT_EQ(Describe(array), c.expected) << c.builtin;
    }
}

// Insertion and deletion move elements as bits, past the write barrier: a younger object an old
// long array holds is still found by the younger generations' collections wherever the move put
// it, in a run the collections had found holding nothing of theirs.
TEST_F(ArrayBuiltinsTest, InsertionAndDeletionMoveYoungElementsWhereYoungCollectionsStillFindThem) {
    // The positions are chosen so that the move takes the object from one run of kGCElementRun
    // cells to another. A move inside one run would prove nothing, since the collections read that
    // run anyway.
    struct Case {
        const char* builtin;
        int32_t from;  // where the young object is stored
        std::vector<double> args;
        int32_t to;  // where the builtin moves it
    };
    // Deleting two whole runs from the front takes the cell at 5 in the third run to 5 in the
    // first. Inserting one element at 0 pushes the last cell of the first run to the first cell of
    // the second.
    const Case cases[] = {
        {"array_delete", 2 * kGCElementRun + 5, {0, 2 * kGCElementRun}, 5},
        {"array_insert", kGCElementRun - 1, {0, 1}, kGCElementRun},
    };
    for (const Case& c : cases) {
        RefDynamicArrayOfRValue* array;
        {
            // The array alone is made in generation 3. The scope closes before the struct is made,
            // so the struct stays younger than the array that holds it.
            ScopedValue<int32_t> old(g_GC.newObjectGen, 3);
            array = ARRAY_RefAlloc();
        }
        ASSERT_TRUE(array->SetLength(4 * kGCElementRun));
        RValue held{};
        held.pRefArray = array;
        held.kind = VALUE_ARRAY;
        ZVRValue arrayValue(held);
        // The value took its own reference above; giving this one back leaves arrayValue as the
        // sole holder.
        Array_DecRef(array);
        // Kept here as a bare pointer, so the array cell it is stored in below is what has to keep
        // it alive.
        ZVObjectBase* young = test_values::NewStruct();
        CWeakRef* watch;
        {
            ScopedValue<int32_t> oldest(g_GC.newObjectGen, GC_GENERATIONS - 1);
            // The weak reference is made in the oldest generation, so that collections of the
            // younger ones leave it alone and it can still be read after them.
            watch = new CWeakRef();
        }
        // The link is made in both directions: the watcher points at the object, and the object
        // lists the watcher so that it can be told when the object goes.
        watch->SetReference(young);
        young->AddWeakReference(watch);
        {
            RValue value{};
            value.pObj = young;
            value.kind = VALUE_STRUCT;
            // This first store goes through COPY_RValue in a scope opened on the array, so the
            // write barrier sees it. The builtin's later move of the same bits does not pass that
            // way.
            ZVContextScope scope(array);
            COPY_RValue(&array->m_Array[c.from], &value);
        }
        DoGenerationalGC(1);
        DoGenerationalGC(1);  // the collections now read only the run the object was stored in

        std::vector<ZVRValue> args{arrayValue};
        for (double arg : c.args) args.emplace_back(arg);
        CallWith(c.builtin, args);
        // Stops here if the object is not where the case says, since pObj has a meaning only for a
        // cell of this kind.
        ASSERT_EQ(array->m_Array[c.to].Kind(), VALUE_STRUCT) << c.builtin;
        DoGenerationalGC(1);
        // Compares two addresses without following either, so the check holds even if the object
        // has been freed.
        EXPECT_EQ(watch->m_pRef, young) << c.builtin << ": kept";
        EXPECT_EQ(array->m_Array[c.to].pObj, young) << c.builtin;
    }
}

TEST_F(ArrayBuiltinsTest, CreatePopAndCopy) {
    EXPECT_EQ(Describe(Call("array_create", {Num(3)})), "[0,0,0]");
    EXPECT_EQ(Describe(Call("array_create", {Num(0), Num(7)})), "[]");
    EXPECT_EQ(Describe(Call("array_create", {})), "[]");
    ZVRValue inner = Numbers({1});
    // The fill value is not cloned for each cell: both cells point at inner, and a change made
    // through one would show in the other.
    ZVRValue twice = Call("array_create", {Num(2), inner});
    EXPECT_EQ(twice.pRefArray->m_Array[0].pRefArray, inner.pRefArray) << "the same array, shared";
    EXPECT_EQ(twice.pRefArray->m_Array[1].pRefArray, inner.pRefArray);

    ZVRValue stack = Numbers({4, 5});
    // Elements leave from the end, 5 before 4, and an empty array answers undefined without
    // raising an error.
    EXPECT_EQ(NumberOf(Call("array_pop", {stack})), 5);
    EXPECT_EQ(NumberOf(Call("array_pop", {stack})), 4);
    EXPECT_EQ(Call("array_pop", {stack}).Kind(), VALUE_UNDEFINED);
    EXPECT_EQ(Describe(stack), "[]");

    // Copying backwards makes a copy to a later place in the same array correct.
    ZVRValue same = Numbers({1, 2, 3});
    // From the back, cell 2 takes the 2 from cell 1 and then cell 1 takes the 1 from cell 0. From
    // the front, cell 1 would be overwritten before it was read, and the result would be [1,1,1].
    Call("array_copy", {same, Num(1), same, Num(0), Num(2)});
    EXPECT_EQ(Describe(same), "[1,1,2]");
    ZVRValue dest = Numbers({9});
    // Cell 1 is the gap behind the old end and cell 2 pairs with source position -1, so both read
    // 0. Source positions 0 and 1 land in cells 3 and 4.
    Call("array_copy", {dest, Num(2), Numbers({1, 2, 3}), Num(-1), Num(3)});
    EXPECT_EQ(Describe(dest), "[9,0,0,1,2]") << "source positions outside the source are skipped";
    // The copy stops after the three source elements. The last two cells keep their values, and
    // the destination does not grow towards the requested length.
    Call("array_copy", {dest, Num(0), Numbers({1, 2, 3}), Num(0), Num(2000000000)});
    EXPECT_EQ(Describe(dest), "[1,2,3,1,2]") << "a huge length copies what the source has";

    // Releasing: the dropped element loses its reference.
    ZVRValue text = Str("kept");
    ZVRValue strings = test_values::Array({Str("a"), text});
    // Read once the array holds the string too, so dropping the second element must lower the
    // count by exactly one.
    int32_t count = text.pRefString->m_refCount;
    Call("array_resize", {strings, Num(1)});
    EXPECT_EQ(text.pRefString->m_refCount, count - 1);
}

TEST_F(ArrayBuiltinsTest, ErrorsNameTheBuiltinWithTheIndexAndLength) {
    // The cases share these arrays and do not copy them, so a call that wrote something before it
    // raised would show in the description at the end.
    ZVRValue three = Numbers({1, 2, 3});
    ZVRValue rows = test_values::Array({Numbers({1}), Num(2)});
    // The second bracket of an index error is the length of the array that was indexed: 2 when the
    // row is wrong, 1 when the column in row 0 is. Some neighbours differ from what
    // EditingOperations accepts. Deleting at 3 from a length of 3 does nothing there, while 4
    // raises here; array_set past the end grows the array, while array_set_post raises.
    struct Case {
        const char* builtin;
        std::vector<ZVRValue> args;
        std::string error;
    } cases[] = {
        {"array_get", {three, Num(3)}, "array_get :: Index [3] out of range [3]"},
        {"array_get", {three, Num(-1)}, "array_get :: Index [-1] out of range [3]"},
        {"array_get", {Num(1), Num(0)}, "array_get :: argument 0 is not an array 0(00000000)"},
        {"array_set", {three, Num(-2), Num(0)}, "array_set :: variable Index [-2] out of range [3]"},
        {"array_set", {three, Num(0)}, "array_set :: takes 3 arguments"},
        {"array_set", {Num(1), Num(0), Num(0)}, "array_set :: argument 0 is not an array"},
        {"array_set_pre", {three, Num(-1), Num(0)}, "array_set_pre :: variable Index [-1] out of range [3]"},
        {"array_set_post", {three, Num(7), Num(0)}, "array_set_post :: variable Index [7] out of range [3]"},
        {"array_set_post", {Num(1), Num(7), Num(0)}, "trying to index a variable which is not an array"},
        {"array_get_2D", {rows, Num(0), Num(1)}, "array_get_2d :: variable Index [1] out of range [1]"},
        {"array_get_2D", {rows, Num(1), Num(0)}, "array_get_2D :: first referenced entry is not an array"},
        {"array_get_2D", {rows, Num(0)}, "array_get_2D :: takes 3 arguments"},
        {"array_get_2D", {Num(1), Num(0)}, "array_get_2D :: argument 0 is not an array"},
        {"array_set_2D", {rows, Num(0), Num(0)}, "array_set_2d :: takes 4 arguments"},
        {"array_set_2D", {Num(1), Num(0), Num(0), Num(0)}, "array_set_2d :: argument 0 is not an array"},
        {"array_set_2D",
         {rows, Num(-1), Num(0), Num(0)},
         "array_set_2d :: variable Index [-1] out of range [2]"},
        {"array_set_2D_pre",
         {rows, Num(0), Num(-1), Num(0)},
         "array_set_2d_pre :: variable Index [-1] out of range [1]"},
        {"array_set_2D_post",
         {rows, Num(0), Num(4), Num(0)},
         "array_set_2d_post :: variable Index [4] out of range [1]"},
        {"array_insert", {three, Num(-1), Num(0)}, "array_insert :: base index cannot be negative"},
        {"array_insert", {Num(1), Num(0), Num(0)}, "array_insert :: argument 0 is not an array"},
        {"array_delete", {three, Num(-1), Num(1)}, "array_delete :: base index cannot be negative"},
        {"array_delete", {three, Num(0), Num(-1)}, "array_delete :: count delete cannot be negative"},
        {"array_delete", {three, Num(4), Num(1)}, "array_delete :: index is not within the array bounds"},
        {"array_delete", {Num(1), Num(0), Num(1)}, "array_delete :: argument 0 is not an array"},
        {"array_push", {Num(1), Num(0)}, "array_push :: argument 0 is not an array"},
        {"array_pop", {Num(1)}, "array_pop :: argument 0 is not an array"},
        {"array_resize", {Num(1), Num(0)}, "array_resize :: argument 0 is not an array"},
        {"array_copy", {three, Num(0), three, Num(0)}, "array_copy :: takes 5 arguments"},
        {"array_copy", {Num(1), Num(0), three, Num(0), Num(1)}, "array_copy :: argument 0 is not an array"},
        {"array_copy", {three, Num(0), Num(1), Num(0), Num(1)}, "array_copy :: argument 2 is not an array"},
        {"array_equals", {three}, "array_equals :: takes 2 arguments"},
        {"array_equals", {Num(1), three}, "array_equals :: argument 0 is not an array"},
        {"array_equals", {three, Num(1)}, "array_equals :: argument 1 is not an array"},
        {"array_sort", {Num(1), Num(1)}, "array_sort :: argument 0 is not an array"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(CaptureScriptError([&] { CallWith(c.builtin, c.args); }), c.error) << c.builtin;
    }
    EXPECT_EQ(Describe(three), "[1,2,3]") << "no failed call changed the array";
}

TEST_F(ArrayBuiltinsTest, ImmutableArraysRefuseWrites) {
    ZVRValue frozen = Numbers({3, 1, 2});
    // Set after the cells are filled. The flag belongs to the array and not to the value, so each
    // holder of it is refused alike.
    frozen.pRefArray->m_arrayFlags |= ARRAY_FLAG_IMMUTABLE;
    // The two messages do not follow from whether the length changes: array_push reports a write,
    // and array_sort, which keeps the length, reports a resize.
    struct Case {
        const char* builtin;
        std::vector<ZVRValue> args;
        std::string error;
    } cases[] = {
        {"array_set", {frozen, Num(0), Num(9)}, "Unable to write to immutable array"},
        {"array_push", {frozen, Num(9)}, "Unable to write to immutable array"},
        {"array_resize", {frozen, Num(1)}, "Unable to resize an immutable array"},
        {"array_insert", {frozen, Num(0), Num(9)}, "Unable to resize an immutable array"},
        {"array_delete", {frozen, Num(0), Num(1)}, "Unable to resize an immutable array"},
        {"array_sort", {frozen, ZVRValue(true)}, "Unable to resize an immutable array"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(CaptureScriptError([&] { CallWith(c.builtin, c.args); }), c.error) << c.builtin;
    }
    // The numbers start out of order so that a sort that had gone ahead would be seen.
    EXPECT_EQ(Describe(frozen), "[3,1,2]");
}

TEST_F(ArrayBuiltinsTest, AccessFormsAndReferenceArguments) {
    ZVRValue array = Numbers({1, 2});
    // The pre form answers the value just stored and the post form the one it replaced, so the
    // second call gives the 7 of the first.
    EXPECT_EQ(NumberOf(Call("array_set_pre", {array, Num(0), Num(7)})), 7);
    EXPECT_EQ(NumberOf(Call("array_set_post", {array, Num(0), Num(8)})), 7);
    EXPECT_EQ(NumberOf(Call("array_get", {array, Num(0)})), 8);

    // array_get for writing turns a non-array element into an array and answers a reference to
    // it, which the other builtins follow.
    ZVRValue reference = Call("array_get", {array, Num(1), ZVRValue(true)});
    ASSERT_EQ(reference.Kind(), VALUE_PTR);
    // The number 2 in element 1 is already gone, replaced by an empty array. Storing at index 2
    // through the reference fills cells 0 and 1 with zeros.
    Call("array_set", {reference, Num(2), Num(5)});
    EXPECT_EQ(Describe(array), "[8,[0,0,5]]");
    EXPECT_EQ(NumberOf(Call("array_get", {reference, Num(2)})), 5);

    ZVRValue grid = test_values::NewArray();
    // The grid starts empty, so this store has to make row 0 and its first cell before it can
    // write.
    EXPECT_EQ(NumberOf(Call("array_set_2D_pre", {grid, Num(0), Num(0), Num(4)})), 4);
    EXPECT_EQ(NumberOf(Call("array_set_2D_post", {grid, Num(0), Num(0), Num(6)})), 4);
    EXPECT_EQ(NumberOf(Call("array_get_2D", {grid, Num(0), Num(0)})), 6);

    // The fast paths.
    ZVRValue value(3.0);
    // The reference leads to the inner array, so index 0 here is the first cell of element 1 and
    // not of the outer array.
    ZVVQL_array_set(&reference, 0, &value);
    ZVRValue read;
    ZVVQL_array_get(&read, &reference, 0, false);
    EXPECT_EQ(read.val, 3);
    ZVRValue number(1.0);
    ZVRValue untouched;
    ZVVQL_array_get(&untouched, &number, 0, false);
    EXPECT_EQ(untouched.Kind(), VALUE_UNDEFINED) << "a non-array leaves the result alone";
    // Row 1 does not exist yet. It is made and filled up to column 1, which gives [0,3] beside the
    // untouched [6].
    ZVVQL_array_set_2D(&grid, 1, 1, &value);
    EXPECT_EQ(Describe(grid), "[[6],[0,3]]");
}

// The builtins change the array they are given, even one shared with another owner; a plain
// indexed store by another owner copies it first.
TEST_F(ArrayBuiltinsTest, CopyOnWriteLeavesTheBuiltinsWritingInPlace) {
    // A plain store copies an array that has another owner and a second holder. The test sets up
    // both conditions, so that the builtins would copy here if they followed the same rule.
    g_ScriptArray.currentArrayOwner = 1;
    ZVRValue original = Numbers({1, 2});
    original.pRefArray->m_Owner = 1;
    ZVRValue shared(original);  // a second holder: two references
    g_ScriptArray.currentArrayOwner = 2;

    // The steps run [1,2,3], then [0,1,2,3], then [-1,1,2,3], each time on the one array that both
    // values hold.
    Call("array_push", {shared, Num(3)});
    Call("array_insert", {shared, Num(0), Num(0)});
    Call("array_set", {shared, Num(0), Num(-1)});
    EXPECT_EQ(shared.pRefArray, original.pRefArray);
    EXPECT_EQ(Describe(original), "[-1,1,2,3]");
    EXPECT_EQ(original.pRefArray->m_Owner, 1) << "the array keeps its owner";

    ZVRValue nine(9.0);
    // From here on the two values are separate: shared points at a copy with 9 in its first cell,
    // and original keeps -1.
    SET_RValue(&shared, &nine, nullptr, 0);
    EXPECT_NE(shared.pRefArray, original.pRefArray) << "a store by another owner copies";
    EXPECT_EQ(Describe(original), "[-1,1,2,3]");
    EXPECT_EQ(Describe(shared), "[9,1,2,3]");

    // A row of an array of arrays is fetched with the outer array's owner: the outer array is
    // not copied.
    g_ScriptArray.currentArrayOwner = 1;
    ZVRValue outer = test_values::Array({Numbers({1})});
    outer.pRefArray->m_Owner = 1;
    ZVRValue alias(outer);
    g_ScriptArray.currentArrayOwner = 3;
    // Owner 3 differs from the array's owner 1 and there are two holders, the same conditions
    // under which the plain store above made a copy. The row still grows from [1] to [1,5] inside
    // the original.
    Call("array_set_2D", {alias, Num(0), Num(1), Num(5)});
    EXPECT_EQ(alias.pRefArray, outer.pRefArray);
    EXPECT_EQ(Describe(outer), "[[1,5]]");
}

TEST_F(ArrayBuiltinsTest, EqualityUsesTheEpsilonAndNestedArrays) {
    struct Case {
        // Each side builds its own rows, so the nested cases pass by comparing contents; the
        // pointers differ. 1 and 1.000001 are 0.000001 apart, within the tolerance of 0.00001.
        ZVRValue a, b;
        bool equal;
    } cases[] = {
        {Numbers({1, 2}), Numbers({1.000001, 2}), true},
        {Numbers({1, 2}), Numbers({1.1, 2}), false},
        {Numbers({1}), Numbers({1, 2}), false},
        {test_values::Array({Numbers({1})}), test_values::Array({Numbers({1})}), true},
        {test_values::Array({Numbers({1})}), test_values::Array({Numbers({2})}), false},
        {test_values::Array({Str("a")}), test_values::Array({Str("a")}), true},
        {test_values::Array({Str("a")}), test_values::Array({Numbers({1})}), false},
        {Numbers({}), Numbers({}), true},
    };
    for (Case& c : cases) {
        ZVRValue result = Call("array_equals", {c.a, c.b});
        // The kind is checked as well, because a number 1 or 0 would pass the comparison of val
        // below.
        EXPECT_EQ(result.Kind(), VALUE_BOOL);
        EXPECT_EQ(result.val != 0, c.equal) << Describe(c.a) << " " << Describe(c.b);
    }
}

// A comparison builtin that orders [key, tag] pairs by their key alone.
void F_CompareKeys(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The tag is not read, so two pairs with the same key give 0, and their order is left to the
    // sort being stable.
    result.val = args[0].pRefArray->m_Array[0].val - args[1].pRefArray->m_Array[0].val;
    result.kind = VALUE_NUMBER;
}
// The fixed seed gives the same run of answers each time, so a failure can be repeated.
std::mt19937 g_coin(5);
void F_CompareAtRandom(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // The remainder becomes a signed int before 1 is taken from it. Unsigned, 0 - 1 would wrap to
    // a huge positive number and the answer -1 would not occur.
    result.val = static_cast<double>(static_cast<int>(g_coin() % 3) - 1);
    result.kind = VALUE_NUMBER;
}
// Counts across calls and is not reset by the comparison, so a test must set it to 0 before the
// sort.
int g_comparisons = 0;
void F_CompareThenRaise(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Raises on the fifth call before any result is written, so that the sort is left part of the
    // way through.
    if (++g_comparisons == 5) ZVError("comparison failed");
    result.val = args[0].val - args[1].val;
    result.kind = VALUE_NUMBER;
}

ZVRValue& vql_Script_descending(ZVObjectBase*, ZVObjectBase*, ZVRValue& result, int, ZVRValue** args) {
    // The difference is the other way round from F_CompareKeys: for 3 and 1 it gives 1 - 3 = -2,
    // which puts the 3 first.
    result = ZVRValue(args[1]->val - args[0]->val);
    return result;
}

TEST_F(ArrayBuiltinsTest, SortingIsStableByDirectionOrComparison) {
    EXPECT_EQ(Describe([&] {
                  ZVRValue a = Numbers({3, 1, 2});
                  Call("array_sort", {a, ZVRValue(true)});
                  return a;
              }()),
              "[1,2,3]");
    ZVRValue down = test_values::Array({Str("b"), Str("c"), Str("a")});
    Call("array_sort", {down, ZVRValue(false)});
    EXPECT_EQ(Describe(down), "[c,b,a]");
    // Numbers within the epsilon are equal and keep their order, ascending and descending.
    ZVRValue close = Numbers({2, 1.000001, 0, 1});
    // The input has 1.000001 ahead of 1. An exact comparison would swap them, and the description
    // would not show it, as both print as 1; the value in cell 1 does.
    Call("array_sort", {close, ZVRValue(true)});
    EXPECT_EQ(Describe(close), "[0,1,1,2]");
    EXPECT_EQ(close.pRefArray->m_Array[1].val, 1.000001);
    // Sorting downwards by reversing the ascending order would bring 1 in front of 1.000001, so
    // the same cell is checked again.
    Call("array_sort", {close, ZVRValue(false)});
    EXPECT_EQ(close.pRefArray->m_Array[1].val, 1.000001);

    // A comparison function that looks at the key only keeps equal keys in their order.
    Function_Add("compare_keys", F_CompareKeys, 2, false);
    int32_t compareKeys = -1;
    // An assertion, because the id goes straight into array_sort and -1 would not name the
    // comparison.
    ASSERT_TRUE(Code_Function_Find("compare_keys", &compareKeys));
    ZVRValue pairs =
        test_values::Array({test_values::Array({Num(2), Str("a")}), test_values::Array({Num(1), Str("b")}),
                            test_values::Array({Num(2), Str("c")}), test_values::Array({Num(1), Str("d")}),
                            test_values::Array({Num(0), Str("e")})});
    // Two pairs have key 2 and two have key 1. The tags show that a still comes before c, and b
    // before d.
    Call("array_sort", {pairs, Num(compareKeys)});
    EXPECT_EQ(Describe(pairs), "[[0,e],[1,b],[1,d],[2,a],[2,c]]");

    // A script as the comparison, by its id.
    static SZVCodeFunc descending = {"vql_Script_descending", vql_Script_descending};
    // The record is static because its address is handed over here, so it stays valid after the
    // test body ends.
    int32_t script = Script_Add(&descending);
    ZVRValue byScript = Numbers({1, 3, 2});
    // The base added to the script's index is what marks the number as a script; the builtin above
    // is passed by its bare id.
    Call("array_sort", {byScript, Num(SCRIPT_ID_BASE + script)});
    EXPECT_EQ(Describe(byScript), "[3,2,1]");
}

TEST_F(ArrayBuiltinsTest, SortingSurvivesComparisonsThatLieOrRaise) {
    Function_Add("compare_at_random", F_CompareAtRandom, 2, false);
    Function_Add("compare_then_raise", F_CompareThenRaise, 2, false);
    int32_t atRandom = -1, thenRaise = -1;
    ASSERT_TRUE(Code_Function_Find("compare_at_random", &atRandom));
    ASSERT_TRUE(Code_Function_Find("compare_then_raise", &thenRaise));

    // Inconsistent answers: the sort stays inside the array and keeps every element once.
    std::vector<double> values;
    // The values are distinct and already ascending, so the sorted result can be compared with
    // this vector directly.
    for (int i = 0; i < 200; ++i) values.push_back(i);
    ZVRValue many = test_values::NewArray();
    for (int i = 0; i < 200; ++i) Call("array_set", {many, Num(i), Num(values[static_cast<size_t>(i)])});
    Call("array_sort", {many, Num(atRandom)});
    std::vector<double> after;
    for (int32_t i = 0; i < many.pRefArray->length; ++i) after.push_back(many.pRefArray->m_Array[i].val);
    // No particular order can be expected from random answers. Sorting the outcome leaves just the
    // contents to compare, where a lost or doubled element would show.
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, values);

    // A comparison that raises leaves the array as it was, every element still counted once.
    ZVRValue text = Str("t");
    // The numbers are in descending order, so any partial sorting that reached the array would
    // show in its description. The string is there for its reference count, which would change if
    // a working copy were released twice or not at all.
    ZVRValue mixed = test_values::Array({Num(5), Num(4), Num(3), Num(2), Num(1), text});
    int32_t references = text.pRefString->m_refCount;
    g_comparisons = 0;
    EXPECT_EQ(CaptureScriptError([&] { Call("array_sort", {mixed, Num(thenRaise)}); }), "comparison failed");
    EXPECT_EQ(Describe(mixed), "[5,4,3,2,1,t]");
    EXPECT_EQ(text.pRefString->m_refCount, references);
}

}  // namespace
