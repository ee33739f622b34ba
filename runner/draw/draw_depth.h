// The current drawing depth: the z given to the vertices that drawing generates.
//
// Minimal form used until the drawing area is built: the value alone, which the object layer
// reads for objects that have no depth of their own.
#pragma once

extern float GR_Depth;

// A depth limited to -16000..16000.
inline float ClampDepth(float z) {
    return z < -16000.0f ? -16000.0f : (z > 16000.0f ? 16000.0f : z);
}
