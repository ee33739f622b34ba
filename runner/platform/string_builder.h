// A growable text with printf-style appends (operating-system information, URL encoding).
#pragma once

#include <cstdarg>
#include <cstdint>

class ZVStrBuilderZV {
public:
    ZVStrBuilderZV() = default;
    ~ZVStrBuilderZV();
    ZVStrBuilderZV(const ZVStrBuilderZV&) = delete;
    ZVStrBuilderZV& operator=(const ZVStrBuilderZV&) = delete;

    void AddVarArgs(const char* format, va_list args);
    void AddFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The text so far; the empty text before the first append.
    const char* c_str() const { return m_pBuffer != nullptr ? m_pBuffer : ""; }
    int32_t Length() const { return m_length; }
    int32_t Capacity() const { return m_capacity; }

private:
    // Reallocates to the capacity, keeping the old capacity's bytes. False when it cannot.
    bool Grow(int64_t capacity);

    char* m_pBuffer = nullptr;  // C allocator; always terminated once allocated
    int32_t m_capacity = 0;
    int32_t m_length = 0;
};
