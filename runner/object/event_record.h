// One object event: the code entry to run and the index of the object that defined it. The
// objects that inherit the event share the record; it belongs to the loaded object data.
#pragma once

#include <cstdint>

#include "runner/core/code_entry.h"
#include "runner/core/errors.h"
#include "runner/core/profiler.h"
#include "runner/core/rvalue.h"
#include "runner/core/vars_table.h"

class CCode;
class GameDataReader;
class ZVObjectBase;

class CEvent {
public:
    CEvent() = default;
    // An event owns the code entry it made.
    ~CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    // Reads the body of an event record at the reader's cursor: a field that is skipped, then
    // the offset of the first action record, whose code index sits at byte 32. With compiled
    // code the event gets a code entry for that index. False when a read falls outside the
    // file (the failure is recorded with the game data).
    bool LoadFromChunk(GameDataReader& body);
    // Runs the event's code with self and other into a scratch result, with the global
    // argument-relative flag cleared for the duration (put back however the code ends).
    void Execute(ZVObjectBase* self, ZVObjectBase* other) { Execute(self, other, CompiledEventFunction()); }
    // The same with the compiled function already looked up (CompiledEventFunction).
    void Execute(ZVObjectBase* self, ZVObjectBase* other, PFUNC_ZVC_EVENT function) {
        bool argumentRelative = g_CodeEntry.Argument_Relative;
        g_CodeEntry.Argument_Relative = false;
        // Compiled event code is called straight away, as Code_Execute would call it.
        if (function != nullptr) {
            g_Errors.Code_Error_Occured = false;
            // The profiler sees the call as it sees every code entry run.
            ProfileScope profiled(TYPE_SCRIPT, e_code->i_CodeIndex);
            try {
                function(self, other);
            } catch (...) {
                g_CodeEntry.Argument_Relative = argumentRelative;
                throw;
            }
            g_CodeEntry.Argument_Relative = argumentRelative;
            return;
        }
        RValue result = {{0}, 0, VALUE_UNDEFINED};
        try {
            Code_Execute(self, other, e_code, &result, 1);
        } catch (...) {
            FREE_RValue(&result);
            g_CodeEntry.Argument_Relative = argumentRelative;
            throw;
        }
        FREE_RValue(&result);
        g_CodeEntry.Argument_Relative = argumentRelative;
    }
    // The compiled function of the event's code in the event form, or null.
    PFUNC_ZVC_EVENT CompiledEventFunction() const {
        if (e_code == nullptr || e_code->i_pFunc == nullptr || e_code->i_offset != 0) return nullptr;
        if (e_code->i_kind != CODE_KIND_CODE && e_code->i_kind != CODE_KIND_EXPRESSION) return nullptr;
        return e_code->i_pFunc->pEventFunc;
    }
    // Compiling always succeeds and clearing has nothing to do: the code is compiled already.
    bool Compile() { return true; }
    void Clear() {}

    CCode* e_code = nullptr;
    int32_t m_OwnerObjectID = -1;
};
