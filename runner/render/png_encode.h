// PNG encoding through libpng: 32-bit pixels (bytes R, G, B, A, rows top to bottom, no padding)
// made into an RGBA PNG file image, and written as a file into the save area.
#pragma once

#include <cstdint>
#include <vector>

// Encodes the image into `file` (replacing what it held) in libpng's steps: header, rows, end.
// False, with the failed step on the debug console, when libpng fails.
bool EncodePNG32(std::vector<uint8_t>& file, const void* pixels, int32_t width, int32_t height);

// Encodes the image in memory and writes it as the save-area file `name` through
// LoadSave::WriteFile, the writer every engine file write goes through: the name is mapped into
// the save area (a name outside it, or the area itself, is refused), missing folders are made,
// and the file is replaced only once the whole image is on disk. False when the sizes are not
// positive, the pixels are missing, or encoding or writing fails; nothing is then removed.
bool WritePNG32(const char* name, const void* pixels, int32_t width, int32_t height);
