// The built-in physics variables of the instance group: an instance's rigid body in the room's
// physics world, read and written in room pixels, degrees and, for the phy_speed names, pixels
// per frame. The world works in metres and radians.
#include <cmath>

#include "runner/core/errors.h"
#include "runner/core/runner_state.h"
#include "runner/object/instance.h"
#include "runner/object/instance_variables.h"
#include "runner/object/object_definition.h"
#include "runner/object/room.h"
#include "runner/physics/physics_object.h"
#include "runner/physics/physics_world.h"
#include "runner/run/builtin_variable_table.h"
#include "runner/run/game_timer.h"

namespace {

constexpr float kDegreesPerRadian = 180.0f / 3.1415927f;

constexpr const char kNoWorldError[] =
    "Can not set any physics properties as physics has not been in this room.";
constexpr const char kNoBodyError[] =
    "Can not set the physics property for object \"%s\", as physics have not been enabled for this object.";

bool Real(RValue* value, double number) {
    value->val = number;
    value->flags = 0;
    value->kind = VALUE_NUMBER;
    return true;
}

bool Undefined(RValue* value) {
    RValue_SetUndefined(value);
    return true;
}

CInstance* Inst(ZVObjectBase* self) {
    return self != nullptr && self->m_kind == OBJECT_KIND_INSTANCE ? static_cast<CInstance*>(self) : nullptr;
}

CPhysicsObject* Body(ZVObjectBase* self) {
    CInstance* instance = Inst(self);
    return instance != nullptr ? instance->m_pPhysicsObject : nullptr;
}

CPhysicsWorld* World() {
    return g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_pPhysicsWorld : nullptr;
}

// Frames per second: the game timer's in the new runtime, else the room's speed.
double RoomSpeed() {
    if (g_RunnerState.newRuntime) return g_GameTimer.GetFPS();
    return g_RunnerState.runRoom != nullptr ? g_RunnerState.runRoom->m_speed : 0.0;
}

float ValueOf(const RValue* value) {
    return static_cast<float>(BuiltinVariableReal(value));
}

// What a setter needs: the physics object; the position, velocity and speed setters also the
// room (without one they do nothing) and its world. Raises the error for what is missing.
enum class Needs { kBody, kRoomWorldBody };
CPhysicsObject* BodyForWrite(ZVObjectBase* self, Needs needs, bool* done) {
    *done = false;
    if (needs == Needs::kRoomWorldBody) {
        if (g_RunnerState.runRoom == nullptr) {
            *done = true;
            return nullptr;
        }
        if (World() == nullptr) {
            ZVError(kNoWorldError);
            return nullptr;
        }
    }
    CPhysicsObject* body = Body(self);
    if (body == nullptr) {
        CInstance* instance = Inst(self);
        const char* name =
            instance != nullptr && instance->m_pObject != nullptr ? instance->m_pObject->GetName() : nullptr;
        ZVError(kNoBodyError, name != nullptr ? name : "<undefined>");
    }
    return body;
}

// ---------------------------------------------------------------------------------------------
// Getters

// A body value that needs only the physics object.
template <double (*Read)(const b2Body&)>
bool GetBody(ZVObjectBase* self, int32_t, RValue* value) {
    CPhysicsObject* body = Body(self);
    return body != nullptr ? Real(value, Read(*body->m_pBody)) : Undefined(value);
}
// A value that needs the room, its world and the physics object: read with the world's scale.
template <double (*Read)(const CPhysicsObject&, double scale)>
bool GetScaled(ZVObjectBase* self, int32_t, RValue* value) {
    CPhysicsWorld* world = World();
    CPhysicsObject* body = Body(self);
    if (world == nullptr || body == nullptr) return Undefined(value);
    return Real(value, Read(*body, world->m_pixelToMetreScale));
}

double Mass(const b2Body& b) {
    return b.GetMass();
}
double Inertia(const b2Body& b) {
    return b.GetInertia();  // about the origin
}
double AngularVelocity(const b2Body& b) {
    return b.GetAngularVelocity() * kDegreesPerRadian;
}
double Rotation(const b2Body& b) {
    return b.GetAngle() * kDegreesPerRadian;
}
double AngularDamping(const b2Body& b) {
    return b.GetAngularDamping();
}
double LinearDamping(const b2Body& b) {
    return b.GetLinearDamping();
}
double Dynamic(const b2Body& b) {
    return b.GetType() == b2_dynamicBody ? 1 : 0;
}
double Kinematic(const b2Body& b) {
    return b.GetType() == b2_kinematicBody ? 1 : 0;
}
double Bullet(const b2Body& b) {
    return b.IsBullet() ? 1 : 0;
}
double Sleeping(const b2Body& b) {
    return b.IsAwake() ? 0 : 1;
}
double FixedRotation(const b2Body& b) {
    return b.IsFixedRotation() ? 1 : 0;
}
double Active(const b2Body& b) {
    return b.IsEnabled() ? 1 : 0;
}

double PositionX(const CPhysicsObject& o, double scale) {
    return o.m_pBody->GetPosition().x / scale;
}
double PositionY(const CPhysicsObject& o, double scale) {
    return o.m_pBody->GetPosition().y / scale;
}
double VelocityX(const CPhysicsObject& o, double scale) {
    return o.m_pBody->GetLinearVelocity().x / scale;
}
double VelocityY(const CPhysicsObject& o, double scale) {
    return o.m_pBody->GetLinearVelocity().y / scale;
}
double SpeedX(const CPhysicsObject& o, double scale) {
    return VelocityX(o, scale) / RoomSpeed();
}
double SpeedY(const CPhysicsObject& o, double scale) {
    return VelocityY(o, scale) / RoomSpeed();
}
double Speed(const CPhysicsObject& o, double scale) {
    return std::hypot(SpeedX(o, scale), SpeedY(o, scale));
}
double CentreX(const CPhysicsObject& o, double scale) {
    return o.m_pBody->GetWorldCenter().x / scale;
}
double CentreY(const CPhysicsObject& o, double scale) {
    return o.m_pBody->GetWorldCenter().y / scale;
}
double PreviousX(const CPhysicsObject& o, double scale) {
    return o.m_previousPosition.x / scale;
}
double PreviousY(const CPhysicsObject& o, double scale) {
    return o.m_previousPosition.y / scale;
}

bool GetCollisionPoints(ZVObjectBase* self, int32_t, RValue* value) {
    CPhysicsWorld* world = World();
    if (world == nullptr) return Undefined(value);
    return Real(value, world->GetCurrentContactPointCount(Inst(self)));
}

// Contact point i of the last step: its position or normal, x or y.
template <bool Normal, bool Y>
bool GetContact(ZVObjectBase* self, int32_t arrayIndex, RValue* value) {
    if (g_RunnerState.runRoom == nullptr) return Undefined(value);
    if (arrayIndex < 0) {
        ZVError(Normal ? (Y ? "Invalid index passed to phy_col_normal_y %d"
                            : "Invalid index passed to phy_col_normal_x %d")
                       : (Y ? "Invalid index passed to phy_collision_y %d"
                            : "Invalid index passed to phy_collision_x %d"),
                arrayIndex);
        return false;
    }
    CPhysicsWorld* world = World();
    if (world == nullptr) return Undefined(value);
    float x = 0.0f, y = 0.0f;
    bool answered = Normal ? world->GetCurrentContactNormal(Inst(self), arrayIndex, x, y)
                           : world->GetCurrentContactPosition(Inst(self), arrayIndex, x, y);
    if (answered) Real(value, Y ? y : x);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Setters

bool SetRotation(ZVObjectBase* self, int32_t, RValue* value) {
    bool done = false;
    CPhysicsObject* body = BodyForWrite(self, Needs::kBody, &done);
    if (body == nullptr) return done;
    body->SetRotation(ValueOf(value));
    return true;
}

bool SetAngularVelocity(ZVObjectBase* self, int32_t, RValue* value) {
    bool done = false;
    CPhysicsObject* body = BodyForWrite(self, Needs::kBody, &done);
    if (body == nullptr) return done;
    body->SetAngularVelocity(ValueOf(value));
    return true;
}

// Position and velocity: one component from the value (times scale, and room speed for the
// speed names), the other kept.
template <bool Velocity, bool Y, bool PerFrame>
bool SetVector(ZVObjectBase* self, int32_t, RValue* value) {
    bool done = false;
    CPhysicsObject* body = BodyForWrite(self, Needs::kRoomWorldBody, &done);
    if (body == nullptr) return done;
    double component = BuiltinVariableReal(value) * World()->m_pixelToMetreScale;
    if (PerFrame) component *= RoomSpeed();
    float c = static_cast<float>(component);
    b2Body* b = body->m_pBody;
    if (Velocity) {
        body->SetLinearVelocity(Y ? b->GetLinearVelocity().x : c, Y ? c : b->GetLinearVelocity().y);
    } else {
        body->SetPosition(Y ? b->GetPosition().x : c, Y ? c : b->GetPosition().y);
    }
    return true;
}

// A setting of the physics object: the value as a float, or above 0.5 as a flag.
template <void (CPhysicsObject::*Write)(float)>
bool SetBodyValue(ZVObjectBase* self, int32_t, RValue* value) {
    bool done = false;
    CPhysicsObject* body = BodyForWrite(self, Needs::kBody, &done);
    if (body == nullptr) return done;
    (body->*Write)(ValueOf(value));
    return true;
}
template <void (CPhysicsObject::*Write)(bool)>
bool SetBodyFlag(ZVObjectBase* self, int32_t, RValue* value) {
    bool done = false;
    CPhysicsObject* body = BodyForWrite(self, Needs::kBody, &done);
    if (body == nullptr) return done;
    (body->*Write)(BuiltinVariableReal(value) > 0.5);
    return true;
}

}  // namespace

const SBuiltinVariableRoutines g_PhysicsVariableRoutines[] = {
    {"phy_rotation", GetBody<Rotation>, SetRotation},
    {"phy_position_x", GetScaled<PositionX>, SetVector<false, false, false>},
    {"phy_position_y", GetScaled<PositionY>, SetVector<false, true, false>},
    {"phy_angular_velocity", GetBody<AngularVelocity>, SetAngularVelocity},
    {"phy_linear_velocity_x", GetScaled<VelocityX>, SetVector<true, false, false>},
    {"phy_linear_velocity_y", GetScaled<VelocityY>, SetVector<true, true, false>},
    {"phy_speed_x", GetScaled<SpeedX>, SetVector<true, false, true>},
    {"phy_speed_y", GetScaled<SpeedY>, SetVector<true, true, true>},
    {"phy_angular_damping", GetBody<AngularDamping>, SetBodyValue<&CPhysicsObject::SetAngularDamping>},
    {"phy_linear_damping", GetBody<LinearDamping>, SetBodyValue<&CPhysicsObject::SetLinearDamping>},
    {"phy_bullet", GetBody<Bullet>, SetBodyFlag<&CPhysicsObject::SetBullet>},
    {"phy_fixed_rotation", GetBody<FixedRotation>, SetBodyFlag<&CPhysicsObject::SetFixedRotation>},
    {"phy_active", GetBody<Active>, SetBodyFlag<&CPhysicsObject::SetActive>},
    {"phy_mass", GetBody<Mass>, nullptr},
    {"phy_inertia", GetBody<Inertia>, nullptr},
    {"phy_com_x", GetScaled<CentreX>, nullptr},
    {"phy_com_y", GetScaled<CentreY>, nullptr},
    {"phy_speed", GetScaled<Speed>, nullptr},
    {"phy_dynamic", GetBody<Dynamic>, nullptr},
    {"phy_kinematic", GetBody<Kinematic>, nullptr},
    {"phy_sleeping", GetBody<Sleeping>, nullptr},
    {"phy_position_xprevious", GetScaled<PreviousX>, nullptr},
    {"phy_position_yprevious", GetScaled<PreviousY>, nullptr},
    {"phy_collision_points", GetCollisionPoints, nullptr},
    {"phy_collision_x", GetContact<false, false>, nullptr},
    {"phy_collision_y", GetContact<false, true>, nullptr},
    {"phy_col_normal_x", GetContact<true, false>, nullptr},
    {"phy_col_normal_y", GetContact<true, true>, nullptr},
};
const int32_t g_PhysicsVariableRoutineCount =
    static_cast<int32_t>(sizeof(g_PhysicsVariableRoutines) / sizeof(g_PhysicsVariableRoutines[0]));
