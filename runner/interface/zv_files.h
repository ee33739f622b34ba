// Where game code finds files by name: the game's folder (beside the game data) and the save area,
// as the engine's file layer places them.
//
//     std::string path = ZVGameFolderFile("language/engLanguage/zur_ui.jn");
//     std::string save;
//     if (ZVSaveAreaFile("save.ovk", save)) ...   // false for a name that leaves the save area
#pragma once

#include <string>

#include "runner/data/save_area_files.h"
#include "runner/platform/paths.h"

// The game folder stores its files under lower-cased names (the engine's file builtins map names
// the same way).
inline std::string ZVGameFolderFile(const char* name) {
    return std::string(GetFilePrePend()) + LoadSave::BundleForm(name);
}

inline bool ZVSaveAreaFile(const char* name, std::string& out) {
    return SaveAreaPath(name, out);
}
