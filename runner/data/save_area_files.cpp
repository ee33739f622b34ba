#include "runner/data/save_area_files.h"

#include <sys/stat.h>
#include <cstdio>
#include <string>

#include "runner/platform/game_paths.h"
#include "runner/platform/memory_manager.h"

namespace {

std::string g_saveArea;

bool IsFile(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string SavePath(const char* name) {
    if (name == nullptr || g_saveArea.empty()) return {};
    return g_saveArea + "/" + name;
}

std::string BundlePath(const char* name) {
    if (name == nullptr || name[0] == '\0') return {};
    if (IsFile(name)) return name;
    if (g_pWorkingDirectory != nullptr && name[0] != '/') {
        std::string path = std::string(g_pWorkingDirectory) + "/" + name;
        if (IsFile(path)) return path;
    }
    return {};
}

uint8_t* ReadWhole(const std::string& path, int64_t* length) {
    if (length != nullptr) *length = 0;
    if (path.empty()) return nullptr;
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    uint8_t* block = nullptr;
    long size = -1;
    if (fseek(file, 0, SEEK_END) == 0) size = ftell(file);
    if (size >= 0 && fseek(file, 0, SEEK_SET) == 0) {
        block = static_cast<uint8_t*>(
            MemoryManager::Alloc(static_cast<size_t>(size) + 1, __FILE__, __LINE__, true));
        if (block != nullptr &&
            fread(block, 1, static_cast<size_t>(size), file) != static_cast<size_t>(size)) {
            MemoryManager::Free(block);
            block = nullptr;
        }
    }
    fclose(file);
    if (block != nullptr && length != nullptr) *length = size;
    return block;
}

}  // namespace

namespace LoadSave {

void SetSaveArea(const char* folder) {
    g_saveArea = folder != nullptr ? folder : "";
}

bool SaveFileExists(const char* name) {
    std::string path = SavePath(name);
    return !path.empty() && IsFile(path);
}

bool BundleFileExists(const char* name) {
    return !BundlePath(name).empty();
}

uint8_t* ReadSaveFile(const char* name, int64_t* length) {
    return SaveFileExists(name) ? ReadWhole(SavePath(name), length) : nullptr;
}

uint8_t* ReadBundleFile(const char* name, int64_t* length) {
    return ReadWhole(BundlePath(name), length);
}

}  // namespace LoadSave
