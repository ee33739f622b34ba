// Whole-file reads from the two file areas: the save area (written by the game) and the game
// folder (read only). Minimal form until the save-area file layer is built: the save area is a
// folder set with LoadSave::SetSaveArea (none at first), names are used as given, and a game
// folder file is looked up as given and then under the working directory.
#pragma once

#include <cstdint>

namespace LoadSave {
// The folder of the save area, or null for none.
void SetSaveArea(const char* folder);
bool SaveFileExists(const char* name);
bool BundleFileExists(const char* name);
// A new engine block holding the whole file (the caller frees it with MemoryManager::Free)
// and its byte count, or null.
uint8_t* ReadSaveFile(const char* name, int64_t* length);
uint8_t* ReadBundleFile(const char* name, int64_t* length);
}  // namespace LoadSave
