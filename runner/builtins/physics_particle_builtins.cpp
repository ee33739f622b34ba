// The particle builtins: particles and particle groups of the room's world, their flags, their
// records written to buffers, the world's particle settings and particle drawing. Each needs the
// room's world and names itself in the message when there is none.
#include <cmath>
#include <vector>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/physics_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_registry.h"
#include "runner/data/ds_sequences.h"
#include "runner/physics/physics_checks.h"
#include "runner/physics/physics_world.h"
#include "runner/platform/memory_manager.h"
#include "runner/sprite/sprite_table.h"

namespace {

// Gives scripts access to the particle system of the current room's world: single particles,
// groups, buffer records, settings and drawing. Each builtin first fetches the world under its own
// name and stops if there is none, then reads its arguments and hands them to the world or its
// particle settings. A group is built over several calls, from begin through a shape to end, and
// the shape calls carry no group id, so the unfinished group is state kept by the world between
// calls. Builtins that return something preset -1, which stays when a check fails.
constexpr const char kBufferError[] = "Illegal Buffer Index";

// The room's world, or the builtin's own message naming it.
CPhysicsWorld* ParticleWorld(const char* name) {
    CPhysicsWorld* world = Physics_RoomWorld();
    // The name is put before the shared text, giving for example "physics_particle_count() The
    // current room does not have a physics world representation". Callers only need to return on
    // null.
    if (world == nullptr) ZVError("%s() %s", name, kPhysicsNoWorldError);
    return world;
}

// Looks a script's buffer index up and reports a miss, so the record builtins can simply stop on
// null.
IBuffer* BufferOrError(const RValue* args, int index) {
    IBuffer* buffer = GetIBuffer(ZVGetInt32(args, index));
    if (buffer == nullptr) ZVError(kBufferError);
    return buffer;
}

}  // namespace

// ---- Particles and regions

void F_PhysicsCreateParticle(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Set before the world is looked up, so a script in a room without physics gets -1 instead of
    // a particle index.
    SetReal(result, -1);
    CPhysicsWorld* world = ParticleWorld("physics_particle_create");
    if (world == nullptr) return;
    uint32_t flags = ZVGetUint32(args, 0);
    float x = ZVGetFloat(args, 1), y = ZVGetFloat(args, 2);
    float vx = ZVGetFloat(args, 3), vy = ZVGetFloat(args, 4);
    // Read as signed and cast, which keeps all 32 bits: -1 becomes 0xFFFFFFFF. The flags above are
    // read as unsigned directly.
    auto colour = static_cast<uint32_t>(ZVGetInt32(args, 5));
    float alpha = ZVGetFloat(args, 6);
    // The last argument is read inside the call, after the locals have fixed the order of the
    // others; C++ leaves the order within a single argument list open. Most builtins below with
    // several arguments are written this way.
    SetReal(result, world->CreateParticle(flags, x, y, vx, vy, colour, alpha, ZVGetInt32(args, 7)));
}

// The particle index is passed on unchecked, so its range is a matter for the world. The script's
// result is not written.
void F_PhysicsDestroyParticle(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_delete"); world != nullptr)
        world->DeleteParticle(ZVGetInt32(args, 0));
}

void F_PhysicsDestroyParticleRegionCircle(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsWorld* world = ParticleWorld("physics_particle_delete_region_circle");
    if (world == nullptr) return;
    // Position and size go to the world as the script gave them. Unlike the radius setting further
    // down, nothing is scaled to metres at this point.
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    world->DeleteParticleCircleRegion(x, y, ZVGetFloat(args, 2));
}

void F_PhysicsDestroyParticleRegionBox(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsWorld* world = ParticleWorld("physics_particle_delete_region_box");
    if (world == nullptr) return;
    float x = ZVGetFloat(args, 0), y = ZVGetFloat(args, 1);
    // The size is passed as a half width, not a full one, and comes after the x, y position.
    float halfWidth = ZVGetFloat(args, 2);
    world->DeleteParticleBoxRegion(x, y, halfWidth, ZVGetFloat(args, 3));
}

void F_PhysicsDestroyParticleRegionPoly(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsWorld* world = ParticleWorld("physics_particle_delete_region_poly");
    if (world == nullptr) return;
    // The polygon comes as the handle of a list and not as separate arguments. An unknown handle
    // is reported with the data structures' own message.
    CDS_List* list = g_DataStructures.lists.Get(ZVGetInt32(args, 0));
    if (list == nullptr) {
        ZVError(kDsMissingHandleError);
        return;
    }
    int32_t n = list->Size();
    // An empty list is not an error: the call ends quietly, before any buffer is made or the world
    // is asked for anything.
    if (n <= 0) return;
    // The list holds x, y pairs; an odd last value has no partner and is left out.
    if (!Physics_Check(n % 2 == 0, "a region's list must hold x, y pairs")) return;
    // The points are copied into one flat array of floats laid out x0, y0, x1, y1 and so on, which
    // is the form the world call takes.
    std::vector<float> points(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const RValue* value = list->GetValue(i);
        // An entry that is missing or not of kind VALUE_NUMBER becomes NAN instead of being
        // skipped, so the later values keep their places. The list 10, "a", 30, 40 gives 10, NAN,
        // 30, 40, and the second point is still 30, 40.
        points[static_cast<size_t>(i)] =
            value != nullptr && value->Kind() == VALUE_NUMBER ? static_cast<float>(value->val) : NAN;
    }
    // The second argument counts points, not floats: a list of 8 values is passed as 4 points. The
    // array belongs to this function and is gone once it returns.
    world->DeleteParticlePolyRegion(points.data(), n / 2);
}

void F_PhysicsSetParticleFlags(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsWorld* world = ParticleWorld("physics_particle_set_flags");
    if (world == nullptr) return;
    // Addresses one particle by its index; the flags are passed as a full unsigned 32-bit value.
    int32_t index = ZVGetInt32(args, 0);
    world->SetParticleFlags(index, ZVGetUint32(args, 1));
}

void F_PhysicsSetParticleCategoryFlags(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsWorld* world = ParticleWorld("physics_particle_set_category_flags");
    if (world == nullptr) return;
    // Same shape as the builtin above, but the first argument is a category, so one call can
    // concern many particles.
    int32_t category = ZVGetInt32(args, 0);
    world->SetParticleCategoryFlags(category, ZVGetUint32(args, 1));
}

// Counts the particles of the whole world and reads no arguments. A result of 0 means a world
// without particles, while -1 means there was no world.
void F_PhysicsParticleCount(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetReal(result, -1);
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_count"); world != nullptr)
        SetReal(result, world->Particles().Count());
}

// ---- Groups

void F_PhysicsBeginParticleGroup(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsWorld* world = ParticleWorld("physics_particle_group_begin");
    if (world == nullptr) return;
    // Two separate flag words come first, one for the particles and one for the group. Swapping
    // them would still compile, as both are unsigned.
    uint32_t flags = ZVGetUint32(args, 0), groupFlags = ZVGetUint32(args, 1);
    float x = ZVGetFloat(args, 2), y = ZVGetFloat(args, 3);
    // Passed on as read, as is the angular velocity below; no conversion to radians is done here,
    // unlike in the extended drawing builtin.
    float angle = ZVGetFloat(args, 4);
    float vx = ZVGetFloat(args, 5), vy = ZVGetFloat(args, 6);
    float angularVelocity = ZVGetFloat(args, 7);
    auto colour = static_cast<uint32_t>(ZVGetInt32(args, 8));
    float alpha = ZVGetFloat(args, 9), strength = ZVGetFloat(args, 10);
    // Nothing is returned to the script at this stage. The group's number comes from
    // F_PhysicsEndParticleGroup, after the shape has been given.
    world->BeginParticleGroup(flags, groupFlags, x, y, angle, vx, vy, angularVelocity, colour, alpha,
                              strength, ZVGetInt32(args, 11));
}

// One of three ways to give the begun group its shape. It takes no group id, since the world knows
// which group is being built.
void F_PhysicsParticleGroupSetCircle(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_circle"); world != nullptr)
        world->ParticleGroupCircle(ZVGetFloat(args, 0));
}

void F_PhysicsParticleGroupSetBox(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsWorld* world = ParticleWorld("physics_particle_group_box");
    if (world == nullptr) return;
    // The first extent is passed as a half width, as in the box region above, but no position is
    // given: that was set when the group was begun.
    float halfWidth = ZVGetFloat(args, 0);
    world->ParticleGroupBox(halfWidth, ZVGetFloat(args, 1));
}

// Only selects the polygon shape and carries no coordinates. The corners follow one at a time
// through F_PhysicsParticleGroupAddPoint.
void F_PhysicsParticleGroupSetPoly(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_polygon"); world != nullptr)
        world->ParticleGroupPoly();
}

void F_PhysicsParticleGroupAddPoint(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsWorld* world = ParticleWorld("physics_particle_group_add_point");
    if (world == nullptr) return;
    // Adds one corner per call, so the order of the script's calls is the order in which the world
    // receives the points.
    float x = ZVGetFloat(args, 0);
    world->ParticleGroupAddPoint(x, ZVGetFloat(args, 1));
}

// Closes the sequence started by F_PhysicsBeginParticleGroup and gives the script the world's
// return value. That is the number to keep for the group builtins below; -1 is left when the room
// has no world.
void F_PhysicsEndParticleGroup(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SetReal(result, -1);
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_end"); world != nullptr)
        SetReal(result, world->EndParticleGroup());
}

void F_PhysicsJoinParticleGroups(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsWorld* world = ParticleWorld("physics_particle_group_join");
    if (world == nullptr) return;
    // The first argument is read into a local so that it is read before the second. The order of
    // the two is passed on unchanged.
    int32_t a = ZVGetInt32(args, 0);
    world->JoinParticleGroups(a, ZVGetInt32(args, 1));
}

// The group number goes to the world unchecked, and the script gets no result to tell whether such
// a group existed.
void F_PhysicsDeleteParticleGroup(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_delete"); world != nullptr)
        world->DeleteParticleGroup(ZVGetInt32(args, 0));
}

// Gives the count for the one group named by argument 0, in contrast to F_PhysicsParticleCount,
// which covers the whole world.
void F_PhysicsParticleGroupCount(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetReal(result, -1);
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_group_count"); world != nullptr)
        SetReal(result, world->GetParticleGroupCount(ZVGetInt32(args, 0)));
}

void F_PhysicsSetParticleGroupFlags(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsWorld* world = ParticleWorld("physics_particle_set_group_flags");
    if (world == nullptr) return;
    // These are the flags of the group itself, the second flag word of
    // F_PhysicsBeginParticleGroup, and not those of its particles.
    int32_t group = ZVGetInt32(args, 0);
    world->SetParticleGroupFlags(group, ZVGetUint32(args, 1));
}

void F_PhysicsGetParticleGroupFlags(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetReal(result, -1);
    // The flags go back through a signed 32-bit number, so a value with the top bit set reads as
    // negative: 0x80000000 becomes -2147483648. The bits are the same, and ZVGetUint32 is used to
    // take flags in again.
    if (CPhysicsWorld* world = ParticleWorld("physics_particle_get_group_flags"); world != nullptr)
        SetReal(result, static_cast<int32_t>(world->GetParticleGroupFlags(ZVGetInt32(args, 0))));
}

// One group reading, preset -1.
template <float (CPhysicsWorld::*Read)(int32_t) const>
void GroupReading(const char* name, RValue& result, const RValue* args) {
    // The method to call is a template argument, so each reading below is one line and differs
    // only in method and name. A method fits only if it is const, takes an int32_t and returns
    // float. Positions and velocities can themselves be -1, so that value alone does not prove
    // that the world was missing.
    SetReal(result, -1);
    if (CPhysicsWorld* world = ParticleWorld(name); world != nullptr)
        SetReal(result, (world->*Read)(ZVGetInt32(args, 0)));
}

// The readings from here to the angle share GroupReading: argument 0 is the group number, and the
// name given is the one shown when there is no world.
void F_PhysicsParticleGroupMass(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GroupReading<&CPhysicsWorld::GetParticleGroupMass>("physics_particle_group_get_mass", result, args);
}
void F_PhysicsParticleGroupInertia(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GroupReading<&CPhysicsWorld::GetParticleGroupInertia>("physics_particle_group_get_inertia", result, args);
}
// The centre and the position further down are separate readings from separate world methods, so
// one must not be used in place of the other.
void F_PhysicsParticleGroupCentreX(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GroupReading<&CPhysicsWorld::GetParticleGroupCentreX>("physics_particle_group_get_centre_x", result,
                                                          args);
}
void F_PhysicsParticleGroupCentreY(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GroupReading<&CPhysicsWorld::GetParticleGroupCentreY>("physics_particle_group_get_centre_y", result,
                                                          args);
}
void F_PhysicsParticleGroupVelX(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GroupReading<&CPhysicsWorld::GetParticleGroupVelocityX>("physics_particle_group_get_vel_x", result, args);
}
void F_PhysicsParticleGroupVelY(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GroupReading<&CPhysicsWorld::GetParticleGroupVelocityY>("physics_particle_group_get_vel_y", result, args);
}
// The world's value is returned as it is, with no conversion to degrees here. The same goes for
// the angle reading below.
void F_PhysicsParticleGroupAngVel(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GroupReading<&CPhysicsWorld::GetParticleGroupOmega>("physics_particle_group_get_ang_vel", result, args);
}
void F_PhysicsParticleGroupX(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GroupReading<&CPhysicsWorld::GetParticleGroupX>("physics_particle_group_get_x", result, args);
}
void F_PhysicsParticleGroupY(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GroupReading<&CPhysicsWorld::GetParticleGroupY>("physics_particle_group_get_y", result, args);
}
void F_PhysicsParticleGroupAngle(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    GroupReading<&CPhysicsWorld::GetParticleGroupAngle>("physics_particle_group_get_angle", result, args);
}

// ---- Records in buffers (the result stays -1)

void F_PhysicsParticleData(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Nothing later in this builtin or the two after it writes the result, so a script cannot tell
    // success from failure by it. What they produce is in the buffer.
    SetReal(result, -1);
    CPhysicsWorld* world = ParticleWorld("physics_particle_data");
    if (world == nullptr) return;
    // This builtin covers all particles and so has no index argument, which puts the buffer at
    // argument 0. In the next two it is argument 1, after the particle or group number.
    IBuffer* buffer = BufferOrError(args, 0);
    if (buffer != nullptr) world->GetParticleData(buffer, ZVGetUint32(args, 1));
}

void F_PhysicsParticleDataParticle(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetReal(result, -1);
    CPhysicsWorld* world = ParticleWorld("physics_particle_get_data_particle");
    if (world == nullptr) return;
    // The buffer is checked before the particle index is read, so a bad buffer is reported first
    // whatever the index is.
    IBuffer* buffer = BufferOrError(args, 1);
    if (buffer == nullptr) return;
    int32_t index = ZVGetInt32(args, 0);
    world->GetParticleDataParticle(index, buffer, ZVGetUint32(args, 2));
}

void F_PhysicsParticleDataGroup(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetReal(result, -1);
    CPhysicsWorld* world = ParticleWorld("physics_particle_group_get_data");
    if (world == nullptr) return;
    IBuffer* buffer = BufferOrError(args, 1);
    if (buffer == nullptr) return;
    // Reads a group number where the builtin above reads a particle index; the buffer and the last
    // argument sit at the same places in both.
    int32_t group = ZVGetInt32(args, 0);
    world->GetParticleDataGroup(group, buffer, ZVGetUint32(args, 2));
}

// ---- World settings

namespace {

// Presets -1 and runs the callback only with a world in hand, so the callbacks can take it by
// reference and need no null check. Whatever number type they return is stored as a real.
template <typename Read>
void SettingReading(const char* name, RValue& result, Read read) {
    SetReal(result, -1);
    if (CPhysicsWorld* world = ParticleWorld(name); world != nullptr) SetReal(result, read(*world));
}

// The counterpart for setters. Argument reading and range checks sit in the callback, so a room
// without a world reports just that and the value is never looked at.
template <typename Write>
void SettingWrite(const char* name, Write write) {
    if (CPhysicsWorld* world = ParticleWorld(name); world != nullptr) write(*world);
}

}  // namespace

void F_PhysicsParticleMaxCount(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SettingReading("physics_particle_max_count", result,
                   [](CPhysicsWorld& w) { return w.Particles().m_maxCount; });
}
// The radius is stored in metres and the script works in pixels, so it is divided by the scale on
// the way out. With a scale of 0.1, a stored 0.5 is returned as 5. The other settings are returned
// as stored.
void F_PhysicsParticleRadius(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SettingReading("physics_particle_radius", result,
                   [](CPhysicsWorld& w) { return w.Particles().m_radius / w.m_pixelToMetreScale; });
}
void F_PhysicsParticleDensity(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SettingReading("physics_particle_density", result,
                   [](CPhysicsWorld& w) { return w.Particles().m_density; });
}
void F_PhysicsParticleDamping(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SettingReading("physics_particle_damping", result,
                   [](CPhysicsWorld& w) { return w.Particles().m_damping; });
}
void F_PhysicsParticleGravityScale(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    SettingReading("physics_particle_gravity_scale", result,
                   [](CPhysicsWorld& w) { return w.Particles().m_gravityScale; });
}

void F_PhysicsParticleSetMaxCount(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SettingWrite("physics_particle_set_max_count", [args](CPhysicsWorld& w) {
        int32_t count = ZVGetInt32(args, 0);
        // 0 is accepted and -1 is refused. A refused count leaves the former limit in place.
        if (Physics_Check(count >= 0, "a particle count must not be below 0"))
            w.Particles().m_maxCount = count;
    });
}
void F_PhysicsParticleSetRadius(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SettingWrite("physics_particle_set_radius", [args](CPhysicsWorld& w) {
        // The reverse of the reading above: 5 pixels at a scale of 0.1 are stored as 0.5 metres.
        // The two must use the same scale, or a script would not read back what it set.
        float radius = ZVGetFloat(args, 0) * w.m_pixelToMetreScale;
        // The check is made on the scaled value, so a product that becomes 0 or infinite is
        // refused along with negative and NaN input. The old radius then stays, which keeps the
        // stored value finite and above 0 after each call.
        if (Physics_Check(std::isfinite(radius) && radius > 0.0f, "a particle radius must be above 0"))
            w.Particles().m_radius = radius;
    });
}
void F_PhysicsParticleSetDensity(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SettingWrite("physics_particle_set_density", [args](CPhysicsWorld& w) {
        float density = ZVGetFloat(args, 0);
        // Only finiteness is asked for here, unlike the radius, so the sign is not restricted by
        // this line. The value is stored without scaling.
        if (Physics_CheckFinite("a particle density", density)) w.Particles().m_density = density;
    });
}
void F_PhysicsParticleSetDamping(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SettingWrite("physics_particle_set_damping", [args](CPhysicsWorld& w) {
        float damping = ZVGetFloat(args, 0);
        // Stored only if the check passes; otherwise the particles keep the damping they had.
        if (Physics_CheckFinite("a particle damping", damping)) w.Particles().m_damping = damping;
    });
}
void F_PhysicsParticleSetGravityScale(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SettingWrite("physics_particle_set_gravity_scale", [args](CPhysicsWorld& w) {
        float scale = ZVGetFloat(args, 0);
        // The sign is not tested here, so a negative scale is not ruled out by this line. On a
        // failed check the former scale stays.
        if (Physics_CheckFinite("a particle gravity scale", scale)) w.Particles().m_gravityScale = scale;
    });
}

// ---- Drawing

void F_PhysicsDrawParticles(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsWorld* world = ParticleWorld("physics_particles_draw");
    if (world == nullptr) return;
    // The sprite is looked up first, although it is the third argument, because nothing can be
    // drawn without it. A missing sprite ends the call without a message, in contrast to a missing
    // world.
    CSprite* sprite = Sprite_Data(ZVGetInt32(args, 2));
    if (sprite == nullptr) return;
    uint32_t mask = ZVGetUint32(args, 0);
    int32_t category = ZVGetInt32(args, 1);
    // The mask and category decide which particles are meant and are passed on as they came; the
    // choice itself is made by the world.
    world->DrawParticles(mask, category, sprite, ZVGetInt32(args, 3));
}

void F_PhysicsDrawParticlesExt(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsWorld* world = ParticleWorld("physics_particle_draw_ext");
    if (world == nullptr) return;
    CSprite* sprite = Sprite_Data(ZVGetInt32(args, 2));
    if (sprite == nullptr) return;
    uint32_t mask = ZVGetUint32(args, 0);
    int32_t category = ZVGetInt32(args, 1);
    int32_t frame = ZVGetInt32(args, 3);
    float xscale = ZVGetFloat(args, 4), yscale = ZVGetFloat(args, 5);
    // The script gives degrees and the world call receives radians: 90 becomes about 1.5708. The
    // two scale factors above are passed on as read.
    float angle = Physics_Radians(ZVGetFloat(args, 6));
    // Cast as in F_PhysicsCreateParticle, so the bit pattern of the script's colour is kept.
    auto colour = static_cast<uint32_t>(ZVGetInt32(args, 7));
    world->DrawParticlesExt(mask, category, sprite, frame, xscale, yscale, angle, colour,
                            ZVGetFloat(args, 8));
}

// The table of the particles, in its place in physics_builtins.cpp's group.
void RegisterPhysicsParticleFunctions() {
    // The number in a row must not be lower than the highest argument index its builtin reads plus
    // one: creating a particle reads up to index 7 and has 8, and the extended drawing reads up to
    // index 8 and has 9. The builtins ignore argc, so an added argument needs a change both in its
    // function and here.
    Function_Add("physics_particle_create", F_PhysicsCreateParticle, 8, false);
    Function_Add("physics_particle_delete", F_PhysicsDestroyParticle, 1, false);
    Function_Add("physics_particle_delete_region_circle", F_PhysicsDestroyParticleRegionCircle, 3, false);
    Function_Add("physics_particle_delete_region_box", F_PhysicsDestroyParticleRegionBox, 4, false);
    Function_Add("physics_particle_delete_region_poly", F_PhysicsDestroyParticleRegionPoly, 1, false);
    Function_Add("physics_particle_set_flags", F_PhysicsSetParticleFlags, 2, false);
    Function_Add("physics_particle_set_category_flags", F_PhysicsSetParticleCategoryFlags, 2, false);
    Function_Add("physics_particle_draw", F_PhysicsDrawParticles, 4, false);
    Function_Add("physics_particle_draw_ext", F_PhysicsDrawParticlesExt, 9, false);
    Function_Add("physics_particle_count", F_PhysicsParticleCount, 0, false);
    Function_Add("physics_particle_get_data", F_PhysicsParticleData, 2, false);
    Function_Add("physics_particle_get_data_particle", F_PhysicsParticleDataParticle, 3, false);
    Function_Add("physics_particle_group_begin", F_PhysicsBeginParticleGroup, 12, false);
    Function_Add("physics_particle_group_circle", F_PhysicsParticleGroupSetCircle, 2, false);
    Function_Add("physics_particle_group_box", F_PhysicsParticleGroupSetBox, 3, false);
    Function_Add("physics_particle_group_polygon", F_PhysicsParticleGroupSetPoly, 1, false);
    Function_Add("physics_particle_group_add_point", F_PhysicsParticleGroupAddPoint, 3, false);
    Function_Add("physics_particle_group_end", F_PhysicsEndParticleGroup, 0, false);
    Function_Add("physics_particle_group_join", F_PhysicsJoinParticleGroups, 2, false);
    Function_Add("physics_particle_group_delete", F_PhysicsDeleteParticleGroup, 1, false);
    Function_Add("physics_particle_group_count", F_PhysicsParticleGroupCount, 1, false);
    Function_Add("physics_particle_group_get_data", F_PhysicsParticleDataGroup, 3, false);
    Function_Add("physics_particle_group_get_mass", F_PhysicsParticleGroupMass, 1, false);
    Function_Add("physics_particle_group_get_inertia", F_PhysicsParticleGroupInertia, 1, false);
    Function_Add("physics_particle_group_get_centre_x", F_PhysicsParticleGroupCentreX, 1, false);
    Function_Add("physics_particle_group_get_centre_y", F_PhysicsParticleGroupCentreY, 1, false);
    Function_Add("physics_particle_group_get_vel_x", F_PhysicsParticleGroupVelX, 1, false);
    Function_Add("physics_particle_group_get_vel_y", F_PhysicsParticleGroupVelY, 1, false);
    Function_Add("physics_particle_group_get_ang_vel", F_PhysicsParticleGroupAngVel, 1, false);
    Function_Add("physics_particle_group_get_x", F_PhysicsParticleGroupX, 1, false);
    Function_Add("physics_particle_group_get_y", F_PhysicsParticleGroupY, 1, false);
    Function_Add("physics_particle_group_get_angle", F_PhysicsParticleGroupAngle, 1, false);
    Function_Add("physics_particle_set_group_flags", F_PhysicsSetParticleGroupFlags, 2, false);
    Function_Add("physics_particle_get_group_flags", F_PhysicsGetParticleGroupFlags, 1, false);
    // The settings are registered in pairs. The getters take no arguments and return a number, and
    // the matching setters below take one value and leave the result alone.
    Function_Add("physics_particle_get_max_count", F_PhysicsParticleMaxCount, 0, false);
    Function_Add("physics_particle_get_radius", F_PhysicsParticleRadius, 0, false);
    Function_Add("physics_particle_get_density", F_PhysicsParticleDensity, 0, false);
    Function_Add("physics_particle_get_damping", F_PhysicsParticleDamping, 0, false);
    Function_Add("physics_particle_get_gravity_scale", F_PhysicsParticleGravityScale, 0, false);
    Function_Add("physics_particle_set_max_count", F_PhysicsParticleSetMaxCount, 1, false);
    Function_Add("physics_particle_set_radius", F_PhysicsParticleSetRadius, 1, false);
    Function_Add("physics_particle_set_density", F_PhysicsParticleSetDensity, 1, false);
    Function_Add("physics_particle_set_damping", F_PhysicsParticleSetDamping, 1, false);
    Function_Add("physics_particle_set_gravity_scale", F_PhysicsParticleSetGravityScale, 1, false);
}
