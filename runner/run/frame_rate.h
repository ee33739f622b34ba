// The measured frame rate. Minimal form until the main loop is built: the main loop counts the
// frames of each whole second and stores the count of the last complete one here, measures the
// room's frame rate and the time between the starts of the last two steps.
#pragma once

#include <cstdint>

extern int32_t Fps;              // frames of the last complete second (the script-visible fps)
extern float g_curRoomFPS;       // the frame rate the main loop measures (fps_real)
extern int64_t g_VQL_DeltaTime;  // microseconds between the starts of the last two steps
