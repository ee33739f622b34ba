/*
 * Turns image files into textures, draws a texture over the whole view or into a rectangle, and
 * wraps an off-screen frame buffer that can be written out as a PNG. Loading runs from file bytes
 * through the PNG decoder to an upload into a new texture, and the draw functions take the result.
 * The fitted draw uses a small cached shader program or the fixed pipeline, depending on the
 * graphics context. Everything here needs a current GL context, and each direct texture bind is
 * followed by SetLastTextureDirty because it bypasses the renderer's own texture handling.
 */
#include "runner/run/gl_utility.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "runner/platform/console.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/platform/paths.h"
#include "runner/platform/regular_file.h"
#include "runner/render/graphics_display.h"
#include "runner/render/image_decode.h"
#include "runner/render/render_targets.h"
#include "runner/render/shader_programs.h"
#include "runner/render/textures.h"

namespace {

// ReadWhole hands this to RegularFile as the size limit: 64 << 20 is 67,108,864 bytes.
constexpr uint64_t kMostImageFileBytes = 64ULL << 20;

// Positions arrive already in clip coordinates, so no matrix is needed; the caller works the
// aspect fit into the vertices.
const char* const kSplashVertex =
    "#version 120\n"
    "attribute vec2 i_vPosition;\n"
    "attribute vec2 i_vTexcoord;\n"
    "varying vec2 v_vTexcoord;\n"
    "void main() {\n"
    "    v_vTexcoord = i_vTexcoord;\n"
    "    gl_Position = vec4(i_vPosition, 0.0, 1.0);\n"
    "}\n";
const char* const kSplashFragment =
    "#version 120\n"
    "varying vec2 v_vTexcoord;\n"
    "uniform sampler2D s_TexSampler;\n"
    "void main() {\n"
    "    gl_FragColor = texture2D(s_TexSampler, v_vTexcoord);\n"
    "}\n";

struct SplashProgram {
    GLuint program = 0;
    GLint position = -1, texcoord = -1, sampler = -1;
};
// Filled once by BuildSplashProgram; program 0 means not built yet.
SplashProgram g_splash;

void CheckError(const char* tag) {
    // GetError returns a pending error and clears it, so the one reported under a tag may come
    // from a GL call well before the check.
    GLenum error = g_GL.GetError();
    if (error != GL_NO_ERROR) dbg_csol->Output("OpenGL Error Check: %s: 0x%04X\n", tag, error);
}

bool BuildSplashProgram() {
    if (g_splash.program != 0) return true;
    // Compile results are not queried separately: a shader that failed to compile makes the link
    // fail, and that is tested below.
    GLuint vertex = g_GL.CreateShader(GL_VERTEX_SHADER);
    GLuint fragment = g_GL.CreateShader(GL_FRAGMENT_SHADER);
    g_GL.ShaderSource(vertex, 1, &kSplashVertex, nullptr);
    g_GL.ShaderSource(fragment, 1, &kSplashFragment, nullptr);
    g_GL.CompileShader(vertex);
    g_GL.CompileShader(fragment);
    GLuint program = g_GL.CreateProgram();
    g_GL.AttachShader(program, vertex);
    g_GL.AttachShader(program, fragment);
    g_GL.LinkProgram(program);
    // The shaders are still attached, so GL only marks them for deletion and frees them together
    // with the program.
    g_GL.DeleteShader(vertex);
    g_GL.DeleteShader(fragment);
    GLint linked = 0;
    g_GL.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked == 0 || program == 0) {
        char log[1024];
        // g_splash stays untouched on failure, so program is still 0 and the next draw tries to
        // build again.
        g_GL.GetProgramInfoLog(program, sizeof(log), nullptr, log);
        g_GL.DeleteProgram(program);
        return false;
    }
    g_splash.program = program;
    g_splash.position = g_GL.GetAttribLocation(program, "i_vPosition");
    g_splash.texcoord = g_GL.GetAttribLocation(program, "i_vTexcoord");
    g_splash.sampler = g_GL.GetUniformLocation(program, "s_TexSampler");
    return true;
}

// The quad in view pixels with the fixed pipeline: orthographic, y from H at the bottom to 0 at
// the top.
void FixedQuad(GLuint texture, float viewWidth, float viewHeight, const float* corners) {
    // The depth test stays off and texturing stays on after the call; only the two matrices are
    // put back, and the matrix mode is left at modelview.
    g_GL.Disable(GL_DEPTH_TEST);
    g_GL.Enable(GL_TEXTURE_2D);
    g_GL.BindTexture(GL_TEXTURE_2D, texture);
    SetLastTextureDirty();
    g_GL.MatrixMode(GL_PROJECTION);
    g_GL.PushMatrix();
    g_GL.LoadIdentity();
    // Bottom is viewHeight and top is 0, so y grows downwards and texture row 0, the first row
    // uploaded, lands at the top edge.
    g_GL.Ortho(0.0, viewWidth, viewHeight, 0.0, -1.0, 1.0);
    g_GL.MatrixMode(GL_MODELVIEW);
    g_GL.PushMatrix();
    g_GL.LoadIdentity();
    g_GL.Begin(GL_QUADS);
    g_GL.TexCoord2f(0, 0);
    g_GL.Vertex2f(corners[0], corners[1]);
    g_GL.TexCoord2f(1, 0);
    g_GL.Vertex2f(corners[2], corners[1]);
    g_GL.TexCoord2f(1, 1);
    g_GL.Vertex2f(corners[2], corners[3]);
    g_GL.TexCoord2f(0, 1);
    g_GL.Vertex2f(corners[0], corners[3]);
    g_GL.End();
    g_GL.MatrixMode(GL_PROJECTION);
    g_GL.PopMatrix();
    g_GL.MatrixMode(GL_MODELVIEW);
    g_GL.PopMatrix();
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>* bytes) {
    RegularFile file(path.c_str(), kMostImageFileBytes);
    if (!file.IsOpen()) return false;
    // Sized before reading because ReadAll writes straight into the buffer.
    bytes->resize(file.Size());
    return file.ReadAll(bytes->data());
}

// RGBA rows written bottom row last (GL's first row is the image's last).
bool WritePng(FILE* file, int32_t w, int32_t h, const uint8_t* pixels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back to this setjmp, so a failure in any later png call
    // lands in this branch and frees both structs. The FILE stays the caller's to close.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // ReadPixels puts the bottom row first while PNG wants the top row first, so with h = 3 the
    // buffer rows go out as 2, 1, 0.
    for (int32_t row = h - 1; row >= 0; --row) {
        png_write_row(png, pixels + static_cast<size_t>(row) * static_cast<size_t>(w) * 4);
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

namespace ZVOpenGLUtility {

bool loadTextureData(const uint8_t* bytes, int32_t width, int32_t height, int32_t samplesPerPixel,
                     _tTexture* texture) {
    texture->tid = 0;
    texture->width = width;
    texture->height = height;
    GLenum format = GL_RGB;
    switch (samplesPerPixel) {
        case 1:
            format = GL_LUMINANCE;
            break;
        case 2:
            format = GL_LUMINANCE_ALPHA;
            break;
        case 4:
            format = GL_RGBA;
            break;
        default:
            format = GL_RGB;
            break;
    }
    g_GL.GenTextures(1, &texture->tid);
    g_GL.BindTexture(GL_TEXTURE_2D, texture->tid);
    // Rows are tightly packed. With the default alignment of 4, an RGB row 5 pixels wide (15
    // bytes) would be read as 16 and the image would shear.
    g_GL.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    g_GL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, format, GL_UNSIGNED_BYTE, bytes);
    // The default minifying filter expects mipmaps; none are uploaded, so without this the texture
    // would be incomplete.
    g_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    SetLastTextureDirty();
    return true;
}

bool loadTextureFile(const char* path, _tTexture* texture) {
    *texture = _tTexture{};
    if (path == nullptr) return false;
    std::vector<uint8_t> bytes;
    bool found = ReadWhole(path, &bytes);
    if (!found) {
        const char* folder = GetFilePrePend();
        std::string resource;
        // The second lookup needs an absolute game folder, and ResolveInsideFolder must accept the
        // path before it is tried.
        if (folder != nullptr && folder[0] == '/' && ResolveInsideFolder(folder, path, resource)) {
            found = ReadWhole(resource, &bytes);
        }
    }
    if (!found || bytes.empty()) return false;
    int32_t width = -1, height = -1;
    uint8_t* pixels = ReadPNGFile(bytes.data(), static_cast<int32_t>(bytes.size()), &width, &height, true);
    bool loaded = false;
    if (pixels != nullptr && width > 0 && height > 0)
        loaded = loadTextureData(pixels, width, height, 4, texture);
    // Releases the decoder's pixels, so it has to come after the upload. It runs on the failure
    // path too.
    FreePNGFile();
    return loaded;
}

void FittedQuad(int32_t textureWidth, int32_t textureHeight, float viewWidth, float viewHeight,
                float* corners) {
    // A zero height counts as aspect 1, which avoids dividing by zero.
    float t =
        textureHeight != 0 ? static_cast<float>(textureWidth) / static_cast<float>(textureHeight) : 1.0f;
    float v = viewHeight != 0.0f ? viewWidth / viewHeight : 1.0f;
    corners[0] = corners[1] = 0.0f;
    corners[2] = viewWidth;
    corners[3] = viewHeight;
    if (t > v) {
        // A 400 x 100 texture (t = 4) in an 800 x 400 view (v = 2) gives drawn = 2 * 400 / 4 = 200
        // and margin = 100, so the corners are (0, 100, 800, 300). Because the margin is
        // truncated, an odd remainder makes the quad one pixel taller than drawn.
        float drawn = std::trunc(v * viewHeight / t);
        float margin = std::trunc((viewHeight - drawn) * 0.5f);
        corners[1] = margin;
        corners[3] = viewHeight - margin;
    } else if (t < v) {
        // A 100 x 100 texture (t = 1) in the same 800 x 400 view gives drawn = 1 * 800 / 2 = 400
        // and margin = 200, so the corners are (200, 0, 600, 400).
        float drawn = std::trunc(t * viewWidth / v);
        float margin = std::trunc((viewWidth - drawn) * 0.5f);
        corners[0] = margin;
        corners[2] = viewWidth - margin;
    }
}

void renderFullScreenProportional(const _tTexture& texture, float viewWidth, float viewHeight) {
    // 1 selects the shader path and 0 the fixed pipeline; with any other value nothing is drawn.
    if (g_GraphicsContext.usingGL2 == 1) {
        if (!BuildSplashProgram()) return;
        float t = texture.height != 0 ? static_cast<float>(texture.width) / static_cast<float>(texture.height)
                                      : 1.0f;
        float v = viewHeight != 0.0f ? viewWidth / viewHeight : 1.0f;
        float sx = 1.0f, sy = 1.0f;
        // Only the axis with spare room shrinks: t = 4 and v = 2 give sy = 0.5, half the view
        // height. Unlike FittedQuad, nothing is truncated to whole pixels.
        if (t > v) sy = v / t;
        if (t < v) sx = t / v;
        // Four vertices of x, y, u, v in strip order: top left, top right, bottom left, bottom
        // right. The stride is 16 bytes, and the texture coordinates start 2 floats in.
        const float vertices[16] = {-sx, sy, 0, 0, sx, sy, 1, 0, -sx, -sy, 0, 1, sx, -sy, 1, 1};
        BindShader(static_cast<int32_t>(g_splash.program));
        CheckError("RenderSplash 3");
        g_GL.ActiveTexture(GL_TEXTURE0);
        g_GL.BindTexture(GL_TEXTURE_2D, texture.tid);
        SetLastTextureDirty();
        // With no buffer bound, the attribute pointers below are plain memory addresses; with one
        // bound, GL would take them as offsets into it.
        g_GL.BindBuffer(GL_ARRAY_BUFFER, 0);
        g_GL.EnableVertexAttribArray(static_cast<GLuint>(g_splash.position));
        g_GL.EnableVertexAttribArray(static_cast<GLuint>(g_splash.texcoord));
        g_GL.VertexAttribPointer(static_cast<GLuint>(g_splash.position), 2, GL_FLOAT, GL_FALSE, 16, vertices);
        g_GL.VertexAttribPointer(static_cast<GLuint>(g_splash.texcoord), 2, GL_FLOAT, GL_FALSE, 16,
                                 vertices + 2);
        CheckError("RenderSplash 4");
        g_GL.Uniform1i(g_splash.sampler, 0);
        g_GL.DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        g_GL.DisableVertexAttribArray(static_cast<GLuint>(g_splash.position));
        g_GL.DisableVertexAttribArray(static_cast<GLuint>(g_splash.texcoord));
        return;
    }
    if (g_GraphicsContext.usingGL2 != 0) return;
    float corners[4];
    FittedQuad(texture.width, texture.height, viewWidth, viewHeight, corners);
    FixedQuad(texture.tid, viewWidth, viewHeight, corners);
}

void renderFullScreen(const _tTexture& texture, float viewWidth, float viewHeight) {
    const float corners[4] = {0.0f, 0.0f, viewWidth, viewHeight};
    FixedQuad(texture.tid, viewWidth, viewHeight, corners);
}

void renderImage(GLuint texture, float x, float y, float width, float height) {
    // Sets no matrices, unlike FixedQuad, so x, y, width and height are in whatever space the
    // current matrices define.
    g_GL.Disable(GL_DEPTH_TEST);
    g_GL.Enable(GL_TEXTURE_2D);
    g_GL.BindTexture(GL_TEXTURE_2D, texture);
    SetLastTextureDirty();
    g_GL.Begin(GL_QUADS);
    g_GL.TexCoord2f(0, 0);
    g_GL.Vertex2f(x, y);
    g_GL.TexCoord2f(1, 0);
    g_GL.Vertex2f(x + width, y);
    g_GL.TexCoord2f(1, 1);
    g_GL.Vertex2f(x + width, y + height);
    g_GL.TexCoord2f(0, 1);
    g_GL.Vertex2f(x, y + height);
    g_GL.End();
}

void ResetPrograms() {
    // Deletes nothing in GL, since the names died with the old context; the next fitted draw
    // builds the program afresh.
    g_splash = SplashProgram{};
}

}  // namespace ZVOpenGLUtility

GLRenderTarget::GLRenderTarget(double width, double height) : m_width(width), m_height(height) {
    create();
}

GLRenderTarget::~GLRenderTarget() {
    // A name of 0 was never generated and is skipped.
    if (m_frameBuffer != 0) g_GL.DeleteFramebuffers(1, &m_frameBuffer);
    if (m_depth != 0) g_GL.DeleteRenderbuffers(1, &m_depth);
    if (m_texture != 0) g_GL.DeleteTextures(1, &m_texture);
    m_ok = false;
}

bool GLRenderTarget::create() {
    // The sizes are doubles and lose their fraction here; saveToPNGNamed truncates the same way,
    // so both agree on the pixel size.
    auto w = static_cast<GLsizei>(m_width), h = static_cast<GLsizei>(m_height);
    g_GL.GenTextures(1, &m_texture);
    g_GL.BindTexture(GL_TEXTURE_2D, m_texture);
    SetLastTextureDirty();
    g_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    g_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    g_GL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    g_GL.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    g_GL.GenRenderbuffers(1, &m_depth);
    g_GL.BindRenderbuffer(GL_RENDERBUFFER, m_depth);
    g_GL.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    g_GL.GenFramebuffers(1, &m_frameBuffer);
    g_GL.BindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    g_GL.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture, 0);
    GLenum status = g_GL.CheckFramebufferStatus(GL_FRAMEBUFFER);
    // This first check covers the colour texture alone and only prints; m_ok comes from the second
    // check, made with depth and stencil attached.
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        printf("Frame buffer error prior to depth generation 0x%04x (%d)\n", status, status);
    }
    g_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    status = g_GL.CheckFramebufferStatus(GL_FRAMEBUFFER);
    m_ok = status == GL_FRAMEBUFFER_COMPLETE;
    if (!m_ok) printf("Ooops frame buffer Kaput 0x%04x (%d)\n", status, status);
    // Leaves the default frame buffer bound, not the one that was bound before the call.
    g_GL.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return m_ok;
}

void GLRenderTarget::unbindRenderTarget() {
    // A target whose creation failed leaves the current binding alone.
    if (m_ok) bindFBO(0, -1, -1);
}

void GLRenderTarget::bindTexture() {
    if (!m_ok) return;
    g_GL.BindTexture(GL_TEXTURE_2D, m_texture);
    SetLastTextureDirty();
}

void GLRenderTarget::unbindTexture() {
    if (!m_ok) return;
    g_GL.BindTexture(GL_TEXTURE_2D, 0);
    SetLastTextureDirty();
}

bool GLRenderTarget::saveToPNGNamed(const char* path) {
    // bindRenderTarget is empty, so the caller must have bound the wanted frame buffer; this
    // object supplies only the size to read.
    bindRenderTarget();
    auto w = static_cast<int32_t>(m_width), h = static_cast<int32_t>(m_height);
    if (w <= 0 || h <= 0 || path == nullptr) return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    g_GL.PixelStorei(GL_PACK_ALIGNMENT, 1);
    g_GL.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    FILE* file = fopen(path, "wb");
    bool written = file != nullptr && WritePng(file, w, h, pixels.data());
    // Closing flushes buffered data, so a full disk may show only here. fclose stands first in the
    // test so that the file is closed even after a failed write.
    if (file != nullptr) written = fclose(file) == 0 && written;
    unbindRenderTarget();
    return written;
}
