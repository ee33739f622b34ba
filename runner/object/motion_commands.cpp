/*
 * Moves instances on behalf of scripts: stepping up to or out of obstacles, bouncing, snapping,
 * wrapping round the room, planning a way to a goal, and measuring distances. Everything rests on
 * collision tests at a trial position, and an instance is normally moved only once the trial has
 * passed. The path planners run the matching step function on the real instance again and again,
 * record each position in a path, then put the instance back. The potential planner also reads the
 * shared settings, which stay in force until they are set again. Angles are in degrees,
 * counter-clockwise, while y grows downwards, hence the minus before each sine.
 */
#include "runner/object/motion_commands.h"

#include <cmath>

#include "runner/core/errors.h"
#include "runner/core/random.h"
#include "runner/core/runner_state.h"
#include "runner/object/collision_queries.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/path.h"
#include "runner/object/room.h"
#include "runner/object/with_obj_iterator.h"
#include "runner/sprite/sprite_table.h"

namespace Motion_Potential {
// Shared by every instance that uses the potential planner: a change made for one affects the
// steps of all.
PotentialSettings g_Settings;
}  // namespace Motion_Potential

namespace {

constexpr float kPi = 3.1415927f;
constexpr int32_t kDefaultSteps = 1000;
constexpr int32_t kProbes = 35;
constexpr int32_t kRandomTries = 100;
constexpr int32_t kMostUnchangedSteps = 100;
// The answer when there is nothing to measure to, and so also the largest distance
// Motion_DistanceToObject can return.
constexpr double kFarAway = 1000000.0;
constexpr double kSnapTolerance = 0.001;

float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// Callers still test for null after the error is raised, so that the command ends without touching
// anything.
CInstance* SelfInstance(ZVObjectBase* self) {
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) ZVError("current self is not an instance");
    return instance;
}

// T(x, y): all instances or solid ones.
bool Free(CInstance* instance, float x, float y, bool all) {
    return all ? Command_IsEmpty(instance, x, y, SELECTOR_ALL) : Command_IsFree(instance, x, y);
}

int32_t StepCount(float maxDistance) {
    // Zero, negative and NaN distances all fail this test and get the default of 1000 steps.
    if (!(maxDistance > 0.0f)) return kDefaultSteps;
    // One step is one unit of distance, so 7.6 gives 8 steps and 0.4 gives none. The cap of
    // 1000000 is applied before the cast, where a larger value might not fit an int32_t.
    double steps = std::nearbyint(static_cast<double>(maxDistance));
    return steps > kDefaultSteps * 1000.0 ? kDefaultSteps * 1000 : static_cast<int32_t>(steps);
}

float RoundHalfEven(float value) {
    // Relies on the default floating-point rounding mode, in which halves go to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

}  // namespace

void Command_MoveContact(ZVObjectBase* self, float direction, float maxDistance, bool all) {
    CInstance* instance = SelfInstance(self);
    if (instance == nullptr) return;
    // An instance that already collides is not moved at all; getting out is the work of
    // Command_MoveOutside.
    if (!Free(instance, instance->i_x, instance->i_y, all)) return;
    float c = std::cos(Radians(direction)), s = std::sin(Radians(direction));
    int32_t steps = StepCount(maxDistance);
    for (int32_t i = 0; i < steps; ++i) {
        // The trial position is tested before it is taken, so the instance ends on the last free
        // spot, less than a whole unit step from the contact.
        float x = instance->i_x + c, y = instance->i_y - s;
        if (!Free(instance, x, y, all)) break;
        instance->SetPosition(x, y);
    }
}

void Command_MoveOutside(ZVObjectBase* self, float direction, float maxDistance, bool all) {
    CInstance* instance = SelfInstance(self);
    if (instance == nullptr) return;
    float c = std::cos(Radians(direction)), s = std::sin(Radians(direction));
    int32_t steps = StepCount(maxDistance);
    // The current position is tested before each move, so a free instance stays put. When the
    // steps run out the instance stays where it got to, even if it still collides there.
    for (int32_t moves = 0; moves < steps && !Free(instance, instance->i_x, instance->i_y, all); ++moves) {
        instance->SetPosition(instance->i_x + c, instance->i_y - s);
    }
}

void Command_Bounce(ZVObjectBase* self, bool advanced, bool all) {
    CInstance* instance = SelfInstance(self);
    if (instance == nullptr) return;
    bool collided = false;
    if (!Free(instance, instance->i_x, instance->i_y, all)) {
        // The probes below must start from a place outside the obstacle, so px and py are read
        // only after this step back.
        instance->SetPosition(instance->i_xprevious, instance->i_yprevious);
        collided = true;
    }
    float px = instance->i_x, py = instance->i_y;
    if (!advanced) {
        float h = instance->i_hspeed, v = instance->i_vspeed;
        // Probes the horizontal move, the vertical move and both together. A wall on the right
        // blocks hf but not vf and turns only hspeed. A corner met exactly on the diagonal leaves
        // hf and vf free but blocks df, and both speeds turn. If all three are free, nothing
        // changes.
        bool hf = Free(instance, px + h, py, all);
        bool vf = Free(instance, px, py + v, all);
        bool df = Free(instance, px + h, py + v, all);
        if ((!hf && !vf) || (hf && vf && !df)) {
            instance->SetHspeed(-instance->i_hspeed);
            instance->SetVspeed(-instance->i_vspeed);
        } else if (!hf && vf) {
            instance->SetHspeed(-instance->i_hspeed);
        } else if (hf && !vf) {
            instance->SetVspeed(-instance->i_vspeed);
        }
        return;
    }
    // The probes go out from the heading rounded to tens of degrees, at a distance of one step's
    // speed.
    float h = RoundHalfEven(instance->i_direction / 10.0f) * 10.0f;
    float speed = instance->i_speed;
    auto probeFree = [&](float d) {
        return Free(instance, px + std::cos(Radians(d)) * speed, py - std::sin(Radians(d)) * speed, all);
    };
    // g searches clockwise and l counter-clockwise for the first free heading, up to 350 degrees
    // each. The heading h itself is not probed. If neither search hits anything and the instance
    // did not start in a collision, the direction is kept.
    float g = h;
    for (int32_t i = 0; i < kProbes; ++i) {
        g -= 10.0f;
        if (probeFree(g)) break;
        collided = true;
    }
    float l = h;
    for (int32_t i = 0; i < kProbes; ++i) {
        l += 10.0f;
        if (probeFree(l)) {
            if (!collided) return;
            break;
        }
        collided = true;
    }
    // Mirrors the heading on the surface between the two free headings. Moving at 300 onto a flat
    // floor with 180 and 360 as the first free ones gives 180 + 360 + 180 - 300 = 420, which is
    // the angle 60.
    instance->SetDirection(g + l + 180.0f - h);
}

void Command_Snap(ZVObjectBase* self, float hsnap, float vsnap) {
    CInstance* instance = SelfInstance(self);
    if (instance == nullptr) return;
    // With a snap of 32, x 47 goes to 32 and 48 to 64, but 80 also goes to 64, as 2.5 rounds to
    // the even 2. A snap of 0 or less leaves that axis alone.
    float x = hsnap > 0.0f ? RoundHalfEven(instance->i_x / hsnap) * hsnap : instance->i_x;
    float y = vsnap > 0.0f ? RoundHalfEven(instance->i_y / vsnap) * vsnap : instance->i_y;
    instance->SetPosition(x, y);
}

void Command_MoveTowards(ZVObjectBase* self, float x, float y, float speed) {
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return;
    // The offset to the target goes in as the speed components to give the heading, and the wanted
    // speed must follow it; in the other order the offset would replace that speed.
    instance->SetHspeed(x - instance->i_x);
    instance->SetVspeed(y - instance->i_y);
    instance->SetSpeed(speed);
}

void Command_Wrap(ZVObjectBase* self, bool horizontal, bool vertical) {
    CInstance* instance = SelfInstance(self);
    if (instance == nullptr || g_RunnerState.runRoom == nullptr) return;
    float width = 0.0f, height = 0.0f;
    if (CSprite* sprite = Sprite_Data(instance->i_spriteindex); sprite != nullptr) {
        // The scaled sprite size widens the jump so that the instance comes in from beyond the
        // edge. Without a sprite it jumps by the room size alone.
        width = static_cast<float>(sprite->m_width) * instance->i_imagescalex;
        height = static_cast<float>(sprite->m_height) * instance->i_imagescaley;
    }
    auto roomWidth = static_cast<float>(g_RunnerState.runRoom->m_width),
         roomHeight = static_cast<float>(g_RunnerState.runRoom->m_height);
    if (horizontal) {
        // Only an instance moving outwards wraps. In a room 640 wide with a sprite 32 wide, x -1
        // moving left becomes 671; it is then past the right edge, but the next test needs a
        // positive hspeed and does not send it back.
        if (instance->i_hspeed < 0.0f && instance->i_x < 0.0f)
            instance->SetPosition(instance->i_x + roomWidth + width, instance->i_y);
        if (instance->i_hspeed > 0.0f && instance->i_x >= roomWidth)
            instance->SetPosition(instance->i_x - roomWidth - width, instance->i_y);
    }
    if (vertical) {
        if (instance->i_vspeed < 0.0f && instance->i_y < 0.0f)
            instance->SetPosition(instance->i_x, instance->i_y + roomHeight + height);
        if (instance->i_vspeed > 0.0f && instance->i_y >= roomHeight)
            instance->SetPosition(instance->i_x, instance->i_y - roomHeight - height);
    }
}

// ---------------------------------------------------------------------------------------------
// Planners

bool TestFree(CInstance* instance, float x, float y, int32_t object, bool checkAll) {
    // checkAll counts only when the selector is SELECTOR_ALL. For any other selector only meeting
    // that object blocks the way.
    if (object != SELECTOR_ALL) return !Command_IsMeeting(instance, object, x, y);
    return checkAll ? Command_IsEmpty(instance, x, y, SELECTOR_ALL) : Command_IsFree(instance, x, y);
}

float ComputeDir(float x1, float y1, float x2, float y2) {
    float dx = x2 - x1, dy = y2 - y1;
    if (dx != 0.0f) {
        // atan2 sees y growing downwards, so its sign is turned: from (0, 0) to (10, 10) it gives
        // 45 and the result is 315, while (10, -10) gives 45. Equal points give 0.
        float a = std::atan2(dy, dx) * 180.0f / kPi;
        return a <= 0.0f ? -a : 360.0f - a;
    }
    return dy > 0.0f ? 270.0f : (dy < 0.0f ? 90.0f : 0.0f);
}

float DiffDir(float a, float b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return 0.0f;
    // The fmod comes first because the loops could otherwise run very long, or forever on a float
    // so large that 360 is lost in rounding. The result is the shorter way round: 350 and 10
    // differ by 340, so 20 is returned.
    a = std::fmod(a, 360.0f);
    while (a <= 0.0f) a += 360.0f;
    while (a >= 360.0f) a -= 360.0f;
    b = std::fmod(b, 360.0f);
    while (b < 0.0f) b += 360.0f;
    while (b >= 360.0f) b -= 360.0f;
    float d = std::fabs(b - a);
    return d > 180.0f ? 360.0f - d : d;
}

bool Motion_Linear_Step(CInstance* instance, float x, float y, float stepSize, int32_t object,
                        bool checkAll) {
    if (instance->i_x == x && instance->i_y == y) return true;
    float dx = x - instance->i_x, dy = y - instance->i_y;
    float distance = std::sqrt(dx * dx + dy * dy);
    // The result says whether the goal lay within this step, not whether the instance moved. When
    // the spot is blocked, position and direction stay as they were.
    bool reached = stepSize >= distance;
    float tx = x, ty = y;
    if (!reached) {
        // Scales the offset to the step length: with a goal 30 right and 40 down, the distance is
        // 50 and a step of 5 moves by 3 and 4.
        tx = instance->i_x + dx * stepSize / distance;
        ty = instance->i_y + dy * stepSize / distance;
    }
    if (!TestFree(instance, tx, ty, object, checkAll)) return reached;
    // The direction is worked out from the old position, so it must be set before the move.
    instance->SetDirection(ComputeDir(instance->i_x, instance->i_y, tx, ty));
    instance->SetPosition(tx, ty);
    return reached;
}

bool Motion_Linear_Path(CInstance* instance, CPath* path, float x, float y, float stepSize, int32_t object,
                        bool checkAll) {
    if (path == nullptr || !(stepSize > 0.0f)) return false;
    // A goal that is not a number would never be reached nor stop the walk.
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    float startX = instance->i_x, startY = instance->i_y, direction = instance->i_direction;
    path->Clear();
    path->SetKind(0);
    path->SetClosed(false);
    bool result;
    for (;;) {
        path->AddPoint(instance->i_x, instance->i_y, 100.0f);
        float px = instance->i_x, py = instance->i_y;
        if (Motion_Linear_Step(instance, x, y, stepSize, object, checkAll)) {
            path->AddPoint(x, y, 100.0f);
            result = true;
            break;
        }
        // Linear steps do not go round obstacles, so a step that leaves the position unchanged
        // would repeat forever. The path keeps the points found so far when this fails.
        if (instance->i_x == px && instance->i_y == py) {
            result = false;
            break;
        }
    }
    instance->SetPosition(startX, startY);
    instance->SetDirection(direction);
    return result;
}

void Motion_Potential_Settings(float maxrot, float step, float ahead, bool onSpot) {
    // The lower bound of 1 on step matters most: Motion_Potential_Step adds it to its angle, and
    // with 0 that loop would not end.
    Motion_Potential::g_Settings.maxrot = maxrot < 1.0f ? 1.0f : maxrot;
    Motion_Potential::g_Settings.step = step < 1.0f ? 1.0f : step;
    Motion_Potential::g_Settings.ahead = ahead < 1.0f ? 1.0f : ahead;
    Motion_Potential::g_Settings.onSpot = onSpot;
}

bool TryDir(float direction, CInstance* instance, float speed, int32_t object, bool checkAll) {
    // The turn limit is measured from the instance's present direction, not from the direction to
    // the goal.
    if (DiffDir(direction, instance->i_direction) > Motion_Potential::g_Settings.maxrot) return false;
    float c = std::cos(Radians(direction)), s = std::sin(Radians(direction));
    float ahead = Motion_Potential::g_Settings.ahead;
    // Looks ahead first, then at the step itself: with ahead 3 and speed 4 it tests 12 units away
    // and then 4. Nothing between them is tested, and the instance changes only if both are free.
    if (!TestFree(instance, instance->i_x + ahead * speed * c, instance->i_y - ahead * speed * s, object,
                  checkAll))
        return false;
    float x = instance->i_x + speed * c, y = instance->i_y - speed * s;
    if (!TestFree(instance, x, y, object, checkAll)) return false;
    instance->SetDirection(direction);
    instance->SetPosition(x, y);
    return true;
}

bool Motion_Potential_Step(CInstance* instance, float x, float y, float speed, int32_t object,
                           bool checkAll) {
    if (instance->i_x == x && instance->i_y == y) return true;
    float dx = x - instance->i_x, dy = y - instance->i_y;
    // A goal within one step ends the search with true, and the instance moves there only if the
    // spot is free.
    if (speed >= std::sqrt(dx * dx + dy * dy)) {
        if (TestFree(instance, x, y, object, checkAll)) {
            instance->SetDirection(ComputeDir(instance->i_x, instance->i_y, x, y));
            instance->SetPosition(x, y);
        }
        return true;
    }
    float h = ComputeDir(instance->i_x, instance->i_y, x, y);
    float step = Motion_Potential::g_Settings.step;
    // Tries headings ever further from the goal's direction, alternating sides: with a step of 10,
    // h, h - 10, h + 10, h - 20 and so on up to 170 either way. The first that TryDir accepts has
    // already moved the instance.
    for (float a = 0.0f; a < 180.0f; a += step) {
        if (TryDir(h - a, instance, speed, object, checkAll)) return false;
        if (TryDir(h + a, instance, speed, object, checkAll)) return false;
    }
    // Turning while blocked brings other headings within maxrot for the following calls.
    if (Motion_Potential::g_Settings.onSpot)
        instance->SetDirection(instance->i_direction + Motion_Potential::g_Settings.maxrot);
    return false;
}

bool Motion_Potential_Path(CInstance* instance, CPath* path, float x, float y, float stepSize, float factor,
                           int32_t object, bool checkAll) {
    // With a factor below 1 the length limit would be shorter than the straight line to the goal.
    if (path == nullptr || factor < 1.0f || !(stepSize > 0.0f)) return false;
    float startX = instance->i_x, startY = instance->i_y, direction = instance->i_direction;
    path->Clear();
    path->SetKind(0);
    path->SetClosed(false);
    path->AddPoint(startX, startY, 100.0f);
    float dx = x - startX, dy = y - startY;
    // The longest path allowed: a goal 200 away with factor 3 gives up beyond 600.
    float limit = factor * std::sqrt(dx * dx + dy * dy);
    float previous = path->GetPathLength();
    int32_t unchanged = 0;
    bool result;
    for (;;) {
        if (Motion_Potential_Step(instance, x, y, stepSize, object, checkAll)) {
            path->AddPoint(x, y, 100.0f);
            result = true;
            break;
        }
        path->AddPoint(instance->i_x, instance->i_y, 100.0f);
        float length = path->GetPathLength();
        if (length > limit) {
            result = false;
            break;
        }
        // A turn on the spot adds no length, so some unchanged steps must be allowed. After 100 in
        // a row, the next one ends the search; any change of length starts the count again.
        if (length == previous) {
            if (unchanged >= kMostUnchangedSteps) {
                result = false;
                break;
            }
            ++unchanged;
        } else {
            unchanged = 0;
        }
        previous = length;
    }
    // The steps moved and turned the real instance, so both are restored whether or not the goal
    // was reached.
    instance->SetPosition(startX, startY);
    instance->SetDirection(direction);
    return result;
}

// ---------------------------------------------------------------------------------------------
// Placement and distances

void Motion_MoveRandom(CInstance* instance, int32_t hsnap, int32_t vsnap) {
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) return;
    int64_t left = 0, top = 0, width = room->m_width, height = room->m_height;
    if (Sprite_Exists(instance->i_spriteindex) || Sprite_Exists(instance->i_maskindex)) {
        if ((instance->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) instance->Compute_BoundingBox(true);
        auto round = [](float v) { return static_cast<int64_t>(std::nearbyint(static_cast<double>(v))); };
        // Limits the draw so that the bounding box fits the room. In a room 640 wide, an instance
        // at x 100 with a box from 90 to 120 gets c = 10 and a = 620, a span of 610 starting at
        // 10.
        int64_t c = round(instance->i_x - instance->i_bbox.left);
        int64_t a = room->m_width + round(instance->i_x - instance->i_bbox.right);
        int64_t d = round(instance->i_y - instance->i_bbox.top);
        int64_t b = room->m_height + round(instance->i_y - instance->i_bbox.bottom);
        left = c;
        top = d;
        width = a - c;
        height = b - d;
    }
    auto draw = [](int64_t offset, int64_t span) {
        auto n = static_cast<int32_t>(span > INT32_MAX ? INT32_MAX : (span < INT32_MIN ? INT32_MIN : span));
        return offset + static_cast<int64_t>(ZVRandom(n));
    };
    for (int32_t i = 0; i < kRandomTries; ++i) {
        // x is drawn before y; swapping them would give other places for the same random sequence.
        int64_t x = draw(left, width), y = draw(top, height);
        // Snapping follows the draw and rounds down, for negative values too: with 16, 37 becomes
        // 32 and -5 becomes -16. The free test below therefore sees the final place.
        if (hsnap >= 1) x = hsnap * static_cast<int64_t>(std::floor(static_cast<double>(x) / hsnap));
        if (vsnap >= 1) y = vsnap * static_cast<int64_t>(std::floor(static_cast<double>(y) / vsnap));
        if (Command_IsFree(instance, static_cast<float>(x), static_cast<float>(y))) {
            instance->SetPosition(static_cast<float>(x), static_cast<float>(y));
            return;
        }
    }
}

void Motion_MoveWrap(CInstance* instance, bool horizontal, bool vertical, float margin) {
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) return;
    auto w = static_cast<float>(room->m_width), h = static_cast<float>(room->m_height);
    if (horizontal) {
        // Goes by position alone, whatever the speed. In a room 640 wide with margin 20, x -25
        // becomes 655, which is still below 660, so the next test leaves it there.
        if (instance->i_x < -margin) instance->SetPosition(instance->i_x + w + 2.0f * margin, instance->i_y);
        if (instance->i_x > w + margin)
            instance->SetPosition(instance->i_x - w - 2.0f * margin, instance->i_y);
    }
    if (vertical) {
        if (instance->i_y < -margin) instance->SetPosition(instance->i_x, instance->i_y + h + 2.0f * margin);
        if (instance->i_y > h + margin)
            instance->SetPosition(instance->i_x, instance->i_y - h - 2.0f * margin);
    }
}

bool Motion_PlaceSnapped(CInstance* instance, float hsnap, float vsnap) {
    if (hsnap > 0.0f) {
        float k = RoundHalfEven(instance->i_x / hsnap);
        // The tolerance absorbs float error: with a snap of 32, 63.9995 counts as on the grid and
        // 63.99 does not.
        if (std::fabs(instance->i_x - k * hsnap) >= kSnapTolerance) return false;
    }
    if (vsnap > 0.0f) {
        float k = RoundHalfEven(instance->i_y / vsnap);
        if (std::fabs(instance->i_y - k * vsnap) >= kSnapTolerance) return false;
    }
    return true;
}

double Motion_DistanceToPoint(CInstance* instance, float x, float y) {
    if ((instance->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) instance->Compute_BoundingBox(true);
    const SInstanceBBox& box = instance->i_bbox;
    // Measures to the nearest point of the box, so a point inside or on its edge is at distance 0.
    // For a box from 10 to 20, x 25 gives 5.
    double dx = x < box.left ? x - box.left : (x > box.right ? x - box.right : 0.0);
    double dy = y < box.top ? y - box.top : (y > box.bottom ? y - box.bottom : 0.0);
    return std::sqrt(dx * dx + dy * dy);
}

double FindDist(CInstance* a, CInstance* b) {
    // Only a may be null or dead here; b must be a valid instance.
    if (a == nullptr || a == b || !a->IsLive()) return kFarAway;
    if ((a->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) a->Compute_BoundingBox(true);
    if ((b->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) b->Compute_BoundingBox(true);
    const SInstanceBBox& p = a->i_bbox;
    const SInstanceBBox& q = b->i_bbox;
    double dx = p.right < q.left ? p.right - q.left : (q.right < p.left ? p.left - q.right : 0.0);
    double dy = p.bottom < q.top ? p.bottom - q.top : (q.bottom < p.top ? p.top - q.bottom : 0.0);
    // Each gap loses its fraction before the root is taken: gaps of 3.9 and 4.2 count as 3 and 4
    // and give 5. Boxes less than one unit apart on both axes are at distance 0.
    auto ix = static_cast<double>(static_cast<int64_t>(std::trunc(dx)));
    auto iy = static_cast<double>(static_cast<int64_t>(std::trunc(dy)));
    return std::sqrt(ix * ix + iy * iy);
}

double Motion_DistanceToObject(ZVObjectBase* self, ZVObjectBase* other, int32_t selector) {
    double best = kFarAway;
    CInstance* me = AsInstance(self);
    if (me == nullptr) return best;
    for (WithObjIterator it(selector, self, other, false); *it != nullptr; it.Next()) {
        CInstance* instance = AsInstance(*it);
        // The selector may match the measuring instance itself, which would otherwise be compared
        // with itself.
        if (instance == nullptr || instance == me || !instance->IsLive()) continue;
        double distance = FindDist(instance, me);
        if (distance < best) best = distance;
    }
    return best;
}

bool ZVVQL_place_free(ZVObjectBase* self, float x, float y) {
    return Command_IsFree(self, x, y);
}

void ZVVQL_move_snap(ZVObjectBase* self, float hsnap, float vsnap) {
    Command_Snap(self, hsnap, vsnap);
}

void ZVVQL_motion_set(ZVObjectBase* self, float direction, float speed) {
    CInstance* instance = AsInstance(self);
    if (instance == nullptr) return;
    instance->SetDirection(direction);
    instance->SetSpeed(speed);
}
