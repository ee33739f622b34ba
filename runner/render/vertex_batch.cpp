/*
 * Gathers vertices in one client-memory array and turns them into OpenGL draw calls. AllocVerts
 * compares a request with the open batch in g_Batch and either extends it or calls Flush, which
 * draws what was gathered and only then applies waiting render states and shader. Callers must
 * fill the returned room before their next request or Flush, because growth may move the array.
 * _DrawArray is the shared last step for the batch, caller-owned arrays and buffer objects. A
 * lastPrimType of -1 means that no batch is open.
 */
#include "runner/render/vertex_batch.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/builtin_shaders.h"
#include "runner/render/gl_errors.h"
#include "runner/render/graphics_context.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/shader_programs.h"
#include "runner/render/textures.h"
#include "runner/render/vertex_format.h"

namespace {

// The units below the batch reach its flush through this link.
[[maybe_unused]] const bool kFlushLinked = (g_BatchHooks.flush = &Graphics::Flush, true);

constexpr const char* kSourceFile = "Files/Graphics_API/CommonOpenGL/VertexBuilderM";
constexpr int32_t kFreeVertsLine = 1533;
// Three vertices stay free for a strip join.
constexpr int32_t kJoinReserve = 3;
// The size of a vertex of a custom format that does not exist: its buffers record a stride of 1.
constexpr int32_t kUnknownFormatSize = 1;

GLenum ModeOf(int32_t kind) {
    switch (kind) {
        case ePrimType_PointList:
            return GL_POINTS;
        case ePrimType_LineList:
            return GL_LINES;
        case ePrimType_LineStrip:
            return GL_LINE_STRIP;
        case ePrimType_TriangleStrip:
            return GL_TRIANGLE_STRIP;
        case ePrimType_TriangleFan:
            return GL_TRIANGLE_FAN;
        default:
            return GL_TRIANGLES;
    }
}

// Decides which kinds add to trianglesDrawn. _DrawArray adds the vertex count, not a primitive
// count, so a quad of two listed triangles adds 6.
bool CountsTriangles(int32_t kind) {
    return kind == ePrimType_PointList || kind == ePrimType_TriangleList || kind == ePrimType_TriangleStrip ||
           kind == ePrimType_TriangleFan;
}

// Both indices count vertices of lastVertexSize bytes, so AllocVerts flushes, and thereby joins,
// before it stores the size of a new format.
void CopyVertex(int32_t to, int32_t from) {
    int32_t size = g_Batch.lastVertexSize;
    memmove(g_Batch.srcVerts + static_cast<size_t>(to) * size,
            g_Batch.srcVerts + static_cast<size_t>(from) * size, static_cast<size_t>(size));
}

// With a null base the result is the bare offset in pointer form, as OpenGL expects while a buffer
// object is bound.
const uint8_t* Offset(const void* base, size_t offset) {
    return static_cast<const uint8_t*>(base) + offset;
}

void Pointer(int32_t location, GLint size, GLenum type, GLboolean normalised, int32_t stride,
             const void* base, size_t offset) {
    // OpenGL reports -1 for an attribute the program does not use; cast to GLuint it would become
    // a huge, invalid index.
    if (location < 0) return;
    g_GL.VertexAttribPointer(static_cast<GLuint>(location), size, type, normalised, stride,
                             Offset(base, offset));
}

// Points the program's attributes at the vertices (an address, or an offset into the bound
// buffer object when `vertices` is null).
void PointAttributes(const GLSLShader* shader, const void* vertices, int32_t format) {
    if ((format & kCustomVertexFormatBit) == 0) {
        if (format == 16) {
            Pointer(shader->positionLocation, 3, GL_FLOAT, GL_FALSE, 16, vertices, 0);
            Pointer(shader->colourLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, 16, vertices, 12);
        } else if (format == 24) {
            Pointer(shader->positionLocation, 3, GL_FLOAT, GL_FALSE, 24, vertices, 0);
            Pointer(shader->colourLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, 24, vertices, 12);
            Pointer(shader->texCoordLocation, 2, GL_FLOAT, GL_FALSE, 24, vertices, 16);
        } else {
            Pointer(shader->positionLocation, 3, GL_FLOAT, GL_FALSE, 36, vertices, 0);
            Pointer(shader->normalLocation, 3, GL_FLOAT, GL_FALSE, 36, vertices, 12);
            Pointer(shader->colourLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, 36, vertices, 24);
            Pointer(shader->texCoordLocation, 2, GL_FLOAT, GL_FALSE, 36, vertices, 28);
        }
        return;
    }
    const VertexFormat* custom = GetVertexFormat(format);
    if (custom == nullptr || custom->native == nullptr) return;
    auto stride = static_cast<int32_t>(custom->stride);
    auto bind = [&](int32_t location, int32_t e) {
        const NativeVertexElement& native = custom->native[e];
        Pointer(location, native.count, native.type, native.normalised, stride, vertices,
                static_cast<size_t>(custom->elements[e].offset));
    };
    // Without listed attributes, usage picks one of four fixed locations. Elements of equal usage
    // share it, so a second texture coordinate replaces the pointer of the first.
    if (shader->listedCount <= 0) {
        for (int32_t e = 0; e < custom->numElements; ++e) {
            switch (custom->elements[e].usage) {
                case eVU_Position:
                    bind(shader->positionLocation, e);
                    break;
                case eVU_Colour:
                    bind(shader->colourLocation, e);
                    break;
                case eVU_Normal:
                    bind(shader->normalLocation, e);
                    break;
                case eVU_TexCoord:
                    bind(shader->texCoordLocation, e);
                    break;
                default:
                    break;
            }
        }
        return;
    }
    // If no listed attribute carries a usage, pairing is by position and stops at the shorter
    // list: with 3 locations and 5 elements, the last 2 elements go unbound.
    bool usages = false;
    for (int32_t i = 0; i < shader->listedCount; ++i) usages = usages || shader->listedUsages[i] != 0;
    if (!usages) {
        int32_t count = shader->listedCount < custom->numElements ? shader->listedCount : custom->numElements;
        for (int32_t i = 0; i < count; ++i) bind(shader->listedLocations[i], i);
        return;
    }
    // Usage and usage index must both agree, which tells a second texture coordinate from the
    // first. An attribute without a match gets no pointer here.
    for (int32_t i = 0; i < shader->listedCount; ++i) {
        for (int32_t e = 0; e < custom->numElements; ++e) {
            if (custom->elements[e].usage == static_cast<int32_t>(shader->listedUsages[i]) &&
                custom->native[e].usageIndex == shader->listedUsageIndices[i]) {
                bind(shader->listedLocations[i], e);
                break;
            }
        }
    }
}

// The order matters: the shader block yields the program whose locations and sampler count the
// next steps read, and the draw must come before the block ends.
void _DrawArray(int32_t kind, int32_t count, const void* vertices, int32_t format) {
    GLenum mode = ModeOf(kind);
    // The count is reset only where a frame ends on an open renderer; elsewhere (headless runs) it
    // goes on for the whole run, so it wraps instead of overflowing.
    if (CountsTriangles(kind))
        g_Batch.trianglesDrawn = static_cast<int32_t>(static_cast<uint32_t>(g_Batch.trianglesDrawn) +
                                                      static_cast<uint32_t>(count));
    // A closed renderer draws nothing, though its shaders may still stand from when it was open.
    if (!g_GraphicsContext.initialised) return;
    GLSLShader* shader = StartShaderBlock(format);
    if (shader == nullptr) return;
    PointAttributes(shader, vertices, format);
    // Stages the shader samples are set again if marked dirty, from the texture last recorded.
    // forceSet is put back afterwards, so a caller's value survives.
    for (int32_t stage = 0; stage < shader->samplerCount && stage < kTextureStages; ++stage) {
        if (g_TextureBindings.dirty[stage] == 0) continue;
        bool force = g_TextureBindings.forceSet;
        g_TextureBindings.forceSet = true;
        Graphics::SetTexture(stage, g_TextureBindings.last[stage]);
        g_TextureBindings.forceSet = force;
        g_TextureBindings.dirty[stage] = 0;
    }
    g_GL.DrawArrays(mode, 0, count);
    EndShaderBlock();
}

}  // namespace

// The answer is at least 1 in every case, which AllocVerts relies on when it divides the array
// size by it.
int32_t VertexSizeOf(int32_t format) {
    if ((format & kCustomVertexFormatBit) == 0) return format > 0 ? format : kUnknownFormatSize;
    const VertexFormat* custom = GetVertexFormat(format);
    return custom != nullptr && custom->stride > 0 ? static_cast<int32_t>(custom->stride)
                                                   : kUnknownFormatSize;
}

// Fills the gap AllocVerts left between two strips with the last old vertex and the first new one,
// giving triangles without area. It runs late because the new strip is written only after
// AllocVerts returns. With s = 4, slots 4 and 5 are filled and the new strip starts at 6; with s =
// 5, slots 5 to 7 are filled and it starts at 8. The even start preserves the new strip's winding.
void JoinToPreviousStrip() {
    int32_t s = g_Batch.lastBatchStart;
    if (s <= 0) return;
    CopyVertex(s, s - 1);
    int32_t first = (s % 2 == 0) ? s + 2 : s + 3;
    CopyVertex(s + 1, first);
    if (s % 2 != 0) CopyVertex(s + 2, s + 3);
    g_Batch.lastBatchStart = 0;
}

namespace Graphics {

// Returns room for n vertices at the end of the batch. Since Flush leaves lastPrimType at -1, the
// request after it also takes the flush branch and stores kind, texture, format and vertex size
// afresh.
void* AllocVerts(ePrimType kind, Texture* texture, int32_t format, int32_t n) {
    if (n < 0) n = 0;
    int32_t c = g_Batch.currentVertexCount;
    int32_t h = c;
    // Line strips and fans are not joined, so each starts a batch. Triangle strips may need three
    // extra slots, hence the limit kJoinReserve short of the end.
    bool flush = kind != g_Batch.lastPrimType || texture != g_Batch.lastTexture ||
                 format != g_Batch.lastVertexFormat || kind == ePrimType_LineStrip ||
                 kind == ePrimType_TriangleFan ||
                 int64_t{c} + n > int64_t{g_Batch.maxSrcVerts} - kJoinReserve || g_States.AnyDirty() ||
                 g_UserShader.dirty;
    if (flush) {
        Flush();
        g_Batch.lastPrimType = kind;
        g_Batch.lastTexture = texture;
        g_Batch.lastVertexFormat = format;
        if ((format & kCustomVertexFormatBit) != 0 && GetVertexFormat(format) == nullptr)
            rel_csol->Output("Invalid vertex format: 0x%x\n", static_cast<unsigned>(format));
        g_Batch.lastVertexSize = VertexSizeOf(format);
        g_Batch.maxSrcVerts = g_Batch.sizeSrcVerts / g_Batch.lastVertexSize;
        // The load that overflowed makes the array grow so that it fits next time, with the three
        // vertices a join keeps free: growing only to the load's size would leave a load that ends
        // among those three flushing at every request without ever growing.
        bool overflowed = int64_t{c} + n > int64_t{g_Batch.maxSrcVerts} - kJoinReserve;
        // h counts the vertices to allow for ahead of the request. With room for 1000 vertices of
        // 24 bytes, c = 900 and n = 100 exceed 997, so h becomes 903; 1003 vertices need 24072
        // bytes and the array grows to 32768, room for 1365.
        h = overflowed && int64_t{c} + n <= kMaxDynamicVertexCount ? c + kJoinReserve : 0;
    }
    // The gap is reserved now and filled later. An earlier pending join is finished first, as
    // lastBatchStart remembers just one.
    if (kind == ePrimType_TriangleStrip) {
        if (g_Batch.lastBatchStart != 0) JoinToPreviousStrip();
        int32_t s = g_Batch.currentVertexCount;
        if (s > 0) {
            g_Batch.lastBatchStart = s;
            int32_t k = 2 + (s % 2);
            g_Batch.currentVertexCount += k;
            h += k;
        }
    }
    int64_t needed = (int64_t{h} + n) * g_Batch.lastVertexSize;
    if (needed > g_Batch.sizeSrcVerts) {
        uint64_t capacity = std::bit_ceil(static_cast<uint64_t>(needed));
        g_Batch.srcVerts = static_cast<uint8_t*>(MemoryManager::ReAlloc(
            g_Batch.srcVerts, static_cast<size_t>(capacity), __FILE__, __LINE__, false));
        g_Batch.sizeSrcVerts = static_cast<int32_t>(capacity);
        g_Batch.maxSrcVerts = g_Batch.sizeSrcVerts / g_Batch.lastVertexSize;
    }
    uint8_t* result =
        g_Batch.srcVerts + static_cast<size_t>(g_Batch.currentVertexCount) * g_Batch.lastVertexSize;
    g_Batch.currentVertexCount += n;
    return result;
}

// Mirrors the flush test in AllocVerts, so the two must change together. With room for 1000
// vertices and 900 taken, the answer is 97.
int32_t RoomInOpenBatch() {
    bool joins = g_Batch.lastPrimType == ePrimType_LineStrip ||
                 g_Batch.lastPrimType == ePrimType_TriangleStrip ||
                 g_Batch.lastPrimType == ePrimType_TriangleFan;
    if (g_Batch.lastPrimType == -1 || joins || g_States.AnyDirty() || g_UserShader.dirty) return 0;
    return std::max(0, g_Batch.maxSrcVerts - kJoinReserve - g_Batch.currentVertexCount);
}

// Gives back the tail of the batch. Too large a count raises the assertion and then empties the
// batch; a negative one changes nothing.
void FreeVerts(int32_t count) {
    if (g_Batch.currentVertexCount - count < 0) {
        AssertFailed("(g_CurrentVertexCount-_FreeCount)>=0", kSourceFile, kFreeVertsLine);
        count = g_Batch.currentVertexCount;
    }
    if (count < 0) return;
    g_Batch.currentVertexCount -= count;
}

// Waiting states are applied after the draw because the gathered vertices belong to the earlier
// ones. With no batch open, states and shader are still committed, so a caller can use this to
// bring OpenGL up to date.
void Flush() {
    if (g_Batch.lastPrimType != -1) {
        if (g_Batch.currentVertexCount > g_Batch.maxVertCount)
            g_Batch.maxVertCount = g_Batch.currentVertexCount;
        if (g_Batch.lastBatchStart != 0) JoinToPreviousStrip();
        GLErrorReport("OpenGL Error: Graphics::Flush(1): 0x%04X\n");
        SetTexture(g_UserShader.defaultTextureStage, g_Batch.lastTexture);
        GLErrorReport("OpenGL Error: Graphics::Flush(2): 0x%04X\n");
        if (g_Batch.currentVertexCount > 0)
            _DrawArray(g_Batch.lastPrimType, g_Batch.currentVertexCount, g_Batch.srcVerts,
                       g_Batch.lastVertexFormat);
        GLErrorReport("OpenGL Error: Graphics::Flush(3): 0x%04X\n");
        g_Batch.lastPrimType = -1;
        g_Batch.currentVertexCount = 0;
        g_Batch.lastBatchStart = 0;
        ++g_Batch.numVertexBatches;
    }
    g_States.Flush();
    Shader_Commit();
}

// Drops the open batch undrawn. Texture and format can stay, since kind -1 makes the next
// AllocVerts store them again.
void ResetVBuffers() {
    g_Batch.lastPrimType = -1;
    g_Batch.currentVertexCount = 0;
    g_Batch.lastBatchStart = 0;
    g_Batch.trianglesDrawn = 0;
}

// Draws at once and leaves the open batch alone: vertices gathered earlier appear later unless the
// caller flushes first.
void DrawArrayEx(ePrimType kind, int32_t count, void* vertices, int32_t format) {
    if (count <= 0 || vertices == nullptr) return;
    _DrawArray(kind, count, vertices, format);
}

void DrawArrayFromVB(ePrimType kind, int32_t count, int32_t, int32_t format, void* texture,
                     VertexBuffer* buffer) {
    if (buffer == nullptr || count <= 0 || buffer->m_pBuffer == nullptr) return;
    Flush();
    SetTexture(g_UserShader.defaultTextureStage, texture);
    // While the buffer is bound, the null address makes attribute pointers offsets into it.
    // Binding 0 afterwards is essential, or the batch's client-memory addresses would be taken as
    // offsets too.
    g_GL.BindBuffer(GL_ARRAY_BUFFER, *buffer->m_pBuffer);
    _DrawArray(kind, count, nullptr, format);
    g_GL.BindBuffer(GL_ARRAY_BUFFER, 0);
}

int32_t GetMaxDynamicVertexCount() {
    return kMaxDynamicVertexCount;
}

int32_t GetMaxDynamicVertexSpace() {
    return kMaxDynamicVertexSpace;
}

bool IsSupportedNativePrimtype(ePrimType) {
    return true;
}

// Two triangles share the diagonal from (x1, y1) to (x2, y2), at z 0. Being a list, consecutive
// quads of one texture can share a batch.
void DrawQuad(Texture* texture, float x1, float y1, float x2, float y2, float u1, float v1, float u2,
              float v2, uint32_t colour) {
    auto* v = static_cast<Vertex24*>(AllocVerts(ePrimType_TriangleList, texture, 24, 6));
    v[0] = {x1, y1, 0.0f, colour, u1, v1};
    v[1] = {x2, y1, 0.0f, colour, u2, v1};
    v[2] = {x2, y2, 0.0f, colour, u2, v2};
    v[3] = {x2, y2, 0.0f, colour, u2, v2};
    v[4] = {x1, y2, 0.0f, colour, u1, v2};
    v[5] = {x1, y1, 0.0f, colour, u1, v1};
}

void AddVertexBuffer() {}
void VBLinkLast() {}
void VBUnLast() {}

int32_t FVFSize() {
    return 0;
}

int32_t FindVBSpace() {
    return 0;
}

int32_t GetFVF() {
    return 0;
}

}  // namespace Graphics

void FreeAllVertexData() {}

// The object owns both the OpenGL name and the memory cell holding it; the name is deleted first
// because it is read through the cell.
VertexBuffer::~VertexBuffer() {
    if (m_pBuffer == nullptr) return;
    g_GL.DeleteBuffers(1, m_pBuffer);
    MemoryManager::Free(m_pBuffer);
    m_pBuffer = nullptr;
}

// The fields are recorded even when the answer is false. A repeated call deletes the old GL buffer
// and reuses the cell; the new one stays empty until UpdateFromBuffer.
bool VertexBuffer::Init(int32_t format, int32_t count, int32_t flags) {
    m_format = format;
    m_count = count;
    m_flags = flags;
    if ((format & kCustomVertexFormatBit) != 0 && GetVertexFormat(format) == nullptr) {
        rel_csol->Output("Invalid vertex format: 0x%x\n", static_cast<unsigned>(format));
        m_stride = 1;
    } else {
        m_stride = VertexSizeOf(format);
    }
    if (!g_GraphicsContext.supportVBOs) return false;
    if (m_pBuffer != nullptr) {
        g_GL.DeleteBuffers(1, m_pBuffer);
    } else {
        m_pBuffer = static_cast<uint32_t*>(MemoryManager::Alloc(sizeof(uint32_t), __FILE__, __LINE__, true));
    }
    g_GL.GenBuffers(1, m_pBuffer);
    return true;
}

// BufferData replaces the whole store and copies the bytes, so the caller may free its own on
// return, as Buffer_Vertex::Freeze does.
void VertexBuffer::UpdateFromBuffer(const void* data, int32_t bytes) {
    if (!g_GraphicsContext.supportVBOs || m_pBuffer == nullptr) return;
    g_GL.BindBuffer(GL_ARRAY_BUFFER, *m_pBuffer);
    g_GL.BufferData(GL_ARRAY_BUFFER, bytes, data, (m_flags & 2) != 0 ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    g_GL.BindBuffer(GL_ARRAY_BUFFER, 0);
}

bool VertexBuffer::IsValid() const {
    return g_GraphicsContext.supportVBOs && m_pBuffer != nullptr;
}
