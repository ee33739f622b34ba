#include "runner/run/frame_rate.h"

int32_t Fps = 0;
