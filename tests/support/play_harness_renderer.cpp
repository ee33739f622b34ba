// The play harness's renderer (PlayHarness::DrawFrames), apart from the harness's other code: the
// graphics view's names and the frame loop's clash in one file.
#include "runner/gamedata/game_header.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/window_services.h"
#include "runner/render/device_start.h"
#include "runner/render/device_state.h"
#include "runner/render/graphics_context.h"
#include "runner/render/graphics_display.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/render_targets.h"
#include "tests/support/headless_gl.h"
#include "tests/support/play_harness.h"

namespace {
// The sizes as they were before the harness gave the window the game's size.
struct WindowSizes {
    int32_t window[2], device[2], client[2];
};
WindowSizes g_sizesBefore;
}  // namespace

// The window at the game's size, its client area and drawable one to one with it, as the runner's
// view finds them at the start of each frame.
void PlayHarness::SizeWindow() {
    if (!m_sized)
        g_sizesBefore = {{g_WindowState.windowWidth, g_WindowState.windowHeight},
                         {g_GraphicsView.deviceWidth, g_GraphicsView.deviceHeight},
                         {g_GraphicsView.clientWidth, g_GraphicsView.clientHeight}};
    m_sized = true;
    g_WindowState.windowWidth = g_GraphicsView.deviceWidth = g_GraphicsView.clientWidth =
        g_GameHeader.initialScreenSizeX;
    g_WindowState.windowHeight = g_GraphicsView.deviceHeight = g_GraphicsView.clientHeight =
        g_GameHeader.initialScreenSizeY;
}

void PlayHarness::RestoreWindowSize() {
    if (!m_sized) return;
    m_sized = false;
    const WindowSizes& s = g_sizesBefore;
    g_WindowState.windowWidth = s.window[0];
    g_WindowState.windowHeight = s.window[1];
    g_GraphicsView.deviceWidth = s.device[0];
    g_GraphicsView.deviceHeight = s.device[1];
    g_GraphicsView.clientWidth = s.client[0];
    g_GraphicsView.clientHeight = s.client[1];
}

// The window made at the game's size; the renderer opened on it once per program (as the
// runner's InitGraphics does), its view and state reset for this game.
bool PlayHarness::OpenRenderer() {
    static bool s_opened = false;
    int32_t width = g_GameHeader.initialScreenSizeX, height = g_GameHeader.initialScreenSizeY;
    if (!headless_gl::UseSize(width, height)) return false;
    if (!s_opened) {
        GR_D3D_Init(nullptr, width, height, 0);
        s_opened = true;
    }
    g_States.Reset();
    GR_D3D_Settings_Init();
    GR_D3D_Set_View_Port(0, 0, width, height);
    GR_D3D_Set_View_Area(0, 0, static_cast<float>(width), static_cast<float>(height), 0);
    return true;
}

// The renderer is opened once per program and stays open: a harness that draws no frames closes
// it while it plays, or each of its frames would be drawn by the software rasteriser after all
// (a test's cost many times over, and its play other than when it runs alone).
void PlayHarness::KeepRendererClosed() {
    m_closedRenderer = g_GraphicsContext.initialised;
    g_GraphicsContext.initialised = false;
}

void PlayHarness::ReopenRenderer() {
    if (m_closedRenderer) g_GraphicsContext.initialised = true;
    m_closedRenderer = false;
}

// The runner's view starts each frame with a level of its own on the render target stack (the
// window's) and ends it with the frame: a surface a Draw event sets and resets over the application
// surface then comes back to the application surface, not to the window.
void PlayHarness::InFrame(const std::function<void()>& process) {
    if (!m_draw) return process();
    struct FrameLevel {
        FrameLevel() { pushRenderBufferStack(); }
        ~FrameLevel() { popRenderBufferStack(); }
        FrameLevel(const FrameLevel&) = delete;
        FrameLevel& operator=(const FrameLevel&) = delete;
    } level;
    process();
}

// What the last step drew into the window: the device's pixels, top row first.
PlayHarness::Picture PlayHarness::Screenshot() const {
    Picture picture;
    if (!m_draw || m_frames == 0 || g_GraphicsView.deviceWidth <= 0 || g_GraphicsView.deviceHeight <= 0)
        return picture;
    int32_t width = g_GraphicsView.deviceWidth, height = g_GraphicsView.deviceHeight;
    uint8_t* pixels = Graphics::GrabScreenRect(g_GraphicsView.deviceWidth, g_GraphicsView.deviceHeight, 0, 0,
                                               &width, &height);
    if (pixels == nullptr) return picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    MemoryManager::Free(pixels);
    return picture;
}
