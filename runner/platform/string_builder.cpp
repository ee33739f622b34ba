/*
 * Appends formatted text to a heap buffer that grows by about half again whenever the text does
 * not fit. AddFormat hands its arguments to AddVarArgs, which tries, enlarges through Grow and
 * tries again.
 */
#include "runner/platform/string_builder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// A text of 1 GiB or more is not built (the 32-bit capacity could not grow past it).
constexpr int64_t kMaxCapacity = int64_t{1} << 30;
}  // namespace

ZVStrBuilderZV::~ZVStrBuilderZV() {
    free(m_pBuffer);
}

bool ZVStrBuilderZV::Grow(int64_t capacity) {
    if (capacity > kMaxCapacity) return false;
    char* buffer = static_cast<char*>(malloc(static_cast<size_t>(capacity)));
    if (buffer == nullptr) return false;
    // The new block is filled before the old one is freed, so a failed allocation leaves the
    // existing text intact.
    if (m_pBuffer != nullptr) {
        memcpy(buffer, m_pBuffer, static_cast<size_t>(m_capacity));
    } else {
        buffer[0] = 0;
    }
    free(m_pBuffer);
    m_pBuffer = buffer;
    m_capacity = static_cast<int32_t>(capacity);
    return true;
}

void ZVStrBuilderZV::AddVarArgs(const char* format, va_list args) {
    if (format == nullptr) return;
    int64_t formatLength = static_cast<int64_t>(strlen(format));
    // An opening guess from the format's length. A first append of "%d" needs 16, so the capacity
    // becomes 24.
    int64_t need = formatLength > 16 ? formatLength : 16;
    if (m_capacity - m_length - 1 < need) {
        int64_t capacity = (m_capacity != 0 ? m_capacity : need) * 3 / 2;
        if (capacity < need + m_length) capacity = (need + m_length) * 3 / 2;
        if (!Grow(capacity)) return;
    }
    int64_t step = (formatLength > 32 ? formatLength : 32) * 3 / 2;
    for (;;) {
        int64_t space = m_capacity - m_length - 1;
        // Each vsnprintf consumes its argument list, so every attempt works on a fresh copy.
        va_list copy;
        va_copy(copy, args);
        int written = vsnprintf(m_pBuffer + m_length, static_cast<size_t>(space), format, copy);
        va_end(copy);
        // vsnprintf returns the full length wanted; a value equal to `space` was cut short to fit
        // the terminator.
        if (written >= 0 && written < space) {
            m_length += written;
            m_pBuffer[m_length] = 0;
            return;
        }
        int64_t capacity = (m_capacity != 0 ? m_capacity : step) * 3 / 2;
        // From capacity 24 and an empty text with a short format: (48 + 24 + 0) * 3 / 2 = 108.
        int64_t larger = (step + m_capacity + m_length) * 3 / 2;
        if (larger > capacity) capacity = larger;
        if (written < 0 || !Grow(capacity)) {
            m_pBuffer[m_length] = 0;  // the failed attempt may have written past the text
            return;
        }
    }
}

void ZVStrBuilderZV::AddFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    AddVarArgs(format, args);
    va_end(args);
}
