/*
 * Keeps the table of the game's shader records, builds a GLSL program for a record and carries a
 * choice of shader through to drawing. Shader_Set only notes the choice in g_ShaderResources;
 * FlushShader makes it active, has the program layer bind it, then sends it the transforms and the
 * lights from g_LightDefinitions. The handle-level setters resolve their handle through the active
 * record to an entry of its program's uniform table, and pass that entry's location and shape to
 * the location-level overloads of the same names. A record therefore has to be added, loaded,
 * chosen and flushed before values can reach it.
 */
#include "runner/render/shader_resources.h"

#include <cstdint>
#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/platform/console.h"
#include "runner/render/graphics_context.h"
#include "runner/render/pipeline_state.h"
#include "runner/render/shader_programs.h"
#include "runner/render/vertex_batch.h"

ShaderResources g_ShaderResources;
LightDefinitions g_LightDefinitions;

namespace {

const GLSLUniform* UniformOf(int32_t handle) {
    return Shader_Active_Uniform(handle);
}

}  // namespace

// Resolves against the applied shader, not the pending one: between Shader_Set and FlushShader,
// values still go to the previous shader. A handle is only a table index, so one obtained from
// another shader names whatever uniform has that index here. The pointer refers into the program's
// own table and isn't the caller's to free.
const GLSLUniform* Shader_Active_Uniform(int32_t handle) {
    if (g_GraphicsContext.usingGL2 != 1 || handle < 0 || g_ShaderResources.active == nullptr) return nullptr;
    GLSLShader* program = Shader_Get(g_ShaderResources.active->program);
    if (program == nullptr || handle >= program->uniformCount) return nullptr;
    return &program->uniformTable[handle];
}

namespace {

// Toward zero, saturating at the ends of the range (NaN gives 0).
int32_t TruncatedInt32(double value) {
    // NaN is the one value unequal to itself. It would also fail both range tests below and reach
    // the cast, which is undefined for it.
    if (!(value == value)) return 0;
    // The bounds are tested as doubles before the cast, because casting an out-of-range double to
    // an integer is undefined. For example, 3e9 gives INT32_MAX and -2.7 passes through to give
    // -2.
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

bool SetIntegers(int32_t handle, int32_t n, double x, double y, double z, double w) {
    const GLSLUniform* uniform = UniformOf(handle);
    if (uniform == nullptr) return false;
    // Surplus values are dropped to fit the uniform: n = 4 on a two-column uniform sends x and y
    // only.
    if (n > uniform->columns) n = uniform->columns;
    if (n < 1 || n > 4) return false;
    int32_t values[4] = {TruncatedInt32(x), n >= 2 ? TruncatedInt32(y) : 0, n >= 3 ? TruncatedInt32(z) : 0,
                         n == 4 ? TruncatedInt32(w) : 0};
    Shader_Set_Uniform_I(uniform->location, n, 1, values);
    return true;
}

}  // namespace

// Only the array of attribute name pointers belongs to the record, not the strings it points to.
// The texts, blobs and name are borrowed too, and the GLSL program stays in the program table.
Shader::~Shader() {
    delete[] attributeNames;
    ZVFree(error);
}

// Stores the pointers it is given without copying what they point to, so the sources, blobs and
// names must outlive the record. The eight sources split into a first pair (0, 1), the GLSL pair
// that Shader_Load compiles (2, 3) and four further ones (4 to 7).
Shader* AddShader(const char* name, int32_t kind, const char* const sources[8], const uint8_t* const blobs[4],
                  const int32_t blobSizes[4], const uint8_t* const extra[2], int32_t attributeCount,
                  const char* const* attributeNames) {
    auto* shader = new Shader;
    shader->index = g_ShaderResources.total;
    shader->name = name;
    shader->kind = kind;
    shader->firstVertex = sources[0];
    shader->firstFragment = sources[1];
    shader->glslVertex = sources[2];
    shader->glslFragment = sources[3];
    for (int i = 0; i < 4; ++i) {
        shader->furtherSources[i] = sources[4 + i];
        shader->blobs[i] = blobs[i];
        shader->blobSizes[i] = blobSizes[i];
    }
    shader->extra[0] = extra[0];
    shader->extra[1] = extra[1];
    shader->attributeCount = attributeCount;
    // At least one slot is allocated, so the pointer is non-null even without attributes; the
    // trailing parentheses set the slots to null.
    shader->attributeNames = new const char*[attributeCount > 0 ? attributeCount : 1]();
    for (int32_t i = 0; i < attributeCount; ++i) shader->attributeNames[i] = attributeNames[i];
    // The table grows by one pointer per record and may move, but the records are separate
    // allocations, so a Shader* held elsewhere stays valid. After Shader_ClearAll the kept block
    // is resized here again.
    auto** grown = static_cast<Shader**>(ZVRealloc(
        g_ShaderResources.records, static_cast<size_t>(g_ShaderResources.total + 1) * sizeof(Shader*)));
    g_ShaderResources.records = grown;
    g_ShaderResources.records[g_ShaderResources.total++] = shader;
    return shader;
}

Shader* GetShader(int32_t index) {
    return index >= 0 && index < g_ShaderResources.total ? g_ShaderResources.records[index] : nullptr;
}

bool ShaderExists(int32_t index) {
    return GetShader(index) != nullptr;
}

// Exact, case-sensitive match; with duplicate names the lowest index wins.
int32_t Shader_Find(const char* name) {
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < g_ShaderResources.total; ++i) {
        Shader* shader = g_ShaderResources.records[i];
        if (shader != nullptr && shader->name != nullptr && strcmp(shader->name, name) == 0) return i;
    }
    return -1;
}

const char* Shader_Name(int32_t index) {
    Shader* shader = GetShader(index);
    return shader != nullptr && shader->name != nullptr ? shader->name : "<undefined>";
}

bool Shader_Load(Shader* shader) {
    if (g_GraphicsContext.usingGL2 == 0) {
        dbg_csol->Output("NOGL2!!! Shader_Load\n");
        return false;
    }
    if (g_GraphicsContext.usingGL2 != 1) return false;
    shader->program = Shader_Add(shader->glslVertex, shader->glslFragment, &shader->error, &shader->buildFlag,
                                 shader->attributeCount, shader->attributeNames);
    // The lookups below go through shader->program, so they can only follow a successful build. A
    // name the program lacks leaves its field at -1, which FlushShader copes with.
    if (shader->program == -1) return false;
    shader->baseTextureStage = Shader_Get_Sampler_Index(shader, "kf_BaseTexture");
    shader->matricesHandle = Shader_Get_Uniform_Handle(shader, "kf_Matrices");
    shader->lightsDirectionHandle = Shader_Get_Uniform_Handle(shader, "kf_Lights_Direction");
    shader->lightsPosRangeHandle = Shader_Get_Uniform_Handle(shader, "kf_Lights_PosRange");
    shader->lightsColourHandle = Shader_Get_Uniform_Handle(shader, "kf_Lights_Colour");
    shader->ambientColourHandle = Shader_Get_Uniform_Handle(shader, "kf_AmbientColour");
    shader->lightingEnabledHandle = Shader_Get_Uniform_Handle(shader, "kf_LightingEnabled");
    return true;
}

// next and active point at records deleted here, so both must be cleared with them.
void Shader_ClearAll() {
    for (int32_t i = 0; i < g_ShaderResources.total; ++i) delete g_ShaderResources.records[i];
    g_ShaderResources.total = 0;
    g_ShaderResources.next = nullptr;
    g_ShaderResources.active = nullptr;
    g_ShaderResources.dirty = false;
    // The program of a cleared shader is no longer chosen: the next game's shaders reuse the
    // program numbers, and its first draw would otherwise go through whichever took this one.
    if (g_GraphicsContext.usingGL2 == 1) Shader_SetM(-1);
}

void Shader_Set(Shader* shader) {
    if (shader == g_ShaderResources.next) return;
    // Compared with the active shader, so going from A to B and back to A before a flush leaves
    // nothing to apply.
    g_ShaderResources.dirty = shader != g_ShaderResources.active;
    g_ShaderResources.next = shader;
}

void SetShader(Shader* shader) {
    // A null shader, or one whose program is still -1 because it was not built, selects the
    // built-in family.
    if (g_GraphicsContext.usingGL2 == 1) Shader_SetM(shader != nullptr ? shader->program : -1);
}

void FlushShader() {
    // Draws what is already batched while the previous shader is still the chosen one.
    Graphics::Flush();
    g_ShaderResources.dirty = false;
    // This must come before the setters below, since they resolve their handles through the active
    // record.
    g_ShaderResources.active = g_ShaderResources.next;
    SetShader(g_ShaderResources.active);
    // The new program is bound before any value is set on it.
    Graphics::Flush();
    Shader* shader = g_ShaderResources.active;
    if (shader == nullptr) {
        g_UserShader.defaultTextureStage = 0;
        return;
    }
    // A shader without a base texture sampler draws its texture on stage 0.
    g_UserShader.defaultTextureStage = shader->baseTextureStage >= 0 ? shader->baseTextureStage : 0;
    // Needs no test for -1, because a negative handle resolves to no uniform and the call just
    // returns false.
    Shader_Set_Uniform_Matrix_N(shader->matricesHandle, eMatrix_MAX, g_Transforms.current[0].m);
    // The four extra floats here and in the arrays below are the zeros that Shader_Set_Uniform_FA
    // requires after its values.
    float ambient[4 + 4];
    // The lowest byte becomes component 0, and each byte maps from 0..255 to 0..1: 0x80 gives 128
    // / 255, about 0.502.
    for (int i = 0; i < 4; ++i)
        ambient[i] = static_cast<float>((g_LightDefinitions.ambientColour >> (8 * i)) & 0xFF) / 255.0f;
    for (int i = 4; i < 8; ++i) ambient[i] = 0.0f;
    float colours[8 * 4 + 4] = {};
    // Scaling by the enable factor turns a slot with enable 0 black, so all eight slots can be
    // sent every time.
    for (int light = 0; light < 8; ++light)
        for (int c = 0; c < 4; ++c)
            colours[light * 4 + c] = g_LightDefinitions.colours[light][c] * g_LightDefinitions.enable[light];
    float direction[8 * 4 + 4] = {};
    float point[8 * 4 + 4] = {};
    // Copies the 32 floats of the eight slots and leaves the last four elements zero.
    memcpy(direction, g_LightDefinitions.direction, sizeof(g_LightDefinitions.direction));
    memcpy(point, g_LightDefinitions.point, sizeof(g_LightDefinitions.point));
    if (shader->ambientColourHandle != -1) Shader_Set_Uniform_FA(shader->ambientColourHandle, 4, ambient);
    if (shader->lightsDirectionHandle != -1)
        Shader_Set_Uniform_FA(shader->lightsDirectionHandle, 32, direction);
    if (shader->lightsColourHandle != -1) Shader_Set_Uniform_FA(shader->lightsColourHandle, 32, colours);
    if (shader->lightsPosRangeHandle != -1) Shader_Set_Uniform_FA(shader->lightsPosRangeHandle, 32, point);
    if (shader->lightingEnabledHandle != -1)
        Shader_Set_Uniform_B(shader->lightingEnabledHandle, 1, g_LightDefinitions.lightingEnabled ? 1 : 0, 0,
                             0, 0);
}

// Asks GL for the location and maps it back to a table index. Going through the location also
// finds arrays by their plain name, although GL lists an active array as name[0].
int32_t Shader_Get_Uniform_Handle(Shader* shader, const char* name) {
    if (g_GraphicsContext.usingGL2 != 1 || shader == nullptr || name == nullptr) return -1;
    GLSLShader* program = Shader_Get(shader->program);
    if (program == nullptr || program->uniformTable == nullptr) return -1;
    GLint location = g_GL.GetUniformLocation(program->program, name);
    for (int32_t i = 0; i < program->uniformCount; ++i)
        if (program->uniformTable[i].location == location) return i;
    return -1;
}

// Returns the texture stage to bind on, not a location or a handle; the name must match exactly.
int32_t Shader_Get_Sampler_Index(Shader* shader, const char* name) {
    if (g_GraphicsContext.usingGL2 != 1 || shader == nullptr || name == nullptr) return -1;
    GLSLShader* program = Shader_Get(shader->program);
    if (program == nullptr || program->samplers == nullptr) return -1;
    for (int32_t i = 0; i < program->samplerCount; ++i) {
        const GLSLSampler& sampler = program->samplers[i];
        if (sampler.name != nullptr && strcmp(sampler.name, name) == 0) return sampler.stage;
    }
    return -1;
}

bool Shader_Set_Uniform_I(int32_t handle, int32_t n, double x, double y, double z, double w) {
    return SetIntegers(handle, n, x, y, z, w);
}

bool Shader_Set_Uniform_B(int32_t handle, int32_t n, double x, double y, double z, double w) {
    return SetIntegers(handle, n, x, y, z, w);
}

bool Shader_Set_Uniform_F(int32_t handle, int32_t n, double x, double y, double z, double w) {
    const GLSLUniform* uniform = UniformOf(handle);
    if (uniform == nullptr) return false;
    if (n > uniform->columns) n = uniform->columns;
    if (n < 1 || n > 4) return false;
    float values[4] = {static_cast<float>(x), n >= 2 ? static_cast<float>(y) : 0.0f,
                       n >= 3 ? static_cast<float>(z) : 0.0f, n == 4 ? static_cast<float>(w) : 0.0f};
    Shader_Set_Uniform_F(uniform->location, n, 1, values);
    return true;
}

bool Shader_Set_Uniform_IA(int32_t handle, int32_t count, const int32_t* values) {
    const GLSLUniform* uniform = UniformOf(handle);
    if (uniform == nullptr || values == nullptr || count <= 0) return false;
    if (uniform->rows <= 1) {
        // Rounds down, so an incomplete last element is dropped: 7 values for a three-column
        // uniform send 2 elements.
        int32_t elements = count / uniform->columns;
        Shader_Set_Uniform_I(uniform->location, uniform->columns, elements, values);
        return true;
    }
    // Counts whole matrices only: 40 values for a 4x4 uniform give 2 matrices, and the last 8
    // values are ignored. Fewer than one matrix sends nothing yet still returns true.
    int32_t matrices = count / (uniform->columns * uniform->rows);
    if (matrices == 0) return true;
    int32_t floats = matrices * uniform->columns * uniform->rows;
    // GL takes matrix uniforms as floats, so the integers are converted into a temporary array
    // first.
    auto* converted = new float[static_cast<size_t>(floats)];
    for (int32_t i = 0; i < floats; ++i) converted[i] = static_cast<float>(values[i]);
    Shader_Set_Uniform_Matrix(uniform->location, uniform->rows, matrices, converted);
    delete[] converted;
    return true;
}

bool Shader_Set_Uniform_FA(int32_t handle, int32_t count, const float* values) {
    const GLSLUniform* uniform = UniformOf(handle);
    if (uniform == nullptr || values == nullptr || count <= 0) return false;
    if (uniform->rows > 1) {
        int32_t matrices = count / (uniform->columns * uniform->rows);
        if (matrices > 0) Shader_Set_Uniform_Matrix(uniform->location, uniform->rows, matrices, values);
        return true;
    }
    // More values than the uniform array holds are refused as a whole, not clipped: 32 floats need
    // at least eight four-column elements.
    int32_t capacity = uniform->columns * uniform->arraySize;
    if (count > capacity) return false;
    // Rounds up, so a partial last element is sent too: 5 floats for a four-column uniform make 2
    // elements and read 8 floats. The zeros after the caller's values cover those reads past
    // count.
    int32_t elements = (count + uniform->columns - 1) / uniform->columns;
    Shader_Set_Uniform_F(uniform->location, uniform->columns, elements, values);
    return true;
}

// Here count is a number of 4x4 matrices, not of floats as in Shader_Set_Uniform_FA.
bool Shader_Set_Uniform_Matrix_N(int32_t handle, int32_t count, const float* matrices) {
    const GLSLUniform* uniform = UniformOf(handle);
    if (uniform == nullptr || matrices == nullptr || uniform->columns != 4) return false;
    Shader_Set_Uniform_Matrix(uniform->location, 4, count, matrices);
    return true;
}
