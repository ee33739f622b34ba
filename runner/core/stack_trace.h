// Script call-stack records of compiled code: each compiled function keeps one on its own
// stack frame, pushed on entry and popped on exit (also when a script exception unwinds).
#pragma once

struct SZVStackTrace {
    SZVStackTrace* pNext;  // the caller's record
    const char* pName;     // the compiled function's name, e.g. "vql_Script_<name>"
    int line;              // progress number, updated as the function runs; negative when unknown

    static SZVStackTrace* s_pStart;  // newest record

    SZVStackTrace(const char* name, int startLine) : pNext(s_pStart), pName(name), line(startLine) {
        s_pStart = this;
    }
    ~SZVStackTrace() { s_pStart = pNext; }
    SZVStackTrace(const SZVStackTrace&) = delete;
    SZVStackTrace& operator=(const SZVStackTrace&) = delete;
};

struct StackTraceState {
    // The engine's view of the head, handed over with the vars table at load.
    SZVStackTrace** ppZVStackTrace = &SZVStackTrace::s_pStart;
};
extern StackTraceState g_StackTrace;
