/*
 * Compiles and links GLSL programs, keeps them in a table by index, and controls which one is in
 * use. A record owns copies of its two source texts, so its GL objects can be deleted when the
 * context goes and built again under the same index. Shader_Build does the GL work for immediate,
 * deferred and repeated builds, then reads back the attribute, uniform and sampler locations.
 * Choosing a user shader takes two steps: Shader_SetM notes the index and Shader_Commit binds the
 * program and uploads the matrices. Program binds go through BindShader, which skips the GL call
 * when its recorded program is already the one wanted.
 */
#include "runner/render/shader_programs.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "runner/core/ref_string.h"
#include "runner/platform/console.h"
#include "runner/render/gl_errors.h"
#include "runner/render/pipeline_state.h"
#include "runner/render/textures.h"
#include "runner/render/vertex_records.h"

ProgramTable g_Programs;
UserShaderState g_UserShader;

namespace {

constexpr GLsizei kShortLogLength = 1024;
constexpr GLsizei kUniformNameLength = 128;

// Shader_Build stores the location of name i in uniforms[i], so the order here must match the eSU_
// constants. A new constant needs its name at the same position.
const char* const kUniformNames[eSU_COUNT] = {
    "kf_Matrices",
    "kf_BaseTexture",
    "kf_LightingEnabled",
    "kf_VS_FogEnabled",
    "kf_FogStart",
    "kf_RcpFogRange",
    "kf_PS_FogEnabled",
    "kf_FogColour",
    "kf_AlphaTestEnabled",
    "kf_AlphaRefValue",
    "u_LightEnv.ambientcol",
    "u_LightEnv.m_dirLights_dir",
    "u_LightEnv.m_dirLights_diffusecol",
    "u_LightEnv.m_pointLights_posrange",
    "u_LightEnv.m_pointLights_diffusecol",
};

char* CopyText(const char* text) {
    size_t length = strlen(text);
    auto* copy = static_cast<char*>(ZVAlloc(length + 1));
    memcpy(copy, text, length + 1);
    return copy;
}

// The text stored in *out is a fresh ZVAlloc copy that the caller then owns. A null out means that
// no copy is wanted.
void SetupErrorString(char** out, const char* text) {
    if (out == nullptr || text == nullptr) return;
    dbg_csol->Output("Copying error %s\n", text);
    *out = CopyText(text);
}

// Names come from ZVAlloc and the array from new[], so each needs its own kind of release. The
// null table and zero count let this run again, as happens with a rebuild followed by the
// destructor.
void FreeUniforms(GLSLShader* shader) {
    for (int32_t i = 0; i < shader->uniformCount; ++i) ZVFree(shader->uniformTable[i].name);
    delete[] shader->uniformTable;
    shader->uniformTable = nullptr;
    shader->uniformCount = 0;
}

// Leaves out both sampler types handled here. 2D samplers get a table of their own, while cube
// samplers end up in neither table.
bool ListedUniform(GLenum type) {
    return type != GL_SAMPLER_2D && type != GL_SAMPLER_CUBE;
}

void FreeSamplers(GLSLShader* shader) {
    for (int32_t i = 0; i < shader->samplerCount; ++i) ZVFree(shader->samplers[i].name);
    delete[] shader->samplers;
    shader->samplers = nullptr;
    shader->samplerCount = 0;
}

// The 2D samplers and their stages ("kf_BaseTexture" on stage 0, the others counted on from it),
// and the table of the other uniforms.
void InitialiseUniforms(GLSLShader* shader) {
    // glUniform1i further down writes to the program in use, so this one has to be bound before
    // the stages are assigned.
    BindShader(static_cast<int32_t>(shader->program));
    GLint active = 0;
    g_GL.GetProgramiv(shader->program, GL_ACTIVE_UNIFORMS, &active);
    char name[kUniformNameLength];
    int32_t samplers = 0;
    int32_t listed = 0;
    int32_t baseIndex = -1;
    for (GLint i = 0; i < active; ++i) {
        GLint size = 0;
        GLenum type = 0;
        name[0] = 0;
        g_GL.GetActiveUniform(shader->program, i, kUniformNameLength, nullptr, &size, &type, name);
        if (type == GL_SAMPLER_2D) ++samplers;
        if (ListedUniform(type)) ++listed;
        if (strcmp(name, "kf_BaseTexture") == 0) baseIndex = i;
    }
    FreeSamplers(shader);
    shader->samplers = new GLSLSampler[samplers];
    // Slots start out empty because one can stay unfilled: if kf_BaseTexture is active but is not
    // a 2D sampler, stages are counted from 1 and slot 0 gets nothing.
    for (int32_t i = 0; i < samplers; ++i) shader->samplers[i] = {nullptr, -1, 0};
    int32_t nextStage = baseIndex >= 0 ? 1 : 0;
    for (GLint i = 0; i < active; ++i) {
        GLint size = 0;
        GLenum type = 0;
        name[0] = 0;
        g_GL.GetActiveUniform(shader->program, i, kUniformNameLength, nullptr, &size, &type, name);
        if (type != GL_SAMPLER_2D) continue;
        // Stages follow the order in which GL lists the samplers, apart from the base texture. For
        // a list of A, kf_BaseTexture, B, the stages are 1, 0 and 2. The check below drops a stage
        // that would fall outside the array.
        int32_t stage = i == baseIndex ? 0 : nextStage++;
        if (stage >= samplers) continue;
        GLint location = g_GL.GetUniformLocation(shader->program, name);
        shader->samplers[stage] = {CopyText(name), location, stage};
        g_GL.Uniform1i(location, stage);
    }
    shader->samplerCount = samplers;
    FreeUniforms(shader);
    shader->uniformTable = new GLSLUniform[listed];
    int32_t filled = 0;
    for (GLint i = 0; i < active && filled < listed; ++i) {
        GLint size = 0;
        GLenum type = 0;
        name[0] = 0;
        g_GL.GetActiveUniform(shader->program, i, kUniformNameLength, nullptr, &size, &type, name);
        if (!ListedUniform(type)) continue;
        GLSLUniform& entry = shader->uniformTable[filled++];
        entry.name = CopyText(name);
        entry.location = g_GL.GetUniformLocation(shader->program, name);
        entry.type = type;
        entry.columns = GetColumnsFromType(type);
        entry.rows = GetRowsFromType(type);
        // Components in one element: a vec3 gives 3 * 1 = 3 and a mat3 gives 3 * 3 = 9. The
        // element count of an array is kept apart in arraySize.
        entry.size = entry.columns * entry.rows;
        entry.arraySize = size;
    }
    shader->uniformCount = filled;
    // A build therefore ends with no program in use, and the recorded ID is reset with it so that
    // the next BindShader really binds. Code that builds in the middle of drawing has to bind its
    // program again.
    if (g_Programs.currentNativeShaderID > 0) {
        g_GL.UseProgram(0);
        g_Programs.currentNativeShaderID = 0;
    }
}

void DeleteGLObjects(GLSLShader* shader) {
    if (shader->deferred) return;  // its build waits (or failed): nothing to rebuild after a context change
    if (shader->program != kDeletedGLObject && shader->program != 0) g_GL.DeleteProgram(shader->program);
    if (shader->vertexShader != kDeletedGLObject && shader->vertexShader != 0)
        g_GL.DeleteShader(shader->vertexShader);
    if (shader->fragmentShader != kDeletedGLObject && shader->fragmentShader != 0)
        g_GL.DeleteShader(shader->fragmentShader);
    // The marker is what RebuildAll looks for, and it also stops the destructor from deleting the
    // same names a second time.
    shader->program = shader->vertexShader = shader->fragmentShader = kDeletedGLObject;
}

// The rebuild after a context change; the listed attributes of the first build stay.
void RebuildAll() {
    for (int32_t i = 0; i < g_Programs.count; ++i) {
        GLSLShader* shader = g_Programs.shaders[i];
        if (shader->program == kDeletedGLObject) Shader_Build(shader, nullptr, nullptr, 0, nullptr);
    }
    // Rebuilt programs can have new GL names, so the active one is looked up by its index and
    // bound again. This comes after the loop because each successful build leaves no program in
    // use.
    if (g_UserShader.active != -1) {
        GLSLShader* active = Shader_Get(g_UserShader.active);
        if (active != nullptr) {
            BindShader(static_cast<int32_t>(active->program));
        } else {
            g_UserShader.active = -1;
        }
    }
}

}  // namespace

// Also cleans up after a failed Shader_Setup, so any of the GL names may still be 0 here. Names
// already deleted by a flush carry the marker and are skipped.
GLSLShader::~GLSLShader() {
    if (program != kDeletedGLObject && program != 0) g_GL.DeleteProgram(program);
    if (vertexShader != kDeletedGLObject && vertexShader != 0) g_GL.DeleteShader(vertexShader);
    if (fragmentShader != kDeletedGLObject && fragmentShader != 0) g_GL.DeleteShader(fragmentShader);
    ZVFree(vertexText);
    ZVFree(fragmentText);
    FreeSamplers(this);
    FreeUniforms(this);
    delete[] listedLocations;
    delete[] listedUsages;
    delete[] listedUsageIndices;
}

int32_t GetColumnsFromType(GLenum type) {
    switch (type) {
        case GL_INT:
        case GL_FLOAT:
        case GL_BOOL:
            return 1;
        case GL_FLOAT_VEC2:
        case GL_INT_VEC2:
        case GL_BOOL_VEC2:
        case GL_FLOAT_MAT2:
            return 2;
        case GL_FLOAT_VEC3:
        case GL_INT_VEC3:
        case GL_BOOL_VEC3:
        case GL_FLOAT_MAT3:
            return 3;
        // Takes in vec4 and mat4 as well as any type not listed above.
        default:
            return 4;
    }
}

int32_t GetRowsFromType(GLenum type) {
    switch (type) {
        case GL_FLOAT_MAT2:
            return 2;
        case GL_FLOAT_MAT3:
            return 3;
        case GL_FLOAT_MAT4:
            return 4;
        default:
            return 1;
    }
}

GLuint LoadShader(GLenum stage, const char* text, char** error) {
    GLErrorCheck("LoadShader #1");
    GLuint shader = g_GL.CreateShader(stage);
    GLErrorCheck("LoadShader #2");
    if (shader == 0) {
        SetupErrorString(error, "Could not create GL shader object\n");
        return 0;
    }
    g_GL.ShaderSource(shader, 1, &text, nullptr);
    GLErrorCheck("LoadShader #3");
    g_GL.CompileShader(shader);
    GLErrorCheck("LoadShader #4");
    GLint compiled = 0;
    g_GL.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    GLErrorCheck("LoadShader #5");
    if (compiled != 0) return shader;
    GLint length = 0;
    g_GL.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    GLErrorCheck("LoadShader #6");
    // The reported length includes the terminator, so 1 or less means that there is no text. A
    // buffer of 1024 bytes is used then, and the last byte is set to zero in either case.
    if (length <= 1) length = kShortLogLength;
    auto* log = static_cast<char*>(ZVAlloc(static_cast<size_t>(length)));
    g_GL.GetShaderInfoLog(shader, length, nullptr, log);
    GLErrorCheck("LoadShader #7");
    log[length - 1] = 0;
    dbg_csol->Output("Error compiling shader:\n%s\n", log);
    dbg_csol->Output("\n%s\n", text);
    SetupErrorString(error, log);
    ZVFree(log);
    g_GL.DeleteShader(shader);
    GLErrorCheck("LoadShader #8");
    return 0;
}

// Stops at the first failure, so at most one error text is handed out. On failure flag tells the
// stage: true for the fragment shader, false for the vertex shader, program creation or linking.
// On success flag is not written. Objects made before a failure stay in the record, whose
// destructor deletes them.
bool Shader_Build(GLSLShader* shader, char** error, bool* flag, int32_t attributeCount,
                  const char* const* attributeNames) {
    GLErrorCheck("Shader_Build #1");
    shader->vertexShader = LoadShader(GL_VERTEX_SHADER, shader->vertexText, error);
    GLErrorCheck("Shader_Build #2");
    if (shader->vertexShader == 0) {
        if (flag != nullptr) *flag = false;
        return false;
    }
    shader->fragmentShader = LoadShader(GL_FRAGMENT_SHADER, shader->fragmentText, error);
    GLErrorCheck("Shader_Build #3");
    if (shader->fragmentShader == 0) {
        if (flag != nullptr) *flag = true;
        return false;
    }
    shader->program = g_GL.CreateProgram();
    GLErrorCheck("Shader_Build #4");
    if (shader->program == 0) {
        SetupErrorString(error, "Could not create GL program object\n");
        if (flag != nullptr) *flag = false;
        return false;
    }
    g_GL.AttachShader(shader->program, shader->vertexShader);
    g_GL.AttachShader(shader->program, shader->fragmentShader);
    GLErrorCheck("Shader_Build #5");
    g_GL.LinkProgram(shader->program);
    GLErrorCheck("Shader_Build #6");
    GLint linked = 0;
    g_GL.GetProgramiv(shader->program, GL_LINK_STATUS, &linked);
    GLErrorCheck("Shader_Build #7");
    if (linked == 0) {
        GLint length = 0;
        g_GL.GetProgramiv(shader->program, GL_INFO_LOG_LENGTH, &length);
        if (length <= 1) length = kShortLogLength;
        auto* log = static_cast<char*>(ZVAlloc(static_cast<size_t>(length)));
        g_GL.GetProgramInfoLog(shader->program, length, nullptr, log);
        log[length - 1] = 0;
        dbg_csol->Output("Error linking program:\n%s\n", log);
        SetupErrorString(error, log);
        ZVFree(log);
        if (flag != nullptr) *flag = false;
        return false;
    }
    shader->positionLocation = g_GL.GetAttribLocation(shader->program, "in_Position");
    shader->normalLocation = g_GL.GetAttribLocation(shader->program, "in_Normal");
    shader->texCoordLocation = g_GL.GetAttribLocation(shader->program, "in_TextureCoord");
    shader->colourLocation = g_GL.GetAttribLocation(shader->program, "in_Colour");
    for (int32_t i = 0; i < eSU_COUNT; ++i)
        shader->uniforms[i] = g_GL.GetUniformLocation(shader->program, kUniformNames[i]);
    InitialiseUniforms(shader);
    if (attributeCount > 0 && attributeNames != nullptr)
        InitialisePreParsedAttribs(shader, attributeCount, attributeNames);
    return true;
}

GLSLShader* Shader_Setup(const char* vertexText, const char* fragmentText, char** error, bool* flag,
                         int32_t attributeCount, const char* const* attributeNames) {
    // Missing or empty text is turned down before any GL work, so error and flag are left
    // unwritten and the caller sees just the null result.
    if (vertexText == nullptr || fragmentText == nullptr || vertexText[0] == 0 || fragmentText[0] == 0)
        return nullptr;
    auto* shader = new GLSLShader;
    shader->vertexText = CopyText(vertexText);
    shader->fragmentText = CopyText(fragmentText);
    if (!Shader_Build(shader, error, flag, attributeCount, attributeNames)) {
        delete shader;
        return nullptr;
    }
    return shader;
}

namespace {
// The index handed out is the old count: with 3 programs in the table the new one gets index 3 and
// the count becomes 4. Single entries are not removed, so an index stays valid until the whole
// table is deleted.
int32_t AppendProgram(GLSLShader* shader) {
    auto** grown = static_cast<GLSLShader**>(
        ZVRealloc(g_Programs.shaders, (g_Programs.count + 1) * sizeof(GLSLShader*)));
    g_Programs.shaders = grown;
    g_Programs.shaders[g_Programs.count] = shader;
    return g_Programs.count++;
}
}  // namespace

int32_t Shader_Add(const char* vertexText, const char* fragmentText, char** error, bool* flag,
                   int32_t attributeCount, const char* const* attributeNames) {
    GLSLShader* shader = Shader_Setup(vertexText, fragmentText, error, flag, attributeCount, attributeNames);
    if (shader == nullptr) return -1;
    return AppendProgram(shader);
}

// Makes no GL call and can't report a compile error. Both texts must be non-null, as they are
// measured and copied at once. The GL objects come with the first Shader_GetBuilt for this index;
// Shader_Get returns the record without building it.
int32_t Shader_AddDeferred(const char* vertexText, const char* fragmentText) {
    auto* shader = new GLSLShader;
    shader->vertexText = CopyText(vertexText);
    shader->fragmentText = CopyText(fragmentText);
    shader->deferred = true;
    return AppendProgram(shader);
}

GLSLShader* Shader_GetBuilt(int32_t index) {
    GLSLShader* shader = Shader_Get(index);
    if (shader == nullptr || !shader->deferred) return shader;
    // A failed build is remembered, so later requests return null at once and don't compile and
    // log the same error again.
    if (shader->deferredBuildFailed) return nullptr;
    if (!Shader_Build(shader, nullptr, nullptr, 0, nullptr)) {
        shader->deferredBuildFailed = true;
        return nullptr;
    }
    shader->deferred = false;
    return shader;
}

GLSLShader* Shader_Get(int32_t index) {
    return index >= 0 && index < g_Programs.count ? g_Programs.shaders[index] : nullptr;
}

GLSLShader* Shader_FindByProgram(GLuint program) {
    if (program == 0 || program == kDeletedGLObject) return nullptr;
    for (int32_t i = 0; i < g_Programs.count; ++i)
        if (g_Programs.shaders[i]->program == program) return g_Programs.shaders[i];
    return nullptr;
}

void BindShader(int32_t program) {
    // Depends on currentNativeShaderID matching GL. Code that calls UseProgram directly must
    // update the ID as well, or a needed bind would be skipped here.
    if (program == g_Programs.currentNativeShaderID) return;
    g_GL.UseProgram(static_cast<GLuint>(program));
    g_Programs.currentNativeShaderID = program;
}

void Shader_Reload(int32_t index) {
    GLSLShader* shader = Shader_Get(index);
    if (shader != nullptr) Shader_Build(shader, nullptr, nullptr, 0, nullptr);
}

void Shader_Set_Uniform_F(int32_t location, int32_t components, int32_t count, const float* values) {
    if (location == -1 || values == nullptr) return;
    switch (components) {
        case 1:
            g_GL.Uniform1fv(location, count, values);
            break;
        case 2:
            g_GL.Uniform2fv(location, count, values);
            break;
        case 3:
            g_GL.Uniform3fv(location, count, values);
            break;
        case 4:
            g_GL.Uniform4fv(location, count, values);
            break;
        default:
            break;
    }
}

void Shader_Set_Uniform_I(int32_t location, int32_t components, int32_t count, const int32_t* values) {
    if (location == -1 || values == nullptr) return;
    // Vertices already batched belong to the old uniform value, so they have to go out before it
    // changes. The value then lands in the program in use, which the caller must have bound.
    FlushOpenBatch();
    switch (components) {
        case 1:
            g_GL.Uniform1iv(location, count, values);
            break;
        case 2:
            g_GL.Uniform2iv(location, count, values);
            break;
        case 3:
            g_GL.Uniform3iv(location, count, values);
            break;
        case 4:
            g_GL.Uniform4iv(location, count, values);
            break;
        default:
            break;
    }
}

void Shader_Set_Uniform_Matrix(int32_t location, int32_t size, int32_t count, const float* values) {
    if (location == -1 || values == nullptr) return;
    FlushOpenBatch();
    switch (size) {
        case 2:
            // GL_FALSE means no transposing, so values must be column by column, with size * size
            // floats for each of the count matrices.
            g_GL.UniformMatrix2fv(location, count, GL_FALSE, values);
            break;
        case 3:
            g_GL.UniformMatrix3fv(location, count, GL_FALSE, values);
            break;
        case 4:
            g_GL.UniformMatrix4fv(location, count, GL_FALSE, values);
            break;
        default:
            break;
    }
}

void Shader_Set_Texture(int32_t stage, Texture* texture) {
    if (stage < 0 || stage > 7 || texture == nullptr) return;
    // Returning early for a texture that is already bound avoids breaking the open batch for
    // nothing.
    if (g_TextureBindings.last[stage] == texture) return;
    FlushOpenBatch();
    Graphics::SetTexture(stage, texture);
}

void InitialisePreParsedAttribs(GLSLShader* shader, int32_t count, const char* const* names) {
    if (shader == nullptr || count <= 0 || names == nullptr) return;
    delete[] shader->listedLocations;
    delete[] shader->listedUsages;
    delete[] shader->listedUsageIndices;
    shader->listedLocations = new int32_t[count];
    shader->listedUsages = new uint32_t[count];
    shader->listedUsageIndices = new int32_t[count];
    shader->listedCount = count;
    // Counts attributes by usage code: 1 position, 2 colour, 3 normal, 4 anything else. The index
    // comes from the order in the list. For in_Position, in_TextureCoord, in_Colour0, in_Colour1
    // the pairs of usage and index are 1/0, 4/0, 2/0 and 2/1.
    int32_t perUsage[5] = {};
    for (int32_t i = 0; i < count; ++i) {
        const char* name = names[i] != nullptr ? names[i] : "";
        shader->listedLocations[i] = g_GL.GetAttribLocation(shader->program, name);
        uint32_t usage = 4;
        if (strcmp(name, "in_Position") == 0) {
            usage = 1;
        } else if (strcmp(name, "in_Normal") == 0) {
            usage = 3;
        } else {
            for (const char* stem : {"in_Colour", "in_Color"}) {
                size_t length = strlen(stem);
                if (strncmp(name, stem, length) != 0) continue;
                const char* rest = name + length;
                char* end = nullptr;
                long number = rest[0] == 0 ? 0 : strtol(rest, &end, 10);
                // The stem may stand alone or be followed by a number from 0 to 16, so in_Colour3
                // counts as a colour while in_Colour17 and in_ColourMap stay at usage 4. Testing
                // the first character for a digit keeps out the signs and spaces that strtol would
                // accept.
                bool numbered = rest[0] == 0 || (end != nullptr && *end == 0 && rest[0] >= '0' &&
                                                 rest[0] <= '9' && number >= 0 && number <= 16);
                if (numbered) usage = 2;
            }
        }
        shader->listedUsages[i] = usage;
        shader->listedUsageIndices[i] = perUsage[usage]++;
    }
}

void InitShaderManagerResources() {
    RebuildAll();
    // A choice still waiting for Shader_Commit is dropped, so that next agrees with the program
    // just bound again.
    if (g_UserShader.next != g_UserShader.active) {
        g_UserShader.next = g_UserShader.active;
        g_UserShader.dirty = false;
    }
}

// Resetting the recorded ID matters because a new context may hand out the same program numbers,
// and BindShader would then take a fresh program for one already bound. The records and their
// texts stay, ready for RebuildAll.
void Shader_Flush_All() {
    if (g_Programs.currentNativeShaderID > 0) {
        g_GL.UseProgram(0);
        g_Programs.currentNativeShaderID = 0;
    }
    for (int32_t i = 0; i < g_Programs.count; ++i) DeleteGLObjects(g_Programs.shaders[i]);
}

void FreeShaderManagerResources() {
    GLErrorCheck("FreeShaderManagerResources 1");
    Shader_Flush_All();
    GLErrorCheck("FreeShaderManagerResources 2");
}

// Ends the life of the records themselves, so indices handed out earlier are void and Shader_Get
// returns null for them. Programs not flushed before are deleted by the destructor, which needs
// the context to be current.
void DeleteShaderManagerResources() {
    for (int32_t i = 0; i < g_Programs.count; ++i) delete g_Programs.shaders[i];
    ZVFree(g_Programs.shaders);
    g_Programs.shaders = nullptr;
    g_Programs.count = 0;
}

void Shader_SetM(int32_t index) {
    if (index == g_UserShader.next) return;
    // Going back to the active shader before a commit cancels the change. With 2 active, choosing
    // 5 sets dirty, and choosing 2 again clears it, so the commit has nothing to do.
    g_UserShader.dirty = index != g_UserShader.active;
    g_UserShader.next = index;
}

int32_t Shader_Current() {
    return g_UserShader.next;
}

void Shader_Commit() {
    if (!g_UserShader.dirty) return;
    GLSLShader* shader = Shader_Get(g_UserShader.next);
    if (shader != nullptr) {
        // Order matters: Shader_UploadMatrices finds its shader through active and gives up unless
        // that program is the one bound, so both must be in place before the call.
        g_UserShader.active = g_UserShader.next;
        BindShader(static_cast<int32_t>(shader->program));
        Shader_UploadMatrices();
    } else {
        g_UserShader.active = -1;
    }
    g_UserShader.dirty = false;
}

GLSLShader* Shader_Active() {
    return g_UserShader.active != -1 ? Shader_Get(g_UserShader.active) : nullptr;
}

void Shader_UploadMatrices() {
    GLSLShader* shader = Shader_Active();
    if (shader == nullptr || shader->uniforms[eSU_Matrices] < 0) return;
    if (g_Programs.currentNativeShaderID != static_cast<int32_t>(shader->program)) return;
    // One call sends eMatrix_MAX matrices starting at the first, so they must lie one after
    // another in memory. The set ID is noted only after an upload, so an early return above leaves
    // matrixSetSeen as it was.
    g_GL.UniformMatrix4fv(shader->uniforms[eSU_Matrices], eMatrix_MAX, GL_FALSE, g_Transforms.current[0].m);
    shader->matrixSetSeen = g_Transforms.matrixSetID;
}
