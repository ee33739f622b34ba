// CRC-32 with the reflected polynomial 0xEDB88320. The routines return the CRC register
// itself (start value all ones, no final inversion): the bitwise complement of the common
// CRC-32 check value. Passing a previous result as the seed continues over concatenated data.
#pragma once

#include <cstdint>

// The byte table: entry i is the register after byte i from zero. Built when the program is
// compiled, so a CRC taken before start-up (a static initialiser hashing a key) is the same as
// one taken after it.
struct CrcTable {
    uint32_t entries[256];
};
extern const CrcTable g_crcTable;
struct Crc32State {
    bool crcTableInitialised = false;
};
extern Crc32State g_Crc32;

// The table is built when the program is compiled; InitFastCRC only records that start-up ran.
void InitFastCRC();
// Recomputes every entry bit by bit; true when all 256 are right.
bool CheckFastCRC();

uint32_t CalcCRC(const char* text);
uint32_t CalcCRC(const char* text, uint32_t seed);
// Over `length` bytes; a length of 0 or less gives the start value.
uint32_t CalcCRC(const void* data, int32_t length);
uint32_t CalcCRC(const void* data, int32_t length, uint32_t seed);
// Text with a signed count is a byte range, not a text with a seed.
inline uint32_t CalcCRC(const char* data, int32_t length) {
    return CalcCRC(static_cast<const void*>(data), length);
}
// Over the value's bytes, least significant first.
uint32_t CalcCRC(int32_t value);
uint32_t CalcCRC(uint64_t value);
// As CalcCRC(text); 0xFFFFFFFF for a null text.
uint32_t CalcCRC_string(const char* text);
