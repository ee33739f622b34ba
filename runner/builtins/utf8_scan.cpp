#include "runner/builtins/utf8_scan.h"

#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The lead-byte rule: bytes that follow a lead.
inline int TrailCount(unsigned lead) {
    if (lead < 0x80) return 0;
    if ((lead & 0xF8) == 0xF0) return 3;
    if (lead & 0x20) return 2;
    return 1;
}

// Size of the canonical character at p, or 0 when the bytes there are not one: a stray
// continuation byte, a lead of 0xC0, 0xC1 or 0xF8 and up, a missing continuation byte, an
// overlong form, or a character running past end.
inline int CanonicalCharSize(const unsigned char* p, const unsigned char* end) {
    unsigned lead = p[0];
    if (lead < 0x80) return 1;
    if (lead < 0xC2) return 0;
    std::ptrdiff_t room = end - p;
    if (lead < 0xE0) return room >= 2 && (p[1] & 0xC0) == 0x80 ? 2 : 0;
    if (lead < 0xF0) {
        if (room < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) return 0;
        return lead == 0xE0 && p[1] < 0xA0 ? 0 : 3;
    }
    if (lead < 0xF8) {
        if (room < 4 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80 || (p[3] & 0xC0) != 0x80) return 0;
        return lead == 0xF0 && p[1] < 0x90 ? 0 : 4;
    }
    return 0;
}

// After the checked bytes [start, p): back to the start of the last character when it runs on
// past them (its lead was counted).
const unsigned char* BackToCharacterStart(const unsigned char* start, const unsigned char* p, int64_t* n) {
    if (p == start) return p;
    const unsigned char* lead = p - 1;
    while (lead > start && (*lead & 0xC0) == 0x80) --lead;
    if (lead + TrailCount(*lead) + 1 > p) {
        --*n;
        return lead;
    }
    return p;
}

}  // namespace

// The byte-wise walk, eight ASCII bytes at a time where it can.
const unsigned char* CanonicalWalkScalar(const unsigned char* p, const unsigned char* end, int64_t* count) {
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    int64_t n = 0;
    while (p < end) {
        while (end - p >= 8) {
            uint64_t word;
            memcpy(&word, p, sizeof word);
            if (word & kHighBits) break;
            p += 8;
            n += 8;
        }
        if (p >= end) break;
        int size = CanonicalCharSize(p, end);
        if (size == 0) break;
        p += size;
        ++n;
    }
    *count += n;
    return p;
}

// The same walk over blocks of sixteen bytes while they are canonical: each byte is a
// continuation byte exactly when one of the three before it is a lead that reaches it, no byte is
// 0xC0, 0xC1 or 0xF8 and up, and no three- or four-byte form is overlong. Where a block fails, or
// fewer than sixteen bytes remain, the byte-wise walk goes on from the last character start.
// A block's characters are counted with the processor's population count where it has one (the
// baseline has none, and the library's routine costs a call a block); the loader picks the clone.
// Under ThreadSanitizer there is one build: the loader runs the clones' resolver before the
// sanitizer's runtime is up, and the sanitizer's instrumented resolver crashes the program there.
#if defined(__SANITIZE_THREAD__)
#define ZV_POPCOUNT_CLONES
#else
#define ZV_POPCOUNT_CLONES [[gnu::target_clones("popcnt", "default")]]
#endif
ZV_POPCOUNT_CLONES const unsigned char* CanonicalWalkSse2(const unsigned char* p, const unsigned char* end,
                                                          int64_t* count) {
    const unsigned char* start = p;
    int64_t n = 0;
    const __m128i zero = _mm_setzero_si128();
    const __m128i belowLead = _mm_set1_epi8(-64);    // signed: continuation bytes lie below
    const __m128i leadFloor = _mm_set1_epi8(-65);    // C0 and up (as signed, up to -1)
    const __m128i threeFloor = _mm_set1_epi8(-33);   // E0 and up
    const __m128i fourFloor = _mm_set1_epi8(-17);    // F0 and up
    const __m128i tooHighFloor = _mm_set1_epi8(-9);  // F8 and up
    const __m128i c0 = _mm_set1_epi8(static_cast<char>(0xC0));
    const __m128i c1 = _mm_set1_epi8(static_cast<char>(0xC1));
    const __m128i e0 = _mm_set1_epi8(static_cast<char>(0xE0));
    const __m128i f0 = _mm_set1_epi8(static_cast<char>(0xF0));
    const __m128i belowA0 = _mm_set1_epi8(-96);
    const __m128i below90 = _mm_set1_epi8(-112);
    __m128i previous = zero;  // p is a character start: nothing before it reaches into p
    uint32_t previousHigh = 0;
    while (end - p >= 16) {
        __m128i current = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        uint32_t high = static_cast<uint32_t>(_mm_movemask_epi8(current));
        if ((high | (previousHigh >> 13)) == 0) {
            n += 16;
            previous = current;
            previousHigh = 0;
            p += 16;
            continue;
        }
        __m128i before1 = _mm_or_si128(_mm_slli_si128(current, 1), _mm_srli_si128(previous, 15));
        __m128i before2 = _mm_or_si128(_mm_slli_si128(current, 2), _mm_srli_si128(previous, 14));
        __m128i before3 = _mm_or_si128(_mm_slli_si128(current, 3), _mm_srli_si128(previous, 13));
        __m128i continuation = _mm_cmplt_epi8(current, belowLead);
        __m128i reached = _mm_and_si128(_mm_cmpgt_epi8(before1, leadFloor), _mm_cmplt_epi8(before1, zero));
        reached = _mm_or_si128(
            reached, _mm_and_si128(_mm_cmpgt_epi8(before2, threeFloor), _mm_cmplt_epi8(before2, zero)));
        reached = _mm_or_si128(
            reached, _mm_and_si128(_mm_cmpgt_epi8(before3, fourFloor), _mm_cmplt_epi8(before3, zero)));
        __m128i bad = _mm_xor_si128(continuation, reached);
        bad = _mm_or_si128(bad, _mm_or_si128(_mm_cmpeq_epi8(current, c0), _mm_cmpeq_epi8(current, c1)));
        bad = _mm_or_si128(
            bad, _mm_and_si128(_mm_cmpgt_epi8(current, tooHighFloor), _mm_cmplt_epi8(current, zero)));
        bad = _mm_or_si128(bad, _mm_and_si128(_mm_cmpeq_epi8(before1, e0), _mm_cmplt_epi8(current, belowA0)));
        bad = _mm_or_si128(bad, _mm_and_si128(_mm_cmpeq_epi8(before1, f0), _mm_cmplt_epi8(current, below90)));
        if (_mm_movemask_epi8(bad) != 0) break;
        n += 16 - __builtin_popcount(static_cast<unsigned>(_mm_movemask_epi8(continuation)));
        previous = current;
        previousHigh = high;
        p += 16;
    }
    p = BackToCharacterStart(start, p, &n);
    *count += n;
    return CanonicalWalkScalar(p, end, count);
}

// The same over blocks of thirty-two bytes, for processors with AVX2.
[[gnu::target("avx2")]] const unsigned char* CanonicalWalkAvx2(const unsigned char* p,
                                                               const unsigned char* end, int64_t* count) {
    const unsigned char* start = p;
    int64_t n = 0;
    const __m256i zero = _mm256_setzero_si256();
    const __m256i leadFloor = _mm256_set1_epi8(-65);
    const __m256i threeFloor = _mm256_set1_epi8(-33);
    const __m256i fourFloor = _mm256_set1_epi8(-17);
    const __m256i tooHighFloor = _mm256_set1_epi8(-9);
    const __m256i c0 = _mm256_set1_epi8(static_cast<char>(0xC0));
    const __m256i c1 = _mm256_set1_epi8(static_cast<char>(0xC1));
    const __m256i e0 = _mm256_set1_epi8(static_cast<char>(0xE0));
    const __m256i f0 = _mm256_set1_epi8(static_cast<char>(0xF0));
    const __m256i a0 = _mm256_set1_epi8(-96);
    const __m256i x90 = _mm256_set1_epi8(-112);
    __m256i previous = zero;
    uint32_t previousHigh = 0;  // the high bits of the previous block's bytes
    while (end - p >= 32) {
        __m256i current = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        uint32_t high = static_cast<uint32_t>(_mm256_movemask_epi8(current));
        if ((high | (previousHigh >> 29)) == 0) {
            // ASCII, and no character of the previous block reaches into it.
            n += 32;
            previous = current;
            previousHigh = 0;
            p += 32;
            continue;
        }
        __m256i joined = _mm256_permute2x128_si256(previous, current, 0x21);
        __m256i before1 = _mm256_alignr_epi8(current, joined, 15);
        __m256i before2 = _mm256_alignr_epi8(current, joined, 14);
        __m256i before3 = _mm256_alignr_epi8(current, joined, 13);
        __m256i continuation = _mm256_cmpgt_epi8(_mm256_set1_epi8(-64), current);
        __m256i reached =
            _mm256_and_si256(_mm256_cmpgt_epi8(before1, leadFloor), _mm256_cmpgt_epi8(zero, before1));
        reached = _mm256_or_si256(reached, _mm256_and_si256(_mm256_cmpgt_epi8(before2, threeFloor),
                                                            _mm256_cmpgt_epi8(zero, before2)));
        reached = _mm256_or_si256(reached, _mm256_and_si256(_mm256_cmpgt_epi8(before3, fourFloor),
                                                            _mm256_cmpgt_epi8(zero, before3)));
        __m256i bad = _mm256_xor_si256(continuation, reached);
        bad = _mm256_or_si256(
            bad, _mm256_or_si256(_mm256_cmpeq_epi8(current, c0), _mm256_cmpeq_epi8(current, c1)));
        bad = _mm256_or_si256(bad, _mm256_and_si256(_mm256_cmpgt_epi8(current, tooHighFloor),
                                                    _mm256_cmpgt_epi8(zero, current)));
        bad = _mm256_or_si256(
            bad, _mm256_and_si256(_mm256_cmpeq_epi8(before1, e0), _mm256_cmpgt_epi8(a0, current)));
        bad = _mm256_or_si256(
            bad, _mm256_and_si256(_mm256_cmpeq_epi8(before1, f0), _mm256_cmpgt_epi8(x90, current)));
        if (_mm256_movemask_epi8(bad) != 0) break;
        n += 32 - __builtin_popcount(static_cast<unsigned>(_mm256_movemask_epi8(continuation)));
        previous = current;
        previousHigh = high;
        p += 32;
    }
    p = BackToCharacterStart(start, p, &n);
    *count += n;
    return CanonicalWalkSse2(p, end, count);
}

bool CanonicalWalkHasAvx2() {
    return __builtin_cpu_supports("avx2");
}

const unsigned char* CanonicalWalk(const unsigned char* p, const unsigned char* end, int64_t* count) {
    using Walk = const unsigned char* (*)(const unsigned char*, const unsigned char*, int64_t*);
    static const Walk walk = CanonicalWalkHasAvx2() ? CanonicalWalkAvx2 : CanonicalWalkSse2;
    return walk(p, end, count);
}
