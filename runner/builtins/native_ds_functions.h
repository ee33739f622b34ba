// Maps and lists for native code: plain C functions (handles as ints, keys as texts) that pass
// through the map and list builtins, and so raise their errors, plus the internal map adders the
// networking and extension code use (each adds only a new key, under the data-structure lock).
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

extern "C" {
int dsMapCreate();
void dsMapClear(int map);
void dsMapAddInt(int map, const char* key, int value);
void dsMapAddDouble(int map, const char* key, double value);
void dsMapAddInt64(int map, const char* key, int64_t value);
void dsMapAddString(int map, const char* key, const char* value);
void dsMapAddPtr(int map, const char* key, void* value);
void dsMapAddList(int map, const char* key, int list);
void dsMapAddRValue(int map, const char* key, RValue* value);
int dsListCreate();
void dsListClear(int list);
void dsListAddInt(int list, int value);
void dsListAddInt64(int list, int64_t value);
void dsListAddDouble(int list, double value);
void dsListAddString(int list, const char* value);
void dsListAddMap(int list, int map);
const char* dsListGetValueString(int list, int position);
double dsListGetValueDouble(int list, int position);
int dsListGetSize(int list);
}

bool F_DsMapAdd_Internal(int map, const char* key, double value);
bool F_DsMapAdd_Internal(int map, const char* key, int64_t value, bool flag);
bool F_DsMapAdd_Internal(int map, const char* key, RValue* value);
bool F_DsMapAdd_Internal(int map, const char* key, const char* value);
bool F_DsMapAdd_Internal(int map, double key, double value);
bool F_DsMapAdd_Internal(int map, double key, const char* value);
