// Vector sprites on the headless context (SDL's offscreen driver, Mesa's software rasteriser):
// - A sprite of 20,000 fill triangles in 50 sub-shapes, each with an anti-aliased fringe along
//   its outline (3,000 fringe edges, 6,000 more triangles), drawn scaled and rotated with
//   CSprite::DrawSWF, against SDL2's SDL_RenderGeometry (its OpenGL back end, batching on) drawing
//   the same 26,000 triangles, already transformed, on a context of the same kind (column "sdl").
//   Both lie outside a small viewport, so the rasteriser has nothing to fill; items are triangles.
// - The same sprite tiled over a 1,920 x 1,080 region with CSprite::DrawSWFTiled, against the
//   same tiles' triangles written straight into the vertex batch, already transformed, one
//   AllocVerts per tile (column "batch"); items are tiles.
// A table of nanoseconds per item and the engine/reference ratio follows the usual output
// (bench/support/bench_main.h).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/renderer_setup.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/render/device_state.h"
#include "runner/render/display_options.h"
#include "runner/render/vertex_batch.h"
#include "runner/sprite/sprite_table.h"
#include "runner/sprite/vector_sprite.h"
#include "tools/gamedata_writer/vector_sprite_block.h"

namespace {

constexpr int kViewport = 64;
constexpr int kSubShapes = 50;
constexpr int kColumns = 20, kRows = 10;  // cells of a sub-shape: two triangles each
constexpr float kCell = 40.0f;            // twips
constexpr int kTriangles = kSubShapes * kColumns * kRows * 2;
constexpr float kTileScale = 2.0f;  // the tiled sprite's scale: tiles of 800 x 200
constexpr float kRegionW = 1920.0f, kRegionH = 1080.0f;

// One sub-shape: a grid of cells with a fringe along its outline.
gamedata::VectorSubShape Grid(float x0, float y0) {
    gamedata::VectorSubShape sub;
    for (int r = 0; r <= kRows; ++r)
        for (int c = 0; c <= kColumns; ++c) sub.fillVerts.push_back({x0 + c * kCell, y0 + r * kCell});
    auto at = [](int c, int r) { return static_cast<uint16_t>(r * (kColumns + 1) + c); };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            sub.fillTris.push_back({at(c, r), at(c + 1, r), at(c + 1, r + 1)});
            sub.fillTris.push_back({at(c, r), at(c + 1, r + 1), at(c, r + 1)});
        }
    }
    for (const auto& v : sub.fillVerts) {
        float dx = v.x == x0 ? -1.0f : (v.x == x0 + kColumns * kCell ? 1.0f : 0.0f);
        float dy = v.y == y0 ? -1.0f : (v.y == y0 + kRows * kCell ? 1.0f : 0.0f);
        sub.fillAAVectors.push_back({dx, dy});
    }
    for (int c = 0; c < kColumns; ++c) {
        sub.fillAAEdges.push_back({at(c, 0), at(c + 1, 0)});
        sub.fillAAEdges.push_back({at(c + 1, kRows), at(c, kRows)});
    }
    for (int r = 0; r < kRows; ++r) {
        sub.fillAAEdges.push_back({at(kColumns, r), at(kColumns, r + 1)});
        sub.fillAAEdges.push_back({at(0, r + 1), at(0, r)});
    }
    return sub;
}

std::vector<uint8_t> BenchBlock() {
    gamedata::VectorBlock block;
    gamedata::VectorItem shape;
    gamedata::VectorStyleGroup group;
    gamedata::VectorFillStyle fill;
    fill.colour = 0xFF3080C0;
    group.fills.push_back(fill);
    for (int i = 0; i < kSubShapes; ++i)
        group.subShapes.push_back(
            Grid(static_cast<float>(i % 10) * kColumns * kCell, static_cast<float>(i / 10) * kRows * kCell));
    shape.groups.push_back(group);
    float w = 10 * kColumns * kCell, h = 5 * kRows * kCell;
    shape.bounds = {0, w, 0, h};
    block.items.push_back(shape);
    block.bounds = {0, w, 0, h};
    gamedata::VectorFrame frame;
    frame.bounds = block.bounds;
    frame.objects.push_back(gamedata::VectorObject{});
    block.frames.push_back(frame);
    return gamedata::EncodeVectorBlock(block);
}

// Fringes on while measuring.
struct ScopedAA {
    bool saved = g_DisplayOptions.swfAA;
    ScopedAA() { g_DisplayOptions.swfAA = true; }
    ~ScopedAA() { g_DisplayOptions.swfAA = saved; }
    ScopedAA(const ScopedAA&) = delete;
    ScopedAA& operator=(const ScopedAA&) = delete;
};

struct Engine {
    BenchEngineWindow window;
    std::unique_ptr<CSprite> sprite;
    bool ready = false;
};

Engine& EngineSprite();

// The engine's sprite with its context current, or null after marking the benchmark skipped.
Engine* ReadyEngine(benchmark::State& state) {
    Engine& engine = EngineSprite();
    if (!engine.ready) {
        BenchCannotRun(state, "no OpenGL context");
        return nullptr;
    }
    SDL_GL_MakeCurrent(engine.window.window, engine.window.context);
    return &engine;
}

Engine& EngineSprite() {
    static Engine engine;
    if (engine.ready) return engine;
    engine.window = OpenEngineWindow(kViewport);
    if (engine.window.context == nullptr) return engine;
    std::vector<uint8_t> block = BenchBlock();
    engine.sprite = std::make_unique<CSprite>();
    if (!engine.sprite->BuildSWFData(block.data(), static_cast<uint32_t>(block.size()), 0, 0)) return engine;
    engine.sprite->m_type = SPRITE_TYPE_VECTOR;
    engine.ready = true;
    return engine;
}

// The sprite's triangles as DrawSWF submits them at one placement (captured from the batch).
std::vector<Vertex16> CapturedTriangles(CSprite& sprite, float x, float y, float scale, float angle) {
    Graphics::ResetVBuffers();
    decltype(g_GL.DrawArrays) draw = g_GL.DrawArrays;
    static std::vector<Vertex16>* sink = nullptr;
    std::vector<Vertex16> out;
    sink = &out;
    g_GL.DrawArrays = [](GLenum, GLint, GLsizei count) {
        const auto* v = reinterpret_cast<const Vertex16*>(g_Batch.srcVerts);
        sink->insert(sink->end(), v, v + count);
    };
    sprite.DrawSWF(0, 0, 0, x, y, scale, scale, angle, 0xFFFFFF, 1.0f);
    Graphics::Flush();
    g_GL.DrawArrays = draw;
    return out;
}

BenchSDLRenderer& SDLRenderer() {
    static BenchSDLRenderer sdl = OpenSDLRenderer(kViewport);
    return sdl;
}

// Outside the viewport, scaled and rotated.
constexpr float kX = -2000.0f, kY = 10.0f, kScale = 1.5f, kAngle = 30.0f;

void BM_DrawVectorSprite(benchmark::State& state) {
    Engine* ready = ReadyEngine(state);
    if (ready == nullptr) return;
    Engine& engine = *ready;
    ScopedAA aa;
    for (auto _ : state) {
        engine.sprite->DrawSWF(0, 0, 0, kX, kY, kScale, kScale, kAngle, 0xFFFFFF, 1.0f);
        Graphics::Flush();
        g_GL.Finish();
    }
    state.SetItemsProcessed(state.iterations() * kTriangles);
}

void BM_SDLRenderGeometryTriangles(benchmark::State& state) {
    Engine& engine = EngineSprite();
    BenchSDLRenderer& sdl = SDLRenderer();
    if (!engine.ready || sdl.renderer == nullptr) {
        BenchCannotRun(state, "no OpenGL context or SDL OpenGL renderer");
        return;
    }
    SDL_GL_MakeCurrent(engine.window.window, engine.window.context);
    std::vector<Vertex16> triangles;
    {
        ScopedAA aa;
        triangles = CapturedTriangles(*engine.sprite, kX, kY, kScale, kAngle);
    }
    std::vector<SDL_Vertex> vertices;
    for (const Vertex16& v : triangles) {
        SDL_Colour c{static_cast<Uint8>(v.colour), static_cast<Uint8>(v.colour >> 8),
                     static_cast<Uint8>(v.colour >> 16), static_cast<Uint8>(v.colour >> 24)};
        vertices.push_back({{v.x, v.y}, c, {0, 0}});
    }
    SDL_GL_MakeCurrent(sdl.window, SDL_GL_GetCurrentContext());
    for (auto _ : state) {
        SDL_RenderGeometry(sdl.renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr,
                           0);
        SDL_RenderFlush(sdl.renderer);
        g_GL.Finish();
    }
    state.SetItemsProcessed(state.iterations() * kTriangles);
}

int Tiles(const CSprite& sprite) {
    float w = kTileScale * static_cast<float>(sprite.m_width),
          h = kTileScale * static_cast<float>(sprite.m_height);
    return (static_cast<int>(std::ceil(kRegionW / w)) + 1) * (static_cast<int>(std::ceil(kRegionH / h)) + 1);
}

void BM_DrawVectorSpriteTiled(benchmark::State& state) {
    Engine* ready = ReadyEngine(state);
    if (ready == nullptr) return;
    Engine& engine = *ready;
    ScopedAA aa;
    for (auto _ : state) {
        engine.sprite->DrawSWFTiled(0, 7, 9, kTileScale, kTileScale, true, true, 0, 0, kRegionW, kRegionH,
                                    0xFFFFFF, 1.0f);
        Graphics::Flush();
        g_GL.Finish();
    }
    state.SetItemsProcessed(state.iterations() * Tiles(*engine.sprite));
}

void BM_BatchTiles(benchmark::State& state) {
    Engine* ready = ReadyEngine(state);
    if (ready == nullptr) return;
    Engine& engine = *ready;
    std::vector<Vertex16> tile;
    {
        ScopedAA aa;
        tile = CapturedTriangles(*engine.sprite, 0, 0, kTileScale, 0);
    }
    int tiles = Tiles(*engine.sprite);
    int perCall = Graphics::GetMaxDynamicVertexCount() / 3 * 3;
    for (auto _ : state) {
        for (int t = 0; t < tiles; ++t) {
            float dx = static_cast<float>(t % 40) * 100.0f, dy = static_cast<float>(t / 40) * 50.0f;
            for (size_t start = 0; start < tile.size(); start += static_cast<size_t>(perCall)) {
                size_t n = std::min(tile.size() - start, static_cast<size_t>(perCall));
                auto* out = static_cast<Vertex16*>(Graphics::AllocVerts(
                    ePrimType_TriangleList, g_DeviceState.solidWhiteTexturePtr, 16, static_cast<int32_t>(n)));
                for (size_t i = 0; i < n; ++i) {
                    out[i] = tile[start + i];
                    out[i].x += dx;
                    out[i].y += dy;
                }
            }
        }
        Graphics::Flush();
        g_GL.Finish();
    }
    state.SetItemsProcessed(state.iterations() * tiles);
}

BENCHMARK(BM_DrawVectorSprite)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SDLRenderGeometryTriangles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawVectorSpriteTiled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchTiles)->Unit(benchmark::kMillisecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per item",
        {"sdl", "batch"},
        {{"triangle, fringes on", "BM_DrawVectorSprite", {"BM_SDLRenderGeometryTriangles", ""}},
         {"tile over 1920 x 1080", "BM_DrawVectorSpriteTiled", {"", "BM_BatchTiles"}}}};
    return table;
}
