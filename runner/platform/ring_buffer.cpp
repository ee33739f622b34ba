/*
 * Passes bytes through a fixed circular block: Write advances one position, Read the other, and
 * both wrap at the size. The public methods hold the mutex throughout, so the positions never
 * disagree with the bytes copied. Neither copy waits; with no room or nothing held it returns 0.
 */
#include "runner/platform/ring_buffer.h"

#include <cstring>

#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"

ZVRingBuffer::ZVRingBuffer(uint64_t size)
    : m_pMutex(new Mutex("ZVRingBufferMutex")),
      m_pData(static_cast<uint8_t*>(
          MemoryManager::Alloc(size, "Runner/VA_Zideza/Platform/RingBuffer", 10, true))),
      m_size(size),
      m_readPos(0),
      m_writePos(0) {}

ZVRingBuffer::~ZVRingBuffer() {
    MemoryManager::Free(m_pData);
    delete m_pMutex;
}

uint64_t ZVRingBuffer::UsedLocked() const {
    // Adding m_size first keeps the unsigned difference from dropping below zero once the writer
    // has wrapped: size 8, read 6, write 2 gives (8 + 2 - 6) % 8 = 4.
    return (m_size + static_cast<uint64_t>(m_writePos) - static_cast<uint64_t>(m_readPos)) % m_size;
}

uint64_t ZVRingBuffer::FreeLocked() const {
    // Equal positions mean empty, so a completely full ring would look empty; the - 1 prevents
    // that. With size 8, read 6, write 2 it gives 11 % 8 = 3.
    return (m_size + static_cast<uint64_t>(m_readPos) - static_cast<uint64_t>(m_writePos) - 1) % m_size;
}

uint64_t ZVRingBuffer::LengthUsed() {
    MutexLock lock(m_pMutex);
    return UsedLocked();
}

uint64_t ZVRingBuffer::LengthFree() {
    MutexLock lock(m_pMutex);
    return FreeLocked();
}

int32_t ZVRingBuffer::Write(const void* source, int32_t count) {
    MutexLock lock(m_pMutex);
    if (count <= 0) return 0;
    uint64_t space = FreeLocked();
    uint64_t n = space < static_cast<uint64_t>(count) ? space : static_cast<uint64_t>(count);
    if (n == 0) return 0;
    uint64_t toEnd = m_size - static_cast<uint64_t>(m_writePos);
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    // A copy that passes the end is split: size 8, position 6 and n = 5 put 2 bytes at the end and
    // 3 at the start.
    if (toEnd >= n) {
        memcpy(m_pData + m_writePos, bytes, n);
    } else {
        memcpy(m_pData + m_writePos, bytes, toEnd);
        memcpy(m_pData, bytes + toEnd, n - toEnd);
    }
    m_writePos = static_cast<int32_t>((static_cast<uint64_t>(m_writePos) + n) % m_size);
    return static_cast<int32_t>(n);
}

int32_t ZVRingBuffer::Read(void* destination, int32_t count) {
    MutexLock lock(m_pMutex);
    if (count <= 0) return 0;
    uint64_t held = UsedLocked();
    uint64_t n = held < static_cast<uint64_t>(count) ? held : static_cast<uint64_t>(count);
    if (n == 0) return 0;
    uint64_t toEnd = m_size - static_cast<uint64_t>(m_readPos);
    uint8_t* bytes = static_cast<uint8_t*>(destination);
    if (toEnd >= n) {
        memcpy(bytes, m_pData + m_readPos, n);
    } else {
        memcpy(bytes, m_pData + m_readPos, toEnd);
        memcpy(bytes + toEnd, m_pData, n - toEnd);
    }
    m_readPos = static_cast<int32_t>((static_cast<uint64_t>(m_readPos) + n) % m_size);
    return static_cast<int32_t>(n);
}
