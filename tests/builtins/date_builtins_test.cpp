// The date builtins in UTC mode (the zone tests run the local mode under several zones): making
// and validating dates, stepping them, parts and of-year counts, spans, comparisons, calendar
// questions, the text forms and the timezone mode; dates near 1970 read as 1970.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include "runner/builtins/date_builtins.h"
#include "tests/builtins/builtin_fixture.h"

namespace {

using builtin_test::BuiltinTest;
using builtin_test::BytesOf;
using builtin_test::NumberOf;
using test_values::Num;

// Puts the date builtins in UTC mode for each test. Date and Get go through the registered builtin
// names, so a test covers the same entry points that a script uses.
class DateBuiltinsTest : public BuiltinTest {
protected:
    // The mode is set after the base set-up has run, so the base cannot leave another mode in
    // force.
    void SetUp() override {
        BuiltinTest::SetUp();
        g_DateOptions.localTime = false;
    }
    // A date made in UTC.
    static double Date(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        // The result is a day number with the time as its fraction. It carries an extra half
        // second, as the first test pins, so expected dates are best built with this helper too,
        // not from bare day counts.
        return NumberOf(Call("date_create_datetime",
                             {Num(year), Num(month), Num(day), Num(hour), Num(minute), Num(second)}));
    }
    static double Get(const char* builtin, double date) { return NumberOf(Call(builtin, {Num(date)})); }

    // Initialised while the fixture is constructed, before SetUp changes the mode, so it saves the
    // earlier options and puts them back at the end. That also covers tests that switch localTime
    // themselves.
    ScopedValue<DateOptions> m_options{g_DateOptions};
};

TEST_F(DateBuiltinsTest, MakingAndValidatingDates) {
    double y2k = Date(2000, 1, 1);
    // Day 0 is 30 December 1899, which makes 1 January 2000 day 36526. The half second on top does
    // not disturb the parts: the hour still reads 0.
    EXPECT_DOUBLE_EQ(y2k, 36526 + 0.5 / 86400);
    EXPECT_EQ(Get("date_get_year", y2k), 2000);
    EXPECT_EQ(Get("date_get_hour", y2k), 0);
    EXPECT_EQ(Date(2001, 13, 1), Date(2002, 1, 1)) << "out-of-range fields are normalised";
    EXPECT_EQ(Get("date_get_year", Date(1850, 6, 1)), 1900) << "years before 1900 count as 1900";
    // This moment is second -1 from the epoch, the value the C time functions also return for
    // failure. Other dates before 1970 can be made: 1 June 1900 is used further down.
    EXPECT_EQ(ErrorOf("date_create_datetime", {Num(1969), Num(12), Num(31), Num(23), Num(59), Num(59)}),
              "invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect");

    // Validation does not normalise as making a date does: month 13 or hour 24 is refused here. 31
    // December 1969 is a real day but is refused, and the first instant of 1970 is accepted. 2000
    // has a 29 February and 2100 has not, by the rule for centuries.
    struct Case {
        int year, month, day, hour, minute, second;
        double valid;
    } cases[] = {
        {2023, 2, 29, 0, 0, 0, 0}, {2024, 2, 29, 0, 0, 0, 1}, {1969, 12, 31, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0},
        {2024, 13, 1, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0}, {-5, 1, 1, 0, 0, 0, 0},
        {1970, 1, 1, 0, 0, 0, 1},  {2100, 2, 29, 0, 0, 0, 0}, {2000, 2, 29, 23, 59, 59, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberOf(Call("date_valid_datetime", {Num(c.year), Num(c.month), Num(c.day), Num(c.hour),
                                                        Num(c.minute), Num(c.second)})),
                  c.valid)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
            << c.second;
    }
}

// A date within 8.64 seconds of the first instant of 1970 is still in 1970 (or the end of 1969).
TEST_F(DateBuiltinsTest, DatesNear1970ReadAs1970) {
    // 8.64 seconds is 0.0001 of a day, so 8 and 9 fall on either side of that distance, and the
    // negative values test the side before the epoch.
    for (int64_t seconds : {0, 1, 5, 8, 9, -1, -8}) {
        double date = DateFromSeconds(seconds);
        EXPECT_EQ(DateToSeconds(date), seconds);
        EXPECT_EQ(Get("date_get_year", date), seconds >= 0 ? 1970 : 1969) << seconds;
        // The remainder of a negative number is negative in C++, so 60 is added before the second
        // remainder: -1 gives 59 and -8 gives 52.
        EXPECT_EQ(Get("date_get_second", date), (seconds % 60 + 60) % 60) << seconds;
    }
    EXPECT_EQ(Get("date_get_year", kDateUnixEpoch), 1970);
}

TEST_F(DateBuiltinsTest, SteppingIsInUtcAndCarriesOverflow) {
    // The surplus days run into the next month: 31 January plus a month is 31 February, two days
    // past the 29 of 2024 and three past the 28 of 2023, so 2 March and 3 March. A year that
    // overflows and a date that is not a number both answer -1.
    struct Case {
        const char* builtin;
        double date;
        int amount;
        double expected;
    } cases[] = {
        {"date_inc_month", Date(2024, 1, 31), 1, Date(2024, 3, 2)},
        {"date_inc_month", Date(2023, 1, 31), 1, Date(2023, 3, 3)},
        {"date_inc_day", Date(2024, 3, 1), -1, Date(2024, 2, 29)},
        {"date_inc_week", Date(2024, 1, 1), 2, Date(2024, 1, 15)},
        {"date_inc_year", Date(2024, 2, 29), 1, Date(2025, 3, 1)},
        {"date_inc_hour", Date(2024, 1, 1, 23), 2, Date(2024, 1, 2, 1)},
        {"date_inc_minute", Date(2024, 1, 1), -1, Date(2023, 12, 31, 23, 59)},
        {"date_inc_second", Date(2024, 1, 1), 61, Date(2024, 1, 1, 0, 1, 1)},
        {"date_inc_year", Date(2024, 1, 1), 2147483647, -1},
        {"date_inc_day", std::numeric_limits<double>::quiet_NaN(), 1, -1},
    };
    // Stepping breaks the date down in UTC whatever the mode.
    g_DateOptions.localTime = true;
    // The dates in the table were made while the mode was still UTC, so a step that used local
    // time would miss them in any zone with an offset.
    for (const Case& c : cases)
        EXPECT_EQ(NumberOf(Call(c.builtin, {Num(c.date), Num(c.amount)})), c.expected) << c.builtin;
}

TEST_F(DateBuiltinsTest, PartsAndOfYearCounts) {
    // The day of the year counts from 1, but hours, minutes and seconds count from 0: 5:00 on 2
    // January is hour 24 + 5 = 29. The week is the day of the year divided by 7, so 6 January is
    // in week 0 and 7 January in week 1. The time of -1.25 keeps its sign, as the fraction is cut
    // towards zero.
    struct Case {
        const char* builtin;
        double date;
        double expected;
    } cases[] = {
        {"date_get_day_of_year", Date(2023, 1, 1), 1},
        {"date_get_second_of_year", Date(2023, 1, 1), 0},
        {"date_get_hour_of_year", Date(2023, 1, 2, 5), 29},
        {"date_get_minute_of_year", Date(2023, 1, 1, 1, 30), 90},
        {"date_get_week", Date(2023, 1, 6), 0},
        {"date_get_week", Date(2023, 1, 7), 1},
        {"date_get_day_of_year", Date(2024, 12, 31), 366},
        {"date_get_day_of_year", Date(2023, 12, 31), 365},
        {"date_get_weekday", Date(2024, 5, 5), 0},
        {"date_get_month", Date(2024, 5, 5), 5},
        {"date_get_day", Date(2024, 5, 5), 5},
        {"date_get_minute", Date(2024, 5, 5, 6, 7, 8), 7},
        {"date_get_second", Date(2024, 5, 5, 6, 7, 8), 8},
        {"date_days_in_month", Date(2024, 2, 10), 29},
        {"date_days_in_month", Date(1900, 2, 10), 28},
        {"date_days_in_year", Date(1900, 6, 1), 365},
        {"date_days_in_year", Date(2000, 6, 1), 366},
        {"date_leap_year", Date(2000, 6, 1), 1},
        {"date_leap_year", Date(2100, 6, 1), 0},
        {"date_date_of", 45000.9, 45000},
        {"date_time_of", 45000.25, 0.25},
        {"date_time_of", -1.25, -0.25},
        // What cannot be broken down.
        {"date_get_year", std::numeric_limits<double>::infinity(), -1},
        {"date_get_day_of_year", std::numeric_limits<double>::quiet_NaN(), 0},
        {"date_days_in_month", std::numeric_limits<double>::quiet_NaN(), 0},
        {"date_days_in_year", std::numeric_limits<double>::quiet_NaN(), 365},
    };
    for (const Case& c : cases) EXPECT_EQ(Get(c.builtin, c.date), c.expected) << c.builtin << " " << c.date;
}

TEST_F(DateBuiltinsTest, SpansAndComparisons) {
    // Spans have no sign, so 14 to 0 is two weeks. A year is 365.25 days and a month a twelfth of
    // that, 30.4375. Comparisons answer -1, 0 or 1, and a date that is not a number gives -1.
    struct Case {
        const char* builtin;
        double a, b, expected;
    } cases[] = {
        {"date_year_span", 0, 365.25, 1},
        {"date_month_span", 100, 100 + 30.4375, 1},
        {"date_week_span", 14, 0, 2},
        {"date_day_span", 1.5, 3, 1.5},
        {"date_hour_span", 0, 0.5, 12},
        {"date_minute_span", 0, 1, 1440},
        {"date_second_span", 1, 0, 86400},
        {"date_compare_date", 45000.9, 45000.1, 0},
        {"date_compare_time", 45000.9, 45000.1, 1},
        {"date_compare_datetime", 1, 2, -1},
        {"date_compare_datetime", 2, 2, 0},
        {"date_compare_datetime", std::numeric_limits<double>::quiet_NaN(), 2, -1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(NumberOf(Call(c.builtin, {Num(c.a), Num(c.b)})), c.expected, 1e-12) << c.builtin;
}

TEST_F(DateBuiltinsTest, CurrentDateTodayTextAndMode) {
    // The clock is read in whole seconds and may tick between the two readings, hence a limit of
    // two seconds and not equality.
    double before = DateFromSeconds(time(nullptr));
    double now = NumberOf(Call("date_current_datetime"));
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 2.0 / 86400);
    EXPECT_EQ(Get("date_is_today", now), 1);
    EXPECT_EQ(Get("date_is_today", now - 1), 0);

    // With a null name setlocale only reports the locale. The text is copied because a later call
    // may overwrite the storage it points to.
    std::string locale = setlocale(LC_ALL, nullptr);
    std::string text = BytesOf(Call("date_datetime_string", {Num(Date(2024, 5, 6, 7, 8, 9))}));
    EXPECT_NE(text.find("2024"), std::string::npos) << text;
    EXPECT_NE(text.find("07:08:09"), std::string::npos) << text;
    EXPECT_NE(BytesOf(Call("date_time_string", {Num(Date(2024, 5, 6, 7, 8, 9))})).find("07:08:09"),
              std::string::npos);
    EXPECT_FALSE(BytesOf(Call("date_date_string", {Num(Date(2024, 5, 6))})).empty());
    EXPECT_EQ(BytesOf(Call("date_time_string", {Num(std::numeric_limits<double>::infinity())})),
              "invalid time");
    EXPECT_EQ(locale, setlocale(LC_ALL, nullptr)) << "the process locale is never switched";

    // Timezone 0 means local time and 1 means UTC, the reverse of the localTime flag.
    EXPECT_EQ(NumberOf(Call("date_set_timezone", {Num(0)})), 0);
    EXPECT_EQ(NumberOf(Call("date_get_timezone")), 0);
    EXPECT_TRUE(g_DateOptions.localTime);
    Call("date_set_timezone", {Num(1)});
    EXPECT_EQ(NumberOf(Call("date_get_timezone")), 1);
    EXPECT_FALSE(g_DateOptions.localTime);
    // The current broken-down time follows the mode.
    time_t t = time(nullptr);
    struct tm utc;
    // gmtime_r fills the test's own struct, so the call below cannot overwrite it through a shared
    // buffer.
    gmtime_r(&t, &utc);
    EXPECT_EQ(CurrentTimeToTM()->tm_year, utc.tm_year);
}

}  // namespace
