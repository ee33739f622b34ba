// Test support: frees the sounds a loaded game file made, in the order the runner's audio
// shutdown (Audio_Quit) frees them: the audio groups first, whose loader threads may still be
// decoding into the sounds, then the sounds and their names.
#pragma once

#include "runner/audio/audio_engine.h"
#include "runner/audio/audio_groups.h"
#include "runner/platform/memory_manager.h"

inline void FreeLoadedSounds() {
    g_AudioGroups.Finalise();
    g_AudioEngine.sounds.clear();
    for (char* name : g_AudioEngine.soundNames) MemoryManager::Free(name);
    g_AudioEngine.soundNames.clear();
}
