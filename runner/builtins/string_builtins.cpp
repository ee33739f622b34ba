// The string builtins. Script strings are UTF-8; positions and counts are in characters,
// 1-based, with characters sized by the lead byte alone (utf8.h); the byte builtins count bytes.
//
// Searches compare characters by code point. Where the text and the pattern are canonical UTF-8
// (every character in the bytes its code point encodes to), equal code points mean equal bytes,
// so the searches find byte matches with the library's substring search and only walk the text
// to count characters; anywhere else they compare character by character.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "runner/builtins/builtin_groups.h"
#include "runner/builtins/builtin_results.h"
#include "runner/builtins/general_fast_paths.h"
#include "runner/builtins/math_builtins.h"
#include "runner/builtins/text_builder.h"
#include "runner/builtins/utf8_scan.h"
#include "runner/core/builtin_args.h"
#include "runner/core/builtin_registry.h"
#include "runner/core/errors.h"
#include "runner/core/ref_string.h"
#include "runner/core/unicode_text.h"
#include "runner/core/utf8.h"
#include "runner/core/value_text.h"

namespace {

constexpr size_t kNotFound = static_cast<size_t>(-1);

struct Text {
    const char* bytes;  // zero-terminated
    size_t length;
};

// A string argument: a string's own text and length, anything else through the reader.
Text TextArgument(const RValue* args, int index) {
    const RValue& arg = args[index];
    if (arg.Kind() == VALUE_STRING) {
        const RefString* holder = arg.pRefString;
        if (holder == nullptr || holder->m_text == nullptr) return {"", 0};
        return {holder->m_text, static_cast<size_t>(holder->Length())};
    }
    const char* text = ZVGetString(args, index);
    return {text, strlen(text)};
}

const unsigned char* Bytes(const char* text) {
    return reinterpret_cast<const unsigned char*>(text);
}

// The lead-byte rule: bytes that follow a lead.
inline int TrailCount(unsigned lead) {
    if (lead < 0x80) return 0;
    if ((lead & 0xF8) == 0xF0) return 3;
    if (lead & 0x20) return 2;
    return 1;
}

// Passes over up to `count` characters from byte `from`, stopping at the end of the text; answers
// the byte offset reached and the characters passed in *passed.
size_t SkipChars(Text text, size_t from, int64_t count, int64_t* passed) {
    const unsigned char* p = Bytes(text.bytes) + from;
    const unsigned char* end = Bytes(text.bytes) + text.length;
    int64_t n = 0;
    while (n < count && p < end) {
        int trail = TrailCount(*p++);
        while (trail-- > 0 && p < end) ++p;
        ++n;
    }
    if (passed != nullptr) *passed = n;
    return static_cast<size_t>(p - Bytes(text.bytes));
}

struct Needle {
    Text text;
    int chars;       // characters by the lead-byte rule
    bool canonical;  // the bytes are canonical UTF-8
};

Needle MakeNeedle(Text text) {
    int64_t count = 0;
    bool canonical = CanonicalWalk(Bytes(text.bytes), Bytes(text.bytes) + text.length, &count) ==
                     Bytes(text.bytes) + text.length;
    return {text, utf8_strlen(text.bytes), canonical};
}

// The first candidate at or after byte `from` (a character start) whose characters equal the
// needle's, compared over the needle's character count; the characters passed before it go to
// *passed. kNotFound when no candidate matches. The needle is not empty.
size_t FindMatch(Text hay, size_t from, const Needle& needle, int64_t* passed) {
    if (needle.canonical) {
        std::string_view view(hay.bytes, hay.length);
        size_t match = view.find(std::string_view(needle.text.bytes, needle.text.length), from);
        size_t stop = match == std::string_view::npos ? hay.length : match;
        int64_t count = 0;
        const unsigned char* base = Bytes(hay.bytes);
        if (CanonicalWalk(base + from, base + stop, &count) == base + stop) {
            if (match == std::string_view::npos) return kNotFound;
            *passed = count;
            return match;
        }
    }
    // Not canonical: every candidate is compared by code point.
    const char* candidate = hay.bytes + from;
    int64_t count = 0;
    while (*candidate != '\0') {
        if (utf8_strncmp(candidate, needle.text.bytes, needle.chars) == 0) {
            *passed = count;
            return static_cast<size_t>(candidate - hay.bytes);
        }
        utf8_extract_char(&candidate);
        ++count;
    }
    return kNotFound;
}

int CharLengthAt(Text text, size_t offset) {
    return utf8_char_length(text.bytes + offset);
}

// A result longer than a string can be: the message names the builtin.
bool ReportTooLong(uint64_t bytes, const char* builtin) {
    if (bytes <= kMaxStringBytes) return false;
    ZVError("%s : result is longer than the longest string", builtin);
    return true;
}

void SetText(RValue& result, const char* bytes, size_t length) {
    TextBuilder builder(length);
    builder.Append(bytes, length);
    builder.Finish(&result);
}

}  // namespace

void F_StringLength(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text text = TextArgument(args, 0);
    SetNumber(result, utf8_strlen(text.bytes));
}

void F_StringByteLength(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    SetNumber(result, static_cast<double>(TextArgument(args, 0).length));
}

void F_StringPos(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text substr = TextArgument(args, 0);
    Text str = TextArgument(args, 1);
    SetNumber(result, 0);
    if (substr.length == 0 || str.length == 0) return;
    int64_t passed = 0;
    if (FindMatch(str, 0, MakeNeedle(substr), &passed) != kNotFound)
        SetNumber(result, static_cast<double>(passed + 1));
}

void F_StringPosExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text substr = TextArgument(args, 0);
    Text str = TextArgument(args, 1);
    int32_t startpos = ZVGetInt32(args, 2);
    SetNumber(result, 0);
    if (startpos < 0) return;
    int64_t skipped = 0;
    size_t from = SkipChars(str, 0, startpos, &skipped);
    if (skipped < startpos || from >= str.length) return;  // no candidate after startpos
    if (substr.length == 0) {
        SetNumber(result, static_cast<double>(startpos) + 1);
        return;
    }
    int64_t passed = 0;
    if (FindMatch(str, from, MakeNeedle(substr), &passed) != kNotFound)
        SetNumber(result, static_cast<double>(startpos + passed + 1));
}

void F_StringLastPos(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text substr = TextArgument(args, 0);
    Text str = TextArgument(args, 1);
    SetNumber(result, 0);
    if (str.length == 0) return;
    if (substr.length == 0) {
        SetNumber(result, utf8_strlen(str.bytes));
        return;
    }
    // The last match is the one a backward scan meets first.
    Needle needle = MakeNeedle(substr);
    size_t from = 0;
    int64_t base = 0;  // characters before `from`
    int64_t last = 0;
    for (;;) {
        int64_t passed = 0;
        size_t match = FindMatch(str, from, needle, &passed);
        if (match == kNotFound) break;
        last = base + passed + 1;
        base = last;
        from = match + static_cast<size_t>(CharLengthAt(str, match));
        if (from >= str.length) break;
    }
    SetNumber(result, static_cast<double>(last));
}

void F_StringLastPosExt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text substr = TextArgument(args, 0);
    Text str = TextArgument(args, 1);
    int32_t startpos = ZVGetInt32(args, 2);
    SetNumber(result, 0);
    if (startpos < 0) return;
    int64_t length = utf8_strlen(str.bytes);
    Needle needle = MakeNeedle(substr);
    if (needle.chars > length) return;
    int64_t start = std::min<int64_t>(startpos, length - needle.chars + 1);
    if (needle.chars == 0) {  // matches the first candidate
        SetNumber(result, static_cast<double>(start));
        return;
    }
    if (start == 0) {
        // The first character is still compared: a match there answers 0, none -1.
        SetNumber(result, utf8_strncmp(str.bytes, substr.bytes, needle.chars) == 0 ? 0 : -1);
        return;
    }
    // The last matching candidate at or before position `start`.
    size_t from = 0;
    int64_t base = 0;
    int64_t last = 0;
    for (;;) {
        int64_t passed = 0;
        size_t match = FindMatch(str, from, needle, &passed);
        if (match == kNotFound || base + passed + 1 > start) break;
        last = base + passed + 1;
        base = last;
        from = match + static_cast<size_t>(CharLengthAt(str, match));
        if (from >= str.length) break;
    }
    SetNumber(result, static_cast<double>(last));
}

void F_StringCount(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text substr = TextArgument(args, 0);
    Text str = TextArgument(args, 1);
    SetNumber(result, 0);
    if (str.length == 0) return;
    if (substr.length == 0) {  // every byte counts once
        SetNumber(result, static_cast<double>(str.length));
        return;
    }
    // Overlapping occurrences each count: after a match the scan moves on one byte. From a
    // character of several bytes a byte step would land inside it, and its trailing bytes would be
    // read as leads of characters of their own (running past the text's end, and over matches that
    // follow): there the scan moves past the whole character.
    Needle needle = MakeNeedle(substr);
    int64_t count = 0;
    size_t from = 0;
    for (;;) {
        int64_t passed = 0;
        size_t match = FindMatch(str, from, needle, &passed);
        if (match == kNotFound) break;
        ++count;
        from = match + static_cast<size_t>(CharLengthAt(str, match));
        if (from >= str.length) break;
    }
    SetNumber(result, static_cast<double>(count));
}

void F_StringCopy(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text str = TextArgument(args, 0);
    int32_t index = ZVGetInt32(args, 1);
    int32_t count = ZVGetInt32(args, 2);
    size_t start = index <= 1 ? 0 : SkipChars(str, 0, static_cast<int64_t>(index) - 1, nullptr);
    size_t end = SkipChars(str, start, std::max(count, 0), nullptr);
    SetText(result, str.bytes + start, end - start);
}

void F_StringCharAt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text str = TextArgument(args, 0);
    int32_t index = std::max(ZVGetInt32(args, 1), 1);
    size_t at = SkipChars(str, 0, static_cast<int64_t>(index) - 1, nullptr);
    TextBuilder builder(4);
    if (at < str.length) builder.AppendChar(utf8_get_char(str.bytes + at));
    builder.Finish(&result);
}

void F_StringOrdAt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text str = TextArgument(args, 0);
    int32_t index = std::max(ZVGetInt32(args, 1), 1);
    SetNumber(result, -1);
    size_t at = SkipChars(str, 0, static_cast<int64_t>(index) - 1, nullptr);
    if (at < str.length) SetNumber(result, utf8_get_char(str.bytes + at));
}

double ZVVQL_StringByteAt(const char* text, int32_t index) {
    if (text == nullptr) return 0;
    size_t length = strlen(text);
    // An empty string has no byte: it answers the preset 0.
    if (length == 0) return 0;
    size_t at = index < 1 ? 0 : std::min(static_cast<size_t>(index), length) - 1;
    return static_cast<unsigned char>(text[at]);
}

void F_StringByteAt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text str = TextArgument(args, 0);
    int32_t index = ZVGetInt32(args, 1);
    SetNumber(result, ZVVQL_StringByteAt(str.bytes, index));
}

void F_StringSetByteAt(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text str = TextArgument(args, 0);
    int32_t index = ZVGetInt32(args, 1);
    int32_t byte = ZVGetInt32(args, 2);
    TextBuilder copy(str.length);
    copy.Append(str.bytes, str.length);
    if (index < 1 || static_cast<size_t>(index) > str.length) {
        ZVError("string_set_byte_at : index beyond end of string");
    } else {
        copy.Data()[index - 1] = static_cast<char>(byte & 0xFF);
        copy.Shrink(strnlen(copy.Data(), str.length));  // a zero byte ends the string there
    }
    copy.Finish(&result);
}

void F_StringDelete(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text str = TextArgument(args, 0);
    int32_t index = ZVGetInt32(args, 1);
    int32_t count = ZVGetInt32(args, 2);
    size_t start = index > 0 ? SkipChars(str, 0, static_cast<int64_t>(index) - 1, nullptr) : str.length;
    if (count <= 0 || index <= 0 || start >= str.length) {
        SetText(result, str.bytes, str.length);
        return;
    }
    size_t end = SkipChars(str, start, count, nullptr);
    TextBuilder builder(str.length - (end - start));
    builder.Append(str.bytes, start);
    builder.Append(str.bytes + end, str.length - end);
    builder.Finish(&result);
}

void F_StringInsert(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text substr = TextArgument(args, 0);
    Text str = TextArgument(args, 1);
    int32_t index = ZVGetInt32(args, 2);
    if (ReportTooLong(static_cast<uint64_t>(substr.length) + str.length, "string_insert")) return;
    size_t at = index < 1 ? 0 : SkipChars(str, 0, static_cast<int64_t>(index) - 1, nullptr);
    TextBuilder builder(substr.length + str.length);
    builder.Append(str.bytes, at);
    builder.Append(substr.bytes, substr.length);
    builder.Append(str.bytes + at, str.length - at);
    builder.Finish(&result);
}

namespace {

// Case mapping of one code point: ASCII by the C library's default table, the rest by the
// Unicode simple case mappings (the same for every process locale).
inline uint32_t MapLower(uint32_t codepoint) {
    if (codepoint < 0x80) return codepoint - 'A' < 26u ? codepoint + 32 : codepoint;
    return utf8_tolower(codepoint);
}
inline uint32_t MapUpper(uint32_t codepoint) {
    if (codepoint < 0x80) return codepoint - 'a' < 26u ? codepoint - 32 : codepoint;
    return utf8_toupper(codepoint);
}

template <uint32_t (*Map)(uint32_t)>
void MapCase(RValue& result, Text str) {
    // A mapped character never takes more than half as many bytes again as its source, except
    // a character cut short by the end of the text (at most four bytes more).
    TextBuilder builder(str.length + str.length / 2 + 8);
    char* out = builder.End();
    char* start = out;
    const char* in = str.bytes;
    const char* end = str.bytes + str.length;
    while (in < end) {
        unsigned char byte = static_cast<unsigned char>(*in);
        if (byte < 0x80) {
            *out++ = static_cast<char>(Map(byte));
            ++in;
            continue;
        }
        uint32_t mapped = Map(utf8_extract_char(&in));
        if (mapped == 0) builder.NoteZero();  // a malformed character can decode to 0
        utf8_add_char(&out, mapped);
    }
    builder.Advance(static_cast<size_t>(out - start));
    builder.Finish(&result);
}

}  // namespace

void F_StringLower(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    MapCase<MapLower>(result, TextArgument(args, 0));
}

void F_StringUpper(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    MapCase<MapUpper>(result, TextArgument(args, 0));
}

void F_StringRepeat(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text str = TextArgument(args, 0);
    int32_t count = ZVGetInt32(args, 1);
    if (count <= 0) {
        SetText(result, "", 0);
        return;
    }
    if (ReportTooLong(static_cast<uint64_t>(count) * str.length, "string_repeat")) return;
    TextBuilder builder(static_cast<size_t>(count) * str.length);
    for (int32_t i = 0; i < count; ++i) builder.Append(str.bytes, str.length);
    builder.Finish(&result);
}

namespace {

bool IsAsciiLetter(uint32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsAsciiDigit(uint32_t c) {
    return c >= '0' && c <= '9';
}
bool IsAsciiLetterOrDigit(uint32_t c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c);
}

template <bool (*Keep)(uint32_t)>
void Filter(RValue& result, Text str) {
    TextBuilder builder(str.length);
    for (const char* in = str.bytes; *in != '\0';) {
        uint32_t codepoint = utf8_extract_char(&in);
        if (Keep(codepoint)) builder.AppendByte(static_cast<char>(codepoint));
    }
    builder.Finish(&result);
}

}  // namespace

void F_StringLetters(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Filter<IsAsciiLetter>(result, TextArgument(args, 0));
}

void F_StringDigits(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Filter<IsAsciiDigit>(result, TextArgument(args, 0));
}

void F_StringLettersDigits(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Filter<IsAsciiLetterOrDigit>(result, TextArgument(args, 0));
}

namespace {

void ReplaceText(RValue* out, Text text, Text pattern, Text replacement, bool all) {
    if (pattern.length == 0) {
        SetText(*out, text.bytes, text.length);
        return;
    }
    constexpr size_t kNone = std::string_view::npos;
    // A longer replacement grows the text: half as much room again to start with.
    TextBuilder builder(replacement.length > pattern.length ? text.length + text.length / 2 : text.length);
    std::string_view view(text.bytes, text.length);
    std::string_view patternView(pattern.bytes, pattern.length);
    const unsigned char* base = Bytes(text.bytes);
    auto isContinuation = [base](size_t at) { return (base[at] & 0xC0) == 0x80; };
    size_t at = 0;            // a character start
    size_t canonicalEnd = 0;  // the characters from `at` up to here are canonical
    size_t match = view.find(patternView);
    while (at < text.length) {
        if (at >= canonicalEnd) {
            int64_t ignored = 0;
            canonicalEnd = static_cast<size_t>(CanonicalWalk(base + at, base + text.length, &ignored) - base);
        }
        // The next match at a character start: in canonical text, any byte but a continuation byte.
        while (match != kNone && (match < at || (match < canonicalEnd && isContinuation(match))))
            match = view.find(patternView, match < at ? at : match + 1);
        size_t stop = std::min(canonicalEnd, match == kNone ? text.length : match);
        builder.Append(text.bytes + at, stop - at);  // canonical characters, as they are
        at = stop;
        if (at == match) {
            if (ReportTooLong(static_cast<uint64_t>(builder.Length()) + replacement.length,
                              all ? "string_replace_all" : "string_replace"))
                return;
            builder.Append(replacement.bytes, replacement.length);
            at += pattern.length;
            if (!all) {
                builder.Append(text.bytes + at, text.length - at);
                break;
            }
            // A pattern that ends inside a character leaves the scan at a byte that the lead-byte
            // rule reads as a character start of its own: walked again from there.
            if (at < canonicalEnd && isContinuation(at)) canonicalEnd = at;
            match = view.find(patternView, at);
            continue;
        }
        if (at >= text.length) break;
        // A character that is not canonical: decoded and written again in its encoded form.
        const char* cursor = text.bytes + at;
        builder.AppendChar(utf8_extract_char(&cursor));
        at = static_cast<size_t>(cursor - text.bytes);
    }
    builder.Finish(out);
}

}  // namespace

void StringReplace(RValue* out, const char* str, const char* substr, const char* newstr, bool all) {
    ReplaceText(out, {str, strlen(str)}, {substr, strlen(substr)}, {newstr, strlen(newstr)}, all);
}

void F_StringReplace(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text str = TextArgument(args, 0);
    Text substr = TextArgument(args, 1);
    Text newstr = TextArgument(args, 2);
    ReplaceText(&result, str, substr, newstr, false);
}

void F_StringReplaceAll(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text str = TextArgument(args, 0);
    Text substr = TextArgument(args, 1);
    Text newstr = TextArgument(args, 2);
    ReplaceText(&result, str, substr, newstr, true);
}

namespace {
// The number of times `byte` occurs in the text, found with memchr (most texts hold none).
size_t CountByte(const char* text, size_t length, char byte) {
    size_t count = 0;
    const char* at = text;
    const char* end = text + length;
    while (const void* found = memchr(at, byte, static_cast<size_t>(end - at))) {
        ++count;
        at = static_cast<const char*>(found) + 1;
    }
    return count;
}

// The text with every "#" not preceded by a backslash turned into "\r\n", written at `out`, which
// has room for the text's length and its count of "#" (each "#" becomes two bytes at most);
// the length written.
size_t WriteHashToNewline(char* out, const char* text) {
    char* at = out;
    char previous = '\0';
    for (const char* in = text; *in != '\0'; ++in) {
        if (*in == '#' && previous != '\\') {
            *at++ = '\r';
            *at++ = '\n';
        } else {
            *at++ = *in;
        }
        previous = *in;
    }
    return static_cast<size_t>(at - out);
}

// The text of a value with every "#" not preceded by a backslash turned into "\r\n", into result:
// what it held is released when the new string takes its place, after the text is read. A string
// that result alone holds, no shorter than the new text, is written over instead.
void HashToNewline(RValue& result, const RValue& value) {
    char* converted = nullptr;
    const char* text;
    if (value.Kind() == VALUE_STRING) {
        text = RefString_Text(value.pRefString);
        if (text == nullptr) text = "";
    } else {
        converted = ZVValueToText(&value);
        text = converted;
    }
    size_t length = strlen(text);
    size_t room = length + CountByte(text, length, '#');
    char* over = ZVStringRoomInPlace(&result, room);
    if (over != nullptr && over != text) {
        ZVEndStringInPlace(&result, WriteHashToNewline(over, text));
        ZVFree(converted);
        return;
    }
    TextBuilder builder(room);
    builder.Advance(WriteHashToNewline(builder.End(), text));
    ZVFree(converted);
    builder.Finish(&result);
}
}  // namespace

void F_StringHashToNewline(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    HashToNewline(result, args[0]);
}

RValue& ZVVQL_string_hash_to_newline(RValue& result, const RValue& value) {
    // The text is copied out before the finished string replaces what result held, so value may
    // be result or live in it.
    HashToNewline(result, value);
    return result;
}

void F_StringFormat(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    if (args[0].kind == VALUE_STRING) {
        const char* text = RefString_Text(args[0].pRefString);
        SetText(result, text ? text : "", text ? strlen(text) : 0);
        return;
    }
    double value = ZVGetReal(args, 0);
    int64_t total = std::max(ZVGetInt32(args, 1), 0);
    int64_t decimals = std::max(ZVGetInt32(args, 2), 0);
    int64_t width = decimals > 0 ? total + decimals + 1 : total;
    // The text is as long as the widest of the field and the number itself; a double has at
    // most 309 digits before its point.
    if (ReportTooLong(static_cast<uint64_t>(std::max<int64_t>(width, decimals + 311)), "string_format"))
        return;
    int fieldWidth = static_cast<int>(width);
    int precision = static_cast<int>(decimals);
    int needed = snprintf(nullptr, 0, "%*.*f", fieldWidth, precision, value);
    if (needed < 0) {
        ZVError("string_format : result is longer than the longest string");
        return;
    }
    TextBuilder builder(static_cast<size_t>(needed));
    snprintf(builder.End(), static_cast<size_t>(needed) + 1, "%*.*f", fieldWidth, precision, value);
    builder.Advance(static_cast<size_t>(needed));
    builder.Finish(&result);
}

void F_Chr(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t code = ZVGetInt32(args, 0);
    TextBuilder builder(4);
    if (code < 0x80) {
        if ((code & 0x7F) != 0) builder.AppendByte(static_cast<char>(code & 0x7F));
    } else {
        builder.AppendChar(static_cast<uint32_t>(code));
    }
    builder.Finish(&result);
}

void F_AnsiChar(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    int32_t code = ZVGetInt32(args, 0);
    TextBuilder builder(1);
    if ((code & 0xFF) != 0) builder.AppendByte(static_cast<char>(code & 0xFF));
    builder.Finish(&result);
}

void F_Ord(RValue& result, ZVObjectBase*, ZVObjectBase*, int, RValue* args) {
    Text str = TextArgument(args, 0);
    SetNumber(result, utf8_get_char(str.bytes));
}

// The table of the string builtins, in its place in math_builtins.cpp's group.
void RegisterStringFunctions() {
    Function_Add("string_format", F_StringFormat, 3, false);
    Function_Add("chr", F_Chr, 1, false);
    Function_Add("ansi_char", F_AnsiChar, 1, false);
    Function_Add("ord", F_Ord, 1, false);
    Function_Add("string_length", F_StringLength, 1, false);
    Function_Add("string_pos", F_StringPos, 2, false);
    Function_Add("string_pos_ext", F_StringPosExt, 3, false);
    Function_Add("string_last_pos", F_StringLastPos, 2, false);
    Function_Add("string_last_pos_ext", F_StringLastPosExt, 3, false);
    Function_Add("string_copy", F_StringCopy, 3, false);
    Function_Add("string_char_at", F_StringCharAt, 2, false);
    Function_Add("string_ord_at", F_StringOrdAt, 2, false);
    Function_Add("string_byte_length", F_StringByteLength, 1, false);
    Function_Add("string_byte_at", F_StringByteAt, 2, false);
    Function_Add("string_set_byte_at", F_StringSetByteAt, 3, false);
    Function_Add("string_delete", F_StringDelete, 3, false);
    Function_Add("string_insert", F_StringInsert, 3, false);
    Function_Add("string_lower", F_StringLower, 1, false);
    Function_Add("string_upper", F_StringUpper, 1, false);
    Function_Add("string_repeat", F_StringRepeat, 2, false);
    Function_Add("string_letters", F_StringLetters, 1, false);
    Function_Add("string_digits", F_StringDigits, 1, false);
    Function_Add("string_lettersdigits", F_StringLettersDigits, 1, false);
    Function_Add("string_replace", F_StringReplace, 3, false);
    Function_Add("string_replace_all", F_StringReplaceAll, 3, false);
    Function_Add("string_count", F_StringCount, 2, false);
    Function_Add("string_hash_to_newline", F_StringHashToNewline, 1, false);
}
