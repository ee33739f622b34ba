// The surface table as the renderer sees it: freeing every surface, emptying the table, and the
// surface that is the current render target.
//
// Minimal form until surfaces are built: there are no surfaces, so freeing and emptying find
// nothing and no surface is ever the current target.
#pragma once

#include <cstdint>

// Render-target textures get depth and stencil buffers while set.
extern bool g_createsurfacedepthbuffers;
// Surface ids of the current targets (slot 0 the colour target); -1 for none.
extern int32_t currenttargets[4];

void GR_Surface_FreeAll();
// Empties the table; answers how many surfaces it still held.
int32_t GR_Surface_ClearTable();
// Width, height and native texture of a surface id; false when there is no such surface.
bool GR_Surface_Describe(int32_t id, int32_t& width, int32_t& height, struct Texture*& texture);
