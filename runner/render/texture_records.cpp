/*
 * Keeps the texture list head and shared binding state; marking ignores stages out of range.
 */
#include "runner/render/texture_records.h"

Texture* Texture::ms_pFirst = nullptr;
TextureBindings g_TextureBindings;

void SetLastTextureDirty(int32_t stage) {
    if (stage >= 0 && stage < kTextureStages) g_TextureBindings.dirty[stage] = 1;
}

void SetLastTextureDirty() {
    SetLastTextureDirty(g_TextureBindings.currActive);
}
