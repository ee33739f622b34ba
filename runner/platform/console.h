// Consoles: where the engine writes its diagnostic lines.
#pragma once

struct tagIConsole {
    virtual ~tagIConsole() = default;
    virtual bool Create(const char* title, bool flag) = 0;
    virtual void Output(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
};

// Writes each line to standard output and to the mirrors the switches below select: a debug
// console's lines to the "-debugoutput" file, every console's lines to the "-output" file.
class TConsole : public tagIConsole {
public:
    constexpr explicit TConsole(bool debug = true) : m_bDebug(debug) {}
    bool Create(const char* title, bool flag) override;
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)));

private:
    bool m_bDebug;  // lines go to the "-debugoutput" file rather than the "-output" file
};

// Discards its output.
class DummyConsole : public tagIConsole {
public:
    constexpr DummyConsole() = default;
    bool Create(const char*, bool) override { return true; }
    void Output(const char*, ...) override {}
};

extern tagIConsole* dbg_csol;   // debug console
extern tagIConsole* rel_csol;   // release console (the same object)
extern tagIConsole* init_csol;  // start-up step lines (discarded)

struct ConsoleOutputs {
    // Switches read by TConsole::Output, set from the runner's options.
    bool inhibitDefaultOutput = false;                 // no standard output
    bool outputDebugOutput = false;                    // "-outputdebugstring": mirror to the system log
    bool debugConsoleOutput = false;                   // "-debugoutput": append debug-console lines to...
    const char* debugConsoleOutputFileName = nullptr;  // ...this file
    bool consoleOutput = false;                        // "-output": append every console line to...
    const char* consoleOutputFileName = nullptr;       // ...this file
};
extern ConsoleOutputs g_ConsoleOutputs;
