// The particle and effect builtins: argument conversion around the particle module.
#include <string>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/runner_state.h"
#include "runner/object/layer_manager.h"
#include "runner/object/particles.h"

namespace {

using Args = RValue*;

// A layer named by a string or by its id, in the target room; -1 when there is none.
int32_t LayerArgument(const RValue* args, int index) {
    // Both lookups search the target room, so without one no layer can be found, whichever way it
    // is named.
    CRoom* room = CLayerManager::GetTargetRoomObj();
    if (room == nullptr) return -1;
    // The kind of the argument picks the lookup: a text is taken as a name, anything else is
    // converted to an integer id. The text "12" therefore looks for a layer named 12, not for id
    // 12.
    CLayer* layer = args[index].Kind() == VALUE_STRING
                        ? CLayerManager::GetLayerFromName(room, ZVGetString(args, index))
                        : CLayerManager::GetLayerFromID(room, ZVGetInt32(args, index));
    return layer != nullptr ? layer->m_id : -1;
}

void F_PartTypeCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int, Args) {
    // The script gets the number returned by the module and passes it back as the first argument
    // of the other type builtins.
    SetNumber(result, ParticleType_Create());
}
void F_PartTypeDestroy(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Destroy(ZVGetInt32(args, 0));
}
void F_PartTypeExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    // Scripts get the number 1 or 0, not a boolean; the system and emitter checks below do the
    // same.
    SetNumber(result, ParticleType_Exists(ZVGetInt32(args, 0)) ? 1 : 0);
}
void F_PartTypeClear(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Clear(ZVGetInt32(args, 0));
}
void F_PartTypeShape(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Shape(ZVGetInt32(args, 0), ZVGetInt32(args, 1));
}
void F_PartTypeSprite(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    // The last three arguments are switches, read as booleans in the order the script gives them.
    ParticleType_Sprite(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetBool(args, 2), ZVGetBool(args, 3),
                        ZVGetBool(args, 4));
}
void F_PartTypeSize(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    // Four floats follow the type id. Speed and direction have this same layout, so a change to
    // one argument order does not carry over to the others by itself.
    ParticleType_Size(ZVGetInt32(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2), ZVGetFloat(args, 3),
                      ZVGetFloat(args, 4));
}
void F_PartTypeScale(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Scale(ZVGetInt32(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2));
}
void F_PartTypeLife(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    // Both values are read as integers, unlike the floats of size and speed; step and death below
    // read theirs the same way.
    ParticleType_Life(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2));
}
void F_PartTypeStep(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Step(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2));
}
void F_PartTypeDeath(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Death(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2));
}
void F_PartTypeSpeed(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Speed(ZVGetInt32(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2), ZVGetFloat(args, 3),
                       ZVGetFloat(args, 4));
}
void F_PartTypeDirection(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Direction(ZVGetInt32(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2), ZVGetFloat(args, 3),
                           ZVGetFloat(args, 4));
}
// Has the layout of size, speed and direction plus a boolean at index 5, which is why it is
// registered with six arguments and not five.
void F_PartTypeOrientation(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Orientation(ZVGetInt32(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2),
                             ZVGetFloat(args, 3), ZVGetFloat(args, 4), ZVGetBool(args, 5));
}
void F_PartTypeGravity(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Gravity(ZVGetInt32(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2));
}
// Reads a packed colour. The cast keeps the bits of the 32-bit integer, so 16777215 gives
// 0x00FFFFFF and -1 gives 0xFFFFFFFF.
uint32_t Colour(const RValue* args, int index) {
    return static_cast<uint32_t>(ZVGetInt32(args, index));
}
void F_PartTypeColorMix(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Color_Mix(ZVGetInt32(args, 0), Colour(args, 1), Colour(args, 2));
}
// Takes six separate integers after the type id instead of packed colours, which makes seven
// arguments. The HSV setter has the same layout.
void F_PartTypeColorRGB(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Color_RGB(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2), ZVGetInt32(args, 3),
                           ZVGetInt32(args, 4), ZVGetInt32(args, 5), ZVGetInt32(args, 6));
}
void F_PartTypeColorHSV(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Color_HSV(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2), ZVGetInt32(args, 3),
                           ZVGetInt32(args, 4), ZVGetInt32(args, 5), ZVGetInt32(args, 6));
}
// The digit in the name is the number of packed colours, and the registered count is one more for
// the type id: 2, 3 and 4 for the three setters.
void F_PartTypeColor1(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Color1(ZVGetInt32(args, 0), Colour(args, 1));
}
void F_PartTypeColor2(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Color2(ZVGetInt32(args, 0), Colour(args, 1), Colour(args, 2));
}
void F_PartTypeColor3(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Color3(ZVGetInt32(args, 0), Colour(args, 1), Colour(args, 2), Colour(args, 3));
}
// As with the colour setters, the digit counts the values after the type id, here read as floats.
void F_PartTypeAlpha1(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Alpha1(ZVGetInt32(args, 0), ZVGetFloat(args, 1));
}
void F_PartTypeAlpha2(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Alpha2(ZVGetInt32(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2));
}
void F_PartTypeAlpha3(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Alpha3(ZVGetInt32(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2), ZVGetFloat(args, 3));
}
void F_PartTypeBlend(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleType_Blend(ZVGetInt32(args, 0), ZVGetBool(args, 1));
}

void F_PartSystemCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int, Args) {
    // Passes -1, the value LayerArgument uses for no layer, and makes the system persistent.
    // F_PartSystemCreateLayer is the way to choose both.
    SetNumber(result, ParticleSystem_Create(-1, true));
}
void F_PartSystemDestroy(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleSystem_Destroy(ZVGetInt32(args, 0));
}
void F_PartSystemExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    SetNumber(result, ParticleSystem_Exists(ZVGetInt32(args, 0)) ? 1 : 0);
}
void F_PartSystemClear(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    // The second argument is fixed to true, so a script cannot choose it.
    ParticleSystem_Clear(ZVGetInt32(args, 0), true);
}
void F_PartSystemDrawOrder(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleSystem_DrawOrder(ZVGetInt32(args, 0), ZVGetBool(args, 1));
}
void F_PartSystemDepth(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    // The depth is read as a float, so fractions reach the particle module.
    ParticleSystem_Depth(ZVGetInt32(args, 0), ZVGetFloat(args, 1));
}
void F_PartSystemPosition(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleSystem_Position(ZVGetInt32(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2));
}
void F_PartSystemAutomaticUpdate(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    // This switch and the one for drawing are set separately, so a system may have one on and the
    // other off.
    ParticleSystem_AutomaticUpdate(ZVGetInt32(args, 0), ZVGetBool(args, 1));
}
void F_PartSystemAutomaticDraw(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleSystem_AutomaticDraw(ZVGetInt32(args, 0), ZVGetBool(args, 1));
}
void F_PartSystemUpdate(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    // Explicit update of one system; F_PartSystemDrawIt is the matching call for drawing.
    ParticleSystem_Update(ZVGetInt32(args, 0));
}
void F_PartSystemDrawIt(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleSystem_Draw(ZVGetInt32(args, 0));
}
void F_PartSystemCreateLayer(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, Args args) {
    int32_t layer = LayerArgument(args, 0);
    // Without a second argument the system is not persistent, the opposite of what
    // F_PartSystemCreate does. The argc test comes first, so a missing argument is not read.
    bool persistent = argc > 1 && ZVGetBool(args, 1);
    // With no such layer, no system is created and the script gets -1.
    SetNumber(result, layer == -1 ? -1 : ParticleSystem_Create(layer, persistent));
}
void F_PartSystemGetLayer(RValue& result, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    SetNumber(result, ParticleSystem_GetLayer(ZVGetInt32(args, 0)));
}
void F_PartSystemLayer(RValue& result, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    int32_t system = ZVGetInt32(args, 0);
    int32_t layer = LayerArgument(args, 1);
    // An unknown layer leaves the system where it was. The result is -1 in both cases, so it does
    // not tell the script whether the move took place.
    if (layer != -1) ParticleSystem_Layer(system, layer);
    SetNumber(result, -1);
}

void F_PartParticlesCreate(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    // The position is read as floats and the last two arguments as integers.
    ParticleSystem_Particles_Create(ZVGetInt32(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2),
                                    ZVGetInt32(args, 3), ZVGetInt32(args, 4));
}
void F_PartParticlesCreateColor(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    // The colour sits at index 4 and moves the last integer to index 5, so the two create calls do
    // not share an argument order beyond index 3.
    ParticleSystem_Particles_Create_Color(ZVGetInt32(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2),
                                          ZVGetInt32(args, 3), Colour(args, 4), ZVGetInt32(args, 5));
}
void F_PartParticlesClear(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleSystem_Particles_Clear(ZVGetInt32(args, 0));
}
void F_PartParticlesCount(RValue& result, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    // Hands the module's count to the script as a number.
    SetNumber(result, ParticleSystem_Particles_Count(ZVGetInt32(args, 0)));
}

void F_PartEmitterCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    // An emitter is created inside a system, so the calls on a single emitter below take the
    // system id first and the emitter id second.
    SetNumber(result, ParticleSystem_Emitter_Create(ZVGetInt32(args, 0)));
}
void F_PartEmitterDestroy(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleSystem_Emitter_Destroy(ZVGetInt32(args, 0), ZVGetInt32(args, 1));
}
void F_PartEmitterDestroyAll(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    // Needs only the system id, as it covers all of that system's emitters.
    ParticleSystem_Emitter_DestroyAll(ZVGetInt32(args, 0));
}
void F_PartEmitterExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    SetNumber(result, ParticleSystem_Emitter_Exists(ZVGetInt32(args, 0), ZVGetInt32(args, 1)) ? 1 : 0);
}
void F_PartEmitterClear(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleSystem_Emitter_Clear(ZVGetInt32(args, 0), ZVGetInt32(args, 1));
}
void F_PartEmitterRegion(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    // After the two ids come four floats and then two integers, eight arguments in all. Burst and
    // stream below take four integers each.
    ParticleSystem_Emitter_Region(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetFloat(args, 2),
                                  ZVGetFloat(args, 3), ZVGetFloat(args, 4), ZVGetFloat(args, 5),
                                  ZVGetInt32(args, 6), ZVGetInt32(args, 7));
}
void F_PartEmitterBurst(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleSystem_Emitter_Burst(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2),
                                 ZVGetInt32(args, 3));
}
void F_PartEmitterStream(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    ParticleSystem_Emitter_Stream(ZVGetInt32(args, 0), ZVGetInt32(args, 1), ZVGetInt32(args, 2),
                                  ZVGetInt32(args, 3));
}

// Shared by the two create builtins, whose arguments are the same; the flag alone decides between
// below and above.
void EffectCreate(bool below, const RValue* args) {
    Effect_Create(below, ZVGetInt32(args, 0), ZVGetFloat(args, 1), ZVGetFloat(args, 2), ZVGetInt32(args, 3),
                  Colour(args, 4));
}
void F_EffectCreateBelow(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    EffectCreate(true, args);
}
void F_EffectCreateAbove(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args args) {
    EffectCreate(false, args);
}
void F_EffectClear(RValue&, ZVObjectBase*, ZVObjectBase*, int, Args) {
    Effect_Clear();
}

// One row of a registration table. The name is what scripts call, and the routine must have the
// TRoutine signature.
struct ParticleBuiltin {
    const char* name;
    TRoutine routine;
    // Has to cover the highest index the routine reads: F_PartTypeSize reads args[4], so its row
    // says 5.
    int32_t argumentCount;
};

// Rows are registered from top to bottom. A new type setter needs its routine above and a row
// here, or scripts cannot call it.
constexpr ParticleBuiltin kTypeBuiltins[] = {
    {"part_type_create", F_PartTypeCreate, 0},       {"part_type_destroy", F_PartTypeDestroy, 1},
    {"part_type_exists", F_PartTypeExists, 1},       {"part_type_clear", F_PartTypeClear, 1},
    {"part_type_shape", F_PartTypeShape, 2},         {"part_type_sprite", F_PartTypeSprite, 5},
    {"part_type_size", F_PartTypeSize, 5},           {"part_type_scale", F_PartTypeScale, 3},
    {"part_type_life", F_PartTypeLife, 3},           {"part_type_step", F_PartTypeStep, 3},
    {"part_type_death", F_PartTypeDeath, 3},         {"part_type_speed", F_PartTypeSpeed, 5},
    {"part_type_direction", F_PartTypeDirection, 5}, {"part_type_orientation", F_PartTypeOrientation, 6},
    {"part_type_gravity", F_PartTypeGravity, 3},
};

// The colour setters, registered first under "color" and then under "colour".
struct ColourBuiltin {
    // Added to either spelling of the prefix: "_mix" gives part_type_color_mix and
    // part_type_colour_mix, and "1" gives part_type_color1 and part_type_colour1.
    const char* suffix;
    TRoutine routine;
    int32_t argumentCount;
};
// Six rows registered under two spellings make twelve builtins, each pair sharing one routine.
constexpr ColourBuiltin kColourBuiltins[] = {
    {"_mix", F_PartTypeColorMix, 3}, {"_rgb", F_PartTypeColorRGB, 7}, {"_hsv", F_PartTypeColorHSV, 7},
    {"1", F_PartTypeColor1, 2},      {"2", F_PartTypeColor2, 3},      {"3", F_PartTypeColor3, 4},
};

// Kept apart from kTypeBuiltins because the colour setters are registered between the two tables.
constexpr ParticleBuiltin kAlphaBuiltins[] = {
    {"part_type_alpha1", F_PartTypeAlpha1, 2},
    {"part_type_alpha2", F_PartTypeAlpha2, 3},
    {"part_type_alpha3", F_PartTypeAlpha3, 4},
    {"part_type_blend", F_PartTypeBlend, 2},
};

// The system builtins that do not name a layer; the ones that do are in the next table.
constexpr ParticleBuiltin kSystemBuiltins[] = {
    {"part_system_create", F_PartSystemCreate, 0},
    {"part_system_destroy", F_PartSystemDestroy, 1},
    {"part_system_exists", F_PartSystemExists, 1},
    {"part_system_clear", F_PartSystemClear, 1},
    {"part_system_draw_order", F_PartSystemDrawOrder, 2},
    {"part_system_depth", F_PartSystemDepth, 2},
    {"part_system_position", F_PartSystemPosition, 3},
    {"part_system_automatic_update", F_PartSystemAutomaticUpdate, 2},
    {"part_system_automatic_draw", F_PartSystemAutomaticDraw, 2},
    {"part_system_update", F_PartSystemUpdate, 1},
    {"part_system_drawit", F_PartSystemDrawIt, 1},
};

// Only in games built of layers.
constexpr ParticleBuiltin kLayerBuiltins[] = {
    {"part_system_create_layer", F_PartSystemCreateLayer, 2},
    {"part_system_get_layer", F_PartSystemGetLayer, 1},
    {"part_system_layer", F_PartSystemLayer, 2},
};

// The names here are complete, so both spellings of the colour create call need a row of their
// own, pointing to the same routine.
constexpr ParticleBuiltin kParticleAndEffectBuiltins[] = {
    {"part_particles_create", F_PartParticlesCreate, 5},
    {"part_particles_create_color", F_PartParticlesCreateColor, 6},
    {"part_particles_create_colour", F_PartParticlesCreateColor, 6},
    {"part_particles_clear", F_PartParticlesClear, 1},
    {"part_particles_count", F_PartParticlesCount, 1},
    {"part_emitter_create", F_PartEmitterCreate, 1},
    {"part_emitter_destroy", F_PartEmitterDestroy, 2},
    {"part_emitter_destroy_all", F_PartEmitterDestroyAll, 1},
    {"part_emitter_exists", F_PartEmitterExists, 2},
    {"part_emitter_clear", F_PartEmitterClear, 2},
    {"part_emitter_region", F_PartEmitterRegion, 8},
    {"part_emitter_burst", F_PartEmitterBurst, 4},
    {"part_emitter_stream", F_PartEmitterStream, 4},
    {"effect_create_below", F_EffectCreateBelow, 5},
    {"effect_create_above", F_EffectCreateAbove, 5},
    {"effect_clear", F_EffectClear, 0},
};

// N is deduced from the array itself, so a row added to a table is registered without a length to
// update elsewhere.
template <size_t N>
void AddAll(const ParticleBuiltin (&table)[N]) {
    for (const ParticleBuiltin& builtin : table)
        Function_Add(builtin.name, builtin.routine, builtin.argumentCount, false);
}

}  // namespace

// Registers the groups in a fixed order: types, colours, alpha and blend, systems, layers where
// they apply, then particles, emitters and effects.
void InitParticlesFunctions() {
    AddAll(kTypeBuiltins);
    // The outer loop runs over the spellings, so all the "color" names are registered before the
    // first "colour" name.
    for (const char* spelling : {"part_type_color", "part_type_colour"}) {
        for (const ColourBuiltin& builtin : kColourBuiltins) {
            // This string lives for one pass of the inner loop, unlike the literals in the tables,
            // so its c_str() pointer must not be held after that.
            std::string name = std::string(spelling) + builtin.suffix;
            Function_Add(name.c_str(), builtin.routine, builtin.argumentCount, false);
        }
    }
    AddAll(kAlphaBuiltins);
    AddAll(kSystemBuiltins);
    // The flag is read once, during registration, so it must have its final value before this
    // function runs. When it is false, the three layer builtins are not registered here.
    if (g_RunnerState.newRuntime) AddAll(kLayerBuiltins);
    AddAll(kParticleAndEffectBuiltins);
}
