// Event types and the 64-bit key under which an object stores the handler of one event type
// and subtype: (type << 32) | subtype, the subtype widened with its sign first (so a negative
// subtype fills the high half with ones, in stores and look-ups alike).
#pragma once

#include <cstdint>

#include "runner/platform/hash_map.h"

enum : int32_t {
    EVENT_CREATE = 0,
    EVENT_DESTROY = 1,
    EVENT_ALARM = 2,
    EVENT_STEP = 3,
    EVENT_COLLISION = 4,  // subtype: the other object's index
    EVENT_KEYBOARD = 5,
    EVENT_MOUSE = 6,
    EVENT_OTHER = 7,
    EVENT_DRAW = 8,
    EVENT_KEYPRESS = 9,
    EVENT_KEYRELEASE = 10,
    EVENT_TRIGGER = 11,
    EVENT_CLEANUP = 12,
    EVENT_GESTURE = 13,
    EVENT_PRECREATE = 14,
};
constexpr int32_t MAX_EVENT_TYPE = 14;
constexpr int32_t kEventTypeCount = MAX_EVENT_TYPE + 1;

inline int64_t EventKey(int32_t type, int32_t subtype) {
    return static_cast<int64_t>(static_cast<uint64_t>(static_cast<uint32_t>(type)) << 32 |
                                static_cast<uint64_t>(static_cast<int64_t>(subtype)));
}
inline int32_t EventKeyType(int64_t key) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(key) >> 32));
}
inline int32_t EventKeySubtype(int64_t key) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(key)));
}

// 64-bit keys (event keys): the high 32 bits of key × 0x9E3779B97F4A7C55, plus 1.
template <>
inline uint32_t CHashMapCalculateHash<int64_t>(int64_t key) {
    return static_cast<uint32_t>((static_cast<uint64_t>(key) * 0x9E3779B97F4A7C55ull) >> 32) + 1u;
}
