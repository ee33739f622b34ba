// The time-source builtins and delayed calls: a thin layer of TimeSource_* functions finds a
// source by id, refuses what does not apply to a built-in root and reports refusals and unknown
// ids as lines on the debug console; the builtins convert their arguments around it. The file
// ends with the registrar of the time group.
#include "runner/builtins/time_builtins.h"

#include <limits>

#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/script_array.h"
#include "runner/platform/console.h"

namespace {

// Lets scripts build and control trees of time sources, and schedule delayed calls, by integer id.
// A builtin converts its arguments and calls the TimeSource_ function of the same purpose, which
// resolves the id through Find, narrows the source to the class that has the operation, and acts
// on it. Delayed calls live under a separate parent and are searched for there. Removal waits when
// a callback is running: the source is marked instead, and Find treats it as gone from then on.
// Refusals go to the console and do not raise a script error; a wrong argument count does.
constexpr const char kNoSuchSourceMessage[] =
    "Error: Index %d does not correspond to an existing time source\n";
constexpr const char kStatelessMessage[] =
    "Error: Cannot change the state of a stateless built-in time source\n";
constexpr const char kStopBuiltInMessage[] = "Error: Cannot stop a built-in time source\n";
constexpr const char kResetBuiltInMessage[] = "Error: Cannot reset a built-in time source\n";
constexpr const char kDestroyBuiltInMessage[] = "Error: Cannot destroy a built-in time source\n";
constexpr const char kDestroyParentMessage[] =
    "Error: Cannot destroy the time source (index %d) until its children have been destroyed\n";
constexpr const char kCreateFailedMessage[] = "Error: Failed to create the time source\n";

// Searches the global tree, then the game tree (not the delayed calls); a source marked for
// destruction does not count. Without a report when `quiet`.
CTimeSource* Find(int32_t id, bool quiet = false) {
    // Has to come before the roots are used, since the search goes straight through their
    // pointers. It runs on each lookup, so no builtin depends on another having been called first.
    TimeSources_Init();
    CTimeSource* found = g_TimeSource.globalTimeSource->FindSourceWithId(id);
    if (found == nullptr) found = g_TimeSource.gameTimeSource->FindSourceWithId(id);
    // The built-in test guards the cast: the mark belongs to CConfigurableTimeSource, so a root
    // must not reach it. A marked source is still in its tree at this point, and this check is
    // what hides it from scripts.
    if (found != nullptr && !found->IsBuiltIn() &&
        static_cast<CConfigurableTimeSource*>(found)->IsMarkedForDestruction())
        found = nullptr;
    if (found == nullptr && !quiet) dbg_csol->Output(kNoSuchSourceMessage, id);
    return found;
}

// A source scripts made, or null after the refusal for a built-in root.
CConfigurableTimeSource* ScriptSource(CTimeSource* source, const char* refusal) {
    // Null passes through without a line because Find has already reported the unknown id.
    if (source == nullptr) return nullptr;
    if (source->IsBuiltIn()) {
        // A null refusal means the caller wants a quiet answer, as the getters do. The text goes
        // through "%s" because it is a variable, so a percent sign in it would not be read as a
        // format.
        if (refusal != nullptr) dbg_csol->Output("%s", refusal);
        return nullptr;
    }
    return static_cast<CConfigurableTimeSource*>(source);
}

// Removes the source from its parent now, or marks it when its callback is running.
void DestroyNowOrLater(CConfigurableTimeSource* source) {
    // Removing a source in the middle of its own callback would pull it out from under the code
    // that is running it. The mark puts the removal off; false limits it to this source, where
    // TimeSource_DestroyTree passes true.
    if (source->IsLocked()) {
        source->MarkForDestruction(false);
        return;
    }
    // Nothing uses the source after this line, and nothing added here should: once removed, it no
    // longer belongs to a tree.
    source->GetParent()->RemoveChild(source);
}

}  // namespace

int32_t TimeSource_Create(int32_t parent, const TimeSourceConfig& config) {
    // Plain Find and not ScriptSource, so a built-in root can be a parent as well as a script's
    // source. A parent marked for destruction is refused like an unknown id.
    CTimeSource* found = Find(parent);
    if (found == nullptr) return -1;
    CConfigurableTimeSource* child = found->AddChild(config);
    // The source was not made, so the script gets -1, the same value as for an unknown parent; the
    // console line differs.
    if (child == nullptr) {
        dbg_csol->Output(kCreateFailedMessage);
        return -1;
    }
    return child->GetId();
}

void TimeSource_Destroy(int32_t id) {
    // Find runs first and reports an unknown id, then ScriptSource refuses a root, so at most one
    // line is printed.
    CConfigurableTimeSource* source = ScriptSource(Find(id), kDestroyBuiltInMessage);
    if (source == nullptr) return;
    // A source with children stays as it is, with no mark set. The script must destroy the
    // children first or ask for the whole tree.
    if (!source->GetChildren().empty()) {
        dbg_csol->Output(kDestroyParentMessage, id);
        return;
    }
    DestroyNowOrLater(source);
}

void TimeSource_DestroyTree(int32_t id) {
    CTimeSource* source = Find(id);
    if (source == nullptr) return;
    // One locked source is enough to put off the whole removal: the tree is marked from this
    // source down instead of being taken apart around a running callback.
    if (source->FindLockedSource() != nullptr) {
        source->MarkForDestruction(true);
        return;
    }
    // A built-in root stays and loses just its children. That is why destroying a root with the
    // tree option works, while TimeSource_Destroy refuses it.
    if (source->IsBuiltIn()) {
        source->RemoveAllChildren();
        return;
    }
    CConfigurableTimeSource* script = static_cast<CConfigurableTimeSource*>(source);
    script->GetParent()->RemoveChild(script);
}

void TimeSource_Start(int32_t id) {
    CTimeSource* source = Find(id);
    if (source == nullptr) return;
    // Must come before the cast: a stateless built-in source is not a CStatefulTimeSource.
    // Built-in sources that do have a state pass, so scripts can start, pause and resume those.
    if (source->GetType() == eTimeSource_StatelessBuiltIn) {
        dbg_csol->Output(kStatelessMessage);
        return;
    }
    static_cast<CStatefulTimeSource*>(source)->Start();
}

void TimeSource_Stop(int32_t id) {
    // Stricter than starting or pausing: ScriptSource refuses built-in sources of both kinds, with
    // or without a state.
    if (CConfigurableTimeSource* source = ScriptSource(Find(id), kStopBuiltInMessage)) source->Stop();
}

void TimeSource_Pause(int32_t id) {
    CTimeSource* source = Find(id);
    if (source == nullptr) return;
    // Same test as in TimeSource_Start, and needed for the same cast.
    if (source->GetType() == eTimeSource_StatelessBuiltIn) {
        dbg_csol->Output(kStatelessMessage);
        return;
    }
    static_cast<CStatefulTimeSource*>(source)->Pause();
}

void TimeSource_Resume(int32_t id) {
    CTimeSource* source = Find(id);
    if (source == nullptr) return;
    // Guards the cast below, as in TimeSource_Start and TimeSource_Pause.
    if (source->GetType() == eTimeSource_StatelessBuiltIn) {
        dbg_csol->Output(kStatelessMessage);
        return;
    }
    static_cast<CStatefulTimeSource*>(source)->Resume();
}

void TimeSource_Reset(int32_t id) {
    if (CConfigurableTimeSource* source = ScriptSource(Find(id), kResetBuiltInMessage)) source->Reset();
}

void TimeSource_Reconfigure(int32_t id, const TimeSourceConfig& config) {
    // A built-in source has no configuration to replace and is refused with the same line as for a
    // reset.
    if (CConfigurableTimeSource* source = ScriptSource(Find(id), kResetBuiltInMessage))
        source->Reconfigure(config);
}

// Returns true only when *period has been written. A built-in source gives false without a line,
// an unknown id gives false after the line from Find; the other getters that fill a pointer from a
// script source work the same way.
bool TimeSource_GetPeriod(int32_t id, double* period) {
    CConfigurableTimeSource* source = ScriptSource(Find(id), nullptr);
    if (source == nullptr) return false;
    *period = source->GetPeriod();
    return true;
}

bool TimeSource_GetRepsCompleted(int32_t id, int64_t* count) {
    CConfigurableTimeSource* source = ScriptSource(Find(id), nullptr);
    if (source == nullptr) return false;
    *count = source->GetRepsCompleted();
    return true;
}

bool TimeSource_GetRepsRemaining(int32_t id, int64_t* count) {
    CConfigurableTimeSource* source = ScriptSource(Find(id), nullptr);
    if (source == nullptr) return false;
    *count = source->GetRepsRemaining();
    return true;
}

int32_t TimeSource_GetUnits(int32_t id) {
    CConfigurableTimeSource* source = ScriptSource(Find(id), nullptr);
    // Here -1 stands for both an unknown id and a built-in source, as there is no separate success
    // flag.
    return source != nullptr ? source->GetUnits() : -1;
}

bool TimeSource_GetTimeRemaining(int32_t id, double* remaining) {
    CConfigurableTimeSource* source = ScriptSource(Find(id), nullptr);
    if (source == nullptr) return false;
    *remaining = source->GetTimeRemaining();
    return true;
}

int32_t TimeSource_GetState(int32_t id) {
    CTimeSource* source = Find(id);
    // A stateless source answers -1 quietly, where starting or pausing it prints a refusal. The
    // test also keeps the cast below to sources that have a state.
    if (source == nullptr || source->GetType() == eTimeSource_StatelessBuiltIn) return -1;
    return static_cast<CStatefulTimeSource*>(source)->GetState();
}

bool TimeSource_GetParent(int32_t id, int32_t* parent) {
    CConfigurableTimeSource* source = ScriptSource(Find(id), nullptr);
    // Roots are turned away here, so the source below was added under some parent and GetParent
    // needs no null test. For a source at the top of a tree the id returned is that of the root.
    if (source == nullptr) return false;
    *parent = source->GetParent()->GetId();
    return true;
}

bool TimeSource_GetChildren(int32_t id, std::vector<int32_t>* children) {
    CTimeSource* source = Find(id);
    if (source == nullptr) return false;
    // Cleared once the id is known to be good, so on false the caller's vector is left as it was.
    children->clear();
    for (const auto& child : source->GetChildren()) children->push_back(child->GetId());
    return true;
}

bool TimeSource_Exists(int32_t id) {
    // Asks quietly because a missing source is an ordinary answer to this question. Built-in roots
    // count as existing; a source marked for destruction does not.
    return Find(id, true) != nullptr;
}

double Time_SecondsToBPM(double seconds) {
    // Half a second per beat gives 60 / 0.5 = 120. Zero and negative input give infinity, and so
    // does NaN, because it fails the comparison.
    return seconds > 0 ? 60.0 / seconds : std::numeric_limits<double>::infinity();
}

double Time_BPMToSeconds(double bpm) {
    // The mirror of Time_SecondsToBPM: 120 gives back 0.5. Zero, negative and NaN input give
    // infinity here too.
    return bpm > 0 ? 60.0 / bpm : std::numeric_limits<double>::infinity();
}

int32_t CallLater(double period, int32_t units, const RValue& callback, bool loop) {
    // This path does not go through Find, so it has to make sure itself that the parent of the
    // delayed calls exists.
    TimeSources_Init();
    CConfigurableTimeSource* source =
        g_TimeSource.SDTimeSourceParent->AddChild(period, units, callback, loop);
    if (source == nullptr) {
        dbg_csol->Output(kCreateFailedMessage);
        return -1;
    }
    return source->GetId();
}

void CallCancel(int32_t id) {
    TimeSources_Init();
    // Find does not look among the delayed calls, hence the separate search. There is no test for
    // a mark here, so a call already waiting for destruction can still be found.
    CTimeSource* found = g_TimeSource.SDTimeSourceParent->FindSourceWithId(id);
    if (found == nullptr) {
        dbg_csol->Output(kNoSuchSourceMessage, id);
        return;
    }
    // Checked before the cast, and it keeps the built-in parent of the delayed calls from being
    // removed.
    if (found->IsBuiltIn()) {
        dbg_csol->Output(kDestroyBuiltInMessage);
        return;
    }
    // A delayed call may cancel itself from its own callback: it is locked then, so it is marked
    // and goes later.
    DestroyNowOrLater(static_cast<CConfigurableTimeSource*>(found));
}

// The builtins.

namespace {

// The configuration of create and reconfigure from the arguments after the id or parent:
// period, units, callback, then optionally the arguments, the repetitions and the expiry type.
TimeSourceConfig ConfigOf(int argc, RValue* args) {
    // Fields whose arguments are missing keep the defaults of TimeSourceConfig: with 5 arguments,
    // args is set while reps and expiry are not touched.
    TimeSourceConfig config;
    config.period = ZVGetReal(args, 1);
    config.units = ZVGetInt32(args, 2);
    // Points into the argument array and copies nothing, so the configuration must not outlive the
    // builtin call it was made for.
    config.callback = &args[3];
    if (argc >= 5) config.args = &args[4];
    if (argc >= 6) config.reps = ZVGetInt64(args, 5);
    if (argc >= 7) config.expiry = ZVGetInt32(args, 6);
    return config;
}

// Has to pass before ConfigOf runs, as that reads positions 1 to 3 without looking at the count.
// Four arguments are the id or parent, period, units and callback.
bool ArgumentCountOk(int argc) {
    return argc >= 4 && argc <= 7;
}

}  // namespace

void F_TimeSourceCreate(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    // Set ahead of the count check so that -1 is what remains after the error.
    SetNumber(result, -1);
    if (!ArgumentCountOk(argc)) {
        ZVError("time_source_create: 4-7 arguments are required");
        return;
    }
    int32_t parent = ZVGetInt32(args, 0);
    SetNumber(result, TimeSource_Create(parent, ConfigOf(argc, args)));
}

void F_TimeSourceDestroy(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    int32_t id = ZVGetInt32(args, 0);
    // The second argument is optional and is read only when present; without it a source that has
    // children is refused.
    if (argc > 1 && ZVGetBool(args, 1))
        TimeSource_DestroyTree(id);
    else
        TimeSource_Destroy(id);
}

void F_TimeSourceStart(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    TimeSource_Start(ZVGetInt32(args, 0));
}

void F_TimeSourceStop(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    TimeSource_Stop(ZVGetInt32(args, 0));
}

void F_TimeSourcePause(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    TimeSource_Pause(ZVGetInt32(args, 0));
}

void F_TimeSourceResume(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    TimeSource_Resume(ZVGetInt32(args, 0));
}

void F_TimeSourceReset(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    TimeSource_Reset(ZVGetInt32(args, 0));
}

void F_TimeSourceReconfigure(RValue&, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    if (!ArgumentCountOk(argc)) {
        ZVError("time_source_reconfigure: 4-7 arguments are required");
        return;
    }
    // The id is position 0, where create has the parent, so ConfigOf serves both without shifting
    // positions.
    int32_t id = ZVGetInt32(args, 0);
    TimeSource_Reconfigure(id, ConfigOf(argc, args));
}

void F_TimeSourceGetPeriod(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    double period;
    // The local is uninitialised and holds a value only after true. On false the result is left as
    // the caller passed it, which also goes for the other getters built this way.
    if (TimeSource_GetPeriod(ZVGetInt32(args, 0), &period)) SetNumber(result, period);
}

void F_TimeSourceGetRepsCompleted(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int64_t count;
    // The 64-bit count becomes a double, which is exact up to 2 to the power of 53.
    if (TimeSource_GetRepsCompleted(ZVGetInt32(args, 0), &count))
        SetNumber(result, static_cast<double>(count));
}

void F_TimeSourceGetRepsRemaining(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int64_t count;
    if (TimeSource_GetRepsRemaining(ZVGetInt32(args, 0), &count))
        SetNumber(result, static_cast<double>(count));
}

void F_TimeSourceGetUnits(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, TimeSource_GetUnits(ZVGetInt32(args, 0)));
}

void F_TimeSourceGetTimeRemaining(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    double remaining;
    if (TimeSource_GetTimeRemaining(ZVGetInt32(args, 0), &remaining)) SetNumber(result, remaining);
}

void F_TimeSourceGetState(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, TimeSource_GetState(ZVGetInt32(args, 0)));
}

void F_TimeSourceGetParent(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t parent;
    if (TimeSource_GetParent(ZVGetInt32(args, 0), &parent)) SetNumber(result, parent);
}

void F_TimeSourceGetChildren(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    std::vector<int32_t> children;
    // An unknown id leaves the result alone, whereas a source without children gives an empty
    // array.
    if (!TimeSource_GetChildren(ZVGetInt32(args, 0), &children)) return;
    RefDynamicArrayOfRValue* array = ARRAY_RefAlloc();
    array->m_Owner = g_ScriptArray.currentArrayOwner;
    array->SetLength(static_cast<int32_t>(children.size()));
    // Writes the value and leaves the kind of each element as SetLength made it.
    for (size_t i = 0; i < children.size(); ++i) array->m_Array[i].val = children[i];
    // The old value is released before the fields are overwritten, or what it held would be lost.
    // The array is finished by then, so the result goes straight from the old value to the
    // complete new one.
    FREE_RValue(&result);
    result.pRefArray = array;
    result.flags = 0;
    result.kind = VALUE_ARRAY;
}

void F_TimeSourceExists(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetBool(result, TimeSource_Exists(ZVGetInt32(args, 0)));
}

void F_TimeSecondsToBPM(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, Time_SecondsToBPM(ZVGetReal(args, 0)));
}

void F_TimeBPMToSeconds(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, Time_BPMToSeconds(ZVGetReal(args, 0)));
}

void F_CallLater(RValue& result, ZVObjectBase*, ZVObjectBase*, int argc, RValue* args) {
    double period = ZVGetReal(args, 0);
    int32_t units = ZVGetInt32(args, 1);
    // The fourth argument is read only when exactly four were passed; otherwise the call runs
    // without looping.
    bool loop = argc == 4 && ZVGetBool(args, 3);
    SetNumber(result, CallLater(period, units, args[2], loop));
}

void F_CallCancel(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    CallCancel(ZVGetInt32(args, 0));
}

// A count of -1 goes with the builtins whose last arguments are optional, and those receive argc
// to tell what was passed. The rest read just the one argument they are registered with.
void InitTimeFunctions() {
    Function_Add("time_source_create", F_TimeSourceCreate, -1, false);
    Function_Add("time_source_destroy", F_TimeSourceDestroy, -1, false);
    Function_Add("time_source_start", F_TimeSourceStart, 1, false);
    Function_Add("time_source_stop", F_TimeSourceStop, 1, false);
    Function_Add("time_source_pause", F_TimeSourcePause, 1, false);
    Function_Add("time_source_resume", F_TimeSourceResume, 1, false);
    Function_Add("time_source_reset", F_TimeSourceReset, 1, false);
    Function_Add("time_source_reconfigure", F_TimeSourceReconfigure, -1, false);
    Function_Add("time_source_get_period", F_TimeSourceGetPeriod, 1, false);
    Function_Add("time_source_get_reps_completed", F_TimeSourceGetRepsCompleted, 1, false);
    Function_Add("time_source_get_reps_remaining", F_TimeSourceGetRepsRemaining, 1, false);
    Function_Add("time_source_get_units", F_TimeSourceGetUnits, 1, false);
    Function_Add("time_source_get_time_remaining", F_TimeSourceGetTimeRemaining, 1, false);
    Function_Add("time_source_get_state", F_TimeSourceGetState, 1, false);
    Function_Add("time_source_get_parent", F_TimeSourceGetParent, 1, false);
    Function_Add("time_source_get_children", F_TimeSourceGetChildren, 1, false);
    Function_Add("time_source_exists", F_TimeSourceExists, 1, false);
    Function_Add("time_seconds_to_bpm", F_TimeSecondsToBPM, 1, false);
    Function_Add("time_bpm_to_seconds", F_TimeBPMToSeconds, 1, false);
    Function_Add("call_later", F_CallLater, -1, false);
    Function_Add("call_cancel", F_CallCancel, 1, false);
}
