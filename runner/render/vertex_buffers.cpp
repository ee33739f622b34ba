/*
 * Builds vertex data in growable byte arrays and draws it through the batch or from a GL buffer. A
 * buffer goes through AllocBufferVertex, Begin, element writes and End, after which Submit may
 * draw it repeatedly and Freeze may move its bytes to OpenGL. While building, it can hold two
 * formats, one for the contents and one being built, each with its own hold in the format
 * registry. Changes of capacity, build format or frozen state must be followed by UpdateFastEnd,
 * because the unchecked writes trust m_FastEnd.
 */
#include "runner/render/vertex_buffers.h"

#include <cstring>

#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"

VertexBufferTable g_VertexBuffers;

namespace {

constexpr int32_t kFirstTableSize = 32;

uint8_t* AllocBytes(uint32_t bytes) {
    return static_cast<uint8_t*>(MemoryManager::Alloc(bytes, __FILE__, __LINE__, true));
}

// Vertices per primitive of the kinds a large submission may be cut into; 0 for the others.
int32_t VerticesPerPrimitive(ePrimType kind) {
    switch (kind) {
        case ePrimType_PointList:
            return 1;
        case ePrimType_LineList:
            return 2;
        case ePrimType_TriangleList:
            return 3;
        // Strips and fans share vertices between neighbouring primitives, so cutting them would
        // lose the triangles or lines across the cut.
        default:
            return 0;
    }
}

// The stride must equal the batch's vertex size for the format, since AllocVerts reserves count
// times that size.
void CopyIntoBatch(ePrimType kind, Texture* texture, int32_t format, const uint8_t* vertices, int32_t count,
                   uint32_t stride) {
    void* target = Graphics::AllocVerts(kind, texture, format, count);
    memcpy(target, vertices, static_cast<size_t>(count) * stride);
}

}  // namespace

// Room is made for the larger of stride and extra, not their sum. With capacity 96, offset 96 and
// stride 24, 120 bytes are needed and 96 + 48 + 24 = 168 are taken. The array may move, so earlier
// pointers into it lapse.
void Buffer_Vertex::GrowFor(uint32_t stride, uint32_t extra) {
    uint64_t needed = uint64_t{m_WriteOffset} + (stride > extra ? stride : extra);
    if (m_Capacity >= needed) return;
    uint64_t grown = uint64_t{m_Capacity} + m_Capacity / 2 + stride;
    if (grown < needed) grown = needed;
    m_pVerts = static_cast<uint8_t*>(
        MemoryManager::ReAlloc(m_pVerts, static_cast<size_t>(grown), __FILE__, __LINE__, false));
    m_Capacity = static_cast<uint32_t>(grown);
    UpdateFastEnd();
}

// Arriving here does not always mean growth. With capacity 96 and stride 24, m_FastEnd is 72: a
// 12-byte element at 72 fails the quick test, yet 72 + 24 still fits. At 84 the sum is 108 and the
// array grows.
bool Buffer_Vertex::MakeRoomUnchecked(uint32_t bytes) {
    if (m_pBuildFormat == nullptr || m_Frozen) return false;
    uint32_t stride = m_BuildStride;
    if (uint64_t{m_WriteOffset} + (stride > bytes ? stride : bytes) > m_Capacity) GrowFor(stride, bytes);
    return true;
}

void Buffer_Vertex::UpdateFastEnd() {
    // A capacity below one stride must give 0, as the unsigned subtraction would wrap to a huge
    // limit.
    bool writing = m_pBuildFormat != nullptr && !m_Frozen && m_Capacity >= m_BuildStride;
    m_FastEnd = writing ? m_Capacity - m_BuildStride : 0;
}

void Buffer_Vertex::Begin(VertexFormat* format) {
    // Retaining before releasing keeps the format held throughout when a build restarts in the
    // same format.
    VertexFormat_Retain(format->id);
    VertexFormat_Release(m_BuildFormat);
    m_Reserved = 0;
    m_WrittenMask = 0;
    m_BuildFormat = format->id;
    m_WriteOffset = 0;
    m_NumVerts = 0;
    m_ElementCount = static_cast<uint32_t>(format->numElements);
    m_ElementsLeft = m_ElementCount;
    m_pBuildFormat = format;
    m_BuildStride = format->stride;
    UpdateFastEnd();
}

// If both formats are the same, the buffer has two holds on it and one is dropped. An unfinished
// last vertex is not in m_NumVerts, so it is never drawn.
void Buffer_Vertex::End() {
    m_WrittenMask = 0;
    if (m_Format != m_BuildFormat) {
        VertexFormat_Release(m_Format);  // the build format's hold passes to the contents
        m_Format = m_BuildFormat;
    } else {
        VertexFormat_Release(m_BuildFormat);
    }
    m_BuildFormat = -1;
    m_pBuildFormat = nullptr;
    m_BuildStride = 0;
    UpdateFastEnd();
}

int32_t Buffer_Vertex::FindNextType(zvVertexType type) const {
    const VertexFormat* format = m_pBuildFormat;
    for (int32_t e = 0; e < format->numElements; ++e) {
        if (format->elements[e].type == type && (m_WrittenMask & format->elements[e].bit) == 0) return e;
    }
    return -1;
}

// Writing out of order is allowed: the warning appears once for each earlier element still
// unwritten, and the element is placed all the same.
int32_t Buffer_Vertex::FindNextUsage(zvVertexUsage usage, zvVertexType type, const char* builtinName) const {
    const VertexFormat* format = m_pBuildFormat;
    for (int32_t e = 0; e < format->numElements; ++e) {
        const VertexElement& element = format->elements[e];
        if (element.type != type || element.usage != usage || (m_WrittenMask & element.bit) != 0) continue;
        for (int32_t earlier = 0; earlier < e; ++earlier) {
            if ((m_WrittenMask & format->elements[earlier].bit) == 0) {
                dbg_csol->Output(
                    "warning - %s - vertex buffer is being filled out of order, should be filled in same "
                    "order "
                    "as format declaration\n",
                    builtinName);
            }
        }
        return e;
    }
    return -1;
}

uint8_t* Buffer_Vertex::PlaceChecked(zvVertexType type, int32_t usage, const char* builtinName,
                                     Placement* placement) {
    const VertexFormat* format = m_pBuildFormat;
    if (format == nullptr) {
        *placement = Placement::NoFormat;
        return nullptr;
    }
    // Room for the whole vertex is made at its first element, so the array does not move while the
    // others are placed.
    if (m_WrittenMask == 0) GrowFor(format->stride);
    int32_t element =
        usage != 0 ? FindNextUsage(static_cast<zvVertexUsage>(usage), type, builtinName) : FindNextType(type);
    if (element < 0) {
        *placement = Placement::NoElement;
        // Separates a format that lacks such an element from one whose matching elements are
        // already filled in this vertex.
        for (int32_t e = 0; e < format->numElements; ++e) {
            if (format->elements[e].type == type && (usage == 0 || format->elements[e].usage == usage))
                *placement = Placement::AlreadyWritten;
        }
        return nullptr;
    }
    *placement = Placement::Found;
    m_WrittenMask |= format->elements[element].bit;
    return m_pVerts + m_WriteOffset + format->elements[element].offset;
}

// The write offset moves only here, so until the last element is in, placements count from the
// start of the same vertex.
void Buffer_Vertex::CompleteVertex() {
    if (m_WrittenMask != m_pBuildFormat->elementBits) return;
    m_WrittenMask = 0;
    m_WriteOffset += m_pBuildFormat->stride;
    ++m_NumVerts;
}

// Takes the smaller of two measures. With stride 24, 2 vertices and offset 60 give 48, leaving out
// a partial vertex; 3 counted vertices and offset 60 give 60, from which Submit draws 2.
uint32_t Buffer_Vertex::UsedBytes(uint32_t stride) const {
    uint64_t complete = uint64_t{static_cast<uint32_t>(m_NumVerts)} * stride;
    return complete < m_WriteOffset ? static_cast<uint32_t>(complete) : m_WriteOffset;
}

// Works on m_Format, so End must have run. The bytes are freed only after the GL copy is filled; a
// failure before that leaves them in place.
bool Buffer_Vertex::Freeze() {
    const VertexFormat* format = GetVertexFormat(m_Format);
    if (format == nullptr) return false;
    auto* copy = new VertexBuffer();
    if (!copy->Init(m_Format, m_NumVerts, 0)) {
        delete copy;
        return false;
    }
    copy->UpdateFromBuffer(m_pVerts, static_cast<int32_t>(UsedBytes(format->stride)));
    delete m_pFrozenVB;
    m_pFrozenVB = copy;
    m_Frozen = true;
    MemoryManager::Free(m_pVerts);
    m_pVerts = nullptr;
    UpdateFastEnd();
    return true;
}

void Buffer_Vertex::Submit(ePrimType kind, Texture* texture) {
    if (m_Frozen) {
        // The bytes went with the freeze: without a live copy there is nothing to draw.
        if (m_pFrozenVB == nullptr || !m_pFrozenVB->IsValid()) return;
        Graphics::Flush();
        Graphics::DrawArrayFromVB(kind, m_NumVerts, 0, m_Format, texture, m_pFrozenVB);
        return;
    }
    const VertexFormat* format = GetVertexFormat(m_Format);
    if (format == nullptr || format->stride == 0 || m_NumVerts <= 0) return;
    uint32_t stride = format->stride;
    int32_t count = static_cast<int32_t>(UsedBytes(stride) / stride);
    if (int64_t{count} * stride < kVertexBatchSpace && count < kMaxDynamicVertexCount) {
        CopyIntoBatch(kind, texture, m_Format, m_pVerts, count, stride);
        return;
    }
    int32_t perPrimitive = VerticesPerPrimitive(kind);
    if (perPrimitive == 0) {
        dbg_csol->Output("vertex_submit()::size exceeds maximum allowable size\n");
        return;
    }
    // The piece is rounded down to whole primitives. With stride 36, 16384 vertices fit, and a
    // triangle list takes 16383 unless kMaxDynamicVertexCount is lower.
    int32_t chunk = static_cast<int32_t>(kVertexBatchSpace / stride);
    if (chunk > kMaxDynamicVertexCount) chunk = kMaxDynamicVertexCount;
    chunk -= chunk % perPrimitive;
    // A piece of 0 vertices would keep the loop below from advancing.
    if (chunk <= 0) return;
    // Each piece fills a batch of its own: one draw call per piece.
    for (int32_t first = 0; first < count; first += chunk) {
        int32_t n = count - first < chunk ? count - first : chunk;
        CopyIntoBatch(kind, texture, m_Format, m_pVerts + static_cast<size_t>(first) * stride, n, stride);
        Graphics::Flush();
    }
}

int32_t AllocBufferVertex(int32_t bytes) {
    VertexBufferTable& table = g_VertexBuffers;
    int32_t index = 0;
    while (index < table.capacity && table.slots[index] != nullptr) ++index;
    if (index == table.capacity) {
        int32_t grown = table.capacity == 0 ? kFirstTableSize : table.capacity * 2;
        table.slots = static_cast<Buffer_Vertex**>(MemoryManager::ReAlloc(
            table.slots, static_cast<size_t>(grown) * sizeof(Buffer_Vertex*), __FILE__, __LINE__, false));
        // Null marks a free slot for the search above and for GetBufferVertex, so the added
        // entries must be cleared.
        for (int32_t i = table.capacity; i < grown; ++i) table.slots[i] = nullptr;
        table.capacity = grown;
    }
    auto* buffer = new Buffer_Vertex();
    buffer->m_pVerts = AllocBytes(static_cast<uint32_t>(bytes));
    buffer->m_Capacity = static_cast<uint32_t>(bytes);
    table.slots[index] = buffer;
    return index;
}

bool FreeBufferVertex(int32_t index) {
    Buffer_Vertex* buffer = GetBufferVertex(index);
    if (buffer == nullptr) return false;
    VertexFormat_Release(buffer->m_BuildFormat);
    VertexFormat_Release(buffer->m_Format);
    MemoryManager::Free(buffer->m_pVerts);
    delete buffer->m_pFrozenVB;
    delete buffer;
    g_VertexBuffers.slots[index] = nullptr;
    return true;
}

// Buffers stay marked frozen and their bytes are already gone, so Submit draws nothing for them
// from now on. Clearing the pointer prevents a second delete in FreeBufferVertex.
void InvalidateFrozenVBs() {
    for (int32_t i = 0; i < g_VertexBuffers.capacity; ++i) {
        Buffer_Vertex* buffer = g_VertexBuffers.slots[i];
        if (buffer == nullptr) continue;
        delete buffer->m_pFrozenVB;
        buffer->m_pFrozenVB = nullptr;
    }
}

void ReleaseVertexBuffers() {
    for (int32_t i = 0; i < g_VertexBuffers.capacity; ++i) {
        Buffer_Vertex* buffer = g_VertexBuffers.slots[i];
        // A count of 0 means no release is due. A buffer with count 2 survives this call and is
        // freed by the next.
        if (buffer != nullptr && buffer->m_ReleaseCount > 0 && --buffer->m_ReleaseCount == 0)
            FreeBufferVertex(i);
    }
}

// Resetting the table lets a later AllocBufferVertex start again from an empty one.
void FreeAllVertexBuffers() {
    for (int32_t i = 0; i < g_VertexBuffers.capacity; ++i) FreeBufferVertex(i);
    MemoryManager::Free(g_VertexBuffers.slots);
    g_VertexBuffers = VertexBufferTable();
}
