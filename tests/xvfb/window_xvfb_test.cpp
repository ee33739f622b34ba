// The game window on a real X display (Xvfb, 1280 x 720, no window manager), through SDL's x11
// driver: sized, centred and shown; full screen and back; the splash drawn and saved as a
// screenshot; keys, text and clicks injected with XTest (xdotool) reaching the step's input state;
// the scene game's frame letterboxed on the display and read back from the X server; no frame
// presented for a step that asks for another room; and the runner itself reaching its main loop
// after the splash (its timings are the application tests', on a hand-driven clock), and the
// window's closing ending the process cleanly.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "runner/builtins/window_builtins.h"
#include "runner/core/run_globals.h"
#include "runner/core/runner_state.h"
#include "runner/core/vars_table.h"
#include "runner/data/save_area_files.h"
#include "runner/gamedata/game_header.h"
#include "runner/interface/zorvo.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/input_state.h"
#include "runner/platform/sdl/gl_context.h"
#include "runner/platform/sdl/main_window.h"
#include "runner/platform/sdl/sdl_input.h"
#include "runner/platform/sdl/sdl_window.h"
#include "runner/platform/timing.h"
#include "runner/platform/view_input.h"
#include "runner/platform/window_services.h"
#include "runner/render/device_start.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/graphics_display.h"
#include "runner/render/png_encode.h"
#include "runner/render/render_targets.h"
#include "runner/render/surface_table.h"
#include "runner/render/vertex_batch.h"
#include "runner/render/window_views.h"
#include "runner/run/application.h"
#include "runner/run/game_view.h"
#include "runner/run/main_loop.h"
#include "tests/support/scene_game.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/code_chunks.h"
#include "tools/gamedata_writer/game_data_writer.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/list_chunks.h"
#include "tools/gamedata_writer/object_chunk.h"
#include "tools/gamedata_writer/room_chunk.h"

extern char** environ;

bool SendWindowClose(unsigned long window);
bool GrabMainWindow(int width, int height, std::vector<uint32_t>& pixels);
bool WindowFrameOnScreen(const char* name, int frame[4], int screen[2]);

namespace {

ZVGLView* g_view = nullptr;

// Runs a program with arguments (no shell); its exit status.
int RunProgram(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    std::vector<std::string> copy = words;
    for (std::string& word : copy) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A program's first line of output.
std::string ProgramOutput(const std::vector<std::string>& words) {
    std::string command;
    for (const std::string& word : words) command += "'" + word + "' ";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "";
    char line[256] = {};
    if (fgets(line, sizeof(line), pipe) == nullptr) line[0] = 0;
    pclose(pipe);
    return line;
}

// SDL's queue into the view's input state for a while (injected events arrive asynchronously).
void Drain(int milliseconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Sdl_HandleInputEvent(event);
        SDL_Delay(5);
    }
}

// The game window at the screen's top left (wholly on the 1280 x 720 screen, so that X can give
// its image) at a size, its drawable of that size, and the renderer started on it.
void UseWindowAt(int32_t width, int32_t height) {
    SDL_SetWindowPosition(g_pMainWindow, 0, 0);
    SDL_SetWindowSize(g_pMainWindow, width, height);
    Drain(200);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(g_pMainWindow, &w, &h);
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    SDL_GL_MakeCurrent(g_pMainWindow, g_pGLContext);
    ASSERT_TRUE(GR_D3D_Init(nullptr, width, height, 0));
}

// The game window and its view, made once for the program (640 x 360, centred and shown).
void OpenGameWindow() {
    if (g_view != nullptr) return;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    ASSERT_TRUE(Sdl_CreateMainWindow(true));
    Sdl_InstallWindowBackend();
    g_view = new ZVGLView;
    ASSERT_TRUE(g_view->Create(800, 480));
    g_RenderSizeChanged = [](int32_t w, int32_t h) { g_view->setRenderSize(w, h); };
    g_WindowState.screenFlags =
        kScreenWaitForVBlank | kScreenShowCursor | kScreenResizable | kScreenFullScreenAllowed;
    CreateDesktopWindow(640, 360);
    SDL_PumpEvents();
}

class XvfbWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { OpenGameWindow(); }
};

TEST_F(XvfbWindowTest, TheWindowIsSizedCentredAndShown) {
    Uint32 flags = SDL_GetWindowFlags(g_pMainWindow);
    EXPECT_NE(flags & SDL_WINDOW_SHOWN, 0u);
    int w = 0, h = 0;
    SDL_GetWindowSize(g_pMainWindow, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    EXPECT_EQ(g_WindowState.windowWidth, 640);
    EXPECT_EQ(GetWindowX(), 320) << "centred on the 1280 x 720 screen";
    EXPECT_EQ(GetWindowY(), 180);
    SetWindowPosition(10, 20);
    SDL_PumpEvents();
    EXPECT_EQ(GetWindowX(), 10);
    EXPECT_EQ(GetWindowY(), 20);
    Window_Center();
    PropagateGameName("\"Xvfb Game\"");
    EXPECT_STREQ(SDL_GetWindowTitle(g_pMainWindow), "Xvfb Game");
    double* rects = nullptr;
    ASSERT_EQ(Display_Get_Visible_Rects(0, 0, 100, 100, &rects), 1);
    EXPECT_EQ(rects[6], 1280);
    EXPECT_EQ(rects[7], 720);
    free(rects);
}

TEST_F(XvfbWindowTest, FullScreenAndBack) {
    Sdl_ToggleFullScreen();
    SDL_PumpEvents();
    SDL_Delay(100);
    SDL_PumpEvents();
    EXPECT_TRUE(g_WindowState.fullscreen);
    int w = 0, h = 0;
    SDL_GetWindowSize(g_pMainWindow, &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    Window_Center();  // ignored in full screen
    Sdl_ToggleFullScreen();
    SDL_PumpEvents();
    SDL_Delay(100);
    SDL_PumpEvents();
    EXPECT_FALSE(g_WindowState.fullscreen);
    SDL_GetWindowSize(g_pMainWindow, &w, &h);
    EXPECT_EQ(w, 640);
}

// The game's screen set-up going from its full-screen layout back to a window: in one script the
// full-screen switch off, the window's size for the scale and the centring, all asked for while the
// window is still full screen, since the switch takes effect at the frame's reset. The window comes
// back at the size asked for and centred, as the X server has it, not at the display's size that
// the full-screen layout asked for (the frame was then stretched unevenly across the screen).
TEST_F(XvfbWindowTest, LeavingFullScreenTakesTheSizeAndPlaceAskedForMeanwhile) {
    auto frameOnScreen = [](int frame[4]) {
        int screen[2] = {0, 0};
        for (int i = 0; i < 20; ++i) {
            SDL_PumpEvents();
            SDL_Delay(10);
        }
        return WindowFrameOnScreen(SDL_GetWindowTitle(g_pMainWindow), frame, screen);
    };
    int frame[4] = {0, 0, 0, 0};
    GR_Window_Set_FullScreen(true);
    GR_Window_Set_Size(1280, 720);
    GR_Window_Center();
    Sdl_GraphicsReset();
    ASSERT_TRUE(frameOnScreen(frame));
    EXPECT_EQ(frame[0], 0);
    EXPECT_EQ(frame[1], 0);
    EXPECT_EQ(frame[2], 1280);
    EXPECT_EQ(frame[3], 720);

    GR_Window_Set_FullScreen(false);
    GR_Window_Set_Size(800, 400);
    GR_Window_Center();
    Sdl_GraphicsReset();
    ASSERT_TRUE(frameOnScreen(frame));
    EXPECT_EQ(frame[2], 800);
    EXPECT_EQ(frame[3], 400);
    EXPECT_EQ(frame[0], (1280 - 800) / 2);
    EXPECT_EQ(frame[1], (720 - 400) / 2);
    EXPECT_EQ(g_WindowState.windowWidth, 800);
    EXPECT_EQ(g_WindowState.windowHeight, 400);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(g_pMainWindow, &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 400);
    // The window as the other tests have it.
    SetWindowSize(640, 360);
    Window_Center();
    ASSERT_TRUE(frameOnScreen(frame));
}

TEST_F(XvfbWindowTest, TheSplashScreenshot) {
    // A splash twice as wide as high, white, in the 640 x 360 window (aspect 1.78): letterboxed
    // to 640 x 320 with bars of 20 rows.
    std::vector<uint8_t> white(64 * 32 * 4, 255);
    _tTexture splash;
    ZVOpenGLUtility::loadTextureData(white.data(), 64, 32, 4, &splash);
    g_GL.ClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    g_view->beginRender(false);
    g_GL.Disable(GL_SCISSOR_TEST);
    g_GL.Disable(GL_BLEND);
    g_GL.Disable(GL_DEPTH_TEST);
    g_GL.Clear(GL_COLOR_BUFFER_BIT);
    ZVOpenGLUtility::renderFullScreenProportional(splash, 640, 360);
    g_GL.UseProgram(0);
    GLRenderTarget shot(640, 360);
    std::string path = std::filesystem::current_path().string() + "/xvfb_splash.png";
    ASSERT_TRUE(shot.saveToPNGNamed(path.c_str())) << path;
    uint8_t pixel[4];
    g_GL.ReadPixels(320, 360 - 1 - 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[2], 255) << "a blue bar at the top";
    EXPECT_EQ(pixel[0], 0);
    g_GL.ReadPixels(320, 180, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255) << "the white splash in the middle";
    g_view->endRender(true, 1, true);
    g_GL.DeleteTextures(1, &splash.tid);
    printf("screenshot: %s\n", path.c_str());
}

TEST_F(XvfbWindowTest, InjectedKeysTextAndClicksReachTheInputState) {
    g_InputState = InputState{};
    View_Reset();
    Sdl_ResetInput();
    IO_Init();
    PropagateGameName("Input Window");
    SDL_PumpEvents();
    ASSERT_EQ(RunProgram({"xdotool", "search", "--sync", "--name", "Input Window", "windowfocus", "--sync"}),
              0);
    Drain(100);
    IO_Start_Step();
    ASSERT_EQ(RunProgram({"xdotool", "type", "--delay", "20", "(ab"}), 0);
    ASSERT_EQ(RunProgram({"xdotool", "keydown", "Escape"}), 0);
    Drain(300);
    IO_Start_Step();
    EXPECT_EQ(std::string(IO_String_Get()), "(ab") << "an opening parenthesis is typed";
    EXPECT_TRUE(IO_Key_Pressed(27));
    EXPECT_TRUE(IO_Key_Down(27));
    EXPECT_TRUE(IO_Key_Released(65)) << "A was typed and released within the step";
    ASSERT_EQ(RunProgram({"xdotool", "keyup", "Escape"}), 0);
    ASSERT_EQ(RunProgram({"xdotool", "search", "--name", "Input Window", "mousemove", "--window", "%1", "100",
                          "50", "click", "1"}),
              0);
    Drain(300);
    IO_Start_Step();
    EXPECT_TRUE(IO_Key_Released(27));
    EXPECT_TRUE(IO_Button_Pressed(1, 0)) << "a quick click: pressed and released in one step";
    EXPECT_TRUE(IO_Button_Released(1, 0));
    EXPECT_FALSE(IO_Button_Down(1, 0));
    EXPECT_EQ(g_InputState.mouseX[0], 100);
    EXPECT_EQ(g_InputState.mouseY[0], 50);
    IO_Quit();
}

// Rooms of a writer-built game drawn by the runner's own frame in the game window, on the
// hand-driven clock.
class XvfbRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenGameWindow();
        Timing_UseManualClock(true, 1000000);
    }
    void TearDown() override {
        if (g_RunGlobals.applicationSurface >= 0) GR_Surface_Free(g_RunGlobals.applicationSurface, true);
        m_game.Stop();
        Timing_UseManualClock(false);
    }
    scene_game::SceneGame m_game;
    ScopedValue<int32_t> m_app{g_RunGlobals.applicationSurface, kNoApplicationSurface};  // the frame makes it
};

// The scene game (tests/support/scene_game.h) in a 400 x 300 room drawn by the runner's own frame
// into its application surface, presented letterboxed in a 1000 x 500 window, swapped to the X
// display and read back from the X server: the picture covers x 166.67 to 833.33 at 5/3 scale.
TEST_F(XvfbRoomTest, TheSceneFrameLetterboxedOnTheDisplayAndItsScreenshot) {
    constexpr int32_t kW = 1000, kH = 500;
    UseWindowAt(kW, kH);
    if (HasFatalFailure()) return;
    ASSERT_EQ(m_game.Start(400, 300), "");
    ScopedValue<int32_t> device{g_GraphicsView.deviceWidth, kW},
        deviceHeight{g_GraphicsView.deviceHeight, kH};
    ScopedValue<int32_t> appWidth{g_GameHeader.applicationWidth, 400},
        appHeight{g_GameHeader.applicationHeight, 300};
    ScopedValue<bool> keep{g_GraphicsContext.keepAspectRatio, true};
    bindFBO(0, kW, kH);
    Graphics::Clear(0xFF000000u, 1.0f, 0, 7);
    MainLoop_Process();
    ASSERT_GE(g_RunGlobals.applicationSurface, 0) << "made by the frame";
    EXPECT_EQ(GR_Surface_Get_Width(g_RunGlobals.applicationSurface), 400);
    Graphics::Flush();
    g_GL.Finish();
    SDL_GL_SwapWindow(g_pMainWindow);
    std::vector<uint32_t> shot;
    ASSERT_TRUE(GrabMainWindow(kW, kH, shot));
    std::vector<uint8_t> rgba;
    for (uint32_t p : shot) rgba.insert(rgba.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255});
    // Kept beside the test for a look at what the window showed (outside the save area).
    std::string path = std::filesystem::current_path().string() + "/xvfb_room.png";
    ScopedValue<bool> sandbox{g_SaveAreaFiles.option_disablesandbox, true};
    EXPECT_TRUE(WritePNG32(path.c_str(), rgba.data(), kW, kH)) << path;
    printf("screenshot: %s\n", path.c_str());
    auto at = [&](int32_t x, int32_t y) {
        return shot[static_cast<size_t>(y) * kW + static_cast<size_t>(x)];
    };
    const uint32_t room = 0x102040, black = 0, red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF,
                   yellow = 0xFFFF00;
    struct Probe {
        int32_t x, y;
        uint32_t colour;
        const char* what;
    };
    // Room point (x, y) shows at (166.67 + x * 5 / 3, y * 5 / 3).
    const Probe probes[] = {
        {166, 250, black, "the left bar"},
        {167, 250, room, "the picture's first column"},
        {832, 250, room, "the picture's last column"},
        {833, 250, black, "the right bar"},
        {336, 170, red, "the back layer's sprite at (100, 100)"},
        {348, 180, green, "the top layer's sprite at (104, 104)"},
        {507, 423, blue, "tile 1 of the tilemap"},
        {520, 423, yellow, "tile 2"},
        {533, 423, room, "a tile index at the tileset's tile count"},
        {547, 423, room, "the largest tile index"},
        {560, 423, room, "an empty cell with its bits set"},
        {573, 423, yellow, "a mirrored, flipped and rotated tile"},
    };
    for (const Probe& p : probes) EXPECT_EQ(at(p.x, p.y), p.colour) << p.what << " at " << p.x << ", " << p.y;
    // The line of text at room (300, 200): its pixels lie within room (296, 196) to (330, 220),
    // window (660, 327) to (717, 367), give or take the filtering of one pixel.
    int32_t inside = 0, outside = 0;
    for (int32_t y = 300; y < 400; ++y) {
        for (int32_t x = 630; x < 770; ++x) {
            if (at(x, y) == room) continue;
            if (x >= 658 && x < 719 && y >= 325 && y < 369) {
                ++inside;
            } else {
                ++outside;
            }
        }
    }
    EXPECT_GT(inside, 30);
    EXPECT_EQ(outside, 0);
}

// A game of two rooms, red then blue, whose one object asks for the blue room in its third Step.
namespace room_change {

int g_steps = 0;
void Switcher_Step(ZVObjectBase*, ZVObjectBase*) {
    if (++g_steps == 3) g_RunnerState.newRoom = 1;
}
SZVCodeFunc g_functions[] = {{"vql_Object_oSwitcher_Step_0", Switcher_Step}};
void InitLLVM(SLLVMVars* vars) {
    vars->nZVCode = 1;
    vars->pVQLFuncs = g_functions;
    vars->ppZVStackTrace = &SZVStackTrace::s_pStart;
}
constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000;  // room colours, 0xBBGGRR

std::vector<uint8_t> WriteGame() {
    gamedata::GameDataWriter writer;
    gamedata::Gen8Header header;
    header.version = gamedata::kVersion15Layouts;
    header.generation = 2;
    header.roomOrder = {0, 1};
    gamedata::WriteGen8(writer, header);
    std::vector<gamedata::CodeEntry> entries(1);
    entries[0].name = g_functions[0].pName;
    entries[0].bytecode = {gamedata::kPushInstruction, 0};
    gamedata::WriteCode(writer, entries, header.version);
    std::vector<gamedata::ObjectRecord> objects(1);
    objects[0].name = "oSwitcher";
    objects[0].events = {{3, 0, 0}};
    gamedata::WriteObjt(writer, objects, header.version);
    gamedata::RoomRecord red, blue;
    red.name = "rRed";
    red.colour = kRed;
    red.instances = {{0, 0, 0, 100001}};
    gamedata::RoomLayer layer;
    layer.name = "Instances";
    layer.id = 1;
    layer.instances = {100001};
    red.layers = {layer};
    blue.name = "rBlue";
    blue.colour = kBlue;
    gamedata::WriteRoom(writer, {red, blue});
    return writer.Finish();
}

}  // namespace room_change

// The runner's ticks in a real window (the application's services, the game view), each one's
// frame read back from the X server when it was presented: the tick whose Step asks for the blue
// room presents nothing (its draw was skipped: the window would show a stale back buffer), and
// every frame presented after the request shows the blue room.
TEST_F(XvfbRoomTest, AFrameThatAsksForAnotherRoomIsNotPresented) {
    constexpr int32_t kW = 640, kH = 480;
    UseWindowAt(kW, kH);
    if (HasFatalFailure()) return;
    room_change::g_steps = 0;
    ASSERT_EQ(m_game.StartFile(room_change::WriteGame(), room_change::InitLLVM), "");
    ScopedValue<ZVGLView*> view{g_GameView.gameView, g_view};
    ScopedValue<bool> sleepTiming{g_FrameTiming.useSleepTiming, true};
    ScopedValue<int32_t> appWidth{g_GameHeader.applicationWidth, kW},
        appHeight{g_GameHeader.applicationHeight, kH};
    ScopedValue<ApplicationServices> services{g_ApplicationServices, ApplicationServices{}};
    ScopedValue<ApplicationState> state{g_Application, ApplicationState{}};
    Application_UseEngine();
    g_Application.engineState = kStateRunning;

    struct Tick {
        bool presented;
        uint32_t centre;  // 0x00RRGGBB, when presented
        int32_t roomAfter;
    };
    std::vector<Tick> ticks;
    for (int i = 0; i < 6; ++i) {
        int64_t before = g_view->PresentedFrames();
        performGameStep();
        Tick tick{g_view->PresentedFrames() > before, 0, g_RunnerState.currentRoom};
        if (tick.presented) {
            std::vector<uint32_t> shot;
            ASSERT_TRUE(GrabMainWindow(kW, kH, shot));
            tick.centre = shot[static_cast<size_t>(kH / 2) * kW + kW / 2];
        }
        ticks.push_back(tick);
    }
    const uint32_t red = 0xFF0000, blue = 0x0000FF;  // as X shows them, 0xRRGGBB
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(ticks[i].presented) << i;
        EXPECT_EQ(ticks[i].centre, red) << i;
    }
    EXPECT_EQ(ticks[2].roomAfter, 1) << "the third Step asked for the blue room";
    EXPECT_FALSE(ticks[2].presented) << "the frame of the request shows nothing";
    for (size_t i = 2; i < ticks.size(); ++i) {
        EXPECT_TRUE(i == 2 || ticks[i].presented) << i;
        if (ticks[i].presented) {
            EXPECT_EQ(ticks[i].centre, blue) << "no frame of the red room after the request, " << i;
        }
    }
}

// The runner on a small game: its start to the main loop, and its end.
class XvfbRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zv_xvfb_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        gamedata::GameDataWriter writer;
        gamedata::Gen8Header header;
        header.roomOrder = {0};
        gamedata::WriteGen8(writer, header);
        gamedata::WriteStrg(writer, {"s"});
        writer.RawChunk("ZERO", {});
        std::vector<uint8_t> game = writer.Finish();
        std::ofstream(m_folder + "/game.ios", std::ios::binary)
            .write(reinterpret_cast<const char*>(game.data()), static_cast<std::streamsize>(game.size()));
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    struct Start {
        bool reachedMainLoop = false;
        int status = -1;
        std::string output;
    };
    // Only a runner that hangs takes this long, however loaded the machine.
    static constexpr auto kHangGuard = std::chrono::seconds(240);
    // Starts the runner, waits for its main loop, then closes its window (or asks it to quit).
    Start RunAndClose(bool runTest, bool closeWindow) {
        std::string output = m_folder + "/output.txt";
        std::vector<std::string> words = {ZV_RUNNER_PATH, "-game", m_folder + "/game.ios"};
        if (runTest) words.push_back("-runTest");
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        Start start;
        pid_t pid;
        auto deadline = std::chrono::steady_clock::now() + kHangGuard;
        if (posix_spawn(&pid, ZV_RUNNER_PATH, &actions, nullptr, argv.data(), environ) != 0) return start;
        posix_spawn_file_actions_destroy(&actions);
        bool asked = false;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            std::ifstream in(output);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!asked && text.find("Entering main loop.") != std::string::npos) {
                start.reachedMainLoop = true;
                if (closeWindow) {
                    std::string ids = ProgramOutput({"xdotool", "search", "--name", "Zorvo"});
                    EXPECT_TRUE(!ids.empty() && SendWindowClose(std::stoul(ids))) << "the window to close";
                } else {
                    kill(pid, SIGTERM);
                }
                asked = true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        start.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(output);
        start.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return start;
    }
    // Starts the runner on a game file and waits until its standard error holds the text (then
    // stops it: a message window may keep it waiting) or it ends; its standard error.
    std::string ErrorsOfAStart(const std::string& game, const std::string& text) {
        std::string output = m_folder + "/output.txt", errors = m_folder + "/errors.txt";
        std::vector<std::string> words = {ZV_RUNNER_PATH, "-game", game, "-runTest"};
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid;
        if (posix_spawn(&pid, ZV_RUNNER_PATH, &actions, nullptr, argv.data(), environ) != 0) return "";
        posix_spawn_file_actions_destroy(&actions);
        auto deadline = std::chrono::steady_clock::now() + kHangGuard;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            std::ifstream in(errors);
            std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (said.find(text) != std::string::npos || std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::ifstream in(errors);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string m_folder;
};

// A damaged game file stops the start with a message window on the display; the message is on
// standard error too, for a window no one sees.
TEST_F(XvfbRunnerTest, AFatalMessageIsOnStandardErrorAsWellAsInItsWindow) {
    std::vector<uint8_t> game;
    {
        std::ifstream in(m_folder + "/game.ios", std::ios::binary);
        game.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    game.resize(game.size() - 6);
    std::string damaged = m_folder + "/damaged.ios";
    std::ofstream(damaged, std::ios::binary)
        .write(reinterpret_cast<const char*>(game.data()), static_cast<std::streamsize>(game.size()));
    std::string errors = ErrorsOfAStart(damaged, "Unable to load the game data: ");
    EXPECT_NE(errors.find("Unable to load the game data: "), std::string::npos) << errors;
}

// With its splash period and with the period collapsed: the main loop is reached and a quit
// request ends the process cleanly.
TEST_F(XvfbRunnerTest, TheRunnerReachesItsMainLoopAfterTheSplashWithAndWithoutRunTest) {
    for (bool runTest : {false, true}) {
        Start start = RunAndClose(runTest, false);
        EXPECT_TRUE(start.reachedMainLoop) << runTest << start.output;
        EXPECT_EQ(start.status, 0) << runTest << start.output;
    }
}

TEST_F(XvfbRunnerTest, ClosingTheWindowEndsTheProcessCleanly) {
    Start start = RunAndClose(true, true);
    EXPECT_EQ(start.status, 0) << start.output;
    EXPECT_NE(start.output.find("GamepadQuitM"), std::string::npos) << "the engine ended" << start.output;
}

}  // namespace
