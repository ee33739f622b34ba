/*
 * Owns the registry of custom vertex formats and the two descriptions each format carries: its
 * packed element list and the GL form derived from it. AddVertexFormat hands out an id, and later
 * calls come back through GetVertexFormat, which remembers its last answer in g_VertexFormats.
 * Buffers count their holds with VertexFormat_Retain and VertexFormat_Release, and that count
 * decides whether VertexFormat_Delete frees a format at once or leaves it to the last release.
 * Paths that free registered formats for scripts, buffers or shutdown draw the open batch first,
 * because its vertices may still need the layout.
 */
#include "runner/render/vertex_format.h"

#include <utility>

#include "runner/core/ref_string.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/platform/hash.h"
#include "runner/render/vertex_records.h"

VertexFormatState g_VertexFormats;

namespace {

constexpr int32_t kBuckets = 128;
constexpr int32_t kBytesPerWord = 4;

// Made on first use and kept for the life of the process.
Hash<VertexFormat>& Registry() {
    static auto* registry = new Hash<VertexFormat>(kBuckets);
    return *registry;
}

// Frees both arrays with the allocator each came from: native by delete[] inside FreeVertexFormat,
// elements by ZVFree because Add grows them with ZVRealloc. The registry node is the caller's
// business.
void FreeFormat(VertexFormat* format) {
    FreeVertexFormat(format);
    ZVFree(format->elements);
    delete format;
}

// The flush must come before the loop, while the formats still exist. The nodes are cleared with
// eDelete_None because FreeFormat has already deleted the objects, and the cached pointer is
// dropped because it would name freed memory.
void FreeAll() {
    FlushOpenBatch();
    Registry().ForEach([](int32_t, VertexFormat* format) { FreeFormat(format); });
    Registry().Clear(eDelete_None);
    g_VertexFormats.lastFound = nullptr;
}

void SwapWord(uint8_t* word) {
    std::swap(word[0], word[3]);
    std::swap(word[1], word[2]);
}

}  // namespace

int32_t VertexFormat::GetTypeSize(int32_t type) {
    return GetNumElementsInType(type) * GetElementSizeInType(type);
}

int32_t VertexFormat::GetNumElementsInType(int32_t type) {
    switch (type) {
        case eVT_Float1:
        case eVT_Colour:
        case eVT_UByte4:
            return 1;
        case eVT_Float2:
            return 2;
        case eVT_Float3:
            return 3;
        case eVT_Float4:
            return 4;
        default:
            return 0;
    }
}

// The range test relies on the type values running without a gap from eVT_Float1 to eVT_UByte4, so
// a new type must fall inside that range and also get a case in GetNumElementsInType.
int32_t VertexFormat::GetElementSizeInType(int32_t type) {
    return type >= eVT_Float1 && type <= eVT_UByte4 ? kBytesPerWord : 0;
}

// The new element's offset is the sum of the sizes before it, so elements are packed without
// padding. Float3, Colour, Float2 get offsets 0, 12 and 16, and the stride ends at 24. Two
// elements with the same usage answer the same mask bit.
uint32_t VertexFormat::Add(zvVertexType type, zvVertexUsage usage, uint32_t bit) {
    int32_t offset = 0;
    for (int32_t e = 0; e < numElements; ++e) offset += GetTypeSize(elements[e].type);
    elements = static_cast<VertexElement*>(ZVRealloc(elements, (numElements + 1) * sizeof(VertexElement)));
    elements[numElements++] = {offset, type, usage, bit};
    elementBits |= bit;
    stride = static_cast<uint32_t>(offset + GetTypeSize(type));
    // Masking with 31 keeps the shift within the 32-bit word; usage 4 gives 16.
    uint32_t usageBit = 1u << (usage & 31);
    usageMask |= usageBit;
    return usageBit;
}

void VertexFormat::EndianSwapBuffer(uint8_t* data, int32_t vertices, int32_t offset, int32_t size,
                                    bool wrap) const {
    // A wrap needs a known end, and the divisions below need a stride that is not zero.
    if (data == nullptr || (size < 0 && wrap) || stride == 0) return;
    bool wrapping = false;
    if (size >= 0) {
        int64_t total = int64_t{vertices} * stride;
        // With wrapping, the count is cut to the whole vertices that fit in the data, so no vertex
        // is swapped twice. The slower path is taken only if the run passes the end: size 96,
        // offset 72 and two vertices of stride 24 reach byte 120, so the second starts again at 0.
        if (wrap) {
            if (size < total) {
                vertices = static_cast<int32_t>(size / stride);
                total = int64_t{vertices} * stride;
            }
            wrapping = size < offset + total;
        } else if (size < offset + total) {
            // Without wrapping, only whole vertices between the offset and the end count: size
            // 100, offset 28 and stride 24 leave 72 / 24 = 3.
            vertices = static_cast<int32_t>((int64_t{size} - offset) / stride);
        }
    }
    // A size of 0 with wrapping has made the count 0 by now, so the modulo below never divides by
    // zero.
    if (vertices <= 0 || numElements == 0) return;
    if (!wrapping) {
        uint8_t* vertex = data + offset;
        for (int32_t v = 0; v < vertices; ++v, vertex += stride) {
            for (int32_t e = 0; e < numElements; ++e) {
                for (int32_t k = 0; k < GetNumElementsInType(elements[e].type); ++k)
                    SwapWord(vertex + elements[e].offset + kBytesPerWord * k);
            }
        }
        return;
    }
    int64_t at = offset % size;
    for (int32_t v = 0; v < vertices; ++v) {
        for (int32_t e = 0; e < numElements; ++e) {
            for (int32_t k = 0; k < GetNumElementsInType(elements[e].type); ++k) {
                // Every byte index is reduced on its own because a single word may straddle the
                // end of the data.
                int64_t p = at + elements[e].offset + kBytesPerWord * k;
                std::swap(data[p % size], data[(p + 3) % size]);
                std::swap(data[(p + 1) % size], data[(p + 2) % size]);
            }
        }
        at = (at + stride) % size;
    }
}

// A miss is stored as null, which the first test ignores, so an unknown id is searched for again
// each time.
VertexFormat* GetVertexFormat(int32_t id) {
    if (g_VertexFormats.lastFound != nullptr && g_VertexFormats.lastFound->id == id)
        return g_VertexFormats.lastFound;
    g_VertexFormats.lastFound = Registry().Find(id);
    return g_VertexFormats.lastFound;
}

bool VertexFormatExists(int32_t id) {
    const VertexFormat* format = GetVertexFormat(id);
    return format != nullptr && !format->retired;
}

VertexFormat* AddVertexFormat(VertexFormat* format) {
    if (format == nullptr) return nullptr;
    // Serials only count up, and ClearVertexFormats leaves them alone, so an old id does not come
    // to name a newer format. From serial 0 the ids run 0x1000000, 0x1000001 and so on.
    format->id = kCustomVertexFormatBit | g_VertexFormats.nextSerial++;
    Registry().Insert(format->id, format);
    return format;
}

void DeleteVertexFormat(VertexFormat* format) {
    if (format == nullptr) return;
    // Both shared pointers are cleared before the memory goes, so neither the look-up cache nor
    // the active format refers to it afterwards.
    if (g_VertexFormats.lastFound == format) g_VertexFormats.lastFound = nullptr;
    if (g_VertexFormats.active == format) g_VertexFormats.active = nullptr;
    HashNode<VertexFormat>* node = Registry().FindNode(format->id);
    // The node is removed only if it holds this very object; a format that was never registered
    // must not take another's entry with it.
    if (node != nullptr && node->m_pObj == format) Registry().DeleteNode(node, eDelete_None);
    FreeFormat(format);
}

void VertexFormat_Set(VertexFormat* format) {
    g_VertexFormats.active = format;
}

void VertexFormat_Delete(int32_t id) {
    FlushOpenBatch();
    VertexFormat* format = GetVertexFormat(id);
    // A retired format is already waiting for its last release, so deleting it again changes
    // nothing.
    if (format == nullptr || format->retired) return;
    if (format->users > 0) {
        format->retired = true;
        return;
    }
    DeleteVertexFormat(format);
}

void VertexFormat_Retain(int32_t id) {
    if (VertexFormat* format = GetVertexFormat(id)) ++format->users;
}

void VertexFormat_Release(int32_t id) {
    VertexFormat* format = GetVertexFormat(id);
    // A release without a matching hold is ignored, which keeps the count from going negative.
    // With two holds, a delete retires the format, the first release leaves one, and the second
    // frees it.
    if (format == nullptr || format->users <= 0) return;
    if (--format->users == 0 && format->retired) {
        FlushOpenBatch();  // the open batch may still hold vertices of the format
        DeleteVertexFormat(format);
    }
}

void FINALIZE_VertexFormats() {
    FreeAll();
}

void ClearVertexFormats() {
    FreeAll();
    // The format under construction is not in the registry yet, so FreeAll does not reach it.
    if (g_VertexFormats.building != nullptr) {
        ZVFree(g_VertexFormats.building->elements);
        delete g_VertexFormats.building;
    }
    g_VertexFormats.active = nullptr;
    g_VertexFormats.building = nullptr;
    g_VertexFormats.nextBit = 0;
}

void CreateNativeVertexFormat(VertexFormat* format) {
    if (format == nullptr) return;
    // Dropping the old array first lets the description be rebuilt after elements change. At least
    // one entry is allocated, so native is not null even for an empty format.
    delete[] format->native;
    format->native = new NativeVertexElement[format->numElements > 0 ? format->numElements : 1];
    for (int32_t e = 0; e < format->numElements; ++e) {
        NativeVertexElement& native = format->native[e];
        switch (format->elements[e].type) {
            case eVT_Float1:
                native = {GL_FLOAT, 1, 0, 0};
                break;
            case eVT_Float2:
                native = {GL_FLOAT, 2, 0, 0};
                break;
            case eVT_Float3:
                native = {GL_FLOAT, 3, 0, 0};
                break;
            case eVT_Float4:
                native = {GL_FLOAT, 4, 0, 0};
                break;
            case eVT_Colour:
                // Colour bytes are normalised, so 255 reaches the shader as 1.0, while the bytes
                // of eVT_UByte4 keep their value as 255.0.
                native = {GL_UNSIGNED_BYTE, 4, 1, 0};
                break;
            case eVT_UByte4:
                native = {GL_UNSIGNED_BYTE, 4, 0, 0};
                break;
            default:
                native = {GL_FLOAT, 4, 0, 0};
                break;
        }
        // Numbers repeated usages in element order: usages 4, 1, 4 get indices 0, 0, 1.
        int32_t same = 0;
        for (int32_t earlier = 0; earlier < e; ++earlier) {
            if (format->elements[earlier].usage == format->elements[e].usage) ++same;
        }
        native.usageIndex = same;
    }
}

void FreeVertexFormat(VertexFormat* format) {
    if (format == nullptr) return;
    delete[] format->native;
    format->native = nullptr;
}
