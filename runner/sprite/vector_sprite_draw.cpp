// Drawing vector sprites: a timeline frame object by object, masks through the stencil buffer,
// each shape's fills, lines and anti-aliasing fringes as batched triangles; point tests against
// a shape's fill triangles; single shapes drawn by id with a mask list of their own.
#include <cmath>
#include <cstring>
#include <vector>

#include "runner/platform/console.h"
#include "runner/platform/point_in_triangle.h"
#include "runner/render/device_state.h"
#include "runner/render/display_options.h"
#include "runner/render/gl_states.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/shader_resources.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"
#include "runner/sprite/sprite_table.h"
#include "runner/sprite/vector_sprite.h"

namespace {

// Stencil and wrap numbering of the render states.
constexpr uint32_t kStencilEqual = 3, kStencilAlways = 8;
// The operations that count masks in and out: drawing a mask raises the stencil value under it,
// and drawing it again with the decrement puts the value back.
constexpr uint32_t kStencilKeep = 1, kStencilIncrement = 7, kStencilDecrement = 8;
constexpr uint32_t kWrapRepeat = 0, kWrapClamp = 1;
constexpr float kGradientUnit = 1.0f / 32768.0f;  // the gradient square of +-16384 twips onto 0..1
// A tiled draw of more tiles than this (a tiny scale over a large region) draws nothing: each tile
// is a whole frame of the sprite.
constexpr int32_t kMostSWFTiles = 1 << 20;

// Scratch buffers of the current sub-shape: transformed vertices, fringe vertices and the
// texture coordinates of both (process-wide, main thread only).
struct SWFScratch {
    // Filled anew for each sub-shape, and Mesh points straight into these arrays, so a mesh has to
    // be emitted before the next sub-shape is transformed. Collision uses verts as well.
    SWF_Point verts[kSWFMaxVerts];
    SWF_Point aaVerts[kSWFMaxVerts];
    SWF_Point uvs[kSWFMaxVerts];
    SWF_Point aaUvs[kSWFMaxVerts];
};
SWFScratch g_SWFScratch;

// The masks of DrawShape.
struct SWF_ActiveMaskObject {
    // Holds what is needed to draw the same mask a second time. Taking a mask out must cover
    // exactly the pixels it covered going in, so the matrix, colours and shader texture are kept
    // as they were.
    int32_t characterId, depth, clipDepth;
    zvMatrix spriteMatrix, unit;
    uint32_t packedColour;
    int32_t colourMul[4];
    uint32_t colour;
    int32_t fringeMul[4], objectMul[4], objectAdd[4];
    bool useShaderTexture;
    Texture* shaderTexture;
    float shaderU, shaderV;
};
// Lives on between DrawShape calls. The old states are filled in by the call with id -1 and put
// back by the call with -2; the colour and depth write values are also used each time drawing
// returns from a mask to normal shapes.
struct ActiveMaskList {
    SWF_ActiveMaskObject records[kMaxActiveMaskObjects];
    int32_t count = 0;
    uint32_t oldStencilRef = 0, oldStencilEnable = 0, oldStencilFunc = 0, oldStencilPass = 0;
    uint32_t oldColourWriteEnable = 0xF, oldZWriteEnable = 0;
};
ActiveMaskList g_ActiveMasks;

void SetState(eRenderState state, uint32_t value) {
    g_States.SetRenderState(state, value);
}

// The states a timeline draw changes, saved and put back.
class SavedSWFStates {
public:
    // Reads the states at construction and writes them back in the destructor, so a draw needs no
    // restoring code at its exits.
    SavedSWFStates() {
        m_wrapU = g_States.GetSamplerState(0, eSS_AddressU);
        m_wrapV = g_States.GetSamplerState(0, eSS_AddressV);
        for (int i = 0; i < 6; ++i) m_values[i] = g_States.GetRenderState(kStates[i]);
    }
    ~SavedSWFStates() {
        g_States.SetSamplerState(0, eSS_AddressU, m_wrapU);
        g_States.SetSamplerState(0, eSS_AddressV, m_wrapV);
        for (int i = 0; i < 6; ++i) SetState(kStates[i], m_values[i]);
    }
    // A copy would write the states back a second time, later than intended.
    SavedSWFStates(const SavedSWFStates&) = delete;
    SavedSWFStates& operator=(const SavedSWFStates&) = delete;
    // Indices 4 and 5 are tied to the order of kStates, where colour write and depth write come
    // last.
    uint32_t ColourWrite() const { return m_values[4]; }
    uint32_t ZWrite() const { return m_values[5]; }

private:
    static constexpr eRenderState kStates[6] = {eRS_StencilRef,  eRS_StencilEnable,    eRS_StencilFunc,
                                                eRS_StencilPass, eRS_ColorWriteEnable, eRS_ZWriteEnable};
    uint32_t m_wrapU, m_wrapV;
    uint32_t m_values[6];
};

// Stencil set-ups of masks: drawing one in (or out) touches only the stencil buffer.
void BeginMaskPass(uint32_t operation) {
    // The test passes everywhere, so a mask counts up even where no earlier mask lies. Colour and
    // depth writes go off so that the shape itself stays invisible.
    SetState(eRS_StencilEnable, 1);
    SetState(eRS_StencilFunc, kStencilAlways);
    SetState(eRS_StencilPass, operation);
    SetState(eRS_ColorWriteEnable, 0);
    SetState(eRS_ZWriteEnable, 0);
}
void DrawInsideMasks(int32_t depth, uint32_t colourWrite, uint32_t zWrite) {
    // With one count per mask, a pixel inside all of them holds exactly their number, so drawing
    // passes where the stencil equals depth. This relies on the buffer holding 0 before the first
    // mask. The stencil test is not switched on here; BeginMaskPass has done that.
    SetState(eRS_StencilRef, static_cast<uint32_t>(depth));
    SetState(eRS_StencilFunc, kStencilEqual);
    SetState(eRS_StencilPass, kStencilKeep);
    SetState(eRS_ColorWriteEnable, colourWrite);
    SetState(eRS_ZWriteEnable, zWrite);
}

// a, then b.
zvMatrix Then(const zvMatrix& a, const zvMatrix& b) {
    zvMatrix m;
    zvMatrix::Multiply(m, a, b);
    return m;
}
SWF_Point Apply(const zvMatrix& m, float x, float y) {
    // Points are row vectors: elements 12 and 13 hold the translation, matching the layout
    // SWF_MatrixFromWords builds.
    return {x * m.m[0] + y * m.m[4] + m.m[12], x * m.m[1] + y * m.m[5] + m.m[13]};
}

zvMatrix UnitMatrix() {
    // For example -16384 goes to -0.5 and then 0, and 16384 goes to 0.5 and then 1.
    return Then(zvMatrix::Scaling(kGradientUnit, kGradientUnit), zvMatrix::Translation(0.5f, 0.5f));
}

// Scale and rotation about the twip origin, then the position (the origin applies nowhere).
zvMatrix PlacementMatrix(float x, float y, float xscale, float yscale, float angle) {
    zvMatrix rotation;
    zvMatrix::SetZRotation(rotation, angle);
    // The scale also turns twips into pixels, so x and y are given in pixels and applied last,
    // untouched by scale or angle. DrawShape and Collision share this matrix, so a point test
    // matches the shape as it is drawn.
    return Then(Then(zvMatrix::Scaling(xscale * g_SWF_twipscale, yscale * g_SWF_twipscale), rotation),
                zvMatrix::Translation(x, y));
}

int32_t Clamp255(int64_t v) {
    return v < 0 ? 0 : (v > 255 ? 255 : static_cast<int32_t>(v));
}
uint32_t Pack(const int32_t c[4]) {
    // Every component must already be within 0..255; a larger one would run into its neighbour's
    // bits. The first goes into the lowest byte.
    return static_cast<uint32_t>(c[0]) | static_cast<uint32_t>(c[1]) << 8 |
           static_cast<uint32_t>(c[2]) << 16 | static_cast<uint32_t>(c[3]) << 24;
}
// A stored colour through the draw's multiply, the object's multiply and its add.
uint32_t SolidColour(uint32_t colour, const int32_t* mul, const int32_t* objectMul, const int32_t* add) {
    int32_t out[4];
    for (int k = 0; k < 4; ++k) {
        // Works a byte at a time from the lowest. The multipliers are 256ths, so 256 leaves a
        // channel as it is and 255 darkens slightly: 255 * 255 >> 8 = 254, and a second 255 gives
        // 253. The add comes last, and the sum is clamped before packing.
        int64_t c = (colour >> (8 * k)) & 0xFF;
        int64_t scaled = static_cast<int64_t>(static_cast<uint64_t>(c * mul[k]) >> 8);
        out[k] = Clamp255(((scaled * objectMul[k]) >> 8) + add[k]);
    }
    return Pack(out);
}
// The vertex colour of textured fills.
uint32_t TexturedColour(const int32_t* mul, const int32_t* objectMul, const int32_t* add) {
    int32_t out[4];
    // Same arithmetic without a stored colour, as the texture supplies that; the result multiplies
    // the texel when it is drawn.
    for (int k = 0; k < 4; ++k) out[k] = Clamp255(((int64_t{mul[k]} * objectMul[k]) >> 8) + add[k]);
    return Pack(out);
}

void DrawColour(uint32_t colour, float alpha, int32_t mul[4], int32_t fringe[4]) {
    float a = alpha * 255.0f;
    // Written as a negated test so that a NaN alpha gives 0. Otherwise the value is truncated: 0.5
    // gives 127.
    int32_t alphaByte = !(a > 0.0f) ? 0 : (a >= 255.0f ? 255 : static_cast<int32_t>(a));
    mul[0] = fringe[0] = static_cast<int32_t>(colour & 0xFF);
    mul[1] = fringe[1] = static_cast<int32_t>((colour >> 8) & 0xFF);
    mul[2] = fringe[2] = static_cast<int32_t>((colour >> 16) & 0xFF);
    mul[3] = alphaByte;
    // A fringe has the same colour as the shape but no alpha. Its outer vertices are therefore
    // transparent, and the blend across the fringe is what softens the edge.
    fringe[3] = 0;
}

// One mesh of a sub-shape ready to submit: positions, colours and where texture coordinates come
// from (per vertex, or one texel for all).
struct Mesh {
    // Both point into the scratch buffers and are not owned. The fringe positions are read only
    // when edges are passed to Emit.
    const SWF_Point* verts;
    const SWF_Point* aaVerts;
    const SWF_Point* uvs = nullptr;  // null: (u, v) for every vertex
    const SWF_Point* aaUvs = nullptr;
    float u = 0.0f, v = 0.0f;
    uint32_t colour = 0, fringeColour = 0;
    Texture* texture = nullptr;
    bool textured = false;
};

template <typename V>
inline void Put(V* out, const SWF_Point& p, uint32_t colour, float z, const SWF_Point* uv) {
    out->x = p.x;
    out->y = p.y;
    out->z = z;
    out->colour = colour;
    // Vertex16 has no texture coordinates, so this branch has to be dropped at compile time and
    // not merely skipped.
    if constexpr (sizeof(V) == sizeof(Vertex24)) {
        out->u = uv->x;
        out->v = uv->y;
    }
}

template <typename V>
int32_t EmitMesh(const Mesh& mesh, const std::vector<uint16_t>* edges, const std::vector<uint16_t>& tris) {
    constexpr int32_t kFormat = static_cast<int32_t>(sizeof(V));
    int32_t capacity = Graphics::GetMaxDynamicVertexCount();
    float z = g_Transform3D.depth;
    SWF_Point constantUv{mesh.u, mesh.v};
    // Gives either the vertex's own coordinate or one shared pair, so that solid colours can go
    // through a textured vertex format with a single texel.
    auto uvOf = [&](const SWF_Point* uvs, uint16_t i) { return uvs != nullptr ? &uvs[i] : &constantUv; };
    Texture* texture = mesh.texture;
    int32_t triangles = 0;
    if (edges != nullptr) {
        // Two indices name one edge. Each edge becomes a quad between the shape and the pushed-out
        // fringe: two triangles, six vertices.
        size_t count = edges->size() / 2;
        const uint16_t* e = edges->data();
        // A request may not exceed the dynamic vertex buffer, so long lists are split. With room
        // for 1000 vertices a call takes 166 edges, and the last call takes whatever is left.
        auto perCall = static_cast<size_t>(capacity / 6);
        for (size_t start = 0; start < count; start += perCall) {
            size_t n = std::min(perCall, count - start);
            auto* out = static_cast<V*>(
                Graphics::AllocVerts(ePrimType_TriangleList, texture, kFormat, static_cast<int32_t>(n * 6)));
            // When no vertices can be had the rest of the mesh is dropped, and the count covers
            // what was already submitted.
            if (out == nullptr) return triangles;
            for (size_t k = start; k < start + n; ++k) {
                uint16_t i0 = e[2 * k], i1 = e[2 * k + 1];
                // The first triangle has both inner points and the first outer one; the second has
                // the first outer, the second inner and the second outer. Inner points carry the
                // full colour and outer ones the fringe colour, so the alpha falls off across the
                // quad.
                Put(out++, mesh.verts[i0], mesh.colour, z, uvOf(mesh.uvs, i0));
                Put(out++, mesh.verts[i1], mesh.colour, z, uvOf(mesh.uvs, i1));
                Put(out++, mesh.aaVerts[i0], mesh.fringeColour, z, uvOf(mesh.aaUvs, i0));
                Put(out++, mesh.aaVerts[i0], mesh.fringeColour, z, uvOf(mesh.aaUvs, i0));
                Put(out++, mesh.verts[i1], mesh.colour, z, uvOf(mesh.uvs, i1));
                Put(out++, mesh.aaVerts[i1], mesh.fringeColour, z, uvOf(mesh.aaUvs, i1));
            }
            triangles += static_cast<int32_t>(n * 2);
        }
    }
    // Three indices make a triangle; one or two left over at the end of the list are ignored.
    size_t count = tris.size() / 3;
    const uint16_t* t = tris.data();
    auto perCall = static_cast<size_t>(capacity / 3);
    for (size_t start = 0; start < count; start += perCall) {
        size_t n = std::min(perCall, count - start);
        auto* out = static_cast<V*>(
            Graphics::AllocVerts(ePrimType_TriangleList, texture, kFormat, static_cast<int32_t>(n * 3)));
        if (out == nullptr) return triangles;
        for (const uint16_t* i = t + start * 3; i != t + (start + n) * 3; ++i)
            Put(out++, mesh.verts[*i], mesh.colour, z, uvOf(mesh.uvs, *i));
        triangles += static_cast<int32_t>(n);
    }
    return triangles;
}

int32_t Emit(const Mesh& mesh, const std::vector<uint16_t>* edges, const std::vector<uint16_t>& tris) {
    // The vertex size doubles as the format passed to AllocVerts, so the choice of struct also
    // selects the format.
    return mesh.textured ? EmitMesh<Vertex24>(mesh, edges, tris) : EmitMesh<Vertex16>(mesh, edges, tris);
}

// Vertices through the object-to-screen matrix; fringe vertices pushed out by their vectors.
void TransformVerts(const std::vector<SWF_Point>& in, size_t count, const zvMatrix& w, SWF_Point* out) {
    // The caller keeps count within kSWFMaxVerts, the size of the scratch buffers written here.
    // The two rows are the same as in Apply.
    const float a = w.m[0], b = w.m[4], c = w.m[1], d = w.m[5], tx = w.m[12], ty = w.m[13];
    for (size_t i = 0; i < count; ++i)
        out[i] = {in[i].x * a + in[i].y * b + tx, in[i].x * c + in[i].y * d + ty};
}
void TransformFringe(const std::vector<SWF_Point>& vectors, size_t count, const zvMatrix& w, float s,
                     const SWF_Point* verts, SWF_Point* out) {
    for (size_t i = 0; i < count; ++i) {
        // The vectors are directions, so they go through the scale and rotation but not the
        // translation, and are added to points already on screen. TransformVerts must therefore
        // have filled verts for the same count first. s gives the vectors their length in object
        // units.
        float vx = vectors[i].x * s, vy = vectors[i].y * s;
        out[i] = {verts[i].x + vx * w.m[0] + vy * w.m[4], verts[i].y + vx * w.m[1] + vy * w.m[5]};
    }
}
void TextureCoords(const std::vector<SWF_Point>& positions, const std::vector<SWF_Point>* vectors,
                   size_t count, float s, const zvMatrix& c, SWF_Point* out) {
    for (size_t i = 0; i < count; ++i) {
        SWF_Point p = positions[i];
        // For a fringe the point is moved in object units by the same vector and scale as its
        // screen position, so the texture runs on smoothly into the fringe. Without vectors the
        // shape's own points are mapped.
        if (vectors != nullptr) p = {p.x + (*vectors)[i].x * s, p.y + (*vectors)[i].y * s};
        out[i] = Apply(c, p.x, p.y);
    }
}

const ZVTPageEntry* EntryAt(const CSprite* sprite, int32_t index) {
    if (sprite->m_frames == nullptr || index < 0 || index >= sprite->m_numFrameEntries) return nullptr;
    return sprite->m_frames[index];
}
RTexture* PageOfEntry(const ZVTPageEntry* entry) {
    if (entry == nullptr) return nullptr;
    RTexture* page = GR_Texture_Get(entry->page);
    // Also null when the texture has no width or height, so callers may divide by the page size
    // once they hold a page.
    return page != nullptr && page->texture != nullptr && page->texture->width > 0 &&
                   page->texture->height > 0
               ? page
               : nullptr;
}

void SetWrap(uint32_t mode) {
    g_States.SetSamplerState(0, eSS_AddressU, mode);
    g_States.SetSamplerState(0, eSS_AddressV, mode);
}

// The sprite's first page entry as the texture a user shader samples.
struct ShaderTexture {
    bool use = false;
    Texture* texture = nullptr;
    float u = 0.0f, v = 0.0f;
};
ShaderTexture ShaderTextureOf(const CSprite* sprite) {
    ShaderTexture result;
    const ZVTPageEntry* entry = EntryAt(sprite, 0);
    RTexture* page = PageOfEntry(entry);
    // Without a usable page the result stays empty and solid colours are drawn untextured even if
    // a shader is active.
    if (page == nullptr) return result;
    result.use = g_ShaderResources.active != nullptr;
    result.texture = page->texture;
    // The top left texel of the entry on its page, as a fraction of the page size.
    result.u = static_cast<float>(entry->sourceX) / static_cast<float>(page->texture->width);
    result.v = static_cast<float>(entry->sourceY) / static_cast<float>(page->texture->height);
    return result;
}

// The size of one screen pixel in object units, times the anti-aliasing level.
float AntiAliasScale(const zvMatrix& w) {
    zvMatrix world, view, projection;
    Graphics::GetMatrix(eMatrix_World, world.m);
    Graphics::GetMatrix(eMatrix_View, view.m);
    Graphics::GetMatrix(eMatrix_Projection, projection.m);
    // The complete path from object units to clip space, in the order the matrices apply.
    zvMatrix f = Then(Then(Then(w, world), view), projection);
    auto project = [&](float x, float y) {
        float z = g_Transform3D.depth;
        float px = x * f.m[0] + y * f.m[4] + z * f.m[8] + f.m[12];
        float py = x * f.m[1] + y * f.m[5] + z * f.m[9] + f.m[13];
        float pw = x * f.m[3] + y * f.m[7] + z * f.m[11] + f.m[15];
        // The perspective divide; an orthographic projection has a w of 1 and is not changed by
        // it.
        if (pw != 0.0f) {
            px /= pw;
            py /= pw;
        }
        return SWF_Point{px * static_cast<float>(g_DeviceState.viewPortW),
                         py * static_cast<float>(g_DeviceState.viewPortH)};
    };
    // Projecting the origin and one unit along each axis shows how far a unit moves on screen;
    // subtracting the origin removes the translation.
    SWF_Point o = project(0, 0), ax = project(1, 0), ay = project(0, 1);
    float d = std::fmax(std::hypot(ax.x - o.x, ax.y - o.y), std::hypot(ay.x - o.x, ay.y - o.y));
    // Clip space runs from -1 to 1, two units across the viewport, so half the distance is the
    // number of pixels per object unit. If a unit covers 0.05 pixels the result is 20 units, one
    // pixel. The longer axis is used, so the fringe is no wider than that on either axis. A
    // degenerate matrix falls back to 1.
    float half = d * 0.5f;
    return (half > 0.0f ? 1.0f / half : 1.0f) * g_DisplayOptions.aaExtraScale;
}

}  // namespace

int32_t SWF_ActiveMaskCount() {
    return g_ActiveMasks.count;
}

int32_t CSprite::DrawDictionaryItem(const SWF_DictionaryItem* item, const zvMatrix& w, float aaScale,
                                    bool antiAlias, bool useShaderTexture, const zvMatrix& unit,
                                    const int32_t* colourMul, const int32_t* fringeMul,
                                    const int32_t* objectMul, const int32_t* objectAdd,
                                    const int32_t* objectFringeAdd, Texture* shaderTexture, float shaderU,
                                    float shaderV) const {
    // Bitmaps and empty items in the dictionary are not drawn by themselves; a bitmap shows
    // through the fill that names it.
    if (item == nullptr || item->type != SWF_ITEM_SHAPE) return 0;
    const auto* shape = static_cast<const SWF_ShapeData*>(item);
    int32_t triangles = 0;
    for (const SWF_StyleGroup& group : shape->styleGroups) {
        for (const SWF_SubShape& sub : group.subShapes) {
            bool fringe = antiAlias;
            if (sub.fillStyle >= 0 && !sub.fillTris.empty()) {
                if (sub.fillVerts.size() > static_cast<size_t>(kSWFMaxVerts)) {
                    dbg_csol->Output("SWF subshape has too many verts!!\n");
                    // Skips the sub-shape's lines as well as its fill, since both follow in the
                    // same pass of the loop.
                    continue;
                }
                size_t verts = sub.fillVerts.size();
                TransformVerts(sub.fillVerts, verts, w, g_SWFScratch.verts);
                bool fillFringe = fringe && !sub.fillAAVectors.empty();
                size_t fringeCount = 0;
                if (fillFringe) {
                    if (sub.fillAAVectors.size() > static_cast<size_t>(kSWFMaxVerts)) {
                        dbg_csol->Output("SWF subshape has too many aa verts!!\n");
                        continue;
                    }
                    // Each vector belongs to the vertex with the same index, so vectors without a
                    // vertex have nothing to push out.
                    fringeCount = std::min(sub.fillAAVectors.size(), verts);
                    TransformFringe(sub.fillAAVectors, fringeCount, w, aaScale, g_SWFScratch.verts,
                                    g_SWFScratch.aaVerts);
                }
                // Null both for an index past the group's styles and for a style type that was not
                // recognised while reading; either way the fill is not drawn.
                const SWF_FillStyleData* style = static_cast<size_t>(sub.fillStyle) < group.fillStyles.size()
                                                     ? group.fillStyles[static_cast<size_t>(sub.fillStyle)]
                                                     : nullptr;
                Mesh mesh{g_SWFScratch.verts, g_SWFScratch.aaVerts};
                bool draw = style != nullptr;
                bool skipGroup = false;
                if (style != nullptr && style->fillType == SWF_FILL_SOLID) {
                    uint32_t c = static_cast<const SWF_SolidFillStyleData*>(style)->colour;
                    // The fringe differs from the fill by its multiply and add, both with zero
                    // alpha when they come from DrawSWF or DrawShape.
                    mesh.colour = SolidColour(c, colourMul, objectMul, objectAdd);
                    mesh.fringeColour = SolidColour(c, fringeMul, objectMul, objectFringeAdd);
                    mesh.textured = useShaderTexture;
                    // With a user shader active, solid fills sample one texel of the sprite's own
                    // page so that the shader has the sprite's texture to read. Otherwise they go
                    // out untextured, with the white texture.
                    mesh.texture = useShaderTexture ? shaderTexture : g_DeviceState.solidWhiteTexturePtr;
                    mesh.u = shaderU;
                    mesh.v = shaderV;
                } else if (style != nullptr &&
                           (style->fillType == SWF_FILL_GRADIENT || style->fillType == SWF_FILL_BITMAP)) {
                    zvMatrix c;
                    uint32_t wrap = kWrapClamp;
                    if (style->fillType == SWF_FILL_GRADIENT) {
                        const auto* gradient = static_cast<const SWF_GradientFillStyleData*>(style);
                        if (gradient->tpe >= 0) {
                            const ZVTPageEntry* entry = EntryAt(this, gradient->tpe);
                            RTexture* page = PageOfEntry(entry);
                            if (page == nullptr) {
                                // A missing page gives up on the remaining sub-shapes of this
                                // style group; the next group is still drawn.
                                skipGroup = true;
                            } else {
                                auto pw = static_cast<float>(page->texture->width);
                                auto ph = static_cast<float>(page->texture->height);
                                // Maps 0..1 onto the entry's area of the page without going past
                                // its last texel. An entry 64 wide at x 128 on a page of 1024 runs
                                // from 128 / 1024 to 191 / 1024.
                                zvMatrix e =
                                    Then(zvMatrix::Scaling((entry->sourceWidth - 1) / pw,
                                                           (entry->sourceHeight - 1) / ph),
                                         zvMatrix::Translation(entry->sourceX / pw, entry->sourceY / ph));
                                mesh.texture = page->texture;
                                c = Then(Then(gradient->matrix, unit), e);
                            }
                        } else {
                            mesh.texture = gradient->texture;
                            c = Then(gradient->matrix, unit);
                        }
                    } else {
                        const auto* fill = static_cast<const SWF_BitmapFillStyleData*>(style);
                        const SWF_DictionaryItem* found =
                            fill->bitmapIndex >= 0 && fill->bitmapIndex < m_numVectorItems
                                ? m_vectorItems[fill->bitmapIndex]
                                : nullptr;
                        const auto* bitmap = found != nullptr && found->type == SWF_ITEM_BITMAP
                                                 ? static_cast<const SWF_Bitmap*>(found)
                                                 : nullptr;
                        if (bitmap == nullptr) {
                            draw = false;
                        } else if (bitmap->tpe >= 0) {
                            const ZVTPageEntry* entry = EntryAt(this, bitmap->tpe);
                            RTexture* page = PageOfEntry(entry);
                            if (page == nullptr) {
                                skipGroup = true;
                            } else {
                                // How much the entry was shrunk when it was put on the page. The
                                // fill matrix gives coordinates in pixels of the unshrunk bitmap,
                                // so these are needed to find the stored ones.
                                float sx = entry->untrimmedWidth != 0
                                               ? float(entry->sourceWidth) / float(entry->untrimmedWidth)
                                               : 1.0f;
                                float sy = entry->untrimmedHeight != 0
                                               ? float(entry->sourceHeight) / float(entry->untrimmedHeight)
                                               : 1.0f;
                                // A zero would divide the translation below by zero.
                                if (sx == 0.0f) sx = 1.0f;
                                if (sy == 0.0f) sy = 1.0f;
                                mesh.texture = page->texture;
                                // The offset is divided by the scale because the scaling after it
                                // multiplies it back. With an entry at x 50, stored 100 wide from
                                // 200, on a page of 1000, bitmap pixel 40 gives (40 + 100) * 0.5 /
                                // 1000 = 0.07, which is texel 70.
                                c = Then(Then(fill->matrix, zvMatrix::Translation(entry->sourceX / sx,
                                                                                  entry->sourceY / sy)),
                                         zvMatrix::Scaling(sx / float(page->texture->width),
                                                           sy / float(page->texture->height)));
                            }
                        } else if (bitmap->texture != nullptr && bitmap->texture->width > 0 &&
                                   bitmap->texture->height > 0) {
                            mesh.texture = bitmap->texture;
                            // A bitmap with its own texture needs just the division by its size,
                            // from pixels to 0..1.
                            c = Then(fill->matrix, zvMatrix::Scaling(1.0f / float(bitmap->texture->width),
                                                                     1.0f / float(bitmap->texture->height)));
                        } else {
                            draw = false;
                        }
                        // Kinds 0 and 2 repeat the bitmap; every other kind clamps at its edges.
                        // Gradients keep the clamp set above.
                        wrap = (fill->bitmapFillKind & ~2) != 0 ? kWrapClamp : kWrapRepeat;
                    }
                    if (skipGroup) break;
                    if (mesh.texture == nullptr) draw = false;
                    if (draw) {
                        // Left set after the draw: DrawSWF puts the wrap back through
                        // SavedSWFStates and DrawShape does it by hand.
                        SetWrap(wrap);
                        mesh.textured = true;
                        mesh.colour = TexturedColour(colourMul, objectMul, objectAdd);
                        mesh.fringeColour = TexturedColour(objectMul, fringeMul, objectFringeAdd);
                        TextureCoords(sub.fillVerts, nullptr, verts, aaScale, c, g_SWFScratch.uvs);
                        mesh.uvs = g_SWFScratch.uvs;
                        if (fillFringe) {
                            TextureCoords(sub.fillVerts, &sub.fillAAVectors, fringeCount, aaScale, c,
                                          g_SWFScratch.aaUvs);
                            mesh.aaUvs = g_SWFScratch.aaUvs;
                        }
                    }
                } else {
                    draw = false;
                }
                // Without a fringe no edges are passed, and the fringe buffers, which may still
                // hold an earlier sub-shape, are not read.
                if (draw) triangles += Emit(mesh, fillFringe ? &sub.fillAAEdges : nullptr, sub.fillTris);
            }
            if (sub.lineStyle >= 0 && !sub.lineTris.empty() &&
                static_cast<size_t>(sub.lineStyle) < group.lineColours.size()) {
                // The fill has been emitted by now, so its scratch buffers can be used again for
                // the lines.
                size_t verts = std::min(sub.lineVerts.size(), static_cast<size_t>(kSWFMaxVerts));
                TransformVerts(sub.lineVerts, verts, w, g_SWFScratch.verts);
                bool lineFringe = fringe && !sub.lineAAVectors.empty();
                if (lineFringe) {
                    size_t count = std::min(
                        std::min(sub.lineAAVectors.size(), static_cast<size_t>(kSWFMaxVerts)), verts);
                    TransformFringe(sub.lineAAVectors, count, w, aaScale, g_SWFScratch.verts,
                                    g_SWFScratch.aaVerts);
                }
                // Line styles are plain colours, so lines take the same path as solid fills,
                // including the single texel for a user shader.
                uint32_t c = group.lineColours[static_cast<size_t>(sub.lineStyle)];
                Mesh mesh{g_SWFScratch.verts, g_SWFScratch.aaVerts};
                mesh.colour = SolidColour(c, colourMul, objectMul, objectAdd);
                mesh.fringeColour = SolidColour(c, fringeMul, objectMul, objectFringeAdd);
                mesh.textured = useShaderTexture;
                mesh.texture = useShaderTexture ? shaderTexture : g_DeviceState.solidWhiteTexturePtr;
                mesh.u = shaderU;
                mesh.v = shaderV;
                triangles += Emit(mesh, lineFringe ? &sub.lineAAEdges : nullptr, sub.lineTris);
            }
        }
    }
    return triangles;
}

int32_t CSprite::DrawSWFObject(const SWF_TimelineObject* object, const zvMatrix& spriteMatrix,
                               const zvMatrix& unit, const int32_t* colourMul, const int32_t* fringeMul,
                               bool antiAlias) const {
    // The object's own placement in the frame comes first, then the sprite's placement on screen.
    zvMatrix w = Then(object->matrix, spriteMatrix);
    float scale = antiAlias ? AntiAliasScale(w) : 1.0f;
    ShaderTexture shader = ShaderTextureOf(this);
    // Character 0 marks an object that draws nothing.
    if (object->characterId == 0) return 0;
    if (object->dictionaryIndex < 0 || object->dictionaryIndex >= m_numVectorItems) return 0;
    DrawDictionaryItem(m_vectorItems[object->dictionaryIndex], w, scale, antiAlias, shader.use, unit,
                       colourMul, fringeMul, object->colourMul, object->colourAdd, object->fringeAdd,
                       shader.texture, shader.u, shader.v);
    return 0;
}

void CSprite::DrawSWF(int32_t frame, float xOrigin, float yOrigin, float x, float y, float xscale,
                      float yscale, float angle, uint32_t colour, float alpha) const {
    if (m_vectorItems == nullptr || m_vectorTimeline == nullptr || m_vectorTimeline->frames.empty()) return;
    SavedSWFStates saved;
    auto frames = static_cast<int32_t>(m_vectorTimeline->frames.size());
    // Any frame number wraps into range; as % keeps the sign, -1 of 10 frames gives -1 and then 9.
    frame %= frames;
    if (frame < 0) frame += frames;
    int32_t mul[4], fringe[4];
    DrawColour(colour, alpha, mul, fringe);
    zvMatrix rotation;
    zvMatrix::SetZRotation(rotation, angle);
    // Shapes are stored in twips, so the origin is turned into twips and taken off first; the
    // scaling then brings both back to pixels. Scale and rotation therefore act about the origin,
    // and the position comes last.
    zvMatrix s =
        Then(Then(Then(zvMatrix::Translation(-xOrigin * g_inv_SWF_twipscale, -yOrigin * g_inv_SWF_twipscale),
                       zvMatrix::Scaling(xscale * g_SWF_twipscale, yscale * g_SWF_twipscale)),
                  rotation),
             zvMatrix::Translation(x, y));
    zvMatrix unit = UnitMatrix();

    // The masks in force: drawn into the stencil buffer, each counting one up where it covers.
    static std::vector<const SWF_TimelineObject*> stack;
    stack.clear();
    const SWF_TimelineFrame& current = m_vectorTimeline->frames[static_cast<size_t>(frame)];
    bool fringes = true;
    auto undo = [&](const SWF_TimelineObject* mask) {
        // Drawn without fringes, as the mask was on its way in, so that the same pixels are
        // counted down.
        BeginMaskPass(kStencilDecrement);
        DrawSWFObject(mask, s, unit, mul, fringe, false);
    };
    for (const SWF_TimelineObject& object : current.objects) {
        for (size_t i = 0; i < stack.size();) {
            // A mask applies up to and including its clip depth: with a clip depth of 5 it still
            // covers an object at depth 5 and is taken out before one at depth 6. Objects are
            // expected in rising depth.
            if (stack[i]->clipDepth < object.depth) {
                undo(stack[i]);
                stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i));
                // The reference has to follow the smaller stack at once, or later objects would be
                // compared with a count no pixel reaches any more.
                DrawInsideMasks(static_cast<int32_t>(stack.size()), saved.ColourWrite(), saved.ZWrite());
                fringes = true;
            } else {
                ++i;
            }
        }
        // A clip depth above 0 makes the object itself a mask: it goes into the stencil buffer and
        // shows no colour.
        bool pushed = object.clipDepth > 0;
        if (pushed) {
            stack.push_back(&object);
            BeginMaskPass(kStencilIncrement);
            // A fringe would add its transparent border to the mask at full strength, because the
            // stencil counts coverage and not alpha.
            fringes = false;
        }
        if (stack.empty()) {
            // With no mask left the test is not needed, and normal drawing does not depend on what
            // the stencil buffer holds.
            SetState(eRS_StencilEnable, 0);
            fringes = true;
        }
        DrawSWFObject(&object, s, unit, mul, fringe, g_DisplayOptions.swfAA && fringes);
        if (pushed) {
            DrawInsideMasks(static_cast<int32_t>(stack.size()), saved.ColourWrite(), saved.ZWrite());
            fringes = true;
        }
    }
    // Masks that reach to the end of the frame are counted out again, so the buffer is left as it
    // was found. The saved states are written back after this, when the function returns.
    for (const SWF_TimelineObject* mask : stack) undo(mask);
    stack.clear();
}

void CSprite::DrawSWFTiled(int32_t frame, float x, float y, float xscale, float yscale, bool htiled,
                           bool vtiled, float regionLeft, float regionTop, float regionWidth,
                           float regionHeight, uint32_t colour, float alpha) const {
    if (xscale == 0.0f || yscale == 0.0f) return;
    float w = std::fabs(xscale) * static_cast<float>(m_width);
    float h = std::fabs(yscale) * static_cast<float>(m_height);
    // The first tile and the count on one axis.
    auto axis = [](bool tiled, float at, float regionStart, float regionSize, float size, float origin,
                   float& first, int32_t& count) {
        if (!tiled) {
            first = at;
            count = 1;
            return;
        }
        // A negative scale makes the origin negative; adding one tile brings it to the matching
        // place in the neighbouring tile.
        float o = origin < 0.0f ? size + origin : origin;
        float start = at - regionStart - o;
        // The double fmod brings a negative offset into 0..size too.
        if (size > 0.0f) start = std::fmod(std::fmod(start, size) + size, size);
        // Starts at or before the region's edge, so a partly visible first tile is drawn. For at =
        // 10, size = 32 and a region from 0, the first tile is at -22.
        first = regionStart + o + (start > 0.0f ? start - size : start);
        double tiles = size > 0.0f ? std::ceil(double(regionSize) / size) : 0.0;
        // One more than the region needs, because the first tile may begin outside it: 100 / 32
        // rounds up to 4, and 5 are drawn. Huge or NaN counts become one more than the limit,
        // which avoids an overflowing cast and makes the test below refuse them.
        count = tiles < kMostSWFTiles ? static_cast<int32_t>(tiles) + 1 : kMostSWFTiles + 1;
    };
    float firstX, firstY;
    int32_t columns, rows;
    axis(htiled, x, regionLeft, regionWidth, w, static_cast<float>(m_xOrigin) * xscale, firstX, columns);
    axis(vtiled, y, regionTop, regionHeight, h, static_cast<float>(m_yOrigin) * yscale, firstY, rows);
    // Multiplied in 64 bits, since two counts just above the limit would overflow 32.
    if (int64_t{columns} * rows > kMostSWFTiles) {
        dbg_csol->Output("Vector sprite %s: %d x %d tiles are too many to draw\n",
                         m_name != nullptr ? m_name : "", columns, rows);
        return;
    }
    auto xo = static_cast<float>(m_xOrigin), yo = static_cast<float>(m_yOrigin);
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            DrawSWF(frame, xo, yo, firstX + static_cast<float>(column) * w,
                    firstY + static_cast<float>(row) * h, xscale, yscale, 0.0f, colour, alpha);
        }
    }
}

bool CSprite::Collision(int32_t characterId, float x, float y, float angle, float xscale, float yscale,
                        float px, float py) const {
    if (m_vectorItems == nullptr) return false;
    const SWF_DictionaryItem* item = nullptr;
    for (int32_t i = 0; i < m_numVectorItems && item == nullptr; ++i) {
        // The first item with the id decides, whatever its type; if it is not a shape the answer
        // is false.
        if (m_vectorItems[i] != nullptr && m_vectorItems[i]->id == characterId) item = m_vectorItems[i];
    }
    if (item == nullptr || item->type != SWF_ITEM_SHAPE) return false;
    zvMatrix m = PlacementMatrix(x, y, xscale, yscale, angle);
    for (const SWF_StyleGroup& group : static_cast<const SWF_ShapeData*>(item)->styleGroups) {
        for (const SWF_SubShape& sub : group.subShapes) {
            // Only fill triangles count, so a point on a line outside the fill does not hit.
            // Whether the fill's style can be drawn makes no difference.
            if (sub.fillStyle < 0 || sub.fillTris.empty()) continue;
            size_t verts = std::min(sub.fillVerts.size(), static_cast<size_t>(kSWFMaxVerts));
            TransformVerts(sub.fillVerts, verts, m, g_SWFScratch.verts);
            for (size_t t = 0; t + 2 < sub.fillTris.size(); t += 3) {
                const SWF_Point& a = g_SWFScratch.verts[sub.fillTris[t]];
                const SWF_Point& b = g_SWFScratch.verts[sub.fillTris[t + 1]];
                const SWF_Point& c = g_SWFScratch.verts[sub.fillTris[t + 2]];
                if (Point_In_Triangle(px, py, a.x, a.y, b.x, b.y, c.x, c.y)) return true;
            }
        }
    }
    return false;
}

void CSprite::DrawShape(int32_t characterId, int32_t depth, int32_t clipDepth, float x, float y, float xscale,
                        float yscale, float angle, uint32_t colour, uint32_t addColour, float alpha) const {
    // Ids -1 and -2 do not draw: -1 records the render states before a series of shapes, and -2
    // ends the series by taking out the masks that remain. The calls in between share
    // g_ActiveMasks.
    if (m_vectorItems == nullptr || m_vectorTimeline == nullptr) return;
    ActiveMaskList& list = g_ActiveMasks;
    auto shapeOf = [&](int32_t id) -> const SWF_DictionaryItem* {
        // Records hold a character id and no sprite, so a mask is looked up again in the sprite of
        // the current call. The same sprite has to draw a mask and take it out.
        for (int32_t i = 0; i < m_numVectorItems; ++i) {
            if (m_vectorItems[i] != nullptr && m_vectorItems[i]->id == id) return m_vectorItems[i];
        }
        return nullptr;
    };
    auto redraw = [&](const SWF_ActiveMaskObject& r) {
        // The scale and the fringe add have no effect here, as anti-aliasing is off.
        DrawDictionaryItem(shapeOf(r.characterId), r.spriteMatrix, 0.0f, false, r.useShaderTexture, r.unit,
                           r.colourMul, r.fringeMul, r.objectMul, r.objectAdd, r.objectAdd, r.shaderTexture,
                           r.shaderU, r.shaderV);
    };
    if (characterId == -1) {
        list.oldStencilRef = g_States.GetRenderState(eRS_StencilRef);
        list.oldStencilEnable = g_States.GetRenderState(eRS_StencilEnable);
        list.oldStencilFunc = g_States.GetRenderState(eRS_StencilFunc);
        list.oldStencilPass = g_States.GetRenderState(eRS_StencilPass);
        list.oldColourWriteEnable = g_States.GetRenderState(eRS_ColorWriteEnable);
        list.oldZWriteEnable = g_States.GetRenderState(eRS_ZWriteEnable);
        return;
    }
    if (characterId == -2) {
        // With no active masks the call returns without writing any state.
        if (list.count == 0) return;
        // The masks have to be counted out while the stencil states are still those of a mask
        // pass; the saved states go back afterwards.
        BeginMaskPass(kStencilDecrement);
        for (int32_t i = 0; i < list.count; ++i) redraw(list.records[i]);
        list.count = 0;
        SetState(eRS_StencilRef, list.oldStencilRef);
        SetState(eRS_StencilEnable, list.oldStencilEnable);
        SetState(eRS_StencilFunc, list.oldStencilFunc);
        SetState(eRS_StencilPass, list.oldStencilPass);
        SetState(eRS_ColorWriteEnable, list.oldColourWriteEnable);
        SetState(eRS_ZWriteEnable, list.oldZWriteEnable);
        return;
    }
    uint32_t wrapU = g_States.GetSamplerState(0, eSS_AddressU),
             wrapV = g_States.GetSamplerState(0, eSS_AddressV);
    int32_t mul[4], fringe[4];
    DrawColour(colour, alpha, mul, fringe);
    int32_t objectMul[4] = {255, 255, 255, 255};
    int32_t objectAdd[4], objectFringeAdd[4];
    DrawColour(addColour, alpha, objectAdd, objectFringeAdd);
    zvMatrix s = PlacementMatrix(x, y, xscale, yscale, angle);
    zvMatrix unit = UnitMatrix();
    ShaderTexture shader = ShaderTextureOf(this);
    for (int32_t i = 0; i < list.count;) {
        // The same rule as in DrawSWF: a mask ends before the first shape deeper than its clip
        // depth. Shapes therefore have to arrive in rising depth.
        if (list.records[i].clipDepth < depth) {
            BeginMaskPass(kStencilDecrement);
            redraw(list.records[i]);
            // Closes the gap and keeps the others in order. The index stays where it is, because
            // the next record has moved into this place.
            memmove(&list.records[i], &list.records[i + 1],
                    sizeof(SWF_ActiveMaskObject) * static_cast<size_t>(list.count - i - 1));
            --list.count;
            DrawInsideMasks(list.count, list.oldColourWriteEnable, list.oldZWriteEnable);
        } else {
            ++i;
        }
    }
    bool mask = clipDepth > 0;
    // Tested after the expired masks have gone, so they do not count towards the limit. Nothing
    // has been added to the list or the stencil buffer yet, so restoring the wrap is enough.
    if (mask && list.count >= kMaxActiveMaskObjects) {
        rel_csol->Output("Vector shape %d: no more than %d masks may be active; the mask is not drawn\n",
                         characterId, kMaxActiveMaskObjects);
        g_States.SetSamplerState(0, eSS_AddressU, wrapU);
        g_States.SetSamplerState(0, eSS_AddressV, wrapV);
        return;
    }
    if (mask) {
        SWF_ActiveMaskObject& r = list.records[list.count++];
        r.characterId = characterId;
        r.depth = depth;
        r.clipDepth = clipDepth;
        r.spriteMatrix = s;
        r.unit = unit;
        r.packedColour = (static_cast<uint32_t>(mul[3]) << 24) | (colour & 0xFFFFFF);
        memcpy(r.colourMul, mul, sizeof(mul));
        r.colour = colour & 0xFFFFFF;
        memcpy(r.fringeMul, fringe, sizeof(fringe));
        memcpy(r.objectMul, objectMul, sizeof(objectMul));
        memcpy(r.objectAdd, objectAdd, sizeof(objectAdd));
        r.useShaderTexture = shader.use;
        r.shaderTexture = shader.texture;
        r.shaderU = shader.u;
        r.shaderV = shader.v;
        BeginMaskPass(kStencilIncrement);
    } else if (list.count == 0) {
        // Without masks the stencil test must not hold back the shape.
        SetState(eRS_StencilEnable, 0);
    }
    // A mask is drawn without a fringe, so that redraw later covers the same pixels.
    bool antiAlias = g_DisplayOptions.swfAA && !mask;
    float scale = antiAlias ? AntiAliasScale(s) : 1.0f;
    DrawDictionaryItem(shapeOf(characterId), s, scale, antiAlias, shader.use, unit, mul, fringe, objectMul,
                       objectAdd, objectFringeAdd, shader.texture, shader.u, shader.v);
    // The stencil test stays on after the return, so what is drawn next is clipped to the masks
    // until they expire or -2 is passed.
    if (mask) DrawInsideMasks(list.count, list.oldColourWriteEnable, list.oldZWriteEnable);
    g_States.SetSamplerState(0, eSS_AddressU, wrapU);
    g_States.SetSamplerState(0, eSS_AddressV, wrapV);
}
