// Reference chains of the variable and function chunks: a record names the file offset of its
// first reference in the bytecode, and each referenced word also holds the distance to the next
// reference. Patching writes the bound number into the word and follows the old distance.
#pragma once

#include <cstdint>

struct ReferenceChain {
    uint32_t wordOffset;  // from the reference to the word patched
    uint32_t keepMask;    // bits of the word that stay
    int distanceBits;     // low bits of the old word that hold the signed distance
};

// Patches `count` references starting at file offset `first` with `value` (its bits outside
// keepMask). `budget` counts the words a chunk may still patch: no valid file references more
// words than it has, so a larger count is damage rather than a long loop. False after a
// recorded failure (a word outside the file, or the budget exceeded) naming the chunk and name.
bool PatchReferenceChain(const ReferenceChain& rule, uint32_t first, uint32_t count, uint32_t value,
                         uint32_t& budget, const char* chunk, const char* name);
// The budget of one chunk: the number of 32-bit words in the game-data file.
uint32_t ReferenceBudget();
