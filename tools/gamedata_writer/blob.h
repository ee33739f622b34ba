// A growing block of little-endian bytes whose references to other places of the file are
// resolved when the file is assembled: a reference names a blob and a position in it, and
// becomes that place's 32-bit offset from the start of the file.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace gamedata {

class Blob;

// A place in the file, or none (written as offset 0).
struct Ref {
    const Blob* blob = nullptr;
    uint32_t position = 0;

    bool IsNull() const { return blob == nullptr; }
};

class Blob {
public:
    Blob() = default;
    Blob(const Blob&) = delete;
    Blob& operator=(const Blob&) = delete;

    uint32_t Size() const { return static_cast<uint32_t>(m_bytes.size()); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    // The place at the current end, or at a position.
    Ref Here() const { return Ref{this, Size()}; }
    Ref At(uint32_t position) const { return Ref{this, position}; }

    void U8(uint8_t value) { m_bytes.push_back(value); }
    void U16(uint16_t value) { Put(&value, sizeof(value)); }
    void S16(int16_t value) { Put(&value, sizeof(value)); }
    void U32(uint32_t value) { Put(&value, sizeof(value)); }
    void S32(int32_t value) { Put(&value, sizeof(value)); }
    void U64(uint64_t value) { Put(&value, sizeof(value)); }
    void F32(float value) { Put(&value, sizeof(value)); }
    void Put(const void* data, size_t size);
    void Zeros(uint32_t count) { m_bytes.insert(m_bytes.end(), count, 0); }
    // The text and a terminating zero byte.
    void Text(std::string_view text);
    // Pads with zero bytes to a multiple of `alignment`.
    void Align(uint32_t alignment = 4);

    // Writes a 32-bit reference to the target; returns its position.
    uint32_t RefTo(Ref target);
    // Points the 32-bit field at `position` (written before, e.g. as a placeholder) at the target.
    void SetRef(uint32_t position, Ref target);
    void PatchU32(uint32_t position, uint32_t value);

    // Assembly: where the blob landed, and its bytes with every reference resolved.
    void Place(uint32_t fileOffset) { m_fileOffset = fileOffset; }
    uint32_t FileOffset() const { return m_fileOffset; }
    std::vector<uint8_t> Resolved() const;

private:
    std::vector<uint8_t> m_bytes;
    std::vector<std::pair<uint32_t, Ref>> m_refs;
    uint32_t m_fileOffset = 0;
};

// The file offset of a place once the file is assembled (0 for none).
uint32_t ResolveRef(Ref ref);

}  // namespace gamedata
