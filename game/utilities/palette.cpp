// The palette swap: the palette shader's handles, binding it with a palette and a palette index,
// and applying the player's colour depth and palette.
#include "game/utilities/utilities.h"

namespace {
ZVLiteral L_texel_size("texel_size");
ZVLiteral L_palette_UVs("palette_UVs");
ZVLiteral L_palette_index("palette_index");
ZVLiteral L_palette_texture("palette_texture");

// The palette sprites of the two colour depths.
constexpr int32_t kOneBitPalettes = 264;
constexpr int32_t kTwoBitPalettes = 265;

// shader_set_uniform_f(handle, values...) through its fast path.
template <typename... V>
void SetUniform(const ZVRValue& handle, const V&... values) {
    ZVRValue arguments[] = {handle, ZVRValue(values)...};
    RValue* pointers[sizeof...(V) + 1];
    for (size_t i = 0; i <= sizeof...(V); ++i) pointers[i] = &arguments[i];
    ZVVQL_shader_set_uniform_f(static_cast<int>(sizeof...(V) + 1), pointers);
}
}  // namespace

//> function pal_swap_init_system() {
//>     global.Pal_Shader = shd_pal_swapper;
//>     global.Pal_Texel_Size = shader_get_uniform(shd_pal_swapper, "texel_size");
//>     global.Pal_UVs = shader_get_uniform(shd_pal_swapper, "palette_UVs");
//>     global.Pal_Index = shader_get_uniform(shd_pal_swapper, "palette_index");
//>     global.Pal_Texture = shader_get_sampler_index(shd_pal_swapper, "palette_texture");
//> }
ZVRValue& vql_Script_pal_swap_init_system(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    GVAR(Pal_Shader) = 0;
    GVAR(Pal_Texel_Size) = FUNC(shader_get_uniform, 0, L_texel_size);
    GVAR(Pal_UVs) = FUNC(shader_get_uniform, 0, L_palette_UVs);
    GVAR(Pal_Index) = FUNC(shader_get_uniform, 0, L_palette_index);
    GVAR(Pal_Texture) = FUNC(shader_get_sampler_index, 0, L_palette_texture);
    return result;
}

//> function pal_swap_set(palette, index, is_surface) {
//>     shader_set(global.Pal_Shader);
//>     if (is_surface) {
//>         var texture = surface_get_texture(palette);
//>         texture_set_stage(global.Pal_Texture, texture);
//>         gpu_set_texfilter_ext(global.Pal_Texture, true);
//>         var tw = texture_get_texel_width(texture), th = texture_get_texel_height(texture);
//>         var hx = tw * 0.5, hy = th * 0.5;
//>         shader_set_uniform_f(global.Pal_Texel_Size, tw, th);
//>         shader_set_uniform_f(global.Pal_UVs, hx, hy, 1 + hx, 1 + hy);
//>         shader_set_uniform_f(global.Pal_Index, index);
//>     } else {
//>         var texture = sprite_get_texture(palette, 0);
//>         var uvs = sprite_get_uvs(palette, 0);
//>         texture_set_stage(global.Pal_Texture, texture);
//>         gpu_set_texfilter_ext(global.Pal_Texture, true);
//>         var tw = texture_get_texel_width(texture), th = texture_get_texel_height(texture);
//>         var hx = tw * 0.5, hy = th * 0.5;
//>         shader_set_uniform_f(global.Pal_Texel_Size, tw, th);
//>         shader_set_uniform_f(global.Pal_UVs, uvs[0] + hx, uvs[1] + hy, uvs[2] + hx, uvs[3] + hy);
//>         shader_set_uniform_f(global.Pal_Index, index);
//>     }
//> }
ZVRValue& vql_Script_pal_swap_set(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(3);
    result = ZVRValue();
    ZVVQL_shader_set(ZVInt(GVAR(Pal_Shader)));
    if (ZVBool(arg[2])) {
        ZVRValue texture = FUNC(surface_get_texture, arg[0]);
        FUNC(texture_set_stage, GVAR(Pal_Texture), texture);
        FUNC(gpu_set_texfilter_ext, GVAR(Pal_Texture), true);
        ZVRValue tw = FUNC(texture_get_texel_width, texture), th = FUNC(texture_get_texel_height, texture);
        ZVRValue hx = tw * 0.5, hy = th * 0.5;
        SetUniform(GVAR(Pal_Texel_Size), tw, th);
        SetUniform(GVAR(Pal_UVs), hx, hy, 1 + hx, 1 + hy);
        SetUniform(GVAR(Pal_Index), arg[1]);
    } else {
        ZVRValue texture = FUNC(sprite_get_texture, arg[0], 0);
        ZVRValue uvs = FUNC(sprite_get_uvs, arg[0], 0);
        FUNC(texture_set_stage, GVAR(Pal_Texture), texture);
        FUNC(gpu_set_texfilter_ext, GVAR(Pal_Texture), true);
        ZVRValue tw = FUNC(texture_get_texel_width, texture), th = FUNC(texture_get_texel_height, texture);
        ZVRValue hx = tw * 0.5, hy = th * 0.5;
        SetUniform(GVAR(Pal_Texel_Size), tw, th);
        SetUniform(GVAR(Pal_UVs), uvs[0] + hx, uvs[1] + hy, uvs[2] + hx, uvs[3] + hy);
        SetUniform(GVAR(Pal_Index), arg[1]);
    }
    return result;
}

//> function palette_basic() {
//>     switch (global.bit_ini) {
//>         case 1: pal_swap_set(spr_palette_1bit, global.my_palette, false); break;
//>         case 2: pal_swap_set(spr_palette_2bit, global.my_palette, false); break;
//>         default: pal_swap_set(spr_palette_1bit, global.my_palette, false);
//>     }
//> }
ZVRValue& vql_Script_palette_basic(ZV_SCRIPT_PARAMS) {
    ZV_SCRIPT(0);
    result = ZVRValue();
    if (GVAR(bit_ini) == 1) {
        CALL(pal_swap_set, kOneBitPalettes, GVAR(my_palette), false);
    } else if (GVAR(bit_ini) == 2) {
        CALL(pal_swap_set, kTwoBitPalettes, GVAR(my_palette), false);
    } else {
        CALL(pal_swap_set, kOneBitPalettes, GVAR(my_palette), false);
    }
    return result;
}
