// Walks over canonical UTF-8: text in which every character is the bytes its code point encodes
// to (no stray continuation bytes, no missing ones, no overlong forms, no leads of 0xC0, 0xC1 or
// 0xF8 and up). There, characters by the lead-byte rule start exactly at the bytes that are not
// continuation bytes, and equal code points mean equal bytes, so searches may compare bytes.
#pragma once

#include <cstdint>

// Walks whole canonical characters from p towards end, adding them to *count; stops at end or
// at the first character that is not canonical (or that runs past end), and answers where it
// stopped. p must be a character start. The widest form the processor runs is chosen once.
const unsigned char* CanonicalWalk(const unsigned char* p, const unsigned char* end, int64_t* count);

// The forms it chooses from, each answering the same: byte by byte, sixteen bytes at a time
// (SSE2), thirty-two at a time (AVX2; only on processors that have it).
const unsigned char* CanonicalWalkScalar(const unsigned char* p, const unsigned char* end, int64_t* count);
const unsigned char* CanonicalWalkSse2(const unsigned char* p, const unsigned char* end, int64_t* count);
const unsigned char* CanonicalWalkAvx2(const unsigned char* p, const unsigned char* end, int64_t* count);
// Whether the processor runs the AVX2 form.
bool CanonicalWalkHasAvx2();
