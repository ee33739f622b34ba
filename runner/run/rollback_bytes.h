// The byte streams of rollback game states: little-endian scalars packed without padding, texts
// as their bytes and a zero byte. The writer grows its block as it goes, can patch a count it
// wrote earlier and can hand its block over (a memory-manager block the new owner frees); the
// reader checks every read against the bytes left, so a short or lying state fails the read
// instead of reading past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Rollback {

class SnapshotWriter {
public:
    SnapshotWriter() = default;
    explicit SnapshotWriter(size_t capacity) : m_nextCapacity(capacity) {}
    ~SnapshotWriter();
    SnapshotWriter(const SnapshotWriter&) = delete;
    SnapshotWriter& operator=(const SnapshotWriter&) = delete;

    template <typename T>
    void Write(T value) {
        static_assert(std::is_arithmetic_v<T>);
        memcpy(Extend(sizeof(T)), &value, sizeof(T));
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
        if (m_capacity - m_size < length) Grow(length);
        uint8_t* at = m_data + m_size;
        m_size += length;
        return at;
    }
    // The text's bytes and a zero byte; a missing text is the one-character text 0x04.
    void Text(const char* text);
    // Overwrites the int32 at a position written before.
    void PatchI32(size_t position, int32_t value) { memcpy(m_data + position, &value, sizeof(value)); }

    size_t Position() const { return m_size; }
    const uint8_t* Data() const { return m_data; }
    // The size the next block the writer makes will have at least.
    size_t NextCapacity() const { return m_nextCapacity; }
    // Forgets the bytes and keeps the block.
    void Clear() { m_size = 0; }
    // Hands the block over (the new owner frees it with MemoryManager::Free) and starts empty; the
    // next block is made as large.
    uint8_t* Release();
    // Writes into this memory-manager block (the writer's from now on) when the writer holds none and
    // the block is as large as the next block would be; otherwise frees it. True when taken.
    bool Adopt(uint8_t* block);

private:
    void Grow(size_t length);

    uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
    size_t m_nextCapacity = 64;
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
    // The next `length` bytes (the cursor moves past them), or null when fewer are left.
    const uint8_t* Take(size_t length) {
        if (Remaining() < length) return nullptr;
        const uint8_t* at = m_data + m_position;
        m_position += length;
        return at;
    }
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
