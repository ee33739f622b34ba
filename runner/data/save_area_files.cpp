/*
 * Turns names into full paths in a save folder or a game folder and reads, writes and removes
 * files there. MapSave and MapBundle decide where a name leads: both take an absolute path from
 * FullPath, compare it with the folders as text, and fall back on the whitelists and the sandbox
 * option in g_SaveAreaFiles. Reads end in _ReadFile, which returns one block, and WriteFile ends
 * in _WriteFile, which swaps a finished temporary file into place. Handles from fopen work on a
 * memory buffer, so their changes reach the disk only in fclose.
 */
#include "runner/data/save_area_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runner/core/file_names.h"
#include "runner/core/random.h"
#include "runner/core/ref_string.h"
#include "runner/core/utf8.h"
#include "runner/data/buffer.h"
#include "runner/platform/console.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/paths.h"
#include "runner/platform/regular_file.h"

SaveAreaFilesState g_SaveAreaFiles;

namespace LoadSave {
WriteHooks g_WriteHooks;
}

namespace {

// The callers' path buffers hold this many bytes with the terminator.
constexpr size_t kPathBufferSize = 2048;
// Buffers and handles count in signed 32-bit sizes: a larger file cannot be held whole.
constexpr uint64_t kMostWholeFile = INT32_MAX - 1;

// "/a/b//" becomes "/a/b", while "/" stays as it is. Below relies on this form, since it looks for
// the separator directly after the folder's last character.
std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

// Whether `path` is `folder` or lies below it, and the rest after the folder (no leading '/').
bool Below(const std::string& path, const std::string& folder, std::string* rest) {
    if (folder.empty()) return false;
    // The root needs its own case: its one character is already the separator, so the general test
    // would look for a second '/' and turn "/x" away.
    if (folder == "/") {
        if (rest != nullptr) *rest = path.substr(1);
        return path[0] == '/';
    }
    // A matching prefix is not enough. With the folder "/a/dir", the path "/a/direction" passes
    // this compare and is refused by the '/' test further down, while "/a/dir/x" leaves the rest
    // "x".
    if (path.compare(0, folder.size(), folder) != 0) return false;
    if (path.size() == folder.size()) {
        if (rest != nullptr) rest->clear();
        return true;
    }
    if (path[folder.size()] != '/') return false;
    if (rest != nullptr) *rest = path.substr(folder.size() + 1);
    return true;
}

// An empty result means that no working folder is set or that it could not be resolved. MapSave
// then skips its working-folder test, and MapBundle puts the game folder in its place.
std::string WorkingFolder() {
    if (g_GamePaths.workingDirectory == nullptr || g_GamePaths.workingDirectory[0] == '\0') return {};
    std::string folder;
    // A relative working directory is taken from the current folder.
    if (!ResolveInsideFolder("/",
                             g_GamePaths.workingDirectory[0] == '/'
                                 ? g_GamePaths.workingDirectory
                                 : (CurrentFolder() + g_GamePaths.workingDirectory).c_str(),
                             folder))
        return {};
    return folder;
}

// The full path of a name: '\' turned into '/', a relative name appended to the working
// directory (`working`, from WorkingFolder; the game folder while there is none), '.', '..' and
// '~' resolved.
bool FullPath(const char* name, const std::string& working, std::string& out) {
    std::string text = name;
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    // '~' counts as absolute only alone or before a '/', so "~/x" goes to the resolver untouched
    // while "~x" is an ordinary relative name.
    bool absolute =
        !text.empty() && (text[0] == '/' || (text[0] == '~' && (text.size() == 1 || text[1] == '/')));
    if (!absolute) {
        std::string base = working;
        if (base.empty()) base = WithoutTrailingSlash(GetFilePrePend());
        // The resolver is given "/" as its root, so a game folder that is empty or relative must
        // first be anchored at the current folder.
        if (base.empty() || base[0] != '/') base = CurrentFolder() + base;
        text = base + "/" + text;
    }
    return ResolveInsideFolder("/", text.c_str(), out);
}

std::string SaveFolder() {
    return WithoutTrailingSlash(GetSavePrePend());
}
std::string GameFolder() {
    return WithoutTrailingSlash(GetFilePrePend());
}

// Strictly less, to leave room for the terminator: the longest path that passes has 2047 bytes.
bool Fits(const std::string& path) {
    return path.size() < kPathBufferSize;
}

// With the working folder "/game" and the save folder "/save", the name "a\b.txt" becomes
// "/game/a/b.txt" and then "/save/a/b.txt". On a refusal `out` is left empty.
bool MapSave(const char* name, std::string& out) {
    out.clear();
    if (name == nullptr) return false;
    std::string working = WorkingFolder();
    std::string full;
    if (!FullPath(name, working, full)) return false;
    std::string rest;
    std::string save = SaveFolder();
    // Cleared only for a path admitted by the whitelist or the disabled sandbox. Such a path may
    // lie outside the save folder, so the link check below would refuse it wrongly.
    bool inSaveArea = true;
    if (!working.empty() && Below(full, working, &rest)) {
        out = rest.empty() ? save : save + "/" + rest;
    } else if (Below(full, save, nullptr)) {
        out = full;
    } else if (g_SaveAreaFiles.option_disablesandbox ||
               IsFilenameInWhiteList(g_SaveAreaFiles.saveWhitelist, full.c_str())) {
        out = full;
        inSaveArea = false;
    } else {
        return false;
    }
    // The check above is on the text: a link that something planted in the save area must not
    // lead a read, write or delete outside it.
    if (!Fits(out) || (inSaveArea && !LeadsInside(out, save))) {
        out.clear();
        return false;
    }
    return true;
}

bool MapBundle(const char* name, std::string& out) {
    out.clear();
    if (name == nullptr) return false;
    std::string working = WorkingFolder();
    std::string full;
    if (!FullPath(name, working, full)) return false;
    std::string rest;
    // FullPath based relative names on the game folder in this case, so the test below has to
    // measure against the same folder.
    if (working.empty()) working = GameFolder();
    std::string game = GameFolder();
    if (!working.empty() && Below(full, working, &rest)) {
        // The part below the working folder is moved onto the game folder in its stored spelling:
        // with both at "/game", "Data\My File.TXT" ends as "/game/data/my_file.txt".
        out = rest.empty() ? game : game + "/" + LoadSave::BundleForm(rest);
    } else if (g_SaveAreaFiles.option_disablesandbox ||
               IsFilenameInWhiteList(g_SaveAreaFiles.loadWhitelist, full.c_str())) {
        out = full;
    } else {
        return false;
    }
    if (!Fits(out)) {
        out.clear();
        return false;
    }
    return true;
}

int ToBuffer(char* out, bool mapped, const std::string& path, const char* name) {
    if (out != nullptr) {
        if (mapped) {
            // Copies the terminator too. The length is bounded because MapSave and MapBundle
            // return true only for a path that passed Fits.
            memcpy(out, path.c_str(), path.size() + 1);
        } else {
            out[0] = '\0';
        }
    }
    return name == nullptr ? -1 : 0;
}

bool Exists(const std::string& path) {
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

// Whether the name as given (absolute, or relative to the current folder) may be read as it is:
// inside the game folder or the save area, or admitted by the load whitelist or a disabled
// sandbox.
bool ReadableAsGiven(const char* name, std::string& path) {
    std::string text = name;
    if (text.empty()) return false;
    // Relative names start from the current folder here, not from the working folder as in
    // FullPath. No separator is added, so CurrentFolder has to end in '/'.
    if (text[0] != '/') text = CurrentFolder() + text;
    if (!ResolveInsideFolder("/", text.c_str(), path)) return false;
    // A missing file counts as not readable, which lets ReadPath and ReadBundleFile go on to the
    // mapped game-folder path.
    if (!Exists(path)) return false;
    std::string working = WorkingFolder();
    std::string save = SaveFolder();
    // For a path in the save area this answer is final: when its links lead outside, neither the
    // whitelist nor a disabled sandbox can admit it afterwards.
    if (Below(path, save, nullptr)) return LeadsInside(path, save);
    return (!working.empty() && Below(path, working, nullptr)) || Below(path, GameFolder(), nullptr) ||
           g_SaveAreaFiles.option_disablesandbox ||
           IsFilenameInWhiteList(g_SaveAreaFiles.loadWhitelist, path.c_str());
}

// Whether a path lies in a whitelisted folder: the folder's whole components, so that
// "/a/dir" admits "/a/dir/x" but not "/a/direction".
bool InFolderEntry(const char* path, const char* folder) {
    size_t length = strlen(folder);
    while (length > 1 && folder[length - 1] == '/') --length;
    if (length == 1 && folder[0] == '/') return path[0] == '/';
    // Once strncmp has matched `length` characters, the path is at least that long, so
    // path[length] is at worst its terminator.
    return strncmp(path, folder, length) == 0 && (path[length] == '\0' || path[length] == '/');
}

// Writes the whole block to the descriptor, in the hooks' chunks; false on any failed write.
bool WriteAll(int descriptor, const uint8_t* bytes, int64_t length) {
    const LoadSave::WriteHooks& hooks = LoadSave::g_WriteHooks;
    int64_t written = 0;
    // Each pass continues after the bytes already taken, so a short write is completed by the next
    // one: 10 bytes with a chunk of 4 go out as 4, 4 and 2. A length of zero skips the loop and
    // succeeds, which permits empty files.
    while (written < length) {
        int64_t piece = length - written;
        if (hooks.chunk > 0 && piece > hooks.chunk) piece = hooks.chunk;
        ssize_t n = ::write(descriptor, bytes + written, static_cast<size_t>(piece));
        // The call was interrupted before it wrote a byte, so the same piece is tried again.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure as well, since a write that makes no progress could keep the
        // loop running forever.
        if (n <= 0) return false;
        written += n;
        if (hooks.afterChunk != nullptr) hooks.afterChunk(written);
    }
    return true;
}

// A rename changes the folder's entry, so the folder has to be flushed for the new name to survive
// a crash. Errors are ignored because the file has already been replaced by then.
void SyncFolder(const std::string& folder) {
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    ::close(descriptor);
}

// Reports whatever errno holds, so callers that refuse a request without a failed system call
// assign errno first.
void PrintSystemError(const char* prefix) {
    // The C library's message for the error, after the caller's text.
    fprintf(stderr, "%s: %s\n", prefix, strerror(errno));
}

}  // namespace

void AddToWhiteList(ZVWhitelistFilename** list, const char* name, bool isDirectory) {
    if (list == nullptr || name == nullptr) return;
    // The entry links to the old head and owns its copy of the name, which ClearWhiteLists
    // releases.
    auto* entry = new ZVWhitelistFilename{*list, ZVStrDup(name), isDirectory};
    *list = entry;
}

bool IsFilenameInWhiteList(const ZVWhitelistFilename* list, const char* path) {
    if (path == nullptr) return false;
    for (const ZVWhitelistFilename* entry = list; entry != nullptr; entry = entry->m_pNext) {
        if (entry->m_bIsDirectory) {
            if (InFolderEntry(path, entry->m_pFilename)) return true;
        } else if (utf8_stricmp(path, entry->m_pFilename) == 0) {
            return true;
        }
    }
    return false;
}

// File entries are passed over, so a path that IsFilenameInWhiteList admits by its exact name can
// still be refused here.
bool IsDirectoryInWhitelist(const ZVWhitelistFilename* list, const char* path) {
    if (path == nullptr) return false;
    for (const ZVWhitelistFilename* entry = list; entry != nullptr; entry = entry->m_pNext) {
        if (entry->m_bIsDirectory && InFolderEntry(path, entry->m_pFilename)) return true;
    }
    return false;
}

void ClearWhiteLists() {
    for (ZVWhitelistFilename** list : {&g_SaveAreaFiles.saveWhitelist, &g_SaveAreaFiles.loadWhitelist}) {
        while (*list != nullptr) {
            // The head moves on before its entry is deleted, so the list stays valid at each step.
            // Both heads end null, and a second call finds nothing to free.
            ZVWhitelistFilename* entry = *list;
            *list = entry->m_pNext;
            ZVStrFree(entry->m_pFilename);
            delete entry;
        }
    }
}

void EnsureDirectoryIsCreated(const char* path) {
    if (path == nullptr) return;
    std::string text = path;
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    size_t separator = text.rfind('/');
    // A separator at position 0 means that the parent is the root, which needs no creating. For
    // "/save/a/b.txt" the folder made is "/save/a".
    if (separator == std::string::npos || separator == 0) return;
    char* folder = ZVStrDup(text.substr(0, separator).c_str());
    ForceDirectories(folder);
    ZVStrFree(folder);
}

namespace LoadSave {

std::string BundleForm(const std::string& rest) {
    std::string text = rest;
    for (char& c : text) {
        // Only the bytes 'A' to 'Z' change, so the bytes of multi-byte UTF-8 characters pass
        // through intact.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == ' ') c = '_';
    }
    return text;
}

int _GetSaveFileName(char* out, int, const char* name) {
    std::string path;
    bool mapped = MapSave(name, path);
    return ToBuffer(out, mapped, path, name);
}

int _GetBundleFileName(char* out, int, const char* name) {
    std::string path;
    bool mapped = MapBundle(name, path);
    return ToBuffer(out, mapped, path, name);
}

bool SavePath(const char* name, std::string& out) {
    return MapSave(name, out);
}

bool BundlePath(const char* name, std::string& out) {
    return MapBundle(name, out);
}

// The order decides which copy wins: the save area, then the name as given, then the game folder.
// `out` is overwritten by each attempt and may hold a path that does not exist after a false
// return, so go by the result.
bool ReadPath(const char* name, std::string& out) {
    if (MapSave(name, out) && Exists(out)) return true;
    if (name != nullptr && ReadableAsGiven(name, out)) return true;
    return MapBundle(name, out) && Exists(out);
}

uint8_t* _ReadFile(const char* path, int64_t* size) {
    return _ReadFile(path, size, kMostWholeFile);
}

uint8_t* _ReadFile(const char* path, int64_t* size, uint64_t limit) {
    if (size != nullptr) *size = 0;
    if (path == nullptr || path[0] == '\0') return nullptr;
    // The cap keeps the size plus the extra zero byte within INT32_MAX, even when the caller
    // passes a larger limit.
    RegularFile file(path, std::min<uint64_t>(limit, kMostWholeFile));
    if (!file.IsOpen()) {
        // A missing file is an ordinary outcome while callers try one place after another, so only
        // other problems go to stderr.
        if (file.Status() != RegularFileStatus::kMissing) {
            fprintf(stderr, "_ReadFile : %s %s\n", path, file.Problem().c_str());
        }
        dbg_csol->Output("filename is %s\n", path);
        return nullptr;
    }
    // The extra byte holds the terminator set below. It also means that an empty file yields a
    // real block with size 0, so null stands for failure alone.
    auto* block = static_cast<uint8_t*>(MemoryManager::Alloc(file.Size() + 1, __FILE__, __LINE__, false));
    if (block == nullptr) {
        file.SetOutOfMemory();
        return nullptr;
    }
    // A short read is a failed read: the block would end in bytes that are not the file's.
    if (!file.ReadAll(block)) {
        printf("read underflow detected\n");
        MemoryManager::Free(block);
        return nullptr;
    }
    block[file.Size()] = 0;
    if (size != nullptr) *size = static_cast<int64_t>(file.Size());
    return block;
}

uint8_t* ReadSaveFile(const char* name, int64_t* size) {
    if (size != nullptr) *size = 0;
    std::string path;
    if (!MapSave(name, path)) return nullptr;
    return _ReadFile(path.c_str(), size);
}

uint8_t* ReadBundleFile(const char* name, int64_t* size) {
    return ReadBundleFile(name, size, kMostWholeFile);
}

uint8_t* ReadBundleFile(const char* name, int64_t* size, uint64_t limit) {
    if (size != nullptr) *size = 0;
    if (name == nullptr) return nullptr;
    std::string path;
    if (ReadableAsGiven(name, path)) return _ReadFile(path.c_str(), size, limit);
    if (!MapBundle(name, path)) return nullptr;
    return _ReadFile(path.c_str(), size, limit);
}

// The order of steps protects the old file: write the temporary file, flush it, close it, rename
// it over the target, then flush the folder. Renaming before the flush could leave the new name
// with incomplete contents after a crash.
bool _WriteFile(const char* path, const void* data, int64_t length) {
    // Null data is accepted with length 0 and gives an empty file. errno is assigned because no
    // system call has failed yet.
    if (path == nullptr || path[0] == '\0' || length < 0 || (length > 0 && data == nullptr)) {
        errno = ENOENT;
        PrintSystemError("_WriteFile");
        return false;
    }
    std::string target = path;
    // A folder is never replaced by a file: the temporary file would go beside the folder.
    struct stat existing;
    if (stat(path, &existing) == 0 && S_ISDIR(existing.st_mode)) {
        errno = EISDIR;
        PrintSystemError("_WriteFile");
        return false;
    }
    size_t slash = target.rfind('/');
    // "a.txt" gives the folder ".", "/a.txt" gives "/", and "/s/a.txt" gives "/s".
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    std::string leaf = slash == std::string::npos ? target : target.substr(slash + 1);
    // Staying in the target's folder keeps both names on one file system, which rename needs.
    // "/s/a.ini" gives the pattern "/s/.a.ini.saving-XXXXXX".
    std::string temporary = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." +
                            leaf + ".saving-XXXXXX";
    std::string name = temporary;
    // mkstemp replaces the six X in place, so from here on `name` is the real temporary path that
    // rename and unlink need.
    int descriptor = mkstemp(name.data());
    if (descriptor < 0) {
        PrintSystemError("_WriteFile");
        return false;
    }
    // The new file keeps the old one's permissions; a new one gets the usual 0644.
    struct stat old;
    // mkstemp creates the file for its owner alone, and rename carries the mode along, so it has
    // to be set before the swap.
    fchmod(descriptor, stat(path, &old) == 0 ? (old.st_mode & 07777) : 0644);
    bool written = WriteAll(descriptor, static_cast<const uint8_t*>(data), length) && fsync(descriptor) == 0;
    // Saved at once because close and unlink may change errno. A close error replaces it only if
    // the writing itself succeeded, so the first failure is the one reported.
    int saved = errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        saved = errno;
    }
    if (written && rename(name.c_str(), path) != 0) {
        written = false;
        saved = errno;
    }
    if (!written) {
        unlink(name.c_str());
        errno = saved;
        PrintSystemError("_WriteFile");
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool WriteFile(const char* name, const void* data, int64_t length, void*) {
    std::string path;
    // The empty name and "." stand for the save area itself, which is no file.
    if (!MapSave(name, path) || path == SaveFolder()) {
        errno = EACCES;
        PrintSystemError("_WriteFile");
        return false;
    }
    // Runs only after the name was admitted, so a refused name leaves no folders behind.
    EnsureDirectoryIsCreated(path.c_str());
    return _WriteFile(path.c_str(), data, length);
}

bool _FileExists(const char* path) {
    return path != nullptr && Exists(path);
}

bool SaveFileExists(const char* name) {
    std::string path;
    return MapSave(name, path) && Exists(path);
}

bool BundleFileExists(const char* name) {
    std::string path;
    return MapBundle(name, path) && Exists(path);
}

// Takes a real path and does no mapping. Folders and other things that are not regular files give
// -1, just as a missing path does.
int64_t _GetSize(const char* path) {
    struct stat info;
    if (path == nullptr || stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<int64_t>(info.st_size);
}

int GetSaveFileSize(const char* name) {
    return SaveFileExists(name) ? 1 : 0;
}

int GetBundleFileSize(const char* name) {
    return BundleFileExists(name) ? 1 : 0;
}

bool RemoveSaveFile(const char* name) {
    std::string path;
    // remove also deletes an empty folder, so the comparison keeps the save area itself from being
    // removed by "" or ".".
    return MapSave(name, path) && path != SaveFolder() && remove(path.c_str()) == 0;
}

bool ReadBundleFileAsync(const char* name, void (*callback)(uint8_t*, int64_t, void*), void* user) {
    if (name == nullptr || callback == nullptr) return false;
    int64_t size = 0;
    uint8_t* bytes = ReadBundleFile(name, &size);
    // A failed read still calls back, with null and size 0, and the function still returns true.
    // The block is not freed here, so releasing it falls to the callback.
    callback(bytes, size, user);
    return true;
}

void SaveData() {}
int LoadData() {
    return 0;
}
void SetUp(IniFile*) {}

_ZVFILE* fopen(const char* path, const char* mode) {
    if (path == nullptr || mode == nullptr) return nullptr;
    auto has = [mode](char letter) { return strchr(mode, letter) != nullptr; };
    // The letters are looked up anywhere in the mode, so their order does not matter.
    bool writable = has('w') || has('a') || has('+');
    // A folder (the save area itself for "" and ".") is not a file to write.
    struct stat info;
    if (writable && stat(path, &info) == 0 && S_ISDIR(info.st_mode)) return nullptr;
    uint8_t* bytes = nullptr;
    int64_t size = 0;
    // Without 'r' or 'a' nothing is loaded, so "w" starts from an empty buffer. ReadBundleFile
    // also takes a full path into the save area, and the save mapping is tried when it returns
    // nothing.
    if (has('r') || has('a')) {
        bytes = ReadBundleFile(path, &size);
        if (bytes == nullptr) bytes = ReadSaveFile(path, &size);
    }
    // Only a pure read fails on a missing file; "r+" and "a" go on with an empty buffer.
    if (bytes == nullptr && !writable) return nullptr;
    auto* file = new _ZVFILE{nullptr, has('t'), nullptr, false};
    if (bytes != nullptr) {
        file->m_pBuffer = new IBuffer(static_cast<int32_t>(size), eBuffer_Format_Grow, 1);
        if (size > 0) memcpy(file->m_pBuffer->m_pData, bytes, static_cast<size_t>(size));
        file->m_pBuffer->m_UsedSize = static_cast<int32_t>(size);
        MemoryManager::Free(bytes);
        // In text mode the cursor starts after a UTF-8 byte order mark. The mark stays in the
        // buffer, so a writable handle still saves it.
        if (file->m_bText && size >= 3 && memcmp(file->m_pBuffer->m_pData, "\xEF\xBB\xBF", 3) == 0)
            file->m_pBuffer->m_Tell = 3;
        // A read-only handle leaves here without a path or the write-back flag, which is why
        // fclose writes nothing for it.
        if (!writable) return file;
        if (has('a')) file->m_pBuffer->m_Tell = static_cast<int32_t>(size);
    } else {
        file->m_pBuffer = new IBuffer();
    }
    IBuffer* buffer = file->m_pBuffer;
    // The used size is the number of bytes fclose writes back, so it is held within the allocated
    // size.
    buffer->m_UsedSize = std::min(std::max(buffer->m_Tell, static_cast<int32_t>(size)), buffer->m_Size);
    file->m_pPath = ZVStrDup(path);
    file->m_bWriteBack = true;
    return file;
}

// Changes are not tracked: a writable handle is written back on close even if nothing was altered.
// The handle is freed whatever the result, so it must not be used again after false.
bool fclose(_ZVFILE* file) {
    if (file == nullptr) return false;
    bool saved = true;
    if (file->m_bWriteBack && file->m_pPath != nullptr) {
        saved = WriteFile(file->m_pPath, file->m_pBuffer->m_pData, file->m_pBuffer->m_UsedSize);
    }
    ZVStrFree(file->m_pPath);
    delete file->m_pBuffer;
    delete file;
    return saved;
}

int32_t ftell(_ZVFILE* file) {
    return file != nullptr ? file->m_pBuffer->m_Tell : -1;
}

// Handles work on the bytes the file holds: its used size.
int32_t fseek(_ZVFILE* file, int32_t offset, int whence) {
    if (file == nullptr) return -1;
    IBuffer* buffer = file->m_pBuffer;
    // The sum is formed in 64 bits so that adding the offset cannot overflow, then clamped. The
    // cursor may land beyond the used size, where zvfeof is true and fread returns 0.
    int64_t cursor = buffer->m_Tell;
    switch (whence) {
        case 0:
            cursor = offset;
            break;
        case 1:
            cursor += offset;
            break;
        case 2:
            cursor = static_cast<int64_t>(buffer->m_UsedSize) - offset;
            break;
        default:
            return buffer->m_Tell;
    }
    buffer->m_Tell = static_cast<int32_t>(std::clamp<int64_t>(cursor, 0, INT32_MAX));
    return buffer->m_Tell;
}

bool zvfeof(_ZVFILE* file) {
    return file == nullptr || file->m_pBuffer->m_Tell >= file->m_pBuffer->m_UsedSize;
}

bool zvfeoln(_ZVFILE* file) {
    // The end of the data counts as the end of a line, and this test also keeps the index below
    // within the used bytes.
    if (zvfeof(file)) return true;
    uint8_t c = file->m_pBuffer->m_pData[file->m_pBuffer->m_Tell];
    return c == '\r' || c == '\n';
}

int fgetc(_ZVFILE* file) {
    if (file == nullptr) return -1;
    IBuffer* buffer = file->m_pBuffer;
    if (zvfeof(file)) {
        // The step past the end stops at INT32_MAX so that repeated calls cannot overflow the
        // cursor.
        if (buffer->m_Tell < INT32_MAX) ++buffer->m_Tell;
        return -1;
    }
    // A byte of 0xFF comes back as -1, the same value as the end, so callers that must tell them
    // apart ask zvfeof before reading.
    return static_cast<signed char>(buffer->m_pData[buffer->m_Tell++]);
}

int32_t freadreal(_ZVFILE* file, double* out) {
    if (out != nullptr) *out = 0;
    if (file == nullptr) return 0;
    IBuffer* buffer = file->m_pBuffer;
    int32_t end = buffer->m_UsedSize;
    while (buffer->m_Tell < end && isspace(buffer->m_pData[buffer->m_Tell])) ++buffer->m_Tell;
    if (buffer->m_Tell >= end) return 0;
    // strtod needs a terminated text: convert a bounded copy of what may be a number.
    int32_t length = std::min(end - buffer->m_Tell, 512);
    std::string text(reinterpret_cast<const char*>(buffer->m_pData + buffer->m_Tell),
                     static_cast<size_t>(length));
    char* stop = nullptr;
    double value = strtod(text.c_str(), &stop);
    auto converted = static_cast<int32_t>(stop - text.c_str());
    if (out != nullptr) *out = converted > 0 ? value : 0;
    // Skipped white space moves the cursor but is not counted: "  3.5x" returns 3 and moves it by
    // 5. When no number follows, the cursor stays after the white space.
    buffer->m_Tell += converted;
    return converted;
}

int64_t fread(void* data, size_t size, size_t count, _ZVFILE* file) {
    if (file == nullptr || data == nullptr || size == 0) return 0;
    IBuffer* buffer = file->m_pBuffer;
    // The cursor can lie beyond the used size after fseek or fgetc, and the difference would then
    // be negative.
    int64_t available = std::max<int64_t>(0, static_cast<int64_t>(buffer->m_UsedSize) - buffer->m_Tell);
    int64_t wanted = static_cast<int64_t>(std::min<size_t>(size * count, static_cast<size_t>(INT32_MAX)));
    int64_t n = std::min(available, wanted);
    if (n > 0) memcpy(data, buffer->m_pData + buffer->m_Tell, static_cast<size_t>(n));
    buffer->m_Tell += static_cast<int32_t>(n);
    // Counts bytes, not items: 3 items of 4 bytes with 10 bytes left copy and return 10.
    return n;
}

int64_t fwrite(const void* data, size_t size, size_t count, _ZVFILE* file) {
    // Dividing avoids an overflow in size * count: with a size of 4, the largest count accepted is
    // 536870911.
    if (file == nullptr || data == nullptr || size == 0 || count > static_cast<size_t>(INT32_MAX) / size)
        return 0;
    auto n = static_cast<int32_t>(size * count);
    if (file->m_pBuffer->WriteArray(eBuffer_U8, static_cast<const unsigned char*>(data), n) != BUFFER_OK)
        return 0;
    return n;
}

int64_t fputs(_ZVFILE* file, const char* text) {
    if (file == nullptr || text == nullptr || text[0] == '\0') return 0;
    std::string out;
    for (size_t i = 0; text[i] != '\0'; ++i) {
        // A line feed that already follows a carriage return is left alone, so "a\nb\r\n" becomes
        // "a\r\nb\r\n" and 6 bytes are written.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return fwrite(out.data(), 1, out.size(), file);
}

}  // namespace LoadSave

bool FileExists(const char* name) {
    if (name == nullptr) return false;
    return LoadSave::SaveFileExists(name) || LoadSave::BundleFileExists(name);
}

char* File_TempFile(const char* extension) {
    constexpr int32_t kTempNumbers = 100000;
    char* text = File_TempDir();
    std::string folder = text != nullptr ? text : "";
    ZVFree(text);
    // The backslash only parts the temporary directory from the name: without a directory the
    // name is looked up relative to the areas (a leading separator would make it absolute, and
    // so refused).
    std::string looked = folder.empty() ? "" : folder + "/";
    // Every number may be taken: the draws stop after as many as there are numbers.
    for (int32_t draw = 0; draw < kTempNumbers; ++draw) {
        // Draws are independent and may repeat, so null can be returned while some number is still
        // free.
        std::string rest =
            "a" + std::to_string(ZVRandom(kTempNumbers)) + (extension != nullptr ? extension : "");
        // Nothing is created here, so the name is not reserved until the caller writes a file
        // under it.
        if (!FileExists((looked + rest).c_str())) return ZVStrDup((folder + "\\" + rest).c_str());
    }
    return nullptr;
}
