/*
 * Builds vertex formats and fills, draws, freezes and copies vertex buffers for scripts. A format
 * is assembled in the shared g_VertexFormats between its begin and end calls; a buffer is then
 * begun with that format's id, takes its elements one at a time, and must be ended before it is
 * submitted or frozen. An element write turns the script's arguments into at most four 32-bit
 * words, which go in through a checking path that reports errors or an unchecked one that gives up
 * silently. Setup_VertexBufferFunctions switches the registered builtins between the two, and the
 * copies at the end move whole vertices to and from binary buffers.
 */
#include "runner/builtins/vertex_builtins.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <initializer_list>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/render/texture_pages.h"
#include "runner/render/vertex_buffers.h"

// Spells out the signature the function table expects, with every parameter named; bodies cast the
// ones they do not use to void to keep the compiler quiet.
#define ZV_VERTEX_BUILTIN(name) \
    void name(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args)

namespace {

// Bytes asked for when a script creates a buffer without naming a size.
constexpr int32_t kDefaultBufferBytes = 32768;
// Floor for vertex_create_buffer_ext and for the plain copy from a binary buffer: a request for
// 100 bytes makes 256. The ranged copy does not apply it.
constexpr uint32_t kSmallestBufferBytes = 256;
// Largest alignment accepted when a binary buffer is made from vertices; 1024 itself is allowed.
constexpr int32_t kMostAlignment = 1024;

// --- Element encodings ---

void PutFloats(uint8_t* place, const float* values, int count) {
    memcpy(place, values, sizeof(float) * static_cast<size_t>(count));
}

// --- Writers ---

// One kind of element: the type it writes, the usage it looks for (0: any), its builtin's name
// and its arguments after the buffer.
struct ElementKind {
    // Decides through GetTypeSize how many bytes are copied, so it must agree with the number of
    // words the matching builtin prepares.
    zvVertexType type;
    int32_t usage;
    const char* name;
    // Counts the buffer argument too: vertex_position has 3, for the buffer and two coordinates.
    int32_t argc;
};

constexpr ElementKind kPosition{eVT_Float2, eVU_Position, "vertex_position", 3};
constexpr ElementKind kPosition3D{eVT_Float3, eVU_Position, "vertex_position_3d", 4};
constexpr ElementKind kColour{eVT_Colour, eVU_Colour, "vertex_colour", 3};
// Same type and usage as kColour, so both fill the same element of a format; they differ in taking
// one packed word or a colour with a separate float.
constexpr ElementKind kArgb{eVT_Colour, eVU_Colour, "vertex_argb", 2};
constexpr ElementKind kTexCoord{eVT_Float2, eVU_TexCoord, "vertex_texcoord", 3};
constexpr ElementKind kNormal{eVT_Float3, eVU_Normal, "vertex_normal", 4};
// Entry i holds i + 1 floats and so expects i + 2 arguments. Usage 0 lets these fill an element
// whatever its usage.
constexpr ElementKind kFloat[4] = {{eVT_Float1, 0, "vertex_float1", 2},
                                   {eVT_Float2, 0, "vertex_float2", 3},
                                   {eVT_Float3, 0, "vertex_float3", 4},
                                   {eVT_Float4, 0, "vertex_float4", 5}};
constexpr ElementKind kUByte4{eVT_UByte4, 0, "vertex_ubyte4", 5};

// The checks every checking write shares; the buffer being built, or null after the error.
Buffer_Vertex* InitVertexWrite(RValue& result, int argc, const RValue* args, int expected) {
    // The result is 0 on success as well as on failure; the return value is what tells the caller
    // to go on. The argument count is checked before args[0] is read.
    SetReal(result, 0);
    if (argc != expected) {
        ZVError("VERTEX BUILDER: Illegal argument count");
        return nullptr;
    }
    Buffer_Vertex* buffer = GetBufferVertex(ZVGetInt32(args, 0));
    if (buffer == nullptr || buffer->m_Frozen) {
        ZVError("VERTEX BUILDER: Illegal vertex buffer specified.");
        return nullptr;
    }
    // A build format is present only between vertex_begin and vertex_end, so this refuses writes
    // to a buffer that is not being built.
    if (buffer->m_pBuildFormat == nullptr) {
        ZVError("VERTEX BUILDER: Must use vertex_begin() before writing to buffer");
        return nullptr;
    }
    return buffer;
}

// A checking write of one element into a buffer InitVertexWrite answered.
void WriteChecked(Buffer_Vertex* buffer, const ElementKind& kind, const void* words) {
    // PlaceChecked looks for an element of the right type and usage in the current vertex; its
    // pointer is used only when the placement is Found. The other outcomes each raise their own
    // error and leave the vertex as it was.
    Buffer_Vertex::Placement placement;
    uint8_t* place = buffer->PlaceChecked(kind.type, kind.usage, kind.name, &placement);
    switch (placement) {
        case Buffer_Vertex::Placement::Found:
            memcpy(place, words, static_cast<size_t>(VertexFormat::GetTypeSize(kind.type)));
            // Must follow the copy: the element has to be in place before the vertex can be
            // considered whole.
            buffer->CompleteVertex();
            return;
        case Buffer_Vertex::Placement::NoFormat:
            ZVError("VERTEX BUILDER: vertex format invalid\n\n");
            return;
        case Buffer_Vertex::Placement::NoElement:
            ZVError("VERTEX BUILDER: Vertex format does not contain selected type.\n\n");
            return;
        case Buffer_Vertex::Placement::AlreadyWritten:
            ZVError("VERTEX BUILDER: element already written, must write the whole vertex first\n\n");
            return;
    }
}

// Passes the buffer only a byte count, so it cannot tell a position from a texture coordinate,
// both being two floats. Elements must therefore be written in the format's order. A missing
// buffer or refused room drops the write without an error.
void WriteUnchecked(int32_t index, const void* words, zvVertexType type) {
    Buffer_Vertex* buffer = GetBufferVertex(index);
    if (buffer == nullptr) return;
    auto bytes = static_cast<uint32_t>(VertexFormat::GetTypeSize(type));
    if (uint8_t* place = buffer->PlaceUnchecked(bytes)) memcpy(place, words, bytes);
}

// The element's words from the builtin's arguments.
struct Words {
    // Four words, 16 bytes, are enough for the largest element, four floats; smaller elements use
    // the front and the writers copy only their type's size.
    uint32_t data[4];
};

// Reads from args[1] on, as args[0] is the buffer, and count must be 1 to 4. With count 2, args[1]
// and args[2] fill the first two words and the other two stay zero.
Words FloatsOf(const RValue* args, int count) {
    Words words{};
    float values[4];
    for (int i = 0; i < count; ++i) values[i] = ZVGetFloat(args, 1 + i);
    PutFloats(reinterpret_cast<uint8_t*>(words.data), values, count);
    return words;
}

// Packs the integer colour and the float after it into a single word; the remaining words are
// zeroed by the initialiser and are not copied.
Words ColourOf(const RValue* args) {
    return {{VertexColourWord(ZVGetUint32(args, 1), ZVGetFloat(args, 2))}};
}

Words ArgbOf(const RValue* args) {
    return {{VertexArgbWord(ZVGetUint32(args, 1))}};
}

// Four script arguments become one word, so this element takes 4 bytes although its builtin has as
// many arguments as the one for four floats.
Words UByte4Of(const RValue* args) {
    return {{VertexUByte4Word(ZVGetUint32(args, 1), ZVGetUint32(args, 2), ZVGetUint32(args, 3),
                              ZVGetUint32(args, 4))}};
}

// A checking and an unchecked builtin for each element kind.
#define ZV_VERTEX_WRITER(Name, kind, words)                                       \
    ZV_VERTEX_BUILTIN(F_Vertex_##Name) {                                          \
        (void)self, (void)other;                                                  \
        Buffer_Vertex* buffer = InitVertexWrite(result, argc, args, (kind).argc); \
        if (buffer == nullptr) return;                                            \
        Words w = words;                                                          \
        WriteChecked(buffer, kind, w.data);                                       \
    }                                                                             \
    ZV_VERTEX_BUILTIN(F_Vertex_##Name##_Release) {                                \
        (void)self, (void)other, (void)result;                                    \
        if (argc != (kind).argc) return;                                          \
        Words w = words;                                                          \
        WriteUnchecked(ZVGetInt32(args, 0), w.data, (kind).type);                 \
    }

// Each row makes two builtins, the second with the suffix _Release. The words expression is pasted
// into both bodies and runs after the argument count is checked, so it may index args freely. Its
// float count must match the size of the kind's type, because that size decides how much of the
// words is copied.
ZV_VERTEX_WRITER(Position, kPosition, FloatsOf(args, 2))
ZV_VERTEX_WRITER(Position3D, kPosition3D, FloatsOf(args, 3))
ZV_VERTEX_WRITER(Colour, kColour, ColourOf(args))
ZV_VERTEX_WRITER(Argb, kArgb, ArgbOf(args))
ZV_VERTEX_WRITER(TexCoord, kTexCoord, FloatsOf(args, 2))
ZV_VERTEX_WRITER(Normal, kNormal, FloatsOf(args, 3))
ZV_VERTEX_WRITER(Float1, kFloat[0], FloatsOf(args, 1))
ZV_VERTEX_WRITER(Float2, kFloat[1], FloatsOf(args, 2))
ZV_VERTEX_WRITER(Float3, kFloat[2], FloatsOf(args, 3))
ZV_VERTEX_WRITER(Float4, kFloat[3], FloatsOf(args, 4))
ZV_VERTEX_WRITER(UByte4, kUByte4, UByte4Of(args))

#undef ZV_VERTEX_WRITER

// --- Building, drawing and freezing ---

ZV_VERTEX_BUILTIN(F_Vertex_Create_Buffer) {
    (void)self, (void)other, (void)argc, (void)args;
    // The index answered is the handle that the other vertex builtins look up with
    // GetBufferVertex.
    SetReal(result, AllocBufferVertex(kDefaultBufferBytes));
}

ZV_VERTEX_BUILTIN(F_Vertex_Create_Buffer_Ext) {
    (void)self, (void)other, (void)argc;
    // The floor is applied before the upper check, so a size of 0 is accepted and makes a 256-byte
    // buffer.
    uint32_t size = std::max(ZVGetUint32(args, 0), kSmallestBufferBytes);
    // The size names bytes of one block: beyond the largest block it cannot be made.
    if (size > static_cast<uint32_t>(INT32_MAX)) {
        ZVError("vertex_create_buffer_ext: could not create vertex buffer");
        return;
    }
    SetReal(result, AllocBufferVertex(static_cast<int32_t>(size)));
}

ZV_VERTEX_BUILTIN(F_Vertex_Delete_Buffer) {
    (void)self, (void)other;
    // The answer is -1 even when the delete succeeds; a failure shows only through the error.
    SetReal(result, -1);
    if (argc != 1) {
        ZVError("vertex_delete_buffer: Illegal argument count");
        return;
    }
    auto index = static_cast<int32_t>(ZVGetUint32(args, 0));
    if (!FreeBufferVertex(index)) ZVError("vertex_delete_buffer: Invalid vertex buffer specified");
}

// Shared by the vertex_begin builtin and the direct entry for compiled code. The id is checked
// before the format is fetched, so Begin is given a format that exists; a frozen buffer cannot be
// built again.
void VertexBegin(int32_t index, int32_t formatId) {
    Buffer_Vertex* buffer = GetBufferVertex(index);
    if (buffer == nullptr || buffer->m_Frozen) {
        ZVError("Illegal vertex buffer specified");
        return;
    }
    if (!VertexFormatExists(formatId)) {
        ZVError("Illegal vertex format specified");
        return;
    }
    buffer->Begin(GetVertexFormat(formatId));
}

void VertexEnd(int32_t index) {
    Buffer_Vertex* buffer = GetBufferVertex(index);
    if (buffer == nullptr || buffer->m_Frozen) {
        ZVError("Illegal vertex buffer specified.");
        return;
    }
    // A non-zero mask means the current vertex has some of its elements but not all, for example a
    // position still waiting for its colour. The buffer stays under construction, so the script
    // can write the rest and end it again.
    if (buffer->m_WrittenMask != 0) {
        ZVError("Must finish writing vertex before end.");
        return;
    }
    buffer->End();
}

ZV_VERTEX_BUILTIN(F_Vertex_Begin) {
    (void)self, (void)other, (void)argc, (void)result;
    VertexBegin(ZVGetInt32(args, 0), ZVGetInt32(args, 1));
}

ZV_VERTEX_BUILTIN(F_Vertex_End) {
    (void)self, (void)other, (void)argc, (void)result;
    VertexEnd(ZVGetInt32(args, 0));
}

// Does the drawing for both forms of vertex_submit. It returns silently on a bad buffer or
// primitive type, and the result is -1 in every case.
ZV_VERTEX_BUILTIN(F_Vertex_Submit_Release) {
    (void)self, (void)other, (void)argc;
    SetReal(result, -1);
    Buffer_Vertex* buffer = GetBufferVertex(ZVGetInt32(args, 0));
    int32_t kind = ZVGetInt32(args, 1);
    // The range test relies on the primitive types being numbered in a row from point list to
    // triangle fan.
    if (buffer == nullptr || kind < ePrimType_PointList || kind > ePrimType_TriangleFan) return;
    RTexture* page = GR_Texture_PageOfValue(ZVGetPtrOrInt(args, 2));
    // A value that names no texture page is not an error: the buffer is submitted with a null
    // texture.
    Texture* texture = page != nullptr ? page->texture : nullptr;
    // An unfrozen buffer needs its format, so the id must still lead to one; a frozen buffer skips
    // this lookup.
    if (!buffer->m_Frozen && GetVertexFormat(buffer->m_Format) == nullptr) {
        ZVError("vertex_submit: vertex format invalid");
        return;
    }
    buffer->Submit(static_cast<ePrimType>(kind), texture);
}

// Adds the errors a script author needs, then leaves the drawing to the unchecked form, which
// looks the arguments up again. The count is checked first because all three arguments are read
// afterwards.
ZV_VERTEX_BUILTIN(F_Vertex_Submit) {
    SetReal(result, -1);
    if (argc != 3) {
        ZVError("vertex_submit: Illegal argument count");
        return;
    }
    Buffer_Vertex* buffer = GetBufferVertex(ZVGetInt32(args, 0));
    if (buffer == nullptr) {
        ZVError("vertex_submit: Illegal vertex buffer specified.");
        return;
    }
    // A format of -1 marks a buffer that has not been finished, so there is nothing to describe
    // its vertices.
    if (buffer->m_Format == -1) {
        ZVError("vertex_submit: Must finish with vertex_end() before submitting.");
        return;
    }
    int32_t kind = ZVGetInt32(args, 1);
    // Frozen buffers stop at triangle strips; only unfrozen ones may be drawn as a fan.
    int32_t last = buffer->m_Frozen ? ePrimType_TriangleStrip : ePrimType_TriangleFan;
    if (kind < ePrimType_PointList || kind > last) {
        ZVError("vertex_submit: Primitive type error.");
        return;
    }
    F_Vertex_Submit_Release(result, self, other, argc, args);
}

ZV_VERTEX_BUILTIN(F_Vertex_Freeze_Release) {
    (void)self, (void)other, (void)argc;
    Buffer_Vertex* buffer = GetBufferVertex(ZVGetInt32(args, 0));
    // The order of the conditions matters: null is ruled out before any field is read, and Freeze
    // runs last, only on an unfrozen buffer that is not being built. The answer is 0 when it
    // succeeds and -1 otherwise.
    bool frozen =
        buffer != nullptr && !buffer->m_Frozen && buffer->m_pBuildFormat == nullptr && buffer->Freeze();
    SetReal(result, frozen ? 0 : -1);
}

// Reports why a freeze is refused, then lets the unchecked form do the work and set the final
// result, so a Freeze that fails still answers -1.
ZV_VERTEX_BUILTIN(F_Vertex_Freeze) {
    SetReal(result, -1);
    if (argc != 1) {
        ZVError("vertex_freeze: Illegal argument count");
        return;
    }
    Buffer_Vertex* buffer = GetBufferVertex(ZVGetInt32(args, 0));
    if (buffer == nullptr || buffer->m_Frozen) {
        ZVError("vertex_freeze: Illegal vertex buffer specified.");
        return;
    }
    // A build format id other than -1 means vertex_begin was called without a matching vertex_end.
    if (buffer->m_BuildFormat != -1) {
        ZVError("vertex_freeze: must end the vertex builder first");
        return;
    }
    F_Vertex_Freeze_Release(result, self, other, argc, args);
}

ZV_VERTEX_BUILTIN(F_Vertex_Get_Number) {
    (void)self, (void)other;
    // Failures answer 0, the same as an empty buffer, and are told apart only by the error.
    SetReal(result, 0);
    if (argc != 1) {
        ZVError("vertex_get_number: Illegal argument count");
        return;
    }
    Buffer_Vertex* buffer = GetBufferVertex(ZVGetInt32(args, 0));
    if (buffer == nullptr) {
        ZVError("vertex_get_number: specified vertex buffer doesn't exists");
        return;
    }
    SetReal(result, buffer->m_NumVerts);
}

ZV_VERTEX_BUILTIN(F_Vertex_Get_Buffer_Size) {
    (void)self, (void)other, (void)argc;
    Buffer_Vertex* buffer = GetBufferVertex(ZVGetInt32(args, 0));
    if (buffer == nullptr) {
        SetReal(result, -1);
        ZVError("Vertex Buffer index is out of range");
        return;
    }
    // Gives the capacity in bytes, not the amount written so far; m_WriteOffset keeps that
    // separately.
    SetReal(result, buffer->m_Capacity);
}

// --- Copies between binary buffers and vertex buffers ---

// A new vertex buffer of `capacity` bytes whose contents (`used` bytes of `vertices` vertices,
// which the caller copies in) are finished in the format.
Buffer_Vertex* NewFinishedBuffer(RValue& result, uint32_t capacity, uint32_t used, int32_t vertices,
                                 VertexFormat* format) {
    // Fills in by hand the state that a begin, a series of writes and an end would leave, so the
    // buffer can be submitted at once. The caller must keep used within capacity and copy the
    // bytes afterwards, since only the bookkeeping is done here.
    int32_t index = AllocBufferVertex(static_cast<int32_t>(capacity));
    Buffer_Vertex* buffer = GetBufferVertex(index);
    buffer->m_WriteOffset = used;
    buffer->m_NumVerts = vertices;
    buffer->m_ElementCount = static_cast<uint32_t>(format->numElements);
    buffer->m_Format = format->id;
    // The buffer refers to the format by id, so it takes a hold on the format for as long as it
    // uses it.
    VertexFormat_Retain(format->id);
    SetReal(result, index);
    return buffer;
}

ZV_VERTEX_BUILTIN(F_Vertex_Create_Buffer_From_Buffer) {
    (void)self, (void)other;
    SetReal(result, -1);
    if (argc != 2) {
        ZVError("vertex_create_buffer_from_buffer: Illegal argument count");
        return;
    }
    IBuffer* source = GetIBuffer(ZVGetInt32(args, 0));
    if (source == nullptr) {
        ZVError("vertex_create_buffer_from_buffer: specified buffer doesn't exists");
        return;
    }
    int32_t formatId = ZVGetInt32(args, 1);
    if (!VertexFormatExists(formatId)) {
        ZVError("vertex_create_buffer_from_buffer: specified vertex format doesn't exist");
        return;
    }
    VertexFormat* format = GetVertexFormat(formatId);
    // A used size below zero is treated as empty, so the cast cannot turn it into a huge length.
    uint32_t used = source->m_UsedSize > 0 ? static_cast<uint32_t>(source->m_UsedSize) : 0;
    uint32_t capacity = std::max(used, kSmallestBufferBytes);
    // Only whole vertices are counted. With 100 used bytes and a stride of 24 there are 4
    // vertices; all 100 bytes are copied, but the last 4 belong to no vertex. A stride of 0 gives
    // no vertices instead of a division by zero.
    int32_t vertices = format->stride > 0 ? static_cast<int32_t>(used / format->stride) : 0;
    Buffer_Vertex* made = NewFinishedBuffer(result, capacity, used, vertices, format);
    // An empty source is skipped, as its data pointer need not be valid.
    if (used > 0) memcpy(made->m_pVerts, source->m_pData, used);
}

// Takes a chosen number of vertices from a byte offset, where the plain form takes the whole used
// part. Here the bounds come from the source's full size, not from its used size.
ZV_VERTEX_BUILTIN(F_Vertex_Create_Buffer_From_Buffer_Ext) {
    (void)self, (void)other;
    SetReal(result, -1);
    if (argc != 4) {
        ZVError("vertex_create_buffer_from_buffer_ext: Illegal argument count");
        return;
    }
    IBuffer* source = GetIBuffer(ZVGetInt32(args, 0));
    if (source == nullptr) {
        ZVError("vertex_create_buffer_from_buffer_ext: specified buffer doesn't exists");
        return;
    }
    int32_t formatId = ZVGetInt32(args, 1);
    if (!VertexFormatExists(formatId)) {
        ZVError("vertex_create_buffer_from_buffer_ext: specified vertex format doesn't exist");
        return;
    }
    VertexFormat* format = GetVertexFormat(formatId);
    int32_t offset = ZVGetInt32(args, 2);
    int32_t count = ZVGetInt32(args, 3);
    // Multiplied in 64 bits so that a large request is seen and refused, not wrapped: 100000000
    // vertices of 24 bytes need 2400000000 bytes, more than INT32_MAX.
    int64_t length = int64_t{count} * format->stride;
    // A count of no vertices, a start outside the source, or more bytes than one block holds
    // make no buffer.
    if (count < 1 || length <= 0 || length > INT32_MAX || source->m_Size <= 0 || offset < 0 ||
        offset >= source->m_Size) {
        ZVError("vertex_create_buffer_from_buffer_ext: could not create vertex buffer");
        return;
    }
    auto bytes = static_cast<uint32_t>(length);
    Buffer_Vertex* made = NewFinishedBuffer(result, bytes, bytes, count, format);
    // Only the start offset is known to lie inside the source; offset plus length may reach past
    // its end. The copy is therefore given the source's size and whether the source wraps around.
    IBuffer::CopyMemoryToMemory(made->m_pVerts, static_cast<int32_t>(bytes), source->m_pData, source->m_Size,
                                offset, static_cast<int32_t>(bytes), 0, false,
                                source->m_Type == eBuffer_Format_Wrap);
}

}  // namespace

// The three copies into binary buffers share their checks: the vertex buffer to copy from (with
// its format), or null after the builtin's error.
namespace {
struct CopySource {
    Buffer_Vertex* buffer;
    const VertexFormat* format;
};

// A buffer without a finished format counts as empty even if it has vertices, because their size
// is unknown.
bool EmptyVertexBuffer(const Buffer_Vertex* buffer) {
    return buffer->m_NumVerts <= 0 || buffer->m_Format == -1;
}

// Cuts `count` vertices from `first` to the end; false (after the error) when either is out of
// range or the format is gone.
bool CheckRange(const Buffer_Vertex* buffer, int32_t first, int32_t& count, const char* name) {
    // Works on count by reference, so the caller goes on with the shortened number. The checks run
    // first and guarantee that at least one vertex remains.
    if (count < 1) {
        ZVError("%s: Specified number of verts invalid.", name);
        return false;
    }
    if (first < 0 || first >= buffer->m_NumVerts) {
        ZVError("%s: Specified start vertex out of range.", name);
        return false;
    }
    if (GetVertexFormat(buffer->m_Format) == nullptr) {
        ZVError("%s: vertex format is invalid.", name);
        return false;
    }
    // With 10 vertices, a start of 7 and a count of 5, the count becomes 3. The start is already
    // known to lie in the buffer, so the difference is at least 1.
    count = std::min(count, buffer->m_NumVerts - first);
    return true;
}

// The checks of the two buffer-making copies before their range.
Buffer_Vertex* CheckedSourceForNewBuffer(const RValue* args, const char* name, int32_t* alignment) {
    // Reads only the source and the alignment, arguments 0 and 2, which both callers keep in the
    // same place. Frozen buffers are refused. The alignment may already be written when null is
    // answered.
    Buffer_Vertex* buffer = GetBufferVertex(ZVGetInt32(args, 0));
    if (buffer == nullptr) {
        ZVError("%s: Specified vertex buffer doesn't exist.", name);
        return nullptr;
    }
    if (buffer->m_Frozen) {
        ZVError("%s: Can't create buffer from frozen vertex buffer.", name);
        return nullptr;
    }
    if (EmptyVertexBuffer(buffer)) {
        ZVError("%s: Can't create buffer from empty vertex buffer.", name);
        return nullptr;
    }
    *alignment = ZVGetInt32(args, 2);
    if (*alignment < 1 || *alignment > kMostAlignment) {
        ZVError("%s: Illegal alignment size", name);
        return nullptr;
    }
    return buffer;
}

// A new binary buffer of the kind holding `count` vertices from `first`.
void MakeBufferOfVertices(RValue& result, const Buffer_Vertex* buffer, int32_t kind, int32_t alignment,
                          int32_t first, int32_t count) {
    const VertexFormat* format = GetVertexFormat(buffer->m_Format);
    // Computed in 64 bits before being narrowed for the calls below. The vertices must already lie
    // within the buffer, as nothing here checks first and count again.
    int64_t length = int64_t{count} * format->stride;
    int32_t index = CreateBuffer(static_cast<int32_t>(length), static_cast<eBuffer_Format>(kind), alignment);
    IBuffer* made = GetIBuffer(index);
    if (made == nullptr) {
        ZVError("buffer_create_from_vertex_buffer: Error occurred created buffer");
        return;
    }
    // The index is answered only once the buffer is known to exist; until then the caller's -1
    // stands.
    SetReal(result, index);
    if (length <= 0) return;
    // Starts reading at first times the stride: from vertex 2 with a stride of 24 that is byte 48.
    // The source size passed is the written part of the vertex buffer, not its capacity.
    IBuffer::CopyMemoryToBuffer(made, buffer->m_pVerts,
                                static_cast<int32_t>(buffer->UsedBytes(format->stride)),
                                static_cast<int32_t>(int64_t{first} * format->stride),
                                static_cast<int32_t>(length), 0, false, false, false);
    // Marks the whole buffer as filled and puts the position back at the start, so a script can
    // read the vertices from the beginning.
    made->m_UsedSize = made->m_Size;
    made->m_Tell = 0;
}
}  // namespace

void F_BUFFER_CreateFromVertexBuffer(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetReal(result, -1);
    int32_t alignment = 0;
    Buffer_Vertex* buffer = CheckedSourceForNewBuffer(args, "buffer_create_from_vertex_buffer", &alignment);
    if (buffer == nullptr) return;
    // The full range needs no CheckRange: the source was found to have at least one vertex, so
    // starting at 0 and taking all of them stays inside.
    MakeBufferOfVertices(result, buffer, ZVGetInt32(args, 1), alignment, 0, buffer->m_NumVerts);
}

void F_BUFFER_CreateFromVertexBufferExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetReal(result, -1);
    const char* name = "buffer_create_from_vertex_buffer_ext";
    int32_t alignment = 0;
    Buffer_Vertex* buffer = CheckedSourceForNewBuffer(args, name, &alignment);
    if (buffer == nullptr) return;
    int32_t first = ZVGetInt32(args, 3);
    int32_t count = ZVGetInt32(args, 4);
    // The count may come back smaller than the script asked for; the new buffer is sized from the
    // shortened one.
    if (!CheckRange(buffer, first, count, name)) return;
    MakeBufferOfVertices(result, buffer, ZVGetInt32(args, 1), alignment, first, count);
}

void F_BUFFER_CopyFromVertexBuffer(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    (void)result;
    const char* name = "buffer_copy_from_vertex_buffer";
    // The arguments are the source, first vertex, vertex count, destination and destination
    // offset. The source is checked in full before the destination is looked up, and the result is
    // left untouched.
    Buffer_Vertex* buffer = GetBufferVertex(ZVGetInt32(args, 0));
    if (buffer == nullptr) {
        ZVError("%s: Illegal Vertex Buffer Index", name);
        return;
    }
    if (buffer->m_Frozen) {
        ZVError("%s: Can't copy from frozen vertex buffer.", name);
        return;
    }
    if (EmptyVertexBuffer(buffer)) {
        ZVError("%s: Can't copy from empty vertex buffer.", name);
        return;
    }
    int32_t first = ZVGetInt32(args, 1);
    int32_t count = ZVGetInt32(args, 2);
    if (!CheckRange(buffer, first, count, name)) return;
    IBuffer* destination = GetIBuffer(ZVGetInt32(args, 3));
    if (destination == nullptr) {
        ZVError("%s: Illegal Destination Buffer Index", name);
        return;
    }
    // The format cannot be null here, because CheckRange has already looked it up.
    uint32_t stride = GetVertexFormat(buffer->m_Format)->stride;
    // The copy writes at the offset the script names, so the destination's own position is saved
    // and restored around it, and later sequential reads and writes carry on where they were.
    int32_t tell = destination->m_Tell;
    // The destination may be enlarged when it is a growing buffer or has no size yet, and a
    // wrapping one is flagged so the copy can treat its end accordingly.
    IBuffer::CopyMemoryToBuffer(
        destination, buffer->m_pVerts, static_cast<int32_t>(buffer->UsedBytes(stride)),
        static_cast<int32_t>(int64_t{first} * stride), static_cast<int32_t>(int64_t{count} * stride),
        ZVGetInt32(args, 4), destination->m_Type == eBuffer_Format_Grow || destination->m_Size == 0,
        destination->m_Type == eBuffer_Format_Wrap, false);
    destination->m_Tell = tell;
}

// --- Vertex formats ---

namespace {

// A non-null building pointer is the sign that vertex_format_begin has run and vertex_format_end
// has not.
bool CheckFormatStarted(const char* name) {
    if (g_VertexFormats.building != nullptr) return true;
    ZVError("%s(): haven't started a new format.", name);
    return false;
}

// Gives each element its own bit: the first gets 1, the second 2, the third 4. Once the bit has
// been shifted out, nextBit is 0 and no more elements fit. It is also 0 when no format is being
// built, which is why that case is checked first.
void AddNamedElement(const char* name, zvVertexType type, zvVertexUsage usage) {
    if (!CheckFormatStarted(name)) return;
    if (g_VertexFormats.nextBit == 0) {
        ZVError("%s(): Too many elements", name);
        return;
    }
    g_VertexFormats.building->Add(type, usage, g_VertexFormats.nextBit);
    g_VertexFormats.nextBit <<= 1;
}

ZV_VERTEX_BUILTIN(F_VertexFormat_Begin) {
    (void)self, (void)other, (void)args;
    SetReal(result, -1);
    if (argc != 0) {
        ZVError("vertex_format_begin(): Illegal argument count");
        return;
    }
    // There is one construction slot for the whole program, so a second begin is refused and the
    // format in progress is kept.
    if (g_VertexFormats.building != nullptr) {
        ZVError("vertex_format_begin(): Can't start a new format, still creating another one.");
        return;
    }
    g_VertexFormats.building = new VertexFormat();
    g_VertexFormats.nextBit = 1;
}

ZV_VERTEX_BUILTIN(F_VertexFormat_Delete) {
    (void)self, (void)other, (void)argc, (void)result;
    // The result is not set, and an id that names no format raises no error here.
    VertexFormat_Delete(static_cast<int32_t>(ZVGetUint32(args, 0)));
}

ZV_VERTEX_BUILTIN(F_VertexFormat_End) {
    (void)self, (void)other, (void)argc, (void)args;
    if (g_VertexFormats.building == nullptr) {
        ZVError("vertex_format_end(): Can't end format, you haven't started one yet.");
        return;
    }
    // The format built so far is handed over to the format table, so building is cleared
    // afterwards without being deleted. The id comes from the format the table answers, which this
    // code does not assume to be the same object.
    VertexFormat* format = AddVertexFormat(g_VertexFormats.building);
    CreateNativeVertexFormat(format);
    g_VertexFormats.building = nullptr;
    // Back to 0 until the next begin, so the bit and the building pointer are reset together.
    g_VertexFormats.nextBit = 0;
    SetReal(result, format->id);
}

ZV_VERTEX_BUILTIN(F_VertexFormat_Add_Position) {
    (void)self, (void)other, (void)argc, (void)args, (void)result;
    AddNamedElement("vertex_format_add_position", eVT_Float2, eVU_Position);
}

ZV_VERTEX_BUILTIN(F_VertexFormat_Add_Position3D) {
    (void)self, (void)other, (void)argc, (void)args, (void)result;
    // Shares its usage with the two-float position; only the type differs, which is what lets the
    // checking writers tell the two apart.
    AddNamedElement("vertex_format_add_position_3d", eVT_Float3, eVU_Position);
}

ZV_VERTEX_BUILTIN(F_VertexFormat_Add_Colour) {
    (void)self, (void)other, (void)argc, (void)args, (void)result;
    AddNamedElement("vertex_format_add_colour", eVT_Colour, eVU_Colour);
}

ZV_VERTEX_BUILTIN(F_VertexFormat_Add_Normal) {
    (void)self, (void)other, (void)argc, (void)args, (void)result;
    AddNamedElement("vertex_format_add_normal", eVT_Float3, eVU_Normal);
}

ZV_VERTEX_BUILTIN(F_VertexFormat_Add_TextCoord) {
    (void)self, (void)other, (void)argc, (void)args, (void)result;
    AddNamedElement("vertex_format_add_textcoord", eVT_Float2, eVU_TexCoord);
}

ZV_VERTEX_BUILTIN(F_VertexFormat_Add_Custom) {
    (void)self, (void)other, (void)argc, (void)result;
    // Both numbers come straight from the script, so they are range-checked before being cast to
    // their enums. The type test relies on the types running in a row from one float to four
    // bytes.
    int32_t type = ZVGetInt32(args, 0);
    int32_t usage = ZVGetInt32(args, 1);
    if (type < eVT_Float1 || type > eVT_UByte4) {
        ZVError("vertex_format_add_custom(): illegal types");
        return;
    }
    if (usage < eVU_Position || usage > kMaxVertexUsage) {
        ZVError("vertex_format_add_custom(): illegal usage");
        return;
    }
    // Like its siblings, it needs a format under construction.
    if (!CheckFormatStarted("vertex_format_add_custom")) return;
    // Usages 5 and 6 pass the range check but are stored as texture coordinates, so a writer
    // looking for that usage finds them.
    if (usage == 5 || usage == 6) usage = eVU_TexCoord;
    g_VertexFormats.building->Add(static_cast<zvVertexType>(type), static_cast<zvVertexUsage>(usage),
                                  g_VertexFormats.nextBit);
    g_VertexFormats.nextBit <<= 1;
}

}  // namespace

// Both spellings of colour and of texcoord lead to the same function, so the two names of a pair
// behave alike.
void InitVertexFormats() {
    Function_Add("vertex_format_begin", F_VertexFormat_Begin, 0, false);
    Function_Add("vertex_format_delete", F_VertexFormat_Delete, 1, false);
    Function_Add("vertex_format_end", F_VertexFormat_End, 0, false);
    Function_Add("vertex_format_add_position", F_VertexFormat_Add_Position, 0, false);
    Function_Add("vertex_format_add_position_3d", F_VertexFormat_Add_Position3D, 0, false);
    Function_Add("vertex_format_add_colour", F_VertexFormat_Add_Colour, 0, false);
    Function_Add("vertex_format_add_color", F_VertexFormat_Add_Colour, 0, false);
    Function_Add("vertex_format_add_normal", F_VertexFormat_Add_Normal, 0, false);
    Function_Add("vertex_format_add_textcoord", F_VertexFormat_Add_TextCoord, 0, false);
    Function_Add("vertex_format_add_texcoord", F_VertexFormat_Add_TextCoord, 0, false);
    Function_Add("vertex_format_add_custom", F_VertexFormat_Add_Custom, 2, false);
}

// --- Registration ---

namespace {
// The builtins whose checking and unchecked forms vql_release_mode switches between.
struct SwitchedBuiltin {
    // Must equal the registered name exactly, since both the lookup and the replacement go by it.
    const char* name;
    TRoutine checking;
    TRoutine unchecked;
};
// Aliases need a row of their own, as vertex_color has: without one, that spelling would keep its
// checking form when the others are switched.
const SwitchedBuiltin kSwitched[] = {
    {"vertex_position", F_Vertex_Position, F_Vertex_Position_Release},
    {"vertex_position_3d", F_Vertex_Position3D, F_Vertex_Position3D_Release},
    {"vertex_colour", F_Vertex_Colour, F_Vertex_Colour_Release},
    {"vertex_color", F_Vertex_Colour, F_Vertex_Colour_Release},
    {"vertex_argb", F_Vertex_Argb, F_Vertex_Argb_Release},
    {"vertex_texcoord", F_Vertex_TexCoord, F_Vertex_TexCoord_Release},
    {"vertex_normal", F_Vertex_Normal, F_Vertex_Normal_Release},
    {"vertex_float1", F_Vertex_Float1, F_Vertex_Float1_Release},
    {"vertex_float2", F_Vertex_Float2, F_Vertex_Float2_Release},
    {"vertex_float3", F_Vertex_Float3, F_Vertex_Float3_Release},
    {"vertex_float4", F_Vertex_Float4, F_Vertex_Float4_Release},
    {"vertex_ubyte4", F_Vertex_UByte4, F_Vertex_UByte4_Release},
    {"vertex_submit", F_Vertex_Submit, F_Vertex_Submit_Release},
    {"vertex_freeze", F_Vertex_Freeze, F_Vertex_Freeze_Release},
};

// Null means the name has no row, so any name passed by the registration below must also be in the
// table.
TRoutine CheckingFormOf(const char* name) {
    for (const SwitchedBuiltin& row : kSwitched) {
        if (strcmp(row.name, name) == 0) return row.checking;
    }
    return nullptr;
}
}  // namespace

// Registers the checking forms throughout; the unchecked ones come in only through
// Setup_VertexBufferFunctions. The argument counts are taken from the element kinds, so the
// function table and InitVertexWrite cannot disagree.
void InitBufferVertexFunctions() {
    Function_Add("vertex_create_buffer", F_Vertex_Create_Buffer, 0, false);
    Function_Add("vertex_create_buffer_ext", F_Vertex_Create_Buffer_Ext, 1, false);
    Function_Add("vertex_delete_buffer", F_Vertex_Delete_Buffer, 1, false);
    Function_Add("vertex_begin", F_Vertex_Begin, 2, false);
    Function_Add("vertex_end", F_Vertex_End, 1, false);
    Function_Add("vertex_position", CheckingFormOf("vertex_position"), kPosition.argc, false);
    Function_Add("vertex_position_3d", CheckingFormOf("vertex_position_3d"), kPosition3D.argc, false);
    Function_Add("vertex_colour", CheckingFormOf("vertex_colour"), kColour.argc, false);
    Function_Add("vertex_color", CheckingFormOf("vertex_color"), kColour.argc, false);
    Function_Add("vertex_argb", CheckingFormOf("vertex_argb"), kArgb.argc, false);
    Function_Add("vertex_texcoord", CheckingFormOf("vertex_texcoord"), kTexCoord.argc, false);
    Function_Add("vertex_normal", CheckingFormOf("vertex_normal"), kNormal.argc, false);
    // Uses the kind's own name and count, giving vertex_float1 to vertex_float4 with 2 to 5
    // arguments.
    for (const ElementKind& kind : kFloat)
        Function_Add(kind.name, CheckingFormOf(kind.name), kind.argc, false);
    Function_Add("vertex_ubyte4", CheckingFormOf("vertex_ubyte4"), kUByte4.argc, false);
    Function_Add("vertex_submit", F_Vertex_Submit, 3, false);
    Function_Add("vertex_freeze", F_Vertex_Freeze, 1, false);
    Function_Add("vertex_get_number", F_Vertex_Get_Number, 1, false);
    Function_Add("vertex_get_buffer_size", F_Vertex_Get_Buffer_Size, 1, false);
    Function_Add("vertex_create_buffer_from_buffer", F_Vertex_Create_Buffer_From_Buffer, 2, false);
    Function_Add("vertex_create_buffer_from_buffer_ext", F_Vertex_Create_Buffer_From_Buffer_Ext, 4, false);
}

// Swaps entries by name, so the builtins must have been registered before. It can go either way,
// and builtins outside the table, such as vertex_begin and vertex_end, stay as they are.
void Setup_VertexBufferFunctions(bool checking) {
    for (const SwitchedBuiltin& row : kSwitched)
        Function_Replace(row.name, checking ? row.checking : row.unchecked);
}

// --- Fast paths ---

void ZVVQL_vertex_begin(int32_t buffer, int32_t format) {
    // Takes plain integers, so compiled code skips the argument array while keeping the same
    // checks and errors as the builtin.
    VertexBegin(buffer, format);
}

void ZVVQL_vertex_end(int32_t buffer) {
    VertexEnd(buffer);
}

// The table of the copies between vertex and binary buffers, in its place in buffer_builtins.cpp's group.
void RegisterVertexBufferCopyFunctions() {
    // The three forms take source, kind and alignment; the same plus first vertex and count; and
    // source, first, count, destination and offset.
    Function_Add("buffer_create_from_vertex_buffer", F_BUFFER_CreateFromVertexBuffer, 3, false);
    Function_Add("buffer_create_from_vertex_buffer_ext", F_BUFFER_CreateFromVertexBufferExt, 5, false);
    Function_Add("buffer_copy_from_vertex_buffer", F_BUFFER_CopyFromVertexBuffer, 5, false);
}
