/*
 * Collects formatted, typed debug tags in one global list, capped at kDebugTagsMax until
 * Debug_ClearTags empties it.
 */
#include "runner/net/debug_tags.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct TagStore {
    std::vector<SDebugTag> entries;
    bool overflow = false;
};
TagStore g_tags;

}  // namespace

void Debug_AddTag(int32_t type, const char* format, ...) {
    if (g_tags.entries.size() >= kDebugTagsMax) {
        g_tags.overflow = true;
        return;
    }
    char text[kDebugTagTextMax + 1];
    va_list args;
    va_start(args, format);
    // Longer text is cut to kDebugTagTextMax characters, still terminated.
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    g_tags.entries.push_back(SDebugTag{type, text});
}

size_t Debug_TagCount() {
    return g_tags.entries.size();
}

const SDebugTag& Debug_Tag(size_t index) {
    // at() throws std::out_of_range on a bad index.
    return g_tags.entries.at(index);
}

bool Debug_TagsOverflowed() {
    return g_tags.overflow;
}

void Debug_FreeTags() {
    // Swapping releases each string's buffer; the entries stay, so types, count and cap are
    // unaffected.
    for (SDebugTag& tag : g_tags.entries) std::string().swap(tag.text);
}

void Debug_ClearTags() {
    g_tags.entries.clear();
    g_tags.overflow = false;
}
