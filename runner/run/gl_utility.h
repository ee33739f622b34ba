// The game view's small OpenGL helpers: images loaded into textures (the start-up splash), a
// texture drawn over the whole view stretched or fitted with its aspect kept, a texture drawn into
// a rectangle, and an off-screen render target (a colour texture with a depth-and-stencil buffer
// in a frame buffer) that can be saved as a PNG file.
//
// Fitted drawing of a t = width / height texture in a W x H view (v = W / H):
//   t > v  letterbox: drawn height trunc(v H / t), margin trunc((H - drawn) / 2) above and below
//   t < v  pillarbox: drawn width trunc(t W / v), margin trunc((W - drawn) / 2) left and right
// The shader pipeline draws the same shape in clip coordinates with a small "#version 120" program.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>

struct _tTexture {
    int32_t width = 0;
    int32_t height = 0;
    GLuint tid = 0;  // 0 when nothing was made
};

namespace ZVOpenGLUtility {
// Uploads pixels of 1 (luminance), 2 (luminance-alpha), 3 (RGB) or 4 (RGBA) samples; any other
// count uploads as RGB. Linear filters. Always true.
bool loadTextureData(const uint8_t* bytes, int32_t width, int32_t height, int32_t samplesPerPixel,
                     _tTexture* texture);
// A PNG file (looked up as a path, then in the game folder) decoded with the texture scale; false
// (and a 0 x 0 texture) when it cannot be read.
bool loadTextureFile(const char* path, _tTexture* texture);
// The quad's corners of fitted drawing in view pixels (x1, y1, x2, y2), as the fixed pipeline
// draws it.
void FittedQuad(int32_t textureWidth, int32_t textureHeight, float viewWidth, float viewHeight,
                float* corners);
void renderFullScreenProportional(const _tTexture& texture, float viewWidth, float viewHeight);
void renderFullScreen(const _tTexture& texture, float viewWidth, float viewHeight);
void renderImage(GLuint texture, float x, float y, float width, float height);
// Forgets the splash program (the context is gone).
void ResetPrograms();
}  // namespace ZVOpenGLUtility

class GLRenderTarget {
public:
    GLRenderTarget(double width, double height);
    ~GLRenderTarget();
    GLRenderTarget(const GLRenderTarget&) = delete;
    GLRenderTarget& operator=(const GLRenderTarget&) = delete;

    bool create();
    void bindRenderTarget() {}
    void unbindRenderTarget();
    void bindTexture();
    void unbindTexture();
    float width() const { return static_cast<float>(m_width); }
    float height() const { return static_cast<float>(m_height); }
    float aspectWbyH() const { return static_cast<float>(m_width) / static_cast<float>(m_height); }
    // The pixels of the frame buffer bound now, as a PNG file; false when it cannot be written.
    bool saveToPNGNamed(const char* path);
    bool isOk() const { return m_ok; }
    GLuint textureName() const { return m_texture; }
    GLuint depthTextureName() const { return m_depth; }
    GLuint renderBuffer() const { return m_frameBuffer; }

private:
    double m_width, m_height;
    GLuint m_texture = 0;
    GLuint m_depth = 0;
    GLuint m_frameBuffer = 0;
    bool m_ok = false;
};
