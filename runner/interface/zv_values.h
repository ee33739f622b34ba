// Values as game code writes them: string literals made once, array and struct literals, and
// conversions that take values by reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <string_view>
#include <utility>

#include "runner/core/builtin_args.h"
#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/function_calls.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/string_join.h"
#include "runner/core/vars_table.h"
#include "runner/core/zv_rvalue.h"

// ---------------------------------------------------------------------------------------------
// String literals

// A string literal: a constant string value whose holder lives in the object itself, made when
// the program is loaded (constant initialisation: no code runs, nothing is allocated) and never
// freed. Copies share the holder; its count starts so high that releases never reach zero.
//
//     static ZVLiteral L_empty("");
//     static ZVLiteral L_ghost("ghost");
//     ZVVar(self, g_VAR_code) = L_empty;
class ZVLiteral {
public:
    explicit constexpr ZVLiteral(const char* text)
        : m_holder{text, kLiteralReferences,
                   ZVStringLengthWord(std::string_view(text).size()) | kConstantStringBit},
          m_value{.pRefString = &m_holder, .flags = 0, .kind = VALUE_STRING} {}
    ZVLiteral(const ZVLiteral&) = delete;
    ZVLiteral& operator=(const ZVLiteral&) = delete;

    const ZVRValue& Value() const { return static_cast<const ZVRValue&>(m_value); }
    operator const ZVRValue&() const { return Value(); }
    const char* Text() const { return m_holder.m_text; }

private:
    static constexpr int32_t kLiteralReferences = 1 << 30;
    // Every copy counts a reference in the holder, so a literal is written to even where it is
    // declared const (a table of const rows holding literals): mutable keeps a compiler from
    // placing it in read-only memory.
    mutable RefString m_holder;
    RValue m_value;
};

// ---------------------------------------------------------------------------------------------
// Array and struct literals

// [a, b, c]: a new array (owned by the current array owner) holding copies of the values.
inline ZVRValue ZVArray(std::initializer_list<ZVRValue> elements) {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    ZVRValue value;
    value.pRefArray = array;
    value.kind = VALUE_ARRAY;
    Array_SetOwner(array);
    if (elements.size() != 0 && array->SetLength(static_cast<int32_t>(elements.size()))) {
        ZVContextScope holder(array);
        int32_t i = 0;
        for (const ZVRValue& element : elements) COPY_RValue(&array->m_Array[i++], &element);
    }
    return value;
}

// One member of a struct literal: its variable record and its value.
struct ZVMember {
    const SZVVar& var;
    ZVRValue value;
};

// The class name of structs made by literals.
constexpr const char kStructLiteralClassName[] = "___struct___";

// {a: 1, b: "x"}: a new struct holding copies of the values.
inline ZVRValue ZVStruct(std::initializer_list<ZVMember> members = {}) {
    ZVRValue value;
    ZVSetInstance(&value);
    ZVObjectBase* object = value.pObj;
    if (object->m_className == nullptr) object->m_className = kStructLiteralClassName;
    for (const ZVMember& member : members) object->SetVar(member.var.id, member.value);
    return value;
}

// method(self, script): a method value running the compiled script with `bound` as self (null:
// the caller's self).
inline ZVRValue ZVMethod(ZVObjectBase* bound, PFUNC_ZVC_SCRIPT function) {
    ZVRValue value;
    ZVSetScriptRef(&value, function, bound);
    return value;
}

// ---------------------------------------------------------------------------------------------
// Conversions (by reference; each raises the script error of its rule for a value it cannot
// convert)

inline double ZVReal(const RValue& value) {
    return value.kind == VALUE_NUMBER ? value.val : REAL_RValue_Ex(&value);
}
inline int32_t ZVInt(const RValue& value) {
    if (value.kind == VALUE_NUMBER) [[likely]] {
        // A number in range truncates here (NaN and the rest take the rule's own answer).
        if (value.val > -2147483649.0 && value.val < 2147483648.0) return static_cast<int32_t>(value.val);
    }
    return INT32_RValue(&value);
}
inline int64_t ZVInt64(const RValue& value) {
    return INT64_RValue(&value);
}
// The script truth of a value: numbers above 0.5, "true", structs and so on.
inline bool ZVBool(const RValue& value) {
    return value.kind == VALUE_NUMBER ? value.val > 0.5 : BOOL_RValue(&value);
}
// A string's text; any other kind raises the string-argument error and gives "".
inline const char* ZVText(const RValue& value) {
    const char* text = ZVGetString(&value, 0);
    return text != nullptr ? text : "";
}
// A new string value holding a copy of the text.
inline ZVRValue ZVString(const char* text) {
    ZVRValue value;
    ZVCreateString(&value, text);
    return value;
}
// A new string value holding a copy of the bytes (which hold no zero byte).
inline ZVRValue ZVString(std::string_view text) {
    ZVRValue value;
    ZVCreateString(&value, text.data(), text.size());
    return value;
}
// Values made one at a time and held until the holder ends, released together: for code that
// makes a few values as it goes and then uses them at once (the pieces of a join). Room for `N`;
// a place costs nothing until a value is made in it, so a holder given none or one costs little.
template <size_t N>
class ZVHeldValues {
public:
    ZVHeldValues() = default;
    ZVHeldValues(const ZVHeldValues&) = delete;
    ZVHeldValues& operator=(const ZVHeldValues&) = delete;
    ~ZVHeldValues() {
        for (size_t i = 0; i < m_count; ++i) At(i)->~ZVRValue();
    }
    size_t Count() const { return m_count; }
    bool Full() const { return m_count == N; }
    // Takes the value over (the holder must not be full); answers where it is held.
    ZVRValue* Hold(ZVRValue&& value) {
        return ::new (static_cast<void*>(m_room[m_count++])) ZVRValue(std::move(value));
    }
    ZVRValue& operator[](size_t i) { return *At(i); }

private:
    ZVRValue* At(size_t i) { return std::launder(reinterpret_cast<ZVRValue*>(m_room[i])); }
    alignas(ZVRValue) unsigned char m_room[N][sizeof(ZVRValue)];
    size_t m_count = 0;
};

// Strings joined left to right in one new string, as `+` after `+` gives them, without the
// strings between (every value is a string).
inline ZVRValue ZVJoinedStrings(const RValue* const* strings, size_t count) {
    ZVRValue value;
    ZVCreateJoinedStrings(&value, strings, count);
    return value;
}
