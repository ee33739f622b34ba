// Where game code finds files by name: the game's folder (beside the game data) and the save area,
// as the engine's file layer places them.
//
//     std::string path = ZVGameFolderFile("language/engLanguage/zur_ui.jn");
//     std::string save;
//     if (ZVSaveAreaFile("save.ovk", save)) ...   // false for a name that leaves the save area
#pragma once

#include <cstdint>
#include <string>

#include "runner/data/save_area_files.h"
#include "runner/platform/paths.h"

// The game folder stores its files under lower-cased names (the engine's file builtins map names
// the same way).
inline std::string ZVGameFolderFile(const char* name) {
    return std::string(GetFilePrePend()) + LoadSave::BundleForm(name);
}

// The size in bytes of the file a read of the name takes (the save area's, else the game folder's),
// or -1 when there is none; names are mapped as the file builtins map them.
inline int64_t ZVFileSize(const char* name) {
    std::string path;
    if (!LoadSave::ReadPath(name, path)) return -1;
    return LoadSave::_GetSize(path.c_str());
}

// The save area's path of a folder (a name as the file builtins take it, '\\' or '/' at its end),
// for many sizes below it: "" when the name leaves the save area.
inline std::string ZVSaveAreaFolder(const char* folder) {
    std::string path;
    return LoadSave::SavePath(folder, path) ? path : std::string();
}

// The size of the file `name` (no folder part) of `folder`: in the save area's path of the folder
// (from ZVSaveAreaFolder) when it is there, else as ZVFileSize finds `folder` + `name`.
inline int64_t ZVFileSizeIn(const std::string& saveAreaFolder, const char* folder, const char* name) {
    if (!saveAreaFolder.empty()) {
        int64_t size = LoadSave::_GetSize((saveAreaFolder + "/" + name).c_str());
        if (size >= 0) return size;
    }
    return ZVFileSize((std::string(folder) + name).c_str());
}

inline bool ZVSaveAreaFile(const char* name, std::string& out) {
    return SaveAreaPath(name, out);
}
// ZVSaveAreaFile of a file to read: also false when the save area holds none by that name.
inline bool ZVSaveAreaFileToRead(const char* name, std::string& out) {
    return SaveAreaFileToRead(name, out);
}
