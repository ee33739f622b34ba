// Joints between two bodies, addressed by scripts through an id: the record of each Box2D joint,
// its value table (read and written by number, converting pixels and degrees where the table
// says) and the factory that numbers and keeps the records.
//
// Box2D 2.4 has no rope joint and gives distance, wheel and weld joints a stiffness and damping
// where scripts set a frequency and a damping ratio: a rope joint is a distance joint whose
// length may shrink to 0 and grow to its maximum, and the record keeps the frequency and ratio
// as set, turning them into stiffness and damping at every write.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "runner/physics/physics_fixture.h"

class CPhysicsWorld;

// Joint kinds, Box2D's numbering; the rope joint keeps its old number.
enum : int32_t {
    PHYSICS_JOINT_REVOLUTE = e_revoluteJoint,    // 1
    PHYSICS_JOINT_PRISMATIC = e_prismaticJoint,  // 2
    PHYSICS_JOINT_DISTANCE = e_distanceJoint,    // 3
    PHYSICS_JOINT_PULLEY = e_pulleyJoint,        // 4
    PHYSICS_JOINT_GEAR = e_gearJoint,            // 6
    PHYSICS_JOINT_WHEEL = e_wheelJoint,          // 7
    PHYSICS_JOINT_WELD = e_weldJoint,            // 8
    PHYSICS_JOINT_FRICTION = e_frictionJoint,    // 9
    PHYSICS_JOINT_ROPE = 10,
};

// The value numbers of GetValue and SetValue.
enum : int32_t {
    JOINT_VALUE_ANCHOR_A_X,
    JOINT_VALUE_ANCHOR_A_Y,
    JOINT_VALUE_ANCHOR_B_X,
    JOINT_VALUE_ANCHOR_B_Y,
    JOINT_VALUE_REACTION_FORCE_X,
    JOINT_VALUE_REACTION_FORCE_Y,
    JOINT_VALUE_REACTION_TORQUE,
    JOINT_VALUE_MOTOR_SPEED,
    JOINT_VALUE_ANGLE,
    JOINT_VALUE_MOTOR_TORQUE,
    JOINT_VALUE_MAX_MOTOR_TORQUE,
    JOINT_VALUE_TRANSLATION,
    JOINT_VALUE_SPEED,
    JOINT_VALUE_MOTOR_FORCE,
    JOINT_VALUE_MAX_MOTOR_FORCE,
    JOINT_VALUE_LENGTH,
    JOINT_VALUE_LENGTH_B,
    JOINT_VALUE_DAMPING_RATIO,
    JOINT_VALUE_FREQUENCY,
    JOINT_VALUE_LOWER_ANGLE,
    JOINT_VALUE_UPPER_ANGLE,
    JOINT_VALUE_LIMIT_ENABLED,
    JOINT_VALUE_MAX_LENGTH,
    JOINT_VALUE_MAX_TORQUE,
    JOINT_VALUE_MAX_FORCE,
};

class CPhysicsJoint {
public:
    CPhysicsJoint(CPhysicsWorld* world, b2Joint* joint, int32_t id, int32_t kind);

    // Switches the motor of a revolute, prismatic or wheel joint (waking both bodies).
    void EnableMotor(bool on);
    // The value of the number; 0 for a number the joint's kind does not have.
    float GetValue(int32_t valueId);
    // Writes the value; a number the kind does not have, or a value refused by the checks,
    // changes nothing.
    void SetValue(int32_t valueId, float value);

    // Frequency (Hz) and damping ratio of a distance, wheel or weld joint, as set; turned into
    // Box2D's stiffness and damping.
    void SetSpring(float frequency, float dampingRatio);

    int32_t Kind() const { return m_kind; }

    CPhysicsWorld* m_pWorld;
    b2Joint* m_pJoint;
    int32_t m_id;

private:
    // The Box2D joint as its class; only for the class the kind names.
    template <typename T>
    T* As() const {
        return static_cast<T*>(m_pJoint);
    }

    int32_t m_kind;
    float m_frequency = 0.0f;
    float m_dampingRatio = 0.0f;
};

class CPhysicsJointFactory {
public:
    // Creates the Box2D joint in the world and its record with the next id (from 1, never
    // reused, shared by all worlds).
    static CPhysicsJoint* CreateJoint(CPhysicsWorld* world, const b2JointDef& def, int32_t kind);
    // Destroys the joint and its record, and first every gear joint that drives it; false when
    // no joint has the id.
    static bool DestroyJoint(CPhysicsWorld* world, uint32_t id);
    static CPhysicsJoint* FindJoint(uint32_t id);
    static CPhysicsJoint* FindJoint(const b2Joint* joint);

    static int32_t ms_LastJointID;
    static OwningHash<CPhysicsJoint> ms_Joints;  // 512 buckets
};
