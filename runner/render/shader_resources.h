// The game's own shaders: one record per entry of the game data's shader list, each with its
// GLSL program built at load; choosing the shader that draws (pending until applied, then bound
// by the next batch flush), finding uniforms and samplers by name and setting their values by
// handle. A handle is an index into the uniform table of the shader's program.
//
// Also the light parameters that the lighting builtins define, which every applied shader
// receives through its built-in light uniforms.
#pragma once

#include <cstdint>

struct GLSLUniform;

struct Shader {
    int32_t index = 0;
    const char* name = nullptr;  // inside the game data
    int32_t kind = 0;            // kept, not consulted here
    const char* firstVertex = nullptr;
    const char* firstFragment = nullptr;
    const char* glslVertex = nullptr;  // the pair compiled here
    const char* glslFragment = nullptr;
    const char* furtherSources[4] = {};
    const uint8_t* blobs[4] = {};
    const uint8_t* extra[2] = {};
    int32_t blobSizes[4] = {};
    char* error = nullptr;  // null while it compiled, else the build's message or "Invalid shader"
    bool buildFlag = false;
    int32_t attributeCount = 0;
    const char** attributeNames = nullptr;
    int32_t program = -1;  // index in the program table
    int32_t baseTextureStage = -1;
    int32_t matricesHandle = -1;
    int32_t lightsDirectionHandle = -1;
    int32_t lightsPosRangeHandle = -1;
    int32_t lightsColourHandle = -1;
    int32_t ambientColourHandle = -1;
    int32_t lightingEnabledHandle = -1;

    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
};

// The table and the two levels of choice above the program level.
struct ShaderResources {
    int32_t total = 0;
    Shader** records = nullptr;
    Shader* next = nullptr;    // pending
    Shader* active = nullptr;  // applied last
    bool dirty = false;        // pending differs from active and is not applied
};
extern ShaderResources g_ShaderResources;

// The lights the lighting builtins define, per slot 0 to 7.
struct LightDefinitions {
    float direction[8][4] = {};  // negated unit direction and 1 for a directional light
    float point[8][4] = {};      // x, y, z and range for a point light
    float colours[8][4] = {};
    float enable[8] = {};
    int32_t type[8] = {};  // 0 directional, 1 point
    bool lightingEnabled = false;
    uint32_t ambientColour = 0xFFFFFFFF;
};
extern LightDefinitions g_LightDefinitions;

// Appends a record; attribute offsets are file offsets (0: none). The program stays -1.
Shader* AddShader(const char* name, int32_t kind, const char* const sources[8], const uint8_t* const blobs[4],
                  const int32_t blobSizes[4], const uint8_t* const extra[2], int32_t attributeCount,
                  const char* const* attributeNames);
Shader* GetShader(int32_t index);
bool ShaderExists(int32_t index);
int32_t Shader_Find(const char* name);
const char* Shader_Name(int32_t index);
// Builds the record's program and looks up its base texture stage and built-in handles.
bool Shader_Load(Shader* shader);
// Deletes every record (the table block stays) and forgets the choice.
void Shader_ClearAll();

void Shader_Set(Shader* shader);
void FlushShader();
void SetShader(Shader* shader);

int32_t Shader_Get_Uniform_Handle(Shader* shader, const char* name);
int32_t Shader_Get_Sampler_Index(Shader* shader, const char* name);
// The uniform a handle names in the active user shader's program, or null (no programmable
// pipeline, no active shader or program, a handle out of its table).
const GLSLUniform* Shader_Active_Uniform(int32_t handle);
bool Shader_Set_Uniform_I(int32_t handle, int32_t n, double x, double y, double z, double w);
bool Shader_Set_Uniform_B(int32_t handle, int32_t n, double x, double y, double z, double w);
bool Shader_Set_Uniform_F(int32_t handle, int32_t n, double x, double y, double z, double w);
bool Shader_Set_Uniform_IA(int32_t handle, int32_t count, const int32_t* values);
// `values` holds `count` floats followed by four zeros.
bool Shader_Set_Uniform_FA(int32_t handle, int32_t count, const float* values);
bool Shader_Set_Uniform_Matrix_N(int32_t handle, int32_t count, const float* matrices);
