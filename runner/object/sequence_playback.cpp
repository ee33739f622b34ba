/*
 * Plays the sequences of a room one step at a time: UpdateInstancesForRoom moves each element's
 * head, walks its tracks and, after the last element, runs the events the step has queued. The
 * walk evaluates tracks into a tree of nodes kept on the sequence instance and hands one matrix
 * down, from which sounds, nested sequences and controlled instances take their place. StackPush
 * records the path of tracks, keyframes and keys to the current spot; the records of instances and
 * emitters are found by that path, so the pushes must stand before a lookup. The remaining code
 * animates sprites built on sequences and creates, pauses and frees sequence instances along with
 * their layer elements.
 */
#include "runner/object/sequence_playback.h"

#include <algorithm>
#include <cmath>

#include "runner/audio/audio_engine.h"
#include "runner/audio/audio_props.h"
#include "runner/core/math_epsilon.h"
#include "runner/core/runner_state.h"
#include "runner/core/timing_source.h"
#include "runner/core/write_barrier.h"
#include "runner/data/ds_helpers.h"
#include "runner/data/ds_registry.h"
#include "runner/object/instance.h"
#include "runner/object/instance_commands.h"
#include "runner/object/layer.h"
#include "runner/object/layer_manager.h"
#include "runner/object/object_definition.h"
#include "runner/object/perform_event.h"
#include "runner/object/room.h"
#include "runner/platform/console.h"
#include "runner/sequence/sequence_events.h"
#include "runner/sprite/sprite_table.h"

namespace {

// Degrees per radian as playback stores it, and the tolerance within which a mirrored
// instance's angle agrees with its track's rotation.
constexpr float kDegreesPerRadian = 57.2957763671875f;
constexpr float kRotationTolerance = 0.0001f;
// The override object that stands for every object.
constexpr int32_t kOverrideAll = -3;
// Replacements below this are object indices, others instance ids.
constexpr int32_t kFirstReplacementInstanceId = 10000;
// An instance track's node names no instance.
constexpr int32_t kNoInstance = -4;
// The Other events of broadcast messages and of an animation's end.
constexpr int32_t OTHER_BROADCAST_MESSAGE = 76;
constexpr int32_t kOtherAnimationEnd = 7;

int32_t FramesLastSecond() {
    return g_SequenceHooks.framesLastSecond != nullptr ? g_SequenceHooks.framesLastSecond() : 0;
}

// Negative ids, such as kNoInstance or the -1 of an entry without an instance, give null without a
// lookup.
CInstance* LiveInstance(int32_t id) {
    return id >= 0 ? CInstance::Find(id) : nullptr;
}

// The element of an id in a room when it is a sequence element.
CLayerSequenceElement* AsSequenceElement(CLayerElementBase* element) {
    // The type tag has to be tested first, because static_cast checks nothing itself.
    return element != nullptr && element->m_type == LAYER_ELEMENT_SEQUENCE
               ? static_cast<CLayerSequenceElement*>(element)
               : nullptr;
}

// The per-step context of one element's instance.
struct Playing {
    // One context is made per element and passed unchanged into nested sequences, so at any depth
    // element and instance are those of the outermost sequence.
    CLayerSequenceElement* element;
    CSequenceInstance* instance;
    double frameRate;  // the game timer's
};

// The node at the cursor (made when missing, the owner's child when the owner is a node) and
// the cursor moved on to its next sibling.
TrackEvalNode* GetOrEmplaceTrackEvalNode(ZVObjectBase* owner, TrackEvalNode**& cursor,
                                         ZVObjectBase*& holder) {
    // The cursor is the address of the link that should lead to the next node: the owner's first
    // slot to begin with, then the m_pNext of the node before. Storing through it therefore
    // appends. Nodes belong to tracks by order alone, which is why HandleUpdateTracks compares
    // m_pTrack after each call.
    TrackEvalNode* node = *cursor;
    if (node == nullptr) {
        TrackEvalNode* parent = owner != nullptr && owner->m_kind == OBJECT_KIND_TRACK_EVAL_NODE
                                    ? static_cast<TrackEvalNode*>(owner)
                                    : nullptr;
        node = new TrackEvalNode(parent);
        *cursor = node;
        // holder is the object whose link was just written, the owner for the first node and the
        // previous sibling after that. The collector has to be told of the reference from it as
        // well as of the one from the owner.
        DeterminePotentialRoot(holder, node);
        DeterminePotentialRoot(owner, node);
    }
    // Cursor and holder move together, so holder stays the object that contains the link the
    // cursor points to.
    cursor = &node->m_pNext;
    holder = node;
    return node;
}

void Translate(zvMatrix& m, float x, float y) {
    zvMatrix t;
    zvMatrix::SetIdentity(t);
    // Elements 12 and 13 carry the x and y of a transform, the same places from which the audio
    // and instance handling read a track's position.
    t.m[12] = x;
    t.m[13] = y;
    MultiplyTransforms(m, m, t);
}

// The parameters a node takes from its parent node: values it did not set itself, and colours,
// gains, pitches, falloffs, image speeds and indices combined.
void InheritFromParent(TrackEval& eval, const TrackEval& parent) {
    // Copied before the parent's bits are merged in: ownSet has to know what this node set itself,
    // and the merged mask would make every inherited parameter look like its own.
    uint32_t own = eval.setMask;
    auto inherited = [&](int32_t parameter) { return (parent.setMask & ParameterBit(parameter)) != 0; };
    auto ownSet = [&](int32_t parameter) { return (own & ParameterBit(parameter)) != 0; };
    // The merged mask also carries parameters further down. Parents are handled before their
    // children, so a grandchild sees what its parent inherited as set there.
    eval.setMask |= parent.setMask;
    // With a parent gain of 0.5, a node whose own gain is 0.8 ends at 0.4, a node that set none
    // takes 0.5, and where the parent set no gain the node's value stays as it is.
    auto combine = [&](int32_t parameter, float& value, float from, bool product) {
        if (!inherited(parameter)) return;
        if (!ownSet(parameter)) {
            value = from;
        } else {
            value = product ? value * from : value + from;
        }
    };
    auto take = [&](int32_t parameter, float& value, float from) {
        if (inherited(parameter) && !ownSet(parameter)) value = from;
    };
    // The four channels share one parameter bit, so a colour is inherited or combined as a whole.
    for (int32_t c = 0; c < 4; ++c) {
        combine(eT_BlendMultiply, eval.colormultiply[c], parent.colormultiply[c], true);
        combine(eT_BlendAdd, eval.coloradd[c], parent.coloradd[c], false);
    }
    combine(eT_Gain, eval.gain, parent.gain, true);
    combine(eT_Pitch, eval.pitch, parent.pitch, true);
    combine(eT_Falloff, eval.falloff, parent.falloff, true);
    combine(eT_ImageSpeed, eval.imagespeed, parent.imagespeed, true);
    combine(eT_ImageIndex, eval.imageindex, parent.imageindex, false);
    take(eT_Rotation, eval.rotation, parent.rotation);
    take(eT_Position, eval.posx, parent.posx);
    take(eT_Position, eval.posy, parent.posy);
    take(eT_Scale, eval.scalex, parent.scalex);
    take(eT_Scale, eval.scaley, parent.scaley);
    take(eT_Origin, eval.xorigin, parent.xorigin);
    take(eT_Origin, eval.yorigin, parent.yorigin);
    take(eT_FrameSize, eval.frameSizeX, parent.frameSizeX);
    take(eT_FrameSize, eval.frameSizeY, parent.frameSizeY);
    take(eT_CharacterSpacing, eval.characterSpacing, parent.characterSpacing);
    take(eT_LineSpacing, eval.lineSpacing, parent.lineSpacing);
    take(eT_ParagraphSpacing, eval.paragraphSpacing, parent.paragraphSpacing);
}

void HandleUpdateTracks(const Playing& playing, CSequence* sequence, TrackEvalNode** slot,
                        ZVObjectBase* owner, zvMatrix& matrix, CSequenceBaseTrack* parentTrack,
                        CSequenceBaseTrack* first, float head, float lastHead, float direction, bool force);

// --- Graphic tracks ---

// The broadcast messages of the sequence a graphic key's sprite is built on, passed while the
// key shows.
void HandleSpriteSequenceMessageEvents(TrackEvalNode* node, const Playing& playing, float head,
                                       float lastHead, float direction, const CSequence* spriteSequence,
                                       const CSprite* sprite, CSequenceBaseTrack* track) {
    const TrackEval& eval = node->m_eval;
    if (spriteSequence == nullptr || (eval.evalFlags & kEvalFlagImageIndex) != 0) return;
    const IKeyframeStore* store = track->getKeyframes();  // it holds the key shown
    if (store->getKeyframeCount() == 0) return;
    int32_t active = store->FindActive(head, spriteSequence->m_length);
    if (active < 0 || sprite->m_numFrames < 2) return;
    const CKeyframe* keyframe = store->KeyframeAt(active);
    const CKeyframe* next = store->KeyframeAt(active + 1);
    float span = keyframe->m_length;
    if (keyframe->m_stretch)
        span = (next != nullptr ? next->m_frame : spriteSequence->m_length) - keyframe->m_frame - 1.0f;
    // The head is held inside the key's span before the key's start is taken off: for a key at
    // frame 10 with a span of 5, a head of 12 gives a local position of 2, and one past the end
    // gives at most 5.
    float position = std::min(std::max(head, keyframe->m_frame), keyframe->m_frame + span);
    float local = position - keyframe->m_frame;
    // With the image-speed flag set, the distance the animation has covered replaces the time
    // since the key began, as a varying speed makes the two differ. A negative distance means
    // there is none to use.
    if ((eval.evalFlags & kEvalFlagImageSpeed) != 0 && eval.animDistance >= 0.0f) local = eval.animDistance;
    float rate = 1.0f;
    if (spriteSequence->m_playbackSpeedType == eSpeed_PerGameFrame) {
        rate = static_cast<float>(playing.frameRate / spriteSequence->m_playbackSpeed *
                                  spriteSequence->m_playbackSpeed);
    }
    float q = WrapSequencePosition(spriteSequence, rate * local, nullptr);
    if (Sequence_FrameTrack(spriteSequence) == nullptr) return;
    float fps = static_cast<float>(FramesLastSecond());
    HandleSpriteMessageEvents(spriteSequence, playing.instance->m_id, fps, spriteSequence->m_playbackSpeed,
                              direction, lastHead, q);
}

// The first key of the keyframe of the track's store active at the head (null for none), taken
// from the memo while it holds, else looked up and remembered with the heads its keyframe
// certainly holds. A track's store is its own for life, or its link's (set when it is read).
CTrackKeyBase* ShownKey(TrackEvalNode::ShownKey& memo, CSequenceBaseTrack* track, float head, float length) {
    // The memo holds for the same track while neither clock has moved and the head lies from
    // `from` up to, but not including, `to`. A head exactly at `to` is looked up afresh, since
    // another key may start there.
    if (memo.track == track && memo.clock == g_SequenceClocks.changeIndex &&
        memo.edits == g_SequenceClocks.keyframeEdits && memo.from <= head && head < memo.to) {
        return memo.key;
    }
    const IKeyframeStore* store = track->getKeyframes();
    if (store == nullptr || store->getKeyframeCount() == 0) return nullptr;
    int32_t active = store->FindActive(head, length);
    // Finding no key leaves the memo as it was; its own conditions decide whether it serves a
    // later head.
    if (active < 0) return nullptr;
    CTrackKeyBase* key = store->KeyframeAt(active)->FirstKey();
    // ActiveSpan fills from and to. When it can give no span, a null track is stored, which
    // matches no track the walk passes in, so the next call looks the key up again.
    memo.track = store->ActiveSpan(active, memo.from, memo.to) ? track : nullptr;
    memo.clock = g_SequenceClocks.changeIndex;
    memo.edits = g_SequenceClocks.keyframeEdits;
    memo.key = key;
    return key;
}

// `evaluated`: the track's values were just evaluated; a held evaluation already carries the
// sprite's origin, which is added once.
void HandleSpriteTrackUpdate(TrackEvalNode* node, const Playing& playing, CSequenceBaseTrack* track,
                             float direction, float lastHead, float head, float length, bool evaluated) {
    TrackEval& eval = node->m_eval;
    // Cleared before the lookup, so a head with no active key or a key whose sprite is gone does
    // not leave the sprite of an earlier step showing.
    eval.spriteIndex = -1;
    auto* key = KeyAs<CGraphicTrackKey>(ShownKey(node->m_shownKey, track, head, length));
    const CSprite* sprite = key != nullptr ? Sprite_Data(key->m_spriteIndex) : nullptr;
    if (sprite == nullptr) return;
    eval.spriteIndex = key->m_spriteIndex;
    // Added on top of the origin the track evaluated. Doing so on a held evaluation would let the
    // sprite's origin grow with each step: 16 would become 32, then 48.
    if (evaluated && (eval.evalFlags & kEvalFlagXOrigin) == 0)
        eval.xorigin += static_cast<float>(sprite->m_xOrigin);
    if (evaluated && (eval.evalFlags & kEvalFlagYOrigin) == 0)
        eval.yorigin += static_cast<float>(sprite->m_yOrigin);
    if (sprite->m_sequence == nullptr) return;  // most sprites are not built on a sequence
    HandleSpriteSequenceMessageEvents(node, playing, head, lastHead, direction, Sprite_Sequence(sprite),
                                      sprite, track);
}

// --- Nested sequences ---

void HandleSequenceTrackUpdate(const Playing& playing, const CSequence* sequence, TrackEvalNode* node,
                               zvMatrix& matrix, CSequenceBaseTrack* track, float head, float lastHead,
                               float direction, int32_t phase, bool force) {
    // Runs twice for each nested-sequence track of the walk. Phase 0 adds the nested origin before
    // the track's matrix is built; phase 1, with the matrix ready, walks the nested tracks. Both
    // phases clear the nested sequence first and phase 1 alone sets it, so it stays cleared when
    // no key is under the head.
    TrackEval& eval = node->m_eval;
    eval.sequenceID = -1;
    eval.sequence = nullptr;
    IKeyframeStore* store = track->getKeyframes();
    if (store == nullptr) return;
    float speed = sequence->m_playbackSpeed;
    // A negative speed is expressed as a positive one in the opposite direction: speed -2 with
    // direction 1 is looked up as speed 2 with direction -1.
    if (speed < 0.0f) {
        direction = -direction;
        speed = -speed;
    }
    KeyframeRanges ranges;
    if (!store->GetKeyframeIndexRanges(sequence->m_playbackMode, speed, sequence->m_length, lastHead, head,
                                       direction, ranges, false, false)) {
        return;
    }
    // The nested direction comes from comparing the two heads, not from the direction passed in. A
    // head that has not moved counts as going forward.
    float moving = lastHead > head ? -1.0f : 1.0f;
    for (int32_t pair = 0; pair < 2; ++pair) {
        // A backward step over several keyframes lists its range backwards: it is passed over.
        if (ranges.first[pair] < 0 || ranges.first[pair] > ranges.last[pair]) continue;
        for (int32_t i = ranges.first[pair]; i <= ranges.last[pair]; ++i) {
            CKeyframe* keyframe = store->KeyframeAt(i);
            auto* key = KeyAs<CSequenceTrackKey>(keyframe->FirstKey());
            CSequence* nested =
                key != nullptr ? g_SequenceManager.GetSequenceFromID(key->m_sequenceId) : nullptr;
            if (nested == nullptr) continue;
            // The pushes last to the end of this pass, so everything inside the nested sequence is
            // found by a path that includes this keyframe and key. Two keys that play the same
            // sequence therefore keep separate instances and emitters.
            StackPush pushKeyframe(keyframe), pushKey(key), pushNested(nested);
            const CKeyframe* next = store->KeyframeAt(i + 1);
            float span = keyframe->m_length;
            if (keyframe->m_stretch)
                span = (next != nullptr ? next->m_frame : sequence->m_length) - keyframe->m_frame;
            // The range can list keys the head has already left, so each is tested again by whole
            // frames. For a key at frame 10 with a span of 5, heads from 10 up to just under 15
            // pass and 15 does not.
            float whole = std::trunc(head);
            if (!(keyframe->m_frame <= whole && whole < keyframe->m_frame + span)) continue;
            if (phase == 0) {  // the nested origin joins a fresh evaluation only (force)
                if (force && (eval.evalFlags & kEvalFlagXOrigin) == 0) eval.xorigin += nested->m_xorigin;
                if (force && (eval.evalFlags & kEvalFlagYOrigin) == 0) eval.yorigin += nested->m_yorigin;
                continue;
            }
            eval.sequenceID = nested->m_id;
            eval.sequence = nested;
            DeterminePotentialRoot(node, nested);
            float rate = 1.0f;
            // The rate turns frames of this sequence into frames of the nested one. With this one
            // at 60 per second and the nested one at 30 it is 0.5, so 20 frames into the key is
            // nested frame 10. A speed of zero keeps the rate at 1 and avoids a division by zero.
            if (sequence->m_playbackSpeed != 0.0f) {
                rate = nested->m_playbackSpeed;
                if (sequence->m_playbackSpeedType == eSpeed_PerSecond) rate /= sequence->m_playbackSpeed;
            }
            // Positions outside the key are held at its ends. A last head from before the key
            // began maps to 0, so a nested sequence entered on this step starts from its
            // beginning.
            auto mapped = [&](float position) {
                return (std::min(std::max(position, keyframe->m_frame), keyframe->m_frame + span) -
                        keyframe->m_frame) *
                       rate;
            };
            float childDirection = moving;
            float childHead = mapped(head);
            // In ping-pong mode the wrap may turn childDirection around; the other modes pass null
            // and keep the direction in which the head moved.
            if (nested->m_playbackMode == ePlayback_PingPong) {
                childHead = WrapSequencePosition(nested, childHead, &childDirection);
            } else {
                childHead = WrapSequencePosition(nested, childHead, nullptr);
            }
            // The nested tracks get their nodes below this one, so they inherit its values as
            // child tracks do, and they start from the matrix that already includes this track.
            // Passing force on makes them evaluate again whenever this track did.
            HandleUpdateTracks(playing, nested, &node->m_pFirstChild, node, matrix, track,
                               nested->m_pFirstTrack, childHead, mapped(lastHead), childDirection, force);
        }
    }
}

// --- Audio ---

void HandleAudioTrackUpdate(const Playing& playing, const CSequence* sequence, TrackEval& eval,
                            const zvMatrix& matrix, CSequenceBaseTrack* track, float head, float lastHead,
                            float direction) {
    eval.emitterIndex = -1;
    eval.soundIndex = -1;
    IKeyframeStore* store = track->getKeyframes();
    if (store == nullptr) return;
    CSequenceInstance* instance = playing.instance;
    int32_t active = store->FindActive(head, sequence->m_length);
    // With -1 no keyframe matches in the loop below, so a finished, paused or hidden track stops
    // the sounds its keys still hold.
    if (instance->m_finished || instance->m_paused || !track->visible()) active = -1;
    // eval.gain already includes the parents' gains through InheritFromParent. A track gain of 0.8
    // with an instance volume of 0.5 and a sequence volume of 1 plays at 0.4.
    double gain = eval.gain * instance->m_volume * sequence->m_volume;
    // All keyframes are visited, not just the active one, because a sound started by a key has to
    // be stopped once the head has left that key.
    for (int32_t i = 0; i < store->getKeyframeCount(); ++i) {
        CKeyframe* keyframe = store->KeyframeAt(i);
        StackPush pushKeyframe(keyframe);
        for (const auto& entry : *keyframe->m_channels) {
            auto* key = KeyAs<CAudioTrackKey>(entry.v);
            StackPush pushKey(entry.v);
            CSeqTrackAudioInfo* info = instance->FindAudioInfo();
            // Without an entry for the current path there is no emitter to play on, and the key is
            // passed over.
            if (info == nullptr) continue;
            if (i != active) {
                if (info->sound >= 0) {
                    Audio_StopSound(info->sound);
                    info->sound = -1;
                }
                continue;
            }
            // A sound runs on while the head keeps moving the way it was started. If the head
            // loops from 50 back to 2 during forward play, 1 * (2 - 50) is negative, so the sound
            // is stopped here and started again below at its new offset.
            if (info->sound >= 0 && (info->playDirection * direction <= 0.0f ||
                                     static_cast<float>(info->playDirection) * (head - lastHead) <= 0.0f)) {
                Audio_StopSound(info->sound);
                info->sound = -1;
            }
            if (info->sound < 0 && key != nullptr) {
                info->playDirection = static_cast<int32_t>(direction);
                AudioPlaybackProperties request(info->emitter, key->m_soundIndex, key->m_playbackMode == 0,
                                                1.0);
                info->sound = Audio_PlaySound(request);
                // The offset is how far into the key playback already is. For a key at frame 10
                // with length 20 and the head at 15, forward play starts 5 frames in; backward
                // play starts 10 + 20 - 1 - 15 = 14 frames in, counted from the key's last frame
                // and not below 0.
                float offset = info->playDirection >= 1
                                   ? head - keyframe->m_frame
                                   : std::max(keyframe->m_frame + keyframe->m_length - 1.0f - head, 0.0f);
                float speed = sequence->m_playbackSpeed * instance->m_speedScale;
                // For a sequence timed per second this turns frames into seconds: 30 frames at
                // speed 60 are 0.5. A speed of zero or less leaves the offset undivided.
                if (speed > 0.0f) offset /= speed;
                if (info->sound >= 0) Audio_SetTrackPos(info->sound, offset);
            }
            if (info->sound >= 0) {
                // Set again on each update while the sound is held, not just at its start, so that
                // it follows the track's gain, pitch and place.
                Audio_SetEmitterGain(info->emitter, gain);
                Audio_SetEmitterPitch(info->emitter, eval.pitch);
                Audio_SetEmitterPosition(info->emitter, matrix.m[12], matrix.m[13], 0.0);
            }
            // When the active key has several channels, the node keeps the emitter and sound of
            // the last one that has an entry.
            eval.emitterIndex = info->emitter;
            eval.soundIndex = info->sound;
        }
    }
}

// --- Instances ---

// The colour a track's multiply colour gives an instance under the element's blend and alpha.
void ApplyColour(CInstance* target, const TrackEval& eval, const CLayerSequenceElement* element) {
    // The low 24 bits hold three channels of 8 bits, the first one lowest. A white blend needs no
    // scaling and is left out of the product.
    uint32_t blend = element->m_imageBlend & 0xFFFFFFu;
    uint32_t colour = 0;
    for (int32_t c = 0; c < 3; ++c) {
        float channel = eval.colormultiply[c] * 255.0f;
        if (blend != 0xFFFFFFu) channel *= static_cast<float>((blend >> (8 * c)) & 0xFFu) / 255.0f;
        // The fraction is cut, not rounded: a multiply value of 0.5 under a white blend gives
        // 127.5 and is stored as 127. The mask keeps a channel from spilling into the one above
        // it.
        colour |= (static_cast<uint32_t>(static_cast<int32_t>(channel)) & 0xFFu) << (8 * c);
    }
    target->i_imageblend = colour;
    target->i_imagealpha = eval.colormultiply[3] * element->m_imageAlpha;
}

// The image index of an instance whose sprite is built on a sequence, from how far the track's
// animation got: the frame of the sprite-frames key active at that position, or -1.
void ApplyAnimationDistance(CInstance* target, const TrackEval& eval, const CSequence* playing,
                            double frameRate) {
    const CSequence* own = Sprite_Sequence(Sprite_Data(target->i_spriteindex));
    if (own == nullptr || eval.animDistance < 0.0f) return;
    // Turns frames of the playing sequence into frames of the sprite's own. At 60 game frames a
    // second, with the playing sequence at speed 30 and the sprite at 1 per game frame, the rate
    // is 2. For a sprite at 15 per second it is 15 / 30 = 0.5, so a distance of 10 gives position
    // 5.
    double rate = own->m_playbackSpeedType == eSpeed_PerGameFrame
                      ? frameRate / playing->m_playbackSpeed * own->m_playbackSpeed
                      : own->m_playbackSpeed / playing->m_playbackSpeed;
    float position = WrapSequencePosition(own, static_cast<float>(rate * eval.animDistance), nullptr);
    CSequenceSpriteFramesTrack* frames = Sequence_FrameTrack(own);
    IKeyframeStore* store = frames != nullptr ? frames->getKeyframeStore() : nullptr;
    if (store == nullptr) return;
    int32_t active = store->FindActive(position, own->m_length);
    auto* key = active >= 0 ? KeyAs<CSpriteFramesTrackKey>(store->KeyframeAt(active)->FirstKey()) : nullptr;
    target->i_imageindex = key != nullptr ? static_cast<float>(key->m_imageIndex) : -1.0f;
}

void HandleInstanceTrackUpdate(const Playing& playing, const CSequence* sequence, TrackEval& eval,
                               const zvMatrix& matrix, CSequenceBaseTrack* track, float head) {
    // Cleared at the start, so the node names an instance just while the active key has a live
    // one.
    eval.instanceID = kNoInstance;
    IKeyframeStore* store = track->getKeyframes();
    if (store == nullptr || store->getKeyframeCount() == 0) return;
    const float* e = matrix.m;
    // The transform is taken apart again, since an instance stores position, angle and scales and
    // not a matrix. The angle is that of the matrix's x axis, negated to run in the same sense as
    // eval.rotation, with which it is compared below.
    float angle = std::atan2(e[1], e[0]) * -kDegreesPerRadian;
    float scaleX = std::sqrt(e[0] * e[0] + e[1] * e[1]);
    float scaleY = std::sqrt(e[4] * e[4] + e[5] * e[5]);
    // The scales above are lengths and cannot be negative, so a mirrored axis shows only in the
    // sign of this determinant.
    if (e[0] * e[5] - e[1] * e[4] < 0.0f) {  // mirrored
        // Tells which axis is mirrored. With rotation 0 and an x scale of -2, the angle read is
        // half a turn off, so the x scale gets the sign and the half turn is taken out. If the
        // angle agrees with the rotation, the y axis was the mirrored one.
        if (std::fabs(angle - eval.rotation) > kRotationTolerance) {
            scaleX = -scaleX;
            angle -= 180.0f;
        } else {
            scaleY = -scaleY;
        }
    }
    CSequenceInstance* instance = playing.instance;
    const CLayerSequenceElement* element = playing.element;
    const CLayer* layer = element->m_pLayer;
    // RootMatrix adds the layer's offset to the transform, so on a moved layer the position is
    // written even if no track or property sets one.
    bool layerOffset = layer != nullptr && (layer->m_xoffset != 0.0f || layer->m_yoffset != 0.0f);
    int32_t active = store->FindActive(head, sequence->m_length);
    uint32_t set = eval.setMask;
    uint32_t changed = element->m_changedProperties;
    // A property counts when a track set it or when the element's own value has changed since the
    // last update. Otherwise it is not written, and the instance keeps what its own code gave it.
    auto given = [&](int32_t parameter) { return ((set | changed) & ParameterBit(parameter)) != 0; };
    for (int32_t i = 0; i < store->getKeyframeCount(); ++i) {
        CKeyframe* keyframe = store->KeyframeAt(i);
        StackPush pushKeyframe(keyframe);
        for (const auto& entry : *keyframe->m_channels) {
            StackPush pushKey(entry.v);
            CSeqTrackInstanceInfo* info = instance->FindInstanceInfo();
            CInstance* target = info != nullptr ? LiveInstance(info->instanceId) : nullptr;
            if (target == nullptr) continue;
            target->m_Instflags |= INSTANCE_IN_SEQUENCE | INSTANCE_SEQUENCE_CONTROLLED;
            target->m_pSequenceInstance = instance;
            DeterminePotentialRoot(target, instance);
            // An instance whose key is not active is hidden, not destroyed. It has been marked as
            // belonging to the sequence just before, so it stays tied to it until its key shows
            // again.
            if (i != active) {
                target->m_Instflags &= ~INSTANCE_VISIBLE;
                continue;
            }
            eval.instanceID = target->i_id;
            target->m_Instflags |= INSTANCE_VISIBLE;
            if (given(eT_Position) || layerOffset) target->SetPosition(e[12], e[13]);
            if (given(eT_Rotation)) target->SetImageAngle(angle);
            if (given(eT_Scale)) {
                target->SetImageScaleX(scaleX);
                target->SetImageScaleY(scaleY);
            }
            // The colour is written if the track sets one or the element is tinted or faded; in
            // the plain case the instance's own blend and alpha are kept.
            if ((set & ParameterBit(eT_BlendMultiply)) != 0 ||
                (element->m_imageBlend & 0xFFFFFFu) != 0xFFFFFFu || element->m_imageAlpha != 1.0f) {
                ApplyColour(target, eval, element);
                target->UpdateSimpleTransform();
            }
            if ((set & ParameterBit(eT_ImageSpeed)) != 0) {
                target->i_imagespeed = eval.imagespeed;
                // An image index set by a track wins over one worked out from the animation's
                // distance; it is stored just below.
                if ((set & ParameterBit(eT_ImageIndex)) == 0)
                    ApplyAnimationDistance(target, eval, sequence, playing.frameRate);
            }
            if ((set & ParameterBit(eT_ImageIndex)) != 0) target->i_imageindex = eval.imageindex;
        }
    }
}

// --- The track walk ---

// Tracks the walk skips: parameter sub-tracks (read by their owner's evaluation) and disabled ones.
bool SkippedByWalk(const CSequenceBaseTrack* track) {
    // The range test relies on the parameter track types being numbered in one run from eSTT_Real
    // to eSTT_String. A type numbered between them would be skipped as well.
    return (track->m_type >= eSTT_Real && track->m_type <= eSTT_String) ||
           (track->m_pTags != nullptr && !track->enabled());  // most tracks have no tags
}

// Whether anything under the track reads the transform it leaves: its own audio, nested-sequence
// or instance handling, or a child track the walk visits. A graphic track whose children are all
// parameter sub-tracks needs none, and the product is not made.
bool NeedsWorldMatrix(const CSequenceBaseTrack* track) {
    if (track->m_type == eSTT_Audio || track->m_type == eSTT_Sequence || track->m_type == eSTT_Instance)
        return true;
    for (const CSequenceBaseTrack* child = track->m_pFirstChild; child != nullptr; child = child->m_pNext) {
        if (!SkippedByWalk(child)) return true;
    }
    return false;
}

// Walks a list of sibling tracks depth first. Each track is evaluated, given its sprite's or
// nested sequence's origin, turned into a matrix and merged with its parent's values; then its
// handler runs and its children are walked. Children read the parent's finished node, so a parent
// must be complete before the walk goes down. force says that the level above was evaluated anew,
// which makes this level do the same even if the head has not moved.
void HandleUpdateTracks(const Playing& playing, CSequence* sequence, TrackEvalNode** slot,
                        ZVObjectBase* owner, zvMatrix& matrix, CSequenceBaseTrack* parentTrack,
                        CSequenceBaseTrack* first, float head, float lastHead, float direction, bool force) {
    // The limit on the stack's depth ends the recursion when a sequence contains itself, directly
    // or through others.
    if (g_SeqStack.Count() > kMostSequenceNesting) return;
    ZVObjectBase* holder = owner;
    for (CSequenceBaseTrack* track = first; track != nullptr; track = track->m_pNext) {
        if (SkippedByWalk(track)) continue;
        StackPush pushTrack(track);
        TrackEvalNode* node = GetOrEmplaceTrackEvalNode(owner, slot, holder);
        if (node->m_pTrack != track) {  // a held reference needs no second barrier
            node->m_pTrack = track;
            DeterminePotentialRoot(node, track);
        }
        TrackEval& eval = node->m_eval;
        const TrackEvalNode* parent = node->m_pParent;
        // While the head stands still, as in a paused sequence, the values of the last evaluation
        // are kept. The result goes down to the children as force, because their values include
        // what they inherited from this node.
        bool evaluated = force || eval.lastEvalHead != head;
        if (evaluated) {
            // At the top level all bits are set. Below a parent, the parameters the parent set are
            // cleared unless it also holds them: a setMask of 0110 and a heldMask of 0010 give
            // 1011 in the low four bits.
            uint32_t keep = parent == nullptr ? ~0u : ~parent->m_eval.setMask | parent->m_eval.heldMask;
            track->EvaluateTrack(head, sequence->m_length, eval, keep);
            eval.lastEvalHead = head;
        }
        // This comes before the matrix is built, because the origins of a sprite or nested
        // sequence have to be in eval by then.
        if (track->m_type == eSTT_Sequence) {
            HandleSequenceTrackUpdate(playing, sequence, node, matrix, track, head, lastHead, direction, 0,
                                      evaluated);
        } else if (track->m_type == eSTT_Graphic) {
            HandleSpriteTrackUpdate(node, playing, track, direction, lastHead, head, sequence->m_length,
                                    evaluated);
        }
        // A held evaluation still carries its matrix and inherited values. Merging again would
        // apply the parent twice: a gain of 0.5 under a parent's 0.5 would fall from 0.25 to
        // 0.125.
        if (evaluated) {
            SetTrackMatrix(eval.matrix, eval.posx, eval.posy, eval.scalex, eval.scaley, eval.rotation,
                           eval.xorigin, eval.yorigin);
            if (parent != nullptr) {
                // Bit 0 of the parent track's traits keeps its origin from moving the tracks
                // below. For the top tracks of a nested sequence, the parent is the track that
                // plays it.
                if (parentTrack == nullptr || (parentTrack->m_traits & 1) == 0)
                    Translate(eval.matrix, parent->m_eval.xorigin, parent->m_eval.yorigin);
                // This has to follow SetTrackMatrix. The parent's position, scale and rotation
                // already reach this track through the matrix product, so the inherited copies
                // must not enter its own matrix too.
                InheritFromParent(eval, parent->m_eval);
            }
        }
        // Leaving here skips no child that counts: such a track has no children, or none that the
        // walk would visit.
        if (!NeedsWorldMatrix(track)) continue;
        // The matrix is shared by reference with the caller. It is put back after the children, so
        // that the next sibling starts from the parent's transform and not from this track's.
        zvMatrix incoming = matrix;
        MultiplyTransforms(matrix, eval.matrix, incoming);
        switch (track->m_type) {
            case eSTT_Audio:
                HandleAudioTrackUpdate(playing, sequence, eval, matrix, track, head, lastHead, direction);
                break;
            case eSTT_Sequence:
                HandleSequenceTrackUpdate(playing, sequence, node, matrix, track, head, lastHead, direction,
                                          1, evaluated);
                break;
            case eSTT_Instance:
                HandleInstanceTrackUpdate(playing, sequence, eval, matrix, track, head);
                break;
            default:
                break;
        }
        if (track->m_pFirstChild != nullptr) {
            HandleUpdateTracks(playing, sequence, &node->m_pFirstChild, node, matrix, track,
                               track->m_pFirstChild, head, lastHead, direction, evaluated);
        }
        matrix = incoming;
    }
}

// The element's transform: the sequence's origin taken off, scaled, rotated and moved to the
// element's place on its layer.
zvMatrix RootMatrix(const CLayerSequenceElement* element, const CSequence* sequence) {
    float lx = element->m_pLayer != nullptr ? element->m_pLayer->m_xoffset : 0.0f;
    float ly = element->m_pLayer != nullptr ? element->m_pLayer->m_yoffset : 0.0f;
    zvMatrix root;
    zvMatrix::SetIdentity(root);
    // These values would give the identity anyway, so the product is not computed.
    if (sequence->m_xorigin == 0.0f && sequence->m_yorigin == 0.0f && element->m_x == 0.0f &&
        element->m_y == 0.0f && element->m_imageAngle == 0.0f && lx == 0.0f && ly == 0.0f &&
        element->m_imageScaleX == 1.0f && element->m_imageScaleY == 1.0f) {
        return root;
    }
    MultiplyTrackMatrix(root, element->m_x + lx, element->m_y + ly, element->m_imageScaleX,
                        element->m_imageScaleY, element->m_imageAngle, sequence->m_xorigin,
                        sequence->m_yorigin);
    return root;
}

// The elements of the room's list, copied: handlers may add or remove elements. The copy goes
// into a buffer kept from step to step (a walk started inside another takes a new one), so a
// step allocates nothing once the list stops growing.
class SequenceElementIds {
public:
    explicit SequenceElementIds(const CRoom* room) {
        // The swap leaves the spare empty while this copy is in use. A copy made meanwhile, for
        // example by PerformInstanceEvents from within a step, gets its own storage and cannot
        // overwrite this one.
        m_ids.swap(Spare());
        m_ids.assign(room->m_SeqElementIds.begin(), room->m_SeqElementIds.end());
    }
    // Nested walks end innermost first. The inner buffer waits in the spare until the outer copy
    // swaps it out and frees it along with itself.
    ~SequenceElementIds() { Spare().swap(m_ids); }
    SequenceElementIds(const SequenceElementIds&) = delete;
    SequenceElementIds& operator=(const SequenceElementIds&) = delete;
    std::vector<int32_t>::const_iterator begin() const { return m_ids.begin(); }
    std::vector<int32_t>::const_iterator end() const { return m_ids.end(); }

private:
    static std::vector<int32_t>& Spare() {
        static std::vector<int32_t> spare;
        return spare;
    }
    std::vector<int32_t> m_ids;
};

// A message dispatched: the room's playing sequences, then every object instance that has Other
// event 76 and existed before the dispatch.
void DispatchMessages(std::vector<SequenceQueuedEvent>& queue, const char* eventType) {
    // The queue is indexed and the entry copied, so a handler that adds to the queue, and so may
    // move its storage, leaves nothing dangling. An entry added this way is dispatched in the same
    // pass.
    for (size_t i = 0; i < queue.size(); ++i) {
        SequenceQueuedEvent entry = queue[i];
        if (entry.keyframe == nullptr) continue;
        auto* key = KeyAs<CMessageEventKey>(entry.keyframe->FirstKey());
        if (key == nullptr) continue;
        for (size_t m = 0; m < key->m_events.size(); ++m) {
            const char* message = key->m_events[m] != nullptr ? key->m_events[m] : "";
            int32_t map =
                CreateDsMap(3, "event_type", 0.0, eventType, "element_id", static_cast<double>(entry.id),
                            static_cast<const char*>(nullptr), "message", 0.0, message);
            // Handlers reach the map through eventData while this one message is dispatched. It is
            // destroyed right afterwards, so a handler has to copy whatever it wants to keep.
            g_RunningEvent.eventData = map;
            g_SequenceManager.PerformInstanceEvents(g_RunnerState.runRoom, EVENT_OTHER,
                                                    OTHER_BROADCAST_MESSAGE);
            // Taken after the sequences have had the message: instances their handlers create
            // still receive it, while those created during the loop below do not.
            int64_t mark = CInstance::TakeCreateMark();
            const int32_t objects = g_ObjectLists.obj_numb_event[EVENT_OTHER][OTHER_BROADCAST_MESSAGE];
            for (int32_t o = 0; o < objects; ++o) {
                CObjectKF* object =
                    Object_Data(obj_has_event[EVENT_OTHER][OTHER_BROADCAST_MESSAGE].objects[o]);
                if (object == nullptr) continue;
                object->m_Instances.ForEachInstance([mark](CInstance* instance) {
                    if (instance == nullptr || (instance->m_Instflags & INSTANCE_GONE_MASK) != 0 ||
                        instance->CreatedAfter(mark)) {
                        return;
                    }
                    Perform_Event(instance, instance, EVENT_OTHER, OTHER_BROADCAST_MESSAGE);
                });
            }
            if (map >= 0) {
                // The lock covers the destruction alone and is not held while handlers run.
                DS_AutoMutex lock;
                DestroyDsMap(map);
            }
            g_RunningEvent.eventData = -1;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The step

void CSequenceManager::UpdateInstancesForRoom(CRoom* room) {
    if (room == nullptr) return;
    // Emptied before any element is walked, because the elements fill the queues as they move and
    // the queues are run once for the whole room.
    ResetMessageEvents();
    ResetMomentEvents();
    double frameRate = g_GameTimer.GetFPS();
    for (int32_t id : SequenceElementIds(room)) {
        // Looked up by id on each pass, since setting up an earlier element creates instances, and
        // their events may have removed this one.
        CLayerSequenceElement* element = SequenceElementOf(room, id);
        if (element == nullptr) continue;
        CSequenceInstance* instance = GetInstanceFromID(element->m_instanceIndex);
        if (instance == nullptr) continue;
        // A finished or paused element is still walked once after one of its properties changes,
        // so that what it controls follows. A paused one is also let through until its tracks have
        // been set up.
        if (element->m_changedProperties == 0 &&
            (instance->m_finished || (instance->m_paused && instance->m_tracksSetUp))) {
            continue;
        }
        instance->m_wrappedThisStep = false;
        if (!instance->m_tracksSetUp) {
            if (CSequence* sequence = GetSequenceFromID(instance->m_sequence); sequence != nullptr) {
                StackPush pushSequence(sequence);
                int32_t layerId = element->m_pLayer != nullptr ? element->m_pLayer->m_id : -1;
                // The two -1 arguments ask for no replacement, so this call just creates the
                // instances that keys still lack.
                instance->SetupInstances(sequence->m_pFirstTrack, -1, -1, layerId);
                instance->SetupAudioEmitters(sequence->m_pFirstTrack);
            }
            // Set even if the sequence was not found, so that a missing one does not bring the
            // step back here each time.
            instance->m_tracksSetUp = true;
        }
        // Fetched again, because the Create events of the set-up may have changed which sequence
        // the instance plays.
        CSequence* sequence = GetSequenceFromID(instance->m_sequence);
        if (sequence == nullptr) continue;
        StackPush pushSequence(sequence);
        // Stored even while paused, so that both heads agree and the walk sees no movement.
        instance->m_lastHeadPosition = instance->m_headPosition;
        if (!instance->m_paused && !instance->m_finished) {
            // A sequence at 30 frames a second in a game at 60 moves 0.5 frames a step; one timed
            // per game frame moves by its speed. Direction and speed scale then apply: -1 and 2
            // turn 0.5 into -1.
            double advance = sequence->m_playbackSpeed;
            if (sequence->m_playbackSpeedType == eSpeed_PerSecond) advance /= frameRate;
            instance->m_headPosition +=
                instance->m_headDirection * instance->m_speedScale * static_cast<float>(advance);
        }
        bool finished = false, wrapped = false;
        // Has to run before the walk, which needs a head inside the sequence and the direction
        // that holds after a turn.
        HandleSequenceWrapping(sequence, instance->m_headPosition, instance->m_headDirection, finished,
                               wrapped);
        instance->m_wrappedThisStep = wrapped;
        zvMatrix root = RootMatrix(element, sequence);
        Playing playing{element, instance, frameRate};
        // force is off at the top. A changed element property alters just the root matrix, which
        // is multiplied in again on each walk, so evaluations at an unmoved head stay valid.
        HandleUpdateTracks(playing, sequence, &instance->m_pActiveTracks, instance, root, nullptr,
                           sequence->m_pFirstTrack, instance->m_headPosition, instance->m_lastHeadPosition,
                           instance->m_headDirection, false);
        // m_finished still has the value of the step before, so the step on which the sequence
        // ends passes its last messages and moments before it is marked below.
        if (!instance->m_paused && !instance->m_finished) {
            HandleMessageEvents(instance, sequence, element->m_id, frameRate);
            HandleMomentEvents(instance, sequence, 0, frameRate);
        }
        if (finished) {
            // The controlled instances stay alive after the end and merely lose their mark;
            // CleanUpInstances lets them go when the sequence instance is freed.
            instance->SetInstanceInSequenceStatus(false);
            instance->StopAllSoundsAndKeepEmitters();
        }
        instance->m_finished = finished;
        // Cleared after the walk, because HandleInstanceTrackUpdate reads it to decide which
        // properties to write.
        element->m_changedProperties = 0;
    }
    // The queued events run once every element has its new head and values, so a handler does not
    // find part of the room a step behind.
    ProcessMessageEvents();
    ProcessMomentEvents();
}

// Runs one event on the playing sequences in the order of the room's list, passing over paused and
// finished ones. The result is 0 in every case and does not tell whether anything ran.
int32_t CSequenceManager::PerformInstanceEvents(CRoom* room, int32_t type, int32_t subtype) {
    int32_t index = SequenceEventIndex(type, subtype);
    if (room == nullptr || index < 0) return 0;
    for (int32_t id : SequenceElementIds(room)) {
        CLayerSequenceElement* element = SequenceElementOf(room, id);
        if (element == nullptr) continue;
        CSequenceInstance* instance = GetInstanceFromID(element->m_instanceIndex);
        if (instance == nullptr || instance->m_paused || instance->m_finished) continue;
        CallSequenceEventMethod(instance, GetSequenceFromID(instance->m_sequence), index);
    }
    return 0;
}

void ProcessMessageEvents() {
    DispatchMessages(g_SequenceEventQueues.messages, "sequence event");
}

// Differs from the dispatch of sequence messages in the queue it drains and in the event_type that
// handlers read from the map.
void ProcessSpriteMessageEvents() {
    DispatchMessages(g_SequenceEventQueues.spriteMessages, "sprite event");
}

// ---------------------------------------------------------------------------------------------
// Sprites built on sequences

bool AnimateSequenceSprite(CInstance* instance) {
    // False means that the sprite has no sequence and that nothing on the instance was changed.
    const CSequence* sequence = Sprite_Sequence(Sprite_Data(instance->i_spriteindex));
    if (sequence == nullptr) return false;
    CSequenceSpriteFramesTrack* frames = Sequence_FrameTrack(sequence);
    // An image_index a script set no longer matches the frame the position shows: jump there.
    if (frames != nullptr && frames->getKeyframeCount() > 0) {
        float shown = frames->getValue(instance->i_sequencePos);
        if (std::fabs(instance->i_imageindex - shown) > g_MathEpsilon.VQLMathEpsilon)
            instance->SetImageIndexExt(instance->i_imageindex);
    }
    double advance =
        static_cast<double>(instance->i_imagespeed) * instance->i_sequenceDir * sequence->m_playbackSpeed;
    // With an image speed of 1, direction 1 and 15 frames a second in a game at 60, the step is
    // 0.25 frames. A frame rate of zero gives no movement instead of a division by zero.
    if (sequence->m_playbackSpeedType == eSpeed_PerSecond) {
        double fps = g_GameTimer.GetFPS();
        advance = fps != 0.0 ? advance / fps : 0.0;
    }
    // Read after the jump above, which may have moved the position.
    float from = instance->i_sequencePos;
    float head = from + static_cast<float>(advance);
    float direction = instance->i_sequenceDir;
    bool finished = false, wrapped = false;
    HandleSequenceWrapping(sequence, head, direction, finished, wrapped);
    instance->i_lastSequencePos = from;
    instance->i_sequencePos = head;
    instance->i_sequenceDir = direction;
    if (frames != nullptr && frames->getKeyframeCount() > 0) {
        float frame = frames->getValue(head);
        // A negative value is not stored, and the image index stays as it was.
        if (frame >= 0.0f) instance->i_imageindex = frame;
    }
    const IKeyframeStore* messages = sequence->m_pMessageEventKeyframes;
    if (sequence->m_playbackSpeed != 0.0f && messages != nullptr && messages->getKeyframeCount() > 0) {
        HandleSpriteMessageEvents(sequence, instance->i_id, g_GameTimer.GetFPS(),
                                  instance->i_imagespeed * instance->i_sequenceDir, 1.0f, from, head);
    }
    // Comes last, with position, direction and image index already stored: the handler may read or
    // change them, or destroy the instance.
    if (wrapped) Perform_Event(instance, instance, EVENT_OTHER, kOtherAnimationEnd);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Instances the sequences control

void CSequenceInstance::SetupInstances(CSequenceBaseTrack* first, int32_t overrideObject, int32_t replacement,
                                       int32_t layerId) {
    bool replacementIsObject = replacement < kFirstReplacementInstanceId;
    WalkSequenceKeys<CInstanceTrackKey>(first, eSTT_Instance, [&](CInstanceTrackKey* key) {
        // Keys without an object are passed over first. An overrideObject of -1 therefore matches
        // no key, and such a call goes on to create what is missing.
        if (key->m_objectIndex == -1) return;
        CSeqTrackInstanceInfo* info = FindInstanceInfo();
        if (overrideObject == kOverrideAll || overrideObject == key->m_objectIndex) {
            if (info != nullptr) {
                // An instance the sequence created is destroyed when replaced; one that was handed
                // to it by id is left alive.
                CInstance* made = info->ownsInstance ? LiveInstance(info->instanceId) : nullptr;
                if (made != nullptr) Command_Destroy(made);
                // The Destroy event ran code: the entry is looked up again.
                if (auto again = m_controlledInstances.find(CurrentSeqStack());
                    again != m_controlledInstances.end())
                    m_controlledInstances.erase(again);
            }
            CSeqTrackInstanceInfo replaced;
            // A replacement of 5 is recorded as object 5, owned and not yet created; the next call
            // that does not override this key creates it. A replacement of 100003 is taken as an
            // existing instance, which the sequence does not own and so will not destroy.
            replaced.key = key;
            replaced.objectIndex = replacementIsObject ? replacement : -1;
            replaced.instanceId = replacementIsObject ? -1 : replacement;
            replaced.ownsInstance = replacementIsObject;
            // emplace does not overwrite an entry already there, which is why the old one had to
            // be erased first.
            m_controlledInstances.emplace(TakeSeqStackSnapshot(), replaced);
            return;
        }
        // A layerId of -1 means that the element is on no layer, and the instance is created at
        // depth 0. It starts at 0, 0, and the walk moves it if a position is given.
        auto create = [&](int32_t object) {
            return layerId != -1 ? Command_Create_Layer(object, 0.0f, 0.0f, layerId, this, nullptr)
                                 : Command_Create_Depth(object, 0.0f, 0.0f, 0, this, nullptr);
        };
        if (info == nullptr) {
            CInstance* made = create(key->m_objectIndex);
            if (made == nullptr) return;
            CSeqTrackInstanceInfo entry;
            entry.key = key;
            entry.instanceId = made->i_id;
            entry.ownsInstance = true;
            m_controlledInstances.emplace(TakeSeqStackSnapshot(), entry);
            DeterminePotentialRoot(this, made);
        } else if (info->objectIndex != -1 && info->instanceId == -1) {
            if (CInstance* made = create(info->objectIndex); made != nullptr) {
                // The creation's events may have changed the map: look the entry up again.
                if (CSeqTrackInstanceInfo* again = FindInstanceInfo(); again != nullptr)
                    again->instanceId = made->i_id;
                DeterminePotentialRoot(this, made);
            }
        }
    });
}

void CSequenceInstance::CleanUpInstances() {
    // The list holds ids and not pointers, because an instance may be gone by the time its turn
    // comes.
    std::vector<std::pair<int32_t, bool>> released;
    for (auto& entry : m_controlledInstances) {
        CSeqTrackInstanceInfo& info = entry.second;
        if (info.instanceId < 0) continue;
        if (LiveInstance(info.instanceId) != nullptr)
            released.emplace_back(info.instanceId, info.ownsInstance);
        // Cleared before any Destroy event runs, so code in such an event cannot reach a departing
        // instance through this map.
        info.instanceId = -1;
    }
    // The instances are let go once the map is no longer walked: a Destroy event may run code.
    for (const auto& [id, owned] : released) {
        // Looked up a second time, since the Destroy event of an instance earlier in the list may
        // have removed this one.
        CInstance* instance = LiveInstance(id);
        if (instance == nullptr) continue;
        // The marks and the back pointer go before the destruction, so the Destroy event sees an
        // instance that is no longer tied to the sequence. Instances that are not owned lose just
        // these.
        instance->m_Instflags &= ~(INSTANCE_IN_SEQUENCE | INSTANCE_SEQUENCE_CONTROLLED);
        instance->m_pSequenceInstance = nullptr;
        if (owned) Command_Destroy(instance);
    }
}

void CSequenceInstance::SetInstanceInSequenceStatus(bool on) {
    for (const auto& entry : m_controlledInstances) {
        CInstance* instance = LiveInstance(entry.second.instanceId);
        if (instance == nullptr) continue;
        if (on) {
            instance->m_Instflags |= INSTANCE_IN_SEQUENCE;
            instance->m_pSequenceInstance = this;
            DeterminePotentialRoot(instance, this);
        } else {
            // INSTANCE_SEQUENCE_CONTROLLED stays set here, unlike in CleanUpInstances. When the
            // tracks are next walked, HandleInstanceTrackUpdate puts the cleared mark and pointer
            // back.
            instance->m_Instflags &= ~INSTANCE_IN_SEQUENCE;
            instance->m_pSequenceInstance = nullptr;
        }
    }
}

void CSequenceInstance::Pause() {
    // A second call changes nothing, so sounds and instances are not touched twice.
    if (m_paused) return;
    m_paused = true;
    for (const auto& entry : m_audioEmitters) {
        int32_t sound = entry.second.sound;
        if (sound >= 0 && !Audio_SoundIsPaused(sound)) Audio_PauseSound(sound);
    }
    SetInstanceInSequenceStatus(false);
}

void CSequenceManager::FreeInstance(CSequenceInstance* instance) {
    // An instance that its id does not lead back to in the manager is left alone.
    if (instance == nullptr || GetInstanceFromID(instance->m_id) != instance) return;
    // The clean-up comes before ForgetInstance, because the Destroy events it runs may still look
    // this sequence instance up by its id.
    instance->CleanUpInstances();
    instance->CleanupAudioEmitters();
    ForgetInstance(instance);
}

// ---------------------------------------------------------------------------------------------
// Rooms and elements

void CSequenceManager::BuildRoomSequences(CRoom* room, const int32_t* sequenceIds, int32_t count) {
    if (room == nullptr || sequenceIds == nullptr || count <= 0) return;
    CLayer* layer = CLayerManager::AddLayer(room, 0, "Sequence");
    if (layer == nullptr) return;
    // Taking the larger value means that the watermark can rise to the new layer's id but not
    // fall.
    CLayerManager::SetLayerIndexWatermark(std::max(CLayerManager::g_State.layerIdWatermark, layer->m_id));
    for (int32_t i = 0; i < count; ++i) {
        int32_t id = sequenceIds[i];
        // Ids out of range or without a sequence are passed over, so the layer may end up with
        // fewer elements than count.
        if (id < 0 || id >= m_sequenceCount || GetSequenceFromID(id) == nullptr) continue;
        CLayerSequenceElement* element = CLayerManager::GetNewSequenceElement();
        element->m_sequenceIndex = id;
        // No sequence instance exists yet; BuildSequenceElementRuntimeData stores its id here.
        element->m_instanceIndex = -1;
        element->m_x = element->m_y = 0.0f;
        CLayerManager::AddNewElement(room, layer, element, false);
    }
}

// Null for no room, for an element that is not found and for one of another type, so callers need
// a single test.
CLayerSequenceElement* SequenceElementOf(CRoom* room, int32_t elementId) {
    return room != nullptr ? AsSequenceElement(CLayerManager::GetElementFromID(room, elementId)) : nullptr;
}

int32_t SequenceInstanceElementID(CSequenceInstance* instance) {
    CRoom* room = g_RunnerState.runRoom;
    if (room == nullptr) {
        instance->m_elementID = -1;
        return -1;
    }
    // The remembered id counts only if its element still carries this instance; otherwise all
    // layers are searched and the answer, -1 included, is remembered.
    if (instance->m_elementID != -1) {
        CLayerSequenceElement* cached = SequenceElementOf(room, instance->m_elementID);
        if (cached != nullptr && cached->m_instanceIndex == instance->m_id) return instance->m_elementID;
    }
    for (CLayer* layer = room->m_pFirstLayer; layer != nullptr; layer = layer->m_pNext) {
        for (CLayerElementBase* element = layer->m_pFirstElement; element != nullptr;
             element = element->m_pNext) {
            CLayerSequenceElement* sequenceElement = AsSequenceElement(element);
            if (sequenceElement != nullptr && sequenceElement->m_instanceIndex == instance->m_id) {
                instance->m_elementID = element->m_id;
                return element->m_id;
            }
        }
    }
    instance->m_elementID = -1;
    return -1;
}

ZVObjectBase* SequenceFindInstance(int32_t id) {
    return CInstance::Find(id);
}

bool BuildSequenceElementRuntimeData(CRoom* room, CLayerSequenceElement* element) {
    CSequenceInstance* instance = g_SequenceManager.GetNewInstance();
    if (instance == nullptr) {
        dbg_csol->Output("Couldn't create new sequence instance for layer element\n");
        return false;
    }
    instance->m_sequence = element->m_sequenceIndex;
    instance->m_headPosition = element->m_headPosition;
    // A missing sequence is not a failure here. The instance is still created and listed with its
    // default speed scale, and UpdateInstancesForRoom passes over it while there is no sequence to
    // play.
    if (CSequence* sequence = g_SequenceManager.GetSequenceFromID(element->m_sequenceIndex);
        sequence != nullptr) {
        DeterminePotentialRoot(instance, sequence);
        instance->m_speedScale = element->m_scaleSpeed;
    }
    room->AddSeqInstance(element->m_id);
    // The room's list and this index are both set before the Create event, so code in that event
    // can find the element through SequenceInstanceElementID.
    element->m_instanceIndex = instance->m_id;
    g_SequenceManager.HandleInstanceEvent(instance, EVENT_CREATE, 0);
    return true;
}

void CleanSequenceElementRuntimeData(CRoom* room, CLayerSequenceElement* element) {
    if (room != nullptr) room->RemoveSeqInstance(element->m_id);
    CSequenceInstance* instance = g_SequenceManager.GetInstanceFromID(element->m_instanceIndex);
    if (instance == nullptr) return;
    // The clean-up event runs while the instance still has its controlled instances and emitters;
    // FreeInstance takes them away afterwards. The element has already left the room's list, so a
    // walk started by the event does not visit it.
    g_SequenceManager.HandleInstanceEvent(instance, EVENT_CLEANUP, 0);
    g_SequenceManager.FreeInstance(instance);
}
