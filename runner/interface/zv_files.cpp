/*
 * Maps script file names to real paths and asks for sizes and stamps there. Size and stamp both
 * resolve the name through LoadSave::ReadPath, so they agree on which file it means, while
 * save-area paths come from separate calls. No state is kept between calls.
 */
#include "runner/interface/zv_files.h"

#include <sys/stat.h>

#include "runner/data/save_area_files.h"
#include "runner/platform/paths.h"

std::string ZVGameFolderFile(const char* name) {
    return std::string(GetFilePrePend()) + LoadSave::BundleForm(name);
}

int64_t ZVFileSize(const char* name) {
    std::string path;
    if (!LoadSave::ReadPath(name, path)) return -1;
    return LoadSave::_GetSize(path.c_str());
}

ZVFileStamp ZVFileStampOf(const char* name) {
    std::string path;
    struct stat info;
    if (!LoadSave::ReadPath(name, path) || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    // Seconds and nanoseconds join into one count: 5 s and 20 ns give 5000000020.
    constexpr int64_t kNanoseconds = 1000000000;
    return {static_cast<int64_t>(info.st_size),
            static_cast<int64_t>(info.st_mtim.tv_sec) * kNanoseconds + info.st_mtim.tv_nsec};
}

std::string ZVSaveAreaFolder(const char* folder) {
    std::string path;
    return LoadSave::SavePath(folder, path) ? path : std::string();
}

int64_t ZVFileSizeIn(const std::string& saveAreaFolder, const char* folder, const char* name) {
    if (!saveAreaFolder.empty()) {
        int64_t size = LoadSave::_GetSize((saveAreaFolder + "/" + name).c_str());
        // An empty file has size 0 and still counts as found; only a negative size goes on to the
        // full lookup.
        if (size >= 0) return size;
    }
    return ZVFileSize((std::string(folder) + name).c_str());
}

bool ZVSaveAreaFile(const char* name, std::string& out) {
    return SaveAreaPath(name, out);
}

bool ZVSaveAreaFileToRead(const char* name, std::string& out) {
    return SaveAreaFileToRead(name, out);
}
