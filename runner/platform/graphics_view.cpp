/*
 * Holds the one shared view record and calls its two installed services, each with a fallback when
 * null.
 */
#include "runner/platform/graphics_view.h"

#include "runner/platform/gl_dispatch.h"

GraphicsView g_GraphicsView;

bool CreateOpenGLContext() {
    if (g_GraphicsView.createOpenGLContext != nullptr) return g_GraphicsView.createOpenGLContext();
    return GL_DispatchLoaded();
}

void GraphicsResetM() {
    if (g_GraphicsView.graphicsReset != nullptr) g_GraphicsView.graphicsReset();
}
