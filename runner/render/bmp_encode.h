// BMP encoding: 32-bit pixels become a 24-bit BMP file image in memory (a 54-byte header, then
// the rows bottom-up, three bytes a pixel, each row padded to a multiple of four bytes).
#pragma once

#include <cstdint>

// A new memory-manager block (freed by the caller) holding the file, its length in `length`.
// Input pixel k of row r lies at pixels + (r x width + k) x step bytes; its three lowest bytes
// are written in their order. Null for sizes that are not positive or a file over 2 GB.
uint8_t* CreateBMP(const void* pixels, int32_t width, int32_t height, int32_t* length, int32_t step);
