// Golden game-data files: bytes laid out by hand, field by field, from the format's tables. The
// game-data writer must produce exactly these bytes, and the runner's readers must read the
// expected values from them; a layout that writer and reader misread alike passes their round
// trip, but not these.
//
//     const std::vector<uint8_t> kFile = Golden({
//         Tag("FORM"), U32(0x08),  // 0x00: container; the rest of the file is 8 bytes
//         Tag("ZERO"), U32(0),     // 0x08: a chunk with no payload
//     });
//
// Numbers are written little-endian by shifting, independently of the host and of the writer.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace golden {

// A run of bytes of a golden file.
struct Field {
    std::vector<uint8_t> bytes;
};

inline Field LittleEndian(uint64_t value, int size) {
    Field field;
    for (int i = 0; i < size; ++i) field.bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    return field;
}
inline Field U8(uint8_t value) {
    return LittleEndian(value, 1);
}
inline Field U16(uint16_t value) {
    return LittleEndian(value, 2);
}
inline Field S16(int16_t value) {
    return LittleEndian(static_cast<uint16_t>(value), 2);
}
inline Field U32(uint32_t value) {
    return LittleEndian(value, 4);
}
inline Field S32(int32_t value) {
    return LittleEndian(static_cast<uint32_t>(value), 4);
}
inline Field U64(uint64_t value) {
    return LittleEndian(value, 8);
}
inline Field F32(float value) {
    return U32(std::bit_cast<uint32_t>(value));
}
// Four characters in file order.
inline Field Tag(std::string_view tag) {
    return Field{std::vector<uint8_t>(tag.begin(), tag.end())};
}
// The text and its terminating zero byte.
inline Field Text(std::string_view text) {
    Field field{std::vector<uint8_t>(text.begin(), text.end())};
    field.bytes.push_back(0);
    return field;
}
inline Field Zeros(size_t count) {
    return Field{std::vector<uint8_t>(count, 0)};
}
inline Field Raw(std::initializer_list<uint8_t> bytes) {
    return Field{std::vector<uint8_t>(bytes)};
}

inline std::vector<uint8_t> Golden(std::initializer_list<Field> fields) {
    std::vector<uint8_t> file;
    for (const Field& field : fields) file.insert(file.end(), field.bytes.begin(), field.bytes.end());
    return file;
}

// "" when the bytes are the golden ones, else where they first differ.
inline std::string FirstDifference(const std::vector<uint8_t>& written, const std::vector<uint8_t>& golden) {
    size_t common = written.size() < golden.size() ? written.size() : golden.size();
    char text[120];
    for (size_t i = 0; i < common; ++i) {
        if (written[i] != golden[i]) {
            snprintf(text, sizeof(text), "at 0x%02zX: written 0x%02X, golden 0x%02X", i, written[i],
                     golden[i]);
            return text;
        }
    }
    if (written.size() == golden.size()) return "";
    snprintf(text, sizeof(text), "%zu bytes written, %zu golden", written.size(), golden.size());
    return text;
}

// The 32-bit little-endian word at a file offset.
inline uint32_t WordAt(const uint8_t* file, uint32_t offset) {
    return static_cast<uint32_t>(file[offset]) | static_cast<uint32_t>(file[offset + 1]) << 8 |
           static_cast<uint32_t>(file[offset + 2]) << 16 | static_cast<uint32_t>(file[offset + 3]) << 24;
}

}  // namespace golden
