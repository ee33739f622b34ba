// The one line at the top of every compiled script and event: its stack-trace record, its
// arguments (copied before the result is touched), the array owner and the result.
//
//     ZVRValue& vql_Script_newcombat_slot(ZV_SCRIPT_PARAMS) {
//         ZV_SCRIPT(2);  // two declared parameters: arg[0], arg[1]
//         ...
//     }
//     void vql_Object_oEnemy_Step_0(ZV_EVENT_PARAMS) {
//         ZV_EVENT();
//         ...
//     }
//
// The record is named after the C++ function and notes the line of the C++ source where the
// frame began; every call helper, checked read and write by target notes the line it is called
// from, so an error report points at the statement that raised it without numbers kept by hand.
#pragma once

#include <cstdint>
#include <source_location>

#include "runner/core/code_entry.h"
#include "runner/core/local_args.h"
#include "runner/core/script_array.h"
#include "runner/core/stack_trace.h"
#include "runner/core/zv_rvalue.h"

class ZVObjectBase;

// The parameter lists of the two calling forms, under the names the frame macros use.
#define ZV_SCRIPT_PARAMS ZVObjectBase *self, ZVObjectBase *other, ZVRValue &result, int argc, ZVRValue **args
#define ZV_EVENT_PARAMS ZVObjectBase *self, ZVObjectBase *other

// Notes the C++ line being run in the newest stack-trace record.
inline void ZVNoteLine(int line) {
    if (SZVStackTrace::s_pStart != nullptr) SZVStackTrace::s_pStart->line = line;
}

// The owner that arrays created or copied by this code take; the caller's comes back at the end.
class ZVArrayOwnerScope {
public:
    explicit ZVArrayOwnerScope(ZVObjectBase* owner) : m_saved(g_ScriptArray.currentArrayOwner) {
        g_ScriptArray.currentArrayOwner = reinterpret_cast<int64_t>(owner);
    }
    ~ZVArrayOwnerScope() { g_ScriptArray.currentArrayOwner = m_saved; }
    ZVArrayOwnerScope(const ZVArrayOwnerScope&) = delete;
    ZVArrayOwnerScope& operator=(const ZVArrayOwnerScope&) = delete;

private:
    int64_t m_saved;
};

// The owner that the array stores which follow write under, from here to the end of the frame
// (the frame line puts the caller's back): code that writes arrays on no instance's behalf gives
// each a number of its own, the same wherever it writes that array, so that its stores never copy
// the array for another owner. An instance's identity is an aligned address: an odd number is
// never one.
inline void ZVSetArrayOwner(int64_t mark) {
    g_ScriptArray.currentArrayOwner = mark;
}

// A script's frame: the record, the arguments (declared ones past the passed count are
// undefined), self as the array owner and the arguments the argument built-ins read; result
// becomes the number 0 once the arguments are copied, so a script called with its result as
// an argument (s = f(s)) still reads the argument it was given. The declared count is a constant
// of the script, so the copies and releases of its arguments unroll into one per parameter.
template <int Declared>
class ZVScriptFrame {
public:
    ZVScriptFrame(const char* name, ZVObjectBase* self, ZVRValue& result, int argc, ZVRValue** args,
                  std::source_location where = std::source_location::current())
        : m_trace(name, static_cast<int>(where.line())),
          m_arguments(argc, Declared, args),
          m_savedOwner(g_ScriptArray.currentArrayOwner),
          m_savedArguments(g_CodeEntry.Argument),
          m_savedCount(g_CodeEntry.argumentCount) {
        g_ScriptArray.currentArrayOwner = reinterpret_cast<int64_t>(self);
        // A script that declares parameters always has that many cells or more.
        g_CodeEntry.Argument = Declared > 0 || m_arguments.m_argCount > 0 ? m_arguments.m_cells : nullptr;
        g_CodeEntry.argumentCount = argc > 0 ? argc : 0;
        result = ZVRValue(0);
    }
    // The caller's arguments and owner come back, then the cells are released.
    ~ZVScriptFrame() {
        g_CodeEntry.Argument = m_savedArguments;
        g_CodeEntry.argumentCount = m_savedCount;
        g_ScriptArray.currentArrayOwner = m_savedOwner;
        m_arguments.Release<Declared>();
    }
    ZVScriptFrame(const ZVScriptFrame&) = delete;
    ZVScriptFrame& operator=(const ZVScriptFrame&) = delete;

    ZVLocalArgs& Arguments() { return m_arguments; }

private:
    SZVStackTrace m_trace;
    ZVLocalArgs m_arguments;
    int64_t m_savedOwner;
    RValue* m_savedArguments;
    int32_t m_savedCount;
};

// An event's frame: the record and self as the array owner.
class ZVEventFrame {
public:
    ZVEventFrame(const char* name, ZVObjectBase* self,
                 std::source_location where = std::source_location::current())
        : m_trace(name, static_cast<int>(where.line())), m_owner(self) {}
    ZVEventFrame(const ZVEventFrame&) = delete;
    ZVEventFrame& operator=(const ZVEventFrame&) = delete;

private:
    SZVStackTrace m_trace;
    ZVArrayOwnerScope m_owner;
};

// The frame lines. ZV_SCRIPT(n) also names the copied arguments `arg` (arg[0] ... arg[n - 1]).
// Code that does not use other (or its arguments) compiles without warnings all the same.
#define ZV_SCRIPT(declared)                                                 \
    ZVScriptFrame<(declared)> zv_frame(__func__, self, result, argc, args); \
    [[maybe_unused]] ZVLocalArgs& arg = zv_frame.Arguments();               \
    (void)other
#define ZV_EVENT()                         \
    ZVEventFrame zv_frame(__func__, self); \
    (void)other
