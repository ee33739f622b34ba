/*
 * Draws the game into an offscreen target and presents finished frames in the window through
 * OpenGL. Create must succeed first: it makes the context current and sets the flag without which
 * sizing and rendering return early. setRenderSize then builds the primary target, beginRender
 * binds it and prepares the GL state, and endRender goes back to the window's buffer and swaps.
 * Each beginRender needs its endRender, because one pushes the render buffer stack and the other
 * pops it.
 */
#include "runner/run/game_view.h"

#include <cmath>

#include "runner/platform/console.h"
#include "runner/platform/frame_pacer.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/window_services.h"
#include "runner/render/render_targets.h"
#include "runner/render/texture_load_manager.h"
#include "runner/render/textures.h"

GameViewState g_GameView;

namespace {

// Spends a frame's wait before the blank on the game data's pages still to be uploaded.
int64_t UploadWhileWaiting(int64_t budget) {
    // With no load manager the budget is handed back unchanged.
    return g_TextureLoadManager.texLoadMan != nullptr
               ? g_TextureLoadManager.texLoadMan->UploadStartupPagesWhileIdle(budget)
               : budget;
}

// Reading the error also clears it, so a later check reports a newer one; the frame goes on
// regardless.
void CheckError(const char* tag) {
    GLenum error = g_GL.GetError();
    if (error != GL_NO_ERROR) dbg_csol->Output("OpenGL Error Check: %s: 0x%04X\n", tag, error);
}

void ColourMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a) {
    g_GL.ColorMask(r, g, b, a);
}

}  // namespace

ZVGLView::ZVGLView() = default;

ZVGLView::~ZVGLView() {
    // Deleting a texture needs a GL context, and id 0 means no splash was loaded.
    if (m_splash.tid != 0 && m_contextCreated) g_GL.DeleteTextures(1, &m_splash.tid);
}

bool ZVGLView::Create(double width, double height) {
    if (GetWindow() == nullptr || GetOglContext() == nullptr) {
        dbg_csol->Output("Nil context detected \n");
        return false;
    }
    MakeViewContextCurrent();
    // Must be set before setRenderSize, which otherwise returns without building the target.
    m_contextCreated = true;
    setRenderSize(width, height);
    // Replaces the client size that setRenderSize measured; the next beginRender measures it
    // again.
    g_WindowState.windowWidth = g_GraphicsView.clientWidth = static_cast<int32_t>(width);
    g_WindowState.windowHeight = g_GraphicsView.clientHeight = static_cast<int32_t>(height);
    ZVOpenGLUtility::loadTextureFile("splash.png", &m_splash);
    m_requiresClear = true;
    return true;
}

void ZVGLView::DeviceSize() {
    int32_t pw = 0, ph = 0, w = 0, h = 0;
    WindowDrawableSize(&pw, &ph);
    WindowPointSize(&w, &h);
    // Without retina support sizes are in points: an 800x600 window on a 2x display counts as
    // 800x600, not 1600x1200.
    if (!supportRetina) {
        pw = w;
        ph = h;
    }
    g_GraphicsView.deviceWidth = g_GraphicsView.clientWidth = pw;
    g_GraphicsView.deviceHeight = g_GraphicsView.clientHeight = ph;
}

void ZVGLView::setRenderSize(double width, double height) {
    if (!m_contextCreated) {
        dbg_csol->Output("Nil context detected \n");
        return;
    }
    if (width == m_renderWidth && height == m_renderHeight) return;
    m_requiresClear = true;
    MakeViewContextCurrent();
    // The old target is released before the new one is built, so the two never exist together; the
    // context must be current for this.
    m_primary.reset();
    m_renderWidth = width;
    m_renderHeight = height;
    double scale = supportRetina ? g_WindowState.backingScaleFactor : 1.0;
    double pixelWidth = width * scale, pixelHeight = height * scale;
    DeviceSize();
    WindowDisplaySize(&g_GraphicsView.displayWidth, &g_GraphicsView.displayHeight);
    dbg_csol->Output("!!!!########  rendersize=(%f,%f) - displayWidthHeight(%d,%d)\n", pixelWidth,
                     pixelHeight, g_GraphicsView.deviceWidth, g_GraphicsView.deviceHeight);
    m_primary = std::make_unique<GLRenderTarget>(pixelWidth, pixelHeight);
}

void ZVGLView::beginRender(bool showSplash) {
    if (!m_contextCreated) return;
    MakeViewContextCurrent();
    DeviceSize();
    CheckError("beginRender 1");
    pushRenderBufferStack();
    if (m_primary != nullptr) m_primary->bindRenderTarget();
    CheckError("beginRender 2");
    g_GL.Viewport(0, 0, g_GraphicsView.deviceWidth, g_GraphicsView.deviceHeight);
    g_GL.Scissor(0, 0, g_GraphicsView.deviceWidth, g_GraphicsView.deviceHeight);
    g_GL.DepthMask(GL_TRUE);
    // GL clears obey the scissor box and the write masks, so the test goes off and the masks are
    // opened to reach the whole target.
    g_GL.Disable(GL_SCISSOR_TEST);
    float clear[4] = {0, 0, 0, 1};
    g_GL.GetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    // Keeps the current clear colour but forces its alpha to opaque.
    g_GL.ClearColor(clear[0], clear[1], clear[2], 1.0f);
    g_GL.ClearDepth(1.0);
    GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    g_GL.GetBooleanv(GL_COLOR_WRITEMASK, mask);
    ColourMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Set by Create or a size change, then used up by one frame; otherwise a frame without the
    // splash keeps the target's old contents.
    if (m_requiresClear) {
        m_requiresClear = false;
        g_GL.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (showSplash) {
        g_GL.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (m_splash.tid != 0) {
            int32_t w = 0, h = 0;
            // The splash is laid out in window points, not in device pixels.
            WindowPointSize(&w, &h);
            ZVOpenGLUtility::renderFullScreenProportional(m_splash, static_cast<float>(w),
                                                          static_cast<float>(h));
        }
    }
    ColourMask(mask[0], mask[1], mask[2], mask[3]);
    g_GL.Enable(GL_SCISSOR_TEST);
    g_GL.Enable(GL_BLEND);
    g_GL.Enable(GL_DEPTH_TEST);
}

void ZVGLView::endRender(bool flip, int32_t syncInterval, bool useSleepTiming, bool present) {
    if (!m_contextCreated) return;
    popRenderBufferStack();
    CheckError("endRender 1");
    bindFBO(0, -1, -1);
    g_GL.DrawBuffer(GL_BACK);
    CheckError("endRender 2");
    if (flip) {
        GLboolean mask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
        g_GL.GetBooleanv(GL_COLOR_WRITEMASK, mask);
        ColourMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        int32_t pw = 0, ph = 0;
        // The window's buffer is measured in pixels, so the drawable size applies here even
        // without retina support.
        WindowDrawableSize(&pw, &ph);
        g_GL.Viewport(0, 0, pw, ph);
        g_GL.Scissor(0, 0, pw, ph);
        g_GL.Disable(GL_SCISSOR_TEST);
        g_GL.ClearColor(0, 0, 0, 1);
        g_GL.ClearDepth(1.0);
        ColourMask(mask[0], mask[1], mask[2], mask[3]);
    }
    // Blocks until the GPU has finished, also for a frame that is not presented.
    g_GL.Finish();
    if (!present) return;
    // The wait comes before the swap, and its idle time goes to uploading texture pages.
    if (!useSleepTiming) WaitForVBlank(syncInterval, UploadWhileWaiting);
    SwapMainWindow();
    FramePacer_Presented();
    ++m_presented;
}

void ZVGLView::setWaitForVBlank(int32_t interval) {
    SetSwapInterval(interval);
}

void ZVGLView::setSplashFile(const char* path) {
    if (!m_contextCreated) return;
    // The old splash is unbound before it is deleted. This bypasses the record of the last
    // texture, which is therefore marked dirty below.
    g_GL.BindTexture(GL_TEXTURE_2D, 0);
    if (m_splash.tid != 0) g_GL.DeleteTextures(1, &m_splash.tid);
    SetLastTextureDirty();
    ZVOpenGLUtility::loadTextureFile(path, &m_splash);
}

void ZVGLView::getTrackingFillRect(float* rect) const {
    int w = 0, h = 0;
    ContentSize(&w, &h);
    auto width = static_cast<float>(w), height = static_cast<float>(h);
    rect[0] = rect[1] = 0.0f;
    rect[2] = width;
    rect[3] = height;
    // A zero height leaves here too, before the division below.
    if (trackWindowSize || m_primary == nullptr || height == 0.0f) return;
    float v = width / height, a = m_primary->aspectWbyH();
    // Fits the target's shape into the window and centres it. With an aspect of 1.5, a 1000x500
    // window gives a width of 750 at x 125, and a 600x800 window gives a height of 400 at y 200.
    if (v > a) {
        rect[2] = a * height;
        rect[0] = (width - rect[2]) * 0.5f;
    } else {
        rect[3] = width / a;
        rect[1] = (height - rect[3]) * 0.5f;
    }
}

void ZVGLView::ContentSize(int32_t* width, int32_t* height) const {
    WindowPointSize(width, height);
}
