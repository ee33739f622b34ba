// Direct entries of the general library for compiled game code: each computes what its builtin
// computes, from plain C arguments, without the builtin table.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"
#include "runner/core/zv_rvalue.h"

class ZVObjectBase;

// method: an empty stub that answers its result argument (code calls "method" by the table).
RValue* ZVVQL_method(ZVObjectBase* self, RValue* result, RValue* target);

// Arrays. A pointer-kind argument that points at a value stands for that value.
// array_get: a non-array (or an array without its record) leaves result as it is.
void ZVVQL_array_get(RValue* result, RValue* array, int32_t index, bool forWrite);
void ZVVQL_array_set(RValue* array, int32_t index, RValue* value);
void ZVVQL_array_set_2D(RValue* array, int32_t row, int32_t column, RValue* value);

// Random numbers and maths.
double ZVVQL_random(double n);
double ZVVQL_random_range(double a, double b);
double ZVVQL_irandom(double n);
double ZVVQL_irandom_range(double a, double b);
double ZVVQL_abs(double x);
double ZVVQL_sign(double x);
double ZVVQL_sins(double x);
double ZVVQL_cos(double x);  // double precision, unlike the builtin
double ZVVQL_degtorad(double x);
// min, max and choose over `argc` argument pointers: a copy of the chosen argument in result.
RValue& ZVVQL_min(RValue& result, int argc, ZVRValue** args);
RValue& ZVVQL_max(RValue& result, int argc, ZVRValue** args);
RValue& ZVVQL_choose(RValue& result, int argc, ZVRValue** args);
float ZVVQL_point_direction(float x1, float y1, float x2, float y2);
float ZVVQL_lengthdir_x(float length, float direction);
float ZVVQL_lengthdir_y(float length, float direction);

// Strings: the byte at a 1-based index, clamped to the text (0 for an empty text).
double ZVVQL_StringByteAt(const char* text, int32_t index);
// string_hash_to_newline(value) into result (what result held released).
RValue& ZVVQL_string_hash_to_newline(RValue& result, const RValue& value);
