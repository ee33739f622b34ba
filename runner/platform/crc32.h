// CRC-32 (reflected polynomial 0xEDB88320).
#pragma once

#include <cstdint>

// The CRC register over the text's bytes: initial value all ones, no final inversion;
// 0xFFFFFFFF for a null text.
uint32_t CalcCRC_string(const char* text);
