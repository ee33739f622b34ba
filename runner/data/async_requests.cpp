/*
 * Runs the queue of asynchronous records, which are either HTTP transfers or finished events
 * carrying a map. A record's constructor links it into the queue and gives it an id; the HTTP
 * client later reports through httpResult and httpProgress, which find the record by that id.
 * Event records are marked complete as soon as they are filled. The HTTP mutex guards the queue,
 * the id counter and the spare record memory. Where the data-structure lock is needed as well, it
 * is taken second.
 */
#include "runner/data/async_requests.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string>

#include "runner/core/ref_string.h"
#include "runner/data/buffer_table.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_map.h"
#include "runner/data/ds_map_layout.h"
#include "runner/data/ds_registry.h"
#include "runner/data/spare_blocks.h"
#include "runner/platform/async_events.h"
#include "runner/platform/http_client.h"
#include "runner/platform/memory_manager.h"

AsyncRequestQueue g_AsyncRequests;

namespace {

// The first block for a response, 131,072 bytes; httpResult swaps it for a larger one when the
// response is longer.
constexpr int32_t kHttpBlockSize = 0x20000;

// The payload of a generic record: the map handed over (with the serial of the map it held then),
// the subtype and a buffer index (-1 for none).
struct GenericPayload {
    int32_t map;
    // 0 when the handle had no map at that time; the clean-up then destroys none.
    uint64_t mapSerial;
    int32_t subtype;
    int32_t buffer;
};

// Declared ahead because GenericRecord's constructor passes both functions to its base.
int32_t PB_DSMap(HTTP_REQ_CONTEXT* record, void*, int32_t* mapIndex);
void PB_DSMapCleanup(HTTP_REQ_CONTEXT* record);

// The memory of freed generic records, kept for the next ones under the HTTP mutex.
constinit SpareBlocks<64> g_spareRecords;

// A generic record carries its payload: events come by the thousand, each record's memory that of
// one freed before.
struct GenericRecord : HTTP_REQ_CONTEXT {
    // Without URL and size the base makes neither a data block nor a header map. Appending keeps
    // events in the order they were posted. The user pointer starts null, as the payload member is
    // not yet constructed while the base constructor runs; QueueGeneric sets it.
    GenericRecord() : HTTP_REQ_CONTEXT(nullptr, 0, PB_DSMap, PB_DSMapCleanup, nullptr, true) {}
    GenericPayload payload{};

    static void* operator new(size_t size) {
        MutexLock lock(HttpMutex());
        void* block = g_spareRecords.Take(size, __FILE__, __LINE__);
        // An operator new that may throw must not return null, as the constructor would then run
        // on a null address.
        if (block == nullptr) throw std::bad_alloc();
        return block;
    }
    static void operator delete(void* block, size_t size) {
        MutexLock lock(HttpMutex());
        g_spareRecords.Give(block, size);
    }
};

// Only reports the map and subtype; the map stays the record's until PB_DSMapCleanup.
int32_t PB_DSMap(HTTP_REQ_CONTEXT* record, void*, int32_t* mapIndex) {
    auto* payload = static_cast<GenericPayload*>(record->m_pUserData);
    *mapIndex = payload->map;
    return payload->subtype;
}

// Clearing the user pointer at the end makes a second call do nothing. The payload is part of the
// record, so this must run before the record is deleted.
void PB_DSMapCleanup(HTTP_REQ_CONTEXT* record) {
    auto* payload = static_cast<GenericPayload*>(record->m_pUserData);
    if (payload == nullptr) return;
    {
        DS_AutoMutex lock;
        DestroyDsMapIfSame(payload->map, payload->mapSerial);
    }
    if (payload->buffer >= 0) FreeIBuffer(payload->buffer);
    record->m_pUserData = nullptr;
}

// Appends at the tail or puts the record in front: with A, B queued, C gives A, B, C or C, A, B.
// An empty queue takes the second branch either way, since there is no tail to link to. The HTTP
// mutex must be held.
void Queue(HTTP_REQ_CONTEXT* record, bool append) {
    AsyncRequestQueue& queue = g_AsyncRequests;
    record->m_pNext = nullptr;
    if (append && queue.head != nullptr) {
        queue.tail->m_pNext = record;
        queue.tail = record;
    } else {
        record->m_pNext = queue.head;
        queue.head = record;
        if (queue.tail == nullptr) queue.tail = record;
    }
}

// The list is singly linked, so the record before has to be found by walking from the head. A
// record that is not queued is left alone.
void Unlink(HTTP_REQ_CONTEXT* record) {
    HTTP_REQ_CONTEXT* previous = nullptr;
    for (HTTP_REQ_CONTEXT* at = g_AsyncRequests.head; at != nullptr; previous = at, at = at->m_pNext) {
        if (at == record) {
            UnlinkAsyncRequest(record, previous);
            return;
        }
    }
}

// The lock spans the whole function because the constructor already queues the record: another
// thread taking the mutex must not meet it without its payload. The map and the buffer belong to
// the record from here on, and its clean-up frees them.
void QueueGeneric(int32_t map, uint64_t serial, int32_t buffer, int32_t subtype) {
    MutexLock lock(HttpMutex());
    auto* record = new GenericRecord();
    record->payload = GenericPayload{map, serial, subtype, buffer};
    record->m_pUserData = &record->payload;
    record->m_Status = HTTP_STATUS_COMPLETE;
}

}  // namespace

// The previous record must be the one directly before, or null for the head. Removing the only
// record sets head and tail to null together, which Queue relies on. The record itself is not
// freed.
void UnlinkAsyncRequest(HTTP_REQ_CONTEXT* record, HTTP_REQ_CONTEXT* previous) {
    AsyncRequestQueue& queue = g_AsyncRequests;
    if (previous == nullptr) {
        queue.head = record->m_pNext;
    } else {
        previous->m_pNext = record->m_pNext;
    }
    if (queue.tail == record) queue.tail = previous;
    record->m_pNext = nullptr;
}

// A thread may take this mutex again while holding it: QueueGeneric does so through
// GenericRecord's operator new and the base constructor.
Mutex* HttpMutex() {
    if (g_AsyncRequests.mutex == nullptr) g_AsyncRequests.mutex = new Mutex("HttpMutex");
    return g_AsyncRequests.mutex;
}

HTTP_REQ_CONTEXT::HTTP_REQ_CONTEXT(const char* url, int32_t size, PFUNC_async process, PFUNC_cleanup cleanup,
                                   void* user, bool append) {
    MutexLock lock(HttpMutex());
    if (size > 0) {
        // One byte more than the capacity, for the zero byte after what is received.
        m_pData = static_cast<uint8_t*>(
            MemoryManager::Alloc(static_cast<size_t>(size) + 1, __FILE__, __LINE__, false));
        if (m_pData != nullptr) memset(m_pData, 0xFF, static_cast<size_t>(size) + 1);
    }
    // After a failed allocation the capacity is 0, and httpResult tries again for a block of the
    // size it needs.
    m_DataSize = m_pData != nullptr ? size : 0;
    // The record is in the queue before its fields are set; the lock held since the top of the
    // constructor hides it until they are.
    Queue(this, append);
    m_pProcess = process;
    m_pCleanup = cleanup;
    m_pUserData = user;
    m_pURL = url != nullptr ? ZVStrDup(url) : nullptr;
    m_ID = g_AsyncRequests.nextId++;
    // Only a transfer (a record with a URL) has response headers; the events of other records
    // would make and free an empty map each.
    if (url != nullptr) {
        DS_AutoMutex dsLock;
        m_ResponseHeaders = CreateDsMap(0);
    }
}

// Neither unlinks the record nor calls its clean-up: both must have been done before, or the queue
// would keep a dangling pointer and the user data would not be released.
HTTP_REQ_CONTEXT::~HTTP_REQ_CONTEXT() {
    MutexLock lock(HttpMutex());
    MemoryManager::Free(m_pData);
    ZVStrFree(m_pURL);
    if (m_ResponseHeaders != -1) {
        DS_AutoMutex dsLock;
        DestroyDsMap(m_ResponseHeaders);
    }
}

// Cuts the text at line ends and each line at its first ": ". From "HTTP/1.1 200 OK\r\nX: a: b"
// the first line has no separator and is skipped, and the second gives key "X" with value "a: b".
void HTTP_REQ_CONTEXT::SetResponseHeaders(const char* text) {
    if (text == nullptr) return;
    DS_AutoMutex lock;
    const char* p = text;
    while (*p != '\0') {
        size_t length = strcspn(p, "\r\n");
        std::string line(p, length);
        p += length;
        while (*p == '\r' || *p == '\n') ++p;
        size_t separator = line.find(": ");
        if (separator == std::string::npos) continue;
        AddToDsMap(m_ResponseHeaders, line.substr(0, separator).c_str(), line.substr(separator + 2).c_str());
    }
}

// Goes to the front of the queue and has no clean-up, so whatever user points to must be released
// by other means. The lock is held until the status is set.
HTTP_REQ_CONTEXT* CreateCompletedHTTPRequest(PFUNC_async process, void* user) {
    MutexLock lock(HttpMutex());
    auto* record = new HTTP_REQ_CONTEXT(nullptr, 0, process, nullptr, user, false);
    record->m_Status = HTTP_STATUS_COMPLETE;
    return record;
}

void CreateAsynEventWithDSMap(int32_t map, int32_t subtype) {
    QueueGeneric(map, DsMapSerial(map), -1, subtype);
}

void CreateAsynEventWithDSMapAndBuffer(int32_t map, int32_t buffer, int32_t subtype) {
    QueueGeneric(map, DsMapSerial(map), buffer, subtype);
}

// For a caller that noted the serial earlier: if the handle has passed to another map since, the
// clean-up leaves that map alone.
void CreateAsynEventWithDSMapOfSerial(int32_t map, uint64_t serial, int32_t buffer, int32_t subtype) {
    QueueGeneric(map, serial, buffer, subtype);
}

uint64_t DsMapSerial(int32_t handle) {
    const CDS_Map* map = handle >= 0 ? GetDsMap(handle) : nullptr;
    return map != nullptr ? map->Serial() : 0;
}

// Handles are reused, serials tell the maps apart. If a record was made for handle 5 with serial
// 40 and handle 5 now holds a map of serial 41, nothing is destroyed. The lock covers both the
// check and the destruction, so the handle cannot change owner in between.
void DestroyDsMapIfSame(int32_t handle, uint64_t serial) {
    DS_AutoMutex lock;
    CDS_Map* map = handle >= 0 ? GetDsMap(handle) : nullptr;
    if (serial == 0 || map == nullptr || map->Serial() != serial) return;
    // A map its layout takes back frees its handle as a destruction does.
    if (DsMapLayout::Keep(map)) {
        g_DataStructures.maps.Release(handle);
        return;
    }
    DestroyDsMap(handle);
}

// Stores the response in the record with this id; an id no longer in the queue is ignored. The
// data is the whole body and overwrites the block from its start, it is not added to what came
// before.
void httpResult(const char* data, int32_t status, const char* headers, int32_t id, int32_t length,
                const char* url, bool failed) {
    MutexLock lock(HttpMutex());
    for (HTTP_REQ_CONTEXT* record = g_AsyncRequests.head; record != nullptr; record = record->m_pNext) {
        if (record->m_ID != id) continue;
        record->m_HTTPStatus = status;
        record->m_Failed = failed;
        record->SetResponseHeaders(headers);
        if (url != nullptr) {
            // Copied before the old text is freed, so url may be the record's own m_pURL.
            char* copy = ZVStrDup(url);
            ZVStrFree(record->m_pURL);
            record->m_pURL = copy;
        }
        if (data != nullptr && length >= 0) {
            // A body of 200,000 bytes exceeds the usual 131,072, so a block of 200,001 is made. If
            // that fails, the old block stays and the body is cut to its capacity. A record
            // without a block gets one even for length 0, to hold the zero byte.
            if (length > record->m_DataSize || record->m_pData == nullptr) {
                auto* block = static_cast<uint8_t*>(
                    MemoryManager::Alloc(static_cast<size_t>(length) + 1, __FILE__, __LINE__, false));
                if (block != nullptr) {
                    MemoryManager::Free(record->m_pData);
                    record->m_pData = block;
                    record->m_DataSize = length;
                }
            }
            int32_t copied = std::min(length, record->m_DataSize);
            if (copied > 0) memcpy(record->m_pData, data, static_cast<size_t>(copied));
            if (record->m_pData != nullptr) record->m_pData[copied] = 0;  // the block has room for it
            record->m_Received = copied;
            record->m_DataSize = std::max(record->m_DataSize, copied);
        }
        // Complete only once the data is in place.
        record->m_Status = HTTP_STATUS_COMPLETE;
    }
}

// Takes the bytes that arrived since the last report, not a total. The first report moves the
// record from created to receiving; one that comes after completion changes nothing, so the count
// set by httpResult stands.
void httpProgress(int32_t id, int64_t bytes, int64_t contentLength) {
    MutexLock lock(HttpMutex());
    for (HTTP_REQ_CONTEXT* record = g_AsyncRequests.head; record != nullptr; record = record->m_pNext) {
        if (record->m_ID != id || !record->m_ready) continue;
        if (record->m_Status == HTTP_STATUS_CREATED) record->m_Status = HTTP_STATUS_RECEIVING;
        if (record->m_Status != HTTP_STATUS_RECEIVING) continue;
        // Added in 64 bits and capped: 2,147,483,000 plus 1,000 would overflow an int32_t and
        // gives 2,147,483,647 instead.
        record->m_Received =
            static_cast<int32_t>(std::min<int64_t>(int64_t{record->m_Received} + bytes, INT32_MAX));
        // The block grows as data arrives, never to a length the peer announces.
        if (contentLength >= 0 && contentLength <= INT32_MAX)
            record->m_ContentLength = static_cast<int32_t>(contentLength);
    }
}

// Called before each request is started, so the client has somewhere to report; repeating it only
// sets the same two pointers.
void InstallHttpClientSink() {
    g_HttpClientSink.result = httpResult;
    g_HttpClientSink.progress = httpProgress;
}

void PostPlatformAsyncEvent(const PostedAsyncEvent& event) {
    int32_t map = CreateDsMap(0);
    {
        DS_AutoMutex lock;
        for (const AsyncMapEntry& entry : event.entries) {
            if (entry.isText) {
                AddToDsMap(map, entry.key.c_str(), entry.text.c_str());
            } else {
                AddToDsMap(map, entry.key.c_str(), entry.number);
            }
        }
    }
    // The data-structure lock is released by now. Queueing takes the HTTP mutex, and holding the
    // two in the opposite order to the other functions could deadlock. The event's clean-up
    // destroys the map.
    CreateAsynEventWithDSMap(map, event.subtype);
}

// Draws from the same counter as the records, so a platform request does not get the id of a
// queued transfer.
int32_t NextAsyncRequestId() {
    MutexLock lock(HttpMutex());
    return g_AsyncRequests.nextId++;
}

void InstallPlatformAsyncEventSink() {
    g_AsyncEventHooks.post = PostPlatformAsyncEvent;
    g_AsyncEventHooks.nextRequestId = NextAsyncRequestId;
}

void FreeAllAsyncRequests() {
    MutexLock lock(HttpMutex());
    // The clean-ups destroy the records' maps: the data-structure lock is taken once for them all,
    // after the HTTP mutex, as the asynchronous phase takes the two.
    DS_AutoMutex dsLock;
    // Reads the head afresh each time, so a record that a clean-up queues is freed too. Each
    // record leaves the queue first, then its clean-up runs while its payload still exists, and
    // the delete comes last.
    while (g_AsyncRequests.head != nullptr) {
        HTTP_REQ_CONTEXT* record = g_AsyncRequests.head;
        Unlink(record);
        if (record->m_pCleanup != nullptr) record->m_pCleanup(record);
        delete record;
    }
}

namespace LoadSave {

int32_t HTTP_Get(const char* url, int32_t, PFUNC_async process, PFUNC_cleanup cleanup, void* user) {
    InstallHttpClientSink();
    // The record must be queued before the transfer starts, since the answer is matched by its id.
    // Transfers go to the front of the queue, unlike events.
    auto* record = new HTTP_REQ_CONTEXT(url, kHttpBlockSize, process, cleanup, user, false);
    httpGet(url, record->m_ID);
    return record->m_ID;
}

int32_t HTTP_GetFile(const char* url, const char* path, PFUNC_async process, PFUNC_cleanup cleanup,
                     void* user) {
    InstallHttpClientSink();
    // Size 0: no block is set aside, as the client gets a path to write to. Should httpResult
    // bring data anyway, it allocates the block then.
    auto* record = new HTTP_REQ_CONTEXT(url, 0, process, cleanup, user, false);
    httpGetFile(url, record->m_ID, path);
    return record->m_ID;
}

int32_t HTTP_Post(const char* url, const char* body, PFUNC_async process, PFUNC_cleanup cleanup, void* user) {
    InstallHttpClientSink();
    auto* record = new HTTP_REQ_CONTEXT(url, kHttpBlockSize, process, cleanup, user, false);
    httpPost(url, body, record->m_ID);
    return record->m_ID;
}

// Passes method, headers and body length to the client as they are; the last parameter is ignored.
int32_t HTTP_Request(const char* url, const char* method, const char* headers, const char* body,
                     PFUNC_async process, PFUNC_cleanup cleanup, void* user, int32_t bodyLength, bool) {
    InstallHttpClientSink();
    auto* record = new HTTP_REQ_CONTEXT(url, kHttpBlockSize, process, cleanup, user, false);
    httpRequest(url, method, headers, body, record->m_ID, bodyLength);
    return record->m_ID;
}

}  // namespace LoadSave
