// The per-step update of particle systems (ageing and death, spawning, motion with gravity and
// wiggles, size, colour and alpha over life, emitter streams) and the placement of systems on
// room layers: depth changes, moves between layers and the carrying of systems across rooms.
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runner/core/errors.h"
#include "runner/core/profiler.h"
#include "runner/core/random.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/object/layer_manager.h"
#include "runner/object/particles.h"
#include "runner/object/room.h"
#include "runner/platform/console.h"

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegToRad = kPi / 180.0f;

// How many particles a spawn setting makes: the number, or for a negative number one with a
// chance of 1 in its magnitude.
int32_t SpawnCount(int32_t number) {
    // A negative number never spawns more than one particle. For -4 the random draw is scaled by 4
    // and truncated, so a draw below 0.25 gives 0 and yields one particle, while larger draws
    // yield none.
    if (number >= 0) return number;
    // Widened to double before the sign change, because negating the smallest int32_t as an
    // integer would overflow.
    double magnitude = -static_cast<double>(number);
    return static_cast<int32_t>(magnitude * fZVRandom(1.0)) == 0 ? 1 : 0;
}

// The triangle wave of the wiggles: -1 at 0, 1 at 2, -1 again at 4.
float Wiggle(float t) {
    // Crosses zero at 1 and 3. The formula holds only for t from 0 to 4; the callers stay inside
    // by taking a remainder before dividing.
    return (t > 2.0f ? 4.0f - t : t) - 1.0f;
}

// Spawns count particles of a type at a position during the life pass, unless the system is at
// its limit (reported once per pass).
void Spawn(int32_t index, RParticleSystem* system, float x, float y, int32_t type, int32_t count,
           bool& limitReported) {
    if (count <= 0) return;
    const int32_t limit = g_Particles.spawnLimit;
    // Goes negative when the system already holds more than the limit, which is why count is
    // tested again after being cut down. With a limit of 100000 and 99990 particles, a request for
    // 25 becomes 10.
    int32_t room = limit - static_cast<int32_t>(system->particles.size());
    if (count > room) {
        if (!limitReported) {
            dbg_csol->Output(
                "part_system_update :: particle system %d holds %d particles; further spawns refused\n",
                index, limit);
            limitReported = true;
        }
        count = room;
    }
    if (count > 0) ParticleSystem_Particles_Create(index, x, y, type, count);
}

// Works in two passes: the first ages particles, marks the dead and spawns, the second squeezes
// the dead out. Removing them during the first pass would shift the indices it is walking while
// spawns append to the same array.
void HandleLife(int32_t index, RParticleSystem* system) {
    bool limitReported = false;
    // The count is read on every pass: newborns are handled in this pass too (and age to 1).
    for (size_t i = 0; i < system->particles.size(); ++i) {
        RParticle& particle = system->particles[i];
        if (!particle.alive) continue;  // left by an update that a script error ended
        ++particle.age;
        // Position and type are copied out because Spawn may grow the array and move its storage,
        // after which the particle reference dangles. For the same reason the death flag is
        // written before Spawn, and nothing touches the reference afterwards.
        const float x = particle.x, y = particle.y;
        const int32_t ownType = particle.type;
        const RParticleType* type = ParticleType_Get(ownType);
        // The age has already been raised, so a particle with life 3 survives at ages 1 and 2 and
        // dies at 3, and one with life 1 dies in the first pass that sees it.
        bool alive = particle.age < particle.life;
        if (!alive) {
            particle.alive = false;
            // A particle whose type no longer exists still ages and dies here; it only spawns
            // nothing.
            if (type != nullptr)
                Spawn(index, system, x, y, type->death_type, SpawnCount(type->death_number), limitReported);
        } else if (type != nullptr && type->step_number != 0) {
            // Newborns are visited later in this same loop, so a type that spawns itself at each
            // step would keep feeding the pass until the spawn limit. Longer cycles, such as A
            // spawning B spawning A, are not caught here and are stopped by that limit.
            if (type->step_type == ownType) {
                ZVError("Error: a particle cannot spawn another of the same type");
                continue;
            }
            Spawn(index, system, x, y, type->step_type, SpawnCount(type->step_number), limitReported);
        }
    }
    std::vector<RParticle>& particles = system->particles;
    // A stable compaction: survivors keep their order, so the array stays oldest first. Since kept
    // never passes i, no unread particle is overwritten. For alive, dead, alive, the third moves
    // to slot 1 and kept ends at 2.
    size_t kept = 0;
    for (size_t i = 0; i < particles.size(); ++i) {
        if (particles[i].alive) particles[kept++] = particles[i];
    }
    particles.resize(kept);
}

// Increments come first, then gravity is folded into the stored speed and direction, and the
// wiggles last. The wiggles bend only this update's displacement and are not written back, so they
// do not accumulate.
void HandleMotion(RParticleSystem* system) {
    for (RParticle& particle : system->particles) {
        const RParticleType* type = ParticleType_Get(particle.type);
        if (type == nullptr) continue;
        particle.xprev = particle.x;
        particle.yprev = particle.y;
        // Clamped at zero, so a negative increment brings a particle to rest instead of sending it
        // backwards. Gravity can still set it moving again below.
        particle.speed = std::max(0.0f, particle.speed + type->speed_incr);
        particle.direction += type->dir_incr;
        particle.angle += type->ang_incr;
        if (type->grav_amount != 0.0f) {
            // Speed and gravity are added as vectors with y pointing down, hence the negated
            // sines. Speed 3 at direction 0 with gravity 4 at 270 gives vx 3 and vy 4, so the new
            // speed is 5 and the direction about 307.
            float vx = particle.speed * std::cos(particle.direction * kDegToRad) +
                       type->grav_amount * std::cos(type->grav_dir * kDegToRad);
            float vy = -type->grav_amount * std::sin(type->grav_dir * kDegToRad) -
                       particle.speed * std::sin(particle.direction * kDegToRad);
            Vector_To_Direction(vx, vy, &particle.direction, &particle.speed);
        }
        // The direction wiggle repeats every 24 updates and the speed wiggle every 20, so the pair
        // repeats after 120. The seed shifts the phase by 3 and 4 updates per unit, which keeps
        // particles of equal age from swaying in unison.
        float p = static_cast<float>((particle.age + 3 * particle.seed) % 24) / 6.0f;
        float q = static_cast<float>((particle.age + 4 * particle.seed) % 20) / 5.0f;
        float d = (particle.direction + Wiggle(p) * type->dir_wiggle) * kDegToRad;
        // May be negative when the speed wiggle outweighs the speed; the particle then steps
        // backwards for this update.
        float s = particle.speed + Wiggle(q) * type->speed_wiggle;
        particle.x += std::cos(d) * s;
        particle.y -= std::sin(d) * s;
    }
}

void HandleShape(RParticleSystem* system) {
    for (RParticle& particle : system->particles) {
        const RParticleType* type = ParticleType_Get(particle.type);
        if (type == nullptr) continue;
        particle.size = std::max(0.0f, particle.size + type->size_incr);
        Compute_Color(&particle);
        if (particle.life >= 1) {
            // Runs from 0 at birth to 2 at the end of life, with alpha2 reached at the middle. At
            // age 25 of 100, t is 0.5 and alpha is halfway between alpha1 and alpha2; at age 75 it
            // is halfway between alpha2 and alpha3. The two formulas agree at t = 1, so there is
            // no jump.
            float t = 2.0f * static_cast<float>(particle.age) / static_cast<float>(particle.life);
            particle.alpha = t < 1.0f ? (1.0f - t) * type->alpha1 + t * type->alpha2
                                      : (t - 1.0f) * type->alpha3 + (2.0f - t) * type->alpha2;
        } else {
            particle.alpha = type->alpha2;
        }
    }
}

// Runs last in the update, so streamed particles keep their birth position and age until the next
// one. Particles spawned by a step or a death are instead aged and moved in the update that made
// them.
void HandleStreams(int32_t index, RParticleSystem* system) {
    // A burst never adds or removes emitter slots, but may move the particle array.
    for (size_t e = 0; e < system->emitters.size(); ++e) {
        const RParticleEmitter& emitter = system->emitters[e];
        // Tested against zero, not for being positive, so negative stream numbers are passed on to
        // the burst as well.
        if (emitter.active && emitter.stream_number != 0)
            ParticleSystem_Emitter_Burst(index, static_cast<int32_t>(e), emitter.stream_type,
                                         emitter.stream_number);
    }
}

// Null stands both for a bad index and for a runtime without layers, so the layer functions need a
// single test.
RParticleSystem* SystemInNewRuntime(int32_t index) {
    return g_RunnerState.newRuntime ? ParticleSystem_Get(index) : nullptr;
}

}  // namespace

// Turns a y-down vector into counter-clockwise degrees from 0 up to 360. Right and down (1, 1) has
// an atan2 of 45 and becomes 315; right and up (1, -1) becomes 45. The vector is taken by value,
// so the outputs may be the fields it was computed from.
void Vector_To_Direction(float vx, float vy, float* direction, float* speed) {
    float dir;
    if (vx != 0.0f) {
        float a = std::atan2(vy, vx) * (180.0f / kPi);
        dir = a > 0.0f ? 360.0f - a : -a;
    } else {
        // A zero vector also lands here and reports 90 with speed 0.
        dir = vy > 0.0f ? 270.0f : 90.0f;
    }
    // Catches a tiny positive angle for which 360 - a rounds to exactly 360, and turns it into 0.
    dir -= 360.0f * static_cast<float>(static_cast<int32_t>(std::floor(dir / 360.0f)));
    *direction = dir;
    *speed = std::sqrt(vx * vx + vy * vy);
}

void Direction_To_Vector(float direction, float speed, float* vx, float* vy) {
    *vx = speed * std::cos(direction * kDegToRad);
    *vy = -speed * std::sin(direction * kDegToRad);
}

// Life goes first, so dead particles are gone before motion and shape are computed, and both of
// those work with the age already advanced.
void ParticleSystem_Update(int32_t index) {
    RParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr) return;
    HandleLife(index, system);
    HandleMotion(system);
    HandleShape(system);
    HandleStreams(index, system);
}

void ParticleSystem_UpdateAll() {
    ProfileScope profiled(TYPE_ENGINE, ePRF_ParticleSystem_UpdateAll);
    for (size_t i = 0; i < g_Particles.partsystems.size(); ++i) {
        const RParticleSystem* system = g_Particles.partsystems[i];
        if (system != nullptr && system->auto_update) ParticleSystem_Update(static_cast<int32_t>(i));
    }
}

// ---------------------------------------------------------------------------------------------
// Layers

int32_t Particle_PlaceOnLayer(CRoom* room, CLayer* layer, int32_t index) {
    // The same -1 marks a system without an element, so callers store the result in layer_element
    // directly.
    if (room == nullptr || layer == nullptr) return -1;
    CLayerParticleElement* element = CLayerManager::GetNewParticleElement();
    element->m_systemID = index;
    return CLayerManager::AddNewElement(room, layer, element, true);
}

// Only creates the element. The caller has to take the old one off its layer first and store the
// new id, otherwise the system would stay on two layers or lose track of its element.
int32_t Particle_PlaceAtDepth(int32_t index, int32_t depth) {
    if (g_RunnerState.runRoom == nullptr) return -1;
    CLayerParticleElement* element = CLayerManager::GetNewParticleElement();
    element->m_systemID = index;
    return CLayerManager::AddNewElementAtDepth(g_RunnerState.runRoom, depth, element, true, true);
}

void ParticleSystem_Depth(int32_t index, float depth) {
    RParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr) return;
    system->depth = depth;
    // Without layers the depth is all there is: the room drawing reads it directly.
    if (!g_RunnerState.newRuntime) return;
    std::vector<int32_t>& queue = g_Particles.depthChange;
    // One entry per system is enough because the depth is read when the queue is applied. Setting
    // 5 and then 9 before that moves the element once, to 9.
    for (int32_t queued : queue) {
        if (queued == index) return;
    }
    queue.push_back(index);
}

void ParticleSystem_ChangeDepth(int32_t index) {
    RParticleSystem* system = SystemInNewRuntime(index);
    if (system == nullptr || g_RunnerState.runRoom == nullptr) return;
    CLayerManager::RemoveElement(g_RunnerState.runRoom, system->layer_element, true, false);
    // Layers use whole depths, so the fraction is cut off here: 10.7 is placed at 10, while the
    // system keeps 10.7.
    system->layer_element = Particle_PlaceAtDepth(index, static_cast<int32_t>(system->depth));
}

void ParticleSystem_ChangeDepths() {
    if (g_Particles.depthChange.empty()) return;
    std::vector<int32_t> queued;
    // The queue is emptied before the work starts, so a depth change requested meanwhile is kept
    // for the next call and cannot disturb this loop. A system destroyed since it was queued is
    // skipped by ParticleSystem_ChangeDepth.
    queued.swap(g_Particles.depthChange);
    for (int32_t index : queued) ParticleSystem_ChangeDepth(index);
}

int32_t ParticleSystem_GetLayer(int32_t index) {
    RParticleSystem* system = ParticleSystem_Get(index);
    if (system == nullptr) return -1;
    CLayer* layer = nullptr;
    CLayerManager::GetElementFromID(g_RunnerState.runRoom, system->layer_element, &layer);
    return layer != nullptr ? layer->m_id : -1;
}

void ParticleSystem_Layer(int32_t index, int32_t layerId) {
    RParticleSystem* system = SystemInNewRuntime(index);
    if (system == nullptr) return;
    // The system leaves its layer only for a layer of the current room that exists: anything else
    // would leave it drawn nowhere.
    CRoom* target = CLayerManager::GetTargetRoomObj();
    CLayer* layer =
        target == g_RunnerState.runRoom ? CLayerManager::GetLayerFromID(target, layerId) : nullptr;
    if (layer == nullptr) return;
    CLayerManager::RemoveElement(g_RunnerState.runRoom, system->layer_element, true, false);
    system->layer_element = Particle_PlaceOnLayer(target, layer, index);
    // Takes over the layer's depth, since later placements by depth start from this value.
    system->depth = static_cast<float>(layer->m_depth);
}

void ParticleSystem_RemoveAllFromLayers() {
    if (!g_RunnerState.newRuntime) return;
    std::vector<char*>& names = g_Particles.persistentsystemlayernames;
    // The vector holds raw owned pointers, so names beyond the new size must be freed before
    // resize drops them.
    for (size_t i = g_Particles.partsystems.size(); i < names.size(); ++i) ZVFree(names[i]);
    names.resize(g_Particles.partsystems.size(), nullptr);
    for (size_t i = 0; i < g_Particles.partsystems.size(); ++i) {
        RParticleSystem* system = g_Particles.partsystems[i];
        if (system == nullptr) continue;
        CLayer* layer = nullptr;
        if (system->layer_element != -1) {
            // The layer has to be looked up while the element is still on it; its name is needed
            // further down.
            CLayerManager::GetElementFromID(g_RunnerState.runRoom, system->layer_element, &layer);
            CLayerManager::RemoveElement(g_RunnerState.runRoom, system->layer_element, false, false);
            system->layer_element = -1;
        }
        if (system->room_bound) {
            ParticleSystem_Destroy(static_cast<int32_t>(i));
            continue;
        }
        ZVFree(names[i]);
        names[i] = nullptr;
        // Names are copied because they must outlast the room's layers. Dynamic layers are not
        // remembered, so their systems are placed by depth in the next room.
        if (layer != nullptr && layer->m_pName != nullptr && !layer->m_dynamic)
            names[i] = ZVStrDup(layer->m_pName);
    }
}

void ParticleSystem_AddAllToLayers() {
    if (!g_RunnerState.newRuntime) return;
    std::vector<char*>& names = g_Particles.persistentsystemlayernames;
    if (names.size() < g_Particles.partsystems.size()) names.resize(g_Particles.partsystems.size(), nullptr);
    for (size_t i = 0; i < g_Particles.partsystems.size(); ++i) {
        RParticleSystem* system = g_Particles.partsystems[i];
        if (system == nullptr || system->layer_element != -1) continue;
        int32_t index = static_cast<int32_t>(i);
        int32_t depth = static_cast<int32_t>(system->depth);
        if (const char* name = names[i]; name != nullptr && g_RunnerState.runRoom != nullptr) {
            CLayer* layer = CLayerManager::GetLayerFromName(g_RunnerState.runRoom, name);
            // When the new room has no layer of the remembered name, one is made at the system's
            // own depth.
            if (layer == nullptr) layer = CLayerManager::AddLayer(g_RunnerState.runRoom, depth, name);
            system->layer_element = Particle_PlaceOnLayer(g_RunnerState.runRoom, layer, index);
        }
        // Reached without a remembered name or when the placement by name failed. With no current
        // room this gives -1 again and the system stays unplaced.
        if (system->layer_element == -1) system->layer_element = Particle_PlaceAtDepth(index, depth);
    }
    // Names serve a single room change; keeping them would pull systems back to outdated layers
    // next time.
    for (char*& name : names) {
        ZVFree(name);
        name = nullptr;
    }
    names.clear();
}
