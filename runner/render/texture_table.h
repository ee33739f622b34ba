// The engine's texture table: one entry per texture page, by engine id. The entries are made
// when the game data is loaded; the renderer uploads their images when it starts.
#pragma once

#include <cstdint>

struct TextureEntry {
    void* texture;        // the native texture object; null until uploaded
    const uint8_t* data;  // the image file inside the game data, or null (loaded from elsewhere)
    uint32_t dataLength;
    bool scalable;  // may be scaled down by the global texture scale
    int16_t width;
    int16_t height;
    float texelWidth;
    float texelHeight;
    int32_t mipLevels;  // generated-level count
    int32_t dataPage;   // index of the page in the game data
    int32_t groupValue;
};

// Makes an entry for the image data (null data: an empty entry) and returns its engine id.
int32_t GR_Texture_Create(const uint8_t* data, uint32_t length, bool flag, bool scalable);
bool GR_Texture_Exists(int32_t id);
// The entry of an id, or null.
TextureEntry* GR_Texture_Get(int32_t id);
int32_t GR_Texture_Count();
// Frees every entry.
void GR_Texture_Clear();
