// A plain byte cursor over a caller's bytes, for messages serialised field by field (the rollback
// relay messages): the bytes (not owned), how many are usable, and the next one to read or write.
// An array moves only when all of it fits.
#pragma once

#include <cstdint>

struct Buffer {
    uint8_t* m_pData = nullptr;
    uint32_t m_Size = 0;
    uint32_t m_Position = 0;
    // Copies when position + length does not exceed the size, else does nothing.
    void WriteByteArray(uint32_t length, const uint8_t* source);
    void ReadByteArray(uint32_t length, uint8_t* destination);
};
