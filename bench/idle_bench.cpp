// The game idling at its menu room in a window on an X display (Xvfb), against plain programs
// paced with SDL_Delay: one that presents cleared frames in a 1280x720 window at 60 Hz, and two
// that draw what the game's window needs at the least (a surface with one blended textured quad,
// drawn to the window) at the game's speed: one at the game's own window and room size, one at
// the display's size, where the game's default settings (full screen at scale 2) present it.
// Each is a process of its own; once the game has had time to reach its menu room, the processor
// time the process spends over the next 10 seconds (all its threads, from /proc) is read. The
// time of each run is that processor time per second of idling, so the table's ratio compares
// them directly; the counter cpu_percent gives the share of one core, main_thread_cpu_percent
// that of the main thread alone (the game's own frame work and its pacing; Mesa's software
// rasteriser draws on threads of its own).
//
// Without an X display the program starts itself again under xvfb-run (SDL's x11 driver, Mesa's
// software renderer, as the window tests run).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/bench_main.h"

extern char** environ;

namespace {

constexpr const char kChildVariable[] = "ZV_IDLE_BENCH_CHILD";
constexpr std::chrono::seconds kSettle{4};     // the game reaches its menu room meanwhile
constexpr std::chrono::seconds kMeasured{10};  // the processor time counted
constexpr double kRefresh = 60.0;
constexpr int kWindowWidth = 1280, kWindowHeight = 720;
// The development game's window and room size, and its speed in frames per second.
constexpr int kGameWidth = 668, kGameHeight = 356;
constexpr double kGameSpeed = 30.0;

// The few OpenGL entry points the drawing reference uses (a compatibility context).
constexpr unsigned kGLTexture2D = 0x0DE1, kGLRGBA = 0x1908, kGLUnsignedByte = 0x1401, kGLQuads = 0x0007;
constexpr unsigned kGLTextureMinFilter = 0x2801, kGLTextureMagFilter = 0x2800, kGLNearest = 0x2600;
constexpr unsigned kGLFramebuffer = 0x8D40, kGLColourAttachment0 = 0x8CE0, kGLColourBufferBit = 0x4000;
constexpr unsigned kGLBlend = 0x0BE2, kGLSrcAlpha = 0x0302, kGLOneMinusSrcAlpha = 0x0303;
struct GL {
    void (*genTextures)(int, unsigned*) = nullptr;
    void (*bindTexture)(unsigned, unsigned) = nullptr;
    void (*texImage2D)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*) = nullptr;
    void (*texParameteri)(unsigned, unsigned, int) = nullptr;
    void (*genFramebuffers)(int, unsigned*) = nullptr;
    void (*bindFramebuffer)(unsigned, unsigned) = nullptr;
    void (*framebufferTexture2D)(unsigned, unsigned, unsigned, unsigned, int) = nullptr;
    void (*enable)(unsigned) = nullptr;
    void (*disable)(unsigned) = nullptr;
    void (*blendFunc)(unsigned, unsigned) = nullptr;
    void (*clear)(unsigned) = nullptr;
    void (*begin)(unsigned) = nullptr;
    void (*end)() = nullptr;
    void (*texCoord2f)(float, float) = nullptr;
    void (*vertex2f)(float, float) = nullptr;

    template <typename F>
    static bool Get(F& function, const char* name) {
        function = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
        return function != nullptr;
    }
    bool Load() {
        return Get(genTextures, "glGenTextures") && Get(bindTexture, "glBindTexture") &&
               Get(texImage2D, "glTexImage2D") && Get(texParameteri, "glTexParameteri") &&
               Get(genFramebuffers, "glGenFramebuffers") && Get(bindFramebuffer, "glBindFramebuffer") &&
               Get(framebufferTexture2D, "glFramebufferTexture2D") && Get(enable, "glEnable") &&
               Get(disable, "glDisable") && Get(blendFunc, "glBlendFunc") && Get(clear, "glClear") &&
               Get(begin, "glBegin") && Get(end, "glEnd") && Get(texCoord2f, "glTexCoord2f") &&
               Get(vertex2f, "glVertex2f");
    }
    unsigned Texture(int width, int height, const void* pixels) {
        unsigned name = 0;
        genTextures(1, &name);
        bindTexture(kGLTexture2D, name);
        texParameteri(kGLTexture2D, kGLTextureMinFilter, kGLNearest);
        texParameteri(kGLTexture2D, kGLTextureMagFilter, kGLNearest);
        texImage2D(kGLTexture2D, 0, static_cast<int>(kGLRGBA), width, height, 0, kGLRGBA, kGLUnsignedByte,
                   pixels);
        return name;
    }
    // The texture over the whole target (the default matrices map -1..1 to it).
    void Quad(unsigned texture) {
        bindTexture(kGLTexture2D, texture);
        begin(kGLQuads);
        texCoord2f(0, 0);
        vertex2f(-1, -1);
        texCoord2f(1, 0);
        vertex2f(1, -1);
        texCoord2f(1, 1);
        vertex2f(1, 1);
        texCoord2f(0, 1);
        vertex2f(-1, 1);
        end();
    }
};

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

// Runs the program with the arguments for the settling time and the measured time, then ends it;
// each iteration's time is the processor time per second measured.
void MeasureIdle(benchmark::State& state, std::vector<std::string> arguments, bool childOfThisProgram) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
    environment.emplace_back("SDL_VIDEODRIVER=x11");
    environment.emplace_back("SDL_AUDIODRIVER=dummy");
    environment.emplace_back("LIBGL_ALWAYS_SOFTWARE=1");
    if (childOfThisProgram) environment.push_back(std::string(kChildVariable) + "=1");
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);
    double share = 0, mainShare = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) {
            state.SkipWithError("the program could not start");
            return;
        }
        std::this_thread::sleep_for(kSettle);
        double before = ProcessorSeconds(pid), mainBefore = ProcessorSeconds(pid, pid);
        std::this_thread::sleep_for(kMeasured);
        double after = ProcessorSeconds(pid), mainAfter = ProcessorSeconds(pid, pid);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        if (before < 0 || after < 0 || WIFEXITED(status)) {
            state.SkipWithError("the program ended before it was measured");
            return;
        }
        double perSecond = (after - before) / static_cast<double>(kMeasured.count());
        share = perSecond * 100.0;
        mainShare = (mainAfter - mainBefore) / static_cast<double>(kMeasured.count()) * 100.0;
        state.SetIterationTime(perSecond);
    }
    state.counters["cpu_percent"] = share;
    state.counters["main_thread_cpu_percent"] = mainShare;
}

void Engine_GameIdleAtMenu(benchmark::State& state) {
    MeasureIdle(state, {ZV_ZORVO_PATH, "-game", std::string(ZV_DEVDATA_OUTPUT) + "/game.ios"}, false);
}
BENCHMARK(Engine_GameIdleAtMenu)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void SDL_DelayIdleLoop(benchmark::State& state) {
    MeasureIdle(state, {SelfPath(), "--benchmark_filter=^Child_DelayLoop/"}, true);
}
BENCHMARK(SDL_DelayIdleLoop)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// A window with an OpenGL context (swap interval 0); the process ends when there is none.
SDL_Window* OpenGLWindow(int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) _exit(1);
    SDL_Window* window = SDL_CreateWindow("idle", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_OPENGL);
    if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) _exit(1);
    SDL_GL_SetSwapInterval(0);
    return window;
}

// Until the process is ended: events drained, the frame drawn and presented, the loop sleeping
// with SDL_Delay up to the next frame's due time (`rate` frames a second).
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
        due += period;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now());
        if (left.count() > 0) SDL_Delay(static_cast<uint32_t>(left.count()));
    }
}

// The first reference's process: a 1280x720 window with an OpenGL context, every frame cleared
// and presented at 60 Hz. It runs until it is ended.
void Child_DelayLoop(benchmark::State& state) {
    for (auto _ : state) {
    }
    SDL_Window* window = OpenGLWindow(kWindowWidth, kWindowHeight);
    auto* clear = reinterpret_cast<void (*)(unsigned)>(SDL_GL_GetProcAddress("glClear"));
    PresentPaced(window, kRefresh, [&] { clear(kGLColourBufferBit); });
}

void SDL_DrawIdleLoop(benchmark::State& state) {
    MeasureIdle(state, {SelfPath(), "--benchmark_filter=^Child_DrawLoop/"}, true);
}
BENCHMARK(SDL_DrawIdleLoop)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The same drawing at the size the game presents with its default settings on the bench's
// display: full screen (scale 2 of a 640x360 view), so a window and a surface of the display's
// 1280x720 pixels.
void SDL_DrawIdleLoopFullScreen(benchmark::State& state) {
    MeasureIdle(state, {SelfPath(), "--benchmark_filter=^Child_FullScreenDrawLoop/"}, true);
}
BENCHMARK(SDL_DrawIdleLoopFullScreen)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// What any game drawing the menu room's window costs under the same OpenGL: a window of the
// given size, a surface of that size drawn with one blended surface-sized textured quad, then
// drawn to the window, presented at the game's speed and paced with SDL_Delay. It runs until it
// is ended.
[[noreturn]] void DrawLoop(int width, int height) {
    SDL_Window* window = OpenGLWindow(width, height);
    GL gl;
    if (!gl.Load()) _exit(1);
    // An image with some transparency, and the surface it is drawn to.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0x80000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    unsigned image = gl.Texture(width, height, pixels.data());
    unsigned surface = gl.Texture(width, height, nullptr);
    unsigned frameBuffer = 0;
    gl.genFramebuffers(1, &frameBuffer);
    gl.bindFramebuffer(kGLFramebuffer, frameBuffer);
    gl.framebufferTexture2D(kGLFramebuffer, kGLColourAttachment0, kGLTexture2D, surface, 0);
    gl.enable(kGLTexture2D);
    gl.blendFunc(kGLSrcAlpha, kGLOneMinusSrcAlpha);
    PresentPaced(window, kGameSpeed, [&] {
        gl.bindFramebuffer(kGLFramebuffer, frameBuffer);
        gl.clear(kGLColourBufferBit);
        gl.enable(kGLBlend);
        gl.Quad(image);
        gl.bindFramebuffer(kGLFramebuffer, 0);
        gl.disable(kGLBlend);
        gl.Quad(surface);
    });
}

// The second reference's process: the drawing at the game's own window and room size.
void Child_DrawLoop(benchmark::State& state) {
    for (auto _ : state) {
    }
    DrawLoop(kGameWidth, kGameHeight);
}

// The third reference's process: the drawing at the display's size.
void Child_FullScreenDrawLoop(benchmark::State& state) {
    for (auto _ : state) {
    }
    DrawLoop(kWindowWidth, kWindowHeight);
}
[[maybe_unused]] const bool g_childRegistered =
    getenv(kChildVariable) != nullptr &&
    benchmark::RegisterBenchmark("Child_DelayLoop", Child_DelayLoop)->Iterations(1) &&
    benchmark::RegisterBenchmark("Child_DrawLoop", Child_DrawLoop)->Iterations(1) &&
    benchmark::RegisterBenchmark("Child_FullScreenDrawLoop", Child_FullScreenDrawLoop)->Iterations(1);

// Without a display: the same program again, under xvfb-run.
[[maybe_unused]] const bool g_onADisplay = [] {
    if (getenv("DISPLAY") != nullptr || getenv(kChildVariable) != nullptr) return true;
    std::string self = SelfPath();
    std::vector<std::string> arguments = {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24", self};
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
    static const BenchRatioTable table{
        "ns of processor time per second",
        {"SDL_Delay loop", "bare GL drawing", "bare GL drawing, full screen"},
        {{"idle at the menu room",
          "Engine_GameIdleAtMenu/iterations:1/manual_time",
          {"SDL_DelayIdleLoop/iterations:1/manual_time", "SDL_DrawIdleLoop/iterations:1/manual_time",
           "SDL_DrawIdleLoopFullScreen/iterations:1/manual_time"}}}};
    return table;
}
