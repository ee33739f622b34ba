#include "runner/render/surface_table.h"

bool g_createsurfacedepthbuffers = true;
int32_t currenttargets[4] = {-1, -1, -1, -1};

void GR_Surface_FreeAll() {}

int32_t GR_Surface_ClearTable() {
    return 0;
}

bool GR_Surface_Describe(int32_t, int32_t&, int32_t&, Texture*&) {
    return false;
}
