// Readable names of events, used in error reports. Each answer lives in one shared buffer that
// the next call overwrites.
#pragma once

#include <cstdint>

const char* Get_Event_Name(int32_t eventType, int32_t eventNumber);
const char* Get_Event_Name_Short(int32_t eventType, int32_t eventNumber);
// Subtype names.
const char* KeyToStr(int32_t key);
const char* MouseToStr(int32_t subtype);
const char* OtherToStr(int32_t subtype);
const char* WebToStr(int32_t subtype);
const char* StepToStr(int32_t subtype);
