/*
 * Collects formatted text in one growing heap buffer: the constructor allocates it, each Output
 * call formats a piece into a shared scratch line and appends it, and the destructor frees it.
 */
#include "runner/core/err_stream_console.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "runner/core/ref_string.h"

namespace {
constexpr int kInitialCapacity = 102400;
constexpr int kGrowthSlack = 1024;
constexpr size_t kTargetSize = 16384;

struct ErrStreamConsoleFileState {
    // Shared scratch line: consoles are written from the main thread only.
    char targetStr[kTargetSize];
};
ErrStreamConsoleFileState g_errStreamConsole;
}  // namespace

TErrStreamConsole::TErrStreamConsole()
    : m_buffer(static_cast<char*>(ZVAlloc(kInitialCapacity))), m_length(0), m_capacity(kInitialCapacity) {
    m_buffer[0] = '\0';
}

TErrStreamConsole::~TErrStreamConsole() {
    ZVFree(m_buffer);
}

bool TErrStreamConsole::Create(const char*, bool) {
    return true;
}

void TErrStreamConsole::Output(const char* format, ...) {
    if (format == nullptr) return;
    va_list args;
    va_start(args, format);
    int written = vsnprintf(g_errStreamConsole.targetStr, kTargetSize, format, args);
    va_end(args);
    if (written < 0) return;
    // vsnprintf returns the length the full text would have had, so it is clamped to what the
    // scratch line holds; otherwise the copy would read past its end.
    int length = written < static_cast<int>(kTargetSize) ? written : static_cast<int>(kTargetSize) - 1;
    // With 102000 characters stored, a piece of 398 reaches 102400 exactly and grows the capacity
    // to 103822.
    if (m_length + length + 2 >= m_capacity) {
        m_capacity = length + m_capacity + kGrowthSlack;
        m_buffer = static_cast<char*>(ZVRealloc(m_buffer, m_capacity));
    }
    memcpy(m_buffer + m_length, g_errStreamConsole.targetStr, length);
    m_length += length;
    m_buffer[m_length] = '\0';
}
