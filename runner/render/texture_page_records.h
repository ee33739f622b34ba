// The record of the texture pages (texture_pages.h): one record per page, the texture-page
// entries inside the game data, the embedded images and the page table, which the texture load
// manager below the pages reads as it loads and unloads their textures.
#pragma once

#include <cstdint>

struct Texture;

// One page.
struct RTexture {
    Texture* texture;  // null while not loaded; another page's texture while borrowed
    int16_t imageWidth;
    int16_t imageHeight;
    float texelScaleX;  // 1 / texture width
    float texelScaleY;
    int16_t textureWidth;
    int16_t textureHeight;
    int32_t mipLevels;
    int32_t dataPage;  // index in the game data's texture records; -1 for run-time pages
    int32_t indexInGroup;
    int32_t group;       // texture group, -1 for none
    int32_t loadFailed;  // -1 when reading the page's file failed
    uint8_t inUse;
    uint8_t borrowed;       // the texture is a stand-in and never freed or flushed through this page
    uint8_t internalGroup;  // the runner's own group: always loaded on demand
};

// A texture-page entry: a rectangle on a page, 22 bytes inside the game data.
struct ZVTPageEntry {
    int16_t sourceX;
    int16_t sourceY;
    int16_t sourceWidth;
    int16_t sourceHeight;
    int16_t targetX;  // offset of the stored (trimmed) rectangle in the untrimmed image
    int16_t targetY;
    int16_t targetWidth;
    int16_t targetHeight;
    int16_t untrimmedWidth;
    int16_t untrimmedHeight;
    int16_t page;  // page id (a texture-record index until the loader rewrites it)
};
static_assert(sizeof(ZVTPageEntry) == 22, "a texture-page entry is 22 bytes");

struct EmbeddedImage {
    const char* name;
    ZVTPageEntry* entry;
};

// The page table.
struct TexturePageTable {
    RTexture** pages = nullptr;
    int32_t count = 0;
    EmbeddedImage* embedded = nullptr;
    int32_t numEmbedded = 0;
    EmbeddedImage* fallback = nullptr;
};
extern TexturePageTable g_TexturePages;

// Whether the id names a page slot in use.
bool PageInUse(int32_t id);
