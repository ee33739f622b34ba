// Where game code finds files by name: the game's folder (beside the game data) and the save area,
// as the engine's file layer places them.
//
//     std::string path = ZVGameFolderFile("language/engLanguage/zur_ui.jn");
//     std::string save;
//     if (ZVSaveAreaFile("save.ovk", save)) ...   // false for a name that leaves the save area
#pragma once

#include <cstdint>
#include <string>

// The game folder stores its files under lower-cased names (the engine's file builtins map names
// the same way).
std::string ZVGameFolderFile(const char* name);

// The size in bytes of the file a read of the name takes (the save area's, else the game folder's),
// or -1 when there is none; names are mapped as the file builtins map them.
int64_t ZVFileSize(const char* name);

// What tells that a file's contents may have changed without reading them: its size and the time
// it was last written (nanoseconds). The stamp of a name with no file has size -1.
//
//     if (ZVFileStampOf(path.c_str()) == kept.stamp) ...   // the file is as it was when it was read
struct ZVFileStamp {
    int64_t size = -1;
    int64_t written = 0;
    bool operator==(const ZVFileStamp&) const = default;
};
// The stamp of the file a read of the name takes, found as ZVFileSize finds it.
ZVFileStamp ZVFileStampOf(const char* name);

// The save area's path of a folder (a name as the file builtins take it, '\\' or '/' at its end),
// for many sizes below it: "" when the name leaves the save area.
std::string ZVSaveAreaFolder(const char* folder);

// The size of the file `name` (no folder part) of `folder`: in the save area's path of the folder
// (from ZVSaveAreaFolder) when it is there, else as ZVFileSize finds `folder` + `name`.
int64_t ZVFileSizeIn(const std::string& saveAreaFolder, const char* folder, const char* name);

bool ZVSaveAreaFile(const char* name, std::string& out);
// ZVSaveAreaFile of a file to read: also false when the save area holds none by that name.
bool ZVSaveAreaFileToRead(const char* name, std::string& out);
