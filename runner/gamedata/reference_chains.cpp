/*
 * Walks the chain that a name's references form inside the loaded file image, giving each word its
 * new value while following the distance the word held before. The budget is shared across calls,
 * so it also bounds chains that loop.
 */
#include "runner/gamedata/reference_chains.h"

#include <cstring>

#include "runner/gamedata/game_data_file.h"

namespace {
int32_t SignExtend(uint32_t word, int bits) {
    if (bits >= 32) return static_cast<int32_t>(word);
    uint32_t sign = 1u << (bits - 1);
    uint32_t low = word & ((1u << bits) - 1);
    // Flipping the sign bit and then subtracting it extends the sign: with 8 bits, 0xFE becomes
    // 0x7E - 0x80 = -2.
    return static_cast<int32_t>((low ^ sign) - sign);
}
}  // namespace

uint32_t ReferenceBudget() {
    return g_GameData.Length() / 4;
}

bool PatchReferenceChain(const ReferenceChain& rule, uint32_t first, uint32_t count, uint32_t value,
                         uint32_t& budget, const char* chunk, const char* name) {
    if (count > budget) {
        GameData_Fail("%s: \"%s\" has %u references, more than the file has words", chunk, name, count);
        return false;
    }
    budget -= count;
    int64_t reference = first;
    for (uint32_t i = 0; i < count; ++i) {
        // 64-bit arithmetic keeps a sum past 32 bits from wrapping back into the file.
        int64_t at = reference + rule.wordOffset;
        if (reference < 0 || at > UINT32_MAX || !g_GameData.Contains(static_cast<uint32_t>(at), 4)) {
            GameData_Fail("%s: reference %u of \"%s\" at offset %lld lies outside the file (%u bytes)", chunk,
                          i, name, static_cast<long long>(reference), g_GameData.Length());
            return false;
        }
        uint8_t* word = g_GameData.Base() + at;
        uint32_t old;
        memcpy(&old, word, sizeof(old));
        uint32_t patched = (old & rule.keepMask) | (value & ~rule.keepMask);
        memcpy(word, &patched, sizeof(patched));
        // The distance counts from the reference, not from the patched word; the last one is added
        // but never followed.
        reference += SignExtend(old, rule.distanceBits);
    }
    return true;
}
