// Test support for the renderer: the device started once on the headless context (640 x 480),
// every test starting from the default states with nearest filtering, a known screen and view,
// helpers that make texture pages from pixels, read pixels back through the engine's own grab,
// and record the draw calls that reach OpenGL.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runner/platform/gl_dispatch.h"
#include "runner/render/vertex_batch.h"

struct DrawCall {
    GLenum mode;
    GLsizei count;
    GLuint program;
    GLint texture;                   // bound on stage 0 when drawn
    std::vector<Vertex24> vertices;  // a batch of the 24-byte format, as drawn
};

// Replaces glDrawArrays for its lifetime: every call is recorded, then made.
class DrawCallRecorder {
public:
    DrawCallRecorder();
    ~DrawCallRecorder();
    DrawCallRecorder(const DrawCallRecorder&) = delete;
    DrawCallRecorder& operator=(const DrawCallRecorder&) = delete;

    const std::vector<DrawCall>& Calls() const;
    void Clear();

private:
    decltype(GLDispatch::DrawArrays) m_saved;
};

class RenderTest : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 640;
    static constexpr int32_t kHeight = 480;

    void SetUp() override;
    void TearDown() override;

    // A texture page over a RAW source of the RGBA pixels (kept alive by the fixture).
    int32_t MakePage(const std::vector<uint32_t>& pixels, int32_t width, int32_t height);
    // The same from any image file bytes.
    int32_t MakePageFromFile(std::vector<uint8_t> file);
    // Flushes and reads one window pixel (x, y from the top-left) as 0xAABBGGRR.
    uint32_t PixelAt(int32_t x, int32_t y);
    // Clears the window to the colour (0xAABBGGRR).
    void ClearScreen(uint32_t colour);
    // The vertices of the open batch.
    const Vertex24* Open24() const { return reinterpret_cast<const Vertex24*>(g_Batch.srcVerts); }
    const Vertex16* Open16() const { return reinterpret_cast<const Vertex16*>(g_Batch.srcVerts); }

private:
    std::vector<std::vector<uint8_t>> m_files;
    std::vector<int32_t> m_pages;
};

// 0xAABBGGRR from bytes.
constexpr uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return uint32_t{r} | uint32_t{g} << 8 | uint32_t{b} << 16 | uint32_t{a} << 24;
}
