// The measured frame rate. Minimal form until the main loop is built: the main loop counts the
// frames of each whole second and stores the count of the last complete one here.
#pragma once

#include <cstdint>

extern int32_t Fps;  // frames of the last complete second (the script-visible fps)
