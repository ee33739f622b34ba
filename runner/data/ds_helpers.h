// Engine helpers over the data-structure registries: maps and queues built by engine code with
// plain C arguments, and the destruction of every structure when the game ends.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

class CDS_Map;

struct DsHelpersState {
    // The map of the asynchronous event being delivered (async_load), -1 for none.
    int32_t HTTP_AsyncLoad = -1;
};
extern DsHelpersState g_DsHelpers;

// A new map of `count` entries given as (key text, number, value text or null) each; the value
// is the text when given, else the number; a repeated key keeps its first value. Its handle.
int32_t CreateDsMap(int count, ...);
// The map of a handle, or null.
CDS_Map* GetDsMap(int32_t handle);
// Adds a pair with a string key to a live map (an existing key keeps its value); false when the
// handle or the key is unusable.
bool AddToDsMap(int32_t handle, const char* key, double value);
bool AddToDsMap(int32_t handle, const char* key, const char* value);
bool AddBoolToDsMap(int32_t handle, const char* key, bool value);
// As ds_map_destroy and ds_list_destroy.
void DestroyDsMap(int32_t handle);
void DestroyDsList(int32_t handle);

// Queues by handle, through the queue builtins (which check the handle); each returns at once
// for a negative handle.
int32_t DsQueueCreate();
// `count` entries of (double, const char*): the text as a string when not null, else the number.
void DsQueueEnqueue(int32_t handle, int count, ...);
// `count` entries of (double, void*): a pointer value when not null, else the number.
void DsQueueEnqueuePtr(int32_t handle, int count, ...);
void DsQueueDequeue(int32_t handle, RValue& out);
int32_t DsQueueSize(int32_t handle);
void DsQueueClear(int32_t handle);

// Destroys every structure of every kind (the game ends); async_load becomes -1.
void FreeAllDataStructures();
