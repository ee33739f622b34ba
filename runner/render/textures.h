// Native textures: the GL texture of a texture page or a surface, made lazily from its source
// (a PNG, QOIF, RAW or PVR image held in memory) or from CPU-side pixels, with its mip levels,
// the frame buffer of a render target, and the sampler settings last applied to it. Textures are
// bound to eight stages; a stage given no texture holds the 16 x 16 white blank texture.
#pragma once

#include <cstdint>

#include "runner/render/texture_records.h"

struct TexturesState {
    // Debug lines on texture upload and flush ("texture_debug_messages").
    int32_t textureDebugMessages = 0;
    // Surfaces lose their GPU copy too while set (a context is being rebuilt).
    bool forceSurfaceFlush = false;
    // Page images (PNG or QOIF) decoded by the thread that uploads them (the main thread) rather
    // than on the job workers; read by tests.
    int64_t texturesDecodedAtUpload = 0;
};
extern TexturesState g_Textures;

// What the native textures tell and ask the page layer above them; the texture pages and the
// texture load manager install these as they start (without them no texture is a page's).
struct TextureHooks {
    // A page's texture became ready (true) or lost its GL copy (false): its group's state and the
    // debug lines ("texture_debug_messages").
    void (*pageReadiness)(const Texture* texture, bool ready) = nullptr;
    // Uploads a page still coming from the start-up's decodes from its decode; true when it did.
    bool (*finishStartupPage)(Texture* texture) = nullptr;
};
extern TextureHooks g_TextureHooks;

namespace Graphics {
Texture* CreateTexture(int32_t width, int32_t height, int32_t value, uint32_t flags, uint32_t format);
Texture* CreateTextureFromFile(const uint8_t* data, uint32_t size, ImageInfo* info, uint32_t format,
                               bool scaled);
Texture* CreateTextureFromData(const uint8_t* pixels, int32_t width, int32_t height, ImageInfo* info,
                               uint32_t format);
// The same, the texture reading the caller's pixels rather than a copy of its own (they are uploaded
// again from there after a flush): the caller keeps them, unchanged, until the texture is freed.
// A texture of another size than the pixels' (no sides that are not powers of two, or beyond the
// largest texture) takes a copy as CreateTextureFromData does.
Texture* CreateTextureOnPixels(const uint8_t* pixels, int32_t width, int32_t height, ImageInfo* info);
void CopySurface(void* texture, int32_t, int32_t width, int32_t height, const void* pixels);
void FreeTexture(void* texture);
void FlushTexture(void* texture);
// Drops every native texture from video memory; with `all` false textures kept resident stay.
void TextureFlush(bool all);
void SetTexture(int32_t stage, void* texture);
void PrefetchTexture(void* texture);
void PrefetchTextureWithData(void* texture, const uint8_t* pixels, int32_t width, int32_t height);
bool UpdateRegion(void* texture, int32_t x, int32_t y, int32_t w, int32_t h);
int32_t GetMaxTextureSize();
void UpdateTexture(Texture* texture);
void PreLoadTexture(void* texture);
void SetTexturePriority(void* texture, int32_t priority);
void SetTextureBlending(bool blending);
// Binds the texture's frame buffer as target `index` (0: the one drawn to, 1 to 3: extra colour
// attachments of the current frame buffer), making its GL texture first if it has none; false for
// an index outside the attachments.
bool SetRenderTarget(int32_t index, void* texture);
}  // namespace Graphics

int32_t GetSize(int32_t n);
// A texture's side for an image's side: the same, or at most the largest texture when sides that
// are not powers of two are not supported.
int32_t TextureSide(int32_t n);
// Builds the texture's GL texture: from the given decoded pixels, else from its CPU pixels, as
// an empty render target, or from its source. The blank texture is bound first when asked; mip
// levels follow the mip rule of `mipEnable`.
void _CreateTexture(Texture* texture, bool bindBlankFirst, uint32_t mipEnable, const uint8_t* pixels,
                    int32_t width, int32_t height);
// Binds the blank texture on the current stage (rebuilding it when it has no GL texture).
void BindBlankOnCurrentStage();
void UpdateCurrentTextureSettings(int32_t stage);
void _InvalidateTextureState();
void ResetCurrentTextures();
void InitTextureResources();
void FreeTextureResources();
bool _IsPowerOfTwo(int32_t n);
void _SetTextureNPOTFlags(Texture* texture);
// Nearest-neighbour resize of 32-bit pixels.
void ScaleTexture(int32_t dstW, int32_t dstH, uint32_t* dst, int32_t srcW, int32_t srcH, const uint32_t* src);
// The mip chain of level 0's pixels, uploaded to the bound texture.
void GenerateMips(Texture* texture, int32_t width, int32_t height, int32_t bytesPerPixel,
                  const uint8_t* pixels);
// Whether the stage's mip rule asks for the texture to be rebuilt before binding.
bool TextureNeedsRebuild(const Texture* texture, uint32_t mipEnable);
// CPU-side pixels: the texture's own, or the source decoded at full size (`decoded` set: the
// caller frees them with FreeDecodedPixels).
uint8_t* _GetCPUSideTextureData(Texture* texture, bool& fromPNG, bool& fromQOI);
void FreeDecodedPixels(uint8_t* pixels, bool fromPNG, bool fromQOI);
// Reads width, height and format from the source header without decoding.
void _SetTextureInfo(Texture* texture);

// The PNG path for a native texture: its size from the PNG header (format 6); its GL texture
// built from the decoded rows with levels halved down to 2 x 2 (the GL name, or kNoGLObject).
void getTextureInfo(Texture* texture);
uint32_t loadTexture(Texture* texture);
uint32_t _PNG_setTexture(Texture* texture, int32_t colourType, int32_t width, int32_t height, int32_t stride,
                         int32_t bitDepth, uint8_t* pixels);
// Uploads level 0, then halves in place and uploads each level while both sides are at least 4.
void gluBuild2DMipmaps(uint32_t target, int32_t internalFormat, int32_t width, int32_t height,
                       uint32_t format, uint32_t type, uint8_t* pixels);
