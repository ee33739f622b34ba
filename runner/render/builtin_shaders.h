// The built-in programs: a family generated from shared source texts that emulates the old
// fixed-function pipeline (vertex colour times texture, alpha test, linear vertex fog, up to eight
// per-vertex lights), one program per combination of the variation macros. For each batch the
// shader block picks the member (or the user shader), uploads the uniforms that changed and
// enables the attributes the vertex format provides.
#pragma once

#include <cstdint>

struct GLSLShader;

extern const char* const VS_Preamble_GL;
extern const char* const PS_Preamble_GL;
extern const char* const VS_Common;
extern const char* const PS_Common;
extern const char* const SV_VertexShader;
extern const char* const SV_PixelShader;
extern const char* const SVN_VertexShader;
extern const char* const SVN_PixelShader;
extern const char* const SVN_Lit_VertexShader;
extern const char* const SVN_Lit_PixelShader;
extern const char* const SVS_VertexShader;
extern const char* const SVS_PixelShader;
// (The row member's coordinate, SVR_RowCoordinate, is in shifted_rows_form.h.)
extern const char* const SVR_PixelShader;

// Program indices of the family (index: bit 0 fog, bit 1 alpha test; in the lit table bits 2..3
// the light class); -1 in the first entry: not built.
struct BuiltinShaderTables {
    int32_t sv[4] = {-1, -1, -1, -1};
    int32_t svn[4] = {-1, -1, -1, -1};
    int32_t svnLit[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int32_t svs[4] = {-1, -1, -1, -1};
    int32_t svr[4] = {-1, -1, -1, -1};  // the shifted rows below
};
extern BuiltinShaderTables g_BuiltinShaders;

// A frame drawn as pixel rows each shifted sideways, in one quad over all of them: the row member
// of the family takes, for each window pixel row, the columns the rasteriser fills for the row's
// own quad and the texture coordinates it gives them, worked out before the draw from the same
// float edges (GR_Texture_Draw_Rows). While `count` is above 0 the next batch of the textured
// format draws with it (or with the user shader's form), its uniforms from here.
constexpr int32_t kMostShiftedRows = 512;  // window pixel rows of one draw: 512 vec4 uniforms
struct ShiftedRows {
    int32_t count = 0;      // window pixel rows from `firstRow`; 0: no such draw pending
    float firstRow = 0.0f;  // the window pixel row (counted from the bottom) of spans[0]
    float u = 0.0f;         // the texture's u at the rows' left edge
    float uPerPixel = 0.0f;
    // Each window pixel row's first column, the column after its last, its row's left edge in
    // window coordinates and the texture's v; no columns for a pixel row no row's quad fills.
    float spans[kMostShiftedRows][4] = {};
    // The game program a batch drew in its shifted-rows form, bound again at the end of the block.
    GLSLShader* formDrawnFor = nullptr;
};
extern ShiftedRows g_ShiftedRows;
// The row member for the pipeline's fog and alpha-test settings, built; null when it does not
// build (no context, or too few uniforms).
GLSLShader* ShiftedRowsProgram();
// A game program's shifted-rows form (shifted_rows_form.h), built, its uniforms looked up; null
// when the program's texts give none or it does not build. Under a user shader the next batch of
// the textured format draws in the form while `count` is above 0, with the game program's values
// copied into it.
GLSLShader* ShiftedRowsFormOf(GLSLShader* game);
// Whether shifted rows can be drawn in one quad under the shader chosen: the row member, or the
// chosen game program's form while that program places vertices by the pipeline's matrix.
bool ShiftedRowsDrawable();

void InitVertexBuilderResources();
void DeleteVertexBuilderResources();
void FreeVertexBuilderResources();
// A new memory-manager text: the preamble, the variation macros of the flags, the library and
// the body. The caller frees it.
char* GenerateShaderVariation(int32_t flags, const char* preamble, const char* common, const char* body,
                              bool lit);
void InitShaderVariations(int32_t* handles, const char* vertexBody, const char* pixelBody, bool lit);

// The program to draw a batch of the format with (bound, uniforms up to date, attributes
// enabled), or null: nothing is drawn.
GLSLShader* StartShaderBlock(int32_t format);
void EndShaderBlock();

void SetFogUniforms(GLSLShader* shader);
void SetAlphaTestUniforms(GLSLShader* shader);
void SetLightingUniforms(GLSLShader* shader, int32_t count);
void SetTransformUniforms(GLSLShader* shader);

// The attribute usages a format provides, as bits 1 << usage (position 1, colour 2, normal 3,
// texture coordinate 4).
uint32_t VertexFormatAttributeMask(int32_t format);
