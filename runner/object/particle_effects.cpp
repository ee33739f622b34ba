// The twelve built-in effects: two persistent systems of the module (below and above the
// instances) and 35 ordinary particle types made on first use and set up again on every call,
// with speeds and lifetimes scaled by the game's speed against 30 steps per second.
#include <cmath>

#include "runner/core/random.h"
#include "runner/core/runner_state.h"
#include "runner/core/timing_source.h"
#include "runner/object/particles.h"
#include "runner/object/room.h"
#include "runner/sequence/sequence.h"

namespace {

// The effect types, in creation order.
struct EffectTypes {
    // Index 2 * s holds the burst of size s and 2 * s + 1 its centre, so the large explosion uses
    // 4 and 5.
    int32_t explosion[6];  // burst and dark centre for each size
    int32_t ring[3], ellipse[3], firework[3], smoke[3], smokeup[3];
    int32_t star[3], spark[3], flare[3], cloud[3];
    int32_t rain, snow;
};
// These are ids in the particle type table, filled by Eff_Create_Types. They go stale when
// ParticleType_DestroyAll empties that table, which is why that function also resets
// types_created.
EffectTypes g_EffectTypes;

// A larger depth lies further back. This pair applies in the new runtime, where the systems sit
// among layers; the pair below it applies otherwise.
constexpr int32_t kEffectDepthBelowLayers = 50, kEffectDepthAboveLayers = -15000;
constexpr int32_t kEffectDepthBelow = 100000, kEffectDepthAbove = -100000;

void Eff_Create_Types() {
    g_Particles.types_created = true;
    for (int32_t& type : g_EffectTypes.explosion) type = ParticleType_Create();
    // Ids follow the order of this list: in an empty type table the explosions take 0 to 5, the
    // rings 6 to 8, and rain and snow 33 and 34. TakeSlot fills holes first, so in a used table
    // the ids need not be consecutive.
    for (int32_t* group : {g_EffectTypes.ring, g_EffectTypes.ellipse, g_EffectTypes.firework,
                           g_EffectTypes.smoke, g_EffectTypes.smokeup, g_EffectTypes.star,
                           g_EffectTypes.spark, g_EffectTypes.flare, g_EffectTypes.cloud}) {
        for (int32_t i = 0; i < 3; ++i) group[i] = ParticleType_Create();
    }
    g_EffectTypes.rain = ParticleType_Create();
    g_EffectTypes.snow = ParticleType_Create();
}

// A lifetime of n steps at 30 steps per second, at the factor: rounded, halves to even.
int32_t Life(double steps, float f) {
    // Dividing here balances the speeds multiplied by the same factor, so the distance covered
    // stays about the same: at 0.5, 2 pixels for 10 steps become 1 pixel for 20.
    return static_cast<int32_t>(std::nearbyint(steps / f));
}

// 0 small, 1 medium, 2 large.
int32_t SizeSlot(int32_t size) {
    // Values other than 0 and 2 count as medium, so the result is a valid index into the
    // three-entry tables whatever size the caller passes.
    return size == 0 ? 0 : (size == 2 ? 2 : 1);
}

// Twenty coloured particles fly out in random directions while one still particle grows in the
// middle. At factor 1 the small burst starts at speed 2 and loses 0.1 a step, leaving 0.5 after
// its longest life of 15 steps, so it slows without turning back.
void Explosion(int32_t system, float x, float y, int32_t s, uint32_t colour, float f) {
    struct Row {
        float size, sizeIncr, speed, speedIncr;
        int32_t lifeMin, lifeMax;
        float centreSize, centreIncr;
        int32_t centreLife;
    };
    static constexpr Row kRows[3] = {{0.1f, 0.05f, 2.0f, -0.1f, 10, 15, 0.1f, 0.1f, 15},
                                     {0.3f, 0.1f, 4.0f, -0.18f, 12, 17, 0.3f, 0.2f, 17},
                                     {0.4f, 0.2f, 7.0f, -0.2f, 15, 20, 0.4f, 0.4f, 20}};
    const Row& row = kRows[s];
    int32_t burst = g_EffectTypes.explosion[2 * s];
    ParticleType_Shape(burst, 10);
    ParticleType_Size(burst, row.size, row.size, row.sizeIncr * f, 0.0f);
    ParticleType_Speed(burst, row.speed * f, row.speed * f, row.speedIncr * f, 0.0f);
    ParticleType_Direction(burst, 0.0f, 360.0f, 0.0f, 0.0f);
    ParticleType_Orientation(burst, 0.0f, 360.0f, 0.0f, 0.0f, false);
    ParticleType_Alpha2(burst, 0.6f, 0.0f);
    ParticleType_Life(burst, Life(row.lifeMin, f), Life(row.lifeMax, f));
    int32_t centre = g_EffectTypes.explosion[2 * s + 1];
    ParticleType_Shape(centre, 10);
    ParticleType_Size(centre, row.centreSize, row.centreSize, row.centreIncr * f, 0.0f);
    ParticleType_Orientation(centre, 0.0f, 360.0f, 0.0f, 0.0f, false);
    ParticleType_Alpha2(centre, 0.8f, 0.0f);
    ParticleType_Life(centre, Life(row.centreLife, f), Life(row.centreLife, f));
    ParticleSystem_Particles_Create_Color(system, x, y, burst, colour, 20);
    // Colour 0 makes the centre black whatever colour was asked for. It is appended after the
    // burst, so it is the newest particle of the explosion.
    ParticleSystem_Particles_Create_Color(system, x, y, centre, 0, 1);
}

// One particle grows from size 0 while it fades out. Growth and life scale in opposite ways, so
// the final size holds: the small ring reaches 0.15 * 12 = 1.8 at factor 1 and 0.075 * 24 = 1.8 at
// factor 0.5.
void RingOrEllipse(int32_t system, float x, float y, int32_t s, uint32_t colour, float f, bool ellipse) {
    static constexpr float kRingGrowth[3] = {0.15f, 0.25f, 0.4f};
    static constexpr float kEllipseGrowth[3] = {0.2f, 0.35f, 0.6f};
    static constexpr int32_t kLife[3][2] = {{10, 12}, {13, 15}, {18, 20}};
    int32_t type = ellipse ? g_EffectTypes.ellipse[s] : g_EffectTypes.ring[s];
    ParticleType_Shape(type, 6);
    ParticleType_Alpha2(type, 1.0f, 0.0f);
    ParticleType_Size(type, 0.0f, 0.0f, (ellipse ? kEllipseGrowth : kRingGrowth)[s] * f, 0.0f);
    ParticleType_Life(type, Life(kLife[s][0], f), Life(kLife[s][1], f));
    // The flattening is stored in the type, and nothing here sets it back for a ring. This works
    // because rings and ellipses have separate types.
    if (ellipse) ParticleType_Scale(type, 1.0f, 0.5f);
    ParticleSystem_Particles_Create_Color(system, x, y, type, colour, 1);
}

void Firework(int32_t system, float x, float y, int32_t s, uint32_t colour, float f) {
    struct Row {
        float maxSpeed;
        int32_t lifeMin, lifeMax;
        float gravity;
        int32_t count;
    };
    static constexpr Row kRows[3] = {
        {3.0f, 15, 25, 0.1f, 75}, {6.0f, 20, 30, 0.15f, 150}, {8.0f, 30, 40, 0.17f, 250}};
    const Row& row = kRows[s];
    int32_t type = g_EffectTypes.firework[1];
    ParticleType_Shape(type, 8);
    ParticleType_Size(type, 0.1f, 0.2f, 0.0f, 0.0f);
    // The low minimum speed, the same for each size, fills the inside of the burst; equal speeds
    // would leave a hollow circle.
    ParticleType_Speed(type, 0.5f * f, row.maxSpeed * f, 0.0f, 0.0f);
    ParticleType_Direction(type, 0.0f, 360.0f, 0.0f, 0.0f);
    ParticleType_Alpha2(type, 1.0f, 0.4f);
    ParticleType_Life(type, Life(row.lifeMin, f), Life(row.lifeMax, f));
    // Direction 270 points down the screen, so the sparks arc and fall.
    ParticleType_Gravity(type, row.gravity * f, 270.0f);
    ParticleSystem_Particles_Create_Color(system, x, y, type, colour, row.count);
}

// Both forms scatter small puffs around (x, y). Rising smoke also gets a direction and a speed,
// and it has its own types so that these settings do not leak into still smoke.
void Smoke(int32_t system, float x, float y, int32_t s, uint32_t colour, float f, bool rising) {
    struct Row {
        float sizeMin, sizeMax;
        int32_t life;
        float speedMin, speedMax;
        int32_t k, count;
    };
    static constexpr Row kRows[3] = {{0.2f, 0.4f, 25, 3.0f, 4.0f, 5, 6},
                                     {0.4f, 0.7f, 30, 5.0f, 6.0f, 15, 11},
                                     {0.4f, 1.0f, 50, 6.0f, 7.0f, 30, 16}};
    const Row& row = kRows[s];
    int32_t type = rising ? g_EffectTypes.smokeup[s] : g_EffectTypes.smoke[s];
    ParticleType_Shape(type, 10);
    ParticleType_Size(type, row.sizeMin, row.sizeMax, -0.01f * f, 0.0f);
    ParticleType_Alpha2(type, 0.4f, 0.0f);
    ParticleType_Life(type, Life(row.life, f), Life(row.life, f));
    if (rising) {
        ParticleType_Direction(type, 90.0f, 90.0f, 0.0f, 0.0f);
        ParticleType_Speed(type, row.speedMin * f, row.speedMax * f, 0.0f, 0.0f);
    }
    for (int32_t n = 0; n < row.count; ++n) {
        // The offsets are whole pixels, drawn up to 2 * k and shifted back by k, so for small
        // smoke they start at -5. Each puff needs its own offset, hence one creation call per
        // puff.
        auto i = static_cast<float>(ZVRandom(2 * row.k));
        auto j = static_cast<float>(ZVRandom(2 * row.k));
        ParticleSystem_Particles_Create_Color(system, x - static_cast<float>(row.k) + i,
                                              y - static_cast<float>(row.k) + j, type, colour, 1);
    }
}

// Star, spark and flare: one still particle that shrinks to nothing over its life.
void Shrinking(int32_t system, float x, float y, int32_t s, uint32_t colour, float f, const int32_t* types,
               int32_t shape) {
    // Size divided by shrink equals the life in each column: 0.4 / 0.02 = 20, 0.75 / 0.03 = 25 and
    // 1.2 / 0.04 = 30. Change one of the three tables and the particle vanishes early or is cut
    // off while still visible.
    static constexpr float kSize[3] = {0.4f, 0.75f, 1.2f};
    static constexpr float kShrink[3] = {0.02f, 0.03f, 0.04f};
    static constexpr int32_t kLife[3] = {20, 25, 30};
    int32_t type = types[s];
    ParticleType_Shape(type, shape);
    ParticleType_Size(type, kSize[s], kSize[s], -kShrink[s] * f, 0.0f);
    ParticleType_Orientation(type, 0.0f, 360.0f, 0.0f, 0.0f, false);
    ParticleType_Life(type, Life(kLife[s], f), Life(kLife[s], f));
    ParticleSystem_Particles_Create_Color(system, x, y, type, colour, 1);
}

void Cloud(int32_t system, float x, float y, int32_t s, uint32_t colour, float f) {
    static constexpr float kSize[3] = {2.0f, 4.0f, 8.0f};
    int32_t type = g_EffectTypes.cloud[s];
    ParticleType_Shape(type, 10);
    ParticleType_Size(type, kSize[s], kSize[s], 0.0f, 0.0f);
    ParticleType_Scale(type, 1.0f, 0.5f);
    // The cloud fades in to 0.3 at half its life and out again, so it neither pops up nor
    // disappears abruptly.
    ParticleType_Alpha3(type, 0.0f, 0.3f, 0.0f);
    ParticleType_Life(type, Life(100, f), Life(100, f));
    ParticleSystem_Particles_Create_Color(system, x, y, type, colour, 1);
}

// The effect covers the room's width and ignores the position given to Effect_Create. One call
// adds a few drops or flakes just above the top edge, so steady weather takes repeated calls.
void RainOrSnow(int32_t system, int32_t s, uint32_t colour, float f, bool snow) {
    const CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) return;
    static constexpr int32_t kRainCount[3] = {2, 5, 9};
    static constexpr int32_t kSnowCount[3] = {1, 3, 7};
    const double w = room->m_width, h = room->m_height;
    int32_t type = snow ? g_EffectTypes.snow : g_EffectTypes.rain;
    // The life grows with the room's height so that particles can cross it. In a room 480 high at
    // factor 1, rain lives 96 steps at speed 7 and travels 672 pixels; snow lives 240 steps and
    // travels at least 600.
    int32_t life = Life(h * (snow ? 0.5 : 0.2), f);
    if (snow) {
        ParticleType_Shape(type, 13);
        ParticleType_Size(type, 0.1f, 0.25f, 0.0f, 0.0f);
        ParticleType_Orientation(type, 0.0f, 360.0f, 0.0f, 0.0f, false);
        ParticleType_Speed(type, 2.5f * f, 3.0f * f, 0.0f, 0.0f);
        ParticleType_Direction(type, 240.0f, 300.0f, 0.0f, 20.0f);
        ParticleType_Alpha1(type, 0.6f);
    } else {
        ParticleType_Shape(type, 3);
        ParticleType_Size(type, 0.2f, 0.3f, 0.0f, 0.0f);
        ParticleType_Orientation(type, 0.0f, 0.0f, 0.0f, 0.0f, true);
        ParticleType_Speed(type, 7.0f * f, 7.0f * f, 0.0f, 0.0f);
        ParticleType_Direction(type, 260.0f, 260.0f, 0.0f, 0.0f);
        ParticleType_Alpha1(type, 0.4f);
    }
    ParticleType_Life(type, life, life);
    // Rain at direction 260 drifts left, so its start positions run past the right edge: 0 to 1200
    // in a room 1000 wide. Snow drifts both ways, so its range moves to -60 to 1140.
    const double shift = snow ? -60.0 : 0.0;
    for (int32_t n = 0, count = (snow ? kSnowCount : kRainCount)[s]; n < count; ++n) {
        double r1 = fZVRandom(1.0);
        double r2 = fZVRandom(20.0);
        ParticleSystem_Particles_Create_Color(system, static_cast<float>(w * (r1 * 1.2) + shift),
                                              static_cast<float>(r2 - 30.0), type, colour, 1);
    }
}

}  // namespace

// Gives the factor for speeds and lifetimes. It stays at 1 unless both the set speed and the
// measured frame rate exceed 30, so slow games are not sped up.
float Effect_SpeedFactor() {
    double speed = 0.0;
    if (g_RunnerState.newRuntime) {
        speed = static_cast<int32_t>(g_GameTimer.GetFPS());
    } else if (g_RunnerState.runRoom != nullptr) {
        speed = g_RunnerState.runRoom->m_speed;
    } else {
        return 1.0f;
    }
    // Without the hook the measured rate is 0, which leads to factor 1.
    double measured = g_SequenceHooks.framesLastSecond != nullptr ? g_SequenceHooks.framesLastSecond() : 0;
    // The set speed counts while the game nearly keeps up with it; otherwise the real rate does.
    // At speed 60 with 60 frames measured the factor is 30 / 60 = 0.5; with 40 measured the ratio
    // is 1.5 and the factor 30 / 40 = 0.75.
    if (speed > 30.0 && measured > 30.0)
        return static_cast<float>(speed / measured < 1.2 ? 30.0 / speed : 30.0 / measured);
    return 1.0f;
}

// Runs before each effect because a system may have been destroyed since the last one. Layer id -1
// skips the layer lookup, the one way ParticleSystem_Create can fail with -1. The depth is set
// afterwards because creation leaves it at 0.
void Eff_Check_Systems() {
    if (!ParticleSystem_Exists(g_Particles.ps_below)) {
        g_Particles.ps_below = ParticleSystem_Create(-1, true);
        ParticleSystem_Depth(g_Particles.ps_below,
                             g_RunnerState.newRuntime ? kEffectDepthBelowLayers : kEffectDepthBelow);
    }
    if (!ParticleSystem_Exists(g_Particles.ps_above)) {
        g_Particles.ps_above = ParticleSystem_Create(-1, true);
        ParticleSystem_Depth(g_Particles.ps_above,
                             g_RunnerState.newRuntime ? kEffectDepthAboveLayers : kEffectDepthAbove);
    }
    if (!g_Particles.types_created) Eff_Create_Types();
}

// The checks must come first, since the effects use the system and type ids directly. An unknown
// kind draws nothing, though the systems and types have been made by then.
void Effect_Create(bool below, int32_t kind, float x, float y, int32_t size, uint32_t colour) {
    Eff_Check_Systems();
    const float f = Effect_SpeedFactor();
    const int32_t system = below ? g_Particles.ps_below : g_Particles.ps_above;
    const int32_t s = SizeSlot(size);
    switch (kind) {
        case 0:
            Explosion(system, x, y, s, colour, f);
            break;
        case 1:
        case 2:
            RingOrEllipse(system, x, y, s, colour, f, kind == 2);
            break;
        case 3:
            Firework(system, x, y, s, colour, f);
            break;
        case 4:
        case 5:
            Smoke(system, x, y, s, colour, f, kind == 5);
            break;
        case 6:
            Shrinking(system, x, y, s, colour, f, g_EffectTypes.star, 4);
            break;
        case 7:
            Shrinking(system, x, y, s, colour, f, g_EffectTypes.spark, 9);
            break;
        case 8:
            Shrinking(system, x, y, s, colour, f, g_EffectTypes.flare, 8);
            break;
        case 9:
            Cloud(system, x, y, s, colour, f);
            break;
        case 10:
        case 11:
            RainOrSnow(system, s, colour, f, kind == 11);
            break;
        default:
            break;
    }
}

// Removes the particles but keeps both systems and the types for the next effect. A system that
// does not exist is skipped.
void Effect_Clear() {
    ParticleSystem_Particles_Clear(g_Particles.ps_below);
    ParticleSystem_Particles_Clear(g_Particles.ps_above);
}
