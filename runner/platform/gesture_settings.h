// The gesture recognisers' settings: times in microseconds, distances in inches of the display,
// speeds in inches per second, angles in degrees. Scripts read and write them through the gesture
// builtins (times there in seconds).
#pragma once

#include <cstdint>

struct GestureSettings {
    int64_t dragTime = 160000;             // g_GestureDragTriggerTime
    float dragDistance = 0.1f;             // g_GestureDragTriggerDistance
    float flickSpeed = 2.0f;               // g_GestureFlickTriggerSpeed
    int64_t doubleTapTime = 100000;        // g_GestureDoubleTapTriggerTime
    float doubleTapDistance = 0.1f;        // g_GestureDoubleTapTriggerDistance
    float pinchDistance = 0.1f;            // g_GesturePinchTriggerDistance
    float pinchAngleTowards = 45.0f;       // g_GesturePinchPointAngleTowardsThreshold
    float pinchAngleAway = 45.0f;          // g_GesturePinchPointAngleAwayThreshold
    float pinchVelocityAngleAway = 45.0f;  // g_GesturePinchVelAngleAwayThreshold (no builtin)
    int64_t rotateTime = 160000;           // g_GestureRotateTriggerTime
    float rotateAngle = 5.0f;              // g_GestureRotateTriggerAngle
    bool useTapCount = true;               // g_GestureUseTapCount
};
extern GestureSettings g_GestureSettings;
