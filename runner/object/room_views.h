// A room's eight old-style background slots and eight old-style views, as the built-in room
// variables read and write them.
//
// Minimal form: the rooms subsystem fills them from the room data (and keeps cameras behind the
// views); until then a room starts with the defaults below.
#pragma once

#include <cstdint>

constexpr int32_t kRoomBackgroundSlots = 8;
constexpr int32_t kRoomViews = 8;

struct CBackKF {
    bool visible = false;
    bool foreground = false;
    int32_t index = -1;  // the background resource shown
    float x = 0.0f, y = 0.0f;
    bool htiled = false, vtiled = false;
    float hspeed = 0.0f, vspeed = 0.0f;
    float xscale = 1.0f, yscale = 1.0f;
    int32_t blend = 0xFFFFFF;
    float alpha = 1.0f;
};

struct CViewKF {
    bool visible = false;
    float xview = 0.0f, yview = 0.0f, wview = 0.0f, hview = 0.0f;
    int32_t xport = 0, yport = 0, wport = 0, hport = 0;
    float angle = 0.0f;
    int32_t hborder = 0, vborder = 0;
    int32_t hspeed = -1, vspeed = -1;
    int32_t object = -1;  // the followed object
    int32_t surfaceId = -1;
    int32_t cameraId = -1;
};
