// The record of a native texture (textures.h) and the per-stage bindings, which the render
// targets below the textures read and mark: formats and flags, the GL objects a texture holds and
// the sampler settings last applied to it.
#pragma once

#include <cstdint>

enum eTextureFormat : uint32_t {
    eTextureFormat_A8R8G8B8 = 6,
    eTextureFormat_A4R4G4B4 = 11,
    eTextureFormat_Surface12 = 12,
    eTextureFormat_Surface13 = 13,
};

// Flags of Graphics::CreateTexture.
enum : uint32_t {
    eTexFlag_RenderTarget = 2,
    eTexFlag_DepthBuffer = 4,
    eTexFlag_Special = 8,
};

// Flag bits of a texture.
enum : uint32_t {
    kTexDepthStencil = 1u << 0,  // with bit 3: a render target with depth and stencil buffers
    kTexFullSize = 1u << 1,      // decoded at full size (the global texture scale does not apply)
    kTexNPOT = 1u << 2,          // a side is not a power of two (or is 0)
    kTexDepthStencil2 = 1u << 3,
    kTexMarkedForMips = 1u << 4,
    kTexHasMips = 1u << 5,
    kTexUploaded = 1u << 6,
    kTexReady = 1u << 7,
    kTexKeepResident = 1u << 8,  // skipped by Graphics::TextureFlush(false)
};

constexpr uint32_t kNoGLObject = 0xFFFFFFFF;

struct ImageInfo {
    int32_t width;
    int32_t height;
    int32_t bitsPerPixel;
    uint32_t format;
};

struct Texture {
    uint32_t format = eTextureFormat_A8R8G8B8;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t creationValue = 0;
    uint32_t pageId = 0xFFFFFFFF;  // the texture page told when it becomes ready or is flushed
    uint32_t flags = 0;
    uint32_t glTexture = kNoGLObject;
    int32_t frameBuffer = -1;
    uint32_t depthBuffer = kNoGLObject;
    uint32_t stencilBuffer = kNoGLObject;
    // Sampler settings last applied: magnification, minification, mip filter, wrap S, wrap T
    // (-1 unknown), minimum level, maximum level, level bias (-1 unknown), anisotropy (-1).
    int32_t cachedMag = -1;
    int32_t cachedMin = -1;
    int32_t cachedMip = -1;
    int32_t cachedWrapS = -1;
    int32_t cachedWrapT = -1;
    float cachedMinLod = -1.0f;
    float cachedMaxLod = -1.0f;
    float cachedLodBias = -1.0f;
    int32_t cachedAniso = -1;
    uint8_t refreshAll = 1;
    int32_t settingsVersion = -1;
    void* cpuBlock = nullptr;         // owned
    uint8_t* cpuPixels = nullptr;     // rows of width x 4 bytes, RGBA: the block, or pixels lent without one
    const uint8_t* source = nullptr;  // compressed source
    uint32_t sourceSize = 0;
    bool ownsSource = false;   // the source is a memory-manager block freed with the texture
    bool pvrReported = false;  // the PVR source was reported as unsupported (once per texture)
    Texture* next = nullptr;

    static Texture* ms_pFirst;
};

// Per-stage binding state.
constexpr int32_t kTextureStages = 8;

struct TextureBindings {
    Texture* last[kTextureStages] = {};
    uint8_t dirty[kTextureStages] = {1, 1, 1, 1, 1, 1, 1, 1};
    int32_t currActive = 0;
    bool forceSet = false;
    int32_t texParamUpdateID = 0;
    int32_t numTextureSwaps = 0;
    Texture* blank = nullptr;
    int32_t maxTextureSize = 2048;
};
extern TextureBindings g_TextureBindings;

void SetLastTextureDirty(int32_t stage);
void SetLastTextureDirty();
