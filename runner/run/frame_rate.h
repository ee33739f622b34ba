// The measured frame rate: the main loop counts the frames of each whole second and keeps the
// count of the last complete one.
#pragma once

#include <cstdint>

extern int32_t Fps;  // frames of the last complete second (the script-visible fps)
