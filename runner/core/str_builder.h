// A growable text buffer for building messages.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

class ZVStrBuilder {
public:
    ZVStrBuilder() = default;
    ~ZVStrBuilder();
    ZVStrBuilder(const ZVStrBuilder&) = delete;
    ZVStrBuilder& operator=(const ZVStrBuilder&) = delete;

    // Makes room for n more bytes after the text; returns the end of the text.
    char* ensureSpace(int32_t n);

    // Appends the text form of the value.
    ZVStrBuilder& operator<<(const RValue& value);
    ZVStrBuilder& operator<<(const char* text);

    // The text built so far; the empty text when nothing was appended.
    const char* c_str() const { return m_buffer ? m_buffer : ""; }

    char* m_buffer = nullptr;  // zero-terminated, allocated with ZVAlloc
    int32_t m_capacity = 0;
    int32_t m_length = 0;

private:
    void Append(const char* text, int32_t length);
};
