// Test support: the asynchronous events waiting in the request queue, in delivery order, read
// without delivering them (each record's own process step names its subtype and map).
#pragma once

#include <cstdint>
#include <vector>

#include "runner/data/async_requests.h"

struct QueuedAsyncEvent {
    int32_t map;
    int32_t subtype;
};

inline std::vector<QueuedAsyncEvent> QueuedAsyncEvents() {
    std::vector<QueuedAsyncEvent> events;
    MutexLock lock(HttpMutex());
    for (HTTP_REQ_CONTEXT* record = g_AsyncRequests.head; record != nullptr; record = record->m_pNext) {
        if (record->m_Status != HTTP_STATUS_COMPLETE || record->m_pProcess == nullptr) continue;
        int32_t map = -1;
        int32_t subtype = record->m_pProcess(record, record->m_pUserData, &map);
        events.push_back({map, subtype});
    }
    return events;
}
