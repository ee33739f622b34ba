// Surfaces: off-screen drawing targets (texture pages made as render targets) known to scripts by
// id. The table of surfaces, their creation, resizing and freeing; the surface stack that setting
// and resetting the target push and pop (viewport, view area or camera, and the targets are saved
// and restored); the four colour-target slots; the draws that put a surface on the current target;
// and the copy of a surface rectangle into pixels. The application surface is one of them: room
// drawing renders into it every frame and then presents it.
#pragma once

#include <cstdint>

#include "runner/render/surface_records.h"

int32_t GR_Surface_Create(int32_t width, int32_t height, int32_t reuseId);
bool GR_Surface_Exists(int32_t id);
RSurface* GR_Surface_Get(int32_t id);
int32_t GR_Surface_Get_Width(int32_t id);
int32_t GR_Surface_Get_Height(int32_t id);
int32_t GR_Surface_Get_Texture(int32_t id);
void GR_Surface_Free(int32_t id, bool force);
void GR_Surface_FreeAll();
bool GR_Surface_Resize(int32_t id, int32_t width, int32_t height);
bool GR_Texture_Free_Only(int32_t id);
// True when the id is a current target or is saved in any stack entry.
bool FindActiveSurface(int32_t id);
bool ZVVQL_surface_set_target_ext(int32_t slot, int32_t id);
bool ZVVQL_surface_set_target(int32_t id);
bool ZVVQL_surface_reset_target();
int32_t ZVVQL_surface_get_target();
int32_t ZVVQL_surface_get_target_ext(int32_t slot);
void GR_Surface_DrawSimple(int32_t id, float x, float y);
void GR_Surface_Draw(int32_t id, float x, float y, float xscale, float yscale, float rotation,
                     uint32_t colour, float alpha);
void GR_Surface_DrawStretched(int32_t id, float x, float y, float width, float height, uint32_t colour,
                              float alpha);
bool ZVVQL_draw_surface_part_ext(int32_t id, float left, float top, float width, float height, float x,
                                 float y, float xscale, float yscale, uint32_t colour, float alpha);
void GR_Surface_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xscale, float yscale, float rotation, uint32_t c1, uint32_t c2, uint32_t c3,
                            uint32_t c4, float alpha);
void GR_Surface_DrawTiled(int32_t id, float x, float y, float xscale, float yscale, bool htiled, bool vtiled,
                          float left, float top, float right, float bottom, uint32_t colour, float alpha);
// A rectangle of a surface as w x h RGBA pixels (a new memory-manager block; outside pixels 0),
// or null.
uint8_t* GR_Surface_Screenshot_Part(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h);

// Empties the table; answers how many surfaces it still held.
int32_t GR_Surface_ClearTable();
// Frees every page's texture, starts the page table again and clears the surface table.
void GR_Texture_End();
void FINALIZE_Graphics_Texture();
// Width, height and native texture of a surface id; false when there is no such surface.
bool GR_Surface_Describe(int32_t id, int32_t& width, int32_t& height, Texture*& texture);
