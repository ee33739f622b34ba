// Readers of builtin arguments: one kind switch each; a kind a reader does not accept raises
// its message naming the builtin, the argument number and the argument's type.
#include "runner/core/builtin_args.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "runner/core/builtin_registry.h"
#include "runner/core/conversions.h"
#include "runner/core/errors.h"
#include "runner/core/js_conversions.h"
#include "runner/core/ref_string.h"
#include "runner/core/string_nursery.h"
#include "runner/core/value_text.h"

static_assert(std::numeric_limits<float>::is_iec559, "doubles beyond float range round to infinity");

// Printed in argument messages when no builtin call has set the current record.
static constexpr const char* kNoBuiltinName = "<unknown>";

const char* ZVCurrentBuiltinName() {
    return g_BuiltinRegistry.function ? g_BuiltinRegistry.function->f_name : kNoBuiltinName;
}

namespace {

void ReportArgument(const char* format, const RValue* args, int index) {
    ZVError(format, ZVCurrentBuiltinName(), index + 1, KindName(args[index]));
}

bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsPlainNumeric(uint32_t kind) {
    return kind == VALUE_NUMBER || kind == VALUE_BOOL || kind == VALUE_INT32 || kind == VALUE_REF ||
           kind == VALUE_INT64;
}

// The numeric readers take a string only when it looks like a number: a digit first or,
// for floats, a minus sign followed by a digit.
bool LooksNumeric(const RValue& value, bool minusAllowed) {
    const char* text = RefString_Text(value.pRefString);
    if (text == nullptr) return false;
    if (minusAllowed && text[0] == '-') ++text;
    return IsAsciiDigit(text[0]);
}

// Puts into *plain a value of a plain numeric kind: the argument itself, or what the
// script-level number conversion made of a numeric-looking string or a struct (a number or
// an int64). Answers false after reporting the argument, or without a report when a script
// exception is unwinding out of the conversion.
bool NumericArgument(const RValue* args, int index, bool forceInt64, bool minusAllowed, const char* message,
                     RValue* plain) {
    const RValue& arg = args[index];
    uint32_t kind = arg.Kind();
    if (IsPlainNumeric(kind)) {
        *plain = arg;  // bitwise: none of these kinds is counted
        return true;
    }
    if ((kind == VALUE_STRING && LooksNumeric(arg, minusAllowed)) || kind == VALUE_STRUCT) {
        plain->val64 = 0;
        plain->flags = 0;
        plain->kind = VALUE_UNSET;
        int status = F_JS_ToNumber(plain, &arg, forceInt64);
        if (status == JS_STATUS_DONE && IsPlainNumeric(plain->Kind())) return true;
        FREE_RValue(plain);
        if (status == JS_STATUS_THROWING) return false;
    }
    ReportArgument(message, args, index);
    return false;
}

double RealOf(const RValue& plain) {
    switch (plain.Kind()) {
        case VALUE_INT32:
        case VALUE_REF:
            return plain.val32;
        case VALUE_INT64:
            return static_cast<double>(plain.val64);
        default:
            return plain.val;  // number, bool
    }
}

bool IsFloating(const RValue& plain) {
    return plain.Kind() == VALUE_NUMBER || plain.Kind() == VALUE_BOOL;
}

// Integer kinds: int32 and ref sign-extended, int64 as it is.
int64_t IntegerOf(const RValue& plain) {
    return plain.Kind() == VALUE_INT64 ? plain.val64 : plain.val32;
}

uint32_t Low32(int64_t bits) {
    return static_cast<uint32_t>(static_cast<uint64_t>(bits));
}

}  // namespace

double ZVGetReal(const RValue* args, int index) {
    RValue plain;
    if (!NumericArgument(args, index, false, false,
                         "%s argument %d incorrect type (%s) expecting a Number (ZVGR)", &plain)) {
        return 0.0;
    }
    return RealOf(plain);
}

float ZVGetFloat(const RValue* args, int index) {
    RValue plain;
    if (!NumericArgument(args, index, false, true,
                         "%s argument %d incorrect type (%s) expecting a Number (ZVGF)", &plain)) {
        return 0.0f;
    }
    return static_cast<float>(RealOf(plain));
}

int32_t ZVGetInt32(const RValue* args, int index) {
    RValue plain;
    if (!NumericArgument(args, index, false, false,
                         "%s argument %d incorrect type (%s) expecting a Number (ZVGI32)", &plain)) {
        return 0;
    }
    if (IsFloating(plain)) return ZVLow32OfTrunc(plain.val);
    return static_cast<int32_t>(Low32(IntegerOf(plain)));
}

uint32_t ZVGetUint32(const RValue* args, int index) {
    RValue plain;
    if (!NumericArgument(args, index, false, false,
                         "%s argument %d incorrect type (%s) expecting a Number (ZVGU32)", &plain)) {
        return 0;
    }
    if (IsFloating(plain)) return ZVTruncToUint32(plain.val);
    return Low32(IntegerOf(plain));
}

int64_t ZVGetInt64(const RValue* args, int index) {
    RValue plain;
    // Only this reader keeps hexadecimal texts that fit 32 bits as 64-bit integers too.
    if (!NumericArgument(args, index, true, false, "%s argument %d incorrect type (%s) expecting a Number",
                         &plain)) {
        return 0;
    }
    if (IsFloating(plain)) return ZVTruncToInt64(plain.val);
    return IntegerOf(plain);
}

bool ZVGetBool(const RValue* args, int index) {
    const RValue& arg = args[index];
    switch (arg.Kind()) {
        case VALUE_NUMBER:
            return arg.val > 0.5;
        case VALUE_BOOL:
            return arg.val != 0.0;
        case VALUE_PTR:
        case VALUE_STRUCT:
            return arg.ptr != nullptr;
        case VALUE_UNDEFINED:
            return false;
        case VALUE_INT32:
        case VALUE_REF:
            return arg.val32 > 0;
        case VALUE_INT64:
            return arg.val64 > 0;
        default:
            ReportArgument("%s argument %d incorrect type (%s) expecting a Boolean (ZVGB)", args, index);
            return false;
    }
}

void* ZVGetPtr(const RValue* args, int index) {
    const RValue& arg = args[index];
    if (arg.Kind() == VALUE_PTR) return arg.ptr;
    ReportArgument("%s argument %d incorrect type (%s) expecting a Pointer", args, index);
    return nullptr;
}

int64_t ZVGetPtrOrInt(const RValue* args, int index) {
    const RValue& arg = args[index];
    switch (arg.Kind()) {
        case VALUE_NUMBER:
            return ZVTruncToInt64(arg.val);
        case VALUE_PTR:
        case VALUE_INT64:
            return arg.val64;
        case VALUE_INT32:
        case VALUE_REF:
            return arg.val32;
        default:
            ReportArgument("%s argument %d incorrect type (%s) expecting a Number or Pointer", args, index);
            return -1;
    }
}

namespace {

// A converted text: written into a temporary block, then copied into the nursery, which
// reserves as much as the block grew to.
const char* TextInNursery(const RValue& value) {
    constexpr int kTemporaryCapacity = 16;
    int capacity = kTemporaryCapacity;
    char* buffer = static_cast<char*>(ZVAlloc(capacity));
    if (buffer == nullptr) std::abort();
    buffer[0] = '\0';
    char* cursor = buffer;
    try {
        STRING_RValue(&cursor, &buffer, &capacity, &value);
    } catch (...) {
        ZVFree(buffer);
        throw;
    }
    char* kept = static_cast<char*>(NurseryAlloc(static_cast<size_t>(capacity)));
    memcpy(kept, buffer, static_cast<size_t>(cursor - buffer) + 1);
    ZVFree(buffer);
    return kept;
}

}  // namespace

const char* ZVGetString(const RValue* args, int index) {
    const RValue& arg = args[index];
    switch (arg.Kind()) {
        case VALUE_STRING: {
            const char* text = RefString_Text(arg.pRefString);
            return text ? text : "";
        }
        case VALUE_NUMBER:
        case VALUE_STRUCT:
        case VALUE_INT32:
        case VALUE_INT64:
        case VALUE_BOOL:
        case VALUE_REF:
            return TextInNursery(arg);
        default:
            ReportArgument("%s argument %d incorrect type (%s) expecting a String (ZVGS)", args, index);
            return "";
    }
}
