#include "runner/platform/console.h"

#include <syslog.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runner/platform/debug_output.h"

ConsoleOutputs g_ConsoleOutputs;

namespace {
// Mirrors (debugger, system log, files) get at most this many bytes of a line, terminator included.
constexpr int kMirrorLength = 4096;

bool SameFile(const char* a, const char* b) {
    return a != nullptr && b != nullptr && strcmp(a, b) == 0;
}

void AppendToFile(const char* fileName, const char* text) {
    if (fileName == nullptr) return;
    FILE* file = fopen(fileName, "a+");
    if (file == nullptr) return;
    fprintf(file, "%s", text);
    fclose(file);
}
}  // namespace

bool TConsole::Create(const char*, bool) {
    return true;
}

void TConsole::Output(const char* format, ...) {
    if (format == nullptr) return;
    char buffer[kMirrorLength];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);

    if (!g_ConsoleOutputs.inhibitDefaultOutput && length > 0) {
        if (length < kMirrorLength) {
            fwrite(buffer, 1, static_cast<size_t>(length), stdout);
        } else {
            // Standard output gets the whole line; the system allocator keeps this path free of
            // the memory manager, which writes to the console while holding its lock.
            char* whole = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
            if (whole != nullptr) {
                vsnprintf(whole, static_cast<size_t>(length) + 1, format, again);
                fwrite(whole, 1, static_cast<size_t>(length), stdout);
                free(whole);
            }
        }
    }
    va_end(again);
    fflush(stdout);

    if (g_DebugOutput.sendDebuggerOutput) Debug_BufferOutput(buffer);
    if (g_ConsoleOutputs.outputDebugOutput) syslog(LOG_USER | LOG_INFO, "%s", buffer);
    bool toDebugFile = m_bDebug && g_ConsoleOutputs.debugConsoleOutput;
    if (toDebugFile) AppendToFile(g_ConsoleOutputs.debugConsoleOutputFileName, buffer);
    // Every console line reaches the "-output" file, the debug console's too: the engine's one
    // console is a debug console, so otherwise the file would never get a line. A line already
    // written to the same file as debug output is not written twice.
    if (g_ConsoleOutputs.consoleOutput &&
        !(toDebugFile &&
          SameFile(g_ConsoleOutputs.consoleOutputFileName, g_ConsoleOutputs.debugConsoleOutputFileName)))
        AppendToFile(g_ConsoleOutputs.consoleOutputFileName, buffer);
}

namespace {
// The consoles exist before any other initialiser runs and are never destroyed, so lines
// written while the program shuts down still have somewhere to go.
union Consoles {
    constexpr Consoles() : console(true) {}
    ~Consoles() {}
    TConsole console;
};
union DummyConsoles {
    constexpr DummyConsoles() : console() {}
    ~DummyConsoles() {}
    DummyConsole console;
};
constinit Consoles g_console;
constinit DummyConsoles g_dummyConsole;
}  // namespace

tagIConsole* dbg_csol = &g_console.console;
tagIConsole* rel_csol = &g_console.console;
tagIConsole* init_csol = &g_dummyConsole.console;
