/*
 * Gives renderer tests a shared OpenGL device brought back to known state before each test,
 * texture pages made from test pixels, pixel reads and a log of draw calls. The device outlives
 * the single test, so SetUp resets what an earlier test may have left, and TearDown draws what is
 * pending before it frees the pages. A recorder swaps the DrawArrays entry of the dispatch table
 * for a function that logs the call and passes it on to the real one.
 */
#include "tests/support/render_fixture.h"

#include <cstring>

#include "runner/platform/graphics_view.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/colours.h"
#include "runner/render/device_start.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/graphics_display.h"
#include "runner/render/image_decode.h"
#include "runner/render/render_targets.h"
#include "runner/render/shader_programs.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/render/transform_3d.h"
#include "tests/support/headless_gl.h"
#include "tools/gamedata_writer/image_encoders.h"

namespace {

std::vector<DrawCall>& Recorded() {
    static std::vector<DrawCall> calls;
    return calls;
}

// The hook is a plain function with no recorder to reach, so the entry it forwards to is kept here
// as well as in m_saved.
decltype(GLDispatch::DrawArrays) g_realDrawArrays = nullptr;

// The texture query answers for the active unit, so unit 0 is selected for it and the earlier unit
// put back; otherwise recording would change the state that later calls see.
void RecordingDrawArrays(GLenum mode, GLint first, GLsizei count) {
    GLint program = 0, texture = 0, active = 0;
    g_GL.GetIntegerv(GL_CURRENT_PROGRAM, &program);
    g_GL.GetIntegerv(GL_ACTIVE_TEXTURE, &active);
    g_GL.ActiveTexture(GL_TEXTURE0);
    g_GL.GetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    g_GL.ActiveTexture(static_cast<GLenum>(active));
    DrawCall call{mode, count, static_cast<GLuint>(program), texture, {}};
    // Vertices are copied only for a draw of 24-byte vertices from the start of the batch, and no
    // more than it holds. With 6 in the batch, a draw of 6 from 0 is copied; one of 3 from 3 is
    // logged with an empty vertex list.
    if (g_Batch.lastVertexSize == 24 && g_Batch.srcVerts != nullptr && first == 0 &&
        count <= g_Batch.currentVertexCount) {
        const auto* vertices = reinterpret_cast<const Vertex24*>(g_Batch.srcVerts);
        call.vertices.assign(vertices, vertices + count);
    }
    Recorded().push_back(std::move(call));
    g_realDrawArrays(mode, first, count);
}

// Set after GR_D3D_Init succeeds, so a failed start is tried again by the next test.
bool g_deviceStarted = false;

}  // namespace

DrawCallRecorder::DrawCallRecorder() : m_saved(g_GL.DrawArrays) {
    g_realDrawArrays = m_saved;
    Recorded().clear();
    g_GL.DrawArrays = RecordingDrawArrays;
}

DrawCallRecorder::~DrawCallRecorder() {
    g_GL.DrawArrays = m_saved;
    Recorded().clear();
}

const std::vector<DrawCall>& DrawCallRecorder::Calls() const {
    return Recorded();
}

void DrawCallRecorder::Clear() {
    Recorded().clear();
}

void RenderTest::SetUp() {
    ASSERT_TRUE(headless_gl::Open());
    if (!g_deviceStarted) {
        ASSERT_TRUE(GR_D3D_Init(nullptr, kWidth, kHeight, 0));
        g_deviceStarted = true;
    }
    Graphics::Flush();
    // The batch array as a running game has it: grown to the largest dynamic batch, so that
    // which requests share a batch does not depend on the tests run before.
    if (g_Batch.sizeSrcVerts < kMaxDynamicVertexSpace)
        Graphics::AllocVerts(ePrimType_TriangleList, nullptr, 36, kMaxDynamicVertexCount);
    Graphics::ResetVBuffers();
    while (countRenderBufferStack() > 0) Graphics::RestoreRenderTarget();
    bindFBO(0, kWidth, kHeight);
    g_RenderTargets.renderTargetActive = 1;
    Shader_SetM(-1);
    g_Lights = LightTable();
    g_DrawColour = DrawColourState();
    g_ImageKinds.textureScale = 1;
    g_Transform3D.depth = 0.0f;
    g_States.Reset();
    GR_D3D_Settings_Init();
    GR_D3D_Set_Texture_Interpolation(false);
    // The window the frame draws to is the headless context's.
    g_GraphicsView.deviceWidth = kWidth;
    g_GraphicsView.deviceHeight = kHeight;
    GR_D3D_Set_View_Port(0, 0, kWidth, kHeight);
    GR_D3D_Set_View_Area(0, 0, kWidth, kHeight, 0);
    GR_3D_Transform_Set_Identity();
    Graphics::Flush();
    ClearScreen(Rgba(0, 0, 0));
}

void RenderTest::TearDown() {
    // Pending vertices may use this test's pages, so they are drawn before the pages go.
    Graphics::Flush();
    Graphics::ResetVBuffers();
    GL_StopCounting();
    for (int32_t page : m_pages) GR_Texture_Free(page);
    m_pages.clear();
}

int32_t RenderTest::MakePage(const std::vector<uint32_t>& pixels, int32_t width, int32_t height) {
    return MakePageFromFile(
        gamedata::EncodeRawTexture(reinterpret_cast<const uint8_t*>(pixels.data()), width, height, 0));
}

int32_t RenderTest::MakePageFromFile(std::vector<uint8_t> file) {
    m_files.push_back(std::move(file));
    // When m_files grows, the inner vectors move but their bytes stay put, so the pointer handed
    // to the page remains valid for the fixture's life.
    const std::vector<uint8_t>& kept = m_files.back();
    int32_t page = GR_Texture_Create_From_File(kept.data(), static_cast<uint32_t>(kept.size()));
    m_pages.push_back(page);
    return page;
}

uint32_t RenderTest::PixelAt(int32_t x, int32_t y) {
    Graphics::Flush();
    return GR_D3D_GetPixel(x, y);
}

void RenderTest::ClearScreen(uint32_t colour) {
    Graphics::Clear(colour, 1.0f, 0, 7);
}
