// The interface compiled game code is written against: values and their operators, strings,
// conversions, builtin arguments, script errors, the vars-table records, variable access by
// slot id, builtin, script and method calls, statics, local arguments, stack frames and the
// context stack, instance creation, existence and destruction, and with-loops. Game code
// includes this header and nothing else of the engine.
//
// The helpers game code is written with (docs/architecture.md shows each script construct in
// its C++ form): the frame line (zv_frame.h), variables of self, other, globals, targets and
// built-ins (zv_vars.h), literals and conversions (zv_values.h), calls returning their result
// (zv_calls.h), the direct entry points of builtins without a record (zv_fast_paths.h), picture
// files measured before they are decoded (zv_pictures.h), the named colours and alignments
// (zv_constants.h) and the one list the game's records and tables come from (zv_game.h).
//
// Calling conventions (docs/architecture.md has the full picture):
//  - a script function: ZVRValue& vql_Script_<name>(self, other, result, argc, args), where
//    args is an array of argc pointers to the caller's values (read-only to the callee; a
//    script copies them into a ZVLocalArgs to assign to them);
//  - an event or creation code: void vql_Object_<object>_<event>_<n>(self, other);
//  - a builtin is called by the index in its record: ZVCallBuiltin(self, other, result,
//    g_FUNC_<name>, {&a, &b}); another script by its record's id, ZVCallScript(...), or
//    directly by name; the builtins the game has no record for through their fast paths
//    (ZVVQL_draw_set_colour(c), ZVVQL_room_goto_next(), ZVChoose(a, b), ...);
//  - a store into an object names the object as the holder: ZVSetVar(holder, g_VAR_x, value),
//    or a ZVContextScope(holder) around stores made through a ZVVarWrite.
#pragma once

#include <concepts>
#include <initializer_list>

#include "runner/core/array_access.h"
#include "runner/core/builtin_args.h"
#include "runner/core/context_stack.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/global_objects.h"
#include "runner/core/local_args.h"
#include "runner/core/object_base.h"
#include "runner/core/object_vars.h"
#include "runner/core/ref_string.h"
#include "runner/core/rvalue.h"
#include "runner/core/script_array.h"
#include "runner/core/stack_trace.h"
#include "runner/core/statics.h"
#include "runner/core/vars_table.h"
#include "runner/core/zv_rvalue.h"
#include "runner/interface/zv_calls.h"
#include "runner/interface/zv_constants.h"
#include "runner/interface/zv_fast_paths.h"
#include "runner/interface/zv_files.h"
#include "runner/interface/zv_frame.h"
#include "runner/interface/zv_game.h"
#include "runner/interface/zv_objects.h"
#include "runner/interface/zv_pictures.h"
#include "runner/interface/zv_short.h"
#include "runner/interface/zv_values.h"
#include "runner/interface/zv_vars.h"

// Argument lists of the call helpers: {&a, &b}. The callee only reads through the pointers.
using ZVArgs = std::initializer_list<ZVRValue*>;

inline ZVRValue** ZVArgPointers(ZVArgs args) {
    return const_cast<ZVRValue**>(args.begin());
}

// ---------------------------------------------------------------------------------------------
// Variables by slot id. `object` is self, other, a struct, a static struct or the global struct
// (g_GlobalObjects.global); the record's id was bound at load. Built-in variables (ids below
// 100000) are reached through the instance accessors, not these.

// The variable for reading: own, else the prototype's (statics); a new own undefined-like
// cell when neither has it. A property runs its getter.
inline const ZVRValue& ZVGetVar(ZVObjectBase* object, const SZVVar& var) {
    return static_cast<const ZVRValue&>(*object->InternalGetZVVarRef(var.id));
}

// Stores a copy of value into the object's own variable (made when missing; a prototype's
// value is never changed), with the object named as the holder to the write barrier.
inline void ZVSetVar(ZVObjectBase* object, const SZVVar& var, const ZVRValue& value) {
    object->SetVar(var.id, value);
}

// The object's own variable held for in-place updates (compound assignment, ++, several
// stores), with the object named as the holder for as long as the ZVVarWrite lives:
//
//     ZVVarWrite hp(self, g_VAR_hp);
//     *hp += 5;
class ZVVarWrite {
public:
    ZVVarWrite(ZVObjectBase* object, const SZVVar& var)
        : m_scope(object), m_cell(static_cast<ZVRValue*>(ZVVarRefL(object, var.id))) {}
    template <std::same_as<SZVBuiltinVar> V>
    ZVVarWrite(ZVObjectBase* object, const V& var) = delete;
    ZVRValue& operator*() const { return *m_cell; }
    ZVRValue* operator->() const { return m_cell; }

private:
    ZVContextScope m_scope;
    ZVRValue* m_cell;
};

// Element `index` of the object's array variable: the variable becomes an array when it is
// none, grows to hold the index, and is first copied when copy-on-write is on and another
// owner shares it. Set g_CurrentArrayOwner to the writing owner (self's identity, or the number
// the compiler fixed for the site) before array writes. Read elements with
// ZVGetVar(object, var)[index].
inline void ZVSetVarElement(ZVObjectBase* object, const SZVVar& var, int32_t index, const ZVRValue& value) {
    ZVContextScope holder(object);
    ZVRValue copy(value);  // the store takes a writable value; the caller's stays as it is
    SET_RValue(ZVVarRefL(object, var.id), &copy, object, index);
}

// Global variables: the variables of the global struct.
inline const ZVRValue& ZVGetGlobal(const SZVVar& var) {
    return ZVGetVar(g_GlobalObjects.global, var);
}
inline void ZVSetGlobal(const SZVVar& var, const ZVRValue& value) {
    ZVSetVar(g_GlobalObjects.global, var, value);
}

// These raw forms reach ordinary cells only: a built-in variable's record is refused at compile
// time (ZVVar and ZVBuiltin reach its getter and setter).
template <std::same_as<SZVBuiltinVar> V>
const ZVRValue& ZVGetVar(ZVObjectBase* object, const V& var) = delete;
template <std::same_as<SZVBuiltinVar> V>
void ZVSetVar(ZVObjectBase* object, const V& var, const ZVRValue& value) = delete;
template <std::same_as<SZVBuiltinVar> V>
void ZVSetVarElement(ZVObjectBase* object, const V& var, int32_t index, const ZVRValue& value) = delete;
template <std::same_as<SZVBuiltinVar> V>
const ZVRValue& ZVGetGlobal(const V& var) = delete;
template <std::same_as<SZVBuiltinVar> V>
void ZVSetGlobal(const V& var, const ZVRValue& value) = delete;

// ---------------------------------------------------------------------------------------------
// Calls. Each releases result first and answers it.

// A builtin by the index bound into its record; an unbound record raises a script error that
// names it.
inline ZVRValue& ZVCallBuiltin(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result, const SZVFunc& func,
                               ZVArgs args = {}) {
    return ZVVQL_CallLegacyFunction(self, other, result, static_cast<int>(args.size()), func.index,
                                    ZVArgPointers(args), func.pName);
}

// A game script by the id in its script record (the script may also be called directly by
// name: vql_Script_<name>(self, other, result, argc, args)).
inline ZVRValue& ZVCallScript(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result,
                              const SZVScript& script, ZVArgs args = {}) {
    return ZVVQL_CallScriptFunction(self, other, result, static_cast<int>(args.size()), script.id,
                                    ZVArgPointers(args));
}

// A method value (or a function id held as a number).
inline ZVRValue& ZVCallMethod(ZVObjectBase* self, ZVObjectBase* other, ZVRValue& result,
                              const ZVRValue& method, ZVArgs args = {}) {
    return ZVVQL_CallMethod(self, other, result, static_cast<int>(args.size()), method, ZVArgPointers(args));
}

// ---------------------------------------------------------------------------------------------
// Statics: the static struct of a script, by its script record; the same struct on every call.
inline ZVObjectBase* ZVGetStatic(const SZVScript& script) {
    return ZVVQL_GetStaticObject(script.id);
}

// ---------------------------------------------------------------------------------------------
// Instances. Selectors: an object index (its instances and its descendants'), an instance id
// (100000 and up), or -1 self, -2 other, -3 all. Only live instances count: not destroyed this
// step, not deactivated.
//
//     int32_t id = ZVVQL_instance_create(x, y, objectIndex);      // PreCreate, then Create; -1
//     bool any = ZVVQL_instance_exists(self, other, objectIndex);
//     int32_t n = ZVVQL_instance_number(self, other, objectIndex);
//     ZVRValue target(id);
//     ZVVQL_instance_destroy(self, other, 1, &target);             // Destroy, then Clean Up
//     ZVVQL_instance_destroy(self, other, 0, nullptr);             // destroys self
//
// Other instance builtins (instance_create_depth, instance_find, ...) are called through
// their records with ZVCallBuiltin.

// The with statement: the loop body runs once for every target the value selects (a struct, a
// selector, an instance id or an object index), with self the target and other the code's
// previous self (for the other selector self is the previous other). Targets are fixed when the
// loop starts. Leaving the loop in any way (its end, break, return, a script exception)
// restores self and other:
//
//     for (ZVObjectBase* target : ZVWith(self, other, ZVRValue(objectIndex))) {
//         ZVSetVar(self, g_VAR_hp, ZVRValue(0));  // self == target here
//         if (done) break;
//     }
//
// A value that cannot select (an array, a pointer, ...) raises "invalid with reference" before
// the loop starts, self and other unchanged.
class ZVWith {
public:
    ZVWith(ZVObjectBase*& self, ZVObjectBase*& other, const RValue& target) : m_self(self), m_other(other) {
        m_more = ZVWithStart(&m_state, &self, &other, target) > 0;
    }
    ~ZVWith() { ZVWithEnd(&m_state, &m_self, &m_other); }
    ZVWith(const ZVWith&) = delete;
    ZVWith& operator=(const ZVWith&) = delete;

    struct End {};
    class Iterator {
    public:
        explicit Iterator(ZVWith* with) : m_with(with) {}
        ZVObjectBase* operator*() const { return m_with->m_self; }
        Iterator& operator++() {
            m_with->m_more = ZVWithNext(&m_with->m_state, &m_with->m_self, &m_with->m_other);
            return *this;
        }
        bool operator!=(End) const { return m_with->m_more; }

    private:
        ZVWith* m_with;
    };
    Iterator begin() { return Iterator(this); }
    End end() { return End(); }

private:
    ZVWithState m_state;
    ZVObjectBase*& m_self;
    ZVObjectBase*& m_other;
    bool m_more;
};
