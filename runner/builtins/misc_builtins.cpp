// The registrar of the miscellaneous group. The date builtins live in date_builtins.cpp; the
// other families belong to their own areas.
#include "runner/builtins/misc_builtins.h"

#include <cstring>

#include "runner/builtins/date_builtins.h"
#include "runner/builtins/input_builtins.h"
#include "runner/builtins/variable_builtins.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/core/value_text.h"
#include "runner/gamedata/game_header.h"
#include "runner/net/debug_tags.h"
#include "runner/platform/console.h"
#include "runner/platform/runner_options.h"

namespace {

// Minimal form: the event, debug-message, alarm, speed and collector builtins, native calls,
// window handles, animated GIFs, variables by name, the call stack and extension
// options are built by their own areas; until each lands, its names are registered here, in their
// places, to a builtin that does nothing (the result stays undefined). An area that builds its
// builtins points its rows at them and deletes its names from this stand-in.
void F_MiscNotBuiltYet(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue*) {}

}  // namespace

void ZVVQL_show_debug_message(const RValue& value) {
    char* owned = value.Kind() == VALUE_STRING ? nullptr : ZVValueToText(&value);
    const char* text =
        owned != nullptr ? owned : (value.Kind() == VALUE_STRING ? ZVGetString(&value, 0) : nullptr);
    if (text == nullptr) text = "";
    size_t length = strlen(text);
    // A text longer than 1024 characters goes out in pieces of 1023; the line break follows the
    // last piece.
    constexpr size_t kPiece = 1023;
    if (length > kPiece + 1) {
        while (length > kPiece) {
            rel_csol->Output("%.*s", static_cast<int>(kPiece), text);
            text += kPiece;
            length -= kPiece;
        }
    }
    rel_csol->Output("%s\n", text);
    if (g_fNewRuntime && g_DebugBuild == 0) Debug_AddTag(1, "%s", text);
    ZVFree(owned);
}

namespace {
void F_ShowDebugMessage(RValue&, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    ZVVQL_show_debug_message(args[0]);
}

}  // namespace

void InitMiscFunctions() {
    Function_Add("event_inherited", F_MiscNotBuiltYet, 0, false);
    Function_Add("event_perform", F_MiscNotBuiltYet, 2, false);
    Function_Add("event_perform_async", F_MiscNotBuiltYet, 2, false);
    Function_Add("event_user", F_MiscNotBuiltYet, 1, false);
    Function_Add("event_perform_object", F_MiscNotBuiltYet, 3, false);
    if (!g_fCommunityContent) {
        Function_Add("external_define", F_MiscNotBuiltYet, -1, true);
        Function_Add("external_call", F_MiscNotBuiltYet, -1, true);
        Function_Add("external_free", F_MiscNotBuiltYet, 1, true);
    }
    Function_Add("window_handle", F_MiscNotBuiltYet, 0, false);
    Function_Add("window_device", F_MiscNotBuiltYet, 0, false);
    Function_Add("show_debug_message", F_ShowDebugMessage, 1, false);
    Function_Add("show_debug_overlay", F_MiscNotBuiltYet, 1, false);
    Function_Add("debug_event", F_MiscNotBuiltYet, -1, false);
    Function_Add("debug_get_callstack", F_MiscNotBuiltYet, 0, false);
    if (g_fNewRuntime) {
        Function_Add("gif_add_surface", F_MiscNotBuiltYet, 3, false);
        Function_Add("gif_save", F_MiscNotBuiltYet, 2, false);
        Function_Add("gif_save_buffer", F_MiscNotBuiltYet, 1, false);
        Function_Add("gif_open", F_MiscNotBuiltYet, -1, false);
    }
    Function_Add("alarm_set", F_MiscNotBuiltYet, 2, false);
    Function_Add("alarm_get", F_MiscNotBuiltYet, 1, false);
    InitVariableFunctions();  // the variable builtins, in their place in this group
    if (g_fNewRuntime) {
        Function_Add("gc_collect", F_MiscNotBuiltYet, 0, false);
        Function_Add("gc_enable", F_MiscNotBuiltYet, 1, false);
        Function_Add("gc_is_enabled", F_MiscNotBuiltYet, 0, false);
        Function_Add("gc_get_stats", F_MiscNotBuiltYet, 0, false);
        Function_Add("gc_target_frame_time", F_MiscNotBuiltYet, 1, false);
        Function_Add("gc_get_target_frame_time", F_MiscNotBuiltYet, 1, false);
    }
    Function_Add("clipboard_has_text", F_ClipboardHasText, 0, false);
    Function_Add("clipboard_set_text", F_ClipboardSetText, 1, false);
    Function_Add("clipboard_get_text", F_ClipboardGetText, 0, false);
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
    Function_Add("game_set_speed", F_MiscNotBuiltYet, 2, true);
    Function_Add("game_get_speed", F_MiscNotBuiltYet, 2, true);
    Function_Add("extension_exists", F_MiscNotBuiltYet, 1, false);
    Function_Add("extension_get_options", F_MiscNotBuiltYet, 1, false);
    Function_Add("extension_get_option_count", F_MiscNotBuiltYet, 1, false);
    Function_Add("extension_get_option_names", F_MiscNotBuiltYet, 1, false);
    Function_Add("extension_get_option_value", F_MiscNotBuiltYet, 2, false);
}
