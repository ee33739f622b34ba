// Consoles: where the engine writes its diagnostic lines.
#pragma once

struct tagIConsole {
    virtual ~tagIConsole() = default;
    virtual bool Create(const char* title, bool flag) = 0;
    virtual void Output(const char* format, ...) __attribute__((format(printf, 2, 3))) = 0;
};

// Writes each line to standard output.
class TConsole : public tagIConsole {
public:
    bool Create(const char* title, bool flag) override;
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)));
};

// Discards its output.
class DummyConsole : public tagIConsole {
public:
    bool Create(const char*, bool) override { return true; }
    void Output(const char*, ...) override {}
};

extern tagIConsole* dbg_csol;   // debug console
extern tagIConsole* rel_csol;   // release console (the same object)
extern tagIConsole* init_csol;  // start-up step lines (discarded)
