/*
 * Holds the GLSL text of the built-in programs, assembles their variations, and picks and feeds
 * the program for a draw. InitVertexBuilderResources registers the variations, which are built
 * when first needed. Around a draw, StartShaderBlock chooses a program from the user shader, the
 * vertex format and the pipeline state, sends its uniforms and enables its attributes;
 * EndShaderBlock must follow to undo the attributes and any temporary program switch. A pending
 * shifted-row draw in g_ShiftedRows diverts the choice to a row program, or to a form derived from
 * the game's own shader.
 */
#include "runner/render/builtin_shaders.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "runner/core/ref_string.h"
#include "runner/platform/gl_dispatch.h"
#include "runner/render/pipeline_state.h"
#include "runner/render/shader_programs.h"
#include "runner/render/shifted_rows_form.h"
#include "runner/render/vertex_format.h"
#include "runner/render/vertex_records.h"

BuiltinShaderTables g_BuiltinShaders;
ShiftedRows g_ShiftedRows;

// GLSL wants the version line ahead of the rest of the source, so the preamble comes before the
// generated defines. The precision words are defined as nothing.
const char* const VS_Preamble_GL = "#version 120\n#define LOWPREC \n";
const char* const PS_Preamble_GL = "#version 120\n#define HIGHPREC \n#define LOWPREC \n";

// The matrix indices must agree with the order of g_Transforms.current, which SetTransformUniforms
// uploads as one array. The light count falls back to 8 only when no generated define precedes
// this text. Point lights do not fade with distance: they count fully inside their range and not
// at all outside. Lighting is capped at 1 and keeps the vertex alpha. The fog factor is left
// unclamped here; DoFog clamps it per pixel.
const char* const VS_Common = R"(#define MATRIX_VIEW 0
#define MATRIX_PROJECTION 1
#define MATRIX_WORLD 2
#define MATRIX_WORLD_VIEW 3
#define MATRIX_WORLD_VIEW_PROJECTION 4
#define MATRICES_MAX 5
#define MIRROR_WIN32_LIGHTING_EQUATION
#ifndef MAX_VS_LIGHTS
#define MAX_VS_LIGHTS 8
#endif

uniform mat4 kf_Matrices[MATRICES_MAX];
uniform bool kf_LightingEnabled;
uniform bool kf_VS_FogEnabled;
uniform float kf_FogStart;
uniform float kf_RcpFogRange;

struct LightEnv {
    vec4 ambientcol;
    vec4 m_dirLights_dir[MAX_VS_LIGHTS];
    vec4 m_dirLights_diffusecol[MAX_VS_LIGHTS];
    vec4 m_pointLights_posrange[MAX_VS_LIGHTS];
    vec4 m_pointLights_diffusecol[MAX_VS_LIGHTS];
};
uniform LightEnv u_LightEnv;

float CalcFogFactor(vec4 pos) {
#ifdef USE_FOG
    vec4 viewpos = kf_Matrices[MATRIX_WORLD_VIEW] * pos;
    return (viewpos.z - kf_FogStart) * kf_RcpFogRange;
#else
    return 0.0;
#endif
}

vec4 DoDirLight(vec3 ws_normal, vec4 dir, vec4 diffusecol) {
    return max(0.0, dot(ws_normal, dir.xyz)) * diffusecol;
}

vec4 DoPointLight(vec3 ws_pos, vec3 ws_normal, vec4 posrange, vec4 diffusecol) {
    vec3 diffvec = ws_pos - posrange.xyz;
    float veclen = length(diffvec);
    float inrange = veclen < posrange.w ? 1.0 : 0.0;
    return max(0.0, dot(ws_normal, diffvec) / veclen) * inrange * diffusecol;
}

vec4 DoLighting(vec4 vertexcolour, vec4 objectspacepos, vec3 objectspacenormal) {
    vec3 wsnormal = -normalize((kf_Matrices[MATRIX_WORLD] * vec4(objectspacenormal, 0.0)).xyz);
    vec3 wspos = (kf_Matrices[MATRIX_WORLD] * objectspacepos).xyz;
    vec4 accumcol = vec4(0.0);
    for (int i = 0; i < MAX_VS_LIGHTS; i++) {
        accumcol += DoDirLight(wsnormal, u_LightEnv.m_dirLights_dir[i], u_LightEnv.m_dirLights_diffusecol[i]);
    }
    for (int i = 0; i < MAX_VS_LIGHTS; i++) {
        accumcol += DoPointLight(wspos, wsnormal, u_LightEnv.m_pointLights_posrange[i],
                                 u_LightEnv.m_pointLights_diffusecol[i]);
    }
    accumcol *= vertexcolour;
    accumcol += u_LightEnv.ambientcol;
    accumcol = min(vec4(1.0), accumcol);
    accumcol.a = vertexcolour.a;
    return accumcol;
}
)";

// Fog and alpha testing are compiled in or out by the defines; these functions do not read the two
// enable flags. An alpha equal to the reference value is discarded as well, not just a lower one.
// Fog changes the colour only and leaves alpha as it was.
const char* const PS_Common = R"(uniform sampler2D kf_BaseTexture;
uniform bool kf_PS_FogEnabled;
uniform vec4 kf_FogColour;
uniform bool kf_AlphaTestEnabled;
uniform float kf_AlphaRefValue;

void DoAlphaTest(vec4 SrcColour) {
#ifdef USE_ALPHATEST
    if (SrcColour.a <= kf_AlphaRefValue) discard;
#endif
}

void DoFog(inout vec4 SrcColour, float fogval) {
#ifdef USE_FOG
    SrcColour.rgb = mix(SrcColour.rgb, kf_FogColour.rgb, clamp(fogval, 0.0, 1.0));
#endif
}
)";

const char* const SV_VertexShader = R"(attribute vec3 in_Position;
attribute vec4 in_Colour;
attribute vec2 in_TextureCoord;
varying vec2 v_vTexcoord;
varying vec4 v_vColour;
varying float v_fFog;
void main() {
    vec4 pos = vec4(in_Position, 1.0);
    gl_Position = kf_Matrices[MATRIX_WORLD_VIEW_PROJECTION] * pos;
    gl_PointSize = 1.0;
    v_vColour = in_Colour;
    v_vTexcoord = in_TextureCoord;
    v_fFog = CalcFogFactor(pos);
}
)";

// The alpha test runs on the textured, tinted colour before fog is mixed in. This same text also
// serves as the pixel stage of both programs for formats with normals.
const char* const SV_PixelShader = R"(varying vec2 v_vTexcoord;
varying vec4 v_vColour;
varying float v_fFog;
void main() {
    vec4 col = v_vColour * texture2D(kf_BaseTexture, v_vTexcoord);
    DoAlphaTest(col);
    DoFog(col, v_fFog);
    gl_FragColor = col;
}
)";

// For formats that carry a normal while lighting is off. The normal is not declared here, so it
// takes no part in the result.
const char* const SVN_VertexShader = R"(attribute vec3 in_Position;
attribute vec4 in_Colour;
attribute vec2 in_TextureCoord;
varying vec2 v_vTexcoord;
varying vec4 v_vColour;
varying float v_fFog;
void main() {
    vec4 pos = vec4(in_Position, 1.0);
    gl_Position = kf_Matrices[MATRIX_WORLD_VIEW_PROJECTION] * pos;
    gl_PointSize = 1.0;
    v_vColour = in_Colour;
    v_vTexcoord = in_TextureCoord;
    v_fFog = CalcFogFactor(pos);
}
)";

const char* const SVN_PixelShader = SV_PixelShader;

// Lighting is worked out per vertex and passed on as the vertex colour, so the shared pixel shader
// needs no lighting code.
const char* const SVN_Lit_VertexShader = R"(attribute vec3 in_Position;
attribute vec3 in_Normal;
attribute vec4 in_Colour;
attribute vec2 in_TextureCoord;
varying vec2 v_vTexcoord;
varying vec4 v_vColour;
varying float v_fFog;
void main() {
    vec4 pos = vec4(in_Position, 1.0);
    gl_Position = kf_Matrices[MATRIX_WORLD_VIEW_PROJECTION] * pos;
    gl_PointSize = 1.0;
    v_vColour = DoLighting(in_Colour, pos, in_Normal);
    v_vTexcoord = in_TextureCoord;
    v_fFog = CalcFogFactor(pos);
}
)";

const char* const SVN_Lit_PixelShader = SV_PixelShader;

// For vertices without texture coordinates. It is also the vertex stage of the shifted-row
// program, which is why its varyings must match that pixel shader too.
const char* const SVS_VertexShader = R"(attribute vec3 in_Position;
attribute vec4 in_Colour;
varying vec4 v_vColour;
varying float v_fFog;
void main() {
    vec4 pos = vec4(in_Position, 1.0);
    gl_Position = kf_Matrices[MATRIX_WORLD_VIEW_PROJECTION] * pos;
    gl_PointSize = 1.0;
    v_vColour = in_Colour;
    v_fFog = CalcFogFactor(pos);
}
)";

const char* const SVS_PixelShader = R"(varying vec4 v_vColour;
varying float v_fFog;
void main() {
    vec4 col = v_vColour;
    DoAlphaTest(col);
    DoFog(col, v_fFog);
    gl_FragColor = col;
}
)";

// Its vertex shader is the untextured one: the coordinates come from the spans, not the vertices.
const char* const SVR_PixelShader = R"(varying vec4 v_vColour;
varying float v_fFog;
void main() {
    vec4 col = v_vColour * texture2D(kf_BaseTexture, ShiftedRowsCoordinate());
    DoAlphaTest(col);
    DoFog(col, v_fFog);
    gl_FragColor = col;
}
)";

namespace {

// Each bit is 1 shifted by the element's usage number, the same rule VertexFormatAttributeMask
// applies to custom formats, so masks from both kinds of format can be compared directly.
constexpr uint32_t kPositionBit = 1u << eVU_Position;
constexpr uint32_t kColourBit = 1u << eVU_Colour;
constexpr uint32_t kNormalBit = 1u << eVU_Normal;
constexpr uint32_t kTexCoordBit = 1u << eVU_TexCoord;
constexpr uint32_t kAllFourBits = kPositionBit | kColourBit | kNormalBit | kTexCoordBit;

// Light class and slot count by the number of lights in use (0..8).
constexpr int32_t kLightClass[9] = {0, 0, 1, 2, 2, 3, 3, 3, 3};
// Must stay equal to 1 << kLightClass at each index, because the class selects the variation and
// the slots say how many array elements are sent to it. Three lights give class 2 and 4 slots,
// with the fourth filled by a black light.
constexpr int32_t kLightSlots[9] = {1, 1, 2, 4, 4, 8, 8, 8, 8};

constexpr int32_t kMaxEnabledAttributes = 16;

// Remembers which attribute arrays the current block switched on, so that EndShaderBlock switches
// off exactly those.
struct EnabledAttributes {
    int32_t locations[kMaxEnabledAttributes];
    int32_t count = 0;
};
EnabledAttributes g_Enabled;

void EnableAttribute(int32_t location) {
    // A negative location means the program has no such attribute. When the list is full the array
    // is not enabled at all, since it could not be recorded for disabling.
    if (location < 0 || g_Enabled.count >= kMaxEnabledAttributes) return;
    g_GL.EnableVertexAttribArray(static_cast<GLuint>(location));
    g_Enabled.locations[g_Enabled.count++] = location;
}

void BuildTable(int32_t* handles, int32_t entries, const char* vertexBody, const char* pixelBody, bool lit) {
    // The first handle doubles as the marker for a filled table: anything but -1 there makes a
    // repeated call do nothing.
    if (handles[0] != -1) return;
    for (int32_t i = 0; i < entries; ++i) {
        char* vertex = GenerateShaderVariation(i, VS_Preamble_GL, VS_Common, vertexBody, lit);
        char* pixel = GenerateShaderVariation(i, PS_Preamble_GL, PS_Common, pixelBody, lit);
        // Built at the first draw that needs the variation: most runs draw with few of them.
        handles[i] = Shader_AddDeferred(vertex, pixel);
        ZVFree(vertex);
        ZVFree(pixel);
    }
}

// The attributes of a custom format the program's own attribute list asks for.
void EnableListedAttributes(const GLSLShader* shader, const VertexFormat* format) {
    // If all the listed usages are 0 they cannot tell attributes apart, so list entries and format
    // elements are paired by position, up to the shorter of the two.
    bool usages = false;
    for (int32_t i = 0; i < shader->listedCount; ++i) usages = usages || shader->listedUsages[i] != 0;
    if (!usages) {
        int32_t count = shader->listedCount < format->numElements ? shader->listedCount : format->numElements;
        for (int32_t i = 0; i < count; ++i) EnableAttribute(shader->listedLocations[i]);
        return;
    }
    // Otherwise usage and usage index must both match, which separates, for example, a second set
    // of texture coordinates from the first. The first matching element settles an entry; an entry
    // without a match stays disabled.
    for (int32_t i = 0; i < shader->listedCount; ++i) {
        for (int32_t e = 0; e < format->numElements; ++e) {
            if (format->elements[e].usage != static_cast<int32_t>(shader->listedUsages[i])) continue;
            if (format->native == nullptr || format->native[e].usageIndex != shader->listedUsageIndices[i])
                continue;
            EnableAttribute(shader->listedLocations[i]);
            break;
        }
    }
}

}  // namespace

// Formats without the custom bit are told apart by number: 16 and 24 have their own masks and the
// rest are taken to have all four attributes. An unknown custom format gives 0. Elements with a
// usage outside position to texture coordinate add nothing, and repeated usages share one bit.
uint32_t VertexFormatAttributeMask(int32_t format) {
    if ((format & kCustomVertexFormatBit) == 0) {
        if (format == 16) return kPositionBit | kColourBit;
        if (format == 24) return kPositionBit | kColourBit | kTexCoordBit;
        return kAllFourBits;
    }
    const VertexFormat* custom = GetVertexFormat(format);
    if (custom == nullptr) return 0;
    uint32_t mask = 0;
    for (int32_t e = 0; e < custom->numElements; ++e) {
        int32_t usage = custom->elements[e].usage;
        if (usage >= eVU_Position && usage <= eVU_TexCoord) mask |= 1u << usage;
    }
    return mask;
}

// Bit 0 of flags turns on fog, bit 1 the alpha test, and bits 2 and 3 hold the light class, used
// only when lit. A lit 13 (binary 1101) means fog, no alpha test and 1 << 3 = 8 lights. The result
// comes from ZVAlloc and is the caller's to release with ZVFree.
char* GenerateShaderVariation(int32_t flags, const char* preamble, const char* common, const char* body,
                              bool lit) {
    char lights[32] = "";
    if (lit) snprintf(lights, sizeof(lights), "%s%d\n", "#define MAX_VS_LIGHTS ", 1 << ((flags >> 2) & 3));
    const char* fog = (flags & 1) != 0 ? "#define USE_FOG\n" : "";
    const char* alphaTest = (flags & 2) != 0 ? "#define USE_ALPHATEST\n" : "";
    size_t length = strlen(preamble) + strlen(fog) + strlen(alphaTest) + strlen(lights) + strlen(common) +
                    strlen(body) + 1;
    auto* text = static_cast<char*>(ZVAlloc(length));
    // The defines must come before the common text, whose conditional blocks and default light
    // count are decided by them.
    snprintf(text, length, "%s%s%s%s%s%s", preamble, fog, alphaTest, lights, common, body);
    return text;
}

void InitShaderVariations(int32_t* handles, const char* vertexBody, const char* pixelBody, bool lit) {
    // Fog and alpha test give 4 combinations; lit programs multiply these by 4 light classes to
    // make 16.
    BuildTable(handles, lit ? 16 : 4, vertexBody, pixelBody, lit);
}

void InitVertexBuilderResources() {
    InitShaderVariations(g_BuiltinShaders.sv, SV_VertexShader, SV_PixelShader, false);
    InitShaderVariations(g_BuiltinShaders.svn, SVN_VertexShader, SVN_PixelShader, false);
    InitShaderVariations(g_BuiltinShaders.svnLit, SVN_Lit_VertexShader, SVN_Lit_PixelShader, true);
    InitShaderVariations(g_BuiltinShaders.svs, SVS_VertexShader, SVS_PixelShader, false);
    // The row coordinate text goes first because GLSL needs a function declared before the pixel
    // shader calls it. Being static, the joined string is made once and reused by later calls.
    static const std::string rows = std::string(SVR_RowCoordinate) + SVR_PixelShader;
    InitShaderVariations(g_BuiltinShaders.svr, SVS_VertexShader, rows.c_str(), false);
}

namespace {
// Uses the same bit layout as GenerateShaderVariation, so the result indexes the handle tables
// directly: fog with alpha test is 3.
int32_t FogAndAlphaTestVariation() {
    return (g_Pipeline.fogState ? 1 : 0) | (g_Pipeline.alphaTestEnable ? 2 : 0);
}

// The pending row draw's values, on its program (bound).
void SetShiftedRowsUniforms(const GLSLShader* shader) {
    // Uniform calls write to the bound program, so binding must come before this. The spans go up
    // as one four-float vector per row; the second uniform packs first row, row count, u and u per
    // pixel in that order.
    const ShiftedRows& rows = g_ShiftedRows;
    auto program = static_cast<GLuint>(shader->program);
    const float area[4] = {rows.firstRow, static_cast<float>(rows.count), rows.u, rows.uPerPixel};
    g_GL.Uniform4fv(g_GL.GetUniformLocation(program, "u_vSpans"), rows.count, rows.spans[0]);
    g_GL.Uniform4fv(g_GL.GetUniformLocation(program, "u_vRows"), 1, area);
}
}  // namespace

GLSLShader* ShiftedRowsProgram() {
    // Follows the current fog and alpha test state, so the program can differ from one draw to the
    // next.
    return Shader_GetBuilt(g_BuiltinShaders.svr[FogAndAlphaTestVariation()]);
}

namespace {
// How a uniform type's value is read and set: as floats, integers or a matrix, of how many
// components (columns of the matrix); 0 components for a type not copied.
struct CopiedShape {
    bool integers = false, matrix = false;
    int32_t components = 0;
};
CopiedShape ShapeOf(GLenum type) {
    switch (type) {
        case GL_FLOAT:
            return {false, false, 1};
        case GL_FLOAT_VEC2:
            return {false, false, 2};
        case GL_FLOAT_VEC3:
            return {false, false, 3};
        case GL_FLOAT_VEC4:
            return {false, false, 4};
        case GL_FLOAT_MAT2:
            return {false, true, 2};
        case GL_FLOAT_MAT3:
            return {false, true, 3};
        case GL_FLOAT_MAT4:
            return {false, true, 4};
        // Booleans and samplers travel as integers; the value of a sampler is the number of its
        // texture unit.
        case GL_INT:
        case GL_BOOL:
        case GL_SAMPLER_1D:
        case GL_SAMPLER_2D:
        case GL_SAMPLER_3D:
        case GL_SAMPLER_CUBE:
        case GL_SAMPLER_1D_SHADOW:
        case GL_SAMPLER_2D_SHADOW:
            return {true, false, 1};
        case GL_INT_VEC2:
        case GL_BOOL_VEC2:
            return {true, false, 2};
        case GL_INT_VEC3:
        case GL_BOOL_VEC3:
            return {true, false, 3};
        case GL_INT_VEC4:
        case GL_BOOL_VEC4:
            return {true, false, 4};
        default:
            // Zero components make LookUpCopies give up on the whole form.
            return {};
    }
}

// Every element of the game program's active uniforms (samplers among them) that the form uses,
// with its location in each; false when one is of a type not copied.
bool LookUpCopies(GLSLShader* game, const GLSLShader* form) {
    // Starts from an empty list, since locations found for an earlier pair of programs mean
    // nothing for a new one.
    game->copied.clear();
    GLint active = 0;
    g_GL.GetProgramiv(game->program, GL_ACTIVE_UNIFORMS, &active);
    char name[128];
    for (GLint i = 0; i < active; ++i) {
        GLint size = 0;
        GLenum type = 0;
        name[0] = 0;
        g_GL.GetActiveUniform(game->program, static_cast<GLuint>(i), sizeof(name), nullptr, &size, &type,
                              name);
        // Tested before the form is consulted, so a type that cannot be copied rules out the form
        // even if the form would not use that uniform.
        if (ShapeOf(type).components == 0) return false;
        std::string base(name);
        // GL reports an array once, under its first element's name. An array reported as u_a[0]
        // with size 3 is looked up as u_a[0], u_a[1] and u_a[2], because each element needs its
        // own location.
        if (base.ends_with("[0]")) base.resize(base.size() - 3);
        for (GLint e = 0; e < size; ++e) {
            std::string element = size > 1 ? base + "[" + std::to_string(e) + "]" : base;
            GLint from = g_GL.GetUniformLocation(game->program, element.c_str());
            GLint to = g_GL.GetUniformLocation(form->program, element.c_str());
            // A location of -1 on either side means there is nothing to copy: GL gives it for
            // built-in gl_ uniforms and for names the form does not use.
            if (from >= 0 && to >= 0) game->copied.push_back({from, to, type});
        }
    }
    // Records which two programs the locations belong to; ShiftedRowsFormOf looks them up again
    // when either one has changed.
    game->copiedBetween[0] = game->program;
    game->copiedBetween[1] = form->program;
    return true;
}

// The game program's values into its form (bound). Set straight on the form, in the batch's own
// draw: the setters that draw the open batch first would draw this one again.
void CopyUniforms(const GLSLShader* game) {
    // Sixteen floats hold the largest copied type, a 4 x 4 matrix.
    float floats[16];
    GLint integers[4];
    for (const CopiedUniform& copy : game->copied) {
        CopiedShape shape = ShapeOf(copy.type);
        if (shape.integers) {
            // Reading names the game's program explicitly, while setting goes to the bound one.
            // That is what lets values pass between them without switching programs.
            g_GL.GetUniformiv(game->program, copy.from, integers);
            if (shape.components == 1) g_GL.Uniform1iv(copy.to, 1, integers);
            if (shape.components == 2) g_GL.Uniform2iv(copy.to, 1, integers);
            if (shape.components == 3) g_GL.Uniform3iv(copy.to, 1, integers);
            if (shape.components == 4) g_GL.Uniform4iv(copy.to, 1, integers);
            continue;
        }
        g_GL.GetUniformfv(game->program, copy.from, floats);
        if (shape.matrix) {
            // Matrices are read back in column order, so they are set without transposing.
            if (shape.components == 2) g_GL.UniformMatrix2fv(copy.to, 1, GL_FALSE, floats);
            if (shape.components == 3) g_GL.UniformMatrix3fv(copy.to, 1, GL_FALSE, floats);
            if (shape.components == 4) g_GL.UniformMatrix4fv(copy.to, 1, GL_FALSE, floats);
            continue;
        }
        if (shape.components == 1) g_GL.Uniform1fv(copy.to, 1, floats);
        if (shape.components == 2) g_GL.Uniform2fv(copy.to, 1, floats);
        if (shape.components == 3) g_GL.Uniform3fv(copy.to, 1, floats);
        if (shape.components == 4) g_GL.Uniform4fv(copy.to, 1, floats);
    }
}

}  // namespace

// rowsForm is -2 until a form has been tried, -1 when there can be none, and otherwise the handle
// of the form. The -1 is kept, so a shader that cannot be converted costs no further work on later
// draws.
GLSLShader* ShiftedRowsFormOf(GLSLShader* game) {
    if (game == nullptr || game->rowsForm == -1) return nullptr;
    if (game->rowsForm == -2) {
        std::string fragment = ShiftedRowsFragment(game->vertexText, game->fragmentText);
        // An empty text from ShiftedRowsFragment means the shader cannot be turned into a row
        // form. The vertex shader is used unchanged.
        game->rowsForm = fragment.empty() ? -1 : Shader_AddDeferred(game->vertexText, fragment.c_str());
        if (game->rowsForm == -1) return nullptr;
    }
    // A build leaves no program bound: the one bound before is bound again.
    int32_t bound = g_Programs.currentNativeShaderID;
    GLSLShader* form = Shader_GetBuilt(game->rowsForm);
    if (bound > 0) BindShader(bound);
    if (form == nullptr) return nullptr;
    // The lookup runs only when one of the two program numbers differs from the recorded pair, so
    // repeated draws skip it.
    if ((game->copiedBetween[0] != game->program || game->copiedBetween[1] != form->program) &&
        !LookUpCopies(game, form)) {
        game->rowsForm = -1;
        return nullptr;
    }
    return form;
}

// Tells whether a row draw would come out right with the current shader. Without a user shader the
// built-in row program only has to build. With one, no shader change may be pending, a form must
// exist and the matrix must agree.
bool ShiftedRowsDrawable() {
    if (g_UserShader.active == -1 && g_UserShader.next == -1) return ShiftedRowsProgram() != nullptr;
    if (g_UserShader.dirty || g_UserShader.next != g_UserShader.active) return false;
    GLSLShader* game = Shader_Get(g_UserShader.active);
    // This also turns away a null game shader, so the uses of game below are valid.
    if (ShiftedRowsFormOf(game) == nullptr) return false;
    // The rows are placed by the pipeline's matrix: the game's program must place by the same.
    GLint at = g_GL.GetUniformLocation(game->program, "kf_Matrices[4]");
    // Element 4 is the combined world-view-projection matrix; a program that does not use it
    // places its vertices in some other way.
    if (at < 0) return false;
    float placed[16] = {};
    g_GL.GetUniformfv(game->program, at, placed);
    // Compared bit by bit, so even 0 against -0 counts as different. The result is then a refusal,
    // never a wrongly placed draw.
    return memcmp(placed, g_Transforms.current[eMatrix_WorldViewProjection].m, sizeof(placed)) == 0;
}

void DeleteVertexBuilderResources() {
    // Resets the handle tables and nothing more; no GL program is deleted here.
    g_BuiltinShaders = BuiltinShaderTables();
}

void FreeVertexBuilderResources() {}

// The shader must already be bound. All the matrices are sent in one call, which needs them to lie
// one after another in memory.
void SetTransformUniforms(GLSLShader* shader) {
    if (shader == nullptr) return;
    if (shader->uniforms[eSU_Matrices] >= 0)
        g_GL.UniformMatrix4fv(shader->uniforms[eSU_Matrices], eMatrix_MAX, GL_FALSE,
                              g_Transforms.current[0].m);
    // Noted even when the program has no matrix uniform, so StartShaderBlock does not come back
    // here until the matrices change.
    shader->matrixSetSeen = g_Transforms.matrixSetID;
}

// Needs a bound shader that is not null. Uniforms the program lacks have negative locations and
// are skipped, as in the other setters.
void SetFogUniforms(GLSLShader* shader) {
    const int32_t* u = shader->uniforms;
    if (u[eSU_VSFogEnabled] >= 0) g_GL.Uniform1i(u[eSU_VSFogEnabled], g_Pipeline.fogState ? 1 : 0);
    if (u[eSU_PSFogEnabled] >= 0) g_GL.Uniform1i(u[eSU_PSFogEnabled], g_Pipeline.fogState ? 1 : 0);
    if (u[eSU_FogStart] >= 0) g_GL.Uniform1f(u[eSU_FogStart], g_Pipeline.fogStart);
    float range = g_Pipeline.fogEnd - g_Pipeline.fogStart;
    // Fog from 100 to 300 gives 1 / 200 = 0.005, so a depth of 200 is half fogged. An empty or
    // reversed range uses 1 instead of dividing by zero or a negative number.
    if (u[eSU_RcpFogRange] >= 0) g_GL.Uniform1f(u[eSU_RcpFogRange], range > 0.0f ? 1.0f / range : 1.0f);
    if (u[eSU_FogColour] >= 0) g_GL.Uniform4fv(u[eSU_FogColour], 1, g_Pipeline.fogColour);
}

void SetAlphaTestUniforms(GLSLShader* shader) {
    const int32_t* u = shader->uniforms;
    if (u[eSU_AlphaTestEnabled] >= 0)
        g_GL.Uniform1i(u[eSU_AlphaTestEnabled], g_Pipeline.alphaTestEnable ? 1 : 0);
    if (u[eSU_AlphaRefValue] >= 0)
        g_GL.Uniform1f(u[eSU_AlphaRefValue], static_cast<float>(g_Pipeline.alphaRef) / 255.0f);
}

// Sorts the enabled lights into packed directional and point arrays, then uploads count entries of
// each. Lights are taken in index order, and those of a kind that no longer fit in count are
// dropped. The shader must be bound.
void SetLightingUniforms(GLSLShader* shader, int32_t count) {
    if (count > kMaxLights) count = kMaxLights;
    float dirDir[kMaxLights][4], dirColour[kMaxLights][4], pointPos[kMaxLights][4],
        pointColour[kMaxLights][4];
    int32_t directional = 0, point = 0;
    for (int32_t i = 0; i < kMaxLights; ++i) {
        if ((g_Lights.flags >> i & 1) == 0) continue;
        if (g_Lights.types[i] == 0 && directional < count) {
            // For type 0 the shader reads these three numbers as a direction, for type 1 as a
            // position whose fourth component is the range.
            memcpy(dirDir[directional], g_Lights.position[i], 3 * sizeof(float));
            dirDir[directional][3] = g_Lights.range[i];
            memcpy(dirColour[directional], g_Lights.colour[i], 4 * sizeof(float));
            ++directional;
        } else if (g_Lights.types[i] == 1 && point < count) {
            memcpy(pointPos[point], g_Lights.position[i], 3 * sizeof(float));
            pointPos[point][3] = g_Lights.range[i];
            memcpy(pointColour[point], g_Lights.colour[i], 4 * sizeof(float));
            ++point;
        }
    }
    // The shader loops over all its slots whatever the number of lights, so leftover slots get a
    // black colour to add nothing.
    const float unused[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    const float black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (; directional < count; ++directional) {
        memcpy(dirDir[directional], unused, sizeof(unused));
        memcpy(dirColour[directional], black, sizeof(black));
    }
    for (; point < count; ++point) {
        memcpy(pointPos[point], unused, sizeof(unused));
        memcpy(pointColour[point], black, sizeof(black));
    }
    const int32_t* u = shader->uniforms;
    if (u[eSU_LightAmbient] >= 0) g_GL.Uniform4fv(u[eSU_LightAmbient], 1, g_Lights.ambient);
    if (u[eSU_DirLightsDir] >= 0) g_GL.Uniform4fv(u[eSU_DirLightsDir], count, dirDir[0]);
    if (u[eSU_DirLightsColour] >= 0) g_GL.Uniform4fv(u[eSU_DirLightsColour], count, dirColour[0]);
    if (u[eSU_PointLightsPosRange] >= 0) g_GL.Uniform4fv(u[eSU_PointLightsPosRange], count, pointPos[0]);
    if (u[eSU_PointLightsColour] >= 0) g_GL.Uniform4fv(u[eSU_PointLightsColour], count, pointColour[0]);
}

// Returns the bound program with its attributes enabled, or null when none could be had, in which
// case nothing was enabled. A user shader that can no longer be found falls through to the
// built-in choice.
GLSLShader* StartShaderBlock(int32_t format) {
    g_Enabled.count = 0;
    uint32_t mask = VertexFormatAttributeMask(format);
    GLSLShader* shader = nullptr;
    bool lit = false;
    int32_t lightSlots = 0;
    if (g_UserShader.active != -1 && (shader = Shader_Get(g_UserShader.active)) != nullptr) {
        // Already bound; its matrices follow every matrix change. Shifted rows draw in its form,
        // with its values.
        GLSLShader* form = nullptr;
        // Rows apply only to vertices with exactly position, colour and texture coordinates; other
        // formats draw as usual even while rows are pending.
        if (g_ShiftedRows.count > 0 && mask == (kPositionBit | kColourBit | kTexCoordBit) &&
            (form = ShiftedRowsFormOf(shader)) != nullptr) {
            // The form must be bound before its uniforms are set. Recording the game's shader is
            // what makes EndShaderBlock bind it again.
            BindShader(static_cast<int32_t>(form->program));
            CopyUniforms(shader);
            SetShiftedRowsUniforms(form);
            g_ShiftedRows.formDrawnFor = shader;
            shader = form;
        }
    } else {
        int32_t v = FogAndAlphaTestVariation();
        // Stays -1 when the mask fits none of the branches below, such as a format with position
        // alone.
        int32_t handle = -1;
        bool rows = false;
        if (g_ShiftedRows.count > 0 && mask == (kPositionBit | kColourBit | kTexCoordBit)) {
            handle = g_BuiltinShaders.svr[v];
            rows = true;
        } else if (mask == kAllFourBits) {
            if (g_Pipeline.lightingEnable) {
                // Kept within 0 to 8, the range of the two light tables.
                int32_t used = g_Lights.maxUsed < 0 ? 0 : (g_Lights.maxUsed > 8 ? 8 : g_Lights.maxUsed);
                // With 3 lights and fog alone, the index is 1 | (2 << 2) = 9 and 4 light slots are
                // filled.
                handle = g_BuiltinShaders.svnLit[v | (kLightClass[used] << 2)];
                lightSlots = kLightSlots[used];
                lit = true;
            } else {
                handle = g_BuiltinShaders.svn[v];
            }
        } else if (mask == (kPositionBit | kColourBit | kTexCoordBit)) {
            handle = g_BuiltinShaders.sv[v];
        } else if (mask == (kPositionBit | kColourBit)) {
            handle = g_BuiltinShaders.svs[v];
        }
        shader = Shader_GetBuilt(handle);
        if (shader == nullptr) return nullptr;
        BindShader(static_cast<int32_t>(shader->program));
        // Each program keeps its own uniform values, so the matrices are sent only if they changed
        // since this program last received them.
        if (shader->matrixSetSeen != g_Transforms.matrixSetID) SetTransformUniforms(shader);
        if (rows) SetShiftedRowsUniforms(shader);
    }
    // Built-in variations without fog or alpha test do not read these values, so they are sent
    // only while the feature is on.
    if (g_Pipeline.fogState) SetFogUniforms(shader);
    if (g_Pipeline.alphaTestEnable) {
        if (shader->uniforms[eSU_AlphaTestEnabled] >= 0)
            g_GL.Uniform1i(shader->uniforms[eSU_AlphaTestEnabled], 1);
        if (shader->uniforms[eSU_AlphaRefValue] >= 0)
            g_GL.Uniform1f(shader->uniforms[eSU_AlphaRefValue],
                           static_cast<float>(g_Pipeline.alphaRef) / 255.0f);
    }
    if (lit) SetLightingUniforms(shader, lightSlots);

    const VertexFormat* custom = (format & kCustomVertexFormatBit) != 0 ? GetVertexFormat(format)
                                                                        : static_cast<VertexFormat*>(nullptr);
    // A program's own attribute list takes precedence, but only with a custom format; otherwise
    // the mask decides among the four standard attributes.
    if (custom != nullptr && shader->listedCount > 0) {
        EnableListedAttributes(shader, custom);
    } else {
        if ((mask & kPositionBit) != 0) EnableAttribute(shader->positionLocation);
        if ((mask & kNormalBit) != 0) EnableAttribute(shader->normalLocation);
        if ((mask & kColourBit) != 0) EnableAttribute(shader->colourLocation);
        if ((mask & kTexCoordBit) != 0) EnableAttribute(shader->texCoordLocation);
    }
    return shader;
}

// Must follow StartShaderBlock once the draw is done. An array left enabled would still be read by
// the next draw, whose format may not supply it.
void EndShaderBlock() {
    for (int32_t i = 0; i < g_Enabled.count; ++i)
        g_GL.DisableVertexAttribArray(static_cast<GLuint>(g_Enabled.locations[i]));
    g_Enabled.count = 0;
    // The game's values are set on its own program again.
    if (g_ShiftedRows.formDrawnFor != nullptr)
        BindShader(static_cast<int32_t>(g_ShiftedRows.formDrawnFor->program));
    // Cleared so that later blocks which did not use a form leave the bound program alone.
    g_ShiftedRows.formDrawnFor = nullptr;
}
