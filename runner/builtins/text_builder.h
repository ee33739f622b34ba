// A growable text the string builtins build their results in: an engine memory block, with room
// for the string's holder before the text, that the finished string value takes over without
// another copy or allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "runner/core/rvalue.h"

// The longest text a string value holds (its holder keeps the length in 31 bits).
constexpr uint64_t kMaxStringBytes = 0x7FFFFFFE;

class TextBuilder {
public:
    // Room for exactly `reserve` bytes and the zero byte from the start.
    explicit TextBuilder(size_t reserve = 0);
    ~TextBuilder();
    TextBuilder(const TextBuilder&) = delete;
    TextBuilder& operator=(const TextBuilder&) = delete;

    void Append(const char* bytes, size_t count) {
        if (count == 0) return;
        Reserve(count);
        memcpy(m_text + m_length, bytes, count);
        m_length += count;
    }
    void AppendByte(char byte) {
        Reserve(1);
        if (byte == '\0') m_holdsZero = true;
        m_text[m_length++] = byte;
    }
    // Appends the UTF-8 form of the code point.
    void AppendChar(uint32_t codepoint);
    // Makes room for `count` more bytes (and the zero byte): the block grows to half as much
    // again as the length it must hold.
    void Reserve(size_t count) {
        if (m_length + count >= m_capacity) Grow(m_length + count + 1);
    }
    // The block's next free byte, for writers that fill reserved room themselves; Advance
    // counts what they wrote.
    char* End() { return m_text + m_length; }
    void Advance(size_t count) { m_length += count; }
    size_t Length() const { return m_length; }
    char* Data() { return m_text; }
    // Keeps the first `length` bytes (no more than it holds).
    void Shrink(size_t length) {
        if (length < m_length) m_length = length;
    }

    // Says that bytes written through End() may include a zero byte.
    void NoteZero() { m_holdsZero = true; }

    // Makes value (released first) a string that takes over the text, which ends at its first
    // zero byte; the builder is empty after.
    void Finish(RValue* value);

private:
    void Grow(size_t needed);
    // The block (made or moved) with room for `capacity` bytes, the zero byte among them.
    void Resize(size_t capacity);

    char* m_block = nullptr;  // the holder's room, then the text
    char* m_text = nullptr;
    size_t m_length = 0;
    size_t m_capacity = 0;
    bool m_holdsZero = false;  // a zero byte was written: the text ends there
};
