#include "runner/audio/audio_services.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

#include "runner/data/buffer.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_registry.h"
#include "runner/platform/game_paths.h"
#include "runner/platform/memory_manager.h"

AudioServices g_AudioServices;
AudioStandIns g_AudioStandIns;

namespace {

IBuffer* StandInGetBuffer(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= g_AudioStandIns.buffers.size()) return nullptr;
    return g_AudioStandIns.buffers[static_cast<size_t>(index)];
}

bool FileNameInWorkingDirectory(const char* name, std::string& path) {
    if (name == nullptr) return false;
    if (name[0] == '/' || g_pWorkingDirectory == nullptr) {
        path = name;
    } else {
        path = g_pWorkingDirectory;
        if (!path.empty() && path.back() != '/') path.push_back('/');
        path += name;
    }
    return true;
}

bool IsFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

int32_t Audio_CreateMap(const AudioMapEntry* entries, int32_t count) {
    int32_t handle = CreateDsMap(0);
    if (CDS_Map* map = GetDsMap(handle)) {
        DS_AutoMutex lock;
        for (int32_t i = 0; i < count; ++i) {
            const AudioMapEntry& entry = entries[i];
            if (entry.key != nullptr) map->Add(entry.key, entry.number, entry.text);
        }
    }
    return handle;
}

void Audio_QueueAsyncEvent(int32_t map, int32_t subtype) {
    if (g_AudioServices.queueAsyncEvent != nullptr) {
        g_AudioServices.queueAsyncEvent(map, subtype);
        return;
    }
    g_AudioStandIns.events.push_back({map, -1, subtype});
}

void Audio_QueueAsyncEventWithBuffer(int32_t map, int32_t buffer, int32_t subtype) {
    if (g_AudioServices.queueAsyncEventWithBuffer != nullptr) {
        g_AudioServices.queueAsyncEventWithBuffer(map, buffer, subtype);
        return;
    }
    g_AudioStandIns.events.push_back({map, buffer, subtype});
}

IBuffer* Audio_GetIBuffer(int32_t index) {
    if (g_AudioServices.getBuffer != nullptr) return g_AudioServices.getBuffer(index);
    return StandInGetBuffer(index);
}

int32_t Audio_CreateBuffer(int32_t size, int32_t kind, int32_t alignment) {
    if (g_AudioServices.createBuffer != nullptr) return g_AudioServices.createBuffer(size, kind, alignment);
    auto* buffer = new IBuffer(size, static_cast<eBuffer_Format>(kind), alignment);
    int32_t index = AudioBuffers_Register(buffer);
    g_AudioStandIns.ownedBuffers[static_cast<size_t>(index)] = true;
    return index;
}

int32_t AudioBuffers_Register(IBuffer* buffer) {
    std::vector<IBuffer*>& table = g_AudioStandIns.buffers;
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i] == nullptr) {
            table[i] = buffer;
            g_AudioStandIns.ownedBuffers[i] = false;
            return static_cast<int32_t>(i);
        }
    }
    table.push_back(buffer);
    g_AudioStandIns.ownedBuffers.push_back(false);
    return static_cast<int32_t>(table.size() - 1);
}

void AudioBuffers_Unregister(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= g_AudioStandIns.buffers.size()) return;
    size_t slot = static_cast<size_t>(index);
    if (g_AudioStandIns.ownedBuffers[slot]) delete g_AudioStandIns.buffers[slot];
    g_AudioStandIns.buffers[slot] = nullptr;
    g_AudioStandIns.ownedBuffers[slot] = false;
}

void AudioStandIns_Clear() {
    for (size_t i = 0; i < g_AudioStandIns.buffers.size(); ++i)
        AudioBuffers_Unregister(static_cast<int32_t>(i));
    g_AudioStandIns = AudioStandIns();
}

bool Audio_BundleFileName(const char* name, std::string& path) {
    if (g_AudioServices.bundleFileName != nullptr) return g_AudioServices.bundleFileName(name, path);
    return FileNameInWorkingDirectory(name, path);
}

bool Audio_SaveFileName(const char* name, std::string& path) {
    if (g_AudioServices.saveFileName != nullptr) return g_AudioServices.saveFileName(name, path);
    return FileNameInWorkingDirectory(name, path);
}

bool Audio_BundleFileExists(const char* name) {
    std::string path;
    return Audio_BundleFileName(name, path) && IsFile(path);
}

bool Audio_SaveFileExists(const char* name) {
    std::string path;
    return Audio_SaveFileName(name, path) && IsFile(path);
}

uint8_t* Audio_ReadBundleFile(const char* name, uint32_t* size, uint32_t limit) {
    if (name == nullptr) return nullptr;
    std::string path = name;
    if (!IsFile(path) && !(Audio_BundleFileName(name, path) && IsFile(path))) return nullptr;
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr) return nullptr;
    uint8_t* data = nullptr;
    long length = -1;
    if (fseek(file, 0, SEEK_END) == 0) length = ftell(file);
    if (length >= 0 && static_cast<uint64_t>(length) <= limit && fseek(file, 0, SEEK_SET) == 0) {
        data = static_cast<uint8_t*>(
            MemoryManager::Alloc(static_cast<size_t>(length) + 1, __FILE__, __LINE__, false));
        if (data != nullptr &&
            fread(data, 1, static_cast<size_t>(length), file) != static_cast<size_t>(length)) {
            MemoryManager::Free(data);
            data = nullptr;
        }
    }
    fclose(file);
    if (data != nullptr && size != nullptr) *size = static_cast<uint32_t>(length);
    return data;
}
