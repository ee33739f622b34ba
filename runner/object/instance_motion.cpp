// An instance's position and velocity setters: the polar form (speed, direction) and the
// Cartesian form (hspeed, vspeed) kept consistent, every derived component snapped to a whole
// number when it lies within 0.0001 of one.
#include <cmath>

#include "runner/object/collision_tracker.h"
#include "runner/object/instance.h"
#include "runner/object/path.h"

namespace {

// Angles convert with pi as the single-precision constant.
constexpr double kPi = static_cast<double>(3.1415927f);
constexpr double kSnapTolerance = 0.0001;

// Takes out the rounding noise of the trigonometry: 2.99995 becomes 3, while 2.9998 stays as it
// is.
float Snap(double value) {
    double whole = std::nearbyint(value);
    return static_cast<float>(std::fabs(value - whole) < kSnapTolerance ? whole : value);
}

// A velocity written: the box and the collision data are out of date, and the movement pass must
// look at the instance.
void MarkMoved(CInstance* instance) {
    instance->m_Instflags |= INSTANCE_BBOX_DIRTY;
    CollisionMarkDirty(instance);
    CInstance::NoteMotion();
}

// Direction and speed from the two components.
void PolarFromComponents(CInstance* instance) {
    double h = instance->i_hspeed;
    double v = instance->i_vspeed;
    double direction;
    if (h != 0.0) {
        // Screen y grows downward, so the atan2 angle is negated and brought into 0 to 360: h 3
        // with v -3 gives -45, hence 45; v 3 gives 45, hence 315.
        double a = std::atan2(v, h) * 180.0 / kPi;
        direction = a <= 0.0 ? -a : 360.0 - a;
    } else {
        direction = v > 0.0 ? 270.0 : (v < 0.0 ? 90.0 : 0.0);
    }
    // Snapping can lift 359.99995 to 360, so the remainder comes after it and turns that into 0.
    instance->i_direction = static_cast<float>(std::fmod(static_cast<double>(Snap(direction)), 360.0));
    // The root is never negative, so a negative speed does not survive a trip through the
    // components; the direction turns by 180 instead.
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

// Wraps the angle, so -90 is stored as 270, and recomputes the components from the current speed.
// Unlike the other setters it has no early return for an unchanged value.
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

// Adds a vector to the velocity, then derives speed and direction from the sum. From rest,
// direction 90 and amount 2 give a vspeed of about -2. Only the polar pair is snapped here, not
// the components.
void CInstance::AddTo_Speed(float direction, float amount) {
    double radians = static_cast<double>(direction) * kPi / 180.0;
    i_hspeed = static_cast<float>(i_hspeed + std::cos(radians) * amount);
    i_vspeed = static_cast<float>(i_vspeed - std::sin(radians) * amount);
    PolarFromComponents(this);
    MarkMoved(this);
}

// Friction moves the speed toward zero from either sign, then gravity is added, even to an
// instance at rest.
void CInstance::Adapt_Speed() {
    if (i_friction != 0.0f && i_speed != 0.0f) {
        float speed = i_speed > 0.0f ? i_speed - i_friction : i_speed + i_friction;
        // A changed sign means friction overshot: speed 0.5 with friction 2 would give -1.5, so it
        // stops at 0. The direction is kept.
        if ((i_speed > 0.0f && speed < 0.0f) || (i_speed < 0.0f && speed > 0.0f)) {
            i_speed = 0.0f;
            ComponentsFromPolar(this);
            MarkMoved(this);
        } else if (speed != i_speed) {
            i_speed = speed;
            ComponentsFromPolar(this);
            MarkMoved(this);
        }
    }
    if (i_gravity != 0.0f) AddTo_Speed(i_gravitydir, i_gravity);
}

// Starts a path, or ends the current one for a negative index. Checks and writes alternate, so a
// path refused for its scale leaves i_pathindex at -1 with speed, position and scale already
// stored.
void CInstance::Assign_Path(int32_t pathIndex, float speed, float scale, float orientation, bool relative,
                            int32_t endAction) {
    CPathAndTimeline* record = PathAndTimeline();
    record->i_pathindex = pathIndex;
    if (pathIndex < 0) return;
    NoteMotion();
    CPath* path = Path_Data(pathIndex);
    if (path == nullptr || !(path->GetPathLength() > 0.0f)) {
        record->i_pathindex = -1;
        return;
    }
    record->i_pathspeed = speed;
    record->i_pathposition = record->i_pathpositionprevious = speed > 0.0f ? 0.0f : 1.0f;
    record->i_pathscale = scale;
    if (scale < 0.0f) {
        record->i_pathindex = -1;
        return;
    }
    record->i_pathorientation = orientation;
    record->i_pathend = endAction;
    if (relative) {
        record->i_pathxstart = i_x;
        record->i_pathystart = i_y;
        return;
    }
    float t = speed >= 0.0f ? 0.0f : 1.0f;
    float x = path->XPosition(t), y = path->YPosition(t);
    if (m_pSkeletonAnimation != nullptr || x != i_x || y != i_y) {
        i_x = x;
        i_y = y;
        MarkMoved(this);
    }
    // The anchor is the path's point at 0 even when travel starts at 1, because Adapt_Path
    // measures its offsets from that point.
    record->i_pathxstart = path->XPosition(0.0f);
    record->i_pathystart = path->YPosition(0.0f);
}

// Advances the position, applies the end action, then places the instance on the turned and scaled
// path. The result is true when the position reaches either end with a non-zero speed, so also for
// restart, continue and reverse.
bool CInstance::Adapt_Path() {
    CPathAndTimeline* record = m_pPathAndTimeline;
    if (record == nullptr || record->i_pathindex < 0) return false;
    CPath* path = Path_Data(record->i_pathindex);
    if (path == nullptr || !(path->GetPathLength() > 0.0f)) return false;
    float r = record->i_pathorientation * static_cast<float>(kPi) / 180.0f;
    float px, py, factor;
    path->GetPosition(record->i_pathposition, px, py, factor);
    // The factor acts as a percentage of the path speed. With factor 100, scale 1, speed 5 and
    // length 200 the position grows by 0.025; scale 2 halves that.
    float position = record->i_pathposition +
                     factor / (record->i_pathscale * 100.0f) * record->i_pathspeed / path->GetPathLength();
    // The clamp makes the exact comparisons with 0 and 1 below work; any overshoot is dropped.
    position = position < 0.0f ? 0.0f : (position > 1.0f ? 1.0f : position);
    record->i_pathposition = position;
    float sinR = std::sin(r), cosR = std::cos(r), scale = record->i_pathscale;
    bool ended = false;
    if (!(position > 0.0f && position < 1.0f)) {
        float s = record->i_pathspeed;
        ended = s != 0.0f;
        switch (record->i_pathend) {
            case 1:  // restart
                if (position == 0.0f && s < 0.0f) record->i_pathposition = 1.0f;
                if (position == 1.0f && s > 0.0f) record->i_pathposition = 0.0f;
                break;
            case 2: {  // continue: the path moves on by its own extent
                float dx = path->XPosition(1.0f) - path->XPosition(0.0f);
                float dy = path->YPosition(1.0f) - path->YPosition(0.0f);
                // The extent is turned by the orientation and scaled: at 90 degrees and scale 1,
                // (10, 0) becomes about (0, -10), upward on screen.
                float a = (sinR * dy + cosR * dx) * scale, b = (cosR * dy - sinR * dx) * scale;
                if (position == 0.0f && s < 0.0f) {
                    record->i_pathxstart -= a;
                    record->i_pathystart -= b;
                    record->i_pathposition = 1.0f;
                }
                if (position == 1.0f && s > 0.0f) {
                    record->i_pathxstart += a;
                    record->i_pathystart += b;
                    record->i_pathposition = 0.0f;
                }
                break;
            }
            case 3:  // reverse
                // Only the stored speed turns round; the position stays at the end and moves
                // inward on the next call.
                if (position == 0.0f && s < 0.0f) record->i_pathspeed = std::fabs(s);
                if (position == 1.0f && s > 0.0f) record->i_pathspeed = -std::fabs(s);
                break;
            default:  // stop, and any value above 3
                if (record->i_pathend > 3) {
                    record->i_pathindex = -1;
                    record->i_pathposition = 1.0f;
                } else if (position == 0.0f && s < 0.0f) {
                    record->i_pathindex = -1;
                    record->i_pathposition = 0.0f;
                } else if (position == 1.0f && s > 0.0f) {
                    record->i_pathindex = -1;
                    record->i_pathposition = 1.0f;
                }
                break;
        }
    }
    // Read again because the position has advanced and the end action may have changed it. A path
    // that has just ended still places the instance this last time.
    path->GetPosition(record->i_pathposition, px, py, factor);
    float dx = px - path->XPosition(0.0f), dy = py - path->YPosition(0.0f);
    float targetX = (sinR * dy + cosR * dx) * scale + record->i_pathxstart;
    float targetY = (cosR * dy - sinR * dx) * scale + record->i_pathystart;
    // These setters derive the direction from the step: (3, -3) gives 45. Clearing the speed
    // afterwards zeroes both components and keeps that direction.
    if (targetX - i_x != i_hspeed) SetHspeed(targetX - i_x);
    if (targetY - i_y != i_vspeed) SetVspeed(targetY - i_y);
    if (i_speed != 0.0f) {
        i_speed = 0.0f;
        ComponentsFromPolar(this);
        MarkMoved(this);
    }
    if (m_pSkeletonAnimation != nullptr || targetX != i_x || targetY != i_y) {
        i_x = targetX;
        i_y = targetY;
        MarkMoved(this);
    }
    return ended;
}

// NaN fails both comparisons and comes back unchanged.
static float ClampToUnit(float position) {
    return position < 0.0f ? 0.0f : (position > 1.0f ? 1.0f : position);
}

// Stores the position only; Adapt_Path continues from it when it next runs.
void CInstance::SetPathPosition(float position) {
    PathAndTimeline()->i_pathposition = ClampToUnit(position);
}

// Adapt_Path does not update this value; Assign_Path sets it equal to the starting position.
void CInstance::SetPathPositionPrevious(float position) {
    PathAndTimeline()->i_pathpositionprevious = ClampToUnit(position);
}
