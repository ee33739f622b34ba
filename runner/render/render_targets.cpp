/*
 * Tracks which frame buffer drawing goes to, so that it can move into a surface and back to the
 * window. Entry 0 of the stack in g_RenderTargets is the window. A save copies the top entry one
 * level up, bindFBO overwrites that copy with the new target, and RestoreRenderTarget binds the
 * entry below. The bound frame buffer's name and size are also kept beside the stack and have to
 * change with the top entry. The stack sets itself up on first use by querying GL, so a context
 * must be current by then.
 */
#include "runner/render/render_targets.h"

#include "runner/platform/console.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/platform/graphics_view.h"
#include "runner/render/gl_errors.h"
#include "runner/render/graphics_context.h"
#include "runner/render/texture_records.h"
#include "runner/render/vertex_records.h"

RenderTargetState g_RenderTargets;

namespace {

constexpr const char* kSource = "Files/Graphics_API/CommonOpenGL/TexturesM";
constexpr int32_t kBindLine = 391;
constexpr int32_t kSetupLine = 1223;
constexpr int32_t kSetupRebindLine = 1301;
constexpr int32_t kRestoreLine = 2441;

void RecordContext(int32_t frameBuffer, int32_t line) {
    g_RenderTargets.debugSource = kSource;
    g_RenderTargets.debugLine = line;
    if (frameBuffer == -1) dbg_csol->Output("File: %s\n, Line: %d\n\n", kSource, line);
}

// Works on the frame buffer GL has bound, so it must run before the next bind and with the entry
// describing the bound one. Counting starts at 1 because attachment 0 is the surface's own
// texture. Passing false leaves the slot values, which suits an entry about to be dropped.
void DetachExtraAttachments(RenderBufferEntry& entry, bool clearSlots) {
    for (int32_t i = 1; i < g_RenderTargets.maxColAttachments; ++i) {
        if (entry.slots[i] == 0) continue;
        g_GL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, 0, 0);
        if (clearSlots) entry.slots[i] = 0;
    }
}

}  // namespace

RenderBufferEntry& CurrentRenderBuffer() {
    return g_RenderTargets.stack[g_RenderTargets.current];
}

void EnsureRenderBufferStack() {
    if (!g_RenderTargets.initialised) initRenderBufferStack();
}

void ApplyViewport(int32_t x, int32_t y, int32_t w, int32_t h) {
    // GL measures y from the bottom edge, so a window position measured from the top is flipped:
    // with a device height of 720, y 100 and h 200 give 720 - 100 - 200 = 420.
    if (g_RenderTargets.renderTargetActive == 1) y = g_GraphicsView.deviceHeight - y - h;
    g_GL.Enable(GL_SCISSOR_TEST);
    g_GL.Viewport(x, y, w, h);
    g_GL.Scissor(x, y, w, h);
}

void RestoreLastViewport() {
    ApplyViewport(g_GraphicsContext.viewPortX, g_GraphicsContext.viewPortY, g_GraphicsContext.viewPortW,
                  g_GraphicsContext.viewPortH);
}

void initRenderBufferStack() {
    g_RenderTargets.current = 0;
    for (RenderBufferEntry& entry : g_RenderTargets.stack) entry = RenderBufferEntry();
    RenderBufferEntry& window = g_RenderTargets.stack[0];
    window.width = g_GraphicsView.deviceWidth;
    window.height = g_GraphicsView.deviceHeight;
    g_RenderTargets.currFBOWidth = g_GraphicsView.deviceWidth;
    g_RenderTargets.currFBOHeight = g_GraphicsView.deviceHeight;
    GLint attachments = 0;
    g_GL.GetIntegerv(GL_MAX_COLOR_ATTACHMENTS, &attachments);
    // The limit stays between 1 and kMaxColourAttachments, which keeps the slot loops inside their
    // arrays: a reported 8 becomes 4, and a query that leaves 0 becomes 1.
    if (attachments <= 0) attachments = 1;
    g_RenderTargets.maxColAttachments =
        attachments < kMaxColourAttachments ? attachments : kMaxColourAttachments;
    GLint drawBuffer = 0;
    // GL answers for the frame buffer bound at this moment, so first use of the stack has to come
    // while the window's is bound. _UpdateActiveDrawBuffers hands the value back later.
    g_GL.GetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    g_RenderTargets.defaultDrawBuffer = drawBuffer;
    g_RenderTargets.initialised = true;
}

int32_t countRenderBufferStack() {
    EnsureRenderBufferStack();
    return g_RenderTargets.current;
}

bool pushRenderBufferStack() {
    EnsureRenderBufferStack();
    // Entry 0 is the window, so at most 99 levels fit on top of it. A further push changes nothing
    // and returns false.
    if (g_RenderTargets.current >= kRenderBufferStackSize - 1) return false;
    GLErrorCheck("pushRenderBufferStack #1");
    ++g_RenderTargets.current;
    // The new top starts as a copy because GL's binding has not changed yet. A bindFBO that
    // follows uses the copied slots to know what to detach.
    CurrentRenderBuffer() = g_RenderTargets.stack[g_RenderTargets.current - 1];
    return true;
}

void popRenderBufferStack() {
    EnsureRenderBufferStack();
    // Only the index moves. The GL binding and the recorded name and size stay as they were, so
    // binding is left to the caller.
    if (g_RenderTargets.current > 0) --g_RenderTargets.current;
}

RenderBufferEntry topRenderBufferStack() {
    EnsureRenderBufferStack();
    // The result is the entry below the current level, the one a restore would go back to. With
    // nothing pushed it is a default entry with frame buffer 0 and sizes of -1.
    if (g_RenderTargets.current == 0) return RenderBufferEntry();
    return g_RenderTargets.stack[g_RenderTargets.current - 1];
}

void _UpdateActiveDrawBuffers() {
    if (CurrentRenderBuffer().frameBuffer == 0) {
        g_GL.DrawBuffer(static_cast<GLenum>(g_RenderTargets.defaultDrawBuffer));
        return;
    }
    GLenum buffers[kMaxColourAttachments] = {GL_COLOR_ATTACHMENT0};
    GLsizei count = 1;
    for (int32_t i = 1; i < g_RenderTargets.maxColAttachments; ++i) {
        if (CurrentRenderBuffer().slots[i] != 0) buffers[count++] = GL_COLOR_ATTACHMENT0 + i;
    }
    g_GL.DrawBuffers(count, buffers);
}

void bindFBO(int32_t frameBuffer, int32_t width, int32_t height) {
    EnsureRenderBufferStack();
    // Must happen while the old frame buffer is still bound. After a push the top is a copy, so
    // clearing its slots leaves those of the saved entry alone.
    if (CurrentRenderBuffer().frameBuffer != 0) DetachExtraAttachments(CurrentRenderBuffer(), true);
    RecordContext(frameBuffer, kBindLine);
    g_GL.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frameBuffer));
    CurrentRenderBuffer().frameBuffer = frameBuffer;
    CurrentRenderBuffer().width = width;
    CurrentRenderBuffer().height = height;
    g_RenderTargets.currentFrameBuffer = frameBuffer;
    g_RenderTargets.currFBOWidth = width;
    g_RenderTargets.currFBOHeight = height;
    _UpdateActiveDrawBuffers();
}

void DBG_BIND_FRAMEBUFFER(int32_t frameBuffer, int32_t) {
    if (frameBuffer == -1)
        dbg_csol->Output("File: %s\n, Line: %d\n\n", g_RenderTargets.debugSource, g_RenderTargets.debugLine);
    g_GL.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(frameBuffer));
}

bool isSurfaceBoundAsTexture(int32_t frameBuffer) {
    if (frameBuffer == 0) return false;
    for (Texture* texture : g_TextureBindings.last) {
        if (texture != nullptr && texture->frameBuffer == frameBuffer) return true;
    }
    return false;
}

bool isTextureBoundAsRenderTarget(const Texture* texture) {
    if (texture == nullptr || texture->frameBuffer == -1 || !g_RenderTargets.initialised) return false;
    const RenderBufferEntry& entry = g_RenderTargets.stack[g_RenderTargets.current];
    if (entry.frameBuffer == texture->frameBuffer) return true;
    for (int32_t i = 1; i < kMaxColourAttachments; ++i) {
        if (entry.slots[i] != 0 && static_cast<uint32_t>(entry.slots[i]) == texture->glTexture) return true;
    }
    return false;
}

void _SetupRenderTargetFBO(Texture* texture, int32_t width, int32_t height) {
    if (texture == nullptr || texture->glTexture == kNoGLObject) return;
    EnsureRenderBufferStack();
    g_GL.BindTexture(GL_TEXTURE_2D, texture->glTexture);
    // The bind above went straight to GL, so the record of the last bound texture no longer
    // matches and has to be marked.
    SetLastTextureDirty();
    g_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    texture->refreshAll = 1;
    texture->settingsVersion = -1;

    GLuint frameBuffer = 0;
    g_GL.GenFramebuffers(1, &frameBuffer);
    GLErrorCheck("glGenFramebuffersOES");
    texture->frameBuffer = static_cast<int32_t>(frameBuffer);
    RecordContext(texture->frameBuffer, kSetupLine);
    g_GL.BindFramebuffer(GL_FRAMEBUFFER, frameBuffer);
    GLErrorCheck("glBindFramebufferOES(1)");
    g_GL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->glTexture, 0);
    GLErrorCheck("glFramebufferTexture2DOES");

    if ((texture->flags & (kTexDepthStencil | kTexDepthStencil2)) != 0) {
        GLuint depth = 0;
        g_GL.GenRenderbuffers(1, &depth);
        g_GL.BindRenderbuffer(GL_RENDERBUFFER, depth);
        texture->depthBuffer = depth;
        // With packed support one renderbuffer serves both depth and stencil, and stencilBuffer is
        // not set. It is then attached either at the combined point or at the two separate points.
        if (g_GraphicsContext.supportPackedDepthStencil) {
            g_GL.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
            if (g_GraphicsContext.supportDepthStencilAttachment) {
                g_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                             depth);
            } else {
                g_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
                g_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
            }
        } else {
            g_GL.RenderbufferStorage(
                GL_RENDERBUFFER,
                g_GraphicsContext.support24bitDepth ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, width,
                height);
            g_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
            if (g_GraphicsContext.supportSeparate8bitStencil) {
                GLuint stencil = 0;
                g_GL.GenRenderbuffers(1, &stencil);
                g_GL.BindRenderbuffer(GL_RENDERBUFFER, stencil);
                g_GL.RenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);
                g_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil);
                texture->stencilBuffer = stencil;
                dbg_csol->Output("StencilID: %d\n", static_cast<int32_t>(stencil));
            }
        }
    }

    // A new target starts opaque black.
    g_GL.Viewport(0, 0, width, height);
    g_GL.Scissor(0, 0, width, height);
    g_GL.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    g_GL.ClearDepth(1.0);
    // The scissor limits glClear while the viewport does not, so the test is off for the clear and
    // the whole target is covered.
    g_GL.Disable(GL_SCISSOR_TEST);
    g_GL.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    g_GL.Enable(GL_SCISSOR_TEST);
    RestoreLastViewport();

    GLenum status = g_GL.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        dbg_csol->Output("CreateTexture(): Ooops frame buffer Kaput(1) 0x%04x (%d)\n", status, status);
    // Setup leaves the stack and currentFrameBuffer untouched, so this bind returns to the target
    // that was in use before. An incomplete status is only logged, and the texture keeps its new
    // frame buffer.
    RecordContext(g_RenderTargets.currentFrameBuffer, kSetupRebindLine);
    g_GL.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(g_RenderTargets.currentFrameBuffer));
    GLErrorCheck("glBindFramebufferOES(2)");
}

namespace Graphics {

bool SaveRenderTarget() {
    return pushRenderBufferStack();
}

bool RestoreRenderTarget() {
    EnsureRenderBufferStack();
    GLErrorCheck("RestoreRenderTarget #1");
    FlushOpenBatch();
    if (g_RenderTargets.current == 0) return false;
    // The extra textures come off while their frame buffer is still bound. The slots need no
    // clearing, as this entry is left behind and the next push overwrites it.
    if (g_RenderTargets.maxColAttachments > 1) DetachExtraAttachments(CurrentRenderBuffer(), false);
    const RenderBufferEntry& below = g_RenderTargets.stack[g_RenderTargets.current - 1];
    RecordContext(below.frameBuffer, kRestoreLine);
    g_GL.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(below.frameBuffer));
    g_RenderTargets.currentFrameBuffer = below.frameBuffer;
    g_RenderTargets.currFBOWidth = below.width;
    g_RenderTargets.currFBOHeight = below.height;
    --g_RenderTargets.current;
    GLErrorCheck("RestoreRenderTarget #2");
    if (g_RenderTargets.current <= 1) g_RenderTargets.renderTargetActive = 1;
    return true;
}

}  // namespace Graphics
