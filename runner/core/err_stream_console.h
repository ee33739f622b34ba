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
    // Appends one formatted piece, cut at 16383 characters. When the text, the piece and 2
    // more bytes reach the capacity, the capacity grows by the piece's length plus 1024.
    void Output(const char* format, ...) override __attribute__((format(printf, 2, 3)));

    const char* Text() const { return m_buffer; }
    int Length() const { return m_length; }
    int Capacity() const { return m_capacity; }

private:
    char* m_buffer;
    int m_length;  // text length, kept so appending does not rescan the text
    int m_capacity;
};
