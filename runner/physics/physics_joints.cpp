// Joints: their creation in a world, their records and value table, and the factory.
#include <cmath>
#include <vector>

#include "runner/core/runner_state.h"
#include "runner/object/room.h"
#include "runner/physics/physics_checks.h"
#include "runner/physics/physics_joint.h"
#include "runner/physics/physics_object.h"
#include "runner/physics/physics_world.h"

// Incremented before use, so ids start at 1 and stay clear of the -1 that the Create functions
// return on refusal.
int32_t CPhysicsJointFactory::ms_LastJointID = 0;
OwningHash<CPhysicsJoint> CPhysicsJointFactory::ms_Joints(512);

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kRadiansPerDegree = kPi / 180.0f;
constexpr float kDegreesPerRadian = 180.0f / kPi;
// Box2D clamps distance joint lengths to this many metres.
constexpr float kLongestLength = 100000.0f;

// The world whose scale and update speed the value table reads: the current room's, or the
// joint's own when the room has none.
const CPhysicsWorld* ReadingWorld(const CPhysicsWorld* own) {
    return g_RunnerState.runRoom != nullptr && g_RunnerState.runRoom->m_pPhysicsWorld != nullptr
               ? g_RunnerState.runRoom->m_pPhysicsWorld
               : own;
}

float InverseStep(const CPhysicsWorld* world) {
    return 1.0f / static_cast<float>(world->m_updateSpeed);
}

void WakeBodies(b2Joint* joint) {
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

bool LimitsOrdered(float lower, float upper) {
    return Physics_Check(lower <= upper, "a joint's lower limit must not lie above its upper limit");
}

// A distance joint's range of lengths; Box2D clamps each end against the other, so the range
// opens first.
void SetDistanceRange(b2DistanceJoint* joint, float minLength, float maxLength) {
    // Moving a fixed length from 2 to 5 shows why: setting the minimum first would clamp it to the
    // old maximum of 2 and leave a range of 2 to 5. Opened first, the range goes to 2..100000,
    // then 5..100000, then 5..5.
    joint->SetMaxLength(kLongestLength);
    joint->SetMinLength(minLength);
    joint->SetMaxLength(maxLength);
}

// A distance joint without a spring holds its length; with one it springs towards it freely.
void ApplyDistanceSpring(b2DistanceJoint* joint, float frequency) {
    // Box2D runs the spring only while the minimum lies below the maximum, so a spring needs the
    // open range. With both ends equal to the rest length the joint acts as a rigid rod.
    if (frequency > 0.0f) {
        SetDistanceRange(joint, 0.0f, kLongestLength);
    } else {
        SetDistanceRange(joint, joint->GetLength(), joint->GetLength());
    }
}

// Gear joints of the world that drive the joint.
std::vector<b2Joint*> GearsOf(b2World* world, const b2Joint* joint) {
    std::vector<b2Joint*> gears;
    // Box2D gears can be driven only by revolute and prismatic joints, so other kinds need no walk
    // through the list. A gear joint itself also leaves here, which ends the recursion of
    // DestroyJoint after one level.
    if (joint->GetType() != e_revoluteJoint && joint->GetType() != e_prismaticJoint) return gears;
    // The gears are gathered in a vector rather than destroyed on the way, because destroying one
    // would invalidate the list node the loop steps from.
    for (b2Joint* j = world->GetJointList(); j != nullptr; j = j->GetNext()) {
        if (j->GetType() != e_gearJoint) continue;
        auto* gear = static_cast<b2GearJoint*>(j);
        if (gear->GetJoint1() == joint || gear->GetJoint2() == joint) gears.push_back(j);
    }
    return gears;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The factory

CPhysicsJoint* CPhysicsJointFactory::CreateJoint(CPhysicsWorld* world, const b2JointDef& def, int32_t kind) {
    // Box2D returns null from a locked world, and the result is used unchecked below. Callers must
    // therefore have tested the lock first, as the Create functions do through JoinableBodies.
    b2Joint* joint = world->World()->CreateJoint(&def);
    auto* record = new CPhysicsJoint(world, joint, ++ms_LastJointID, kind);
    // The back pointer lets FindJoint get from a Box2D joint to its record without searching the
    // table.
    joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(record);
    ms_Joints.Insert(record->m_id, record);
    return record;
}

bool CPhysicsJointFactory::DestroyJoint(CPhysicsWorld*, uint32_t id) {
    CPhysicsJoint* record = FindJoint(id);
    if (record == nullptr) return false;
    // The joint goes in the world that made it; a gear joint driven by it would be left
    // pointing at nothing, so the gears go first.
    b2World* world = record->m_pWorld->World();
    // Tested before anything is removed, so a refusal in the middle of a step leaves the table,
    // the record and the joint untouched.
    if (!Physics_CheckUnlocked(world)) return false;
    for (b2Joint* gear : GearsOf(world, record->m_pJoint)) {
        if (CPhysicsJoint* gearRecord = FindJoint(gear); gearRecord != nullptr)
            DestroyJoint(record->m_pWorld, static_cast<uint32_t>(gearRecord->m_id));
    }
    // Takes the record out of the table without deleting it, as its m_pJoint is still needed on
    // the next line. The record is freed last.
    ms_Joints.Delete(static_cast<int32_t>(id), eDelete_None);
    world->DestroyJoint(record->m_pJoint);
    delete record;
    return true;
}

CPhysicsJoint* CPhysicsJointFactory::FindJoint(uint32_t id) {
    return ms_Joints.Find(static_cast<int32_t>(id));
}

CPhysicsJoint* CPhysicsJointFactory::FindJoint(const b2Joint* joint) {
    if (joint == nullptr) return nullptr;
    // The cast is needed because Box2D's GetUserData is not const; nothing is written through it.
    auto* record = reinterpret_cast<CPhysicsJoint*>(const_cast<b2Joint*>(joint)->GetUserData().pointer);
    // The record must point back at the same joint, so user data that is empty or belongs to
    // another joint yields null. The joint passed in must still be alive, since its user data is
    // read.
    return record != nullptr && record->m_pJoint == joint ? record : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Records

CPhysicsJoint::CPhysicsJoint(CPhysicsWorld* world, b2Joint* joint, int32_t id, int32_t kind)
    : m_pWorld(world), m_pJoint(joint), m_id(id), m_kind(kind) {}

// Wakes both bodies before switching, so a sleeping pair responds even when the flag already had
// the requested value. Kinds without a motor are left alone and their bodies are not woken.
void CPhysicsJoint::EnableMotor(bool on) {
    if (m_pJoint == nullptr) return;
    switch (m_kind) {
        case PHYSICS_JOINT_REVOLUTE:
            WakeBodies(m_pJoint);
            As<b2RevoluteJoint>()->EnableMotor(on);
            break;
        case PHYSICS_JOINT_PRISMATIC:
            WakeBodies(m_pJoint);
            As<b2PrismaticJoint>()->EnableMotor(on);
            break;
        case PHYSICS_JOINT_WHEEL:
            WakeBodies(m_pJoint);
            As<b2WheelJoint>()->EnableMotor(on);
            break;
        default:
            break;
    }
}

// Stores both numbers, then derives stiffness and damping from them and from the masses the two
// bodies have at this call. With two bodies of mass 2 the effective mass is 1, so 1 Hz and a ratio
// of 0.5 give a stiffness of about 39.5 and a damping of about 6.28. The joint pointer must be
// set; unlike GetValue and SetValue, this method does not test it.
void CPhysicsJoint::SetSpring(float frequency, float dampingRatio) {
    m_frequency = frequency;
    m_dampingRatio = dampingRatio;
    float stiffness = 0.0f, damping = 0.0f;
    b2Body* a = m_pJoint->GetBodyA();
    b2Body* b = m_pJoint->GetBodyB();
    switch (m_kind) {
        case PHYSICS_JOINT_DISTANCE: {
            auto* joint = As<b2DistanceJoint>();
            b2LinearStiffness(stiffness, damping, frequency, dampingRatio, a, b);
            joint->SetStiffness(stiffness);
            joint->SetDamping(damping);
            // The allowed range depends on whether there is a spring, so it is switched along with
            // the stiffness: above 0 Hz it opens, at 0 it closes on the rest length.
            ApplyDistanceSpring(joint, frequency);
            break;
        }
        case PHYSICS_JOINT_WHEEL:
            b2LinearStiffness(stiffness, damping, frequency, dampingRatio, a, b);
            As<b2WheelJoint>()->SetStiffness(stiffness);
            As<b2WheelJoint>()->SetDamping(damping);
            break;
        case PHYSICS_JOINT_WELD:
            // A weld's spring acts on rotation, so its stiffness comes from the bodies' rotational
            // inertia rather than their masses. A frequency of 0 gives a stiffness of 0, which
            // Box2D treats as a rigid weld.
            b2AngularStiffness(stiffness, damping, frequency, dampingRatio, a, b);
            As<b2WeldJoint>()->SetStiffness(stiffness);
            As<b2WeldJoint>()->SetDamping(damping);
            break;
        default:
            break;
    }
}

// Chooses by value number first and by kind second, because each Box2D getter exists only on its
// own class and As does an unchecked cast. Positions and lengths are divided by the scale to get
// pixels: 5 metres at a scale of 0.1 reads as 50.
float CPhysicsJoint::GetValue(int32_t valueId) {
    if (m_pJoint == nullptr) return 0.0f;
    const CPhysicsWorld* room = ReadingWorld(m_pWorld);
    float scale = room->m_pixelToMetreScale;
    b2Joint* j = m_pJoint;
    bool isRevolute = m_kind == PHYSICS_JOINT_REVOLUTE;
    bool isPrismatic = m_kind == PHYSICS_JOINT_PRISMATIC;
    bool isWheel = m_kind == PHYSICS_JOINT_WHEEL;
    // A rope is left out although Box2D sees it as a distance joint; it reports 0 for frequency
    // and damping ratio.
    bool spring = m_kind == PHYSICS_JOINT_DISTANCE || isWheel || m_kind == PHYSICS_JOINT_WELD;
    switch (valueId) {
        case JOINT_VALUE_ANCHOR_A_X:
            return j->GetAnchorA().x / scale;
        case JOINT_VALUE_ANCHOR_A_Y:
            return j->GetAnchorA().y / scale;
        case JOINT_VALUE_ANCHOR_B_X:
            return j->GetAnchorB().x / scale;
        case JOINT_VALUE_ANCHOR_B_Y:
            return j->GetAnchorB().y / scale;
        case JOINT_VALUE_REACTION_FORCE_X:
            return j->GetReactionForce(InverseStep(room)).x;
        case JOINT_VALUE_REACTION_FORCE_Y:
            return j->GetReactionForce(InverseStep(room)).y;
        case JOINT_VALUE_REACTION_TORQUE:
            return j->GetReactionTorque(InverseStep(room));
        case JOINT_VALUE_MOTOR_SPEED:
            if (isRevolute) return As<b2RevoluteJoint>()->GetMotorSpeed();
            if (isPrismatic) return As<b2PrismaticJoint>()->GetMotorSpeed();
            if (isWheel) return As<b2WheelJoint>()->GetMotorSpeed();
            return 0.0f;
        case JOINT_VALUE_ANGLE:
            if (isRevolute) return As<b2RevoluteJoint>()->GetJointAngle();
            // A weld has no free rotation to measure, so it reports the reference angle it was
            // made with.
            if (m_kind == PHYSICS_JOINT_WELD) return As<b2WeldJoint>()->GetReferenceAngle();
            return 0.0f;
        case JOINT_VALUE_MOTOR_TORQUE:
            if (isRevolute) return As<b2RevoluteJoint>()->GetMotorTorque(InverseStep(m_pWorld));
            if (isWheel) return As<b2WheelJoint>()->GetMotorTorque(InverseStep(m_pWorld));
            return 0.0f;
        case JOINT_VALUE_MAX_MOTOR_TORQUE:
            if (isRevolute) return As<b2RevoluteJoint>()->GetMaxMotorTorque();
            if (isWheel) return As<b2WheelJoint>()->GetMaxMotorTorque();
            return 0.0f;
        case JOINT_VALUE_TRANSLATION:
            if (isPrismatic) return As<b2PrismaticJoint>()->GetJointTranslation() / scale;
            if (isWheel) return As<b2WheelJoint>()->GetJointTranslation() / scale;
            return 0.0f;
        case JOINT_VALUE_SPEED:
            if (isPrismatic) return As<b2PrismaticJoint>()->GetJointSpeed();
            if (isWheel) return As<b2WheelJoint>()->GetJointLinearSpeed();
            return 0.0f;
        case JOINT_VALUE_MOTOR_FORCE:
            return isPrismatic ? As<b2PrismaticJoint>()->GetMotorForce(InverseStep(m_pWorld)) : 0.0f;
        case JOINT_VALUE_MAX_MOTOR_FORCE:
            return isPrismatic ? As<b2PrismaticJoint>()->GetMaxMotorForce() : 0.0f;
        case JOINT_VALUE_LENGTH:
            // This is the rest length, not the current distance between the anchors.
            if (m_kind == PHYSICS_JOINT_DISTANCE) return As<b2DistanceJoint>()->GetLength() / scale;
            // Pulley lengths are the reference lengths fixed at creation; they do not follow the
            // bodies as they move.
            if (m_kind == PHYSICS_JOINT_PULLEY) return As<b2PulleyJoint>()->GetLengthA() / scale;
            return 0.0f;
        case JOINT_VALUE_LENGTH_B:
            return m_kind == PHYSICS_JOINT_PULLEY ? As<b2PulleyJoint>()->GetLengthB() / scale : 0.0f;
        case JOINT_VALUE_DAMPING_RATIO:
            // Read from the record because Box2D holds only the derived stiffness and damping,
            // from which the set values cannot be read directly.
            return spring ? m_dampingRatio : 0.0f;
        case JOINT_VALUE_FREQUENCY:
            return spring ? m_frequency : 0.0f;
        case JOINT_VALUE_LOWER_ANGLE:
            // Box2D keeps limits in radians; a limit of 1.5708 reads as 90.
            return isRevolute ? As<b2RevoluteJoint>()->GetLowerLimit() * kDegreesPerRadian : 0.0f;
        case JOINT_VALUE_UPPER_ANGLE:
            return isRevolute ? As<b2RevoluteJoint>()->GetUpperLimit() * kDegreesPerRadian : 0.0f;
        case JOINT_VALUE_LIMIT_ENABLED:
            return isRevolute && As<b2RevoluteJoint>()->IsLimitEnabled() ? 1.0f : 0.0f;
        case JOINT_VALUE_MAX_LENGTH:
            // Limited to ropes, since a plain distance joint's maximum is an internal matter: it
            // equals the rest length, or 100000 metres when there is a spring.
            return m_kind == PHYSICS_JOINT_ROPE ? As<b2DistanceJoint>()->GetMaxLength() / scale : 0.0f;
        case JOINT_VALUE_MAX_TORQUE:
            return m_kind == PHYSICS_JOINT_FRICTION ? As<b2FrictionJoint>()->GetMaxTorque() : 0.0f;
        case JOINT_VALUE_MAX_FORCE:
            return m_kind == PHYSICS_JOINT_FRICTION ? As<b2FrictionJoint>()->GetMaxForce() : 0.0f;
        default:
            return 0.0f;
    }
}

// Accepts a smaller set of numbers than GetValue: anchors, reactions, angle, translation and the
// other measured values fall through to the default and are ignored. NaN and infinity are refused
// before any kind is looked at, so they cannot reach the solver.
void CPhysicsJoint::SetValue(int32_t valueId, float value) {
    if (m_pJoint == nullptr || !Physics_CheckFinite("a joint value", value)) return;
    b2Joint* j = m_pJoint;
    bool spring =
        m_kind == PHYSICS_JOINT_DISTANCE || m_kind == PHYSICS_JOINT_WHEEL || m_kind == PHYSICS_JOINT_WELD;
    switch (valueId) {
        case JOINT_VALUE_MOTOR_SPEED:
            if (m_kind == PHYSICS_JOINT_REVOLUTE) {
                // A sleeping body is not simulated, so without the wake a new speed would have no
                // visible effect until something else disturbed the pair.
                WakeBodies(j);
                As<b2RevoluteJoint>()->SetMotorSpeed(value);
            } else if (m_kind == PHYSICS_JOINT_PRISMATIC) {
                WakeBodies(j);
                As<b2PrismaticJoint>()->SetMotorSpeed(value);
            } else if (m_kind == PHYSICS_JOINT_WHEEL) {
                WakeBodies(j);
                As<b2WheelJoint>()->SetMotorSpeed(value);
            }
            break;
        case JOINT_VALUE_MAX_MOTOR_TORQUE:
            if (m_kind == PHYSICS_JOINT_REVOLUTE) As<b2RevoluteJoint>()->SetMaxMotorTorque(value);
            if (m_kind == PHYSICS_JOINT_WHEEL) As<b2WheelJoint>()->SetMaxMotorTorque(value);
            break;
        case JOINT_VALUE_MAX_MOTOR_FORCE:
            if (m_kind == PHYSICS_JOINT_PRISMATIC) As<b2PrismaticJoint>()->SetMaxMotorForce(value);
            break;
        case JOINT_VALUE_LENGTH:
            if (m_kind == PHYSICS_JOINT_DISTANCE) {
                auto* distance = As<b2DistanceJoint>();
                distance->SetLength(value);
                // SetLength changes the rest length but not the range. Without this call a joint
                // with no spring would keep its old minimum and maximum and go on holding the old
                // length.
                ApplyDistanceSpring(distance, m_frequency);
            }
            break;
        case JOINT_VALUE_DAMPING_RATIO:
            // Stiffness and damping both depend on the frequency, so one changed number means
            // computing the pair again with the stored other half.
            if (spring) SetSpring(m_frequency, value);
            break;
        case JOINT_VALUE_FREQUENCY:
            if (spring) SetSpring(value, m_dampingRatio);
            break;
        case JOINT_VALUE_LOWER_ANGLE:
            if (m_kind == PHYSICS_JOINT_REVOLUTE) {
                auto* revolute = As<b2RevoluteJoint>();
                float lower = value * kRadiansPerDegree;
                // Each limit is checked against the other's current value, so the order of writes
                // matters when a range moves. Going from 0..45 to 60..90 degrees, a lower limit of
                // 60 written first is refused because it exceeds 45; writing the upper limit of 90
                // first makes both succeed.
                if (LimitsOrdered(lower, revolute->GetUpperLimit()))
                    revolute->SetLimits(lower, revolute->GetUpperLimit());
            }
            break;
        case JOINT_VALUE_UPPER_ANGLE:
            if (m_kind == PHYSICS_JOINT_REVOLUTE) {
                auto* revolute = As<b2RevoluteJoint>();
                float upper = value * kRadiansPerDegree;
                // The mirror case: moving a range downwards needs the lower limit written first.
                // The check also keeps SetLimits within its own rule, as Box2D asserts that lower
                // does not exceed upper.
                if (LimitsOrdered(revolute->GetLowerLimit(), upper))
                    revolute->SetLimits(revolute->GetLowerLimit(), upper);
            }
            break;
        case JOINT_VALUE_LIMIT_ENABLED:
            // The value arrives as a float, so anything above a half counts as on: 1 enables the
            // limit, 0 and 0.5 disable it.
            if (m_kind == PHYSICS_JOINT_REVOLUTE) As<b2RevoluteJoint>()->EnableLimit(value > 0.5f);
            break;
        case JOINT_VALUE_MAX_LENGTH:
            if (m_kind == PHYSICS_JOINT_ROPE) As<b2DistanceJoint>()->SetMaxLength(value);
            break;
        case JOINT_VALUE_MAX_TORQUE:
            // Kind is tested first, so a joint of another kind ignores the write without the
            // negative-value check being run. Zero is allowed and gives a joint that applies no
            // friction torque.
            if (m_kind == PHYSICS_JOINT_FRICTION &&
                Physics_Check(value >= 0.0f, "a joint's maximum torque must not be below 0")) {
                As<b2FrictionJoint>()->SetMaxTorque(value);
            }
            break;
        case JOINT_VALUE_MAX_FORCE:
            if (m_kind == PHYSICS_JOINT_FRICTION &&
                Physics_Check(value >= 0.0f, "a joint's maximum force must not be below 0")) {
                As<b2FrictionJoint>()->SetMaxForce(value);
            }
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Creation in a world

namespace {

// Two different bodies of this world, and a world that is not stepping.
bool JoinableBodies(const CPhysicsWorld* world, const CPhysicsObject* a, const CPhysicsObject* b) {
    // The checks run in order and stop at the first failure, so the body pointers compared in the
    // second have already been found non-null by the first. Joining a body to itself must be
    // caught here because Box2D asserts on it.
    return Physics_Check(a != nullptr && b != nullptr && a->m_pBody != nullptr && b->m_pBody != nullptr &&
                             a->m_pWorld == world && b->m_pWorld == world,
                         "a joint needs two bodies of the room's world") &&
           Physics_Check(a->m_pBody != b->m_pBody, "a joint cannot join a body to itself") &&
           Physics_CheckUnlocked(world->World());
}

// The last step shared by the Create functions. It sets the bodies in the definition itself, which
// the rope and gear joints depend on because they do not call Initialize. Expects arguments that
// JoinableBodies has accepted, as it dereferences both objects.
int32_t Made(CPhysicsWorld* world, b2JointDef& def, CPhysicsObject* a, CPhysicsObject* b, int32_t kind) {
    a->m_pBody->SetAwake(true);
    b->m_pBody->SetAwake(true);
    def.bodyA = a->m_pBody;
    def.bodyB = b->m_pBody;
    return CPhysicsJointFactory::CreateJoint(world, def, kind)->m_id;
}

}  // namespace

// Makes a rigid rod whose length is the distance between the two anchors at this moment: anchors
// 50 pixels apart at a scale of 0.1 are held 5 metres apart. Returns the new id, or -1 when a
// check refuses the input.
int32_t CPhysicsWorld::CreateDistanceJoint(CPhysicsObject* a, CPhysicsObject* b, float x1, float y1, float x2,
                                           float y2, bool collideConnected) {
    if (!Physics_CheckFinite("a joint's anchors", x1, y1, x2, y2) || !JoinableBodies(this, a, b)) return -1;
    float s = m_pixelToMetreScale;
    b2DistanceJointDef def;
    def.Initialize(a->m_pBody, b->m_pBody, b2Vec2(x1 * s, y1 * s), b2Vec2(x2 * s, y2 * s));
    // Equal ends match the frequency of 0 a new record starts with. A later frequency above 0
    // opens the range through SetSpring.
    def.minLength = def.length;
    def.maxLength = def.length;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = collideConnected;
    return Made(this, def, a, b, PHYSICS_JOINT_DISTANCE);
}

int32_t CPhysicsWorld::CreateRopeJoint(CPhysicsObject* a, CPhysicsObject* b, float x1, float y1, float x2,
                                       float y2, float maxLength, bool collideConnected) {
    if (!Physics_CheckFinite("a joint's anchors or length", x1, y1, x2, y2, maxLength) ||
        !JoinableBodies(this, a, b))
        return -1;
    float s = m_pixelToMetreScale;
    b2DistanceJointDef def;
    // The anchors are converted by hand, since Initialize would also set the length from their
    // current distance, whereas a rope's comes from the caller.
    def.localAnchorA = a->m_pBody->GetLocalPoint(b2Vec2(x1 * s, y1 * s));
    def.localAnchorB = b->m_pBody->GetLocalPoint(b2Vec2(x2 * s, y2 * s));
    def.maxLength = maxLength * s;
    // With no stiffness and a range from 0 up to the maximum, the joint applies no force while
    // slack and holds the bodies once it is taut. A maximum of 200 pixels at a scale of 0.1
    // becomes 20 metres.
    def.minLength = 0.0f;
    def.length = def.maxLength;
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = collideConnected;
    // The kind is recorded as a rope although Box2D's own type is a distance joint; the value
    // table relies on the record's kind to tell the two apart.
    return Made(this, def, a, b, PHYSICS_JOINT_ROPE);
}

int32_t CPhysicsWorld::CreateRevoluteJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                                           float lowerAngle, float upperAngle, bool enableLimit,
                                           float maxMotorTorque, float motorSpeed, bool enableMotor,
                                           bool collideConnected) {
    // The limits must be in order even when enableLimit is false, because they are stored and may
    // be switched on later through the value table.
    if (!Physics_CheckFinite("a joint's anchor, limits or motor", x, y, lowerAngle, upperAngle,
                             maxMotorTorque, motorSpeed) ||
        !LimitsOrdered(lowerAngle, upperAngle) || !JoinableBodies(this, a, b)) {
        return -1;
    }
    float s = m_pixelToMetreScale;
    b2RevoluteJointDef def;
    def.Initialize(a->m_pBody, b->m_pBody, b2Vec2(x * s, y * s));
    // The angles go in unconverted and Box2D takes radians, unlike the limit values in SetValue,
    // which are in degrees.
    def.lowerAngle = lowerAngle;
    def.upperAngle = upperAngle;
    def.enableLimit = enableLimit;
    def.maxMotorTorque = maxMotorTorque;
    def.motorSpeed = motorSpeed;
    def.enableMotor = enableMotor;
    def.collideConnected = collideConnected;
    return Made(this, def, a, b, PHYSICS_JOINT_REVOLUTE);
}

int32_t CPhysicsWorld::CreatePrismaticJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                                            float axisX, float axisY, float lowerTranslation,
                                            float upperTranslation, bool enableLimit, float maxMotorForce,
                                            float motorSpeed, bool enableMotor, bool collideConnected) {
    if (!Physics_CheckFinite("a joint's anchor, axis, limits or motor", x, y, axisX, axisY, lowerTranslation,
                             upperTranslation, maxMotorForce, motorSpeed) ||
        !LimitsOrdered(lowerTranslation, upperTranslation) || !JoinableBodies(this, a, b)) {
        return -1;
    }
    float s = m_pixelToMetreScale;
    b2PrismaticJointDef def;
    // The anchor is a position and is scaled; the axis gives only a direction, which Box2D
    // normalises, so it is passed as it is.
    def.Initialize(a->m_pBody, b->m_pBody, b2Vec2(x * s, y * s), b2Vec2(axisX, axisY));
    // Translation limits are distances along the axis, so they are scaled as well: -32 to 32
    // pixels at 0.1 become -3.2 to 3.2 metres. Motor force and speed are handed over unchanged.
    def.lowerTranslation = lowerTranslation * s;
    def.upperTranslation = upperTranslation * s;
    def.enableLimit = enableLimit;
    def.maxMotorForce = maxMotorForce;
    def.motorSpeed = motorSpeed;
    def.enableMotor = enableMotor;
    def.collideConnected = collideConnected;
    return Made(this, def, a, b, PHYSICS_JOINT_PRISMATIC);
}

int32_t CPhysicsWorld::CreatePulleyJoint(CPhysicsObject* a, CPhysicsObject* b, float groundAx, float groundAy,
                                         float groundBx, float groundBy, float localAx, float localAy,
                                         float localBx, float localBy, float ratio, bool collideConnected) {
    if (!Physics_CheckFinite("a joint's anchors or ratio", groundAx, groundAy, groundBx, groundBy, localAx,
                             localAy, localBx, localBy, ratio) ||
        !Physics_Check(ratio > b2_epsilon, "a pulley's ratio must be above 0") ||
        !JoinableBodies(this, a, b)) {
        return -1;
    }
    float s = m_pixelToMetreScale;
    b2PulleyJointDef def;
    // Initialize expects world positions, so the body-local anchors are first taken through
    // GetWorldPoint. It measures both rope lengths from the bodies' present positions, and the
    // joint then keeps length A plus ratio times length B constant: at a ratio of 2, B shortening
    // by 1 lets A grow by 2.
    def.Initialize(a->m_pBody, b->m_pBody, b2Vec2(groundAx * s, groundAy * s),
                   b2Vec2(groundBx * s, groundBy * s), a->m_pBody->GetWorldPoint(b2Vec2(localAx, localAy)),
                   b->m_pBody->GetWorldPoint(b2Vec2(localBx, localBy)), ratio);
    def.collideConnected = collideConnected;
    return Made(this, def, a, b, PHYSICS_JOINT_PULLEY);
}

int32_t CPhysicsWorld::CreateWheelJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float axisX,
                                        float axisY, bool enableMotor, float maxMotorTorque, float motorSpeed,
                                        float frequency, float dampingRatio, bool collideConnected) {
    if (!Physics_CheckFinite("a joint's anchor, axis, motor or spring", x, y, axisX, axisY, maxMotorTorque,
                             motorSpeed, frequency, dampingRatio) ||
        !JoinableBodies(this, a, b)) {
        return -1;
    }
    float s = m_pixelToMetreScale;
    b2WheelJointDef def;
    def.Initialize(a->m_pBody, b->m_pBody, b2Vec2(x * s, y * s), b2Vec2(axisX, axisY));
    def.enableMotor = enableMotor;
    def.maxMotorTorque = maxMotorTorque;
    def.motorSpeed = motorSpeed;
    def.collideConnected = collideConnected;
    int32_t id = Made(this, def, a, b, PHYSICS_JOINT_WHEEL);
    // The spring is set after creation because SetSpring needs the finished joint's bodies for
    // their masses, and it stores the frequency and ratio for later reads. The lookup finds the
    // record because Made has just inserted it.
    CPhysicsJointFactory::FindJoint(static_cast<uint32_t>(id))->SetSpring(frequency, dampingRatio);
    return id;
}

int32_t CPhysicsWorld::CreateWeldJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y, float angle,
                                       float frequency, float dampingRatio, bool collideConnected) {
    if (!Physics_CheckFinite("a joint's anchor, angle or spring", x, y, angle, frequency, dampingRatio) ||
        !JoinableBodies(this, a, b)) {
        return -1;
    }
    float s = m_pixelToMetreScale;
    b2WeldJointDef def;
    def.Initialize(a->m_pBody, b->m_pBody, b2Vec2(x * s, y * s));
    // Must follow Initialize, which fills in the reference angle from the bodies' current
    // rotation. The given degrees are turned into radians with the sign reversed: 90 becomes about
    // -1.5708.
    def.referenceAngle = angle * (-kPi / 180.0f);
    def.collideConnected = collideConnected;
    int32_t id = Made(this, def, a, b, PHYSICS_JOINT_WELD);
    // As with the wheel joint, the spring needs the finished joint. A frequency of 0 leaves the
    // weld rigid.
    CPhysicsJointFactory::FindJoint(static_cast<uint32_t>(id))->SetSpring(frequency, dampingRatio);
    return id;
}

int32_t CPhysicsWorld::CreateFrictionJoint(CPhysicsObject* a, CPhysicsObject* b, float x, float y,
                                           float maxForce, float maxTorque, bool collideConnected) {
    if (!Physics_CheckFinite("a joint's anchor, force or torque", x, y, maxForce, maxTorque) ||
        !Physics_Check(maxForce >= 0.0f && maxTorque >= 0.0f,
                       "a joint's maximum force and torque must not be below 0") ||
        !JoinableBodies(this, a, b)) {
        return -1;
    }
    float s = m_pixelToMetreScale;
    b2FrictionJointDef def;
    def.Initialize(a->m_pBody, b->m_pBody, b2Vec2(x * s, y * s));
    def.maxForce = maxForce;
    def.maxTorque = maxTorque;
    def.collideConnected = collideConnected;
    return Made(this, def, a, b, PHYSICS_JOINT_FRICTION);
}

int32_t CPhysicsWorld::CreateGearJoint(CPhysicsObject* a, CPhysicsObject* b, CPhysicsJoint* joint1,
                                       CPhysicsJoint* joint2, float ratio) {
    auto drivable = [](const CPhysicsJoint* joint) {
        return joint != nullptr &&
               (joint->Kind() == PHYSICS_JOINT_REVOLUTE || joint->Kind() == PHYSICS_JOINT_PRISMATIC);
    };
    // A missing joint or one of another kind is refused without a message, ahead of the reporting
    // checks. It has to come first, as the check below reads m_pWorld from both joints.
    if (!drivable(joint1) || !drivable(joint2)) return -1;
    if (!Physics_CheckFinite("a gear's ratio", ratio) ||
        !Physics_Check(joint1->m_pWorld == this && joint2->m_pWorld == this,
                       "a gear joint needs two joints of the room's world") ||
        !JoinableBodies(this, a, b)) {
        return -1;
    }
    b2GearJointDef def;
    // The gear keeps these two raw pointers for its whole life, which is why DestroyJoint removes
    // the gears before a joint that drives them.
    def.joint1 = joint1->m_pJoint;
    def.joint2 = joint2->m_pJoint;
    // Box2D keeps the first joint's coordinate plus ratio times the second's constant. With two
    // revolute joints and a ratio of 2, turning the second by 1 radian turns the first by -2.
    def.ratio = ratio;
    def.collideConnected = false;
    return Made(this, def, a, b, PHYSICS_JOINT_GEAR);
}
