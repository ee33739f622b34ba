// Instance selectors, the targets scripts name: -1 self, -2 other, -3 all, -4 noone, -5 global;
// from kFirstInstanceId up an instance id, from 0 to kMaxObjectIndex an object index.
#pragma once

#include <cstdint>

enum : int32_t {
    SELECTOR_SELF = -1,
    SELECTOR_OTHER = -2,
    SELECTOR_ALL = -3,
    SELECTOR_NOONE = -4,
    SELECTOR_GLOBAL = -5,
};
constexpr int32_t kFirstInstanceId = 100000;
constexpr int32_t kMaxObjectIndex = 99999;
