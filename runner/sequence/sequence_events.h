// Sequence events: which message and moment keyframes the head passed in a step, the three queues
// they wait in until the step dispatches them, the moments' calls, and the event methods a
// sequence holds ("event_create", "event_step", ...), called on its instances.
//
// Broadcast messages reach object instances (Other event 76) and the room's playing sequences,
// which is the object floor's part (runner/object/sequence_playback.h: ProcessMessageEvents,
// ProcessSpriteMessageEvents, PerformInstanceEvents).
#pragma once

#include <cstdint>
#include <vector>

class CKeyframe;
class CSequence;
class CSequenceInstance;

// One queued message or moment: the keyframe and an id (an element or sequence instance id for
// messages, unused for moments) or the sequence instance (moments).
struct SequenceQueuedEvent {
    CKeyframe* keyframe;
    int32_t id;
    CSequenceInstance* instance;
};
struct SequenceEventQueues {
    std::vector<SequenceQueuedEvent> messages;
    std::vector<SequenceQueuedEvent> moments;
    std::vector<SequenceQueuedEvent> spriteMessages;
};
extern SequenceEventQueues g_SequenceEventQueues;

void ResetMessageEvents();
void ResetMomentEvents();
void ResetSpriteMessageEvents();
void AddMessageEvent(CKeyframe* keyframe, int32_t id);
void AddSpriteMessageEvent(CKeyframe* keyframe, int32_t id);
void AddMomentEvent(CKeyframe* keyframe, CSequenceInstance* instance);

// Queues the message (or moment) keyframes the instance's head passed in this step (its last and
// current head, its direction and wrap), at the sequence's speed for a frame rate.
void HandleMessageEvents(CSequenceInstance* instance, const CSequence* sequence, int32_t elementId,
                         double frameRate);
void HandleMomentEvents(CSequenceInstance* instance, const CSequence* sequence, int32_t unused,
                        double frameRate);
// Queues the message keyframes of a sprite's sequence passed between two positions, with an id
// of the caller's (`speedFactor` scales the sequence's advance when not 0).
void HandleSpriteMessageEvents(const CSequence* sequence, int32_t id, double frameRate, float speedFactor,
                               float direction, float start, float end);
// Calls the queued moments' methods with their sequence instances as self.
void ProcessMomentEvents();

// The event index of an event (type, subtype), or -1 for an event no sequence method handles:
// Create (0), Destroy (1), Clean Up (12), Step (3: 0 step, 1 begin, 2 end), Other 75 and 76.
int32_t SequenceEventIndex(int32_t type, int32_t subtype);
// Calls the sequence's method for the event index on the instance (nothing when the sequence has
// no method there).
void CallSequenceEventMethod(CSequenceInstance* instance, CSequence* sequence, int32_t eventIndex);
