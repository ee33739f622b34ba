/*
 * Builds a BMP file image in memory: it checks the sizes, allocates the whole file, writes the
 * header fields at their fixed offsets, then copies the rows from last to first.
 */
#include "runner/render/bmp_encode.h"

#include <climits>
#include <cstring>

#include "runner/platform/memory_manager.h"

namespace {

constexpr int32_t kHeaderBytes = 54;
constexpr int32_t kInfoHeaderBytes = 40;
constexpr int32_t kBitsPerPixel = 24;

void Put16(uint8_t* at, uint16_t value) {
    memcpy(at, &value, sizeof(value));
}

// BMP fields are little-endian, so the plain copy relies on a little-endian host.
void Put32(uint8_t* at, uint32_t value) {
    memcpy(at, &value, sizeof(value));
}

}  // namespace

uint8_t* CreateBMP(const void* pixels, int32_t width, int32_t height, int32_t* length, int32_t step) {
    if (length != nullptr) *length = 0;
    if (pixels == nullptr || width <= 0 || height <= 0 || step < 3) return nullptr;
    // Rounds up to a multiple of four: width 5 gives 15 bytes of pixels and a stride of 16.
    int64_t stride = (int64_t{width} * 3 + 3) / 4 * 4;
    int64_t imageBytes = stride * height;
    int64_t fileBytes = kHeaderBytes + imageBytes;
    // The sizes are 64-bit up to here, so an oversized image is caught before the narrowing casts
    // below.
    if (fileBytes > INT32_MAX) return nullptr;
    auto* file =
        static_cast<uint8_t*>(MemoryManager::Alloc(static_cast<size_t>(fileBytes), __FILE__, __LINE__, true));
    file[0] = 'B';
    file[1] = 'M';
    Put32(file + 2, static_cast<uint32_t>(fileBytes));
    Put32(file + 10, kHeaderBytes);
    Put32(file + 14, kInfoHeaderBytes);
    Put32(file + 18, static_cast<uint32_t>(width));
    Put32(file + 22, static_cast<uint32_t>(height));
    Put16(file + 26, 1);
    Put16(file + 28, kBitsPerPixel);
    Put32(file + 34, static_cast<uint32_t>(imageBytes));
    const auto* in = static_cast<const uint8_t*>(pixels);
    uint8_t* out = file + kHeaderBytes;
    for (int32_t row = height - 1; row >= 0; --row, out += stride) {
        const uint8_t* pixel = in + int64_t{row} * width * step;
        for (int32_t k = 0; k < width; ++k, pixel += step) memcpy(out + int64_t{k} * 3, pixel, 3);
    }
    if (length != nullptr) *length = static_cast<int32_t>(fileBytes);
    return file;
}
