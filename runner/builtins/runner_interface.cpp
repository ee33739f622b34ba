#include "runner/builtins/runner_interface.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "runner/builtins/native_ds_functions.h"
#include "runner/builtins/resource_query_builtins.h"
#include "runner/core/array_access.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/function_calls.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/scripts.h"
#include "runner/core/variable_registry.h"
#include "runner/data/async_requests.h"
#include "runner/data/base64.h"
#include "runner/data/buffer.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_registry.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/console.h"
#include "runner/platform/mutex.h"
#include "runner/platform/os_queries.h"
#include "runner/platform/paths.h"
#include "runner/platform/platform_hooks.h"
#include "runner/platform/timing.h"
#include "runner/sprite/sprite_runtime.h"

namespace {

struct RunnerInterfaceFileState {
    // Nothing keeps a live connection to a development host on this platform.
    volatile bool liveConnection = false;
};
RunnerInterfaceFileState g_runnerInterface;

void ReleaseConsoleOutput(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    int length = vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length >= 0) {
        auto* text = static_cast<char*>(ZVAlloc(static_cast<size_t>(length) + 1));
        vsnprintf(text, static_cast<size_t>(length) + 1, format, args);
        rel_csol->Output("%s", text);
        ZVFree(text);
    }
    va_end(args);
}

void* Alloc(int size) {
    return ZVAlloc(size > 0 ? static_cast<size_t>(size) : 0);
}
void* Realloc(void* block, int size) {
    return ZVRealloc(block, size > 0 ? static_cast<size_t>(size) : 0);
}
void Free(const void* block) {
    ZVFree(const_cast<void*>(block));
}
const char* StrDup(const char* text) {
    return ZVStrDup(text);
}
intptr_t GetPtrOrInt(const RValue* args, int index) {
    return static_cast<intptr_t>(ZVGetPtrOrInt(args, index));
}
double RealOf(const RValue* value) {
    return REAL_RValue_Ex(value);
}
void* PointerOf(const RValue* value) {
    return reinterpret_cast<void*>(PTR_RValue(value));
}
int HashOf(const RValue* value) {
    return static_cast<int>(HASH_RValue(value));
}
void SetValue(RValue* dest, RValue* value, ZVObjectBase* object, int index) {
    SET_RValue(dest, value, object, index);
}
bool GetValue(RValue* result, RValue* value, ZVObjectBase* object, int index, bool prepareArray,
              bool partOfSet) {
    return GET_RValue(result, value, object, index, prepareArray, partOfSet);
}
int KindOf(const RValue* value) {
    return static_cast<int>(value->Kind());
}
void FreeValue(RValue* value) {
    FREE_RValue(value);
    value->val64 = 0;
    value->kind = VALUE_UNDEFINED;
}
void CreateString(RValue* value, const char* text) {
    ZVCreateString(value, text);
}
void CreateNumberArray(RValue* value, int count, const double* values) {
    CreateArray(value, {});
    for (int i = 0; i < count && values != nullptr; ++i) {
        RValue number{{values[i]}, 0, VALUE_NUMBER};
        AddRValueToArray(value, &number);
    }
}
int FindScriptId(const char* name) {
    return Script_Find_Id(name);
}
bool FindFunction(const char* name, int* index) {
    return Code_Function_Find(name, index);
}
void HttpGet(const char* url, int type, ZVHttpProcess process, ZVHttpCleanup cleanup, void* data) {
    LoadSave::HTTP_Get(url, type, process, cleanup, data);
}
void HttpPost(const char* url, const char* post, ZVHttpProcess process, ZVHttpCleanup cleanup, void* data) {
    LoadSave::HTTP_Post(url, post, process, cleanup, data);
}
void HttpRequest(const char* url, const char* method, const char* headers, const char* body,
                 ZVHttpProcess process, ZVHttpCleanup cleanup, void* data, int contentLength) {
    LoadSave::HTTP_Request(url, method, headers, body, process, cleanup, data, contentLength, false);
}
int SpriteAdded(HTTP_REQ_CONTEXT* record, void* user, int* map) {
    const auto* request = static_cast<const SpriteLoadRequest*>(user);
    if (request == nullptr) return kImageLoadedEvent;
    return Sprite_DeliverImage(*request, record->m_pURL, record->m_HTTPStatus, record->m_pData,
                               record->m_Received, map);
}
void SpriteCleanup(HTTP_REQ_CONTEXT* record) {
    delete static_cast<SpriteLoadRequest*>(record->m_pUserData);
    record->m_pUserData = nullptr;
}
SpriteLoadRequest* CreateSpriteAsync(int* index, int xOrigin, int yOrigin, int frames, int flags) {
    return ZVCreateSpriteAsync(index, xOrigin, yOrigin, frames, flags);
}
Mutex* MutexCreate(const char* name) {
    return new Mutex(name);
}
void MutexDestroy(Mutex* mutex) {
    delete mutex;
}
void MutexLockIt(Mutex* mutex) {
    mutex->Lock();
}
void MutexUnlockIt(Mutex* mutex) {
    mutex->Unlock();
}
void AsyncEvent(int map, int event) {
    CreateAsynEventWithDSMap(map, event);
}
void AsyncEventWithBuffer(int map, int buffer, int event) {
    CreateAsynEventWithDSMapAndBuffer(map, buffer, event);
}
bool MapAddDouble(int map, const char* key, double value) {
    return F_DsMapAdd_Internal(map, key, value);
}
bool MapAddString(int map, const char* key, const char* value) {
    return F_DsMapAdd_Internal(map, key, value);
}
bool MapAddInt64(int map, const char* key, int64_t value) {
    return F_DsMapAdd_Internal(map, key, value, true);
}
bool BufferGetContent(int buffer, void** data, int* size) {
    Buffer_AutoMutex lock;
    IBuffer* found = GetIBuffer(buffer);
    if (found == nullptr) return false;
    int used = found->m_UsedSize;
    void* copy = nullptr;
    if (used > 0) {
        copy = ZVAlloc(static_cast<size_t>(used));
        memcpy(copy, found->m_pData, static_cast<size_t>(used));
    }
    *data = copy;
    *size = used;
    return true;
}
int BufferWriteContent(int buffer, int destOffset, const void* source, int size, bool grow, bool wrap) {
    Buffer_AutoMutex lock;
    IBuffer* found = GetIBuffer(buffer);
    if (found == nullptr) return -1;
    return static_cast<int>(IBuffer::CopyMemoryToBuffer(found, static_cast<const uint8_t*>(source), size, 0,
                                                        size, destOffset, grow, wrap, false));
}
int MakeBuffer(int size, int format, int alignment) {
    return CreateBuffer(size, static_cast<eBuffer_Format>(format), alignment);
}
bool BundleExists(const char* name) {
    return LoadSave::BundleFileExists(name);
}
bool BundleName(char* out, int size, const char* name) {
    return LoadSave::_GetBundleFileName(out, size, name) == 0;
}
bool SaveExists(const char* name) {
    return LoadSave::SaveFileExists(name);
}
bool SaveName(char* out, int size, const char* name) {
    return LoadSave::_GetSaveFileName(out, size, name) == 0;
}
bool Base64Encode(const void* input, size_t length, void* output, size_t outputSize) {
    size_t groups = (length + 2) / 3;
    if (outputSize < 4 || outputSize / 4 - 1 < groups) return false;
    return base64_encode(input, static_cast<int64_t>(length), static_cast<char*>(output),
                         static_cast<int64_t>(outputSize));
}
// Whitelist entries are added once.
void AddOnce(ZVWhitelistFilename** list, const char* name, bool directory) {
    bool present = directory ? IsDirectoryInWhitelist(*list, name) : IsFilenameInWhiteList(*list, name);
    if (!present) AddToWhiteList(list, name, directory);
}
void AddBundleDirectory(const char* dir) {
    AddOnce(&g_SaveAreaFiles.loadWhitelist, dir, true);
}
void AddBundleFile(const char* name) {
    AddOnce(&g_SaveAreaFiles.loadWhitelist, name, false);
}
void AddSaveDirectory(const char* dir) {
    AddOnce(&g_SaveAreaFiles.saveWhitelist, dir, true);
}
void AddSaveFile(const char* name) {
    AddOnce(&g_SaveAreaFiles.saveWhitelist, name, false);
}
const char* NameOfKind(const RValue* value) {
    return KindName(*value);
}
void MapAddBool(int map, const char* key, bool value) {
    DS_AutoMutex lock;
    AddBoolToDsMap(map, key, value);
}
void MapAddValue(int map, const char* key, RValue* value) {
    DS_AutoMutex lock;
    CDS_Map* found = GetDsMap(map);
    if (key == nullptr || found == nullptr || value == nullptr) return;
    RValue name;
    ZVSetString(&name, key);
    found->Add(&name, value);
    FREE_RValue(&name);
}
void MapDestroy(int map) {
    DS_AutoMutex lock;
    DestroyDsMap(map);
}
void StructCreate(RValue* out) {
    FREE_RValue(out);
    RValue_SetUndefined(out);
    ZVSetInstance(out);
}
ZVObjectBase* StructOf(RValue* s) {
    return s != nullptr && s->Kind() == VALUE_STRUCT ? s->pObj : nullptr;
}
template <typename T>
void StructAdd(RValue* s, const char* key, T value) {
    if (ZVObjectBase* object = StructOf(s))
        object->Add(key, value, RVFLAG_ENUMERABLE | RVFLAG_CONFIGURABLE | RVFLAG_WRITABLE);
}
void StructAddBool(RValue* s, const char* key, bool value) {
    StructAdd(s, key, value);
}
void StructAddDouble(RValue* s, const char* key, double value) {
    StructAdd(s, key, value);
}
void StructAddInt(RValue* s, const char* key, int value) {
    StructAdd(s, key, value);
}
void StructAddValue(RValue* s, const char* key, RValue* value) {
    if (value != nullptr) StructAdd<const RValue&>(s, key, *value);
}
void StructAddString(RValue* s, const char* key, const char* value) {
    StructAdd(s, key, value);
}
void StructAddInt64(RValue* s, const char* key, int64_t value) {
    StructAdd(s, key, static_cast<long long>(value));
}
bool LoadWhitelistHasDirectory(const char* dir) {
    return IsDirectoryInWhitelist(g_SaveAreaFiles.loadWhitelist, dir);
}
bool SaveWhitelistHasFile(const char* name) {
    return IsFilenameInWhiteList(g_SaveAreaFiles.saveWhitelist, name);
}
void LoadWhitelistAdd(const char* name, bool isDirectory) {
    AddToWhiteList(&g_SaveAreaFiles.loadWhitelist, name, isDirectory);
}
bool DirExists(const char* path) {
    return DirectoryExists(path);
}
IBuffer* BufferByIndex(int buffer) {
    return GetIBuffer(buffer);
}
int BufferTell(IBuffer* buffer) {
    return buffer != nullptr ? buffer->m_Tell : 0;
}
unsigned char* BufferData(IBuffer* buffer) {
    return buffer != nullptr ? buffer->m_pData : nullptr;
}
RValue* StructMember(RValue* s, const char* key) {
    ZVObjectBase* object = StructOf(s);
    return object != nullptr && key != nullptr ? object->FindValue(key) : nullptr;
}
int StructKeys(RValue* s, const char** keys, int* count) {
    ZVObjectBase* object = StructOf(s);
    int wanted = count != nullptr ? *count : 0;
    int written = 0;
    int members = 0;
    if (object != nullptr && object->m_pNamedVars != nullptr) {
        for (int32_t i = 0; i < object->m_pNamedVars->m_curSize; ++i) {
            const ZVObjectBase::NamedVarMap::Element& element = object->m_pNamedVars->m_elements[i];
            if (element.hash == 0) continue;
            if (written < wanted && keys != nullptr) keys[written++] = Code_Variable_Find_Name(-1, element.k);
            ++members;
        }
    }
    if (count != nullptr) *count = written;
    return members;
}
RValue* StructArgument(RValue* args, int index) {
    if (args[index].Kind() == VALUE_STRUCT) return &args[index];
    ZVError("%s argument %d incorrect type (%s) expecting a struct (object)", ZVCurrentBuiltinName(),
            index + 1, KindName(args[index]));
    return nullptr;
}

}  // namespace

void FillRunnerInterface(ZVRunnerInterface& t) {
    t = ZVRunnerInterface{};
    t.DebugConsoleOutput = ZVprintf;
    t.ReleaseConsoleOutput = ReleaseConsoleOutput;
    t.ShowMessage = ShowMessage;
    t.Error = ZVError;
    t.Alloc = Alloc;
    t.Realloc = Realloc;
    t.Free = Free;
    t.StrDup = StrDup;
    t.GetBool = ZVGetBool;
    t.GetFloat = ZVGetFloat;
    t.GetReal = ZVGetReal;
    t.GetInt32 = ZVGetInt32;
    t.GetUint32 = ZVGetUint32;
    t.GetInt64 = ZVGetInt64;
    t.GetPtr = ZVGetPtr;
    t.GetPtrOrInt = GetPtrOrInt;
    t.GetString = ZVGetString;
    t.BOOL_RValue = BOOL_RValue;
    t.REAL_RValue = RealOf;
    t.PTR_RValue = PointerOf;
    t.INT64_RValue = INT64_RValue;
    t.INT32_RValue = INT32_RValue;
    t.HASH_RValue = HashOf;
    t.SET_RValue = SetValue;
    t.GET_RValue = GetValue;
    t.COPY_RValue = COPY_RValue;
    t.KIND_RValue = KindOf;
    t.FREE_RValue = FreeValue;
    t.CreateString = CreateString;
    t.CreateArray = CreateNumberArray;
    t.Script_Find_Id = FindScriptId;
    t.reserved31 = nullptr;
    t.Code_Function_Find = FindFunction;
    t.HTTP_Get = HttpGet;
    t.HTTP_Post = HttpPost;
    t.HTTP_Request = HttpRequest;
    t.ASYNCFunc_SpriteAdd = SpriteAdded;
    t.ASYNCFunc_SpriteCleanup = SpriteCleanup;
    t.CreateSpriteAsync = CreateSpriteAsync;
    t.Timing_Time = Timing_Time;
    t.Timing_Sleep = Timing_Sleep;
    t.MutexCreate = MutexCreate;
    t.MutexDestroy = MutexDestroy;
    t.MutexLock = MutexLockIt;
    t.MutexUnlock = MutexUnlockIt;
    t.CreateAsyncEventWithDSMap = AsyncEvent;
    t.CreateAsyncEventWithDSMapAndBuffer = AsyncEventWithBuffer;
    t.CreateDsMap = CreateDsMap;
    t.DsMapAddDouble = MapAddDouble;
    t.DsMapAddString = MapAddString;
    t.DsMapAddInt64 = MapAddInt64;
    t.BufferGetContent = BufferGetContent;
    t.BufferWriteContent = BufferWriteContent;
    t.CreateBuffer = MakeBuffer;
    t.pLiveConnection = &g_runnerInterface.liveConnection;
    t.pHTTP_ID = &g_AsyncRequests.nextId;
    t.DsListCreate = dsListCreate;
    t.DsMapAddList = dsMapAddList;
    t.DsListAddMap = dsListAddMap;
    t.DsMapClear = dsMapClear;
    t.DsListClear = dsListClear;
    t.BundleFileExists = BundleExists;
    t.BundleFileName = BundleName;
    t.SaveFileExists = SaveExists;
    t.SaveFileName = SaveName;
    t.Base64Encode = Base64Encode;
    t.DsListAddInt64 = dsListAddInt64;
    t.AddDirectoryToBundleWhitelist = AddBundleDirectory;
    t.AddFileToBundleWhitelist = AddBundleFile;
    t.AddDirectoryToSaveWhitelist = AddSaveDirectory;
    t.AddFileToSaveWhitelist = AddSaveFile;
    t.KindName = NameOfKind;
    t.DsMapAddBool = MapAddBool;
    t.DsMapAddRValue = MapAddValue;
    t.DestroyDsMap = MapDestroy;
    t.StructCreate = StructCreate;
    t.StructAddBool = StructAddBool;
    t.StructAddDouble = StructAddDouble;
    t.StructAddInt = StructAddInt;
    t.StructAddRValue = StructAddValue;
    t.StructAddString = StructAddString;
    t.WhitelistIsDirectoryIn = LoadWhitelistHasDirectory;
    t.WhiteListIsFilenameIn = SaveWhitelistHasFile;
    t.WhiteListAddTo = LoadWhitelistAdd;
    t.DirExists = DirExists;
    t.BufferGetFromZVIndex = BufferByIndex;
    t.BufferTELL = BufferTell;
    t.BufferGet = BufferData;
    t.FilePrePend = GetSavePrePend;
    t.StructAddInt32 = StructAddInt;
    t.StructAddInt64 = StructAddInt64;
    t.StructGetMember = StructMember;
    t.StructGetKeys = StructKeys;
    t.GetStructArgument = StructArgument;
}
