/*
 * Builds, binds, flushes and frees native textures, whose GL objects can be dropped and rebuilt
 * from a compressed source or CPU pixels. Graphics::SetTexture is the main path: it flushes and
 * rebuilds through _CreateTexture when the GL object is absent or its mip levels do not suit the
 * stage, then binds it and applies the sampler settings. Records made here are linked from
 * Texture::ms_pFirst, and g_TextureBindings remembers what each stage holds and which is active.
 * InitTextureResources has to make the blank texture before it can stand in for a null one, and
 * _CreateTexture does nothing until graphics are initialised.
 */
#include "runner/render/textures.h"

#include <cstring>

#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/gl_errors.h"
#include "runner/render/graphics_context.h"
#include "runner/render/image_decode.h"
#include "runner/render/pipeline_state.h"
#include "runner/render/render_targets.h"
#include "runner/render/vertex_records.h"

TexturesState g_Textures;
constinit TextureHooks g_TextureHooks;

namespace {

constexpr const char* kSourceFile = "Files/Graphics_API/Texture";
constexpr int32_t kFreeTextureLine = 345;
constexpr int32_t kBlankSide = 16;
// The magics are compared as the machine reads four bytes: on a little-endian one 0x474E5089
// matches the PNG signature bytes 89 50 4E 47.
constexpr uint32_t kMagicRAW = 0x20574152;
constexpr uint32_t kMagicPNG = 0x474E5089;
constexpr uint32_t kMagicQOIF = 0x716F6966;
constexpr uint32_t kMagicQOIFBz2 = 0x716F7A32;
constexpr uint32_t kMagicPVR = 0x21525650;
constexpr uint32_t kRAWHeader = 16;
constexpr uint32_t kPVRMagicOffset = 44;
constexpr uint32_t kPVRHeaderMinimum = 52;

enum class Source { None, RAW, PNG, QOIF, PVR, Unknown };

// Copying the bytes avoids an unaligned read at an arbitrary offset. There is no bounds check: the
// caller makes sure that offset + 4 lies within the data.
uint32_t ReadU32(const uint8_t* data, uint32_t offset) {
    uint32_t value;
    memcpy(&value, data + offset, sizeof(value));
    return value;
}

Source SourceOf(const Texture* texture) {
    if (texture->source == nullptr) return Source::None;
    if (texture->sourceSize < 4) return Source::Unknown;
    uint32_t magic = ReadU32(texture->source, 0);
    if (magic == kMagicRAW) return Source::RAW;
    if (magic == kMagicPNG) return Source::PNG;
    if (magic == kMagicQOIF || magic == kMagicQOIFBz2) return Source::QOIF;
    // This magic sits at byte 44 instead of the start, so it is tried last and needs at least 48
    // bytes.
    if (texture->sourceSize >= kPVRMagicOffset + 4 && ReadU32(texture->source, kPVRMagicOffset) == kMagicPVR)
        return Source::PVR;
    return Source::Unknown;
}

// A RAW source: its size and type, checked against the bytes it holds.
struct RawSource {
    int32_t width = 0;
    int32_t height = 0;
    int32_t type = 0;
    bool valid = false;
};

// The size test is done in 64 bits so that large sides cannot wrap. A 16 x 16 image of type 1
// needs 16 + 16 * 16 * 2 = 528 bytes; any other type needs 16 + 1024 = 1040.
RawSource ReadRawSource(const Texture* texture) {
    RawSource raw;
    if (texture->sourceSize < kRAWHeader) return raw;
    raw.width = static_cast<int32_t>(ReadU32(texture->source, 4));
    raw.height = static_cast<int32_t>(ReadU32(texture->source, 8));
    raw.type = static_cast<int32_t>(ReadU32(texture->source, 12));
    int64_t bytesPerPixel = raw.type == 1 ? 2 : 4;
    raw.valid = raw.width > 0 && raw.height > 0 && ImageSizeAllowed(raw.width, raw.height) &&
                kRAWHeader + int64_t{raw.width} * raw.height * bytesPerPixel <= texture->sourceSize;
    return raw;
}

// The block belongs to the caller, who returns it with MemoryManager::Free.
uint32_t* AllocPixels(int64_t bytes, bool clear) {
    return static_cast<uint32_t*>(
        MemoryManager::Alloc(static_cast<size_t>(bytes), __FILE__, __LINE__, clear));
}

void MarkBoundEverywhereDirty(const Texture* texture) {
    for (int32_t stage = 0; stage < kTextureStages; ++stage) {
        if (g_TextureBindings.last[stage] == texture) g_TextureBindings.dirty[stage] = 1;
    }
}

// currActive mirrors GL's active unit, so the GL call is skipped when they agree. Binds and
// sampler settings act on that unit, which is why the stage is selected before either.
void SelectStage(int32_t stage) {
    if (stage != g_TextureBindings.currActive) {
        g_GL.ActiveTexture(GL_TEXTURE0 + stage);
        g_TextureBindings.currActive = stage;
    }
}

// GL keeps these parameters in the texture object, so the cached value lives in the texture's
// record and not per stage. A fresh object starts from GL's defaults, and then all forces the
// write whatever the cache says.
void SetParameterIfChanged(GLenum name, int32_t value, int32_t& cached, bool all) {
    if (all || cached != value) {
        g_GL.TexParameterf(GL_TEXTURE_2D, name, static_cast<float>(value));
        cached = value;
    }
}

// The cache alone cannot tell that a value was never set, because -1 is also a possible level
// bias; all covers that case.
void SetParameterIfChanged(GLenum name, float value, float& cached, bool all) {
    if (all || cached != value) {
        g_GL.TexParameterf(GL_TEXTURE_2D, name, value);
        cached = value;
    }
}

// Applies the current stage's sampler settings to the texture bound there (its cache decides
// what changed).
void _SetCurrentTextureSettings(Texture* texture) {
    if (texture == nullptr) texture = g_TextureBindings.blank;
    // An equal version ends the pass early. Whoever gives the texture a new GL object sets its
    // version to -1 to get past this test.
    if (texture == nullptr || texture->settingsVersion == g_TextureBindings.texParamUpdateID) return;
    int32_t s = g_TextureBindings.currActive;
    bool all = texture->refreshAll != 0;
    int32_t mag = g_Pipeline.magFilter[s] == 1 ? GL_LINEAR : GL_NEAREST;
    SetParameterIfChanged(GL_TEXTURE_MAG_FILTER, mag, texture->cachedMag, all);
    // A mipmap filter on a texture without its full chain makes it incomplete in GL, and it would
    // not sample its image. Textures without levels therefore take the plain filters in the else
    // branch.
    if ((texture->flags & kTexHasMips) != 0) {
        uint32_t f = g_Pipeline.minFilter[s];
        uint32_t p = g_Pipeline.mipFilter[s];
        int32_t min;
        // f chooses the filter inside a level and p whether two levels are blended: f = 1 with p =
        // 0 gives GL_LINEAR_MIPMAP_NEAREST, f = 1 with p = 2 gives GL_LINEAR_MIPMAP_LINEAR.
        if (p == 0) {
            min = f == 0 ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST;
        } else {
            min = f == 0 ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR;
        }
        SetParameterIfChanged(GL_TEXTURE_MIN_FILTER, min, texture->cachedMin, all);
        if (g_GraphicsContext.supportLODBias)
            SetParameterIfChanged(GL_TEXTURE_LOD_BIAS, g_Pipeline.mipBias[s], texture->cachedLodBias, all);
        if (g_GraphicsContext.supportAniso) {
            // Starting from 1 means that leaving mip filter 2 writes the neutral degree back,
            // instead of keeping the one set earlier. The asked degree is capped at what the
            // context reports.
            int32_t aniso = 1;
            if (p == 2) {
                aniso = static_cast<int32_t>(g_Pipeline.maxAniso[s]);
                if (aniso > g_GraphicsContext.maxAniso) aniso = g_GraphicsContext.maxAniso;
            }
            SetParameterIfChanged(GL_TEXTURE_MAX_ANISOTROPY_EXT, aniso, texture->cachedAniso, all);
        }
        if (g_GraphicsContext.supportMinMaxLOD) {
            SetParameterIfChanged(GL_TEXTURE_MIN_LOD, g_Pipeline.minMip[s], texture->cachedMinLod, all);
            SetParameterIfChanged(GL_TEXTURE_MAX_LOD, g_Pipeline.maxMip[s], texture->cachedMaxLod, all);
        }
    } else {
        int32_t min = g_Pipeline.minFilter[s] == 1 ? GL_LINEAR : GL_NEAREST;
        SetParameterIfChanged(GL_TEXTURE_MIN_FILTER, min, texture->cachedMin, all);
    }
    SetParameterIfChanged(GL_TEXTURE_WRAP_S, g_Pipeline.wrapU[s] == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT,
                          texture->cachedWrapS, all);
    SetParameterIfChanged(GL_TEXTURE_WRAP_T, g_Pipeline.wrapV[s] == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT,
                          texture->cachedWrapT, all);
    texture->refreshAll = 0;
    texture->settingsVersion = g_TextureBindings.texParamUpdateID;
}

// Mode 1 makes levels for every texture, mode 2 only for marked ones, and any other mode for none.
bool BuildMakesMips(const Texture* texture, uint32_t mipEnable) {
    return mipEnable == 1 || (mipEnable == 2 && (texture->flags & kTexMarkedForMips) != 0);
}

// Marks the texture uploaded and makes mip levels by the rule.
void MipsByRule(Texture* texture, uint32_t mipEnable, int32_t width, int32_t height, const uint8_t* pixels) {
    texture->flags |= kTexUploaded;
    if (BuildMakesMips(texture, mipEnable)) GenerateMips(texture, width, height, 4, pixels);
}

// Leaves the new object bound on the active stage, where the uploads that follow expect it. The
// bind goes round g_TextureBindings.last, hence the dirty mark, and the cached sampler settings
// described an older object, hence the reset. An old name is overwritten, not deleted, so it has
// to be gone before the call.
void NewGLName(Texture* texture) {
    GLuint name = 0;
    g_GL.GenTextures(1, &name);
    GLErrorCheck("glGenTextures");
    texture->glTexture = name;
    g_GL.BindTexture(GL_TEXTURE_2D, name);
    GLErrorCheck("glBindTexture");
    SetLastTextureDirty();
    texture->refreshAll = 1;
    texture->settingsVersion = -1;
}

// Null pixels only reserve storage with undefined contents, which the band upload fills
// afterwards.
void UploadLevel0(int32_t width, int32_t height, GLenum type, const void* pixels) {
    g_GL.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    g_GL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, type, pixels);
}

// About this many bytes of decoded rows at a time when a page is uploaded band by band.
constexpr int32_t kBandBytes = 256 * 1024;

void UploadBand(const uint8_t* rows, int32_t firstRow, int32_t rowCount, int32_t width, int32_t height,
                void* user) {
    auto* texture = static_cast<Texture*>(user);
    // The storage is made with the first band, when the decoder's size is known. Later bands write
    // into it through the current binding, so nothing may rebind the stage while the page is being
    // decoded.
    if (firstRow == 0) {
        _InvalidateTextureState();
        texture->width = width;
        texture->height = height;
        NewGLName(texture);
        UploadLevel0(width, height, GL_UNSIGNED_BYTE, nullptr);
        GLErrorCheck("glTexImage2D");
    }
    g_GL.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    g_GL.TexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, width, rowCount, GL_RGBA, GL_UNSIGNED_BYTE, rows);
    GLErrorCheck("glTexSubImage2D");
}

// A PNG page that needs neither mip levels nor scaling goes to the texture as it is decoded, a
// band at a time, instead of through a decoded copy of the whole page first: a page is mostly
// large, and the copy's memory costs more to touch than the decoding. A page that breaks off
// leaves no texture behind.
bool LoadTextureFromPNGBands(Texture* texture) {
    // UploadBand overwrites the size on the first band, so the old one is kept to put back if the
    // page breaks off.
    int32_t width = texture->width, height = texture->height;
    // A page 2048 wide goes up 262144 / (2048 * 4) = 32 rows at a time. One row is the minimum,
    // for very wide pages and for a header that cannot be read.
    int32_t bandRows = 1;
    int32_t side = 0;
    if (ReadPNGFileHeader(texture->source, static_cast<int32_t>(texture->sourceSize), &side, nullptr, false,
                          PNGChecks::kSkip) &&
        side > 0)
        bandRows = kBandBytes / (side * 4) > 1 ? kBandBytes / (side * 4) : 1;
    if (ReadPNGBands(texture->source, static_cast<int32_t>(texture->sourceSize), bandRows, UploadBand,
                     texture)) {
        texture->flags |= kTexUploaded;
        texture->format = eTextureFormat_A8R8G8B8;
        return true;
    }
    // A failure after the first band leaves a partly filled object. Deleting it brings glTexture
    // back to kNoGLObject, so SetTexture does not bind half a page and tries the build again at
    // the next bind.
    if (texture->glTexture != kNoGLObject) {
        auto name = static_cast<GLuint>(texture->glTexture);
        g_GL.DeleteTextures(1, &name);
        texture->glTexture = kNoGLObject;
        SetLastTextureDirty();
    }
    texture->width = width;
    texture->height = height;
    dbg_csol->Output("LoadTextureFromPNG :: a PNG error occured\n");
    return false;
}

bool LoadTextureFromDecoder(Texture* texture, uint32_t mipEnable, bool png) {
    ++g_Textures.texturesDecodedAtUpload;
    int32_t width = -1, height = -1;
    bool scalable = (texture->flags & kTexFullSize) == 0;
    // The band path never holds the whole image, which GenerateMips and scaling need. With a
    // textureScale of 2, a page without kTexFullSize takes the full decode below, while one with
    // the flag can still go band by band.
    if (png && !BuildMakesMips(texture, mipEnable) && !(scalable && g_ImageKinds.textureScale > 1))
        return LoadTextureFromPNGBands(texture);
    uint8_t* pixels;
    if (png) {
        pixels = ReadPNGFile(texture->source, static_cast<int32_t>(texture->sourceSize), &width, &height,
                             scalable, PNGChecks::kSkip);
    } else {
        pixels = ReadQOIFFile(texture->source, static_cast<int32_t>(texture->sourceSize), &width, &height,
                              scalable);
    }
    if (pixels == nullptr) {
        dbg_csol->Output(png ? "LoadTextureFromPNG :: a PNG error occured\n"
                             : "LoadTextureFromQOIF :: a QOIF error occured\n");
        // FreePNGFile takes no pointer because the reader keeps track of its own result, so it is
        // called after a failure too. QOIF pixels are returned by pointer instead.
        if (png) FreePNGFile();
        return false;
    }
    _InvalidateTextureState();
    // The decoder's size replaces the one from the header, since a scaled decode can be smaller.
    texture->width = width;
    texture->height = height;
    NewGLName(texture);
    UploadLevel0(width, height, GL_UNSIGNED_BYTE, pixels);
    GLErrorCheck("glTexImage2D");
    // The levels are computed from these pixels, so they can be freed only after this call.
    MipsByRule(texture, mipEnable, width, height, pixels);
    if (png) {
        FreePNGFile();
    } else {
        FreeQOIFFile(pixels);
    }
    texture->format = eTextureFormat_A8R8G8B8;
    return true;
}

// The platform's PVR upload: the data is checked and no decompressor exists on this platform.
void GLUploadPVRTTexture(int32_t, int32_t, Texture* texture) {
    const uint8_t* source = texture->source;
    uint32_t size = texture->sourceSize;
    if (size < kPVRHeaderMinimum || ReadU32(source, kPVRMagicOffset) != kMagicPVR) return;
    uint32_t header = ReadU32(source, 0);
    uint32_t height = ReadU32(source, 4);
    uint32_t width = ReadU32(source, 8);
    uint32_t bits = ReadU32(source, 24);
    // At 2 bits a block covers 8 x 4 pixels, otherwise 4 x 4, and takes 8 bytes either way: 64 x
    // 64 needs 8 * 16 * 8 = 1024 bytes at 2 bits and 16 * 16 * 8 = 2048 at 4. The 64-bit sums keep
    // a huge header size from wrapping past the length test.
    uint64_t blocksX = bits == 2 ? (uint64_t{width} + 7) / 8 : (uint64_t{width} + 3) / 4;
    uint64_t blocksY = (uint64_t{height} + 3) / 4;
    if (header > size || uint64_t{header} + blocksX * blocksY * 8 > size || texture->pvrReported) return;
    // The texture never gets a GL object this way, so each bind comes back here; the flag keeps
    // the message from repeating.
    texture->pvrReported = true;
    dbg_csol->Output("PVRTC textures are not supported\n");
}

void TellPageReadiness(const Texture* texture, bool ready) {
    if (g_TextureHooks.pageReadiness != nullptr) g_TextureHooks.pageReadiness(texture, ready);
}

// kTexReady lets the notice go out once for each build. FlushTexture and FreeTexture clear the bit
// and send the matching notice that the page is no longer ready.
void TellPageReady(Texture* texture) {
    if ((texture->flags & kTexReady) != 0) return;
    texture->flags |= kTexReady;
    TellPageReadiness(texture, true);
}

}  // namespace

// The image is taken from the first of these that exists: pixels handed in, the compressed source,
// the record's CPU pixels; with none of them the texture becomes an empty render target. An old GL
// object must be flushed beforehand, because its name is overwritten. A source that cannot be
// loaded returns early, without the ready notice, and callers find out by testing glTexture.
void _CreateTexture(Texture* texture, bool bindBlankFirst, uint32_t mipEnable, const uint8_t* pixels,
                    int32_t width, int32_t height) {
    // Before graphics start there is no context to build in: the texture is built at its first bind.
    if (!g_GraphicsContext.initialised) return;
    // The blank texture itself is built with false here; otherwise BindBlankOnCurrentStage,
    // finding it unbuilt, would call back into this function without end.
    if (bindBlankFirst) BindBlankOnCurrentStage();
    if (pixels != nullptr) {
        // Pixels handed in bring their own size, which may differ from the header's. They are
        // taken as tightly packed 8-bit RGBA.
        texture->width = width;
        texture->height = height;
        texture->format = eTextureFormat_A8R8G8B8;
        NewGLName(texture);
        UploadLevel0(width, height, GL_UNSIGNED_BYTE, pixels);
        GLErrorCheck("glTexImage2D");
        MipsByRule(texture, mipEnable, width, height, pixels);
    } else if (texture->source == nullptr) {
        if (texture->cpuPixels != nullptr) {
            NewGLName(texture);
            GLErrorCheck("GLError  #1");
            UploadLevel0(texture->width, texture->height, GL_UNSIGNED_BYTE, texture->cpuPixels);
            GLErrorCheck("GLError  #2");
            MipsByRule(texture, mipEnable, texture->width, texture->height, texture->cpuPixels);
            GLErrorCheck("GLError  #3");
            GLErrorCheck("GLError  #4");
        } else {
            // A flushed render target comes back through here: its storage and frame buffer are
            // made anew, but what was drawn in it is lost.
            NewGLName(texture);
            UploadLevel0(texture->width, texture->height, GL_UNSIGNED_BYTE, nullptr);
            GLErrorCheck("glTexImage2D");
            _SetupRenderTargetFBO(texture, texture->width, texture->height);
        }
    } else {
        switch (SourceOf(texture)) {
            case Source::RAW: {
                RawSource raw = ReadRawSource(texture);
                if (!raw.valid) {
                    dbg_csol->Output("FAILED: Unknown texture format. %08x\n", ReadU32(texture->source, 0));
                    return;
                }
                texture->width = raw.width;
                texture->height = raw.height;
                NewGLName(texture);
                // Type 1 packs a pixel into two bytes. GenerateMips averages only four-byte
                // pixels, so this branch makes no levels and leaves kTexUploaded alone.
                if (raw.type == 1) {
                    texture->format = eTextureFormat_A4R4G4B4;
                    UploadLevel0(raw.width, raw.height, GL_UNSIGNED_SHORT_4_4_4_4,
                                 texture->source + kRAWHeader);
                } else {
                    texture->format = eTextureFormat_A8R8G8B8;
                    UploadLevel0(raw.width, raw.height, GL_UNSIGNED_BYTE, texture->source + kRAWHeader);
                    MipsByRule(texture, mipEnable, raw.width, raw.height, texture->source + kRAWHeader);
                }
                GLErrorCheck("glTexImage2D");
                break;
            }
            case Source::PNG:
            case Source::QOIF: {
                bool png = SourceOf(texture) == Source::PNG;
                GLErrorCheck("GLError  #5");
                bool loaded = LoadTextureFromDecoder(texture, mipEnable, png);
                GLErrorCheck("GLError  #6");
                if (!loaded) return;
                break;
            }
            case Source::PVR:
                GLUploadPVRTTexture(texture->width, texture->height, texture);
                // No GL object was made, so the steps after the switch, which announce the page as
                // ready, must not run.
                return;
            default: {
                uint32_t magic = 0;
                // A source shorter than four bytes also ends up here, and is reported with a magic
                // of 0.
                if (texture->sourceSize >= 4) magic = ReadU32(texture->source, 0);
                dbg_csol->Output("FAILED: Unknown texture format. %08x\n", magic);
                return;
            }
        }
    }
    TellPageReady(texture);
    _SetTextureNPOTFlags(texture);
    texture->refreshAll = 1;
    texture->settingsVersion = -1;
}

// Takes the active stage off whatever it held and keeps last in step with GL, so that a following
// upload starts from a known binding. While no blank exists it does nothing, which is the case
// when InitTextureResources makes the blank itself.
void BindBlankOnCurrentStage() {
    Texture* blank = g_TextureBindings.blank;
    if (blank == nullptr) return;
    // A flush can have dropped the blank's GL object; it is rebuilt from the CPU pixels the record
    // keeps.
    if (blank->glTexture == kNoGLObject) _CreateTexture(blank, false, 0, nullptr, 0, 0);
    int32_t stage = g_TextureBindings.currActive;
    if (g_TextureBindings.last[stage] != blank) ++g_TextureBindings.numTextureSwaps;
    g_GL.BindTexture(GL_TEXTURE_2D, blank->glTexture);
    g_TextureBindings.last[stage] = blank;
    _SetCurrentTextureSettings(blank);
}

namespace {

// link points at the pointer leading to the current record, so the head of the list is removed
// just like any other. A record that is not found is reported and the list stays as it was.
void Unlink(Texture* texture) {
    Texture** link = &Texture::ms_pFirst;
    while (*link != nullptr && *link != texture) link = &(*link)->next;
    if (*link == nullptr) {
        AssertFailed("(pCurr != NULL) && \"Should have found the texture in this list\"", kSourceFile,
                     kFreeTextureLine);
        return;
    }
    *link = texture->next;
}

// Each name returns to its empty marker after deletion, so a second call finds nothing to do. The
// frame buffer's marker is a signed -1, the others use kNoGLObject.
void DeleteGLObjects(Texture* texture) {
    if (texture->glTexture != kNoGLObject) {
        GLuint name = texture->glTexture;
        g_GL.DeleteTextures(1, &name);
        texture->glTexture = kNoGLObject;
    }
    if (texture->frameBuffer != -1) {
        auto name = static_cast<GLuint>(texture->frameBuffer);
        g_GL.DeleteFramebuffers(1, &name);
        texture->frameBuffer = -1;
    }
    if (texture->depthBuffer != kNoGLObject) {
        GLuint name = texture->depthBuffer;
        g_GL.DeleteRenderbuffers(1, &name);
        texture->depthBuffer = kNoGLObject;
    }
    if (texture->stencilBuffer != kNoGLObject) {
        GLuint name = texture->stencilBuffer;
        g_GL.DeleteRenderbuffers(1, &name);
        texture->stencilBuffer = kNoGLObject;
    }
}

// Records go in at the head, and TextureFlush reaches them through this list. One made without it
// would be missed there and reported by Unlink when freed.
Texture* NewTexture() {
    auto* texture = new Texture;
    texture->next = Texture::ms_pFirst;
    Texture::ms_pFirst = texture;
    return texture;
}

void FillInfo(ImageInfo* info, const Texture* texture) {
    if (info == nullptr) return;
    info->width = texture->width;
    info->height = texture->height;
    // Only A8R8G8B8 counts as 32 bits; every other format value is given as 16.
    info->bitsPerPixel = texture->format == eTextureFormat_A8R8G8B8 ? 32 : 16;
    info->format = texture->format;
}

}  // namespace

// A power of two shares no bits with the number below it: 8 & 7 is 0, while 12 & 11 is 8. Zero and
// negative numbers are not powers of two.
bool _IsPowerOfTwo(int32_t n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// Only adds the bit; a texture that later takes a power-of-two size keeps it.
void _SetTextureNPOTFlags(Texture* texture) {
    if (!_IsPowerOfTwo(texture->width) || !_IsPowerOfTwo(texture->height)) texture->flags |= kTexNPOT;
}

int32_t GetSize(int32_t n) {
    return n < g_TextureBindings.maxTextureSize ? n : g_TextureBindings.maxTextureSize;
}

// Without NPOT support a side is cut to the maximum, so 4096 becomes 2048 at the default limit.
// With support it passes unchanged, and the limit is not applied.
int32_t TextureSide(int32_t n) {
    return g_GraphicsContext.supportNPOT ? n : GetSize(n);
}

// Compares the levels a texture has with what the mode wants. A marked page without levels stays
// as it is under mode 0 and is rebuilt under mode 2; once it has them, mode 2 is content and mode
// 0 rebuilds it to drop them. Mode 1 rebuilds only textures that went through MipsByRule.
bool TextureNeedsRebuild(const Texture* texture, uint32_t mipEnable) {
    if (texture->glTexture == kNoGLObject) return true;
    bool marked = (texture->flags & kTexMarkedForMips) != 0;
    bool hasMips = (texture->flags & kTexHasMips) != 0;
    if (mipEnable == 0) return hasMips;
    if (mipEnable == 2) return marked != hasMips;
    if (mipEnable == 1) return (texture->flags & kTexUploaded) != 0 && !hasMips;
    return false;
}

// Reads the size from the source's header without decoding the image. A header that cannot be used
// leaves 0 x 0, so callers can tell a bad source by its size.
void _SetTextureInfo(Texture* texture) {
    texture->width = texture->height = 0;
    texture->format = eTextureFormat_A8R8G8B8;
    switch (SourceOf(texture)) {
        case Source::RAW: {
            RawSource raw = ReadRawSource(texture);
            if (!raw.valid) return;
            texture->width = raw.width;
            texture->height = raw.height;
            if (raw.type == 1) texture->format = eTextureFormat_A4R4G4B4;
            break;
        }
        case Source::PNG: {
            int32_t width = 0, height = 0;
            if (ReadPNGFileHeader(texture->source, static_cast<int32_t>(texture->sourceSize), &width, &height,
                                  false, PNGChecks::kSkip)) {
                texture->width = width;
                texture->height = height;
            }
            break;
        }
        case Source::QOIF: {
            int32_t width = 0, height = 0;
            if (ReadQOIFFileHeader(texture->source, static_cast<int32_t>(texture->sourceSize), &width,
                                   &height, false) &&
                ImageSizeAllowed(width, height)) {
                texture->width = width;
                texture->height = height;
            }
            break;
        }
        case Source::PVR:
            // SourceOf has already required 48 bytes for this kind, so both reads stay inside the
            // source.
            texture->height = static_cast<int32_t>(ReadU32(texture->source, 4));
            texture->width = static_cast<int32_t>(ReadU32(texture->source, 8));
            if (!ImageSizeAllowed(texture->width, texture->height)) texture->width = texture->height = 0;
            break;
        default:
            break;
    }
}

namespace Graphics {

// Returns a linked record in every case: a size that is not allowed gives a 0 x 0 texture without
// pixels, so callers test cpuPixels or the size instead of the pointer. A render target gets its
// GL objects at once; other textures get only CPU pixels here and are uploaded by a later build.
Texture* CreateTexture(int32_t width, int32_t height, int32_t value, uint32_t flags, uint32_t format) {
    Texture* texture = NewTexture();
    texture->creationValue = static_cast<uint32_t>(value);
    texture->format = format;
    if (width <= 0 || height <= 0) return texture;
    // The sides may be cut here, so the record's size can be smaller than the one asked for.
    width = TextureSide(width);
    height = TextureSide(height);
    if (!ImageSizeAllowed(width, height)) return texture;
    texture->width = width;
    texture->height = height;
    BindBlankOnCurrentStage();
    if ((flags & eTexFlag_RenderTarget) != 0) {
        // Set before _SetupRenderTargetFBO runs, so the record already asks for the buffers when
        // the frame buffer is made.
        if ((flags & eTexFlag_DepthBuffer) != 0) texture->flags |= kTexDepthStencil | kTexDepthStencil2;
        NewGLName(texture);
        g_GL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        GLErrorCheck("CreateTexture");
        _SetTextureNPOTFlags(texture);
        _SetupRenderTargetFBO(texture, width, height);
    } else {
        // The block is not cleared, so its pixels are undefined until the caller writes them. A
        // non-null cpuBlock marks the pixels as the texture's own, in contrast to lent ones.
        texture->cpuBlock =
            MemoryManager::Alloc(static_cast<size_t>(width) * height * 4 + 16, __FILE__, __LINE__, false);
        texture->cpuPixels = static_cast<uint8_t*>(texture->cpuBlock);
    }
    return texture;
}

// The bytes are not copied: the record points into data, which has to outlive the texture because
// every rebuild decodes it again. No GL work happens here, only the header is read; the upload
// waits for a bind or a prefetch. The format finally recorded is the one _SetTextureInfo finds.
Texture* CreateTextureFromFile(const uint8_t* data, uint32_t size, ImageInfo* info, uint32_t format,
                               bool scaled) {
    Texture* texture = NewTexture();
    texture->flags = scaled ? 0u : static_cast<uint32_t>(kTexFullSize);
    texture->source = data;
    texture->sourceSize = data != nullptr ? size : 0;
    texture->format = format;
    _SetTextureInfo(texture);
    FillInfo(info, texture);
    return texture;
}

Texture* CreateTextureFromData(const uint8_t* pixels, int32_t width, int32_t height, ImageInfo* info,
                               uint32_t) {
    Texture* texture = CreateTexture(width, height, 0, 0, eTextureFormat_A8R8G8B8);
    FillInfo(info, texture);
    if (texture->cpuPixels == nullptr || pixels == nullptr) return texture;
    if (texture->width != width || texture->height != height)
        memset(texture->cpuPixels, 0, static_cast<size_t>(texture->width) * texture->height * 4);
    // When CreateTexture has cut a side the image is cropped, not scaled: 4096 columns on a
    // texture 2048 wide keep the left 2048. The source still advances by its full width for each
    // row.
    int32_t rows = height < texture->height ? height : texture->height;
    int32_t columns = width < texture->width ? width : texture->width;
    for (int32_t y = 0; y < rows; ++y)
        memcpy(texture->cpuPixels + static_cast<size_t>(y) * texture->width * 4,
               pixels + static_cast<size_t>(y) * width * 4, static_cast<size_t>(columns) * 4);
    // Before graphics start this call returns at once, and the first bind builds from the same CPU
    // pixels.
    _CreateTexture(texture, true, 0, nullptr, 0, 0);
    return texture;
}

// Borrows the caller's pixels instead of copying them, so they must stay in place as long as the
// texture uses them: each rebuild reads them again. A size that would be cut falls back to a copy,
// because lent rows must be exactly as wide as the texture.
Texture* CreateTextureOnPixels(const uint8_t* pixels, int32_t width, int32_t height, ImageInfo* info) {
    if (pixels == nullptr || width <= 0 || height <= 0 || TextureSide(width) != width ||
        TextureSide(height) != height || !ImageSizeAllowed(width, height)) {
        return CreateTextureFromData(pixels, width, height, info, eTextureFormat_A8R8G8B8);
    }
    Texture* texture = NewTexture();
    texture->width = width;
    texture->height = height;
    BindBlankOnCurrentStage();
    // cpuBlock stays null, which tells CopySurface to copy before writing and leaves FreeTexture
    // nothing of the lender's to free.
    texture->cpuPixels = const_cast<uint8_t*>(pixels);  // read only: uploads and reads of the pixels
    FillInfo(info, texture);
    _CreateTexture(texture, true, 0, nullptr, 0, 0);
    return texture;
}

// Changes the CPU pixels and uploads them only when there is no GL object yet. A texture already
// uploaded shows its old image until UpdateRegion or a rebuild sends the new one.
void CopySurface(void* target, int32_t, int32_t width, int32_t height, const void* pixels) {
    auto* texture = static_cast<Texture*>(target);
    if (texture == nullptr || width <= 0 || height <= 0 || pixels == nullptr || texture->cpuPixels == nullptr)
        return;
    if (texture->cpuBlock == nullptr) {
        // Lent pixels are not written: the texture takes a copy of its own first.
        size_t bytes = static_cast<size_t>(texture->width) * texture->height * 4;
        void* block = MemoryManager::Alloc(bytes + 16, __FILE__, __LINE__, false);
        if (block == nullptr) return;  // the manager has reported it; the lender's pixels stay as they are
        texture->cpuBlock = block;
        memcpy(texture->cpuBlock, texture->cpuPixels, bytes);
        texture->cpuPixels = static_cast<uint8_t*>(texture->cpuBlock);
    }
    // An image smaller than the texture leaves a border, cleared here so that old pixels do not
    // remain: 64 x 64 on 128 x 128 keeps zeros right of column 63 and below row 63.
    if (texture->width > width || texture->height > height)
        memset(texture->cpuPixels, 0, static_cast<size_t>(texture->width) * texture->height * 4);
    int32_t rows = height < texture->height ? height : texture->height;
    int32_t columns = width < texture->width ? width : texture->width;
    const auto* source = static_cast<const uint8_t*>(pixels);
    for (int32_t y = 0; y < rows; ++y)
        memcpy(texture->cpuPixels + static_cast<size_t>(y) * texture->width * 4,
               source + static_cast<size_t>(y) * width * 4, static_cast<size_t>(columns) * 4);
    if (texture->glTexture == kNoGLObject) _CreateTexture(texture, true, 0, nullptr, 0, 0);
}

// Removes every reference kept here before the record is deleted: the batch's last texture, the
// stage bindings, the list and the blank. The record still has its source and pixels when the page
// is told, in case the hook looks at them.
void FreeTexture(void* target) {
    auto* texture = static_cast<Texture*>(target);
    if (texture == nullptr) return;
    if (g_Batch.lastTexture == texture) g_Batch.lastTexture = nullptr;
    for (int32_t stage = 0; stage < kTextureStages; ++stage) {
        if (g_TextureBindings.last[stage] == texture) {
            g_TextureBindings.last[stage] = nullptr;
            g_TextureBindings.dirty[stage] = 1;
        }
    }
    if ((texture->flags & kTexReady) != 0) {
        texture->flags &= ~kTexReady;
        TellPageReadiness(texture, false);
    }
    DeleteGLObjects(texture);
    // Only the texture's own block is given back; lent pixels have no cpuBlock and are merely
    // forgotten.
    MemoryManager::Free(texture->cpuBlock);
    texture->cpuBlock = nullptr;
    texture->cpuPixels = nullptr;
    // A source that lies inside a larger block of data is not the texture's to free; ownsSource
    // marks those that are.
    if (texture->ownsSource) MemoryManager::Free(const_cast<uint8_t*>(texture->source));
    texture->source = nullptr;
    Unlink(texture);
    if (g_TextureBindings.blank == texture) g_TextureBindings.blank = nullptr;
    delete texture;
}

// Flushing drops GL objects but keeps the records linked, so following next after the call still
// works.
void TextureFlush(bool all) {
    for (Texture* texture = Texture::ms_pFirst; texture != nullptr; texture = texture->next) {
        if (!all && (texture->flags & kTexKeepResident) != 0) continue;
        FlushTexture(texture);
    }
}

void FlushTexture(void* target) {
    auto* texture = static_cast<Texture*>(target);
    if (texture == nullptr) return;
    // What was drawn into a surface exists only in its GL texture and cannot be rebuilt from a
    // source, so it is kept unless a flush of surfaces is forced.
    if (texture->frameBuffer != -1 && !g_Textures.forceSurfaceFlush) return;
    if ((texture->flags & kTexReady) != 0) {
        texture->flags &= ~kTexReady;
        TellPageReadiness(texture, false);
    }
    // The bit describes the GL object about to go. If it stayed, TextureNeedsRebuild would take a
    // new object without levels for one that has them.
    texture->flags &= ~kTexHasMips;
    if (texture->glTexture != kNoGLObject) {
        GLuint name = texture->glTexture;
        g_GL.DeleteTextures(1, &name);
        texture->glTexture = kNoGLObject;
        // Must come before the loop below, because the stages are found through the last pointers
        // it clears.
        MarkBoundEverywhereDirty(texture);
        for (int32_t stage = 0; stage < kTextureStages; ++stage) {
            if (g_TextureBindings.last[stage] == texture) g_TextureBindings.last[stage] = nullptr;
        }
    }
    // The texture name is already gone, so this takes what is left: the frame buffer and the depth
    // and stencil buffers.
    DeleteGLObjects(texture);
    texture->refreshAll = 1;
    texture->settingsVersion = -1;
}

// Binds a texture, building it first if needed; null means the blank one. When a bind is refused
// or a build fails, target is not recorded in last, so asking again is not mistaken for a repeated
// bind.
void SetTexture(int32_t stage, void* target) {
    if (stage < 0 || stage >= kTextureStages) return;
    auto* texture = static_cast<Texture*>(target);
    Texture* wanted = texture != nullptr ? texture : g_TextureBindings.blank;
    // A repeated bind is skipped only while the texture still has its GL object. forceSet switches
    // the shortcut off, as ResetCurrentTextures needs.
    if (!g_TextureBindings.forceSet && wanted != nullptr && g_TextureBindings.last[stage] == wanted &&
        wanted->glTexture != kNoGLObject)
        return;
    if (!g_GraphicsContext.initialised) return;
    SelectStage(stage);
    // GL leaves sampling from the texture being drawn into undefined, so the bind is refused and
    // the stage keeps what it had.
    if (texture != nullptr && isTextureBoundAsRenderTarget(texture)) {
        dbg_csol->Output("Trying to set texture that is also bound as surface - bailing...\n");
        return;
    }
    if (texture == nullptr) {
        BindBlankOnCurrentStage();
        return;
    }
    // A page of the game data still coming from the start-up's decodes is uploaded from its decode.
    if (texture->glTexture == kNoGLObject && g_TextureHooks.finishStartupPage != nullptr &&
        g_TextureHooks.finishStartupPage(texture))
        SelectStage(stage);
    // The mode comes from this stage, so a change from 1 to 0 makes the next full bind rebuild a
    // texture that has levels.
    uint32_t mipEnable = g_States.GetCurrentSamplerState(stage, eSS_MipEnable);
    if (TextureNeedsRebuild(texture, mipEnable)) {
        FlushTexture(texture);
        _CreateTexture(texture, true, mipEnable, nullptr, 0, 0);
        SelectStage(stage);
        if (texture->glTexture == kNoGLObject) return;  // could not be built: tried again next bind
    }
    ++g_TextureBindings.numTextureSwaps;
    g_GL.BindTexture(GL_TEXTURE_2D, texture->glTexture);
    g_TextureBindings.last[stage] = texture;
    // Has to follow the bind, as GL's parameter calls change whatever is bound to the active
    // stage.
    _SetCurrentTextureSettings(texture);
}

// Does the decode and upload ahead of drawing, so that the first bind finds the work done. It goes
// by stage 0's mip mode; a bind on a stage with another mode may still rebuild.
void PrefetchTexture(void* target) {
    auto* texture = static_cast<Texture*>(target);
    if (texture == nullptr || !g_GraphicsContext.initialised) return;
    uint32_t mipEnable = g_States.GetSamplerState(0, eSS_MipEnable);
    if (!TextureNeedsRebuild(texture, mipEnable)) return;
    FlushTexture(texture);
    _CreateTexture(texture, true, mipEnable, nullptr, 0, 0);
}

// Takes pixels already decoded, which saves decoding the source again. They are read only during
// the call and not kept: after a flush the texture is rebuilt from its own source or CPU pixels.
void PrefetchTextureWithData(void* target, const uint8_t* pixels, int32_t width, int32_t height) {
    auto* texture = static_cast<Texture*>(target);
    if (texture == nullptr || pixels == nullptr || !g_GraphicsContext.initialised) return;
    uint32_t mipEnable = g_States.GetSamplerState(0, eSS_MipEnable);
    if (!TextureNeedsRebuild(texture, mipEnable)) return;
    FlushTexture(texture);
    _CreateTexture(texture, true, mipEnable, pixels, width, height);
}

// Sends a changed rectangle of the CPU pixels to the GL texture. False means there are no CPU
// pixels to send from; an empty or outside rectangle counts as done and gives true.
bool UpdateRegion(void* target, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* texture = static_cast<Texture*>(target);
    if (texture == nullptr || texture->cpuPixels == nullptr) return false;
    // Nothing to update yet: the build at the next bind uploads the CPU pixels whole, with the
    // change in them.
    if (texture->glTexture == kNoGLObject) return true;
    int32_t left = x > 0 ? x : 0;
    int32_t top = y > 0 ? y : 0;
    // The rectangle is clipped to the texture: x = -4 with w = 10 gives left 0, right 6 and a
    // width of 6. The 64-bit sums keep x + w from overflowing.
    int64_t right = int64_t{x} + w < texture->width ? int64_t{x} + w : texture->width;
    int64_t bottom = int64_t{y} + h < texture->height ? int64_t{y} + h : texture->height;
    if (right <= left || bottom <= top) return true;
    auto width = static_cast<int32_t>(right - left);
    auto height = static_cast<int32_t>(bottom - top);
    // GL expects rows that follow each other at the rectangle's width, while the CPU rows are a
    // whole texture width apart, so the part is first packed into a block of its own.
    auto* block = reinterpret_cast<uint8_t*>(AllocPixels(int64_t{width} * height * 4, false));
    for (int32_t row = 0; row < height; ++row)
        memcpy(block + static_cast<size_t>(row) * width * 4,
               texture->cpuPixels + (static_cast<size_t>(top + row) * texture->width + left) * 4,
               static_cast<size_t>(width) * 4);
    BindBlankOnCurrentStage();
    g_GL.BindTexture(GL_TEXTURE_2D, texture->glTexture);
    // The texture was bound directly, so last still names the blank; the mark records that the
    // stage no longer matches.
    SetLastTextureDirty();
    g_GL.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    g_GL.TexSubImage2D(GL_TEXTURE_2D, 0, left, top, width, height, GL_RGBA, GL_UNSIGNED_BYTE, block);
    MemoryManager::Free(block);
    return true;
}

int32_t GetMaxTextureSize() {
    return g_TextureBindings.maxTextureSize;
}

void UpdateTexture(Texture* texture) {
    // Clears bit 0 alone. kTexDepthStencil2 stays, but the pair that stands for depth and stencil
    // buffers is no longer complete.
    if (texture != nullptr) texture->flags &= ~kTexDepthStencil;
}

// These three accept their calls and do nothing; loading ahead of a bind is done by
// PrefetchTexture.
void PreLoadTexture(void*) {}
void SetTexturePriority(void*, int32_t) {}
void SetTextureBlending(bool) {}

}  // namespace Graphics

// Applies changed sampler settings without a new bind. The stage is selected first because the
// settings go to the active one, and a stage with no recorded texture is left alone.
void UpdateCurrentTextureSettings(int32_t stage) {
    if (stage < 0 || stage >= kTextureStages || !g_GraphicsContext.initialised) return;
    SelectStage(stage);
    if (g_TextureBindings.last[stage] != nullptr) _SetCurrentTextureSettings(g_TextureBindings.last[stage]);
}

// Affects the current stage only; the other stages keep their textures and their records.
void _InvalidateTextureState() {
    BindBlankOnCurrentStage();
}

// Binds again what each stage is recorded to hold, for when GL's own state may differ. Without
// forceSet each call would return early, as it asks for the texture already in last. Stages with
// nothing recorded get the blank.
void ResetCurrentTextures() {
    bool force = g_TextureBindings.forceSet;
    g_TextureBindings.forceSet = true;
    for (int32_t stage = 0; stage < kTextureStages; ++stage)
        Graphics::SetTexture(stage, g_TextureBindings.last[stage]);
    g_TextureBindings.forceSet = force;
    GLErrorCheck("ResetCurrentTextures");
}

void InitTextureResources() {
    GLErrorCheck("FreeTextureResources");
    if (g_TextureBindings.blank != nullptr) Graphics::FreeTexture(g_TextureBindings.blank);
    GLErrorCheck("SetupBlankTexture");
    Texture* blank = Graphics::CreateTexture(kBlankSide, kBlankSide, 1, 0, eTextureFormat_A8R8G8B8);
    // All bytes 0xFF make opaque white, so multiplying a colour by the texel leaves it unchanged.
    // The pixels stay with the record, which lets the blank be rebuilt after a flush.
    if (blank->cpuPixels != nullptr) memset(blank->cpuPixels, 0xFF, kBlankSide * kBlankSide * 4);
    g_TextureBindings.blank = blank;
    _CreateTexture(blank, false, 0, nullptr, 0, 0);
}

void FreeTextureResources() {
    GLErrorCheck("FreeTextureResources");
    if (g_TextureBindings.blank != nullptr) Graphics::FreeTexture(g_TextureBindings.blank);
    g_TextureBindings.blank = nullptr;
}

// Picks the nearest source pixel with steps in 16.16 fixed point, without blending. From 4 columns
// to 8 the step is 32768, so columns 0 to 7 read 0, 0, 1, 1, 2, 2, 3, 3. Rounding down keeps the
// last index inside the source.
void ScaleTexture(int32_t dstW, int32_t dstH, uint32_t* dst, int32_t srcW, int32_t srcH,
                  const uint32_t* src) {
    dbg_csol->Output("ScaleTexture( %d, %d, 0x%X, %d,%d, 0x%X\n", dstW, dstH,
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(dst)), srcW, srcH,
                     static_cast<unsigned>(reinterpret_cast<uintptr_t>(src)));
    if (dstW <= 0 || dstH <= 0 || srcW <= 0 || srcH <= 0) return;
    int64_t stepX = int64_t{srcW} * 65536 / dstW;
    int64_t stepY = int64_t{srcH} * 65536 / dstH;
    for (int32_t j = 0; j < dstH; ++j) {
        const uint32_t* row = src + static_cast<size_t>((j * stepY) >> 16) * srcW;
        for (int32_t i = 0; i < dstW; ++i) dst[static_cast<size_t>(j) * dstW + i] = row[(i * stepX) >> 16];
    }
}

// Makes each level by averaging the one before and uploads it to the texture bound on the active
// stage, which must already hold level 0. The chain goes down to 1 x 1, the shorter side waiting
// at 1: 8 x 2 gives 4 x 1, 2 x 1 and 1 x 1. Only four-byte pixels are handled; other input returns
// without setting kTexHasMips.
void GenerateMips(Texture* texture, int32_t width, int32_t height, int32_t bytesPerPixel,
                  const uint8_t* pixels) {
    if (width <= 0 || height <= 0 || pixels == nullptr || bytesPerPixel != 4) return;
    int32_t firstW = width / 2 > 1 ? width / 2 : 1;
    int32_t firstH = height / 2 > 1 ? height / 2 : 1;
    // Both buffers have the size of the first level, the largest one written, so they serve all
    // the smaller ones.
    size_t workBytes = static_cast<size_t>(firstW) * firstH * 4;
    auto* work0 = static_cast<uint8_t*>(MemoryManager::Alloc(workBytes, __FILE__, __LINE__, false));
    auto* work1 = static_cast<uint8_t*>(MemoryManager::Alloc(workBytes, __FILE__, __LINE__, false));
    const uint8_t* previous = pixels;
    int32_t pw = width, ph = height;
    int32_t level = 0;
    uint8_t* buffers[2] = {work0, work1};
    while (pw > 1 || ph > 1) {
        int32_t nw = pw / 2 > 1 ? pw / 2 : 1;
        int32_t nh = ph / 2 > 1 ? ph / 2 : 1;
        // The buffers take turns, so a level is never written over the one it is read from: the
        // first goes to work0, the second reads work0 and fills work1.
        uint8_t* out = buffers[level & 1];
        for (int32_t y = 0; y < nh; ++y) {
            for (int32_t x = 0; x < nw; ++x) {
                for (int32_t c = 0; c < 4; ++c) {
                    uint32_t sum;
                    // Four neighbours are averaged while both sides exceed 1, and two along the
                    // longer side after that, since a second row or column would lie outside the
                    // image. With an odd side the last row or column is left out: 5 columns give
                    // 2, made from columns 0 to 3.
                    if (pw > 1 && ph > 1) {
                        const uint8_t* a = previous + (static_cast<size_t>(2 * y) * pw + 2 * x) * 4 + c;
                        const uint8_t* b = a + static_cast<size_t>(pw) * 4;
                        sum = (uint32_t{a[0]} + a[4] + b[0] + b[4]) / 4;
                    } else if (pw > 1) {
                        const uint8_t* a = previous + static_cast<size_t>(2 * x) * 4 + c;
                        sum = (uint32_t{a[0]} + a[4]) / 2;
                    } else {
                        const uint8_t* a = previous + static_cast<size_t>(2 * y) * pw * 4 + c;
                        sum = (uint32_t{a[0]} + a[static_cast<size_t>(pw) * 4]) / 2;
                    }
                    out[(static_cast<size_t>(y) * nw + x) * 4 + c] = static_cast<uint8_t>(sum);
                }
            }
        }
        ++level;
        // GL copies the level during the call, so the buffer can be reused two levels later.
        g_GL.TexImage2D(GL_TEXTURE_2D, level, GL_RGBA, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, out);
        previous = out;
        pw = nw;
        ph = nh;
    }
    MemoryManager::Free(work0);
    MemoryManager::Free(work1);
    // Set even for a 1 x 1 image, which has no further levels to make; otherwise mode 1 would
    // rebuild it at every new bind.
    if (texture != nullptr) texture->flags |= kTexHasMips;
}

// Who owns the result depends on the source. CPU pixels and RAW data are returned in place and
// still belong to the texture or its source, while PNG and QOIF give a new block and set their
// flag. Callers hand the pointer and both flags to FreeDecodedPixels. Null means there are no
// pixels in four-byte form.
uint8_t* _GetCPUSideTextureData(Texture* texture, bool& fromPNG, bool& fromQOI) {
    fromPNG = fromQOI = false;
    if (texture == nullptr) return nullptr;
    switch (SourceOf(texture)) {
        case Source::None:
            return texture->cpuPixels;
        case Source::RAW: {
            RawSource raw = ReadRawSource(texture);
            if (!raw.valid || raw.type == 1) return nullptr;
            // This points straight into the source, where a write would change what later rebuilds
            // upload.
            return const_cast<uint8_t*>(texture->source + kRAWHeader);
        }
        case Source::PNG: {
            int32_t width = 0, height = 0;
            zvPNGFile record;
            record.checks = PNGChecks::kSkip;
            uint8_t* pixels = ReadPNGFileCustomContext(
                &record, texture->source, static_cast<int32_t>(texture->sourceSize), &width, &height, false);
            // The second argument is false because the pixels are returned to the caller;
            // loadTexture passes true once it has finished with them.
            FreePNG(&record, false);
            fromPNG = pixels != nullptr;
            return pixels;
        }
        case Source::QOIF: {
            int32_t width = 0, height = 0;
            // Scaling is off here, so the image can be larger than the texture's recorded size,
            // which may come from a scaled decode.
            uint8_t* pixels = ReadQOIFFile(texture->source, static_cast<int32_t>(texture->sourceSize), &width,
                                           &height, false);
            fromQOI = pixels != nullptr;
            return pixels;
        }
        case Source::PVR:
            return nullptr;
        default:
            dbg_csol->Output("FAILED\n");
            return nullptr;
    }
}

void FreeDecodedPixels(uint8_t* pixels, bool fromPNG, bool fromQOI) {
    // With both flags false the pixels are only borrowed, and freeing them would take them from
    // the texture that still uses them.
    if (fromPNG || fromQOI) MemoryManager::Free(pixels);
}

// Handles PNG sources only, and a header that fails keeps the earlier size, where _SetTextureInfo
// would reset it to 0 x 0.
void getTextureInfo(Texture* texture) {
    if (texture == nullptr) return;
    int32_t width = 0, height = 0;
    if (!ReadPNGFileHeader(texture->source, static_cast<int32_t>(texture->sourceSize), &width, &height, false,
                           PNGChecks::kSkip)) {
        dbg_csol->Output("getTextureInfo :: a PNG error occured\n");
        return;
    }
    texture->width = width;
    texture->height = height;
    texture->format = eTextureFormat_A8R8G8B8;
}

// A separate path for PNG sources that does not go through _CreateTexture: it sends no ready
// notice and sets none of the upload or mip flags. The returned name is also stored in the record,
// which is what deletes it later.
uint32_t loadTexture(Texture* texture) {
    if (texture == nullptr) return kNoGLObject;
    zvPNGFile record;
    record.checks = PNGChecks::kSkip;
    int32_t width = 0, height = 0;
    uint8_t* pixels = ReadPNGFileCustomContext(
        &record, texture->source, static_cast<int32_t>(texture->sourceSize), &width, &height, false);
    if (pixels == nullptr) {
        FreePNG(&record, true);
        dbg_csol->Output("a PNG error occured\n");
        return kNoGLObject;
    }
    // The arguments describe the decoded pixels: 6 is PNG's colour type for RGBA, with 8 bits a
    // channel and rows of width * 4 bytes.
    uint32_t name = _PNG_setTexture(texture, 6, width, height, width * 4, 8, pixels);
    FreePNG(&record, true);
    return name;
}

// Colour type 2 is uploaded as RGB and any other as RGBA. Stride and bit depth only go to the log,
// so rows must be tightly packed with 8 bits a channel. The pixels are overwritten while the
// levels are made.
uint32_t _PNG_setTexture(Texture* texture, int32_t colourType, int32_t width, int32_t height, int32_t stride,
                         int32_t bitDepth, uint8_t* pixels) {
    dbg_csol->Output("width=%d, height=%d, stride=%d bit_depth=%d, color_type=%d", width, height, stride,
                     bitDepth, colourType);
    GLenum format = colourType == 2 ? GL_RGB : GL_RGBA;
    GLuint name = 0;
    g_GL.GenTextures(1, &name);
    g_GL.BindTexture(GL_TEXTURE_2D, name);
    SetLastTextureDirty();
    gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<int32_t>(format), width, height, format, GL_UNSIGNED_BYTE,
                      pixels);
    if (texture != nullptr) texture->glTexture = name;
    return name;
}

// Each smaller level is written over the start of the same buffer, which saves a second one but
// destroys the caller's image. An upload therefore has to finish before the next halving.
void gluBuild2DMipmaps(uint32_t target, int32_t internalFormat, int32_t width, int32_t height,
                       uint32_t format, uint32_t type, uint8_t* pixels) {
    if (pixels == nullptr || width <= 0 || height <= 0) return;
    // RGB rows need not be a multiple of four bytes: 5 pixels take 15, and an alignment of 4 would
    // make GL skip a byte after each row. The usual 4 is put back at the end.
    g_GL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g_GL.TexImage2D(target, 0, internalFormat, width, height, 0, format, type, pixels);
    int32_t level = 0;
    // Halving stops once either side is below 4: 16 x 8 gives 8 x 4 and 4 x 2, so the last level
    // is 2.
    while (width >= 4 && height >= 4) {
        int32_t halfWidth = width / 2, halfHeight = height / 2;
        if (format == GL_RGBA) {
            HalfTextureRGBA(halfWidth, halfHeight, pixels, width, height, pixels);
        } else {
            HalfTextureRGB(halfWidth, halfHeight, pixels, width, height, pixels);
        }
        width = halfWidth;
        height = halfHeight;
        g_GL.TexImage2D(target, ++level, internalFormat, width, height, 0, format, type, pixels);
    }
    // The chain stops short of 1 x 1: the texture samples only the levels it has.
    g_GL.TexParameteri(target, GL_TEXTURE_MAX_LEVEL, level);
    g_GL.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

namespace Graphics {

// Index 0 switches to the texture's own frame buffer; higher indices attach its colour to the
// frame buffer already in use, so index 0 has to be set first. True means that the index was in
// range, not that something was bound.
bool SetRenderTarget(int32_t index, void* target) {
    // Batched vertices belong to the old target, so they are drawn before it changes.
    FlushOpenBatch();
    EnsureRenderBufferStack();
    auto* texture = static_cast<Texture*>(target);
    if (index < 0 || index >= g_RenderTargets.maxColAttachments) return false;
    if (texture == nullptr) return true;
    // A flushed surface has no frame buffer or texture name until it is rebuilt, and both are read
    // below.
    if (texture->glTexture == kNoGLObject) _CreateTexture(texture, true, 0, nullptr, 0, 0);
    if (index == 0) {
        if (texture->frameBuffer != -1) {
            bindFBO(texture->frameBuffer, texture->width, texture->height);
            g_RenderTargets.renderTargetActive = -1;
        }
    } else {
        int32_t frameBuffer = CurrentRenderBuffer().frameBuffer;
        // The default frame buffer takes no texture attachments, so extra targets are attached
        // only while a texture's frame buffer is in use.
        if (frameBuffer != 0 && frameBuffer != g_GraphicsView.defaultFramebuffer) {
            g_GL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + index, GL_TEXTURE_2D,
                                      texture->glTexture, 0);
            // Recorded before the draw buffers are updated, so that the update can see the new
            // attachment.
            CurrentRenderBuffer().slots[index] = static_cast<int32_t>(texture->glTexture);
            _UpdateActiveDrawBuffers();
        }
    }
    return true;
}

}  // namespace Graphics
