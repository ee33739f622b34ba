// The release loop's quick forms of the commonest instructions: pushes of constants, arguments and
// locals, the pop into a local, numeric arithmetic and comparison, the int conversions and the
// branches. Each takes only the cases where it gives exactly what the handler gives (plain numbers,
// cells that exist, no error to raise, no reference to count) and answers null for every other
// case, which the handler then runs. None raises, throws or allocates.
#pragma once

#include <cmath>
#include <cstdint>

#include "runner/core/array_access.h"
#include "runner/core/conversions.h"
#include "runner/core/math_epsilon.h"
#include "runner/core/object_base.h"
#include "runner/core/script_array.h"
#include "runner/object/variable_get_value.h"
#include "runner/vm/vm.h"
#include "runner/vm/vm_internal.h"

namespace vm_fast {

// A typed operand of the arithmetic and comparison forms: the effective type (real, int or long)
// and the number.
struct Number {
    eVM_Type type;
    union {
        double d;
        int32_t i;
        int64_t l;
    };
};

// Reads the entry of the written type as a number; false for anything but a real, an int, a long or
// a variable holding a real, a bool, an int32 or an int64 (as the handlers' operand reader types
// them).
[[gnu::always_inline]] inline bool ReadNumber(eVM_Type written, const unsigned char* at, Number& out) {
    switch (written) {
        case eVMT_Double:
            out.type = eVMT_Double;
            out.d = StackGet<double>(at);
            return true;
        case eVMT_Int:
            out.type = eVMT_Int;
            out.i = StackGet<int32_t>(at);
            return true;
        case eVMT_Long:
            out.type = eVMT_Long;
            out.l = StackGet<int64_t>(at);
            return true;
        case eVMT_Variable: {
            RValue value = StackValue(at);
            switch (value.Kind()) {
                case VALUE_NUMBER:
                case VALUE_BOOL:
                    out.type = eVMT_Double;
                    out.d = value.val;
                    return true;
                case VALUE_INT32:
                    out.type = eVMT_Int;
                    out.i = value.val32;
                    return true;
                case VALUE_INT64:
                    out.type = eVMT_Long;
                    out.l = value.val64;
                    return true;
                default:
                    return false;
            }
        }
        default:
            return false;
    }
}

inline double AsDouble(const Number& n) {
    return n.type == eVMT_Int    ? static_cast<double>(n.i)
           : n.type == eVMT_Long ? static_cast<double>(n.l)
                                 : n.d;
}
inline int64_t AsLong(const Number& n) {
    return n.type == eVMT_Int ? static_cast<int64_t>(n.i) : n.l;
}

// Writes a result below base: a whole value when `whole`, else a plain entry (as VM_StoreResult).
[[gnu::always_inline]] inline unsigned char* StoreNumber(unsigned char* base, const Number& result,
                                                         bool whole) {
    if (whole) {
        RValue value;
        value.flags = 0;
        if (result.type == eVMT_Double) {
            value.val = result.d;
            value.kind = VALUE_NUMBER;
        } else if (result.type == eVMT_Int) {
            value.val64 = 0;
            value.val32 = result.i;
            value.kind = VALUE_INT32;
        } else {
            value.val64 = result.l;
            value.kind = VALUE_INT64;
        }
        StackPut(base - 16, value);
        return base - 16;
    }
    if (result.type == eVMT_Int) {
        StackPut(base - 4, result.i);
        return base - 4;
    }
    if (result.type == eVMT_Double) {
        StackPut(base - 8, result.d);
    } else {
        StackPut(base - 8, result.l);
    }
    return base - 8;
}

// std::fmod of two reals, taking the integer remainder when both are whole numbers a double holds
// exactly (the same value, the zero keeping the dividend's sign).
inline double RealRemainder(double l, double r) {
    constexpr double kExact = 9007199254740992.0;  // 2^53
    if (l >= -kExact && l <= kExact && r >= -kExact && r <= kExact) {
        auto li = static_cast<int64_t>(l);
        auto ri = static_cast<int64_t>(r);
        if (static_cast<double>(li) == l && static_cast<double>(ri) == r && ri != 0) {
            int64_t q = li % ri;
            return q != 0 ? static_cast<double>(q) : std::copysign(0.0, l);
        }
    }
    return std::fmod(l, r);
}

// The typed (mode 0) forms of add, subtract, multiply and mod over numbers.
[[gnu::always_inline]] inline unsigned char* Arithmetic(uint32_t opcode, uint32_t word, unsigned char* sp) {
    if (VM_Mode(word) != 0) return nullptr;
    eVM_Type rightType = VM_Type1(word);
    eVM_Type leftType = VM_Type2(word);
    Number right, left;
    if (!ReadNumber(rightType, sp, right)) return nullptr;
    unsigned char* leftAt = sp + StackWidth(rightType);
    if (!ReadNumber(leftType, leftAt, left)) return nullptr;
    unsigned char* base = leftAt + StackWidth(leftType);
    bool whole = rightType == eVMT_Variable || leftType == eVMT_Variable;
    Number result;
    if (left.type == eVMT_Double || right.type == eVMT_Double) {
        double l = AsDouble(left);
        double r = AsDouble(right);
        result.type = eVMT_Double;
        switch (opcode) {
            case eVMO_Add:
                result.d = l + r;
                break;
            case eVMO_Sub:
                result.d = l - r;
                break;
            case eVMO_Mul:
                result.d = l * r;
                break;
            default: {
                // A divisor too small to divide by is the handler's error.
                bool zero = right.type == eVMT_Double ? std::fabs(r) < 1e-10 : r == 0.0;
                if (zero) return nullptr;
                result.d = RealRemainder(l, r);
                break;
            }
        }
    } else if (left.type == eVMT_Int && right.type == eVMT_Int) {
        uint32_t a = static_cast<uint32_t>(left.i);
        uint32_t b = static_cast<uint32_t>(right.i);
        result.type = eVMT_Int;
        switch (opcode) {
            case eVMO_Add:
                result.i = static_cast<int32_t>(a + b);
                break;
            case eVMO_Sub:
                result.i = static_cast<int32_t>(a - b);
                break;
            case eVMO_Mul:
                result.i = static_cast<int32_t>(a * b);
                break;
            default:
                if (right.i == 0) return nullptr;
                result.i = right.i == -1 ? 0 : left.i % right.i;
                break;
        }
    } else {
        uint64_t a = static_cast<uint64_t>(AsLong(left));
        uint64_t b = static_cast<uint64_t>(AsLong(right));
        result.type = eVMT_Long;
        switch (opcode) {
            case eVMO_Add:
                result.l = static_cast<int64_t>(a + b);
                break;
            case eVMO_Sub:
                result.l = static_cast<int64_t>(a - b);
                break;
            case eVMO_Mul:
                result.l = static_cast<int64_t>(a * b);
                break;
            default: {
                int64_t divisor = static_cast<int64_t>(b);
                if (divisor == 0) return nullptr;
                result.l = divisor == -1 ? 0 : static_cast<int64_t>(a) % divisor;
                break;
            }
        }
    }
    return StoreNumber(base, result, whole);
}

// The comparisons of kinds 1 to 6 over numbers (no bools, whose pairs with reals truncate), with
// the epsilon; a NaN difference is left to the handler.
[[gnu::always_inline]] inline unsigned char* Compare(uint32_t word, unsigned char* sp) {
    uint32_t kind = VM_Mode(word);
    if (kind < 1 || kind > 6) return nullptr;
    eVM_Type rightType = VM_Type1(word);
    eVM_Type leftType = VM_Type2(word);
    Number right, left;
    if (!ReadNumber(rightType, sp, right)) return nullptr;
    unsigned char* leftAt = sp + StackWidth(rightType);
    if (!ReadNumber(leftType, leftAt, left)) return nullptr;
    // A variable bool reads as a real here and in the handler; a typed bool is not taken.
    unsigned char* base = leftAt + StackWidth(leftType);
    double d = AsDouble(left) - AsDouble(right);
    if (std::isnan(d)) return nullptr;
    double e = g_VQLMathEpsilon;
    bool answer;
    switch (kind) {
        case 1:
            answer = d < -e;
            break;
        case 2:
            answer = d <= e;
            break;
        case 3:
            answer = d >= -e && d <= e;
            break;
        case 4:
            answer = !(d >= -e && d <= e);
            break;
        case 5:
            answer = d >= -e;
            break;
        default:
            answer = d > e;
            break;
    }
    StackPut(base - 4, static_cast<int32_t>(answer ? 1 : 0));
    return base - 4;
}

// The typed conversions int to variable (a real) and variable (a number) to int.
[[gnu::always_inline]] inline unsigned char* Convert(uint32_t word, unsigned char* sp) {
    if (VM_Mode(word) != 0) return nullptr;
    eVM_Type from = VM_Type1(word);
    eVM_Type target = VM_Type2(word);
    if (from == eVMT_Int && target == eVMT_Variable) {
        StackPut(sp - 12, MakeNumber(StackGet<int32_t>(sp)));
        return sp - 12;
    }
    if (from == eVMT_Variable && target == eVMT_Int) {
        RValue value = StackValue(sp);
        int32_t n;
        switch (value.Kind()) {
            case VALUE_NUMBER:
            case VALUE_BOOL:
                n = ZVTruncToInt32(value.val);
                break;
            case VALUE_INT32:
                n = value.val32;
                break;
            default:
                return nullptr;
        }
        StackPut(sp + 12, n);
        return sp + 12;
    }
    return nullptr;
}

// A value cell holding nothing counted and no property: copied and overwritten as plain bits.
inline bool IsPlain(uint32_t kind) {
    return !KIND_IsCounted(kind) && (kind & KIND_MASK) != VALUE_UNSET;
}

// The cells of the running code's locals that one stretch of quick forms has found, by number
// (four entries, the low bits of the number choosing one). Sound only while nothing but quick
// forms runs over one locals object: they neither add nor remove a local nor free the object, so a
// cell found stays the cell. The stretch empties it whenever the running code changes.
struct LocalCache {
    int32_t numbers[4] = {-1, -1, -1, -1};
    RValue* cells[4] = {};

    void Clear() {
        for (int32_t& number : numbers) number = -1;
    }
};

// The cell of an existing local, or null (no locals object, no map, no cell).
[[gnu::always_inline]] inline RValue* ExistingLocal(VMExec* exec, int32_t number, LocalCache& cache) {
    int32_t slot = number & 3;
    if (cache.numbers[slot] == number) return cache.cells[slot];
    ZVObjectBase* locals = exec->pLocals;
    if (locals == nullptr || locals->m_pNamedVars == nullptr) return nullptr;
    auto* element = locals->m_pNamedVars->FindElement(number);
    if (element == nullptr) return nullptr;
    cache.numbers[slot] = number;
    cache.cells[slot] = element->v;
    return element->v;
}

// Push of a local holding a plain value.
[[gnu::always_inline]] inline unsigned char* PushLocal(const unsigned char* operand, unsigned char* sp,
                                                       VMExec* exec, LocalCache& cache) {
    int32_t number = static_cast<int32_t>(StackGet<uint32_t>(operand) & 0x07FFFFFF);
    RValue* cell = ExistingLocal(exec, number, cache);
    if (cell == nullptr || !IsPlain(cell->kind)) return nullptr;
    RValue copy;
    copy.val64 = cell->val64;
    copy.flags = 0;
    copy.kind = cell->kind;
    sp -= 16;
    StackPut(sp, copy);
    return sp;
}

// The element of an existing local array a write may store into as plain bits: inside the length,
// not shared with another owner (the write would copy it first), not immutable, holding nothing
// counted. Null otherwise.
[[gnu::always_inline]] inline RValue* WritableElement(RValue* cell, int32_t index) {
    if (cell->Kind() != VALUE_ARRAY || cell->pRefArray == nullptr || index < 0) return nullptr;
    RefDynamicArrayOfRValue* array = cell->pRefArray;
    if (g_fCopyOnWriteEnabled && array->m_Owner != g_CurrentArrayOwner && array->m_refCount != 1)
        return nullptr;
    if ((array->m_arrayFlags & ARRAY_FLAG_IMMUTABLE) != 0 || index >= array->length) return nullptr;
    RValue* element = &array->m_Array[index];
    return KIND_IsCounted(element->kind) ? nullptr : element;
}

// Pop of a plain value into an existing local holding a plain value, or into an element of an
// existing local array (the index on top).
[[gnu::always_inline]] inline unsigned char* PopLocal(uint32_t word, const unsigned char* operand,
                                                      unsigned char* sp, VMExec* exec, LocalCache& cache) {
    // The pop into a local, variable to variable (the form the buffer's preparation picks).
    if ((word & 0x40FFFFFFu) != 0x4055FFF9u) return nullptr;
    uint32_t bits = StackGet<uint32_t>(operand);
    bool indexed = (bits & (1u << 31)) == 0;
    unsigned char* at = indexed ? sp + 4 : sp;
    if ((bits & (1u << 29)) == 0) at += 4;
    RValue value = StackValue(at);
    if (KIND_IsCounted(value.kind)) return nullptr;
    RValue* cell = ExistingLocal(exec, static_cast<int32_t>(bits & 0x07FFFFFF), cache);
    if (cell == nullptr) return nullptr;
    if (indexed) {
        RValue* element = WritableElement(cell, StackGet<int32_t>(sp));
        if (element == nullptr) return nullptr;
        Array_SetOwner(cell->pRefArray);
        *element = value;
        return at + 16;
    }
    if (KIND_IsCounted(cell->kind) || cell->Kind() == VALUE_STRUCT || cell->Kind() == VALUE_ARRAY)
        return nullptr;
    *cell = value;
    return at + 16;
}

// Push of an element of an existing local array (selector -7, the index on top, no array
// preparation) holding a plain value.
[[gnu::always_inline]] inline unsigned char* PushLocalElement(const unsigned char* operand, unsigned char* sp,
                                                              VMExec* exec, LocalCache& cache) {
    uint32_t bits = StackGet<uint32_t>(operand);
    // An index, no array preparation, the selector in the word, no script offset.
    if ((bits & 0xF0000000u) != 0x20000000u) return nullptr;
    RValue* cell = ExistingLocal(exec, static_cast<int32_t>(bits & 0x07FFFFFF), cache);
    if (cell == nullptr || cell->Kind() != VALUE_ARRAY || cell->pRefArray == nullptr) return nullptr;
    RefDynamicArrayOfRValue* array = cell->pRefArray;
    int32_t index = StackGet<int32_t>(sp);
    if (index < 0 || index >= array->length) return nullptr;
    RValue element = array->m_Array[index];
    if (!IsPlain(element.kind)) return nullptr;
    Array_SetOwner(array);
    g_pArraySetContainer = nullptr;
    g_fInstanceNotFound = false;
    g_fIndexOutOfRange = false;
    sp += 4 - 16;
    StackPut(sp, element);
    return sp;
}

// Push of an argument of the running call (selector -13, no index, no enclosing levels) holding a
// plain value.
[[gnu::always_inline]] inline unsigned char* PushArgument(const unsigned char* operand, unsigned char* sp,
                                                          VMExec* exec) {
    uint32_t bits = StackGet<uint32_t>(operand);
    // No index, no array preparation, the selector in the word, no script offset.
    if ((bits & 0xF0000000u) != 0xA0000000u) return nullptr;
    int32_t number = static_cast<int32_t>(bits & 0x07FFFFFF);
    if ((number >> 8) != 0) return nullptr;
    if (number >= exec->argumentCount || exec->pArgs == nullptr) return nullptr;
    RValue value = StackValue(reinterpret_cast<const unsigned char*>(exec->pArgs) + 16 * number);
    if (!IsPlain(value.kind)) return nullptr;
    g_fInstanceNotFound = false;
    g_fIndexOutOfRange = false;
    sp -= 16;
    StackPut(sp, value);
    return sp;
}

// Push of a constant.
[[gnu::always_inline]] inline unsigned char* PushConstant(uint32_t word, unsigned char* sp,
                                                          const unsigned char* operand) {
    switch (VM_Type1(word)) {
        case eVMT_Double:
        case eVMT_Long:
            sp -= 8;
            memcpy(sp, operand, 8);
            return sp;
        case eVMT_Float:
        case eVMT_Int:
        case eVMT_Bool:
            sp -= 4;
            memcpy(sp, operand, 4);
            return sp;
        case eVMT_Short:
            sp -= 4;
            StackPut(sp, static_cast<int32_t>(VM_Immediate(word)));
            return sp;
        default:
            return nullptr;
    }
}

}  // namespace vm_fast
