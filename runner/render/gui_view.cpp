/*
 * Draws a surface stretched into a rectangle, centred between bars when its aspect ratio is kept,
 * and records where it landed for g_WindowState and g_Gui. Nothing is drawn or recorded while the
 * application surface has no texture, whichever surface was asked for.
 */
#include "runner/render/gui_view.h"

#include <initializer_list>

#include "runner/core/run_globals.h"
#include "runner/platform/graphics_view.h"
#include "runner/render/gl_states.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/surface_table.h"
#include "runner/render/texture_pages.h"
#include "runner/render/vertex_batch.h"

void RenderSurface_AspectAdjusted(int32_t surface, float x, float y, float w, float h, bool keepAspect, bool,
                                  bool resetStates) {
    Graphics::Flush();
    if (GR_Texture_Get_Surface(GR_Surface_Get_Texture(g_RunGlobals.applicationSurface)) == nullptr) return;
    auto SW = static_cast<float>(GR_Surface_Get_Width(surface));
    auto SH = static_cast<float>(GR_Surface_Get_Height(surface));
    if (resetStates) {
        for (int32_t state : {8, 1, 21, 13, 12, 5, 25})
            Graphics::SetRenderState(static_cast<eRenderState>(state), 0);
    }
    float W = w, H = h, xoff = 0.0f, yoff = 0.0f;
    if (keepAspect && SH > 0.0f && SW > 0.0f) {
        // From here W and H are the far edges including the bar, so the draw subtracts the offset
        // again. A 640 x 480 surface in 1280 x 720 gets newW 960, xoff 160 and W 1120.
        float A = SW / SH;
        if (H > W / A) {
            float newH = (SH / SW) * W;
            yoff = (H - newH) * 0.5f;
            H = newH + yoff;
        } else if (H < W / A) {
            float newW = A * H;
            xoff = (W - newW) * 0.5f;
            W = newW + xoff;
        }
    }
    GR_Surface_DrawStretched(surface, x + xoff, y + yoff, W - xoff, H - yoff, 0xFFFFFF, 1.0f);
    // Submits the quad while the states zeroed above still apply, before g_States.Force().
    Graphics::Flush();
    if (resetStates) {
        g_WindowState.clientX = static_cast<int32_t>(xoff);
        g_WindowState.clientY = 0;
        g_Gui.displayX1 = static_cast<int32_t>(xoff);
        g_Gui.displayX2 = static_cast<int32_t>(W);
        g_Gui.displayY1 = 0;
        g_Gui.displayY2 = g_GraphicsView.deviceHeight;
        g_States.Force();
    }
}
