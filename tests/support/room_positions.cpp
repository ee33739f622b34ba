#include "tests/support/room_positions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runner/object/room_views.h"

std::pair<int32_t, int32_t> WindowPositionOfRoomPosition(int32_t x, int32_t y) {
    // The views map linearly: two conversions give the scale and offset, and the estimate is then
    // corrected within a few pixels against the conversion itself (its rounding).
    constexpr float kSpan = 1000.0f;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    GR_Window_Views_Convert(0.0f, 0.0f, x0, y0);
    GR_Window_Views_Convert(kSpan, kSpan, x1, y1);
    auto estimate = [&](int32_t target, float at0, float at1) {
        float scale = (at1 - at0) / kSpan;
        return scale > 0
                   ? static_cast<int32_t>(std::lround((static_cast<float>(target) + 0.5f - at0) / scale))
                   : target;
    };
    const int32_t wx = estimate(x, x0, x1), wy = estimate(y, y0, y1);
    constexpr int32_t kReach = 3;
    for (int32_t distance = 0; distance <= kReach; ++distance)
        for (int32_t dy = -distance; dy <= distance; ++dy)
            for (int32_t dx = -distance; dx <= distance; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != distance) continue;
                float rx = 0, ry = 0;
                GR_Window_Views_Convert(static_cast<float>(wx + dx), static_cast<float>(wy + dy), rx, ry);
                if (static_cast<int32_t>(rx) == x && static_cast<int32_t>(ry) == y) return {wx + dx, wy + dy};
            }
    return {wx, wy};
}
