// GLSL programs: compiling and linking a vertex and a fragment text, the attribute and built-in
// uniform locations the engine feeds, the 2D samplers with their fixed texture stages, and the
// table of programs addressed by index. Above it, the user-shader choice: the program the game
// draws with instead of the built-in family, pending until the next batch flush commits it.
//
// Each program also lists its active uniforms (other than 2D and cube samplers) in a table that
// scripts address by handle, with the shape OpenGL reports; the location-level setters here are
// the ones the handle-level setters of the game's shaders end in.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/platform/gl_dispatch.h"

struct Texture;

struct GLSLSampler {
    char* name;
    int32_t location;
    int32_t stage;
};

// One element of a uniform (or sampler) of a game's program, copied into its shifted-rows form at
// each draw: its location in each program and its type.
struct CopiedUniform {
    GLint from = -1, to = -1;
    GLenum type = GL_FLOAT;
};

// One active uniform: its name, location and shape.
struct GLSLUniform {
    char* name = nullptr;
    int32_t location = -1;
    GLenum type = GL_FLOAT_VEC4;
    int32_t columns = 4;
    int32_t rows = 1;
    int32_t size = 4;       // columns x rows
    int32_t arraySize = 1;  // elements of an array uniform
};

// The shape of a uniform type.
int32_t GetColumnsFromType(GLenum type);
int32_t GetRowsFromType(GLenum type);

// The built-in uniforms, in the order of their location fields.
enum eShaderUniform : int32_t {
    eSU_Matrices,
    eSU_BaseTexture,
    eSU_LightingEnabled,
    eSU_VSFogEnabled,
    eSU_FogStart,
    eSU_RcpFogRange,
    eSU_PSFogEnabled,
    eSU_FogColour,
    eSU_AlphaTestEnabled,
    eSU_AlphaRefValue,
    eSU_LightAmbient,
    eSU_DirLightsDir,
    eSU_DirLightsColour,
    eSU_PointLightsPosRange,
    eSU_PointLightsColour,
    eSU_COUNT,
};

struct GLSLShader {
    GLSLShader() = default;
    ~GLSLShader();
    GLSLShader(const GLSLShader&) = delete;
    GLSLShader& operator=(const GLSLShader&) = delete;

    GLuint vertexShader = 0;  // 0 before the first build, 0xFFFFFFFF once deleted
    GLuint fragmentShader = 0;
    GLuint program = 0;
    char* vertexText = nullptr;
    char* fragmentText = nullptr;
    GLSLSampler* samplers = nullptr;  // at the position of their stage
    int32_t samplerCount = 0;
    int32_t positionLocation = -1;
    int32_t normalLocation = -1;
    int32_t texCoordLocation = -1;
    int32_t colourLocation = -1;
    int32_t* listedLocations = nullptr;  // attributes named at build time
    int32_t listedCount = 0;
    uint32_t* listedUsages = nullptr;
    int32_t* listedUsageIndices = nullptr;
    int32_t uniforms[eSU_COUNT] = {};
    GLSLUniform* uniformTable = nullptr;  // in active-index order
    int32_t uniformCount = 0;
    int32_t matrixSetSeen = -1;
    // Added with Shader_AddDeferred and not yet built at a first use (or that build failed).
    bool deferred = false;
    bool deferredBuildFailed = false;
    // A game program's shifted-rows form (ShiftedRowsFormOf): its index in the table, -1 when the
    // program has none, -2 before it is looked for; the elements copied into it, as looked up in
    // the GL programs `copiedBetween` names (this one's, the form's).
    int32_t rowsForm = -2;
    std::vector<CopiedUniform> copied;
    GLuint copiedBetween[2] = {};
};

constexpr GLuint kDeletedGLObject = 0xFFFFFFFF;

// The program table and the program made current last.
struct ProgramTable {
    GLSLShader** shaders = nullptr;
    int32_t count = 0;
    int32_t currentNativeShaderID = -1;
};
extern ProgramTable g_Programs;

// Appends a built program; its index, or -1 when it did not build (nothing appended).
int32_t Shader_Add(const char* vertexText, const char* fragmentText, char** error, bool* flag,
                   int32_t attributeCount, const char* const* attributeNames);
// Appends a program that is compiled and linked at its first Shader_GetBuilt, so that programs a
// run never draws with cost nothing; its index. A context change before that leaves it waiting.
int32_t Shader_AddDeferred(const char* vertexText, const char* fragmentText);
// The program of an index, built now if its build waited; null when there is none or its waiting
// build failed (reported once, as a build at Shader_Add would have been).
GLSLShader* Shader_GetBuilt(int32_t index);
GLSLShader* Shader_Setup(const char* vertexText, const char* fragmentText, char** error, bool* flag,
                         int32_t attributeCount, const char* const* attributeNames);
bool Shader_Build(GLSLShader* shader, char** error, bool* flag, int32_t attributeCount,
                  const char* const* attributeNames);
GLuint LoadShader(GLenum stage, const char* text, char** error);
// The program of an index, or null.
GLSLShader* Shader_Get(int32_t index);
// The built program whose GL program name this is (as BindShader keeps it current), or null.
GLSLShader* Shader_FindByProgram(GLuint program);
// glUseProgram unless the program is already current.
void BindShader(int32_t program);
void InitialisePreParsedAttribs(GLSLShader* shader, int32_t count, const char* const* names);
void InitShaderManagerResources();
void FreeShaderManagerResources();
void Shader_Flush_All();
void DeleteShaderManagerResources();

// Rebuilds one program (no error output, no attribute names).
void Shader_Reload(int32_t index);

// Location-level setters; each does nothing for location -1 or no values. The integer and matrix
// setters draw the open batch first, so it keeps the values it was written under.
void Shader_Set_Uniform_F(int32_t location, int32_t components, int32_t count, const float* values);
void Shader_Set_Uniform_I(int32_t location, int32_t components, int32_t count, const int32_t* values);
void Shader_Set_Uniform_Matrix(int32_t location, int32_t size, int32_t count, const float* values);
// Binds a native texture on a sampler stage 0 to 7, drawing the open batch first when it changes.
void Shader_Set_Texture(int32_t stage, Texture* texture);

// The user shader: the program index drawing uses instead of the built-in family.
struct UserShaderState {
    int32_t active = -1;  // bound for user drawing; -1: none
    int32_t next = -1;    // chosen, committed at the next flush
    bool dirty = false;   // the choice is not committed yet
    int32_t defaultTextureStage = 0;
};
extern UserShaderState g_UserShader;

// Chooses the program index (or -1) to draw with from the next flush on.
void Shader_SetM(int32_t index);
// The chosen program index (pending or active).
int32_t Shader_Current();
// Run by every batch flush: binds a pending choice.
void Shader_Commit();
// The active user program, or null.
GLSLShader* Shader_Active();
// Sends the five transform matrices to the active user program's matrix uniform.
void Shader_UploadMatrices();
