// The resource texture and information queries (what lies behind a sprite frame, a tileset or a
// font: its texture, its texture coordinates, a struct describing it, a glyph's place in a font's
// cache, and the size, preloading and priority of a texture page), and the helpers that build
// script arrays from native values for builtins of other files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "runner/core/rvalue.h"

// Makes the value an array of the numbers.
void CreateArray(RValue* value, std::initializer_list<double> numbers);
void CreateArray(RValue* value, const double* numbers, int32_t count);
// Makes the value an array whose element i is a string copy of the text of pair i when that
// pointer is not null, else the pair's number.
void CreateArrayValOrString(RValue* value, std::initializer_list<std::pair<double, const char*>> elements);
// Grows the array by one element holding a copy of the value (strings, arrays and structs shared
// with their counts raised), the array named as the holder of the store.
void AddRValueToArray(RefDynamicArrayOfRValue* array, const RValue* value);
// The same into an array value; nothing when the value is not an array that exists.
void AddRValueToArray(RValue* array, const RValue* value);

// Registers the queries' script names in their fixed order (run by InitGraphicFunctions).
void RegisterResourceQueryFunctions();
// The tileset queries, which the layer builtins' registrar puts among the tilemap builtins.
void RegisterTilesetTextureFunctions();
// tileset_get_name, which the same registrar puts after them.
void F_TilesetGetName(RValue& result, ZVObjectBase* self, ZVObjectBase* other, int argc, RValue* args);
