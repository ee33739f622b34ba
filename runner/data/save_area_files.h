// The engine's single door to files. A game sees two areas: the game folder (the folder of the
// game data file, read only) and the save area (a per-user folder where everything written
// goes). Every name a script gives is mapped into one of them: '\' becomes '/' first, then '.',
// '..' and a leading '~' are resolved, and only then are the areas checked, so no name reaches
// outside both unless it is whitelisted or the game disabled the sandbox; a path in the save area
// whose links (planted by something else) lead outside it is refused too. Files are read and
// written whole; a write goes to a temporary file beside the target that replaces it only once
// every byte is on disk, so a full disk or a crash leaves the old file. Open files (_ZVFILE)
// live in memory: loaded whole when opened, written back whole when closed.
#pragma once

#include <cstdint>
#include <string>

class IBuffer;
class IniFile;

// A name admitted outside its area: a file (compared ignoring case) or a folder (the folder and
// every path below it, compared case-sensitively by whole path components).
struct ZVWhitelistFilename {
    ZVWhitelistFilename* m_pNext;
    char* m_pFilename;
    bool m_bIsDirectory;
};
struct SaveAreaFilesState {
    // When set (a game option), names outside both areas are used as they are.
    bool option_disablesandbox = false;
    ZVWhitelistFilename* saveWhitelist = nullptr;  // names that may be written outside the save area
    ZVWhitelistFilename* loadWhitelist = nullptr;  // names that may be read outside the game folder
};
extern SaveAreaFilesState g_SaveAreaFiles;
// Puts a new entry with a copy of the name at the front of the list.
void AddToWhiteList(ZVWhitelistFilename** list, const char* name, bool isDirectory);
bool IsFilenameInWhiteList(const ZVWhitelistFilename* list, const char* path);
bool IsDirectoryInWhitelist(const ZVWhitelistFilename* list, const char* path);
// Frees both lists.
void ClearWhiteLists();

// True when the save area has a file (or folder) of that name, else whether the game folder has.
bool FileExists(const char* name);
// A name of the temporary directory (File_TempDir), "\", "a", a number below 100000 from the
// engine's random generator and the extension, drawn again while the save area or the game
// folder has it (at most 100000 draws; null when every draw is taken). A new text.
char* File_TempFile(const char* extension);

// Creates the folder of a path (the part before its last separator) with its missing parents; a
// path without a separator does nothing.
void EnsureDirectoryIsCreated(const char* path);

// An open file: its bytes in a growing buffer, the text flag, and the path to write back to.
struct _ZVFILE {
    IBuffer* m_pBuffer;
    bool m_bText;
    char* m_pPath;  // writable handles only
    bool m_bWriteBack;
};

namespace LoadSave {

// The path of a name for writing or for reading from the save area, into `out` (at least 2048
// bytes): the empty path when the name is refused or the path does not fit. -1 for a missing
// name, else 0. The size argument is not consulted.
int _GetSaveFileName(char* out, int size, const char* name);
// The path of a name in the game folder: the part below the game folder lower-cased with its
// spaces turned into '_'. Same conventions.
int _GetBundleFileName(char* out, int size, const char* name);
// A name below the game folder as the game folder stores it: ASCII letters lower-cased, spaces
// as '_'.
std::string BundleForm(const std::string& rest);
// The same into a string; false when the name is missing or refused.
bool SavePath(const char* name, std::string& out);
bool BundlePath(const char* name, std::string& out);
// The path a read of the name takes: the save-area path when the file exists there, else the
// path ReadBundleFile reads when that exists; false when neither does.
bool ReadPath(const char* name, std::string& out);

// A new engine block with the whole file and a zero byte after it (freed with
// MemoryManager::Free), its byte count in `size`; null when the file cannot be read whole.
uint8_t* _ReadFile(const char* path, int64_t* size);
// The same with a smaller size limit: a larger file is refused before anything is read.
uint8_t* _ReadFile(const char* path, int64_t* size, uint64_t limit);
uint8_t* ReadSaveFile(const char* name, int64_t* size);
// The name as given when it exists and lies inside the game folder or the save area (or is
// admitted by the load whitelist or a disabled sandbox); otherwise its game-folder path.
uint8_t* ReadBundleFile(const char* name, int64_t* size);
uint8_t* ReadBundleFile(const char* name, int64_t* size, uint64_t limit);
// Replaces the file at `path` with the bytes, through a temporary file in the same folder that
// is renamed over it once written and flushed; false (the old file untouched, nothing else
// created or removed) on any failure, and for a path that is a folder.
bool _WriteFile(const char* path, const void* data, int64_t length);
// Maps the name into the save area, creates its missing folders and writes the file. The one way
// the engine writes a file for a script (ini documents, closed handles, copies, downloads, the
// image writers): a name outside the save area, or the area itself ("" or "."), is refused.
bool WriteFile(const char* name, const void* data, int64_t length, void* request = nullptr);
bool SaveFileExists(const char* name);
bool BundleFileExists(const char* name);
bool _FileExists(const char* path);
int64_t _GetSize(const char* path);
// 1 when the mapped path exists, else 0: they report existence, not a size.
int GetSaveFileSize(const char* name);
int GetBundleFileSize(const char* name);
bool RemoveSaveFile(const char* name);
// Reads at once and calls back before returning; false (no call) without a name or callback.
bool ReadBundleFileAsync(const char* name, void (*callback)(uint8_t* bytes, int64_t size, void* user),
                         void* user);
// Do nothing on this platform.
void SaveData();
int LoadData();
void SetUp(IniFile* options);

// Handles over mapped paths. Modes are letters: 't' text, 'r' read, 'w' write, 'a' append,
// '+' update.
_ZVFILE* fopen(const char* path, const char* mode);
// Writes a writable handle back (through WriteFile) and frees it; false when the write failed.
bool fclose(_ZVFILE* file);
int32_t ftell(_ZVFILE* file);
int32_t fseek(_ZVFILE* file, int32_t offset, int whence);
bool zvfeof(_ZVFILE* file);
bool zvfeoln(_ZVFILE* file);
// The byte at the cursor as a signed byte, or -1 (moving one past) at the end.
int fgetc(_ZVFILE* file);
// Skips white space and reads a decimal number (0 when none); the characters converted.
int32_t freadreal(_ZVFILE* file, double* out);
int64_t fread(void* data, size_t size, size_t count, _ZVFILE* file);
int64_t fwrite(const void* data, size_t size, size_t count, _ZVFILE* file);
// Writes the text with each bare line feed as CR LF; the bytes written.
int64_t fputs(_ZVFILE* file, const char* text);

// Test seam of the whole-file writer: at most `chunk` bytes per write call (0: all at once), and
// a call after each with the bytes written so far.
struct WriteHooks {
    int64_t chunk = 0;
    void (*afterChunk)(int64_t written) = nullptr;
};
extern WriteHooks g_WriteHooks;

}  // namespace LoadSave
