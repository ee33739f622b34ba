// PNG encoding through libpng: 32-bit pixels (bytes R, G, B, A, rows top to bottom, no padding)
// written as an RGBA PNG file.
#pragma once

#include <cstdint>

// Writes the file; false when the sizes are not positive, the pixels are missing, or encoding or
// writing fails (a partly written file is removed).
bool WritePNG32(const char* file, const void* pixels, int32_t width, int32_t height);
