// What the audio engine needs of other areas: maps of the data structures, the script buffer
// table, asynchronous events and the file names of the game folder and the save area. Each call
// goes to the data floor's own service (the ds_map table, the buffer table, the asynchronous
// request queue and the save-area file layer).
#pragma once

#include <cstdint>
#include <string>

class IBuffer;

// One entry of a new map: a text when `text` is not null, else the number. An entry without a
// key is left out.
struct AudioMapEntry {
    const char* key;
    double number;
    const char* text;
};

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
// The whole file of the name in the game folder (read as given when it lies inside the game
// folder or the save area); null when it cannot be read or is larger than `limit` bytes, which
// is checked before anything is read. Freed with MemoryManager::Free.
uint8_t* Audio_ReadBundleFile(const char* name, uint32_t* size, uint32_t limit);
