#include "runner/run/frame_counter.h"

// Written by the main loop once it exists; 0 until then.
int32_t g_GlobalGameFrame = 0;
