// What the audio engine needs of other areas: maps of the data structures (the real ds_map
// table), the script buffer table, asynchronous events and the file names of the game folder and
// the save area.
//
// Minimal form until the buffer table, asynchronous delivery and the save-area file layer are
// built: the buffers are those registered with AudioBuffers_Register, queued events are kept in
// order until taken, and file names are resolved against the working directory (absolute names
// are kept). The runner installs the real services into g_AudioServices as those areas land.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IBuffer;

// One entry of a new map: a text when `text` is not null, else the number. An entry without a
// key is left out.
struct AudioMapEntry {
    const char* key;
    double number;
    const char* text;
};

struct AudioServices {
    void (*queueAsyncEvent)(int32_t map, int32_t subtype) = nullptr;
    void (*queueAsyncEventWithBuffer)(int32_t map, int32_t buffer, int32_t subtype) = nullptr;
    IBuffer* (*getBuffer)(int32_t index) = nullptr;
    int32_t (*createBuffer)(int32_t size, int32_t kind, int32_t alignment) = nullptr;
    // Full paths for a name; false for a null name.
    bool (*bundleFileName)(const char* name, std::string& path) = nullptr;
    bool (*saveFileName)(const char* name, std::string& path) = nullptr;
};
extern AudioServices g_AudioServices;

// A new ds_map of the entries (a repeated key keeps its first value); its handle.
int32_t Audio_CreateMap(const AudioMapEntry* entries, int32_t count);
void Audio_QueueAsyncEvent(int32_t map, int32_t subtype);
void Audio_QueueAsyncEventWithBuffer(int32_t map, int32_t buffer, int32_t subtype);
IBuffer* Audio_GetIBuffer(int32_t index);
int32_t Audio_CreateBuffer(int32_t size, int32_t kind, int32_t alignment);
bool Audio_BundleFileName(const char* name, std::string& path);
bool Audio_SaveFileName(const char* name, std::string& path);
bool Audio_BundleFileExists(const char* name);
bool Audio_SaveFileExists(const char* name);
// The whole file: the name itself when such a file exists, else its bundle path; null when it
// cannot be read. At most `limit` bytes are accepted. Freed with MemoryManager::Free.
uint8_t* Audio_ReadBundleFile(const char* name, uint32_t* size, uint32_t limit);

// The stand-ins' own records, for the runner's tests and for whatever takes them over.
struct AudioStandInEvent {
    int32_t map;     // a ds_map handle
    int32_t buffer;  // -1 without one
    int32_t subtype;
};
struct AudioStandIns {
    std::vector<AudioStandInEvent> events;
    std::vector<IBuffer*> buffers;  // not owned, except those made by createBuffer
    std::vector<bool> ownedBuffers;
};
extern AudioStandIns g_AudioStandIns;
// Puts a buffer into the stand-in table (lowest free index); its index.
int32_t AudioBuffers_Register(IBuffer* buffer);
void AudioBuffers_Unregister(int32_t index);
// Empties the stand-in records (events and the buffers made here); the events' maps stay in the
// map table.
void AudioStandIns_Clear();
