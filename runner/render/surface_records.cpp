/*
 * Defines the one surface state that the surface functions share.
 */
#include "runner/render/surface_records.h"

SurfaceState g_Surfaces;
