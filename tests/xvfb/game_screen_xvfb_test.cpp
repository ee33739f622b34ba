// The game in a real window on an X display (Xvfb, SDL's x11 driver), played in-process on the
// development data set with its frames drawn: it reaches the menu room with one title menu and
// one run-state object within a bounded number of frames, in a window of the game's size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "game/game.h"
#include "runner/platform/sdl/main_window.h"
#include "tests/support/play_harness.h"

namespace {

constexpr int kBootFrames = 120;  // the boot needs 42

TEST(GameWindowXvfb, TheGameBootsToTheMenuRoomInAWindow) {
    PlayHarness play;
    play.DrawFrames();
    ASSERT_TRUE(play.Start(std::string(ZV_DEVDATA_OUTPUT) + "/game.ios"))
        << play.StartupConsole() << play.Console();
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

}  // namespace
