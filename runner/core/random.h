// The engine's one pseudo-random generator: WELL512 with a 16-word state. Its tempering mask
// is 0xDA442D20 where the published algorithm has 0xDA442D24; the mask is applied to a word
// shifted left by 5, whose bit 2 is always 0, so both give the same sequence. Rollback frames
// and seeded games depend on this exact sequence.
#pragma once

#include <cstdint>

// The whole state, as saved and restored.
struct RndState {
    uint32_t state[16];
    uint32_t index;
    uint32_t seed;
};

// Seeds the generator and returns the seed.
uint32_t InitRandom(uint32_t seed);
// The next raw value.
uint32_t ZVRandom();
// Two raw values as one 63-bit number: the first gives the low 32 bits, the second's low 31 bits
// the high 31 bits.
uint64_t ZVRandom63();
// The next raw value modulo |n|. For n = 0 it draws nothing and returns 0 (callers always pass
// a count of at least one).
uint32_t ZVRandom(int32_t n);
// The next raw value times 2^-32, times x unless x is exactly 1: a real in [0, x).
double fZVRandom(double x);
void GetRndState(RndState& state);
void SetRndState(const RndState& state);
