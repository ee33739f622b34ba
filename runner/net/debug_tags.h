// Tags for the remote debugger's event list: short formatted notes ("Game restarted") that a
// debugger shows beside its timeline. Every ping of a connected debugger takes them all (in the
// order added) and empties the store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The store holds at most this many tags; later ones are dropped and the overflow flag is set.
constexpr size_t kDebugTagsMax = 4096;
// Tag texts are cut to this many characters.
constexpr size_t kDebugTagTextMax = 511;

struct SDebugTag {
    int32_t type;
    std::string text;  // emptied by Debug_FreeTags
};

void Debug_AddTag(int32_t type, const char* format, ...) __attribute__((format(printf, 2, 3)));
// The number of tags stored and one of them (0 is the oldest).
size_t Debug_TagCount();
const SDebugTag& Debug_Tag(size_t index);
// Whether a tag was dropped because the store was full.
bool Debug_TagsOverflowed();
// Frees every stored text (the count stays).
void Debug_FreeTags();
// Frees every text, empties the store and clears the overflow flag (what a ping does after sending).
void Debug_ClearTags();
