/*
 * Keeps one global 16-word state that the integer and real draws advance through Next. Seeding or
 * restoring replaces it whole, so equal states give equal sequences, and the number and order of
 * draws decide later results.
 */
#include "runner/core/random.h"

namespace {
constexpr uint32_t kTemperMask = 0xDA442D20u;

constexpr RndState SeededState(uint32_t seed) {
    RndState state{};
    uint32_t s = seed;
    for (uint32_t& word : state.state) {
        // The shifted value feeds the next round, so each word fits in 16 bits: seed 0 gives 38,
        // then 162.
        s = (s * 214013u + 2531011u) >> 16;
        word = s;
    }
    state.index = 0;
    state.seed = seed;
    return state;
}

// Before any seeding the generator holds what seeding with 0 gives.
RndState g_random = SeededState(0);

// One step of the generator.
inline uint32_t Next() {
    uint32_t* word = g_random.state;
    uint32_t i = g_random.index;
    uint32_t a = word[i];
    uint32_t c = word[(i + 13) & 15];
    uint32_t b = a ^ c ^ (a << 16) ^ (c << 15);
    uint32_t d = word[(i + 9) & 15];
    d ^= d >> 11;
    uint32_t e = b ^ d;
    word[i] = e;
    uint32_t g = e ^ ((e << 5) & kTemperMask);
    // Steps back one word, 0 wrapping to 15; that word becomes the result.
    i = (i + 15) & 15;
    uint32_t f = word[i];
    word[i] = f ^ b ^ g ^ (f << 2) ^ (b << 18) ^ (d << 28);
    g_random.index = i;
    return word[i];
}
}  // namespace

uint32_t InitRandom(uint32_t seed) {
    g_random = SeededState(seed);
    return seed;
}

uint32_t ZVRandom() {
    return Next();
}

uint64_t ZVRandom63() {
    uint64_t low = Next();
    uint64_t high = Next() & 0x7FFFFFFFu;
    return high << 32 | low;
}

uint32_t ZVRandom(int32_t n) {
    if (n == 0) return 0;
    // Negating as unsigned keeps INT32_MIN defined: it gives 2147483648.
    uint32_t modulus = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
    return ZVRandom() % modulus;
}

double fZVRandom(double x) {
    // The largest draw gives 1 - 2^-32, exact in a double, so unit stays below 1.
    double unit = ZVRandom() * (1.0 / 4294967296.0);
    return x == 1.0 ? unit : unit * x;
}

void GetRndState(RndState& state) {
    state = g_random;
}

void SetRndState(const RndState& state) {
    g_random = state;
    g_random.index &= 15;  // an index outside the state would read past it
}
