/*
 * Splits a list of names at each bar and probes the pieces until one is a regular file. Only stat
 * is used, so the answer says nothing about whether the file could be loaded.
 */
#include "runner/builtins/dll_init_function.h"

#include <sys/stat.h>

#include <string>

#include "runner/platform/console.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/paths.h"

namespace {
bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The save area first, then the game folder.
bool FileExists(const std::string& name) {
    if (name.empty()) return false;
    if (name[0] == '/') return IsFile(name);
    if (IsFile(std::string(GetSavePrePend()) + name)) return true;
    const char* folder = g_pWorkingDirectory != nullptr ? g_pWorkingDirectory : GetFilePrePend();
    return IsFile(std::string(folder) + name);
}
}  // namespace

bool DLL_CallInitFunctionMulti(const char* files, const char*, const char*) {
    std::string list = files != nullptr ? files : "";
    size_t start = 0;
    // For "a||b" the pieces are "a", an empty one that bar > start skips, and "b"; start then
    // becomes 5, past the size of 4, and the loop ends.
    while (start <= list.size()) {
        size_t bar = list.find('|', start);
        if (bar == std::string::npos) bar = list.size();
        if (bar > start && FileExists(list.substr(start, bar - start))) return true;
        start = bar + 1;
    }
    dbg_csol->Output("Failed to initialized extension, tried files: %s.\n", list.c_str());
    return false;
}
