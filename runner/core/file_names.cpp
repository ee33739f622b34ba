#include "runner/core/file_names.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "runner/core/random.h"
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

constexpr size_t kPathSize = 2048;
constexpr uint32_t kTempNumbers = 100000;

bool PathExists(const std::string& path) {
    struct stat info;
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

std::string Slashes(std::string path) {
    for (char& c : path) c = c == '\\' ? '/' : c;
    return path;
}

// Minimal form: the save-area file layer maps names into the save area and the game folder,
// with its sandbox switch, whitelists and the process's current folder. Until it is built a
// name is mapped the plain way: a relative name, or an absolute one inside the game's folder,
// lies under the save area as written and under the game folder in lower case with "_" for
// spaces; an absolute name inside the save area is used as it is; any other name is refused.
std::string FullPath(const char* name) {
    char full[kPathSize];
    GetFullPathName(name, full, sizeof(full));
    return full;
}
std::string GameFolder() {
    return g_pWorkingDirectory != nullptr && *g_pWorkingDirectory != '\0' ? g_pWorkingDirectory
                                                                          : GetFilePrePend();
}
bool SaveFileExists(const char* name) {
    std::string full = FullPath(name);
    std::string folder = GameFolder(), save = GetSavePrePend();
    if (StartsWith(full, folder)) return PathExists(Slashes(save + full.substr(folder.size())));
    if (StartsWith(full, save)) return PathExists(Slashes(full));
    return false;
}
bool BundleFileExists(const char* name) {
    std::string full = FullPath(name);
    std::string folder = GameFolder();
    if (!StartsWith(full, folder)) return false;
    std::string rest = full.substr(folder.size());
    for (char& c : rest) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == ' ') c = '_';
    }
    return PathExists(Slashes(GetFilePrePend() + rest));
}
}  // namespace

char* ExtractFileName(const char* path) {
    if (path == nullptr) return ZVStrDup("");
    const char* last = LastDelimiter(path);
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
    if (length >= 2 && IsDelimiter(path[length - 1])) path[length - 1] = '\0';
    return path;
}

bool ForceDirectories(char* path) {
    if (path == nullptr || *path == '\0') return false;
    ExcludeTrailingPathDelimiter(path);
    if (strlen(path) < 3 || DirectoryExists(path)) return true;
    std::string parent(path);
    size_t cut = parent.find_last_of("/\\");
    parent = cut == std::string::npos ? std::string() : parent.substr(0, cut);
    if (parent == path || parent.empty()) return mkdir(path, 0775) == 0;
    bool parentMade = ForceDirectories(parent.data());
    if (DirectoryExists(path)) return parentMade;
    return mkdir(path, 0775) == 0;
}

void DestroyDir(const char* path) {
    if (path != nullptr && *path != '\0') iDeleteDirectory(path);
}

bool FileExists(const char* name) {
    if (name == nullptr) return false;
    return SaveFileExists(name) || BundleFileExists(name);
}

char* File_TempDir() {
    return nullptr;
}

char* File_TempFile(const char* extension) {
    char* folder = File_TempDir();
    std::string prefix = std::string(folder != nullptr ? folder : "") + "\\a";
    ZVFree(folder);
    // Every number may be taken: the draws stop after as many as there are numbers.
    for (uint32_t draw = 0; draw < kTempNumbers; ++draw) {
        std::string name = prefix + std::to_string(ZVRandom(static_cast<int32_t>(kTempNumbers))) +
                           (extension != nullptr ? extension : "");
        if (!FileExists(name.c_str())) return ZVStrDup(name.c_str());
    }
    return nullptr;
}

char* EnvironmentGetVariable(const char* name) {
    const char* value = name != nullptr ? getenv(name) : nullptr;
    return value != nullptr ? ZVStrDup(value) : nullptr;
}

int32_t zvwcslen(const uint32_t* text) {
    int32_t length = 0;
    while (text != nullptr && text[length] != 0) ++length;
    return length;
}

void Buffer::WriteByteArray(uint32_t length, const uint8_t* source) {
    if (static_cast<uint64_t>(m_Position) + length > m_Size) return;
    memcpy(m_pData + m_Position, source, length);
    m_Position += length;
}

void Buffer::ReadByteArray(uint32_t length, uint8_t* destination) {
    if (static_cast<uint64_t>(m_Position) + length > m_Size) return;
    memcpy(destination, m_pData + m_Position, length);
    m_Position += length;
}
