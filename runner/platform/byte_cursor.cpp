/*
 * Copies bytes at the buffer's position and advances it; a request past the end does nothing.
 */
#include "runner/platform/byte_cursor.h"

#include <cstring>

void Buffer::WriteByteArray(uint32_t length, const uint8_t* source) {
    // Widened to 64 bits so the sum cannot wrap.
    if (static_cast<uint64_t>(m_Position) + length > m_Size) return;
    memcpy(m_pData + m_Position, source, length);
    m_Position += length;
}

void Buffer::ReadByteArray(uint32_t length, uint8_t* destination) {
    if (static_cast<uint64_t>(m_Position) + length > m_Size) return;
    memcpy(destination, m_pData + m_Position, length);
    m_Position += length;
}
