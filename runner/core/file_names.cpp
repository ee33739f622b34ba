/*
 * Splits path texts at either kind of slash and creates or deletes directories through the system.
 * The extract functions return new copies, while trimming and directory creation edit the caller's
 * buffer, so those need writable text.
 */
#include "runner/core/file_names.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "runner/core/ref_string.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/paths.h"

namespace {
bool IsDelimiter(char c) {
    return c == '/' || c == '\\';
}
const char* LastDelimiter(const char* path) {
    const char* last = nullptr;
    for (const char* p = path; *p != '\0'; ++p) {
        if (IsDelimiter(*p)) last = p;
    }
    return last;
}
bool DirectoryExists(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}
}  // namespace

char* ExtractFileName(const char* path) {
    if (path == nullptr) return ZVStrDup("");
    const char* last = LastDelimiter(path);
    // A path that ends with a delimiter gives the empty text.
    return ZVStrDup(last != nullptr ? last + 1 : path);
}

char* ExtractFileExt(const char* path) {
    if (path == nullptr) return ZVStrDup("");
    const char* dot = strrchr(path, '.');
    return ZVStrDup(dot != nullptr ? dot : "");
}

char* ExtractFileDrive(const char* path) {
    return ZVStrDup(path != nullptr ? path : "");
}

bool IsPathDelimiter(const char* path, int32_t i) {
    if (path == nullptr) return false;
    auto length = static_cast<int64_t>(strlen(path));
    return i >= 1 && i < length && IsDelimiter(path[i]);
}

char* ExcludeTrailingPathDelimiter(char* path) {
    if (path == nullptr) return path;
    size_t length = strlen(path);
    // The length test keeps a lone "/" intact, so the root stays a valid path.
    if (length >= 2 && IsDelimiter(path[length - 1])) path[length - 1] = '\0';
    return path;
}

bool ForceDirectories(char* path) {
    if (path == nullptr || *path == '\0') return false;
    // The caller's text loses its trailing delimiter here and stays that way.
    ExcludeTrailingPathDelimiter(path);
    if (strlen(path) < 3 || DirectoryExists(path)) return true;
    std::string parent(path);
    size_t cut = parent.find_last_of("/\\");
    parent = cut == std::string::npos ? std::string() : parent.substr(0, cut);
    if (parent == path || parent.empty()) return mkdir(path, 0775) == 0;
    // Parents come first, since mkdir makes one level only: for "save/one" this call creates
    // "save".
    bool parentMade = ForceDirectories(parent.data());
    // Making the parent can be enough: "save/one/." exists as soon as "save/one" does, and mkdir
    // would then fail.
    if (DirectoryExists(path)) return parentMade;
    return mkdir(path, 0775) == 0;
}

void DestroyDir(const char* path) {
    if (path != nullptr && *path != '\0') iDeleteDirectory(path);
}

char* File_TempDir() {
    return nullptr;
}

char* EnvironmentGetVariable(const char* name) {
    const char* value = name != nullptr ? getenv(name) : nullptr;
    // Copied because the text getenv returns belongs to the environment and may change later.
    return value != nullptr ? ZVStrDup(value) : nullptr;
}

int32_t zvwcslen(const uint32_t* text) {
    int32_t length = 0;
    while (text != nullptr && text[length] != 0) ++length;
    return length;
}
