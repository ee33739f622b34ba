// Feeds arbitrary bytes to every image decoder (PNG, JPEG, GIF, QOIF plain and wrapped) and to
// the texture-source readers (the RAW and PVR headers, CPU-side pixels). Each must decode the
// file or refuse it; nothing may read or write outside the buffer, which is sized exactly, or
// allocate beyond the decode bounds.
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
