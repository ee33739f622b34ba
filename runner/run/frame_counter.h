// The runner's frame counter, advanced once per frame by the main loop.
#pragma once

#include <cstdint>

extern int32_t g_GlobalGameFrame;
