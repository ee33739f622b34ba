// The shader builtins: choosing the game's shader that draws, its uniforms and samplers by name
// and handle, texture stages and texel sizes; then the vertex formats.
#include "runner/builtins/shader_builtins.h"

#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/render/gl_states.h"
#include "runner/render/graphics_display.h"
#include "runner/render/shader_programs.h"
#include "runner/render/shader_resources.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/render/vertex_batch.h"

namespace {

// The shader of an argument, or null after raising "Illegal shader handle".
Shader* ShaderArgument(const RValue* args, int index) {
    int32_t value = ZVGetInt32(args, index);
    Shader* shader = GetShader(value);
    // ZVError() can return, so callers still have to test for null and leave.
    if (shader == nullptr) ZVError("Illegal shader handle");
    return shader;
}

// Values reach the shader that draws next.
void PrepareUniformSet() {
    // The order matters: drawing already batched goes out first, with the old uniform values, and
    // then a pending shader change is carried out, so that the new values land in the shader the
    // script chose and not in the one before it.
    Graphics::Flush();
    if (g_ShaderResources.dirty) FlushShader();
}

// The array of an argument with at least one element, or null after raising the error.
RefDynamicArrayOfRValue* ArrayArgument(const RValue* args, int index) {
    const RValue& value = args[index];
    // The kind is tested before pRefArray is read, as that member only has meaning for an array
    // value; an array value may also carry a null pointer.
    if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr) {
        ZVError("Illegal argument type");
        return nullptr;
    }
    if (Array_GetLength(value.pRefArray) <= 0) {
        ZVError("Illegal array count");
        return nullptr;
    }
    return value.pRefArray;
}

// Shared by the integer and float forms, both of which pass doubles on. The number of components
// is the argument count less the handle: a handle followed by 0.5 and 2 gives a count of 2 and the
// values 0.5, 2, 0, 0.
void SetUniformValues(int argc, const RValue* args, bool floats) {
    PrepareUniformSet();
    int32_t handle = ZVGetInt32(args, 0);
    double v[4] = {};
    // The upper limit of 4 keeps the writes inside v; components that were not given stay 0.
    for (int i = 1; i < argc && i <= 4; ++i) v[i - 1] = ZVGetReal(args, i);
    if (floats) {
        Shader_Set_Uniform_F(handle, argc - 1, v[0], v[1], v[2], v[3]);
    } else {
        Shader_Set_Uniform_I(handle, argc - 1, v[0], v[1], v[2], v[3]);
    }
}

}  // namespace

void ZVVQL_shader_set(int index) {
    Shader* chosen = nullptr;
    // -1 chooses no shader, which is held as a null pointer, so it must not go through GetShader()
    // and its error.
    if (index != -1) {
        chosen = GetShader(index);
        if (chosen == nullptr) {
            ZVError("Illegal shader handle");
            return;
        }
    }
    if (chosen != g_ShaderResources.next) {
        // "next" is the script's choice, "active" the shader in use, and "dirty" says that a
        // switch is still owed. With A active and B pending, choosing A again clears dirty and
        // returns, as nothing has to change.
        g_ShaderResources.dirty = chosen != g_ShaderResources.active;
        g_ShaderResources.next = chosen;
        if (chosen == g_ShaderResources.active) return;
    } else if (!g_ShaderResources.dirty) {
        return;
    }
    FlushShader();
}

void ZVVQL_shader_reset() {
    // Batched drawing is sent out before the state changes, so it is still drawn with the shader
    // it was queued under.
    Graphics::Flush();
    if (g_ShaderResources.next != nullptr) {
        // A switch is owed only if a shader is in use. If one was chosen but never became active,
        // dropping the choice is enough and the function returns below.
        g_ShaderResources.dirty = g_ShaderResources.active != nullptr;
        g_ShaderResources.next = nullptr;
        if (g_ShaderResources.active == nullptr) return;
    } else if (!g_ShaderResources.dirty) {
        return;
    }
    FlushShader();
}

void ZVVQL_shader_set_uniform_i(int argc, RValue** args) {
    std::vector<RValue> values;
    // The arguments arrive as separate pointers, while SetUniformValues() indexes one continuous
    // array, so they are copied side by side with the handle at position 0.
    for (int i = 0; i < argc; ++i) values.push_back(*args[i]);
    SetUniformValues(argc, values.data(), false);
}

void ZVVQL_shader_set_uniform_f(int argc, RValue** args) {
    std::vector<RValue> values;
    for (int i = 0; i < argc; ++i) values.push_back(*args[i]);
    SetUniformValues(argc, values.data(), true);
}

void F_Shader_Set(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ZVVQL_shader_set(ZVGetInt32(args, 0));
}

void F_Shader_Get_Name(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t index = ZVGetInt32(args, 0);
    Shader* shader = GetShader(index);
    if (shader == nullptr) {
        // The error names the index that was asked for, and the result is left unset.
        ZVError("Illegal shader index %d", index);
        return;
    }
    ZVCreateString(&result, shader->name != nullptr ? shader->name : "");
}

void F_Shader_Reset(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    ZVVQL_shader_reset();
}

void F_Shader_Current(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    int32_t index = -1;
    // Looks for the chosen shader and not the active one, so a choice is reported even while its
    // switch is pending. The null test in the condition matters: without a chosen shader, an empty
    // slot in the records would otherwise match and give its index instead of -1.
    for (int32_t i = 0; i < g_ShaderResources.total && g_ShaderResources.next != nullptr; ++i) {
        if (g_ShaderResources.records[i] == g_ShaderResources.next) {
            index = i;
            break;
        }
    }
    SetNumber(result, index);
}

void F_Shader_Get_Uniform(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, -1);
    Shader* shader = ShaderArgument(args, 0);
    if (shader == nullptr) return;
    // The handle returned here is what the uniform setters take as their first argument.
    SetNumber(result, Shader_Get_Uniform_Handle(shader, ZVGetString(args, 1)));
}

void F_Shader_Get_Sampler_Index(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, -1);
    Shader* shader = ShaderArgument(args, 0);
    if (shader == nullptr) return;
    SetNumber(result, Shader_Get_Sampler_Index(shader, ZVGetString(args, 1)));
}

void F_Shader_Set_Uniform_I(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetUniformValues(argc, args, false);
}

void F_Shader_Set_Uniform_F(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetUniformValues(argc, args, true);
}

void F_Shader_Set_Uniform_I_Array(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PrepareUniformSet();
    int32_t handle = ZVGetInt32(args, 0);
    RefDynamicArrayOfRValue* array = ArrayArgument(args, 1);
    if (array == nullptr) return;
    int32_t length = Array_GetLength(array);
    std::vector<int32_t> values(static_cast<size_t>(length));
    // Each entry is converted on its own, so an array of mixed number kinds becomes plain 32-bit
    // integers.
    for (int32_t i = 0; i < length; ++i) values[i] = INT32_RValue(Array_GetEntry(array, i));
    Shader_Set_Uniform_IA(handle, length, values.data());
}

void F_Shader_Set_Uniform_F_Array(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PrepareUniformSet();
    int32_t handle = ZVGetInt32(args, 0);
    RefDynamicArrayOfRValue* array = ArrayArgument(args, 1);
    if (array == nullptr) return;
    int32_t length = Array_GetLength(array);
    // Four zeros follow the converted values, so a read that runs up to four floats past the
    // length stays inside the vector. An array of 5 gets a buffer of 9, while the length passed on
    // is still 5.
    std::vector<float> values(static_cast<size_t>(length) + 4, 0.0f);
    for (int32_t i = 0; i < length; ++i)
        values[i] = static_cast<float>(REAL_RValue_Ex(Array_GetEntry(array, i)));
    const GLSLUniform* uniform = Shader_Active_Uniform(handle);
    // Applies to scalars and vectors only: with 4 columns and an array size of 8, up to 32 floats
    // pass and 33 raise the error. Matrices, and handles without an active uniform, skip the test.
    if (uniform != nullptr && uniform->rows <= 1 && length > uniform->columns * uniform->arraySize) {
        ZVError("shader_set_uniform_f_array: Array too large for shader");
        return;
    }
    Shader_Set_Uniform_FA(handle, length, values.data());
}

void F_Shader_Set_Uniform_Matrix(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PrepareUniformSet();
    // Sends the current world matrix, as a single matrix; no value is taken from the arguments
    // besides the handle.
    Shader_Set_Uniform_Matrix_N(ZVGetInt32(args, 0), 1, g_Transforms.current[eMatrix_World].m);
}

void F_Shader_Set_Uniform_Matrix_Array(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    PrepareUniformSet();
    int32_t handle = ZVGetInt32(args, 0);
    const RValue& value = args[1];
    if (value.Kind() != VALUE_ARRAY || value.pRefArray == nullptr) {
        ZVError("Illegal argument type");
        return;
    }
    // Rounds down to whole matrices of 16 floats: 35 elements give 32, or two matrices, and 15
    // give 0, which is an error. ArrayArgument() would not do here, since it accepts a single
    // element.
    int32_t length = Array_GetLength(value.pRefArray) / 16 * 16;
    if (length <= 0) {
        ZVError("Illegal array count");
        return;
    }
    std::vector<float> values(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i)
        values[i] = static_cast<float>(REAL_RValue_Ex(Array_GetEntry(value.pRefArray, i)));
    Shader_Set_Uniform_Matrix_N(handle, length / 16, values.data());
}

void F_Shader_Is_Compiled(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    Shader* shader = ShaderArgument(args, 0);
    if (shader == nullptr) return;
    // A shader counts as compiled when no error is recorded for it.
    SetNumber(result, shader->error == nullptr ? 1 : 0);
}

void F_Shaders_Are_Supported(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, Graphics::ShadersSupported() ? 1 : 0);
}

void F_Shader_Set_Texture(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t stage = ZVGetInt32(args, 0);
    // Read as 64 bits because a texture value can be a pointer as well as an index.
    int64_t value = ZVGetPtrOrInt(args, 1);
    Graphics::Flush();
    // A stage out of range is ignored without an error, though the batch has been flushed by then.
    if (stage < 0 || stage >= kTextureStages) return;
    RTexture* page = GR_Texture_PageOfValue(value);
    if (page != nullptr && page->texture != nullptr) {
        Graphics::SetTexture(stage, page->texture);
    } else if (value == -1 || (value >= 0 && value < GR_Texture_Count())) {
        Graphics::SetTexture(stage, nullptr);
    }
}

void F_Texture_Get_Texel_Width(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The fallback for a value that matches no texture page is 1, a whole texture's width, and not
    // an error.
    SetNumber(result, 1);
    RTexture* page = GR_Texture_PageOfValue(ZVGetPtrOrInt(args, 0));
    if (page != nullptr) SetNumber(result, page->texelScaleX);
}

void F_Texture_Get_Texel_Height(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 1);
    RTexture* page = GR_Texture_PageOfValue(ZVGetPtrOrInt(args, 0));
    if (page != nullptr) SetNumber(result, page->texelScaleY);
}

void F_Function_Not_Supported(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // Stored ahead of the error, so a script that carries on after it reads -1.
    SetNumber(result, -1);
    ZVError("Function not supported on this platform");
}

void InitShaderFunctions() {
    Function_Add("shader_set", F_Shader_Set, 1, false);
    Function_Add("shader_get_name", F_Shader_Get_Name, 1, false);
    Function_Add("shader_reset", F_Shader_Reset, 1, false);
    Function_Add("shader_current", F_Shader_Current, 0, false);
    Function_Add("shader_get_uniform", F_Shader_Get_Uniform, 2, false);
    Function_Add("shader_get_sampler_index", F_Shader_Get_Sampler_Index, 2, false);
    // The count is -1 because the number of arguments varies: the handle is followed by one to
    // four components.
    Function_Add("shader_set_uniform_i", F_Shader_Set_Uniform_I, -1, false);
    Function_Add("shader_set_uniform_i_array", F_Shader_Set_Uniform_I_Array, 2, false);
    Function_Add("shader_set_uniform_f", F_Shader_Set_Uniform_F, -1, false);
    Function_Add("shader_set_uniform_f_array", F_Shader_Set_Uniform_F_Array, 2, false);
    Function_Add("shader_set_uniform_matrix", F_Shader_Set_Uniform_Matrix, 1, false);
    Function_Add("shader_set_uniform_matrix_array", F_Shader_Set_Uniform_Matrix_Array, 2, false);
    Function_Add("shader_is_compiled", F_Shader_Is_Compiled, 1, false);
    Function_Add("shaders_are_supported", F_Shaders_Are_Supported, 0, false);
    Function_Add("texture_set_stage", F_Shader_Set_Texture, 2, false);
    Function_Add("texture_get_texel_width", F_Texture_Get_Texel_Width, 1, false);
    Function_Add("texture_get_texel_height", F_Texture_Get_Texel_Height, 1, false);
}
