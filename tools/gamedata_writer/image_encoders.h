// Image files for texture pages and decoder fixtures: the runner's own QOIF format (plain
// "fioq" and bzip2-wrapped "2zoq"), the raw texture form ("RAW ") and PNG. Pixels are RGBA bytes,
// rows top to bottom.
#pragma once

#include <cstdint>
#include <vector>

namespace gamedata {

// A "fioq" file: the 12-byte header and the op stream (runs, index hits, the three difference
// ops and full colours).
std::vector<uint8_t> EncodeQoif(const uint8_t* rgba, uint16_t width, uint16_t height);
// A "2zoq" file: the header (with the unwrapped length) and the "fioq" file compressed with bzip2.
std::vector<uint8_t> EncodeQoifWrapped(const uint8_t* rgba, uint16_t width, uint16_t height);
// A "RAW " texture: width, height, type (1: 4 bits per channel, else 8), then the pixels as given.
std::vector<uint8_t> EncodeRawTexture(const uint8_t* pixels, int32_t width, int32_t height, int32_t type);
// A PNG file of 8-bit RGBA rows, written by libpng with its default filters and compression;
// throws std::runtime_error when libpng fails.
std::vector<uint8_t> EncodePng(const uint8_t* rgba, int32_t width, int32_t height);

}  // namespace gamedata
