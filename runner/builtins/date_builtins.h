// Dates: script date values are days since 1899-12-30 00:00 with the time of day as the
// fraction, standing for an absolute instant. Broken-down dates come from the C library's
// time-zone functions for the process's time zone (local mode) or for UTC; no date builtin
// switches the process locale or time zone.
#pragma once

#include <cstdint>
#include <ctime>

#include "runner/core/rvalue.h"

class ZVObjectBase;

// Days from 1899-12-30 to 1970-01-01.
constexpr double kDateUnixEpoch = 25569.0;

// Whether dates are shown in local time (true at start) or in UTC.
struct DateOptions {
    bool localTime = true;
};
extern DateOptions g_DateOptions;

// The date value of Unix seconds: (t + 0.5) / 86400 + 25569 (the half second makes a later
// truncation give back t).
double DateFromSeconds(int64_t seconds);
// The Unix seconds of a date value: (date - 25569) * 86400 rounded down.
int64_t DateToSeconds(double date);
// Breaks the seconds down in the current mode into out; false when the C library cannot.
bool DateBreakDown(int64_t seconds, struct tm* out);
// The current time broken down in the current mode (a static broken-down time, main thread).
struct tm* CurrentTimeToTM();

#define ZV_BUILTIN(name) \
    void name(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args)
ZV_BUILTIN(F_DateCurrentDateTime);
ZV_BUILTIN(F_DateCreateDateTime);
ZV_BUILTIN(F_DateValidDateTime);
ZV_BUILTIN(F_DateIncYear);
ZV_BUILTIN(F_DateIncMonth);
ZV_BUILTIN(F_DateIncWeek);
ZV_BUILTIN(F_DateIncDay);
ZV_BUILTIN(F_DateIncHour);
ZV_BUILTIN(F_DateIncMinute);
ZV_BUILTIN(F_DateIncSecond);
ZV_BUILTIN(F_DateGetYear);
ZV_BUILTIN(F_DateGetMonth);
ZV_BUILTIN(F_DateGetWeek);
ZV_BUILTIN(F_DateGetDay);
ZV_BUILTIN(F_DateGetHour);
ZV_BUILTIN(F_DateGetMinute);
ZV_BUILTIN(F_DateGetSecond);
ZV_BUILTIN(F_DateGetWeekday);
ZV_BUILTIN(F_DateGetDayOfYear);
ZV_BUILTIN(F_DateGetHourOfYear);
ZV_BUILTIN(F_DateGetMinuteOfYear);
ZV_BUILTIN(F_DateGetSecondOfYear);
ZV_BUILTIN(F_DateYearSpan);
ZV_BUILTIN(F_DateMonthSpan);
ZV_BUILTIN(F_DateWeekSpan);
ZV_BUILTIN(F_DateDaySpan);
ZV_BUILTIN(F_DateHourSpan);
ZV_BUILTIN(F_DateMinuteSpan);
ZV_BUILTIN(F_DateSecondSpan);
ZV_BUILTIN(F_DateCompareDateTime);
ZV_BUILTIN(F_DateCompareDate);
ZV_BUILTIN(F_DateCompareTime);
ZV_BUILTIN(F_DateDateOf);
ZV_BUILTIN(F_DateTimeOf);
ZV_BUILTIN(F_DateDateTimeString);
ZV_BUILTIN(F_DateDateString);
ZV_BUILTIN(F_DateTimeString);
ZV_BUILTIN(F_DateDaysInMonth);
ZV_BUILTIN(F_DateDaysInYear);
ZV_BUILTIN(F_DateLeapYear);
ZV_BUILTIN(F_DateIsToday);
ZV_BUILTIN(F_DateSetTimezone);
ZV_BUILTIN(F_DateGetTimezone);
#undef ZV_BUILTIN
