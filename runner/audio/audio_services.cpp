/*
 * Forwards the audio engine's requests for maps, buffers, asynchronous events and files to the
 * services that own them. It adds little logic of its own: maps are filled from an array of
 * entries, and a file counts as existing when its name resolves to a regular file.
 */
#include "runner/audio/audio_services.h"

#include <sys/stat.h>

#include "runner/data/async_requests.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_registry.h"
#include "runner/data/save_area_files.h"

namespace {

// A directory or other special file does not count, and an empty path is refused before the system
// is asked.
bool IsFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

int32_t Audio_CreateMap(const AudioMapEntry* entries, int32_t count) {
    int32_t handle = CreateDsMap(0);
    if (CDS_Map* map = GetDsMap(handle)) {
        // Held over the whole loop, so no other thread that takes this lock sees the map half
        // filled.
        DS_AutoMutex lock;
        for (int32_t i = 0; i < count; ++i) {
            const AudioMapEntry& entry = entries[i];
            if (entry.key != nullptr) map->Add(entry.key, entry.number, entry.text);
        }
    }
    return handle;
}

void Audio_QueueAsyncEvent(int32_t map, int32_t subtype) {
    CreateAsynEventWithDSMap(map, subtype);
}

void Audio_QueueAsyncEventWithBuffer(int32_t map, int32_t buffer, int32_t subtype) {
    CreateAsynEventWithDSMapAndBuffer(map, buffer, subtype);
}

IBuffer* Audio_GetIBuffer(int32_t index) {
    return GetIBuffer(index);
}

int32_t Audio_CreateBuffer(int32_t size, int32_t kind, int32_t alignment) {
    return CreateBuffer(size, static_cast<eBuffer_Format>(kind), alignment);
}

bool Audio_BundleFileName(const char* name, std::string& path) {
    return LoadSave::BundlePath(name, path);
}

bool Audio_SaveFileName(const char* name, std::string& path) {
    return LoadSave::SavePath(name, path);
}

bool Audio_BundleFileExists(const char* name) {
    std::string path;
    // Both steps must succeed: the name has to resolve to a path, and that path has to be a
    // regular file.
    return Audio_BundleFileName(name, path) && IsFile(path);
}

bool Audio_SaveFileExists(const char* name) {
    std::string path;
    return Audio_SaveFileName(name, path) && IsFile(path);
}

uint8_t* Audio_ReadBundleFile(const char* name, uint32_t* size, uint32_t limit) {
    int64_t length = 0;
    uint8_t* data = LoadSave::ReadBundleFile(name, &length, limit);
    // The size is written on success alone, so a caller that passes a pointer must test the result
    // before reading it.
    if (data != nullptr && size != nullptr) *size = static_cast<uint32_t>(length);
    return data;
}
