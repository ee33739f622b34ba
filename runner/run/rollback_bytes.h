// The byte streams of rollback game states: little-endian scalars packed without padding, texts
// as their bytes and a zero byte. The writer grows its block as it goes and can patch a count it
// wrote earlier; the reader checks every read against the bytes left, so a short or lying state
// fails the read instead of reading past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace Rollback {

class SnapshotWriter {
public:
    SnapshotWriter() = default;
    explicit SnapshotWriter(size_t capacity) { m_bytes.reserve(capacity); }

    template <typename T>
    void Write(T value) {
        static_assert(std::is_arithmetic_v<T>);
        const size_t at = m_bytes.size();
        m_bytes.resize(at + sizeof(T));
        memcpy(m_bytes.data() + at, &value, sizeof(T));
    }
    void U8(uint8_t value) { Write(value); }
    void I16(int16_t value) { Write(value); }
    void I32(int32_t value) { Write(value); }
    void U32(uint32_t value) { Write(value); }
    void F32(float value) { Write(value); }
    void F64(double value) { Write(value); }
    void U64(uint64_t value) { Write(value); }
    void Append(const void* bytes, size_t length);
    // Room for `length` more bytes at the end, for the caller to fill.
    uint8_t* Extend(size_t length) {
        const size_t at = m_bytes.size();
        m_bytes.resize(at + length);
        return m_bytes.data() + at;
    }
    // The text's bytes and a zero byte; a missing text is the one-character text 0x04.
    void Text(const char* text);
    // Overwrites the int32 at a position written before.
    void PatchI32(size_t position, int32_t value) {
        memcpy(m_bytes.data() + position, &value, sizeof(value));
    }

    size_t Position() const { return m_bytes.size(); }
    const uint8_t* Data() const { return m_bytes.data(); }
    std::vector<uint8_t>& Bytes() { return m_bytes; }
    // Forgets the bytes and keeps the block.
    void Clear() { m_bytes.clear(); }

private:
    std::vector<uint8_t> m_bytes;
};

class SnapshotReader {
public:
    SnapshotReader(const uint8_t* data, size_t size) : m_data(data), m_size(data != nullptr ? size : 0) {}

    // False, leaving the value, when fewer bytes are left than the value takes.
    template <typename T>
    bool Read(T& value) {
        static_assert(std::is_arithmetic_v<T>);
        if (m_size - m_position < sizeof(T)) return false;
        memcpy(&value, m_data + m_position, sizeof(T));
        m_position += sizeof(T);
        return true;
    }
    bool Bytes(void* out, size_t length);
    // A text ending in a zero byte within the bytes left: its start (the bytes stay the
    // reader's), the cursor past the zero byte. Null when no zero byte is left.
    const char* Text();
    bool Skip(size_t length);

    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_size - m_position; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_position = 0;
};

}  // namespace Rollback
