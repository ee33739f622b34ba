// The game in a real window on an X display (Xvfb, SDL's x11 driver), played in-process on the
// development data set with its frames drawn: it reaches the menu room with one title menu and
// one run-state object within a bounded number of frames, in a window of the game's size; and
// what the X server shows of the window, once a frame is presented, has the start room's text and
// the menu room's placeholder sprites where the game and the window's presentation put them.
// And the game's executable as ./play starts it, on a first start (no save): its full-screen
// window covers the display from the display's origin, with no window manager to place it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "game/game.h"
#include "runner/platform/sdl/main_window.h"
#include "tests/game/booted_game.h"
#include "tests/game/screen_probes.h"
#include "tests/run/runner_process.h"
#include "tests/support/play_harness.h"

// tests/xvfb/x11_screenshot.cpp
bool GrabMainWindow(int width, int height, std::vector<uint32_t>& pixels);
// tests/xvfb/x11_window_frame.cpp
bool WindowFrameOnScreen(const char* name, int frame[4], int screen[2]);

namespace {

constexpr int kBootFrames = 120;  // the boot needs 42

std::string Game() {
    return std::string(ZV_DEVDATA_OUTPUT) + "/game.ios";
}

// The window on the screen at its top-left, so that X can give all of its pixels.
void ShowWindow() {
    SDL_SetWindowPosition(g_pMainWindow, 0, 0);
    SDL_ShowWindow(g_pMainWindow);
    for (int i = 0; i < 10; ++i) {
        SDL_PumpEvents();
        SDL_Delay(10);
    }
}

// Presents what the last step drew, as the runner's view does at the end of its frame (the
// harness steps the frame alone), and reads the window back from the X server.
struct Shot {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    screen_probes::Picture Probe() const {
        return [this](int32_t x, int32_t y) -> int32_t {
            if (x < 0 || y < 0 || x >= width || y >= height) return -1;
            return static_cast<int32_t>(
                pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]);
        };
    }
};
Shot PresentAndGrab() {
    Shot shot;
    SDL_GL_SwapWindow(g_pMainWindow);
    SDL_GetWindowSize(g_pMainWindow, &shot.width, &shot.height);
    EXPECT_TRUE(GrabMainWindow(shot.width, shot.height, shot.pixels));
    return shot;
}

TEST(GameWindowXvfb, TheGameBootsToTheMenuRoomInAWindow) {
    PlayHarness play;
    WriteWindowedSave(play.SaveFolder());
    play.DrawFrames();
    ASSERT_TRUE(play.Start(Game())) << play.StartupConsole() << play.Console();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(g_pMainWindow, &width, &height);
    EXPECT_EQ(width, 668);
    EXPECT_EQ(height, 356);
    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames), 0) << play.Console();
    EXPECT_EQ(play.Instances(game_objects::omenu_front).size(), 1u);
    EXPECT_EQ(play.Instances(game_objects::overload).size(), 1u);
    EXPECT_EQ(play.Console().find("ERROR"), std::string::npos) << play.Console();
}

// The picture from the X server, not the renderer's surface: a window whose GL drawable kept an
// older size shows the frame shifted by the difference, which only this picture reveals.
TEST(GameWindowXvfb, TheDisplayShowsTheBootTextAndThenTheMenuSpritesInPlace) {
    PlayHarness play;
    WriteWindowedSave(play.SaveFolder());
    play.DrawFrames();
    ASSERT_TRUE(play.Start(Game())) << play.StartupConsole() << play.Console();
    ShowWindow();
    play.Step();
    Shot boot = PresentAndGrab();
    ASSERT_EQ(boot.width, g_GraphicsView.deviceWidth);
    ASSERT_EQ(boot.height, g_GraphicsView.deviceHeight);
    screen_probes::ExpectBootText(boot.Probe(), screen_probes::BootTextBox(play), boot.width, boot.height);

    ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames), 0) << play.Console();
    screen_probes::HideMenuAndStrip(play);
    // Each frame reads where the X pointer is in the window, so the pointer itself goes there.
    SDL_WarpMouseInWindow(g_pMainWindow, screen_probes::kMouseX, screen_probes::kMouseY);
    SDL_PumpEvents();
    play.MoveMouse(screen_probes::kMouseX, screen_probes::kMouseY);
    play.Step();
    Shot menu = PresentAndGrab();
    screen_probes::MenuLayout layout =
        screen_probes::MenuLayoutNow(play, screen_probes::kMouseX, screen_probes::kMouseY);
    ASSERT_EQ(layout.windowWidth, menu.width);
    ASSERT_EQ(layout.windowHeight, menu.height);
    screen_probes::ExpectMenuSprites(menu.Probe(), layout);
}

// The game as ./play starts it, with no save: the settings' defaults take full screen, and the X
// server comes to show the window over the whole screen from its origin (a window left at its old
// centred place, at the screen's size, hides part of the menu, its "exit" row among them, past the
// screen's edge). The game sizes its window to the display a frame before full screen takes it.
TEST(GameWindowXvfb, AFirstStartsFullScreenWindowCoversTheDisplayFromItsOrigin) {
    char pattern[] = "/tmp/zv_first_start_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    std::string folder = pattern;
    std::vector<std::string> words = {ZV_RUNNER_PATH, "-runTest", "-game", Game()};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables = RunnerEnvironment(folder, 0);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string output = folder + "/output.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, ZV_RUNNER_PATH, &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Only a runner that never goes full screen waits this long.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kHangSeconds);
    int frame[4] = {-1, -1, 0, 0}, screen[2] = {0, 0};
    bool covered = false;
    int status = 0;
    while (!covered && std::chrono::steady_clock::now() < deadline && waitpid(pid, &status, WNOHANG) == 0) {
        covered = WindowFrameOnScreen("Zorvo", frame, screen) && frame[0] == 0 && frame[1] == 0 &&
                  frame[2] == screen[0] && frame[3] == screen[1];
        if (!covered) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
    }
    std::ifstream in(output);
    std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(covered) << "the window at (" << frame[0] << ", " << frame[1] << "), " << frame[2] << " x "
                         << frame[3] << " on a screen of " << screen[0] << " x " << screen[1] << "\n"
                         << said;
}

}  // namespace
