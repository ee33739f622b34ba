// Room drawing and text on the headless context (SDL's offscreen driver, Mesa's software
// rasteriser), the CPU side only: glDrawArrays is replaced by a function that does nothing, so
// the driver's vertex work is left out of both sides alike.
// - A room frame (Draw_Room: the application surface, the draw events' shortcut, the layer walk,
//   each instance drawing its sprite through the sprite drawing) of 2,000 instances over 10
//   layers, against the same 2,000 quads (positions, texture coordinates, colour) written
//   straight into the vertex batch and flushed. Items are quads; goal: within 1.5 times the bare
//   batch. The layer walk alone (DrawRoomLayers) is measured too. A second reference does the
//   frame work the room frame must do as well around the same quads (a cleared surface as the
//   target, then the window cleared and the surface drawn on it), so the ratio against it is the
//   engine's own cost of a frame.
// - Warm text: a 64-character line of an outline font (DejaVu Sans at 12 points, every glyph
//   already on the font's cache page) drawn with GR_Text_Draw, against FreeType's own cache
//   (FTC_CMapCache and FTC_SBitCache look-ups of the same glyphs at the same pixel size, each
//   glyph's bitmap copied into an 8-bit line buffer). Items are glyphs; goal: faster.
// A table of nanoseconds per item and the engine/reference ratio follows the usual output
// (bench/support/bench_main.h).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/core/run_globals.h"
#include "runner/draw/font.h"
#include "runner/draw/text_layout.h"
#include "runner/gamedata/game_header.h"
#include "runner/object/instance.h"
#include "runner/object/room.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/sdl/gl_context.h"
#include "runner/platform/sdl/main_window.h"
#include "runner/platform/timing.h"
#include "runner/render/device_start.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/render_targets.h"
#include "runner/render/surface_table.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/render/vertex_batch.h"
#include "runner/render/window_views.h"
#include "runner/run/room_draw.h"
#include "runner/sprite/sprite_table.h"
#include "tests/support/file_areas.h"
#include "tests/support/scene_game.h"

namespace {

constexpr int32_t kInstances = 2000;
constexpr int32_t kLayers = 10;
constexpr int32_t kWidth = 640, kHeight = 480;
constexpr char kSystemFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kFontPoints = 12;
constexpr int32_t kFontPixels = 16;  // 12 points at 96 dots per inch
const char kLine[] = "The quick brown fox jumps over the lazy dog, 0123456789 times!?#";

void NoDraw(GLenum, GLint, GLsizei) {}

// Replaces glDrawArrays for its lifetime.
struct NoDrawScope {
    decltype(g_GL.DrawArrays) saved = g_GL.DrawArrays;
    NoDrawScope() { g_GL.DrawArrays = NoDraw; }
    ~NoDrawScope() { g_GL.DrawArrays = saved; }
};

struct Engine {
    SDL_Window* window = nullptr;
    bool ready = false;
};

Engine& StartEngine() {
    static Engine engine;
    if (engine.ready) return engine;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return engine;
    GL_SetWindowAttributes(true);
    engine.window = SDL_CreateWindow("room", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (engine.window == nullptr) return engine;
    g_pMainWindow = engine.window;
    if (!GL_CreateMainContext() || !GR_D3D_Init(nullptr, kWidth, kHeight, 0)) return engine;
    g_GraphicsView.deviceWidth = kWidth;
    g_GraphicsView.deviceHeight = kHeight;
    g_GameHeader.applicationWidth = kWidth;
    g_GameHeader.applicationHeight = kHeight;
    engine.ready = true;
    return engine;
}

// The crowded room, started once.
struct Crowd {
    scene_game::SceneGame game;
    bool ready = false;
    std::string failure;
};

// Kept to the end of the benchmarks, and ended then (BenchAtEnd): the room's layers live in the
// layer manager's pools, which static destruction may take down first.
Crowd& StartCrowd() {
    static Crowd& crowd = *new Crowd;
    [[maybe_unused]] static const bool ended = (BenchAtEnd([] { delete &crowd; }), true);
    if (crowd.ready || !crowd.failure.empty()) return crowd;
    Timing_UseManualClock(true, 1000000);
    crowd.failure = crowd.game.StartFile(scene_game::WriteCrowdGame(kInstances, kLayers));
    crowd.ready = crowd.failure.empty() && g_RunnerState.runRoom != nullptr;
    return crowd;
}

// The started crowd room, or null with the run skipped and why.
Crowd* ReadyCrowd(benchmark::State& state) {
    if (!StartEngine().ready) {
        BenchCannotRun(state, "no OpenGL context");
        return nullptr;
    }
    Crowd& crowd = StartCrowd();
    if (!crowd.ready) {
        BenchCannotRun(state, ("the room did not start: " + crowd.failure).c_str());
        return nullptr;
    }
    return &crowd;
}

void BM_RoomFrame(benchmark::State& state) {
    if (ReadyCrowd(state) == nullptr) return;
    NoDrawScope noDraw;
    Draw_Room();  // makes the application surface
    for (auto _ : state) {
        Draw_Room();
        Graphics::Flush();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

// The layer walk alone (DrawRoomLayers over the whole room: each layer's depth, scripts and
// elements, each instance drawing its sprite), without the frame's surface upkeep, clears,
// draw events and presentation.
void BM_RoomLayers(benchmark::State& state) {
    if (ReadyCrowd(state) == nullptr) return;
    NoDrawScope noDraw;
    const tagZVRECT_F area{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    for (auto _ : state) DrawRoomLayers(area);
    state.SetItemsProcessed(state.iterations() * kInstances);
}

// What the room's instances draw, taken from the room: each instance's quad (its sprite's first
// frame at its position), written straight into the batch.
struct Quad {
    float x0, y0, x1, y1, u0, v0, u1, v1;
};

// Each instance's quad, read from the room; the page texture they share, or null when an
// instance has no sprite or the quads need more than one page.
Texture* CrowdQuads(std::vector<Quad>& quads) {
    Texture* texture = nullptr;
    for (CInstance* i = g_RunnerState.runRoom->m_Active.m_pFirst; i != nullptr; i = i->m_pNext) {
        CSprite* sprite = Sprite_Data(i->i_spriteindex);
        if (sprite == nullptr || sprite->m_numFrames < 1) return nullptr;
        ZVTPageEntry* entry = sprite->m_frames[0];
        RTexture* page = GR_Texture_Get(entry->page);
        if (page == nullptr || (texture != nullptr && texture != page->texture)) return nullptr;
        texture = page->texture;
        float tu = page->texelScaleX, tv = page->texelScaleY;
        quads.push_back({i->i_x, i->i_y, i->i_x + entry->targetWidth, i->i_y + entry->targetHeight,
                         entry->sourceX * tu, entry->sourceY * tv, (entry->sourceX + entry->sourceWidth) * tu,
                         (entry->sourceY + entry->sourceHeight) * tv});
    }
    return quads.size() == static_cast<size_t>(kInstances) ? texture : nullptr;
}

void PushQuad(Texture* texture, const Quad& q) {
    auto* v = static_cast<Vertex24*>(Graphics::AllocVerts(ePrimType_TriangleList, texture, 24, 6));
    v[0] = {q.x0, q.y0, 0, 0xFFFFFFFF, q.u0, q.v0};
    v[1] = {q.x1, q.y0, 0, 0xFFFFFFFF, q.u1, q.v0};
    v[2] = {q.x0, q.y1, 0, 0xFFFFFFFF, q.u0, q.v1};
    v[3] = v[2];
    v[4] = v[1];
    v[5] = {q.x1, q.y1, 0, 0xFFFFFFFF, q.u1, q.v1};
}

void BM_BareBatchQuads(benchmark::State& state) {
    if (ReadyCrowd(state) == nullptr) return;
    std::vector<Quad> quads;
    Texture* texture = CrowdQuads(quads);
    if (texture == nullptr) {
        BenchCannotRun(state, "the room's instances have no sprites");
        return;
    }
    NoDrawScope noDraw;
    for (auto _ : state) {
        for (const Quad& q : quads) PushQuad(texture, q);
        Graphics::Flush();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

// The frame work a room frame cannot leave out, around the same quads: bind a surface of the
// window's size and clear it (colour, depth and stencil, as the room's colour clear does), push
// the quads, go back to the window, clear it and draw the surface over it as one quad. On
// Mesa's software rasteriser each change of render target after a clear hands the finished
// target to its worker threads, which is most of a frame's fixed cost.
void BM_BareBatchThroughSurface(benchmark::State& state) {
    if (ReadyCrowd(state) == nullptr) return;
    static const int32_t surface = GR_Surface_Create(kWidth, kHeight, -1);
    Texture* target = surface >= 0 ? GR_Texture_Get_Surface(GR_Surface_Get_Texture(surface)) : nullptr;
    if (target == nullptr) {
        BenchCannotRun(state, "no surface");
        return;
    }
    std::vector<Quad> quads;
    Texture* texture = CrowdQuads(quads);
    if (texture == nullptr) {
        BenchCannotRun(state, "the room's instances have no sprites");
        return;
    }
    const Quad whole{0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight), 0, 0, 1, 1};
    constexpr int32_t kAllBuffers = 7;
    NoDrawScope noDraw;
    for (auto _ : state) {
        if (!Graphics::SaveRenderTarget()) {
            BenchCannotRun(state, "the render target stack is full");
            break;
        }
        if (!Graphics::SetRenderTarget(0, target)) {
            Graphics::RestoreRenderTarget();
            BenchCannotRun(state, "the surface could not be bound");
            break;
        }
        Graphics::Clear(0xFF402010u, 1.0f, 0, kAllBuffers);
        for (const Quad& q : quads) PushQuad(texture, q);
        Graphics::Flush();
        Graphics::RestoreRenderTarget();
        Graphics::Clear(0, 1.0f, 0, kAllBuffers);
        PushQuad(target, whole);
        Graphics::Flush();
    }
    state.SetItemsProcessed(state.iterations() * kInstances);
}

constexpr int32_t kGlyphs = sizeof(kLine) - 1;

void BM_WarmText(benchmark::State& state) {
    if (!StartEngine().ready) {
        BenchCannotRun(state, "no OpenGL context");
        return;
    }
    static FileAreas* areas = nullptr;
    static int32_t font = -1;
    if (areas == nullptr) {
        areas = new FileAreas;
        std::filesystem::create_directories(areas->save);
        std::error_code error;
        std::filesystem::copy_file(kSystemFont, areas->save + "/DejaVuSans.ttf", error);
        font = Font_Add("DejaVuSans.ttf", kFontPoints, false, false, 32, 127);
    }
    if (font < 0) {
        BenchCannotRun(state, "no DejaVu Sans font");
        return;
    }
    GR_Text_Set_Font(font);
    NoDrawScope noDraw;
    GR_Text_Draw(0, 0, kLine, -1, -1);  // every glyph onto the cache page
    Graphics::Flush();
    for (auto _ : state) {
        GR_Text_Draw(0, 0, kLine, -1, -1);
        Graphics::Flush();
    }
    state.SetItemsProcessed(state.iterations() * kGlyphs);
}

FT_Error FaceRequester(FTC_FaceID, FT_Library library, FT_Pointer, FT_Face* face) {
    return FT_New_Face(library, kSystemFont, 0, face);
}

void BM_FreeTypeCacheText(benchmark::State& state) {
    FT_Library library = nullptr;
    FTC_Manager manager = nullptr;
    FTC_CMapCache cmaps = nullptr;
    FTC_SBitCache sbits = nullptr;
    if (FT_Init_FreeType(&library) != 0 ||
        FTC_Manager_New(library, 0, 0, 0, FaceRequester, nullptr, &manager) != 0 ||
        FTC_CMapCache_New(manager, &cmaps) != 0 || FTC_SBitCache_New(manager, &sbits) != 0) {
        BenchCannotRun(state, "FreeType's cache did not start");
        return;
    }
    FTC_FaceID face = reinterpret_cast<FTC_FaceID>(1);
    FTC_ImageTypeRec type{};
    type.face_id = face;
    type.width = static_cast<FT_UInt>(kFontPixels);
    type.height = static_cast<FT_UInt>(kFontPixels);
    type.flags = FT_LOAD_DEFAULT | FT_LOAD_RENDER;
    constexpr int32_t kLineWidth = 1024, kLineHeight = 2 * kFontPixels;
    std::vector<uint8_t> canvas(static_cast<size_t>(kLineWidth) * kLineHeight);
    bool failed = false;
    auto drawLine = [&]() {
        int32_t penX = 0;
        for (int32_t c = 0; c < kGlyphs; ++c) {
            FT_UInt glyph = FTC_CMapCache_Lookup(cmaps, face, -1, static_cast<FT_UInt32>(kLine[c]));
            FTC_SBit sbit = nullptr;
            if (FTC_SBitCache_Lookup(sbits, &type, glyph, &sbit, nullptr) != 0 || sbit == nullptr) {
                failed = true;
                return;
            }
            int32_t top = kFontPixels - sbit->top;
            for (int32_t row = 0; row < sbit->height; ++row) {
                int32_t y = top + row;
                if (y < 0 || y >= kLineHeight || penX + sbit->left < 0 ||
                    penX + sbit->left + sbit->width > kLineWidth)
                    continue;
                std::memcpy(
                    &canvas[static_cast<size_t>(y) * kLineWidth + static_cast<size_t>(penX + sbit->left)],
                    sbit->buffer + row * sbit->pitch, sbit->width);
            }
            penX += sbit->xadvance;
        }
    };
    drawLine();  // warm
    for (auto _ : state) {
        drawLine();
        benchmark::DoNotOptimize(canvas.data());
    }
    if (failed) BenchCannotRun(state, "a glyph was not found");
    state.SetItemsProcessed(state.iterations() * kGlyphs);
    FTC_Manager_Done(manager);
    FT_Done_FreeType(library);
}

BENCHMARK(BM_RoomFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RoomLayers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBatchQuads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBatchThroughSurface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WarmText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeTypeCacheText)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per item",
        {"bare batch", "batch via surface", "FreeType cache"},
        {{"room frame, per instance quad",
          "BM_RoomFrame",
          {"BM_BareBatchQuads", "BM_BareBatchThroughSurface", ""}},
         {"layer walk, per instance quad", "BM_RoomLayers", {"BM_BareBatchQuads", "", ""}},
         {"warm text, per glyph", "BM_WarmText", {"", "", "BM_FreeTypeCacheText"}}}};
    return table;
}
