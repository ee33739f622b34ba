#include "runner/platform/paths.h"

#include <ftw.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "runner/platform/console.h"
#include "runner/platform/game_identity.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/memory_manager.h"

PathsState g_Paths;

namespace {

// The texts handed out. Kept for the life of the process: callers hold on to them.
struct KeptPaths {
    std::string exe;         // GetExeName
    std::string filePrefix;  // sysGetFilePrePend
    std::string savePrefix;  // sysGetSavePrePend
    std::string dataFolder;  // pathForDataFile
};
KeptPaths& Kept() {
    static KeptPaths* paths = new KeptPaths;
    return *paths;
}

std::string HomeFolder() {
    const char* home = getenv("HOME");
    if (home != nullptr && home[0] != 0) return home;
    passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "/";
}

// Creates the folder and any missing parents; failures are left for later file operations.
void CreateFolders(const std::string& path) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        mkdir(path.substr(0, slash).c_str(), 0700);
    }
    mkdir(path.c_str(), 0700);
}

// Resolves ".", ".." and a leading "~" without touching the file system.
std::string Standardise(const std::string& path) {
    std::string text = path;
    if (!text.empty() && text[0] == '~' && (text.size() == 1 || text[1] == '/'))
        text = HomeFolder() + text.substr(1);
    bool absolute = !text.empty() && text[0] == '/';
    // The parts kept, joined by '/' after the root; `climbs` of them (the first) are ".." that a
    // relative path keeps.
    std::string result = absolute ? "/" : "";
    result.reserve(text.size());
    const size_t root = result.size();
    size_t kept = 0;
    size_t climbs = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        std::string_view part(text.data() + start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == ".." && kept > climbs) {
            result.erase(kept == 1 ? root : result.rfind('/'));
            --kept;
            continue;
        }
        if (part == ".." && absolute) continue;
        if (part == "..") ++climbs;
        if (kept > 0) result += '/';
        result += part;
        ++kept;
    }
    return result.empty() ? "." : result;
}

int RemoveEntry(const char* path, const struct stat*, int, FTW*) {
    remove(path);
    return 0;
}

// Whether `path` is `folder` or lies below it; both standardised and absolute.
bool IsAtOrBelow(const std::string& path, const std::string& folder) {
    if (folder == "/") return path[0] == '/';
    return path == folder || (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                              path[folder.size()] == '/');
}

// The folder's real path (links resolved), or the empty text when it cannot be resolved.
std::string RealFolder(const std::string& folder) {
    char* real = realpath(folder.c_str(), nullptr);
    if (real == nullptr) return std::string();
    std::string result = real;
    free(real);
    return result;
}

}  // namespace

const char* GetExeName() {
    std::string& path = Kept().exe;
    if (path.empty()) {
        char buffer[4096];
        ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
        if (length > 0) path.assign(buffer, static_cast<size_t>(length));
    }
    return path.c_str();
}

const char* pathForDataFile() {
    const char* xdg = getenv("XDG_DATA_HOME");
    std::string base = xdg != nullptr && xdg[0] == '/' ? std::string(xdg) : HomeFolder() + "/.local/share";
    std::string& folder = Kept().dataFolder;
    folder = base + "/" + kGameId;
    CreateFolders(folder);
    return folder.c_str();
}

const char* sysGetFilePrePend() {
    if (g_Paths.initFilePathBuffer) return Kept().filePrefix.c_str();
    std::string prefix;
    if (g_GamePaths.gameName != nullptr) {
        std::string game = g_GamePaths.gameName;
        size_t separator = game.rfind('/');
        if (separator == std::string::npos) separator = game.rfind('\\');
        if (separator != std::string::npos) {
            prefix = game.substr(0, separator);
        } else {
            // A game file named without a folder lies in the current directory.
            prefix = CurrentFolder();
            prefix.pop_back();
        }
    }
    Kept().filePrefix = prefix + "/";
    Kept().savePrefix = std::string(pathForDataFile()) + "/";
    g_Paths.initFilePathBuffer = true;
    return Kept().filePrefix.c_str();
}

const char* sysGetSavePrePend() {
    sysGetFilePrePend();
    return Kept().savePrefix.c_str();
}

const char* GetFilePrePend() {
    return sysGetFilePrePend();
}

const char* GetSavePrePend() {
    return sysGetSavePrePend();
}

bool GetFullPathName(const char* name, char* out, int32_t size) {
    if (out == nullptr || size <= 0) return false;
    std::string path = name != nullptr ? name : "";
    if (path.empty() || path[0] != '/') {
        std::string base =
            g_GamePaths.workingDirectory != nullptr ? g_GamePaths.workingDirectory : GetFilePrePend();
        if (!base.empty() && base.back() != '/') base += '/';
        path = base + path;
    }
    path = Standardise(path);
    // A cut path would name one of its parent folders: that is an error, not a shorter answer.
    if (path.size() > static_cast<size_t>(size - 1)) {
        out[0] = 0;
        return false;
    }
    memcpy(out, path.data(), path.size());
    out[path.size()] = 0;
    return true;
}

bool ResolveInsideFolder(const std::string& folder, const char* name, std::string& out) {
    out.clear();
    if (name == nullptr || folder.empty() || folder[0] != '/') return false;
    std::string text = name;
    for (char& c : text) {
        if (c == '\\') c = '/';
    }
    if (!text.empty() && text[0] == '~' && (text.size() == 1 || text[1] == '/'))
        text = HomeFolder() + text.substr(1);
    if (text.empty() || text[0] != '/') text = folder + "/" + text;
    std::string path = Standardise(text);
    if (!IsAtOrBelow(path, Standardise(folder))) return false;
    out = path;
    return true;
}

LinkWalk::LinkWalk(const std::string& path) {
    if (path.empty() || path[0] != '/') m_failed = true;
    Walk(path);
}

void LinkWalk::Push(const std::string& text) {
    size_t end = text.size();
    while (end > 0) {
        size_t slash = text.rfind('/', end - 1);
        size_t start = slash == std::string::npos ? 0 : slash + 1;
        if (end > start) m_rest.push_back(text.substr(start, end - start));
        if (slash == std::string::npos) break;
        end = slash;
    }
}

bool LinkWalk::Walk(const std::string& parts) {
    // As many links as the system follows in one path before it gives up (ELOOP).
    constexpr int kMostLinks = 40;
    if (m_failed) return false;
    Push(parts);
    while (!m_rest.empty()) {
        std::string part = std::move(m_rest.back());
        m_rest.pop_back();
        if (part == ".") continue;
        if (part == "..") {
            size_t slash = m_resolved.rfind('/');
            m_resolved.erase(slash == 0 ? 1 : slash);
            continue;
        }
        std::string next = m_resolved == "/" ? "/" + part : m_resolved + "/" + part;
        struct stat info;
        if (m_exists && lstat(next.c_str(), &info) != 0) m_exists = false;
        if (m_exists && S_ISLNK(info.st_mode)) {
            std::vector<char> target(PATH_MAX + 1);
            ssize_t length =
                ++m_links > kMostLinks ? -1 : readlink(next.c_str(), target.data(), target.size() - 1);
            if (length <= 0) {
                m_failed = true;
                m_rest.clear();
                return false;
            }
            std::string text(target.data(), static_cast<size_t>(length));
            if (text[0] == '/') m_resolved = "/";
            Push(text);
            continue;
        }
        m_resolved = std::move(next);
    }
    return true;
}

std::string ResolveLinks(const std::string& path) {
    LinkWalk walk(path);
    return walk.Failed() ? std::string() : walk.Resolved();
}

namespace {
// Whether the item at the path exists and is not a link.
bool PlainItem(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && !S_ISLNK(info.st_mode);
}
}  // namespace

FolderGuard::FolderGuard(const std::string& folder) : m_folder(folder) {}

const LinkWalk& FolderGuard::FolderWalk() {
    if (!m_folderWalk) m_folderWalk.emplace(m_folder);
    return *m_folderWalk;
}

bool FolderGuard::PlainBelow(const std::string& path, size_t slash) {
    if (slash <= m_folder.size()) return true;
    if (m_plainParent && path.compare(0, slash, m_parent) == 0 && m_parent.size() == slash) return true;
    for (size_t end = path.find('/', m_folder.size() + 1); end <= slash; end = path.find('/', end + 1)) {
        if (!PlainItem(path.substr(0, end))) return false;
    }
    m_parent = path.substr(0, slash);
    m_plainParent = true;
    return true;
}

bool FolderGuard::LeadsInside(const std::string& path) {
    if (m_folder.empty() || m_folder[0] != '/') return false;
    bool below = path.compare(0, m_folder.size(), m_folder) == 0 &&
                 (path.size() == m_folder.size() || path[m_folder.size()] == '/' || m_folder.back() == '/');
    // A path written below the folder whose parts below it all exist without a link among them
    // leads inside: the system walked the folder's own links to reach them, and the parts below
    // add none. (".." is left to the walk: it climbs from where the links led.)
    size_t slash = path.rfind('/');
    if (below && slash >= m_folder.size() && slash + 1 < path.size() &&
        path.find("/..", m_folder.size() > 0 ? m_folder.size() - 1 : 0) == std::string::npos &&
        path.find("/./", m_folder.size() > 0 ? m_folder.size() - 1 : 0) == std::string::npos &&
        PlainBelow(path, slash) && PlainItem(path))
        return true;
    const LinkWalk& folder = FolderWalk();
    if (folder.Failed()) return false;
    const std::string& area = folder.Resolved();
    if (!below) {
        std::string real = ResolveLinks(path);
        return !real.empty() && IsAtOrBelow(real, area);
    }
    // Otherwise the path's walk goes on from where the folder's ended.
    LinkWalk walk = folder;
    walk.Walk(path.substr(m_folder.size()));
    return !walk.Failed() && IsAtOrBelow(walk.Resolved(), area);
}

bool LeadsInside(const std::string& path, const std::string& folder) {
    return FolderGuard(folder).LeadsInside(path);
}

bool SaveAreaPath(const char* name, std::string& out) {
    if (ResolveInsideFolder(GetSavePrePend(), name, out) && LeadsInside(out, GetSavePrePend())) return true;
    out.clear();
    return false;
}

bool SaveAreaFileToRead(const char* name, std::string& out) {
    // Where the links of a file that is not there lead does not matter: nothing is read.
    struct stat info {};
    if (ResolveInsideFolder(GetSavePrePend(), name, out) && stat(out.c_str(), &info) == 0 &&
        LeadsInside(out, GetSavePrePend()))
        return true;
    out.clear();
    return false;
}

char* GetCurrentDir() {
    std::vector<char> buffer(256);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) return nullptr;
        buffer.resize(buffer.size() * 2);
    }
    return zv_strdup(buffer.data());
}

std::string CurrentFolder() {
    char* current = GetCurrentDir();
    std::string folder = current != nullptr ? current : ".";
    zv_free(current);
    if (folder.back() != '/') folder += '/';
    return folder;
}

bool iDeleteDirectory(const char* path) {
    if (path == nullptr || path[0] == 0) return false;
    // Where the item really is: its folder with every link resolved, and its own name (a link
    // is removed itself, never followed).
    std::string text = path[0] == '/' ? std::string(path) : CurrentFolder() + path;
    text = Standardise(text);
    size_t slash = text.rfind('/');
    std::string parent = RealFolder(slash == 0 ? std::string("/") : text.substr(0, slash));
    std::string leaf = text.substr(slash + 1);
    std::string area = RealFolder(pathForDataFile());
    if (parent.empty()) return false;  // nothing there to delete
    std::string target = (parent == "/" ? parent : parent + "/") + leaf;
    if (leaf.empty() || area.empty() || target == area || !IsAtOrBelow(target, area)) {
        rel_csol->Output("Refusing to delete %s: only folders inside the save area %s may be deleted\n", path,
                         pathForDataFile());
        return false;
    }
    return nftw(target.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS) == 0;
}
