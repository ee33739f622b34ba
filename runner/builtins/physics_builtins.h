// The physics builtins share how they find their target and convert numbers: the current room's
// world, the calling instance's body, a selector walk that skips instances on their way out, and
// degrees turned into radians in single precision. The world, fixture and body builtins and the
// registrar are in physics_builtins.cpp, the joint builtins in physics_joint_builtins.cpp, the
// particle builtins in physics_particle_builtins.cpp.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

class CInstance;
class CPhysicsObject;
class CPhysicsWorld;

constexpr const char kPhysicsNoWorldError[] = "The current room does not have a physics world representation";

// The current room's world, or null (also without a room).
CPhysicsWorld* Physics_RoomWorld();
// The builtin's self as an instance, or null.
CInstance* Physics_SelfInstance(ZVObjectBase* self);
// The calling instance's body, or null.
CPhysicsObject* Physics_SelfBody(ZVObjectBase* self);
// An angle in degrees as radians, multiplying first.
inline float Physics_Radians(float degrees) {
    return degrees * 3.1415927f / 180.0f;
}
// Whether a selector walk visits the instance: not destroyed, deactivated or awaiting removal in
// a rollback session.
bool Physics_Selectable(const ZVObjectBase* object);

// The builtin signature, for the declarations below.
using PhysicsBuiltin = void(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);

// The joint builtins (physics_joint_builtins.cpp).
PhysicsBuiltin F_PhysicsCreateDistanceJoint;
PhysicsBuiltin F_PhysicsCreateRopeJoint;
PhysicsBuiltin F_PhysicsCreateRevoluteJoint;
PhysicsBuiltin F_PhysicsCreatePrismaticJoint;
PhysicsBuiltin F_PhysicsCreatePulleyJoint;
PhysicsBuiltin F_PhysicsCreateWheelJoint;
PhysicsBuiltin F_PhysicsCreateGearJoint;
PhysicsBuiltin F_PhysicsCreateWeldJoint;
PhysicsBuiltin F_PhysicsCreateFrictionJoint;
PhysicsBuiltin F_PhysicsJointEnableMotor;
PhysicsBuiltin F_PhysicsJointGetValue;
PhysicsBuiltin F_PhysicsJointSetValue;
PhysicsBuiltin F_PhysicsDeleteJoint;

// The particle builtins (physics_particle_builtins.cpp).
PhysicsBuiltin F_PhysicsCreateParticle;
PhysicsBuiltin F_PhysicsDestroyParticle;
PhysicsBuiltin F_PhysicsDestroyParticleRegionCircle;
PhysicsBuiltin F_PhysicsDestroyParticleRegionBox;
PhysicsBuiltin F_PhysicsDestroyParticleRegionPoly;
PhysicsBuiltin F_PhysicsSetParticleFlags;
PhysicsBuiltin F_PhysicsSetParticleCategoryFlags;
PhysicsBuiltin F_PhysicsDrawParticles;
PhysicsBuiltin F_PhysicsDrawParticlesExt;
PhysicsBuiltin F_PhysicsParticleCount;
PhysicsBuiltin F_PhysicsParticleData;
PhysicsBuiltin F_PhysicsParticleDataParticle;
PhysicsBuiltin F_PhysicsBeginParticleGroup;
PhysicsBuiltin F_PhysicsParticleGroupSetCircle;
PhysicsBuiltin F_PhysicsParticleGroupSetBox;
PhysicsBuiltin F_PhysicsParticleGroupSetPoly;
PhysicsBuiltin F_PhysicsParticleGroupAddPoint;
PhysicsBuiltin F_PhysicsEndParticleGroup;
PhysicsBuiltin F_PhysicsJoinParticleGroups;
PhysicsBuiltin F_PhysicsDeleteParticleGroup;
PhysicsBuiltin F_PhysicsParticleGroupCount;
PhysicsBuiltin F_PhysicsParticleDataGroup;
PhysicsBuiltin F_PhysicsParticleGroupMass;
PhysicsBuiltin F_PhysicsParticleGroupInertia;
PhysicsBuiltin F_PhysicsParticleGroupCentreX;
PhysicsBuiltin F_PhysicsParticleGroupCentreY;
PhysicsBuiltin F_PhysicsParticleGroupVelX;
PhysicsBuiltin F_PhysicsParticleGroupVelY;
PhysicsBuiltin F_PhysicsParticleGroupAngVel;
PhysicsBuiltin F_PhysicsParticleGroupX;
PhysicsBuiltin F_PhysicsParticleGroupY;
PhysicsBuiltin F_PhysicsParticleGroupAngle;
PhysicsBuiltin F_PhysicsSetParticleGroupFlags;
PhysicsBuiltin F_PhysicsGetParticleGroupFlags;
PhysicsBuiltin F_PhysicsParticleMaxCount;
PhysicsBuiltin F_PhysicsParticleRadius;
PhysicsBuiltin F_PhysicsParticleDensity;
PhysicsBuiltin F_PhysicsParticleDamping;
PhysicsBuiltin F_PhysicsParticleGravityScale;
PhysicsBuiltin F_PhysicsParticleSetMaxCount;
PhysicsBuiltin F_PhysicsParticleSetRadius;
PhysicsBuiltin F_PhysicsParticleSetDensity;
PhysicsBuiltin F_PhysicsParticleSetDamping;
PhysicsBuiltin F_PhysicsParticleSetGravityScale;
