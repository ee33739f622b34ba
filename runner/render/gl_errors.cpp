/*
 * Reads one GL error code, which glGetError clears as it returns it, and prints it with the
 * caller's text; with no error pending, nothing is written.
 */
#include "runner/render/gl_errors.h"

#include "runner/platform/console.h"
#include "runner/platform/gl_dispatch.h"

void GLErrorCheck(const char* label) {
    GLenum error = g_GL.GetError();
    if (error != GL_NO_ERROR) dbg_csol->Output("OpenGL Error Check: %s: 0x%04X\n", label, error);
}

void GLError(const char* label) {
    GLenum error = g_GL.GetError();
    if (error != GL_NO_ERROR) dbg_csol->Output("OpenGL Error: %s  -  0x%04X\n", label, error);
}

void GLErrorReport(const char* format) {
    GLenum error = g_GL.GetError();
    if (error != GL_NO_ERROR) dbg_csol->Output(format, error);
}
