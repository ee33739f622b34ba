// Variables as the script reads them: self's, other's, any struct's or instance's, the globals,
// the variables of the instances an object index or id selects, and the built-in variables.
//
//     ZVVar(self, g_VAR_hp) -= 3;                      // hp -= 3
//     ZVVar(self, g_VAR_slot)[k][0] = cost;            // slot[k][0] = cost
//     if (ZVVar(other, g_VAR_hp) <= 0) ...             // other.hp <= 0
//     ZVGlobal(g_VAR_doom) += 1;                       // global.doom += 1
//     ZVAt(obj_o_newgod, g_VAR_tab) = L_SPELLS;        // o_newgod.tab = "SPELLS"
//     ZVVar(self, g_VAR_x) = 50;                       // x = 50: a built-in, through its setter
//     ZVX(self) += ZVHspeed(self);                     // x += hspeed, straight on the field
//
// Every store names its holder to the write barrier; every element store goes through the
// array access of the runtime (arrays made as needed, grown, and copied first when another owner
// shares them: set self as the array owner, which the frame line does).
//
// The helpers answer proxies: small values that stand for the variable within the statement that
// names it. A proxy can be used only there, where it was made: a proxy kept in a name
// (`auto v = ZVVar(...)`) cannot be read, written, indexed or passed on, and a reference bound to
// a proxy (`const ZVRValue& v = ZVVar(...)`) holds a copy of the value, so it never points into a
// cell that a later store moves or frees. Keep a value with `ZVRValue v = ZVVar(...)`.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <source_location>
#include <type_traits>
#include <utility>

#include "runner/core/array_access.h"
#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/global_objects.h"
#include "runner/core/object_base.h"
#include "runner/core/object_vars.h"
#include "runner/core/vars_table.h"
#include "runner/core/zv_rvalue.h"
#include "runner/gamedata/builtin_variable_names.h"
#include "runner/interface/zv_access.h"
#include "runner/interface/zv_frame.h"
#include "runner/interface/zv_objects.h"

// ---------------------------------------------------------------------------------------------
// Records of built-in variable names

// The record of a name that is a built-in variable's (x, alarm, room_speed, mouse_x, ...): the
// same record as any variable's, typed apart so that ZVVar reaches the built-in's getter and
// setter instead of an ordinary cell of the same id.
struct SZVBuiltinVar : SZVVar {};

template <bool Builtin>
struct ZVVarRecordFor {
    using type = SZVVar;
};
template <>
struct ZVVarRecordFor<true> {
    using type = SZVBuiltinVar;
};
// The record type of a variable name: `extern ZV_VAR_RECORD(x) g_VAR_x;`.
#define ZV_VAR_RECORD(name) ZVVarRecordFor<IsBuiltinVariableName(#name)>::type

// ---------------------------------------------------------------------------------------------
// Cells and indices

namespace zv_detail {

// Where each variable id was last found in a named-variable map, whichever object's: most
// objects that hold a variable hold it at the same place (made in the same order), so the entry
// there is tried first. Only a guess: it is taken only when that entry of the live map holds the
// id (keys are unique in a map), so it is right whatever the maps did since. The ids share the
// places by their low bits; read and written atomically, so that a look-up on another thread is no
// data race (relaxed: plain loads and stores, through the compiler's atomic built-ins, which keep
// <atomic> out of every game file).
inline constexpr uint32_t kOwnCellPlaces = 4096;
inline int32_t g_OwnCellPlace[kOwnCellPlaces];

// Where the named-variable map keeps its table (runner/interface/zv_vars.cpp holds these to the
// map's own layout at compile time): the object's map pointer, the map's mask and entries, and an
// entry's value, key and stored hash (0 for an empty entry).
inline constexpr size_t kAtNamedVars = 72;
inline constexpr size_t kMapAtMask = 8;
inline constexpr size_t kMapAtElements = 16;
inline constexpr size_t kElementSize = 16;
inline constexpr size_t kElementAtValue = 0;
inline constexpr size_t kElementAtKey = 8;
inline constexpr size_t kElementAtHash = 12;

using zv_instance::FieldAt;

// The look-up past the guessed place: the whole map searched, the place noted for the next
// look-up of the id.
RValue* FindOwnCellInMap(ZVObjectBase* object, int32_t id, int32_t* place);

// The object's own cell of the id, or null: the inline look-up of the named-variable map.
inline RValue* FindOwnCell(ZVObjectBase* object, int32_t id) {
    const void* map = FieldAt<const void*>(object, kAtNamedVars);
    if (map == nullptr) [[unlikely]]
        return nullptr;
    int32_t* place = &g_OwnCellPlace[static_cast<uint32_t>(id) % kOwnCellPlaces];
    const unsigned char* element =
        FieldAt<const unsigned char*>(map, kMapAtElements) +
        static_cast<size_t>(__atomic_load_n(place, __ATOMIC_RELAXED) & FieldAt<int32_t>(map, kMapAtMask)) *
            kElementSize;
    if (FieldAt<int32_t>(element, kElementAtKey) == id && FieldAt<uint32_t>(element, kElementAtHash) != 0)
        [[likely]]
        return FieldAt<RValue*>(element, kElementAtValue);
    return FindOwnCellInMap(object, id, place);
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
// getter's result). Unset when the variable was never set.
inline const ZVRValue& ReadCell(ZVObjectBase* object, int32_t id) {
    RValue* cell = FindOwnCell(object, id);
    if (cell == nullptr || IsPropertyCell(cell)) [[unlikely]]
        cell = object->InternalGetZVVarRef(id);
    return static_cast<const ZVRValue&>(*cell);
}

// The value of a variable the script reads: a variable that was never set raises "Variable
// %s.%s(%d, %d) not set before reading it." naming it, and reads undefined when the error is
// suppressed.
inline const ZVRValue& ReadSet(ZVObjectBase* object, int32_t id, int32_t arrayIndex, int line) {
    const ZVRValue& value = ReadCell(object, id);
    if (value.Kind() == VALUE_UNSET) [[unlikely]] {
        ZVRaiseVariableNotSet(object, id, arrayIndex, line);
        return Undefined();
    }
    return value;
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
    if (g_ScriptArray.copyOnWriteEnabled && array->m_Owner != g_ScriptArray.currentArrayOwner &&
        array->m_refCount != 1)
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
// Anything else that reads as a value (a variable, an element) by its value.
template <typename I>
requires(!std::is_arithmetic_v<std::remove_cvref_t<I>> &&
         !std::is_base_of_v<RValue, std::remove_cvref_t<I>>) int32_t Index(I&& index) {
    return Index(static_cast<const RValue&>(ZVRValue(std::forward<I>(index))));
}

// The element cell for writing below the variable cell: each index makes the level an array (as
// ARRAY_LVAL_RValue does: grown, copied first for another owner).
template <int N>
RValue* ElementForWrite(RValue* cell, const int32_t (&indices)[N]) {
    for (int32_t index : indices) cell = ARRAY_LVAL_RValue(cell, index);
    return cell;
}

// One level of an element read: in range, the element; otherwise the script's index error, with
// the statement's line noted first.
inline const ZVRValue& ElementAt(const ZVRValue& value, int32_t index, int line) {
    if (value.kind == VALUE_ARRAY && value.pRefArray != nullptr && value.pRefArray->m_Owner != 0 &&
        index >= 0 && index < value.pRefArray->length) [[likely]] {
        return static_cast<const ZVRValue&>(value.pRefArray->m_Array[index]);
    }
    ZVNoteLine(line);
    return value[index];
}

// The element for reading: each level indexed with the script's errors.
template <int N>
const ZVRValue& ElementForRead(const ZVRValue& value, const int32_t (&indices)[N], int line) {
    const ZVRValue* element = &value;
    for (int32_t index : indices) element = &ElementAt(*element, index, line);
    return *element;
}

// The truth of a value as the script takes it.
inline bool Truth(const RValue& value) {
    return value.kind == VALUE_NUMBER ? value.val > 0.5 : BOOL_RValue(&value);
}

// A value from anything a store or an operation takes: values by reference, proxies and
// literals by their value, numbers and booleans as script values.
inline const ZVRValue& ValueOf(const ZVRValue& value) {
    return value;
}
template <typename T>
requires(!std::is_base_of_v<RValue, std::remove_cvref_t<T>>) ZVRValue ValueOf(T&& value) {
    return ZVRValue(std::forward<T>(value));
}

// Types that stores take through their own overloads.
template <typename T>
concept OtherThanNumberOrValue =
    !std::is_same_v<std::remove_cvref_t<T>, int> && !std::is_same_v<std::remove_cvref_t<T>, double> &&
    !std::is_base_of_v<RValue, std::remove_cvref_t<T>>;

}  // namespace zv_detail

// Compound assignment and increments of a proxy, with the holder named while the result is
// stored. Only on the proxy the statement made (see the head of this file).
#define ZV_COMPOUND_OPERATORS                                                                \
    template <typename T>                                                                    \
    void operator+=(T&& value)&& {                                                           \
        Update([&](ZVRValue& cell) { cell += zv_detail::ValueOf(std::forward<T>(value)); }); \
    }                                                                                        \
    template <typename T>                                                                    \
    void operator-=(T&& value)&& {                                                           \
        Update([&](ZVRValue& cell) { cell -= zv_detail::ValueOf(std::forward<T>(value)); }); \
    }                                                                                        \
    template <typename T>                                                                    \
    void operator*=(T&& value)&& {                                                           \
        Update([&](ZVRValue& cell) { cell *= zv_detail::ValueOf(std::forward<T>(value)); }); \
    }                                                                                        \
    template <typename T>                                                                    \
    void operator/=(T&& value)&& {                                                           \
        Update([&](ZVRValue& cell) { cell /= zv_detail::ValueOf(std::forward<T>(value)); }); \
    }                                                                                        \
    template <typename T>                                                                    \
    void operator%=(T&& value)&& {                                                           \
        Update([&](ZVRValue& cell) { cell %= zv_detail::ValueOf(std::forward<T>(value)); }); \
    }                                                                                        \
    ZVRValue operator++()&& {                                                                \
        ZVRValue after;                                                                      \
        Update([&](ZVRValue& cell) {                                                         \
            ++cell;                                                                          \
            after = cell;                                                                    \
        });                                                                                  \
        return after;                                                                        \
    }                                                                                        \
    ZVRValue operator--()&& {                                                                \
        ZVRValue after;                                                                      \
        Update([&](ZVRValue& cell) {                                                         \
            --cell;                                                                          \
            after = cell;                                                                    \
        });                                                                                  \
        return after;                                                                        \
    }                                                                                        \
    ZVRValue operator++(int)&& {                                                             \
        ZVRValue before;                                                                     \
        Update([&](ZVRValue& cell) {                                                         \
            before = cell;                                                                   \
            ++cell;                                                                          \
        });                                                                                  \
        return before;                                                                       \
    }                                                                                        \
    ZVRValue operator--(int)&& {                                                             \
        ZVRValue before;                                                                     \
        Update([&](ZVRValue& cell) {                                                         \
            before = cell;                                                                   \
            --cell;                                                                          \
        });                                                                                  \
        return before;                                                                       \
    }

// Comparisons of a proxy with a number read the live value, as a copy of it would compare.
#define ZV_NUMBER_COMPARISON(Self, op)                     \
    friend bool operator op(Self&& proxy, int number) {    \
        return std::move(proxy).Get() op number;           \
    }                                                      \
    friend bool operator op(Self&& proxy, double number) { \
        return std::move(proxy).Get() op number;           \
    }
#define ZV_NUMBER_COMPARISONS(Self) \
    ZV_NUMBER_COMPARISON(Self, ==)  \
    ZV_NUMBER_COMPARISON(Self, !=)  \
    ZV_NUMBER_COMPARISON(Self, <)   \
    ZV_NUMBER_COMPARISON(Self, <=)  \
    ZV_NUMBER_COMPARISON(Self, >)   \
    ZV_NUMBER_COMPARISON(Self, >=)

// A proxy's stores of any value: numbers and values through the proxy's own overloads, anything
// else (literals, booleans, other proxies) by its value. A proxy is never rebound by assignment.
#define ZV_STORE_FROM_ANYTHING(Self)                         \
    template <typename T>                                    \
    requires zv_detail::OtherThanNumberOrValue<T>            \
    void operator=(T&& value)&& {                            \
        std::move(*this) = ZVRValue(std::forward<T>(value)); \
    }                                                        \
    void operator=(const Self&)&& = delete;                  \
    void operator=(int number)&& {                           \
        std::move(*this) = static_cast<double>(number);      \
    }

// ---------------------------------------------------------------------------------------------
// Elements of a variable: var[i][j]... read with the script's index errors, written through the
// array access.

template <int N>
class ZVElementRef {
public:
    ZVElementRef(ZVObjectBase* object, int32_t id, const int32_t (&indices)[N], int line)
        : m_object(object), m_id(id), m_line(line) {
        for (int i = 0; i < N; ++i) m_indices[i] = indices[i];
    }
    ZVElementRef(const ZVElementRef&) = default;

    // The live element, for the call helpers: valid until the next store.
    const ZVRValue& Get() const&& { return Read(); }
    // A copy of the element.
    operator ZVRValue() const&& { return ZVRValue(Read()); }
    explicit operator bool() const&& { return zv_detail::Truth(Read()); }

    template <typename I>
    ZVElementRef<N + 1> operator[](I&& index) const&& {
        int32_t indices[N + 1];
        for (int i = 0; i < N; ++i) indices[i] = m_indices[i];
        indices[N] = zv_detail::Index(std::forward<I>(index));
        return ZVElementRef<N + 1>(m_object, m_id, indices, m_line);
    }

    void operator=(const ZVRValue& value) && {
        Store([&](ZVRValue& cell) { cell = value; }, zv_detail::HoldsCollected(value));
    }
    void operator=(ZVRValue&& value) && {
        Store([&](ZVRValue& cell) { cell = static_cast<ZVRValue&&>(value); },
              zv_detail::HoldsCollected(value));
    }
    void operator=(double number) && { std::move(*this) = ZVRValue(number); }
    ZV_STORE_FROM_ANYTHING(ZVElementRef)
    ZV_COMPOUND_OPERATORS
    ZV_NUMBER_COMPARISONS(ZVElementRef)

private:
    const ZVRValue& Read() const {
        if (m_object == nullptr) [[unlikely]]
            return zv_detail::Undefined();
        return zv_detail::ElementForRead(zv_detail::ReadSet(m_object, m_id, m_indices[0], m_line), m_indices,
                                         m_line);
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
        ZVNoteLine(m_line);
        ZVContextScope holder(m_object);
        RValue* cell = zv_detail::ElementForWrite(&zv_detail::WriteCell(m_object, m_id), m_indices);
        change(static_cast<ZVRValue&>(*cell));
    }
    // Compound assignment changes an existing element in place; any other element is read first
    // (with the read's errors) and stored through the array access. It never makes an array or a
    // struct.
    template <typename F>
    void Update(F&& change) {
        if (m_object == nullptr) [[unlikely]]
            return;
        if (RValue* cell = ExistingCell()) [[likely]] {
            change(static_cast<ZVRValue&>(*cell));
            return;
        }
        (void)Read();
        Store(static_cast<F&&>(change), false);
    }
    RValue* ExistingCell() const {
        RValue* cell = zv_detail::FindOwnCell(m_object, m_id);
        for (int i = 0; i < N; ++i) {
            if (cell == nullptr) return nullptr;
            cell = zv_detail::ExistingElement(cell, m_indices[i]);
        }
        return cell;
    }

    ZVObjectBase* m_object;
    int32_t m_id;
    int32_t m_indices[N];
    int m_line;
};

// An element of an object's own array variable that a store may change in place (it exists and
// the store needs nothing of the array access), found before the value to store is made, with
// the value it holds fetched toward the cache meanwhile; null otherwise. It stays the element's
// cell while only the value's making runs (no store, no script code); a store through it is the
// element's store of a value that holds nothing collected.
inline RValue* ZVElementInPlace(ZVObjectBase* object, int32_t id, int32_t index) {
    RValue* cell = zv_detail::FindOwnCell(object, id);
    if (cell == nullptr) [[unlikely]]
        return nullptr;
    cell = zv_detail::ExistingElement(cell, index);
    if (cell != nullptr && KIND_IsCounted(cell->kind)) __builtin_prefetch(cell->pRefString, 1);
    return cell;
}

// ---------------------------------------------------------------------------------------------
// A variable of one object (self, other, a struct, a static struct, the global struct)

class ZVVarRef {
public:
    ZVVarRef(ZVObjectBase* object, int32_t id, int line) : m_object(object), m_id(id), m_line(line) {}
    ZVVarRef(const ZVVarRef&) = default;

    // The live value, for the call helpers: own, else the prototype's (statics read through);
    // valid until the next store. A variable that was never set raises the not-set error.
    const ZVRValue& Get() const&& { return zv_detail::ReadSet(m_object, m_id, ARRAY_INDEX_NO_INDEX, m_line); }
    // A copy of the value.
    operator ZVRValue() const&& { return ZVRValue(std::move(*this).Get()); }
    explicit operator bool() const&& { return zv_detail::Truth(std::move(*this).Get()); }

    template <typename I>
    ZVElementRef<1> operator[](I&& index) const&& {
        const int32_t indices[1] = {zv_detail::Index(std::forward<I>(index))};
        return ZVElementRef<1>(m_object, m_id, indices, m_line);
    }

    // Stores a copy (or takes a moved value), an array or struct with the object named as the
    // holder.
    void operator=(const ZVRValue& value) && {
        if (!zv_detail::HoldsCollected(value)) [[likely]] {
            zv_detail::PlainCell(m_object, m_id) = value;
            return;
        }
        ZVContextScope holder(m_object);
        zv_detail::WriteCell(m_object, m_id) = value;
    }
    void operator=(ZVRValue&& value) && {
        if (!zv_detail::HoldsCollected(value)) [[likely]] {
            zv_detail::PlainCell(m_object, m_id) = static_cast<ZVRValue&&>(value);
            return;
        }
        ZVContextScope holder(m_object);
        zv_detail::WriteCell(m_object, m_id) = static_cast<ZVRValue&&>(value);
    }
    // Numbers go straight into the cell.
    void operator=(double number) && {
        ZVRValue& cell = zv_detail::PlainCell(m_object, m_id);
        if (!KIND_IsCounted(cell.kind)) [[likely]] {
            cell.val = number;
            cell.flags = 0;
            cell.kind = VALUE_NUMBER;
            return;
        }
        cell = ZVRValue(number);
    }
    ZV_STORE_FROM_ANYTHING(ZVVarRef)
    ZV_COMPOUND_OPERATORS
    ZV_NUMBER_COMPARISONS(ZVVarRef)

    ZVObjectBase* Object() const { return m_object; }
    int32_t Id() const { return m_id; }

private:
    // A number changes in place: an operation on a number never makes an array or a struct, so
    // no holder needs naming. Anything else is read first (with the not-set error) and changed
    // with the holder named.
    template <typename F>
    void Update(F&& change) {
        ZVRValue& cell = zv_detail::PlainCell(m_object, m_id);
        if (cell.kind == VALUE_NUMBER) [[likely]] {
            change(cell);
            return;
        }
        (void)zv_detail::ReadSet(m_object, m_id, ARRAY_INDEX_NO_INDEX, m_line);
        ZVNoteLine(m_line);
        ZVContextScope holder(m_object);
        change(zv_detail::WriteCell(m_object, m_id));
    }

    ZVObjectBase* m_object;
    int32_t m_id;
    int m_line;
};

// ---------------------------------------------------------------------------------------------
// Built-in variables by record: x, alarm[i], visible on an instance (through their getters and
// setters), and the global built-ins (room, score, mouse_x, ...). On a struct an instance
// built-in is an ordinary variable under its id. Writing one without a setter raises "unable to
// set built in variable <name>".

class ZVBuiltinRef {
public:
    ZVBuiltinRef(ZVObjectBase* object, int32_t id, int32_t arrayIndex, int line)
        : m_object(object), m_id(id), m_index(arrayIndex), m_line(line) {}
    ZVBuiltinRef(const ZVBuiltinRef&) = default;

    ZVRValue Get() const&& { return Read(); }
    operator ZVRValue() const&& { return Read(); }
    explicit operator bool() const&& { return zv_detail::Truth(Read()); }
    template <typename I>
    ZVBuiltinRef operator[](I&& index) const&& {
        return ZVBuiltinRef(m_object, m_id, zv_detail::Index(std::forward<I>(index)), m_line);
    }

    void operator=(const ZVRValue& value) && { ZVWriteBuiltin(m_object, m_id, m_index, value, m_line); }
    void operator=(double number) && { std::move(*this) = ZVRValue(number); }
    ZV_STORE_FROM_ANYTHING(ZVBuiltinRef)
    ZV_COMPOUND_OPERATORS

private:
    ZVRValue Read() const { return ZVReadBuiltin(m_object, m_id, m_index, m_line); }
    template <typename F>
    void Update(F&& change) {
        ZVRValue value = Read();
        change(value);
        ZVWriteBuiltin(m_object, m_id, m_index, value, m_line);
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

// A variable of an object by its record; a built-in variable's record reaches the built-in.
inline ZVVarRef ZVVar(ZVObjectBase* object, const SZVVar& var,
                      std::source_location where = std::source_location::current()) {
    return ZVVarRef(object, var.id, static_cast<int>(where.line()));
}
template <std::same_as<SZVBuiltinVar> V>
ZVBuiltinRef ZVVar(ZVObjectBase* object, const V& var,
                   std::source_location where = std::source_location::current()) {
    return ZVBuiltinRef(object, var.id, ARRAY_INDEX_NO_INDEX, static_cast<int>(where.line()));
}
// A global variable (built-in variables are no globals: room, score, ... are read with ZVVar or
// ZVBuiltin).
inline ZVVarRef ZVGlobal(const SZVVar& var, std::source_location where = std::source_location::current()) {
    return ZVVarRef(g_GlobalObjects.global, var.id, static_cast<int>(where.line()));
}
template <std::same_as<SZVBuiltinVar> V>
ZVVarRef ZVGlobal(const V& var, std::source_location where = std::source_location::current()) = delete;
// A global variable for code that runs a statement written elsewhere (a statement table's frame):
// its errors name the statement's `line`.
inline ZVVarRef ZVGlobalOnLine(const SZVVar& var, int line) {
    return ZVVarRef(g_GlobalObjects.global, var.id, line);
}
template <std::same_as<SZVBuiltinVar> V>
ZVVarRef ZVGlobalOnLine(const V& var, int line) = delete;

// ---------------------------------------------------------------------------------------------
// Variables of the instances a target selects: an object index (its first live instance for a
// read, every live instance for a write), an instance id, all (-3), noone (-4), global (-5), or a
// struct or instance value. Reads are checked: no instance raises "Unable to find any instance
// for object index '%d' name '%s'", an unset variable "Variable %s.%s(%d, %d) not set before
// reading it.". Writes of ordinary variables go to every selected instance and report nothing
// when none is there; built-in variables are read through their getters and written through
// their setters. One index reads and writes through the target; a second one (obj.v[i][j])
// reaches the element in the instance that holds the variable.

class ZVTargetElementRef;

class ZVTargetRef {
public:
    ZVTargetRef(int32_t target, ZVObjectBase* object, int32_t id, int line)
        : m_target(target), m_object(object), m_id(id), m_line(line) {}
    ZVTargetRef(const ZVTargetRef&) = default;

    ZVRValue Get() const&& { return Read(); }
    operator ZVRValue() const&& { return Read(); }
    explicit operator bool() const&& { return zv_detail::Truth(Read()); }

    template <typename I>
    ZVTargetElementRef operator[](I&& index) const&&;

    void operator=(const ZVRValue& value) && {
        ZVWriteThroughTarget(m_target, m_object, m_id, ARRAY_INDEX_NO_INDEX, value, m_line);
    }
    void operator=(double number) && { std::move(*this) = ZVRValue(number); }
    ZV_STORE_FROM_ANYTHING(ZVTargetRef)
    ZV_COMPOUND_OPERATORS

private:
    ZVRValue Read() const {
        if (m_object == nullptr) [[likely]] {
            if (const RValue* cell = ZVFirstInstanceCell(m_target, m_id)) [[likely]]
                return ZVRValue(*cell);
        }
        return ZVReadThroughTarget(m_target, m_object, m_id, ARRAY_INDEX_NO_INDEX, m_line);
    }
    template <typename F>
    void Update(F&& change) {
        ZVRValue value = Read();
        change(value);
        ZVWriteThroughTarget(m_target, m_object, m_id, ARRAY_INDEX_NO_INDEX, value, m_line);
    }

    int32_t m_target;
    ZVObjectBase* m_object;  // a struct or instance given as the target value, else null
    int32_t m_id;
    int m_line;
};

// obj.v[i]: read and written through the target; obj.v[i][j]... below it, in the instance that
// holds the variable.
class ZVTargetElementRef {
public:
    ZVTargetElementRef(int32_t target, ZVObjectBase* object, int32_t id, int32_t index, int line)
        : m_target(target), m_object(object), m_id(id), m_index(index), m_line(line) {}
    ZVTargetElementRef(const ZVTargetElementRef&) = default;

    ZVRValue Get() const&& { return Read(); }
    operator ZVRValue() const&& { return Read(); }
    explicit operator bool() const&& { return zv_detail::Truth(Read()); }

    template <typename I>
    ZVElementRef<2> operator[](I&& second) const&& {
        const int32_t indices[2] = {m_index, zv_detail::Index(std::forward<I>(second))};
        return ZVElementRef<2>(ZVHolderThroughTarget(m_target, m_object, m_line), m_id, indices, m_line);
    }

    void operator=(const ZVRValue& value) && {
        ZVWriteThroughTarget(m_target, m_object, m_id, m_index, value, m_line);
    }
    void operator=(double number) && { std::move(*this) = ZVRValue(number); }
    ZV_STORE_FROM_ANYTHING(ZVTargetElementRef)
    ZV_COMPOUND_OPERATORS

private:
    ZVRValue Read() const { return ZVReadThroughTarget(m_target, m_object, m_id, m_index, m_line); }
    template <typename F>
    void Update(F&& change) {
        ZVRValue value = Read();
        change(value);
        ZVWriteThroughTarget(m_target, m_object, m_id, m_index, value, m_line);
    }

    int32_t m_target;
    ZVObjectBase* m_object;
    int32_t m_id;
    int32_t m_index;
    int m_line;
};

template <typename I>
ZVTargetElementRef ZVTargetRef::operator[](I&& index) const&& {
    return ZVTargetElementRef(m_target, m_object, m_id, zv_detail::Index(std::forward<I>(index)), m_line);
}

// obj.v, id.v, all.v, noone.v, global.v, and value.v for a target held in a value.
inline ZVTargetRef ZVAt(int32_t target, const SZVVar& var,
                        std::source_location where = std::source_location::current()) {
    return ZVTargetRef(target, nullptr, var.id, static_cast<int>(where.line()));
}
inline ZVTargetRef ZVAt(const RValue& target, const SZVVar& var,
                        std::source_location where = std::source_location::current()) {
    if (target.Kind() == VALUE_STRUCT)
        return ZVTargetRef(0, target.pObj, var.id, static_cast<int>(where.line()));
    return ZVTargetRef(INT32_RValue(&target), nullptr, var.id, static_cast<int>(where.line()));
}
// The instance an object index or instance id names (for code that keeps it while it writes
// several variables); raises "Unable to find any instance for object index '%d' name '%s'" and
// answers null when there is none.
inline ZVObjectBase* ZVFind(int32_t target, std::source_location where = std::source_location::current()) {
    return ZVFindInstance(target, static_cast<int>(where.line()));
}

// ---------------------------------------------------------------------------------------------
// Fast paths of the hot built-in instance variables: the field itself on an instance, the same
// effects as the setter (a move marks the box, a depth joins the change list, ...); on a struct
// the ordinary variable under the built-in's id.
//
//     ZVX(self) += 2;  ZVAlarm(self, 1) = 20;  if (ZVVisible(self)) ...  ZVDepth(self) = -100;

namespace zv_detail {

// The object when it is an instance, else null. Called qualified: the object layer's AsInstance
// is found by argument lookup too where it was included first.
inline ZVObjectBase* AsInstance(ZVObjectBase* object) {
    return object->m_kind == OBJECT_KIND_INSTANCE ? object : nullptr;
}

inline double RealOf(const RValue& value) {
    return value.kind == VALUE_NUMBER ? value.val : REAL_RValue_Ex(&value);
}

// A field of an instance read and written as a double: Read(instance), Write(instance, value).
template <int32_t Id, typename Field>
class FieldRef {
public:
    explicit FieldRef(ZVObjectBase* object, int32_t index = 0) : m_object(object), m_index(index) {}
    FieldRef(const FieldRef&) = default;

    double Number() const&& { return Read(); }
    operator ZVRValue() const&& {
        if (ZVObjectBase* instance = zv_detail::AsInstance(m_object)) [[likely]]
            return ZVRValue(Field::Read(instance, m_index));
        return ZVRValue(ReadCell(m_object, Id));
    }
    explicit operator bool() const&& { return Read() > 0.5; }

    void operator=(double value) && { Write(value); }
    void operator=(const RValue& value) && {
        if (ZVObjectBase* instance = zv_detail::AsInstance(m_object)) [[likely]] {
            Field::Write(instance, m_index, RealOf(value));
        } else {
            ZVVarRef(m_object, Id, 0) = static_cast<const ZVRValue&>(value);
        }
    }
    void operator=(const FieldRef&) && = delete;
    // Any other value (another variable, a literal, a boolean) by its value.
    template <typename Other>
    requires(!std::is_arithmetic_v<std::remove_cvref_t<Other>> &&
             !std::is_base_of_v<RValue, std::remove_cvref_t<Other>>) void
    operator=(Other&& value) && {
        std::move(*this) = static_cast<const RValue&>(ZVRValue(std::forward<Other>(value)));
    }

    void operator+=(double value) && { Write(Read() + value); }
    void operator-=(double value) && { Write(Read() - value); }
    void operator*=(double value) && { Write(Read() * value); }
    void operator/=(double value) && { Write(Read() / value); }
    template <typename Other>
    requires(!std::is_arithmetic_v<std::remove_cvref_t<Other>>) void operator+=(Other&& value) && {
        Write(Read() + RealOf(ValueOf(std::forward<Other>(value))));
    }
    template <typename Other>
    requires(!std::is_arithmetic_v<std::remove_cvref_t<Other>>) void operator-=(Other&& value) && {
        Write(Read() - RealOf(ValueOf(std::forward<Other>(value))));
    }
    template <typename Other>
    requires(!std::is_arithmetic_v<std::remove_cvref_t<Other>>) void operator*=(Other&& value) && {
        Write(Read() * RealOf(ValueOf(std::forward<Other>(value))));
    }
    template <typename Other>
    requires(!std::is_arithmetic_v<std::remove_cvref_t<Other>>) void operator/=(Other&& value) && {
        Write(Read() / RealOf(ValueOf(std::forward<Other>(value))));
    }
    double operator++() && {
        Write(Read() + 1.0);
        return Read();
    }
    double operator--() && {
        Write(Read() - 1.0);
        return Read();
    }

    // Arithmetic and comparison with plain numbers stay in doubles: x + 1 makes no value.
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend double operator+(FieldRef&& field, N value) { return field.Read() + static_cast<double>(value); }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend double operator-(FieldRef&& field, N value) { return field.Read() - static_cast<double>(value); }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend double operator*(FieldRef&& field, N value) { return field.Read() * static_cast<double>(value); }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend double operator/(FieldRef&& field, N value) { return field.Read() / static_cast<double>(value); }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend double operator+(N value, FieldRef&& field) { return static_cast<double>(value) + field.Read(); }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend double operator-(N value, FieldRef&& field) { return static_cast<double>(value) - field.Read(); }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend bool operator<(FieldRef&& field, N value) { return field.Read() < static_cast<double>(value); }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend bool operator>(FieldRef&& field, N value) { return field.Read() > static_cast<double>(value); }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend bool operator<=(FieldRef&& field, N value) { return field.Read() <= static_cast<double>(value); }
    template <typename N>
    requires std::is_arithmetic_v<N>
    friend bool operator>=(FieldRef&& field, N value) { return field.Read() >= static_cast<double>(value); }

private:
    double Read() const {
        if (ZVObjectBase* instance = zv_detail::AsInstance(m_object)) [[likely]]
            return Field::Read(instance, m_index);
        return RealOf(ReadCell(m_object, Id));
    }
    void Write(double value) const {
        if (ZVObjectBase* instance = zv_detail::AsInstance(m_object)) [[likely]] {
            Field::Write(instance, m_index, value);
        } else {
            ZVVarRef(m_object, Id, 0) = value;
        }
    }

    ZVObjectBase* m_object;
    int32_t m_index;
};

// The fields (zv_objects.h): read in place, written through the engine.
struct FieldX {
    static double Read(ZVObjectBase* i, int32_t) { return FieldAt<float>(i, zv_instance::kAtX); }
    static void Write(ZVObjectBase* i, int32_t, double v) { zv_instance::SetX(i, v); }
};
struct FieldY {
    static double Read(ZVObjectBase* i, int32_t) { return FieldAt<float>(i, zv_instance::kAtY); }
    static void Write(ZVObjectBase* i, int32_t, double v) { zv_instance::SetY(i, v); }
};
struct FieldHspeed {
    static double Read(ZVObjectBase* i, int32_t) { return FieldAt<float>(i, zv_instance::kAtHspeed); }
    static void Write(ZVObjectBase* i, int32_t, double v) { zv_instance::SetHspeed(i, v); }
};
struct FieldVspeed {
    static double Read(ZVObjectBase* i, int32_t) { return FieldAt<float>(i, zv_instance::kAtVspeed); }
    static void Write(ZVObjectBase* i, int32_t, double v) { zv_instance::SetVspeed(i, v); }
};
struct FieldDepth {
    static double Read(ZVObjectBase* i, int32_t) { return FieldAt<float>(i, zv_instance::kAtDepth); }
    static void Write(ZVObjectBase* i, int32_t, double v) { zv_instance::SetDepth(i, v); }
};
struct FieldAlarm {
    static double Read(ZVObjectBase* i, int32_t index) { return zv_instance::Alarm(i, index); }
    static void Write(ZVObjectBase* i, int32_t index, double v) { zv_instance::SetAlarm(i, index, v); }
};
struct FieldImageIndex {
    static double Read(ZVObjectBase* i, int32_t) { return zv_instance::ImageIndex(i); }
    static void Write(ZVObjectBase* i, int32_t, double v) { zv_instance::SetImageIndex(i, v); }
};
struct FieldImageSpeed {
    static double Read(ZVObjectBase* i, int32_t) { return FieldAt<float>(i, zv_instance::kAtImageSpeed); }
    static void Write(ZVObjectBase* i, int32_t, double v) { zv_instance::SetImageSpeed(i, v); }
};
struct FieldImageAlpha {
    static double Read(ZVObjectBase* i, int32_t) { return FieldAt<float>(i, zv_instance::kAtImageAlpha); }
    static void Write(ZVObjectBase* i, int32_t, double v) { zv_instance::SetImageAlpha(i, v); }
};
struct FieldSpriteIndex {
    static double Read(ZVObjectBase* i, int32_t) { return FieldAt<int32_t>(i, zv_instance::kAtSpriteIndex); }
    static void Write(ZVObjectBase* i, int32_t, double v) { zv_instance::SetSpriteIndex(i, v); }
};
struct FieldVisible {
    static double Read(ZVObjectBase* i, int32_t) {
        return (FieldAt<uint32_t>(i, zv_instance::kAtFlags) & zv_instance::kVisibleFlag) != 0 ? 1.0 : 0.0;
    }
    static void Write(ZVObjectBase* i, int32_t, double v) { zv_instance::SetVisible(i, v); }
};

}  // namespace zv_detail

inline zv_detail::FieldRef<zv_instance::kIdX, zv_detail::FieldX> ZVX(ZVObjectBase* self) {
    return zv_detail::FieldRef<zv_instance::kIdX, zv_detail::FieldX>(self);
}
inline zv_detail::FieldRef<zv_instance::kIdY, zv_detail::FieldY> ZVY(ZVObjectBase* self) {
    return zv_detail::FieldRef<zv_instance::kIdY, zv_detail::FieldY>(self);
}
inline zv_detail::FieldRef<zv_instance::kIdHspeed, zv_detail::FieldHspeed> ZVHspeed(ZVObjectBase* self) {
    return zv_detail::FieldRef<zv_instance::kIdHspeed, zv_detail::FieldHspeed>(self);
}
inline zv_detail::FieldRef<zv_instance::kIdVspeed, zv_detail::FieldVspeed> ZVVspeed(ZVObjectBase* self) {
    return zv_detail::FieldRef<zv_instance::kIdVspeed, zv_detail::FieldVspeed>(self);
}
inline zv_detail::FieldRef<zv_instance::kIdDepth, zv_detail::FieldDepth> ZVDepth(ZVObjectBase* self) {
    return zv_detail::FieldRef<zv_instance::kIdDepth, zv_detail::FieldDepth>(self);
}
template <typename I>
inline zv_detail::FieldRef<zv_instance::kIdAlarm, zv_detail::FieldAlarm> ZVAlarm(ZVObjectBase* self,
                                                                                 I&& index) {
    return zv_detail::FieldRef<zv_instance::kIdAlarm, zv_detail::FieldAlarm>(
        self, zv_detail::Index(std::forward<I>(index)));
}
inline zv_detail::FieldRef<zv_instance::kIdImageIndex, zv_detail::FieldImageIndex> ZVImageIndex(
    ZVObjectBase* self) {
    return zv_detail::FieldRef<zv_instance::kIdImageIndex, zv_detail::FieldImageIndex>(self);
}
inline zv_detail::FieldRef<zv_instance::kIdImageSpeed, zv_detail::FieldImageSpeed> ZVImageSpeed(
    ZVObjectBase* self) {
    return zv_detail::FieldRef<zv_instance::kIdImageSpeed, zv_detail::FieldImageSpeed>(self);
}
inline zv_detail::FieldRef<zv_instance::kIdImageAlpha, zv_detail::FieldImageAlpha> ZVImageAlpha(
    ZVObjectBase* self) {
    return zv_detail::FieldRef<zv_instance::kIdImageAlpha, zv_detail::FieldImageAlpha>(self);
}
inline zv_detail::FieldRef<zv_instance::kIdSpriteIndex, zv_detail::FieldSpriteIndex> ZVSpriteIndex(
    ZVObjectBase* self) {
    return zv_detail::FieldRef<zv_instance::kIdSpriteIndex, zv_detail::FieldSpriteIndex>(self);
}
inline zv_detail::FieldRef<zv_instance::kIdVisible, zv_detail::FieldVisible> ZVVisible(ZVObjectBase* self) {
    return zv_detail::FieldRef<zv_instance::kIdVisible, zv_detail::FieldVisible>(self);
}
