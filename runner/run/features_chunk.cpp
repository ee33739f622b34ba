/*
 * Loads a counted list of feature names into one global array and answers lookups by comparing the
 * names one after another.
 */
#include "runner/run/features_chunk.h"

#include <cstring>

#include "runner/core/ref_string.h"

FeaturesChunkState g_FeaturesChunk;

bool Features_Load(const GameDataChunk& chunk) {
    // The old list goes first, so a failed load or a count of 0 leaves the list empty.
    Features_Clear();
    GameDataReader reader(g_GameData, chunk);
    uint32_t count = reader.Count(4);
    if (!reader.ok()) return false;
    if (count == 0) return true;
    auto** names = static_cast<const char**>(ZVAlloc(count * sizeof(const char*)));
    for (uint32_t i = 0; i < count; ++i) names[i] = reader.String();
    // Just the pointer array is released here; the global is set after all names have been read.
    if (!reader.ok()) {
        ZVFree(names);
        return false;
    }
    g_FeaturesChunk.ppFeatureFlags = names;
    g_FeaturesChunk.numFeatureFlags = static_cast<int32_t>(count);
    return true;
}

void Features_Clear() {
    ZVFree(g_FeaturesChunk.ppFeatureFlags);
    g_FeaturesChunk.ppFeatureFlags = nullptr;
    g_FeaturesChunk.numFeatureFlags = 0;
}

bool IsFeatureEnabled(const char* name) {
    if (name == nullptr) return false;
    for (int32_t i = 0; i < g_FeaturesChunk.numFeatureFlags; ++i) {
        if (g_FeaturesChunk.ppFeatureFlags[i] != nullptr &&
            strcmp(g_FeaturesChunk.ppFeatureFlags[i], name) == 0)
            return true;
    }
    return false;
}
