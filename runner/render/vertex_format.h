// Custom vertex formats: elements (type, usage) laid out one after another, named by an id with
// bit 24 set. The batcher reads their stride and elements and turns them into GL attribute
// descriptions; the shader block matches their usages to program attributes.
//
// Minimal form until the vertex-format builtins are built: formats are made by engine code
// (VertexFormat_Create, Add, VertexFormat_Finish), kept in a list and found by id; there is no
// format under construction for scripts and nothing frees a format before VertexFormat_FreeAll.
#pragma once

#include <cstdint>

struct NativeVertexElement;

enum zvVertexType : int32_t {
    eVT_Float1 = 1,
    eVT_Float2 = 2,
    eVT_Float3 = 3,
    eVT_Float4 = 4,
    eVT_Colour = 5,
    eVT_UByte4 = 6,
};

enum zvVertexUsage : int32_t {
    eVU_Position = 1,
    eVU_Colour = 2,
    eVU_Normal = 3,
    eVU_TexCoord = 4,
};

struct VertexElement {
    int32_t offset;
    int32_t type;
    int32_t usage;
    uint32_t bit;
};

struct VertexFormat {
    int32_t id = 0;
    int32_t numElements = 0;
    VertexElement* elements = nullptr;
    NativeVertexElement* native = nullptr;
    uint32_t elementBits = 0;
    uint32_t stride = 0;
    uint32_t usageMask = 0;

    // Appends an element at the end of the vertex; answers the usage's mask bit.
    uint32_t Add(zvVertexType type, zvVertexUsage usage, uint32_t bit);
    static int32_t GetTypeSize(int32_t type);
};

// A new empty format with the next id.
VertexFormat* VertexFormat_Create();
// Completes the format (its GL description) and registers it; answers its id.
int32_t VertexFormat_Finish(VertexFormat* format);
// The format of an id, or null.
VertexFormat* GetVertexFormat(int32_t id);
// Deletes every registered format.
void VertexFormat_FreeAll();
