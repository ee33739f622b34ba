// The ds_map builtins. Every one holds the data-structure lock for its whole run: maps are also
// built by other threads (asynchronous results, native functions).
#include "runner/builtins/ds_builtin_support.h"
#include "runner/builtins/ds_builtins.h"
#include "runner/core/array_access.h"
#include "runner/core/conversions.h"
#include "runner/core/script_array.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_sequences.h"

using namespace ds_builtins;

namespace {
DataStructureState& ds = g_DataStructures;

// A copy of the argument carrying the mark (and, with `clear`, without the other mark).
RValue Marked(const RValue& value, uint32_t mark) {
    RValue marked = value;
    marked.kind = (marked.kind & ~DS_MARKS) | mark;
    return marked;
}

void Pairs(RValue& result, RValue* args, bool keys, int argc, ZVObjectBase* self) {
    CDS_Map* map = Check(ds.maps, args, 0);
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
    SetReal(result, ds.maps.Add(map));
}
ZV_DS_BUILTIN(F_DsMapDestroy) {
    DS_AutoMutex lock;
    Destroy(ds.maps, args, true);
}
ZV_DS_BUILTIN(F_DsMapClear) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(ds.maps, args, 0)) map->Clear();
}
ZV_DS_BUILTIN(F_DsMapCopy) {
    DS_AutoMutex lock;
    CDS_Map* destination = Check(ds.maps, args, 0);
    if (destination == nullptr) return;
    if (CDS_Map* source = Check(ds.maps, args, 1)) destination->Assign(source);
}
ZV_DS_BUILTIN(F_DsMapSize) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(ds.maps, args, 0)) SetReal(result, map->Size());
}
ZV_DS_BUILTIN(F_DsMapEmpty) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(ds.maps, args, 0)) SetReal(result, map->Empty() ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsMapAdd) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(ds.maps, args, 0)) SetReal(result, map->Add(&args[1], &args[2]) ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsMapSet) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(ds.maps, args, 0)) map->Set(&args[1], &args[2], nullptr);
}
ZV_DS_BUILTIN(F_DsMapSetPre) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(ds.maps, args, 0)) {
        map->Set(&args[1], &args[2], nullptr);
        CopyOut(result, &args[2]);
    }
}
ZV_DS_BUILTIN(F_DsMapSetPost) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(ds.maps, args, 0)) {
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
}  // namespace

ZV_DS_BUILTIN(F_DsMapAddList) {
    DS_AutoMutex lock;
    CDS_Map* map = Check(ds.maps, args, 0);
    if (map == nullptr) return;
    if (!NamesLive(ds.lists, args[2])) {
        ZVError("Invalid list index for value");
        return;
    }
    RValue marked = Marked(args[2], DS_MARK_LIST);
    SetReal(result, map->Add(&args[1], &marked) ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsMapAddMap) {
    DS_AutoMutex lock;
    CDS_Map* map = Check(ds.maps, args, 0);
    if (map == nullptr) return;
    if (!NamesLive(ds.maps, args[2])) {
        ZVError("Invalid map index for value");
        return;
    }
    RValue marked = Marked(args[2], DS_MARK_MAP);
    SetReal(result, map->Add(&args[1], &marked) ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsMapReplace) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(ds.maps, args, 0)) SetReal(result, map->Replace(&args[1], &args[2]) ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsMapReplaceList) {
    DS_AutoMutex lock;
    CDS_Map* map = Check(ds.maps, args, 0);
    if (map == nullptr) return;
    if (ds.lists.Get(ZVGetInt32(args, 2)) == nullptr) {
        ZVError("Invalid list index for value");
        return;
    }
    RValue marked = Marked(args[2], DS_MARK_LIST);
    SetReal(result, map->Replace(&args[1], &marked) ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsMapReplaceMap) {
    DS_AutoMutex lock;
    CDS_Map* map = Check(ds.maps, args, 0);
    if (map == nullptr) return;
    int32_t handle = ZVGetInt32(args, 2);
    if (handle == ZVGetInt32(args, 0)) {
        ZVError("Unable to use same map for replace");
        return;
    }
    if (ds.maps.Get(handle) == nullptr) {
        ZVError("Invalid map index for value");
        return;
    }
    RValue marked = Marked(args[2], DS_MARK_MAP);
    SetReal(result, map->Replace(&args[1], &marked) ? 1 : 0);
}
ZV_DS_BUILTIN(F_DsMapDelete) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(ds.maps, args, 0)) map->Delete(&args[1]);
}
ZV_DS_BUILTIN(F_DsMapExists) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(ds.maps, args, 0)) SetReal(result, map->Exists(&args[1]) ? 1 : 0);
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
    if (CDS_Map* map = Check(ds.maps, args, 0)) {
        MapStore* store = map->Find(&args[1]);
        CopyOut(result, store != nullptr ? &store->m_Value : nullptr);
    }
}

namespace {
void IsMarked(RValue& result, RValue* args, uint32_t mark) {
    CDS_Map* map = Check(ds.maps, args, 0);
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
    if (CDS_Map* map = Check(ds.maps, args, 0)) KeyOf(result, map->FindPrevious(&args[1]));
}
ZV_DS_BUILTIN(F_DsMapFindNext) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(ds.maps, args, 0)) KeyOf(result, map->FindNext(&args[1]));
}
ZV_DS_BUILTIN(F_DsMapFindFirst) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(ds.maps, args, 0)) KeyOf(result, map->FindFirst());
}
ZV_DS_BUILTIN(F_DsMapFindLast) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(ds.maps, args, 0)) KeyOf(result, map->FindLast());
}
ZV_DS_BUILTIN(F_DsMapWrite) {
    DS_AutoMutex lock;
    if (CDS_Map* map = Check(ds.maps, args, 0)) {
        const char* text = nullptr;
        map->WriteToString(text);
        SetText(result, text);
    }
}
ZV_DS_BUILTIN(F_DsMapRead) {
    DS_AutoMutex lock;
    const char* text = ZVGetString(args, 1);
    bool legacy = argc > 2 && ZVGetInt32(args, 2) > 0;
    if (CDS_Map* map = Check(ds.maps, args, 0)) map->ReadFromString(text, legacy);
}

// Minimal form of the device-bound map files until the save-area files, Base64 and the JSON
// builtins exist: saving writes nothing and answers 0, loading finds nothing and answers -1.
ZV_DS_BUILTIN(F_DsMapSecureSave) {
    SetReal(result, 0);
}
ZV_DS_BUILTIN(F_DsMapSecureLoad) {
    SetReal(result, -1);
}
ZV_DS_BUILTIN(F_DsMapSecureLoadBuffer) {
    SetReal(result, -1);
}
ZV_DS_BUILTIN(F_DsMapSecureSaveBuffer) {
    SetReal(result, -1);
}

bool ZVVQL_ds_map_add(int32_t handle, const RValue& key, const RValue& value) {
    DS_AutoMutex lock;
    CDS_Map* map = ds.maps.Get(handle);
    if (map == nullptr) {
        ZVError("Data structure with index %d, does not exist", handle);
        return false;
    }
    return map->Add(&key, &value);
}
