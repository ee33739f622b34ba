// The string parsers of the conversions: the C library's decimal conversions, always in
// the "C" locale so that a process locale with another decimal point or other white
// space never changes how script texts read.
#include <locale.h>
#include <stdlib.h>

#include <cstdint>

#include "runner/core/conversions.h"
#include "runner/core/errors.h"

static locale_t CLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// A string value without text parses as the empty text (which fails).
static const char* TextOrEmpty(const char* text) {
    return text ? text : "";
}

// ASCII-only, so the answer never depends on the locale.
static bool EqualsIgnoringCase(const char* text, const char* lowerWord) {
    for (; *lowerWord; ++text, ++lowerWord) {
        char c = *text;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != *lowerWord) return false;
    }
    return *text == '\0';
}

double ZVStrtodC(const char* text, char** end) {
    return strtod_l(text, end, CLocale());
}

static bool ParseDouble(const char* text, double* out) {
    char* end = nullptr;
    double value = ZVStrtodC(text, &end);
    if (end == text) return false;
    *out = value;
    return true;
}

static bool ParseInt64(const char* text, int64_t* out) {
    char* end = nullptr;
    long long value = strtoll_l(text, &end, 10, CLocale());
    if (end == text) return false;
    *out = value;
    return true;
}

// "true" or "false" in any case; anything else fails.
static bool ParseBoolWord(const char* text, bool* out) {
    if (EqualsIgnoringCase(text, "true")) {
        *out = true;
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        *out = false;
        return true;
    }
    return false;
}

// On failure the parsers leave *out as it was.

bool tryParseDouble(const char* text, double* out) {
    return ParseDouble(TextOrEmpty(text), out);
}

bool tryParseInt32(const char* text, int32_t* out) {
    int64_t value = 0;
    if (!ParseInt64(TextOrEmpty(text), &value)) return false;
    *out = static_cast<int32_t>(static_cast<uint32_t>(value));  // the low 32 bits
    return true;
}

bool tryParseInt64(const char* text, int64_t* out) {
    return ParseInt64(TextOrEmpty(text), out);
}

bool tryParseBool(const char* text, bool* out) {
    text = TextOrEmpty(text);
    double number = 0.0;
    if (ParseDouble(text, &number)) {
        *out = number > 0.5;
        return true;
    }
    return ParseBoolWord(text, out);
}

// The Convert* forms set *failed only on failure, so one flag can collect several conversions.

double ConvertStringToDouble(const char* text, bool report, bool* failed) {
    text = TextOrEmpty(text);
    double value = 0.0;
    if (ParseDouble(text, &value)) return value;
    if (failed) *failed = true;
    if (report) ZVError("unable to convert string \"%s\" to float", text);
    return 0.0;
}

bool ConvertStringToBool(const char* text, bool report, bool* failed) {
    text = TextOrEmpty(text);
    bool value = false;
    if (tryParseBool(text, &value)) return value;
    if (failed) *failed = true;
    if (report) ZVError("unable to convert string \"%s\" to bool", text);
    return false;
}

int64_t ConvertStringToInt64(const char* text, bool report, bool* failed) {
    text = TextOrEmpty(text);
    int64_t value = 0;
    if (ParseInt64(text, &value)) return value;
    if (failed) *failed = true;
    if (report) ZVError("unable to convert string \"%s\" to int64", text);
    return 0;
}
