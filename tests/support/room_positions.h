// Test support: the window position that the room's views, as the last step left them, map to a
// room position (the inverse of the mouse's conversion, which a test needs to press a room
// position through the window's events).
#pragma once

#include <cstdint>
#include <utility>

std::pair<int32_t, int32_t> WindowPositionOfRoomPosition(int32_t x, int32_t y);
