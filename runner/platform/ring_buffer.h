// A locked byte ring for one writer thread and one reader thread (audio capture into the game).
// One byte always stays free: a ring of n bytes holds at most n - 1.
#pragma once

#include <cstdint>

class Mutex;

class ZVRingBuffer {
public:
    // `size` must be at least 1.
    explicit ZVRingBuffer(uint64_t size);
    ~ZVRingBuffer();
    ZVRingBuffer(const ZVRingBuffer&) = delete;
    ZVRingBuffer& operator=(const ZVRingBuffer&) = delete;

    uint64_t LengthUsed();
    uint64_t LengthFree();
    // Copies as many of the `count` bytes as fit; the number copied.
    int32_t Write(const void* source, int32_t count);
    // Copies out up to `count` held bytes; the number copied.
    int32_t Read(void* destination, int32_t count);

private:
    // The held and the free bytes; the caller holds m_pMutex.
    uint64_t UsedLocked() const;
    uint64_t FreeLocked() const;

    Mutex* m_pMutex;
    uint8_t* m_pData;
    uint64_t m_size;
    int32_t m_readPos;
    int32_t m_writePos;
};
