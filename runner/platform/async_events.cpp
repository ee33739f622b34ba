/*
 * Builds the event as a local, so the hook must copy whatever it keeps past the call.
 */
#include "runner/platform/async_events.h"

#include <utility>

AsyncEventHooks g_AsyncEventHooks;

void CreateAsynEventWithMap(int32_t subtype, std::vector<AsyncMapEntry> entries) {
    if (g_AsyncEventHooks.post == nullptr) return;
    PostedAsyncEvent event{subtype, std::move(entries)};
    g_AsyncEventHooks.post(event);
}
