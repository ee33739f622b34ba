// The vertex batch: every sprite, glyph, tile and shape reaches OpenGL through here. A drawer
// asks AllocVerts for room for vertices of one primitive kind, texture and format, writes them
// and returns; requests that agree pile up in one client-memory array (the open batch), which
// Flush submits with a single glDrawArrays. A change of kind, texture, format, of a tracked render
// state or of the user shader flushes first, so each batch draws with the states in force when
// its vertices were written. Triangle strips are joined within a batch by degenerate triangles.
//
// Built-in vertex formats are named by their size: 16 (position, colour), 24 (position, colour,
// texture coordinate) and 36 (position, normal, colour, texture coordinate); positions are three
// floats, colours four bytes R, G, B, A (the word 0xAABBGGRR). An id with bit 24 set names a
// custom format of the vertex-format registry.
#pragma once

#include <cstdint>

#include "runner/render/vertex_records.h"

struct Texture;
struct VertexFormat;

// A frozen vertex buffer: a GL buffer object filled once. The vertex-buffer builtins own the
// record; the batcher fills and draws it.
class VertexBuffer {
public:
    VertexBuffer() = default;
    ~VertexBuffer();
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    // Records format, stride, count and flags and makes a fresh GL buffer; answers whether
    // buffer objects are available.
    bool Init(int32_t format, int32_t count, int32_t flags);
    void UpdateFromBuffer(const void* data, int32_t bytes);
    bool IsValid() const;
    void Lock() {}
    void Unlock() {}

    int32_t m_flags = 0;            // 2: rewritten often
    uint32_t* m_pBuffer = nullptr;  // holds the GL buffer name; null when none
    int32_t m_format = 0;
    int32_t m_stride = 0;
    int32_t m_count = 0;
};

namespace Graphics {
void* AllocVerts(ePrimType kind, Texture* texture, int32_t format, int32_t count);
// How many more vertices the open batch takes before a request of its own kind, texture and
// format flushes it: 0 without an open batch, for strips and fans (each request joins or
// flushes), and while a render state or the shader waits to be applied.
int32_t RoomInOpenBatch();
void FreeVerts(int32_t count);
void Flush();
void ResetVBuffers();
void DrawArrayEx(ePrimType kind, int32_t count, void* vertices, int32_t format);
void DrawArrayFromVB(ePrimType kind, int32_t count, int32_t first, int32_t format, void* texture,
                     VertexBuffer* buffer);
int32_t GetMaxDynamicVertexCount();
int32_t GetMaxDynamicVertexSpace();
bool IsSupportedNativePrimtype(ePrimType kind);
void DrawQuad(Texture* texture, float x1, float y1, float x2, float y2, float u1, float v1, float u2,
              float v2, uint32_t colour);
// Empty in this back end.
void AddVertexBuffer();
void VBLinkLast();
void VBUnLast();
int32_t FVFSize();
int32_t FindVBSpace();
int32_t GetFVF();
}  // namespace Graphics

void FreeAllVertexData();
// Finishes the pending join of the strip batch (done by the next strip or by Flush).
void JoinToPreviousStrip();
// The vertex size of a format id: a custom format's stride, else the id itself.
int32_t VertexSizeOf(int32_t format);
