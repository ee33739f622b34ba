// Vertex buffers, GIF recording and page files against named references, on the headless context
// (SDL's offscreen driver, Mesa's software rasteriser):
// - "gl": vertex_submit of a frozen buffer of 60,000 triangle-list vertices (position, colour,
//   texture coordinate: 20 bytes each) against glDrawArrays of a GL buffer filled once with the
//   same bytes (as the frozen buffer was), through the dispatch table with the same program and
//   its attributes pointed at the buffer every draw, as a submit points them. The triangles lie left of the
//   viewport, so the rasteriser has nothing to fill; items are vertices.
// - "memcpy": building 10,000 vertices of that format with the compiled code's vertex writers,
//   against memcpy of each element into a byte block; items are vertices.
// - "giflib": 30 frames of 256 x 256 (a game screen's: gradient bands, flat areas, moving blocks)
//   quantised (the engine's NeuQuant, and its fixed palette) and encoded to a buffer, against
//   giflib's own GifQuantizeBuffer and EGifPutLine; items are frames.
// - "stb": a 1024 x 1024 PNG page file decoded and uploaded (as the load manager does, whole on a
//   worker then uploaded; and band by band at a first bind), against stbi_load_from_memory and
//   glTexImage2D; items are pages.
// The rows that wait for the GL driver (whose rasteriser runs threads of its own) are timed by the
// clock on the wall. A table of nanoseconds per item and the engine/reference ratio follows the
// usual output (bench/support/bench_main.h).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <gif_lib.h>
#include <stb_image.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "bench/support/bench_main.h"
#include "bench/support/renderer_setup.h"
#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/vertex_builtins.h"
#include "runner/core/builtin_registry.h"
#include "runner/data/buffer_table.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/render/gif_writer.h"
#include "runner/render/image_decode.h"
#include "runner/render/shader_programs.h"
#include "runner/render/texture_load_manager.h"
#include "runner/render/textures.h"
#include "runner/render/vertex_buffers.h"
#include "runner/render/vertex_format.h"
#include "tools/gamedata_writer/image_encoders.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr int kViewport = 64;
constexpr int kSubmitVertices = 60000;
constexpr int kWrittenVertices = 10000;
constexpr uint32_t kStride = 20;
constexpr int kGifSide = 256;
constexpr int kGifFrames = 30;
constexpr int kPageSide = 1024;

struct EngineContext {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int32_t format = -1;
    int32_t frozen = -1;      // the frozen buffer of kSubmitVertices vertices
    int32_t building = -1;    // the buffer the writes fill
    Bytes frozenBytes;        // the same vertices, for the reference
    GLuint referenceVbo = 0;  // the reference's buffer object
    bool ready = false;
};

// The builtin of a name, called with numbers.
double CallBuiltin(const char* name, std::vector<double> numbers = {}) {
    int32_t index = -1;
    if (!Code_Function_Find(name, &index)) return -1;
    std::vector<RValue> args(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i) {
        args[i].kind = VALUE_NUMBER;
        args[i].val = numbers[i];
    }
    RValue result{};
    result.kind = VALUE_UNDEFINED;
    g_BuiltinRegistry.the_functions[index].f_routine(result, nullptr, nullptr, static_cast<int>(args.size()),
                                                     args.data());
    return result.kind == VALUE_NUMBER ? result.val : -1;
}

// Vertex i of the submitted triangles: left of the viewport, every vertex processed, no pixel
// filled.
void WriteVertex(int32_t buffer, int i) {
    float x = -200.0f - static_cast<float>(i % 97), y = static_cast<float>(i % 61);
    ZVVQL_vertex_position(buffer, x, y);
    ZVVQL_vertex_colour(buffer, 0x00FF8040 + (i & 0xF), 1.0f);
    ZVVQL_vertex_texcoord(buffer, static_cast<float>(i % 7) / 7.0f, 0.5f);
}

EngineContext& Engine() {
    static EngineContext engine;
    if (engine.ready) return engine;
    BenchEngineWindow opened = OpenEngineWindow(kViewport);
    engine.window = opened.window;
    engine.context = opened.context;
    if (engine.context == nullptr) return engine;
    InitVertexFormats();
    InitBufferVertexFunctions();
    CallBuiltin("vertex_format_begin");
    CallBuiltin("vertex_format_add_position");
    CallBuiltin("vertex_format_add_colour");
    CallBuiltin("vertex_format_add_texcoord");
    engine.format = static_cast<int32_t>(CallBuiltin("vertex_format_end"));
    const VertexFormat* format = GetVertexFormat(engine.format);
    if (format == nullptr || format->stride != kStride) return engine;

    engine.frozen = AllocBufferVertex(kSubmitVertices * kStride);
    ZVVQL_vertex_begin(engine.frozen, engine.format);
    for (int i = 0; i < kSubmitVertices; ++i) WriteVertex(engine.frozen, i);
    ZVVQL_vertex_end(engine.frozen);
    Buffer_Vertex* frozen = GetBufferVertex(engine.frozen);
    engine.frozenBytes.assign(frozen->m_pVerts, frozen->m_pVerts + size_t{kSubmitVertices} * kStride);
    if (!frozen->Freeze()) return engine;
    engine.building = AllocBufferVertex(kWrittenVertices * kStride);
    g_GL.GenBuffers(1, &engine.referenceVbo);
    engine.ready = true;
    return engine;
}

// The context, or null with the benchmark skipped.
EngineContext* ContextOrSkip(benchmark::State& state) {
    EngineContext& engine = Engine();
    if (engine.ready) return &engine;
    BenchCannotRun(state, "no OpenGL context");
    return nullptr;
}

void BM_VertexSubmitFrozen(benchmark::State& state) {
    EngineContext* context = ContextOrSkip(state);
    if (context == nullptr) return;
    EngineContext& engine = *context;
    Buffer_Vertex* buffer = GetBufferVertex(engine.frozen);
    for (auto _ : state) {
        buffer->Submit(ePrimType_TriangleList, nullptr);
        Graphics::Flush();
        g_GL.Finish();
    }
    state.SetItemsProcessed(state.iterations() * kSubmitVertices);
}

// The same bytes, uploaded once before the measure as the frozen buffer's were, drawn with the
// program the engine drew with last.
void BM_GLDrawArraysFromBuffer(benchmark::State& state) {
    EngineContext* context = ContextOrSkip(state);
    if (context == nullptr) return;
    EngineContext& engine = *context;
    GetBufferVertex(engine.frozen)->Submit(ePrimType_TriangleList, nullptr);
    Graphics::Flush();
    const GLSLShader* shader = Shader_FindByProgram(static_cast<GLuint>(g_Programs.currentNativeShaderID));
    if (shader == nullptr || shader->positionLocation < 0) {
        BenchCannotRun(state, "no program drawn with");
        return;
    }
    struct Attribute {
        int32_t location;
        GLint size;
        GLenum type;
        GLboolean normalised;
        uintptr_t offset;
    };
    const Attribute attributes[] = {{shader->positionLocation, 2, GL_FLOAT, GL_FALSE, 0},
                                    {shader->colourLocation, 4, GL_UNSIGNED_BYTE, GL_TRUE, 8},
                                    {shader->texCoordLocation, 2, GL_FLOAT, GL_FALSE, 12}};
    g_GL.UseProgram(shader->program);
    g_GL.BindBuffer(GL_ARRAY_BUFFER, engine.referenceVbo);
    g_GL.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(engine.frozenBytes.size()),
                    engine.frozenBytes.data(), GL_STATIC_DRAW);
    g_GL.BindBuffer(GL_ARRAY_BUFFER, 0);
    for (auto _ : state) {
        g_GL.BindBuffer(GL_ARRAY_BUFFER, engine.referenceVbo);
        for (const Attribute& a : attributes) {
            if (a.location < 0) continue;
            g_GL.EnableVertexAttribArray(static_cast<GLuint>(a.location));
            g_GL.VertexAttribPointer(static_cast<GLuint>(a.location), a.size, a.type, a.normalised, kStride,
                                     reinterpret_cast<const void*>(a.offset));
        }
        g_GL.DrawArrays(GL_TRIANGLES, 0, kSubmitVertices);
        g_GL.BindBuffer(GL_ARRAY_BUFFER, 0);
        g_GL.Finish();
    }
    state.SetItemsProcessed(state.iterations() * kSubmitVertices);
}

void BM_VertexWrites(benchmark::State& state) {
    EngineContext* context = ContextOrSkip(state);
    if (context == nullptr) return;
    EngineContext& engine = *context;
    for (auto _ : state) {
        ZVVQL_vertex_begin(engine.building, engine.format);
        for (int i = 0; i < kWrittenVertices; ++i) WriteVertex(engine.building, i);
        ZVVQL_vertex_end(engine.building);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWrittenVertices);
}

// The same elements, each copied into place: the position, the colour packed with its alpha,
// the texture coordinate.
void BM_MemcpyWrites(benchmark::State& state) {
    Bytes block(size_t{kWrittenVertices} * kStride);
    for (auto _ : state) {
        uint8_t* out = block.data();
        for (int i = 0; i < kWrittenVertices; ++i) {
            float position[2] = {-200.0f - static_cast<float>(i % 97), static_cast<float>(i % 61)};
            uint32_t colour = (0x00FF8040u + static_cast<uint32_t>(i & 0xF)) | (uint32_t{255} << 24);
            float texcoord[2] = {static_cast<float>(i % 7) / 7.0f, 0.5f};
            memcpy(out, position, 8);
            memcpy(out + 8, &colour, 4);
            memcpy(out + 12, texcoord, 8);
            out += kStride;
        }
        benchmark::DoNotOptimize(block.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWrittenVertices);
}

// Frames as a recorded game screen gives them: a sky of horizontal gradient bands, flat ground,
// a row of tiles, and blocks of a few colours moving across, a step further each frame.
const std::vector<Bytes>& GifFrames() {
    static std::vector<Bytes> frames = [] {
        std::vector<Bytes> made;
        for (int f = 0; f < kGifFrames; ++f) {
            Bytes rgba(size_t{kGifSide} * kGifSide * 4);
            for (int y = 0; y < kGifSide; ++y) {
                for (int x = 0; x < kGifSide; ++x) {
                    uint8_t* p = &rgba[(size_t{static_cast<uint32_t>(y)} * kGifSide + x) * 4];
                    uint8_t red = 40, green = static_cast<uint8_t>(80 + y / 2),
                            blue = static_cast<uint8_t>(255 - y / 3);
                    if (y >= 200) {
                        red = 90, green = 60, blue = 30;  // ground
                    } else if (y >= 184 && ((x + y) / 8) % 2 == 0) {
                        red = 120, green = 120, blue = 120;  // tiles
                    }
                    for (int block = 0; block < 6; ++block) {
                        int left = (block * 47 + f * (block + 2)) % kGifSide, top = 40 + block * 24;
                        if (x >= left && x < left + 20 && y >= top && y < top + 16) {
                            red = static_cast<uint8_t>(block * 40), green = 200,
                            blue = static_cast<uint8_t>(255 - block * 30);
                            if ((x - left) % 5 == 0) red = 255, green = 255, blue = 255;
                        }
                    }
                    p[0] = red;
                    p[1] = green;
                    p[2] = blue;
                    p[3] = 255;
                }
            }
            made.push_back(std::move(rgba));
        }
        return made;
    }();
    return frames;
}

void EngineGif(benchmark::State& state, bool quantise) {
    const std::vector<Bytes>& frames = GifFrames();
    for (auto _ : state) {
        int32_t gif = Gif_Open(kGifSide, kGifSide, 0);
        for (const Bytes& frame : frames)
            Gif_AddPixels(gif, frame.data(), kGifSide, kGifSide, 4, 0, 0, quantise);
        int32_t buffer = Gif_SaveBuffer(gif);
        benchmark::DoNotOptimize(buffer);
        FreeIBuffer(buffer);
    }
    state.SetItemsProcessed(state.iterations() * kGifFrames);
}

void BM_GifFramesQuantised(benchmark::State& state) {
    EngineGif(state, true);
}

void BM_GifFramesFixedPalette(benchmark::State& state) {
    EngineGif(state, false);
}

int AppendGifBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// giflib alone: each frame split into planes, quantised by GifQuantizeBuffer, written line by
// line with its own colour table and delay, the file looping forever.
void BM_GiflibFrames(benchmark::State& state) {
    const std::vector<Bytes>& frames = GifFrames();
    const size_t pixels = size_t{kGifSide} * kGifSide;
    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), indices(pixels);
    for (auto _ : state) {
        Bytes out;
        int error = 0;
        GifFileType* gif = EGifOpen(&out, AppendGifBytes, &error);
        EGifSetGifVersion(gif, true);
        EGifPutScreenDesc(gif, kGifSide, kGifSide, 8, 0, nullptr);
        const GifByteType loop[3] = {1, 0, 0};
        EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
        EGifPutExtensionBlock(gif, 3, loop);
        EGifPutExtensionTrailer(gif);
        for (const Bytes& frame : frames) {
            for (size_t i = 0; i < pixels; ++i) {
                red[i] = frame[i * 4];
                green[i] = frame[i * 4 + 1];
                blue[i] = frame[i * 4 + 2];
            }
            int size = 256;
            GifColorType colours[256];
            GifQuantizeBuffer(kGifSide, kGifSide, &size, red.data(), green.data(), blue.data(),
                              indices.data(), colours);
            ColorMapObject* map = GifMakeMapObject(256, colours);
            GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 4, NO_TRANSPARENT_COLOR};
            GifByteType extension[4];
            size_t length = EGifGCBToExtension(&control, extension);
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension);
            EGifPutImageDesc(gif, 0, 0, kGifSide, kGifSide, false, map);
            for (int row = 0; row < kGifSide; ++row)
                EGifPutLine(gif, indices.data() + static_cast<size_t>(row) * kGifSide, kGifSide);
            GifFreeMapObject(map);
        }
        EGifCloseFile(gif, &error);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kGifFrames);
}

// The page file: a PNG of a page of some structure.
const Bytes& PageFile() {
    static const Bytes page = [] {
        Bytes rgba = StructuredPagePixels(kPageSide);
        return gamedata::EncodePng(rgba.data(), kPageSide, kPageSide);
    }();
    return page;
}

// The load manager's way: the file checked into a texture, the page decoded whole as its workers
// decode pages (in the game on a worker; here on the measuring thread), then uploaded.
void BM_PageFileDecodedAndUploaded(benchmark::State& state) {
    EngineContext* context = ContextOrSkip(state);
    if (context == nullptr) return;
    const Bytes& file = PageFile();
    auto size = static_cast<int32_t>(file.size());
    for (auto _ : state) {
        int32_t width = 0, height = 0;
        uint8_t* pixels = ReadPNGFile(file.data(), size, &width, &height, false, PNGChecks::kSkip);
        ImageInfo info{};
        Texture* texture = TextureFromPageFile(file.data(), size, true, width, height, &info);
        Graphics::PrefetchTextureWithData(texture, pixels, width, height);
        FreePNGFile();
        g_GL.Finish();
        Graphics::FreeTexture(texture);
    }
    state.SetItemsProcessed(state.iterations());
}

// A page decoded band by band straight into its texture at its first use.
void BM_PageFileInBands(benchmark::State& state) {
    EngineContext* context = ContextOrSkip(state);
    if (context == nullptr) return;
    const Bytes& file = PageFile();
    for (auto _ : state) {
        ImageInfo info{};
        Texture* texture = Graphics::CreateTextureFromFile(file.data(), static_cast<uint32_t>(file.size()),
                                                           &info, eTextureFormat_A8R8G8B8, false);
        Graphics::PrefetchTexture(texture);
        g_GL.Finish();
        Graphics::FreeTexture(texture);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_StbLoadAndTexImage(benchmark::State& state) {
    EngineContext* context = ContextOrSkip(state);
    if (context == nullptr) return;
    const Bytes& file = PageFile();
    for (auto _ : state) {
        int width = 0, height = 0, channels = 0;
        stbi_uc* pixels =
            stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, &channels, 4);
        GLuint name = 0;
        g_GL.GenTextures(1, &name);
        g_GL.BindTexture(GL_TEXTURE_2D, name);
        g_GL.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        g_GL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        g_GL.Finish();
        g_GL.DeleteTextures(1, &name);
        stbi_image_free(pixels);
    }
    // The engine keeps its own record of the bound texture: the next bind must not skip.
    SetLastTextureDirty();
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_VertexSubmitFrozen)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GLDrawArraysFromBuffer)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VertexWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyWrites)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GifFramesQuantised)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifFramesFixedPalette)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GiflibFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageFileDecodedAndUploaded)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageFileInBands)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbLoadAndTexImage)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{
        "ns per item",
        {"gl", "memcpy", "giflib", "stb"},
        {{"vertex, frozen buffer submitted",
          "BM_VertexSubmitFrozen/real_time",
          {"BM_GLDrawArraysFromBuffer/real_time", "", "", ""}},
         {"vertex, written", "BM_VertexWrites", {"", "BM_MemcpyWrites", "", ""}},
         {"GIF frame, quantised", "BM_GifFramesQuantised", {"", "", "BM_GiflibFrames", ""}},
         {"GIF frame, fixed palette", "BM_GifFramesFixedPalette", {"", "", "BM_GiflibFrames", ""}},
         {"page file, decoded and uploaded",
          "BM_PageFileDecodedAndUploaded/real_time",
          {"", "", "", "BM_StbLoadAndTexImage/real_time"}},
         {"page file, in bands at first use",
          "BM_PageFileInBands/real_time",
          {"", "", "", "BM_StbLoadAndTexImage/real_time"}}}};
    return table;
}
