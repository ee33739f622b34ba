// The state path: render-state manager, the GL conversions, the built-in program chosen for
// each combination of alpha test, fog and lights, the matrices and the clear.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

#include "runner/core/ref_string.h"
#include "runner/platform/runner_options.h"
#include "runner/render/builtin_shaders.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/render_targets.h"
#include "runner/render/shader_programs.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/render/vertex_format.h"
#include "tests/support/recording_console.h"
#include "tests/support/render_fixture.h"
#include "tests/support/scoped_value.h"

namespace {

// --- The render-state manager alone (no GL calls reach a context here: its flushes go to the
// state conversions, whose GL calls the tests count) ---

TEST(RenderStateManagerTest, AValueChangedAndChangedBackIsCleanAndCostsNoGLCall) {
    RenderStateManager states;
    states.Flush();
    // What follows reads a mark that only the change below may set.
    ASSERT_FALSE(states.AnyDirty()) << "a flushed manager holds no change";
    GL_StartCounting();
    // The source blend factor last flushed is 5. Setting 2 marks the state; setting 5 again makes
    // the wanted value equal to the flushed one, so the mark goes and the Flush below has nothing
    // to send.
    states.SetRenderState(eRS_SrcBlend, 2);
    EXPECT_TRUE(states.AnyDirty());
    states.SetRenderState(eRS_SrcBlend, 5);
    EXPECT_FALSE(states.AnyDirty());
    states.Flush();
    EXPECT_EQ(GL_TotalCallCount(), 0);
    GL_StopCounting();
}

// Dirty marks are kept per stage and per state. Stage 3 returns to its flushed bias of 0 and drops
// its mark, while stage 0 keeps its own, so AnyDirty stays true until the flush.
TEST(RenderStateManagerTest, OnlyTheSamplerStateChangedBackLosesItsMark) {
    RenderStateManager states;
    states.Flush();
    // Sampler states are stored as 32-bit words, so a float setting travels as its bit pattern. A
    // plain conversion would store the integer 2 here, which read back as a float is nearly zero.
    states.SetSamplerState(0, eSS_MinMip, std::bit_cast<uint32_t>(2.0f));
    states.SetSamplerState(3, eSS_MipBias, std::bit_cast<uint32_t>(1.0f));
    states.SetSamplerState(3, eSS_MipBias, std::bit_cast<uint32_t>(0.0f));
    EXPECT_TRUE(states.AnyDirty()) << "the mip minimum of stage 0 still waits";
    // GetCurrentSamplerState gives the value as of the last flush, not the one just set: 0 before
    // the flush below and 2 after it.
    EXPECT_EQ(states.GetCurrentSamplerState(0, eSS_MinMip), std::bit_cast<uint32_t>(0.0f));
    states.Flush();
    EXPECT_EQ(states.GetCurrentSamplerState(0, eSS_MinMip), std::bit_cast<uint32_t>(2.0f));
    EXPECT_FALSE(states.AnyDirty());
}

TEST(RenderStateManagerTest, TheStackKeepsThirtyOneSetsAndReportsItsEnds) {
    ConsoleCapture capture;
    RenderStateManager states;
    // Level n is saved while the alpha reference is n, so a value read back later tells which
    // entry it came from.
    for (uint32_t level = 1; level <= 31; ++level) {
        states.SetRenderState(eRS_AlphaRef, level);
        states.SaveStates();
    }
    EXPECT_EQ(states.StackDepth(), 31);
    EXPECT_EQ(capture.console.text, "");
    states.SetRenderState(eRS_AlphaRef, 32);
    // The 32nd save finds the stack full. It is reported and dropped without overwriting the top
    // entry, which is why the peek below still gives 31 and not 32.
    states.SaveStates();
    EXPECT_EQ(capture.console.text, "GPU state stack has run out of space\n");
    EXPECT_EQ(states.PeekPrevState(eRS_AlphaRef), 31u);
    // The first restore brings back the newest saved set, 31, and the last one brings back 1,
    // leaving the stack empty.
    for (uint32_t level = 31; level >= 1; --level) {
        states.RestoreStates();
        EXPECT_EQ(states.GetRenderState(eRS_AlphaRef), level);
    }
    capture.console.text.clear();
    // 99 is a value that was not saved at any level, so reading 1 after the failed restore proves
    // that the bottom entry was applied and that the state was not simply left alone.
    states.SetRenderState(eRS_AlphaRef, 99);
    states.RestoreStates();
    EXPECT_EQ(capture.console.text, "Attempting to drop below bottom of GPU state stack\n");
    EXPECT_EQ(states.GetRenderState(eRS_AlphaRef), 1u) << "the bottom entry is applied again";
    capture.console.text.clear();
    // A peek into an empty stack gives 0 and a message of its own; it does not fall back to the
    // bottom entry as RestoreStates does.
    EXPECT_EQ(states.PeekPrevSamplerState(0, eSS_MagFilter), 0u);
    EXPECT_EQ(capture.console.text,
              "RenderStateManager::PeekPrevSamplerState() - state stack is empty so nothing to read\n");
}

// Reset puts the defaults back except in slot 0, which keeps its 7, and leaves changes waiting for
// the next flush. The cull mode was flushed as 2 and is 0 again, so GL has to be told.
TEST(RenderStateManagerTest, ResetKeepsSlotZeroAndOutOfRangeReadsGiveZero) {
    RenderStateManager states;
    states.SetRenderState(static_cast<eRenderState>(0), 7);
    states.SetRenderState(eRS_CullMode, 2);
    states.Flush();
    states.Reset();
    EXPECT_EQ(states.GetRenderState(static_cast<eRenderState>(0)), 7u);
    EXPECT_EQ(states.GetRenderState(eRS_CullMode), 0u);
    EXPECT_TRUE(states.AnyDirty());
    // These three reads lie outside the tables: render state 36, stage 8 of stages 0 to 7, and
    // sampler state 10 of 0 to 9. Each gives 0 instead of reading a neighbouring entry.
    EXPECT_EQ(states.GetRenderState(static_cast<eRenderState>(36)), 0u);
    EXPECT_EQ(states.GetSamplerState(8, eSS_MagFilter), 0u);
    EXPECT_EQ(states.GetSamplerState(0, static_cast<eSamplerState>(10)), 0u);
    // Not every sampler default is zero: mip mapping starts at 2, and the largest mip level starts
    // as the bits of 16.0.
    EXPECT_EQ(states.GetSamplerState(2, eSS_MipEnable), 2u);
    EXPECT_EQ(states.GetSamplerState(2, eSS_MaxMip), std::bit_cast<uint32_t>(16.0f));
}

// Colour and alpha factors are converted by separate functions. Value 9 gives GL_DST_COLOR for
// colour but GL_DST_ALPHA for alpha, while values 1 and 11 give the same factor for both.
TEST(GLConversionTest, BlendComparisonAndStencilTables) {
    struct Case {
        uint32_t value;
        uint32_t colour, alpha;
    };
    const Case blends[] = {{1, GL_ZERO, GL_ZERO},
                           {3, GL_SRC_COLOR, GL_SRC_ALPHA},
                           {9, GL_DST_COLOR, GL_DST_ALPHA},
                           {10, GL_ONE_MINUS_DST_COLOR, GL_ONE_MINUS_DST_ALPHA},
                           {11, GL_SRC_ALPHA_SATURATE, GL_SRC_ALPHA_SATURATE},
                           {12, GL_ZERO, GL_ZERO}};
    for (const Case& c : blends) {
        EXPECT_EQ(ConvertBlend(c.value), c.colour) << c.value;
        EXPECT_EQ(ConvertBlendAlpha(c.value), c.alpha) << c.value;
    }
    EXPECT_EQ(ConvertComparison(1), static_cast<uint32_t>(GL_NEVER));
    EXPECT_EQ(ConvertComparison(7), static_cast<uint32_t>(GL_GEQUAL));
    // Values without a conversion of their own must still give a legal GL enum: the comparison
    // falls back to GL_ALWAYS, and the stencil operation 0 below to GL_KEEP.
    EXPECT_EQ(ConvertComparison(9), static_cast<uint32_t>(GL_ALWAYS));
    EXPECT_EQ(ConvertStencilOp(7), static_cast<uint32_t>(GL_INCR));
    EXPECT_EQ(ConvertStencilOp(0), static_cast<uint32_t>(GL_KEEP));
}

TEST(GLConversionTest, LightsAreCountedAndAPointLightHasARange) {
    // The light table is global, so the copy held here puts the old lights back when the test
    // ends.
    ScopedValue<LightTable> lights(g_Lights);
    // Light numbers wrap at eight: 9 lands in slot 1. The range of 0 is raised to 0.001, so a
    // point light does not end up with a zero range. The colour has red in its low byte, so
    // 0x0000FF gives a red component of 1.
    GR_3D_Light_Define_Point(9, 1, 2, 3, 0, 0x0000FF);  // index 9 is light 1
    EXPECT_FLOAT_EQ(g_Lights.range[1], 0.001f);
    EXPECT_FLOAT_EQ(g_Lights.colour[1][0], 1.0f);
    EXPECT_EQ(g_Lights.types[1], 1);
    GR_3D_Light_Define_Direction(0, 0, 1, 0, 0xFFFFFF);
    GR_3D_Light_Define_Direction(2, 0, 1, 0, 0xFFFFFF);
    // Enabling slots 0, 1 and 2 counts the lights by kind: 0 and 2 are directional, 1 is the point
    // light. The two fields checked last hold the highest slot in use, 2, and not the number of
    // lights, 3.
    for (int32_t i = 0; i < 3; ++i) GR_3D_Light_Enable(i, true);
    EXPECT_EQ(g_Lights.numDirectional, 2);
    EXPECT_EQ(g_Lights.numPoint, 1);
    EXPECT_EQ(g_Lights.highestUsed, 2);
    EXPECT_EQ(g_Lights.maxUsed, 2);
}

// --- Over the context ---

using GLStatesTest = RenderTest;

// An index without a shader gives 0, the GL name that stands for no program, so a wrong index
// shows up as a failed comparison and not as a null access.
GLuint ProgramOf(int32_t index) {
    GLSLShader* shader = Shader_Get(index);
    return shader != nullptr ? shader->program : 0;
}

// The built-in formats used here are numbered by their vertex size in bytes, so the format number
// doubles as the stride: format 24 clears 3 * 24 = 72 bytes. An id from AddVertexFormat must not
// be passed. The zeroed corners coincide, so the triangle covers no pixel but still makes a draw
// call.
void TriangleIn(int32_t format, Texture* texture) {
    auto* bytes = static_cast<uint8_t*>(Graphics::AllocVerts(ePrimType_TriangleList, texture, format, 3));
    memset(bytes, 0, static_cast<size_t>(format) * 3);
}

// Shader_GetBuilt forces the build of programs that still wait for their first use. The three
// plain tables have four entries, one for each mix of fog and alpha test; the lit table has
// sixteen, the same four for each of four light groups.
TEST_F(GLStatesTest, EveryBuiltInProgramCompilesOnThisDriver) {
    for (int32_t* table : {g_BuiltinShaders.sv, g_BuiltinShaders.svn, g_BuiltinShaders.svs}) {
        for (int32_t i = 0; i < 4; ++i) EXPECT_NE(Shader_GetBuilt(table[i]), nullptr) << i;
    }
    for (int32_t i = 0; i < 16; ++i) EXPECT_NE(Shader_GetBuilt(g_BuiltinShaders.svnLit[i]), nullptr) << i;
}

// A program added to be built at its first use holds no GL objects until then, keeps its index,
// stays waiting through a context change, and is then the program an immediate build makes: the
// same attributes, uniforms and samplers. One that fails is reported by its first use only.
TEST_F(GLStatesTest, AProgramWhoseBuildWaitsIsBuiltAtItsFirstUseAsAtOnce) {
    char* vertex = GenerateShaderVariation(3, VS_Preamble_GL, VS_Common, SV_VertexShader, false);
    char* pixel = GenerateShaderVariation(3, PS_Preamble_GL, PS_Common, SV_PixelShader, false);
    // The same two sources go in twice, once built at once and once left waiting, so any
    // difference found between the two programs below comes from the delay.
    int32_t now = Shader_Add(vertex, pixel, nullptr, nullptr, 0, nullptr);
    int32_t waiting = Shader_AddDeferred(vertex, pixel);
    int32_t broken = Shader_AddDeferred(vertex, "#version 120\nvoid main() { not glsl }\n");
    // The sources are freed before the waiting program is built and before the context change
    // rebuilds the other one. Neither build may therefore depend on the caller's buffers.
    ZVFree(vertex);
    ZVFree(pixel);
    ASSERT_GE(now, 0);
    // Both ways of adding draw from one sequence of indices, and a program takes its index when it
    // is added, not when it is built.
    EXPECT_EQ(waiting, now + 1);
    EXPECT_EQ(broken, now + 2);
    ASSERT_NE(Shader_Get(waiting), nullptr);
    EXPECT_EQ(Shader_Get(waiting)->program, 0u) << "nothing compiled before its first use";

    FreeShaderManagerResources();  // a context change: built programs are rebuilt, waiting ones wait
    InitShaderManagerResources();
    EXPECT_EQ(Shader_Get(waiting)->program, 0u);
    EXPECT_NE(Shader_Get(now)->program, 0u);
    // Neither 0 nor kDeletedGLObject names a usable program, so both have to be ruled out to show
    // that the rebuild gave a real one.
    EXPECT_NE(Shader_Get(now)->program, kDeletedGLObject);

    GLSLShader* built = Shader_GetBuilt(waiting);
    ASSERT_NE(built, nullptr);
    // The build fills in the entry that was already there, so a pointer taken from Shader_Get
    // before the first use stays good.
    EXPECT_EQ(built, Shader_Get(waiting));
    EXPECT_NE(built->program, 0u);
    EXPECT_EQ(Shader_GetBuilt(waiting), built) << "built once";
    const GLSLShader* eager = Shader_Get(now);
    EXPECT_EQ(built->positionLocation, eager->positionLocation);
    EXPECT_EQ(built->colourLocation, eager->colourLocation);
    EXPECT_EQ(built->texCoordLocation, eager->texCoordLocation);
    // The uniform locations are copied into vectors because comparing the arrays directly would
    // compare their addresses.
    EXPECT_EQ(std::vector<int32_t>(built->uniforms, built->uniforms + eSU_COUNT),
              std::vector<int32_t>(eager->uniforms, eager->uniforms + eSU_COUNT));
    // The counts are asserted, not just expected, because the loop reads both tables by one index
    // and would run past the shorter one.
    ASSERT_EQ(built->uniformCount, eager->uniformCount);
    for (int32_t i = 0; i < built->uniformCount; ++i)
        EXPECT_STREQ(built->uniformTable[i].name, eager->uniformTable[i].name) << i;
    ASSERT_EQ(built->samplerCount, eager->samplerCount);
    for (int32_t i = 0; i < built->samplerCount; ++i)
        EXPECT_STREQ(built->samplers[i].name, eager->samplers[i].name) << i;

    RecordingConsole console;
    ScopedValue<tagIConsole*> debug(dbg_csol, &console);
    EXPECT_EQ(Shader_GetBuilt(broken), nullptr);
    EXPECT_NE(console.text.find("Error compiling shader"), std::string::npos) << console.text;
    console.text.clear();
    // The failure is remembered: a second request gives null again without compiling, so a broken
    // program does not fill the log on each draw.
    EXPECT_EQ(Shader_GetBuilt(broken), nullptr);
    EXPECT_EQ(console.text, "") << "tried once";
}

TEST_F(GLStatesTest, TheProgramChosenForAlphaTestFogAndLights) {
    // The entry is built from bits: 1 for fog and 2 for alpha test. In the lit table a light group
    // is added in steps of four: one light starts at 0, three lights at 8, eight at 12. Three
    // lights with alpha test give 8 | 2 = 10.
    struct Case {
        const char* name;
        int32_t format;
        bool alphaTest, fog, lighting;
        int32_t directionalLights;
        int32_t* table;
        int32_t entry;
    };
    const Case cases[] = {
        {"sprites, neither", 24, false, false, false, 0, g_BuiltinShaders.sv, 0},
        {"sprites, alpha test", 24, true, false, false, 0, g_BuiltinShaders.sv, 2},
        {"sprites, fog", 24, false, true, false, 0, g_BuiltinShaders.sv, 1},
        {"sprites, both", 24, true, true, false, 0, g_BuiltinShaders.sv, 3},
        {"shapes, alpha test", 16, true, false, false, 0, g_BuiltinShaders.svs, 2},
        {"normals, unlit", 36, false, true, false, 0, g_BuiltinShaders.svn, 1},
        {"normals, one light", 36, false, false, true, 1, g_BuiltinShaders.svnLit, 0},
        {"normals, three lights, alpha test", 36, true, false, true, 3, g_BuiltinShaders.svnLit, 8 | 2},
        {"normals, eight lights", 36, false, false, true, 8, g_BuiltinShaders.svnLit, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lights and the three states are set anew in each round, the false ones too, so
        // nothing from the row before can steer the choice.
        g_Lights = LightTable();
        for (int32_t i = 0; i < c.directionalLights; ++i) {
            GR_3D_Light_Define_Direction(i, 0, 0, 1, 0x808080);
            GR_3D_Light_Enable(i, true);
        }
        g_States.SetRenderState(eRS_AlphaTestEnable, c.alphaTest);
        g_States.SetRenderState(eRS_FogEnable, c.fog);
        g_States.SetRenderState(eRS_Lighting, c.lighting);
        DrawCallRecorder recorder;
        TriangleIn(c.format, nullptr);
        // TriangleIn just fills the batch; the flush makes the one draw call the recorder sees.
        // Without it the recorder would be empty.
        Graphics::Flush();
        ASSERT_EQ(recorder.Calls().size(), 1u);
        EXPECT_EQ(recorder.Calls()[0].program, ProgramOf(c.table[c.entry]));
        // The program made current is found again by its GL name (not a table position).
        EXPECT_EQ(Shader_FindByProgram(static_cast<GLuint>(g_Programs.currentNativeShaderID)),
                  Shader_Get(c.table[c.entry]));
    }
    // Programs that wait for their build have the name 0, so a search for 0 must not hand back the
    // first of them. The mark for deleted objects is refused in the same way.
    EXPECT_EQ(Shader_FindByProgram(0), nullptr);
    EXPECT_EQ(Shader_FindByProgram(kDeletedGLObject), nullptr);
}

// Three directional lights use the lit group that starts at entry 8, which has room for a fourth.
// That spare slot, index 3, must be sent as a black light with a valid direction, or it would add
// whatever an earlier draw left in it.
TEST_F(GLStatesTest, UnusedLightSlotsPointUpAndAreBlack) {
    for (int32_t i = 0; i < 3; ++i) {
        GR_3D_Light_Define_Direction(i, 0, 0, 1, 0xFFFFFF);
        GR_3D_Light_Enable(i, true);
    }
    g_States.SetRenderState(eRS_Lighting, 1);
    TriangleIn(36, nullptr);
    Graphics::Flush();
    GLSLShader* lit = Shader_Get(g_BuiltinShaders.svnLit[8]);
    ASSERT_NE(lit, nullptr);
    GLint direction = g_GL.GetUniformLocation(lit->program, "u_LightEnv.m_dirLights_dir[3]");
    GLint colour = g_GL.GetUniformLocation(lit->program, "u_LightEnv.m_dirLights_diffusecol[3]");
    GLint point = g_GL.GetUniformLocation(lit->program, "u_LightEnv.m_pointLights_diffusecol[0]");
    float value[4] = {};
    // The values are read back from the program object itself, so this checks what reached GL and
    // not what the light table holds.
    g_GL.GetUniformfv(lit->program, direction, value);
    EXPECT_EQ(std::vector<float>(value, value + 4), (std::vector<float>{0, 1, 0, 1}));
    g_GL.GetUniformfv(lit->program, colour, value);
    EXPECT_EQ(std::vector<float>(value, value + 4), (std::vector<float>{0, 0, 0, 0}));
    g_GL.GetUniformfv(lit->program, point, value);
    EXPECT_EQ(std::vector<float>(value, value + 4), (std::vector<float>{0, 0, 0, 0}));
}

// With start and end both 5 the range is 0, and its reciprocal would not be finite. A range of 1
// takes its place, so the uniform holds 1 / 1 = 1.
TEST_F(GLStatesTest, FogWithEndEqualToStartSendsARangeOfOne) {
    g_States.SetRenderState(eRS_FogEnable, 1);
    g_States.SetRenderState(eRS_FogStart, std::bit_cast<uint32_t>(5.0f));
    g_States.SetRenderState(eRS_FogEnd, std::bit_cast<uint32_t>(5.0f));
    TriangleIn(24, nullptr);
    Graphics::Flush();
    GLSLShader* fogged = Shader_Get(g_BuiltinShaders.sv[1]);
    float range = 0.0f;
    g_GL.GetUniformfv(fogged->program, fogged->uniforms[eSU_RcpFogRange], &range);
    EXPECT_EQ(range, 1.0f);
}

// The format has a position of 12 bytes and a texture coordinate of 8, so a vertex takes 20 bytes.
// Its vertices can be allocated and filled as usual; it is at the flush that the batch is dropped
// without a draw call.
TEST_F(GLStatesTest, ACustomFormatWithoutColoursHasNoBuiltInProgramAndIsNotDrawn) {
    auto* format = new VertexFormat();
    format->Add(eVT_Float3, eVU_Position, 1);
    format->Add(eVT_Float2, eVU_TexCoord, 2);
    int32_t id = AddVertexFormat(format)->id;
    CreateNativeVertexFormat(format);
    EXPECT_EQ(format->native[1].type, static_cast<uint32_t>(GL_FLOAT));
    EXPECT_EQ(format->native[1].count, 2);
    DrawCallRecorder recorder;
    auto* bytes = static_cast<uint8_t*>(Graphics::AllocVerts(ePrimType_TriangleList, nullptr, id, 3));
    memset(bytes, 0, 3 * 20);
    Graphics::Flush();
    EXPECT_TRUE(recorder.Calls().empty());
    DeleteVertexFormat(format);
}

TEST_F(GLStatesTest, AFragmentWhoseAlphaEqualsTheReferenceIsDiscarded) {
    int32_t page = MakePage({Rgba(255, 255, 255, 255)}, 1, 1);
    Texture* white = GR_Texture_Get(page)->texture;
    g_States.SetRenderState(eRS_AlphaTestEnable, 1);
    // The alpha test keeps a fragment when its alpha is greater than the reference. White texel
    // times opaque red gives alpha 255, which fails against 255 and passes against 254.
    g_States.SetRenderState(eRS_AlphaRef, 255);
    Graphics::DrawQuad(white, 10, 10, 20, 20, 0, 0, 1, 1, Rgba(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(15, 15), Rgba(0, 0, 0)) << "alpha 255 against reference 255";
    g_States.SetRenderState(eRS_AlphaRef, 254);
    Graphics::DrawQuad(white, 10, 10, 20, 20, 0, 0, 1, 1, Rgba(255, 0, 0, 255));
    EXPECT_EQ(PixelAt(15, 15), Rgba(255, 0, 0));
}

// Drawing into a target turns the image over, which reverses the winding of each triangle. The
// front face has to change with it, or the same cull mode would remove the opposite sides.
TEST_F(GLStatesTest, TheCullWindingFollowsTheTargetOrientation) {
    g_States.SetRenderState(eRS_CullMode, 1);
    Graphics::Flush();
    GLint front = 0;
    g_GL.GetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, GL_CCW) << "on the screen";
    // Setting the projection while drawing into a target re-applies the cull state at once.
    ScopedValue<int32_t> target(g_RenderTargets.renderTargetActive, -1);
    zvMatrix identity;
    zvMatrix::SetIdentity(identity);
    // No flush follows before GL is asked, since the new winding must be in place as soon as the
    // projection is set.
    Graphics::SetMatrix(eMatrix_Projection, identity.m);
    g_GL.GetIntegerv(GL_FRONT_FACE, &front);
    EXPECT_EQ(front, GL_CW);
    EXPECT_TRUE(g_GL.IsEnabled(GL_CULL_FACE));
}

// The derived matrices are rebuilt inside SetMatrix, in the order world times view, then times
// projection. The set number goes up by one, which lets a reader notice that the matrices have
// changed.
TEST_F(GLStatesTest, WorldViewAndProjectionAreDerivedAndTheSetNumberMovesOn) {
    int32_t before = g_Transforms.matrixSetID;
    zvMatrix translate;
    zvMatrix::SetIdentity(translate);
    translate.m[12] = 5;
    Graphics::SetMatrix(eMatrix_World, translate.m);
    EXPECT_EQ(g_Transforms.matrixSetID, before + 1);
    zvMatrix expected;
    zvMatrix::Multiply(expected, g_Transforms.current[eMatrix_World], g_Transforms.current[eMatrix_View]);
    // The comparison is bit for bit. That holds because the expected matrix comes from the same
    // Multiply with the operands in the same order; another order or grouping could differ in
    // rounding.
    EXPECT_EQ(memcmp(&expected, &g_Transforms.current[eMatrix_WorldView], sizeof(zvMatrix)), 0);
    zvMatrix::Multiply(expected, g_Transforms.current[eMatrix_WorldView],
                       g_Transforms.current[eMatrix_Projection]);
    EXPECT_EQ(memcmp(&expected, &g_Transforms.current[eMatrix_WorldViewProjection], sizeof(zvMatrix)), 0);
}

// The quad leaves six vertices, two triangles, waiting in the batch. A clear that flushed before
// looking at its flags would empty the batch and show up in the call count.
TEST_F(GLStatesTest, AClearWithNoFlagsMakesNoCallNotEvenAFlush) {
    Graphics::DrawQuad(nullptr, 0, 0, 1, 1, 0, 0, 1, 1, 0xFFFFFFFF);
    GL_StartCounting();
    Graphics::Clear(Rgba(255, 0, 0), 1.0f, 0, 0);
    EXPECT_EQ(GL_TotalCallCount(), 0);
    EXPECT_EQ(g_Batch.currentVertexCount, 6) << "the batch is still open";
    GL_StopCounting();
}

TEST_F(GLStatesTest, AWholeTargetViewportClearsPastASmallerScissor) {
    // Waiting state is sent first, so that no later flush of it replaces the scissor set directly
    // below.
    Graphics::Flush();
    g_GL.Scissor(0, 0, 10, 10);
    // The pixel at (600, 400) lies far outside the 10 by 10 scissor, so blue there shows that the
    // clear did not let the scissor limit it.
    Graphics::Clear(Rgba(0, 0, 255), 1.0f, 0, eClear_Colour);
    EXPECT_EQ(PixelAt(600, 400), Rgba(0, 0, 255));
    // A viewport that covers part of the window clears only that part.
    GR_D3D_Set_View_Port(0, 0, 100, 100);
    // The second clear uses another colour, so the two probes tell its reach: (50, 50) lies inside
    // the 100 by 100 viewport and turns red, (150, 150) keeps the blue.
    Graphics::Clear(Rgba(255, 0, 0), 1.0f, 0, eClear_Colour);
    EXPECT_EQ(PixelAt(50, 50), Rgba(255, 0, 0));
    EXPECT_EQ(PixelAt(150, 150), Rgba(0, 0, 255));
}

TEST_F(GLStatesTest, ManualClearDrawsAScreenCoveringStrip) {
    ScopedValue<bool> manual(g_CommandLineOptions.manualClear, true);
    DrawCallRecorder recorder;
    // Colour and depth-stencil are cleared together by one strip, so exactly one draw is expected
    // even with both flags set.
    Graphics::Clear(Rgba(0, 255, 0), 1.0f, 0, eClear_Colour | eClear_DepthStencil);
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].mode, static_cast<GLenum>(GL_TRIANGLE_STRIP));
    EXPECT_EQ(PixelAt(320, 240), Rgba(0, 255, 0));
    EXPECT_EQ(g_States.GetRenderState(eRS_AlphaBlendEnable), 1u) << "the states come back";
}

}  // namespace
