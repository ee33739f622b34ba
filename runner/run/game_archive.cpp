#include "runner/run/game_archive.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "runner/data/save_area_files.h"
#include "runner/object/unzip.h"
#include "runner/platform/console.h"
#include "runner/platform/paths.h"

namespace {

bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string GameArchiveFolder() {
    return std::string(GetSavePrePend()) + "game";
}

bool IsGameArchive(const std::string& path) {
    // Only a regular file is opened (a named pipe would wait for a writer).
    if (!IsFile(path)) return false;
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    char start[4] = {};
    size_t read = fread(start, 1, sizeof(start), file);
    fclose(file);
    return read == sizeof(start) && start[0] == 'P' && start[1] == 'K' &&
           ((start[2] == 3 && start[3] == 4) || (start[2] == 5 && start[3] == 6));
}

bool ExpandGameArchive(const std::string& archive, std::string& gameFile, std::string& status) {
    std::string folder = GameArchiveFolder();
    std::string assets = folder + "/assets";
    EnsureDirectoryIsCreated((assets + "/").c_str());
    dbg_csol->Output("game name - %s\n", archive.c_str());
    dbg_csol->Output("game dir name - %s\n", folder.c_str());
    dbg_csol->Output("assets dir name - %s\n", assets.c_str());
    // Entries that cannot be written (outside the folder, links) are skipped with their console
    // lines: the archive counts as expanded when it holds the game file.
    int32_t entries = Command_Unzip(archive.c_str(), folder.c_str(), 0, 0, nullptr);
    gameFile = assets + "/game.ios";
    if (IsFile(gameFile)) return true;
    status = entries < 1 && !IsGameArchive(archive) ? "Error on Expand, will retry..."
                                                    : "Not an iOS package, will retry...";
    gameFile.clear();
    return false;
}
