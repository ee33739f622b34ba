#include "runner/run/rollback_bytes.h"

namespace Rollback {

void SnapshotWriter::Append(const void* bytes, size_t length) {
    if (length == 0) return;
    const size_t at = m_bytes.size();
    m_bytes.resize(at + length);
    memcpy(m_bytes.data() + at, bytes, length);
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
    m_position += static_cast<size_t>(static_cast<const char*>(end) - start) + 1;
    return start;
}

bool SnapshotReader::Skip(size_t length) {
    if (Remaining() < length) return false;
    m_position += length;
    return true;
}

}  // namespace Rollback
