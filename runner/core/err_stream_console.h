// A console that collects its output in memory, used to build error reports.
#pragma once

#include "runner/platform/console.h"

class TErrStreamConsole : public tagIConsole {
public:
    TErrStreamConsole();
    ~TErrStreamConsole() override;
    TErrStreamConsole(const TErrStreamConsole&) = delete;
    TErrStreamConsole& operator=(const TErrStreamConsole&) = delete;

    bool Create(const char* title, bool flag) override;
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)));

    const char* Text() const { return m_buffer; }

private:
    char* m_buffer;
    int m_capacity;
};
