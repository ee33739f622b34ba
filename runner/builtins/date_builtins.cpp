// The date builtins: the current date, making and validating dates, stepping them, reading
// their parts, spans, comparisons, text forms, calendar questions and the timezone mode.
#include "runner/builtins/date_builtins.h"
#include "runner/builtins/builtin_groups.h"

#include <locale.h>

#include <cmath>
#include <cstring>
#include <ctime>

#include "runner/builtins/builtin_results.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"

DateOptions g_DateOptions;

namespace {

constexpr double kSecondsPerDay = 86400.0;
// Multiplying a day count by this gives average years: 365.25 days come out as 1.
constexpr double kYearsPerDay = 0.0027378507871321013;  // 1 / 365.25
// An average month is 365.25 / 12 = 30.4375 days, so month spans do not follow the calendar.
constexpr double kMonthsPerDay = 0.03285420944558522;   // 12 / 365.25
// Indexed from 0 for January. February is the common-year value, so go through MonthLength for the
// leap day.
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr size_t kDateTextBytes = 1024;

bool IsLeapYear(int64_t year) {
    // A century year needs to divide by 400: 2000 and 2024 are leap years, 1900 and 2023 are not.
    return year % 4 == 0 && (year % 400 == 0 || year % 100 != 0);
}

int MonthLength(int64_t year, int month) {
    // The month is 0-based, as in tm_mon, and must lie in 0 to 11 because it indexes the table
    // unchecked.
    return month == 1 && IsLeapYear(year) ? 29 : kMonthLengths[month];
}

// Days in the months before `month` (0-based) of the year.
int DaysBeforeMonth(int64_t year, int month) {
    int days = 0;
    // For March 2024 (month 2) this adds 31 + 29 = 60; for January the loop does not run and the
    // sum is 0.
    for (int m = 0; m < month; ++m) days += MonthLength(year, m);
    return days;
}

// The date argument broken down in the current mode.
bool DateArgument(RValue* args, int index, struct tm* out) {
    // Returns false when the C library cannot represent the instant; out must not be read then, so
    // each caller has its own fallback result.
    return DateBreakDown(DateToSeconds(ZVGetReal(args, index)), out);
}

// The user's locale for the text forms, made once; the process locale is never switched. An
// environment that names the C or POSIX locale gets C.UTF-8.
locale_t UserLocale() {
    // The initialiser runs on the first call only, so later changes to the environment's locale
    // settings have no effect. The locale is kept for the life of the process and callers must not
    // free it.
    static locale_t locale = [] {
        // The null base asks for a new locale object. The call returns null when the environment
        // names a locale that is not installed, which leads to the fallbacks below.
        locale_t made = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
        if (made != nullptr) {
            const char* name = nullptr;
#ifdef _NL_LOCALE_NAME
            // This query is a glibc extension. Where the macro is not defined, name stays null and
            // the environment's locale is kept whatever it is called.
            name = nl_langinfo_l(_NL_LOCALE_NAME(LC_TIME), made);
#endif
            // The name is compared before the locale is freed, since the string belongs to it.
            // Clearing made sends control on to the C.UTF-8 attempt.
            if (name != nullptr && (strcmp(name, "C") == 0 || strcmp(name, "POSIX") == 0)) {
                freelocale(made);
                made = nullptr;
            }
        }
        if (made == nullptr) made = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        // Last resort for systems without C.UTF-8.
        if (made == nullptr) made = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return made;
    }();
    return locale;
}

// Formats argument 0 in the current mode with a strftime pattern; a date that cannot be broken
// down yields a fixed text instead of an empty one.
void DateText(RValue& result, RValue* args, const char* format) {
    struct tm parts;
    if (!DateArgument(args, 0, &parts)) {
        ZVCreateString(&result, "invalid time");
        return;
    }
    char text[kDateTextBytes];
    size_t length = strftime_l(text, sizeof text, format, &parts, UserLocale());
    // strftime_l returns 0 when the text does not fit and leaves the buffer contents unspecified,
    // so terminating at the returned length turns that case into an empty string.
    text[length] = '\0';
    ZVCreateString(&result, text);
}

// Steps the date (broken down in UTC, whatever the mode) by `amount` of one field.
enum class Field { Year, Month, Day, Hour, Minute, Second };

// Moves one calendar field and lets timegm carry the excess into the others. The scale multiplies
// the script's amount, so 3 weeks arrive here as 3 * 7 = 21 days. The result stays -1 if the date
// cannot be broken down or the stepped field does not fit an int.
void DateInc(RValue& result, RValue* args, Field field, int64_t scale) {
    SetNumber(result, -1);
    double date = ZVGetReal(args, 0);
    // Widened before multiplying, so that a large week count times 7 cannot overflow 32 bits.
    int64_t amount = static_cast<int64_t>(ZVGetInt32(args, 1)) * scale;
    time_t seconds = static_cast<time_t>(DateToSeconds(date));
    struct tm parts;
    // Working in UTC makes a day step exactly 86400 seconds. Read back in local mode, a date
    // stepped across a daylight saving change therefore shows a shifted hour.
    if (gmtime_r(&seconds, &parts) == nullptr) return;
    int* target = nullptr;
    switch (field) {
        case Field::Year:
            target = &parts.tm_year;
            break;
        case Field::Month:
            target = &parts.tm_mon;
            break;
        case Field::Day:
            target = &parts.tm_mday;
            break;
        case Field::Hour:
            target = &parts.tm_hour;
            break;
        case Field::Minute:
            target = &parts.tm_min;
            break;
        case Field::Second:
            target = &parts.tm_sec;
            break;
    }
    // The sum is formed in 64 bits and range-checked before it is narrowed into the int field.
    int64_t stepped = *target + amount;
    if (stepped < INT32_MIN || stepped > INT32_MAX) return;  // no broken-down time holds it
    *target = static_cast<int>(stepped);
    // timegm normalises out-of-range fields: 31 January 2023 plus one month becomes 31 February,
    // which turns into 3 March. The original fraction of a second is lost, and the new date
    // carries the standard half second.
    SetNumber(result, DateFromSeconds(timegm(&parts)));
}

// The of-year counts: by the month-length table of the converted year.
enum class OfYear { Day, Hour, Minute, Second };

// The day counts from 1 but the hour, minute and second count from 0. A failed conversion or a
// year before 0 gives 0.
void DateOfYear(RValue& result, RValue* args, OfYear what) {
    SetNumber(result, 0);
    struct tm parts;
    if (!DateArgument(args, 0, &parts)) return;
    int64_t year = static_cast<int64_t>(parts.tm_year) + 1900;
    if (year < 0) return;
    int32_t day = DaysBeforeMonth(year, parts.tm_mon) + parts.tm_mday;
    // For 2 January 03:00:00, day is 2 and this gives 86400 + 10800 = 97200, so the hour of the
    // year is 27 and the minute 1620. Even the end of a leap year, about 31.6 million, fits in 32
    // bits.
    int32_t secondOfYear = (day - 1) * 86400 + parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec;
    switch (what) {
        case OfYear::Day:
            SetNumber(result, day);
            break;
        case OfYear::Hour:
            SetNumber(result, secondOfYear / 3600);
            break;
        case OfYear::Minute:
            SetNumber(result, secondOfYear / 60);
            break;
        case OfYear::Second:
            SetNumber(result, secondOfYear);
            break;
    }
}

// Exact comparison without a tolerance: two dates within the same second still differ if their
// doubles do.
int Compare(double a, double b) {
    if (a == b) return 0;
    return a > b ? 1 : -1;
}

double Fraction(double value) {
    double whole;
    // modf keeps the sign, so -1.25 gives -0.25.
    return std::modf(value, &whole);
}

}  // namespace

double DateFromSeconds(int64_t seconds) {
    // The added half second puts the date in the middle of its second, so rounding in the double
    // cannot push it into a neighbouring one. 86400 seconds are stored as 86400.5 / 86400 days
    // past the epoch, and DateToSeconds floors 86400.5 back to 86400. Change the two functions
    // only together.
    return (static_cast<double>(seconds) + 0.5) / kSecondsPerDay + kDateUnixEpoch;
}

int64_t DateToSeconds(double date) {
    // Rounded down, not toward zero: the half second of a date before 1970 then gives back its
    // instant too.
    return ZVTruncToInt64(std::floor((date - kDateUnixEpoch) * kSecondsPerDay));
}

bool DateBreakDown(int64_t seconds, struct tm* out) {
    time_t t = static_cast<time_t>(seconds);
    // The one place where the mode chooses between local time and UTC for reading. The reentrant
    // calls fill the caller's struct, so two broken-down dates can be held at once, as
    // F_DateIsToday does.
    return (g_DateOptions.localTime ? localtime_r(&t, out) : gmtime_r(&t, out)) != nullptr;
}

// Returns a pointer to one static struct that the next call overwrites, so copy it to keep it. If
// the conversion fails all fields are zero, including the day of the month.
struct tm* CurrentTimeToTM() {
    static struct tm now;
    if (!DateBreakDown(time(nullptr), &now)) memset(&now, 0, sizeof now);
    return &now;
}

void F_DateCurrentDateTime(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // Stored from Unix seconds without consulting the mode; local time or UTC matters only once
    // the date is read.
    SetNumber(result, DateFromSeconds(time(nullptr)));
}

void F_DateCreateDateTime(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    int32_t year = ZVGetInt32(args, 0);
    struct tm parts = {};
    // tm_year counts from 1900, and earlier years are clamped to 1900.
    parts.tm_year = year < 1900 ? 0 : year - 1900;
    // tm_mon is 0-based. Fields are not range-checked here: mktime and timegm carry the excess, so
    // 31 April becomes 1 May.
    parts.tm_mon = ZVGetInt32(args, 1) - 1;
    parts.tm_mday = ZVGetInt32(args, 2);
    parts.tm_hour = ZVGetInt32(args, 3);
    parts.tm_min = ZVGetInt32(args, 4);
    parts.tm_sec = ZVGetInt32(args, 5);
    // Lets mktime work out whether daylight saving applies. Left at 0, it would take a summer time
    // as standard time and shift the result.
    parts.tm_isdst = -1;
    time_t seconds = g_DateOptions.localTime ? mktime(&parts) : timegm(&parts);
    // -1 is the failure value but also the real instant one second before 1970; both raise the
    // error and leave the result 0.
    if (seconds == -1) {
        ZVError("invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect");
        return;
    }
    SetNumber(result, DateFromSeconds(seconds));
}

void F_DateValidDateTime(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    int32_t year = ZVGetInt32(args, 0);
    int32_t month = ZVGetInt32(args, 1);
    int32_t day = ZVGetInt32(args, 2);
    int32_t hour = ZVGetInt32(args, 3);
    int32_t minute = ZVGetInt32(args, 4);
    int32_t second = ZVGetInt32(args, 5);
    if (year < 1970 || month < 1 || month > 12) return;
    // The month has to be checked first, because it indexes the length table. 29 February passes
    // for 2024 and fails for 2023.
    if (day < 1 || day > MonthLength(year, month - 1)) return;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return;
    SetNumber(result, 1);
}

void F_DateIncYear(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DateInc(result, args, Field::Year, 1);
}
void F_DateIncMonth(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DateInc(result, args, Field::Month, 1);
}
void F_DateIncWeek(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DateInc(result, args, Field::Day, 7);
}
void F_DateIncDay(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DateInc(result, args, Field::Day, 1);
}
void F_DateIncHour(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DateInc(result, args, Field::Hour, 1);
}
void F_DateIncMinute(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DateInc(result, args, Field::Minute, 1);
}
void F_DateIncSecond(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DateInc(result, args, Field::Second, 1);
}

namespace {

// A part of the date converted in the current mode; -1 when the conversion fails.
template <typename Part>
void DatePart(RValue& result, RValue* args, Part part) {
    // Set first, so that a failed conversion leaves -1 in place.
    SetNumber(result, -1);
    struct tm parts;
    if (DateArgument(args, 0, &parts)) SetNumber(result, part(parts));
}

}  // namespace

void F_DateGetYear(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Converted to double before the addition, so a year near the int limit cannot overflow.
    DatePart(result, args, [](const struct tm& t) { return static_cast<double>(t.tm_year) + 1900; });
}
void F_DateGetMonth(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DatePart(result, args, [](const struct tm& t) { return t.tm_mon + 1; });
}
void F_DateGetDay(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DatePart(result, args, [](const struct tm& t) { return t.tm_mday; });
}
void F_DateGetHour(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DatePart(result, args, [](const struct tm& t) { return t.tm_hour; });
}
void F_DateGetMinute(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DatePart(result, args, [](const struct tm& t) { return t.tm_min; });
}
void F_DateGetSecond(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DatePart(result, args, [](const struct tm& t) { return t.tm_sec; });
}
void F_DateGetWeekday(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // Counts from 0 for Sunday to 6 for Saturday.
    DatePart(result, args, [](const struct tm& t) { return t.tm_wday; });
}

void F_DateGetWeek(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, -1);
    struct tm parts;
    if (!DateArgument(args, 0, &parts)) return;
    int64_t year = static_cast<int64_t>(parts.tm_year) + 1900;
    if (year < 0) {
        SetNumber(result, 0);
        return;
    }
    int day = DaysBeforeMonth(year, parts.tm_mon) + parts.tm_mday;
    // Whole sevenths of the 1-based day of the year, not calendar weeks: 1 to 6 January give 0, 7
    // January gives 1 and 31 December gives 52.
    SetNumber(result, day / 7);
}

void F_DateGetDayOfYear(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DateOfYear(result, args, OfYear::Day);
}
void F_DateGetHourOfYear(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DateOfYear(result, args, OfYear::Hour);
}
void F_DateGetMinuteOfYear(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DateOfYear(result, args, OfYear::Minute);
}
void F_DateGetSecondOfYear(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DateOfYear(result, args, OfYear::Second);
}

namespace {

double Span(RValue* args) {
    double a = ZVGetReal(args, 0);
    double b = ZVGetReal(args, 1);
    // The absolute difference in days, so the argument order does not matter. The span builtins
    // scale it without rounding: 10 days are about 1.43 weeks.
    return std::fabs(a - b);
}

}  // namespace

void F_DateYearSpan(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, Span(args) * kYearsPerDay);
}
void F_DateMonthSpan(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, Span(args) * kMonthsPerDay);
}
void F_DateWeekSpan(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, Span(args) / 7);
}
void F_DateDaySpan(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, Span(args));
}
void F_DateHourSpan(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, Span(args) * 24);
}
void F_DateMinuteSpan(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, Span(args) * 1440);
}
void F_DateSecondSpan(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, Span(args) * kSecondsPerDay);
}

void F_DateCompareDateTime(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    double a = ZVGetReal(args, 0);
    double b = ZVGetReal(args, 1);
    SetNumber(result, Compare(a, b));
}

void F_DateCompareDate(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    double a = ZVGetReal(args, 0);
    double b = ZVGetReal(args, 1);
    // Only the whole day numbers are compared, so 45000.25 and 45000.75 count as equal. The day
    // boundary is that of the stored number and does not move with the timezone mode.
    SetNumber(result, Compare(ZVTruncToInt32(a), ZVTruncToInt32(b)));
}

void F_DateCompareTime(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    double a = ZVGetReal(args, 0);
    double b = ZVGetReal(args, 1);
    SetNumber(result, Compare(Fraction(a), Fraction(b)));
}

void F_DateDateOf(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, ZVTruncToInt32(ZVGetReal(args, 0)));
}

void F_DateTimeOf(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The result is a fraction of a day: 45000.75 gives 0.75, which is 18 hours.
    SetNumber(result, Fraction(ZVGetReal(args, 0)));
}

void F_DateDateTimeString(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // The patterns %c, %x and %X here and below stand for the locale's own date and time, date,
    // and time forms.
    DateText(result, args, "%c");
}
void F_DateDateString(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DateText(result, args, "%x");
}
void F_DateTimeString(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    DateText(result, args, "%X");
}

void F_DateDaysInMonth(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    struct tm parts;
    if (DateArgument(args, 0, &parts))
        SetNumber(result, MonthLength(static_cast<int64_t>(parts.tm_year) + 1900, parts.tm_mon));
}

void F_DateDaysInYear(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // A date that cannot be converted also reports 365.
    SetNumber(result, 365);
    struct tm parts;
    if (DateArgument(args, 0, &parts) && IsLeapYear(static_cast<int64_t>(parts.tm_year) + 1900))
        SetNumber(result, 366);
}

void F_DateLeapYear(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    struct tm parts;
    if (DateArgument(args, 0, &parts) && IsLeapYear(static_cast<int64_t>(parts.tm_year) + 1900))
        SetNumber(result, 1);
}

void F_DateIsToday(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, 0);
    struct tm parts;
    struct tm today;
    // Both instants are broken down in the same mode, so "today" follows the local or the UTC
    // calendar as set.
    if (!DateArgument(args, 0, &parts) || !DateBreakDown(time(nullptr), &today)) return;
    bool same =
        parts.tm_year == today.tm_year && parts.tm_mon == today.tm_mon && parts.tm_yday == today.tm_yday;
    SetNumber(result, same ? 1 : 0);
}

void F_DateSetTimezone(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    // 0 selects local time and any other value UTC. Existing date values do not change, but later
    // reads and newly made dates follow the new mode at once.
    g_DateOptions.localTime = ZVGetInt32(args, 0) == 0;
    SetNumber(result, 0);
}

void F_DateGetTimezone(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue*) {
    // Reports UTC as 1 whatever nonzero value was set, and the result can be passed back to
    // F_DateSetTimezone to restore the mode.
    SetNumber(result, g_DateOptions.localTime ? 0 : 1);
}

// The table of the date builtins, in its place in misc_builtins.cpp's group.
void RegisterDateFunctions() {
    // The handlers ignore the argument count they receive and index args directly, so the count
    // given here must cover the highest index each one reads: 6 for date_create_datetime, which
    // reads 0 to 5.
    Function_Add("date_current_datetime", F_DateCurrentDateTime, 0, false);
    Function_Add("date_create_datetime", F_DateCreateDateTime, 6, false);
    Function_Add("date_valid_datetime", F_DateValidDateTime, 6, false);
    Function_Add("date_inc_year", F_DateIncYear, 2, false);
    Function_Add("date_inc_month", F_DateIncMonth, 2, false);
    Function_Add("date_inc_week", F_DateIncWeek, 2, false);
    Function_Add("date_inc_day", F_DateIncDay, 2, false);
    Function_Add("date_inc_hour", F_DateIncHour, 2, false);
    Function_Add("date_inc_minute", F_DateIncMinute, 2, false);
    Function_Add("date_inc_second", F_DateIncSecond, 2, false);
    Function_Add("date_get_year", F_DateGetYear, 1, false);
    Function_Add("date_get_month", F_DateGetMonth, 1, false);
    Function_Add("date_get_week", F_DateGetWeek, 1, false);
    Function_Add("date_get_day", F_DateGetDay, 1, false);
    Function_Add("date_get_hour", F_DateGetHour, 1, false);
    Function_Add("date_get_minute", F_DateGetMinute, 1, false);
    Function_Add("date_get_second", F_DateGetSecond, 1, false);
    Function_Add("date_get_weekday", F_DateGetWeekday, 1, false);
    Function_Add("date_get_day_of_year", F_DateGetDayOfYear, 1, false);
    Function_Add("date_get_hour_of_year", F_DateGetHourOfYear, 1, false);
    Function_Add("date_get_minute_of_year", F_DateGetMinuteOfYear, 1, false);
    Function_Add("date_get_second_of_year", F_DateGetSecondOfYear, 1, false);
    Function_Add("date_year_span", F_DateYearSpan, 2, false);
    Function_Add("date_month_span", F_DateMonthSpan, 2, false);
    Function_Add("date_week_span", F_DateWeekSpan, 2, false);
    Function_Add("date_day_span", F_DateDaySpan, 2, false);
    Function_Add("date_hour_span", F_DateHourSpan, 2, false);
    Function_Add("date_minute_span", F_DateMinuteSpan, 2, false);
    Function_Add("date_second_span", F_DateSecondSpan, 2, false);
    Function_Add("date_compare_datetime", F_DateCompareDateTime, 2, false);
    Function_Add("date_compare_date", F_DateCompareDate, 2, false);
    Function_Add("date_compare_time", F_DateCompareTime, 2, false);
    Function_Add("date_date_of", F_DateDateOf, 1, false);
    Function_Add("date_time_of", F_DateTimeOf, 1, false);
    Function_Add("date_datetime_string", F_DateDateTimeString, 1, false);
    Function_Add("date_date_string", F_DateDateString, 1, false);
    Function_Add("date_time_string", F_DateTimeString, 1, false);
    Function_Add("date_days_in_month", F_DateDaysInMonth, 1, false);
    Function_Add("date_days_in_year", F_DateDaysInYear, 1, false);
    Function_Add("date_leap_year", F_DateLeapYear, 1, false);
    Function_Add("date_is_today", F_DateIsToday, 1, false);
    Function_Add("date_set_timezone", F_DateSetTimezone, 1, false);
    Function_Add("date_get_timezone", F_DateGetTimezone, 0, false);
}
