// The legacy object depth table that the start-up binds by name (vql_Script___global_object_depths).
#pragma once

#include <cstdint>

struct LegacyDepthSlot {
    const char* name;  // null: the slot is not assigned
    int32_t depth;
};

constexpr int kLegacyDepthSlots = 512;
extern const LegacyDepthSlot kLegacyDepthTable[kLegacyDepthSlots];
