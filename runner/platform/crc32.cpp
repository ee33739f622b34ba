#include "runner/platform/crc32.h"

static uint32_t CrcTableEntry(uint32_t index) {
    uint32_t c = index;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    return c;
}

static const uint32_t* CrcTable() {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) table[i] = CrcTableEntry(i);
        ready = true;
    }
    return table;
}

uint32_t CalcCRC_string(const char* text) {
    uint32_t crc = 0xFFFFFFFFu;
    if (text == nullptr) return crc;
    const uint32_t* table = CrcTable();
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        crc = table[(crc ^ *p) & 0xFF] ^ (crc >> 8);
    }
    return crc;
}
