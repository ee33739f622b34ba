// The date builtins in the time zone the test run is given (TZ), against Python's datetime on a
// table of instants, dates near 1970 among them: local parts in local mode, UTC parts in UTC
// mode, and local dates made back into the same instants. The runner never changes TZ itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "runner/builtins/date_builtins.h"
#include "tests/builtins/builtin_fixture.h"
#include "tests/builtins_zones/date_zone_table.h"

namespace {

using builtin_test::BuiltinTest;
using builtin_test::NumberOf;
using test_values::Num;

// Finds the table of a zone by its exact name. The answer is null for an unknown name and also for
// a null one, which is what getenv gives when TZ is not set.
const ZoneTable* TableOf(const char* zone) {
    for (const ZoneTable& table : kZoneTables) {
        if (zone != nullptr && strcmp(table.zone, zone) == 0) return &table;
    }
    return nullptr;
}

class DateZonesTest : public BuiltinTest {
protected:
    void SetUp() override {
        BuiltinTest::SetUp();
        m_zone = getenv("TZ");
        // A skip in SetUp keeps gtest from running the test body, so the tests may use
        // TableOf(m_zone) without a null check.
        if (TableOf(m_zone) == nullptr) GTEST_SKIP() << "run with TZ set to one of the table's zones";
    }
    void TearDown() override {
        // TearDown runs after a skip as well, when m_zone may be null; EXPECT_STREQ takes two null
        // pointers as equal.
        EXPECT_STREQ(getenv("TZ"), m_zone) << "the runner leaves TZ alone";
        BuiltinTest::TearDown();
    }

    // The parts of a date value as the getters read them in the current mode.
    static ZoneDate Parts(double date) {
        // Every field starts at zero and only the eight calendar parts are filled. The instant
        // itself, in seconds, is not among them.
        ZoneDate parts = {};
        ZVRValue value = Num(date);
        parts.year = static_cast<int>(NumberOf(Call("date_get_year", {value})));
        parts.month = static_cast<int>(NumberOf(Call("date_get_month", {value})));
        parts.day = static_cast<int>(NumberOf(Call("date_get_day", {value})));
        parts.hour = static_cast<int>(NumberOf(Call("date_get_hour", {value})));
        parts.minute = static_cast<int>(NumberOf(Call("date_get_minute", {value})));
        parts.second = static_cast<int>(NumberOf(Call("date_get_second", {value})));
        parts.weekday = static_cast<int>(NumberOf(Call("date_get_weekday", {value})));
        parts.dayOfYear = static_cast<int>(NumberOf(Call("date_get_day_of_year", {value})));
        return parts;
    }

    // Compares just the eight parts that Parts fills, one by one, so a failure names the part that
    // is wrong.
    static void ExpectParts(const ZoneDate& got, const ZoneDate& expected) {
        EXPECT_EQ(got.year, expected.year);
        EXPECT_EQ(got.month, expected.month);
        EXPECT_EQ(got.day, expected.day);
        EXPECT_EQ(got.hour, expected.hour);
        EXPECT_EQ(got.minute, expected.minute);
        EXPECT_EQ(got.second, expected.second);
        EXPECT_EQ(got.weekday, expected.weekday);
        EXPECT_EQ(got.dayOfYear, expected.dayOfYear);
    }

    const char* m_zone = nullptr;
    ScopedValue<DateOptions> m_options{g_DateOptions};
};

TEST_F(DateZonesTest, LocalPartsAgreeWithPython) {
    g_DateOptions.localTime = true;
    for (const ZoneDate& expected : TableOf(m_zone)->dates) {
        // ExpectParts does not know which instant it is checking, so the trace adds the zone and
        // the seconds to its failures.
        SCOPED_TRACE(::testing::Message() << m_zone << " at " << expected.seconds);
        ExpectParts(Parts(DateFromSeconds(expected.seconds)), expected);
    }
}

TEST_F(DateZonesTest, UtcPartsAgreeWithPythonWhateverTheZone) {
    // UTC mode is switched on through the builtin, while the local tests set the option directly.
    // The UTC table is used whatever TZ holds, though TZ must still name a zone of the table or
    // SetUp skips the test.
    Call("date_set_timezone", {Num(1)});
    for (const ZoneDate& expected : TableOf("UTC")->dates) {
        SCOPED_TRACE(::testing::Message() << "UTC mode at " << expected.seconds);
        ExpectParts(Parts(DateFromSeconds(expected.seconds)), expected);
    }
}

TEST_F(DateZonesTest, LocalDatesMakeTheSameInstants) {
    g_DateOptions.localTime = true;
    for (const ZoneDate& expected : TableOf(m_zone)->dates) {
        // Only dates marked unique go the way back. A local time that occurs twice, as when clocks
        // are set back, names two instants, so it need not lead back to the one it came from.
        if (!expected.unique || expected.year < 1900) continue;
        SCOPED_TRACE(::testing::Message() << m_zone << " at " << expected.seconds);
        if (expected.seconds == -1) {
            // mktime answers -1 for the instant before 1970 began, which reads as its failure.
            EXPECT_EQ(ErrorOf("date_create_datetime",
                              {Num(expected.year), Num(expected.month), Num(expected.day), Num(expected.hour),
                               Num(expected.minute), Num(expected.second)}),
                      "invalid date conversion - dates earlier than 1 Jan 1970 will be incorrect");
            continue;
        }
        double made = NumberOf(
            Call("date_create_datetime", {Num(expected.year), Num(expected.month), Num(expected.day),
                                          Num(expected.hour), Num(expected.minute), Num(expected.second)}));
        // The way back is checked twice: the made date must equal the one computed from the
        // seconds exactly, and it must convert to those same seconds.
        EXPECT_EQ(made, DateFromSeconds(expected.seconds));
        EXPECT_EQ(DateToSeconds(made), expected.seconds);
    }
}

}  // namespace
