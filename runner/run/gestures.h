// Touch gestures: every input device counts as one finger while its left button is held. Each held
// finger is tracked as a touch action with its last 63 positions (in window pixels and in inches
// of the display) and velocities; recognisers turn them into Gesture events (event type 13):
//
//   0 tap, 1 double tap, 2 drag start, 3 dragging, 4 drag end, 5 flick       (one finger)
//   6 pinch start, 7 pinch in, 8 pinch out, 9 pinch end                       (two fingers)
//   10 rotate start, 11 rotating, 12 rotate end
//
// A local event (subtype 0 to 12) goes to the instances under the gesture whose objects have it;
// the global one (subtype + 64) to every instance of the objects that have it. While an event
// runs, event_data holds the index of a map describing the gesture.
//
// Once per step, at the start of the mouse phase and only for games of the newer runtime whose
// objects have any Gesture event, HandleGestures updates the touch actions and the recognisers,
// delivers the events they queued and starts new recognisers. Room positions go through the
// recogniser's view (the view under the finger until it has one), GUI positions through the GUI
// view's matrix.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

constexpr int32_t kGestureEventType = 13;
constexpr int32_t kGlobalGestureOffset = 64;
constexpr int32_t kTouchHistory = 64;

enum GestureKind : int32_t {
    kGestureUnknown = 0,
    kGestureTap = 1,
    kGestureDoubleTap = 2,
    kGestureDrag = 3,
    kGesturePinch = 4,
    kGestureRotate = 5,
};

enum GestureEventKind : int32_t {
    kEventTap = 0,
    kEventDoubleTap = 1,
    kEventDragStart = 2,
    kEventDragging = 3,
    kEventDragEnd = 4,
    kEventFlick = 5,
    kEventPinchStart = 6,
    kEventPinchIn = 7,
    kEventPinchOut = 8,
    kEventPinchEnd = 9,
    kEventRotateStart = 10,
    kEventRotating = 11,
    kEventRotateEnd = 12,
};

struct TouchRecord {
    int64_t time = 0;                          // microseconds
    int32_t rawX = 0, rawY = 0;                // window pixels
    float x = 0.0f, y = 0.0f;                  // inches
    float velocityX = 0.0f, velocityY = 0.0f;  // inches per second
};

class CTouchAction {
public:
    int32_t device = -1;
    int32_t identity = 0;
    TouchRecord start;
    TouchRecord history[kTouchHistory];
    int32_t write = 0;   // slot of the next record
    int32_t oldest = 0;  // slot of the oldest record; empty when equal to write
    bool released = false;
    int64_t releaseTime = -1;

    void AddRecord(int64_t now, int32_t rawX, int32_t rawY);
    bool Empty() const { return write == oldest; }
    int32_t Count() const { return (write - oldest + kTouchHistory) % kTouchHistory; }
    // The newest record, or null.
    const TouchRecord* Latest() const;
    // The slot before `slot`, or -1 when that lies outside the ring.
    int32_t Predecessor(int32_t slot) const;
    int32_t LatestSlot() const { return Empty() ? -1 : (write + kTouchHistory - 1) % kTouchHistory; }
};

class CGesture {
public:
    virtual ~CGesture() = default;
    virtual void Update(int64_t now) = 0;
    virtual bool IsUsingTouch(int32_t device) const = 0;
    virtual bool IsUsingTouchUID(int32_t identity) const = 0;
    virtual int32_t NumUsedTouches() const = 0;

    int32_t identity = 0;
    int32_t kind = kGestureUnknown;
    std::vector<int32_t> targets;  // instance identities
    int32_t state = 0;             // -1: finished
    int64_t startTime = 0;
    int64_t lastUpdateTime = 0;
};

// A queued Gesture event: its local subtype, its map and the targets when it was queued.
struct CGestureEvent {
    int32_t kind = 0;
    int32_t map = -1;
    std::vector<int32_t> targets;
};

struct GestureState {
    std::vector<std::unique_ptr<CTouchAction>> touchActions;  // g_TouchActions
    std::vector<std::unique_ptr<CGesture>> gestures;          // g_Gestures
    std::vector<CGestureEvent> events;                        // g_Gesture_Events
    int32_t touchUID = 0;                                     // g_TouchUID
    int32_t gestureID = 0;                                    // g_GestureID
    int32_t countUsesGestures = -1;                           // g_countUsesGestures
};
extern GestureState g_GestureState;

// The per-step phase (see the top of this file); does nothing unless the runtime and the objects
// call for it.
void HandleGestures();
// The phase's steps, for tests and the driver.
void UpdateTouchActions(int64_t now);
void UpdateGestures(int64_t now);
void ProcessGestureEvents();
void AddSingleFingerGestures(int64_t now);
void TestForNewPinches(int64_t now);
void TestForNewRotates(int64_t now);
// Whether any object has a Gesture event; counted once, on the first call.
bool UsesGestures();
// Deletes every recogniser and queued event (the runner quits).
void CleanGestures();
// Forgets everything, the touch actions and counters too (tests).
void ResetGestures();

bool IsTouchDown(int32_t device, int32_t identity);
CTouchAction* GetTouchAction(int32_t device, int32_t identity);
CTouchAction* GetTouchActionFromUID(int32_t identity);
// Pixels to inches by the display's dots per inch (72 when the display reports none).
float ConvertXDPI(float x);
float ConvertYDPI(float y);
float CalcDistInches(float dx, float dy);
// The targets of a subtype at a window point: the instances under it whose objects have the
// event, created before the call; `append` keeps the list and skips instances already in it.
void GetInstanceListWithEventType(int32_t subtype, int32_t rawX, int32_t rawY, std::vector<int32_t>& list,
                                  bool append);
// -1 for a kind outside 0 to 12.
int32_t ConvertGestureEventToKFEvent(int32_t kind, bool global);
