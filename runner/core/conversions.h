// Conversions of values to plain numbers, pointers, booleans and hashes, type names,
// and the string parsers they use.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

// Type name of a value's kind ("number", "string", ..., "unknown").
const char* KindName(const RValue& value);

double REAL_RValue_Ex(const RValue* value);
int32_t INT32_RValue(const RValue* value);
int64_t INT64_RValue(const RValue* value);
intptr_t PTR_RValue(const RValue* value);
bool BOOL_RValue(const RValue* value);
uint32_t HASH_RValue(const RValue* value);

// Standard C decimal parses: leading white space, optional sign, trailing text ignored;
// success means at least one character was consumed.
bool tryParseDouble(const char* text, double* out);
// strtod in the "C" locale, whatever locale the process runs under.
double ZVStrtodC(const char* text, char** end);
bool tryParseInt32(const char* text, int32_t* out);
bool tryParseInt64(const char* text, int64_t* out);
bool tryParseBool(const char* text, bool* out);
double ConvertStringToDouble(const char* text, bool report, bool* failed);
bool ConvertStringToBool(const char* text, bool report, bool* failed);
int64_t ConvertStringToInt64(const char* text, bool report, bool* failed);

// Double to integer conversions with defined results for every input (NaN, infinities,
// out-of-range values), used wherever a double is truncated toward zero.
int64_t ZVTruncToInt64(double d);    // out of range or NaN: INT64_MIN
int32_t ZVTruncToInt32(double d);    // out of range or NaN: INT32_MIN
int32_t ZVLow32OfTrunc(double d);    // low 32 bits of ZVTruncToInt64
uint32_t ZVTruncToUint32(double d);  // negative: as int32 then reinterpreted; else low 32 bits
