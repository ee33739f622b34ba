#include "runner/net/debug_tags.h"

#include <cstdarg>
#include <cstdio>
#include <deque>
#include <utility>

namespace {
std::deque<SDebugTag> g_debugTags;
}  // namespace

void Debug_AddTag(int32_t type, const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    int length = vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length));
        vsnprintf(text.data(), text.size() + 1, format, args);
    }
    va_end(args);
    if (g_debugTags.size() >= kDebugTagsKept) g_debugTags.pop_front();
    g_debugTags.push_back({type, std::move(text)});
}

size_t Debug_TagCount() {
    return g_debugTags.size();
}

const SDebugTag& Debug_Tag(size_t index) {
    return g_debugTags.at(index);
}

void Debug_ClearTags() {
    g_debugTags.clear();
}
