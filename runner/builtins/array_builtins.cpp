// The array builtins: lengths, element access (with the pre and post forms and the forms for
// arrays of arrays), creation, copying, resizing, push and pop, insertion, deletion, equality
// and sorting. Elements are read and written through the runtime's array access, which grows
// arrays, applies copy-on-write and records out-of-range accesses; the builtins that append or
// insert write with the array's own owner, so they always change the array they were given.
#include <algorithm>
#include <cstring>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/general_fast_paths.h"
#include "runner/builtins/math_builtins.h"
#include "runner/core/array_access.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/js_conversions.h"
#include "runner/core/math_epsilon.h"
#include "runner/core/method_builtin.h"
#include "runner/core/script_array.h"
#include "runner/core/value_compare.h"
#include "runner/core/zv_rvalue.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/safe_sort.h"

namespace {

// Shared by resize, insert, delete and sort, so a refused sort reports this text as well.
constexpr const char kResizeImmutableError[] = "Unable to resize an immutable array";

// An argument of pointer kind that points at a value stands for that value.
RValue* Follow(RValue* value) {
    // Only one step is followed, and a null pointer comes back as the pointer value itself, so the
    // callers' kind checks turn it away.
    if (value->Kind() == VALUE_PTR && value->ptr != nullptr) return static_cast<RValue*>(value->ptr);
    return value;
}

// Kind and storage are tested together because a value of array kind can still have a null
// pRefArray. Callers use pRefArray straight after a true answer.
bool IsArrayRecord(const RValue* value) {
    return value->Kind() == VALUE_ARRAY && value->pRefArray != nullptr;
}

bool IsImmutable(const RefDynamicArrayOfRValue* array) {
    return (array->m_arrayFlags & ARRAY_FLAG_IMMUTABLE) != 0;
}

// Sets the current array owner for a scope and puts the previous one back.
class OwnerScope {
public:
    // The destructor restores the saved owner on every way out of the scope, so a function can
    // return early after an error without leaving a foreign owner behind.
    explicit OwnerScope(int64_t owner) : m_saved(g_ScriptArray.currentArrayOwner) {
        g_ScriptArray.currentArrayOwner = owner;
    }
    ~OwnerScope() { g_ScriptArray.currentArrayOwner = m_saved; }
    // Not copyable, since a copy would put the saved owner back a second time, possibly over one
    // set later.
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

private:
    int64_t m_saved;
};

// Reads element `index` of the array value into result; false (with the index and length kept
// for the message) when the index lies outside.
bool ReadElement(RValue& result, RValue* array, ZVObjectBase* self, int32_t index, int32_t* limit) {
    // The runtime reports a bad index only through this shared flag. It is cleared first, or a
    // refusal left by an earlier access would be taken for this one.
    g_ArrayAccess.indexOutOfRange = false;
    GET_RValue(&result, array, self, index);
    if (!g_ArrayAccess.indexOutOfRange) return true;
    *limit = g_ArrayAccess.maxIndexRange1;
    return false;
}

// Stores a copy of the value at `index` in place (the array grows); false when the index was
// refused (negative), with the length kept for the message.
bool StoreElement(RValue* array, RValue* value, ZVObjectBase* self, int32_t index, int32_t* limit) {
    // Cleared for the same reason as in ReadElement. An index past the end is no failure here,
    // because the store grows the array to reach it.
    g_ArrayAccess.indexOutOfRange = false;
    SET_RValue_Array(array, value, self, index);
    if (!g_ArrayAccess.indexOutOfRange) return true;
    *limit = g_ArrayAccess.maxIndexRange1;
    return false;
}

// The new length of the storage, shrinking or growing it; new elements are the number 0. The
// elements past a smaller length must have been released already.
void SetStorageLength(RefDynamicArrayOfRValue* array, int32_t length) {
    if (length > array->length) {
        array->SetLength(length);
        return;
    }
    if (length == array->length) return;
    // Only the block is cut here, and nothing in the lost part is released. The block may move, so
    // pointers to elements taken before this call must not be used after it.
    array->m_Array = static_cast<RValue*>(MemoryManager::ReAlloc(
        array->m_Array, sizeof(RValue) * static_cast<size_t>(length), __FILE__, __LINE__, false));
    array->length = length;
}

void ReleaseElements(RefDynamicArrayOfRValue* array, int32_t from, int32_t to) {
    // The range runs from `from` up to but not including `to`. Each slot becomes undefined after
    // its release, so that no slot keeps a reference it has given up while the storage still
    // contains it.
    for (int32_t i = from; i < to; ++i) {
        FREE_RValue(&array->m_Array[i]);
        RValue_SetUndefined(&array->m_Array[i]);
    }
}

void SetArray(RValue& result, RefDynamicArrayOfRValue* array) {
    // The old value of the result is released before its fields are overwritten. The array's
    // reference count is not changed here: the result takes over the reference the caller holds.
    FREE_RValue(&result);
    result.pRefArray = array;
    result.flags = 0;
    result.kind = VALUE_ARRAY;
}

}  // namespace

// Lengths.

void F_ArrayLength1D(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // For anything but an array with storage the result is left as the caller set it, and no error
    // is raised.
    if (args[0].kind == VALUE_ARRAY && args[0].pRefArray != nullptr)
        SetNumber(result, args[0].pRefArray->length);
}

void F_ArrayLength2D(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Zero is stored first, so each refusal below answers 0 without an error. For [[1, 2], [3]]
    // row 1 gives 1, while row 5, row -1 or a row that is not an array gives 0.
    SetNumber(result, 0);
    int32_t row = ZVGetInt32(args, 1);
    if (row < 0 || !IsArrayRecord(&args[0]) || row >= args[0].pRefArray->length) return;
    const RValue& element = args[0].pRefArray->m_Array[row];
    if (IsArrayRecord(&element)) SetNumber(result, element.pRefArray->length);
}

void F_ArrayHeight2D(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, 0);
    // The height is the number of rows in the outer array, whatever the rows hold: [[1, 2], [3]]
    // gives 2.
    if (argc == 1 && IsArrayRecord(&args[0])) SetNumber(result, args[0].pRefArray->length);
}

// One-dimensional access.

void ZVVQL_array_get(RValue* result, RValue* array, int32_t index, bool forWrite) {
    // Followed here as well as in F_ArrayGet, because this function can be called directly. A
    // value that is not an array is ignored without a message; F_ArrayGet raises its errors before
    // it comes here.
    array = Follow(array);
    if (!IsArrayRecord(array)) return;
    if (forWrite) {
        // An element that is not an array becomes a new empty one; the result points at it.
        g_ArrayAccess.indexOutOfRange = false;
        GET_RValue(result, array, nullptr, index, true, false);
        if (g_ArrayAccess.indexOutOfRange)
            ZVError("array_get :: Index [%d] out of range [%d]", index, g_ArrayAccess.maxIndexRange1);
        return;
    }
    int32_t limit = 0;
    if (!ReadElement(*result, array, nullptr, index, &limit))
        ZVError("array_get :: Index [%d] out of range [%d]", index, limit);
}

void F_ArrayGet(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    RValue* array = Follow(&args[0]);
    if (array->Kind() != VALUE_ARRAY) {
        ZVError("array_get :: argument 0 is not an array %d(%08x)", array->kind, array->kind);
        return;
    }
    if (array->pRefArray == nullptr) {
        ZVError("array_get :: takes 2 arguments");
        return;
    }
    int32_t index = ZVGetInt32(args, 1);
    // The third argument is optional and asks for the write form, in which the result points at an
    // array element instead of holding a copy of it.
    bool forWrite = argc > 2 && ZVGetBool(args, 2);
    ZVVQL_array_get(&result, array, index, forWrite);
}

namespace {

// The checks and store of array_set and array_set_pre; false when nothing was stored.
bool ArraySet(const char* name, int argc, RValue* args, ZVObjectBase* self) {
    // The checks look at the followed value, so a pointer to an array is accepted as the array
    // itself, and the store then changes the array that the pointer leads to.
    RValue* array = Follow(&args[0]);
    if (argc != 3 || !IsArrayRecord(array)) {
        if (args[0].Kind() == VALUE_ARRAY)
            ZVError("%s :: takes 3 arguments", name);
        else
            ZVError("%s :: argument 0 is not an array", name);
        return false;
    }
    int32_t index = ZVGetInt32(args, 1);
    int32_t limit = 0;
    if (!StoreElement(array, &args[2], self, index, &limit)) {
        ZVError("%s :: variable Index [%d] out of range [%d]", name, index, limit);
        return false;
    }
    return true;
}

}  // namespace

// The same store as ArraySet for callers that have no argument list. There is no instance to pass
// on, so the runtime gets a null self.
void ZVVQL_array_set(RValue* array, int32_t index, RValue* value) {
    array = Follow(array);
    if (array->Kind() != VALUE_ARRAY) {
        ZVError("array_set :: argument 0 is not an array");
        return;
    }
    if (array->pRefArray == nullptr) {
        ZVError("array_set :: takes 3 arguments");
        return;
    }
    int32_t limit = 0;
    if (!StoreElement(array, value, nullptr, index, &limit))
        ZVError("array_set :: variable Index [%d] out of range [%d]", index, limit);
}

void F_ArraySet(RValue&, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    ArraySet("array_set", argc, args, self);
}

void F_ArraySetPre(RValue& result, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    // The result is the new value, and it is written only when the store succeeded: setting 7
    // gives 7, a refused index leaves the result alone.
    if (ArraySet("array_set_pre", argc, args, self)) COPY_RValue(&result, &args[2]);
}

void F_ArraySetPost(RValue& result, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    // Too few arguments end the call silently, because args[2] is used below without another
    // check.
    if (argc < 3) return;
    RValue* array = Follow(&args[0]);
    if (array->Kind() != VALUE_ARRAY) {
        ZVErrorC(kNotAnArrayError);
        return;
    }
    int32_t index = ZVGetInt32(args, 1);
    int32_t limit = 0;
    // The old value has to be read before the store replaces it. This also means the element must
    // already exist: on an array of length 2, index 1 works, but index 2 raises the error and does
    // not grow the array, unlike array_set.
    if (!ReadElement(result, array, self, index, &limit)) {
        ZVError("array_set_post :: variable Index [%d] out of range [%d]", index, limit);
        return;
    }
    // The answer is not checked because the read above has just accepted the same index.
    StoreElement(array, &args[2], self, index, &limit);
}

// Two-dimensional access.

namespace {

// Set leaves the result alone, SetPre gives the value just stored and SetPost gives the value that
// was there before.
enum class Access2D { Get, Set, SetPre, SetPost };

// The messages spell one builtin as both "2d" and "2D", so each access needs separate names to
// keep its error texts as they are.
struct Names2D {
    const char* counted;  // the argument-count and not-an-array messages
    const char* entry;    // the not-an-array-row message
    const char* range;    // the out-of-range message
};

Names2D NamesOf(Access2D access) {
    switch (access) {
        case Access2D::Get:
            return {"array_get_2D", "array_get_2D", "array_get_2d"};
        case Access2D::Set:
            return {"array_set_2d", "array_set_2D", "array_set_2d"};
        case Access2D::SetPre:
            return {"array_set_2d_pre", "array_set_2D_pre", "array_set_2d_pre"};
        // SetPost is the only access left for this case.
        default:
            return {"array_set_2d_post", "array_set_2D_post", "array_set_2d_post"};
    }
}

// Fetches row i of the outer array (for writing it grows the outer array and turns the row into
// an array when it is not one), with the current owner set to the outer array's own.
RValue* FetchRow(RValue* outer, int32_t row, bool forWrite, ZVObjectBase* self, RValue* scratch,
                 const Names2D& names) {
    // Writing under the outer array's own owner keeps copy-on-write from replacing that array with
    // a copy. The scope ends with this function, so the column access that follows in Access runs
    // under the caller's owner again.
    OwnerScope owner(outer->pRefArray->m_Owner);
    g_ArrayAccess.indexOutOfRange = false;
    GET_RValue(scratch, outer, self, row, forWrite, forWrite);
    if (g_ArrayAccess.indexOutOfRange) {
        ZVError("%s :: variable Index [%d] out of range [%d]", names.range, row,
                g_ArrayAccess.maxIndexRange1);
        return nullptr;
    }
    // In the write form scratch holds a pointer to the row's slot. Going through it makes the
    // later store reach the row inside the outer array and not a copy. Follow then handles a row
    // that is itself a pointer.
    RValue* rowValue =
        forWrite && scratch->Kind() == VALUE_PTR ? static_cast<RValue*>(scratch->ptr) : scratch;
    rowValue = Follow(rowValue);
    // Mostly met when reading: row 0 of [5, [1]] is a number, so the column cannot be looked up
    // and the message is raised.
    if (!IsArrayRecord(rowValue)) {
        ZVError("%s :: first referenced entry is not an array", names.entry);
        return nullptr;
    }
    // The returned pointer can be scratch itself or a slot in the outer array's storage. It is
    // good only while scratch lives and the outer array is not resized.
    return rowValue;
}

// The four two-dimensional builtins share this body: check the arguments, fetch the row through
// FetchRow, then read or store the column. Errors are raised here or in FetchRow, and each one
// ends the call before anything is stored in the column.
void Access(Access2D access, RValue& result, ZVObjectBase* self, int argc, RValue* args) {
    Names2D names = NamesOf(access);
    bool getter = access == Access2D::Get;
    // A getter takes array, row and column; a setter takes the value as a fourth argument.
    int wanted = getter ? 3 : 4;
    RValue* outer = Follow(&args[0]);
    if (argc != wanted) {
        if (getter && outer->Kind() == VALUE_ARRAY)
            ZVError("%s :: takes 3 arguments", names.counted);
        else if (getter)
            ZVError("%s :: argument 0 is not an array", names.counted);
        else
            ZVError("%s :: takes 4 arguments", names.counted);
        return;
    }
    if (outer->Kind() != VALUE_ARRAY) {
        ZVError("%s :: argument 0 is not an array", names.counted);
        return;
    }
    if (outer->pRefArray == nullptr) {
        if (getter) ZVError("%s :: takes 3 arguments", names.counted);
        return;  // the setters ignore an array without storage
    }
    int32_t row = ZVGetInt32(args, 1);
    int32_t column = ZVGetInt32(args, 2);
    // Declared here and not in FetchRow because rowValue may point at it until the column has been
    // handled.
    ZVRValue scratch;
    RValue* rowValue = FetchRow(outer, row, !getter, self, &scratch, names);
    if (rowValue == nullptr) return;
    int32_t limit = 0;
    switch (access) {
        case Access2D::Get:
            if (!ReadElement(result, rowValue, self, column, &limit))
                ZVError("%s :: variable Index [%d] out of range [%d]", names.range, column, limit);
            return;
        case Access2D::SetPost:
            // The old value is read before the store below, so the column must exist. When it does
            // not, nothing is stored in the row, although FetchRow may already have grown the
            // outer array or created the row.
            if (!ReadElement(result, rowValue, self, column, &limit)) {
                ZVError("%s :: variable Index [%d] out of range [%d]", names.range, column, limit);
                return;
            }
            break;
        default:
            break;
    }
    // For Set and SetPre a column past the end grows the row, so only a refused index comes to
    // this error.
    if (!StoreElement(rowValue, &args[3], self, column, &limit)) {
        ZVError("%s :: variable Index [%d] out of range [%d]", names.range, column, limit);
        return;
    }
    // Done last, so a failed store leaves the result unchanged.
    if (access == Access2D::SetPre) COPY_RValue(&result, &args[3]);
}

}  // namespace

void ZVVQL_array_set_2D(RValue* array, int32_t row, int32_t column, RValue* value) {
    // Access expects a script argument list, so the call is packed into one: the array, row and
    // column as plain numbers, then the value. Row 1 and column 2 become args[1].val = 1 and
    // args[2].val = 2, and a double holds every int32 exactly.
    RValue args[4];
    args[0] = *array;
    args[1].val = row;
    args[1].flags = 0;
    args[1].kind = VALUE_NUMBER;
    args[2].val = column;
    args[2].flags = 0;
    args[2].kind = VALUE_NUMBER;
    args[3] = *value;
    // Access needs a result to refer to, but the Set form never writes it.
    RValue ignored;
    RValue_SetUndefined(&ignored);
    Access(Access2D::Set, ignored, nullptr, 4, args);
}

void F_ArrayGet2D(RValue& result, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    Access(Access2D::Get, result, self, argc, args);
}

void F_ArraySet2D(RValue& result, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    Access(Access2D::Set, result, self, argc, args);
}

void F_ArraySet2DPre(RValue& result, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    Access(Access2D::SetPre, result, self, argc, args);
}

void F_ArraySet2DPost(RValue& result, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    Access(Access2D::SetPost, result, self, argc, args);
}

// Equality.

int ArrayEquals(RefDynamicArrayOfRValue* a, RefDynamicArrayOfRValue* b) {
    // A null array counts as one of length 0, so it equals an empty array and the loop below never
    // touches a null pointer.
    int32_t lengthA = a != nullptr ? a->length : 0;
    int32_t lengthB = b != nullptr ? b->length : 0;
    // Only zero means equal. Lengths 2 and 5 give 3, and the elements are not looked at.
    if (lengthA != lengthB) return lengthB - lengthA;
    for (int32_t i = 0; i < lengthA; ++i) {
        const RValue& x = a->m_Array[i];
        const RValue& y = b->m_Array[i];
        // Two nested arrays are compared by content through recursion. Every other pair, including
        // an array against a number, goes to the value comparison, where numbers are compared with
        // the script's epsilon.
        int difference = x.Kind() == VALUE_ARRAY && y.Kind() == VALUE_ARRAY
                             ? ArrayEquals(x.pRefArray, y.pRefArray)
                             : ZVCompareVal(x, y, g_MathEpsilon.VQLMathEpsilon, false);
        if (difference != 0) return difference;
    }
    return 0;
}

void F_ArrayEquals(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // Set first, so that every error return below answers false.
    SetBool(result, false);
    if (argc != 2) {
        ZVError("array_equals :: takes 2 arguments");
        return;
    }
    if (args[0].Kind() != VALUE_ARRAY) {
        ZVError("array_equals :: argument 0 is not an array");
        return;
    }
    if (args[1].Kind() != VALUE_ARRAY) {
        ZVError("array_equals :: argument 1 is not an array");
        return;
    }
    SetBool(result, ArrayEquals(args[0].pRefArray, args[1].pRefArray) == 0);
}

// Creation, copy, size.

void F_ArrayCreate(RValue& result, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    int32_t size = argc > 0 ? ZVGetInt32(args, 0) : 0;
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    // The new array belongs to the current owner, so the fills below write to it directly and do
    // not set off a copy.
    array->m_Owner = g_ScriptArray.currentArrayOwner;
    SetArray(result, array);
    // A zero or negative size, or no argument at all, gives an empty array.
    if (size <= 0) return;
    int32_t limit = 0;
    if (argc > 1) {
        // The last first, so that the storage is allocated once.
        for (int32_t i = size - 1; i >= 0; --i) StoreElement(&result, &args[1], self, i, &limit);
    } else {
        // With no fill value one store is enough. Creating 3 elements stores 0 at index 2; the
        // array grows to length 3, and the elements below are filled with the number 0 by the
        // growth.
        RValue zero;
        zero.val = 0.0;
        zero.flags = 0;
        zero.kind = VALUE_NUMBER;
        StoreElement(&result, &zero, self, size - 1, &limit);
    }
}

void F_ArrayCopy(RValue&, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    if (argc != 5) {
        ZVError("array_copy :: takes 5 arguments");
        return;
    }
    if (args[0].Kind() != VALUE_ARRAY) {
        ZVError("array_copy :: argument 0 is not an array");
        return;
    }
    if (args[2].Kind() != VALUE_ARRAY) {
        ZVError("array_copy :: argument 2 is not an array");
        return;
    }
    // Held in 64 bits so that the sums and the negation below cannot overflow. Negating the
    // smallest int32, for example, would not fit in 32 bits.
    int64_t destIndex = ZVGetInt32(args, 1);
    int64_t srcIndex = ZVGetInt32(args, 3);
    int64_t length = ZVGetInt32(args, 4);
    RefDynamicArrayOfRValue* src = args[2].pRefArray;
    if (length <= 0 || src == nullptr || args[0].pRefArray == nullptr) return;
    // Only source positions inside the source are copied; backwards, so that a copy within one
    // array to a later position reads each element before it is overwritten.
    int64_t first = std::max<int64_t>(0, -srcIndex);
    // With a source of length 5, srcIndex -2 and length 4, first is 2 and last is min(4, 7) - 1 =
    // 3, so source elements 1 and 0 go to destIndex + 3 and destIndex + 2. A srcIndex of 5 makes
    // last -1, and nothing is copied.
    int64_t last = std::min<int64_t>(length, src->length - srcIndex) - 1;
    int32_t limit = 0;
    for (int64_t n = last; n >= first; --n) {
        int64_t to = destIndex + n;
        // Each position is judged separately: those before the start of the destination are
        // dropped and the rest are still copied.
        if (to < 0 || to >= INT32_MAX) continue;
        ZVRValue element(src->m_Array[srcIndex + n]);  // kept across the destination's growth
        StoreElement(&args[0], &element, self, static_cast<int32_t>(to), &limit);
    }
}

void F_ArrayResize(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t size = ZVGetInt32(args, 1);
    if (args[0].Kind() != VALUE_ARRAY || args[0].pRefArray == nullptr) {
        ZVError("array_resize :: argument 0 is not an array");
        return;
    }
    // The storage is changed directly, so every value that shares this array sees the new length.
    RefDynamicArrayOfRValue* array = args[0].pRefArray;
    if (IsImmutable(array)) {
        ZVErrorC(kResizeImmutableError);
        return;
    }
    if (size < 0) size = 0;  // a negative size empties the array
    // Released before the cut, because SetStorageLength drops the slots without looking at them.
    // Going from 5 to 3 releases elements 3 and 4.
    if (size < array->length) ReleaseElements(array, size, array->length);
    SetStorageLength(array, size);
}

void F_ArraySetOwner(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Unlike OwnerScope this setting stays until something changes it. Arrays created afterwards
    // take this owner.
    g_ScriptArray.currentArrayOwner = ZVGetInt64(args, 0);
}

// Push, pop, insert, delete.

void F_ArrayPush(RValue&, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    if (args[0].Kind() != VALUE_ARRAY || args[0].pRefArray == nullptr) {
        ZVError("array_push :: argument 0 is not an array");
        return;
    }
    RefDynamicArrayOfRValue* array = args[0].pRefArray;
    OwnerScope owner(array->m_Owner);
    // Taken before the loop, since the first store already changes the length. With length 3 and
    // two pushed values, the second goes to index 4 and then the first to index 3.
    int64_t base = array->length;
    int32_t limit = 0;
    // The last first, so that the array grows once.
    for (int i = argc - 1; i >= 1; --i) {
        int64_t index = base + i - 1;
        // A value whose index would not fit the int32 length is skipped.
        if (index >= INT32_MAX) continue;
        StoreElement(&args[0], &args[i], self, static_cast<int32_t>(index), &limit);
    }
}

void F_ArrayPop(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (args[0].Kind() != VALUE_ARRAY || args[0].pRefArray == nullptr) {
        ZVError("array_pop :: argument 0 is not an array");
        return;
    }
    RefDynamicArrayOfRValue* array = args[0].pRefArray;
    // Popping an empty array raises no error and leaves the result untouched.
    if (array->length == 0) return;
    // The result gets its own copy before the slot is released. In the other order the value could
    // be gone before it was copied.
    COPY_RValue(&result, &array->m_Array[array->length - 1]);
    ReleaseElements(array, array->length - 1, array->length);
    SetStorageLength(array, array->length - 1);
}

void F_ArrayInsert(RValue&, ZVObjectBase* self, ZVObjectBase*, int argc, RValue* args) {
    int32_t index = ZVGetInt32(args, 1);
    if (index < 0) {
        ZVError("array_insert :: base index cannot be negative");
        return;
    }
    if (args[0].Kind() != VALUE_ARRAY || args[0].pRefArray == nullptr) {
        ZVError("array_insert :: argument 0 is not an array");
        return;
    }
    RefDynamicArrayOfRValue* array = args[0].pRefArray;
    if (IsImmutable(array)) {
        ZVErrorC(kResizeImmutableError);
        return;
    }
    int32_t count = argc > 2 ? argc - 2 : 0;
    int32_t oldLength = array->length;
    if (count == 0) return;
    // The final length is computed in 64 bits before anything is changed. It is counted from the
    // larger of index and old length, because an index past the end first extends the array.
    if (static_cast<int64_t>(std::max(index, oldLength)) + count >= INT32_MAX) return;
    // Only an insertion before the end needs a gap. At or past the end the stores below grow the
    // array by themselves.
    if (index < oldLength) {
        if (!array->SetLength(oldLength + count)) return;
        // Moves the raw values without touching their reference counts. With length 4, index 1 and
        // two new values, the length is now 6 and elements 1 to 3 move to 3 to 5. The ranges can
        // overlap, hence memmove.
        memmove(static_cast<void*>(&array->m_Array[index + count]), &array->m_Array[index],
                sizeof(RValue) * static_cast<size_t>(oldLength - index));
        // The gap still holds the bits of moved elements. Left there, two slots would share a
        // reference that was counted once, and storing into the gap could release a value still in
        // use further up.
        memset(static_cast<void*>(&array->m_Array[index]), 0, sizeof(RValue) * static_cast<size_t>(count));
        array->NoteElementsRewritten();  // the moved elements left the runs the collector knew them in
    }
    // The stores below must change this array, not a copy made for another owner.
    OwnerScope owner(array->m_Owner);
    int32_t limit = 0;
    // The new values start at args[2]. Going from the last to the first lets an insertion at the
    // end grow the storage once.
    for (int32_t i = count - 1; i >= 0; --i) StoreElement(&args[0], &args[2 + i], self, index + i, &limit);
}

void F_ArrayDelete(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t index = ZVGetInt32(args, 1);
    int32_t count = ZVGetInt32(args, 2);
    if (index < 0) {
        ZVError("array_delete :: base index cannot be negative");
        return;
    }
    if (count < 0) {
        ZVError("array_delete :: count delete cannot be negative");
        return;
    }
    if (args[0].Kind() != VALUE_ARRAY || args[0].pRefArray == nullptr) {
        ZVError("array_delete :: argument 0 is not an array");
        return;
    }
    RefDynamicArrayOfRValue* array = args[0].pRefArray;
    if (IsImmutable(array)) {
        ZVErrorC(kResizeImmutableError);
        return;
    }
    // An index equal to the length is allowed and deletes nothing, because the count then becomes
    // 0.
    if (index > array->length) {
        ZVError("array_delete :: index is not within the array bounds");
        return;
    }
    // Limits the count to what is there: with length 5, index 3 and count 10 it becomes 2.
    // Subtracting, instead of adding index and count, cannot overflow.
    count = std::min(count, array->length - index);
    if (count == 0) return;
    // The values must be released before the move below writes over them.
    ReleaseElements(array, index, index + count);
    // The elements behind the deleted ones. With length 5, index 1 and count 2 the tail is 2, and
    // elements 3 and 4 move to 1 and 2.
    int32_t tail = array->length - index - count;
    memmove(static_cast<void*>(&array->m_Array[index]), &array->m_Array[index + count],
            sizeof(RValue) * static_cast<size_t>(tail));
    // The last slots still hold bits of elements that were moved down. They are cleared, not
    // released, since the references now belong to the new positions.
    memset(static_cast<void*>(&array->m_Array[array->length - count]), 0,
           sizeof(RValue) * static_cast<size_t>(count));
    array->NoteElementsRewritten();  // the moved elements left the runs the collector knew them in
    SetStorageLength(array, array->length - count);
}

// Sorting.

namespace {

bool IsNumberKind(uint32_t kind) {
    // The mask strips any extra bits from the kind, so only the type itself is compared.
    kind &= KIND_MASK;
    return kind == VALUE_NUMBER || kind == VALUE_INT32 || kind == VALUE_INT64;
}

// Plain numbers sort as doubles with the epsilon comparison, in place.
bool SortNumbers(RefDynamicArrayOfRValue* array, bool ascending) {
    // The whole array is checked before anything is written. One element of another kind, or with
    // flags set, returns false with the array unchanged, and F_ArraySort takes its general path.
    for (int32_t i = 0; i < array->length; ++i) {
        if (array->m_Array[i].kind != VALUE_NUMBER || array->m_Array[i].flags != 0) return false;
    }
    std::vector<double> numbers(static_cast<size_t>(array->length));
    for (int32_t i = 0; i < array->length; ++i) numbers[static_cast<size_t>(i)] = array->m_Array[i].val;
    double epsilon = g_MathEpsilon.VQLMathEpsilon;
    if (ascending) {
        std::stable_sort(numbers.begin(), numbers.end(),
                         [epsilon](double a, double b) { return ZVCompareNumbers(a, b, epsilon) < 0; });
    } else {
        // Descending order has its own comparison and is not a reversed ascending result, so
        // numbers that compare as equal keep their original order both ways.
        std::stable_sort(numbers.begin(), numbers.end(),
                         [epsilon](double a, double b) { return ZVCompareNumbers(a, b, epsilon) > 0; });
    }
    // Only the numbers are written back; kind and flags were found to be the same in every
    // element.
    for (int32_t i = 0; i < array->length; ++i) array->m_Array[i].val = numbers[static_cast<size_t>(i)];
    return true;
}

}  // namespace

void F_ArraySort(RValue&, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    if (args[0].Kind() != VALUE_ARRAY || args[0].pRefArray == nullptr) {
        ZVError("array_sort :: argument 0 is not an array");
        return;
    }
    const RValue& how = args[1];
    // A number as second argument is taken as a function id, not as a direction, so 1 does not
    // mean ascending. Only a value that is neither a number nor callable is read as the direction.
    bool byFunction = IsNumberKind(how.kind) || (how.Kind() == VALUE_STRUCT && JS_IsCallable(&how));
    bool ascending = byFunction || BOOL_RValue(&how);
    RefDynamicArrayOfRValue* array = args[0].pRefArray;
    if (IsImmutable(array)) {
        ZVErrorC(kResizeImmutableError);
        return;
    }
    // The quick path is skipped for a comparison function, which must decide the order even among
    // plain numbers.
    if (!byFunction && SortNumbers(array, ascending)) return;

    // The elements are sorted as counted copies, so that a comparison that raises an error or
    // changes the array leaves it whole; the order is put back only when its length held.
    int32_t count = array->length;
    std::vector<ZVRValue> copies(array->m_Array, array->m_Array + count);
    // Positions are sorted and the copies stay where they are. Sorting "c", "a", "b" upwards turns
    // order from 0, 1, 2 into 1, 2, 0, and reading the copies in that order gives "a", "b", "c".
    std::vector<int32_t> order(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) order[static_cast<size_t>(i)] = i;
    if (byFunction) {
        // A function id is made a method once, not at every comparison.
        ZVRValue function(how);
        // A callable struct is used as it is. If no method can be made from the id, the original
        // value stays in place and is passed to the call.
        if (how.Kind() != VALUE_STRUCT && RValue_IsCallable(&how)) {
            ZVRValue made;
            Method_Make(made, nullptr, how);
            if (made.Kind() == VALUE_STRUCT) function = made;
        }
        SafeStableSort(order.data(), count, [&](int32_t a, int32_t b) {
            ZVRValue answer;
            // The function is given the copies, so resizing the array during the sort cannot leave
            // these pointers dangling.
            ZVRValue* pair[2] = {&copies[static_cast<size_t>(a)], &copies[static_cast<size_t>(b)]};
            ZVVQL_CallMethod(self, other, answer, 2, function, pair);
            return INT32_RValue(&answer);
        });
    } else {
        double epsilon = g_MathEpsilon.VQLMathEpsilon;
        // Multiplying by -1 turns the order around but keeps 0 as 0, so equal elements hold their
        // order in both directions.
        int sign = ascending ? 1 : -1;
        SafeStableSort(order.data(), count, [&](int32_t a, int32_t b) {
            return sign * ZVCompareVal(copies[static_cast<size_t>(a)], copies[static_cast<size_t>(b)],
                                       epsilon, false);
        });
    }
    // A comparison function that changed the array's length makes the order meaningless, and count
    // could then run past the storage. The result is dropped and the array stays as the function
    // left it.
    if (array->length != count) return;
    ZVContextScope holder(array);
    for (int32_t i = 0; i < count; ++i)
        COPY_RValue(&array->m_Array[i], &copies[static_cast<size_t>(order[static_cast<size_t>(i)])]);
}

// The table of the array builtins, in its place in math_builtins.cpp's group.
void RegisterArrayFunctions() {
    // The number is the argument count, with -1 for builtins that take a varying number.
    // array_length and array_length_1d run the same function.
    Function_Add("array_length", F_ArrayLength1D, 1, false);
    Function_Add("array_length_1d", F_ArrayLength1D, 1, false);
    Function_Add("array_length_2d", F_ArrayLength2D, 2, false);
    Function_Add("array_height_2d", F_ArrayHeight2D, 1, false);
    Function_Add("array_get", F_ArrayGet, 2, false);
    Function_Add("array_set", F_ArraySet, 3, false);
    Function_Add("array_set_pre", F_ArraySetPre, 3, false);
    Function_Add("array_set_post", F_ArraySetPost, 3, false);
    Function_Add("array_get_2D", F_ArrayGet2D, 3, false);
    Function_Add("array_set_2D", F_ArraySet2D, 4, false);
    Function_Add("array_set_2D_pre", F_ArraySet2DPre, 4, false);
    Function_Add("array_set_2D_post", F_ArraySet2DPost, 4, false);
    Function_Add("array_equals", F_ArrayEquals, 2, false);
    Function_Add("array_create", F_ArrayCreate, -1, false);
    Function_Add("array_copy", F_ArrayCopy, 5, false);
    Function_Add("array_resize", F_ArrayResize, 2, false);
    Function_Add("array_push", F_ArrayPush, -1, false);
    Function_Add("array_pop", F_ArrayPop, 1, false);
    Function_Add("array_insert", F_ArrayInsert, -1, false);
    Function_Add("array_delete", F_ArrayDelete, 3, false);
    Function_Add("array_sort", F_ArraySort, 2, false);
    Function_Add("@@array_set_owner@@", F_ArraySetOwner, 1, false);
}
