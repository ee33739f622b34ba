// The game idling at its menu room on an X display (Xvfb), in its own window and full screen,
// against plain programs paced with SDL_Delay: one that presents cleared frames in a 1280x720
// window at 60 Hz, and the floor: a program presenting the same picture the game presents, through
// the same shader, at the game's speed; the least any game showing that picture costs under this
// OpenGL. The picture is the game's own: before the floor of a mode runs, the game plays in this
// process (the play harness), in its window or full screen on a display of the rows' size, up to
// the middle of the time the game's rows measure, and its application surface's pixels are read
// back with the filters the game last drew that surface with, the palette page its palette-swap
// program reads on stage 1 and that program's uniforms as the game left them. The floor opens its
// window and context as the engine does (the same attributes, so the same visual with depth and
// stencil), uploads the pixels once into a surface texture of the surface's size made as the
// engine makes its application surface (a frame buffer and a depth-stencil buffer), and every
// frame only clears the window and draws the surface over it with the game's filters (nearest
// pixel) through the game's palette-swap program (the development set's texts for that shader,
// the game's palette page and uniforms), with the engine's vertex layout and blending off, as the
// game's present draws it: nothing is drawn into the surface. Its window is the game's: 668x356 in
// the window, the display's 1280x720 full screen, where the game's surface is the display's size
// and shows the room at its own size in the middle. Frames a late one missed are not made up by a
// burst, as the game's pacer does not make them up.
// The game starts with a save that says which: the settings' "ful" off (its window) or on.
// Each is a process of its own, run with a frame counter preloaded (swap_counter.cpp) that counts
// the frames it presents; once the program has had time to reach its menu room, the processor
// time the process spends over the next 10 seconds (all its threads, from /proc) and the frames it
// presented meanwhile are read. The time of each run is that processor time per frame presented:
// a loaded machine makes the game drop frames its rasteriser cannot finish within their period,
// and the floor, with less to draw, fewer of them, so the time per second would compare how many
// frames each showed besides what each frame costs. The counter cpu_percent gives the share of
// one core, main_thread_cpu_percent that of the main thread alone (the game's own frame work and
// its pacing; Mesa's software rasteriser draws on threads of its own), frames_per_second the
// frames presented.
//
// Without an X display the program starts itself again under xvfb-run (SDL's x11 driver, Mesa's
// software renderer, as the window tests run).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/support/bench_main.h"
#include "runner/core/run_globals.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/sdl/gl_context.h"
#include "runner/render/builtin_shaders.h"
#include "runner/render/surface_table.h"
#include "runner/render/texture_pages.h"
#include "runner/render/texture_records.h"
#include "tests/support/play_harness.h"
#include "tools/devdata/devdata_tables.h"
#include "tools/devdata/shader_sources.h"

extern char** environ;

namespace {

constexpr const char kChildVariable[] = "ZV_IDLE_BENCH_CHILD";
constexpr const char kFrameVariable[] = "ZV_IDLE_BENCH_FRAME";  // the menu frame's file, for the floor
// In brief (bench_main.h) one second is counted.
const bool kBrief = BenchBrief();
constexpr std::chrono::seconds kSettle{4};              // the game reaches its menu room meanwhile
const std::chrono::seconds kMeasured{kBrief ? 1 : 10};  // the processor time counted
// Each row runs its program this many times, a row's time the median of its runs; the program
// started under xvfb-run by itself takes the rows' runs in shuffled turns (Google Benchmark's
// random interleaving), so a change in the machine's load falls on a row and its references alike.
const int kRounds = kBrief ? 1 : 3;
constexpr double kRefresh = 60.0;
constexpr int kDisplayWidth = 1280, kDisplayHeight = 720;
// The development game's window and application surface size, and its speed in frames per second.
constexpr int kGameWidth = 668, kGameHeight = 356;
constexpr double kGameSpeed = 30.0;
constexpr const char kPaletteShader[] = "sh_palette_swap";
constexpr const char kWindowedSave[] = "[options]\r\nful=\"0.000000\"\r\nscale=\"1.000000\"\r\n";
constexpr const char kFullScreenSave[] = "[options]\r\nful=\"1.000000\"\r\nscale=\"1.000000\"\r\n";

std::string SelfPath() {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// The processor time of a process, all its threads, in seconds (user and system); negative when
// it cannot be read. With a thread id, that thread's alone.
double ProcessorSeconds(pid_t pid, pid_t thread = 0) {
    std::string path = "/proc/" + std::to_string(pid);
    if (thread != 0) path += "/task/" + std::to_string(thread);
    std::ifstream in(path + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = text.rfind(')');  // the name may hold spaces
    if (close == std::string::npos) return -1;
    std::vector<std::string> fields;
    size_t at = close + 2;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        fields.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    if (fields.size() < 13) return -1;
    double ticks = std::stod(fields[11]) + std::stod(fields[12]);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A save area of its own holding the save, for a game that starts with it; removed at the end.
struct SaveArea {
    std::string folder;
    explicit SaveArea(const char* save) {
        if (save == nullptr) return;
        char pattern[] = "/tmp/zv_idle_bench_XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        folder = pattern;
        std::filesystem::create_directories(folder + "/zorvo");
        std::ofstream(folder + "/zorvo/save.ovk", std::ios::binary) << save;
    }
    ~SaveArea() {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }
    SaveArea(const SaveArea&) = delete;
    SaveArea& operator=(const SaveArea&) = delete;
};

// The count of frames a measured program presents: an eight-byte file the frame counter the
// program runs with (swap_counter.cpp) adds to at each present, mapped here to be read while the
// program runs; removed at the end.
struct FrameCount {
    std::string path;
    const std::atomic<int64_t>* presented = nullptr;
    FrameCount() {
        char pattern[] = "/tmp/zv_idle_frames_XXXXXX";
        int file = mkstemp(pattern);
        if (file < 0) return;
        path = pattern;
        void* at = ftruncate(file, sizeof(int64_t)) == 0
                       ? mmap(nullptr, sizeof(int64_t), PROT_READ, MAP_SHARED, file, 0)
                       : MAP_FAILED;
        close(file);
        if (at != MAP_FAILED) presented = static_cast<const std::atomic<int64_t>*>(at);
    }
    ~FrameCount() {
        if (presented != nullptr) munmap(const_cast<std::atomic<int64_t>*>(presented), sizeof(int64_t));
        if (!path.empty()) std::filesystem::remove(path);
    }
    int64_t Presented() const { return presented->load(std::memory_order_relaxed); }
    FrameCount(const FrameCount&) = delete;
    FrameCount& operator=(const FrameCount&) = delete;
};

// Runs the program with the arguments for the settling time and the measured time, then ends it;
// each iteration's time is the processor time per frame the program presented while measured
// (the game and a reference alike drop frames when their frame takes longer than its period, so
// their time per second would compare how many frames each showed as well). The game starts with
// the save when there is one.
void MeasureIdle(benchmark::State& state, std::vector<std::string> arguments, bool childOfThisProgram,
                 const char* save = nullptr) {
    SaveArea area(save);
    if (save != nullptr && area.folder.empty()) {
        BenchCannotRun(state, "the save area could not be made");
        return;
    }
    FrameCount frames;
    if (frames.presented == nullptr) {
        BenchCannotRun(state, "the frame count's file could not be made");
        return;
    }
    // This program's environment with the settings below in place of its own (the menu frame's
    // play sets its headless video driver here). The frame counter is preloaded before any
    // library this program's environment preloads; under the address sanitizer the program's
    // runtime lets a library come before it.
    auto joined = [](const std::string& first, const char* rest) {
        return rest != nullptr && *rest != '\0' ? first + ":" + rest : first;
    };
    std::vector<std::string> settings = {
        "SDL_VIDEODRIVER=x11",
        "SDL_AUDIODRIVER=dummy",
        "LIBGL_ALWAYS_SOFTWARE=1",
        joined(std::string("LD_PRELOAD=") + ZV_SWAP_COUNTER_PATH, getenv("LD_PRELOAD")),
        "ZV_IDLE_SWAP_COUNT=" + frames.path,
        joined("ASAN_OPTIONS=verify_asan_link_order=0", getenv("ASAN_OPTIONS"))};
    if (!area.folder.empty()) settings.push_back("XDG_DATA_HOME=" + area.folder);
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string_view entry = *e;
        bool replaced = false;
        for (const std::string& setting : settings)
            replaced =
                replaced || entry.substr(0, entry.find('=') + 1) == setting.substr(0, setting.find('=') + 1);
        if (!replaced) environment.emplace_back(entry);
    }
    environment.insert(environment.end(), settings.begin(), settings.end());
    if (childOfThisProgram) environment.push_back(std::string(kChildVariable) + "=1");
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    double share = 0, mainShare = 0, rate = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
            BenchCannotRun(state, "the program could not start");
            return;
        }
        std::this_thread::sleep_for(kSettle);
        double before = ProcessorSeconds(pid), mainBefore = ProcessorSeconds(pid, pid);
        int64_t framesBefore = frames.Presented();
        std::this_thread::sleep_for(kMeasured);
        double after = ProcessorSeconds(pid), mainAfter = ProcessorSeconds(pid, pid);
        int64_t presented = frames.Presented() - framesBefore;
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (before < 0 || after < 0 || WIFEXITED(status)) {
            BenchCannotRun(state, "the program ended before it was measured");
            return;
        }
        if (presented <= 0) {
            BenchCannotRun(state, "the program presented no frame while it was measured");
            return;
        }
        const auto seconds = static_cast<double>(kMeasured.count());
        share = (after - before) / seconds * 100.0;
        mainShare = (mainAfter - mainBefore) / seconds * 100.0;
        rate = static_cast<double>(presented) / seconds;
        state.SetIterationTime((after - before) / static_cast<double>(presented));
    }
    state.counters["cpu_percent"] = share;
    state.counters["main_thread_cpu_percent"] = mainShare;
    state.counters["frames_per_second"] = rate;
}

// The game's menu frame as the floor presents it: the application surface's pixels (its rows as
// the surface texture holds them) and the filters the game samples it with, the palette page its
// palette-swap program reads and that program's uniforms, as the game left them after a frame.
// Its sizes and settings, as its file starts with them.
struct FrameSettings {
    int32_t width = 0, height = 0, surfaceMinFilter = 0, surfaceMagFilter = 0;
    int32_t pageWidth = 0, pageHeight = 0, pageUnit = 0, pageMinFilter = 0, pageMagFilter = 0;
    float texelSize[2] = {}, paletteUVs[4] = {}, paletteIndex = 0;
};
struct MenuFrame : FrameSettings {
    std::vector<uint8_t> surface;
    std::vector<uint8_t> page;
};
// The most either picture may hold a side: a larger one in the frame's file is a damaged file.
constexpr int32_t kLargestSide = 8192;
// The frame read is the one the game shows halfway through the time its rows are measured.
const std::chrono::seconds kFrameAt = kSettle + kMeasured / 2;

// The display the game's rows run on, for the play that reads the frame (the game full screen
// sizes its view and surface to it); the harness's own size is put back at the end.
struct DisplayOfTheRows {
    int32_t width = g_GraphicsView.displayWidth, height = g_GraphicsView.displayHeight;
    DisplayOfTheRows() {
        g_GraphicsView.displayWidth = kDisplayWidth;
        g_GraphicsView.displayHeight = kDisplayHeight;
    }
    ~DisplayOfTheRows() {
        g_GraphicsView.displayWidth = width;
        g_GraphicsView.displayHeight = height;
    }
    DisplayOfTheRows(const DisplayOfTheRows&) = delete;
    DisplayOfTheRows& operator=(const DisplayOfTheRows&) = delete;
};

// Plays the game, in its window or full screen as the row's save says, up to that frame and
// reads it back; false when the game did not get there or did not leave its palette-swap program
// and page in place.
bool PlayToMenuFrame(MenuFrame& frame, bool fullScreen) {
    DisplayOfTheRows display;
    PlayHarness play;
    PlayHarness::WriteSave(
        play.SaveFolder(),
        {{"options", {{"ful", fullScreen ? "1.000000" : "0.000000"}, {"scale", "1.000000"}}}});
    play.DrawFrames();
    if (!play.Start(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios")) return false;
    play.Step(static_cast<int>(kGameSpeed * static_cast<double>(kFrameAt.count())));
    if (play.GameEnded()) return false;
    GLint program = 0;
    g_GL.GetIntegerv(GL_CURRENT_PROGRAM, &program);
    auto uniform = [&](const char* name) {
        return g_GL.GetUniformLocation(static_cast<GLuint>(program), name);
    };
    GLint texelSize = uniform("texel_size"), paletteUVs = uniform("palette_UVs");
    GLint paletteIndex = uniform("palette_index"), paletteTexture = uniform("palette_texture");
    if (program == 0 || texelSize < 0 || paletteUVs < 0 || paletteIndex < 0 || paletteTexture < 0)
        return false;
    g_GL.GetUniformfv(static_cast<GLuint>(program), texelSize, frame.texelSize);
    g_GL.GetUniformfv(static_cast<GLuint>(program), paletteUVs, frame.paletteUVs);
    g_GL.GetUniformfv(static_cast<GLuint>(program), paletteIndex, &frame.paletteIndex);
    g_GL.GetUniformiv(static_cast<GLuint>(program), paletteTexture, &frame.pageUnit);
    if (frame.pageUnit <= 0 || frame.pageUnit >= 8) return false;
    GLint active = 0, page = 0;
    g_GL.GetIntegerv(GL_ACTIVE_TEXTURE, &active);
    g_GL.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + frame.pageUnit));
    g_GL.GetIntegerv(GL_TEXTURE_BINDING_2D, &page);
    g_GL.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &frame.pageWidth);
    g_GL.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &frame.pageHeight);
    g_GL.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &frame.pageMinFilter);
    g_GL.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &frame.pageMagFilter);
    bool pageRead = page != 0 && frame.pageWidth > 0 && frame.pageHeight > 0 &&
                    frame.pageWidth <= kLargestSide && frame.pageHeight <= kLargestSide;
    if (pageRead) {
        frame.page.resize(static_cast<size_t>(frame.pageWidth) * static_cast<size_t>(frame.pageHeight) * 4);
        g_GL.PixelStorei(GL_PACK_ALIGNMENT, 4);
        g_GL.GetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, frame.page.data());
    }
    g_GL.ActiveTexture(static_cast<GLenum>(active));
    int32_t surface = g_RunGlobals.applicationSurface;
    frame.width = GR_Surface_Get_Width(surface);
    frame.height = GR_Surface_Get_Height(surface);
    if (!pageRead || frame.width <= 0 || frame.height <= 0 || frame.width > kLargestSide ||
        frame.height > kLargestSide)
        return false;
    // The filters the surface's texture was last drawn with: the game's present of the frame.
    const Texture* texture = GR_Texture_Get_Surface(GR_Surface_Get_Texture(surface));
    if (texture == nullptr || texture->glTexture == kNoGLObject) return false;
    GLint bound = 0;
    g_GL.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    g_GL.BindTexture(GL_TEXTURE_2D, texture->glTexture);
    g_GL.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &frame.surfaceMinFilter);
    g_GL.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &frame.surfaceMagFilter);
    g_GL.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    uint8_t* pixels = GR_Surface_Screenshot_Part(surface, 0, 0, frame.width, frame.height);
    if (pixels == nullptr) return false;
    frame.surface.assign(pixels,
                         pixels + static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4);
    MemoryManager::Free(pixels);
    return true;
}

// The frame's file: its settings, then the surface's pixels and the page's.
bool WriteMenuFrame(const MenuFrame& frame, const std::string& path) {
    const FrameSettings& settings = frame;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&settings), sizeof(settings));
    out.write(reinterpret_cast<const char*>(frame.surface.data()),
              static_cast<std::streamsize>(frame.surface.size()));
    out.write(reinterpret_cast<const char*>(frame.page.data()),
              static_cast<std::streamsize>(frame.page.size()));
    return static_cast<bool>(out);
}

// False for a file that is short or whose sizes are out of bounds.
bool ReadMenuFrame(MenuFrame& frame, const char* path) {
    if (path == nullptr) return false;
    std::ifstream in(path, std::ios::binary);
    FrameSettings& settings = frame;
    if (!in.read(reinterpret_cast<char*>(&settings), sizeof(settings))) return false;
    for (int32_t side : {frame.width, frame.height, frame.pageWidth, frame.pageHeight})
        if (side <= 0 || side > kLargestSide) return false;
    if (frame.pageUnit <= 0 || frame.pageUnit >= 8) return false;
    for (int32_t filter : {frame.surfaceMinFilter, frame.surfaceMagFilter})
        if (filter != GL_NEAREST && filter != GL_LINEAR) return false;
    frame.surface.resize(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4);
    frame.page.resize(static_cast<size_t>(frame.pageWidth) * static_cast<size_t>(frame.pageHeight) * 4);
    in.read(reinterpret_cast<char*>(frame.surface.data()),
            static_cast<std::streamsize>(frame.surface.size()));
    in.read(reinterpret_cast<char*>(frame.page.data()), static_cast<std::streamsize>(frame.page.size()));
    return static_cast<bool>(in);
}

// The menu frame of the game in its window or full screen, read once for the floor rows of that
// mode, in a folder of its own removed at the end; the floor's processes find the file's path in
// their environment. Empty when it could not be read.
const std::string& MenuFrameFile(bool fullScreen) {
    struct File {
        std::string folder, path;
        explicit File(bool fullScreen) {
            MenuFrame frame;
            char pattern[] = "/tmp/zv_idle_frame_XXXXXX";
            if (!PlayToMenuFrame(frame, fullScreen) || mkdtemp(pattern) == nullptr) return;
            size_t coloured = 0;  // pixels that are neither clear nor black
            for (size_t i = 0; i < frame.surface.size(); i += 4)
                coloured += (frame.surface[i] | frame.surface[i + 1] | frame.surface[i + 2]) != 0 ? 1 : 0;
            std::fprintf(stderr,
                         "the menu frame%s: %dx%d, %zu pixels coloured, filters 0x%x 0x%x; palette page "
                         "%dx%d on stage %d, palette_UVs (%g, %g, %g, %g), texel_size (%g, %g), "
                         "palette_index %g\n",
                         fullScreen ? " full screen" : "", frame.width, frame.height, coloured,
                         frame.surfaceMinFilter, frame.surfaceMagFilter, frame.pageWidth, frame.pageHeight,
                         frame.pageUnit, frame.paletteUVs[0], frame.paletteUVs[1], frame.paletteUVs[2],
                         frame.paletteUVs[3], frame.texelSize[0], frame.texelSize[1], frame.paletteIndex);
            folder = pattern;
            if (WriteMenuFrame(frame, folder + "/menu.frame")) path = folder + "/menu.frame";
        }
        ~File() {
            if (!folder.empty()) std::filesystem::remove_all(folder);
        }
    };
    auto of = [](bool full) -> const File& {
        if (full) {
            static File fullScreenFile(true);
            return fullScreenFile;
        }
        static File windowFile(false);
        return windowFile;
    };
    const File& file = of(fullScreen);
    if (!file.path.empty()) setenv(kFrameVariable, file.path.c_str(), 1);
    return file.path;
}

// A row of this program: one iteration a run (the program started, measured and ended), in
// milliseconds of processor time per frame, run kRounds times.
void Measured(benchmark::internal::Benchmark* row) {
    row->UseManualTime()->Iterations(1)->Repetitions(kRounds)->Unit(benchmark::kMillisecond);
}

// A row's name in the results.
std::string Row(const std::string& name) {
    return name + "/iterations:1/repeats:" + std::to_string(kRounds) + "/manual_time";
}

std::vector<std::string> GameArguments() {
    return {ZV_ZORVO_PATH, "-game", std::string(ZV_DEVDATA_OUTPUT) + "/game.ios"};
}

void Engine_GameIdleAtMenu(benchmark::State& state) {
    MeasureIdle(state, GameArguments(), false, kWindowedSave);
}
BENCHMARK(Engine_GameIdleAtMenu)->Apply(Measured);

void Engine_GameIdleAtMenuFullScreen(benchmark::State& state) {
    MeasureIdle(state, GameArguments(), false, kFullScreenSave);
}
BENCHMARK(Engine_GameIdleAtMenuFullScreen)->Apply(Measured);

void SDL_DelayIdleLoop(benchmark::State& state) {
    MeasureIdle(state, {SelfPath(), "--benchmark_filter=^Child_DelayLoop/"}, true);
}
BENCHMARK(SDL_DelayIdleLoop)->Apply(Measured);

// The floor's rows, each its child process: the menu frame of the game's window presented in its
// window, that of the game full screen in a window of the display's size; and with one thing of
// the game's frame more, a target of the surface's size (colour and depth-stencil) cleared every
// frame before the present, as the room clears its surface. What that adds is what llvmpipe
// spends on a frame with two targets instead of one.
void Floor_MenuFrame(benchmark::State& state, const char* child, bool fullScreen) {
    if (MenuFrameFile(fullScreen).empty())
        return BenchCannotRun(state, "the game's menu frame could not be read");
    MeasureIdle(state, {SelfPath(), std::string("--benchmark_filter=^") + child + "/"}, true);
}
BENCHMARK_CAPTURE(Floor_MenuFrame, Window, "Child_PresentLoop", false)->Apply(Measured);
BENCHMARK_CAPTURE(Floor_MenuFrame, FullScreen, "Child_FullScreenPresentLoop", true)->Apply(Measured);
BENCHMARK_CAPTURE(Floor_MenuFrame, WindowSurfaceCleared, "Child_PresentLoopWithClear", false)
    ->Apply(Measured);
BENCHMARK_CAPTURE(Floor_MenuFrame, FullScreenSurfaceCleared, "Child_FullScreenPresentLoopWithClear", true)
    ->Apply(Measured);

// A window with an OpenGL context made as the engine makes its own (g_GL calls it; swap interval
// 0); the process ends when there is none.
SDL_Window* OpenGLWindow(int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(1);
    GL_SetWindowAttributes(true);
    SDL_Window* window = SDL_CreateWindow("idle", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_OPENGL);
    if (window == nullptr || GL_CreateContext(window) == nullptr) _exit(1);
    SDL_GL_SetSwapInterval(0);
    return window;
}

// Until the process is ended: events drained, the frame drawn and presented, the loop sleeping
// with SDL_Delay up to the next frame's due time (`rate` frames a second). After a frame that ends
// late the next one starts at once and is due from then on: frames missed are not made up by a
// burst, as the game's pacer counts each frame's blank from the last one it presented.
template <typename Draw>
[[noreturn]] void PresentPaced(SDL_Window* window, double rate, Draw draw) {
    using Clock = std::chrono::steady_clock;
    const auto period = std::chrono::microseconds(static_cast<int64_t>(1e6 / rate));
    Clock::time_point due = Clock::now();
    while (true) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        draw();
        SDL_GL_SwapWindow(window);
        due = std::max(due + period, Clock::now());
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
        if (left.count() > 0) SDL_Delay(static_cast<uint32_t>(left.count()));
    }
}

// The first reference's process: a 1280x720 window with an OpenGL context, every frame cleared
// and presented at 60 Hz. It runs until it is ended.
void Child_DelayLoop(benchmark::State& state) {
    for (auto _ : state) {
    }
    SDL_Window* window = OpenGLWindow(kDisplayWidth, kDisplayHeight);
    PresentPaced(window, kRefresh, [&] { g_GL.Clear(GL_COLOR_BUFFER_BIT); });
}

// The engine's vertex layout for textured drawing: position, colour (four bytes), texture
// coordinate; 24 bytes.
struct Vertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(Vertex) == 24);

GLuint CompiledStage(GLenum kind, std::vector<const char*> texts) {
    GLuint shader = g_GL.CreateShader(kind);
    g_GL.ShaderSource(shader, static_cast<GLsizei>(texts.size()), texts.data(), nullptr);
    g_GL.CompileShader(shader);
    GLint compiled = 0;
    g_GL.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == 0) _exit(1);
    return shader;
}

// Links the stages; the attributes named take the locations given, as the engine binds a
// program's attributes before it links it.
GLuint LinkedProgram(GLuint vertex, GLuint fragment,
                     const std::vector<std::pair<std::string, GLint>>& bound) {
    GLuint program = g_GL.CreateProgram();
    g_GL.AttachShader(program, vertex);
    g_GL.AttachShader(program, fragment);
    for (const auto& [name, location] : bound)
        g_GL.BindAttribLocation(program, static_cast<GLuint>(location), name.c_str());
    g_GL.LinkProgram(program);
    GLint linked = 0;
    g_GL.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0) _exit(1);
    return program;
}

// The engine's default program, the member without fog and alpha test, built from its texts.
GLuint DefaultProgram() {
    return LinkedProgram(CompiledStage(GL_VERTEX_SHADER, {VS_Preamble_GL, VS_Common, SV_VertexShader}),
                         CompiledStage(GL_FRAGMENT_SHADER, {PS_Preamble_GL, PS_Common, SV_PixelShader}), {});
}

// The game's palette-swap program, from the texts the development set's builder writes for the
// shader's row (the engine compiles a game's shader texts as they stand), its attributes at the
// default program's locations.
GLuint PaletteProgram(GLuint defaultProgram) {
    devdata::Problems problems;
    devdata::DevData data = devdata::LoadDevData(ZV_DEVDATA_TABLES, problems);
    const devdata::ShaderRow* row = nullptr;
    for (const devdata::ShaderRow& shader : data.shaders)
        if (shader.name == kPaletteShader) row = &shader;
    if (row == nullptr) _exit(1);
    gamedata::ShaderRecord record = devdata::ShaderSources(*row);
    std::vector<std::pair<std::string, GLint>> bound;
    for (const std::string& name : record.attributes)
        bound.emplace_back(name, g_GL.GetAttribLocation(defaultProgram, name.c_str()));
    return LinkedProgram(CompiledStage(GL_VERTEX_SHADER, {record.vertex.c_str()}),
                         CompiledStage(GL_FRAGMENT_SHADER, {record.fragment.c_str()}), bound);
}

// A texture holding the pixels, sampled with the filters given.
GLuint FilteredTexture(int width, int height, const void* pixels, GLint minFilter, GLint magFilter) {
    GLuint name = 0;
    g_GL.GenTextures(1, &name);
    g_GL.BindTexture(GL_TEXTURE_2D, name);
    g_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    g_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    g_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g_GL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    return name;
}

// A target made as the engine makes a surface: a texture holding the pixels (none: undefined),
// sampled with the filters given, its frame buffer and a depth-stencil buffer.
struct Target {
    GLuint texture, frameBuffer;
};
Target RenderTarget(int width, int height, const void* pixels, GLint minFilter = GL_LINEAR,
                    GLint magFilter = GL_LINEAR) {
    GLuint texture = FilteredTexture(width, height, pixels, minFilter, magFilter);
    GLuint frameBuffer = 0, depth = 0;
    g_GL.GenFramebuffers(1, &frameBuffer);
    g_GL.BindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    g_GL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    g_GL.GenRenderbuffers(1, &depth);
    g_GL.BindRenderbuffer(GL_RENDERBUFFER, depth);
    g_GL.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    g_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (g_GL.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) _exit(1);
    g_GL.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return {texture, frameBuffer};
}

// What any game presenting the menu room's frame costs under the same OpenGL, in a window of the
// given size: the frame's surface at its own size, drawn over the window with the filters the
// game draws it with, paced with SDL_Delay at the game's speed; with `clearTarget`, a second
// target of the surface's size is cleared every frame too. It runs until it is ended.
[[noreturn]] void PresentLoop(int width, int height, bool clearTarget) {
    MenuFrame frame;
    if (!ReadMenuFrame(frame, getenv(kFrameVariable))) _exit(1);
    SDL_Window* window = OpenGLWindow(width, height);
    GLuint program = DefaultProgram();
    GLuint palette = PaletteProgram(program);
    // Positions are in clip space: every matrix is the identity.
    float matrices[5][16] = {};
    for (auto& matrix : matrices)
        for (int i = 0; i < 4; ++i) matrix[i * 5] = 1.0f;
    g_GL.UseProgram(palette);
    g_GL.UniformMatrix4fv(g_GL.GetUniformLocation(palette, "kf_Matrices"), 5, GL_FALSE, &matrices[0][0]);
    g_GL.Uniform1i(g_GL.GetUniformLocation(palette, "kf_BaseTexture"), 0);
    // The palette-swap program's uniforms and page as the game left them.
    g_GL.Uniform1i(g_GL.GetUniformLocation(palette, "palette_texture"), frame.pageUnit);
    g_GL.Uniform2fv(g_GL.GetUniformLocation(palette, "texel_size"), 1, frame.texelSize);
    g_GL.Uniform4fv(g_GL.GetUniformLocation(palette, "palette_UVs"), 1, frame.paletteUVs);
    g_GL.Uniform1f(g_GL.GetUniformLocation(palette, "palette_index"), frame.paletteIndex);
    g_GL.ActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + frame.pageUnit));
    FilteredTexture(frame.pageWidth, frame.pageHeight, frame.page.data(), frame.pageMinFilter,
                    frame.pageMagFilter);
    g_GL.ActiveTexture(GL_TEXTURE0);
    GLint position = g_GL.GetAttribLocation(palette, "in_Position");
    GLint colour = g_GL.GetAttribLocation(palette, "in_Colour");
    GLint texCoord = g_GL.GetAttribLocation(palette, "in_TextureCoord");
    // The application surface, the frame's pixels in it once.
    GLuint surface = RenderTarget(frame.width, frame.height, frame.surface.data(), frame.surfaceMinFilter,
                                  frame.surfaceMagFilter)
                         .texture;
    GLuint cleared = clearTarget ? RenderTarget(frame.width, frame.height, nullptr).frameBuffer : 0;
    // One quad over the whole window, as two triangles; the surface's first row (the top of the
    // room) at the window's top, as the game presents it.
    const Vertex quad[6] = {{-1, -1, 0, 0xFFFFFFFFu, 0, 1}, {1, -1, 0, 0xFFFFFFFFu, 1, 1},
                            {1, 1, 0, 0xFFFFFFFFu, 1, 0},   {-1, -1, 0, 0xFFFFFFFFu, 0, 1},
                            {1, 1, 0, 0xFFFFFFFFu, 1, 0},   {-1, 1, 0, 0xFFFFFFFFu, 0, 0}};
    const auto* base = reinterpret_cast<const uint8_t*>(quad);
    g_GL.EnableVertexAttribArray(static_cast<GLuint>(position));
    g_GL.EnableVertexAttribArray(static_cast<GLuint>(colour));
    g_GL.EnableVertexAttribArray(static_cast<GLuint>(texCoord));
    g_GL.VertexAttribPointer(static_cast<GLuint>(position), 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), base);
    g_GL.VertexAttribPointer(static_cast<GLuint>(colour), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                             base + offsetof(Vertex, colour));
    g_GL.VertexAttribPointer(static_cast<GLuint>(texCoord), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                             base + offsetof(Vertex, u));
    g_GL.Viewport(0, 0, width, height);
    g_GL.Scissor(0, 0, width, height);
    g_GL.Enable(GL_SCISSOR_TEST);
    g_GL.Disable(GL_BLEND);
    g_GL.Disable(GL_DEPTH_TEST);
    g_GL.BindTexture(GL_TEXTURE_2D, surface);
    const GLbitfield everything = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    PresentPaced(window, kGameSpeed, [&] {
        if (clearTarget) {
            g_GL.BindFramebuffer(GL_FRAMEBUFFER, cleared);
            g_GL.Clear(everything);
            g_GL.BindFramebuffer(GL_FRAMEBUFFER, 0);
        }
        g_GL.Clear(everything);
        g_GL.DrawArrays(GL_TRIANGLES, 0, 6);
    });
}

// The floor's processes: in the game's own window and in one of the display's size, each also
// with a second target cleared every frame.
void Child_Floor(benchmark::State& state, int width, int height, bool clearTarget) {
    for (auto _ : state) {
    }
    PresentLoop(width, height, clearTarget);
}
[[maybe_unused]] const bool g_childRegistered =
    getenv(kChildVariable) != nullptr &&
    benchmark::RegisterBenchmark("Child_DelayLoop", Child_DelayLoop)->Iterations(1) &&
    benchmark::RegisterBenchmark("Child_PresentLoop", Child_Floor, kGameWidth, kGameHeight, false)
        ->Iterations(1) &&
    benchmark::RegisterBenchmark("Child_FullScreenPresentLoop", Child_Floor, kDisplayWidth, kDisplayHeight,
                                 false)
        ->Iterations(1) &&
    benchmark::RegisterBenchmark("Child_PresentLoopWithClear", Child_Floor, kGameWidth, kGameHeight, true)
        ->Iterations(1) &&
    benchmark::RegisterBenchmark("Child_FullScreenPresentLoopWithClear", Child_Floor, kDisplayWidth,
                                 kDisplayHeight, true)
        ->Iterations(1);

// Without a display: the same program again, under xvfb-run.
[[maybe_unused]] const bool g_onADisplay = [] {
    if (getenv("DISPLAY") != nullptr || getenv(kChildVariable) != nullptr) return true;
    std::string self = SelfPath();
    std::vector<std::string> arguments = {
        "xvfb-run", "-a", "-s", "-screen 0 1280x720x24", self, "--benchmark_enable_random_interleaving=true"};
    std::ifstream command("/proc/self/cmdline");
    std::string argument;
    std::getline(command, argument, '\0');  // the program itself
    while (std::getline(command, argument, '\0')) arguments.push_back(argument);
    std::vector<char*> argv = Pointers(arguments);
    execvp("xvfb-run", argv.data());
    std::perror("xvfb-run");
    std::exit(1);
}();

}  // namespace

const BenchRatioTable& ProgramRatioTable() {
    static const BenchRatioTable table{"ns of processor time per frame presented",
                                       {"SDL_Delay loop", "floor", "floor, surface cleared"},
                                       {{"idle at the menu room, its window",
                                         Row("Engine_GameIdleAtMenu"),
                                         {Row("SDL_DelayIdleLoop"), Row("Floor_MenuFrame/Window"),
                                          Row("Floor_MenuFrame/WindowSurfaceCleared")}},
                                        {"idle at the menu room, full screen",
                                         Row("Engine_GameIdleAtMenuFullScreen"),
                                         {Row("SDL_DelayIdleLoop"), Row("Floor_MenuFrame/FullScreen"),
                                          Row("Floor_MenuFrame/FullScreenSurfaceCleared")}}}};
    return table;
}
