// A posed skeleton: animation tracks, the mapping from image index to animation time, the pose,
// and animation events delivered to the draw instance.
#include "runner/sprite/skeleton_instance.h"

#include <cmath>
#include <cstring>

#include "runner/core/runner_state.h"
#include "runner/core/timing_source.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_registry.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"
#include "runner/sprite/sprite_table.h"

namespace {

// Used when neither the newer runtime's timer nor a room supplies a positive rate. Some rate is
// needed because image indices count frames while the tracks run in seconds: at 30, a 2 second
// animation spans 60 frames.
constexpr double kFrameRateWithoutRoom = 30.0;
// The state step that makes an instance standing still (image_speed 0) show a new animation.
constexpr float kStillInstanceStep = 0.001f;

// Takes the remainder twice so that a negative value also lands in the range from 0 up to n:
// Wrap(-3, 10) goes -3, then 7, then 7. A zero n would give NaN, so callers check that n is
// positive first.
float Wrap(float a, float n) {
    return std::fmod(std::fmod(a, n) + n, n);
}

// The runtime takes a plain C function as listener, so the owning object is recovered from
// rendererObject, which SetupSkeletonData sets. Without an entry the event is reported on track 0.
extern "C" void _spAnimationCallback(spAnimationState* state, spEventType type, spTrackEntry* entry,
                                     spEvent* event) {
    auto* owner = static_cast<CSkeletonInstance*>(state->rendererObject);
    if (owner != nullptr) owner->EventCallback(entry != nullptr ? entry->trackIndex : 0, type, event);
}

}  // namespace

double CSkeletonInstance::FrameRate(CSprite* sprite) {
    if (g_RunnerState.newRuntime) {
        // A sprite with its own frames-per-second speed decides the rate. One measured per game
        // frame, or no sprite at all, falls through to the game's frame rate.
        if (sprite != nullptr && sprite->m_playbackSpeedType != SPRITE_SPEED_PER_FRAME)
            return sprite->m_playbackSpeed;
        return g_GameTimer.GetFPS();
    }
    double speed = g_SkeletonHooks.roomSpeed != nullptr ? g_SkeletonHooks.roomSpeed() : 0.0;
    return speed > 0.0 ? speed : kFrameRateWithoutRoom;
}

// Without a sprite or its data every pointer stays null, and the methods that pose or select
// animations test for that.
CSkeletonInstance::CSkeletonInstance(CSkeletonSprite* sprite) {
    if (sprite != nullptr && sprite->m_skeletonData != nullptr) SetupSkeletonData(sprite->m_skeletonData);
}

// Builds the runtime objects in order of dependence: the skeleton, then the mix table, then the
// track state that uses that table. The data is borrowed, not owned, so it has to outlive this
// object.
void CSkeletonInstance::SetupSkeletonData(spSkeletonData* data) {
    m_skeletonData = data;
    m_skeleton = spSkeleton_create(data);
    if (m_skeleton == nullptr) return;
    // Read before any animation is applied, since SetAnimationTransform later overwrites the
    // root's scale. The skeleton's own scale then survives as a factor on the scale given for each
    // draw.
    m_rootScaleX = m_skeleton->root->scaleX;
    m_rootScaleY = m_skeleton->root->scaleY;
    m_animationStateData = spAnimationStateData_create(data);
    m_animationState = spAnimationState_create(m_animationStateData);
    m_animationState->rendererObject = this;
    m_animationState->listener = _spAnimationCallback;
    if (data->animationsCount > 0) SelectAnimationExt(nullptr, 0, true, nullptr);
    SelectSkin(static_cast<const char*>(nullptr));
    m_bounds = spSkeletonBounds_create();
}

// Rebuilds an equivalent state from the shared skeleton data instead of copying runtime pointers,
// so each object disposes only what it made. Tracks are matched by animation name and always start
// looping here.
CSkeletonInstance::CSkeletonInstance(const CSkeletonInstance* source) {
    if (source->m_skeletonData == nullptr) return;
    SetupSkeletonData(source->m_skeletonData);
    if (m_skeleton == nullptr || source->m_animationState == nullptr) return;
    const spAnimationState* from = source->m_animationState;
    for (int t = 0; t < from->tracksCount; ++t) {
        const spTrackEntry* entry = from->tracks[t];
        if (entry != nullptr && entry->animation != nullptr)
            SelectAnimationExt(entry->animation->name, t, true, nullptr);
    }
    // A skin held as a script object is selected by that object, since a skin combined at run time
    // need not be found by name in the skeleton data.
    if (source->m_skinObject != nullptr) {
        SelectSkin(source->m_skinObject);
    } else {
        SelectSkin(source->GetSkin());
    }
    // Must come before the slots are filled, because SetAttachment also looks among the
    // attachments this state made. The two vectors run in parallel, so one index finds an
    // attachment and its atlas.
    for (size_t i = 0; i < source->m_createdAttachments.size(); ++i)
        CloneAttachment(source->m_createdAttachments[i], source->m_createdAtlases[i]);
    for (int i = 0; i < source->m_skeleton->slotsCount && i < m_skeleton->slotsCount; ++i) {
        const spSlot* slot = source->m_skeleton->slots[i];
        if (slot->attachment != nullptr) SetAttachment(slot->data->name, slot->attachment->name, false);
    }
    // Mix durations: every pair the source knows.
    const spSkeletonData* data = m_skeletonData;
    // Copied after the tracks were selected, so these durations cannot turn those first selections
    // into cross-fades.
    for (int a = 0; a < data->animationsCount; ++a) {
        for (int b = 0; b < data->animationsCount; ++b) {
            float mix = spAnimationStateData_getMix(source->m_animationStateData, data->animations[a],
                                                    data->animations[b]);
            if (mix != 0.0f)
                spAnimationStateData_setMixByName(m_animationStateData, data->animations[a]->name,
                                                  data->animations[b]->name, mix);
        }
    }
    m_drawCollision = source->m_drawCollision;
    // Pose once where the source stands; the negated x makes the pose recompute.
    m_skeleton->x = -source->m_skeleton->x;
    const spBone* root = source->m_skeleton->root;
    // Selecting track 0 left m_lastFrame at 0, so this call advances the tracks from the start to
    // the source's frame.
    SetAnimationTransform(source->m_lastFrame, source->m_skeleton->x, source->m_skeleton->y, root->scaleX,
                          root->scaleY, -root->rotation, nullptr, nullptr);
    // The jump from frame 0 to the source's frame is not real playback, so its direction must not
    // influence how the next step wraps.
    m_direction = 0;
    m_dirty = false;
}

// The track state goes before the mix table it refers to. The skeleton goes before the created
// atlases and attachments, which its slots may still point at. The skeleton data is left alone
// because it was only borrowed.
CSkeletonInstance::~CSkeletonInstance() {
    ReleaseSkinObject();
    if (m_animationState != nullptr) spAnimationState_dispose(m_animationState);
    if (m_animationStateData != nullptr) spAnimationStateData_dispose(m_animationStateData);
    if (m_bounds != nullptr) spSkeletonBounds_dispose(m_bounds);
    if (m_skeleton != nullptr) spSkeleton_dispose(m_skeleton);
    for (spAtlas* atlas : m_createdAtlases) spAtlas_dispose(atlas);
    for (spAttachment* attachment : m_createdAttachments) spAttachment_dispose(attachment);
}

// Gives null for a track out of range, an unused one or one without an animation, so callers can
// read entry->animation without a further test.
spTrackEntry* CSkeletonInstance::Track(int32_t track) {
    if (m_animationState == nullptr || track < 0 || track >= m_animationState->tracksCount) return nullptr;
    spTrackEntry* entry = m_animationState->tracks[track];
    return entry != nullptr && entry->animation != nullptr ? entry : nullptr;
}

// A null name means the first animation, but on track 0 only; on another track it fails, as an
// unknown name does, and leaves the track as it was. Selecting the animation already playing
// starts it afresh.
bool CSkeletonInstance::SelectAnimationExt(const char* name, int32_t track, bool loop,
                                           ZVObjectBase* instance) {
    if (m_skeletonData == nullptr || m_animationState == nullptr) return false;
    spAnimation* animation = nullptr;
    if (name == nullptr && track == 0) {
        if (m_skeletonData->animationsCount == 0) return false;
        animation = m_skeletonData->animations[0];
    } else if (name != nullptr) {
        animation = spSkeletonData_findAnimation(m_skeletonData, name);
    }
    if (animation == nullptr) return false;
    spTrackEntry* current = spAnimationState_getCurrent(m_animationState, track);
    // A pair with no mix time is a hard cut, so the track is emptied with a zero-length mix before
    // the new animation is set. A pair with a mix time skips this and fades from the current pose.
    if (current != nullptr && current->animation != nullptr &&
        spAnimationStateData_getMix(m_animationStateData, current->animation, animation) == 0.0f) {
        spAnimationState_setEmptyAnimation(m_animationState, track, 0.0f);
        if (instance != nullptr && g_SkeletonHooks.imageSpeedOf != nullptr &&
            g_SkeletonHooks.imageSpeedOf(instance) == 0.0f)
            spAnimationState_update(m_animationState, kStillInstanceStep);
    }
    spTrackEntry* entry = spAnimationState_setAnimation(m_animationState, track, animation, loop ? 1 : 0);
    // Other tracks are set by now, but m_lastFrame and m_currentAnimation describe track 0 alone.
    // False therefore does not mean failure: it also covers a hard cut and every change on another
    // track.
    if (track != 0 || entry == nullptr) return false;
    // After a hard cut, counting restarts at frame 0 and the next pose is forced. During a
    // cross-fade m_lastFrame stays, so the next step is still measured from the frame last shown.
    if (entry->mixDuration == 0.0f) {
        m_lastFrame = 0.0f;
        m_dirty = true;
    }
    m_currentAnimation = animation;
    return entry->mixDuration != 0.0f;
}

void CSkeletonInstance::ClearAnimation(int32_t track) {
    if (m_animationState == nullptr || track < 0 || track >= m_animationState->tracksCount) return;
    spAnimationState_clearTrack(m_animationState, track);
}

void CSkeletonInstance::SetAnimationMix(const char* from, const char* to, float seconds) {
    if (m_animationStateData != nullptr)
        spAnimationStateData_setMixByName(m_animationStateData, from, to, seconds);
}

const char* CSkeletonInstance::GetAnimation(int32_t track) {
    spTrackEntry* entry = Track(track);
    return entry != nullptr && entry->animation->name != nullptr ? entry->animation->name : "";
}

// Turns the change in frame since the last call into a time step for the tracks, applies them,
// then places the root. With an instance, the update event and the world transforms run even when
// nothing changed.
void CSkeletonInstance::SetAnimationTransform(float frame, float x, float y, float xscale, float yscale,
                                              float angle, ZVObjectBase* instance, CSprite* sprite) {
    if (m_skeleton == nullptr) return;
    float sx = xscale * m_rootScaleX, sy = yscale * m_rootScaleY;
    float flipX = sx < 0 ? -1.0f : 1.0f, flipY = sy < 0 ? -1.0f : 1.0f;
    // Mirroring one axis reverses the sense of rotation, while mirroring both does not. With
    // scales -2 and 1 an angle of 30 becomes -30; the signs move to the skeleton's scale and the
    // root keeps 2 and 1.
    if ((sx < 0) != (sy < 0)) angle = -angle;
    sx = std::fabs(sx);
    sy = std::fabs(sy);
    spBone* root = m_skeleton->root;
    bool unchanged = !m_dirty && frame == m_lastFrame && x == m_skeleton->x && y == m_skeleton->y &&
                     sx == root->scaleX && sy == root->scaleY && flipX == m_skeleton->scaleX &&
                     flipY == m_skeleton->scaleY && angle == root->rotation;
    if (unchanged && instance == nullptr) return;
    if (!unchanged) {
        if (sprite == nullptr && instance != nullptr && g_SkeletonHooks.spriteOf != nullptr)
            sprite = g_SkeletonHooks.spriteOf(instance);
        spTrackEntry* entry = spAnimationState_getCurrent(m_animationState, 0);
        // Length of the animation in frames, so 2 seconds at 30 gives 60. It is 0 without an
        // animation or for one of zero duration, which has no frames to step through.
        float n = entry != nullptr && entry->animation != nullptr
                      ? static_cast<float>(FrameRate(sprite)) * entry->animation->duration
                      : 0.0f;
        if (n > 0.0f) {
            float e = Wrap(frame, n), f = Wrap(m_lastFrame, n);
            if (m_dirty || e != f) {
                int32_t direction = e > f ? 1 : (e < f ? -1 : 0);
                // A jump of half the animation or more is taken as a wrap or a seek, so it says
                // nothing about the direction of play.
                if (std::fabs(e - f) >= n / 2.0f) direction = 0;
                // Uses the direction of the previous step to cross the loop point. Playing
                // forwards from 58 to 1 of 60, e becomes 61 and the step is +3 frames; backwards
                // from 1 to 58, f becomes 61 and the step is -3.
                if (m_direction > 0 && e < f) {
                    e += n;
                } else if (m_direction < 0 && f < e) {
                    f += n;
                }
                // Catches a forward wrap when no direction is known: from 59.5 to 0.2 of 60 the
                // drop is 59.3, at least 59, so e becomes 60.2 and the step is +0.7.
                if (f - e >= n - 1.0f) e += n;
                m_direction = direction;
                float duration = m_currentAnimation != nullptr ? m_currentAnimation->duration : 0.0f;
                // Three frames of 60 in a 2 second animation make a step of 0.1 seconds. The
                // update moves every track, so the others advance by the same time as track 0.
                spAnimationState_update(m_animationState, (e - f) / n * duration);
            }
        } else if (m_dirty) {
            // With no frame length to scale by, a changed state is moved on by a fixed second
            // instead.
            spAnimationState_update(m_animationState, 1.0f);
        }
        // Animation events crossed by the step reach EventCallback from here. The root is written
        // afterwards because a timeline that keys the root bone would otherwise replace the
        // requested scale and rotation.
        spAnimationState_apply(m_animationState, m_skeleton);
        m_lastFrame = frame;
        m_skeleton->x = x;
        m_skeleton->y = y;
        m_skeleton->scaleX = flipX;
        m_skeleton->scaleY = flipY;
        root->scaleX = sx;
        root->scaleY = sy;
        root->rotation = angle;
        m_dirty = false;
    }
    // Raised after the tracks are applied but before the world transforms are computed, so bone
    // changes made in the event show in this pose and in the bounds.
    if (instance != nullptr && g_SkeletonHooks.performOtherEvent != nullptr)
        g_SkeletonHooks.performOtherEvent(instance, EVENT_OTHER_ANIMATION_UPDATE);
    spSkeleton_updateWorldTransform(m_skeleton);
    spSkeletonBounds_update(m_bounds, m_skeleton, 1);
}

// Converts seconds to the nearest whole frame: 0.5 seconds of a 2 second, 60 frame animation gives
// 15. Passing no sprite or instance on makes SetAnimationTransform use the same rate to convert
// back.
void CSkeletonInstance::SetAnimationTransformTime(float seconds, float x, float y, float xscale, float yscale,
                                                  float angle) {
    spTrackEntry* entry = Track(0);
    float n = entry != nullptr ? static_cast<float>(FrameRate(nullptr)) * entry->animation->duration : 0.0f;
    float duration = m_currentAnimation != nullptr ? m_currentAnimation->duration : 0.0f;
    float frame = duration > 0.0f ? std::floor(seconds / duration * n + 0.5f) : 0.0f;
    SetAnimationTransform(frame, x, y, xscale, yscale, angle, nullptr, nullptr);
}

float CSkeletonInstance::FrameCount(CSprite* sprite, int32_t track) {
    spTrackEntry* entry = Track(track);
    return entry != nullptr ? static_cast<float>(FrameRate(sprite)) * entry->animation->duration : 0.0f;
}

float CSkeletonInstance::ImageIndex(int32_t track) {
    spTrackEntry* entry = Track(track);
    // The rate is cut to a whole number here and in SetImageIndex, so the two agree with each
    // other; FrameCount keeps the fraction. A rate below 1 becomes 0 and is caught by the next
    // test.
    auto r = static_cast<float>(static_cast<int32_t>(FrameRate(nullptr)));
    if (entry == nullptr || r <= 0.0f) return 0.0f;
    float n = r * entry->animation->duration;
    // Track time keeps growing over loops, so it is wrapped: 2.5 seconds at 30 is frame 75, which
    // is 15 in a 60 frame animation.
    return n > 0.0f ? Wrap(entry->trackTime * r, n) : 0.0f;
}

// Returns the new track time in seconds, but hands the index back unchanged when there is no such
// track or no usable rate. An index of -3 in 60 frames at 30 wraps to 57, giving 1.9.
float CSkeletonInstance::SetImageIndex(int32_t track, float index) {
    spTrackEntry* entry = Track(track);
    auto r = static_cast<float>(static_cast<int32_t>(FrameRate(nullptr)));
    if (entry == nullptr || r <= 0.0f) return index;
    float n = entry->animation->duration * r;
    float time = n > 0.0f ? Wrap(index, n) / r : 0.0f;
    entry->trackTime = time;
    // The frame passed to the next pose may equal the last one, and without this mark the new
    // track time would not be applied.
    m_dirty = true;
    return time;
}

bool CSkeletonInstance::Looping(int32_t track) {
    spTrackEntry* entry = Track(track);
    return entry != nullptr && entry->loop != 0;
}

// A looping track never counts as finished, nor does one without an animation.
bool CSkeletonInstance::Finished(int32_t track) {
    spTrackEntry* entry = Track(track);
    return entry != nullptr && entry->loop == 0 && entry->trackTime >= entry->animation->duration;
}

float CSkeletonInstance::GetDuration(const char* name) {
    spAnimation* animation = m_skeletonData != nullptr && name != nullptr
                                 ? spSkeletonData_findAnimation(m_skeletonData, name)
                                 : nullptr;
    if (animation == nullptr) {
        rel_csol->Output("WARNING: Could not find animation \"%s\"\n", name != nullptr ? name : "");
        return 0.0f;
    }
    return animation->duration;
}

int32_t CSkeletonInstance::GetFrames(const char* name) {
    spAnimation* animation = m_skeletonData != nullptr && name != nullptr
                                 ? spSkeletonData_findAnimation(m_skeletonData, name)
                                 : nullptr;
    if (animation == nullptr) {
        rel_csol->Output("WARNING: Could not find animation \"%s\"\n", name != nullptr ? name : "");
        return 0;
    }
    auto r = static_cast<float>(static_cast<int32_t>(FrameRate(nullptr)));
    // Rounds to the nearest frame: 0.99 seconds at 30 is 29.7 and gives 30.
    return static_cast<int32_t>(r * animation->duration + 0.5f);
}

float* CSkeletonInstance::GetAnimationEventFrames(const char* name, const char* event, int32_t& count) {
    // Set before the first exit, so a null result always comes with a count of 0.
    count = 0;
    const char* shown = name != nullptr ? name : "";
    spAnimation* animation = m_skeletonData != nullptr && name != nullptr
                                 ? spSkeletonData_findAnimation(m_skeletonData, name)
                                 : nullptr;
    if (animation == nullptr) {
        rel_csol->Output("WARNING: Could not find animation \"%s\"\n", shown);
        return nullptr;
    }
    if (animation->timelinesCount == 0) {
        rel_csol->Output("WARNING: Animation \"%s\" has no timelines\n", shown);
        return nullptr;
    }
    const spEventTimeline* events = nullptr;
    // Stops at the first event timeline, the only one searched for keys.
    for (int i = 0; i < animation->timelinesCount && events == nullptr; ++i) {
        if (animation->timelines[i]->type == SP_TIMELINE_EVENT)
            events = reinterpret_cast<const spEventTimeline*>(animation->timelines[i]);
    }
    if (events == nullptr) {
        rel_csol->Output("WARNING: Could not find any events in animation \"%s\"\n", shown);
        return nullptr;
    }
    auto r = static_cast<float>(FrameRate(nullptr));
    // Sized for every key in the timeline, as the number of matches is not yet known, and for at
    // least one element. The caller releases it through MemoryManager; with no match it is
    // released below.
    auto* frames = static_cast<float*>(MemoryManager::Alloc(
        sizeof(float) * static_cast<size_t>(events->framesCount > 0 ? events->framesCount : 1), __FILE__,
        __LINE__, true));
    for (int k = 0; k < events->framesCount; ++k) {
        const spEvent* key = events->events[k];
        if (key != nullptr && key->data != nullptr && key->data->name != nullptr && event != nullptr &&
            strcmp(key->data->name, event) == 0)
            frames[count++] = events->frames[k] * r;
    }
    if (count == 0) {
        rel_csol->Output("WARNING: Could not find event with name \"%s\" in animation \"%s\"\n",
                         event != nullptr ? event : "", shown);
        MemoryManager::Free(frames);
        return nullptr;
    }
    return frames;
}

// Only events keyed in an animation are passed on, not the start or end of tracks. They go to the
// instance being drawn, so posing while none is set drops them.
void CSkeletonInstance::EventCallback(int32_t track, spEventType type, spEvent* event) {
    ZVObjectBase* instance = CSkeletonSprite::ms_drawInstance;
    if (type != SP_ANIMATION_EVENT || event == nullptr || event->data == nullptr || instance == nullptr)
        return;
    // The key's own string wins over the event's default, and an empty text stands in when neither
    // exists.
    const char* text = event->stringValue != nullptr         ? event->stringValue
                       : event->data->stringValue != nullptr ? event->data->stringValue
                                                             : "";
    // Each entry is a key, a number and a text, with a null text for the numeric ones.
    int32_t map =
        CreateDsMap(5, "name", 0.0, event->data->name != nullptr ? event->data->name : "", "track",
                    static_cast<double>(track), nullptr, "integer", static_cast<double>(event->intValue),
                    nullptr, "float", static_cast<double>(event->floatValue), nullptr, "string", 0.0, text);
    g_RunningEvent.eventData = map;
    if (g_SkeletonHooks.performOtherEvent != nullptr)
        g_SkeletonHooks.performOtherEvent(instance, EVENT_OTHER_ANIMATION_EVENT);
    {
        // The map lives only while the event runs, so a handler must copy what it wants to keep.
        // The lock covers just the destruction, not the event itself.
        DS_AutoMutex lock;
        DestroyDsMap(map);
    }
    g_RunningEvent.eventData = -1;
}
