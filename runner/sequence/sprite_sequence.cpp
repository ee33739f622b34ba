/*
 * Keeps the table that owns each sequence under its record offset, and finds a sprite's sequence
 * through the offset the sprite stores.
 */
#include "runner/sequence/sprite_sequence.h"

#include <utility>

#include "runner/sprite/sprite_table.h"

SpriteSequenceTable g_SpriteSequences;

void Sequence_SetForRecord(uint32_t recordOffset, std::unique_ptr<CSequence> sequence) {
    if (sequence == nullptr) {
        g_SpriteSequences.byRecord.erase(recordOffset);
        return;
    }
    g_SpriteSequences.byRecord[recordOffset] = std::move(sequence);
}

const CSequence* Sequence_OfSprite(const CSprite* sprite) {
    // Offset 0 means the sprite names no sequence, so an entry stored under 0 is not reached from
    // here.
    if (sprite == nullptr || sprite->m_sequenceOffset == 0) return nullptr;
    auto found = g_SpriteSequences.byRecord.find(sprite->m_sequenceOffset);
    return found != g_SpriteSequences.byRecord.end() ? found->second.get() : nullptr;
}

void Sequence_ClearSpriteSequences() {
    g_SpriteSequences.byRecord.clear();
}
