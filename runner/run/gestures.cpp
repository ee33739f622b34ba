/*
 * Turns the raw state of fingers into gesture events (taps, double taps, drags, flicks, pinches,
 * rotations) and runs them on game instances. HandleGestures drives one frame: it refreshes the
 * touch histories, updates the live recognisers, performs the events they queued, drops finished
 * recognisers and then looks for new ones. A recogniser is a small state machine that starts at
 * state 0, ends at state -1 and may append a successor. The touches, recognisers and queued events
 * are shared through g_GestureState, and the order of the steps matters because each reads what
 * the previous one left there.
 */
#include "runner/run/gestures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runner/core/runner_state.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_registry.h"
#include "runner/object/instance.h"
#include "runner/object/object_definition.h"
#include "runner/object/perform_event.h"
#include "runner/object/room_views.h"
#include "runner/platform/gesture_settings.h"
#include "runner/platform/input_state.h"
#include "runner/platform/os_queries.h"
#include "runner/platform/timing.h"
#include "runner/render/gui_view.h"
#include "runner/render/window_views.h"

GestureState g_GestureState;

namespace {

// Time stamps are in microseconds; dividing a difference by this gives seconds.
constexpr double kMicroseconds = 1000000.0;
constexpr float kDegreesPerRadian = 57.295776f;
constexpr float kPi = 3.14159265358979f;
// Used when the display reports no positive DPI, so the conversions to inches never divide by
// zero.
constexpr float kDefaultDpi = 72.0f;
// In inches: a finger that travelled less than this since its touch began counts as resting in the
// pinch test.
constexpr float kStill = 0.001f;
// The local subtypes run from 0 to 12, and each has a global counterpart kGlobalGestureOffset
// higher.
constexpr int32_t kLocalSubtypes = 13;

GestureState& G() {
    return g_GestureState;
}

float Dpi(bool horizontal) {
    float dpi = horizontal ? GetDPIX() : GetDPIY();
    return dpi > 0.0f ? dpi : kDefaultDpi;
}

int32_t RawX(int32_t device) {
    return device >= 0 && device < kMouseDevices ? g_InputState.mouseX[device] : 0;
}
int32_t RawY(int32_t device) {
    return device >= 0 && device < kMouseDevices ? g_InputState.mouseY[device] : 0;
}
bool FingerDown(int32_t device) {
    return IO_Button_Down(1, device);
}

// Window to room, through the view (-1: the view under the point), and window to GUI.
void ConvertRawPos(float rawX, float rawY, int32_t view, float* roomX, float* roomY, float* guiX,
                   float* guiY) {
    *roomX = rawX;
    *roomY = rawY;
    // A caller with a fixed view passes it so that the whole gesture stays in one coordinate
    // system; -1 lets the point itself choose the view.
    if (view == -1) {
        GR_Window_Views_Convert(rawX, rawY, *roomX, *roomY);
    } else {
        GR_Window_View_Convert(view, rawX, rawY, *roomX, *roomY);
    }
    // The matrix is stored by columns with the translation in elements 12 and 13; z is taken as 0,
    // so elements 8 to 11 play no part.
    const float* m = g_GuiSpace.screenToGUI.m;
    *guiX = m[0] * rawX + m[4] * rawY + m[12];
    *guiY = m[1] * rawX + m[5] * rawY + m[13];
}

int32_t ViewAt(float x, float y) {
    return GR_Window_Views_Get_ID(x, y);
}

// A map of real entries, added in order.
class EventMap {
public:
    // Nothing here destroys the map. The handle goes into a queued event, and DeleteEvents frees
    // it at the start of the next handled frame or on a clean.
    EventMap() : m_map(CreateDsMap(0)) {}
    EventMap& Add(const char* key, double value) {
        AddToDsMap(m_map, key, value);
        return *this;
    }
    int32_t Handle() const { return m_map; }

private:
    int32_t m_map;
};

void Queue(int32_t kind, int32_t map, const std::vector<int32_t>& targets) {
    G().events.push_back(CGestureEvent{kind, map, targets});
}

// The angle in 0 to 2 pi of the line from p to q (sin = dx / len, cos = dy / len); false when the
// points coincide.
bool AngleOf(float px, float py, float qx, float qy, float* angle) {
    // With dx passed first, the angle is measured from the +y axis towards +x: a line to (1, 0)
    // gives pi / 2, and one to (-1, 0) gives -pi / 2, which becomes 3 pi / 2.
    float dx = qx - px, dy = qy - py;
    if (std::sqrt(dx * dx + dy * dy) == 0.0f) return false;
    float a = std::atan2(dx, dy);
    if (a < 0.0f) a += 2.0f * kPi;
    *angle = a;
    return true;
}

// The difference of two angles brought into -pi to pi.
float StepOf(float from, float to) {
    // Both angles lie in 0 to 2 pi, so one correction is enough. From 6.2 to 0.1 the plain
    // difference is -6.1, and adding 2 pi gives about 0.18, the short way round.
    float d = to - from;
    if (d > kPi) d -= 2.0f * kPi;
    if (d < -kPi) d += 2.0f * kPi;
    return d;
}

// ---------------------------------------------------------------------------------------------
// One finger.

class CSingleFingerGesture : public CGesture {
public:
    int32_t device = 0;
    // Stays -1 until a view is found under the finger; from then on it is kept, so a finger that
    // crosses into another view goes on reporting positions in the first one.
    int32_t view = -1;
    int32_t currentX = 0, currentY = 0;
    int32_t previousX = 0, previousY = 0;
    int32_t startX = 0, startY = 0;
    int32_t moveX = 0, moveY = 0;
    int32_t tapCount = 0;

    bool IsUsingTouch(int32_t d) const override { return d == device; }
    // Always false, so a one-finger recogniser never keeps its finger from joining a new pinch or
    // rotation in ForEachFreePair.
    bool IsUsingTouchUID(int32_t) const override { return false; }
    int32_t NumUsedTouches() const override { return 1; }

protected:
    void CommonUpdate(int64_t) {
        // When the finger is up the positions stay as they were, so a tap or drag end reports the
        // last place touched and the last step made there.
        if (!FingerDown(device)) return;
        previousX = currentX;
        previousY = currentY;
        currentX = RawX(device);
        currentY = RawY(device);
        moveX = currentX - previousX;
        moveY = currentY - previousY;
        if (view == -1) view = ViewAt(static_cast<float>(currentX), static_cast<float>(currentY));
    }
    // Each position goes into the map in room, raw window and GUI coordinates; the diff entries
    // are (x, y) minus (px, py), converted point by point because views may scale. Passing the
    // same point twice gives differences of 0, as the drag start does.
    int32_t GenerateMap(int32_t x, int32_t y, int32_t px, int32_t py, int64_t) const {
        float roomX, roomY, guiX, guiY, proomX, proomY, pguiX, pguiY, sroomX, sroomY, sguiX, sguiY;
        ConvertRawPos(static_cast<float>(x), static_cast<float>(y), view, &roomX, &roomY, &guiX, &guiY);
        ConvertRawPos(static_cast<float>(px), static_cast<float>(py), view, &proomX, &proomY, &pguiX, &pguiY);
        ConvertRawPos(static_cast<float>(startX), static_cast<float>(startY), view, &sroomX, &sroomY, &sguiX,
                      &sguiY);
        return EventMap()
            .Add("gesture", identity)
            .Add("touch", device)
            .Add("posX", roomX)
            .Add("posY", roomY)
            .Add("rawposX", x)
            .Add("rawposY", y)
            .Add("guiposX", guiX)
            .Add("guiposY", guiY)
            .Add("diffX", roomX - proomX)
            .Add("diffY", roomY - proomY)
            .Add("rawdiffX", x - px)
            .Add("rawdiffY", y - py)
            .Add("guidiffX", guiX - pguiX)
            .Add("guidiffY", guiY - pguiY)
            .Add("rawstartposX", startX)
            .Add("rawstartposY", startY)
            .Add("guistartposX", sguiX)
            .Add("guistartposY", sguiY)
            .Add("viewstartposX", sroomX)
            .Add("viewstartposY", sroomY)
            .Handle();
    }
    // Either holding longer than dragTime or one large step is enough. The distance tested is the
    // step of the last update, in inches, not the total since the press, so a slow movement
    // becomes a drag through the time limit.
    bool MovedEnoughToDrag(int64_t now) const {
        if (now - startTime > g_GestureSettings.dragTime) return true;
        return CalcDistInches(static_cast<float>(moveX), static_cast<float>(moveY)) >
               g_GestureSettings.dragDistance;
    }
    // Compared in inches, so the tolerance is the same physical size on displays of different
    // density.
    bool NearStart() const {
        return CalcDistInches(static_cast<float>(currentX - startX), static_cast<float>(currentY - startY)) <
               g_GestureSettings.doubleTapDistance;
    }
    bool Down() const { return FingerDown(device); }
    // The tap event: kind 0 with "tapcount", targets collected fresh at the current position.
    void QueueTap(int64_t now, int32_t count) {
        int32_t map = GenerateMap(currentX, currentY, previousX, previousY, now);
        AddToDsMap(map, "tapcount", static_cast<double>(count));
        GetInstanceListWithEventType(kEventTap, currentX, currentY, targets, false);
        Queue(kEventTap, map, targets);
    }
};

// Declared ahead of the classes because their Update methods create successors, while the
// definition needs the finished classes.
void AddSingle(int32_t kind, int32_t device, int32_t currentX, int32_t currentY, int32_t startX,
               int32_t startY, int64_t now);

class CGestureDrag : public CSingleFingerGesture {
public:
    void Update(int64_t now) override {
        CommonUpdate(now);
        if (state == 0) {
            // The targets are chosen once, at the press position, and keep receiving the drag
            // after the finger has left them. The list joins the instances of four subtypes;
            // ProcessGestureEvents later skips those whose object lacks the event being sent.
            GetInstanceListWithEventType(kEventDragStart, startX, startY, targets, false);
            for (int32_t subtype : {kEventDragging, kEventDragEnd, kEventFlick}) {
                GetInstanceListWithEventType(subtype, startX, startY, targets, true);
            }
            Queue(kEventDragStart, GenerateMap(startX, startY, startX, startY, now), targets);
            state = 1;
            return;
        }
        if (Down()) {
            // A finger held still sends no dragging event, but the drag stays alive until the
            // release.
            if (currentX != previousX || currentY != previousY) {
                Queue(kEventDragging, GenerateMap(currentX, currentY, previousX, previousY, now), targets);
            }
            return;
        }
        int32_t endMap = GenerateMap(currentX, currentY, previousX, previousY, now);
        Queue(kEventDragEnd, endMap, targets);
        // lastUpdateTime still holds the previous frame's time, because UpdateGestures sets it
        // only after Update returns. The speed is the last step seen over that interval: 40 pixels
        // in 16000 microseconds is 2500 pixels per second, or 25 inches per second at 100 DPI.
        double dt = static_cast<double>(now - lastUpdateTime) / kMicroseconds;
        float speed = 0.0f;
        if (dt != 0.0) {
            auto vx = static_cast<float>(std::trunc((currentX - previousX) / dt));
            auto vy = static_cast<float>(std::trunc((currentY - previousY) / dt));
            speed = CalcDistInches(vx, vy);
        }
        bool flick = speed > g_GestureSettings.flickSpeed;
        // The drag end is already queued, but it holds the map's handle, so a key added now still
        // reaches its handlers.
        AddToDsMap(endMap, "isflick", flick ? 1.0 : 0.0);
        if (flick) {
            // Instances under the release point join the original drag targets, so a flick can
            // reach both where it began and where it ended.
            GetInstanceListWithEventType(kEventFlick, currentX, currentY, targets, true);
            Queue(kEventFlick, GenerateMap(currentX, currentY, previousX, previousY, now), targets);
        }
        state = -1;
    }
};

// Created at the second press. A release before the drag limits are passed completes the double
// tap; otherwise the press turns out to be a drag.
class CGestureDoubleTap : public CSingleFingerGesture {
public:
    void Update(int64_t now) override {
        CommonUpdate(now);
        if (!Down()) {
            int32_t map = GenerateMap(currentX, currentY, previousX, previousY, now);
            GetInstanceListWithEventType(kEventDoubleTap, currentX, currentY, targets, false);
            Queue(kEventDoubleTap, map, targets);
            state = -1;
            return;
        }
        if (!MovedEnoughToDrag(now)) return;
        // Without tap counting, the tap recogniser ended without reporting the first tap, so that
        // tap is sent here together with the new drag. With tap counting, the tap recogniser is
        // still alive, has already sent it and starts the drag itself.
        if (!g_GestureSettings.useTapCount) {
            AddSingle(kGestureDrag, device, startX, startY, startX, startY, now);
            int32_t map = GenerateMap(startX, startY, previousX, previousY, now);
            AddToDsMap(map, "tapcount", 1.0);
            GetInstanceListWithEventType(kEventTap, startX, startY, targets, false);
            Queue(kEventTap, map, targets);
        }
        state = -1;
    }
};

// Starts after a first release. It works in one of two ways: counting reports each tap at once
// with a running number, while the other holds the first tap back until it is known not to be half
// of a double tap.
class CGestureTap : public CSingleFingerGesture {
public:
    void Update(int64_t now) override {
        CommonUpdate(now);
        if (g_GestureSettings.useTapCount) {
            Counting(now);
        } else {
            Single(now);
        }
    }

private:
    // State 0 sends the first tap, state 1 waits for the next press, and state 2 (the default
    // branch) waits for its release. Three quick taps in one place give tap events with "tapcount"
    // 1, 2 and 3 and a single double tap.
    void Counting(int64_t now) {
        switch (state) {
            case 0:
                tapCount = 1;
                QueueTap(now, tapCount);
                startTime = now;
                state = 1;
                return;
            case 1:
                if (now - startTime > g_GestureSettings.doubleTapTime) {
                    state = -1;
                    return;
                }
                if (!Down()) return;
                // A press too far away ends the series. The recogniser is erased later in the same
                // frame, so AddSingleFingerGestures can give the pressed finger a fresh one.
                if (!NearStart()) {
                    state = -1;
                    return;
                }
                // The clock restarts at each press and at each release. In state 1 it therefore
                // measures the gap between taps, and in state 2 the time the finger has been held,
                // not the length of the series.
                startTime = now;
                state = 2;
                // Only the second press starts a double tap; at the third one tapCount is already
                // 2.
                if (tapCount == 1)
                    AddSingle(kGestureDoubleTap, device, currentX, currentY, currentX, currentY, now);
                return;
            default:
                if (Down()) {
                    if (MovedEnoughToDrag(now)) {
                        AddSingle(kGestureDrag, device, startX, startY, startX, startY, now);
                        state = -1;
                    }
                    return;
                }
                ++tapCount;
                QueueTap(now, tapCount);
                startTime = now;
                state = 1;
                return;
        }
    }
    // The tap is delayed by up to doubleTapTime. If a second press comes in time and near the
    // first, the double tap recogniser takes over and no tap is queued here.
    void Single(int64_t now) {
        if (now - startTime > g_GestureSettings.doubleTapTime) {
            QueueTap(now, 1);
            state = -1;
            return;
        }
        if (!Down()) return;
        if (NearStart()) {
            AddSingle(kGestureDoubleTap, device, currentX, currentY, currentX, currentY, now);
        } else {
            QueueTap(now, 1);
        }
        state = -1;
    }
};

// First recogniser of a new finger. A release makes it a tap, and too long a hold or a large step
// makes it a drag; the successor is updated in the same pass of UpdateGestures.
class CGestureUnknown : public CSingleFingerGesture {
public:
    void Update(int64_t now) override {
        CommonUpdate(now);
        if (!Down()) {
            AddSingle(kGestureTap, device, currentX, currentY, startX, startY, now);
            state = -1;
        } else if (MovedEnoughToDrag(now)) {
            AddSingle(kGestureDrag, device, startX, startY, startX, startY, now);
            state = -1;
        }
    }
};

void AddSingle(int32_t kind, int32_t device, int32_t currentX, int32_t currentY, int32_t startX,
               int32_t startY, int64_t now) {
    std::unique_ptr<CSingleFingerGesture> gesture;
    switch (kind) {
        case kGestureTap:
            gesture = std::make_unique<CGestureTap>();
            break;
        case kGestureDoubleTap:
            gesture = std::make_unique<CGestureDoubleTap>();
            break;
        case kGestureDrag:
            gesture = std::make_unique<CGestureDrag>();
            break;
        default:
            gesture = std::make_unique<CGestureUnknown>();
            break;
    }
    gesture->identity = G().gestureID++;
    gesture->kind = kind;
    // The clock starts anew for the successor: a tap measures its waiting time from the release,
    // and a double tap its holding time from the second press.
    gesture->startTime = gesture->lastUpdateTime = now;
    gesture->device = device;
    gesture->currentX = currentX;
    gesture->currentY = currentY;
    gesture->startX = startX;
    gesture->startY = startY;
    G().gestures.push_back(std::move(gesture));
}

// ---------------------------------------------------------------------------------------------
// Two fingers.

class CTwoFingerGesture : public CGesture {
public:
    int32_t first = 0, second = 0;       // touch identities
    float pointX = 0.0f, pointY = 0.0f;  // midpoint or pivot, raw window position
    int32_t view = -1;

    bool IsUsingTouchUID(int32_t id) const override { return id == first || id == second; }
    // A device number can be used again by a later touch, so the device is compared through the
    // touch that currently has the identity, not stored here.
    bool IsUsingTouch(int32_t device) const override {
        CTouchAction* a = GetTouchActionFromUID(first);
        CTouchAction* b = GetTouchActionFromUID(second);
        return (a != nullptr && a->device == device) || (b != nullptr && b->device == device);
    }
    int32_t NumUsedTouches() const override { return 2; }

protected:
    struct Fingers {
        CTouchAction* a = nullptr;
        CTouchAction* b = nullptr;
        float ax = 0, ay = 0, bx = 0, by = 0;  // raw
        int32_t deviceA = -1, deviceB = -1;
        bool ended = false;
    };
    // A touch that is gone leaves device -1 and position (0, 0). A touch released in this frame is
    // still in the list, so an end event normally carries the last position.
    Fingers Find() const {
        Fingers f;
        f.a = GetTouchActionFromUID(first);
        f.b = GetTouchActionFromUID(second);
        if (f.a != nullptr) {
            f.deviceA = f.a->device;
            if (const TouchRecord* r = f.a->Latest()) {
                f.ax = static_cast<float>(r->rawX);
                f.ay = static_cast<float>(r->rawY);
            }
        }
        if (f.b != nullptr) {
            f.deviceB = f.b->device;
            if (const TouchRecord* r = f.b->Latest()) {
                f.bx = static_cast<float>(r->rawX);
                f.by = static_cast<float>(r->rawY);
            }
        }
        f.ended = f.a == nullptr || f.b == nullptr || f.a->released || f.b->released;
        return f;
    }
    // The names of the shared point's keys are built from `point`: "pivot" gives "pivotX",
    // "rawpivotX" and "guipivotX", and the same for Y. The point is the one stored at the start,
    // while the finger positions are current.
    int32_t Map(const Fingers& f, const char* point, double relative, const char* relativeKey,
                double absolute, const char* absoluteKey) const {
        float r1x, r1y, g1x, g1y, r2x, r2y, g2x, g2y, rpx, rpy, gpx, gpy;
        ConvertRawPos(f.ax, f.ay, view, &r1x, &r1y, &g1x, &g1y);
        ConvertRawPos(f.bx, f.by, view, &r2x, &r2y, &g2x, &g2y);
        ConvertRawPos(pointX, pointY, view, &rpx, &rpy, &gpx, &gpy);
        std::string p(point), P(point);
        P[0] = static_cast<char>(toupper(P[0]));
        return EventMap()
            .Add("gesture", identity)
            .Add("touch1", f.deviceA)
            .Add("touch2", f.deviceB)
            .Add("posX1", r1x)
            .Add("posY1", r1y)
            .Add("rawposX1", f.ax)
            .Add("rawposY1", f.ay)
            .Add("guiposX1", g1x)
            .Add("guiposY1", g1y)
            .Add("posX2", r2x)
            .Add("posY2", r2y)
            .Add("rawposX2", f.bx)
            .Add("rawposY2", f.by)
            .Add("guiposX2", g2x)
            .Add("guiposY2", g2y)
            .Add((p + "X").c_str(), rpx)
            .Add((p + "Y").c_str(), rpy)
            .Add(("raw" + p + "X").c_str(), pointX)
            .Add(("raw" + p + "Y").c_str(), pointY)
            .Add(("gui" + p + "X").c_str(), gpx)
            .Add(("gui" + p + "Y").c_str(), gpy)
            .Add(relativeKey, relative)
            .Add(absoluteKey, absolute)
            .Handle();
    }
};

// Whether the newest record moved from the one before it (one record: not moved).
bool MovedLast(const CTouchAction* touch) {
    // Compares window positions, not inches. Each frame adds a record even for a resting finger,
    // so the newest two records tell whether it moved in this frame.
    if (touch == nullptr) return false;
    int32_t last = touch->LatestSlot();
    if (last < 0) return false;
    int32_t before = touch->Predecessor(last);
    if (before < 0) return false;
    return touch->history[last].rawX != touch->history[before].rawX ||
           touch->history[last].rawY != touch->history[before].rawY;
}

class CGesturePinch : public CTwoFingerGesture {
public:
    // In inches. The first is the base of the absolute scale, the second of the relative one.
    float startDistance = 0.0f, previousDistance = 0.0f;

    void Update(int64_t) override {
        Fingers f = Find();
        if (state == 0) {
            // The midpoint, the view and the targets are fixed here for the whole pinch; later
            // movement of the fingers does not change who receives the events.
            pointX = (f.ax + f.bx) / 2.0f;
            pointY = (f.ay + f.by) / 2.0f;
            auto mx = static_cast<int32_t>(pointX), my = static_cast<int32_t>(pointY);
            GetInstanceListWithEventType(kEventPinchIn, mx, my, targets, false);
            for (int32_t subtype : {kEventPinchOut, kEventPinchStart, kEventPinchEnd}) {
                GetInstanceListWithEventType(subtype, mx, my, targets, true);
            }
            // Set before the start event is queued, so the next update already has a distance to
            // compare with.
            startDistance = previousDistance = CalcDistInches(f.bx - f.ax, f.by - f.ay);
            view = ViewAt(pointX, pointY);
            Queue(kEventPinchStart, Map(f, "midpoint", 1, "relativescale", 1, "absolutescale"), targets);
            state = 1;
            return;
        }
        if (f.ended) {
            // The end event carries 1 for both scales; handlers that need the final size must keep
            // the last absolute scale they received.
            Queue(kEventPinchEnd, Map(f, "midpoint", 1, "relativescale", 1, "absolutescale"), targets);
            state = -1;
            return;
        }
        if (!MovedLast(f.a) && !MovedLast(f.b)) return;
        // If the fingers started 2 inches apart, were 2.5 apart at the last step and are now 3
        // apart, the relative scale is 1.2 and the absolute scale 1.5, which sends a pinch-out. A
        // relative scale of exactly 1 sends nothing.
        float d = CalcDistInches(f.bx - f.ax, f.by - f.ay);
        float absolute = startDistance > 0.0f ? d / startDistance : 1.0f;
        if (!(previousDistance > 0.0f)) return;
        float relative = d / previousDistance;
        previousDistance = d;
        if (relative < 1.0f) {
            Queue(kEventPinchIn, Map(f, "midpoint", relative, "relativescale", absolute, "absolutescale"),
                  targets);
        } else if (relative > 1.0f) {
            Queue(kEventPinchOut, Map(f, "midpoint", relative, "relativescale", absolute, "absolutescale"),
                  targets);
        }
    }
};

// The angle of the pair of latest inch positions.
bool LatestAngle(const CTouchAction* a, const CTouchAction* b, float* angle) {
    const TouchRecord* ra = a != nullptr ? a->Latest() : nullptr;
    const TouchRecord* rb = b != nullptr ? b->Latest() : nullptr;
    if (ra == nullptr || rb == nullptr) return false;
    return AngleOf(ra->x, ra->y, rb->x, rb->y, angle);
}

class CGestureRotate : public CTwoFingerGesture {
public:
    // Radians; they are turned into degrees only when written to an event map.
    float startAngle = 0.0f, previousAngle = 0.0f, accumulated = 0.0f;

    void Update(int64_t) override {
        Fingers f = Find();
        if (state == 0) {
            pointX = (f.ax + f.bx) / 2.0f;
            pointY = (f.ay + f.by) / 2.0f;
            auto px = static_cast<int32_t>(pointX), py = static_cast<int32_t>(pointY);
            GetInstanceListWithEventType(kEventRotating, px, py, targets, false);
            for (int32_t subtype : {kEventRotateStart, kEventRotateEnd}) {
                GetInstanceListWithEventType(subtype, px, py, targets, true);
            }
            float angle;
            if (LatestAngle(f.a, f.b, &angle)) startAngle = previousAngle = angle;
            view = ViewAt(pointX, pointY);
            Queue(kEventRotateStart, Map(f, "pivot", 0, "relativeangle", 0, "absoluteangle"), targets);
            state = 1;
            return;
        }
        if (f.ended) {
            Queue(kEventRotateEnd,
                  Map(f, "pivot", 0, "relativeangle", accumulated * kDegreesPerRadian, "absoluteangle"),
                  targets);
            state = -1;
            return;
        }
        float angle;
        if (!LatestAngle(f.a, f.b, &angle) || angle == previousAngle) return;
        // Adding up short steps instead of subtracting the start angle lets the absolute angle
        // pass a full turn: 300 degrees and then 100 more give 400, not 40.
        float delta = StepOf(previousAngle, angle);
        accumulated += delta;
        Queue(kEventRotating,
              Map(f, "pivot", delta * kDegreesPerRadian, "relativeangle", accumulated * kDegreesPerRadian,
                  "absoluteangle"),
              targets);
        previousAngle = angle;
    }
};

// Pairs of live fingers that no recogniser holds in the way that forbids a new one of `kind`.
template <typename Visit>
void ForEachFreePair(int32_t kind, Visit visit) {
    // While fingers 1 and 2 are in a pinch, a rotation on the same two is allowed, a second pinch
    // on them is not, and no two-finger gesture may take finger 1 or 2 with a third finger.
    auto& touches = G().touchActions;
    for (size_t i = 0; i < touches.size(); ++i) {
        for (size_t j = i + 1; j < touches.size(); ++j) {
            CTouchAction* a = touches[i].get();
            CTouchAction* b = touches[j].get();
            if (a->released || b->released) continue;
            bool skip = false;
            for (const auto& gesture : G().gestures) {
                // A finished recogniser no longer holds its fingers.
                if (gesture->state == -1) continue;
                bool usesA = gesture->IsUsingTouchUID(a->identity),
                     usesB = gesture->IsUsingTouchUID(b->identity);
                if ((gesture->kind == kind && usesA && usesB) ||
                    (gesture->NumUsedTouches() == 2 && usesA != usesB)) {
                    skip = true;
                    break;
                }
            }
            // The visitor may append a recogniser: the loop over gestures is over by now, and
            // pairs tested later see the new one.
            if (!skip) visit(a, b);
        }
    }
}

template <typename T>
void AddTwo(int32_t kind, const CTouchAction* a, const CTouchAction* b, int64_t now) {
    // The tests run at the end of the frame, so the first Update, which sends the start event,
    // comes in the next frame.
    auto gesture = std::make_unique<T>();
    gesture->identity = G().gestureID++;
    gesture->kind = kind;
    gesture->first = a->identity;
    gesture->second = b->identity;
    gesture->startTime = gesture->lastUpdateTime = now;
    G().gestures.push_back(std::move(gesture));
}

float Length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void CTouchAction::AddRecord(int64_t now, int32_t rawX, int32_t rawY) {
    // The history is a ring in which the write slot stays empty, so it holds at most kTouchHistory
    // - 1 records. With 4 slots, write 3 and oldest 0, the record goes into slot 3, write wraps to
    // 0, and oldest moves to 1, dropping the record in slot 0.
    int32_t slot = write;
    TouchRecord& record = history[slot];
    record.time = now;
    record.rawX = rawX;
    record.rawY = rawY;
    record.x = ConvertXDPI(static_cast<float>(rawX));
    record.y = ConvertYDPI(static_cast<float>(rawY));
    write = (write + 1) % kTouchHistory;
    if (write == oldest) oldest = (oldest + 1) % kTouchHistory;
    // The velocity stays 0 for a first record and for two records with the same time, which would
    // otherwise divide by zero.
    record.velocityX = record.velocityY = 0.0f;
    int32_t before = Predecessor(slot);
    if (before < 0) return;
    const TouchRecord& previous = history[before];
    double dt = static_cast<double>(now - previous.time) / kMicroseconds;
    if (dt == 0.0) return;
    record.velocityX = static_cast<float>((record.x - previous.x) / dt);
    record.velocityY = static_cast<float>((record.y - previous.y) / dt);
}

const TouchRecord* CTouchAction::Latest() const {
    int32_t slot = LatestSlot();
    return slot < 0 ? nullptr : &history[slot];
}

int32_t CTouchAction::Predecessor(int32_t slot) const {
    // The oldest record has nothing before it. For the others the index wraps: with 4 slots, slot
    // 0 is preceded by slot 3.
    if (slot == oldest) return -1;
    return (slot + kTouchHistory - 1) % kTouchHistory;
}

float ConvertXDPI(float x) {
    return x / Dpi(true);
}

float ConvertYDPI(float y) {
    return y / Dpi(false);
}

float CalcDistInches(float dx, float dy) {
    // Each axis has its own DPI, so the components are scaled before the length is taken.
    float x = dx / Dpi(true), y = dy / Dpi(false);
    return std::sqrt(x * x + y * y);
}

bool IsTouchDown(int32_t device, int32_t identity) {
    for (const auto& touch : G().touchActions) {
        // Identity -1 accepts any touch of the device. Unlike GetTouchAction, this ignores touches
        // already released but still in the list.
        if (touch->device == device && !touch->released && (identity == -1 || touch->identity == identity)) {
            return true;
        }
    }
    return false;
}

CTouchAction* GetTouchAction(int32_t device, int32_t identity) {
    for (const auto& touch : G().touchActions) {
        if (touch->device == device && (identity == -1 || touch->identity == identity)) return touch.get();
    }
    return nullptr;
}

CTouchAction* GetTouchActionFromUID(int32_t identity) {
    for (const auto& touch : G().touchActions) {
        if (touch->identity == identity) return touch.get();
    }
    return nullptr;
}

int32_t ConvertGestureEventToKFEvent(int32_t kind, bool global) {
    // A kind outside 0 to 12 has no event and gives -1, whether local or global.
    if (kind < 0 || kind >= kLocalSubtypes) return -1;
    return global ? kind + kGlobalGestureOffset : kind;
}

void GetInstanceListWithEventType(int32_t subtype, int32_t rawX, int32_t rawY, std::vector<int32_t>& list,
                                  bool append) {
    if (!append) list.clear();
    // Duplicates are looked for only among the entries present before this call: {5, 7} extended
    // with 7 and 9 becomes {5, 7, 9}. This lets callers join several subtypes in one list without
    // sending an instance the same event twice.
    size_t earlier = list.size();
    float roomX, roomY, guiX, guiY;
    ConvertRawPos(static_cast<float>(rawX), static_cast<float>(rawY), -1, &roomX, &roomY, &guiX, &guiY);
    // Instances created after this mark are left out.
    int64_t mark = CInstance::TakeCreateMark();
    if (subtype < 0 || subtype >= kEventSubtypeSlots) return;
    for (int32_t i = 0; i < g_ObjectLists.obj_numb_event[kGestureEventType][subtype]; ++i) {
        CObjectKF* object = Object_Data(obj_has_event[kGestureEventType][subtype].objects[i]);
        if (object == nullptr) continue;
        for (SInstanceListNode* node = object->m_Instances.m_pFirst; node != nullptr; node = node->m_pNext) {
            CInstance* instance = node->m_pObj;
            if (instance == nullptr || !instance->IsLive() || instance->CreatedAfter(mark)) continue;
            // The hit test is made in room coordinates, through the view under the point.
            if (!instance->Collision_Point(roomX, roomY, true)) continue;
            if (append && std::find(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(earlier),
                                    instance->i_id) != list.begin() + static_cast<std::ptrdiff_t>(earlier)) {
                continue;
            }
            list.push_back(instance->i_id);
        }
    }
}

void UpdateTouchActions(int64_t now) {
    auto& touches = G().touchActions;
    // Collects touches that were already released before this call. One released in the loop below
    // stays for the rest of the frame, so pinches and rotations can see the release and send their
    // end events.
    std::vector<CTouchAction*> removed;
    for (const auto& touch : touches) {
        if (touch->released) {
            removed.push_back(touch.get());
        } else if (FingerDown(touch->device)) {
            touch->AddRecord(now, RawX(touch->device), RawY(touch->device));
        } else {
            touch->released = true;
            touch->releaseTime = now;
        }
    }
    touches.erase(std::remove_if(touches.begin(), touches.end(),
                                 [&](const auto& touch) {
                                     return std::find(removed.begin(), removed.end(), touch.get()) !=
                                            removed.end();
                                 }),
                  touches.end());
    // Runs after the erase, so a finger that comes down again on the same device gets a new touch
    // with a new identity instead of continuing the old one.
    for (int32_t device = 0; device < kMouseDevices; ++device) {
        if (!FingerDown(device) || GetTouchAction(device, -1) != nullptr) continue;
        auto touch = std::make_unique<CTouchAction>();
        touch->device = device;
        touch->identity = G().touchUID++;
        touch->AddRecord(now, RawX(device), RawY(device));
        // Kept apart from the ring, which forgets old records; the pinch test measures the whole
        // movement since the touch began.
        touch->start = *touch->Latest();
        touches.push_back(std::move(touch));
    }
}

void UpdateGestures(int64_t now) {
    auto& gestures = G().gestures;
    // Recognisers appended meanwhile are updated too: the loop goes by index.
    for (size_t i = 0; i < gestures.size(); ++i) {
        // Update may append to the vector and move its storage, so the element is indexed again on
        // the next line. The recogniser itself lives on the heap and stays in place.
        gestures[i]->Update(now);
        gestures[i]->lastUpdateTime = now;
    }
}

void ProcessGestureEvents() {
    // Handlers see the current event's map through this field; it is -1 again once the event has
    // been handed out.
    int32_t& eventData = g_RunningEvent.eventData;
    // Events queued while these run wait for the next phase.
    size_t count = G().events.size();
    for (size_t e = 0; e < count; ++e) {
        // A copy, because a handler that causes another event to be queued could move the vector's
        // storage.
        CGestureEvent event = G().events[e];
        int64_t mark = CInstance::TakeCreateMark();
        eventData = event.map;
        for (int32_t id : event.targets) {
            // Targets are ids collected earlier, and a handler may have destroyed the instance
            // since, so each is looked up and tested again.
            CInstance* instance = CInstance::Find(id);
            if (instance == nullptr || !instance->IsLive() || instance->CreatedAfter(mark)) continue;
            if (instance->m_pObject == nullptr ||
                !instance->m_pObject->HasEventRecursive(kGestureEventType, event.kind)) {
                continue;
            }
            Perform_Event(instance, instance, kGestureEventType, event.kind);
        }
        int32_t global = event.kind + kGlobalGestureOffset;
        // Global handlers run after the local targets and without a position test: each live
        // instance of a subscribed object gets the event.
        for (int32_t i = 0; i < g_ObjectLists.obj_numb_event[kGestureEventType][global]; ++i) {
            CObjectKF* object = Object_Data(obj_has_event[kGestureEventType][global].objects[i]);
            if (object == nullptr) continue;
            for (SInstanceListNode* node = object->m_Instances.m_pFirst; node != nullptr;) {
                // Read before the event runs, since the handler may take the instance out of this
                // list.
                SInstanceListNode* next = node->m_pNext;
                CInstance* instance = node->m_pObj;
                if (instance != nullptr && instance->IsLive() && !instance->CreatedAfter(mark)) {
                    Perform_Event(instance, instance, kGestureEventType, global);
                }
                node = next;
            }
        }
        eventData = -1;
    }
}

void AddSingleFingerGestures(int64_t now) {
    for (int32_t device = 0; device < kMouseDevices; ++device) {
        if (!FingerDown(device)) continue;
        bool used = false;
        // Two-finger recognisers count as well, so a finger in a pinch is not given a one-finger
        // recogniser.
        for (const auto& gesture : G().gestures) used = used || gesture->IsUsingTouch(device);
        if (used) continue;
        AddSingle(kGestureUnknown, device, RawX(device), RawY(device), RawX(device), RawY(device), now);
    }
}

void TestForNewPinches(int64_t now) {
    constexpr float kRadiansPerDegree = kPi / 180.0f;
    // The angle limits become cosines, so directions can be compared by dot products of unit
    // vectors: a smaller angle to the line between the fingers gives a larger product.
    float cT = std::cos(g_GestureSettings.pinchAngleTowards * kRadiansPerDegree);
    float cA = std::cos(g_GestureSettings.pinchAngleAway * kRadiansPerDegree);
    float cV = std::cos(g_GestureSettings.pinchVelocityAngleAway * kRadiansPerDegree);
    float D = g_GestureSettings.pinchDistance;
    ForEachFreePair(kGesturePinch, [&](CTouchAction* a, CTouchAction* b) {
        const TouchRecord* la = a->Latest();
        const TouchRecord* lb = b->Latest();
        float mAx = la != nullptr ? la->x - a->start.x : 0.0f,
              mAy = la != nullptr ? la->y - a->start.y : 0.0f;
        float mBx = lb != nullptr ? lb->x - b->start.x : 0.0f,
              mBy = lb != nullptr ? lb->y - b->start.y : 0.0f;
        float lengthA = Length(mAx, mAy), lengthB = Length(mBx, mBy);
        // At least one finger must have moved further than pinchDistance, in inches, since its
        // touch began.
        if (!(lengthA > D || lengthB > D)) return;
        float sx = 0.0f, sy = 0.0f;
        if (la != nullptr && lb != nullptr) {
            float dx = lb->x - la->x, dy = lb->y - la->y, d = Length(dx, dy);
            if (d > 0.0f) {
                sx = dx / d;
                sy = dy / d;
            }
        }
        float uAx = lengthA > 0.0f ? mAx / lengthA : 0.0f, uAy = lengthA > 0.0f ? mAy / lengthA : 0.0f;
        float uBx = lengthB > 0.0f ? mBx / lengthB : 0.0f, uBy = lengthB > 0.0f ? mBy / lengthB : 0.0f;
        // s is the unit vector from a to b. tA and tB are both positive when the finger moves
        // towards the other one and negative when it moves away; tB is negated because b's way to
        // a runs against s.
        float tB = -(uBx * sx + uBy * sy);
        float tA = uAx * sx + uAy * sy;
        bool start = false;
        if (lengthA < kStill || lengthB < kStill) {
            // With one finger resting, the moving one decides. With a towards limit of 45 degrees
            // (cosine 0.707), a movement 30 degrees off the line gives 0.866 and starts a pinch.
            float t = lengthB < kStill ? tA : tB;
            start = t > cT || t < -cA;
        } else if (uAx * uBx + uAy * uBy < -cV) {
            start = tB > cT || tB < -cA || tA > cT || tA < -cA;
        }
        if (start) AddTwo<CGesturePinch>(kGesturePinch, a, b, now);
    });
}

void TestForNewRotates(int64_t now) {
    constexpr float kRadiansPerDegree = kPi / 180.0f;
    // The fingers' turning is judged over the last rotateTime microseconds, up to now.
    int64_t cutOff = now - g_GestureSettings.rotateTime;
    float trigger = g_GestureSettings.rotateAngle * kRadiansPerDegree;
    ForEachFreePair(kGestureRotate, [&](CTouchAction* a, CTouchAction* b) {
        if (a->Empty() || b->Empty()) return;
        // The walk goes backwards from the newest records, so the sum has the opposite sign of the
        // real turn: angles of 0.1, 0.3 and 0.5 over time give steps of -0.2 and -0.2. Only its
        // size is used.
        int32_t sa = a->LatestSlot(), sb = b->LatestSlot();
        float total = 0.0f, previous = 0.0f;
        bool havePrevious = false;
        for (;;) {
            const TouchRecord& ra = a->history[sa];
            const TouchRecord& rb = b->history[sb];
            if (ra.time < cutOff && rb.time < cutOff) break;
            float angle;
            if (AngleOf(ra.x, ra.y, rb.x, rb.y, &angle)) {
                if (havePrevious) {
                    float next = total + StepOf(previous, angle);
                    // Stops when the running sum changes sign: a sum of 0.1 followed by a step of
                    // -0.3 would become -0.2.
                    if (total * next < 0.0f) break;
                    total = next;
                }
                previous = angle;
                havePrevious = true;
            }
            // The finger with the newer record steps back, or both when the times are equal, which
            // keeps the two histories aligned in time. If either has no earlier record, the walk
            // ends with both slots still valid.
            bool moveA = ra.time >= rb.time, moveB = rb.time >= ra.time;
            int32_t pa = moveA ? a->Predecessor(sa) : sa, pb = moveB ? b->Predecessor(sb) : sb;
            if (pa < 0 || pb < 0) break;
            sa = pa;
            sb = pb;
        }
        // The walk must have reached back to the cut-off; a touch too young, or a walk stopped
        // early, does not start a rotation however large the angle.
        int64_t reached = std::min(a->history[sa].time, b->history[sb].time);
        if (reached <= cutOff && std::fabs(total) > trigger)
            AddTwo<CGestureRotate>(kGestureRotate, a, b, now);
    });
}

bool UsesGestures() {
    GestureState& g = G();
    // A negative count means not counted yet. The result is cached, so objects that gain gesture
    // events later are noticed only once the count has been made negative again.
    if (g.countUsesGestures < 0) {
        int32_t count = 0;
        for (int32_t subtype = 0; subtype < kLocalSubtypes; ++subtype) {
            count += g_ObjectLists.obj_numb_event[kGestureEventType][subtype];
            count += g_ObjectLists.obj_numb_event[kGestureEventType][subtype + kGlobalGestureOffset];
        }
        g.countUsesGestures = count;
    }
    return g.countUsesGestures > 0;
}

namespace {
void DeleteEvents() {
    // Held for the whole loop, so the data structures stay locked while the maps are destroyed.
    DS_AutoMutex lock;
    for (const CGestureEvent& event : G().events) {
        if (event.map >= 0) DestroyDsMap(event.map);
    }
    G().events.clear();
}
}  // namespace

void HandleGestures() {
    if (!g_RunnerState.newRuntime || !UsesGestures()) return;
    // The maps of the last frame live until here, so a handle kept by a handler beyond the next
    // call no longer refers to its map.
    DeleteEvents();
    int64_t now = Timing_Time();
    // Must come before UpdateGestures, because pinches and rotations read this frame's records and
    // releases from the touch histories.
    UpdateTouchActions(now);
    UpdateGestures(now);
    ProcessGestureEvents();
    auto& gestures = G().gestures;
    // Erased only after all updates, since removing one earlier would shift the indices
    // UpdateGestures runs on, and before the searches below, so that freed fingers can be taken up
    // again in this frame.
    gestures.erase(std::remove_if(gestures.begin(), gestures.end(),
                                  [](const auto& gesture) { return gesture->state == -1; }),
                   gestures.end());
    AddSingleFingerGestures(now);
    TestForNewPinches(now);
    TestForNewRotates(now);
}

void CleanGestures() {
    // Drops running gestures without sending their end events.
    G().gestures.clear();
    DeleteEvents();
}

void ResetGestures() {
    // The maps must be destroyed first: replacing the state forgets their handles. The replacement
    // also resets the identity counters and the cached count of UsesGestures.
    CleanGestures();
    G() = GestureState{};
}
