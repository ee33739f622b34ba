// The runner interface table: the engine entry points a native extension library receives in its
// ZVExtensionInitialise(const ZVRunnerInterface*, size_t) during extension preparation. Libraries
// built against it index it by position, so the slot order, each slot's signature and the size
// (94 pointers, 752 bytes) never change; slot 31 stays null. The table lives for the duration of
// that call only.
//
// Self-contained (forward declarations only) so that a library can include it alone.
#pragma once

#include <cstddef>
#include <cstdint>

struct RValue;
class ZVObjectBase;
class Mutex;
class IBuffer;
struct HTTP_REQ_CONTEXT;
struct SpriteLoadRequest;

using ZVHttpProcess = int32_t (*)(HTTP_REQ_CONTEXT* record, void* user, int32_t* map);
using ZVHttpCleanup = void (*)(HTTP_REQ_CONTEXT* record);

struct ZVRunnerInterface {
    void (*DebugConsoleOutput)(const char* format, ...);                               // 0
    void (*ReleaseConsoleOutput)(const char* format, ...);                             // 1
    void (*ShowMessage)(const char* text);                                             // 2
    void (*Error)(const char* format, ...);                                            // 3
    void* (*Alloc)(int size);                                                          // 4
    void* (*Realloc)(void* block, int size);                                           // 5
    void (*Free)(const void* block);                                                   // 6
    const char* (*StrDup)(const char* text);                                           // 7
    bool (*GetBool)(const RValue* args, int index);                                    // 8
    float (*GetFloat)(const RValue* args, int index);                                  // 9
    double (*GetReal)(const RValue* args, int index);                                  // 10
    int32_t (*GetInt32)(const RValue* args, int index);                                // 11
    uint32_t (*GetUint32)(const RValue* args, int index);                              // 12
    int64_t (*GetInt64)(const RValue* args, int index);                                // 13
    void* (*GetPtr)(const RValue* args, int index);                                    // 14
    intptr_t (*GetPtrOrInt)(const RValue* args, int index);                            // 15
    const char* (*GetString)(const RValue* args, int index);                           // 16
    bool (*BOOL_RValue)(const RValue* value);                                          // 17
    double (*REAL_RValue)(const RValue* value);                                        // 18
    void* (*PTR_RValue)(const RValue* value);                                          // 19
    int64_t (*INT64_RValue)(const RValue* value);                                      // 20
    int32_t (*INT32_RValue)(const RValue* value);                                      // 21
    int (*HASH_RValue)(const RValue* value);                                           // 22
    void (*SET_RValue)(RValue* dest, RValue* value, ZVObjectBase* object, int index);  // 23
    bool (*GET_RValue)(RValue* result, RValue* value, ZVObjectBase* object, int index, bool prepareArray,
                       bool partOfSet);                                   // 24
    void (*COPY_RValue)(RValue* dest, const RValue* source);              // 25
    int (*KIND_RValue)(const RValue* value);                              // 26
    void (*FREE_RValue)(RValue* value);                                   // 27
    void (*CreateString)(RValue* value, const char* text);                // 28
    void (*CreateArray)(RValue* value, int count, const double* values);  // 29
    int (*Script_Find_Id)(const char* name);                              // 30
    void* reserved31;                                                     // 31, null
    bool (*Code_Function_Find)(const char* name, int* index);             // 32
    void (*HTTP_Get)(const char* url, int type, ZVHttpProcess process, ZVHttpCleanup cleanup,
                     void* data);  // 33
    void (*HTTP_Post)(const char* url, const char* post, ZVHttpProcess process, ZVHttpCleanup cleanup,
                      void* data);  // 34
    void (*HTTP_Request)(const char* url, const char* method, const char* headers, const char* body,
                         ZVHttpProcess process, ZVHttpCleanup cleanup, void* data, int contentLength);  // 35
    int (*ASYNCFunc_SpriteAdd)(HTTP_REQ_CONTEXT* record, void* user, int* map);                         // 36
    void (*ASYNCFunc_SpriteCleanup)(HTTP_REQ_CONTEXT* record);                                          // 37
    SpriteLoadRequest* (*CreateSpriteAsync)(int* spriteIndex, int xOrigin, int yOrigin, int imageCount,
                                            int flags);                          // 38
    int64_t (*Timing_Time)();                                                    // 39
    void (*Timing_Sleep)(int64_t microseconds, bool precise);                    // 40
    Mutex* (*MutexCreate)(const char* name);                                     // 41
    void (*MutexDestroy)(Mutex* mutex);                                          // 42
    void (*MutexLock)(Mutex* mutex);                                             // 43
    void (*MutexUnlock)(Mutex* mutex);                                           // 44
    void (*CreateAsyncEventWithDSMap)(int map, int event);                       // 45
    void (*CreateAsyncEventWithDSMapAndBuffer)(int map, int buffer, int event);  // 46
    int (*CreateDsMap)(int count, ...);                                          // 47
    bool (*DsMapAddDouble)(int map, const char* key, double value);              // 48
    bool (*DsMapAddString)(int map, const char* key, const char* value);         // 49
    bool (*DsMapAddInt64)(int map, const char* key, int64_t value);              // 50
    bool (*BufferGetContent)(int buffer, void** data, int* size);                // 51
    int (*BufferWriteContent)(int buffer, int destOffset, const void* source, int size, bool grow,
                              bool wrap);                                                     // 52
    int (*CreateBuffer)(int size, int format, int alignment);                                 // 53
    volatile bool* pLiveConnection;                                                           // 54
    int* pHTTP_ID;                                                                            // 55
    int (*DsListCreate)();                                                                    // 56
    void (*DsMapAddList)(int map, const char* key, int list);                                 // 57
    void (*DsListAddMap)(int list, int map);                                                  // 58
    void (*DsMapClear)(int map);                                                              // 59
    void (*DsListClear)(int list);                                                            // 60
    bool (*BundleFileExists)(const char* name);                                               // 61
    bool (*BundleFileName)(char* out, int size, const char* name);                            // 62
    bool (*SaveFileExists)(const char* name);                                                 // 63
    bool (*SaveFileName)(char* out, int size, const char* name);                              // 64
    bool (*Base64Encode)(const void* input, size_t length, void* output, size_t outputSize);  // 65
    void (*DsListAddInt64)(int list, int64_t value);                                          // 66
    void (*AddDirectoryToBundleWhitelist)(const char* dir);                                   // 67
    void (*AddFileToBundleWhitelist)(const char* name);                                       // 68
    void (*AddDirectoryToSaveWhitelist)(const char* dir);                                     // 69
    void (*AddFileToSaveWhitelist)(const char* name);                                         // 70
    const char* (*KindName)(const RValue* value);                                             // 71
    void (*DsMapAddBool)(int map, const char* key, bool value);                               // 72
    void (*DsMapAddRValue)(int map, const char* key, RValue* value);                          // 73
    void (*DestroyDsMap)(int map);                                                            // 74
    void (*StructCreate)(RValue* out);                                                        // 75
    void (*StructAddBool)(RValue* s, const char* key, bool value);                            // 76
    void (*StructAddDouble)(RValue* s, const char* key, double value);                        // 77
    void (*StructAddInt)(RValue* s, const char* key, int value);                              // 78
    void (*StructAddRValue)(RValue* s, const char* key, RValue* value);                       // 79
    void (*StructAddString)(RValue* s, const char* key, const char* value);                   // 80
    bool (*WhitelistIsDirectoryIn)(const char* dir);                                          // 81
    bool (*WhiteListIsFilenameIn)(const char* name);                                          // 82
    void (*WhiteListAddTo)(const char* name, bool isDirectory);                               // 83
    bool (*DirExists)(const char* path);                                                      // 84
    IBuffer* (*BufferGetFromZVIndex)(int buffer);                                             // 85
    int (*BufferTELL)(IBuffer* buffer);                                                       // 86
    unsigned char* (*BufferGet)(IBuffer* buffer);                                             // 87
    const char* (*FilePrePend)();                                                             // 88
    void (*StructAddInt32)(RValue* s, const char* key, int32_t value);                        // 89
    void (*StructAddInt64)(RValue* s, const char* key, int64_t value);                        // 90
    RValue* (*StructGetMember)(RValue* s, const char* key);                                   // 91
    int (*StructGetKeys)(RValue* s, const char** keys, int* count);                           // 92
    RValue* (*GetStructArgument)(RValue* args, int index);                                    // 93
};

static_assert(sizeof(ZVRunnerInterface) == 752, "94 pointer-sized slots");
static_assert(offsetof(ZVRunnerInterface, reserved31) == 31 * sizeof(void*), "slot 31");

// Fills every slot with the engine's entry points (slot 31 null).
void FillRunnerInterface(ZVRunnerInterface& table);
