/*
 * Defines the frame-rate and delta-time globals, which start at zero.
 */
#include "runner/run/frame_rate.h"

int32_t Fps = 0;
float g_curRoomFPS = 0.0f;
int64_t g_VQL_DeltaTime = 0;
