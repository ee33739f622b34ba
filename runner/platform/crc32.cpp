/*
 * Computes the reflected CRC-32 register over text, byte ranges and integers. Both lookup tables
 * derive from one bit-by-bit routine, so hashing needs no set-up call. Byte ranges and integers go
 * through an eight-bytes-a-step loop, while terminated text goes byte by byte because its end is
 * not known beforehand; equal bytes and seeds give equal registers either way.
 */
#include "runner/platform/crc32.h"

namespace {

constexpr uint32_t CrcTableEntry(uint32_t index) {
    uint32_t value = index;
    // The polynomial is applied whenever a 1 is shifted out. Index 128 reaches 1 after seven
    // rounds, so the eighth makes its entry 0xEDB88320.
    for (int round = 0; round < 8; ++round) value = (value & 1) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
    return value;
}

constexpr CrcTable BuildTable() {
    CrcTable table{};
    for (uint32_t i = 0; i < 256; ++i) table.entries[i] = CrcTableEntry(i);
    return table;
}

}  // namespace

constinit const CrcTable g_crcTable = BuildTable();

namespace {

// Eight tables for eight bytes a step: table k holds the CRC of a byte followed by k zero bytes.
struct SliceTables {
    uint32_t entries[8][256];
};
constexpr SliceTables BuildSlices() {
    SliceTables slices{};
    for (uint32_t i = 0; i < 256; ++i) slices.entries[0][i] = CrcTableEntry(i);
    for (int k = 1; k < 8; ++k) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t previous = slices.entries[k - 1][i];
            // Feeds one more zero byte through the ordinary byte update, turning table k - 1 into
            // table k.
            slices.entries[k][i] = (previous >> 8) ^ slices.entries[0][previous & 0xFF];
        }
    }
    return slices;
}
constinit const SliceTables kSlices = BuildSlices();

uint32_t Step(uint32_t crc, const unsigned char* bytes, int64_t length) {
    const auto& t = kSlices.entries;
    for (; length >= 8; length -= 8, bytes += 8) {
        // The register overlaps only the first four bytes; the other four index their tables
        // directly. Assembling by shifts works for any alignment and host byte order.
        uint32_t low = crc ^ (static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                              static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
        // The first byte has seven bytes after it, hence table 7; the last has none, hence table
        // 0.
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
              t[3][bytes[4]] ^ t[2][bytes[5]] ^ t[1][bytes[6]] ^ t[0][bytes[7]];
    }
    // The remaining 0 to 7 bytes: a length of 13 takes one step above and five here.
    for (int64_t i = 0; i < length; ++i) crc = (crc >> 8) ^ g_crcTable.entries[(crc ^ bytes[i]) & 0xFF];
    return crc;
}

}  // namespace

Crc32State g_Crc32;

void InitFastCRC() {
    g_Crc32.crcTableInitialised = true;
}

bool CheckFastCRC() {
    for (uint32_t i = 0; i < 256; ++i) {
        if (g_crcTable.entries[i] != CrcTableEntry(i)) return false;
    }
    return true;
}

uint32_t CalcCRC(const char* text, uint32_t seed) {
    uint32_t crc = seed;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
        crc = (crc >> 8) ^ g_crcTable.entries[(crc ^ *p) & 0xFF];
    }
    return crc;
}

uint32_t CalcCRC(const char* text) {
    return CalcCRC(text, 0xFFFFFFFFu);
}

uint32_t CalcCRC(const void* data, int32_t length, uint32_t seed) {
    // Returning the seed lets an empty piece leave a running CRC unchanged, and the data pointer
    // is not read.
    if (length <= 0) return seed;
    return Step(seed, static_cast<const unsigned char*>(data), length);
}

uint32_t CalcCRC(const void* data, int32_t length) {
    return CalcCRC(data, length, 0xFFFFFFFFu);
}

uint32_t CalcCRC(int32_t value) {
    uint32_t bits = static_cast<uint32_t>(value);
    unsigned char bytes[4];
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
    return Step(0xFFFFFFFFu, bytes, 4);
}

uint32_t CalcCRC(uint64_t value) {
    unsigned char bytes[8];
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    return Step(0xFFFFFFFFu, bytes, 8);
}

uint32_t CalcCRC_string(const char* text) {
    return text == nullptr ? 0xFFFFFFFFu : CalcCRC(text);
}
