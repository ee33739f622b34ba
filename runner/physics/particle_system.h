// The particles of a physics world: single particles and groups made by filling a shape, each
// with flags, a position and velocity in metres, a colour and a user word (the engine keeps a
// category in it).
//
// This is the engine's own small particle layer; Box2D as Debian ships it has no particle
// extension. It keeps what the engine's callers rely on: particles are numbered 0 to count - 1
// in one contiguous store (a deleted particle becomes a zombie and leaves at the compaction
// after the next step, renumbering the ones above it), a group is a contiguous run of that
// store, groups fill their shape on a grid of 0.75 particle diameters, and the world settings
// (radius, density, gravity scale, damping, maximum count) read back as set. Its solver is
// deliberately simple: gravity times the gravity scale, a light spacing that keeps neighbours
// a grid spacing apart and slows their approach by the damping, integration, and push-out from
// the world's fixtures. Flags are stored and read back exactly, but only the wall flag (a particle that never
// moves) and the zombie flag act. It does not reproduce the look of a fluid solver: particles
// fall, pile up and slide, but do not flow, splash or hold a soft body's shape.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

// The flags that act.
constexpr uint32_t PARTICLE_FLAG_ZOMBIE = 1u << 1;
constexpr uint32_t PARTICLE_FLAG_WALL = 1u << 2;
// Grid spacing of a group's particles, in particle diameters.
constexpr float kParticleStride = 0.75f;

struct SParticleColour {
    uint8_t r, g, b, a;
};

struct SParticleDef {
    uint32_t flags = 0;
    b2Vec2 position{0.0f, 0.0f};
    b2Vec2 velocity{0.0f, 0.0f};
    SParticleColour colour{0, 0, 0, 0};
    intptr_t userData = 0;
};

struct SParticleGroupDef {
    uint32_t flags = 0;
    uint32_t groupFlags = 0;
    b2Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;
    b2Vec2 linearVelocity{0.0f, 0.0f};
    float angularVelocity = 0.0f;
    SParticleColour colour{0, 0, 0, 0};
    float strength = 1.0f;
    const b2Shape* shape = nullptr;
    bool destroyAutomatically = true;
    intptr_t userData = 0;
};

// A run of particles [m_first, m_last) of the store, and what it was made with.
class CParticleGroup {
public:
    int32_t Count() const { return m_last - m_first; }

    int32_t m_first = 0;
    int32_t m_last = 0;
    uint32_t m_groupFlags = 0;
    b2Transform m_transform;  // as made
    float m_strength = 1.0f;
    bool m_destroyAutomatically = true;
    intptr_t m_userData = 0;
};

// Mass figures of a group, from its particles.
struct SParticleGroupStats {
    float mass = 0.0f;
    float inertia = 0.0f;  // about the centre of mass
    b2Vec2 centre{0.0f, 0.0f};
    b2Vec2 linearVelocity{0.0f, 0.0f};
    float angularVelocity = 0.0f;
};

class CParticleSystem {
public:
    CParticleSystem() = default;
    ~CParticleSystem();
    CParticleSystem(const CParticleSystem&) = delete;
    CParticleSystem& operator=(const CParticleSystem&) = delete;

    // The new particle's index, or -1 when the maximum count is reached.
    int32_t CreateParticle(const SParticleDef& def);
    // Marks the particle a zombie (it leaves at the next compaction).
    void DestroyParticle(int32_t index);
    // Destroys every live particle inside the shape at the transform; the number destroyed.
    int32_t DestroyParticlesInShape(const b2Shape& shape, const b2Transform& xf);
    // Fills the definition's shape with particles; the group (owned by the system).
    CParticleGroup* CreateGroup(const SParticleGroupDef& def);
    // Moves b's particles next to a's and into a; b is deleted.
    void JoinGroups(CParticleGroup* a, CParticleGroup* b);
    // Destroys the group's particles and deletes the group.
    void DestroyGroup(CParticleGroup* group);
    SParticleGroupStats GroupStats(const CParticleGroup* group) const;

    // One step after the world's: moves the particles and compacts the store.
    void Step(b2World* world, float dt);

    int32_t Count() const { return static_cast<int32_t>(m_flags.size()); }
    uint32_t Flags(int32_t i) const { return m_flags[static_cast<size_t>(i)]; }
    void SetFlags(int32_t i, uint32_t flags) { m_flags[static_cast<size_t>(i)] = flags; }
    const b2Vec2& Position(int32_t i) const { return m_positions[static_cast<size_t>(i)]; }
    const b2Vec2& Velocity(int32_t i) const { return m_velocities[static_cast<size_t>(i)]; }
    const SParticleColour& Colour(int32_t i) const { return m_colours[static_cast<size_t>(i)]; }
    intptr_t UserData(int32_t i) const { return m_userData[static_cast<size_t>(i)]; }

    // Settings; a maximum count of 0 means no limit.
    float m_radius = 1.0f;
    float m_density = 1.0f;
    float m_gravityScale = 1.0f;
    float m_damping = 1.0f;
    int32_t m_maxCount = 0;

private:
    float Diameter() const { return 2.0f * m_radius; }
    float ParticleMass() const;
    void Append(const SParticleDef& def);
    // Moves the run [mid, end) in front of [start, mid) in every store, renumbering the groups.
    void RotateBuffer(int32_t start, int32_t mid, int32_t end);
    void SolveFixtures(b2World* world, float dt);
    void SolveSpacing();
    void Compact();

    std::vector<uint32_t> m_flags;
    std::vector<b2Vec2> m_positions;
    std::vector<b2Vec2> m_velocities;
    std::vector<SParticleColour> m_colours;
    std::vector<intptr_t> m_userData;
    std::vector<CParticleGroup*> m_groups;
};
