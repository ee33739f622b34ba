// Test support for the game's tests: the game (linked into this program) played on the
// development data set that the build makes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runner/core/script_array.h"
#include "runner/interface/zv_values.h"
#include "tests/support/play_harness.h"

// Script values read back in the game's tests: a number (bools too), a text, an array's length;
// a value of another kind reads as -12345, "<not a string>" or -1.
inline double Number(const RValue& value) {
    return value.Kind() == VALUE_NUMBER || value.Kind() == VALUE_BOOL ? value.val : -12345.0;
}
inline std::string Text(const RValue& value) {
    return value.Kind() == VALUE_STRING ? ZVText(value) : "<not a string>";
}
inline int32_t Length(const RValue& value) {
    return value.Kind() == VALUE_ARRAY ? Array_GetLength(value.pRefArray) : -1;
}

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
