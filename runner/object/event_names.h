// Display names of events, used in error reports.
#pragma once

#include <cstdint>

const char* Get_Event_Name(int32_t eventType, int32_t eventNumber);
