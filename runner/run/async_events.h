// The asynchronous-event phase of a step: finished request records are delivered in queue order
// as Other events (subtypes 60 to 75) with their map as async_load, receiving downloads report
// their progress once per frame, and each record is destroyed after its event.
#pragma once

#include <cstdint>

// Drains the queue (the HTTP client is polled first, so its answers arrive on this thread).
void HandleAsyncEvents();
// Raises one asynchronous subtype on every instance that has it (none for 65, or outside 60-75).
void HandleWebEvent(int32_t subtype);
