/*
 * Turns a file name into its stamp through one stat of the path that reads resolve to.
 */
#include "runner/interface/zv_file_stamps.h"

#include <sys/stat.h>

#include <string>

#include "runner/data/save_area_files.h"

ZVFileStamp ZVFileStampOf(const char* name) {
    std::string path;
    struct stat info;
    // A directory also gives the empty stamp, size -1.
    if (!LoadSave::ReadPath(name, path) || stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    constexpr int64_t kNanoseconds = 1000000000;
    return {static_cast<int64_t>(info.st_size),
            static_cast<int64_t>(info.st_mtim.tv_sec) * kNanoseconds + info.st_mtim.tv_nsec};
}
