// A frame of 2,000 sprites drawn through a game shader (read from a writer-built SHDR chunk and
// chosen with shader_set) against the same frame through the built-in shader, on the headless
// context (SDL's offscreen driver, Mesa's software rasteriser). The sprites are 16 x 16 quads
// from one page inside a 256 x 256 viewport, so both programs fill the same pixels; items are
// sprites. The goal: the game shader's frame within 1.2 times the built-in one's.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/renderer_setup.h"
#include "runner/builtins/shader_builtins.h"
#include "runner/gamedata/game_data_file.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/render/render_chunks.h"
#include "runner/render/shader_resources.h"
#include "runner/render/texture_pages.h"
#include "runner/render/vertex_batch.h"
#include "tools/gamedata_writer/image_encoders.h"
#include "tools/gamedata_writer/shader_chunk.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kViewport = 256;
constexpr int kPageSide = 64;

using Bytes = std::vector<uint8_t>;

// A tint by a uniform, as a game's colour shader does.
const char* const kFragment = R"(varying vec2 v_uv;
varying vec4 v_colour;
uniform sampler2D kf_BaseTexture;
uniform vec4 u_Tint;
void main() {
    gl_FragColor = texture2D(kf_BaseTexture, v_uv) * v_colour * u_Tint;
}
)";

struct Context {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Bytes page;
    Bytes game;
    ZVTPageEntry entry{};
    bool ready = false;
};

Context& Engine() {
    static Context engine;
    if (engine.ready) return engine;
    BenchEngineWindow opened = OpenEngineWindow(kViewport);
    engine.window = opened.window;
    engine.context = opened.context;
    if (engine.context == nullptr) return engine;
    Bytes pixels(static_cast<size_t>(kPageSide) * kPageSide * 4);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>((i * 7) & 0xFF);
    engine.page = gamedata::EncodeRawTexture(pixels.data(), kPageSide, kPageSide, 0);
    int32_t id = GR_Texture_Create_From_File(engine.page.data(), static_cast<uint32_t>(engine.page.size()));
    engine.entry = ZVTPageEntry{0, 0, 16, 16, 0, 0, 16, 16, 16, 16, static_cast<int16_t>(id)};

    gamedata::GameDataWriter writer;
    gamedata::ShaderRecord shader;
    shader.name = "sh_tint";
    shader.vertex = gamedata::kPassThroughVertexShader;
    shader.fragment = kFragment;
    shader.attributes = {"in_Position", "in_Colour", "in_TextureCoord"};
    gamedata::WriteShdr(writer, {shader});
    engine.game = writer.Finish();
    GameData_SetFile(engine.game.data(), static_cast<uint32_t>(engine.game.size()));
    uint32_t offset = 8;
    GameDataChunk chunk;
    while (g_GameData.NextChunk(offset, chunk))
        if (chunk.tag == ChunkTag("SHDR")) Shader_Load(chunk);
    engine.ready = g_ShaderResources.total == 1 && GetShader(0)->error == nullptr;
    return engine;
}

void DrawFrame(Context& engine) {
    for (int i = 0; i < kSprites; ++i) {
        float x = static_cast<float>((i * 37) % (kViewport - 16));
        float y = static_cast<float>((i * 53) % (kViewport - 16));
        GR_Texture_Draw(&engine.entry, 0, 0, x, y, 1, 1, 0, 0xFFFFFF, 1);
    }
    Graphics::Flush();
    g_GL.Finish();
}

void BM_FrameThroughGameShader(benchmark::State& state) {
    Context& engine = Engine();
    if (!engine.ready) {
        BenchCannotRun(state, "no OpenGL context or the shader did not build");
        return;
    }
    SDL_GL_MakeCurrent(engine.window, engine.context);
    ZVVQL_shader_set(0);
    for (auto _ : state) DrawFrame(engine);
    ZVVQL_shader_reset();
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_FrameThroughBuiltinShader(benchmark::State& state) {
    Context& engine = Engine();
    if (!engine.ready) {
        BenchCannotRun(state, "no OpenGL context or the shader did not build");
        return;
    }
    SDL_GL_MakeCurrent(engine.window, engine.context);
    for (auto _ : state) DrawFrame(engine);
    state.SetItemsProcessed(state.iterations() * kSprites);
}

BENCHMARK(BM_FrameThroughGameShader)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameThroughBuiltinShader)->Unit(benchmark::kMicrosecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per item",
        {"built-in shader"},
        {{"sprite, game shader", "BM_FrameThroughGameShader", {"BM_FrameThroughBuiltinShader"}}}};
    return table;
}
