// The built-in variables of the instance group that live with the instance: identity, flags,
// position, motion, alarms, depth, layer and sequences; sprite, image, mask, bounding box, path
// and timeline. The registration table (run/builtin_variable_table.cpp) finds each name's getter
// and setter here, by name; the physics names and the few instance-group names whose value does
// not depend on the instance live with the runner.
//
// Every routine answers false, leaving the value as it was, for an object that is not an
// instance: a struct reached through the direct built-in entries has none of these fields.
#pragma once

#include <cstdint>

#include "runner/core/builtin_variables.h"

class CInstance;

extern const SBuiltinVariableRoutines g_InstanceVariableRoutines[];
extern const int32_t g_InstanceVariableRoutineCount;

// The payload of an instance reference value (kind VALUE_REF): the tag 0x7FF80000 in the high
// half, the id in the low half.
constexpr int64_t MakeInstanceRefPayload(int32_t id) {
    return static_cast<int64_t>(static_cast<uint64_t>(0x7FF80000u) << 32 | static_cast<uint32_t>(id));
}

// The value conversions every built-in setter uses: a real (REAL_RValue_Ex for any other kind),
// rounded to the nearest integer (halves to even) as a float or as an int32.
double BuiltinVariableReal(const RValue* value);
float BuiltinVariableRoundedFloat(const RValue* value);
int32_t BuiltinVariableRounded(const RValue* value);
// The alarm an array index names: 0 to 11, anything else (the no-index marker too) alarm 0.
int32_t BuiltinAlarmIndex(int32_t arrayIndex);

// The effects of the setters, shared with the compiled-code fast paths of the interface.
// solid: set marks the box and the collision data dirty; cleared, the instance leaves the
// spatial index unless every object is indexed or its object takes part in collisions.
void SetInstanceSolid(CInstance* instance, bool solid);
// A changed depth is stored and the instance joins the depth-change list once.
void SetInstanceDepth(CInstance* instance, float depth);
// The plain-drawing flag: set when both scales are 1, the angle 0, the blend white and alpha 1.
void UpdateSimpleTransformFlag(CInstance* instance);
