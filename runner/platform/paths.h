// Where the game's files and its saves live. The file prefix is the folder of the game data
// file; the save prefix is the save area, $XDG_DATA_HOME/<game id>/ (by default
// ~/.local/share/<game id>/), created with mode 0700. Both end with "/".
#pragma once

#include <cstdint>
#include <string>

// Cleared by the application layer when it starts or ends a game, so the prefixes are
// computed again.
extern bool g_InitFilePathBuffer;

// The running executable's path.
const char* GetExeName();
// The save area folder (no trailing "/"), created when missing.
const char* pathForDataFile();
const char* sysGetFilePrePend();
const char* sysGetSavePrePend();
const char* GetFilePrePend();
const char* GetSavePrePend();

// A name beginning with "/" is used as it is; any other is appended to the working directory
// (or, without one, to the file prefix). ".", ".." and a leading "~" are resolved. At most
// size - 1 bytes and a terminator are written.
void GetFullPathName(const char* name, char* out, int32_t size);
// A copy of the process's current directory in engine memory; the caller frees it.
char* GetCurrentDir();
// The folder of a file named without one: the current directory with a trailing "/" ("./" when
// it cannot be read).
std::string CurrentFolder();
// Removes the item at path with everything below it; failures are ignored.
void iDeleteDirectory(const char* path);
