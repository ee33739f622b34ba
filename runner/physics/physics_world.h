// A room's physics world: Box2D's world with the room's physics settings (pixel-to-metre scale,
// update speed, solver iterations, pause), the 32 collision category slots, the contacts
// gathered during a step, the particles and the debug drawer. Each frame the motion phase calls
// Update instead of moving the room's instances: paths advance, Box2D steps, every body's
// position and angle are copied to its instance, and the contacts become Collision events.
//
// Units: the world works in metres, seconds and radians; instances, scripts and drawing in
// pixels, frames and degrees. metres = pixels x scale; body angle = image_angle x (-pi / 180).
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "runner/physics/particle_system.h"
#include "runner/physics/physics_contacts.h"
#include "runner/platform/runner_options.h"

class CInstance;
class CPhysicsDebugRender;
class CPhysicsFixture;
class CPhysicsJoint;
class CPhysicsObject;
class CSprite;
class IBuffer;

constexpr int32_t kCollisionCategorySlots = 32;
constexpr int32_t kDefaultPhysicsIterations = 10;
constexpr float kDefaultGravityY = 10.0f;  // metres per second squared, downwards on the screen

struct SCollisionCategory {
    int32_t objectIndex = -1;  // -1: free
    int64_t categoryBits = 0;  // 1 << slot; only the low 32 bits are used
    int64_t maskBits = 0;      // the categories of every object this one collides with
};

// Fields of the particle records GetParticleData writes, in this order.
enum : uint32_t {
    PARTICLE_DATA_FLAGS = 1,
    PARTICLE_DATA_POSITION = 2,
    PARTICLE_DATA_VELOCITY = 4,
    PARTICLE_DATA_COLOUR = 8,
    PARTICLE_DATA_CATEGORY = 16,
};

// Script flags of DebugRender.
enum : uint32_t {
    PHYSICS_DEBUG_SHAPES = 1,
    PHYSICS_DEBUG_JOINTS = 2,
    PHYSICS_DEBUG_CENTRES = 4,
    PHYSICS_DEBUG_BOXES = 8,
    PHYSICS_DEBUG_PAIRS = 64,
};

class CPhysicsWorld {
public:
    // A world with gravity (0, 10), 10 iterations, not paused.
    CPhysicsWorld(float scale, int32_t updateSpeed);
    // A fresh world with the other's update speed, iterations, scale and gravity, and nothing
    // else (no bodies, joints, particles or categories; not paused).
    explicit CPhysicsWorld(const CPhysicsWorld* other);
    ~CPhysicsWorld();
    CPhysicsWorld(const CPhysicsWorld&) = delete;
    CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;

    // ---- Settings and stepping (physics_world.cpp)
    // Metres per second squared; any gravity but (0, 0) wakes the sleeping dynamic bodies.
    void SetGravity(float x, float y);
    void SetPixelToMetreScale(float scale) { m_pixelToMetreScale = scale; }
    // One frame: paths (when asked), then, unless paused, the bodies of destroyed instances go,
    // Box2D steps update speed / room speed times (the last step shortened to the remainder),
    // positions reach the instances and the contacts their Collision events.
    void Update(int32_t roomSpeed, bool updatePaths);
    void UpdatePaths();
    void PreProcess();
    void TransferPhysicalPositions();
    // The offset rotated by the angle (radians); (0, 0) stays without trigonometry.
    static void ApplyVisualOffset(float angle, const b2Vec2& offset, b2Vec2& out);
    // Destroys the body of the object (its joints' records first); the object stays.
    void DestroyBody(CPhysicsObject* object);
    // Deletes the physics objects of all the world's bodies, clearing their instances' pointers.
    void DestroyBodies();
    void DestroyJoints();
    bool DeleteJoint(int32_t id);

    // Failed physics checks become script errors from now on: the "-debug" option and "Debug" in
    // options.ini set the runner's physics debug flag, which this also sets.
    static void SetDebugMode();
    static bool IsDebugMode() { return g_CommandLineOptions.physicsDebugDraw; }
    // Text appended to the messages of failed checks in debug mode (at most 511 characters).
    static void SetTraceMsg(const char* text);

    // ---- Bodies and collision categories (physics_bodies.cpp)
    // Binds the fixture to the instance, making its body when it has none; the fixture's index
    // on the body, or -1. Offsets in pixels: with offsetMode the body sits at the offset point and
    // the instance keeps the offset as its visual offset; without it the shape is moved by it.
    int32_t CreateBody(CPhysicsFixture* fixture, CInstance* instance, float offsetX, float offsetY,
                       bool offsetMode);
    int32_t BuildCollisionBits(int32_t objectIndex);
    int32_t AssignCollisionCategory(int32_t objectIndex);
    int32_t GetCollisionCategory(int32_t objectIndex) const;
    int32_t FindBaseObjectForCollisions(int32_t objectIndex, int32_t partnerCount) const;
    void UpdateInstantiatedShapesCollisionBits();
    // Whether a fixture of a, placed at (x, y) metres and angle radians, overlaps a fixture of b.
    bool TestOverlap(CInstance* a, CInstance* b, float x, float y, float angle);
    static void ApplyOffsetToFixture(b2FixtureDef* def, const b2Vec2& offset);

    // ---- Joints (physics_joints.cpp); anchors and lengths in pixels. Each answers the joint's
    // id, or -1 when it was refused.
    int32_t CreateDistanceJoint(CPhysicsObject* a, CPhysicsObject* b, float x1, float y1, float x2, float y2,
                                bool collideConnected);
    int32_t CreateRopeJoint(CPhysicsObject* a, CPhysicsObject* b, float x1, float y1, float x2, float y2,
                            float maxLength, bool collideConnected);
    int32_t CreateRevoluteJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float lowerAngle,
                                float upperAngle, bool enableLimit, float maxMotorTorque, float motorSpeed,
                                bool enableMotor, bool collideConnected);
    int32_t CreatePrismaticJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float axisX,
                                 float axisY, float lowerTranslation, float upperTranslation,
                                 bool enableLimit, float maxMotorForce, float motorSpeed, bool enableMotor,
                                 bool collideConnected);
    int32_t CreatePulleyJoint(CPhysicsObject* a, CPhysicsObject* b, float groundAx, float groundAy,
                              float groundBx, float groundBy, float localAx, float localAy, float localBx,
                              float localBy, float ratio, bool collideConnected);
    int32_t CreateWheelJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float axisX, float axisY,
                             bool enableMotor, float maxMotorTorque, float motorSpeed, float frequency,
                             float dampingRatio, bool collideConnected);
    int32_t CreateWeldJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float angle,
                            float frequency, float dampingRatio, bool collideConnected);
    int32_t CreateFrictionJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float maxForce,
                                float maxTorque, bool collideConnected);
    int32_t CreateGearJoint(CPhysicsObject* a, CPhysicsObject* b, CPhysicsJoint* joint1,
                            CPhysicsJoint* joint2, float ratio);

    // ---- Contacts (physics_contacts.cpp)
    void RegisterContactResult(b2Contact* contact) { m_contacts.Push(contact); }
    // Forgets the fixture in the waiting records and in the running one.
    void InvalidateFixture(const b2Fixture* fixture);
    void DispatchContactEvents();
    // The record whose events run, when the instance is one of its two; else null.
    SContactRecord* GetValidCollisionData(CInstance* instance);
    int32_t GetCurrentContactPointCount(CInstance* instance);
    // Point index of the running record: its position (pixels) or its manifold's normal.
    bool GetCurrentContactPosition(CInstance* instance, int32_t index, float& x, float& y);
    bool GetCurrentContactNormal(CInstance* instance, int32_t index, float& x, float& y);

    // ---- Particles (physics_particles.cpp); positions, lengths and velocities in pixels,
    // angles in degrees (DrawParticlesExt: radians), colours red in bits 0 to 7.
    int32_t CreateParticle(uint32_t flags, float x, float y, float vx, float vy, uint32_t colour, float alpha,
                           int32_t category);
    void DeleteParticle(int32_t index);
    void BeginParticleGroup(uint32_t flags, uint32_t groupFlags, float x, float y, float angle, float vx,
                            float vy, float angularVelocity, uint32_t colour, float alpha, float strength,
                            int32_t category);
    void ParticleGroupCircle(float radius);
    void ParticleGroupBox(float halfWidth, float halfHeight);
    void ParticleGroupPoly();
    void ParticleGroupAddPoint(float x, float y);
    // The new group's slot, or -1 when its shape was refused.
    int32_t EndParticleGroup();
    int32_t GetFreeParticleGroupSlot();
    CParticleGroup* GetParticleGroup(int32_t index) const;
    void JoinParticleGroups(int32_t indexA, int32_t indexB);
    void DeleteParticleGroup(int32_t index);
    int32_t DeleteParticleCircleRegion(float x, float y, float radius);
    int32_t DeleteParticleBoxRegion(float x, float y, float halfWidth, float halfHeight);
    void DeleteParticlePolyRegion(const float* points, int32_t count);
    void SetParticleFlags(int32_t index, uint32_t flags);
    void SetParticleCategoryFlags(int32_t category, uint32_t flags);
    void SetParticleGroupFlags(int32_t index, uint32_t flags);
    uint32_t GetParticleGroupFlags(int32_t index) const;
    // Records of particles [start, end) at the buffer's position, which is then put back.
    void GetParticleData(IBuffer* buffer, uint32_t fields, int32_t start, int32_t end);
    void GetParticleData(IBuffer* buffer, uint32_t fields);
    void GetParticleDataParticle(int32_t index, IBuffer* buffer, uint32_t fields);
    void GetParticleDataGroup(int32_t index, IBuffer* buffer, uint32_t fields);
    int32_t GetParticleGroupCount(int32_t index) const;
    float GetParticleGroupMass(int32_t index) const;
    float GetParticleGroupInertia(int32_t index) const;
    float GetParticleGroupCentreX(int32_t index) const;
    float GetParticleGroupCentreY(int32_t index) const;
    float GetParticleGroupVelocityX(int32_t index) const;
    float GetParticleGroupVelocityY(int32_t index) const;
    float GetParticleGroupOmega(int32_t index) const;
    float GetParticleGroupX(int32_t index) const;
    float GetParticleGroupY(int32_t index) const;
    float GetParticleGroupAngle(int32_t index) const;
    void DrawParticles(uint32_t typeMask, int32_t category, CSprite* sprite, int32_t subimage);
    void DrawParticlesExt(uint32_t typeMask, int32_t category, CSprite* sprite, int32_t subimage,
                          float xscale, float yscale, float angle, uint32_t colour, float alpha);
    CParticleSystem& Particles() { return m_particles; }

    // ---- Debug drawing (physics_debug_render.cpp)
    // Draws what the script flags choose through the drawer, whose flags are 0 again afterwards.
    void DebugRender(uint32_t flags);

    b2World* World() const { return m_pWorld; }
    float InverseScale() const { return 1.0f / m_pixelToMetreScale; }

    ContactsStack m_contacts;
    SContactRecord* m_pCurrentContact = nullptr;
    b2World* m_pWorld;
    CPhysicsDebugRender* m_pDebugRender = nullptr;
    CRunnerContactListener* m_pContactListener = nullptr;
    int32_t m_updateSpeed;
    int32_t m_iterations = kDefaultPhysicsIterations;
    float m_pixelToMetreScale;
    bool m_paused = false;
    SCollisionCategory m_categories[kCollisionCategorySlots];

    static char ms_debugTraceMsg[512];

private:
    void Init();
    // The instance's body goes: the records of its joints, its fixtures from the waiting
    // contacts, then the body itself.
    void ReleaseBody(b2Body* body);
    // The group definition's shape by kind (-1 none).
    const b2Shape* ParticleGroupShape();

    CParticleSystem m_particles;
    SParticleGroupDef m_particleGroupDef;
    int32_t m_groupShapeKind = -1;
    b2CircleShape m_groupCircle;
    b2PolygonShape m_groupPolygon;
    b2Vec2 m_groupPoints[b2_maxPolygonVertices];
    int32_t m_groupPointCount = 0;
    bool m_groupShapeIsBox = false;                 // a box has no points to add
    std::vector<CParticleGroup*> m_particleGroups;  // slots; null is free
};

// The engine's route for a failed physics check in debug mode: the message, a blank and the
// trace text as a script error.
void zorvo_b2relassert(bool condition, const wchar_t* message);

// The hooks of the room and instance code (runner/object/physics_hooks.h), which the runner
// installs.
void Physics_InstallHooks();
