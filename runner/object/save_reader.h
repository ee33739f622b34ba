// Typed reads and writes of the game-state save over a binary buffer. The save comes back from
// the save area, which the player can edit, so the reader checks as it goes: a read past the
// end, a negative count or one that the bytes left cannot hold, or a value outside its table
// fails the reader, which names the first failure on the debug console and then answers zeros.
#pragma once

#include <cstdint>
#include <string>

class IBuffer;

// A float as a whole number in the s32 range (truncated); NaN and values outside the range give 0.
inline int32_t TruncatedInt(float value) {
    return value > -2147483648.0f && value < 2147483648.0f ? static_cast<int32_t>(value) : 0;
}

class SaveWriter {
public:
    explicit SaveWriter(IBuffer* buffer) : m_buffer(buffer) {}
    void S32(int32_t value);
    void U32(uint32_t value);
    void F32(float value);
    void F64(double value);
    void Bool(bool value) { S32(value ? 1 : 0); }
    // A float field kept as a whole number (truncated).
    void Truncated(float value);
    void Text(const char* text);

    IBuffer* Buffer() const { return m_buffer; }

private:
    IBuffer* m_buffer;
};

class SaveReader {
public:
    explicit SaveReader(IBuffer* buffer) : m_buffer(buffer) {}
    int32_t S32();
    uint32_t U32();
    float F32();
    double F64();
    bool Bool() { return S32() != 0; }
    std::string Text();
    // A count of items that take at least bytesEach bytes: 0 to limit and no more than the bytes
    // left can hold; -1 (the reader failed) otherwise.
    int32_t Count(const char* what, int32_t bytesEach, int32_t limit);
    // Fails the reader with the reason (only the first is reported).
    void Fail(const char* what, int64_t value);
    // Fails the reader after a part that reported its own failure.
    void Abandon() { m_ok = false; }
    int64_t BytesLeft() const;

    bool ok() const { return m_ok; }
    IBuffer* Buffer() const { return m_buffer; }

private:
    // A fixed-size value of the buffer type.
    template <typename T>
    T Take(int32_t type);

    IBuffer* m_buffer;
    bool m_ok = true;
};
