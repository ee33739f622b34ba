/*
 * Turns lists of file nodes into single requests that save or load them, and reports each outcome
 * to the game as an event. KickAsyncBuffer takes over a list, empties the pending lists and makes
 * the record; Process later does the file work and marks it complete, and CreateUpdateMap then
 * builds the event's map. Saves work on copied bytes, so the buffer may change or go meanwhile.
 * Loads write into the live buffer, which must carry one reference count per load node from before
 * the kick until the event, the destructor, a refused kick or AsyncBuffer_Reset takes it back.
 */
#include "runner/data/buffer_async.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/save_area_files.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"

AsyncBufferState g_AsyncBuffers;

namespace {

constexpr int32_t kSaveLoadEvent = 72;
constexpr int kPathSize = 2048;

int32_t CountNodes(const SAsyncBuffer* list) {
    int32_t count = 0;
    for (; list != nullptr; list = list->next) ++count;
    return count;
}

// Without a base there must be no leading slash: base "default" and name "a.txt" give
// "default/a.txt", an empty base gives plain "a.txt".
std::string Joined(const std::string& base, const char* name) {
    return base.empty() ? std::string(name) : base + "/" + name;
}

// The file of a load: the group's path in the save area, else in the game folder; then the plain
// name, from the save area when it is there, else the game folder. Null when none can be read.
uint8_t* ReadLoadFile(const char* group, const char* name, int64_t* size) {
    std::string path = Joined(group != nullptr ? group : "", name);
    for (const std::string& candidate : {path, std::string(name)}) {
        // A file present in the save area settles the search, even when reading it then fails; the
        // game folder is not tried for that candidate.
        if (LoadSave::SaveFileExists(candidate.c_str()))
            return LoadSave::ReadSaveFile(candidate.c_str(), size);
        if (uint8_t* bytes = LoadSave::ReadBundleFile(candidate.c_str(), size)) return bytes;
    }
    return nullptr;
}

// AsyncSaveLoadCreateUpdateMap: a load gives its buffers back; the result map; the event.
int32_t CreateUpdateMap(HTTP_REQ_CONTEXT* base, void*, int32_t* mapIndex) {
    auto* record = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(base);
    // m_Released goes up before the loop, so the destructor does not take the same counts back
    // again. Failed loads come through here too, because the hold belongs to the node and not to
    // the result.
    if (!record->m_Save && !record->m_Released) {
        record->m_Released = true;
        for (const SAsyncBuffer* node = record->m_pList; node != nullptr; node = node->next) {
            // GetIBuffer gives null both for a bad index and for a deleted buffer; testing the
            // range first lets the log tell the two apart.
            if (node->buffer < 0 || node->buffer >= g_BufferTable.capacity) {
                dbg_csol->Output("Attempting to dec buffer ref count on buffer with invalid index %d\n",
                                 node->buffer);
                continue;
            }
            IBuffer* buffer = GetIBuffer(node->buffer);
            if (buffer == nullptr) {
                dbg_csol->Output(
                    "Attempting to dec buffer ref count on buffer that doesn't exist index: %d\n",
                    node->buffer);
                continue;
            }
            if (--buffer->m_RefCount < 0)
                dbg_csol->Output("Decrementing buffer ref count to less than zero\n");
        }
    }
    *mapIndex = CreateDsMap(3, "id", static_cast<double>(record->m_ID), nullptr, "status",
                            static_cast<double>(record->m_Success), nullptr, "error",
                            static_cast<double>(record->m_Error), nullptr);
    return kSaveLoadEvent;
}

}  // namespace

ASYNC_SAVE_LOAD_REQ_CONTEXT::ASYNC_SAVE_LOAD_REQ_CONTEXT(SAsyncBuffer* list, const char* group, bool save,
                                                         bool fromGroup)
    : HTTP_REQ_CONTEXT(nullptr, 0, CreateUpdateMap, nullptr, nullptr, false),
      m_pList(list),
      m_pGroup(ZVStrDup(group != nullptr ? group : "")),
      m_Save(save),
      m_FromGroup(fromGroup) {
    // The base class gets only the delivery callback; the file work is hooked in here as the step
    // that runs before it.
    m_pPreStep = Process;
}

ASYNC_SAVE_LOAD_REQ_CONTEXT::~ASYNC_SAVE_LOAD_REQ_CONTEXT() {
    // A load let go of before its event (the game ends) frees its buffers for deletion.
    if (!m_Save && !m_Released) {
        for (const SAsyncBuffer* node = m_pList; node != nullptr; node = node->next) {
            // The buffer may already be gone from the table, and a count already at zero is left
            // alone, so teardown does not drive one negative.
            if (IBuffer* buffer = GetIBuffer(node->buffer); buffer != nullptr && buffer->m_RefCount > 0)
                --buffer->m_RefCount;
        }
    }
    AsyncBuffer_FreeList(m_pList);
    ZVStrFree(m_pGroup);
}

// One bad file does not stop the others: m_Success drops to 0 and the loop goes on, so an event
// with status 0 can still mean that some files were written or read.
void ASYNC_SAVE_LOAD_REQ_CONTEXT::Process(HTTP_REQ_CONTEXT* base) {
    auto* record = static_cast<ASYNC_SAVE_LOAD_REQ_CONTEXT*>(base);
    // A completed record is passed over, so a repeated call does not write or read the files
    // twice.
    if (record->m_Status == HTTP_STATUS_COMPLETE) return;
    if (record->m_Save) {
        char folder[kPathSize] = {};
        LoadSave::_GetSaveFileName(folder, kPathSize, record->m_pGroup);
        for (const SAsyncBuffer* node = record->m_pList; node != nullptr; node = node->next) {
            std::string path = Joined(folder, node->name);
            // Null data means that AsyncBuffer_SaveNode could not get its block. An empty save
            // still has a block, so it writes a file of zero bytes.
            if (node->data == nullptr || !LoadSave::WriteFile(path.c_str(), node->data, node->size))
                record->m_Success = 0;
        }
    } else {
        for (const SAsyncBuffer* node = record->m_pList; node != nullptr; node = node->next) {
            int64_t length = 0;
            uint8_t* bytes = ReadLoadFile(record->m_pGroup, node->name, &length);
            // Buffer sizes are int32_t, so a longer file cannot be handed on and counts as a
            // failure.
            if (bytes == nullptr || length > INT32_MAX) {
                MemoryManager::Free(bytes);
                record->m_Success = 0;
                continue;
            }
            if (IBuffer* buffer = GetIBuffer(node->buffer)) {
                // This load's own hold does not keep the buffer from growing to take the file; any
                // other user's (a sound reading it in place) does.
                --buffer->m_RefCount;
                auto fileSize = static_cast<int32_t>(length);
                IBuffer::CopyMemoryToBuffer(buffer, bytes, fileSize, 0, node->size, node->offset, true, false,
                                            false);
                // The hold goes back on, since CreateUpdateMap or the destructor will take it off
                // once more.
                ++buffer->m_RefCount;
            }
            MemoryManager::Free(bytes);
        }
    }
    record->m_Status = HTTP_STATUS_COMPLETE;
}

int32_t KickAsyncBuffer(bool save, SAsyncBuffer* list, const char* name, bool group) {
    AsyncBufferState& state = g_AsyncBuffers;
    for (SAsyncBuffer** pending : {&state.saves, &state.loads, &state.deletes}) {
        // The list being kicked now belongs to the request, so it is only unhooked; the other
        // pending lists are freed.
        if (*pending != list) AsyncBuffer_FreeList(*pending);
        *pending = nullptr;
    }
    if (!save) {
        int32_t count = CountNodes(list);
        bool inBundle = false;
        // A single file may come from either place. Only a load of several files is checked, and
        // one name found in the game folder is enough to refuse it.
        if (count > 1) {
            for (const SAsyncBuffer* node = list; node != nullptr && !inBundle; node = node->next) {
                dbg_csol->Output("LOAD: checking file %s\n", node->name);
                // The loop stops at the first hit, so the number logged below is 0 or 1 and not a
                // full count.
                inBundle = LoadSave::BundleFileExists(node->name);
            }
        }
        dbg_csol->Output("LOAD: numFiles %d, numBundleFiles %d\n", count, inBundle ? 1 : 0);
        if (count > 1 && inBundle) {
            // The loads never run: their buffers are free again (before the error, which does not
            // return to here).
            for (const SAsyncBuffer* node = list; node != nullptr; node = node->next) {
                if (IBuffer* buffer = GetIBuffer(node->buffer)) --buffer->m_RefCount;
            }
            AsyncBuffer_FreeList(list);
            ZVError("Do not mix buffer loads from bundle and savedata in one group.");
            return -1;
        }
    }
    // The constructor puts the record on the request queue, so the mutex is held across it and the
    // reading of the id.
    MutexLock lock(HttpMutex());
    auto* record = new ASYNC_SAVE_LOAD_REQ_CONTEXT(list, name, save, group);
    return record->m_ID;
}

// The range is clipped in two steps. With a buffer of 10 bytes, offset 4 and size 100, first is 4,
// available is 6 and count is 6; size -1 gives the same. An offset of 50 becomes 10, which leaves
// a count of 0.
SAsyncBuffer* AsyncBuffer_SaveNode(const IBuffer& buffer, const char* name, int32_t offset, int32_t size) {
    int32_t first = std::clamp(offset, 0, std::max(buffer.m_Size, 0));
    int32_t available = std::max(buffer.m_Size, 0) - first;
    int32_t count = size < 0 || size > available ? available : size;
    auto* node = new SAsyncBuffer;
    node->name = ZVStrDup(name != nullptr ? name : "");
    node->size = count;
    node->offset = first;
    // At least one byte is asked for, so that null data can stand for a failed allocation and not
    // for an empty save.
    node->data = static_cast<uint8_t*>(
        MemoryManager::Alloc(static_cast<size_t>(count > 0 ? count : 1), __FILE__, __LINE__, false));
    if (node->data != nullptr && count > 0 && buffer.m_pData != nullptr)
        memcpy(node->data, buffer.m_pData + first, static_cast<size_t>(count));
    return node;
}

void AsyncBuffer_FreeList(SAsyncBuffer* list) {
    while (list != nullptr) {
        // The link is read before the node that holds it is deleted.
        SAsyncBuffer* next = list->next;
        ZVStrFree(list->name);
        MemoryManager::Free(list->data);
        delete list;
        list = next;
    }
}

void AsyncBuffer_Reset() {
    AsyncBufferState& state = g_AsyncBuffers;
    // Pending loads hold their buffers; they let go of them.
    for (const SAsyncBuffer* node = state.loads; node != nullptr; node = node->next) {
        // This has to come before the lists are freed, because the nodes hold the buffer indices.
        if (IBuffer* buffer = GetIBuffer(node->buffer)) --buffer->m_RefCount;
    }
    for (SAsyncBuffer* list : {state.saves, state.loads, state.deletes}) AsyncBuffer_FreeList(list);
    ZVStrFree(state.group);
    ZVStrFree(state.subTitle);
    ZVStrFree(state.slotTitle);
    // Fresh defaults also clear the list and string pointers just freed, so a second reset finds
    // nothing to free.
    state = AsyncBufferState{};
}
