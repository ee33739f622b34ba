// What the platform's game view tells the renderer: the sizes of the drawable, the window and
// the display, the frame buffer the window is drawn through, the vertical-sync wish, and the two
// context services (creating the view's OpenGL context; the renderer's reset: the context
// rebound, and on SDL full screen brought in line with the engine's flag). The window layer writes
// the sizes; the renderer reads them. The back end that owns the window installs the services
// (platform/sdl/sdl_platform.h); without them the renderer takes the context that is current when
// it starts, and a reset changes nothing.
#pragma once

#include <cstdint>

struct GraphicsView {
    int32_t deviceWidth = 0;  // the drawable, updated at the start of each rendered frame
    int32_t deviceHeight = 0;
    int32_t clientWidth = 0;  // the window's client area
    int32_t clientHeight = 0;
    int32_t displayWidth = 1024;  // the display
    int32_t displayHeight = 768;
    int32_t defaultFramebuffer = 0;  // the frame buffer the window is drawn through
    // Vertical sync wanted when presenting (0 or 1), and the least swap interval the frame
    // pacing chooses: the window flags and Graphics::SetVSync write it, the main loop reads it.
    int32_t sync = 1;

    // Creates the view's OpenGL context and makes it current; false when it cannot.
    bool (*createOpenGLContext)() = nullptr;
    // The renderer's reset: rebinds the view's context after a change, and brings the window in
    // line with the engine's settings.
    void (*graphicsReset)() = nullptr;
};
extern GraphicsView g_GraphicsView;

// The services, or what stands in for them: no context is made (the current one is used) and
// nothing is rebound.
bool CreateOpenGLContext();
void GraphicsResetM();
