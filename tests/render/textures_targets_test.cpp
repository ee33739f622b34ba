// Native textures, render targets and read-back over the headless context.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "runner/platform/graphics_view.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/device_state.h"
#include "runner/render/graphics_display.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/render_targets.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/image_encoders.h"

namespace {

using TextureTest = RenderTest;

// Copies the grabbed pixels into a vector and frees the block with MemoryManager::Free, because
// whoever calls Texture_GrabRect owns what it returns. A null block becomes an empty vector, so a
// failed grab shows up as a mismatch in the comparison and not as a crash. Pixels take four bytes
// each.
std::vector<uint8_t> Grab(Texture* texture, int32_t x, int32_t y, int32_t w, int32_t h) {
    uint8_t* block = Graphics::Texture_GrabRect(texture, x, y, w, h);
    if (block == nullptr) return {};
    std::vector<uint8_t> bytes(block, block + static_cast<size_t>(w) * h * 4);
    MemoryManager::Free(block);
    return bytes;
}

// Turns bytes into 32-bit words so that pixels compare directly with Rgba values. The byte count
// must be a multiple of four: the result has size / 4 words while the copy takes all bytes. The
// empty check keeps a null data pointer out of memcpy.
std::vector<uint32_t> Words(const std::vector<uint8_t>& bytes) {
    std::vector<uint32_t> words(bytes.size() / 4);
    if (!bytes.empty()) memcpy(words.data(), bytes.data(), bytes.size());
    return words;
}

TEST_F(TextureTest, ANullTextureBindsTheWhiteBlankAndBindingItAgainCostsNothing) {
    int32_t page = MakePage({Rgba(1, 2, 3)}, 1, 1);
    // A real page is bound first, so that the null bind below has a binding to replace.
    Graphics::SetTexture(0, GR_Texture_Get(page)->texture);
    Graphics::SetTexture(0, nullptr);
    GLint bound = 0;
    g_GL.GetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    ASSERT_NE(g_TextureBindings.blank, nullptr);
    // Compares with the name GL itself reports, so the check covers the driver's state and not
    // only the cached one.
    EXPECT_EQ(static_cast<GLuint>(bound), g_TextureBindings.blank->glTexture);
    EXPECT_EQ(g_TextureBindings.blank->width, 16);
    GL_StartCounting();
    // The slot already holds the blank, so the repeated request must be filtered out before it
    // reaches GL.
    Graphics::SetTexture(0, nullptr);
    EXPECT_EQ(GL_TotalCallCount(), 0);
    GL_StopCounting();
    EXPECT_EQ(Words(Grab(g_TextureBindings.blank, 0, 0, 2, 1)),
              (std::vector<uint32_t>{0xFFFFFFFF, 0xFFFFFFFF}));
}

TEST_F(TextureTest, ANonPowerOfTwoTextureGetsLevelsDownToOneByOne) {
    // 5 x 3: levels 2 x 1 (the last row and column dropped) and 1 x 1.
    std::vector<uint32_t> pixels(15);
    // Texel (x, y) holds red (y * 5 + x) * 10, which makes each average below easy to work out by
    // hand.
    for (uint32_t i = 0; i < 15; ++i) pixels[i] = Rgba(static_cast<uint8_t>(i * 10), 0, 0);
    int32_t page = MakePage(pixels, 5, 3);
    Texture* texture = GR_Texture_Get(page)->texture;
    // With the value 1 the texture gets levels although this test never sets kTexMarkedForMips on
    // it; the next test covers the marked route.
    g_States.SetSamplerState(0, eSS_MipEnable, 1);
    // Pending sampler states take effect at a flush, and the bind below decides by them whether to
    // build levels.
    Graphics::Flush();
    Graphics::SetTexture(0, texture);
    EXPECT_NE(texture->flags & kTexHasMips, 0u);
    EXPECT_NE(texture->flags & kTexNPOT, 0u);
    GLint w = 0, h = 0;
    // These queries read the texture bound to the active unit, so they depend on the SetTexture
    // call above. Sizes halve and round down: 5 x 3 gives 2 x 1, and a side that has reached 1
    // stays at 1.
    g_GL.GetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &w);
    g_GL.GetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 1);
    g_GL.GetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &w);
    g_GL.GetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(h, 1);
    // Sized for exactly two texels and one texel of four bytes. A row of either level is already a
    // multiple of four bytes, so GL's default pack alignment adds no padding that would overrun
    // them.
    uint8_t level1[2 * 4] = {}, level2[4] = {};
    g_GL.GetTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, level1);
    g_GL.GetTexImage(GL_TEXTURE_2D, 2, GL_RGBA, GL_UNSIGNED_BYTE, level2);
    // Red of texel (0,0): (0 + 10 + 50 + 60) / 4 = 30; of (1,0): (20 + 30 + 70 + 80) / 4 = 50;
    // the last level pairs them: (30 + 50) / 2 = 40.
    EXPECT_EQ(level1[0], 30);
    // Byte 4 is the red of the second texel.
    EXPECT_EQ(level1[4], 50);
    EXPECT_EQ(level2[0], 40);
}

TEST_F(TextureTest, TheMipSwitchRebuildsATextureAtItsNextBind) {
    int32_t page = MakePage(std::vector<uint32_t>(16, Rgba(1, 2, 3)), 4, 4);
    Texture* texture = GR_Texture_Get(page)->texture;
    // The mark alone builds nothing; it is looked at when the texture is bound while the switch is
    // 2.
    texture->flags |= kTexMarkedForMips;
    Graphics::Flush();
    Graphics::SetTexture(0, texture);  // "mipenable" 2: marked, so built with levels
    EXPECT_NE(texture->flags & kTexHasMips, 0u);
    g_States.SetSamplerState(0, eSS_MipEnable, 0);
    Graphics::Flush();
    // Unbinding first makes the next line a change of binding and not a repeat, since the rebuild
    // happens as part of a bind.
    Graphics::SetTexture(0, nullptr);
    Graphics::SetTexture(0, texture);
    // The levels are gone, yet the mark set above must survive this rebuild: the last step relies
    // on it when the switch returns to 2.
    EXPECT_EQ(texture->flags & kTexHasMips, 0u);
    g_States.SetSamplerState(0, eSS_MipEnable, 2);
    Graphics::Flush();
    Graphics::SetTexture(0, nullptr);
    Graphics::SetTexture(0, texture);
    EXPECT_NE(texture->flags & kTexHasMips, 0u);
}

TEST_F(TextureTest, AnUnknownSourceIsReportedAndLeftWithoutAGLTexture) {
    ConsoleCapture capture;
    // Read as a little-endian word the first four bytes are 0xDEADBEEF, which is the value the
    // message prints. The other four only give the source some length.
    const uint8_t junk[8] = {0xEF, 0xBE, 0xAD, 0xDE, 1, 2, 3, 4};
    Texture* texture =
        Graphics::CreateTextureFromFile(junk, sizeof(junk), nullptr, eTextureFormat_A8R8G8B8, false);
    // The capture is alive during both creation and bind, so the test does not depend on which of
    // the two reports the source.
    Graphics::SetTexture(1, texture);
    EXPECT_EQ(texture->glTexture, kNoGLObject);
    EXPECT_NE(capture.console.text.find("FAILED: Unknown texture format. deadbeef\n"), std::string::npos);
    // Creation returns an object even for a source it cannot read, so it still has to be freed.
    Graphics::FreeTexture(texture);
}

TEST_F(TextureTest, RegionUpdatesAreClippedToTheTexture) {
    Texture* texture = Graphics::CreateTexture(4, 4, 0, 0, eTextureFormat_A8R8G8B8);
    // 64 bytes are 4 x 4 pixels of four bytes.
    memset(texture->cpuPixels, 0, 64);
    // The first bind uploads the zeros. Only after that is the CPU copy turned white, so a white
    // texel in GL can have come from nothing but a region update.
    Graphics::SetTexture(0, texture);
    memset(texture->cpuPixels, 0xFF, 64);
    GL_StartCounting();
    // Columns -10 to -6 all lie outside, so nothing is uploaded. That still counts as success.
    EXPECT_TRUE(Graphics::UpdateRegion(texture, -10, 0, 5, 4));
    EXPECT_EQ(GL_CallCount(kGL_TexSubImage2D), 0) << "wholly left of the texture";
    // A 10 x 10 region at (2, 2) is cut to the 2 x 2 texels that exist and goes up in a single
    // call.
    EXPECT_TRUE(Graphics::UpdateRegion(texture, 2, 2, 10, 10));
    EXPECT_EQ(GL_CallCount(kGL_TexSubImage2D), 1);
    GL_StopCounting();
    // Row 2 is read from column 1: texel (1, 2) lies left of the region and keeps its zero, while
    // (2, 2) is inside it. Reading the CPU copy would give white for both.
    EXPECT_EQ(Words(Grab(texture, 1, 2, 2, 1)), (std::vector<uint32_t>{0, 0xFFFFFFFF}));
    Graphics::FreeTexture(texture);
}

TEST_F(TextureTest, ALyingRawSourceIsRefused) {
    // The header claims 64 x 64 pixels that the source does not hold.
    std::vector<uint8_t> raw = gamedata::EncodeRawTexture(nullptr, 0, 0, 0);
    // Only the low bytes of the two sizes are set; the encoder was asked for 0 x 0, so no pixels
    // follow the header.
    raw[4] = 64;
    raw[8] = 64;
    Texture* texture = Graphics::CreateTextureFromFile(raw.data(), static_cast<uint32_t>(raw.size()), nullptr,
                                                       eTextureFormat_A8R8G8B8, false);
    // The claimed size must not reach the texture object. A width of 64 here would describe pixels
    // that nobody can supply.
    EXPECT_EQ(texture->width, 0);
    Graphics::SetTexture(0, texture);
    EXPECT_EQ(texture->glTexture, kNoGLObject);
    Graphics::FreeTexture(texture);
}

TEST_F(TextureTest, TexturesMadeBeforeGraphicsStartAreBuiltAtTheirFirstBind) {
    const std::vector<uint32_t> pixels = {Rgba(9, 8, 7), Rgba(6, 5, 4)};
    Texture* texture;
    {
        // The flag is false only inside this block and gets its old value back at the closing
        // brace, before the first bind.
        ScopedValue<bool> notStarted(g_GraphicsContext.initialised, false);
        texture = Graphics::CreateTextureFromData(reinterpret_cast<const uint8_t*>(pixels.data()), 2, 1,
                                                  nullptr, eTextureFormat_A8R8G8B8);
        EXPECT_EQ(texture->glTexture, kNoGLObject);
    }
    Graphics::SetTexture(0, texture);
    EXPECT_NE(texture->glTexture, kNoGLObject);
    // The pixels vector is still alive at the bind, so this does not tell whether creation keeps a
    // copy of its own or the caller's pointer.
    EXPECT_EQ(Words(Grab(texture, 0, 0, 2, 1)), pixels);
    Graphics::FreeTexture(texture);
}

TEST_F(TextureTest, PVRSourcesAreCheckedAndNotUploaded) {
    // A version 2 header: size 52, height 4 at offset 4, width 4 at 8, 4 bits per pixel at 24,
    // "PVR!" at 44; then one 8-byte block.
    std::vector<uint8_t> pvr(60, 0);
    // Setting single bytes is enough: the fields are little-endian and all these values are below
    // 256.
    pvr[0] = 52, pvr[4] = 4, pvr[8] = 4, pvr[24] = 4;
    memcpy(&pvr[44], "PVR!", 4);
    struct Case {
        const char* name;
        size_t length;
        bool reported;
    };
    // The whole source is 52 + 8 = 60 bytes. At 56 the header is complete but half the block is
    // missing; at 48 even the header is cut, though "PVR!" at 44 to 47 is present. The message
    // about missing support is expected just for a source that passes the length checks.
    const Case cases[] = {
        {"whole", 60, true}, {"without its block", 56, false}, {"shorter than a header", 48, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps the message of the first from being found in the text
        // of the later ones.
        ConsoleCapture capture;
        Texture* texture = Graphics::CreateTextureFromFile(pvr.data(), static_cast<uint32_t>(c.length),
                                                           nullptr, eTextureFormat_A8R8G8B8, false);
        Graphics::SetTexture(0, texture);
        EXPECT_EQ(texture->glTexture, kNoGLObject);
        EXPECT_EQ(capture.console.text.find("PVRTC textures are not supported") != std::string::npos,
                  c.reported);
        Graphics::FreeTexture(texture);
    }
}

// --- Render targets ---

using TargetTest = RenderTest;

TEST_F(TargetTest, TheStackRefusesItsHundredthPushAndARestoreAtTheBottom) {
    // With nothing saved, a restore must return false and leave the stack as it is.
    EXPECT_FALSE(Graphics::RestoreRenderTarget());
    // The stack holds 99 entries. ASSERT stops at the first refused push and prints its index.
    for (int32_t i = 0; i < 99; ++i) ASSERT_TRUE(pushRenderBufferStack()) << i;
    EXPECT_FALSE(pushRenderBufferStack());
    EXPECT_EQ(countRenderBufferStack(), 99);
    while (countRenderBufferStack() > 0) popRenderBufferStack();
    // A pop from the empty stack is ignored; the count must not become negative.
    popRenderBufferStack();
    EXPECT_EQ(countRenderBufferStack(), 0);
}

TEST_F(TargetTest, NestedSurfacesFlipTheOrientationUntilTheFrameLevel) {
    int32_t first = GR_Texture_Create_Empty(32, 32, true, false, 0);
    int32_t second = GR_Texture_Create_Empty(16, 16, true, false, 0);
    Texture* a = GR_Texture_Get(first)->texture;
    Texture* b = GR_Texture_Get(second)->texture;
    ASSERT_NE(a->frameBuffer, -1);
    EXPECT_NE(a->depthBuffer, kNoGLObject) << "surfaces get depth and stencil buffers";
    // With this level and the two saves below, three entries are stacked, one for each restore in
    // this test.
    ASSERT_TRUE(pushRenderBufferStack());  // the frame's own level
    Graphics::SaveRenderTarget();
    EXPECT_TRUE(Graphics::SetRenderTarget(0, a));
    // The value is -1 while a surface is the target, at either depth of nesting, and returns to 1
    // once just the frame's own level is left.
    EXPECT_EQ(g_RenderTargets.renderTargetActive, -1);
    EXPECT_EQ(g_RenderTargets.currFBOWidth, 32);
    Graphics::SaveRenderTarget();
    EXPECT_TRUE(Graphics::SetRenderTarget(0, b));
    // Goes back from the inner surface to the outer one, which is still a surface, so the
    // orientation stays flipped.
    EXPECT_TRUE(Graphics::RestoreRenderTarget());
    EXPECT_EQ(g_RenderTargets.renderTargetActive, -1);
    EXPECT_EQ(g_RenderTargets.currentFrameBuffer, a->frameBuffer);
    EXPECT_TRUE(Graphics::RestoreRenderTarget());
    EXPECT_EQ(g_RenderTargets.renderTargetActive, 1);
    EXPECT_EQ(g_RenderTargets.currentFrameBuffer, 0);
    // Takes off the frame's own level, so that the stack is as empty as it was before the test.
    EXPECT_TRUE(Graphics::RestoreRenderTarget());
    GR_Texture_Free(first);
    GR_Texture_Free(second);
}

TEST_F(TargetTest, ExtraColourTargetsNeedASurfaceAndAnIndexInRange) {
    int32_t page = GR_Texture_Create_Empty(8, 8, true, false, 0);
    Texture* texture = GR_Texture_Get(page)->texture;
    // Valid indices run from 0 to maxColAttachments - 1, so this is the first one out of range.
    EXPECT_FALSE(Graphics::SetRenderTarget(g_RenderTargets.maxColAttachments, texture));
    GL_StartCounting();
    // The index is valid, but the window's frame buffer takes no extra colour attachments. The
    // call reports success without touching GL.
    EXPECT_TRUE(Graphics::SetRenderTarget(1, texture)) << "the window is current: nothing to attach";
    EXPECT_EQ(GL_CallCount(kGL_FramebufferTexture2D), 0);
    GL_StopCounting();
    GR_Texture_Free(page);
}

TEST_F(TargetTest, ANewTargetReadsBackOpaqueBlack) {
    int32_t page = GR_Texture_Create_Empty(4, 3, true, false, 0);
    Texture* texture = GR_Texture_Get(page)->texture;
    uint8_t* block = Graphics::Surface_GrabRect(texture, 0, 0, 4, 3);
    ASSERT_NE(block, nullptr);
    std::vector<uint8_t> bytes(block, block + 4 * 3 * 4);
    MemoryManager::Free(block);
    // The alpha has to be 255. A surface that was merely zero-filled would read back as
    // transparent black and fail here.
    EXPECT_EQ(Words(bytes), std::vector<uint32_t>(12, Rgba(0, 0, 0, 255)));
    // Reads the same surface through the texture path too; both ways of reading must agree.
    EXPECT_EQ(Words(Grab(texture, 0, 0, 1, 1)), std::vector<uint32_t>{Rgba(0, 0, 0, 255)});
    GR_Texture_Free(page);
}

TEST_F(TargetTest, ATextureBoundAsTheTargetIsNotBoundAsATexture) {
    ConsoleCapture capture;
    int32_t page = GR_Texture_Create_Empty(8, 8, true, false, 0);
    Texture* texture = GR_Texture_Get(page)->texture;
    Graphics::SaveRenderTarget();
    Graphics::SetRenderTarget(0, texture);
    EXPECT_TRUE(isTextureBoundAsRenderTarget(texture));
    // Sampling from the surface being drawn into is undefined in GL, so the bind must be refused
    // and the cached binding for slot 0 must not change to this texture.
    Graphics::SetTexture(0, texture);
    EXPECT_NE(g_TextureBindings.last[0], texture);
    EXPECT_NE(capture.console.text.find("Trying to set texture that is also bound as surface - bailing...\n"),
              std::string::npos);
    // The old target comes back before the page is freed, so that the current target is never a
    // freed surface.
    Graphics::RestoreRenderTarget();
    GR_Texture_Free(page);
}

// --- Viewport and read-back ---

using ReadBackTest = RenderTest;

TEST_F(ReadBackTest, TheViewportCountsRowsFromTheBottomOfTheWindow) {
    // Pins the window height for the sum below and restores it at the end of the test.
    ScopedValue<int32_t> height(g_GraphicsView.deviceHeight, 720);
    Graphics::SetViewPort(0, 0, 640, 480);
    GLint viewport[4] = {};
    g_GL.GetIntegerv(GL_VIEWPORT, viewport);
    // GL measures from the bottom edge: 720 - (0 + 480) = 240. The context keeps the caller's
    // top-down value, 0, as the last check shows.
    EXPECT_EQ(viewport[1], 240);
    EXPECT_EQ(g_GraphicsContext.viewPortY, 0);
}

TEST_F(ReadBackTest, AWindowGrabHasItsTopRowFirst) {
    // Two quads, each two pixels wide and one high: row 10 is red and row 11 is blue.
    Graphics::DrawQuad(nullptr, 10, 10, 12, 11, 0, 0, 1, 1, Rgba(255, 0, 0));
    Graphics::DrawQuad(nullptr, 10, 11, 12, 12, 0, 0, 1, 1, Rgba(0, 0, 255));
    int32_t w = 2, h = 2;
    // No flush comes before this, so the grab itself has to get the batched quads drawn before it
    // reads. The size goes in by pointer.
    uint8_t* block = Graphics::GrabScreenRect(0, 0, 10, 10, &w, &h);
    ASSERT_NE(block, nullptr);
    std::vector<uint8_t> bytes(block, block + 16);
    MemoryManager::Free(block);
    // GL returns the bottom row first. Red in front proves that the rows were turned round.
    EXPECT_EQ(Words(bytes),
              (std::vector<uint32_t>{Rgba(255, 0, 0), Rgba(255, 0, 0), Rgba(0, 0, 255), Rgba(0, 0, 255)}));
}

TEST_F(ReadBackTest, WritingIntoASurfaceIsClippedRowByRow) {
    int32_t page = GR_Texture_Create_Empty(4, 2, true, false, 0);
    Texture* surface = GR_Texture_Get(page)->texture;
    std::vector<uint32_t> source(10 * 2);
    // Each source pixel holds its own index, so the result tells exactly which pixels were taken.
    for (uint32_t i = 0; i < source.size(); ++i) source[i] = Rgba(static_cast<uint8_t>(i), 0, 0);
    GL_StartCounting();
    // At x = -2 the first two source columns fall off the left edge and columns 2 to 5 land on 0
    // to 3. The second source row starts at index 10, so its first visible pixel is 12.
    Graphics::Surface_SetRect(source.data(), surface, -2, 0, 10, 2);
    EXPECT_EQ(GL_CallCount(kGL_TexSubImage2D), 2) << "one call per clipped row";
    GL_StopCounting();
    uint8_t* block = Graphics::Surface_GrabRect(surface, 0, 0, 4, 2);
    ASSERT_NE(block, nullptr);
    std::vector<uint8_t> bytes(block, block + 32);
    MemoryManager::Free(block);
    std::vector<uint32_t> expected = {Rgba(2, 0, 0),  Rgba(3, 0, 0),  Rgba(4, 0, 0),  Rgba(5, 0, 0),
                                      Rgba(12, 0, 0), Rgba(13, 0, 0), Rgba(14, 0, 0), Rgba(15, 0, 0)};
    EXPECT_EQ(Words(bytes), expected);
    GR_Texture_Free(page);
}

TEST_F(ReadBackTest, ASurfaceCopyKeepsTheRectangleSize) {
    int32_t from = GR_Texture_Create_Empty(64, 64, true, false, 0);
    int32_t to = GR_Texture_Create_Empty(64, 64, true, false, 0);
    Texture* source = GR_Texture_Get(from)->texture;
    Texture* destination = GR_Texture_Get(to)->texture;
    // Red holds the column and green the row, so a copied pixel names the place it came from.
    std::vector<uint32_t> pixels(64 * 64);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x)
            pixels[y * 64 + x] = Rgba(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7);
    Graphics::Surface_SetRect(pixels.data(), source, 0, 0, 64, 64);
    // The last two arguments are a width and a height. Taken as a far corner they would copy just
    // 8 x 8 pixels, and the check at (15, 15) would fail.
    Graphics::SurfaceCopy(destination, 0, 0, source, 8, 8, 16, 16);
    // One row and one column more than was copied, so that (16, 16), the first pixel past the
    // corner, can be checked as well.
    uint8_t* block = Graphics::Surface_GrabRect(destination, 0, 0, 17, 17);
    ASSERT_NE(block, nullptr);
    std::vector<uint32_t> copied = Words(std::vector<uint8_t>(block, block + 17 * 17 * 4));
    MemoryManager::Free(block);
    EXPECT_EQ(copied[0], Rgba(8, 8, 7));
    // Pixel (15, 15) comes from (8 + 15, 8 + 15) = (23, 23).
    EXPECT_EQ(copied[15 * 17 + 15], Rgba(23, 23, 7));
    EXPECT_EQ(copied[16 * 17 + 16], Rgba(0, 0, 0)) << "outside the copied rectangle";
    GR_Texture_Free(from);
    GR_Texture_Free(to);
}

TEST_F(ReadBackTest, TheDesktopContextKeepsTheStartCapabilities) {
    EXPECT_TRUE(g_GraphicsContext.supportVBOs);
    EXPECT_TRUE(g_GraphicsContext.supportNPOT);
    EXPECT_TRUE(g_GraphicsContext.supportPackedDepthStencil);
    EXPECT_FALSE(g_GraphicsContext.supportSeparate8bitStencil);
    EXPECT_EQ(g_GraphicsContext.glVersionMajor, 1);
    // A lower bound, because the real limit depends on the driver.
    EXPECT_GE(g_TextureBindings.maxTextureSize, 2048);
    // Needed before the next check: EXPECT_STRNE treats a null pointer as different from "0" and
    // would pass.
    ASSERT_NE(g_GraphicsContext.glslVersionString, nullptr);
    EXPECT_STRNE(g_GraphicsContext.glslVersionString, "0");
}

}  // namespace
