// The depth an object is drawn at, as a whole number.
#pragma once

#include <cstdint>

class ZVObjectBase;

// An instance's depth, truncated toward zero; for any other object (or none) the current
// drawing depth, truncated. A depth beyond the int range (or NaN) gives INT32_MIN.
int32_t GetInstanceDepth(ZVObjectBase* object);
