// Calls that take plain values and return the result: a builtin by its record, a game script by
// its record or its function, a method value. The result is a fresh value, so it can never be one
// of the arguments (s = ZVCall(self, other, g_FUNC_string_upper, s) is safe), and the call notes
// its C++ line in the stack-trace record before it runs.
//
//     ZVRValue text = ZVCall(self, other, g_FUNC_string, ZVVar(self, g_VAR_count));
//     ZVCall(self, other, g_Script_vql_Script_newcombat_slot, L_ATK, 25);
//     ZVCall(self, other, vql_Script_doom_add, 3);
//     ZVRValue sum = ZVCall(self, other, ZVVar(self, g_VAR_adder), a, b);
#pragma once

#include <concepts>
#include <source_location>
#include <type_traits>
#include <utility>

#include "runner/core/function_calls.h"
#include "runner/core/vars_table.h"
#include "runner/core/zv_rvalue.h"
#include "runner/interface/zv_fast_paths.h"
#include "runner/interface/zv_frame.h"
#include "runner/interface/zv_values.h"

// What is called, and the line it is called from (taken where the callee converts, which is the
// caller's line).
class ZVCallee {
public:
    ZVCallee(const SZVFunc& builtin, std::source_location where = std::source_location::current())
        : m_kind(Kind::kBuiltin), m_builtin(&builtin), m_line(static_cast<int>(where.line())) {}
    ZVCallee(const SZVScript& script, std::source_location where = std::source_location::current())
        : m_kind(Kind::kScript), m_script(&script), m_line(static_cast<int>(where.line())) {}
    ZVCallee(PFUNC_ZVC_SCRIPT function, std::source_location where = std::source_location::current())
        : m_kind(Kind::kFunction), m_function(function), m_line(static_cast<int>(where.line())) {}
    ZVCallee(const RValue& method, std::source_location where = std::source_location::current())
        : m_kind(Kind::kMethod), m_method(&method), m_line(static_cast<int>(where.line())) {}
    // The same, called from a line given as a number (code run on behalf of a statement elsewhere).
    ZVCallee(const SZVFunc& builtin, int line) : m_kind(Kind::kBuiltin), m_builtin(&builtin), m_line(line) {}
    ZVCallee(PFUNC_ZVC_SCRIPT function, int line)
        : m_kind(Kind::kFunction), m_function(function), m_line(line) {}
    // A method held in a variable (ZVVar(self, g_VAR_callback)), as the statement names it.
    template <typename T>
    requires(!std::is_lvalue_reference_v<T> &&
             requires(T && t) {
                 { std::move(t).Get() } -> std::same_as<const ZVRValue&>;
             }) ZVCallee(T&& variable, std::source_location where = std::source_location::current())
        : m_kind(Kind::kMethod),
          m_method(&std::move(variable).Get()),
          m_line(static_cast<int>(where.line())) {}

    // Runs the callee into a fresh result.
    ZVRValue Invoke(ZVObjectBase* self, ZVObjectBase* other, int argc, ZVRValue** args) const {
        ZVNoteLine(m_line);
        ZVRValue result;
        switch (m_kind) {
            case Kind::kBuiltin:
                ZVVQL_CallLegacyFunction(self, other, result, argc, m_builtin->index, args, m_builtin->pName);
                break;
            case Kind::kScript:
                ZVVQL_CallScriptFunction(self, other, result, argc, m_script->id, args);
                break;
            case Kind::kFunction:
                result = ZVRValue(0);
                m_function(self, other, result, argc, args);
                break;
            case Kind::kMethod:
                ZVVQL_CallMethod(self, other, result, argc, static_cast<const ZVRValue&>(*m_method), args);
                break;
        }
        return result;
    }

private:
    enum class Kind { kBuiltin, kScript, kFunction, kMethod };
    Kind m_kind;
    union {
        const SZVFunc* m_builtin;
        const SZVScript* m_script;
        PFUNC_ZVC_SCRIPT m_function;
        const RValue* m_method;
    };
    int m_line;
};

namespace zv_detail {

// An argument as a value: values and literals by reference, a variable or element the statement
// names by its live value (the call copies what it keeps), anything else converted into a
// temporary that lives until the end of the call's statement. A proxy kept in a name is refused.
inline const ZVRValue& Arg(const ZVRValue& value) {
    return value;
}
inline const ZVRValue& Arg(const ZVLiteral& literal) {
    return literal.Value();
}
template <typename T>
concept LiveProxy = !std::is_lvalue_reference_v<T> && requires(T && t) {
    { std::move(t).Get() } -> std::same_as<const ZVRValue&>;
};
template <typename T>
requires LiveProxy<T>
const ZVRValue& Arg(T&& variable) {
    return std::move(variable).Get();
}
template <typename T>
requires(!std::is_base_of_v<RValue, std::remove_cvref_t<T>> &&
         !std::is_same_v<std::remove_cvref_t<T>, ZVLiteral> && !LiveProxy<T>) ZVRValue Arg(T&& value) {
    return ZVRValue(std::forward<T>(value));
}
inline ZVRValue Arg(const RValue& value) {
    return ZVRValue(value);
}

template <typename... V>
ZVRValue ChooseWith(const V&... values) {
    ZVRValue* pointers[] = {const_cast<ZVRValue*>(&values)..., nullptr};
    ZVRValue result;
    ZVVQL_choose(result, static_cast<int>(sizeof...(V)), pointers);
    return result;
}

template <typename... V>
ZVRValue CallWith(ZVObjectBase* self, ZVObjectBase* other, const ZVCallee& callee, const V&... values) {
    ZVRValue* pointers[] = {const_cast<ZVRValue*>(&values)..., nullptr};
    return callee.Invoke(self, other, static_cast<int>(sizeof...(V)), pointers);
}

}  // namespace zv_detail

template <typename... A>
ZVRValue ZVCall(ZVObjectBase* self, ZVObjectBase* other, const ZVCallee& callee, A&&... args) {
    return zv_detail::CallWith(self, other, callee,
                               static_cast<const ZVRValue&>(zv_detail::Arg(std::forward<A>(args)))...);
}

// choose(...) through its fast path: a copy of one of the arguments, picked by the random
// generator.
template <typename... A>
ZVRValue ZVChoose(A&&... args) {
    return zv_detail::ChooseWith(static_cast<const ZVRValue&>(zv_detail::Arg(std::forward<A>(args)))...);
}
