// Tags for the remote debugger's event list: short formatted notes ("Game restarted") that a
// debugger shows beside its timeline. Minimal form used until the remote debugger is built: the
// tags are kept, newest last, for a debugger that is never attached on this platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Tags kept; older ones are dropped first, so a long run never grows the list.
constexpr size_t kDebugTagsKept = 64;

struct SDebugTag {
    int32_t type;
    std::string text;
};

void Debug_AddTag(int32_t type, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The number of tags kept and one of them (0 is the oldest kept).
size_t Debug_TagCount();
const SDebugTag& Debug_Tag(size_t index);
void Debug_ClearTags();
