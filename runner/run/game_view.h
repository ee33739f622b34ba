// The game view: the one OpenGL drawable of the game window. It keeps the render size the engine
// asked for, sets the device size (the drawable's pixels) at the start of every frame, brackets
// each frame (BeginRender before drawing, EndRender after it: the wait for the vertical blank and
// the present), shows the start-up splash ("splash.png", fitted with its aspect kept) and gives the
// tracking rectangle the primary render target's aspect fills.
#pragma once

#include <cstdint>
#include <memory>

#include "runner/run/gl_utility.h"

class ZVGLView {
public:
    ZVGLView();
    ~ZVGLView();
    ZVGLView(const ZVGLView&) = delete;
    ZVGLView& operator=(const ZVGLView&) = delete;

    // The window's context made current, the render size set and the splash loaded; false without
    // a context.
    bool Create(double width, double height);
    // The render size in points: the device size, and a primary render target of the pixel size.
    // The size in effect changes nothing.
    void setRenderSize(double width, double height);
    void beginRender(bool showSplash);
    // `syncInterval` vertical blanks are waited for (through the frame pacer) unless the runner
    // paces by sleeping; then the frame is presented. A frame not to be presented (an engine frame
    // that drew nothing new: the window would show whatever the back buffer held) is finished
    // without the wait or the swap, and the window keeps the frame it shows.
    void endRender(bool flip, int32_t syncInterval, bool useSleepTiming, bool present = true);
    // Frames presented so far.
    int64_t PresentedFrames() const { return m_presented; }
    // The swap interval: 1 waits for the vertical blank, 0 does not.
    void setWaitForVBlank(int32_t interval);
    // Replaces the splash image with the file's.
    void setSplashFile(const char* path);
    // The fill rectangle (x, y, width, height) of the view for the target's aspect.
    void getTrackingFillRect(float* rect) const;
    // The window's size in points (0 x 0 without a window).
    void ContentSize(int32_t* width, int32_t* height) const;
    void reshape() { m_requiresClear = true; }

    bool ContextCreated() const { return m_contextCreated; }
    bool RequiresClear() const { return m_requiresClear; }
    double RenderWidth() const { return m_renderWidth; }
    double RenderHeight() const { return m_renderHeight; }
    const GLRenderTarget* PrimaryRenderTarget() const { return m_primary.get(); }
    const _tTexture& Splash() const { return m_splash; }
    bool trackWindowSize = false;  // bTrackWindowSize
    bool supportRetina = true;     // bSupportRetina: the drawable has the display's full resolution

private:
    void DeviceSize();

    bool m_contextCreated = false;
    bool m_requiresClear = true;
    int64_t m_presented = 0;
    double m_renderWidth = 0, m_renderHeight = 0;
    std::unique_ptr<GLRenderTarget> m_primary;
    _tTexture m_splash;
};

struct GameViewState {
    // The view of the game window while it exists (the application layer's).
    ZVGLView* gameView = nullptr;
};
extern GameViewState g_GameView;
