// An instance's position and velocity setters: the polar form (speed, direction) and the
// Cartesian form (hspeed, vspeed) kept consistent, every derived component snapped to a whole
// number when it lies within 0.0001 of one.
#include <cmath>

#include "runner/object/collision_tracker.h"
#include "runner/object/instance.h"

namespace {

// Angles convert with pi as the single-precision constant.
constexpr double kPi = static_cast<double>(3.1415927f);
constexpr double kSnapTolerance = 0.0001;

float Snap(double value) {
    double whole = std::nearbyint(value);
    return static_cast<float>(std::fabs(value - whole) < kSnapTolerance ? whole : value);
}

void MarkMoved(CInstance* instance) {
    instance->m_Instflags |= INSTANCE_BBOX_DIRTY;
    CollisionMarkDirty(instance);
}

// Direction and speed from the two components.
void PolarFromComponents(CInstance* instance) {
    double h = instance->i_hspeed;
    double v = instance->i_vspeed;
    double direction;
    if (h != 0.0) {
        double a = std::atan2(v, h) * 180.0 / kPi;
        direction = a <= 0.0 ? -a : 360.0 - a;
    } else {
        direction = v > 0.0 ? 270.0 : (v < 0.0 ? 90.0 : 0.0);
    }
    instance->i_direction = static_cast<float>(std::fmod(static_cast<double>(Snap(direction)), 360.0));
    instance->i_speed = Snap(std::sqrt(h * h + v * v));
}

// The two components from direction and speed.
void ComponentsFromPolar(CInstance* instance) {
    double radians = static_cast<double>(instance->i_direction) * kPi / 180.0;
    double speed = instance->i_speed;
    instance->i_hspeed = Snap(std::cos(radians) * speed);
    instance->i_vspeed = Snap(-std::sin(radians) * speed);
}

}  // namespace

void CInstance::SetDirection(float direction) {
    double wrapped = std::fmod(static_cast<double>(direction), 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    i_direction = static_cast<float>(wrapped);
    ComponentsFromPolar(this);
    MarkMoved(this);
}

void CInstance::SetSpeed(float speed) {
    if (speed == i_speed) return;
    i_speed = speed;
    ComponentsFromPolar(this);
    MarkMoved(this);
}

void CInstance::SetHspeed(float hspeed) {
    if (hspeed == i_hspeed) return;
    i_hspeed = hspeed;
    PolarFromComponents(this);
    MarkMoved(this);
}

void CInstance::SetVspeed(float vspeed) {
    if (vspeed == i_vspeed) return;
    i_vspeed = vspeed;
    PolarFromComponents(this);
    MarkMoved(this);
}

void CInstance::Compute_Speed1() {
    PolarFromComponents(this);
    MarkMoved(this);
}

void CInstance::Compute_Speed2() {
    ComponentsFromPolar(this);
    MarkMoved(this);
}

static float ClampToUnit(float position) {
    return position < 0.0f ? 0.0f : (position > 1.0f ? 1.0f : position);
}

void CInstance::SetPathPosition(float position) {
    PathAndTimeline()->i_pathposition = ClampToUnit(position);
}

void CInstance::SetPathPositionPrevious(float position) {
    PathAndTimeline()->i_pathpositionprevious = ClampToUnit(position);
}
