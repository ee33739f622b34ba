#include "runner/platform/async_events.h"

#include <utility>

AsyncEventHooks g_AsyncEventHooks;
std::vector<PostedAsyncEvent> g_PendingAsyncEvents;

namespace {
// Events kept while nothing delivers them; older ones are dropped beyond this.
constexpr size_t kMostPendingEvents = 1024;
}  // namespace

void CreateAsynEventWithMap(int32_t subtype, std::vector<AsyncMapEntry> entries) {
    PostedAsyncEvent event{subtype, std::move(entries)};
    if (g_AsyncEventHooks.post != nullptr) {
        g_AsyncEventHooks.post(event);
        return;
    }
    if (g_PendingAsyncEvents.size() >= kMostPendingEvents)
        g_PendingAsyncEvents.erase(g_PendingAsyncEvents.begin());
    g_PendingAsyncEvents.push_back(std::move(event));
}
