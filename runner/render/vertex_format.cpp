#include "runner/render/vertex_format.h"

#include <vector>

#include "runner/core/ref_string.h"
#include "runner/render/vertex_batch.h"

namespace {
struct FormatRegistry {
    std::vector<VertexFormat*> formats;
    int32_t nextSerial = 0;
};

FormatRegistry& Registry() {
    static FormatRegistry registry;
    return registry;
}
}  // namespace

int32_t VertexFormat::GetTypeSize(int32_t type) {
    switch (type) {
        case eVT_Float1:
            return 4;
        case eVT_Float2:
            return 8;
        case eVT_Float3:
            return 12;
        case eVT_Float4:
            return 16;
        case eVT_Colour:
        case eVT_UByte4:
            return 4;
        default:
            return 0;
    }
}

uint32_t VertexFormat::Add(zvVertexType type, zvVertexUsage usage, uint32_t bit) {
    auto* grown = static_cast<VertexElement*>(ZVRealloc(elements, (numElements + 1) * sizeof(VertexElement)));
    elements = grown;
    elements[numElements] = {static_cast<int32_t>(stride), type, usage, bit};
    ++numElements;
    elementBits |= bit;
    stride += static_cast<uint32_t>(GetTypeSize(type));
    uint32_t usageBit = 1u << (usage & 31);
    usageMask |= usageBit;
    return usageBit;
}

VertexFormat* VertexFormat_Create() {
    auto* format = new VertexFormat;
    format->id = kCustomVertexFormatBit | Registry().nextSerial++;
    return format;
}

int32_t VertexFormat_Finish(VertexFormat* format) {
    if (format == nullptr) return -1;
    CreateNativeVertexFormat(format);
    Registry().formats.push_back(format);
    return format->id;
}

VertexFormat* GetVertexFormat(int32_t id) {
    for (VertexFormat* format : Registry().formats) {
        if (format->id == id) return format;
    }
    return nullptr;
}

void VertexFormat_FreeAll() {
    for (VertexFormat* format : Registry().formats) {
        FreeVertexFormat(format);
        ZVFree(format->elements);
        delete format;
    }
    Registry().formats.clear();
}
