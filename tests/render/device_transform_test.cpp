// The device state layer and the 3D transform layer: blend modes, the region, the view area and
// its visible room rectangle, the matrix inverse, the depth, the world stack and transforms.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>

#include "runner/data/buffer.h"
#include "runner/platform/graphics_view.h"
#include "runner/platform/memory_manager.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/graphics_display.h"
#include "runner/render/textures.h"
#include "runner/render/transform_3d.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"
#include "tools/gamedata_writer/image_encoders.h"

namespace {

using DeviceTest = RenderTest;

// Setting a mode alone is not enough to see it in OpenGL: a quad has to be drawn and flushed
// first, and only then are the blend factors queried.
TEST_F(DeviceTest, BlendModesReachOpenGLAtTheNextDraw) {
    struct Case {
        int32_t mode;
        GLint source, destination;
    };
    const Case cases[] = {{1, GL_SRC_ALPHA, GL_ONE},
                          {2, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR},
                          {3, GL_ZERO, GL_ONE_MINUS_SRC_COLOR},
                          {7, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}};
    for (const Case& c : cases) {
        GR_D3D_Set_Blend(c.mode);
        Graphics::DrawQuad(nullptr, 0, 0, 1, 1, 0, 0, 1, 1, 0xFFFFFFFF);
        Graphics::Flush();
        GLint values[4] = {};
        g_GL.GetIntegerv(GL_BLEND_SRC_RGB, &values[0]);
        g_GL.GetIntegerv(GL_BLEND_DST_RGB, &values[1]);
        g_GL.GetIntegerv(GL_BLEND_SRC_ALPHA, &values[2]);
        g_GL.GetIntegerv(GL_BLEND_DST_ALPHA, &values[3]);
        EXPECT_EQ(values[0], c.source) << c.mode;
        EXPECT_EQ(values[1], c.destination) << c.mode;
        // Colour and alpha have separate factors. Where the colour factor is
        // GL_ONE_MINUS_SRC_COLOR, the alpha channel is expected to use GL_ONE_MINUS_SRC_ALPHA, so
        // mode 2 blends alpha with GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA.
        EXPECT_EQ(values[2], c.source == GL_ONE_MINUS_SRC_COLOR ? GL_ONE_MINUS_SRC_ALPHA : c.source)
            << c.mode;
        EXPECT_EQ(values[3], c.destination == GL_ONE_MINUS_SRC_COLOR ? GL_ONE_MINUS_SRC_ALPHA : c.destination)
            << c.mode;
    }
}

TEST_F(DeviceTest, TheRegionIsLimitedToTheDisplay) {
    // A fixed display size makes the limit independent of the machine: 4000 by 4000 has to come
    // back as 1920 by 1080.
    ScopedValue<int32_t> width(g_GraphicsView.displayWidth, 1920), height(g_GraphicsView.displayHeight, 1080);
    int32_t w = 0, h = 0;
    GR_D3D_Set_Region(4000, 4000);
    GR_D3D_Get_Region(w, h);
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    // The region is shared state, so it is set to the fixture's own size before the test ends.
    GR_D3D_Set_Region(kWidth, kHeight);
}

TEST_F(DeviceTest, TheViewAreaSetsTheVisibleRoomRectangle) {
    GR_D3D_Set_View_Area(0, 0, 640, 360, 0);
    // An unrotated view is widened by 0.999 on each side, so 0 to 640 becomes -0.999 to 640.999.
    EXPECT_FLOAT_EQ(g_DeviceState.roomExtents[0], -0.999f);
    EXPECT_FLOAT_EQ(g_DeviceState.roomExtents[1], -0.999f);
    EXPECT_FLOAT_EQ(g_DeviceState.roomExtents[2], 640.999f);
    EXPECT_FLOAT_EQ(g_DeviceState.roomExtents[3], 360.999f);
    GR_D3D_Set_View_Area(0, 0, 100, 50, 90);
    // The view turns about its centre (50, 25). At 90 degrees its 100 by 50 area covers 50 by 100,
    // so x runs from 25 to 75 and y from -25 to 75, with no 0.999 margin added.
    EXPECT_NEAR(g_DeviceState.roomExtents[0], 25.0f, 1e-3f);
    EXPECT_NEAR(g_DeviceState.roomExtents[1], -25.0f, 1e-3f);
    EXPECT_NEAR(g_DeviceState.roomExtents[2], 75.0f, 1e-3f);
    EXPECT_NEAR(g_DeviceState.roomExtents[3], 75.0f, 1e-3f);
    // Setting the view only marks the transformed rectangle as stale. UpdateTransRoomExtents
    // computes it later and clears the flag.
    EXPECT_TRUE(g_DeviceState.transRoomExtentsDirty);
    // Carried through the inverse of a world translation.
    GR_D3D_Set_View_Area(0, 0, 100, 50, 0);
    GR_3D_Transform_Set_Translation(10, 20, 0);
    UpdateTransRoomExtents();
    // The inverse of the translation subtracts it: 0 - 10 = -10, 0 - 20 = -20 and 100 - 10 = 90.
    // The 0.999 margin does not appear in these values.
    EXPECT_FLOAT_EQ(g_DeviceState.transRoomExtents[0], -10.0f);
    EXPECT_FLOAT_EQ(g_DeviceState.transRoomExtents[1], -20.0f);
    EXPECT_FLOAT_EQ(g_DeviceState.transRoomExtents[2], 90.0f);
    EXPECT_FALSE(g_DeviceState.transRoomExtentsDirty);
}

TEST_F(DeviceTest, ASingularMatrixIsLeftAsItWas) {
    zvMatrix singular;
    zvMatrix::SetIdentity(singular);
    // A zero on the diagonal of an identity matrix makes the determinant 0, so no inverse exists.
    // Invert has to report that and leave every byte of the matrix alone.
    singular.m[5] = 0;
    zvMatrix copy = singular;
    EXPECT_FALSE(singular.Invert());
    EXPECT_EQ(memcmp(&copy, &singular, sizeof(zvMatrix)), 0);
    zvMatrix scale;
    zvMatrix::SetIdentity(scale);
    // This matrix maps x to 2x + 6, so its inverse maps x to 0.5x - 3. The translation sits in
    // m[12].
    scale.m[0] = 2, scale.m[12] = 6;
    ASSERT_TRUE(scale.Invert());
    EXPECT_FLOAT_EQ(scale.m[0], 0.5f);
    EXPECT_FLOAT_EQ(scale.m[12], -3.0f);
}

TEST_F(DeviceTest, GetPixelOfARedScreen) {
    ClearScreen(Rgba(255, 0, 0));
    // Red occupies the low byte and alpha the top one.
    EXPECT_EQ(GR_D3D_GetPixel(100, 100), 0xFF0000FFu);
}

TEST_F(DeviceTest, SwitchesWriteTheirStates) {
    GR_D3D_Set_Fog(true, 0x0000FF, 10, 20);
    EXPECT_EQ(g_States.GetRenderState(eRS_FogEnable), 1u);
    EXPECT_EQ(g_States.GetRenderState(eRS_FogTableMode), 3u);
    // The fog colour was given without alpha and is stored with 0xFF on top. The end distance is
    // kept as the bits of a float, since render states are 32-bit integers.
    EXPECT_EQ(g_States.GetRenderState(eRS_FogColor), 0xFF0000FFu);
    EXPECT_EQ(g_States.GetRenderState(eRS_FogEnd), std::bit_cast<uint32_t>(20.0f));
    // Slot 9 is out of range: the call has no effect and the getter answers false. Repeat set on
    // slot 2 does not show through the getter that takes no slot.
    GR_D3D_Set_Texture_Repeat_Ext(9, true);
    GR_D3D_Set_Texture_Repeat_Ext(2, true);
    EXPECT_TRUE(GR_D3D_Get_Texture_Repeat_Ext(2));
    EXPECT_FALSE(GR_D3D_Get_Texture_Repeat());
    EXPECT_FALSE(GR_D3D_Get_Texture_Repeat_Ext(9));
    GR_D3D_Set_Culling(true);
    EXPECT_EQ(g_States.GetRenderState(eRS_CullMode), 2u);
    GR_D3D_Set_Shading(false);
    EXPECT_EQ(g_States.GetRenderState(eRS_ShadeMode), 1u);
    Buffer_Standard buffer(64, eBuffer_Format_Grow, 1);
    // The 35 states take 4 bytes each, 140 in all, so the 64-byte buffer has to grow. State ids
    // start at 1, which is why the cull mode is read at (eRS_CullMode - 1) * 4.
    EXPECT_EQ(g_States.WriteStatesToBuffer(&buffer), 35);
    EXPECT_EQ(buffer.m_UsedSize, 35 * 4);
    uint32_t cull = 0;
    memcpy(&cull, buffer.m_pData + (eRS_CullMode - 1) * 4, 4);
    EXPECT_EQ(cull, 2u);
}

// --- 3D transforms ---

using TransformTest = RenderTest;

TEST_F(TransformTest, TheDepthIsClamped) {
    GR_3D_Set_Depth(20000);
    EXPECT_EQ(g_Transform3D.depth, 16000.0f);
    GR_3D_Set_Depth(-20000);
    EXPECT_EQ(g_Transform3D.depth, -16000.0f);
    EXPECT_EQ(ClampDepth(12.5f), 12.5f);
}

TEST_F(TransformTest, TheWorldStackHoldsFiftyOneMatrices) {
    // The stack is shared, so it is emptied first; the count of 51 successful pushes only holds
    // from an empty stack.
    GR_3D_Transform_Stack_Clear();
    for (int i = 0; i < 51; ++i) {
        GR_3D_Transform_Set_Translation(static_cast<float>(i), 0, 0);
        EXPECT_TRUE(GR_3D_Transform_Stack_Push()) << i;
    }
    EXPECT_FALSE(GR_3D_Transform_Stack_Push());
    // Each pop must make the saved matrix current again, last in first out. The translation in
    // m[12] identifies which push it came from.
    for (int i = 50; i >= 0; --i) {
        ASSERT_TRUE(GR_3D_Transform_Stack_Pop()) << i;
        EXPECT_EQ(g_Transforms.current[eMatrix_World].m[12], static_cast<float>(i));
    }
    EXPECT_FALSE(GR_3D_Transform_Stack_Pop());
    EXPECT_TRUE(GR_3D_Transform_Stack_Empty());
    EXPECT_FALSE(GR_3D_Transform_Stack_Top());
    EXPECT_FALSE(GR_3D_Transform_Stack_Discard());
}

TEST_F(TransformTest, SetAndAddTransformsCarryPoints) {
    GR_3D_Transform_Set_Translation(10, 20, 0);
    float x = 1, y = 2, z = 3;
    GR_3D_TransformVertex(x, y, z);
    EXPECT_FLOAT_EQ(x, 11);
    EXPECT_FLOAT_EQ(y, 22);
    EXPECT_FLOAT_EQ(z, 3);
    // Added after the translation: the translated point turns about the origin.
    GR_3D_Transform_Set_Translation(10, 0, 0);
    // An added transform applies after the existing one: (1, 0, 0) first moves to x = 11 and then
    // turns. Rotating first would leave the point 10 units off centre along x.
    GR_3D_Transform_Add_Rotation_Z(90);
    x = 1, y = 0, z = 0;
    GR_3D_TransformVertex(x, y, z);
    zvMatrix rotation;
    zvMatrix::SetZRotation(rotation, 90);
    // With y and z at 0 only the first row of the rotation matters. Taking it from SetZRotation
    // keeps the check free of an assumption about the turning direction.
    EXPECT_NEAR(x, 11 * rotation.m[0], 1e-4f);
    EXPECT_NEAR(y, 11 * rotation.m[1], 1e-4f);
}

TEST_F(TransformTest, ThePerspectiveSetUpLooksFromTheWidthAway) {
    GR_3D_Projection_Perspective(0, 0, 640, 480, 0);
    EXPECT_FALSE(g_Transform3D.projIsOrtho);
    EXPECT_FALSE(g_Transform3D.ignoreSpriteCull);
    // The view carries the eye (320, 240, -640) to the origin.
    zvMatrix view = g_Transforms.current[eMatrix_View];
    float ex = 320, ey = 240, ez = -640;
    // Points are row vectors, so the translation is in m[12] to m[14]. The eye sits over the
    // centre of the 640 by 480 area, at a distance equal to its width.
    float vx = ex * view.m[0] + ey * view.m[4] + ez * view.m[8] + view.m[12];
    float vy = ex * view.m[1] + ey * view.m[5] + ez * view.m[9] + view.m[13];
    float vz = ex * view.m[2] + ey * view.m[6] + ez * view.m[10] + view.m[14];
    EXPECT_NEAR(vx, 0, 1e-3f);
    EXPECT_NEAR(vy, 0, 1e-3f);
    EXPECT_NEAR(vz, 0, 1e-3f);
    GR_3D_Projection_Ortho(0, 0, 640, 480, 0);
    EXPECT_TRUE(g_Transform3D.projIsOrtho);
    EXPECT_TRUE(g_Transform3D.ignoreSpriteCull);
}

std::vector<uint8_t> SolidPNG(int32_t side) {
    // The casts to size_t come before the multiplication, so the byte count is not computed in
    // 32-bit int. Alpha is 0x40 as well.
    std::vector<uint8_t> rgba(static_cast<size_t>(side) * static_cast<size_t>(side) * 4, 0x40);
    return gamedata::EncodePng(rgba.data(), side, side);
}

// Levels halve from 8 to 4 to 2 and stop there, so level 2 is the last one and is 2 pixels wide.
TEST_F(TransformTest, ANativeTextureFromThePNGPathGetsLevelsDownToTwoByTwo) {
    std::vector<uint8_t> file = SolidPNG(8);
    Texture texture;
    // The texture only points into the vector's bytes, so the vector has to stay alive and
    // unchanged while the texture is being read.
    texture.source = file.data();
    texture.sourceSize = static_cast<uint32_t>(file.size());
    getTextureInfo(&texture);
    EXPECT_EQ(texture.width, 8);
    uint32_t name = loadTexture(&texture);
    ASSERT_NE(name, kNoGLObject);
    EXPECT_EQ(texture.glTexture, name);
    g_GL.BindTexture(GL_TEXTURE_2D, name);
    GLint width = 0, levels = 0;
    g_GL.GetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &width);
    g_GL.GetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, &levels);
    EXPECT_EQ(width, 2);
    EXPECT_EQ(levels, 2);
    g_GL.DeleteTextures(1, &name);
    SetLastTextureDirty();
    const uint8_t junk[1] = {0};
    texture.source = junk;
    texture.sourceSize = 1;
    EXPECT_EQ(loadTexture(&texture), kNoGLObject) << "not a PNG";
    // The name from the first load was deleted above, so the local texture must not go on holding
    // it.
    texture.glTexture = kNoGLObject;
}

}  // namespace
