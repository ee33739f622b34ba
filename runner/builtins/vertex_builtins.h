// The vertex-format and vertex-buffer builtins, the copies between vertex buffers and binary
// buffers, and the fast paths compiled code calls. The writers come in a checking form (each
// element found by type and usage, every misuse reported) and an unchecked form (elements
// appended in the format's order); vql_release_mode chooses which the builtin table holds.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

// Points the writers, vertex_submit and vertex_freeze at their checking or unchecked forms.
void Setup_VertexBufferFunctions(bool checking);

// The copies from vertex buffers into binary buffers, registered with the buffer builtins.
void F_BUFFER_CreateFromVertexBuffer(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                     RValue* args);
void F_BUFFER_CreateFromVertexBufferExt(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                        RValue* args);
void F_BUFFER_CopyFromVertexBuffer(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc,
                                   RValue* args);

// Fast paths: begin and end check as their builtins do; the writes are the unchecked writes and
// do nothing for an index that names no buffer being built.
void ZVVQL_vertex_begin(int32_t buffer, int32_t format);
void ZVVQL_vertex_end(int32_t buffer);
void ZVVQL_vertex_position(int32_t buffer, float x, float y);
void ZVVQL_vertex_position_3d(int32_t buffer, float x, float y, float z);
void ZVVQL_vertex_colour(int32_t buffer, int32_t colour, float alpha);
void ZVVQL_vertex_argb(int32_t buffer, uint32_t argb);
void ZVVQL_vertex_texcoord(int32_t buffer, float u, float v);
void ZVVQL_vertex_normal(int32_t buffer, float x, float y, float z);
void ZVVQL_vertex_float1(int32_t buffer, float a);
void ZVVQL_vertex_float2(int32_t buffer, float a, float b);
void ZVVQL_vertex_float3(int32_t buffer, float a, float b, float c);
void ZVVQL_vertex_float4(int32_t buffer, float a, float b, float c, float d);
void ZVVQL_vertex_ubyte4(int32_t buffer, int32_t a, int32_t b, int32_t c, int32_t d);
