// Text form of any value, with a guard against cyclic arrays and structs.
#pragma once

#include <cstddef>

#include "runner/core/rvalue.h"

// Appends the text of value at *cursor inside the growable block *buffer of *capacity bytes
// (allocated with ZVAlloc); cursor, buffer and capacity are updated when the block grows.
void STRING_RValue(char** cursor, char** buffer, int* capacity, const RValue* value);

// Convenience: the text of a value in a new ZVAlloc block that the caller frees with ZVFree.
char* ZVValueToText(const RValue* value);

// The visited set shared by the text and JSON writers.
int STRING_AddVisited(const void* object);
bool STRING_HasBeenVisited(const void* object);
void STRING_RemoveVisited(int position, const void* object);
