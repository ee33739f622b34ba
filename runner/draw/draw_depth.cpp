/*
 * Defines the global drawing depth, a float that starts at zero.
 */
#include "runner/draw/draw_depth.h"

float GR_Depth = 0.0f;
