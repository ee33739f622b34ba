// The ds_map builtins. Every one holds the data-structure lock for its whole run: maps are also
// built by other threads (asynchronous results, native functions).
#include "runner/builtins/ds_builtin_support.h"
#include "runner/builtins/ds_builtins.h"
#include "runner/core/array_access.h"
#include "runner/core/conversions.h"
#include "runner/core/script_array.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_sequences.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runner/builtins/json_builtins.h"
#include "runner/data/base64.h"
#include "runner/data/buffer_table.h"
#include "runner/data/json.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/os_queries.h"
#include "runner/platform/sha1.h"

using namespace ds_builtins;

namespace {

// A copy of the argument carrying the mark (and, with `clear`, without the other mark).
RValue Marked(const RValue& value, uint32_t mark) {
    RValue marked = value;
    marked.kind = (marked.kind & ~DS_MARKS) | mark;
    return marked;
}

void Pairs(RValue& result, RValue* args, bool keys, int argc, ZVObjectBase* self) {
    CDS_Map* map = Check(g_DataStructures.maps, args, 0);
    if (map == nullptr) return;
    FREE_RValue(&result);
    RValue_SetUndefined(&result);
    int32_t next = 0;
    if (argc > 1) {
        if (args[1].Kind() != VALUE_ARRAY) {
            ZVError("expected array got %s\n", KindName(args[1]));
            return;
        }
        COPY_RValue(&result, &args[1]);
        next = result.pRefArray != nullptr ? result.pRefArray->length : 0;
    }
    map->ForEach([&](MapStore* store) {
        RValue item = keys ? store->m_Key : store->m_Value;
        item.kind &= ~DS_MARKS;
        SET_RValue(&result, &item, self, next++);
    });
}
}  // namespace

ZV_DS_BUILTIN(F_DsMapCreate) {
    DS_AutoMutex lock;
    CDS_Map* map = argc >= 1 ? new CDS_Map(ZVGetInt32(args, 0)) : new CDS_Map();
    SetReal(result, g_DataStructures.maps.Add(map));
}
ZV_DS_BUILTIN(F_DsMapDestroy) {
    DS_AutoMutex lock;
    Destroy(g_DataStructures.maps, args, true);
}
ZV_DS_BUILTIN(F_DsMapClear) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0)) map->Clear();
}
ZV_DS_BUILTIN(F_DsMapCopy) {
    DS_AutoMutex lock;
    CDS_Map* destination = Check(g_DataStructures.maps, args, 0);
    if (destination == nullptr) return;
    if (CDS_Map* source = Check(g_DataStructures.maps, args, 1)) destination->Assign(source);
}
ZV_DS_BUILTIN(F_DsMapSize) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0)) SetReal(result, map->Size());
}
ZV_DS_BUILTIN(F_DsMapEmpty) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0)) SetReal(result, map->Empty() ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsMapAdd) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0))
        SetReal(result, map->Add(&args[1], &args[2]) ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsMapSet) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0)) map->Set(&args[1], &args[2], nullptr);
}
ZV_DS_BUILTIN(F_DsMapSetPre) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0)) {
        map->Set(&args[1], &args[2], nullptr);
        CopyOut(result, &args[2]);
    }
}
ZV_DS_BUILTIN(F_DsMapSetPost) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0)) {
        map->Set(&args[1], &args[2], &result);
        result.kind &= ~DS_MARKS;
    }
}

namespace {
// The number naming a nested structure: a plain number (no marks) whose integer part names a
// live structure of the registry.
template <typename T>
bool NamesLive(const DsRegistry<T>& registry, const RValue& value) {
    return value.kind == VALUE_NUMBER && registry.Get(ZVTruncToInt32(value.val)) != nullptr;
}

// Adds the key (argument 1) with the handle of a live structure of the registry (argument 2),
// marked as such, to the map (argument 0).
template <typename T>
void AddMarked(RValue& result, RValue* args, const DsRegistry<T>& registry, uint32_t mark,
               const char* invalidMessage) {
    DS_AutoMutex lock;
    CDS_Map* map = Check(g_DataStructures.maps, args, 0);
    if (map == nullptr) return;
    if (!NamesLive(registry, args[2])) {
        ZVError("%s", invalidMessage);
        return;
    }
    RValue marked = Marked(args[2], mark);
    SetReal(result, map->Add(&args[1], &marked) ? 1 : 0);
}
}  // namespace

ZV_DS_BUILTIN(F_DsMapAddList) {
    AddMarked(result, args, g_DataStructures.lists, DS_MARK_LIST, "Invalid list index for value");
}
ZV_DS_BUILTIN(F_DsMapAddMap) {
    AddMarked(result, args, g_DataStructures.maps, DS_MARK_MAP, "Invalid map index for value");
}
ZV_DS_BUILTIN(F_DsMapReplace) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0))
        SetReal(result, map->Replace(&args[1], &args[2]) ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsMapReplaceList) {
    DS_AutoMutex lock;
    CDS_Map* map = Check(g_DataStructures.maps, args, 0);
    if (map == nullptr) return;
    if (g_DataStructures.lists.Get(ZVGetInt32(args, 2)) == nullptr) {
        ZVError("Invalid list index for value");
        return;
    }
    RValue marked = Marked(args[2], DS_MARK_LIST);
    SetReal(result, map->Replace(&args[1], &marked) ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsMapReplaceMap) {
    DS_AutoMutex lock;
    CDS_Map* map = Check(g_DataStructures.maps, args, 0);
    if (map == nullptr) return;
    int32_t handle = ZVGetInt32(args, 2);
    if (handle == ZVGetInt32(args, 0)) {
        ZVError("Unable to use same map for replace");
        return;
    }
    if (g_DataStructures.maps.Get(handle) == nullptr) {
        ZVError("Invalid map index for value");
        return;
    }
    RValue marked = Marked(args[2], DS_MARK_MAP);
    SetReal(result, map->Replace(&args[1], &marked) ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsMapDelete) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0)) map->Delete(&args[1]);
}
ZV_DS_BUILTIN(F_DsMapExists) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0)) SetReal(result, map->Exists(&args[1]) ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsMapKeysToArray) {
    DS_AutoMutex lock;
    Pairs(result, args, true, argc, self);
}
ZV_DS_BUILTIN(F_DsMapValuesToArray) {
    DS_AutoMutex lock;
    Pairs(result, args, false, argc, self);
}
ZV_DS_BUILTIN(F_DsMapFindValue) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0)) {
        MapStore* store = map->Find(&args[1]);
        CopyOut(result, store != nullptr ? &store->m_Value : nullptr);
    }
}

namespace {
void IsMarked(RValue& result, RValue* args, uint32_t mark) {
    CDS_Map* map = Check(g_DataStructures.maps, args, 0);
    if (map == nullptr) return;
    if (MapStore* store = map->Find(&args[1])) SetBool(result, (store->m_Value.kind & mark) != 0);
}
void KeyOf(RValue& result, const MapStore* store) {
    CopyOut(result, store != nullptr ? &store->m_Key : nullptr);
}
}  // namespace

ZV_DS_BUILTIN(F_DsMapIsMap) {
    DS_AutoMutex lock;
    IsMarked(result, args, DS_MARK_MAP);
}
ZV_DS_BUILTIN(F_DsMapIsList) {
    DS_AutoMutex lock;
    IsMarked(result, args, DS_MARK_LIST);
}
ZV_DS_BUILTIN(F_DsMapFindPrevious) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0)) KeyOf(result, map->FindPrevious(&args[1]));
}
ZV_DS_BUILTIN(F_DsMapFindNext) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0)) KeyOf(result, map->FindNext(&args[1]));
}
ZV_DS_BUILTIN(F_DsMapFindFirst) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0)) KeyOf(result, map->FindFirst());
}
ZV_DS_BUILTIN(F_DsMapFindLast) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0)) KeyOf(result, map->FindLast());
}
ZV_DS_BUILTIN(F_DsMapWrite) {
    DS_AutoMutex lock;
    WriteText(result, g_DataStructures.maps, args);
}
ZV_DS_BUILTIN(F_DsMapRead) {
    DS_AutoMutex lock;
    const char* text = ZVGetString(args, 1);
    bool legacy = argc > 2 && ZVGetInt32(args, 2) > 0;
    if (CDS_Map* map = Check(g_DataStructures.maps, args, 0)) map->ReadFromString(text, legacy);
}

// Device-bound map files: an 80-character device tag, then the Base64 text of the map's JSON
// text and its zero byte. Only the device that wrote the tag reads the file back.
namespace {
constexpr int32_t kTagLength = 80;

// The map's saved form: the tag, then the Base64 text.
std::string SecureForm(int32_t handle) {
    char tag[kTagLength + 1];
    char* udid = ZVUDID();
    MakeSecureMapTag(udid, tag);
    ZVStrFree(udid);
    json_object* json = EncodeDSMap(handle);
    std::string text = json != nullptr ? json_object_to_json_string(json) : "{ }";
    if (json != nullptr) json_object_put(json);
    int64_t size = base64_encoded_size(static_cast<int64_t>(text.size()) + 1);
    std::string encoded(static_cast<size_t>(size), '\0');
    base64_encode(text.c_str(), static_cast<int64_t>(text.size()) + 1, encoded.data(), size);
    encoded.resize(strlen(encoded.c_str()));
    return std::string(tag) + encoded;
}

// A new map from the saved form's bytes, or -1.
int32_t SecureLoad(const uint8_t* bytes, int64_t length) {
    if (length < kTagLength) return -1;
    char tag[kTagLength + 1];
    char* udid = ZVUDID();
    MakeSecureMapTag(udid, tag);
    ZVStrFree(udid);
    for (int32_t piece = 0; piece < kTagLength; piece += 8) {
        if (memcmp(bytes + piece, tag + piece, 8) != 0) return -1;
    }
    std::string rest(reinterpret_cast<const char*>(bytes + kTagLength),
                     static_cast<size_t>(length - kTagLength));
    int32_t decodedLength = base64_decoded_length(rest.c_str());
    if (decodedLength <= 0) return -1;
    std::string text(static_cast<size_t>(decodedLength) + 1, '\0');
    base64_decode(rest.c_str(), decodedLength, reinterpret_cast<uint8_t*>(text.data()), false);
    return JSONToDSMap(text.c_str(), -1);
}
}  // namespace

char* ZVUDID() {
    char* platform = GetUDID();
    char* copy = ZVStrDup(platform != nullptr ? platform : "");
    free(platform);
    return copy;
}

void MakeSecureMapTag(const char* identifier, char tag[81]) {
    std::string id = identifier != nullptr ? identifier : "";
    if (id.empty()) id = "0";
    // The position and the mixing constants are fixed: changing them orphans every saved file.
    size_t n = static_cast<unsigned char>(id[0]) % id.size();
    unsigned mixed = static_cast<unsigned char>(id[n]) ^ ((n & 1) != 0 ? 0x5Au : 0xA5u);
    char number[16];
    snprintf(number, sizeof(number), "%03u", mixed);
    std::string inserted = id.substr(0, n) + number + id.substr(n);
    SHA1Context a, b;
    SHA1Reset(&a);
    SHA1Input(&a, reinterpret_cast<const unsigned char*>(inserted.c_str()),
              static_cast<unsigned>(inserted.size() + 1));
    SHA1Result(&a);
    SHA1Reset(&b);
    SHA1Input(&b, reinterpret_cast<const unsigned char*>(number), static_cast<unsigned>(strlen(number) + 1));
    SHA1Result(&b);
    for (int word = 0; word < 5; ++word) {
        snprintf(tag + word * 16, 9, "%08x", a.Intermediate_Hash[word]);
        snprintf(tag + word * 16 + 8, 9, "%08x", b.Intermediate_Hash[word]);
    }
    tag[80] = '\0';
}

ZV_DS_BUILTIN(F_DsMapSecureSave) {
    int32_t handle = ZVGetInt32(args, 0);
    const char* name = ZVGetString(args, 1);
    std::string form = SecureForm(handle);
    // A save that could not be written answers -1.
    SetReal(result, LoadSave::WriteFile(name, form.data(), static_cast<int64_t>(form.size())) ? 0 : -1);
}
ZV_DS_BUILTIN(F_DsMapSecureLoad) {
    SetReal(result, -1);
    std::string path;
    if (!LoadSave::SavePath(ZVGetString(args, 0), path)) return;
    _ZVFILE* file = LoadSave::fopen(path.c_str(), "rb");
    if (file == nullptr) return;
    IBuffer* buffer = file->m_pBuffer;
    SetReal(result, SecureLoad(buffer->m_pData, buffer->m_UsedSize));
    LoadSave::fclose(file);
}
ZV_DS_BUILTIN(F_DsMapSecureLoadBuffer) {
    SetReal(result, -1);
    IBuffer* buffer = GetIBuffer(ZVGetInt32(args, 0));
    if (buffer == nullptr || buffer->m_pData == nullptr) return;
    int32_t start = std::clamp(buffer->m_Tell, 0, buffer->m_Size);
    SetReal(result, SecureLoad(buffer->m_pData + start, buffer->m_Size - start));
}
ZV_DS_BUILTIN(F_DsMapSecureSaveBuffer) {
    int32_t handle = ZVGetInt32(args, 0);
    int32_t index = ZVGetInt32(args, 1);
    std::string form = SecureForm(handle);
    RValue text;
    RValue_SetUndefined(&text);
    ZVSetString(&text, form.c_str());
    IBuffer* buffer = GetIBuffer(index);
    int code = buffer != nullptr ? buffer->Write(eBuffer_Text, &text) : -1;
    FREE_RValue(&text);
    SetReal(result, code);
}

bool ZVVQL_ds_map_add(int32_t handle, const RValue& key, const RValue& value) {
    DS_AutoMutex lock;
    CDS_Map* map = g_DataStructures.maps.Get(handle);
    if (map == nullptr) {
        ZVError("Data structure with index %d, does not exist", handle);
        return false;
    }
    return map->Add(&key, &value);
}
