/*
 * Holds the shared decode limits and texture scale, reads an image's size by handing the file to
 * the header reader of its kind, and shrinks pixel buffers. Both public reductions go through
 * HalfTexture, which differs between them only in the bytes per pixel.
 */
#include "runner/platform/console.h"

#include <atomic>
#include <cstring>

#include "runner/render/image_decode.h"

ImageKindsState g_ImageKinds;
ImageDecodeLimits g_ImageDecodeLimits;

// The product is 64-bit, so sides that pass the first tests cannot overflow it. With the default
// limits 8192 x 8192 is exactly the pixel budget and passes, while 16384 x 16384 passes the side
// tests but is refused.
bool ImageSizeAllowed(int64_t width, int64_t height) {
    int64_t side = g_ImageDecodeLimits.maxSide.load(std::memory_order_relaxed);
    return width > 0 && height > 0 && width <= side && height <= side &&
           width * height <= g_ImageDecodeLimits.maxPixels.load(std::memory_order_relaxed);
}

bool ReadImageSize(const uint8_t* data, int32_t length, int32_t* width, int32_t* height) {
    if (width != nullptr) *width = -1;
    if (height != nullptr) *height = -1;
    if (data == nullptr || length <= 0) return false;
    switch (ImageKindOf(data, static_cast<uint32_t>(length))) {
        case eImage_PNG:
            return ReadPNGFileHeader(data, length, width, height, false);
        case eImage_JPEG:
            return ReadJPEGFileHeader(data, length, width, height);
        case eImage_GIF:
            return ReadGIFFileHeader(data, length, width, height);
        // QOIF data is recognised but has no case here, so it also answers false with sizes -1.
        default:
            return false;
    }
}

namespace {

// The 2 x 2 box reduction of pixels of `size` bytes: destination row j reads source row
// (j x step) >> 16 and the row below, column i column (i x step) >> 16 and the one to its right
// (the last row and column stand in for themselves at the edge).
void HalfTexture(int32_t size, int32_t dstWidth, int32_t dstHeight, void* dst, int32_t srcWidth,
                 int32_t srcHeight, const void* src) {
    if (dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return;
    // Source pixels per destination pixel in 16.16 fixed point, 64-bit because a width of 32768
    // times 65536 no longer fits in 32 bits. Reducing 5 columns to 2 gives 163840 (2.5), so column
    // 1 reads source columns 2 and 3.
    int64_t stepX = int64_t{srcWidth} * 65536 / dstWidth;
    int64_t stepY = int64_t{srcHeight} * 65536 / dstHeight;
    auto* out = static_cast<uint8_t*>(dst);
    const auto* in = static_cast<const uint8_t*>(src);
    for (int32_t j = 0; j < dstHeight; ++j) {
        int64_t row = (j * stepY) >> 16;
        int64_t below = row + 1 < srcHeight ? row + 1 : row;
        for (int32_t i = 0; i < dstWidth; ++i) {
            int64_t column = (i * stepX) >> 16;
            int64_t right = column + 1 < srcWidth ? column + 1 : column;
            const uint8_t* a = in + (row * srcWidth + column) * size;
            const uint8_t* b = in + (row * srcWidth + right) * size;
            const uint8_t* c = in + (below * srcWidth + column) * size;
            const uint8_t* d = in + (below * srcWidth + right) * size;
            uint8_t result[4];
            // The bytes add up as int, at most 1020, and the shift rounds down.
            for (int k = 0; k < size; ++k) result[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k]) >> 2);
            // Working in one buffer relies on the destination being no larger than the source on
            // either side: the write position then never passes a pixel that is still to be read.
            memcpy(out + (int64_t{j} * dstWidth + i) * size, result, static_cast<size_t>(size));
        }
    }
}

}  // namespace

void HalfTextureRGBA(int32_t dstWidth, int32_t dstHeight, void* dst, int32_t srcWidth, int32_t srcHeight,
                     const void* src) {
    HalfTexture(4, dstWidth, dstHeight, dst, srcWidth, srcHeight, src);
}

void HalfTextureRGB(int32_t dstWidth, int32_t dstHeight, void* dst, int32_t srcWidth, int32_t srcHeight,
                    const void* src) {
    // The casts cut the pointers to the 32 bits that %X takes, so a 64-bit build logs only their
    // low half.
    dbg_csol->Output("HalfTextureRGB( %d, %d, 0x%X, %d,%d, 0x%X\n", dstWidth, dstHeight,
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(dst)), srcWidth, srcHeight,
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(src)));
    HalfTexture(3, dstWidth, dstHeight, dst, srcWidth, srcHeight, src);
}
