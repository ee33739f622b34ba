// Test support: the instance cameras follow (target 7) and the room it is in, as the camera
// hooks see them. A fixture resets `g_world` and installs WorldTarget and WorldRoom.
#pragma once

#include <cmath>
#include <cstdint>

namespace follow_world {

struct FollowWorld {
    float x = 0, y = 0;
    int32_t roomWidth = 1000, roomHeight = 1000;
    bool room = true;  // false: no room is running
};
inline FollowWorld g_world;

inline bool WorldTarget(int32_t target, float& x, float& y) {
    if (target != 7) return false;
    x = std::floor(g_world.x);
    y = std::floor(g_world.y);
    return true;
}

inline bool WorldRoom(int32_t& w, int32_t& h) {
    w = g_world.roomWidth;
    h = g_world.roomHeight;
    return g_world.room;
}

}  // namespace follow_world
