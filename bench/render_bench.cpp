// The renderer against two references on the headless context (SDL's offscreen driver, Mesa's
// software rasteriser):
// - 10,000 textured quads from one page in one state through the vertex batch and its flush,
//   against SDL2's SDL_RenderGeometry (its OpenGL back end, batching on) drawing the same quads
//   on a context of the same kind. The quads lie outside a small viewport, so the rasteriser has
//   nothing to fill; items are quads. Two rows: the CPU-side submission alone (the goal: at most
//   half of SDL's cost), and the whole draw including the driver's vertex work, which both pay
//   alike for the same 60,000 vertices.
// - Draw calls for 10,000 quads over three pages, grouped by page and interleaved (counters).
// - Decoding a 1024 x 1024 PNG texture page, against stb_image's stbi_load_from_memory; items
//   are pages.
// A table of nanoseconds per item and the engine/reference ratio follows the usual output
// (bench/support/bench_main.h).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/renderer_setup.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/render/image_decode.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/render/vertex_batch.h"
#include "tools/gamedata_writer/image_encoders.h"

namespace {

constexpr int kQuads = 10000;
constexpr int kViewport = 64;
constexpr int kPageSide = 64;
constexpr int kDecodeSide = 1024;

using Bytes = std::vector<uint8_t>;

// The engine's context and device, started once.
struct EngineContext {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::vector<Bytes> files;
    std::vector<int32_t> pages;
    std::vector<ZVTPageEntry> entries;
    bool ready = false;
};

// SDL's renderer on a window of its own.
struct SDLContext {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool ready = false;
};

Bytes PagePixels(int side, uint8_t tint) {
    Bytes rgba(static_cast<size_t>(side) * side * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 13 + tint) & 0xFF);
    return rgba;
}

EngineContext& Engine() {
    static EngineContext engine;
    if (engine.ready) return engine;
    BenchEngineWindow opened = OpenEngineWindow(kViewport);
    engine.window = opened.window;
    engine.context = opened.context;
    if (engine.context == nullptr) return engine;
    for (uint8_t page = 0; page < 3; ++page) {
        Bytes pixels = PagePixels(kPageSide, page);
        engine.files.push_back(gamedata::EncodeRawTexture(pixels.data(), kPageSide, kPageSide, 0));
        const Bytes& file = engine.files.back();
        int32_t id = GR_Texture_Create_From_File(file.data(), static_cast<uint32_t>(file.size()));
        engine.pages.push_back(id);
        engine.entries.push_back(ZVTPageEntry{0, 0, 16, 16, 0, 0, 16, 16, 16, 16, static_cast<int16_t>(id)});
    }
    engine.ready = true;
    return engine;
}

SDLContext& SDLRenderer() {
    static SDLContext sdl;
    if (sdl.ready || sdl.window != nullptr) return sdl;
    BenchSDLRenderer opened = OpenSDLRenderer(kViewport);
    sdl.window = opened.window;
    sdl.renderer = opened.renderer;
    if (sdl.renderer == nullptr) return sdl;
    sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                    kPageSide, kPageSide);
    Bytes pixels = PagePixels(kPageSide, 0);
    SDL_UpdateTexture(sdl.texture, nullptr, pixels.data(), kPageSide * 4);
    sdl.ready = true;
    return sdl;
}

// Quad i lies left of the viewport: every vertex is processed, no pixel is filled.
float QuadX(int i) {
    return -100.0f - static_cast<float>(i % 50) * 20.0f;
}

float QuadY(int i) {
    return static_cast<float>((i / 50) % 4) * 16.0f;
}

// The measured quads: the engine draws each from the page entry; SDL's renderer gets the same
// 16 x 16 quads as geometry.
void DrawEngineQuads(ZVTPageEntry* entry) {
    for (int i = 0; i < kQuads; ++i) GR_Texture_Draw(entry, 0, 0, QuadX(i), QuadY(i), 1, 1, 0, 0xFFFFFF, 1);
}

void SubmitSDLQuads(SDLContext& sdl) {
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    const float u = 16.0f / kPageSide;
    for (int i = 0; i < kQuads; ++i) {
        float x = QuadX(i), y = QuadY(i);
        SDL_Vertex v[4] = {{{x, y}, {255, 255, 255, 255}, {0, 0}},
                           {{x + 16, y}, {255, 255, 255, 255}, {u, 0}},
                           {{x + 16, y + 16}, {255, 255, 255, 255}, {u, u}},
                           {{x, y + 16}, {255, 255, 255, 255}, {0, u}}};
        SDL_RenderGeometry(sdl.renderer, sdl.texture, v, 4, indices, 6);
    }
}

void BM_BatchQuads(benchmark::State& state) {
    EngineContext& engine = Engine();
    if (!engine.ready) {
        BenchCannotRun(state, "no OpenGL context");
        return;
    }
    SDL_GL_MakeCurrent(engine.window, engine.context);
    ZVTPageEntry* entry = &engine.entries[0];
    for (auto _ : state) {
        DrawEngineQuads(entry);
        Graphics::Flush();
        g_GL.Finish();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}

void BM_SDLRenderGeometry(benchmark::State& state) {
    SDLContext& sdl = SDLRenderer();
    if (!sdl.ready) {
        BenchCannotRun(state, "no SDL OpenGL renderer");
        return;
    }
    for (auto _ : state) {
        SubmitSDLQuads(sdl);
        SDL_RenderFlush(sdl.renderer);
        SDL_GL_MakeCurrent(sdl.window, SDL_GL_GetCurrentContext());
        g_GL.Finish();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}

// The submission alone. The engine's draw call is made but not executed (the batch is filled,
// flushed, its texture bound and its states applied; only the driver's vertex work is left
// out); SDL's commands are queued and its flush and the driver's work happen outside the timing.
void NoDraw(GLenum, GLint, GLsizei) {}

void BM_BatchQuadsSubmission(benchmark::State& state) {
    EngineContext& engine = Engine();
    if (!engine.ready) {
        BenchCannotRun(state, "no OpenGL context");
        return;
    }
    SDL_GL_MakeCurrent(engine.window, engine.context);
    decltype(g_GL.DrawArrays) draw = g_GL.DrawArrays;
    g_GL.DrawArrays = NoDraw;
    ZVTPageEntry* entry = &engine.entries[0];
    for (auto _ : state) {
        DrawEngineQuads(entry);
        Graphics::Flush();
    }
    g_GL.DrawArrays = draw;
    state.SetItemsProcessed(state.iterations() * kQuads);
}

void BM_SDLRenderGeometrySubmission(benchmark::State& state) {
    SDLContext& sdl = SDLRenderer();
    if (!sdl.ready) {
        BenchCannotRun(state, "no SDL OpenGL renderer");
        return;
    }
    for (auto _ : state) {
        SubmitSDLQuads(sdl);
        state.PauseTiming();
        SDL_RenderFlush(sdl.renderer);
        g_GL.Finish();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}

// Draw calls for 10,000 quads over three pages: grouped by page (range 0) or interleaved (1).
void BM_DrawCallsOverThreePages(benchmark::State& state) {
    EngineContext& engine = Engine();
    if (!engine.ready) {
        BenchCannotRun(state, "no OpenGL context");
        return;
    }
    SDL_GL_MakeCurrent(engine.window, engine.context);
    bool interleaved = state.range(0) != 0;
    int64_t calls = 0;
    for (auto _ : state) {
        Graphics::Flush();
        int64_t before = g_Batch.numVertexBatches;
        for (int i = 0; i < kQuads; ++i) {
            int page = interleaved ? i % 3 : i * 3 / kQuads;
            GR_Texture_Draw(&engine.entries[page], 0, 0, QuadX(i), QuadY(i), 1, 1, 0, 0xFFFFFF, 1);
        }
        Graphics::Flush();
        calls = g_Batch.numVertexBatches - before;
        g_GL.Finish();
    }
    state.counters["draw_calls"] = static_cast<double>(calls);
    state.SetItemsProcessed(state.iterations() * kQuads);
}

const Bytes& DecodeInput() {
    static const Bytes page = [] {
        Bytes rgba = StructuredPagePixels(kDecodeSide);
        return gamedata::EncodePng(rgba.data(), kDecodeSide, kDecodeSide);
    }();
    return page;
}

void BM_DecodePNGPage(benchmark::State& state) {
    const Bytes& page = DecodeInput();
    for (auto _ : state) {
        int32_t width = 0, height = 0;
        uint8_t* pixels = ReadPNGFile(page.data(), static_cast<int32_t>(page.size()), &width, &height, false);
        benchmark::DoNotOptimize(pixels);
        FreePNGFile();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StbLoadPNGPage(benchmark::State& state) {
    const Bytes& page = DecodeInput();
    for (auto _ : state) {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels =
            stbi_load_from_memory(page.data(), static_cast<int>(page.size()), &width, &height, &channels, 4);
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_BatchQuads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SDLRenderGeometry)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BatchQuadsSubmission)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SDLRenderGeometrySubmission)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawCallsOverThreePages)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodePNGPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbLoadPNGPage)->Unit(benchmark::kMillisecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per item",
        {"SDL", "stb"},
        {{"quad, submitted", "BM_BatchQuadsSubmission", {"BM_SDLRenderGeometrySubmission", ""}},
         {"quad, drawn", "BM_BatchQuads", {"BM_SDLRenderGeometry", ""}},
         {"PNG page", "BM_DecodePNGPage", {"", "BM_StbLoadPNGPage"}}}};
    return table;
}
