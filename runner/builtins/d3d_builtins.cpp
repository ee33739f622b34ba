// The matrix, light and GPU state builtins. Matrices cross the script boundary as arrays of 16
// numbers in row-major order (a point is a row vector on the left, so elements 12 to 14 hold the
// translation); the builtins build, multiply and move them, keep a matrix stack, and set the
// view, projection and world matrices of the device. The light builtins define up to eight
// lights and the ambient colour for the device and the shader uniforms. The GPU state builtins
// read and write the render and sampler states the render-state manager applies before each
// batch, save and restore the whole set, and move it through a ds_map.
#include "runner/builtins/d3d_builtins.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/script_array.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_registry.h"
#include "runner/gamedata/game_header.h"
#include "runner/net/debug_tags.h"
#include "runner/platform/console.h"
#include "runner/render/colours.h"
#include "runner/render/device_state.h"
#include "runner/render/gl_states.h"
#include "runner/render/render_state_manager.h"
#include "runner/render/shader_resources.h"
#include "runner/render/texture_pages.h"
#include "runner/render/textures.h"
#include "runner/render/vertex_batch.h"

namespace {

// One render state as gpu_get_state and gpu_set_state name it in a ds_map. isFloat tells how to
// read the 32 stored bits: as a float pattern when true, as an unsigned integer when false. Both
// builtins walk the same table, so an entry added here is both saved and restored.
struct RenderKey {
    eRenderState state;
    const char* key;
    bool isFloat;
};
// Keys are compared whole by gpu_set_state, so changing a string here means maps built by a script
// under the old name no longer set that state. fogstart and fogend carry the float mark because
// F_GPUSetFog stores them as float bits.
const RenderKey kRenderKeys[] = {
    {eRS_AlphaBlendEnable, "blendenable", false},
    {eRS_ZEnable, "ztestenable", false},
    {eRS_ZFunc, "zfunc", false},
    {eRS_ZWriteEnable, "zwriteenable", false},
    {eRS_FogEnable, "fogenable", false},
    {eRS_FogColor, "fogcolor", false},
    {eRS_FogStart, "fogstart", true},
    {eRS_FogEnd, "fogend", true},
    {eRS_CullMode, "cullmode", false},
    {eRS_SrcBlend, "srcblend", false},
    {eRS_DestBlend, "destblend", false},
    {eRS_SrcBlendAlpha, "srcblendalpha", false},
    {eRS_DestBlendAlpha, "destblendalpha", false},
    {eRS_SeparateAlphaBlendEnable, "sepalphaenable", false},
    {eRS_ColorWriteEnable, "colorwriteenable", false},
    {eRS_AlphaTestEnable, "alphatestenable", false},
    {eRS_AlphaRef, "alphatestref", false},
    {eRS_AlphaFunc, "alphatestfunc", false},
};

// One sampler state for the ds_map form. The stem is not a full key: the stage number is appended
// to it, so "magfilter" becomes "magfilter0" for stage 0, "magfilter1" for stage 1 and so on.
struct SamplerKey {
    eSamplerState state;
    const char* stem;
    bool isFloat;
};
// gpu_set_state takes the first stem that is a prefix of the key, so no stem may be the beginning
// of another one. The present stems meet this, which leaves their order free.
const SamplerKey kSamplerKeys[] = {
    {eSS_MagFilter, "magfilter", false}, {eSS_MinFilter, "minfilter", false},
    {eSS_AddressU, "addressu", false},   {eSS_AddressV, "addressv", false},
    {eSS_MipFilter, "mipfilter", false}, {eSS_MinMip, "mipmip", true},
    {eSS_MaxMip, "maxmip", true},        {eSS_MipBias, "mipbias", true},
    {eSS_MaxAniso, "maxaniso", false},   {eSS_MipEnable, "mipenable", false},
};

uint32_t FloatBits(float value) {
    uint32_t bits = 0;
    memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The inverse of FloatBits. It must be used just for states that were written through FloatBits;
// an integer state such as 1 would come out as a tiny denormal number.
float BitsFloat(uint32_t bits) {
    float value = 0;
    memcpy(&value, &bits, sizeof(value));
    return value;
}

// Reports the message when the count differs and leaves it to the caller to stop. The message goes
// through "%s", so a percent sign in it is not taken as a format directive.
bool CountIs(int argc, int wanted, const char* message) {
    if (argc == wanted) return true;
    ZVError("%s", message);
    return false;
}

// Turns the result into a new array of count reals. Only val is written for the elements, so this
// relies on SetLength leaving new elements as reals.
void SetRealArray(RValue& result, const double* values, int32_t count) {
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    array->m_Owner = g_ScriptArray.currentArrayOwner;
    array->SetLength(count);
    for (int32_t i = 0; i < count; ++i) array->m_Array[i].val = values[i];
    // The old content of the result is released before the union is overwritten; once pRefArray is
    // assigned, nothing here could reach it any more.
    FREE_RValue(&result);
    result.pRefArray = array;
    result.flags = 0;
    result.kind = VALUE_ARRAY;
}

// The arguments of a setter that takes n values or one array of them; false after an error.
bool ValuesOrArray(int argc, RValue* args, int32_t n, bool arrayAtLeast, const char* countMessage,
                   const char* arrayMessage, RValue* out) {
    // A single argument is taken as the array form whatever its type, so this helper suits setters
    // with n of 2 or more. A single number therefore gives the array message, not the count
    // message.
    if (argc == 1) {
        const RValue& value = args[0];
        // A length of -1 stands for "no array", which fails both length tests below, while an
        // existing empty array has length 0 and fails them because n is above 0.
        int32_t length =
            value.Kind() == VALUE_ARRAY && value.pRefArray != nullptr ? Array_GetLength(value.pRefArray) : -1;
        // With arrayAtLeast, a longer array is accepted and its extra elements are ignored;
        // otherwise the length must be exactly n. For n = 2, an array of 3 passes in the first
        // case and is refused in the second.
        if (length < 0 || (arrayAtLeast ? length < n : length != n)) {
            ZVError("%s", arrayMessage);
            return false;
        }
        // The length check above guarantees that entries 0 to n - 1 exist, which is what allows
        // the returned pointer to be dereferenced without a test.
        for (int32_t i = 0; i < n; ++i) out[i] = *Array_GetEntry(value.pRefArray, i);
        return true;
    }
    if (argc != n) {
        ZVError("%s", countMessage);
        return false;
    }
    for (int32_t i = 0; i < n; ++i) out[i] = args[i];
    return true;
}

// Stage setters apply to stages 0 to 7 only; others are ignored.
void SetStage(int32_t stage, eSamplerState state, uint32_t value) {
    // The cast to unsigned turns a negative stage into a very large number, so one comparison
    // rejects both ends: -1 becomes 4294967295.
    if (static_cast<uint32_t>(stage) < static_cast<uint32_t>(kSamplerStages))
        g_States.SetSamplerState(stage, state, value);
}
// Used by the setters without a stage argument, so that a later getter can read stage 0 and speak
// for the value they wrote.
void SetAllStages(eSamplerState state, uint32_t value) {
    for (int32_t stage = 0; stage < kSamplerStages; ++stage) g_States.SetSamplerState(stage, state, value);
}

// Shared body of the setters that store a strict 0 or 1. The result is -1 whether or not the call
// succeeds; a failed count check leaves the state as it was.
void SetFlag(RValue& result, int argc, RValue* args, eRenderState state, const char* name) {
    SetNumber(result, -1);
    char message[160];
    snprintf(message, sizeof(message),
             "%s() - wrong number of parameters (takes a single true\false parameter)", name);
    if (!CountIs(argc, 1, message)) return;
    g_States.SetRenderState(state, ZVGetBool(args, 0) ? 1 : 0);
}

// Stores the integer as it comes, with no range check. A negative number wraps into the unsigned
// state value, so -1 is stored as 0xFFFFFFFF.
void SetInteger(RValue& result, int argc, RValue* args, eRenderState state, const char* message) {
    SetNumber(result, -1);
    if (!CountIs(argc, 1, message)) return;
    g_States.SetRenderState(state, static_cast<uint32_t>(ZVGetInt32(args, 0)));
}

// Getters without arguments.
void GetState(RValue& result, int argc, const char* name, double start, double value) {
    SetNumber(result, start);
    char message[128];
    snprintf(message, sizeof(message), "%s() - shouldn't take any arguments", name);
    if (!CountIs(argc, 0, message)) return;
    SetNumber(result, value);
}

// A stage setter of all stages (one argument) and of one stage (stage, value).
using ValueReader = uint32_t (*)(const RValue* args, int index);
uint32_t ReadLinear(const RValue* args, int index) {
    return ZVGetBool(args, index) ? 1 : 0;
}
// The sense is inverted: the script says whether to repeat, the address state holds 0 for repeat
// and 1 for no repeat. IsZero undoes this in the getters, so the two must change together.
uint32_t ReadClamp(const RValue* args, int index) {
    return ZVGetBool(args, index) ? 0 : 1;
}
uint32_t ReadInteger(const RValue* args, int index) {
    return static_cast<uint32_t>(ZVGetInt32(args, index));
}
// Must be paired with a getter that passes isFloat as true, and with the float mark in
// kSamplerKeys; otherwise the script reads back the bit pattern as a huge integer.
uint32_t ReadFloat(const RValue* args, int index) {
    return FloatBits(ZVGetFloat(args, index));
}

// Writes one value to all stages of one or two sampler states. A setter with a single state passes
// it as both first and second, and the comparison below then skips the repeated write.
void SetStages(RValue& result, int argc, RValue* args, const char* name, eSamplerState first,
               eSamplerState second, ValueReader read) {
    SetNumber(result, -1);
    char message[128];
    snprintf(message, sizeof(message), "%s() - should be passed a single parameter", name);
    if (!CountIs(argc, 1, message)) return;
    // The argument is converted once, before the first write, so both states and all stages
    // receive the same bits.
    uint32_t value = read(args, 0);
    SetAllStages(first, value);
    if (second != first) SetAllStages(second, value);
}

// The name is passed without its "_ext" ending, since the message adds it; what names the second
// argument in that message.
void SetOneStage(RValue& result, int argc, RValue* args, const char* name, const char* what,
                 eSamplerState first, eSamplerState second, ValueReader read) {
    SetNumber(result, -1);
    char message[160];
    snprintf(message, sizeof(message), "%s_ext() - incorrect number of parameters, should be (stage,%s)",
             name, what);
    if (!CountIs(argc, 2, message)) return;
    int32_t stage = ZVGetInt32(args, 0);
    uint32_t value = read(args, 1);
    // A stage out of range is dropped inside SetStage without an error, and the script still gets
    // -1, so the result does not tell a script whether the write took place.
    SetStage(stage, first, value);
    if (second != first) SetStage(stage, second, value);
}

// The caller must have checked the stage. Integer states are widened from unsigned, so a stored
// 0xFFFFFFFF comes back as 4294967295 and not as -1.
double StageValue(int32_t stage, eSamplerState state, bool isFloat) {
    uint32_t bits = g_States.GetSamplerState(stage, state);
    return isFloat ? static_cast<double>(BitsFloat(bits)) : static_cast<double>(bits);
}

// Shared body of the sampler getters. A wrong count or a stage out of range yields start, the
// latter without an error message; map, when given, turns the raw state into the script's true or
// false.
void GetStage(RValue& result, int argc, RValue* args, const char* message, bool withStage, double start,
              eSamplerState state, bool isFloat, double (*map)(double)) {
    SetNumber(result, start);
    if (!CountIs(argc, withStage ? 1 : 0, message)) return;
    // Without a stage argument, stage 0 answers for all. That is exact after a setter that writes
    // all stages, but after an "_ext" setter or gpu_set_state the other stages may differ.
    int32_t stage = withStage ? ZVGetInt32(args, 0) : 0;
    if (static_cast<uint32_t>(stage) >= static_cast<uint32_t>(kSamplerStages)) return;
    double value = StageValue(stage, state, isFloat);
    SetNumber(result, map != nullptr ? map(value) : value);
}

// Partner of ReadLinear. Just the value 1 counts as true, so another number put there through
// gpu_set_state reads as 0.
double IsOne(double value) {
    return value == 1 ? 1 : 0;
}
// Partner of ReadClamp: a stored 0 means repeat and is reported as 1, while any other address
// value is reported as 0.
double IsZero(double value) {
    return value == 0 ? 1 : 0;
}

// A value outside 1 to 16 is reported on the console and not raised as a script error, so the
// script runs on with the old anisotropy in place. Both anisotropy setters share the check and its
// message.
bool AnisoInRange(int32_t value) {
    if (value >= 1 && value <= 16) return true;
    rel_csol->Output("gpu_set_tex_max_aniso() - value must be between 1 and 16\n");
    return false;
}

// The colour factors, alpha factors and separate flag are written as a group, so that no setter
// leaves alpha factors behind from an earlier blend mode. F_GPUGetBlendMode depends on this when
// it compares the two pairs.
void SetBlendFactors(uint32_t source, uint32_t destination, uint32_t sourceAlpha, uint32_t destinationAlpha,
                     uint32_t separate) {
    g_States.SetRenderState(eRS_SrcBlend, source);
    g_States.SetRenderState(eRS_DestBlend, destination);
    g_States.SetRenderState(eRS_SrcBlendAlpha, sourceAlpha);
    g_States.SetRenderState(eRS_DestBlendAlpha, destinationAlpha);
    g_States.SetRenderState(eRS_SeparateAlphaBlendEnable, separate);
}

}  // namespace

// --- Setters ---

void F_GPUSetBlendEnable(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // -1 is set before the check, so the result is defined on both the failing and the successful
    // path. The other setters follow the same pattern.
    SetNumber(result, -1);
    char message[160];
    snprintf(message, sizeof(message),
             "gpu_set_blendenable() - wrong number of parameters (takes a single true\false parameter)");
    if (!CountIs(argc, 1, message)) return;
    // The argument is stored as an integer and not reduced to 0 or 1 as SetFlag does. The getter
    // compares with 0, so a stored 2 is still reported as 1.
    g_States.SetRenderState(eRS_AlphaBlendEnable, static_cast<uint32_t>(ZVGetInt32(args, 0)));
}

void F_GPUSetZTestEnable(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CountIs(argc, 1,
                 "gpu_set_ztestenable() - wrong number of parameters (takes a single true\false parameter)"))
        return;
    // Stored unreduced like the blend flag; gpu_get_ztestenable turns a nonzero value into 1, but
    // gpu_get_state puts the raw integer in its map.
    g_States.SetRenderState(eRS_ZEnable, static_cast<uint32_t>(ZVGetInt32(args, 0)));
}

void F_GPUSetZFunc(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetInteger(result, argc, args, eRS_ZFunc, "gpu_set_zfunc() - should be passed a single parameter");
}

void F_GPUSetZWriteEnable(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetFlag(result, argc, args, eRS_ZWriteEnable, "gpu_set_zwriteenable");
}

// Accepts (enable, colour, start, end) or one array of exactly these four. The script colour is
// converted with an alpha of 255 before it is stored.
void F_GPUSetFog(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    RValue values[4];
    if (!ValuesOrArray(
            argc, args, 4, false,
            "gpu_set_fog() - wrong number of parameters (parameters are (enable, color, start, end))",
            "gpu_set_fog() - invalid array (must be 4 values)", values))
        return;
    int32_t enable = ZVGetInt32(values, 0);
    g_States.SetRenderState(eRS_FogEnable, static_cast<uint32_t>(enable));
    // Switching fog off leaves the stored colour, start and end untouched, so the fog getter still
    // reports them and the other three arguments have no effect.
    if (enable == 0) return;
    g_States.SetRenderState(eRS_FogColor,
                            GR_Color_To_D3DColor(static_cast<uint32_t>(ZVGetInt32(values, 1)), 255));
    // Start and end are distances with fractions, kept as float bits; F_GPUGetFog and the float
    // marks in kRenderKeys decode them again.
    g_States.SetRenderState(eRS_FogStart, FloatBits(ZVGetFloat(values, 2)));
    g_States.SetRenderState(eRS_FogEnd, FloatBits(ZVGetFloat(values, 3)));
}

void F_GPUSetCullmode(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetInteger(result, argc, args, eRS_CullMode, "gpu_set_cullmode() - should be passed a single parameter");
}

void F_GPUSetBlendMode(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CountIs(argc, 1, "gpu_set_blendmode() - should be passed a single parameter")) return;
    // The factor pairs chosen here are the ones F_GPUGetBlendMode recognises, so a pair changed in
    // one must be changed in the other. Mode 1 stores (5, 2), and the getter turns (5, 2) back
    // into 1.
    switch (ZVGetInt32(args, 0)) {
        case 3:
            SetBlendFactors(1, 4, 1, 4, 0);
            break;
        case 2:
            SetBlendFactors(5, 4, 5, 4, 0);
            break;
        case 1:
            SetBlendFactors(5, 2, 5, 2, 0);
            break;
        // Mode 0 and all numbers without a case of their own, negative ones included, land here. A
        // script that sets mode 7 therefore reads back 0.
        default:
            SetBlendFactors(5, 6, 5, 6, 0);
            break;
    }
}

// Takes two factors or an array of at least two; it is the one user of ValuesOrArray that
// tolerates a longer array.
void F_GPUSetBlendModeExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    RValue values[2];
    if (!ValuesOrArray(argc, args, 2, true, "gpu_set_blendmode_ext() - should be passed two parameters",
                       "gpu_set_blendmode_ext() - invalid array (must be 2 values)", values))
        return;
    auto source = static_cast<uint32_t>(ZVGetInt32(values, 0));
    auto destination = static_cast<uint32_t>(ZVGetInt32(values, 1));
    // The same pair goes to colour and alpha with the separate flag cleared, which also cancels an
    // earlier gpu_set_blendmode_ext_sepalpha.
    SetBlendFactors(source, destination, source, destination, 0);
}

void F_GPUSetBlendModeExtSepAlpha(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    RValue values[4];
    if (!ValuesOrArray(argc, args, 4, false,
                       "gpu_set_blendmode_ext_sepalpha() - should be passed four parameters",
                       "gpu_set_blendmode_ext_sepalpha() - invalid array (must be 4 values)", values))
        return;
    // The order is source, destination, source alpha, destination alpha, matching the array from
    // gpu_get_blendmode_ext_sepalpha, so a script can hand that array straight back. The final 1
    // turns the separate alpha factors on.
    SetBlendFactors(
        static_cast<uint32_t>(ZVGetInt32(values, 0)), static_cast<uint32_t>(ZVGetInt32(values, 1)),
        static_cast<uint32_t>(ZVGetInt32(values, 2)), static_cast<uint32_t>(ZVGetInt32(values, 3)), 1);
}

void F_GPUSetColourWriteEnable(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    RValue values[4];
    if (!ValuesOrArray(argc, args, 4, false, "gpu_set_colourwriteenable() - should be passed four parameters",
                       "gpu_set_colourwriteenable() - invalid array (must be 4 values)", values))
        return;
    uint32_t mask = 0;
    // Value i sets bit i of the mask when it is nonzero. For (1, 0, 1, 1) the bits are 1, 4 and 8,
    // giving 13. The mask starts at 0, so the call replaces the old mask instead of adding to it.
    for (int i = 0; i < 4; ++i)
        if (ZVGetInt32(values, i) != 0) mask |= 1u << i;
    g_States.SetRenderState(eRS_ColorWriteEnable, mask);
}

// Goes through SetFlag, so the state holds exactly 0 or 1, unlike the blend and z test flags,
// which keep the integer they were given.
void F_GPUSetAlphaTestEnable(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetFlag(result, argc, args, eRS_AlphaTestEnable, "gpu_set_alphatestenable");
}

void F_GPUSetAlphaTestRef(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetInteger(
        result, argc, args, eRS_AlphaRef,
        "gpu_set_alphatestref() - wrong number of parameters (takes a single alpha value (0-255) parameter)");
}

// Magnification and minification get the same value, which is why the getter can answer from
// eSS_MagFilter alone.
void F_GPUSetTexFilter(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetStages(result, argc, args, "gpu_set_texfilter", eSS_MagFilter, eSS_MinFilter, ReadLinear);
}
void F_GPUSetTexFilterExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetOneStage(result, argc, args, "gpu_set_texfilter", "linear", eSS_MagFilter, eSS_MinFilter, ReadLinear);
}
// Both texture axes are set alike through ReadClamp, and the getter looks at the U axis alone.
void F_GPUSetTexRepeat(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetStages(result, argc, args, "gpu_set_texrepeat", eSS_AddressU, eSS_AddressV, ReadClamp);
}
void F_GPUSetTexRepeatExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetOneStage(result, argc, args, "gpu_set_texrepeat", "repeat", eSS_AddressU, eSS_AddressV, ReadClamp);
}
// The filter number is stored as given, and its getter returns it raw instead of mapping it to
// true or false.
void F_GPUSetTexMipFilter(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetStages(result, argc, args, "gpu_set_texmipfilter", eSS_MipFilter, eSS_MipFilter, ReadInteger);
}
void F_GPUSetTexMipFilterExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetOneStage(result, argc, args, "gpu_set_texmipfilter", "filter", eSS_MipFilter, eSS_MipFilter,
                ReadInteger);
}
// The bias is a float, so ReadFloat stores its bits: a bias of 0.5 is held as 0x3F000000 and
// decoded again by gpu_get_tex_mip_bias.
void F_GPUSetTexMipBias(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetStages(result, argc, args, "gpu_set_texmipbias", eSS_MipBias, eSS_MipBias, ReadFloat);
}
void F_GPUSetTexMipBiasExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetOneStage(result, argc, args, "gpu_set_texmipbias", "bias", eSS_MipBias, eSS_MipBias, ReadFloat);
}
void F_GPUSetTexMinMip(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetStages(result, argc, args, "gpu_set_texminmip", eSS_MinMip, eSS_MinMip, ReadFloat);
}
void F_GPUSetTexMinMipExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetOneStage(result, argc, args, "gpu_set_texminmip", "minmip", eSS_MinMip, eSS_MinMip, ReadFloat);
}
void F_GPUSetTexMaxMip(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetStages(result, argc, args, "gpu_set_texmaxmip", eSS_MaxMip, eSS_MaxMip, ReadFloat);
}
void F_GPUSetTexMaxMipExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetOneStage(result, argc, args, "gpu_set_texmaxmip", "maxmip", eSS_MaxMip, eSS_MaxMip, ReadFloat);
}
void F_GPUSetTexMaxAniso(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CountIs(argc, 1, "gpu_set_texmaxaniso() - should be passed a single parameter")) return;
    int32_t value = ZVGetInt32(args, 0);
    // The range test comes before the write, so a refused value changes none of the stages.
    if (AnisoInRange(value)) SetAllStages(eSS_MaxAniso, static_cast<uint32_t>(value));
}
void F_GPUSetTexMaxAnisoExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetNumber(result, -1);
    if (!CountIs(argc, 2,
                 "gpu_set_texmaxaniso_ext() - incorrect number of parameters, should be (stage,maxaniso)"))
        return;
    int32_t value = ZVGetInt32(args, 1);
    // The value is tested first and the stage is read just when that test passes. A valid value
    // with a stage out of range is then dropped in SetStage without a message.
    if (AnisoInRange(value)) SetStage(ZVGetInt32(args, 0), eSS_MaxAniso, static_cast<uint32_t>(value));
}
// The argument goes through as an integer rather than a flag, and the getter returns the same
// number without mapping it to 0 or 1.
void F_GPUSetTexMipEnable(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetStages(result, argc, args, "gpu_set_texmipenable", eSS_MipEnable, eSS_MipEnable, ReadInteger);
}
void F_GPUSetTexMipEnableExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    SetOneStage(result, argc, args, "gpu_set_texmipenable", "mipenable", eSS_MipEnable, eSS_MipEnable,
                ReadInteger);
}

// --- Getters ---

void F_GPUGetBlendEnable(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    GetState(result, argc, "gpu_get_blendenable", 0,
             g_States.GetRenderState(eRS_AlphaBlendEnable) != 0 ? 1 : 0);
}
void F_GPUGetZTestEnable(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    GetState(result, argc, "gpu_get_ztestenable", 0, g_States.GetRenderState(eRS_ZEnable) != 0 ? 1 : 0);
}
void F_GPUGetZFunc(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    GetState(result, argc, "gpu_get_zfunc", 0, g_States.GetRenderState(eRS_ZFunc));
}
void F_GPUGetZWriteEnable(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    GetState(result, argc, "gpu_get_zwriteenable", 0, g_States.GetRenderState(eRS_ZWriteEnable) != 0 ? 1 : 0);
}
// Arguments are not checked here, so extra ones are ignored. The array has the order of
// gpu_set_fog: enable as 0 or 1, the colour as the render state holds it, then start and end
// decoded from their bits.
void F_GPUGetFog(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    double values[4] = {g_States.GetRenderState(eRS_FogEnable) != 0 ? 1.0 : 0.0,
                        static_cast<double>(g_States.GetRenderState(eRS_FogColor)),
                        BitsFloat(g_States.GetRenderState(eRS_FogStart)),
                        BitsFloat(g_States.GetRenderState(eRS_FogEnd))};
    SetRealArray(result, values, 4);
}
void F_GPUGetCullmode(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    GetState(result, argc, "gpu_get_cullmode", 0, g_States.GetRenderState(eRS_CullMode));
}
void F_GPUGetBlendMode(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    uint32_t source = g_States.GetRenderState(eRS_SrcBlend),
             destination = g_States.GetRenderState(eRS_DestBlend);
    uint32_t sourceAlpha = g_States.GetRenderState(eRS_SrcBlendAlpha);
    uint32_t destinationAlpha = g_States.GetRenderState(eRS_DestBlendAlpha);
    // -1 reports a combination that gpu_set_blendmode does not produce, and it is also the answer
    // to a call with arguments.
    double mode = -1;
    // A named mode needs equal colour and alpha pairs. After gpu_set_blendmode_ext_sepalpha with
    // (5, 6, 1, 2) the pairs differ, so the answer is -1 although the colour pair alone would be
    // mode 0.
    if (source == sourceAlpha && destination == destinationAlpha) {
        // The four tests exclude each other, since they differ in source or destination, so their
        // order does not matter.
        if (source == 1 && destination == 4) mode = 3;
        if (source == 5 && destination == 2) mode = 1;
        if (source == 5 && destination == 4) mode = 2;
        if (source == 5 && destination == 6) mode = 0;
    }
    GetState(result, argc, "gpu_get_blendmode", -1, mode);
}
// Reports the colour factors alone; when the alpha factors are separate,
// gpu_get_blendmode_ext_sepalpha is needed to see them.
void F_GPUGetBlendModeExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    SetNumber(result, -1);
    if (!CountIs(argc, 0, "gpu_get_blendmode_ext() - shouldn't take any arguments")) return;
    double values[2] = {static_cast<double>(g_States.GetRenderState(eRS_SrcBlend)),
                        static_cast<double>(g_States.GetRenderState(eRS_DestBlend))};
    SetRealArray(result, values, 2);
}
void F_GPUGetBlendModeExtSepAlpha(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    SetNumber(result, -1);
    if (!CountIs(argc, 0, "gpu_get_blendmode_ext_sepalpha() - shouldn't take any arguments")) return;
    double values[4] = {static_cast<double>(g_States.GetRenderState(eRS_SrcBlend)),
                        static_cast<double>(g_States.GetRenderState(eRS_DestBlend)),
                        static_cast<double>(g_States.GetRenderState(eRS_SrcBlendAlpha)),
                        static_cast<double>(g_States.GetRenderState(eRS_DestBlendAlpha))};
    SetRealArray(result, values, 4);
}
void F_GPUGetBlendModeSrc(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    GetState(result, argc, "gpu_get_blendmode_src", 0, g_States.GetRenderState(eRS_SrcBlend));
}
void F_GPUGetBlendModeDest(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    GetState(result, argc, "gpu_get_blendmode_dest", 0, g_States.GetRenderState(eRS_DestBlend));
}
void F_GPUGetBlendModeSrcAlpha(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    GetState(result, argc, "gpu_get_blendmode_srcalpha", 0, g_States.GetRenderState(eRS_SrcBlendAlpha));
}
void F_GPUGetBlendModeDestAlpha(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    GetState(result, argc, "gpu_get_blendmode_destalpha", 0, g_States.GetRenderState(eRS_DestBlendAlpha));
}
void F_GPUGetColourWriteEnable(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    SetNumber(result, 0);
    if (!CountIs(argc, 0, "gpu_get_colorwriteenable_r() - shouldn't take any arguments")) return;
    uint32_t mask = g_States.GetRenderState(eRS_ColorWriteEnable);
    double values[4];
    // Undoes the mask building of the setter: bit i becomes element i. For 13 the array is 1, 0,
    // 1, 1. Bits above the lowest four are not reported.
    for (int i = 0; i < 4; ++i) values[i] = (mask >> i & 1) != 0 ? 1 : 0;
    SetRealArray(result, values, 4);
}
void F_GPUGetAlphaTestEnable(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    GetState(result, argc, "gpu_get_alphatestenable", 0,
             g_States.GetRenderState(eRS_AlphaTestEnable) != 0 ? 1 : 0);
}
void F_GPUGetAlphaTestRef(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue*) {
    GetState(result, argc, "gpu_get_alphatestref", 0, g_States.GetRenderState(eRS_AlphaRef));
}
// IsOne is the reverse of ReadLinear, so the script gets the true or false it set. The start value
// 0 means a wrong call cannot be told from a disabled filter by the result.
void F_GPUGetTexFilter(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args, "gpu_get_texfilter() - shouldn't take any arguments", false, 0,
             eSS_MagFilter, false, IsOne);
}
void F_GPUGetTexFilterExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args,
             "gpu_get_texfilter_ext() - wrong number of arguments - should take stage index", true, 0,
             eSS_MagFilter, false, IsOne);
}
void F_GPUGetTexRepeat(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args, "gpu_get_texrepeat() - shouldn't take any arguments", false, 0, eSS_AddressU,
             false, IsZero);
}
void F_GPUGetTexRepeatExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args,
             "gpu_get_texrepeat_ext() - wrong number of arguments - should take stage index", true, 0,
             eSS_AddressU, false, IsZero);
}
// A null map returns the stored number itself. Start is -1 here, where the true or false getters
// use 0, so a failed call differs from the ordinary small filter numbers.
void F_GPUGetTexMipFilter(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args, "gpu_get_texmipfilter() - shouldn't take any arguments", false, -1,
             eSS_MipFilter, false, nullptr);
}
void F_GPUGetTexMipFilterExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args,
             "gpu_get_texmipfilter_ext() - incorrect number of parameters, should take stage index", true, -1,
             eSS_MipFilter, false, nullptr);
}
// isFloat is true for bias, min mip and max mip, matching the ReadFloat in their setters. A
// negative bias such as -1.0 equals the failure value, so the result alone does not prove an
// error.
void F_GPUGetTexMipBias(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args, "gpu_get_texmipbias() - shouldn't take any parameters", false, -1,
             eSS_MipBias, true, nullptr);
}
void F_GPUGetTexMipBiasExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args,
             "gpu_get_texmipbias_ext() - incorrect number of parameters, should take stage index", true, -1,
             eSS_MipBias, true, nullptr);
}
void F_GPUGetTexMinMip(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args, "gpu_get_texminmip() - shouldn't take any parameters", false, -1, eSS_MinMip,
             true, nullptr);
}
void F_GPUGetTexMinMipExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args,
             "gpu_get_texminmip_ext() - incorrect number of parameters, should take stage index", true, -1,
             eSS_MinMip, true, nullptr);
}
void F_GPUGetTexMaxMip(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args, "gpu_get_texmaxmip() - shouldn't take any parameters", false, -1, eSS_MaxMip,
             true, nullptr);
}
void F_GPUGetTexMaxMipExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args, "gpu_get_texmaxmip_ext() - should take stage index", true, -1, eSS_MaxMip,
             true, nullptr);
}
void F_GPUGetTexMaxAniso(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args, "gpu_get_texmaxaniso() - shouldn't take any parameters", false, -1,
             eSS_MaxAniso, false, nullptr);
}
void F_GPUGetTexMaxAnisoExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args, "gpu_get_texmaxaniso_ext() - should take stage index", true, -1,
             eSS_MaxAniso, false, nullptr);
}
void F_GPUGetTexMipEnable(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args, "gpu_get_texmipenable() - shouldn't take any parameters", false, -1,
             eSS_MipEnable, false, nullptr);
}
void F_GPUGetTexMipEnableExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    GetStage(result, argc, args, "gpu_get_texmipenable_ext() - should take stage index", true, -1,
             eSS_MipEnable, false, nullptr);
}

// --- The whole set ---

void F_GPUPushState(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    g_States.SaveStates();
}

// Brings back the states saved by gpu_push_state; scripts should pair the two calls. What happens
// without an earlier push is decided by the state manager, as no depth is checked here.
void F_GPUPopState(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    g_States.RestoreStates();
}

// Writes the states of both tables into a new ds_map and returns its handle. The map is not freed
// here, so the script that receives the handle has to destroy it.
void F_GPUGetState(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, -1);
    // Held until the function returns, so that creating the map, looking it up and filling it form
    // one step for other threads that take the same lock.
    DS_AutoMutex lock;
    int32_t handle = CreateDsMap(0);
    CDS_Map* map = GetDsMap(handle);
    if (map == nullptr) return;
    for (const RenderKey& key : kRenderKeys) {
        uint32_t value = g_States.GetRenderState(key.state);
        // Float states go into the map as readable numbers, not as bit patterns, so a script can
        // edit them; F_GPUSetState encodes them again. The null last argument means that no string
        // value is given.
        map->Add(key.key, key.isFloat ? static_cast<double>(BitsFloat(value)) : static_cast<double>(value),
                 nullptr);
    }
    char name[32];
    for (const SamplerKey& key : kSamplerKeys) {
        for (int32_t stage = 0; stage < kSamplerStages; ++stage) {
            // The stage becomes the end of the key, which F_GPUSetState parses back with atoi. The
            // longest stem has 9 characters, so the name fits well inside the 32 bytes.
            snprintf(name, sizeof(name), "%s%d", key.stem, stage);
            uint32_t value = g_States.GetSamplerState(stage, key.state);
            map->Add(name, key.isFloat ? static_cast<double>(BitsFloat(value)) : static_cast<double>(value),
                     nullptr);
        }
    }
    // The handle replaces -1 once the map is full, so a script that gets a handle has the complete
    // set.
    SetNumber(result, handle);
}

// Applies the entries of a ds_map one by one. States the map does not mention keep their values
// and unknown keys are skipped, so a script may pass a small map that changes two or three states.
void F_GPUSetState(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (!CountIs(argc, 1, "gpu_set_state() - wrong number of arguments - should take ds_map")) return;
    DS_AutoMutex lock;
    CDS_Map* map = GetDsMap(ZVGetInt32(args, 0));
    if (map == nullptr) {
        ZVError("gpu_set_state() - ds_map index is invalid");
        return;
    }
    // The walk finds the next entry from the key of the current one, so the loop body must not
    // add, remove or rename entries. The lock above keeps others that honour it from doing so
    // meanwhile.
    for (MapStore* entry = map->FindFirst(); entry != nullptr; entry = map->FindNext(&entry->m_Key)) {
        // Keys that are not strings name no state.
        if (entry->m_Key.Kind() != VALUE_STRING || entry->m_Key.pRefString == nullptr ||
            entry->m_Key.pRefString->m_text == nullptr)
            continue;
        const char* key = entry->m_Key.pRefString->m_text;
        bool matched = false;
        // Whole-key matches against the render states come first; a match ends the search so that
        // the sampler stems are not tried for the same entry.
        for (const RenderKey& render : kRenderKeys) {
            if (strcmp(key, render.key) != 0) continue;
            uint32_t value = render.isFloat ? FloatBits(ZVGetFloat(&entry->m_Value, 0))
                                            : static_cast<uint32_t>(ZVGetInt32(&entry->m_Value, 0));
            g_States.SetRenderState(render.state, value);
            matched = true;
            break;
        }
        if (matched) continue;
        for (const SamplerKey& sampler : kSamplerKeys) {
            size_t length = strlen(sampler.stem);
            // Only the stem is compared, because the rest of the key is the stage number. For
            // "addressu3" the stem "addressu" matches and atoi reads "3".
            if (strncmp(key, sampler.stem, length) != 0) continue;
            // atoi gives 0 when no digits follow, so a bare "magfilter" sets stage 0. A number
            // beyond the last stage is dropped by SetStage.
            int32_t stage = atoi(key + length);
            uint32_t value = sampler.isFloat ? FloatBits(ZVGetFloat(&entry->m_Value, 0))
                                             : static_cast<uint32_t>(ZVGetInt32(&entry->m_Value, 0));
            SetStage(stage, sampler.state, value);
            break;
        }
    }
}

// --- Matrices ---

MatrixStack g_MatrixStack;

namespace {

// Pi divided by 180. An angle of 90 degrees becomes about 1.5708.
constexpr float kDegreesToRadians = 0.017453292f;

// The 16 elements of a script array (non-numbers through the value-to-real conversion); elements
// a short array lacks read as 0.
zvMatrix MatrixOf(const RValue& value) {
    // The braces zero all 16 elements first, which is what gives the missing elements of a short
    // array their 0. A value that is no array yields the all-zero matrix, not the identity.
    zvMatrix m{};
    RefDynamicArrayOfRValue* array = value.Kind() == VALUE_ARRAY ? value.pRefArray : nullptr;
    int32_t length = array != nullptr ? Array_GetLength(array) : 0;
    for (int32_t i = 0; i < 16 && i < length; ++i)
        m.m[i] = static_cast<float>(REAL_RValue_Ex(Array_GetEntry(array, i)));
    return m;
}

// Tests the kind alone; the array pointer may still be null. The builtins use it to tell a wrong
// type from an array of the wrong size and then call IsMatrix before relying on the content.
bool IsArray(const RValue& value) {
    return value.Kind() == VALUE_ARRAY;
}

// An array that exists with exactly 16 elements.
bool IsMatrix(const RValue& value) {
    return IsArray(value) && value.pRefArray != nullptr && Array_GetLength(value.pRefArray) == 16;
}

// Widens the floats to the doubles that script values hold, and gives the script a fresh array, so
// later changes to it do not reach the matrix it came from.
void SetMatrixResult(RValue& result, const zvMatrix& m) {
    double values[16];
    for (int32_t i = 0; i < 16; ++i) values[i] = m.m[i];
    SetRealArray(result, values, 16);
}

zvMatrix Identity() {
    zvMatrix m;
    zvMatrix::SetIdentity(m);
    return m;
}

void F_D3DGetMatrix(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // A negative number becomes very large as unsigned, so the single comparison with
    // eMatrix_World, the highest kind accepted, rejects it too. After an error the result is left
    // untouched.
    auto kind = static_cast<uint32_t>(ZVGetInt32(args, 0));
    if (kind > eMatrix_World) {
        ZVError("Illegal matrix type");
        return;
    }
    zvMatrix m;
    Graphics::GetMatrix(static_cast<eMatrix>(kind), m.m);
    SetMatrixResult(result, m);
}

// The checks run from the kind to the argument type to the array length, and the device is changed
// after all of them pass, so a refused call has no effect on the matrices.
void F_D3DSetMatrix(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    auto kind = static_cast<uint32_t>(ZVGetInt32(args, 0));
    if (kind > eMatrix_World) {
        ZVError("Illegal matrix type");
        return;
    }
    // Every form is checked as the two-argument form: a call without the matrix names none.
    if (argc < 2 || !IsArray(args[1])) {
        ZVError("Illegal argument type, expecting matrix");
        return;
    }
    if (!IsMatrix(args[1])) {
        ZVError("Illegal matrix");
        return;
    }
    zvMatrix m = MatrixOf(args[1]);
    // A new world matrix sets transRoomExtentsDirty; the other kinds leave it alone. Code that
    // sets the world matrix by another path has to set the flag itself.
    if (kind == eMatrix_World) g_DeviceState.transRoomExtentsDirty = true;
    Graphics::SetMatrix(static_cast<eMatrix>(kind), m.m);
}

void F_D3DBuildMatrixIdentity(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetMatrixResult(result, Identity());
}

// Arguments 0 to 2 are the translation, 3 to 5 the angles in degrees and 6 to 8 the scale. For a
// row vector the result turns about y, then x, then z, then scales, then translates.
void F_D3DBuildMatrix(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (argc != 9) {
        ZVError("Illegal argument count or type");
        return;
    }
    // The angles are negated. With a z angle of 90 and scales of 1, sz is -1 and cz is about 0, so
    // the point (1, 0, 0) moves to (0, -1, 0).
    float ax = ZVGetFloat(args, 3) * -kDegreesToRadians;
    float ay = ZVGetFloat(args, 4) * -kDegreesToRadians;
    float az = ZVGetFloat(args, 5) * -kDegreesToRadians;
    float xs = ZVGetFloat(args, 6), ys = ZVGetFloat(args, 7), zs = ZVGetFloat(args, 8);
    float sx = std::sin(ax), cx = std::cos(ax);
    float sy = std::sin(ay), cy = std::cos(ay);
    float sz = std::sin(az), cz = std::cos(az);
    zvMatrix m{};
    // xs multiplies elements 0, 4 and 8, which form the x output, and ys and zs do the same for y
    // and z. The scale thus acts along the axes after rotation: with a z angle of 90 and xs = 2,
    // the point (0, 1, 0) ends at (2, 0, 0).
    m.m[0] = (cy * cz - sy * sx * sz) * xs;
    m.m[1] = (cy * sz + sy * sx * cz) * ys;
    m.m[2] = -sy * cx * zs;
    m.m[4] = -sz * cx * xs;
    m.m[5] = cz * cx * ys;
    m.m[6] = sx * zs;
    m.m[8] = (sx * sz * cy + sy * cz) * xs;
    m.m[9] = (sy * sz - sx * cz * cy) * ys;
    m.m[10] = cx * cy * zs;
    // The translation is written after the scale products and is not scaled. Elements 3, 7 and 11
    // stay 0 from the initialisation, which with element 15 at 1 keeps w at 1.
    m.m[12] = ZVGetFloat(args, 0);
    m.m[13] = ZVGetFloat(args, 1);
    m.m[14] = ZVGetFloat(args, 2);
    m.m[15] = 1.0f;
    SetMatrixResult(result, m);
}

// Takes nine numbers as three points of three: the eye, the target and the up direction. There is
// no check for an eye equal to the target or an up vector along the view.
void F_D3DBuildMatrixLookat(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    zvVector3 from{ZVGetFloat(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2)};
    zvVector3 to{ZVGetFloat(args, 3), ZVGetFloat(args, 4), ZVGetFloat(args, 5)};
    zvVector3 up{ZVGetFloat(args, 6), ZVGetFloat(args, 7), ZVGetFloat(args, 8)};
    zvMatrix m;
    zvMatrix::LookAtLH(m, from, to, up);
    SetMatrixResult(result, m);
}

// Width, height, near and far are passed on in this order without a check, unlike in the two
// perspective builders.
void F_D3DBuildMatrixProjOrtho(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    zvMatrix m;
    zvMatrix::OrthoLH(m, ZVGetFloat(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2), ZVGetFloat(args, 3));
    SetMatrixResult(result, m);
}

void F_D3DBuildMatrixProjPersp(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    float width = ZVGetFloat(args, 0), height = ZVGetFloat(args, 1);
    // A perspective matrix scales by the reciprocal of width and height, so zero is refused.
    // Negative sizes pass, which lets a script mirror the picture.
    if (width == 0.0f || height == 0.0f) {
        ZVError("matrix_build_projection_perspective() - can't have width or height of zero");
        return;
    }
    zvMatrix m;
    zvMatrix::PerspectiveLH(m, width, height, ZVGetFloat(args, 2), ZVGetFloat(args, 3));
    SetMatrixResult(result, m);
}

void F_D3DBuildMatrixProjPerspFov(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    float fov = ZVGetFloat(args, 0), aspect = ZVGetFloat(args, 1);
    // A zero angle or aspect has no finite projection, so it is an error and the result stays
    // untouched. Negative values are let through.
    if (fov == 0.0f || aspect == 0.0f) {
        ZVError("matrix_build_projection_perspective_fov() - can't have fov or aspect of zero");
        return;
    }
    zvMatrix m;
    // The angle arrives in degrees and is converted here: 60 becomes about 1.0472.
    zvMatrix::PerspectiveFovLH(m, fov * kDegreesToRadians, aspect, ZVGetFloat(args, 2), ZVGetFloat(args, 3));
    SetMatrixResult(result, m);
}

void F_D3DMatrixMultiply(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (argc != 2) {
        ZVError("Illegal argument count expected 2 got %d", argc);
        return;
    }
    if (!IsArray(args[0]) || !IsArray(args[1])) {
        ZVError("Illegal argument type expected array");
        return;
    }
    if (!IsMatrix(args[0]) || !IsMatrix(args[1])) {
        ZVError("Illegal matrix expected array with 16 elements");
        return;
    }
    zvMatrix product;
    // The arguments keep their order as left and right operand. As points are row vectors on the
    // left, the first matrix acts on a point before the second does.
    zvMatrix::Multiply(product, MatrixOf(args[0]), MatrixOf(args[1]));
    SetMatrixResult(result, product);
}

void F_D3DMatrixTransformVertex(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (!IsArray(args[0])) {
        ZVError("Illegal argument type");
        return;
    }
    // Just the type was checked, so a short array is accepted and its missing elements count as 0.
    // With 12 elements, for example, the translation is 0.
    zvMatrix m = MatrixOf(args[0]);
    // The point is taken with w = 1, which is why elements 12 to 14 are added unscaled. With an
    // identity matrix whose element 12 is 10, the point (1, 2, 3) gives (11, 2, 3).
    float x = ZVGetFloat(args, 1), y = ZVGetFloat(args, 2), z = ZVGetFloat(args, 3);
    // No division by w: element 3, 7, 11 and 15 are not used.
    double values[3] = {x * m.m[0] + y * m.m[4] + z * m.m[8] + m.m[12],
                        x * m.m[1] + y * m.m[5] + z * m.m[9] + m.m[13],
                        x * m.m[2] + y * m.m[6] + z * m.m[10] + m.m[14]};
    SetRealArray(result, values, 3);
}

void F_Zorvo_DrawTextureFlush(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, 0);
    // Pending batches go out first, because they may still refer to textures that the next call
    // flushes.
    Graphics::Flush();
    Graphics::TextureFlush(false);
    if (g_GameHeader.debugBuild == 0) Debug_AddTag(4, "Flushed all textures");
}

// Ends the current batch without touching the textures, and returns 0.
void F_Zorvo_DrawFlush(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, 0);
    Graphics::Flush();
}

// --- The matrix stack ---

void F_D3DMatrixStackPush(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // kMatrixStackLast is the highest index, so the test stops before the increment below could
    // step past the end of the entries.
    if (g_MatrixStack.top >= kMatrixStackLast) {
        ZVError("matrix_stack_push() - stack is full");
        return;
    }
    // The top is raised before the argument is checked: a failed push leaves the stack one entry
    // deeper, its new top holding what that entry held before.
    ++g_MatrixStack.top;
    // The entry that was the top before the increment. It stays in place while the new top is
    // written, so a later pop brings it back unchanged.
    const zvMatrix& previous = g_MatrixStack.entries[g_MatrixStack.top - 1];
    if (argc == 0) {
        g_MatrixStack.entries[g_MatrixStack.top] = previous;
        return;
    }
    if (!IsArray(args[0])) {
        ZVError("matrix_stack_push() - argument must be matrix");
        return;
    }
    if (!IsMatrix(args[0])) {
        ZVError("matrix_stack_push() - matrix not valid");
        return;
    }
    // The new matrix is the left operand, so it acts on a point first and the matrix below it
    // second. This is how a child placed relative to a parent inherits the parent's
    // transformation.
    zvMatrix::Multiply(g_MatrixStack.entries[g_MatrixStack.top], MatrixOf(args[0]), previous);
}

void F_D3DMatrixStackPop(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // A pop at the bottom does not fail: it resets entry 0 to the identity, so a matrix put there
    // with matrix_stack_set is lost and an unpaired pop cannot take top below 0.
    if (g_MatrixStack.top <= 0) {
        g_MatrixStack.top = 0;
        g_MatrixStack.entries[0] = Identity();
        return;
    }
    // The popped matrix is not returned or cleared; a script that needs it must read
    // matrix_stack_top first.
    --g_MatrixStack.top;
}

void F_D3DMatrixStackSet(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (argc != 1 || !IsArray(args[0])) {
        ZVError("matrix_stack_set() - expects matrix");
        return;
    }
    if (!IsMatrix(args[0])) {
        ZVError("matrix_stack_set() - Illegal matrix");
        return;
    }
    // Replaces the current matrix without multiplying it by the one below, and leaves the depth as
    // it is.
    g_MatrixStack.entries[g_MatrixStack.top] = MatrixOf(args[0]);
}

// Entries above 0 keep their old content; lowering top is enough, since a successful push
// overwrites its entry.
void F_D3DMatrixStackClear(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    g_MatrixStack.top = 0;
    g_MatrixStack.entries[0] = Identity();
}

void F_D3DMatrixStackTop(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetMatrixResult(result, g_MatrixStack.entries[g_MatrixStack.top]);
}

void F_D3DMatrixStackIsEmpty(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // Empty means that the depth is 0. It says nothing of the matrix there, which may differ from
    // the identity after matrix_stack_set.
    SetNumber(result, g_MatrixStack.top == 0 ? 1 : 0);
}

// --- Lights ---

constexpr int32_t kLightSlots = 8;
// 1 divided by 255, rounded slightly upward. F_D3DLightGet multiplies by 255 and truncates, and
// this small excess keeps a byte from dropping by one on the way back.
constexpr float kByteToUnit = 0.003921569f;

// Writes index only on success. A negative argument wraps to a large unsigned value and is
// rejected by the same comparison as 8 and above.
bool LightIndex(const RValue* args, int32_t& index) {
    auto value = static_cast<uint32_t>(ZVGetInt32(args, 0));
    if (value >= static_cast<uint32_t>(kLightSlots)) {
        ZVError("Light index out of range - must be between 0 and 7 (inclusive)");
        return false;
    }
    index = static_cast<int32_t>(value);
    return true;
}

// Splits the colour from the lowest byte up and fixes the fourth component at 1, ignoring the top
// byte. For 0x0080FF the components are 1.0, about 0.502, 0.0 and 1.0.
void StoreLightColour(int32_t index, uint32_t colour) {
    g_LightDefinitions.colours[index][0] = static_cast<float>(colour & 0xFF) * kByteToUnit;
    g_LightDefinitions.colours[index][1] = static_cast<float>((colour >> 8) & 0xFF) * kByteToUnit;
    g_LightDefinitions.colours[index][2] = static_cast<float>((colour >> 16) & 0xFF) * kByteToUnit;
    g_LightDefinitions.colours[index][3] = 1.0f;
}

void F_D3DLightSetAmbient(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    auto colour = static_cast<uint32_t>(ZVGetInt32(args, 0));
    // The light builtins write twice, to g_LightDefinitions and to the device. The getters read
    // just the first copy, so both writes must stay together.
    g_LightDefinitions.ambientColour = colour;
    GR_3D_Set_Ambient(colour);
}

// Defines a light without switching it on: the enable flag is left alone, and draw_light_enable
// decides whether it shines.
void F_D3DLightDefineDirection(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t index = 0;
    if (!LightIndex(args, index)) return;
    float dx = ZVGetFloat(args, 1), dy = ZVGetFloat(args, 2), dz = ZVGetFloat(args, 3);
    auto colour = static_cast<uint32_t>(ZVGetInt32(args, 4));
    // A direction of length 0 has no unit direction; it is kept as zeros.
    float length = std::sqrt(dx * dx + dy * dy + dz * dz);
    float nx = 0.0f, ny = 0.0f, nz = 0.0f;
    if (length > 0.0f) {
        nx = dx / length;
        ny = dy / length;
        nz = dz / length;
    }
    float* direction = g_LightDefinitions.direction[index];
    // The stored vector is reversed and so points towards the light, while the device call below
    // gets the direction as the light travels. For (0, 0, 2), (0, 0, -1) is stored and (0, 0, 1)
    // goes to the device. draw_light_get reports the stored form.
    direction[0] = -nx;
    direction[1] = -ny;
    direction[2] = -nz;
    direction[3] = 1.0f;
    // A slot holds one kind of light, so the point data of an earlier definition is cleared and
    // cannot linger beside the direction.
    for (float& p : g_LightDefinitions.point[index]) p = 0.0f;
    StoreLightColour(index, colour);
    g_LightDefinitions.type[index] = 0;
    // The top byte is forced to 255 for the device, in line with the 1.0 that StoreLightColour
    // puts in the fourth component.
    GR_3D_Light_Define_Direction(index, nx, ny, nz, colour | 0xFF000000u);
}

void F_D3DLightDefinePoint(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t index = 0;
    if (!LightIndex(args, index)) return;
    float x = ZVGetFloat(args, 1), y = ZVGetFloat(args, 2), z = ZVGetFloat(args, 3);
    float range = ZVGetFloat(args, 4);
    auto colour = static_cast<uint32_t>(ZVGetInt32(args, 5));
    // The counterpart of the clearing in the direction builtin: a slot that was a directional
    // light loses its direction when it becomes a point light.
    for (float& d : g_LightDefinitions.direction[index]) d = 0.0f;
    float* point = g_LightDefinitions.point[index];
    point[0] = x;
    point[1] = y;
    point[2] = z;
    // The range takes the fourth component, so position and range travel as one group of four and
    // come back in that order from draw_light_get.
    point[3] = range;
    StoreLightColour(index, colour);
    // Type 1 marks a point light and 0 a direction. F_D3DLightGet relies on it to choose which of
    // the two groups to return.
    g_LightDefinitions.type[index] = 1;
    GR_3D_Light_Define_Point(index, x, y, z, range, colour | 0xFF000000u);
}

void F_D3DLightEnable(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t index = 0;
    if (!LightIndex(args, index)) return;
    bool on = ZVGetBool(args, 1);
    // The flag is a float because it sits with the shader uniforms; the getter compares it with 0
    // to return a plain 1 or 0.
    g_LightDefinitions.enable[index] = on ? 1.0f : 0.0f;
    GR_3D_Light_Enable(index, on);
}

// The switch for lighting as a whole. It does not change the enable flags of the single lights, so
// they are as before when lighting comes back on.
void F_D3DSetLighting(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    bool on = ZVGetBool(args, 0);
    g_LightDefinitions.lightingEnabled = on;
    GR_D3D_Set_Lighting(on);
}

void F_D3DLightGetAmbient(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, static_cast<double>(g_LightDefinitions.ambientColour));
}

// Returns seven numbers: enabled, type, the four components of the direction or point, and the
// colour. The range is checked here and not through LightIndex so that the error names the
// builtin.
void F_D3DLightGet(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (argc != 1) {
        ZVError("draw_light_get() - wrong number of arguments - should take light index");
        return;
    }
    auto index = static_cast<uint32_t>(ZVGetInt32(args, 0));
    if (index >= static_cast<uint32_t>(kLightSlots)) {
        ZVError("draw_light_get() - light index out of range");
        return;
    }
    const float* place = g_LightDefinitions.type[index] == 0 ? g_LightDefinitions.direction[index]
                                                             : g_LightDefinitions.point[index];
    const float* colour = g_LightDefinitions.colours[index];
    // Converts a component back to its byte by truncation: 128 was stored as about 0.50196 and
    // returns as 128.
    auto channel = [](float unit) { return static_cast<double>(static_cast<int32_t>(unit * 255.0f)); };
    double values[7] = {g_LightDefinitions.enable[index] != 0.0f ? 1.0 : 0.0,
                        static_cast<double>(g_LightDefinitions.type[index]),
                        place[0],
                        place[1],
                        place[2],
                        place[3],
                        channel(colour[0]) + channel(colour[1]) * 256.0 + channel(colour[2]) * 65536.0 +
                            channel(colour[3]) * 16777216.0};
    SetRealArray(result, values, 7);
}

void F_D3DGetLighting(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetNumber(result, g_LightDefinitions.lightingEnabled ? 1 : 0);
}

}  // namespace

namespace {

// Binds script names to the functions above. The setters that take either separate values or one
// array are registered with -1 in the third place, and the others with the number of arguments
// they check for.
void RegisterGPUFunctions() {
    Function_Add("gpu_set_blendenable", F_GPUSetBlendEnable, 1, false);
    Function_Add("gpu_set_ztestenable", F_GPUSetZTestEnable, 1, false);
    Function_Add("gpu_set_zfunc", F_GPUSetZFunc, 1, false);
    Function_Add("gpu_set_zwriteenable", F_GPUSetZWriteEnable, 1, false);
    Function_Add("gpu_set_fog", F_GPUSetFog, -1, false);
    Function_Add("gpu_set_cullmode", F_GPUSetCullmode, 1, false);
    Function_Add("gpu_set_blendmode", F_GPUSetBlendMode, 1, false);
    Function_Add("gpu_set_blendmode_ext", F_GPUSetBlendModeExt, -1, false);
    Function_Add("gpu_set_blendmode_ext_sepalpha", F_GPUSetBlendModeExtSepAlpha, -1, false);
    Function_Add("gpu_set_colorwriteenable", F_GPUSetColourWriteEnable, -1, false);
    Function_Add("gpu_set_colourwriteenable", F_GPUSetColourWriteEnable, -1, false);
    Function_Add("gpu_set_alphatestenable", F_GPUSetAlphaTestEnable, 1, false);
    Function_Add("gpu_set_alphatestref", F_GPUSetAlphaTestRef, 1, false);
    Function_Add("gpu_set_texfilter", F_GPUSetTexFilter, 1, false);
    Function_Add("gpu_set_texfilter_ext", F_GPUSetTexFilterExt, 2, false);
    Function_Add("gpu_set_texrepeat", F_GPUSetTexRepeat, 1, false);
    Function_Add("gpu_set_texrepeat_ext", F_GPUSetTexRepeatExt, 2, false);
    // The same functions as gpu_set_texfilter and gpu_set_texrepeat under a second spelling; the
    // getters and the colour write builtins are doubled in the same way. A change in behaviour
    // reaches both names.
    Function_Add("gpu_set_tex_filter", F_GPUSetTexFilter, 1, false);
    Function_Add("gpu_set_tex_filter_ext", F_GPUSetTexFilterExt, 2, false);
    Function_Add("gpu_set_tex_repeat", F_GPUSetTexRepeat, 1, false);
    Function_Add("gpu_set_tex_repeat_ext", F_GPUSetTexRepeatExt, 2, false);
    Function_Add("gpu_set_tex_mip_filter", F_GPUSetTexMipFilter, 1, false);
    Function_Add("gpu_set_tex_mip_filter_ext", F_GPUSetTexMipFilterExt, 2, false);
    Function_Add("gpu_set_tex_mip_bias", F_GPUSetTexMipBias, 1, false);
    Function_Add("gpu_set_tex_mip_bias_ext", F_GPUSetTexMipBiasExt, 2, false);
    Function_Add("gpu_set_tex_min_mip", F_GPUSetTexMinMip, 1, false);
    Function_Add("gpu_set_tex_min_mip_ext", F_GPUSetTexMinMipExt, 2, false);
    Function_Add("gpu_set_tex_max_mip", F_GPUSetTexMaxMip, 1, false);
    Function_Add("gpu_set_tex_max_mip_ext", F_GPUSetTexMaxMipExt, 2, false);
    Function_Add("gpu_set_tex_max_aniso", F_GPUSetTexMaxAniso, 1, false);
    Function_Add("gpu_set_tex_max_aniso_ext", F_GPUSetTexMaxAnisoExt, 2, false);
    Function_Add("gpu_set_tex_mip_enable", F_GPUSetTexMipEnable, 1, false);
    Function_Add("gpu_set_tex_mip_enable_ext", F_GPUSetTexMipEnableExt, 2, false);

    Function_Add("gpu_get_blendenable", F_GPUGetBlendEnable, 0, false);
    Function_Add("gpu_get_ztestenable", F_GPUGetZTestEnable, 0, false);
    Function_Add("gpu_get_zfunc", F_GPUGetZFunc, 0, false);
    Function_Add("gpu_get_zwriteenable", F_GPUGetZWriteEnable, 0, false);
    Function_Add("gpu_get_fog", F_GPUGetFog, 0, false);
    Function_Add("gpu_get_cullmode", F_GPUGetCullmode, 0, false);
    Function_Add("gpu_get_blendmode", F_GPUGetBlendMode, 0, false);
    Function_Add("gpu_get_blendmode_ext", F_GPUGetBlendModeExt, 0, false);
    Function_Add("gpu_get_blendmode_ext_sepalpha", F_GPUGetBlendModeExtSepAlpha, 0, false);
    Function_Add("gpu_get_blendmode_src", F_GPUGetBlendModeSrc, 0, false);
    Function_Add("gpu_get_blendmode_dest", F_GPUGetBlendModeDest, 0, false);
    Function_Add("gpu_get_blendmode_srcalpha", F_GPUGetBlendModeSrcAlpha, 0, false);
    Function_Add("gpu_get_blendmode_destalpha", F_GPUGetBlendModeDestAlpha, 0, false);
    Function_Add("gpu_get_colorwriteenable", F_GPUGetColourWriteEnable, 0, false);
    Function_Add("gpu_get_colourwriteenable", F_GPUGetColourWriteEnable, 0, false);
    Function_Add("gpu_get_alphatestenable", F_GPUGetAlphaTestEnable, 0, false);
    Function_Add("gpu_get_alphatestref", F_GPUGetAlphaTestRef, 0, false);
    Function_Add("gpu_get_texfilter", F_GPUGetTexFilter, 0, false);
    Function_Add("gpu_get_texfilter_ext", F_GPUGetTexFilterExt, 1, false);
    Function_Add("gpu_get_texrepeat", F_GPUGetTexRepeat, 0, false);
    Function_Add("gpu_get_texrepeat_ext", F_GPUGetTexRepeatExt, 1, false);
    Function_Add("gpu_get_tex_filter", F_GPUGetTexFilter, 0, false);
    Function_Add("gpu_get_tex_filter_ext", F_GPUGetTexFilterExt, 1, false);
    Function_Add("gpu_get_tex_repeat", F_GPUGetTexRepeat, 0, false);
    Function_Add("gpu_get_tex_repeat_ext", F_GPUGetTexRepeatExt, 1, false);
    Function_Add("gpu_get_tex_mip_filter", F_GPUGetTexMipFilter, 0, false);
    Function_Add("gpu_get_tex_mip_filter_ext", F_GPUGetTexMipFilterExt, 1, false);
    Function_Add("gpu_get_tex_mip_bias", F_GPUGetTexMipBias, 0, false);
    Function_Add("gpu_get_tex_mip_bias_ext", F_GPUGetTexMipBiasExt, 1, false);
    Function_Add("gpu_get_tex_min_mip", F_GPUGetTexMinMip, 0, false);
    Function_Add("gpu_get_tex_min_mip_ext", F_GPUGetTexMinMipExt, 1, false);
    Function_Add("gpu_get_tex_max_mip", F_GPUGetTexMaxMip, 0, false);
    Function_Add("gpu_get_tex_max_mip_ext", F_GPUGetTexMaxMipExt, 1, false);
    Function_Add("gpu_get_tex_max_aniso", F_GPUGetTexMaxAniso, 0, false);
    Function_Add("gpu_get_tex_max_aniso_ext", F_GPUGetTexMaxAnisoExt, 1, false);
    Function_Add("gpu_get_tex_mip_enable", F_GPUGetTexMipEnable, 0, false);
    Function_Add("gpu_get_tex_mip_enable_ext", F_GPUGetTexMipEnableExt, 1, false);

    Function_Add("gpu_push_state", F_GPUPushState, 0, false);
    Function_Add("gpu_pop_state", F_GPUPopState, 0, false);
    Function_Add("gpu_get_state", F_GPUGetState, 0, false);
    Function_Add("gpu_set_state", F_GPUSetState, 1, false);
}

}  // namespace

// Registers the matrix builders, matrix access and flush builtins for all games, and the stack,
// GPU state and light builtins just for the new runtime.
void Init3DFunctions() {
    Function_Add("matrix_get", F_D3DGetMatrix, 1, false);
    Function_Add("matrix_set", F_D3DSetMatrix, 2, false);
    Function_Add("matrix_build_identity", F_D3DBuildMatrixIdentity, 0, false);
    Function_Add("matrix_build", F_D3DBuildMatrix, 9, false);
    Function_Add("matrix_build_lookat", F_D3DBuildMatrixLookat, 9, false);
    Function_Add("matrix_build_projection_ortho", F_D3DBuildMatrixProjOrtho, 4, false);
    Function_Add("matrix_build_projection_perspective", F_D3DBuildMatrixProjPersp, 4, false);
    Function_Add("matrix_build_projection_perspective_fov", F_D3DBuildMatrixProjPerspFov, 4, false);
    Function_Add("matrix_multiply", F_D3DMatrixMultiply, 2, false);
    Function_Add("matrix_transform_vertex", F_D3DMatrixTransformVertex, 4, false);
    Function_Add("draw_texture_flush", F_Zorvo_DrawTextureFlush, 0, false);
    Function_Add("draw_flush", F_Zorvo_DrawFlush, 0, false);
    // All that follows is skipped for the old runtime, including the draw colour and the first
    // stack entry, so a builtin meant for both runtimes has to be registered above this line.
    if (!g_RunnerState.newRuntime) return;
    g_DrawColour.drawColour = 0xFFFFFFFF;
    Function_Add("matrix_stack_push", F_D3DMatrixStackPush, 0, false);
    Function_Add("matrix_stack_pop", F_D3DMatrixStackPop, 0, false);
    Function_Add("matrix_stack_set", F_D3DMatrixStackSet, 1, false);
    Function_Add("matrix_stack_clear", F_D3DMatrixStackClear, 0, false);
    Function_Add("matrix_stack_top", F_D3DMatrixStackTop, 0, false);
    Function_Add("matrix_stack_is_empty", F_D3DMatrixStackIsEmpty, 0, false);
    RegisterGPUFunctions();
    Function_Add("draw_light_define_ambient", F_D3DLightSetAmbient, 1, false);
    Function_Add("draw_light_define_direction", F_D3DLightDefineDirection, 5, false);
    Function_Add("draw_light_define_point", F_D3DLightDefinePoint, 6, false);
    Function_Add("draw_light_enable", F_D3DLightEnable, 2, false);
    Function_Add("draw_set_lighting", F_D3DSetLighting, 1, false);
    Function_Add("draw_light_get_ambient", F_D3DLightGetAmbient, 0, false);
    Function_Add("draw_light_get", F_D3DLightGet, 1, false);
    Function_Add("draw_get_lighting", F_D3DGetLighting, 0, false);
    // The bottom entry must be the identity before a script runs: the first matrix_stack_push
    // multiplies its argument by this entry or, without an argument, copies it.
    g_MatrixStack.entries[0] = Identity();
}
