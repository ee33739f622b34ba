// The game window on a real X display (Xvfb, 1280 x 720, no window manager), through SDL's x11
// driver: sized, centred and shown; full screen and back; the splash drawn and saved as a
// screenshot; keys, text and clicks injected with XTest (xdotool) reaching the step's input state;
// and the runner itself: the splash period with its timing and its collapse under "-runTest", and
// the window's closing ending the process cleanly.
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

#include "runner/platform/gl_dispatch.h"
#include "runner/platform/input_state.h"
#include "runner/platform/sdl/main_window.h"
#include "runner/platform/sdl/sdl_input.h"
#include "runner/platform/sdl/sdl_window.h"
#include "runner/platform/view_input.h"
#include "runner/platform/window_services.h"
#include "runner/run/game_view.h"
#include "tools/gamedata_writer/game_data_writer.h"
#include "tools/gamedata_writer/gen8_chunk.h"
#include "tools/gamedata_writer/list_chunks.h"

extern char** environ;

bool SendWindowClose(unsigned long window);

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

class XvfbWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        ASSERT_TRUE(Sdl_CreateMainWindow(true));
        Sdl_InstallWindowBackend();
        g_view = new ZVGLView;
        ASSERT_TRUE(g_view->Create(800, 480));
        g_RenderSizeChanged = [](int32_t w, int32_t h) { g_view->setRenderSize(w, h); };
        g_WindowScreenFlags =
            kScreenWaitForVBlank | kScreenShowCursor | kScreenResizable | kScreenFullScreenAllowed;
        CreateDesktopWindow(640, 360);
        SDL_PumpEvents();
    }
};

TEST_F(XvfbWindowTest, TheWindowIsSizedCentredAndShown) {
    Uint32 flags = SDL_GetWindowFlags(g_pMainWindow);
    EXPECT_NE(flags & SDL_WINDOW_SHOWN, 0u);
    int w = 0, h = 0;
    SDL_GetWindowSize(g_pMainWindow, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 360);
    EXPECT_EQ(g_WindowWidth, 640);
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
    EXPECT_TRUE(wind_fullscreen);
    int w = 0, h = 0;
    SDL_GetWindowSize(g_pMainWindow, &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    Window_Center();  // ignored in full screen
    Sdl_ToggleFullScreen();
    SDL_PumpEvents();
    SDL_Delay(100);
    SDL_PumpEvents();
    EXPECT_FALSE(wind_fullscreen);
    SDL_GetWindowSize(g_pMainWindow, &w, &h);
    EXPECT_EQ(w, 640);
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
    EXPECT_EQ(g_MousePosX[0], 100);
    EXPECT_EQ(g_MousePosY[0], 50);
    IO_Quit();
}

// The runner on a small game: the time from its start to the main loop, and its end.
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
        double secondsToMainLoop = -1;
        int status = -1;
        std::string output;
    };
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
        auto begin = std::chrono::steady_clock::now();
        if (posix_spawn(&pid, ZV_RUNNER_PATH, &actions, nullptr, argv.data(), environ) != 0) return start;
        posix_spawn_file_actions_destroy(&actions);
        bool asked = false;
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            std::ifstream in(output);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!asked && text.find("Entering main loop.") != std::string::npos) {
                start.secondsToMainLoop =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
                if (closeWindow) {
                    std::string ids = ProgramOutput({"xdotool", "search", "--name", "Zorvo"});
                    EXPECT_TRUE(!ids.empty() && SendWindowClose(std::stoul(ids))) << "the window to close";
                } else {
                    kill(pid, SIGTERM);
                }
                asked = true;
            }
            if (std::chrono::steady_clock::now() - begin > std::chrono::seconds(60)) {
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
    std::string m_folder;
};

TEST_F(XvfbRunnerTest, TheSplashPeriodAndItsCollapseUnderRunTest) {
    Start full = RunAndClose(false, false);
    EXPECT_EQ(full.status, 0) << full.output;
    EXPECT_GE(full.secondsToMainLoop, 3.4) << "0.2 s of nothing, 0.2 s of splash, 3 s of held splash";
    EXPECT_LT(full.secondsToMainLoop, 15.0);
    Start quick = RunAndClose(true, false);
    EXPECT_EQ(quick.status, 0) << quick.output;
    EXPECT_LT(quick.secondsToMainLoop, 3.0) << "every wait counts as elapsed";
}

TEST_F(XvfbRunnerTest, ClosingTheWindowEndsTheProcessCleanly) {
    Start start = RunAndClose(true, true);
    EXPECT_EQ(start.status, 0) << start.output;
    EXPECT_NE(start.output.find("GamepadQuitM"), std::string::npos) << "the engine ended" << start.output;
}

}  // namespace
