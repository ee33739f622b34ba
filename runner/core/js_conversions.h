// Conversions with JavaScript-like rules. Status codes: 0 done, 1 no conversion possible
// (the caller reports its own message), 2 a script exception is unwinding.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

enum : int { JS_STATUS_DONE = 0, JS_STATUS_FAILED = 1, JS_STATUS_THROWING = 2 };

bool JS_ToBoolean(const RValue* value);
int F_JS_ToNumber(RValue* out, const RValue* value, bool forceInt64 = false);
int F_JS_ToString(RValue* out, const RValue* value);
int F_JS_ToPrimitive(RValue* out, const RValue* value, int hint);
int F_JS_Object_DefaultValue(ZVObjectBase* object, RValue* out, int hint);
int F_JS_ToInt32(RValue* out, const RValue* value);
int F_JS_ToUint32(RValue* out, const RValue* value);
double F_JS_ToInteger(const RValue* value);
bool F_JS_IsPrimitive(const RValue* value);
bool zvisinf(const RValue* value);
bool JS_IsCallable(const RValue* value);
bool JS_IsCallable_Object(const ZVObjectBase* object);

// The builtin "@@typeof@@".
void F_JSTypeof(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);

// Comparisons: the answer is written as 1.0 or 0.0 into the out value's payload.
int JS_Global_abstractEqualityComparison(RValue* out, const RValue* x, const RValue* y);
bool JS_Global_abstractStrictEqualityComparison(const RValue* x, const RValue* y);
int JS_Global_abstractRelationalComparison(RValue* out, const RValue* x, const RValue* y, bool leftFirst);
bool JS_SameValue(const RValue* x, const RValue* y);
bool IsNotCompatibleKind(uint32_t a, uint32_t b);
