// Test support: a console that keeps its lines, one that writes to standard error, and scopes that route the
// engine consoles to such consoles for their lifetime.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "runner/platform/console.h"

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
    ConsoleCapture() : m_debug(dbg_csol), m_release(rel_csol) { dbg_csol = rel_csol = &console; }
    ~ConsoleCapture() {
        dbg_csol = m_debug;
        rel_csol = m_release;
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    RecordingConsole console;

private:
    tagIConsole* m_debug;
    tagIConsole* m_release;
};

// As ConsoleCapture, and the start-up console to a recorder of its own.
class ConsoleRecording : public ConsoleCapture {
public:
    ConsoleRecording() : m_init(init_csol) { init_csol = &startup; }
    ~ConsoleRecording() { init_csol = m_init; }

    RecordingConsole startup;
    RecordingConsole& debug = console;  // the debug and release consoles

private:
    tagIConsole* m_init;
};
