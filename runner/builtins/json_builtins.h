// Script values, maps and lists to JSON and back (the engine's text rules are the codec's,
// runner/data/json.h). Containers met again while they are being encoded encode as null.
#pragma once

#include <cstdint>

#include "runner/core/rvalue.h"

struct json_object;

// New JSON values (one reference for the caller); null stands for an absent value.
json_object* EncodeValue(const RValue* value);
json_object* EncodeDSMap(int32_t map);
json_object* EncodeDSList(int32_t list);
json_object* EncodeArray(const RValue* array);
// The map's JSON text into *out (the old text freed with ZVStrFree) when the map exists.
void DSMapToJSON(int32_t map, char** out);
// Parses the text: a negative index makes a new map (its handle), else fills that map (-1);
// -1 when the text does not parse.
int32_t JSONToDSMap(const char* text, int32_t index);
int32_t JSONToDSList(const char* text, const char* key, int32_t index);
int32_t json_parse(json_object* object);
void json_parse_to_map(json_object* object, int32_t map);
void json_parse_array_to_list(json_object* object, const char* key, int32_t list);
// JSON to script values: objects become structs, arrays script arrays.
bool JsonParse(RValue* out, const char* text);
void json_parse_ext(RValue* out, json_object* json);
