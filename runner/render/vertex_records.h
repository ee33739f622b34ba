// What the vertex batch (vertex_batch.h) shares with the units below it: the primitive kinds,
// the built-in vertex layouts, the batch's record and the GL description of a custom format's
// element. A unit below the batch that changes what an open batch would be drawn with (a render
// target, a uniform, a vertex format about to be freed) first asks the batch to draw through
// FlushOpenBatch; the batcher installs that link as it starts.
#pragma once

#include <cstdint>

struct Texture;

enum ePrimType : int32_t {
    ePrimType_PointList = 1,
    ePrimType_LineList = 2,
    ePrimType_LineStrip = 3,
    ePrimType_TriangleList = 4,
    ePrimType_TriangleStrip = 5,
    ePrimType_TriangleFan = 6,
};

// Built-in vertex layouts.
struct Vertex16 {
    float x, y, z;
    uint32_t colour;
};
struct Vertex24 {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
struct Vertex36 {
    float x, y, z;
    float nx, ny, nz;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(Vertex16) == 16 && sizeof(Vertex24) == 24 && sizeof(Vertex36) == 36);

constexpr int32_t kCustomVertexFormatBit = 0x1000000;
constexpr int32_t kMaxDynamicVertexCount = 16384;
constexpr int32_t kMaxDynamicVertexSpace = kMaxDynamicVertexCount * 36;

// The batch; owned by the main thread.
struct VertexBatch {
    uint8_t* srcVerts = nullptr;     // the client vertex array (memory-manager block)
    int32_t sizeSrcVerts = 0;        // its capacity in bytes
    int32_t maxSrcVerts = 0;         // its capacity in vertices of the current size
    int32_t currentVertexCount = 0;  // join slots included
    int32_t lastPrimType = -1;       // -1: no batch open
    Texture* lastTexture = nullptr;
    int32_t lastVertexFormat = 0;
    int32_t lastVertexSize = 0;
    int32_t lastBatchStart = 0;  // first join slot of the last strip appended; 0: none pending
    int32_t maxVertCount = 0;
    int32_t numVertexBatches = 0;
    int32_t trianglesDrawn = 0;
};
extern VertexBatch g_Batch;

// The GL description of one element of a custom vertex format.
struct NativeVertexElement {
    uint32_t type;
    int32_t count;
    uint8_t normalised;
    int32_t usageIndex;  // how many earlier elements carry the same usage
};

struct BatchHooks {
    // Graphics::Flush: draws the open batch and applies the states and the shader it waits for.
    void (*flush)() = nullptr;
};
extern BatchHooks g_BatchHooks;

inline void FlushOpenBatch() {
    if (g_BatchHooks.flush != nullptr) g_BatchHooks.flush();
}
