// Small engine-wide routines: powers of two, a base-2 logarithm, the folder part of a path,
// the host's byte order and the plain wait.
#pragma once

#include <cstdint>

// The smallest power of two not below n; 0 for 0 and for values above 2^31.
uint32_t NextPowerOfTwo(uint32_t n);
// The floor of the base-2 logarithm; 0 for 0.
uint32_t FastLog2(uint32_t n);
// A new copy (ZVFree) of the path up to its last '/' or '\', with that separator when asked;
// the empty text when there is no separator or nothing before it.
char* ExtractFilePath(const char* path, bool withSeparator);
// Whether the host stores multi-byte values big-endian: never on this platform.
bool IsBigEndian();
// Waits as Timing_Sleep does (at most three seconds).
void Timing_Wait(int64_t microseconds, bool precise);
