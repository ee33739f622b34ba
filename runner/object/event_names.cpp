#include "runner/object/event_names.h"

#include <cstdio>

// Minimal form: the event type and number; the named table comes with event dispatch.
const char* Get_Event_Name(int32_t eventType, int32_t eventNumber) {
    static char name[64];
    snprintf(name, sizeof name, "Event %d:%d", eventType, eventNumber);
    return name;
}
