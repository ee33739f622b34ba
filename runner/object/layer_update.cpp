/*
 * Moves a room's layers on by one step: each layer's offset by its speed, then the animation of
 * the backgrounds, sprites and tilemaps in its element list. CRoom::UpdateLayers drives this and
 * hands the frame rate to the helpers, which change the elements in place. A sprite built on a
 * sequence moves a playback head and reads its image index off the key under it, while other
 * sprites add to the index directly. SetLayerSpriteImageIndex goes the opposite way, from an index
 * to the head, so that the two agree.
 */
#include "runner/object/layer_update.h"

#include <cmath>

#include "runner/core/runner_state.h"
#include "runner/core/timing_source.h"
#include "runner/object/instance.h"
#include "runner/object/layer.h"
#include "runner/object/room.h"
#include "runner/object/tilemap_cells.h"
#include "runner/sequence/keyframe_store.h"
#include "runner/sequence/sequence.h"
#include "runner/sequence/sequence_events.h"
#include "runner/sequence/sequence_track.h"
#include "runner/sequence/track_keys.h"
#include "runner/sprite/backgrounds.h"
#include "runner/sprite/skeleton_instance.h"
#include "runner/sprite/sprite_table.h"

namespace {

// The keys of the sprite-frames track of a sprite built on a sequence, or null when it has none.
const IKeyframeStore* FrameKeys(const CSequence* sequence) {
    // A store without keys counts as none, so a caller that gets a pointer may divide by the key
    // count.
    const CSequenceSpriteFramesTrack* track = Sequence_FrameTrack(sequence);
    const IKeyframeStore* store = track != nullptr ? track->getKeyframeStore() : nullptr;
    return store != nullptr && store->getKeyframeCount() > 0 ? store : nullptr;
}

// The frame the key covering the head shows (the key's first channel), or -1 when no key covers
// it. A head at the sequence's end is covered by a last key ending there.
float FrameAtHead(const CSequence* sequence, const IKeyframeStore* keys, float head) {
    // The caller must pass a store with at least one key, since the last one is read at count - 1.
    // A key covers its start but not its end: with keys at 0 and 5, each 5 long, head 5 shows the
    // second. Where keys overlap, the first in store order wins.
    const CKeyframe* covering = nullptr;
    const int32_t count = keys->getKeyframeCount();
    for (int32_t k = 0; k < count && covering == nullptr; ++k) {
        const CKeyframe* key = keys->KeyframeAt(k);
        if (head >= key->m_frame && head < key->m_frame + key->m_length) covering = key;
    }
    if (covering == nullptr) {
        const CKeyframe* last = keys->KeyframeAt(count - 1);
        if (head == sequence->m_length && last->m_frame + last->m_length == head) covering = last;
    }
    if (covering == nullptr) return -1.0f;
    const auto* frame = KeyAs<CSpriteFramesTrackKey>(covering->FirstKey());
    return frame != nullptr ? static_cast<float>(frame->m_imageIndex) : -1.0f;
}

// Once back into 0..frames when a step carried the index out of it.
float WrapOnce(float index, int32_t frames) {
    // Takes off or adds the frame count a single time: with 4 frames, 5.5 becomes 1.5 and -0.5
    // becomes 3.5, but 9 becomes just 5. A count of 0 leaves the index as it is.
    auto f = static_cast<float>(frames);
    if (index >= f) return index - f;
    if (index < 0.0f) return index + f;
    return index;
}

void AnimateBackground(CBackKF2* background, double fps) {
    // Speed type 1 adds imageSpeed per step. Otherwise it is a rate per second: 15 at 60 fps adds
    // 0.25. A frame rate of 0 holds the index still instead of dividing by it.
    if (background->speedType == 1) {
        background->imageIndex += background->imageSpeed;
    } else if (fps != 0.0) {
        background->imageIndex += static_cast<float>(background->imageSpeed / fps);
    }
    background->imageIndex = WrapOnce(background->imageIndex, GetSpriteFrames(background->index));
}

void AnimateSprite(CLayerSpriteElement* element, double fps) {
    const CSprite* sprite = Sprite_Data(element->m_spriteIndex);
    const CSequence* sequence = sprite != nullptr ? Sprite_Sequence(sprite) : nullptr;
    if (sequence != nullptr) {
        // With a playback speed of 30 and an image speed of 1, a per-second sprite at 60 fps moves
        // its head by 0.5 a step, any other by 30.
        double rate = sprite->m_playbackSpeedType != SPRITE_SPEED_PER_SECOND ? 1.0 : fps;
        float from = element->m_sequencePos;
        element->m_sequencePos = static_cast<float>(
            from + element->m_imageSpeed * (sprite->m_playbackSpeed / rate) * element->m_sequenceDir);
        bool wrapped = false, finished = false;
        HandleSequenceWrapping(sequence, element->m_sequencePos, element->m_sequenceDir, finished, wrapped);
        const CSequenceSpriteFramesTrack* frames = Sequence_FrameTrack(sequence);
        // A frames track without keys sets the index to -1, but a sequence without such a track
        // leaves the index untouched.
        if (const IKeyframeStore* store = frames != nullptr ? frames->getKeyframeStore() : nullptr;
            store != nullptr) {
            element->m_imageIndex =
                store->getKeyframeCount() > 0 ? FrameAtHead(sequence, store, element->m_sequencePos) : -1.0f;
        }
        // The head's old position was saved before the move because the events need both ends of
        // the step. The new end is read after the wrapping call.
        HandleSpriteMessageEvents(sequence, element->m_id, rate, sprite->m_playbackSpeed,
                                  element->m_sequenceDir, from, element->m_sequencePos);
        return;
    }
    if (element->m_speedType == 1) {
        element->m_imageIndex += element->m_imageSpeed;
    } else if (fps != 0.0) {
        // A missing sprite counts as speed 0, so its element keeps its index.
        float speed = sprite != nullptr ? sprite->m_playbackSpeed : 0.0f;
        element->m_imageIndex += static_cast<float>(element->m_imageSpeed * speed / fps);
    }
    element->m_imageIndex = WrapOnce(element->m_imageIndex, GetSpriteFrames(element->m_spriteIndex));
}

}  // namespace

int32_t GetSpriteFrames(int32_t spriteIndex) {
    CSprite* sprite = Sprite_Data(spriteIndex);
    if (sprite == nullptr) return 0;
    if (sprite->m_type != SPRITE_TYPE_SKELETAL) return sprite->m_numFrames;
    if (sprite->m_skeleton == nullptr || !sprite->m_skeleton->HasData()) return 1;
    // The count comes from a temporary skeleton instance built on each call, and AnimateSprite
    // asks for it every step.
    CSkeletonInstance skeleton(sprite->m_skeleton);
    return static_cast<int32_t>(skeleton.FrameCount(sprite, 0));
}

void SetLayerSpriteImageIndex(CLayerSpriteElement* element, float index) {
    const CSprite* sprite = Sprite_Data(element->m_spriteIndex);
    const IKeyframeStore* keys = sprite != nullptr ? FrameKeys(Sprite_Sequence(sprite)) : nullptr;
    if (keys != nullptr) {
        // The second fmod brings negative indices into range: with 4 keys, -1.25 becomes 2.75.
        // That picks key 2 at three quarters of its length, so a key starting at 20 and 10 long
        // puts the head at 27.5.
        auto count = static_cast<float>(keys->getKeyframeCount());
        index = std::fmod(std::fmod(index, count) + count, count);
        // NaN, or a remainder that rounds up to the count.
        if (!(index >= 0.0f && index < count)) index = 0.0f;
        const CKeyframe* key = keys->KeyframeAt(static_cast<int32_t>(index));
        element->m_sequencePos = key->m_frame + (index - std::trunc(index)) * key->m_length;
    }
    element->m_imageIndex = index;
}

void CRoom::UpdateLayers() {
    if (!g_RunnerState.newRuntime) return;
    for (CLayer* layer = m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        double fps = g_GameTimer.GetFPS();
        layer->m_xoffset += layer->m_hspeed;
        layer->m_yoffset += layer->m_vspeed;
        for (CLayerElementBase* e = layer->m_pFirstElement; e != nullptr; e = e->m_pNext) {
            switch (e->m_type) {
                case LAYER_ELEMENT_BACKGROUND:
                    if (auto* b = static_cast<CLayerBackgroundElement*>(e)->m_pBackground; b != nullptr)
                        AnimateBackground(b, fps);
                    break;
                case LAYER_ELEMENT_INSTANCE: {
                    // Deactivated instances' elements stand at the end: the rest is skipped.
                    const CInstance* instance = static_cast<CLayerInstanceElement*>(e)->m_pInstance;
                    // A break here would leave only the switch, so a null e carries the stop to
                    // the check below it, which must come before the loop reads e->m_pNext.
                    if (instance != nullptr && (instance->m_Instflags & INSTANCE_DEACTIVATED) != 0)
                        e = nullptr;
                    break;
                }
                case LAYER_ELEMENT_SPRITE:
                    AnimateSprite(static_cast<CLayerSpriteElement*>(e), fps);
                    break;
                case LAYER_ELEMENT_TILEMAP: {
                    auto* tilemap = static_cast<CLayerTilemapElement*>(e);
                    AdvanceTilemapFrame(tilemap, Background_Data(tilemap->m_backgroundIndex), fps);
                    break;
                }
                default:
                    break;
            }
            if (e == nullptr) break;
        }
    }
}

// Works on the room's own background slots, not its layers, and runs whether or not the new
// runtime is on. Slots may be null.
void CRoom::ScrollBackground() {
    for (CBackKF* background : m_pBackgrounds) {
        if (background == nullptr) continue;
        background->x += background->hspeed;
        background->y += background->vspeed;
    }
}
