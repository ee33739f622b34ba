#include "runner/sprite/skeleton_instance.h"

#include "runner/sprite/sprite_table.h"

float CSkeletonInstance::FrameCount(CSprite* sprite, int) const {
    CSkeletonSprite* data = sprite != nullptr && sprite->m_skeleton != nullptr ? sprite->m_skeleton : m_pData;
    return data != nullptr ? data->m_animationFrames : 0.0f;
}
