// The GL dispatch table over a real (headless) context: the stubs before a context, the
// entries SDL finds, and call counting.
#include <gtest/gtest.h>

#include <cstring>

#include "runner/platform/gl_dispatch.h"
#include "runner/platform/graphics_view.h"
#include "tests/support/headless_gl.h"

namespace {

TEST(GLDispatchTest, EveryEntryHasItsGLName) {
    EXPECT_STREQ(GL_FunctionName(kGL_DrawArrays), "glDrawArrays");
    EXPECT_STREQ(GL_FunctionName(kGL_BindFramebuffer), "glBindFramebuffer");
    // The count is one past the last entry; its name is an empty string, not null.
    EXPECT_STREQ(GL_FunctionName(kGL_FunctionCount), "");
}

TEST(GLDispatchTest, TheHeadlessContextLoadsEveryEntryAndAnswersLikeTheGuideSays) {
    ASSERT_TRUE(headless_gl::Open());
    EXPECT_TRUE(GL_DispatchLoaded());
    const char* version = reinterpret_cast<const char*>(g_GL.GetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_NE(strstr(version, "Compatibility Profile"), nullptr) << version;
    GLint depth = 0, stencil = 0;
    g_GL.GetIntegerv(GL_DEPTH_BITS, &depth);
    g_GL.GetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_EQ(depth, 24);
    EXPECT_EQ(stencil, 8);
    EXPECT_EQ(g_GraphicsView.deviceWidth, headless_gl::kWidth);
    EXPECT_EQ(g_GraphicsView.deviceHeight, headless_gl::kHeight);

    // Frame buffer 0 is real: a clear reads back.
    g_GL.ClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    g_GL.Clear(GL_COLOR_BUFFER_BIT);
    // Zeroed first, so the two 255s can come only from the read.
    uint8_t pixel[4] = {};
    g_GL.ReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[3], 255);
}

TEST(GLDispatchTest, CountingCountsEachEntryAndStoppingPutsTheEntriesBack) {
    ASSERT_TRUE(headless_gl::Open());
    // A copy of the table from before counting, to compare with once counting stops.
    GLDispatch before = g_GL;
    // Counting works by swapping entries of g_GL for ones that count and pass the call on, so a
    // call is counted only when it goes through the table.
    GL_StartCounting();
    g_GL.GetError();
    g_GL.GetError();
    GLint value = 0;
    g_GL.GetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    EXPECT_GT(value, 0) << "the counted call still reaches the context";
    EXPECT_EQ(GL_CallCount(kGL_GetError), 2);
    EXPECT_EQ(GL_CallCount(kGL_GetIntegerv), 1);
    EXPECT_EQ(GL_TotalCallCount(), 3);
    GL_StartCounting();  // starting again resets the counts
    EXPECT_EQ(GL_TotalCallCount(), 0);
    // One stop must undo two starts. If the second start had saved the entries it found, those
    // would be the counting ones, and the comparison with the earlier copy would fail.
    GL_StopCounting();
    EXPECT_FALSE(GL_Counting());
    EXPECT_EQ(g_GL.GetError, before.GetError);
    g_GL.GetError();
    // The call after the stop leaves the count at the 0 set by the second start.
    EXPECT_EQ(GL_CallCount(kGL_GetError), 0);
}

}  // namespace
