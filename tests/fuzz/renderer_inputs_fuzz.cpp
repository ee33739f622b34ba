// Feeds arbitrary bytes to the renderer's readers of outside data that the game-data loader does
// not reach whole: an effect's JSON description (every parameter kind, defaults, limits and
// sampler options), and a texture group's page file (the decoder its first bytes name, then the
// checks that make it a page's texture). Each must accept the bytes or refuse them; nothing may
// read or write outside the buffer, which is sized exactly, and a page file that is accepted
// must have the size its decoded pixels have.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runner/core/errors.h"
#include "runner/draw/effects.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/image_decode.h"
#include "runner/render/texture_load_manager.h"
#include "runner/render/textures.h"

namespace {
// Small bounds keep the fuzzer's memory low; every check still runs.
constexpr int32_t kFuzzSide = 2048;
constexpr int64_t kFuzzPixels = int64_t{4} * 1024 * 1024;

void ReadDescription(const uint8_t* data, size_t size) {
    auto* text = static_cast<char*>(malloc(size + 1));
    if (size != 0) memcpy(text, data, size);
    text[size] = 0;
    bool saved = g_Errors.suppressErrors;
    g_Errors.suppressErrors = true;  // "JSON parse error" is reported, not thrown
    {
        EffectInfo info;
        info.SetupFromJson(text);
        // Every value array holds the values the parameter counts; sampler names are texts.
        uint32_t sum = 0;
        for (int32_t i = 0; i < info.parameterCount; ++i) {
            const EffectParameterInfo& parameter = info.parameters[i];
            int32_t count = parameter.ValueCount();
            if (count < 0 || count > kMaxEffectValues) abort();
            if (parameter.name != nullptr && info.Parameter(parameter.name) == nullptr) abort();
            size_t bytes = static_cast<size_t>(count) * EffectParameterInfo::ValueSize(parameter.type);
            for (const void* values : {parameter.defaults, parameter.minimum, parameter.maximum}) {
                if (values == nullptr) continue;
                const auto* raw = static_cast<const uint8_t*>(values);
                for (size_t b = 0; b < bytes; ++b) sum += raw[b];
                if (parameter.type != eEPT_Sampler) continue;
                for (int32_t v = 0; v < count; ++v) {
                    const char* text = static_cast<char* const*>(values)[v];
                    if (text != nullptr) sum += static_cast<uint32_t>(strlen(text));
                }
            }
        }
        if (sum == 0xFFFFFFFFu) abort();  // keeps the reads
    }
    g_Errors.suppressErrors = saved;
    free(text);
}

void ReadPageFile(const uint8_t* data, size_t size) {
    auto length = static_cast<int32_t>(size);
    auto* file = static_cast<uint8_t*>(malloc(size == 0 ? 1 : size));
    if (size != 0) memcpy(file, data, size);
    int32_t width = -1, height = -1;
    uint8_t* pixels = nullptr;
    eImageKind kind = ImageKindOf(file, static_cast<uint32_t>(size));
    if (kind == eImage_PNG) pixels = ReadPNGFile(file, length, &width, &height, false);
    if (kind == eImage_QOIF) pixels = ReadQOIFFile(file, length, &width, &height, false);
    ImageInfo info{};
    Texture* texture = TextureFromPageFile(file, length, pixels != nullptr, width, height, &info);
    if (texture != nullptr) {
        if (info.width <= 0 || info.height <= 0 || !ImageSizeAllowed(info.width, info.height)) abort();
        if (pixels != nullptr && (info.width != width || info.height != height)) abort();
        Graphics::FreeTexture(texture);
    }
    if (kind == eImage_PNG) FreePNGFile();
    if (kind == eImage_QOIF) FreeQOIFFile(pixels);
    free(file);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX) return 0;
    g_ImageDecodeLimits.maxSide = kFuzzSide;
    g_ImageDecodeLimits.maxPixels = kFuzzPixels;
    ReadDescription(data, size);
    ReadPageFile(data, size);
    return 0;
}
