// Readers of builtin arguments. Each converts element `index` of the argument array and,
// on a kind it does not accept, raises a script error naming the current builtin.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

double ZVGetReal(const RValue* args, int index);
float ZVGetFloat(const RValue* args, int index);
int32_t ZVGetInt32(const RValue* args, int index);
uint32_t ZVGetUint32(const RValue* args, int index);
int64_t ZVGetInt64(const RValue* args, int index);
bool ZVGetBool(const RValue* args, int index);
void* ZVGetPtr(const RValue* args, int index);
int64_t ZVGetPtrOrInt(const RValue* args, int index);
// The text belongs to the runtime: valid until the next nursery reset (or while the string lives).
const char* ZVGetString(const RValue* args, int index);

// Name printed in argument messages: the builtin now being called.
const char* ZVCurrentBuiltinName();
