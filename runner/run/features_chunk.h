// The feature chunk "FEAT": a counted list of offsets of feature names.
#pragma once

#include <cstdint>

#include "runner/gamedata/game_data_file.h"

struct FeaturesChunkState {
    const char** ppFeatureFlags = nullptr;
    int32_t numFeatureFlags = 0;
};
extern FeaturesChunkState g_FeaturesChunk;

// Reads the list; false after a recorded failure.
bool Features_Load(const GameDataChunk& chunk);
void Features_Clear();
// Whether the list holds exactly that name (case-sensitive).
bool IsFeatureEnabled(const char* name);
