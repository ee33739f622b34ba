// The current drawing depth: the z given to the vertices that drawing generates.
//
// Minimal form used until the drawing area is built: the value alone, which the object layer
// reads for objects that have no depth of their own.
#pragma once

extern float GR_Depth;
