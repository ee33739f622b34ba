// The text form of values (what the script's string conversion prints), with the visited set
// that keeps cyclic arrays and structs from being printed forever.
#include "runner/core/value_text.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runner/core/array_access.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/js_conversions.h"
#include "runner/core/js_object.h"
#include "runner/core/method_call.h"
#include "runner/core/object_base.h"
#include "runner/core/ref_string.h"
#include "runner/core/script_array.h"
#include "runner/core/zv_rvalue.h"
#include "runner/platform/console.h"

namespace {

struct ValueTextFileState {
    // Nesting depth of STRING_RValue, and how many arrays or structs enclose the value being
    // printed (strings are quoted inside them).
    int32_t stringCountStackPointer = 0;
    int32_t incQuotesSTRING_RValue = 0;
};
ValueTextFileState g_valueText;

// The visited set: object identities in ascending order. Its memory comes from the C
// allocator and is freed at exit.
struct VisitedList {
    uintptr_t* g_stringVisitedList = nullptr;
    int32_t g_stringVisitedSize = 0;     // capacity
    int32_t g_stringVisitedCurrent = 0;  // count

    ~VisitedList() {
        std::free(g_stringVisitedList);
        g_stringVisitedList = nullptr;
        g_stringVisitedSize = g_stringVisitedCurrent = 0;
    }
};
VisitedList g_visited;

constexpr int32_t kVisitedFirstCapacity = 10;

uintptr_t Identity(const void* object) {
    return reinterpret_cast<uintptr_t>(object);
}

// First position whose entry is not below the identity.
int32_t LowerBound(uintptr_t identity) {
    const uintptr_t* begin = g_visited.g_stringVisitedList;
    const uintptr_t* end = begin + g_visited.g_stringVisitedCurrent;
    return static_cast<int32_t>(std::lower_bound(begin, end, identity) - begin);
}

// Raises a counter for the lifetime of the guard, so every exit (a script error included)
// lowers it again.
class CounterGuard {
public:
    explicit CounterGuard(int32_t& counter) : m_counter(counter) { ++m_counter; }
    ~CounterGuard() { --m_counter; }
    CounterGuard(const CounterGuard&) = delete;
    CounterGuard& operator=(const CounterGuard&) = delete;

private:
    int32_t& m_counter;
};

// Membership of one array or struct in the visited set while its contents are printed.
class VisitGuard {
public:
    explicit VisitGuard(const void* object) : m_object(object), m_position(STRING_AddVisited(object)) {}
    ~VisitGuard() { STRING_RemoveVisited(m_position, m_object); }
    VisitGuard(const VisitGuard&) = delete;
    VisitGuard& operator=(const VisitGuard&) = delete;

private:
    const void* m_object;
    int m_position;
};

// Appends text to the caller's block, growing it to the larger of twice its capacity and
// what the text needs plus one spare byte.
void Append(char** cursor, char** buffer, int* capacity, const char* text, size_t length) {
    int64_t used = *buffer ? *cursor - *buffer : 0;
    int64_t needed = used + static_cast<int64_t>(length) + 1;
    if (needed > *capacity) {
        int64_t grown = std::max<int64_t>(2 * static_cast<int64_t>(*capacity), needed + 1);
        if (grown > INT32_MAX) grown = needed;  // the capacity is a 32-bit count
        if (grown > INT32_MAX) std::abort();    // a text of 2 GiB cannot be represented
        char* block = static_cast<char*>(ZVRealloc(*buffer, static_cast<size_t>(grown)));
        if (block == nullptr) std::abort();
        *buffer = block;
        *cursor = block + used;
        *capacity = static_cast<int>(grown);
    }
    memcpy(*cursor, text, length);
    *cursor += length;
    **cursor = '\0';
}

void Append(char** cursor, char** buffer, int* capacity, const char* text) {
    Append(cursor, buffer, capacity, text, strlen(text));
}

void AppendNumber(char** cursor, char** buffer, int* capacity, double d) {
    if (std::isnan(d)) return Append(cursor, buffer, capacity, "NaN");
    if (std::isinf(d)) return Append(cursor, buffer, capacity, d < 0 ? "-inf" : "inf");
    // Largest finite double in "%.2f": 309 digits, sign, point and two decimals.
    // std::to_chars gives the digits of "%lld" and "%.2f" without the locale.
    char text[330];
    int64_t whole = ZVTruncToInt64(d);
    std::to_chars_result end =
        static_cast<double>(whole) == d
            ? std::to_chars(text, text + sizeof text - 1, whole)
            : std::to_chars(text, text + sizeof text - 1, d, std::chars_format::fixed, 2);
    *end.ptr = '\0';
    Append(cursor, buffer, capacity, text);
}

void AppendArray(char** cursor, char** buffer, int* capacity, RefDynamicArrayOfRValue* array) {
    if (array == nullptr) return;
    if (STRING_HasBeenVisited(array)) {
        return Append(cursor, buffer, capacity, "\"Warning: recursive array found\"");
    }
    VisitGuard visit(array);
    CounterGuard quotes(g_valueText.incQuotesSTRING_RValue);
    Append(cursor, buffer, capacity, "[ ");
    // Length and storage are read afresh each time: printing an element may run script code.
    RValue source;
    source.pRefArray = array;  // not counted: the caller's value holds the array
    source.flags = 0;
    source.kind = VALUE_ARRAY;
    for (int32_t i = 0; i < array->length; ++i) {
        if (i > 0) Append(cursor, buffer, capacity, ",");
        ZVRValue element;  // a counted copy (a property element's getter result), released after printing
        GET_RValue(&element, &source, nullptr, i);
        STRING_RValue(cursor, buffer, capacity, &element);
    }
    Append(cursor, buffer, capacity, " ]");
}

void AppendStruct(char** cursor, char** buffer, int* capacity, ZVObjectBase* object) {
    if (object == nullptr) return Append(cursor, buffer, capacity, "null");
    if (STRING_HasBeenVisited(object)) {
        return Append(cursor, buffer, capacity, "\"Warning: recursive struct found\"");
    }
    VisitGuard visit(object);
    CounterGuard quotes(g_valueText.incQuotesSTRING_RValue);
    ZVRValue method;
    F_JS_Object_Get(object, &method, "toString");
    // Only a struct can be callable; other members are simply not a toString method.
    if (method.Kind() != VALUE_STRUCT || !JS_IsCallable(&method)) return;
    ZVRValue result;
    if (Call_RValue(object, &result, &method, 0, nullptr) != JS_STATUS_DONE) return;
    if (result.Kind() != VALUE_STRING) return;
    if (const char* text = RefString_Text(result.pRefString)) Append(cursor, buffer, capacity, text);
}

}  // namespace

void STRING_RValue(char** cursor, char** buffer, int* capacity, const RValue* value) {
    if (g_valueText.stringCountStackPointer == 0) g_visited.g_stringVisitedCurrent = 0;
    CounterGuard depth(g_valueText.stringCountStackPointer);
    char text[64];
    switch (value->Kind()) {
        case VALUE_NUMBER:
            AppendNumber(cursor, buffer, capacity, value->val);
            break;
        case VALUE_BOOL:
            Append(cursor, buffer, capacity, value->val == 0.0 ? "0" : "1");
            break;
        case VALUE_STRING: {
            const char* string = RefString_Text(value->pRefString);
            if (string == nullptr) break;
            bool quoted = g_valueText.incQuotesSTRING_RValue > 0;
            if (quoted) Append(cursor, buffer, capacity, "\"");
            Append(cursor, buffer, capacity, string);
            if (quoted) Append(cursor, buffer, capacity, "\"");
            break;
        }
        case VALUE_ARRAY:
            AppendArray(cursor, buffer, capacity, value->pRefArray);
            break;
        case VALUE_STRUCT:
            AppendStruct(cursor, buffer, capacity, value->pObj);
            break;
        case VALUE_PTR:
            if (value->ptr == nullptr) {
                Append(cursor, buffer, capacity, "null");
            } else {
                snprintf(text, sizeof text, "%p", value->ptr);
                Append(cursor, buffer, capacity, text);
            }
            break;
        case VALUE_INT32:
            snprintf(text, sizeof text, "%d", value->val32);
            Append(cursor, buffer, capacity, text);
            break;
        case VALUE_INT64:
            snprintf(text, sizeof text, "%" PRId64, value->val64);
            Append(cursor, buffer, capacity, text);
            break;
        case VALUE_REF:
            snprintf(text, sizeof text, "ref %d", value->val32);
            Append(cursor, buffer, capacity, text);
            break;
        case VALUE_UNDEFINED:
            Append(cursor, buffer, capacity, "undefined");
            break;
        case VALUE_UNSET:
            ZVError("STRING argument is unset");
            break;
        default:
            break;  // vec3, vec4, vec44, accessor, null, iterator and unknown kinds print nothing
    }
}

char* ZVValueToText(const RValue* value) {
    constexpr int kFirstCapacity = 64;
    int capacity = kFirstCapacity;
    char* buffer = static_cast<char*>(ZVAlloc(capacity));
    if (buffer == nullptr) std::abort();
    buffer[0] = '\0';
    char* cursor = buffer;
    try {
        STRING_RValue(&cursor, &buffer, &capacity, value);
    } catch (...) {
        ZVFree(buffer);
        throw;
    }
    return buffer;
}

int STRING_AddVisited(const void* object) {
    VisitedList& list = g_visited;
    if (list.g_stringVisitedCurrent == list.g_stringVisitedSize) {
        int32_t size = list.g_stringVisitedSize == 0
                           ? kVisitedFirstCapacity
                           : list.g_stringVisitedSize + list.g_stringVisitedSize / 2;
        void* grown = std::realloc(list.g_stringVisitedList, sizeof(uintptr_t) * static_cast<size_t>(size));
        if (grown == nullptr) std::abort();
        list.g_stringVisitedList = static_cast<uintptr_t*>(grown);
        list.g_stringVisitedSize = size;
    }
    uintptr_t identity = Identity(object);
    int32_t position = LowerBound(identity);
    uintptr_t* entries = list.g_stringVisitedList;
    std::copy_backward(entries + position, entries + list.g_stringVisitedCurrent,
                       entries + list.g_stringVisitedCurrent + 1);
    entries[position] = identity;
    ++list.g_stringVisitedCurrent;
    return position;
}

bool STRING_HasBeenVisited(const void* object) {
    uintptr_t identity = Identity(object);
    int32_t position = LowerBound(identity);
    return position < g_visited.g_stringVisitedCurrent && g_visited.g_stringVisitedList[position] == identity;
}

void STRING_RemoveVisited(int position, const void* object) {
    VisitedList& list = g_visited;
    if (position < 0 || position >= list.g_stringVisitedCurrent ||
        list.g_stringVisitedList[position] != Identity(object)) {
        dbg_csol->Output("This should not happen\n");
        return;
    }
    uintptr_t* entries = list.g_stringVisitedList;
    std::copy(entries + position + 1, entries + list.g_stringVisitedCurrent, entries + position);
    --list.g_stringVisitedCurrent;
}
