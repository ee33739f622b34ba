// Custom vertex formats: elements (type, usage) laid out one after another, named by an id with
// bit 24 set. Scripts build them between "vertex_format_begin" and "vertex_format_end"; the
// registry keeps them by id (a chained hash of 128 buckets with a one-entry look-up cache). The
// batcher reads their stride and elements and turns them into GL attribute descriptions; the
// shader block matches their usages to program attributes; the vertex writers check each element
// of a vertex against its bit.
//
// A format stays alive while a vertex buffer refers to it: deleting it then only retires it (no
// script can build with it any more, and the buffers still draw with it), and the last buffer to
// let go frees it.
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

// The largest usage "vertex_format_add_custom" accepts.
constexpr int32_t kMaxVertexUsage = 14;

struct VertexElement {
    int32_t offset;
    int32_t type;
    int32_t usage;
    uint32_t bit;
};

struct VertexFormat {
    int32_t id = 0;
    int32_t numElements = 0;
    VertexElement* elements = nullptr;  // memory-manager block
    NativeVertexElement* native = nullptr;
    uint32_t elementBits = 0;
    uint32_t stride = 0;
    uint32_t usageMask = 0;
    int32_t users = 0;     // vertex buffers that refer to the format
    bool retired = false;  // deleted while in use: gone for scripts, kept for its buffers

    // Appends an element at the end of the vertex; answers the usage's mask bit.
    uint32_t Add(zvVertexType type, zvVertexUsage usage, uint32_t bit);
    // Reverses the byte order of every 4-byte word of every element of `vertices` vertices from
    // byte `offset` of `data`, bounded by `size` (a negative size: no bound), wrapping around the
    // end of the data when asked.
    void EndianSwapBuffer(uint8_t* data, int32_t vertices, int32_t offset, int32_t size, bool wrap) const;

    // Bytes, 4-byte words and bytes per word of an element type; 0 for a type outside 1 to 6.
    static int32_t GetTypeSize(int32_t type);
    static int32_t GetNumElementsInType(int32_t type);
    static int32_t GetElementSizeInType(int32_t type);
};

// The registry's state (main thread).
struct VertexFormatState {
    VertexFormat* lastFound = nullptr;  // the look-up cache
    VertexFormat* active = nullptr;     // VertexFormat_Set
    VertexFormat* building = nullptr;   // the format between begin and end
    uint32_t nextBit = 0;               // the next element's bit; 0 when none is being built
    int32_t nextSerial = 0;             // never reused while the program runs
};
extern VertexFormatState g_VertexFormats;

// The format of an id (a retired one included), or null; the answer is cached.
VertexFormat* GetVertexFormat(int32_t id);
// Whether a script may use the id: a registered format that is not retired.
bool VertexFormatExists(int32_t id);
// Gives the format the next id and registers it (its GL description is not built); null: null.
VertexFormat* AddVertexFormat(VertexFormat* format);
// Frees the format, its elements and its registry node; null does nothing.
void DeleteVertexFormat(VertexFormat* format);
void VertexFormat_Set(VertexFormat* format);
// "vertex_format_delete": draws what is pending, then frees the format, or retires it while a
// vertex buffer refers to it. An id that names no format does nothing.
void VertexFormat_Delete(int32_t id);
// A vertex buffer takes and gives back its hold on a format; giving back the last hold on a
// retired format frees it. Ids that name no format are ignored.
void VertexFormat_Retain(int32_t id);
void VertexFormat_Release(int32_t id);
// Builds and frees the format's GL description of its elements.
void CreateNativeVertexFormat(VertexFormat* format);
void FreeVertexFormat(VertexFormat* format);
// Draws what is pending and frees every format (engine shutdown).
void FINALIZE_VertexFormats();
// The same, and no format is under construction or active any more.
void ClearVertexFormats();
