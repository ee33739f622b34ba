// The measured frame rate: the main loop counts the frames of each whole second and keeps the
// count of the last complete one; the frame's drawing measures the frame rate of the frame that
// ended last.
#pragma once

#include <cstdint>

#include "runner/render/graphics_perf.h"

struct MainLoopState {
    int32_t Fps = 0;  // frames of the last complete second (the script-visible fps)
};
extern MainLoopState g_MainLoop;
// g_curRoomFPS: frames per second of the frame that ended last (fps_real), kept by the frame's end
// (render/graphics_perf.h).
