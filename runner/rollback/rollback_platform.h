// What the rollback library asks of the operating system, its one log, and how it checks its
// invariants. The library knows nothing of the engine: it reads its settings from the
// environment ("ggpo_log", "ggpo_log_file", "ggpo_network_delay", "ggpo_oop_percent").
#pragma once

#include <cstdint>

namespace Rollback {

struct RollbackPlatform {
    // Milliseconds on the monotonic clock since the first call (which answers 0).
    static uint32_t GetCurrentTimeMS();
    static uint32_t GetProcessID();
    // The message and a line end on standard error, flushed.
    static void AssertFailed(const char* message);
    // Makes a directory with mode 0755; the system call's result.
    static int CreateDirectory(const char* path);
    // An environment variable read as a decimal integer (its leading digits); 0 when unset.
    static int GetConfigInt(const char* name);
    // True when the environment variable equals "true", ignoring case.
    static bool GetConfigBool(const char* name);
    // Stops in the debugger. The trap signal ends a process that no debugger traces, so it is
    // raised only while a tracer is attached (the kernel's TracerPid of the process).
    static void DebugBreak();
    // Whether a debugger traces this process.
    static bool IsTraced();
};

// The library's diagnostics, printf-style, each message carrying its own line end: nothing unless
// "ggpo_log" is true; to "log-<pid>.log" in the working folder when "ggpo_log_file" is true, else
// to standard output; each message behind the time since the log's start ("%d.%03d : ").
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A failed invariant: "Assertion: <text> @ <source>:<line> (pid:<pid>)" to the log and standard
// error, then the process ends with a failure status (a broken invariant is never a success).
[[noreturn]] void AssertionFailed(const char* text, const char* source, int line);

}  // namespace Rollback

// Checks an invariant of the library: `text` is the expression as the message names it, `source`
// the library file's path.
#define ROLLBACK_ASSERT(condition, text, source)                 \
    do {                                                         \
        if (!(condition)) [[unlikely]]                           \
            ::Rollback::AssertionFailed(text, source, __LINE__); \
    } while (false)
