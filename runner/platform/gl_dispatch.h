// The OpenGL dispatch table: every GL call of the engine goes through `g_GL`, one function
// pointer per entry point (`g_GL.BindTexture(GL_TEXTURE_2D, name)` calls glBindTexture). No GL
// library is linked: the back end that makes a context current fills the table from the
// context's own look-up (`GL_LoadDispatch`), and clears it again when the context goes.
//
// Before a context is loaded, and after it is dropped, every entry is a stub that does nothing
// and answers zero (null strings, GL_NO_ERROR, object name 0), so code that runs without a
// context stays harmless.
//
// Tests and benchmarks count calls with `GL_StartCounting` and read them with `GL_CallCount`;
// a test that wants to see the arguments of one entry replaces that member for its scope (the
// counting wrappers stay in place for the other entries).
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

// Every entry point: X(member, pointer type). GL 1.1 functions take the type of their own
// declaration; later ones the prototype type of glext.h.
#define ZV_GL_FUNCTIONS(X)                                           \
    X(ActiveTexture, PFNGLACTIVETEXTUREPROC)                         \
    X(AttachShader, PFNGLATTACHSHADERPROC)                           \
    X(Begin, decltype(&::glBegin))                                   \
    X(BindAttribLocation, PFNGLBINDATTRIBLOCATIONPROC)               \
    X(BindBuffer, PFNGLBINDBUFFERPROC)                               \
    X(BindFramebuffer, PFNGLBINDFRAMEBUFFERPROC)                     \
    X(BindRenderbuffer, PFNGLBINDRENDERBUFFERPROC)                   \
    X(BindTexture, decltype(&::glBindTexture))                       \
    X(BlendFuncSeparate, PFNGLBLENDFUNCSEPARATEPROC)                 \
    X(BufferData, PFNGLBUFFERDATAPROC)                               \
    X(CheckFramebufferStatus, PFNGLCHECKFRAMEBUFFERSTATUSPROC)       \
    X(Clear, decltype(&::glClear))                                   \
    X(ClearColor, decltype(&::glClearColor))                         \
    X(ClearDepth, decltype(&::glClearDepth))                         \
    X(ClearStencil, decltype(&::glClearStencil))                     \
    X(ColorMask, decltype(&::glColorMask))                           \
    X(CompileShader, PFNGLCOMPILESHADERPROC)                         \
    X(CreateProgram, PFNGLCREATEPROGRAMPROC)                         \
    X(CreateShader, PFNGLCREATESHADERPROC)                           \
    X(DeleteBuffers, PFNGLDELETEBUFFERSPROC)                         \
    X(DeleteFramebuffers, PFNGLDELETEFRAMEBUFFERSPROC)               \
    X(DeleteProgram, PFNGLDELETEPROGRAMPROC)                         \
    X(DeleteRenderbuffers, PFNGLDELETERENDERBUFFERSPROC)             \
    X(DeleteShader, PFNGLDELETESHADERPROC)                           \
    X(DeleteTextures, decltype(&::glDeleteTextures))                 \
    X(DepthFunc, decltype(&::glDepthFunc))                           \
    X(DepthMask, decltype(&::glDepthMask))                           \
    X(DepthRange, decltype(&::glDepthRange))                         \
    X(Disable, decltype(&::glDisable))                               \
    X(DisableVertexAttribArray, PFNGLDISABLEVERTEXATTRIBARRAYPROC)   \
    X(DrawArrays, decltype(&::glDrawArrays))                         \
    X(DrawBuffer, decltype(&::glDrawBuffer))                         \
    X(DrawBuffers, PFNGLDRAWBUFFERSPROC)                             \
    X(Enable, decltype(&::glEnable))                                 \
    X(EnableVertexAttribArray, PFNGLENABLEVERTEXATTRIBARRAYPROC)     \
    X(End, decltype(&::glEnd))                                       \
    X(Finish, decltype(&::glFinish))                                 \
    X(Flush, decltype(&::glFlush))                                   \
    X(FramebufferRenderbuffer, PFNGLFRAMEBUFFERRENDERBUFFERPROC)     \
    X(FramebufferTexture2D, PFNGLFRAMEBUFFERTEXTURE2DPROC)           \
    X(FrontFace, decltype(&::glFrontFace))                           \
    X(GenBuffers, PFNGLGENBUFFERSPROC)                               \
    X(GenFramebuffers, PFNGLGENFRAMEBUFFERSPROC)                     \
    X(GenRenderbuffers, PFNGLGENRENDERBUFFERSPROC)                   \
    X(GenTextures, decltype(&::glGenTextures))                       \
    X(GetActiveAttrib, PFNGLGETACTIVEATTRIBPROC)                     \
    X(GetActiveUniform, PFNGLGETACTIVEUNIFORMPROC)                   \
    X(GetAttribLocation, PFNGLGETATTRIBLOCATIONPROC)                 \
    X(GetBooleanv, decltype(&::glGetBooleanv))                       \
    X(GetError, decltype(&::glGetError))                             \
    X(GetFloatv, decltype(&::glGetFloatv))                           \
    X(GetIntegerv, decltype(&::glGetIntegerv))                       \
    X(GetProgramInfoLog, PFNGLGETPROGRAMINFOLOGPROC)                 \
    X(GetProgramiv, PFNGLGETPROGRAMIVPROC)                           \
    X(GetShaderInfoLog, PFNGLGETSHADERINFOLOGPROC)                   \
    X(GetShaderiv, PFNGLGETSHADERIVPROC)                             \
    X(GetString, decltype(&::glGetString))                           \
    X(GetTexImage, decltype(&::glGetTexImage))                       \
    X(GetTexLevelParameteriv, decltype(&::glGetTexLevelParameteriv)) \
    X(GetTexParameterfv, decltype(&::glGetTexParameterfv))           \
    X(GetTexParameteriv, decltype(&::glGetTexParameteriv))           \
    X(GetUniformLocation, PFNGLGETUNIFORMLOCATIONPROC)               \
    X(GetUniformfv, PFNGLGETUNIFORMFVPROC)                           \
    X(GetUniformiv, PFNGLGETUNIFORMIVPROC)                           \
    X(IsEnabled, decltype(&::glIsEnabled))                           \
    X(LinkProgram, PFNGLLINKPROGRAMPROC)                             \
    X(LoadIdentity, decltype(&::glLoadIdentity))                     \
    X(MatrixMode, decltype(&::glMatrixMode))                         \
    X(Ortho, decltype(&::glOrtho))                                   \
    X(PixelStorei, decltype(&::glPixelStorei))                       \
    X(PopMatrix, decltype(&::glPopMatrix))                           \
    X(PushMatrix, decltype(&::glPushMatrix))                         \
    X(ReadPixels, decltype(&::glReadPixels))                         \
    X(RenderbufferStorage, PFNGLRENDERBUFFERSTORAGEPROC)             \
    X(Scissor, decltype(&::glScissor))                               \
    X(ShaderSource, PFNGLSHADERSOURCEPROC)                           \
    X(StencilFunc, decltype(&::glStencilFunc))                       \
    X(StencilMask, decltype(&::glStencilMask))                       \
    X(StencilOp, decltype(&::glStencilOp))                           \
    X(TexCoord2f, decltype(&::glTexCoord2f))                         \
    X(TexImage2D, decltype(&::glTexImage2D))                         \
    X(TexParameterf, decltype(&::glTexParameterf))                   \
    X(TexParameteri, decltype(&::glTexParameteri))                   \
    X(TexSubImage2D, decltype(&::glTexSubImage2D))                   \
    X(Uniform1f, PFNGLUNIFORM1FPROC)                                 \
    X(Uniform1fv, PFNGLUNIFORM1FVPROC)                               \
    X(Uniform1i, PFNGLUNIFORM1IPROC)                                 \
    X(Uniform1iv, PFNGLUNIFORM1IVPROC)                               \
    X(Uniform2fv, PFNGLUNIFORM2FVPROC)                               \
    X(Uniform2iv, PFNGLUNIFORM2IVPROC)                               \
    X(Uniform3fv, PFNGLUNIFORM3FVPROC)                               \
    X(Uniform3iv, PFNGLUNIFORM3IVPROC)                               \
    X(Uniform4fv, PFNGLUNIFORM4FVPROC)                               \
    X(Uniform4iv, PFNGLUNIFORM4IVPROC)                               \
    X(UniformMatrix2fv, PFNGLUNIFORMMATRIX2FVPROC)                   \
    X(UniformMatrix3fv, PFNGLUNIFORMMATRIX3FVPROC)                   \
    X(UniformMatrix4fv, PFNGLUNIFORMMATRIX4FVPROC)                   \
    X(UseProgram, PFNGLUSEPROGRAMPROC)                               \
    X(Vertex2f, decltype(&::glVertex2f))                             \
    X(VertexAttribPointer, PFNGLVERTEXATTRIBPOINTERPROC)             \
    X(Viewport, decltype(&::glViewport))

struct GLDispatch {
#define ZV_GL_MEMBER(member, type) type member;
    ZV_GL_FUNCTIONS(ZV_GL_MEMBER)
#undef ZV_GL_MEMBER
};

// The index of each entry, for the call counts: kGL_DrawArrays, ...
enum GLFunctionId : int32_t {
#define ZV_GL_ID(member, type) kGL_##member,
    ZV_GL_FUNCTIONS(ZV_GL_ID)
#undef ZV_GL_ID
        kGL_FunctionCount
};

extern GLDispatch g_GL;

// Looks an entry point up by its GL name ("glBindTexture"); null when the context has none.
using GLProcLoader = void* (*)(const char* name);

// Fills the table from the loader. Entries the loader does not know keep their stubs; answers
// whether every entry was found. Counting, when on, stays on over the new entries.
bool GL_LoadDispatch(GLProcLoader loader);
// Puts every entry back to its stub (the context is gone).
void GL_ResetDispatch();
// Whether the table holds a loaded context's entries.
bool GL_DispatchLoaded();
// The GL name of an entry ("glDrawArrays").
const char* GL_FunctionName(GLFunctionId id);

// Call counting: while on, every entry goes through a wrapper that counts the call and then
// calls the entry it replaced. Starting resets the counts.
void GL_StartCounting();
void GL_StopCounting();
bool GL_Counting();
void GL_ResetCallCounts();
int64_t GL_CallCount(GLFunctionId id);
// The sum over every entry.
int64_t GL_TotalCallCount();
