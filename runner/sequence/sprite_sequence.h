// The sequence a sprite is built on, as far as the sprite queries read it: its playback speed
// and the speed's type, the keys of its message track (a frame position and the message texts)
// and of its frame track (a frame position, a length and the sprite frame the key shows).
//
// Minimal form: the sequences of the game data are read by the sequences area, which replaces
// this table; here the table holds the sequences the engine is given (Sequence_SetForRecord),
// keyed by the sequence record a sprite names (CSprite::m_sequenceOffset).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CSprite;

struct CSequenceMessageKey {
    float m_position = 0.0f;
    std::vector<std::string> m_messages;
};

struct CSequenceFrameKey {
    float m_position = 0.0f;
    float m_length = 1.0f;
    int32_t m_imageIndex = 0;
};

class CSequence {
public:
    float m_playbackSpeed = 30.0f;
    int32_t m_playbackSpeedType = 0;
    // A track may be present with no keys; absent tracks add nothing to a sprite's information.
    bool m_hasMessageTrack = false;
    std::vector<CSequenceMessageKey> m_messageKeys;
    bool m_hasFrameTrack = false;
    std::vector<CSequenceFrameKey> m_frameKeys;
};

// The sequences of sprites, by the file offset of their sequence record.
struct SpriteSequenceTable {
    std::unordered_map<uint32_t, std::unique_ptr<CSequence>> byRecord;
};
extern SpriteSequenceTable g_SpriteSequences;

// Gives the record its sequence (replacing an earlier one); null forgets it.
void Sequence_SetForRecord(uint32_t recordOffset, std::unique_ptr<CSequence> sequence);
// The sequence of a sprite, or null when it names none or none is known for its record.
const CSequence* Sequence_OfSprite(const CSprite* sprite);
// Forgets every sprite sequence (before the game data is read again).
void Sequence_ClearSpriteSequences();
