// The few floating-point functions the inline value code needs, as the compiler's built-ins, each
// exactly the <cmath> function of its name: the headers every game file parses stay free of
// <cmath>, which is some 10,000 lines on its own.
#pragma once

namespace zv_float {

inline bool IsNaN(double x) {
    return __builtin_isnan(x);
}
inline bool IsInf(double x) {
    return __builtin_isinf(x);
}
inline double Abs(double x) {
    return __builtin_fabs(x);
}
inline double Mod(double x, double y) {
    return __builtin_fmod(x, y);
}
inline float NearbyInt(float x) {
    return __builtin_nearbyintf(x);
}

}  // namespace zv_float
