// Test support for the game's tests: the game (linked into this program) played on the
// development data set that the build makes.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/play_harness.h"

inline std::string DevDataGame() {
    return std::string(ZV_DEVDATA_OUTPUT) + "/game.ios";
}

// The game started on the development data set; a test may write a save before Start.
class BootedGameTest : public ::testing::Test {
protected:
    // Starts the game and steps until the menu room (room 2) runs.
    void BootToMenu() {
        ASSERT_TRUE(play.Start(DevDataGame())) << play.StartupConsole() << play.Console();
        ASSERT_GE(play.StepUntil([&] { return play.RoomIndex() == 2; }, kBootFrames), 0) << play.Console();
    }
    // The boot reaches the menu room well within this many frames (it needs 42).
    static constexpr int kBootFrames = 120;

    PlayHarness play;
};
