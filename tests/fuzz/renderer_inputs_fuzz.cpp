// Feeds arbitrary bytes to the renderer's readers of outside data that the game-data loader does
// not reach whole: an effect's JSON description (every parameter kind, defaults, limits and
// sampler options), a texture group's page file (the decoder its first bytes name, then the
// checks that make it a page's texture), and a game shader's pair of texts read for its
// shifted-rows form (the bytes up to the first zero the vertex text, the rest the fragment text).
// Each must accept the bytes or refuse them; nothing may read or write outside the buffer, which
// is sized exactly; a page file that is accepted must have the size its decoded pixels have, and a
// form keeps the fragment text's bytes and adds no more than its own lines.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runner/core/errors.h"
#include "runner/draw/effects.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/image_decode.h"
#include "runner/render/shifted_rows_form.h"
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
void ReadShaderTexts(const uint8_t* data, size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    const void* zero = memchr(bytes, 0, size);
    size_t split = zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : size;
    std::string vertex(bytes, split);
    std::string fragment = split < size ? std::string(bytes + split + 1, size - split - 1) : std::string();
    fragment.resize(strlen(fragment.c_str()));  // the text as the shader record holds it
    std::string form = ShiftedRowsFragment(vertex.c_str(), fragment.c_str());
    if (form.empty()) return;
    if (form.size() > fragment.size() + 1024 || form.find("shifted_rows_main();") == std::string::npos)
        abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > INT32_MAX) return 0;
    g_ImageDecodeLimits.maxSide = kFuzzSide;
    g_ImageDecodeLimits.maxPixels = kFuzzPixels;
    ReadDescription(data, size);
    ReadPageFile(data, size);
    ReadShaderTexts(data, size);
    return 0;
}
