// The vertex-format and vertex-buffer builtins, the copies between vertex buffers and binary
// buffers, and the fast paths compiled code calls. The writers come in a checking form (each
// element found by type and usage, every misuse reported) and an unchecked form (elements
// appended in the format's order); vql_release_mode chooses which the builtin table holds.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "runner/core/conversions.h"
#include "runner/core/rvalue.h"
#include "runner/render/vertex_buffers.h"

// Points the writers, vertex_submit and vertex_freeze at their checking or unchecked forms.
void Setup_VertexBufferFunctions(bool checking);

// The copies from vertex buffers into binary buffers, registered with the buffer builtins.
void F_BUFFER_CreateFromVertexBuffer(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                     RValue* args);
void F_BUFFER_CreateFromVertexBufferExt(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                        RValue* args);
void F_BUFFER_CopyFromVertexBuffer(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                   RValue* args);

// The element encodings the writers store.
// A colour (red in the lowest byte) with an alpha of 0 to 1: the bytes red, green, blue, alpha.
inline uint32_t VertexColourWord(uint32_t colour, float alpha) {
    double scaled = static_cast<double>(alpha * 255.0f);
    // The usual alpha takes the short way; the rest (NaN, out of range) the full conversion.
    int32_t a = scaled >= 0.0 && scaled < 256.0 ? static_cast<int32_t>(scaled)
                                                : std::clamp(ZVTruncToInt32(scaled), 0, 255);
    return (colour & 0xFFFFFFu) | (static_cast<uint32_t>(a) << 24);
}
// AARRGGBB as the bytes red, green, blue, alpha.
inline uint32_t VertexArgbWord(uint32_t argb) {
    return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}
inline uint32_t VertexUByte4Word(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    return (a & 0xFFu) | ((b & 0xFFu) << 8) | ((c & 0xFFu) << 16) | ((d & 0xFFu) << 24);
}

// Fast paths: begin and end check as their builtins do; the writes are the unchecked writes and
// do nothing for an index that names no buffer being built. The writes are inline: compiled code
// makes one for every element of every vertex, and each is a look-up and a few moves.
void ZVVQL_vertex_begin(int32_t buffer, int32_t format);
void ZVVQL_vertex_end(int32_t buffer);

namespace vertex_fast {
// Elements of a size known here: the copy is a few moves.
template <uint32_t Bytes>
inline void Write(int32_t index, const void* words) {
    Buffer_Vertex* buffer = GetBufferVertex(index);
    if (buffer == nullptr) return;
    if (uint8_t* place = buffer->PlaceUnchecked(Bytes)) memcpy(place, words, Bytes);
}
template <typename... Floats>
inline void WriteFloats(int32_t buffer, Floats... values) {
    const float words[] = {values...};
    Write<sizeof(words)>(buffer, words);
}
inline void WriteWord(int32_t buffer, uint32_t word) {
    Write<4>(buffer, &word);
}
}  // namespace vertex_fast

inline void ZVVQL_vertex_position(int32_t buffer, float x, float y) {
    vertex_fast::WriteFloats(buffer, x, y);
}
inline void ZVVQL_vertex_position_3d(int32_t buffer, float x, float y, float z) {
    vertex_fast::WriteFloats(buffer, x, y, z);
}
inline void ZVVQL_vertex_colour(int32_t buffer, int32_t colour, float alpha) {
    vertex_fast::WriteWord(buffer, VertexColourWord(static_cast<uint32_t>(colour), alpha));
}
inline void ZVVQL_vertex_argb(int32_t buffer, uint32_t argb) {
    vertex_fast::WriteWord(buffer, VertexArgbWord(argb));
}
inline void ZVVQL_vertex_texcoord(int32_t buffer, float u, float v) {
    vertex_fast::WriteFloats(buffer, u, v);
}
inline void ZVVQL_vertex_normal(int32_t buffer, float x, float y, float z) {
    vertex_fast::WriteFloats(buffer, x, y, z);
}
inline void ZVVQL_vertex_float1(int32_t buffer, float a) {
    vertex_fast::WriteFloats(buffer, a);
}
inline void ZVVQL_vertex_float2(int32_t buffer, float a, float b) {
    vertex_fast::WriteFloats(buffer, a, b);
}
inline void ZVVQL_vertex_float3(int32_t buffer, float a, float b, float c) {
    vertex_fast::WriteFloats(buffer, a, b, c);
}
inline void ZVVQL_vertex_float4(int32_t buffer, float a, float b, float c, float d) {
    vertex_fast::WriteFloats(buffer, a, b, c, d);
}
inline void ZVVQL_vertex_ubyte4(int32_t buffer, int32_t a, int32_t b, int32_t c, int32_t d) {
    vertex_fast::WriteWord(buffer, VertexUByte4Word(static_cast<uint32_t>(a), static_cast<uint32_t>(b),
                                                    static_cast<uint32_t>(c), static_cast<uint32_t>(d)));
}
