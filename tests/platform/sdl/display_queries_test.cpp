#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runner/platform/os_queries.h"
#include "runner/platform/sdl/main_window.h"
#include "runner/platform/window_services.h"
#include "tests/support/scoped_value.h"

namespace {

std::string MonitorText() {
    char* text = GetMonitorInfo();
    std::string copy = text;
    free(text);
    return copy;
}

// Without a window or a video layer the queries answer "nothing"; with SDL's offscreen driver
// they describe its one display and the game window on it. (The SDL back end's queries, as it
// installs them in the window services.)
TEST(DisplayQueriesTest, WindowAndDisplaysThroughSdl) {
    ScopedValue<WindowBackend> backend(g_WindowBackend);
    g_WindowBackend.dpi = Sdl_WindowDPI;
    g_WindowBackend.monitors = Sdl_Monitors;
    ASSERT_EQ(g_pMainWindow, nullptr);
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_EQ(GetDPIX(), 0.0f);
    EXPECT_EQ(GetDPIY(), 0.0f);
    EXPECT_EQ(MonitorText(), "0");

    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    ASSERT_EQ(SDL_GetNumVideoDisplays(), 1);
    SDL_DisplayMode mode;
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &mode), 0);
    EXPECT_EQ(MonitorText(), "1,(8, 72, 72, " + std::to_string(mode.w) + ", " + std::to_string(mode.h) + ")");

    SDL_Window* window = SDL_CreateWindow("dpi", 0, 0, 320, 200, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    EXPECT_EQ(GetDPIX(), 0.0f) << "not the game window until the window layer names it";
    {
        ScopedValue<SDL_Window*> gameWindow(g_pMainWindow, window);
        EXPECT_EQ(GetDPIX(), 72.0f) << "one pixel per point";
        EXPECT_EQ(GetDPIY(), 72.0f);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

}  // namespace
