/*
 * Runs a tree of timers: ticks add time to the sources, and a separate check pass calls the
 * callbacks of those whose period has elapsed. The two are kept apart because real time may arrive
 * several times per frame; the roots collect it as pending ticks, which HandleTimeSources hands
 * down once before it checks all three trees. Reconfigure fills a source and leaves it
 * initialised, so it counts nothing until started. Each parent owns its children, and the callback
 * proxy and argument copy are registered as global objects while a source holds them.
 * TimeSources_Init must run first; until then the frame functions do nothing.
 */
#include "runner/core/time_source.h"

#include <algorithm>
#include <cmath>

#include "runner/core/array_access.h"
#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/gc_generations.h"
#include "runner/core/global_objects.h"
#include "runner/core/script_array.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"

namespace {

// The roots and the id counter, owned here.
struct TimeSourceRoots {
    CTimeSource* global = nullptr;
    CStatefulTimeSource* game = nullptr;
    CTimeSource* delayedCalls = nullptr;
    int32_t nextId = 0;  // ids are never reused
};
TimeSourceRoots g_TimeSourceRoots;

constexpr double kMicrosecondsPerSecond = 1000000.0;
constexpr double kMinimumSeconds = 0.000001;
constexpr double kMinimumFrames = 1.0;
// Just under 2^63, so the cast of a clamped period to int64_t cannot overflow; infinity ends up
// here too.
constexpr double kLargestPeriod = 9.223372036854775e18;

// The stored period: microseconds for seconds, whole frames for frames.
int64_t StoredPeriod(double period, int32_t units) {
    // The floor guarantees a stored period of at least 1, which HandleExpiry needs for its modulo.
    // 0.5 seconds is stored as 500000, 2.7 frames as 2 and 0 frames as 1.
    double minimum = units == eTimeSourceUnits_Frames ? kMinimumFrames : kMinimumSeconds;
    if (!(period >= minimum)) period = minimum;  // NaN too
    double value = units == eTimeSourceUnits_Frames ? period : period * kMicrosecondsPerSecond;
    if (value > kLargestPeriod) value = kLargestPeriod;
    return static_cast<int64_t>(value);
}

bool IsWellFormedArray(const RValue* value) {
    return value->Kind() == VALUE_ARRAY && value->pRefArray != nullptr;
}

// Script errors of the configuration, in the order they are checked; the warnings go to the debug
// console. False when the configuration is refused.
bool ValidateInputs(const TimeSourceConfig& config) {
    if (config.units != eTimeSourceUnits_Seconds && config.units != eTimeSourceUnits_Frames) {
        ZVError(kTimeSourceUnitsError, config.units);
        return false;
    }
    if (config.units == eTimeSourceUnits_Frames) {
        if (config.period < kMinimumFrames) {
            dbg_csol->Output(kTimeSourceFramePeriodLowWarning);
        } else if (config.period != std::floor(config.period)) {
            dbg_csol->Output(kTimeSourceFramePeriodFractionWarning);
        }
    } else if (config.period < kMinimumSeconds) {
        dbg_csol->Output(kTimeSourceSecondPeriodLowWarning);
    }
    if (config.callback == nullptr || !RValue_IsCallable(config.callback)) {
        ZVErrorC(kTimeSourceCallbackError);
        return false;
    }
    if (config.args != nullptr && !IsWellFormedArray(config.args)) {
        ZVErrorC(kTimeSourceArgsError);
        return false;
    }
    // 0 and values below -1 are refused; -1 stays as the mark for endless repetition, which
    // HandleExpiry never counts down.
    if (config.reps == 0 || config.reps < -1) {
        ZVError(kTimeSourceRepsError, static_cast<int>(config.reps));
        return false;
    }
    if (config.expiry != eTimeSourceExpiryType_Nearest && config.expiry != eTimeSourceExpiryType_Fresh) {
        ZVError(kTimeSourceExpiryError, config.expiry);
        return false;
    }
    return true;
}

// Keeps a source locked while its callback runs, also when a script exception passes.
class LockScope {
public:
    explicit LockScope(bool& locked) : m_locked(locked) { m_locked = true; }
    ~LockScope() { m_locked = false; }
    LockScope(const LockScope&) = delete;
    LockScope& operator=(const LockScope&) = delete;

private:
    bool& m_locked;
};

}  // namespace

// Borrowed copies of the root pointers; g_TimeSourceRoots owns the roots, so TimeSources_Init and
// TimeSources_Free must change both structs together.
TimeSourceState g_TimeSource;

// CTimeSource

CTimeSource::CTimeSource(int32_t id, eTimeSource type) : m_type(type), m_id(id) {
    // Going below the counter could repeat an id already handed out, and the lookups by id rely on
    // ids being unique.
    if (id < g_TimeSourceRoots.nextId) AssertFailed("_id >= idCtr", __FILE__, __LINE__);
    g_TimeSourceRoots.nextId = id + 1;
}

CTimeSource::CTimeSource(eTimeSource type) : m_type(type), m_id(g_TimeSourceRoots.nextId++) {}

CTimeSource::~CTimeSource() = default;

void CTimeSource::Tick(int64_t ticks) {
    m_pendingTicks += ticks;
}

CConfigurableTimeSource* CTimeSource::FindLockedSource() {
    for (const auto& child : m_children) {
        if (CConfigurableTimeSource* locked = child->FindLockedSource()) return locked;
    }
    return nullptr;
}

void CTimeSource::MarkForDestruction(bool recursive) {
    for (const auto& child : m_children) child->MarkForDestruction(recursive);
}

CConfigurableTimeSource* CTimeSource::AddChild(const TimeSourceConfig& config) {
    auto child = std::make_unique<CConfigurableTimeSource>(this);
    // A refused child is deleted by its unique_ptr before it joins the tree, though the id it took
    // stays used.
    if (!child->Reconfigure(config)) return nullptr;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

CConfigurableTimeSource* CTimeSource::AddChild(double period, int32_t units, const RValue& callback,
                                               bool loop) {
    auto child = std::make_unique<CSelfDestructingTimeSource>(this);
    TimeSourceConfig config;
    config.period = period;
    config.units = units;
    config.callback = &callback;
    config.reps = loop ? -1 : 1;
    config.expiry = eTimeSourceExpiryType_Fresh;
    if (!child->Reconfigure(config)) return nullptr;
    child->PropagateState(eTimeSourceState_Active);
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

CTimeSource* CTimeSource::FindSourceWithId(int32_t id) {
    if (m_id == id) return this;
    for (const auto& child : m_children) {
        if (CTimeSource* found = child->FindSourceWithId(id)) return found;
    }
    return nullptr;
}

bool CTimeSource::RemoveChild(CConfigurableTimeSource* child) {
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const auto& entry) { return entry.get() == child; });
    if (it == m_children.end()) return false;
    // Taken out of the list before it is deleted: its destructor may run script-visible code
    // paths that look at the tree.
    std::unique_ptr<CConfigurableTimeSource> removed = std::move(*it);
    m_children.erase(it);
    return true;
}

void CTimeSource::RemoveAllChildren() {
    // The list is already empty while the destructors run at the end of the scope, so code they
    // reach finds no half-deleted children.
    std::vector<std::unique_ptr<CConfigurableTimeSource>> removed;
    removed.swap(m_children);
}

void CTimeSource::TickChildren() {
    for (const auto& child : m_children) child->Tick(m_pendingTicks);
    m_pendingTicks = 0;
}

void CTimeSource::CheckChildren() {
    // Callbacks may add and remove children: the pass walks a copy, by id, and skips entries
    // that are gone.
    std::vector<int32_t> ids;
    // Only children present now are visited, so one that a callback adds to this node waits for
    // the next pass.
    ids.reserve(m_children.size());
    for (const auto& child : m_children) ids.push_back(child->GetId());
    // Looks the child up again after each step that can run script code, since a pointer taken
    // before it may dangle; ids are not reused, so a stale one matches nothing.
    auto present = [this](int32_t id) -> CConfigurableTimeSource* {
        for (const auto& child : m_children) {
            if (child->GetId() == id) return child.get();
        }
        return nullptr;
    };
    for (int32_t id : ids) {
        CConfigurableTimeSource* child = present(id);
        if (child == nullptr) continue;
        // Tested before IsDue, so a source already marked is deleted without another call.
        if (child->IsMarkedForDestruction()) {
            RemoveChild(child);
            continue;
        }
        if (child->IsDue()) child->HandleExpiry();
        child = present(id);
        if (child == nullptr) continue;
        child->CheckChildren();
        child = present(id);
        // Catches marks set during the callback or the nested pass, including the one a
        // self-destructing source gets from Finish.
        if (child != nullptr && child->IsMarkedForDestruction()) RemoveChild(child);
    }
}

int32_t CTimeSource::Count() const {
    int32_t count = 1;
    for (const auto& child : m_children) count += child->Count();
    return count;
}

// CStatefulTimeSource

CStatefulTimeSource::CStatefulTimeSource(int32_t id, eTimeSource type) : CTimeSource(id, type) {}

CStatefulTimeSource::CStatefulTimeSource(eTimeSource type) : CTimeSource(type) {}

void CStatefulTimeSource::Start() {
    PropagateState(eTimeSourceState_Active);
}

void CStatefulTimeSource::Pause() {
    // Sources that are initialised or stopped keep their state, so a later Resume does not start
    // them.
    if (m_state == eTimeSourceState_Active) m_state = eTimeSourceState_Paused;
    for (const auto& child : m_children) child->Pause();
}

void CStatefulTimeSource::Resume() {
    if (m_state == eTimeSourceState_Paused) m_state = eTimeSourceState_Active;
    for (const auto& child : m_children) child->Resume();
}

void CStatefulTimeSource::PropagateState(eTimeSourceState state) {
    m_state = state;
    for (const auto& child : m_children) child->PropagateState(state);
}

// TSCallback_GCProxy

TSCallback_GCProxy::TSCallback_GCProxy(const RValue& method) : ZVObjectBase(0, VALUE_UNSET) {
    m_kind = OBJECT_KIND_CONTAINER;
    TakeSlot();
    m_method = method;  // a struct: collected, not counted
    // Registering the proxy as a global object makes it a root, so Mark4GC reaches the method even
    // when scripts no longer hold it.
    AddGlobalObject(this);
}

TSCallback_GCProxy::~TSCallback_GCProxy() = default;

bool TSCallback_GCProxy::Mark4GC(uint32_t* bitmap, int32_t slotCount) {
    if (!ZVObjectBase::Mark4GC(bitmap, slotCount)) return false;
    if (m_method.Kind() == VALUE_STRUCT && m_method.pObj != nullptr) AddGCRefObj(m_method.pObj, false);
    return true;
}

void TSCallback_GCProxy::Free(bool keepSmallMap) {
    FreeVars(this, keepSmallMap, nullptr);
    delete this;
}

void TSCallback_GCProxy::ThreadFree(bool keepSmallMap, GCContext* context) {
    FreeVars(this, keepSmallMap, context);
    delete this;
}

// CConfigurableTimeSource

CConfigurableTimeSource::CConfigurableTimeSource(CTimeSource* parent, eTimeSource type)
    : CStatefulTimeSource(type), m_parent(parent) {
    m_state = eTimeSourceState_Initialised;
}

CConfigurableTimeSource::~CConfigurableTimeSource() {
    ReleaseCallback();
    ReleaseArguments();
}

void CConfigurableTimeSource::ReleaseCallback() {
    // Only ends the proxy's time as a root; deleting it is left to its Free or ThreadFree.
    if (m_pCallbackProxy != nullptr) RemoveGlobalObject(m_pCallbackProxy);
    m_pCallbackProxy = nullptr;
    m_callback = ZVRValue();
}

void CConfigurableTimeSource::ReleaseArguments() {
    if (m_pArgs != nullptr) RemoveGlobalObject(m_pArgs);
    m_pArgs = nullptr;
    m_argPointers.clear();
    m_argCount = 0;
}

bool CConfigurableTimeSource::Reconfigure(const TimeSourceConfig& config) {
    // Validation comes before the first change, so a refusal leaves the old configuration and its
    // progress intact.
    if (!ValidateInputs(config)) return false;
    m_period = StoredPeriod(config.period, config.units);
    m_units = config.units;
    m_repsAskedFor = config.reps;
    m_expiryType = config.expiry;

    ReleaseCallback();
    // A method is a struct, which is collected and not counted, so m_callback alone would not keep
    // it alive; other callbacks get no proxy.
    if (config.callback->Kind() == VALUE_STRUCT) m_pCallbackProxy = new TSCallback_GCProxy(*config.callback);
    m_callback = ZVRValue(*config.callback);

    ReleaseArguments();
    if (config.args != nullptr) {
        RefDynamicArrayOfRValue* source = config.args->pRefArray;
        Array_IncRef(source);  // the copy takes the reference it releases, not the caller's
        m_pArgs = CopyRefArrayAndUnref(source, g_ScriptArray.currentArrayOwner);
        AddGlobalObject(m_pArgs);
        m_argCount = m_pArgs->length;
        m_argPointers.resize(static_cast<size_t>(m_argCount));
        for (int32_t i = 0; i < m_argCount; ++i)
            m_argPointers[static_cast<size_t>(i)] = static_cast<ZVRValue*>(&m_pArgs->m_Array[i]);
    }

    PropagateState(eTimeSourceState_Initialised);
    m_elapsed = 0;
    m_repsRemaining = m_repsAskedFor;
    m_repsCompleted = 0;
    return true;
}

void CConfigurableTimeSource::Tick(int64_t ticks) {
    m_pendingTicks = ticks;
    // A frame source counts one per Tick whatever the tick amount, so it depends on being ticked
    // once per frame.
    if (m_state == eTimeSourceState_Active) m_elapsed += m_units == eTimeSourceUnits_Frames ? 1 : ticks;
    // Passed on even when this source is paused or stopped; each child's own state decides whether
    // it counts.
    for (const auto& child : m_children) child->Tick(ticks);
    m_pendingTicks = 0;
}

CConfigurableTimeSource* CConfigurableTimeSource::FindLockedSource() {
    if (m_locked) return this;
    return CTimeSource::FindLockedSource();
}

void CConfigurableTimeSource::MarkForDestruction(bool recursive) {
    // Without recursive, descendants carry no mark of their own but still go when this source is
    // deleted, as it owns them.
    m_markedForDestruction = true;
    if (recursive) CTimeSource::MarkForDestruction(true);
}

void CConfigurableTimeSource::Start() {
    if (m_repsRemaining == 0) Reset();  // a finished source runs again
    PropagateState(eTimeSourceState_Active);
}

void CConfigurableTimeSource::Stop() {
    // A finished source keeps its elapsed time at the full period, so its time remaining still
    // reads 0. Repetition counts are not reset, so Start carries on with those left.
    if (m_state != eTimeSourceState_Initialised && m_repsRemaining != 0) {
        m_state = eTimeSourceState_Stopped;
        m_elapsed = 0;
    }
    for (const auto& child : m_children) child->Stop();
}

void CConfigurableTimeSource::Reset() {
    PropagateState(eTimeSourceState_Initialised);
    m_elapsed = 0;
    m_repsRemaining = m_repsAskedFor;
    m_repsCompleted = 0;
}

double CConfigurableTimeSource::GetPeriod() const {
    return m_units == eTimeSourceUnits_Frames ? static_cast<double>(m_period)
                                              : static_cast<double>(m_period) / kMicrosecondsPerSecond;
}

double CConfigurableTimeSource::GetTimeRemaining() const {
    // Elapsed time can exceed the period between the tick and the check: 516000 of 500000
    // microseconds gives 0, not a negative time.
    int64_t left = std::max<int64_t>(m_period - m_elapsed, 0);
    return m_units == eTimeSourceUnits_Frames ? static_cast<double>(left)
                                              : static_cast<double>(left) / kMicrosecondsPerSecond;
}

void CConfigurableTimeSource::HandleExpiry() {
    ++m_repsCompleted;
    // An endless source holds -1 here, which is neither counted down nor equal to 0, so it goes on
    // repeating.
    if (m_repsRemaining > 0) --m_repsRemaining;
    // The remainder carries over: 250000 elapsed with a period of 100000 leaves 50000 and makes
    // one call.
    if (m_repsRemaining != 0) {
        // Several periods elapsed in one frame still give one call.
        m_elapsed %= m_period;
    } else {
        m_elapsed = m_period;
        // Finish runs before the callback, so a callback that starts the source again is not
        // undone afterwards.
        Finish();
    }
    CallCallback();
}

void CConfigurableTimeSource::Finish() {
    m_state = eTimeSourceState_Stopped;
}

void CConfigurableTimeSource::CallCallback() {
    if (m_callback.Kind() == VALUE_UNDEFINED) return;
    LockScope lock(m_locked);
    // The source may be reconfigured from inside its callback: the call keeps its own copies.
    ZVRValue callback(m_callback);
    std::vector<ZVRValue*> pointers = m_argPointers;
    ZVRValue ignored;
    ZVVQL_CallMethod(static_cast<ZVObjectBase*>(g_GlobalObjects.global), g_GlobalObjects.global, ignored,
                     static_cast<int>(pointers.size()), callback, pointers.data());
}

// CSelfDestructingTimeSource

CSelfDestructingTimeSource::CSelfDestructingTimeSource(CTimeSource* parent)
    : CConfigurableTimeSource(parent, eTimeSource_SelfDestructing) {}

void CSelfDestructingTimeSource::Finish() {
    // The state stays active, but CheckChildren tests the mark before IsDue, so the source does
    // not fire again.
    m_markedForDestruction = true;
}

// The roots and the frame phase.

void TimeSources_Init() {
    if (g_TimeSourceRoots.global != nullptr) return;
    // Built in the order of their fixed ids 0, 1 and 2, because the constructor asserts on an id
    // below the counter.
    g_TimeSourceRoots.global = new CTimeSource(kGlobalTimeSourceId, eTimeSource_StatelessBuiltIn);
    g_TimeSourceRoots.game = new CStatefulTimeSource(kGameTimeSourceId, eTimeSource_StatefulBuiltIn);
    g_TimeSourceRoots.delayedCalls = new CTimeSource(kDelayedCallTimeSourceId, eTimeSource_StatelessBuiltIn);
    g_TimeSource.globalTimeSource = g_TimeSourceRoots.global;
    g_TimeSource.gameTimeSource = g_TimeSourceRoots.game;
    g_TimeSource.SDTimeSourceParent = g_TimeSourceRoots.delayedCalls;
}

void TimeSources_Free() {
    delete g_TimeSourceRoots.global;
    delete g_TimeSourceRoots.game;
    delete g_TimeSourceRoots.delayedCalls;
    // Also puts the id counter back to 0, without which a second TimeSources_Init would trip the
    // assertion on its fixed ids.
    g_TimeSourceRoots = TimeSourceRoots();
    g_TimeSource.globalTimeSource = nullptr;
    g_TimeSource.gameTimeSource = nullptr;
    g_TimeSource.SDTimeSourceParent = nullptr;
}

void TimeSources_AddRealTime(int64_t microseconds) {
    if (g_TimeSourceRoots.global == nullptr) return;
    // Only collects pending ticks: two calls of 8000 before a frame reach the children as one tick
    // of 16000. The game root is left out because it runs on the frame's own delta.
    g_TimeSourceRoots.global->Tick(microseconds);
    g_TimeSourceRoots.delayedCalls->Tick(microseconds);
}

void HandleTimeSources(int64_t gameDeltaMicroseconds) {
    if (g_TimeSourceRoots.global == nullptr) return;
    g_TimeSourceRoots.global->TickChildren();
    g_TimeSourceRoots.delayedCalls->TickChildren();
    g_TimeSourceRoots.game->Tick(gameDeltaMicroseconds);
    g_TimeSourceRoots.game->TickChildren();
    // Checks start after all three trees have ticked, so a callback sees the other sources already
    // moved on to this frame.
    g_TimeSourceRoots.global->CheckChildren();
    g_TimeSourceRoots.delayedCalls->CheckChildren();
    g_TimeSourceRoots.game->CheckChildren();
}

int32_t CountTimeSources() {
    if (g_TimeSourceRoots.global == nullptr) return 0;
    // Each Count includes its root, hence the 3 taken off.
    return g_TimeSourceRoots.global->Count() + g_TimeSourceRoots.game->Count() +
           g_TimeSourceRoots.delayedCalls->Count() - 3;
}
