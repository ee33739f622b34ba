// Sprites as instances see them: the frame count, the kind, the skeleton of a skeletal sprite
// and the frame track of a sprite built on a sequence, addressed by index through the sprite
// table. Minimal form: the sprite resources and the SPRT chunk reader replace it.
#pragma once

#include <cstdint>

class CSkeletonSprite;

enum : int32_t { SPRITE_TYPE_BITMAP = 0, SPRITE_TYPE_VECTOR = 1, SPRITE_TYPE_SKELETAL = 2 };

// One key of a sequence's sprite-frames track (track kind 13): where it starts and how long it
// lasts, in sequence frames.
struct SSpriteFrameKey {
    float m_position;
    float m_length;
};

// The sprite-frames track of the sequence a sprite is built on: its keys in time order.
struct SSpriteFrameTrack {
    int32_t m_numKeys = 0;
    const SSpriteFrameKey* m_pKeys = nullptr;
};

class CSprite {
public:
    virtual ~CSprite() = default;

    // The frame track of the sprite's sequence, or null when it has none or no keys.
    const SSpriteFrameTrack* GetFrameTrack() const {
        return m_pFrameTrack != nullptr && m_pFrameTrack->m_numKeys > 0 ? m_pFrameTrack : nullptr;
    }

    const char* m_name = nullptr;
    CSkeletonSprite* m_skeleton = nullptr;             // not owned
    const SSpriteFrameTrack* m_pFrameTrack = nullptr;  // not owned
    int32_t m_numFrames = 0;
    int32_t m_width = 1;  // frame size in pixels
    int32_t m_height = 1;
    int32_t m_xOrigin = 0;  // origin in frame pixels
    int32_t m_yOrigin = 0;
    int32_t m_index = 0;
    int32_t m_type = SPRITE_TYPE_BITMAP;
    bool m_precise = true;
};

// Appends a sprite to the table (the table does not own it) and answers its index.
int32_t Sprite_AddToTable(CSprite* sprite);
// Empties the table.
void Sprite_ClearTable();
// Whether the index names a sprite; the sprite of an index, or null; its name, "<undefined>"
// for an index without a sprite.
bool Sprite_Exists(int32_t index);
CSprite* Sprite_Data(int32_t index);
const char* Sprite_Name(int32_t index);
