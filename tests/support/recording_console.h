// Test support: a console that keeps its lines, one that writes to standard error, and scopes that route the
// engine consoles to such consoles for their lifetime.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "runner/platform/console.h"
#include "tests/support/scoped_value.h"

class RecordingConsole : public tagIConsole {
public:
    bool Create(const char*, bool) override { return true; }
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3))) {
        char buffer[4096];
        va_list args;
        va_start(args, format);
        vsnprintf(buffer, sizeof(buffer), format, args);
        va_end(args);
        text += buffer;
    }
    std::string text;
};

// Writes console output to standard error, where death tests can see it.
class StderrConsole : public tagIConsole {
public:
    bool Create(const char*, bool) override { return true; }
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3))) {
        va_list args;
        va_start(args, format);
        vfprintf(stderr, format, args);
        va_end(args);
    }
};

// The debug and release consoles to one recorder.
class ConsoleCapture {
public:
    RecordingConsole console;

private:
    ScopedValue<tagIConsole*> m_debug{dbg_csol, &console};
    ScopedValue<tagIConsole*> m_release{rel_csol, &console};
};

// As ConsoleCapture, and the start-up console to a recorder of its own.
class ConsoleRecording : public ConsoleCapture {
public:
    RecordingConsole startup;
    RecordingConsole& debug = console;  // the debug and release consoles

private:
    ScopedValue<tagIConsole*> m_init{init_csol, &startup};
};
