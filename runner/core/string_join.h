// The join of string values' texts by their holders, for the `+` of two strings and of strings
// one after another.
#pragma once

#include "runner/core/ref_string.h"

// Releases, then a new string of the holders' texts joined, as ZVCreateJoinedString gives for
// their texts (a missing holder or text adds nothing). A holder's length is its text's strlen,
// so the texts are not measured again.
void ZVCreateJoinedString(RValue* value, const RefString* a, const RefString* b);
// Releases, then a new string of `count` strings' texts joined left to right in one text, as `+`
// after `+` would join them (every value is a string).
void ZVCreateJoinedStrings(RValue* value, const RValue* const* strings, size_t count);
