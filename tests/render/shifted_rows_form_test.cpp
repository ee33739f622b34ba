// The shifted-rows form of a game's shader pair: which pairs get one (those whose pixels cannot
// tell one quad over the rows from a quad a row) and what it is (the game's fragment text with the
// coordinate filled from the row table), built on the offscreen context; and a picture's shifted
// rows drawn on a surface under a game shader in its form, with every value the game gave its
// program, against the same rows drawn a quad each.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runner/render/shader_programs.h"
#include "runner/render/shifted_rows_form.h"
#include "runner/render/surface_table.h"
#include "runner/render/texture_pages.h"
#include "tests/support/render_fixture.h"

namespace shifted_rows_form {

// The plain pair's vertex half: the position through one matrix, with colour and coordinate handed
// on untouched. The refusal cases edit it by searching for exact pieces of this text, so a change
// of spelling or spacing here has to be matched there.
const char* const kVertex = R"(attribute vec3 in_Position;
attribute vec4 in_Colour;
attribute vec2 in_TextureCoord;
uniform mat4 kf_Matrices[5];
varying vec2 v_vTexcoord;
varying vec4 v_vColour;
void main() {
    gl_Position = kf_Matrices[4] * vec4(in_Position, 1.0);
    v_vColour = in_Colour;
    v_vTexcoord = in_TextureCoord;
}
)";

// The same steps written another way: a named position by components, comments, a point size.
const char* const kVertexSpelledOut = R"(#version 120
attribute vec3 in_Position;
attribute vec4 in_Colour;
attribute vec2 in_TextureCoord;
uniform mat4 kf_Matrices[5]; // the engine's five
varying vec2 v_vTexcoord;
varying vec4 v_vColour;
void main(void)
{
    /* where the vertex is */
    vec4 object_space = vec4(in_Position.x, in_Position.y, in_Position.z, 1.);
    gl_Position = kf_Matrices[4] * object_space;
    gl_PointSize = 1.0;
    v_vTexcoord = in_TextureCoord;
    v_vColour = in_Colour;
}
)";

// The coordinate is used once, to sample the base texture, while the palette is read at a point
// given by a uniform. That leaves the result for a pixel independent of which quad covered it. The
// cases below edit this text by exact match too.
const char* const kFragment = R"(varying vec2 v_vTexcoord;
varying vec4 v_vColour;
uniform sampler2D kf_BaseTexture;
uniform sampler2D palette_texture;
uniform vec4 palette_UVs;
void main() {
    vec4 source = texture2D(kf_BaseTexture, v_vTexcoord);
    vec4 key = texture2D(palette_texture, palette_UVs.xy);
    gl_FragColor = v_vColour * (distance(key.rgb, source.rgb) < 0.004 ? key : source);
}
)";

// `from` replaced by `to` in the text (once, where it stands).
std::string With(const std::string& text, const std::string& from, const std::string& to) {
    // Only the first match is replaced. When the text is not found, the input comes back unchanged
    // and the expectation fails, so a case cannot quietly test the unedited pair.
    std::string result(text);
    size_t at = result.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) result.replace(at, from.size(), to);
    return result;
}

class ShiftedRowsFormTest : public RenderTest {};

TEST_F(ShiftedRowsFormTest, APassThroughPairGetsAFormThatBuilds) {
    struct Case {
        const char* what;
        std::string vertex, fragment;
    };
    const Case cases[] = {
        {"the palette swap's pair", kVertex, kFragment},
        {"the steps spelled out", kVertexSpelledOut, kFragment},
        {"a function the coordinate is sampled in", kVertex,
         With(kFragment, "void main() {",
              "vec4 Base() { return texture2D(kf_BaseTexture, v_vTexcoord); }\nvoid main() {")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty string means that the pair has no form, so a non-empty answer is needed before
        // anything is compiled.
        std::string form = ShiftedRowsFragment(c.vertex.c_str(), c.fragment.c_str());
        ASSERT_FALSE(form.empty());
        // In the form the coordinate is no longer a varying but is filled in from the row table.
        // The game's own main stays in the text under the name shifted_rows_main.
        EXPECT_EQ(form.find("varying vec2"), std::string::npos) << form;
        EXPECT_NE(form.find("void shifted_rows_main()"), std::string::npos) << form;
        int32_t index = Shader_Add(c.vertex.c_str(), form.c_str(), nullptr, nullptr, 0, nullptr);
        ASSERT_NE(index, -1) << form;
        GLSLShader* program = Shader_Get(index);
        // OpenGL gives a location only to uniforms the linked program really uses. A location of 0
        // or more therefore shows that the row table is read and that the game's own uniform is
        // still in use.
        EXPECT_GE(g_GL.GetUniformLocation(program->program, "u_vSpans"), 0);
        EXPECT_GE(g_GL.GetUniformLocation(program->program, "u_vRows"), 0);
        EXPECT_GE(g_GL.GetUniformLocation(program->program, "palette_UVs"), 0);
    }
}

// Each pair here could draw other pixels in one quad than in a quad a row (or hides what it does
// behind names), so it gets no form and its rows are drawn one quad each.
TEST_F(ShiftedRowsFormTest, APairThatCouldTellTheQuadsApartGetsNone) {
    struct Case {
        const char* what;
        std::string vertex, fragment;
    };
    // Each case starts from the pair accepted above and edits it, so the refusal can be put down
    // to that edit. A derivative such as fwidth, for instance, compares neighbouring pixels, and
    // those may belong to different quads when every row has its own. With the matrix table cut to
    // 4, index 4 lies past its end.
    const Case cases[] = {
        {"the vertex moved", With(kVertex, "vec4(in_Position, 1.0)", "vec4(in_Position + vec3(1.0), 1.0)"),
         kFragment},
        {"another matrix", With(kVertex, "kf_Matrices[4]", "kf_Matrices[2]"), kFragment},
        {"the coordinate scaled", With(kVertex, "= in_TextureCoord;", "= in_TextureCoord * 0.5;"), kFragment},
        {"the colour by position", With(kVertex, "= in_Colour;", "= in_Colour * in_Position.x;"), kFragment},
        {"no coordinate passed", With(kVertex, "v_vTexcoord = in_TextureCoord;", ""), kFragment},
        {"a statement more",
         With(kVertex, "v_vColour = in_Colour;", "v_vColour = in_Colour; v_vColour.a = 1.0;"), kFragment},
        {"a macro in the vertex text", With(kVertex, "attribute vec3", "#define M 4\nattribute vec3"),
         kFragment},
        {"a matrix table too short", With(kVertex, "kf_Matrices[5]", "kf_Matrices[4]"), kFragment},
        {"another varying read", kVertex,
         With(kFragment, "varying vec4 v_vColour;", "varying vec4 v_vColour;\nvarying vec2 v_vPosition;")},
        {"the coordinate moved", kVertex,
         With(kFragment, "(kf_BaseTexture, v_vTexcoord)", "(kf_BaseTexture, v_vTexcoord + vec2(0.01))")},
        {"another texture at the coordinate", kVertex,
         With(kFragment, "(palette_texture, palette_UVs.xy)", "(palette_texture, v_vTexcoord)")},
        {"the coordinate as a colour", kVertex,
         With(kFragment, "gl_FragColor = ", "gl_FragColor = vec4(v_vTexcoord, 0.0, 0.0) + ")},
        {"a derivative", kVertex, With(kFragment, "< 0.004", "< fwidth(source.r)")},
        {"a macro in the fragment text", kVertex,
         With(kFragment, "uniform vec4", "#define v_vTexcoord palette_UVs.xy\nuniform vec4")},
        {"a name the form adds", kVertex, With(kFragment, "palette_UVs", "u_vRows")},
        {"two mains", kVertex,
         With(kFragment, "void main() {",
              "#ifdef NEVER\nvoid main() { gl_FragColor = vec4(0.0); }\n#else\nvoid main() {") +
             "#endif\n"},
        {"an open comment", kVertex, std::string(kFragment) + "/* to the end"},
        {"the coordinate after main", kVertex,
         With(With(kFragment, "varying vec2 v_vTexcoord;\n", "vec4 Base();\n"),
              "    vec4 source = texture2D(kf_BaseTexture, v_vTexcoord);", "    vec4 source = Base();") +
             "varying vec2 v_vTexcoord;\nvec4 Base() { return texture2D(kf_BaseTexture, v_vTexcoord); }\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A refusal is an empty string and not an error, which lets a caller fall back to a quad
        // for each row.
        EXPECT_EQ(ShiftedRowsFragment(c.vertex.c_str(), c.fragment.c_str()), "");
    }
    // A missing text in either place is answered like any other pair without a form.
    EXPECT_EQ(ShiftedRowsFragment(nullptr, kFragment), "");
    EXPECT_EQ(ShiftedRowsFragment(kVertex, nullptr), "");
}

// Every value the game's program takes shows in its pixels: a float, an integer vector, a truth,
// a matrix and an array, over the base texture's colour.
const char* const kShapesFragment = R"(varying vec2 v_vTexcoord;
varying vec4 v_vColour;
uniform sampler2D kf_BaseTexture;
uniform float u_f;
uniform ivec2 u_i;
uniform bool u_b;
uniform mat2 u_m;
uniform vec3 u_arr[3];
void main() {
    vec4 base = texture2D(kf_BaseTexture, v_vTexcoord);
    vec2 turned = u_m * base.rg;
    vec3 tint = u_arr[0] + u_arr[1] * float(u_i.x) + u_arr[2] * float(u_i.y);
    gl_FragColor = v_vColour * vec4(turned, base.b * u_f, 1.0) + vec4(tint, 0.0) * (u_b ? 1.0 : 0.25);
}
)";

TEST_F(ShiftedRowsFormTest, RowsUnderAGameShaderDrawTheRowByRowPixelsWithItsValues) {
    constexpr int32_t kSide = 16, kSurfaceWidth = 48, kSurfaceHeight = 32;
    std::vector<uint32_t> pixels;
    // Red grows by 16 with x and green by 16 with y, up to 240, so no two texels are alike and a
    // row or column sampled in the wrong place changes the picture.
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x)
            pixels.push_back(Rgba(static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16),
                                  static_cast<uint8_t>((x + y) * 8)));
    int32_t page = MakePage(pixels, kSide, kSide);
    ZVTPageEntry entry{0, 0, kSide, kSide, 0, 0, kSide, kSide, kSide, kSide, static_cast<int16_t>(page)};
    int32_t surface = GR_Surface_Create(kSurfaceWidth, kSurfaceHeight, -1);
    ASSERT_GE(surface, 0);
    const char* const attributes[] = {"in_Position", "in_Colour", "in_TextureCoord"};
    int32_t index = Shader_Add(kVertex, kShapesFragment, nullptr, nullptr, 3, attributes);
    ASSERT_NE(index, -1);
    GLSLShader* game = Shader_Get(index);
    ASSERT_TRUE(ZVVQL_surface_set_target(surface));
    Shader_SetM(index);
    // OpenGL sets uniforms on the program in use, so the choice is flushed through before the
    // setters below run.
    Graphics::Flush();
    auto at = [&](const char* name) { return g_GL.GetUniformLocation(game->program, name); };
    // With these values the tint is u_arr[0] + 1 * u_arr[1] + 2 * u_arr[2] = (0.1, 0.05, 0.2). The
    // matrix is not symmetric, so swapping its rows and columns would show, and a lost u_b would
    // cut the tint to a quarter.
    const float f = 0.5f, m[4] = {0.5f, 0.25f, 0.125f, 0.75f}, arr[9] = {0.1f, 0, 0, 0, 0.05f, 0, 0, 0, 0.1f};
    const int32_t i[2] = {1, 2}, b = 1;
    Shader_Set_Uniform_F(at("u_f"), 1, 1, &f);
    Shader_Set_Uniform_I(at("u_i"), 2, 1, i);
    Shader_Set_Uniform_I(at("u_b"), 1, 1, &b);
    Shader_Set_Uniform_Matrix(at("u_m"), 2, 1, m);
    Shader_Set_Uniform_F(at("u_arr"), 3, 3, arr);

    std::vector<float> lefts;
    // Left edges swing between about 3.3 and 15.3, mostly at fractions of a pixel, where rounding
    // differences would show. The furthest right edge is about 31.3, so every row stays inside the
    // 48 pixel surface.
    for (int32_t r = 0; r < kSide; ++r) lefts.push_back(static_cast<float>(9.3 + 6.0 * std::sin(r * 0.7)));
    // Draws the same picture either way and returns the whole surface, one 32-bit value per pixel.
    // Both ways put row r at height 5 + r with the same left edge, so only the manner of drawing
    // differs.
    auto picture = [&](bool together) {
        Graphics::Clear(Rgba(0, 0, 0), 1.0f, 0, 7);
        if (together) {
            GR_Texture_Draw_Rows(&entry, kSide, lefts.data(), kSide, 5.0, 0xFFFFFF, 1.0f);
        } else {
            for (int32_t r = 0; r < kSide; ++r)
                GR_Texture_Draw_Part(&entry, 0, static_cast<float>(r), kSide, 1,
                                     lefts[static_cast<size_t>(r)], static_cast<float>(5 + r), 1, 1, 0,
                                     0xFFFFFF, 1.0f);
        }
        // Rows still waiting in the batch are not on the surface yet, so they are drawn before the
        // pixels are read.
        Graphics::Flush();
        std::vector<uint32_t> read(kSurfaceWidth * kSurfaceHeight);
        g_GL.ReadPixels(0, 0, kSurfaceWidth, kSurfaceHeight, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
        return read;
    };
    GL_StartCounting();
    std::vector<uint32_t> rows = picture(false);
    // Taken before counting starts again for the second picture, as the two totals are compared
    // below.
    int64_t rowByRowPrograms = GL_CallCount(kGL_UseProgram);
    GL_StartCounting();
    std::vector<uint32_t> together = picture(true);
    // Equal pixels alone would not show that the form was used, since falling back to a quad a row
    // gives the same picture. Switching to the form's program and back needs more program changes,
    // and that is what is measured.
    EXPECT_GT(GL_CallCount(kGL_UseProgram), rowByRowPrograms) << "drawn in the form";
    EXPECT_EQ(g_Programs.currentNativeShaderID, static_cast<int32_t>(game->program))
        << "the game's program bound again for its values";
    // Guards against two empty pictures matching. The pixel at x = 12, y = 10 belongs to row 5,
    // whose left edge is 9.3 + 6 * sin(3.5), about 7.2, so the row covers it.
    EXPECT_NE(rows[static_cast<size_t>(10 * kSurfaceWidth + 12)], Rgba(0, 0, 0)) << "the picture drawn";
    size_t differing = 0;
    for (size_t p = 0; p < rows.size(); ++p) differing += rows[p] != together[p] ? 1 : 0;
    // No tolerance is allowed: a single pixel off by one step in one channel fails the test.
    EXPECT_EQ(differing, 0u);
    GL_StopCounting();
    // The surface stops being the target, and the game's shader is switched off, before the
    // surface is freed.
    ASSERT_TRUE(ZVVQL_surface_reset_target());
    Shader_SetM(-1);
    Graphics::Flush();
    GR_Surface_Free(surface, true);
}

}  // namespace shifted_rows_form
