// The time-source builtins and delayed calls, their layer of TimeSource_* functions (already
// converted arguments; refusals and unknown ids go to the debug console) and the registrar of
// the time group.
#pragma once

#include <cstdint>
#include <vector>

#include "runner/core/rvalue.h"
#include "runner/core/time_source.h"

class ZVObjectBase;

// Registers the 21 builtins of the time group.
void InitTimeFunctions();

// The layer. Look-ups search the global tree, then the game tree; a source marked for
// destruction counts as missing. Failures answer -1, false or nothing.
int32_t TimeSource_Create(int32_t parent, const TimeSourceConfig& config);
void TimeSource_Destroy(int32_t id);
void TimeSource_DestroyTree(int32_t id);
void TimeSource_Start(int32_t id);
void TimeSource_Stop(int32_t id);
void TimeSource_Pause(int32_t id);
void TimeSource_Resume(int32_t id);
void TimeSource_Reset(int32_t id);
void TimeSource_Reconfigure(int32_t id, const TimeSourceConfig& config);
bool TimeSource_GetPeriod(int32_t id, double* period);
bool TimeSource_GetRepsCompleted(int32_t id, int64_t* count);
bool TimeSource_GetRepsRemaining(int32_t id, int64_t* count);
int32_t TimeSource_GetUnits(int32_t id);
bool TimeSource_GetTimeRemaining(int32_t id, double* remaining);
int32_t TimeSource_GetState(int32_t id);
bool TimeSource_GetParent(int32_t id, int32_t* parent);
bool TimeSource_GetChildren(int32_t id, std::vector<int32_t>* children);
bool TimeSource_Exists(int32_t id);
double Time_SecondsToBPM(double seconds);
double Time_BPMToSeconds(double bpm);
// A delayed call under the hidden parent: once after the period, or every period with loop.
int32_t CallLater(double period, int32_t units, const RValue& callback, bool loop);
// Cancels a delayed call (searched only among them).
void CallCancel(int32_t id);

#define ZV_BUILTIN(name) \
    void name(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args)
ZV_BUILTIN(F_TimeSourceCreate);
ZV_BUILTIN(F_TimeSourceDestroy);
ZV_BUILTIN(F_TimeSourceStart);
ZV_BUILTIN(F_TimeSourceStop);
ZV_BUILTIN(F_TimeSourcePause);
ZV_BUILTIN(F_TimeSourceResume);
ZV_BUILTIN(F_TimeSourceReset);
ZV_BUILTIN(F_TimeSourceReconfigure);
ZV_BUILTIN(F_TimeSourceGetPeriod);
ZV_BUILTIN(F_TimeSourceGetRepsCompleted);
ZV_BUILTIN(F_TimeSourceGetRepsRemaining);
ZV_BUILTIN(F_TimeSourceGetUnits);
ZV_BUILTIN(F_TimeSourceGetTimeRemaining);
ZV_BUILTIN(F_TimeSourceGetState);
ZV_BUILTIN(F_TimeSourceGetParent);
ZV_BUILTIN(F_TimeSourceGetChildren);
ZV_BUILTIN(F_TimeSourceExists);
ZV_BUILTIN(F_TimeSecondsToBPM);
ZV_BUILTIN(F_TimeBPMToSeconds);
ZV_BUILTIN(F_CallLater);
ZV_BUILTIN(F_CallCancel);
#undef ZV_BUILTIN
