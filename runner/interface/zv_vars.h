// Variables as the script reads them: self's, other's, any struct's or instance's, the globals,
// the variables of the instances an object index or id selects, and the built-in variables.
//
//     ZVVar(self, g_VAR_hp) -= 3;                      // hp -= 3
//     ZVVar(self, g_VAR_slot)[k][0] = cost;            // slot[k][0] = cost
//     if (ZVVar(other, g_VAR_hp) <= 0) ...             // other.hp <= 0
//     ZVGlobal(g_VAR_doom) += 1;                       // global.doom += 1
//     ZVAt(obj_o_newgod, g_VAR_tab) = L_SPELLS;        // o_newgod.tab = "SPELLS"
//     ZVX(self) += ZVHspeed(self);                     // x += hspeed
//     ZVBuiltin(self, g_VAR_alarm)[1] = 20;            // alarm[1] = 20
//
// Every store names its holder to the write barrier; every element store goes through the
// array access of the runtime (arrays made as needed, grown, and copied first when another owner
// shares them: set self as the array owner, which the frame line does).
#pragma once

#include <cmath>
#include <cstdint>
#include <source_location>
#include <type_traits>

#include "runner/core/array_access.h"
#include "runner/core/builtin_variables.h"
#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/global_objects.h"
#include "runner/core/object_base.h"
#include "runner/core/object_vars.h"
#include "runner/core/vars_table.h"
#include "runner/core/zv_rvalue.h"
#include "runner/interface/zv_frame.h"
#include "runner/object/compiled_access.h"
#include "runner/object/instance.h"
#include "runner/object/instance_variables.h"
#include "runner/object/variable_get_value.h"

// ---------------------------------------------------------------------------------------------
// Cells and indices

namespace zv_detail {

// The object's own cell of the id, or null: the inline look-up of the named-variable map.
inline RValue* FindOwnCell(ZVObjectBase* object, int32_t id) {
    ZVObjectBase::NamedVarMap* map = object->m_pNamedVars;
    if (map == nullptr) [[unlikely]]
        return nullptr;
    ZVObjectBase::NamedVarMap::Element* element = map->FindElement(id);
    return element != nullptr ? element->v : nullptr;
}

// An undefined value to hand out where there is nothing to read.
inline const ZVRValue& Undefined() {
    static const ZVRValue value;
    return value;
}

inline bool IsPropertyCell(const RValue* cell) {
    return cell->kind == VALUE_STRUCT && cell->pObj != nullptr && cell->pObj->m_kind == OBJECT_KIND_PROPERTY;
}

// The cell for reading: own, else the prototype's, else a new own cell (a property reads as its
// getter's result).
inline const ZVRValue& ReadCell(ZVObjectBase* object, int32_t id) {
    RValue* cell = FindOwnCell(object, id);
    if (cell == nullptr || IsPropertyCell(cell)) [[unlikely]]
        cell = object->InternalGetZVVarRef(id);
    return static_cast<const ZVRValue&>(*cell);
}

// The own cell for writing (made holding a copy of the prototype's value when missing), for a
// store that names the object as its holder (a ZVContextScope is open): a missing cell is taken
// through the checked access, which reports a store without its holder.
inline ZVRValue& WriteCell(ZVObjectBase* object, int32_t id) {
    RValue* cell = FindOwnCell(object, id);
    if (cell == nullptr) [[unlikely]]
        cell = ZVVarRefL(object, id);
    return static_cast<ZVRValue&>(*cell);
}
// The same for a store of a value that holds nothing collected (a number, a string, ...): such
// a store needs no holder.
inline ZVRValue& PlainCell(ZVObjectBase* object, int32_t id) {
    RValue* cell = FindOwnCell(object, id);
    if (cell == nullptr) [[unlikely]]
        cell = object->InternalGetZVVarRefL(id);
    return static_cast<ZVRValue&>(*cell);
}

// Whether storing the value makes its holder refer to a collected object (array or struct).
inline bool HoldsCollected(const RValue& value) {
    uint32_t kind = value.Kind();
    return kind == VALUE_ARRAY || kind == VALUE_STRUCT;
}

// The element cell for writing when it exists already and the write needs nothing of the array
// access (no array to make, grow or copy for another owner): as ARRAY_LVAL_RValue would answer it;
// null otherwise.
inline RValue* ExistingElement(RValue* cell, int32_t index) {
    if (cell->Kind() != VALUE_ARRAY) return nullptr;
    RefDynamicArrayOfRValue* array = cell->pRefArray;
    if (array == nullptr || index < 0 || index >= array->length ||
        (array->m_arrayFlags & ARRAY_FLAG_IMMUTABLE) != 0)
        return nullptr;
    if (g_fCopyOnWriteEnabled && array->m_Owner != g_CurrentArrayOwner && array->m_refCount != 1)
        return nullptr;
    return &array->m_Array[index];
}

// An array index from a value: the number truncated toward zero.
inline int32_t Index(int32_t index) {
    return index;
}
inline int32_t Index(const RValue& index) {
    return index.kind == VALUE_NUMBER ? ZVTruncToInt32(index.val) : INT32_RValue(&index);
}

// The element cell for writing below the variable cell: each index makes the level an array (as
// ARRAY_LVAL_RValue does: grown, copied first for another owner).
template <int N>
RValue* ElementForWrite(RValue* cell, const int32_t (&indices)[N]) {
    for (int32_t index : indices) cell = ARRAY_LVAL_RValue(cell, index);
    return cell;
}

// The element for reading: each level indexed with the script's errors.
template <int N>
const ZVRValue& ElementForRead(const ZVRValue& value, const int32_t (&indices)[N]) {
    const ZVRValue* element = &value;
    for (int32_t index : indices) element = &(*element)[index];
    return *element;
}

}  // namespace zv_detail

// Compound assignment of a cell with the holder named while the result is stored.
#define ZV_COMPOUND_OPERATORS(Self)                               \
    template <typename T>                                         \
    Self& operator+=(const T& value) {                            \
        Update([&](ZVRValue& cell) { cell += ZVRValue(value); }); \
        return *this;                                             \
    }                                                             \
    template <typename T>                                         \
    Self& operator-=(const T& value) {                            \
        Update([&](ZVRValue& cell) { cell -= ZVRValue(value); }); \
        return *this;                                             \
    }                                                             \
    template <typename T>                                         \
    Self& operator*=(const T& value) {                            \
        Update([&](ZVRValue& cell) { cell *= ZVRValue(value); }); \
        return *this;                                             \
    }                                                             \
    template <typename T>                                         \
    Self& operator/=(const T& value) {                            \
        Update([&](ZVRValue& cell) { cell /= ZVRValue(value); }); \
        return *this;                                             \
    }                                                             \
    template <typename T>                                         \
    Self& operator%=(const T& value) {                            \
        Update([&](ZVRValue& cell) { cell %= ZVRValue(value); }); \
        return *this;                                             \
    }                                                             \
    Self& operator++() {                                          \
        Update([](ZVRValue& cell) { ++cell; });                   \
        return *this;                                             \
    }                                                             \
    Self& operator--() {                                          \
        Update([](ZVRValue& cell) { --cell; });                   \
        return *this;                                             \
    }                                                             \
    ZVRValue operator++(int) {                                    \
        ZVRValue before(Get());                                   \
        ++*this;                                                  \
        return before;                                            \
    }                                                             \
    ZVRValue operator--(int) {                                    \
        ZVRValue before(Get());                                   \
        --*this;                                                  \
        return before;                                            \
    }

// ---------------------------------------------------------------------------------------------
// Elements of a variable: var[i][j]... read with the script's index errors, written through the
// array access.

template <int N>
class ZVElementRef {
public:
    ZVElementRef(ZVObjectBase* object, int32_t id, const int32_t (&indices)[N]) : m_object(object), m_id(id) {
        for (int i = 0; i < N; ++i) m_indices[i] = indices[i];
    }
    ZVElementRef(const ZVElementRef&) = default;

    const ZVRValue& Get() const {
        if (m_object == nullptr) [[unlikely]]
            return zv_detail::Undefined();
        return zv_detail::ElementForRead(zv_detail::ReadCell(m_object, m_id), m_indices);
    }
    operator const ZVRValue&() const { return Get(); }
    explicit operator bool() const { return ZVBoolOf(Get()); }

    template <typename I>
    ZVElementRef<N + 1> operator[](const I& index) const {
        int32_t indices[N + 1];
        for (int i = 0; i < N; ++i) indices[i] = m_indices[i];
        indices[N] = zv_detail::Index(index);
        return ZVElementRef<N + 1>(m_object, m_id, indices);
    }

    ZVElementRef& operator=(const ZVRValue& value) {
        Store([&](ZVRValue& cell) { cell = value; }, zv_detail::HoldsCollected(value));
        return *this;
    }
    ZVElementRef& operator=(ZVRValue&& value) {
        Store([&](ZVRValue& cell) { cell = static_cast<ZVRValue&&>(value); },
              zv_detail::HoldsCollected(value));
        return *this;
    }
    ZVElementRef& operator=(const ZVElementRef& other) { return *this = ZVRValue(other.Get()); }
    template <typename T>
    ZVElementRef& operator=(const T& value) {
        return *this = ZVRValue(value);
    }
    ZV_COMPOUND_OPERATORS(ZVElementRef)

private:
    static bool ZVBoolOf(const RValue& value) {
        return value.kind == VALUE_NUMBER ? value.val > 0.5 : BOOL_RValue(&value);
    }
    // The element changed in place when it exists and the store holds nothing collected;
    // otherwise through the array access with the holder named. A holder that could not be
    // found (its error suppressed) takes nothing.
    template <typename F>
    void Store(F&& change, bool holdsCollected) {
        if (m_object == nullptr) [[unlikely]]
            return;
        if (!holdsCollected) [[likely]] {
            if (RValue* cell = ExistingCell()) [[likely]] {
                change(static_cast<ZVRValue&>(*cell));
                return;
            }
        }
        ZVContextScope holder(m_object);
        RValue* cell = zv_detail::ElementForWrite(&zv_detail::WriteCell(m_object, m_id), m_indices);
        change(static_cast<ZVRValue&>(*cell));
    }
    // Compound assignment never makes an array or a struct.
    template <typename F>
    void Update(F&& change) {
        Store(static_cast<F&&>(change), false);
    }
    RValue* ExistingCell() const {
        RValue* cell = zv_detail::FindOwnCell(m_object, m_id);
        for (int i = 0; i < N && cell != nullptr; ++i) cell = zv_detail::ExistingElement(cell, m_indices[i]);
        return cell;
    }

    ZVObjectBase* m_object;
    int32_t m_id;
    int32_t m_indices[N];
};

// ---------------------------------------------------------------------------------------------
// A variable of one object (self, other, a struct, a static struct, the global struct)

class ZVVarRef {
public:
    ZVVarRef(ZVObjectBase* object, int32_t id) : m_object(object), m_id(id) {}
    ZVVarRef(const ZVVarRef&) = default;

    // The value: own, else the prototype's (statics read through); a variable neither has reads
    // unset, which conversions refuse.
    const ZVRValue& Get() const { return zv_detail::ReadCell(m_object, m_id); }
    operator const ZVRValue&() const { return Get(); }
    explicit operator bool() const {
        const ZVRValue& value = Get();
        return value.kind == VALUE_NUMBER ? value.val > 0.5 : BOOL_RValue(&value);
    }

    template <typename I>
    ZVElementRef<1> operator[](const I& index) const {
        const int32_t indices[1] = {zv_detail::Index(index)};
        return ZVElementRef<1>(m_object, m_id, indices);
    }

    // Stores a copy (or takes a moved value), an array or struct with the object named as the
    // holder.
    ZVVarRef& operator=(const ZVRValue& value) {
        if (!zv_detail::HoldsCollected(value)) [[likely]] {
            zv_detail::PlainCell(m_object, m_id) = value;
            return *this;
        }
        ZVContextScope holder(m_object);
        zv_detail::WriteCell(m_object, m_id) = value;
        return *this;
    }
    ZVVarRef& operator=(ZVRValue&& value) {
        if (!zv_detail::HoldsCollected(value)) [[likely]] {
            zv_detail::PlainCell(m_object, m_id) = static_cast<ZVRValue&&>(value);
            return *this;
        }
        ZVContextScope holder(m_object);
        zv_detail::WriteCell(m_object, m_id) = static_cast<ZVRValue&&>(value);
        return *this;
    }
    ZVVarRef& operator=(const ZVVarRef& other) { return *this = ZVRValue(other.Get()); }
    // Numbers go straight into the cell.
    ZVVarRef& operator=(double number) {
        ZVRValue& cell = zv_detail::PlainCell(m_object, m_id);
        if (!KIND_IsCounted(cell.kind)) [[likely]] {
            cell.val = number;
            cell.flags = 0;
            cell.kind = VALUE_NUMBER;
            return *this;
        }
        return *this = ZVRValue(number);
    }
    ZVVarRef& operator=(int number) { return *this = static_cast<double>(number); }
    template <typename T>
    ZVVarRef& operator=(const T& value) {
        return *this = ZVRValue(value);
    }
    ZV_COMPOUND_OPERATORS(ZVVarRef)

    ZVObjectBase* Object() const { return m_object; }
    int32_t Id() const { return m_id; }

private:
    // A number changes in place: an operation on a number never makes an array or a struct, so
    // no holder needs naming. Anything else is changed with the holder named.
    template <typename F>
    void Update(F&& change) {
        ZVRValue& cell = zv_detail::PlainCell(m_object, m_id);
        if (cell.kind == VALUE_NUMBER) [[likely]] {
            change(cell);
            return;
        }
        ZVContextScope holder(m_object);
        change(zv_detail::WriteCell(m_object, m_id));
    }

    ZVObjectBase* m_object;
    int32_t m_id;
};

// A variable of an object by its record.
inline ZVVarRef ZVVar(ZVObjectBase* object, const SZVVar& var) {
    return ZVVarRef(object, var.id);
}
// A global variable.
inline ZVVarRef ZVGlobal(const SZVVar& var) {
    return ZVVarRef(g_pGlobal, var.id);
}

// ---------------------------------------------------------------------------------------------
// Variables of the instances a target selects: an object index (its first live instance for a
// read, every live instance for a write), an instance id, all (-3), noone (-4), global (-5), or a
// struct or instance value. Reads are checked: no instance raises "Unable to find any instance
// for object index '%d' name '%s'", an unset variable "Variable %s.%s(%d, %d) not set before
// reading it.". Writes of ordinary variables go to every selected instance and report nothing
// when none is there; built-in variables are read through their getters and written through
// their setters.

class ZVTargetRef {
public:
    ZVTargetRef(int32_t target, ZVObjectBase* object, int32_t id, int32_t arrayIndex, int line)
        : m_target(target), m_object(object), m_id(id), m_index(arrayIndex), m_line(line) {}

    ZVRValue Get() const {
        if (m_object == nullptr && m_index == ARRAY_INDEX_NO_INDEX) [[likely]] {
            if (const RValue* cell = ZVFirstInstanceCell(m_target, m_id)) [[likely]]
                return ZVRValue(*cell);
        }
        return ZVReadThroughTarget(m_target, m_object, m_id, m_index, m_line);
    }
    operator ZVRValue() const { return Get(); }
    explicit operator bool() const {
        ZVRValue value = Get();
        return value.kind == VALUE_NUMBER ? value.val > 0.5 : BOOL_RValue(&value);
    }

    // One index reads and writes through the target; a second one stores below the element in
    // the instance that holds the variable.
    template <typename I>
    ZVTargetRef operator[](const I& index) const {
        return ZVTargetRef(m_target, m_object, m_id, zv_detail::Index(index), m_line);
    }
    template <typename I>
    ZVElementRef<2> Element(const I& second) const {
        const int32_t indices[2] = {m_index, zv_detail::Index(second)};
        return ZVElementRef<2>(ZVHolderThroughTarget(m_target, m_object, m_line), m_id, indices);
    }

    ZVTargetRef& operator=(const ZVRValue& value) {
        ZVWriteThroughTarget(m_target, m_object, m_id, m_index, value, m_line);
        return *this;
    }
    ZVTargetRef& operator=(const ZVTargetRef& other) { return *this = other.Get(); }
    template <typename T>
    ZVTargetRef& operator=(const T& value) {
        return *this = ZVRValue(value);
    }
    ZV_COMPOUND_OPERATORS(ZVTargetRef)

private:
    template <typename F>
    void Update(F&& change) {
        ZVRValue value = Get();
        change(value);
        *this = value;
    }

    int32_t m_target;
    ZVObjectBase* m_object;  // a struct or instance given as the target value, else null
    int32_t m_id;
    int32_t m_index;
    int m_line;
};

// obj.v, id.v, all.v, noone.v, global.v, and value.v for a target held in a value.
inline ZVTargetRef ZVAt(int32_t target, const SZVVar& var,
                        std::source_location where = std::source_location::current()) {
    return ZVTargetRef(target, nullptr, var.id, ARRAY_INDEX_NO_INDEX, static_cast<int>(where.line()));
}
inline ZVTargetRef ZVAt(const RValue& target, const SZVVar& var,
                        std::source_location where = std::source_location::current()) {
    if (target.Kind() == VALUE_STRUCT)
        return ZVTargetRef(0, target.pObj, var.id, ARRAY_INDEX_NO_INDEX, static_cast<int>(where.line()));
    return ZVTargetRef(INT32_RValue(&target), nullptr, var.id, ARRAY_INDEX_NO_INDEX,
                       static_cast<int>(where.line()));
}
// The instance an object index or instance id names (for code that keeps it while it writes
// several variables); raises "Unable to find any instance for object index '%d' name '%s'" and
// answers null when there is none.
inline ZVObjectBase* ZVFind(int32_t target, std::source_location where = std::source_location::current()) {
    ZVNoteLine(static_cast<int>(where.line()));
    return ZVVQL_FindInstance(target);
}

// ---------------------------------------------------------------------------------------------
// Built-in variables by record: x, alarm[i], visible on an instance (through their getters and
// setters), and the global built-ins (room, score, mouse_x, ...). On a struct an instance
// built-in is an ordinary variable under its id. Writing one without a setter raises "unable to
// set built in variable <name>".

class ZVBuiltinRef {
public:
    ZVBuiltinRef(ZVObjectBase* object, int32_t id, int32_t arrayIndex, int line)
        : m_object(object), m_id(id), m_index(arrayIndex), m_line(line) {}

    ZVRValue Get() const { return ZVReadBuiltin(m_object, m_id, m_index, m_line); }
    operator ZVRValue() const { return Get(); }
    explicit operator bool() const {
        ZVRValue value = Get();
        return value.kind == VALUE_NUMBER ? value.val > 0.5 : BOOL_RValue(&value);
    }
    template <typename I>
    ZVBuiltinRef operator[](const I& index) const {
        return ZVBuiltinRef(m_object, m_id, zv_detail::Index(index), m_line);
    }

    ZVBuiltinRef& operator=(const ZVRValue& value) {
        ZVWriteBuiltin(m_object, m_id, m_index, value, m_line);
        return *this;
    }
    ZVBuiltinRef& operator=(const ZVBuiltinRef& other) { return *this = other.Get(); }
    template <typename T>
    ZVBuiltinRef& operator=(const T& value) {
        return *this = ZVRValue(value);
    }
    ZV_COMPOUND_OPERATORS(ZVBuiltinRef)

private:
    template <typename F>
    void Update(F&& change) {
        ZVRValue value = Get();
        change(value);
        *this = value;
    }

    ZVObjectBase* m_object;
    int32_t m_id;
    int32_t m_index;
    int m_line;
};

inline ZVBuiltinRef ZVBuiltin(ZVObjectBase* object, const SZVVar& var,
                              std::source_location where = std::source_location::current()) {
    return ZVBuiltinRef(object, var.id, ARRAY_INDEX_NO_INDEX, static_cast<int>(where.line()));
}

// ---------------------------------------------------------------------------------------------
// Fast paths of the hot built-in instance variables: the field itself on an instance, the same
// effects as the setter (a move marks the box, a depth joins the change list, ...); on a struct
// the ordinary variable under the built-in's id.
//
//     ZVX(self) += 2;  ZVAlarm(self, 1) = 20;  if (ZVVisible(self)) ...  ZVDepth(self) = -100;

namespace zv_detail {

inline CInstance* AsInstance(ZVObjectBase* object) {
    return object->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(object) : nullptr;
}

// A field of an instance read and written as a double: Read(instance), Write(instance, value).
template <int32_t Id, typename Field>
class FieldRef {
public:
    explicit FieldRef(ZVObjectBase* object, int32_t index = 0) : m_object(object), m_index(index) {}

    double Number() const {
        if (CInstance* instance = AsInstance(m_object)) [[likely]]
            return Field::Read(instance, m_index);
        return ZVRealOf(ReadCell(m_object, Id));
    }
    operator ZVRValue() const {
        if (CInstance* instance = AsInstance(m_object)) [[likely]]
            return ZVRValue(Field::Read(instance, m_index));
        return ZVRValue(ReadCell(m_object, Id));
    }
    explicit operator bool() const { return Number() > 0.5; }

    FieldRef& operator=(double value) {
        if (CInstance* instance = AsInstance(m_object)) [[likely]] {
            Field::Write(instance, m_index, value);
        } else {
            ZVVarRef(m_object, Id) = value;
        }
        return *this;
    }
    FieldRef& operator=(const RValue& value) {
        if (CInstance* instance = AsInstance(m_object)) [[likely]] {
            Field::Write(instance, m_index, ZVRealOf(value));
        } else {
            ZVVarRef(m_object, Id) = static_cast<const ZVRValue&>(value);
        }
        return *this;
    }
    FieldRef& operator=(const FieldRef& other) { return *this = other.Number(); }
    // Any other value (another variable, a literal) by its value.
    template <typename Other>
    requires(!std::is_arithmetic_v<Other> && !std::is_base_of_v<RValue, Other>) FieldRef& operator=(
        const Other& value) {
        return *this = static_cast<const RValue&>(ZVRValue(value));
    }

    FieldRef& operator+=(double value) { return *this = Number() + value; }
    FieldRef& operator-=(double value) { return *this = Number() - value; }
    FieldRef& operator*=(double value) { return *this = Number() * value; }
    FieldRef& operator/=(double value) { return *this = Number() / value; }
    FieldRef& operator+=(const RValue& value) { return *this += ZVRealOf(value); }
    FieldRef& operator-=(const RValue& value) { return *this -= ZVRealOf(value); }
    FieldRef& operator*=(const RValue& value) { return *this *= ZVRealOf(value); }
    FieldRef& operator/=(const RValue& value) { return *this /= ZVRealOf(value); }
    template <typename Other>
    requires(!std::is_arithmetic_v<Other> && !std::is_base_of_v<RValue, Other>) FieldRef& operator+=(
        const Other& value) {
        return *this += static_cast<const RValue&>(ZVRValue(value));
    }
    template <typename Other>
    requires(!std::is_arithmetic_v<Other> && !std::is_base_of_v<RValue, Other>) FieldRef& operator-=(
        const Other& value) {
        return *this -= static_cast<const RValue&>(ZVRValue(value));
    }
    FieldRef& operator++() { return *this += 1.0; }
    FieldRef& operator--() { return *this -= 1.0; }

    // Arithmetic and comparison with plain numbers stay in doubles: x + 1 makes no value.
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend double operator+(const FieldRef& field, N value) {
        return field.Number() + static_cast<double>(value);
    }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend double operator-(const FieldRef& field, N value) {
        return field.Number() - static_cast<double>(value);
    }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend double operator*(const FieldRef& field, N value) {
        return field.Number() * static_cast<double>(value);
    }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend double operator/(const FieldRef& field, N value) {
        return field.Number() / static_cast<double>(value);
    }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend double operator+(N value, const FieldRef& field) {
        return static_cast<double>(value) + field.Number();
    }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend double operator-(N value, const FieldRef& field) {
        return static_cast<double>(value) - field.Number();
    }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend bool operator<(const FieldRef& field, N value) {
        return field.Number() < static_cast<double>(value);
    }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend bool operator>(const FieldRef& field, N value) {
        return field.Number() > static_cast<double>(value);
    }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend bool operator<=(const FieldRef& field, N value) {
        return field.Number() <= static_cast<double>(value);
    }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend bool operator>=(const FieldRef& field, N value) {
        return field.Number() >= static_cast<double>(value);
    }

private:
    static double ZVRealOf(const RValue& value) {
        return value.kind == VALUE_NUMBER ? value.val : REAL_RValue_Ex(&value);
    }

    ZVObjectBase* m_object;
    int32_t m_index;
};

struct FieldX {
    static double Read(CInstance* i, int32_t) { return i->i_x; }
    static void Write(CInstance* i, int32_t, double v) { i->SetPosition(static_cast<float>(v), i->i_y); }
};
struct FieldY {
    static double Read(CInstance* i, int32_t) { return i->i_y; }
    static void Write(CInstance* i, int32_t, double v) { i->SetPosition(i->i_x, static_cast<float>(v)); }
};
struct FieldHspeed {
    static double Read(CInstance* i, int32_t) { return i->i_hspeed; }
    static void Write(CInstance* i, int32_t, double v) { i->SetHspeed(static_cast<float>(v)); }
};
struct FieldVspeed {
    static double Read(CInstance* i, int32_t) { return i->i_vspeed; }
    static void Write(CInstance* i, int32_t, double v) { i->SetVspeed(static_cast<float>(v)); }
};
struct FieldDepth {
    static double Read(CInstance* i, int32_t) { return i->i_depth; }
    static void Write(CInstance* i, int32_t, double v) { SetInstanceDepth(i, static_cast<float>(v)); }
};
struct FieldAlarm {
    static double Read(CInstance* i, int32_t index) { return i->GetTimer(BuiltinAlarmIndex(index)); }
    static void Write(CInstance* i, int32_t index, double v) {
        i->SetTimer(BuiltinAlarmIndex(index), ZVTruncToInt32(v));
    }
};
struct FieldImageIndex {
    static double Read(CInstance* i, int32_t) { return i->GetImageIndex(); }
    static void Write(CInstance* i, int32_t, double v) { i->i_imageindex = static_cast<float>(v); }
};
struct FieldImageSpeed {
    static double Read(CInstance* i, int32_t) { return i->i_imagespeed; }
    static void Write(CInstance* i, int32_t, double v) { i->i_imagespeed = static_cast<float>(v); }
};
struct FieldImageAlpha {
    static double Read(CInstance* i, int32_t) { return i->i_imagealpha; }
    static void Write(CInstance* i, int32_t, double v) {
        i->i_imagealpha = static_cast<float>(v);
        UpdateSimpleTransformFlag(i);
    }
};
struct FieldSpriteIndex {
    static double Read(CInstance* i, int32_t) { return i->i_spriteindex; }
    static void Write(CInstance* i, int32_t, double v) { i->SetSpriteIndex(ZVTruncToInt32(v)); }
};
struct FieldVisible {
    static double Read(CInstance* i, int32_t) { return (i->m_Instflags & INSTANCE_VISIBLE) != 0 ? 1.0 : 0.0; }
    static void Write(CInstance* i, int32_t, double v) {
        if (std::nearbyint(static_cast<float>(v)) != 0.0f) {
            i->m_Instflags |= INSTANCE_VISIBLE;
        } else {
            i->m_Instflags &= ~INSTANCE_VISIBLE;
        }
    }
};

}  // namespace zv_detail

inline zv_detail::FieldRef<BV_x, zv_detail::FieldX> ZVX(ZVObjectBase* self) {
    return zv_detail::FieldRef<BV_x, zv_detail::FieldX>(self);
}
inline zv_detail::FieldRef<BV_y, zv_detail::FieldY> ZVY(ZVObjectBase* self) {
    return zv_detail::FieldRef<BV_y, zv_detail::FieldY>(self);
}
inline zv_detail::FieldRef<BV_hspeed, zv_detail::FieldHspeed> ZVHspeed(ZVObjectBase* self) {
    return zv_detail::FieldRef<BV_hspeed, zv_detail::FieldHspeed>(self);
}
inline zv_detail::FieldRef<BV_vspeed, zv_detail::FieldVspeed> ZVVspeed(ZVObjectBase* self) {
    return zv_detail::FieldRef<BV_vspeed, zv_detail::FieldVspeed>(self);
}
inline zv_detail::FieldRef<BV_depth, zv_detail::FieldDepth> ZVDepth(ZVObjectBase* self) {
    return zv_detail::FieldRef<BV_depth, zv_detail::FieldDepth>(self);
}
template <typename I>
inline zv_detail::FieldRef<BV_alarm, zv_detail::FieldAlarm> ZVAlarm(ZVObjectBase* self, const I& index) {
    return zv_detail::FieldRef<BV_alarm, zv_detail::FieldAlarm>(self, zv_detail::Index(index));
}
inline zv_detail::FieldRef<BV_image_index, zv_detail::FieldImageIndex> ZVImageIndex(ZVObjectBase* self) {
    return zv_detail::FieldRef<BV_image_index, zv_detail::FieldImageIndex>(self);
}
inline zv_detail::FieldRef<BV_image_speed, zv_detail::FieldImageSpeed> ZVImageSpeed(ZVObjectBase* self) {
    return zv_detail::FieldRef<BV_image_speed, zv_detail::FieldImageSpeed>(self);
}
inline zv_detail::FieldRef<BV_image_alpha, zv_detail::FieldImageAlpha> ZVImageAlpha(ZVObjectBase* self) {
    return zv_detail::FieldRef<BV_image_alpha, zv_detail::FieldImageAlpha>(self);
}
inline zv_detail::FieldRef<BV_sprite_index, zv_detail::FieldSpriteIndex> ZVSpriteIndex(ZVObjectBase* self) {
    return zv_detail::FieldRef<BV_sprite_index, zv_detail::FieldSpriteIndex>(self);
}
inline zv_detail::FieldRef<BV_visible, zv_detail::FieldVisible> ZVVisible(ZVObjectBase* self) {
    return zv_detail::FieldRef<BV_visible, zv_detail::FieldVisible>(self);
}
