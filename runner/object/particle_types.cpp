// Particle types, systems, particle creation with its random draws, colours and emitters.
#include <cmath>

#include "runner/core/random.h"
#include "runner/core/runner_state.h"
#include "runner/object/layer_manager.h"
#include "runner/object/particles.h"
#include "runner/object/room.h"
#include "runner/platform/console.h"
#include "runner/render/colours.h"

// Shared by types, systems and effects. An id is an index into one of its tables, and a null entry
// marks a free slot.
ParticleState g_Particles;

namespace {

// The particle array grows in blocks of this many slots.
constexpr size_t kParticleGrowth = 100;

// The first empty slot of a table, else a new last slot.
template <typename T>
int32_t TakeSlot(std::vector<T*>& table) {
    // Freed slots are used again, so an old id can come to name a new object: with slot 1 of three
    // empty, the next creation returns 1.
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i] == nullptr) return static_cast<int32_t>(i);
    }
    // The new slot is still null on return. The caller must fill it before the next TakeSlot,
    // which would otherwise hand out the same index.
    table.push_back(nullptr);
    return static_cast<int32_t>(table.size() - 1);
}

// Gives null both for an index outside the table and for a freed slot, so callers need one test
// for either case. The sign is checked before the cast, which would turn -1 into a huge index.
template <typename T>
T* Slot(const std::vector<T*>& table, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return nullptr;
    return table[static_cast<size_t>(index)];
}

// Returns the number of used slots; the two outputs are optional. A table with slots 0 and 2 of
// four in use gives 2, with highest 2 and slots 4. An empty table gives 0, -1 and 0.
template <typename T>
int32_t CountSlots(const std::vector<T*>& table, int32_t* highest, int32_t* slots) {
    int32_t used = 0;
    int32_t top = -1;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i] == nullptr) continue;
        ++used;
        top = static_cast<int32_t>(i);
    }
    if (highest != nullptr) *highest = top;
    if (slots != nullptr) *slots = static_cast<int32_t>(table.size());
    return used;
}

// A draw from min to max: no random number is consumed when the spread is empty.
float RangeDraw(float min, float max) {
    // Written as a negated test so that a reversed range, or one holding a NaN, also returns min.
    if (!(max - min > 0.0f)) return min;
    return static_cast<float>(min + (static_cast<double>(max) - min) * fZVRandom(1.0));
}

// The same over unsigned colour channels, truncated to an integer.
int32_t ChannelDraw(uint32_t min, uint32_t max) {
    // Doubles keep a reversed range from wrapping round in unsigned arithmetic: 200 to 100 gives a
    // spread of -100 and returns 200. Truncation means that 100 to 103 with a draw of 0.5 gives
    // 101.
    double lo = static_cast<double>(min);
    double hi = static_cast<double>(max);
    if (!(hi - lo > 0.0)) return static_cast<int32_t>(lo);
    return static_cast<int32_t>(lo + (hi - lo) * fZVRandom(1.0));
}

// Accepts a null system, so callers can pass the result of ParticleSystem_Get unchecked. The
// pointer leads into the emitter vector and is lost once that vector grows or is emptied.
RParticleEmitter* ActiveEmitter(RParticleSystem* system, int32_t emitter) {
    if (system == nullptr || emitter < 0 || static_cast<size_t>(emitter) >= system->emitters.size())
        return nullptr;
    RParticleEmitter* slot = &system->emitters[static_cast<size_t>(emitter)];
    return slot->active ? slot : nullptr;
}

// Appends count fresh particles of the type at (x, y); the capacity grows in blocks of 100.
void AppendParticles(RParticleSystem* system, float x, float y, int32_t type, int32_t number,
                     const uint32_t* colour) {
    for (int32_t i = 0; i < number; ++i) {
        std::vector<RParticle>& particles = system->particles;
        // Reserving before the append keeps the growth linear: a full array of 100 goes to room
        // for 200, then 300, where the vector's own policy might take larger steps.
        if (particles.size() >= particles.capacity()) particles.reserve(particles.size() + kParticleGrowth);
        particles.emplace_back();
        CreateParticle(x, y, type, &particles.back());
        // The given colour replaces the one CreateParticle has just computed. Any random draws for
        // the type's colour have still been made, so the random sequence is the same with or
        // without an explicit colour.
        if (colour != nullptr) particles.back().colour = *colour;
    }
}

// Both ids are checked once for the whole batch. CreateParticle returns silently on an unknown
// type, which would leave unset particles in the array. A number of zero or less adds nothing.
void CreateParticles(int32_t index, float x, float y, int32_t type, int32_t number, const uint32_t* colour) {
    RParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr) {
        dbg_csol->Output("part_particles_create :: particle system does not exist!\n");
        return;
    }
    if (!ParticleType_Exists(type)) {
        dbg_csol->Output("part_particles_create :: particle type does not exist!\n");
        return;
    }
    AppendParticles(system, x, y, type, number, colour);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Types

int32_t ParticleType_Create() {
    // The slot is filled at once, so the returned id is valid and names a type with default
    // settings.
    int32_t index = TakeSlot(g_Particles.parttypes);
    g_Particles.parttypes[static_cast<size_t>(index)] = new RParticleType();
    return index;
}

RParticleType* ParticleType_Get(int32_t index) {
    return Slot(g_Particles.parttypes, index);
}

bool ParticleType_Exists(int32_t index) {
    return ParticleType_Get(index) != nullptr;
}

// Resets the type in place, so its id stays valid for particles and effects that hold it.
void ParticleType_Clear(int32_t index) {
    RParticleType* type = ParticleType_Get(index);
    if (type == nullptr) return;
    // The blend mode and the last three colour words survive a clear.
    RParticleType cleared;
    cleared.additive = type->additive;
    cleared.colour4 = type->colour4;
    cleared.colour5 = type->colour5;
    cleared.colour6 = type->colour6;
    *type = cleared;
}

// Particles of this type are not removed and keep the id. Compute_Color leaves their colour alone
// while the slot is empty, but a type created later may take the same slot and then governs them.
void ParticleType_Destroy(int32_t index) {
    RParticleType* type = ParticleType_Get(index);
    if (type == nullptr) return;
    delete type;
    g_Particles.parttypes[static_cast<size_t>(index)] = nullptr;
}

void ParticleType_DestroyAll() {
    // Freed slots are null, and deleting null does nothing, so no test is needed.
    for (RParticleType* type : g_Particles.parttypes) delete type;
    g_Particles.parttypes.clear();
    g_Particles.parttypes.shrink_to_fit();
    // The effect types went with the table, so the next effect must create its own again instead
    // of using old ids.
    g_Particles.types_created = false;
}

int32_t CountParticleTypes(int32_t* highest, int32_t* slots) {
    return CountSlots(g_Particles.parttypes, highest, slots);
}

void ParticleType_Shape(int32_t index, int32_t shape) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->shape = shape;
        // A shape and a sprite exclude each other: -1 drops any sprite set earlier.
        // ParticleType_Sprite leaves the stored shape as it is.
        type->sprite = -1;
    }
}

void ParticleType_Sprite(int32_t index, int32_t sprite, bool animate, bool stretch, bool random) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->sprite = sprite;
        type->sprite_animate = animate;
        type->sprite_stretch = stretch;
        type->sprite_random = random;
    }
}

void ParticleType_Size(int32_t index, float min, float max, float incr, float wiggle) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->size_min = min;
        type->size_max = max;
        type->size_incr = incr;
        type->size_wiggle = wiggle;
    }
}

void ParticleType_Scale(int32_t index, float xscale, float yscale) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->xscale = xscale;
        type->yscale = yscale;
    }
}

// The life is in steps. CreateParticle draws it as a float and truncates, so the maximum itself
// comes up only when the draw reaches the very top, or when min equals max.
void ParticleType_Life(int32_t index, int32_t min, int32_t max) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->life_min = min;
        type->life_max = max;
    }
}

void ParticleType_Step(int32_t index, int32_t number, int32_t stepType) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->step_number = number;
        type->step_type = stepType;
    }
}

void ParticleType_Death(int32_t index, int32_t number, int32_t deathType) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->death_number = number;
        type->death_type = deathType;
    }
}

void ParticleType_Speed(int32_t index, float min, float max, float incr, float wiggle) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->speed_min = min;
        type->speed_max = max;
        type->speed_incr = incr;
        type->speed_wiggle = wiggle;
    }
}

void ParticleType_Direction(int32_t index, float min, float max, float incr, float wiggle) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->dir_min = min;
        type->dir_max = max;
        type->dir_incr = incr;
        type->dir_wiggle = wiggle;
    }
}

void ParticleType_Orientation(int32_t index, float min, float max, float incr, float wiggle, bool relative) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->ang_min = min;
        type->ang_max = max;
        type->ang_incr = incr;
        type->ang_wiggle = wiggle;
        type->ang_relative = relative;
    }
}

void ParticleType_Gravity(int32_t index, float amount, float direction) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->grav_amount = amount;
        type->grav_dir = direction;
    }
}

// Each colour function sets the mode and just the words that mode reads; the remaining words keep
// their old values.
void ParticleType_Color1(int32_t index, uint32_t colour) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->colour_mode = PART_COLOUR_ONE;
        type->colour1 = colour;
    }
}

// The particle starts at colour1 and blends towards colour2 as it ages.
void ParticleType_Color2(int32_t index, uint32_t colour1, uint32_t colour2) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->colour_mode = PART_COLOUR_TWO;
        type->colour1 = colour1;
        type->colour2 = colour2;
    }
}

void ParticleType_Color3(int32_t index, uint32_t colour1, uint32_t colour2, uint32_t colour3) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->colour_mode = PART_COLOUR_THREE;
        type->colour1 = colour1;
        type->colour2 = colour2;
        type->colour3 = colour3;
    }
}

// Uses the same two words as ParticleType_Color2 but in another way: one random blend of them is
// picked at birth and kept.
void ParticleType_Color_Mix(int32_t index, uint32_t colour1, uint32_t colour2) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->colour_mode = PART_COLOUR_MIX;
        type->colour1 = colour1;
        type->colour2 = colour2;
    }
}

namespace {
// Taking the array by reference fixes its length at six. The words go in as three min and max
// pairs, and Compute_Color reads them back as colour1 and colour2, colour3 and colour4, colour5
// and colour6, so the order must match on both sides.
void SetSixColours(int32_t index, int32_t mode, const int32_t (&words)[6]) {
    RParticleType* type = ParticleType_Get(index);
    if (type == nullptr) return;
    type->colour_mode = mode;
    uint32_t* colours[6] = {&type->colour1, &type->colour2, &type->colour3,
                            &type->colour4, &type->colour5, &type->colour6};
    for (int i = 0; i < 6; ++i) *colours[i] = static_cast<uint32_t>(words[i]);
}
}  // namespace

void ParticleType_Color_RGB(int32_t index, int32_t rmin, int32_t rmax, int32_t gmin, int32_t gmax,
                            int32_t bmin, int32_t bmax) {
    SetSixColours(index, PART_COLOUR_RGB, {rmin, rmax, gmin, gmax, bmin, bmax});
}

void ParticleType_Color_HSV(int32_t index, int32_t hmin, int32_t hmax, int32_t smin, int32_t smax,
                            int32_t vmin, int32_t vmax) {
    SetSixColours(index, PART_COLOUR_HSV, {hmin, hmax, smin, smax, vmin, vmax});
}

void ParticleType_Alpha1(int32_t index, float alpha) {
    // Three equal values give a constant alpha, so readers need not know how many were set.
    ParticleType_Alpha3(index, alpha, alpha, alpha);
}

void ParticleType_Alpha2(int32_t index, float alpha1, float alpha2) {
    // The midpoint turns the three-value form into a straight line: 0.6 to 0 is stored as 0.6,
    // 0.3, 0.
    ParticleType_Alpha3(index, alpha1, (alpha1 + alpha2) / 2.0f, alpha2);
}

void ParticleType_Alpha3(int32_t index, float alpha1, float alpha2, float alpha3) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) {
        type->alpha1 = alpha1;
        type->alpha2 = alpha2;
        type->alpha3 = alpha3;
    }
}

void ParticleType_Blend(int32_t index, bool additive) {
    if (RParticleType* type = ParticleType_Get(index); type != nullptr) type->additive = additive;
}

// ---------------------------------------------------------------------------------------------
// Creation

float MyRandom(float min, float max, int32_t distribution) {
    if (max - min <= 0.0f) return min;
    if (distribution == 1 || distribution == 2) {
        float v = 0.0f;
        // Rejection sampling of a bell curve cut off at -3 and 3: a candidate is kept with
        // probability exp(-v * v / 2), so 0 nearly always passes and 2 passes about 13 times in
        // 100. Each try uses two random numbers, so the number used per call varies.
        for (;;) {
            v = static_cast<float>((fZVRandom(1.0) - 0.5) * 6.0);
            double e = std::exp(-0.5 * static_cast<double>(v) * v);
            if (e > fZVRandom(1.0)) break;
        }
        // Maps v to 0 to 6. For 1 the peak at v = 0 lands on 3, the middle of the range. For 2 the
        // negative half moves up by 6, so v = 0 gives 0 and v = -1 gives 5, which puts the peaks
        // at the two ends.
        float w = distribution == 1 ? v + 3.0f : (v < 0.0f ? v + 6.0f : v);
        return min + (max - min) * w / 6.0f;
    }
    return static_cast<float>(min + (max - min) * fZVRandom(1.0));
}

// Sets the birth colour for a particle of age 0 and the blended colour for an older one. If the
// type has been destroyed, the colour stays as it was.
void Compute_Color(RParticle* particle) {
    const RParticleType* type = ParticleType_Get(particle->type);
    if (type == nullptr) return;
    // A life of zero or less is also handled here, which keeps it out of the division by life
    // further down.
    if (particle->age <= 0 || particle->life <= 0) {
        switch (type->colour_mode) {
            case PART_COLOUR_ONE:
            case PART_COLOUR_TWO:
            case PART_COLOUR_THREE:
                particle->colour = type->colour1;
                break;
            case PART_COLOUR_RGB: {
                // One statement per channel fixes the order of the draws; as arguments of a single
                // call their order would be left to the compiler.
                int32_t r = ChannelDraw(type->colour1, type->colour2);
                int32_t g = ChannelDraw(type->colour3, type->colour4);
                int32_t b = ChannelDraw(type->colour5, type->colour6);
                particle->colour = Color_RGBToColor(Color_RGB(r, g, b));
                break;
            }
            case PART_COLOUR_HSV: {
                int32_t h = ChannelDraw(type->colour1, type->colour2);
                int32_t s = ChannelDraw(type->colour3, type->colour4);
                int32_t v = ChannelDraw(type->colour5, type->colour6);
                particle->colour = Color_HSVToColor(
                    Color_HSV(static_cast<float>(h), static_cast<float>(s), static_cast<float>(v)));
                break;
            }
            case PART_COLOUR_MIX:
                particle->colour =
                    Color_Merge(type->colour1, type->colour2, static_cast<float>(fZVRandom(1.0)));
                break;
            default:
                break;
        }
        return;
    }
    // From here on only the two- and three-colour modes change anything. The others keep their
    // birth colour, so a random colour does not flicker.
    float age = static_cast<float>(particle->age);
    float life = static_cast<float>(particle->life);
    if (type->colour_mode == PART_COLOUR_TWO) {
        // The limit holds the colour at colour2 if the age passes the life.
        particle->colour = Color_Merge(type->colour1, type->colour2, std::min(1.0f, age / life));
    } else if (type->colour_mode == PART_COLOUR_THREE) {
        // t runs from 0 to 2, one unit for each half of the life. At age 15 of 20 it is 1.5, which
        // gives the midpoint of colour2 and colour3; at age 5 it is 0.5, midway between colour1
        // and colour2.
        float t = std::min(2.0f, 2.0f * age / life);
        particle->colour = t < 1.0f ? Color_Merge(type->colour1, type->colour2, t)
                                    : Color_Merge(type->colour2, type->colour3, t - 1.0f);
    }
}

// Fills in a new particle from its type. The order of the draws is speed, direction, angle, life,
// colour, size, frame offset and seed; moving one changes what the same random seed produces. With
// an unknown type the particle is left untouched.
void CreateParticle(float x, float y, int32_t typeIndex, RParticle* particle) {
    const RParticleType* type = ParticleType_Get(typeIndex);
    if (type == nullptr) return;
    particle->alive = true;
    particle->type = typeIndex;
    particle->x = particle->xprev = x;
    particle->y = particle->yprev = y;
    particle->speed = RangeDraw(type->speed_min, type->speed_max);
    particle->direction = RangeDraw(type->dir_min, type->dir_max);
    particle->angle = RangeDraw(type->ang_min, type->ang_max);
    // The fraction is dropped: a life from 10 to 12 with a draw of 0.9 gives 11.8 and so 11.
    particle->life = static_cast<int32_t>(
        RangeDraw(static_cast<float>(type->life_min), static_cast<float>(type->life_max)));
    // Compute_Color reads the type, age and life, so these must be set before the call; age 0
    // selects the birth colour.
    particle->age = 0;
    Compute_Color(particle);
    particle->alpha = type->alpha1;
    particle->size = RangeDraw(type->size_min, type->size_max);
    // The frame offset uses a random number only when the type asks for a random frame.
    particle->frame_offset = type->sprite_random ? static_cast<int32_t>(ZVRandom(10000)) : 0;
    particle->seed = static_cast<int32_t>(ZVRandom(100000));
}

// ---------------------------------------------------------------------------------------------
// Systems

RParticleSystem* ParticleSystem_Get(int32_t index) {
    return Slot(g_Particles.partsystems, index);
}

bool ParticleSystem_Exists(int32_t index) {
    return ParticleSystem_Get(index) != nullptr;
}

int32_t CountParticleSystems(int32_t* highest, int32_t* slots) {
    return CountSlots(g_Particles.partsystems, highest, slots);
}

// Returns the new id, or -1 when the new runtime is given a layer that cannot be found. Outside
// the new runtime the layer id is ignored.
int32_t ParticleSystem_Create(int32_t layerId, bool persistent) {
    CRoom* target = nullptr;
    CLayer* layer = nullptr;
    if (g_RunnerState.newRuntime && layerId != -1) {
        target = CLayerManager::GetTargetRoomObj();
        layer = target != nullptr ? CLayerManager::GetLayerFromID(target, layerId) : nullptr;
        // Failing before TakeSlot leaves the table unchanged.
        if (layer == nullptr) return -1;
    }
    int32_t index = TakeSlot(g_Particles.partsystems);
    auto* system = new RParticleSystem();
    // The system must be in the table first, because ParticleSystem_Clear looks it up by index.
    g_Particles.partsystems[static_cast<size_t>(index)] = system;
    // This sets the defaults. It passes false because the system has no layer element to replace
    // yet.
    ParticleSystem_Clear(index, false);
    if (g_RunnerState.newRuntime) {
        system->room_bound = !persistent;
        if (layer != nullptr && target == g_RunnerState.runRoom) {
            system->layer_element = Particle_PlaceOnLayer(target, layer, index);
            // Comes after the clear, which would have set the depth back to 0.
            system->depth = static_cast<float>(layer->m_depth);
        } else {
            // A layer of another target room puts the system in the current room at depth 0.
            system->layer_element = Particle_PlaceAtDepth(index, 0);
        }
    }
    return index;
}

// Empties the system and restores its defaults but keeps its id. With resetLayer, in the new
// runtime and with a room running, it also returns the system to depth 0. The room_bound flag is
// left alone.
void ParticleSystem_Clear(int32_t index, bool resetLayer) {
    RParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr) return;
    // Swapping with an empty vector releases the memory, where clear() would keep the capacity.
    std::vector<RParticle>().swap(system->particles);
    int32_t active = 0;
    // The global count covers the emitters of all systems, so this system's active ones must be
    // subtracted while they can still be counted.
    for (const RParticleEmitter& emitter : system->emitters) active += emitter.active ? 1 : 0;
    g_Particles.activeParticleEmitters -= active;
    std::vector<RParticleEmitter>().swap(system->emitters);
    system->old_to_new = true;
    system->depth = 0.0f;
    system->x = system->y = 0.0f;
    system->auto_update = true;
    system->auto_draw = true;
    if (!resetLayer || !g_RunnerState.newRuntime || g_RunnerState.runRoom == nullptr) return;
    CLayer* layer = nullptr;
    CLayerManager::GetElementFromID(g_RunnerState.runRoom, system->layer_element, &layer);
    // An element already on a layer at depth 0 stays there; otherwise it is replaced by a new one,
    // whose id is stored.
    if (layer != nullptr && layer->m_depth == 0) return;
    CLayerManager::RemoveElement(g_RunnerState.runRoom, system->layer_element, true, false);
    system->layer_element = Particle_PlaceAtDepth(index, 0);
}

void ParticleSystem_Destroy(int32_t index) {
    RParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr) return;
    // Clearing first takes this system's emitters out of the global count.
    ParticleSystem_Clear(index, false);
    if (g_RunnerState.newRuntime) {
        // The element goes before the system is deleted, so the room keeps no element for a freed
        // slot, which a later system could take over.
        if (g_RunnerState.runRoom != nullptr && system->layer_element != -1)
            CLayerManager::RemoveElement(g_RunnerState.runRoom, system->layer_element, true, false);
        system->layer_element = -1;
        system->room_bound = false;
    }
    delete system;
    g_Particles.partsystems[static_cast<size_t>(index)] = nullptr;
}

void ParticleSystem_DestroyAll() {
    // Going through ParticleSystem_Destroy settles the emitter count and the layer elements. It
    // empties slots without shrinking the table, so the loop bound holds, and slots already empty
    // are skipped.
    for (size_t i = 0; i < g_Particles.partsystems.size(); ++i)
        ParticleSystem_Destroy(static_cast<int32_t>(i));
    g_Particles.partsystems.clear();
    g_Particles.partsystems.shrink_to_fit();
}

void ParticleSystem_DrawOrder(int32_t index, bool oldToNew) {
    if (RParticleSystem* system = ParticleSystem_Get(index); system != nullptr) system->old_to_new = oldToNew;
}

void ParticleSystem_Position(int32_t index, float x, float y) {
    if (RParticleSystem* system = ParticleSystem_Get(index); system != nullptr) {
        system->x = x;
        system->y = y;
    }
}

void ParticleSystem_AutomaticUpdate(int32_t index, bool on) {
    if (RParticleSystem* system = ParticleSystem_Get(index); system != nullptr) system->auto_update = on;
}

void ParticleSystem_AutomaticDraw(int32_t index, bool on) {
    if (RParticleSystem* system = ParticleSystem_Get(index); system != nullptr) system->auto_draw = on;
}

// ---------------------------------------------------------------------------------------------
// Particles

void ParticleSystem_Particles_Create(int32_t index, float x, float y, int32_t type, int32_t number) {
    // A null colour leaves each particle with the colour its type gives.
    CreateParticles(index, x, y, type, number, nullptr);
}

void ParticleSystem_Particles_Create_Color(int32_t index, float x, float y, int32_t type, uint32_t colour,
                                           int32_t number) {
    // The pointer to the parameter is used only during the call, as the colour is copied into each
    // particle.
    CreateParticles(index, x, y, type, number, &colour);
}

// Emitters and settings stay, and the array's memory is released. An unknown id is ignored.
void ParticleSystem_Particles_Clear(int32_t index) {
    if (RParticleSystem* system = ParticleSystem_Get(index); system != nullptr)
        std::vector<RParticle>().swap(system->particles);
}

int32_t ParticleSystem_Particles_Count(int32_t index) {
    RParticleSystem* system = ParticleSystem_Get(index);
    return system != nullptr ? static_cast<int32_t>(system->particles.size()) : 0;
}

// ---------------------------------------------------------------------------------------------
// Emitters

int32_t ParticleSystem_Emitter_Create(int32_t index) {
    // Returns the index of the first inactive emitter, adding one at the end if there is none.
    // Adding may move the vector, so pointers to emitters must not be kept across this call.
    RParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr) return -1;
    size_t slot = 0;
    while (slot < system->emitters.size() && system->emitters[slot].active) ++slot;
    if (slot == system->emitters.size()) system->emitters.emplace_back();
    // A reused slot still holds the region and stream of its former owner, so it is reset before
    // it is marked active.
    system->emitters[slot] = RParticleEmitter();
    system->emitters[slot].active = true;
    ++g_Particles.activeParticleEmitters;
    return static_cast<int32_t>(slot);
}

// The slot is only marked inactive, so the ids of the other emitters do not shift. Destroying it
// twice lowers the count once, because an inactive emitter is no longer found.
void ParticleSystem_Emitter_Destroy(int32_t index, int32_t emitter) {
    if (RParticleEmitter* slot = ActiveEmitter(ParticleSystem_Get(index), emitter); slot != nullptr) {
        slot->active = false;
        --g_Particles.activeParticleEmitters;
    }
}

// Unlike destroying them one by one, this drops the slots as well, so new ids start at 0 again.
void ParticleSystem_Emitter_DestroyAll(int32_t index) {
    RParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr) return;
    for (const RParticleEmitter& emitter : system->emitters) {
        if (emitter.active) --g_Particles.activeParticleEmitters;
    }
    std::vector<RParticleEmitter>().swap(system->emitters);
}

bool ParticleSystem_Emitter_Exists(int32_t index, int32_t emitter) {
    return ActiveEmitter(ParticleSystem_Get(index), emitter) != nullptr;
}

void ParticleSystem_Emitter_Clear(int32_t index, int32_t emitter) {
    if (RParticleEmitter* slot = ActiveEmitter(ParticleSystem_Get(index), emitter); slot != nullptr) {
        *slot = RParticleEmitter();
        // The default values have just overwritten the flag. The emitter still exists, so it is
        // set again and the global count does not change.
        slot->active = true;
    }
}

// Stores the area for later bursts; no particle is placed here.
void ParticleSystem_Emitter_Region(int32_t index, int32_t emitter, float xmin, float xmax, float ymin,
                                   float ymax, int32_t shape, int32_t distribution) {
    RParticleEmitter* slot = ActiveEmitter(ParticleSystem_Get(index), emitter);
    if (slot == nullptr) return;
    slot->xmin = xmin;
    slot->xmax = xmax;
    slot->ymin = ymin;
    slot->ymax = ymax;
    slot->region_shape = shape;
    slot->distribution = distribution;
}

// Places particles at random points of the emitter's region. A missing system or an inactive
// emitter is ignored without a message.
void ParticleSystem_Emitter_Burst(int32_t index, int32_t emitter, int32_t type, int32_t number) {
    RParticleSystem* system = ParticleSystem_Get(index);
    const RParticleEmitter* slot = ActiveEmitter(system, emitter);
    if (slot == nullptr) return;
    // A negative number is a chance, not a count: -4 creates one particle when a draw from 4
    // values gives 0, and nothing otherwise.
    if (number < 0) {
        if (ZVRandom(-number) != 0) return;
        number = 1;
    }
    if (number == 0) return;
    // Room for the whole burst is reserved at once, so the single creations below do not have to
    // grow the array block by block.
    size_t needed = system->particles.size() + static_cast<size_t>(number);
    if (needed >= system->particles.capacity()) system->particles.reserve(needed);
    // The region is read once: a burst never changes its emitter.
    const RParticleEmitter region = *slot;
    for (int32_t placed = 0; placed < number;) {
        // u and v are positions across the region from 0 to 1; they are turned into coordinates
        // once the point is accepted.
        float u = MyRandom(0.0f, 1.0f, region.distribution);
        float v = MyRandom(0.0f, 1.0f, region.distribution);
        // Distribution 2 pushes both coordinates to the ends, which would crowd the corners.
        // Replacing one of them, picked at random, with an even draw spreads the points along all
        // four edges. A line has just one free coordinate, so it keeps u.
        if (region.distribution == 2) {
            if (region.region_shape == 3) {
                v = u;
            } else {
                double r1 = fZVRandom(1.0);
                float r2 = static_cast<float>(fZVRandom(1.0));
                if (r1 < 0.5) {
                    u = r2;
                } else {
                    v = r2;
                }
            }
        }
        if (region.region_shape == 1) {
            // Shape 1 is the ellipse that fits the region, shape 2 the diamond. A point outside is
            // drawn again and not counted, so the full number is still placed. For u = v = 0.9 the
            // sum is 0.32, above 0.25, so the ellipse rejects it.
            if ((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f) > 0.25f) continue;
        } else if (region.region_shape == 2) {
            if (std::fabs(u - 0.5f) + std::fabs(v - 0.5f) > 0.5f) continue;
        } else if (region.region_shape == 3) {
            // Shape 3 is the line from (xmin, ymin) to (xmax, ymax). Other values accept the point
            // anywhere in the rectangle.
            v = u;
        }
        ParticleSystem_Particles_Create(index, region.xmin + (region.xmax - region.xmin) * u,
                                        region.ymin + (region.ymax - region.ymin) * v, type, 1);
        ++placed;
    }
}

// Records the type and the number on the emitter and creates nothing itself. Unlike a burst, it
// reports an unknown system or an index out of range on the console.
void ParticleSystem_Emitter_Stream(int32_t index, int32_t emitter, int32_t type, int32_t number) {
    RParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr) {
        dbg_csol->Output("part_emitter_stream :: particle system does not exist!\n");
        return;
    }
    if (emitter < 0 || static_cast<size_t>(emitter) >= system->emitters.size()) {
        dbg_csol->Output("part_emitter_stream :: specified emitter does not exist\n");
        return;
    }
    system->emitters[static_cast<size_t>(emitter)].stream_type = type;
    system->emitters[static_cast<size_t>(emitter)].stream_number = number;
}
