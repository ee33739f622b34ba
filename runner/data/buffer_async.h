// Asynchronous buffer saves and loads: files written from, or read into, buffers as request
// records of the asynchronous phase. Outside a group each builtin call makes a request of its own
// under the group name "default"; inside a group the files wait on the pending lists until the
// group ends and go as one request under the group's name (a folder of the save area). The phase
// does the file work when it reaches the record (Process), then raises the save/load event (Other
// 72) with "id", "status" (1 when every file succeeded) and "error" (0) in async_load.
#pragma once

#include <cstdint>

#include "runner/data/async_requests.h"
#include "runner/data/buffer.h"

// One file of a request. Saves carry a copy of the bytes taken when the builtin ran (from
// `offset` of the buffer); loads name the buffer and copy `size` bytes (negative: the whole
// file) to `offset` of it.
struct SAsyncBuffer {
    SAsyncBuffer* next = nullptr;
    int32_t buffer = -1;
    char* name = nullptr;
    uint8_t* data = nullptr;
    int32_t size = 0;
    int32_t offset = 0;
};

// The pending lists (newest first), the open group and the group options. Nothing adds to the
// delete list; it only takes part in the mixing checks and in the choice made at group end.
struct AsyncBufferState {
    SAsyncBuffer* saves = nullptr;  // g_pAsyncSaveBuffers
    SAsyncBuffer* loads = nullptr;  // g_pAsyncLoadBuffers
    SAsyncBuffer* deletes = nullptr;
    char* group = nullptr;  // g_pAsyncGroup: null while no group is open
    // Options kept for the save layer; none changes anything on this platform.
    char* subTitle = nullptr;
    char* slotTitle = nullptr;
    bool showDialogs = true;
    int32_t padSaveIndex = -1;
    int32_t saveSlotSize = -1;
    int32_t outOfSpaceMessage = 0;
    int32_t accountId = -1;
    int32_t createBackup = 0;
    bool noSpaceDialog = true;
    bool retrySaveWhenNoSpace = true;
};
extern AsyncBufferState g_AsyncBuffers;

struct ASYNC_SAVE_LOAD_REQ_CONTEXT : HTTP_REQ_CONTEXT {
    // Queued at the head of the request queue, owning the list and a copy of the group name.
    ASYNC_SAVE_LOAD_REQ_CONTEXT(SAsyncBuffer* list, const char* group, bool save, bool fromGroup);
    ~ASYNC_SAVE_LOAD_REQ_CONTEXT() override;
    // The pre-step: every file written or read, then the record is complete.
    static void Process(HTTP_REQ_CONTEXT* record);

    SAsyncBuffer* m_pList = nullptr;
    char* m_pGroup = nullptr;
    bool m_Save = false;
    int32_t m_Success = 1;
    int32_t m_Error = 0;
    bool m_FromGroup = false;
    bool m_Released = false;  // a load's buffers given back (at delivery, else when destroyed)
};

// Makes the request of a list (the pending lists are emptied: the request owns the nodes) and
// answers its id; -1 (no request) for a load of several files of which one is in the game folder.
int32_t KickAsyncBuffer(bool save, SAsyncBuffer* list, const char* name, bool group);
// The node of a save: a copy of `size` bytes from `offset` of the buffer, the range clipped to the
// buffer (a negative size runs to its end).
SAsyncBuffer* AsyncBuffer_SaveNode(const IBuffer& buffer, const char* name, int32_t offset, int32_t size);
// Frees a list's nodes, their names and their blocks.
void AsyncBuffer_FreeList(SAsyncBuffer* list);
// Forgets the pending lists, the group and the options (the game ends; tests).
void AsyncBuffer_Reset();
