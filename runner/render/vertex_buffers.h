// Vertex buffers: vertices a script builds element by element in a custom vertex format and then
// draws with one call, copied into the dynamic batch on every draw or, once frozen, drawn from a
// GL buffer object that holds the only copy. The table hands out the lowest free slot; buffers
// live on the main thread only.
//
// Two ways of writing: the checking writes (debug builtins) place each element by its type and
// usage within the vertex being built and complete the vertex once every element bit is set;
// the unchecked writes (release builtins and the compiled code's fast paths) append elements in
// the format's order without looking anything up.
#pragma once

#include <cstdint>

#include "runner/render/vertex_batch.h"
#include "runner/render/vertex_format.h"

struct Buffer_Vertex {
    uint8_t* m_pVerts = nullptr;  // null once frozen
    uint32_t m_Capacity = 0;
    uint32_t m_Reserved = 0;
    uint32_t m_WriteOffset = 0;   // the vertex being built (checking), the next element (unchecked)
    uint32_t m_ElementsLeft = 0;  // unchecked writes: elements of the vertex being built still to come
    uint32_t m_ElementCount = 0;
    // Unchecked writes: an element that ends at or before this offset needs no other check (the
    // buffer is being built, not frozen, and has room for it and a whole vertex more); 0 while
    // the buffer is not being built.
    uint32_t m_FastEnd = 0;
    uint32_t m_WrittenMask = 0;
    int32_t m_NumVerts = 0;
    int32_t m_ReleaseCount = 0;
    bool m_Frozen = false;
    int32_t m_BuildFormat = -1;
    int32_t m_Format = -1;
    VertexFormat* m_pBuildFormat = nullptr;
    uint32_t m_BuildStride = 0;  // the build format's, kept here for the unchecked writes
    VertexBuffer* m_pFrozenVB = nullptr;

    // What a checking write found for an element.
    enum class Placement { Found, NoFormat, NoElement, AlreadyWritten };

    // Makes room for one more vertex of `stride` bytes at the write offset (and `extra` bytes
    // past it): the capacity grows by half plus a stride.
    [[gnu::cold]] void GrowFor(uint32_t stride, uint32_t extra = 0);
    // Starts building in the format (which the buffer now holds), discarding the contents.
    void Begin(VertexFormat* format);
    // The build format becomes the format of the contents.
    void End();
    // The first element of the type (and usage) whose bit is not yet written in this vertex.
    int32_t FindNextType(zvVertexType type) const;
    int32_t FindNextUsage(zvVertexUsage usage, zvVertexType type, const char* builtinName) const;
    // A checking write of an element of the type and usage (0: any usage): where its bytes go,
    // or null with the reason. The element counts as written; once the bytes are in, the caller
    // calls CompleteVertex. The first element of a vertex makes room for the whole vertex.
    uint8_t* PlaceChecked(zvVertexType type, int32_t usage, const char* builtinName, Placement* placement);
    void CompleteVertex();
    // An unchecked write of `bytes` bytes; null (nothing to write) when the buffer is not being
    // built or is frozen. Inline: compiled code calls it for every element it writes.
    uint8_t* PlaceUnchecked(uint32_t bytes) {
        uint32_t offset = m_WriteOffset;
        if (uint64_t{offset} + bytes > m_FastEnd) [[unlikely]] {
            if (!MakeRoomUnchecked(bytes)) return nullptr;
        }
        m_WriteOffset = offset + bytes;
        if (m_ElementsLeft > 1) {
            --m_ElementsLeft;
        } else {
            m_ElementsLeft = m_ElementCount;
            ++m_NumVerts;
        }
        return m_pVerts + offset;
    }
    // The unchecked writes' full check: false when the buffer is not being built or is frozen,
    // else room made for the element (and a whole vertex) at the write offset.
    [[gnu::cold]] bool MakeRoomUnchecked(uint32_t bytes);
    // Sets m_FastEnd from the state of the buffer.
    void UpdateFastEnd();
    // Creates the GL copy of the finished contents and lets the bytes go; false when the copy
    // could not be made (the buffer stays as it was).
    bool Freeze();
    // Draws the finished contents with the primitive kind and native texture.
    void Submit(ePrimType kind, Texture* texture);
    // Bytes of the finished vertices.
    uint32_t UsedBytes(uint32_t stride) const;
};

// The table (main thread).
struct VertexBufferTable {
    Buffer_Vertex** slots = nullptr;
    int32_t capacity = 0;
};
extern VertexBufferTable g_VertexBuffers;

// Vertices the dynamic batch takes in one submission, and its bytes.
constexpr int32_t kVertexBatchSpace = 589824;

// A new buffer of `bytes` zeroed bytes in the lowest free slot; its index.
int32_t AllocBufferVertex(int32_t bytes);
inline Buffer_Vertex* GetBufferVertex(int32_t index) {
    const VertexBufferTable& table = g_VertexBuffers;
    return index >= 0 && index < table.capacity ? table.slots[index] : nullptr;
}
// Frees the buffer, its frozen copy and its holds on formats; false for an empty slot.
bool FreeBufferVertex(int32_t index);
// Destroys every frozen copy (the renderer ends).
void InvalidateFrozenVBs();
// Lowers each positive release count and frees the buffers whose count reaches 0.
void ReleaseVertexBuffers();
// Frees every buffer and the table.
void FreeAllVertexBuffers();
