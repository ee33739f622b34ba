// The game view and its OpenGL helpers on the headless context (640 x 480): fitted splash drawing,
// the render target and its PNG file, the render size and the tracking rectangle.
#include "runner/run/game_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "runner/platform/gl_dispatch.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/sdl/sdl_window.h"
#include "runner/platform/window_services.h"
#include "runner/render/graphics_display.h"
#include "runner/render/image_decode.h"
#include "runner/run/gl_utility.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"

namespace {

// The expected corners are left, top, right, bottom. The smaller of the two scales wins and the
// other axis is centred: 200 x 100 in 400 x 400 allows scales 2 and 4, so it is drawn 400 x 200
// with (400 - 200) / 2 = 100 above and below.
TEST(GLUtilityTest, FittedQuads) {
    const struct {
        int32_t tw, th;
        float w, h;
        float corners[4];
    } cases[] = {
        {200, 100, 400, 400, {0, 100, 400, 300}},  // letterbox
        {100, 200, 400, 400, {100, 0, 300, 400}},  // pillarbox
        {100, 100, 400, 400, {0, 0, 400, 400}},    // equal aspects
        {640, 360, 1000, 500, {56, 0, 944, 500}},  // drawn width trunc(888.9): margin 56
    };
    for (const auto& c : cases) {
        float corners[4];
        ZVOpenGLUtility::FittedQuad(c.tw, c.th, c.w, c.h, corners);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(corners[i], c.corners[i]) << c.tw << "x" << c.th << " " << i;
    }
}

class GameViewTest : public RenderTest {
protected:
    // Captures console output for the whole of each test, so a test that checks one call's message
    // has to clear the text first.
    ConsoleCapture m_console;
};

TEST_F(GameViewTest, TheSplashIsDrawnFittedInBothPipelines) {
    // A 2 x 1 white splash in the 640 x 480 view: drawn rows 80 to 400, bars above and below.
    const uint8_t white[8] = {255, 255, 255, 255, 255, 255, 255, 255};
    _tTexture splash;
    ZVOpenGLUtility::loadTextureData(white, 2, 1, 4, &splash);
    ASSERT_NE(splash.tid, 0u);
    EXPECT_EQ(splash.width, 2);
    // Both pipelines draw the same texture and must give the same pixels; the scoped mode goes
    // back to its old value at the end of each pass.
    for (int32_t pipeline : {1, 0}) {
        SCOPED_TRACE(pipeline == 1 ? "shader pipeline" : "fixed pipeline");
        ScopedValue<int32_t> mode(g_GraphicsContext.usingGL2, pipeline);
        ClearScreen(0xFF0000FF);
        // Scissoring would clip the quad and blending would mix it with the clear colour, so both
        // are off before the exact colours are compared.
        g_GL.Disable(GL_SCISSOR_TEST);
        g_GL.Disable(GL_BLEND);
        g_GL.Viewport(0, 0, kWidth, kHeight);
        ZVOpenGLUtility::renderFullScreenProportional(splash, kWidth, kHeight);
        // A program left bound would replace the fixed pipeline in the next pass, so the program
        // and the texturing state are reset after each draw.
        g_GL.UseProgram(0);
        g_GL.Disable(GL_TEXTURE_2D);
        // The 2 x 1 image scales by 320 to 640 x 320, which leaves bars of 80 rows. Rows 40 and
        // 440 lie in the middle of the two bars, so these checks hold whichever way the rows are
        // counted.
        EXPECT_EQ(PixelAt(320, 40), 0xFF0000FFu) << "bar";
        EXPECT_EQ(PixelAt(320, 240), 0xFFFFFFFFu) << "image";
        EXPECT_EQ(PixelAt(320, 440), 0xFF0000FFu) << "bar";
        EXPECT_EQ(PixelAt(5, 240), 0xFFFFFFFFu) << "full width";
    }
    g_GL.DeleteTextures(1, &splash.tid);
}

TEST_F(GameViewTest, TheRenderTargetAndItsPng) {
    GLRenderTarget target(1280, 720);
    EXPECT_TRUE(target.isOk());
    EXPECT_FLOAT_EQ(target.aspectWbyH(), 1.7777778f);
    EXPECT_NE(target.textureName(), 0u);

    // The window's pixels (the target binds nothing), rows turned so the top comes first.
    GLRenderTarget window(kWidth, kHeight);
    ClearScreen(0xFF00FF00);
    g_GL.Enable(GL_SCISSOR_TEST);
    // OpenGL counts scissor rows from the bottom, so the top ten rows start at 480 - 10 = 470. The
    // clear below honours the scissor box and leaves the rest green.
    g_GL.Scissor(0, kHeight - 10, kWidth, 10);  // the top ten rows blue
    g_GL.ClearColor(0, 0, 1, 1);
    g_GL.Clear(GL_COLOR_BUFFER_BIT);
    g_GL.Disable(GL_SCISSOR_TEST);
    // The process id in the name keeps test runs going on at the same time from sharing a file.
    std::string path = "/tmp/zv_view_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(window.saveToPNGNamed(path.c_str()));
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Removed as soon as the bytes are in memory, so a failing check below leaves no file behind.
    remove(path.c_str());
    int32_t w = 0, h = 0;
    uint8_t* pixels = ReadPNGFile(bytes.data(), static_cast<int32_t>(bytes.size()), &w, &h, false);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_EQ(pixels[2], 255) << "the first row is the top (blue)";
    EXPECT_EQ(pixels[1], 0);
    // The last row starts at byte 479 * 640 * 4 = 1226240; adding 1 picks the green channel of its
    // first pixel.
    size_t last = (static_cast<size_t>(h - 1) * static_cast<size_t>(w)) * 4;
    EXPECT_EQ(pixels[last + 1], 255) << "the last row is green";
    // Takes no pointer: the decoder keeps hold of the pixels, so every check that reads them comes
    // before this call.
    FreePNGFile();
    EXPECT_FALSE(window.saveToPNGNamed("/nonexistent/folder/x.png"));
}

TEST_F(GameViewTest, RenderSizeAndTrackingRectangle) {
    // The view on the headless window through the SDL back end's window services.
    ScopedValue<WindowBackend> backend(g_WindowBackend);
    // Replaces the global back end. The scoped copy above is declared before the view, so the view
    // is destroyed while this back end is still installed.
    Sdl_InstallWindowBackend();
    ZVGLView view;
    ASSERT_TRUE(view.Create(640, 480));
    EXPECT_TRUE(view.ContextCreated());
    // Drops whatever creating the view printed, so the next check sees only the output of
    // setRenderSize.
    m_console.console.text.clear();
    view.setRenderSize(640, 480);
    EXPECT_EQ(m_console.console.text, "") << "the size in effect changes nothing";
    view.setRenderSize(480, 480);
    EXPECT_NE(m_console.console.text.find("!!!!########  rendersize=(480.000000,480.000000)"),
              std::string::npos);
    // The change of size asks for a clear, which stays pending until beginRender takes it.
    EXPECT_TRUE(view.RequiresClear());
    float rect[4];
    view.getTrackingFillRect(rect);
    // This rectangle is left, top, width, height, unlike the corners of FittedQuad: 480 x 480
    // centred in 640 x 480 starts at (640 - 480) / 2 = 80.
    EXPECT_FLOAT_EQ(rect[0], 80);
    EXPECT_FLOAT_EQ(rect[1], 0);
    EXPECT_FLOAT_EQ(rect[2], 480);
    EXPECT_FLOAT_EQ(rect[3], 480);
    // While the window size is tracked, the render size of 480 no longer counts and the rectangle
    // spans the full 640.
    view.trackWindowSize = true;
    view.getTrackingFillRect(rect);
    EXPECT_FLOAT_EQ(rect[0], 0);
    EXPECT_FLOAT_EQ(rect[2], 640);

    // A frame: the device size taken, the clear consumed.
    view.beginRender(false);
    EXPECT_EQ(g_GraphicsView.deviceWidth, 640);
    EXPECT_EQ(g_GraphicsView.deviceHeight, 480);
    EXPECT_FALSE(view.RequiresClear());
    view.endRender(true, 1, true);
}

}  // namespace
