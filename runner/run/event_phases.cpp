/*
 * Raises the alarm, step, geometric, timeline, keyboard and mouse events of a game step. The
 * list-driven phases take a creation mark, walk the objects registered for an event type and
 * subtype, and raise the event on their instances that are neither gone nor newer than the mark.
 * Timelines walk the room's active instances instead. The geometric events compare an instance's
 * bounding box, or its bare position, with the room and its views. The mouse phases share one
 * cached position, which HandleMouse sets before it runs a hit test.
 */
#include "runner/run/event_phases.h"

#include <cmath>

#include "runner/core/conversions.h"
#include "runner/core/profiler.h"
#include "runner/core/runner_state.h"
#include "runner/object/event_key.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/perform_event.h"
#include "runner/object/room.h"
#include "runner/object/room_views.h"
#include "runner/object/timeline.h"
#include "runner/platform/input_state.h"
#include "runner/run/gestures.h"
#include "runner/run/script_run.h"
#include "runner/sprite/sprite_table.h"

namespace {

constexpr int32_t OTHER_OUTSIDE_ROOM = 0;
constexpr int32_t OTHER_INTERSECT_BOUNDARY = 1;
// View k is added to this base, so view 2 raises 42. The next base, 50, leaves room for ten views
// before the two ranges meet.
constexpr int32_t OTHER_OUTSIDE_VIEW = 40;
constexpr int32_t OTHER_BOUNDARY_VIEW = 50;
constexpr int32_t MOUSE_NO_BUTTON = 3;
// The per-button bases lie three apart. Button b is added as b - 1, so button 3 pressed gives 4 +
// 2 = 6, and a fourth button would run into the released base 7. The global bases 50, 53 and 56
// are spaced the same way.
constexpr int32_t MOUSE_PRESSED = 4;
constexpr int32_t MOUSE_RELEASED = 7;
constexpr int32_t MOUSE_ENTER = 10;
constexpr int32_t MOUSE_LEAVE = 11;
constexpr int32_t MOUSE_ANY_PRESSED = 12;
constexpr int32_t MOUSE_ANY_RELEASED = 13;
constexpr int32_t MOUSE_GLOBAL_BUTTON = 50;
constexpr int32_t MOUSE_GLOBAL_PRESSED = 53;
constexpr int32_t MOUSE_GLOBAL_RELEASED = 56;
constexpr int32_t MOUSE_WHEEL_UP = 60;
constexpr int32_t MOUSE_WHEEL_DOWN = 61;
// Subtypes 0 and 1 of the key events stand for no key and any key, so the per-key events start
// above them.
constexpr int32_t kFirstRaisedKey = 8;

// An event may create instances of the very object being walked; the mark keeps them out of the
// walk that is running.
bool Eligible(const CInstance* instance, int64_t mark) {
    return (instance->m_Instflags & INSTANCE_GONE_MASK) == 0 && !instance->CreatedAfter(mark);
}

// Calls visit(object) for each object that has (type, subtype).
template <typename Visit>
void ForEachObjectWith(int32_t type, int32_t subtype, Visit visit) {
    // Both numbers index the event tables directly, so one outside the range raises nothing
    // instead of reading past the end.
    if (type < 0 || type >= kEventTypeCount || subtype < 0 || subtype >= kEventSubtypeSlots) return;
    for (int32_t i = 0; i < g_ObjectLists.obj_numb_event[type][subtype]; ++i) {
        if (CObjectKF* object = Object_Data(obj_has_event[type][subtype].objects[i])) visit(object);
    }
}

// The per-object walk over the objects that have (type, subtype).
template <typename Visit>
void WalkList(int32_t type, int32_t subtype, int64_t mark, Visit visit) {
    ForEachObjectWith(type, subtype, [&](CObjectKF* object) {
        object->m_Instances.ForEachInstance([&](CInstance* instance) {
            if (instance != nullptr && Eligible(instance, mark)) visit(instance);
        });
    });
}

bool HasSpriteOrMask(const CInstance* instance) {
    return Sprite_Exists(instance->i_spriteindex) || Sprite_Exists(instance->i_maskindex);
}

// Boxes are recomputed only when flagged dirty, so the Other phase must call this before it reads
// i_bbox.
void FreshBox(CInstance* instance) {
    if ((instance->m_Instflags & INSTANCE_BBOX_DIRTY) != 0) instance->Compute_BoundingBox(true);
}

// A view's bounds for the Other phase: the smallest and largest x and y, and for a rotated view
// the corners of its rectangle in room space (top-left, top-right, bottom-right, bottom-left),
// the edge vectors between them, and its angle (0: axis-aligned).
struct ViewBounds {
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    float cornerX[4] = {}, cornerY[4] = {};
    float edgeX[4] = {}, edgeY[4] = {};
    float angle = 0.0f;

    // Where a point lies against edge i: negative beyond the edge, outside the rectangle (the
    // corners run clockwise on the screen, y growing downwards).
    float Side(int i, float x, float y) const {
        // The cross product of the edge and the vector from its corner to the point. For a top
        // edge from (0, 0) with vector (100, 0), the point (10, 5) gives 5 * 100 = 500, inside,
        // and (10, -5) gives -500, beyond.
        return (y - cornerY[i]) * edgeX[i] - (x - cornerX[i]) * edgeY[i];
    }
    // Whether every given point lies beyond one edge: wholly outside the rectangle.
    bool AllBeyondAnEdge(const float* xs, const float* ys, int count) const {
        // The points must all be beyond the same edge; points beyond different edges may still
        // span the rectangle. A point exactly on an edge gives 0 and is not beyond it.
        for (int edge = 0; edge < 4; ++edge) {
            bool all = true;
            for (int k = 0; k < count && all; ++k) all = Side(edge, xs[k], ys[k]) < 0.0f;
            if (all) return true;
        }
        return false;
    }
    // Whether some given point lies on or beyond some edge.
    bool AnyOnOrBeyondAnEdge(const float* xs, const float* ys, int count) const {
        for (int edge = 0; edge < 4; ++edge) {
            for (int k = 0; k < count; ++k) {
                if (Side(edge, xs[k], ys[k]) <= 0.0f) return true;
            }
        }
        return false;
    }
};

constexpr float kUnrotatedViewAngle = 0.0001f;
constexpr float kDegrees = 3.1415927f / 180.0f;

ViewBounds BoundsOfView(const CViewKF& view) {
    ViewBounds bounds;
    if (g_RunnerState.newRuntime)
        return bounds;  // the view's camera gives its bounds; without one they are 0
    if (view.angle <= kUnrotatedViewAngle) {
        // lrint rounds halves to even by default: 10.5 becomes 10 and 11.5 becomes 12. The far
        // edges are rounded from the exact sums, so the rounding of the near edges does not carry
        // over.
        bounds.minX = static_cast<int32_t>(std::lrint(view.xview));
        bounds.minY = static_cast<int32_t>(std::lrint(view.yview));
        bounds.maxX = static_cast<int32_t>(std::lrint(view.xview + view.wview));
        bounds.maxY = static_cast<int32_t>(std::lrint(view.yview + view.hview));
        return bounds;
    }
    // The view rectangle turned by minus the view angle about its centre.
    float cx = view.xview + view.wview / 2.0f, cy = view.yview + view.hview / 2.0f;
    // Example: a 100 by 50 view at (0, 0) with angle 90 has its centre at (50, 25), cosine 0 and
    // sine -1. The top-left corner, 50 left of and 25 above the centre, lands at about (25, 75),
    // and the bounds become about 25 to 75 in x and -25 to 75 in y.
    float c = std::cos(-view.angle * kDegrees), sn = std::sin(-view.angle * kDegrees);
    const float px[4] = {view.xview, view.xview + view.wview, view.xview + view.wview, view.xview};
    const float py[4] = {view.yview, view.yview, view.yview + view.hview, view.yview + view.hview};
    float lowX = 0.0f, highX = 0.0f, lowY = 0.0f, highY = 0.0f;
    for (int i = 0; i < 4; ++i) {
        float dx = px[i] - cx, dy = py[i] - cy;
        bounds.cornerX[i] = cx + dx * c - dy * sn;
        bounds.cornerY[i] = cy + dx * sn + dy * c;
        lowX = i == 0 ? bounds.cornerX[i] : std::fmin(lowX, bounds.cornerX[i]);
        highX = i == 0 ? bounds.cornerX[i] : std::fmax(highX, bounds.cornerX[i]);
        lowY = i == 0 ? bounds.cornerY[i] : std::fmin(lowY, bounds.cornerY[i]);
        highY = i == 0 ? bounds.cornerY[i] : std::fmax(highY, bounds.cornerY[i]);
    }
    for (int i = 0; i < 4; ++i) {
        // Each edge runs from corner i to the next, wrapping from the last to the first; the sign
        // in Side depends on this order.
        bounds.edgeX[i] = bounds.cornerX[(i + 1) % 4] - bounds.cornerX[i];
        bounds.edgeY[i] = bounds.cornerY[(i + 1) % 4] - bounds.cornerY[i];
    }
    // The upright box around the turned rectangle. It serves as a coarse first test, and the edges
    // settle what lies near its corners.
    bounds.minX = ZVTruncToInt32(lowX);
    bounds.maxX = ZVTruncToInt32(highX);
    bounds.minY = ZVTruncToInt32(lowY);
    bounds.maxY = ZVTruncToInt32(highY);
    bounds.angle = view.angle;
    return bounds;
}

}  // namespace

void HandleEventList(int32_t type, int32_t subtype, bool (*test)(CInstance*)) {
    // One mark covers the whole list, so an instance created by the first object's event is not
    // reached when a later object's turn comes.
    int64_t mark = CInstance::TakeCreateMark();
    ForEachObjectWith(type, subtype, [&](CObjectKF* object) {
        Perform_Event_ObjectInstances(object, type, subtype, mark, test);
    });
}

void HandleAsyncEventList(int32_t subtype) {
    int64_t mark = CInstance::TakeCreateMark();
    WalkList(EVENT_OTHER, subtype, mark, [&](CInstance* instance) {
        Perform_Event_Object_ASync(instance, instance, instance->i_objectindex, EVENT_OTHER, subtype);
    });
}

void HandleAlarm() {
    ProfileScope profiled(TYPE_ENGINE, ePRF_HandleAlarm);
    int64_t mark = CInstance::TakeCreateMark();
    // All the alarms share one mark, so an instance created by an alarm event starts no countdown
    // in this pass.
    for (int32_t alarm = 0; alarm < kInstanceAlarmCount; ++alarm) {
        WalkList(EVENT_ALARM, alarm, mark, [alarm](CInstance* instance) {
            int32_t& timer = instance->i_timer[alarm];
            // A timer of 1 drops to 0 and fires; the next pass takes it to -1, where it rests. The
            // count is stored before the event runs, so a value the event sets is kept. The walk
            // covers only objects that have this alarm's event, so for other objects the timer
            // stands still.
            if (timer >= 0) --timer;
            if (timer == 0) Perform_Event_Instance(instance, EVENT_ALARM, alarm);
        });
    }
}

void HandleStep(int32_t subtype) {
    ProfileScope profiled(TYPE_ENGINE, ePRF_HandleStep);
    HandleEventList(EVENT_STEP, subtype);
}

void HandleOther() {
    ProfileScope profiled(TYPE_ENGINE, ePRF_HandleOther);
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) return;
    auto width = static_cast<float>(room->m_width), height = static_cast<float>(room->m_height);
    int64_t mark = CInstance::TakeCreateMark();
    WalkList(EVENT_OTHER, OTHER_OUTSIDE_ROOM, mark, [&](CInstance* instance) {
        bool outside;
        if (HasSpriteOrMask(instance)) {
            FreshBox(instance);
            const SInstanceBBox& b = instance->i_bbox;
            // Only a box wholly outside counts: in a room 640 wide, a box whose left side is at
            // 640 still touches the room, and one at 641 is outside.
            outside = b.right < 0 || b.left > width || b.bottom < 0 || b.top > height;
        } else {
            outside =
                instance->i_x < 0 || instance->i_x > width || instance->i_y < 0 || instance->i_y > height;
        }
        if (!outside) {
            instance->m_Instflags &= ~INSTANCE_WAS_OUTSIDE;
            return;
        }
        // Raised once on leaving, not on each step spent outside. Only a pass that finds the
        // instance inside clears the flag and arms the event again.
        if ((instance->m_Instflags & INSTANCE_WAS_OUTSIDE) == 0) {
            Perform_Event_Instance(instance, EVENT_OTHER, OTHER_OUTSIDE_ROOM);
        }
        instance->m_Instflags |= INSTANCE_WAS_OUTSIDE;
    });
    // A fresh mark lets instances created by the outside-room events take part in this walk.
    mark = CInstance::TakeCreateMark();
    WalkList(EVENT_OTHER, OTHER_INTERSECT_BOUNDARY, mark, [&](CInstance* instance) {
        bool crossing;
        if (HasSpriteOrMask(instance)) {
            FreshBox(instance);
            const SInstanceBBox& b = instance->i_bbox;
            crossing = b.left < 0 || b.right > width || b.top < 0 || b.bottom > height;
        } else {
            crossing =
                instance->i_x < 0 || instance->i_x > width || instance->i_y < 0 || instance->i_y > height;
        }
        // No flag is kept here: the event comes on every pass while the box sticks out, and a box
        // wholly outside the room qualifies too.
        if (crossing) Perform_Event_Instance(instance, EVENT_OTHER, OTHER_INTERSECT_BOUNDARY);
    });
    if (!room->m_enableViews) return;
    ViewBounds bounds[kRoomViews];
    // The bounds are fixed before a view event runs, so an event that moves a view does not change
    // what later views are tested against. Visibility is read only when each view's turn comes.
    for (int32_t k = 0; k < kRoomViews; ++k) bounds[k] = BoundsOfView(*room->m_pViews[k]);
    for (int32_t k = 0; k < kRoomViews; ++k) {
        if (!room->m_pViews[k]->visible) continue;
        const ViewBounds& v = bounds[k];
        mark = CInstance::TakeCreateMark();
        WalkList(EVENT_OTHER, OTHER_OUTSIDE_VIEW + k, mark, [&](CInstance* instance) {
            bool outside;
            if (HasSpriteOrMask(instance)) {
                FreshBox(instance);
                const SInstanceBBox& b = instance->i_bbox;
                outside = static_cast<float>(v.minX) > b.right || b.left > static_cast<float>(v.maxX) ||
                          static_cast<float>(v.minY) > b.bottom || b.top > static_cast<float>(v.maxY);
                if (!outside && v.angle != 0.0f) {
                    const float xs[4] = {b.left, b.right, b.right, b.left};
                    const float ys[4] = {b.top, b.top, b.bottom, b.bottom};
                    // A box can overlap the upright bounds of a turned view and still lie in the
                    // empty corner past a slanted edge; only the edge test finds that.
                    outside = v.AllBeyondAnEdge(xs, ys, 4);
                }
            } else {
                outside = static_cast<float>(v.minX) > instance->i_x ||
                          instance->i_x > static_cast<float>(v.maxX) ||
                          static_cast<float>(v.minY) > instance->i_y ||
                          instance->i_y > static_cast<float>(v.maxY);
                if (!outside && v.angle != 0.0f)
                    outside = v.AllBeyondAnEdge(&instance->i_x, &instance->i_y, 1);
            }
            if (outside) Perform_Event_Instance(instance, EVENT_OTHER, OTHER_OUTSIDE_VIEW + k);
        });
    }
    for (int32_t k = 0; k < kRoomViews; ++k) {
        if (!room->m_pViews[k]->visible) continue;
        const ViewBounds& v = bounds[k];
        mark = CInstance::TakeCreateMark();
        WalkList(EVENT_OTHER, OTHER_BOUNDARY_VIEW + k, mark, [&](CInstance* instance) {
            // Without a sprite or mask there is no box to straddle the view's edge, so this event
            // is not raised.
            if (!HasSpriteOrMask(instance)) return;
            FreshBox(instance);
            const SInstanceBBox& b = instance->i_bbox;
            auto minX = static_cast<float>(v.minX), maxX = static_cast<float>(v.maxX);
            auto minY = static_cast<float>(v.minY), maxY = static_cast<float>(v.maxY);
            if (minX > b.right || b.left > maxX || minY > b.bottom || b.top > maxY) return;
            bool crossing;
            if (v.angle == 0.0f) {
                // Only a box strictly inside on all four sides is left out: in a view from 0 to
                // 640, a box from 0 to 32 touches the edge and counts as crossing.
                crossing = !(b.right < maxX && b.left > minX && b.bottom < maxY && b.top > minY);
            } else {
                const float xs[4] = {b.left, b.right, b.right, b.left};
                const float ys[4] = {b.top, b.top, b.bottom, b.bottom};
                crossing = !v.AllBeyondAnEdge(xs, ys, 4) && v.AnyOnOrBeyondAnEdge(xs, ys, 4);
            }
            if (crossing) Perform_Event_Instance(instance, EVENT_OTHER, OTHER_BOUNDARY_VIEW + k);
        });
    }
}

namespace {

// Keeps the running event's context for the duration of one timeline moment.
class MomentScope {
public:
    // The old values are saved by the initialisers before the body overwrites them, so a moment
    // run within another moment unwinds to the outer one's context.
    MomentScope(int32_t timeline, int32_t step)
        : m_object(g_RunningEvent.objectIndex),
          m_type(g_RunningEvent.eventType),
          m_number(g_RunningEvent.eventNumber) {
        g_RunningEvent.objectIndex = timeline;
        g_RunningEvent.eventType = EVENT_TIMELINE;
        g_RunningEvent.eventNumber = step;
    }
    ~MomentScope() {
        g_RunningEvent.objectIndex = m_object;
        g_RunningEvent.eventType = m_type;
        g_RunningEvent.eventNumber = m_number;
    }
    MomentScope(const MomentScope&) = delete;
    MomentScope& operator=(const MomentScope&) = delete;

private:
    int32_t m_object, m_type, m_number;
};

void RunMomentScript(int32_t script, ZVObjectBase* self, ZVObjectBase* other) {
    RValue result = {{0}, 0, VALUE_UNDEFINED};
    try {
        Script_Perform(script, self, other, 0, &result, nullptr);
    } catch (...) {
        FREE_RValue(&result);
        throw;
    }
    FREE_RValue(&result);
}

// One instance's timeline pass.
void PlayTimeLine(CInstance* instance) {
    const CPathAndTimeline* state = instance->m_pPathAndTimeline;
    if (state == nullptr || state->i_timelineindex < 0) return;
    int32_t index = state->i_timelineindex;
    CTimeLine* timeline = TimeLine_Data(index);
    if (timeline == nullptr || timeline->GetCount() == 0) return;
    // Position and speed are copied before a moment runs, because a moment may change or free the
    // record they come from.
    float p = state->i_timelineposition;
    float v = state->i_timelinespeed;
    double until = static_cast<double>(p + v);
    if (v == 0.0f || v > 0.0f) {
        // Standing still, the moments passed over since the last pass (a script may have moved
        // the position); moving on, those in [p, p + v).
        double from = v == 0.0f ? static_cast<double>(state->i_timelineprevposition) : static_cast<double>(p);
        // Example: position 3 and speed 2 play the moments at steps 3 and 4; step 5 belongs to the
        // next pass.
        int32_t end = timeline->FindLarger(until);
        for (int32_t i = timeline->FindLarger(from); i < end; ++i)
            Perform_Event_TimeLine(instance, instance, index, i);
    } else {
        // Moving back, those in (p + v, p], last first: the mirror of the forward pass. (Stopping
        // at the first moment at or after p + v instead would skip every moment of a whole step
        // when whole steps are played backwards.)
        int32_t start = timeline->FindSmaller(static_cast<double>(p));
        // Example: position 5 and speed -1 play the moment at step 5 and leave step 4 to the next
        // pass.
        int32_t end = std::isnan(until) ? start : timeline->FindSmaller(until);  // no speed: nothing
        for (int32_t i = start; i > end; --i) Perform_Event_TimeLine(instance, instance, index, i);
    }
    // A moment may have freed the record: the instance then starts a default one.
    CPathAndTimeline* after = instance->PathAndTimeline();
    // If a moment moved the position itself, that choice stands and the speed is not added.
    if (after->i_timelineposition == p) after->i_timelineposition = p + v;
    // This is the position before the move. At speed 0 the next pass plays from here up to the
    // current position, so an unmoved position gives an empty range and nothing repeats.
    after->i_timelineprevposition = p;
    if ((instance->m_Instflags & INSTANCE_TIMELINE_LOOP) == 0) return;
    auto last = static_cast<float>(timeline->GetStep(timeline->GetCount() - 1));
    if (v == 0.0f || v > 0.0f) {
        // With the last moment at step 60, position 60 stays, so that this moment can still play,
        // and 61 wraps to 0.
        if (after->i_timelineposition > last) after->i_timelineposition = 0.0f;
    } else if (after->i_timelineposition < 0.0f) {
        after->i_timelineposition = last;
    }
}

}  // namespace

void Perform_Event_TimeLine(ZVObjectBase* self, ZVObjectBase* other, int32_t timeline, int32_t moment) {
    // Checked for each moment: once one asks for a room change, the rest of the pass plays
    // nothing, though PlayTimeLine still moves the position on.
    if (g_RunnerState.newRoom != ROOM_NONE) return;
    const CTimeLine* data = TimeLine_Data(timeline);
    if (data == nullptr) return;
    CTimeLine::Entry entry = data->GetEvent(moment);
    if (entry == 0) return;
    MomentScope scope(timeline, data->GetStep(moment));
    // An entry is a tagged word. With the lowest bit set, the bits above hold a script number, so
    // 13 means script 6; with it clear, the entry is a CEvent pointer, whose alignment keeps that
    // bit free. Script 0 is stored as 1, which leaves 0 for an empty moment.
    if ((entry & 1u) != 0) {
        RunMomentScript(static_cast<int32_t>(entry >> 1), self, other);
    } else {
        reinterpret_cast<CEvent*>(entry)->Execute(self, other);
    }
}

void HandleTimeLine() {
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) return;
    int64_t mark = CInstance::TakeCreateMark();
    // Playing a timeline is a state of the instance, not an event its object is listed for, so the
    // room's active instances are walked.
    room->ForEachActive([mark](CInstance* instance) {
        if (!Eligible(instance, mark) || (instance->m_Instflags & INSTANCE_TIMELINE_RUNNING) == 0) return;
        PlayTimeLine(instance);
    });
}

void HandleKeyboard() {
    const InputState& input = g_InputState;
    // The special keys raise no event of their own here; they only decide between the closing
    // any-key and no-key events.
    bool anyHeld = input.anySpecialDown || input.anySpecialPressed;
    bool anyPressed = input.anySpecialPressed;
    bool anyReleased = input.anySpecialReleased;
    for (int32_t key = kFirstRaisedKey; key < kInputKeys; ++key) {
        // A key pressed and let go between two steps is no longer down, but the pressed test still
        // gives it a keyboard event.
        if (IO_Key_Down(key) || IO_Key_Pressed(key)) {
            HandleEventList(EVENT_KEYBOARD, key);
            anyHeld = true;
        }
        if (IO_Key_Pressed(key)) {
            HandleEventList(EVENT_KEYPRESS, key);
            anyPressed = true;
        }
        if (IO_Key_Released(key)) {
            HandleEventList(EVENT_KEYRELEASE, key);
            anyReleased = true;
        }
    }
    // Each of the three types gets one closing event on every pass: subtype 1 if some key
    // qualified, otherwise 0.
    HandleEventList(EVENT_KEYBOARD, anyHeld ? 1 : 0);
    HandleEventList(EVENT_KEYPRESS, anyPressed ? 1 : 0);
    HandleEventList(EVENT_KEYRELEASE, anyReleased ? 1 : 0);
}

namespace {
struct EventPhasesFileState {
    // The mouse position of the phase, in room coordinates.
    float mouseX = 0.0f;
    // The mouse position of the phase, in room coordinates.
    float mouseY = 0.0f;
};
EventPhasesFileState g_eventPhases;

// HandleEventList takes a plain function pointer, which cannot carry a position, so the position
// sits in g_eventPhases and must be set before this test is used.
bool UnderMouse(CInstance* instance) {
    return instance->Collision_Point(g_eventPhases.mouseX, g_eventPhases.mouseY, true);
}

void HeldBlock() {
    bool noButton = true;
    for (int32_t b = 1; b <= kMouseButtons; ++b) {
        if (IO_Button_Down(b, 0) || IO_Button_Pressed(b, 0)) {
            // Buttons count from 1 and subtypes from 0: button 2 raises 1 on the instances under
            // the mouse and 51 on all of them.
            HandleEventList(EVENT_MOUSE, b - 1, UnderMouse);
            HandleEventList(EVENT_MOUSE, MOUSE_GLOBAL_BUTTON + b - 1);
            noButton = false;
        }
    }
    if (noButton) HandleEventList(EVENT_MOUSE, MOUSE_NO_BUTTON, UnderMouse);
}

void PressedBlock() {
    for (int32_t b = 1; b <= kMouseButtons; ++b) {
        if (!IO_Button_Pressed(b, 0)) continue;
        HandleEventList(EVENT_MOUSE, MOUSE_PRESSED + b - 1, UnderMouse);
        // Raised without a position test, and once for each button pressed in the step.
        HandleEventList(EVENT_MOUSE, MOUSE_ANY_PRESSED);
        HandleEventList(EVENT_MOUSE, MOUSE_GLOBAL_PRESSED + b - 1);
    }
}

// New mouse-over state: 1 inside, 2 outside, plus 4 times the change.
void UpdateMouseOver(CInstance* instance, int64_t stamp) {
    // The stamp stops a second update when the object is listed for both enter and leave; that
    // update would find no change and wipe out the first one's result.
    instance->m_CreateCounter = stamp;
    int32_t old = instance->m_nMouseOver & 3;
    int32_t now = UnderMouse(instance) ? 1 : 2;
    // Going from outside (2) to inside (1) gives 1 + 4 * 3 = 13, and the way back gives 2 + 4 * 3
    // = 14. With no change the value is a plain 1 or 2.
    instance->m_nMouseOver = static_cast<int16_t>(now + 4 * (old ^ now));
}
}  // namespace

void HandleEnter() {
    int64_t stamp = CInstance::TakeCreateMark();
    // The states are all brought up to date before an event is raised, so an enter event that
    // moves an instance does not alter who enters or leaves in this pass.
    for (int32_t subtype : {MOUSE_ENTER, MOUSE_LEAVE}) {
        for (int32_t i = 0; i < g_ObjectLists.obj_numb_event[EVENT_MOUSE][subtype]; ++i) {
            CObjectKF* object = Object_Data(obj_has_event[EVENT_MOUSE][subtype].objects[i]);
            if (object == nullptr) continue;
            object->m_Instances.ForEachInstance([stamp](CInstance* instance) {
                if (instance == nullptr || (instance->m_Instflags & INSTANCE_GONE_MASK) != 0) return;
                if (instance->m_CreateCounter < stamp) UpdateMouseOver(instance, stamp);
            });
        }
    }
    // 5 is inside (1) plus its change bit (4), which 13 has and 14 lacks. Leave tests 10, outside
    // (2) plus its change bit (8), which 14 has and 13 lacks.
    HandleEventList(EVENT_MOUSE, MOUSE_ENTER,
                    [](CInstance* instance) { return (instance->m_nMouseOver & 5) == 5; });
    HandleEventList(EVENT_MOUSE, MOUSE_LEAVE,
                    [](CInstance* instance) { return (instance->m_nMouseOver & 10) == 10; });
}

void HandleMouse() {
    ProfileScope profiled(TYPE_ENGINE, ePRF_HandleMouse);
    // When this is off the whole phase is skipped, gestures and wheel included.
    if (!g_InputState.visible) return;
    HandleGestures();
    // Read once, so the buttons and the enter and leave tests use the same position even if an
    // event changes a view in between.
    g_eventPhases.mouseX = static_cast<float>(GR_Window_Views_Mouse_Get_X(0));
    g_eventPhases.mouseY = static_cast<float>(GR_Window_Views_Mouse_Get_Y(0));
    // On the step a button goes down both blocks raise events for it, so the order is visible to
    // the game: pressed before held in the new runtime, held before pressed otherwise.
    if (g_RunnerState.newRuntime) {
        PressedBlock();
        HeldBlock();
    } else {
        HeldBlock();
        PressedBlock();
    }
    for (int32_t b = 1; b <= kMouseButtons; ++b) {
        if (!IO_Button_Released(b, 0)) continue;
        HandleEventList(EVENT_MOUSE, MOUSE_RELEASED + b - 1, UnderMouse);
        HandleEventList(EVENT_MOUSE, MOUSE_ANY_RELEASED);
        HandleEventList(EVENT_MOUSE, MOUSE_GLOBAL_RELEASED + b - 1);
    }
    HandleEnter();
    if (IO_Wheel_Up(0)) HandleEventList(EVENT_MOUSE, MOUSE_WHEEL_UP);
    if (IO_Wheel_Down(0)) HandleEventList(EVENT_MOUSE, MOUSE_WHEEL_DOWN);
}
