// Time sources: script-visible timers in a tree. Each counts microseconds or frames, calls a
// script function or method (with an optional argument array) when its period has elapsed, and
// repeats a given number of times or forever. Three built-in roots drive the tree: the global
// source (real time), the game source (game time, which can be paused as a whole) and the hidden
// parent of delayed calls. The main loop feeds real time to the roots on every iteration
// (TimeSources_AddRealTime) and the frame step ticks and checks the whole tree once per frame
// (HandleTimeSources).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runner/core/object_base.h"
#include "runner/core/zv_rvalue.h"

class CConfigurableTimeSource;
class RefDynamicArrayOfRValue;

enum eTimeSource : int32_t {
    eTimeSource_StatelessBuiltIn = 0,
    eTimeSource_StatefulBuiltIn = 1,
    eTimeSource_Configurable = 2,
    eTimeSource_SelfDestructing = 3,
};

enum eTimeSourceState : int32_t {
    eTimeSourceState_Initialised = 0,
    eTimeSourceState_Active = 1,
    eTimeSourceState_Paused = 2,
    eTimeSourceState_Stopped = 3,
};

enum eTimeSourceUnits : int32_t {
    eTimeSourceUnits_Seconds = 0,
    eTimeSourceUnits_Frames = 1,
};

// Validated and stored; it does not change how a source expires.
enum eTimeSourceExpiryType : int32_t {
    eTimeSourceExpiryType_Nearest = 0,
    eTimeSourceExpiryType_Fresh = 1,
};

// Ids of the built-in roots; all later ids come from a counter starting after them.
enum : int32_t { kGlobalTimeSourceId = 0, kGameTimeSourceId = 1, kDelayedCallTimeSourceId = 2 };

// What a configure takes: the period in its unit, the units, the callback (a method or a
// script function), the argument array (null for none), the repetitions (-1 forever) and the
// expiry type.
struct TimeSourceConfig {
    double period = 0;
    int32_t units = eTimeSourceUnits_Seconds;
    const RValue* callback = nullptr;
    const RValue* args = nullptr;
    int64_t reps = 1;
    int32_t expiry = eTimeSourceExpiryType_Fresh;
};

// A node of the tree: a root of the stateless kind, and the base of the others.
class CTimeSource {
public:
    // A root with a fixed id (below the counter it is a programming error); the counter moves
    // past it.
    CTimeSource(int32_t id, eTimeSource type);
    virtual ~CTimeSource();
    CTimeSource(const CTimeSource&) = delete;
    CTimeSource& operator=(const CTimeSource&) = delete;

    // Adds the ticks to the pending ticks.
    virtual void Tick(int64_t ticks);
    // The first locked source of the subtree (the node itself first), or null.
    virtual CConfigurableTimeSource* FindLockedSource();
    // On a root: marks the children (and, when recursive, their descendants).
    virtual void MarkForDestruction(bool recursive);

    // A configurable child (validated and configured as by Reconfigure, initialised, to be
    // started); null when the configuration is refused.
    CConfigurableTimeSource* AddChild(const TimeSourceConfig& config);
    // A self-destructing child with no arguments, repeating forever when loop is set and once
    // otherwise, active at once; null when the configuration is refused.
    CConfigurableTimeSource* AddChild(double period, int32_t units, const RValue& callback, bool loop);
    // Depth first: the node itself, then its children in order.
    CTimeSource* FindSourceWithId(int32_t id);
    // Deletes the child (with its subtree) and closes the gap; false when it is not a child.
    bool RemoveChild(CConfigurableTimeSource* child);
    // Deletes every child.
    void RemoveAllChildren();
    // Passes the pending ticks to each child, then clears them.
    void TickChildren();
    // The expiry pass over the children and their subtrees.
    void CheckChildren();
    // The node and its descendants.
    int32_t Count() const;

    int32_t GetId() const { return m_id; }
    eTimeSource GetType() const { return m_type; }
    bool IsBuiltIn() const {
        return m_type == eTimeSource_StatelessBuiltIn || m_type == eTimeSource_StatefulBuiltIn;
    }
    const std::vector<std::unique_ptr<CConfigurableTimeSource>>& GetChildren() const { return m_children; }

protected:
    // A source with the next id from the counter.
    explicit CTimeSource(eTimeSource type);

    int64_t m_pendingTicks = 0;
    std::vector<std::unique_ptr<CConfigurableTimeSource>> m_children;  // in creation order
    eTimeSource m_type;
    int32_t m_id;
};

// A root with a state: the game source.
class CStatefulTimeSource : public CTimeSource {
public:
    CStatefulTimeSource(int32_t id, eTimeSource type);

    // Sets the node and every descendant active (a finished configurable source restarts).
    virtual void Start();
    // Active becomes paused, for the node and its descendants.
    void Pause();
    // Paused becomes active, for the node and its descendants.
    void Resume();
    // Sets the state of the node and every descendant.
    void PropagateState(eTimeSourceState state);
    eTimeSourceState GetState() const { return m_state; }

protected:
    explicit CStatefulTimeSource(eTimeSource type);

    eTimeSourceState m_state = eTimeSourceState_Active;
};

// Keeps a time source's method value alive while the source holds it: a root of the collector
// whose marking marks the method.
class TSCallback_GCProxy : public ZVObjectBase {
public:
    explicit TSCallback_GCProxy(const RValue& method);
    ~TSCallback_GCProxy() override;

    bool Mark4GC(uint32_t* bitmap, int32_t slotCount) override;
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCContext* context) override;

    RValue m_method;
};

// A source scripts make: period, units, callback, arguments, repetitions.
class CConfigurableTimeSource : public CStatefulTimeSource {
public:
    explicit CConfigurableTimeSource(CTimeSource* parent, eTimeSource type = eTimeSource_Configurable);
    ~CConfigurableTimeSource() override;

    void Tick(int64_t ticks) override;
    CConfigurableTimeSource* FindLockedSource() override;
    void MarkForDestruction(bool recursive) override;
    void Start() override;
    // Called when an active source's elapsed time reaches its period.
    virtual void HandleExpiry();

    // Validates and stores the configuration; the source and its descendants become
    // initialised. False (nothing changed) when validation refuses it.
    bool Reconfigure(const TimeSourceConfig& config);
    // A source that has started and has repetitions left stops (elapsed 0), its children too.
    void Stop();
    // Initialised again: elapsed 0, repetitions as asked for.
    void Reset();

    // Period and time remaining in the source's unit (seconds or frames).
    double GetPeriod() const;
    double GetTimeRemaining() const;
    int32_t GetUnits() const { return m_units; }
    int64_t GetRepsCompleted() const { return m_repsCompleted; }
    int64_t GetRepsRemaining() const { return m_repsRemaining; }
    int64_t GetElapsed() const { return m_elapsed; }
    // Active with its period elapsed.
    bool IsDue() const { return m_state == eTimeSourceState_Active && m_elapsed >= m_period; }
    CTimeSource* GetParent() const { return m_parent; }
    bool IsLocked() const { return m_locked; }
    bool IsMarkedForDestruction() const { return m_markedForDestruction; }

protected:
    // What expiry does when no repetitions remain: the source stops.
    virtual void Finish();
    void ReleaseCallback();
    void ReleaseArguments();
    void CallCallback();

    int64_t m_elapsed = 0;  // microseconds or frames
    int64_t m_period = 1;
    bool m_markedForDestruction = false;
    CTimeSource* m_parent;
    TSCallback_GCProxy* m_pCallbackProxy = nullptr;
    ZVRValue m_callback;
    RefDynamicArrayOfRValue* m_pArgs = nullptr;  // a private copy, kept alive as a root
    std::vector<ZVRValue*> m_argPointers;
    int32_t m_argCount = 0;
    int32_t m_units = eTimeSourceUnits_Seconds;
    int64_t m_repsAskedFor = 1;
    int64_t m_repsRemaining = 1;
    int64_t m_repsCompleted = 0;
    int32_t m_expiryType = eTimeSourceExpiryType_Fresh;
    bool m_locked = false;  // while its callback runs
};

// The sources of delayed calls: removed once no repetitions remain.
class CSelfDestructingTimeSource : public CConfigurableTimeSource {
public:
    explicit CSelfDestructingTimeSource(CTimeSource* parent);

protected:
    // Marked for destruction: the expiry pass removes it right after the call.
    void Finish() override;
};

struct TimeSourceState {
    // The three roots, made before the game starts.
    CTimeSource* globalTimeSource = nullptr;
    CStatefulTimeSource* gameTimeSource = nullptr;
    CTimeSource* SDTimeSourceParent = nullptr;
};
extern TimeSourceState g_TimeSource;

// Makes the three roots (once; later calls change nothing).
void TimeSources_Init();
// Deletes the roots with every source under them and starts the id counter again.
void TimeSources_Free();
// The main loop's share, on every iteration: the real time since the previous iteration goes to
// the global root and the delayed-call parent.
void TimeSources_AddRealTime(int64_t microseconds);
// The frame phase: the global root and the delayed-call parent pass on their pending ticks, the
// game root the frame's game time (microseconds); then the expiry pass runs on the global root,
// the delayed-call parent and the game root, in that order.
void HandleTimeSources(int64_t gameDeltaMicroseconds);
// The nodes of the three trees, the roots not counted.
int32_t CountTimeSources();

// Message texts.
constexpr const char kTimeSourceUnitsError[] = "Illegal time source unit type: %d";
constexpr const char kTimeSourceFramePeriodLowWarning[] =
    "Warning: Frame-based time source period was too low and will be clipped (min: 1).\n";
constexpr const char kTimeSourceFramePeriodFractionWarning[] =
    "Warning: Non-integral period for a frame-based time source will be converted to an integer.\n";
constexpr const char kTimeSourceSecondPeriodLowWarning[] =
    "Warning: Second-based time source period was too low and will be clipped (min: 1e-6).\n";
constexpr const char kTimeSourceCallbackError[] = "Time source callback must be a method or function";
constexpr const char kTimeSourceArgsError[] = "Time source callback arguments must be an array";
constexpr const char kTimeSourceRepsError[] = "Illegal time source repetition value: %d";
constexpr const char kTimeSourceExpiryError[] = "Illegal time source expiry type: %d";
