// Image files for sprites and backgrounds made at run time: read whole from the save area, else
// the game folder (up to a size limit), and decoded to RGBA pixels by their first bytes (PNG, JPEG
// or GIF) within the decoders' bounds.
#pragma once

#include <cstdint>

#include "runner/render/image_formats.h"

// The largest image file read.
constexpr int64_t kLargestImageFile = int64_t{256} << 20;

// The file's bytes (a memory-manager block the caller frees), or null when it is in neither area
// or larger than the limit.
uint8_t* ReadImageFile(const char* name, int64_t* length);

// One decoded image; its pixels are released with it.
class DecodedImage {
public:
    DecodedImage() = default;
    ~DecodedImage();
    DecodedImage(const DecodedImage&) = delete;
    DecodedImage& operator=(const DecodedImage&) = delete;

    // Decodes with the decoder of `kind` (eImage_Unknown: the one the first bytes name); false
    // when the data is not such an image or does not decode.
    bool Decode(const uint8_t* data, int32_t length, eImageKind kind = eImage_Unknown);

    const uint32_t* Pixels() const { return reinterpret_cast<const uint32_t*>(m_pixels); }
    // Hands the pixels' memory-manager block to the caller, who frees it; the image is empty after.
    uint32_t* TakePixels();
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }

private:
    void Release();

    uint8_t* m_pixels = nullptr;  // a memory-manager block
    int32_t m_width = 0, m_height = 0;
};
