// Feeds arbitrary bytes to every image decoder (PNG whole and in bands, JPEG, GIF, QOIF plain and wrapped)
// and to the texture-source readers (the RAW and PVR headers, CPU-side pixels). Each must decode the file or
// refuse it; nothing may read or write outside the buffer, which is sized exactly, or allocate beyond the
// decode bounds.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runner/platform/memory_manager.h"
#include "runner/render/image_decode.h"
#include "runner/render/textures.h"

namespace {
// Small bounds keep the fuzzer's memory low; every check still runs.
constexpr int32_t kFuzzSide = 2048;
constexpr int64_t kFuzzPixels = int64_t{4} * 1024 * 1024;
constexpr int32_t kFuzzBandRows = 3;

struct BandCheck {
    int32_t nextRow = 0, height = -1;
    uint32_t sum = 0;
};

void CheckBand(const uint8_t* rows, int32_t firstRow, int32_t rowCount, int32_t width, int32_t height,
               void* user) {
    auto* check = static_cast<BandCheck*>(user);
    if (check->height < 0) check->height = height;
    bool whole = firstRow == 0 && rowCount == height;
    if (rows == nullptr || width <= 0 || height != check->height || firstRow != check->nextRow ||
        (rowCount > kFuzzBandRows && !whole) || rowCount < 1 || firstRow + rowCount > height)
        abort();
    // Every byte of the band is readable.
    size_t bytes = static_cast<size_t>(width) * 4 * static_cast<size_t>(rowCount);
    for (size_t i = 0; i < bytes; i += 4096) check->sum += rows[i];
    check->sum += rows[bytes - 1];
    check->nextRow = firstRow + rowCount;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX) return 0;
    g_ImageDecodeLimits.maxSide = kFuzzSide;
    g_ImageDecodeLimits.maxPixels = kFuzzPixels;
    auto length = static_cast<int32_t>(size);
    auto* file = static_cast<uint8_t*>(malloc(size == 0 ? 1 : size));
    if (size != 0) memcpy(file, data, size);

    int32_t width = 0, height = 0;
    uint8_t* pixels = ReadPNGFile(file, length, &width, &height, true);
    if (pixels != nullptr && (width <= 0 || height <= 0)) abort();
    FreePNGFile();
    // Band by band: the bands cover the rows in order, each within the image and the band size.
    BandCheck bands;
    if (ReadPNGBands(file, length, kFuzzBandRows, CheckBand, &bands) && bands.nextRow != bands.height)
        abort();
    MemoryManager::Free(ReadJPEGFile(file, length, &width, &height, false));
    MemoryManager::Free(ReadGIFFile(file, length, &width, &height, false));
    FreeQOIFFile(ReadQOIFFile(file, length, &width, &height, false));
    ReadPNGFileHeader(file, length, &width, &height, false);
    ReadQOIFFileHeader(file, length, &width, &height, false);

    Texture* texture = Graphics::CreateTextureFromFile(file, static_cast<uint32_t>(size), nullptr,
                                                       eTextureFormat_A8R8G8B8, false);
    bool fromPNG = false, fromQOI = false;
    uint8_t* cpu = _GetCPUSideTextureData(texture, fromPNG, fromQOI);
    FreeDecodedPixels(cpu, fromPNG, fromQOI);
    Graphics::FreeTexture(texture);
    free(file);
    return 0;
}
