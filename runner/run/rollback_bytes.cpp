/*
 * Does the growing, the handing over of blocks and the cursor moves behind the two byte streams.
 * Writes go through Extend, which calls Grow when the block is too small; Release and Adopt pass
 * blocks out and in, with m_nextCapacity carrying the size across. The reader compares a length
 * with the bytes left before it moves.
 */
#include "runner/run/rollback_bytes.h"

#include <algorithm>
#include <cstdlib>

#include "runner/platform/memory_manager.h"

namespace Rollback {

SnapshotWriter::~SnapshotWriter() {
    MemoryManager::Free(m_data);
}

void SnapshotWriter::Grow(size_t length) {
    // Doubling keeps repeated small writes cheap; the last term covers one large write. With
    // capacity 64, size 60 and length 100 the block becomes 160 bytes.
    const size_t capacity = std::max({m_nextCapacity, m_capacity * 2, m_size + length});
    auto* grown = static_cast<uint8_t*>(MemoryManager::ReAlloc(m_data, capacity, __FILE__, __LINE__));
    // The memory manager has reported a failed request through its hook; nothing can be written.
    if (grown == nullptr) std::abort();
    m_data = grown;
    m_capacity = capacity;
}

uint8_t* SnapshotWriter::Release() {
    uint8_t* block = m_data;
    m_nextCapacity = std::max(m_nextCapacity, m_capacity);
    m_data = nullptr;
    m_size = m_capacity = 0;
    return block;
}

bool SnapshotWriter::Adopt(uint8_t* block) {
    const auto size = static_cast<size_t>(std::max(MemoryManager::GetSize(block), 0));
    // The block is freed on refusal too, so the caller gives it up either way.
    if (m_data != nullptr || size < m_nextCapacity) {
        MemoryManager::Free(block);
        return false;
    }
    m_data = block;
    m_size = 0;
    m_capacity = size;
    return true;
}

void SnapshotWriter::Append(const void* bytes, size_t length) {
    if (length == 0) return;
    memcpy(Extend(length), bytes, length);
}

void SnapshotWriter::Text(const char* text) {
    static const char kMissingText[] = "\x04";
    if (text == nullptr) text = kMissingText;
    Append(text, strlen(text) + 1);
}

bool SnapshotReader::Bytes(void* out, size_t length) {
    if (Remaining() < length) return false;
    if (length != 0) memcpy(out, m_data + m_position, length);
    m_position += length;
    return true;
}

const char* SnapshotReader::Text() {
    if (Remaining() == 0) return nullptr;
    const auto* start = reinterpret_cast<const char*>(m_data + m_position);
    const void* end = memchr(start, 0, Remaining());
    if (end == nullptr) return nullptr;
    // The added 1 steps over the zero byte: a two-character text moves the cursor by 3.
    m_position += static_cast<size_t>(static_cast<const char*>(end) - start) + 1;
    return start;
}

bool SnapshotReader::Skip(size_t length) {
    if (Remaining() < length) return false;
    m_position += length;
    return true;
}

}  // namespace Rollback
