#include "runner/run/async_events.h"

#include "runner/core/runner_state.h"
#include "runner/data/async_requests.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_registry.h"
#include "runner/object/event_key.h"
#include "runner/object/room.h"
#include "runner/platform/http_client.h"
#include "runner/run/event_phases.h"
#include "runner/sequence/sequence.h"

namespace {

constexpr int32_t kFirstAsync = 60;
constexpr int32_t kLastAsync = 75;
constexpr int32_t kNotAsync = 65;  // Draw subtype 65 is the resize event
constexpr int32_t kHttpEvent = 62;
constexpr int32_t kSystemEvent = 75;

// Delivers one complete record (already unlinked): its event, its map, its clean-up.
void Deliver(HTTP_REQ_CONTEXT* record) {
    g_DsHelpers.HTTP_AsyncLoad = -1;
    if (record->m_pProcess != nullptr) {
        int32_t subtype = record->m_pProcess(record, record->m_pUserData, &g_DsHelpers.HTTP_AsyncLoad);
        // The map made for the event is destroyed after it, but only while its handle still holds
        // that map: a handler may have destroyed it and made another in its place.
        uint64_t made = DsMapSerial(g_DsHelpers.HTTP_AsyncLoad);
        int32_t handle = g_DsHelpers.HTTP_AsyncLoad;
        if (subtype >= kFirstAsync) HandleWebEvent(subtype);
        DestroyDsMapIfSame(handle, made);
    }
    g_DsHelpers.HTTP_AsyncLoad = -1;
    if (record->m_pCleanup != nullptr) record->m_pCleanup(record);
    delete record;
}

void ReportProgress(HTTP_REQ_CONTEXT* record) {
    int32_t map = CreateDsMap(0);
    AddToDsMap(map, "id", record->m_ID);
    AddToDsMap(map, "status", 1.0);
    AddToDsMap(map, "url", record->m_pURL != nullptr ? record->m_pURL : "");
    AddToDsMap(map, "contentLength", record->m_ContentLength);
    AddToDsMap(map, "sizeDownloaded", record->m_Received);
    uint64_t made = DsMapSerial(map);
    g_DsHelpers.HTTP_AsyncLoad = map;
    HandleWebEvent(kHttpEvent);
    DestroyDsMapIfSame(map, made);
    g_DsHelpers.HTTP_AsyncLoad = -1;
}

}  // namespace

void HandleWebEvent(int32_t subtype) {
    if (subtype < kFirstAsync || subtype > kLastAsync || subtype == kNotAsync) return;
    // The room's playing sequences get the system event before the object instances.
    if (subtype == kSystemEvent)
        g_SequenceManager.PerformInstanceEvents(g_RunnerState.runRoom, EVENT_OTHER, subtype);
    HandleAsyncEventList(subtype);
}

void HandleAsyncEvents() {
    HttpClient_Poll();
    MutexLock lock(HttpMutex());
    DS_AutoMutex dsLock;
    HTTP_REQ_CONTEXT* previous = nullptr;
    HTTP_REQ_CONTEXT* record = g_AsyncRequests.head;
    while (record != nullptr) {
        if (!record->m_ready) {
            previous = record;
            record = record->m_pNext;
            continue;
        }
        if (record->m_pPreStep != nullptr) record->m_pPreStep(record);
        if (record->m_Status == HTTP_STATUS_COMPLETE) {
            UnlinkAsyncRequest(record, previous);
            Deliver(record);
            // Start again from the head: the events may have queued or completed others.
            previous = nullptr;
            record = g_AsyncRequests.head;
            continue;
        }
        if (record->m_Status == HTTP_STATUS_RECEIVING && record->m_pProcess != nullptr)
            ReportProgress(record);
        previous = record;
        record = record->m_pNext;
    }
}
