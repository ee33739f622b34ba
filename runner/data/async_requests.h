// Asynchronous request records: everything that finishes outside the frame (HTTP transfers,
// dialogs, buffer saves, audio, networking, gamepads) queues one, and the frame's asynchronous
// phase delivers each finished record as an Other event with a map of its details (async_load).
// Records are numbered from one counter for the whole run. The queue and the counter are guarded
// by the recursive "HttpMutex"; the platform's HTTP client reports into the records under it,
// marking a record complete only once its data is in place.
#pragma once

#include <cstdint>

#include "runner/platform/mutex.h"

class CDS_Map;
struct HTTP_REQ_CONTEXT;

// The Other subtype to raise (60 to 75), given the record, its user data and the map index to
// set for async_load.
typedef int32_t (*PFUNC_async)(HTTP_REQ_CONTEXT* record, void* user, int32_t* mapIndex);
typedef void (*PFUNC_cleanup)(HTTP_REQ_CONTEXT* record);
typedef void (*PFUNC_prestep)(HTTP_REQ_CONTEXT* record);

enum : int32_t {
    HTTP_STATUS_CREATED = 1,
    HTTP_STATUS_RECEIVING = 3,
    HTTP_STATUS_COMPLETE = 7,
};

struct HTTP_REQ_CONTEXT {
    // Builds the record (data block of `size` bytes filled with 0xFF when size > 0, a header map,
    // the next id) and queues it: at the tail when `append` and the queue is not empty, else at
    // the head.
    HTTP_REQ_CONTEXT(const char* url, int32_t size, PFUNC_async process, PFUNC_cleanup cleanup, void* user,
                     bool append);
    // Frees the data block and the URL and destroys the header map.
    virtual ~HTTP_REQ_CONTEXT();
    HTTP_REQ_CONTEXT(const HTTP_REQ_CONTEXT&) = delete;
    HTTP_REQ_CONTEXT& operator=(const HTTP_REQ_CONTEXT&) = delete;
    // Adds each "Name: value" line of the text to the header map (the first ": " splits).
    void SetResponseHeaders(const char* text);

    HTTP_REQ_CONTEXT* m_pNext = nullptr;
    uint8_t* m_pData = nullptr;
    void* m_pUserData = nullptr;
    char* m_pURL = nullptr;
    PFUNC_async m_pProcess = nullptr;
    PFUNC_cleanup m_pCleanup = nullptr;
    PFUNC_prestep m_pPreStep = nullptr;
    bool m_ready = true;
    int32_t m_Status = HTTP_STATUS_CREATED;
    int32_t m_ID = -1;
    int32_t m_HTTPStatus = 200;
    int32_t m_ResponseHeaders = -1;
    int32_t m_Dialog = 0;
    int32_t m_DataSize = 0;  // the block holds one byte more: a zero byte follows what was received
    int32_t m_Received = 0;
    int32_t m_ContentLength = -1;
    bool m_Failed = false;  // the transfer failed (no answer, cut short, too large or too slow)
};

struct AsyncRequestQueue {
    HTTP_REQ_CONTEXT* head = nullptr;
    HTTP_REQ_CONTEXT* tail = nullptr;  // the last record: events append there by the thousand
    Mutex* mutex = nullptr;
    int32_t nextId = 0;
};
extern AsyncRequestQueue g_AsyncRequests;

// The HTTP mutex, made on first use.
Mutex* HttpMutex();
// Takes a record out of the queue, given the record before it (null for the head). The caller
// holds the HTTP mutex.
void UnlinkAsyncRequest(HTTP_REQ_CONTEXT* record, HTTP_REQ_CONTEXT* previous);

// A complete record without URL or data at the head of the queue, that only runs `process`.
HTTP_REQ_CONTEXT* CreateCompletedHTTPRequest(PFUNC_async process, void* user);
// A complete record at the tail that raises `subtype` with the map as async_load, then destroys
// the map (and the buffer, when its index is 0 or more).
void CreateAsynEventWithDSMap(int32_t map, int32_t subtype);
void CreateAsynEventWithDSMapAndBuffer(int32_t map, int32_t buffer, int32_t subtype);
// The same, given the serial of the map (its maker has it at hand; -1 for no buffer).
void CreateAsynEventWithDSMapOfSerial(int32_t map, uint64_t serial, int32_t buffer, int32_t subtype);
// The serial of the map a handle holds, or 0 when it holds none.
uint64_t DsMapSerial(int32_t handle);
// Destroys the map of a handle only while it still holds the map of that serial (a map made in its
// place may sit at the same address, so the address alone does not tell them apart). A map of a
// layout that stands as laid out goes back to its layout instead (ds_map_layout.h).
void DestroyDsMapIfSame(int32_t handle, uint64_t serial);

// The platform's reports: the answer of the record with that id (status, header lines, body,
// final URL), and progress of a GET.
void httpResult(const char* data, int32_t status, const char* headers, int32_t id, int32_t length,
                const char* url, bool failed = false);
void httpProgress(int32_t id, int64_t bytes, int64_t contentLength);
// Installs the two reports as the platform HTTP client's sink.
void InstallHttpClientSink();

// The events the platform floor posts (gamepad connections, dialog answers, the input playback's
// end) become generic records: a new map of the event's entries, raised with its subtype in the
// next asynchronous phase. Installs PostPlatformAsyncEvent as the platform's post hook, and
// NextAsyncRequestId (the id counter of the records) as the one the platform numbers its dialog
// requests with.
struct PostedAsyncEvent;
void PostPlatformAsyncEvent(const PostedAsyncEvent& event);
int32_t NextAsyncRequestId();
void InstallPlatformAsyncEventSink();

// Unlinks every record (their memory is freed): the game ends.
void FreeAllAsyncRequests();

namespace LoadSave {
// A record with a 128 KiB data block at the head of the queue, and the transfer started on the
// platform's client with its id; the id.
int32_t HTTP_Get(const char* url, int32_t size, PFUNC_async process, PFUNC_cleanup cleanup, void* user);
// The same for a download into the file at `path` (already mapped into the save area): the
// platform's client writes it only when it arrives whole (httpGetFile); the record holds no data.
int32_t HTTP_GetFile(const char* url, const char* path, PFUNC_async process, PFUNC_cleanup cleanup,
                     void* user);
int32_t HTTP_Post(const char* url, const char* body, PFUNC_async process, PFUNC_cleanup cleanup, void* user);
int32_t HTTP_Request(const char* url, const char* method, const char* headers, const char* body,
                     PFUNC_async process, PFUNC_cleanup cleanup, void* user, int32_t bodyLength,
                     bool withCookies);
}  // namespace LoadSave
