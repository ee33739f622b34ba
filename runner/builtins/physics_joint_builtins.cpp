// The joint builtins: joints between the bodies of two instances, created by kind and then
// addressed by id (motor, values by number, deletion).
#include <cstdio>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/physics_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/physics/physics_joint.h"
#include "runner/physics/physics_object.h"
#include "runner/physics/physics_world.h"

namespace {

// Turns script calls into joints between the physics bodies of two instances, and later finds
// those joints again by number. A creation call resolves its two instance arguments to bodies,
// then takes the current room's world, and only then reads the remaining arguments and asks the
// world for the joint. The result is set to -1 before any check, so a creation that stops early
// hands -1 to the script. The motor and value builtins look their joint up through the joint
// factory and need no room world, while deletion goes through the current room's world.
constexpr const char kNoJointError[] = "A joint does not exist";
// Splits the number range of an instance argument: 100000 and above is an instance id, 0 to 99999
// is an object index. So 100003 is looked up as an instance and 12 as an object.
constexpr int32_t kFirstInstanceId = 100000;

// The one instance an instance argument names: self, other, the instance of an id, or the
// oldest instance of an object or its descendants (deactivated or destroyed ones included).
CInstance* Object_GetInstance(int32_t id, ZVObjectBase* self, ZVObjectBase* other) {
    // The two negative selectors are handled before the range tests. They depend on who is
    // calling, and either can come back null when the caller is not an instance.
    if (id == -1) return Physics_SelfInstance(self);
    if (id == -2) return Physics_SelfInstance(other);
    if (id >= kFirstInstanceId) return CInstance::Find(id);
    // A negative number other than -1 and -2 skips the object table and ends as null, so -5 names
    // no instance. An object index that yields no object ends the same way.
    const CObjectKF* object = id >= 0 ? Object_Data(id) : nullptr;
    if (object == nullptr) return nullptr;
    // The loop returns on its first pass, so it only takes the front of the list. An object
    // without instances falls through to the null below.
    for (CInstance* instance : object->m_InstancesRecursive) return instance;
    return nullptr;
}

// Resolves one argument and reports a miss with the number the script passed, for example "Unable
// to find instance: 12". The null is still returned after the message, so callers must test it
// before using the instance.
CInstance* InstanceArgument(const RValue* args, int index, ZVObjectBase* self, ZVObjectBase* other) {
    CInstance* instance = Object_GetInstance(ZVGetInt32(args, index), self, other);
    if (instance == nullptr) {
        char message[256];
        snprintf(message, sizeof(message), "Unable to find instance: %d", ZVGetInt32(args, index));
        ZVErrorC(message);
    }
    return instance;
}

// The two bodies a creation builtin joins, after the checks of its first two arguments.
bool JointBodies(const char* prefix, ZVObjectBase* self, ZVObjectBase* other, const RValue* args,
                 CPhysicsObject*& a, CPhysicsObject*& b) {
    // The first instance is settled before the second is looked at, so when both are missing only
    // the first one is reported here.
    CInstance* first = InstanceArgument(args, 0, self, other);
    if (first == nullptr) return false;
    CInstance* second = InstanceArgument(args, 1, self, other);
    if (second == nullptr) return false;
    a = first->m_pPhysicsObject;
    b = second->m_pPhysicsObject;
    // Success means both bodies exist; it says nothing about the room's world, which callers fetch
    // separately. On failure a and b may be unset or null, so they must not be used.
    if (a != nullptr && b != nullptr) return true;
    // A missing body has two possible causes. Without a world in the room the message names the
    // world; with one, it is the instance that lacks a body, and the message carries the builtin's
    // prefix.
    if (Physics_RoomWorld() != nullptr) {
        ZVError("%s: An instance does not have an associated physics representation", prefix);
    } else {
        ZVError(kPhysicsNoWorldError);
    }
    return false;
}

// Reports the missing world itself, so callers only have to return on null without adding a
// message of their own.
CPhysicsWorld* JointWorld() {
    CPhysicsWorld* world = Physics_RoomWorld();
    if (world == nullptr) ZVError(kPhysicsNoWorldError);
    return world;
}

// The script's number is read as signed and looked up as unsigned, so -1, the result of a failed
// creation, is searched for as 4294967295. The lookup goes through the factory and not through the
// room's world. Callers must stop on null, as the message has already been given.
CPhysicsJoint* JointOrError(const RValue* args, int index) {
    CPhysicsJoint* joint = CPhysicsJointFactory::FindJoint(static_cast<uint32_t>(ZVGetInt32(args, index)));
    if (joint == nullptr) ZVError(kNoJointError);
    return joint;
}

// Presets -1, finds the two bodies and the world, then lets the caller read its arguments and
// create the joint.
template <typename Create>
void CreateJoint(const char* prefix, RValue& result, ZVObjectBase* self, ZVObjectBase* other,
                 const RValue* args, Create create) {
    // Set before the first check so that each early return below leaves -1 as the script's result.
    SetReal(result, -1);
    CPhysicsObject* a = nullptr;
    CPhysicsObject* b = nullptr;
    if (!JointBodies(prefix, self, other, args, a, b)) return;
    CPhysicsWorld* world = JointWorld();
    if (world == nullptr) return;
    // The callback runs last, so the arguments from index 2 on are read only once both bodies and
    // the world are known to exist.
    SetReal(result, create(world, a, b));
}

}  // namespace

void F_PhysicsCreateDistanceJoint(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int,
                                  RValue* args) {
    CreateJoint("physics_joint_distance_create", result, self, other, args,
                [args](CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b) {
                    // The values are read into locals because C++ does not fix the order in which
                    // the arguments of one call are evaluated. The locals keep the reads in script
                    // order, and the last argument can stay inside the call since it is read after
                    // them. The other creation builtins follow the same pattern.
                    float x1 = ZVGetFloat(args, 2), y1 = ZVGetFloat(args, 3);
                    float x2 = ZVGetFloat(args, 4), y2 = ZVGetFloat(args, 5);
                    return world->CreateDistanceJoint(a, b, x1, y1, x2, y2, ZVGetBool(args, 6));
                });
}

void F_PhysicsCreateRopeJoint(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    CreateJoint("physics_rope_distance_create", result, self, other, args,
                [args](CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b) {
                    float x1 = ZVGetFloat(args, 2), y1 = ZVGetFloat(args, 3);
                    float x2 = ZVGetFloat(args, 4), y2 = ZVGetFloat(args, 5);
                    float maxLength = ZVGetFloat(args, 6);
                    return world->CreateRopeJoint(a, b, x1, y1, x2, y2, maxLength, ZVGetBool(args, 7));
                });
}

void F_PhysicsCreateRevoluteJoint(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int,
                                  RValue* args) {
    CreateJoint("physics_joint_revolute_create", result, self, other, args,
                [args](CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b) {
                    float x = ZVGetFloat(args, 2), y = ZVGetFloat(args, 3);
                    // The limits come from the script in degrees and are passed on in radians: 45
                    // becomes 45 * 3.1415927 / 180, about 0.7854. The motor speed below is passed
                    // on as read.
                    float lower = Physics_Radians(ZVGetFloat(args, 4));
                    float upper = Physics_Radians(ZVGetFloat(args, 5));
                    bool enableLimit = ZVGetBool(args, 6);
                    float maxMotorTorque = ZVGetFloat(args, 7), motorSpeed = ZVGetFloat(args, 8);
                    bool enableMotor = ZVGetBool(args, 9);
                    return world->CreateRevoluteJoint(a, b, x, y, lower, upper, enableLimit, maxMotorTorque,
                                                      motorSpeed, enableMotor, ZVGetBool(args, 10));
                });
}

void F_PhysicsCreatePrismaticJoint(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int,
                                   RValue* args) {
    CreateJoint("physics_joint_prismatic_create", result, self, other, args,
                [args](CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b) {
                    float x = ZVGetFloat(args, 2), y = ZVGetFloat(args, 3);
                    float axisX = ZVGetFloat(args, 4), axisY = ZVGetFloat(args, 5);
                    // The limits of a sliding joint are distances along its axis, so they get no
                    // degree conversion, unlike those of the revolute joint.
                    float lower = ZVGetFloat(args, 6), upper = ZVGetFloat(args, 7);
                    bool enableLimit = ZVGetBool(args, 8);
                    float maxMotorForce = ZVGetFloat(args, 9), motorSpeed = ZVGetFloat(args, 10);
                    bool enableMotor = ZVGetBool(args, 11);
                    return world->CreatePrismaticJoint(a, b, x, y, axisX, axisY, lower, upper, enableLimit,
                                                       maxMotorForce, motorSpeed, enableMotor,
                                                       ZVGetBool(args, 12));
                });
}

void F_PhysicsCreatePulleyJoint(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    CreateJoint("physics_joint_pulley_create", result, self, other, args,
                [args](CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b) {
                    // The arguments come as x, y pairs, first both ground points and then both
                    // local points, each time with the pair for body a before the pair for body b.
                    float groundAx = ZVGetFloat(args, 2), groundAy = ZVGetFloat(args, 3);
                    float groundBx = ZVGetFloat(args, 4), groundBy = ZVGetFloat(args, 5);
                    float localAx = ZVGetFloat(args, 6), localAy = ZVGetFloat(args, 7);
                    float localBx = ZVGetFloat(args, 8), localBy = ZVGetFloat(args, 9);
                    float ratio = ZVGetFloat(args, 10);
                    return world->CreatePulleyJoint(a, b, groundAx, groundAy, groundBx, groundBy, localAx,
                                                    localAy, localBx, localBy, ratio, ZVGetBool(args, 11));
                });
}

void F_PhysicsCreateWheelJoint(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    CreateJoint("physics_joint_wheel_create", result, self, other, args,
                [args](CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b) {
                    float x = ZVGetFloat(args, 2), y = ZVGetFloat(args, 3);
                    float axisX = ZVGetFloat(args, 4), axisY = ZVGetFloat(args, 5);
                    // The motor switch comes before torque and speed here, while the revolute and
                    // prismatic builtins take it after them. Keep the indices as they are, since
                    // scripts pass these values by position.
                    bool enableMotor = ZVGetBool(args, 6);
                    float maxMotorTorque = ZVGetFloat(args, 7), motorSpeed = ZVGetFloat(args, 8);
                    float frequency = ZVGetFloat(args, 9), dampingRatio = ZVGetFloat(args, 10);
                    return world->CreateWheelJoint(a, b, x, y, axisX, axisY, enableMotor, maxMotorTorque,
                                                   motorSpeed, frequency, dampingRatio, ZVGetBool(args, 11));
                });
}

// Does not use CreateJoint because two existing joints must be found between the body checks and
// the world check. The order decides which message a script sees: instances and bodies first, then
// the joint at index 2, the joint at index 3, and last the world. The result is -1 unless all of
// them are found.
void F_PhysicsCreateGearJoint(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    SetReal(result, -1);
    CPhysicsObject* a = nullptr;
    CPhysicsObject* b = nullptr;
    if (!JointBodies("physics_joint_gear_create", self, other, args, a, b)) return;
    CPhysicsJoint* first = JointOrError(args, 2);
    if (first == nullptr) return;
    CPhysicsJoint* second = JointOrError(args, 3);
    if (second == nullptr) return;
    CPhysicsWorld* world = JointWorld();
    if (world == nullptr) return;
    SetReal(result, world->CreateGearJoint(a, b, first, second, ZVGetFloat(args, 4)));
}

void F_PhysicsCreateWeldJoint(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int, RValue* args) {
    CreateJoint("physics_joint_weld_create", result, self, other, args,
                [args](CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b) {
                    float x = ZVGetFloat(args, 2), y = ZVGetFloat(args, 3);
                    // Passed on as read; no conversion to radians takes place at this point.
                    float angle = ZVGetFloat(args, 4);
                    float frequency = ZVGetFloat(args, 5), dampingRatio = ZVGetFloat(args, 6);
                    return world->CreateWeldJoint(a, b, x, y, angle, frequency, dampingRatio,
                                                  ZVGetBool(args, 7));
                });
}

void F_PhysicsCreateFrictionJoint(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int,
                                  RValue* args) {
    CreateJoint("physics_joint_friction_create", result, self, other, args,
                [args](CPhysicsWorld* world, CPhysicsObject* a, CPhysicsObject* b) {
                    float x = ZVGetFloat(args, 2), y = ZVGetFloat(args, 3);
                    float maxForce = ZVGetFloat(args, 4), maxTorque = ZVGetFloat(args, 5);
                    return world->CreateFrictionJoint(a, b, x, y, maxForce, maxTorque, ZVGetBool(args, 6));
                });
}

// Works on the joint alone, so it does not ask for a room world, and it leaves the result
// untouched. An unknown id gives the message and changes nothing.
void F_PhysicsJointEnableMotor(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (CPhysicsJoint* joint = JointOrError(args, 0); joint != nullptr)
        joint->EnableMotor(ZVGetBool(args, 1));
}

void F_PhysicsJointGetValue(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // A real before the look-up: a missing joint leaves the payload as it came.
    result.kind = VALUE_NUMBER;
    // The kind and flags are written by hand instead of through SetReal, since that would also
    // overwrite the payload.
    result.flags = 0;
    if (CPhysicsJoint* joint = JointOrError(args, 0); joint != nullptr)
        result.val = static_cast<double>(joint->GetValue(ZVGetInt32(args, 1)));
}

void F_PhysicsJointSetValue(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CPhysicsJoint* joint = JointOrError(args, 0);
    if (joint == nullptr) return;
    // The number of the value is read before the value itself, keeping script order. Neither is
    // checked or converted here; both go to the joint as read.
    int32_t valueId = ZVGetInt32(args, 1);
    joint->SetValue(valueId, ZVGetFloat(args, 2));
}

void F_PhysicsDeleteJoint(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The id goes straight to the world without JointOrError, so an unknown id raises no message
    // at this point. Without a room world nothing is deleted, even though the joint might still be
    // found through the factory.
    if (CPhysicsWorld* world = JointWorld(); world != nullptr) world->DeleteJoint(ZVGetInt32(args, 0));
}

// The table of the joints, in its place in physics_builtins.cpp's group.
void RegisterPhysicsJointFunctions() {
    // The number in each row is one more than the highest argument index its builtin reads: the
    // prismatic joint reads up to index 12 and has 13. The builtins ignore argc, so a change to
    // the indices they read needs the same change here.
    Function_Add("physics_joint_distance_create", F_PhysicsCreateDistanceJoint, 7, false);
    Function_Add("physics_joint_rope_create", F_PhysicsCreateRopeJoint, 8, false);
    Function_Add("physics_joint_revolute_create", F_PhysicsCreateRevoluteJoint, 11, false);
    Function_Add("physics_joint_prismatic_create", F_PhysicsCreatePrismaticJoint, 13, false);
    Function_Add("physics_joint_pulley_create", F_PhysicsCreatePulleyJoint, 12, false);
    Function_Add("physics_joint_wheel_create", F_PhysicsCreateWheelJoint, 12, false);
    Function_Add("physics_joint_gear_create", F_PhysicsCreateGearJoint, 5, false);
    Function_Add("physics_joint_weld_create", F_PhysicsCreateWeldJoint, 8, false);
    Function_Add("physics_joint_friction_create", F_PhysicsCreateFrictionJoint, 7, false);
    Function_Add("physics_joint_enable_motor", F_PhysicsJointEnableMotor, 2, false);
    Function_Add("physics_joint_get_value", F_PhysicsJointGetValue, 2, false);
    Function_Add("physics_joint_set_value", F_PhysicsJointSetValue, 3, false);
    Function_Add("physics_joint_delete", F_PhysicsDeleteJoint, 1, false);
}
