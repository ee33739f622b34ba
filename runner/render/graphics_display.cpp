/*
 * Opens the GL context, probes what it can do and keeps the record of the scene and viewport in
 * g_GraphicsContext. OpenWindow sets the fixed GL state, runs the probe and then creates the
 * texture, shader and vertex resources, which the finalizer takes down again. SceneBegin and
 * SceneEnd bracket a frame. The grab functions copy pixels back from the window, a surface or a
 * texture, and Surface_SetRect writes them the other way; before touching GL they draw the pending
 * vertices, so that the pixels are up to date.
 */
#include "runner/render/graphics_display.h"

#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/platform/console.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/builtin_shaders.h"
#include "runner/render/gl_errors.h"
#include "runner/render/gl_states.h"
#include "runner/render/graphics_perf.h"
#include "runner/render/image_decode.h"
#include "runner/render/render_targets.h"
#include "runner/render/shader_programs.h"
#include "runner/render/textures.h"
#include "runner/render/transform_3d.h"
#include "runner/render/vertex_batch.h"

namespace {

constexpr int32_t kSurfaceBindLine = 283;
constexpr int32_t kSurfaceRebindLine = 292;
constexpr int32_t kTextureAttachLine = 223;
constexpr int32_t kTextureRebindLine = 246;

// glGetString answers null on an error, so callers test the result before they print or search it.
const char* GLText(GLenum name) {
    return reinterpret_cast<const char*>(g_GL.GetString(name));
}

// The block comes from MemoryManager and has to go back through MemoryManager::Free.
uint8_t* AllocBlock(int64_t bytes, bool clear) {
    return static_cast<uint8_t*>(MemoryManager::Alloc(static_cast<size_t>(bytes), __FILE__, __LINE__, clear));
}

// Rejects empty and negative sizes before the size limit is asked, and runs ahead of the
// allocations in the grab functions.
bool RectangleAllowed(int32_t w, int32_t h) {
    return w > 0 && h > 0 && ImageSizeAllowed(w, h);
}

}  // namespace

// A higher major version wins whatever the minor: 2.0 passes a check for 1.4, while 1.1 fails it.
bool CheckGLVersion(int32_t major, int32_t minor) {
    return g_GraphicsContext.glVersionMajor > major ||
           (g_GraphicsContext.glVersionMajor == major && g_GraphicsContext.glVersionMinor >= minor);
}

// A plain substring search. A null list, which glGetString gives for GL_EXTENSIONS in core
// profiles, counts as having no extensions.
bool HasExtension(const char* extensions, const char* name) {
    return extensions != nullptr && name != nullptr && strstr(extensions, name) != nullptr;
}

// Needs a current context. It mostly raises flags above the defaults in GraphicsContext, so a
// capability that is not found keeps the value it had.
void GetOpenGLInfo() {
    const char* version = GLText(GL_VERSION);
    const char* vendor = GLText(GL_VENDOR);
    dbg_csol->Output("OpenGL: version string %s\n", version != nullptr ? version : "");
    dbg_csol->Output("OpenGL: vendor string %s\n", vendor != nullptr ? vendor : "");
    GLint maxSize = 0;
    g_GL.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // The limit goes to both textures and image decoding, so that pictures are held to what GL can
    // take. If the query yields nothing, both keep their earlier limits.
    if (maxSize > 0) {
        g_TextureBindings.maxTextureSize = maxSize;
        g_ImageDecodeLimits.maxSide = maxSize;
    }

    // The context owns its copy of the string, so the one from an earlier probe is released before
    // a new one is stored.
    ZVFree(g_GraphicsContext.glslVersionString);
    const char* glsl = GLText(GL_SHADING_LANGUAGE_VERSION);
    if (glsl != nullptr) {
        g_GraphicsContext.glslVersionString = ZVStrDup(glsl);
        dbg_csol->Output("OpenGL GLSL: version string %s\n", glsl);
    } else {
        dbg_csol->Output("Error finding GLSL version, using 0\n");
        g_GraphicsContext.glslVersionString = ZVStrDup("0");
    }

    // Set when one of the three ES version strings below is found. With any other string the
    // version fields keep their earlier values, and the ES branches further down are passed over.
    bool es = false;
    if (version != nullptr) {
        if (strstr(version, "OpenGL ES-CM 1.1") != nullptr) {
            g_GraphicsContext.glVersionMajor = 1, g_GraphicsContext.glVersionMinor = 1, es = true;
        } else if (strstr(version, "OpenGL ES 2.0") != nullptr) {
            g_GraphicsContext.glVersionMajor = 2, g_GraphicsContext.glVersionMinor = 0, es = true;
        } else if (strstr(version, "OpenGL ES 3.2") != nullptr) {
            g_GraphicsContext.glVersionMajor = 3, g_GraphicsContext.glVersionMinor = 2, es = true;
        }
    }
    if (es && CheckGLVersion(1, 1)) {
        g_GraphicsContext.supportVBOs = true;
        dbg_csol->Output("OpenGL: VBOs supported\n");
    }
    if (es && CheckGLVersion(2, 0)) {
        g_GraphicsContext.supportNPOT = true;
        dbg_csol->Output("OpenGL: Non-power-of-two textures supported\n");
    }

    const char* extensions = GLText(GL_EXTENSIONS);
    if (HasExtension(extensions, "GL_OES_depth24")) {
        g_GraphicsContext.support24bitDepth = true;
        dbg_csol->Output("OpenGL: 24bit depth supported\n");
    }
    if (HasExtension(extensions, "GL_OES_packed_depth_stencil")) {
        g_GraphicsContext.supportPackedDepthStencil = true;
        dbg_csol->Output("OpenGL: packed 24bit depth/8bit stencil supported\n");
    }
    if (HasExtension(extensions, "GL_OES_stencil8")) {
        g_GraphicsContext.supportSeparate8bitStencil = true;
        dbg_csol->Output("OpenGL: seperate 8bit stencil supported\n");
    }
    if (es) {
        if (CheckGLVersion(1, 1) && HasExtension(extensions, "GL_EXT_texture_lod_bias")) {
            g_GraphicsContext.supportLODBias = true;
            GLfloat bias = 0.0f;
            g_GL.GetFloatv(GL_MAX_TEXTURE_LOD_BIAS, &bias);
            g_GraphicsContext.maxLODBias = bias;
            dbg_csol->Output("Max mip bias = %f\n", static_cast<double>(bias));
        }
    } else if (CheckGLVersion(1, 4)) {
        g_GraphicsContext.maxLODBias = 16.0f;
    }
    if (HasExtension(extensions, "GL_EXT_texture_filter_anisotropic")) {
        // Empties the error queue, so that the check after TexParameterf sees that call's error
        // and not an older one.
        while (g_GL.GetError() != GL_NO_ERROR) {
        }
        // The extension string alone is not trusted: anisotropy is set on a throwaway texture, and
        // support is recorded when GL accepts it. 1.0 is the smallest legal value.
        GLuint scratch = 0;
        g_GL.GenTextures(1, &scratch);
        g_GL.BindTexture(GL_TEXTURE_2D, scratch);
        g_GL.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
        if (g_GL.GetError() == GL_NO_ERROR) {
            g_GraphicsContext.supportAniso = true;
            GLfloat most = 1.0f;
            g_GL.GetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
            g_GraphicsContext.maxAniso = static_cast<int32_t>(most);
            dbg_csol->Output("Anisotropic filtering supported, max aniso %d\n", g_GraphicsContext.maxAniso);
        }
        // Unbound before it is deleted, which leaves texture 0 bound on the active unit.
        g_GL.BindTexture(GL_TEXTURE_2D, 0);
        g_GL.DeleteTextures(1, &scratch);
    }
    if (HasExtension(extensions, "GL_OES_texture_npot")) {
        g_GraphicsContext.supportNPOT = true;
        dbg_csol->Output("OpenGL: Non-power-of-two textures supported (through extension)\n");
    }
}

void InitOGLResources() {
    InitTextureResources();
    InitShaderManagerResources();
    InitVertexBuilderResources();
}

// Tears down in the reverse of the order in InitOGLResources, then flushes the textures.
void InvalidateOGLResources() {
    DeleteVertexBuilderResources();
    FreeShaderManagerResources();
    FreeTextureResources();
    // The flag is forced on for this one flush and then gets its former value back, so later
    // flushes behave as they did before.
    bool force = g_Textures.forceSurfaceFlush;
    g_Textures.forceSurfaceFlush = true;
    Graphics::TextureFlush(true);
    g_Textures.forceSurfaceFlush = force;
}

void DeleteOGLResources() {
    DeleteVertexBuilderResources();
    DeleteShaderManagerResources();
}

// DeleteVertexBuilderResources is reached through both calls, so it has to bear being run a second
// time.
void FINALIZE_Graphics_Display() {
    InvalidateOGLResources();
    DeleteOGLResources();
}

void DisplayReset() {}

int32_t Graphics_DisplayWidth() {
    return g_GraphicsView.displayWidth;
}

int32_t Graphics_DisplayHeight() {
    return g_GraphicsView.displayHeight;
}

int32_t GR_Window_Get_Width() {
    return g_GraphicsView.deviceWidth;
}

int32_t GR_Window_Get_Height() {
    return g_GraphicsView.deviceHeight;
}

namespace Graphics {

// The window handle and size are not used; of the arguments, the flags alone matter. The probe
// needs the context, so it follows CreateOpenGLContext, and the resources are created once the
// probe has filled in the limits.
bool OpenWindow(void*, int32_t, int32_t, int32_t flags) {
    // SetMatrix, SetMatrices, Clear and SceneBegin return at once until this is set.
    g_GraphicsContext.initialised = true;
    CreateOpenGLContext();
    g_GL.DepthRange(0.0, 1.0);
    GLError("GLError  #1");
    // Stays on from here; Graphics::Clear lifts it briefly and relies on it for partial viewports.
    g_GL.Enable(GL_SCISSOR_TEST);
    GLError("GLError  #2");
    g_GL.Disable(GL_BLEND);
    GLError("GLError  #3");
    g_GL.Disable(GL_CULL_FACE);
    GLError("GLError  #4");
    g_GL.Disable(GL_STENCIL_TEST);
    GLError("GLError  #5");
    g_GL.Disable(GL_DITHER);
    GLError("GLError  #6");
    g_GL.DepthFunc(GL_LEQUAL);
    GLError("GLError  #7");
    GLError("GLError  #13");
    GetOpenGLInfo();
    GLError("GLError  #14");
    // Bit 3 of the flags asks for interpolation and bit 4 for the aspect ratio, so 24 turns on
    // both.
    g_GraphicsContext.interpolatePixels = (flags & 8) != 0;
    g_GraphicsContext.keepAspectRatio = (flags & 16) != 0;
    InitTextureResources();
    InitShaderManagerResources();
    InitVertexBuilderResources();
    return true;
}

void SetVSync(bool sync) {
    g_GraphicsView.sync = sync;
}

void SetMultiSample(int32_t) {}
void EndInit() {}
void UpdateWindowSize() {}
void Quit() {}

int32_t PickResolution() {
    return 0;
}

int32_t CheckDoFrameFirst() {
    return 0;
}

bool ShadersSupported() {
    return true;
}

bool GraphicsReset() {
    GraphicsResetM();
    return true;
}

// A second call inside an open scene changes nothing, so the counters move once per scene.
void SceneBegin() {
    if (g_GraphicsContext.inScene || !g_GraphicsContext.initialised) return;
    ++g_GraphicsContext.sceneCount;
    // Alternates between 0 and 1 from scene to scene.
    g_GraphicsContext.frameToggle ^= 1;
    g_GraphicsContext.frameVertexCount = 0;
    g_GraphicsContext.inScene = true;
    GraphicsPerf::BeginFrame();
    g_GraphicsContext.flip = false;
    _InvalidateTextureState();
}

void SceneEnd() {
    if (!g_GraphicsContext.inScene) return;
    GraphicsPerf::EndFrame();
    if (g_GraphicsContext.initialised) {
        // The pending vertices are drawn before the buffers that hold them are reset.
        Flush();
        ResetVBuffers();
        // Leaves unit 0 active between scenes. GL and the tracked number change together, as later
        // binds would otherwise go to the wrong unit.
        if (g_TextureBindings.currActive != 0) {
            g_GL.ActiveTexture(GL_TEXTURE0);
            g_TextureBindings.currActive = 0;
        }
    }
    g_GraphicsContext.inScene = false;
}

// Records the request; the next SceneBegin clears it.
bool Flip() {
    g_GraphicsContext.flip = true;
    return true;
}

// The values are stored as well as applied, because Clear compares them with the target's size.
void SetViewPort(int32_t x, int32_t y, int32_t w, int32_t h) {
    g_GraphicsContext.viewPortX = x;
    g_GraphicsContext.viewPortY = y;
    g_GraphicsContext.viewPortW = w;
    g_GraphicsContext.viewPortH = h;
    ApplyViewport(x, y, w, h);
}

// The first two arguments are ignored, and the size is read through the pointers without being
// changed. The block returned is the caller's to free through MemoryManager, with the top row
// first.
uint8_t* GrabScreenRect(int32_t, int32_t, int32_t x, int32_t y, int32_t* w, int32_t* h) {
    if (w == nullptr || h == nullptr || !RectangleAllowed(*w, *h)) return nullptr;
    Flush();
    int32_t width = *w, height = *h;
    int64_t rowBytes = int64_t{width} * 4;
    uint8_t* scratch = AllocBlock(rowBytes * height, true);
    uint8_t* result = AllocBlock(rowBytes * height, true);
    g_GL.PixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL counts rows from the bottom of the window. In a window 600 high, a rectangle at y 50 that
    // is 100 high starts at GL row 600 - 50 - 100 = 450.
    g_GL.ReadPixels(x, GR_Window_Get_Height() - y - height, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    scratch);
    // GL delivers the bottom row first, so the rows are copied in reverse order into the second
    // block.
    for (int32_t row = 0; row < height; ++row)
        memcpy(result + row * rowBytes, scratch + (height - 1 - row) * rowBytes,
               static_cast<size_t>(rowBytes));
    MemoryManager::Free(scratch);
    return result;
}

// Reads through the surface's own framebuffer, and without turning the rows over as GrabScreenRect
// does. Null means no surface, no framebuffer, a size that is refused or a GL error.
uint8_t* Surface_GrabRect(void* target, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* surface = static_cast<Texture*>(target);
    if (surface == nullptr || surface->frameBuffer == -1 || !RectangleAllowed(w, h)) return nullptr;
    Flush();
    uint8_t* block = AllocBlock(int64_t{w} * h * 4, true);
    g_GL.PixelStorei(GL_PACK_ALIGNMENT, 4);
    // This is glFlush, which pushes queued commands to the driver; the Flush above draws the
    // engine's own vertex batch.
    g_GL.Flush();
    DBG_BIND_FRAMEBUFFER(surface->frameBuffer, kSurfaceBindLine);
    GLenum error = g_GL.GetError();
    if (error != GL_NO_ERROR) {
        dbg_csol->Output("OpenGL Error: glBindFramebufferOES(1): 0x%04X\n", error);
        MemoryManager::Free(block);
        return nullptr;
    }
    g_GL.ReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, block);
    error = g_GL.GetError();
    if (error != GL_NO_ERROR) {
        dbg_csol->Output("OpenGL Error: glReadPixels: 0x%04X\n", error);
        // The current target is bound again before leaving, or later drawing would land in the
        // surface.
        DBG_BIND_FRAMEBUFFER(g_RenderTargets.currentFrameBuffer, kSurfaceRebindLine);
        MemoryManager::Free(block);
        return nullptr;
    }
    DBG_BIND_FRAMEBUFFER(g_RenderTargets.currentFrameBuffer, kSurfaceRebindLine);
    error = g_GL.GetError();
    if (error != GL_NO_ERROR) {
        dbg_csol->Output("OpenGL Error: glBindFramebufferOES(2): 0x%04X\n", error);
        MemoryManager::Free(block);
        return nullptr;
    }
    return block;
}

// A plain texture without a GL object, or with textureScale other than 1, is cut from its decoded
// pixels. Anything else is read back through a temporary framebuffer.
uint8_t* Texture_GrabRect(void* target, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* texture = static_cast<Texture*>(target);
    if (texture == nullptr || !RectangleAllowed(w, h)) return nullptr;
    bool renderTarget = texture->frameBuffer != -1;
    if (!renderTarget && (texture->glTexture == kNoGLObject || g_ImageKinds.textureScale != 1)) {
        bool fromPNG = false, fromQOI = false;
        uint8_t* pixels = _GetCPUSideTextureData(texture, fromPNG, fromQOI);
        if (pixels == nullptr) return nullptr;
        // The rectangle is clipped to the texture; what lies outside stays zero.
        uint8_t* block = AllocBlock(int64_t{w} * h * 4, true);
        for (int32_t row = 0; row < h; ++row) {
            // Worked out in 64 bits, so a large y plus the row cannot overflow before the range
            // check.
            int64_t sy = int64_t{y} + row;
            if (sy < 0 || sy >= texture->height) continue;
            // Clips the columns. With x -2, w 8 and a texture 4 wide, left is 0 and right is 4, so
            // four pixels go into the block from column 2 on.
            int64_t left = x > 0 ? x : 0;
            int64_t right = int64_t{x} + w < texture->width ? int64_t{x} + w : texture->width;
            if (right <= left) continue;
            memcpy(block + (int64_t{row} * w + (left - x)) * 4, pixels + (sy * texture->width + left) * 4,
                   static_cast<size_t>(right - left) * 4);
        }
        // The two flags say which decoder supplied the pixels, which decides how they are
        // released.
        FreeDecodedPixels(pixels, fromPNG, fromQOI);
        return block;
    }
    if (texture->glTexture == kNoGLObject) return nullptr;
    Flush();
    while (g_GL.GetError() != GL_NO_ERROR) {
    }
    g_GL.PixelStorei(GL_PACK_ALIGNMENT, 4);
    g_GL.Flush();
    // glReadPixels reads from a framebuffer, not from a texture, so the texture is attached to one
    // made for this read.
    GLuint frameBuffer = 0;
    g_GL.GenFramebuffers(1, &frameBuffer);
    DBG_BIND_FRAMEBUFFER(static_cast<int32_t>(frameBuffer), kTextureAttachLine);
    g_GL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->glTexture, 0);
    GLenum error = g_GL.GetError();
    if (error != GL_NO_ERROR) {
        dbg_csol->Output("OpenGL Error: glFramebufferTexture2DOES(2): 0x%04X\n", error);
        DBG_BIND_FRAMEBUFFER(g_RenderTargets.currentFrameBuffer, kTextureRebindLine);
        g_GL.DeleteFramebuffers(1, &frameBuffer);
        return nullptr;
    }
    uint8_t* block = AllocBlock(int64_t{w} * h * 4, true);
    g_GL.ReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, block);
    // Taken before the target is bound again, so that an error from the calls below is not
    // mistaken for a failed read.
    error = g_GL.GetError();
    // Bound away first, because deleting a bound framebuffer would drop the binding to framebuffer
    // 0.
    DBG_BIND_FRAMEBUFFER(g_RenderTargets.currentFrameBuffer, kTextureRebindLine);
    g_GL.DeleteFramebuffers(1, &frameBuffer);
    if (error != GL_NO_ERROR) {
        dbg_csol->Output("OpenGL Error: glReadPixels(2): 0x%04X\n", error);
        MemoryManager::Free(block);
        return nullptr;
    }
    GLErrorCheck("glBindFramebufferOES(1)");
    return block;
}

void Surface_SetRect(const void* pixels, void* target, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto* surface = static_cast<Texture*>(target);
    if (surface == nullptr || pixels == nullptr || surface->glTexture == kNoGLObject) return;
    Flush();
    // Clips the rectangle to the surface in 64 bits, so that x + w cannot overflow. A rectangle
    // wholly outside leaves right <= left or bottom <= top, and nothing is uploaded.
    int64_t left = x > 0 ? x : 0;
    int64_t top = y > 0 ? y : 0;
    int64_t right = int64_t{x} + w < surface->width ? int64_t{x} + w : surface->width;
    int64_t bottom = int64_t{y} + h < surface->height ? int64_t{y} + h : surface->height;
    if (right <= left || bottom <= top) return;
    g_GL.BindTexture(GL_TEXTURE_2D, surface->glTexture);
    // The bind above goes straight to GL, so the record of the last bound texture no longer holds.
    SetLastTextureDirty();
    g_GL.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const auto* source = static_cast<const uint8_t*>(pixels);
    bool clipped = left != x || top != y || right != int64_t{x} + w || bottom != int64_t{y} + h;
    if (!clipped) {
        g_GL.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, source);
        return;
    }
    // Source rows stay w pixels apart even when fewer are wanted, so a clipped rectangle goes up
    // one row at a time.
    for (int64_t row = top; row < bottom; ++row) {
        // Skips the clipped part of the source. With x -3, y -2 and w 10, surface row 0 starts (2
        // * 10 + 3) * 4 = 92 bytes in.
        const uint8_t* from = source + ((row - y) * w + (left - x)) * 4;
        g_GL.TexSubImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(left), static_cast<GLint>(row),
                           static_cast<GLsizei>(right - left), 1, GL_RGBA, GL_UNSIGNED_BYTE, from);
    }
}

}  // namespace Graphics
