// The gesture settings' builtins: eleven setters (times in seconds, kept as whole microseconds;
// distances in inches; the flick speed in inches per second; angles in degrees; the tap-count
// switch), then the eleven getters in the same order.
#include <cmath>

#include "runner/builtins/interaction_support.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/platform/gesture_settings.h"

namespace {

// Used in both directions: setters multiply seconds by it and getters divide by it, so the two
// stay in step.
constexpr double kMicroseconds = 1000000.0;

// Frees the old content of result before writing, so a string or array it held is released. The
// unnamed namespace keeps this helper apart from the one of the same name in the gamepad builtins.
void Real(RValue& result, double value) {
    FREE_RValue(&result);
    result.val = value;
    result.flags = 0;
    result.kind = VALUE_NUMBER;
}

int64_t Microseconds(RValue* args) {
    double seconds = ZVGetReal(args, 0) * kMicroseconds;
    if (!std::isfinite(seconds)) return 0;
    return static_cast<int64_t>(std::trunc(std::fmax(std::fmin(seconds, 9.0e18), -9.0e18)));
}

// Pastes the name into a setter and getter pair over one field of g_GestureSettings. The setter
// leaves its result untouched; the getter turns the stored count back into seconds, so 250000
// reads as 0.25.
#define ZV_GESTURE_TIME(name, field)                                                \
    void F_Set##name(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {    \
        g_GestureSettings.field = Microseconds(args);                               \
    }                                                                               \
    void F_Get##name(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {  \
        Real(result, static_cast<double>(g_GestureSettings.field) / kMicroseconds); \
    }
// Same pair for settings stored as the script gives them, with no scaling or range check on the
// way in.
#define ZV_GESTURE_FLOAT(name, field)                                              \
    void F_Set##name(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {   \
        g_GestureSettings.field = ZVGetFloat(args, 0);                             \
    }                                                                              \
    void F_Get##name(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) { \
        Real(result, g_GestureSettings.field);                                     \
    }

// These names must match the F_Set and F_Get names in the table below. The macros expand inside
// the unnamed namespace, so the functions are reached through the builtin table, not by name from
// other files.
ZV_GESTURE_TIME(DragTime, dragTime)
ZV_GESTURE_FLOAT(DragDistance, dragDistance)
ZV_GESTURE_FLOAT(FlickSpeed, flickSpeed)
ZV_GESTURE_TIME(DoubleTapTime, doubleTapTime)
ZV_GESTURE_FLOAT(DoubleTapDistance, doubleTapDistance)
ZV_GESTURE_FLOAT(PinchDistance, pinchDistance)
ZV_GESTURE_FLOAT(PinchAngleTowards, pinchAngleTowards)
ZV_GESTURE_FLOAT(PinchAngleAway, pinchAngleAway)
ZV_GESTURE_TIME(RotateTime, rotateTime)
ZV_GESTURE_FLOAT(RotateAngle, rotateAngle)
#undef ZV_GESTURE_TIME
#undef ZV_GESTURE_FLOAT

void F_SetTapCount(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Written by hand because the field is a switch, which neither macro handles.
    g_GestureSettings.useTapCount = ZVGetBool(args, 0);
}

void F_GetTapCount(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    Real(result, g_GestureSettings.useTapCount ? 1.0 : 0.0);
}

// One setting per row, with the script name and function of its setter and then of its getter.
struct GestureBuiltin {
    const char* setter;
    TRoutine set;
    const char* getter;
    TRoutine get;
};

// Row order is registration order for both passes of AddGestureFunctions. A row added here
// registers its setter and its getter with no other change to the registrar.
const GestureBuiltin kGestureBuiltins[] = {
    {"gesture_drag_time", F_SetDragTime, "gesture_get_drag_time", F_GetDragTime},
    {"gesture_drag_distance", F_SetDragDistance, "gesture_get_drag_distance", F_GetDragDistance},
    {"gesture_flick_speed", F_SetFlickSpeed, "gesture_get_flick_speed", F_GetFlickSpeed},
    {"gesture_double_tap_time", F_SetDoubleTapTime, "gesture_get_double_tap_time", F_GetDoubleTapTime},
    {"gesture_double_tap_distance", F_SetDoubleTapDistance, "gesture_get_double_tap_distance",
     F_GetDoubleTapDistance},
    {"gesture_pinch_distance", F_SetPinchDistance, "gesture_get_pinch_distance", F_GetPinchDistance},
    {"gesture_pinch_angle_towards", F_SetPinchAngleTowards, "gesture_get_pinch_angle_towards",
     F_GetPinchAngleTowards},
    {"gesture_pinch_angle_away", F_SetPinchAngleAway, "gesture_get_pinch_angle_away", F_GetPinchAngleAway},
    {"gesture_rotate_time", F_SetRotateTime, "gesture_get_rotate_time", F_GetRotateTime},
    {"gesture_rotate_angle", F_SetRotateAngle, "gesture_get_rotate_angle", F_GetRotateAngle},
    {"gesture_tap_count", F_SetTapCount, "gesture_get_tap_count", F_GetTapCount},
};

}  // namespace

// Two passes are needed so that the eleven setters come before the first getter; a single loop
// would interleave them and change the table's order. Setters take one argument and getters none.
void AddGestureFunctions() {
    for (const GestureBuiltin& builtin : kGestureBuiltins)
        Function_Add(builtin.setter, builtin.set, 1, false);
    for (const GestureBuiltin& builtin : kGestureBuiltins)
        Function_Add(builtin.getter, builtin.get, 0, false);
}
