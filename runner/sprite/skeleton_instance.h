// Skeletal animation as instances see it: the per-instance state made from a skeletal sprite's
// data, whose first member is the current frame. Minimal form: the skeletal animation runtime
// replaces it.
#pragma once

#include <cstdint>

class CSprite;
class ZVObjectBase;

// Skeleton data of a skeletal sprite: the frame count of its current animation.
class CSkeletonSprite {
public:
    // The instance whose animation state a skeletal sprite is drawn with (set around a Draw
    // event and around the instance draws), or null.
    static inline ZVObjectBase* ms_drawInstance = nullptr;

    float m_animationFrames = 0.0f;

    // The texture pages of its atlas, which the runtime loads: none here.
    int32_t GetNumAtlasTextures() const { return 0; }
    int32_t GetAtlasTextureID(int32_t) const { return -1; }
};

class CSkeletonInstance {
public:
    explicit CSkeletonInstance(CSkeletonSprite* data) : m_pData(data) {}
    explicit CSkeletonInstance(const CSkeletonInstance* source)
        : m_frame(source->m_frame), m_pData(source->m_pData) {}

    // Frame count of the current animation of the sprite's skeleton (track 0 only here).
    float FrameCount(CSprite* sprite, int track) const;

    float m_frame = 0.0f;
    CSkeletonSprite* m_pData;
};
