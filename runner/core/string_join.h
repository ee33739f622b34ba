// The join of two string values' texts by their holders, for the `+` of two strings.
#pragma once

#include "runner/core/ref_string.h"

// Releases, then a new string of the holders' texts joined, as ZVCreateJoinedString gives for
// their texts (a missing holder or text adds nothing). A holder's length is its text's strlen,
// so the texts are not measured again.
void ZVCreateJoinedString(RValue* value, const RefString* a, const RefString* b);
