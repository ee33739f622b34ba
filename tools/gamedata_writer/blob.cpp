/*
 * Collects bytes together with a list of the fields that are to hold file offsets. Those fields
 * stay provisional until Resolved, so each blob referred to needs its Place call before then.
 */
#include "tools/gamedata_writer/blob.h"

#include <cstring>
#include <stdexcept>

namespace gamedata {

void Blob::Put(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
}

void Blob::Text(std::string_view text) {
    Put(text.data(), text.size());
    U8(0);
}

// Counts from the blob's start, so the file position is aligned only if the blob lands on such a
// multiple. The alignment must not be 0.
void Blob::Align(uint32_t alignment) {
    while (m_bytes.size() % alignment != 0) m_bytes.push_back(0);
}

uint32_t Blob::RefTo(Ref target) {
    uint32_t position = Size();
    U32(0);
    SetRef(position, target);
    return position;
}

void Blob::SetRef(uint32_t position, Ref target) {
    if (position + 4 > Size()) throw std::out_of_range("reference field outside the blob");
    // Resolved in order, so a later reference to the same field replaces an earlier one.
    m_refs.emplace_back(position, target);
}

void Blob::PatchU32(uint32_t position, uint32_t value) {
    if (position + 4 > Size()) throw std::out_of_range("field outside the blob");
    memcpy(m_bytes.data() + position, &value, sizeof(value));
}

// Patches a copy; the blob's own bytes keep their placeholders.
std::vector<uint8_t> Blob::Resolved() const {
    std::vector<uint8_t> bytes = m_bytes;
    for (const auto& [position, target] : m_refs) {
        uint32_t offset = ResolveRef(target);
        memcpy(bytes.data() + position, &offset, sizeof(offset));
    }
    return bytes;
}

uint32_t ResolveRef(Ref ref) {
    if (ref.IsNull()) return 0;
    // Position 12 in a blob placed at 100 gives 112.
    return ref.blob->FileOffset() + ref.position;
}

}  // namespace gamedata
