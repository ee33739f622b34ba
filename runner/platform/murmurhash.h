// MurmurHash3, 32-bit x86 variant, exactly as published: the string hash of the engine's hash
// map (seed 0 over a text's bytes without the terminator).
#pragma once

#include <cstdint>

uint32_t murmurhash(const char* bytes, unsigned length, unsigned seed);
