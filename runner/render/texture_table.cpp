/*
 * Keeps a growable array of heap entries whose index is the engine id, so ids run from 0 in order
 * of creation and hold until the whole table is cleared. Single entries are not removed here;
 * lookups go through one existence check that gives null for a bad id.
 */
#include "runner/render/texture_table.h"

#include <cstring>

#include "runner/core/ref_string.h"

namespace {
TextureEntry** g_ppTextures = nullptr;
int32_t g_textureCount = 0;
int32_t g_textureCapacity = 0;
}  // namespace

int32_t GR_Texture_Create(const uint8_t* data, uint32_t length, bool, bool scalable) {
    if (g_textureCount == g_textureCapacity) {
        // Capacity runs 16, 32, 64; only the pointers move, so an entry pointer handed out earlier
        // survives the growth.
        int32_t capacity = g_textureCapacity == 0 ? 16 : g_textureCapacity * 2;
        auto* grown = static_cast<TextureEntry**>(ZVAlloc(capacity * sizeof(TextureEntry*)));
        if (g_textureCount != 0) memcpy(grown, g_ppTextures, g_textureCount * sizeof(TextureEntry*));
        ZVFree(g_ppTextures);
        g_ppTextures = grown;
        g_textureCapacity = capacity;
    }
    auto* entry = static_cast<TextureEntry*>(ZVAlloc(sizeof(TextureEntry)));
    memset(entry, 0, sizeof(TextureEntry));
    entry->data = data;
    entry->dataLength = data != nullptr ? length : 0;
    entry->scalable = scalable;
    entry->dataPage = -1;
    g_ppTextures[g_textureCount] = entry;
    return g_textureCount++;
}

bool GR_Texture_Exists(int32_t id) {
    return id >= 0 && id < g_textureCount && g_ppTextures[id] != nullptr;
}

TextureEntry* GR_Texture_Get(int32_t id) {
    return GR_Texture_Exists(id) ? g_ppTextures[id] : nullptr;
}

int32_t GR_Texture_Count() {
    return g_textureCount;
}

void GR_Texture_Clear() {
    for (int32_t i = 0; i < g_textureCount; ++i) ZVFree(g_ppTextures[i]);
    ZVFree(g_ppTextures);
    g_ppTextures = nullptr;
    g_textureCount = 0;
    g_textureCapacity = 0;
}
