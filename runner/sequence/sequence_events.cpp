/*
 * Finds the message and moment keyframes a playhead passed during a step, queues them, and calls
 * the methods bound to moments and events. The three Handle functions work out the advance per
 * step and share QueuePassed, which differs between them only in what it appends. Messages are
 * queued with an id, moments with their instance. ProcessMomentEvents runs the moments but leaves
 * them queued, so ResetMomentEvents has to empty that queue before the next round.
 */
#include "runner/sequence/sequence_events.h"

#include <cmath>

#include "runner/core/method_call.h"
#include "runner/core/script_ref.h"
#include "runner/sequence/sequence.h"

SequenceEventQueues g_SequenceEventQueues;

namespace {

// The keyframes of a store the head passed, each appended in passing order (a backward step
// visits the later keyframes first).
template <typename Append>
void QueuePassed(const IKeyframeStore* store, const CSequence* sequence, float advance, float direction,
                 float from, float to, bool wrapped, Append append) {
    if (store == nullptr || store->getKeyframeCount() == 0) return;
    // A negative advance means playing the other way: -2 with direction 1 becomes 2 with direction
    // -1. The range search thus gets a positive step count, 1 / 2 = 0.5 steps per frame.
    if (advance < 0.0f) {
        direction = -direction;
        advance = -advance;
    }
    KeyframeRanges ranges;
    if (!store->GetKeyframeIndexRanges(sequence->m_playbackMode, 1.0f / advance, sequence->m_length, from, to,
                                       direction, ranges, true, wrapped)) {
        return;
    }
    for (int32_t pair = 0; pair < 2; ++pair) {
        int32_t first = ranges.first[pair], last = ranges.last[pair];
        // There may be up to two ranges, and a negative end marks one that is not used.
        if (first < 0 || last < 0) continue;
        int32_t step = first <= last ? 1 : -1;
        // Both ends are included, so the exit test comes after the append. A range from 3 to 1
        // visits 3, 2, 1, and a range with equal ends visits one keyframe.
        for (int32_t i = first;; i += step) {
            append(store->KeyframeAt(i));
            if (i == last) break;
        }
    }
}

// The advance of a sequence per step at a frame rate.
float AdvancePerStep(const CSequence* sequence, double frameRate) {
    // A speed of 30 per second at 60 steps per second gives 0.5 frames per step; other speed types
    // already count per step and ignore the frame rate.
    double advance = sequence->m_playbackSpeed;
    if (sequence->m_playbackSpeedType == eSpeed_PerSecond) advance /= frameRate;
    return static_cast<float>(advance);
}

bool IsMethod(const RValue* value) {
    return value != nullptr && value->Kind() == VALUE_STRUCT && value->pObj != nullptr &&
           value->pObj->m_kind == OBJECT_KIND_SCRIPTREF;
}

// Calls a method value with the self and no arguments; the result is dropped.
void CallMethod(ZVObjectBase* self, RValue* method) {
    auto* function = static_cast<CScriptRef*>(method->pObj);
    function->m_pStatic = nullptr;
    RValue result;
    result.val64 = 0;
    result.flags = 0;
    // Starts as unset so that releasing the result is valid even if the call writes nothing to it.
    result.kind = VALUE_UNSET;
    Call_RValue(self, &result, method, 0, nullptr);
    FREE_RValue(&result);
}

}  // namespace

void ResetMessageEvents() {
    g_SequenceEventQueues.messages.clear();
}

void ResetMomentEvents() {
    g_SequenceEventQueues.moments.clear();
}

void ResetSpriteMessageEvents() {
    g_SequenceEventQueues.spriteMessages.clear();
}

void AddMessageEvent(CKeyframe* keyframe, int32_t id) {
    g_SequenceEventQueues.messages.push_back({keyframe, id, nullptr});
}

void AddSpriteMessageEvent(CKeyframe* keyframe, int32_t id) {
    g_SequenceEventQueues.spriteMessages.push_back({keyframe, id, nullptr});
}

void AddMomentEvent(CKeyframe* keyframe, CSequenceInstance* instance) {
    // The id is left at 0 because a moment is called on its instance, which the entry carries
    // instead.
    g_SequenceEventQueues.moments.push_back({keyframe, 0, instance});
}

void HandleMessageEvents(CSequenceInstance* instance, const CSequence* sequence, int32_t elementId,
                         double frameRate) {
    if (instance == nullptr || sequence == nullptr) return;
    float advance = AdvancePerStep(sequence, frameRate);
    // A scale of 2 turns an advance of 0.5 into 1. A scale of 0 is not applied, which keeps it
    // from making the divisor in QueuePassed zero.
    if (instance->m_speedScale != 0.0f) advance *= instance->m_speedScale;
    QueuePassed(sequence->m_pMessageEventKeyframes, sequence, advance, instance->m_headDirection,
                instance->m_lastHeadPosition, instance->m_headPosition, instance->m_wrappedThisStep,
                [elementId](CKeyframe* keyframe) { AddMessageEvent(keyframe, elementId); });
}

void HandleMomentEvents(CSequenceInstance* instance, const CSequence* sequence, int32_t, double frameRate) {
    if (instance == nullptr || sequence == nullptr) return;
    float advance = AdvancePerStep(sequence, frameRate);
    if (instance->m_speedScale != 0.0f) advance *= instance->m_speedScale;
    QueuePassed(sequence->m_pMomentKeyframes, sequence, advance, instance->m_headDirection,
                instance->m_lastHeadPosition, instance->m_headPosition, instance->m_wrappedThisStep,
                [instance](CKeyframe* keyframe) { AddMomentEvent(keyframe, instance); });
}

void HandleSpriteMessageEvents(const CSequence* sequence, int32_t id, double frameRate, float speedFactor,
                               float direction, float start, float end) {
    if (sequence == nullptr) return;
    float advance = AdvancePerStep(sequence, frameRate);
    if (speedFactor != 0.0f) advance *= speedFactor;
    // There is no instance to ask here, so the caller supplies the direction and both positions,
    // and the step counts as not wrapped.
    QueuePassed(sequence->m_pMessageEventKeyframes, sequence, advance, direction, start, end, false,
                [id](CKeyframe* keyframe) { AddSpriteMessageEvent(keyframe, id); });
}

void ProcessMomentEvents() {
    std::vector<SequenceQueuedEvent>& moments = g_SequenceEventQueues.moments;
    // A called method may queue more moments. Indexing with a fresh size() survives the vector
    // growing and runs the additions in this same pass.
    for (size_t i = 0; i < moments.size(); ++i) {
        // Copied because a reference would dangle if the vector reallocates during the call.
        SequenceQueuedEvent entry = moments[i];
        if (entry.keyframe == nullptr || entry.instance == nullptr) continue;
        auto* key = KeyAs<CMomentEventKey>(entry.keyframe->FirstKey());
        if (key == nullptr) continue;
        RValue* method = key->FindValue("event");
        if (!IsMethod(method)) continue;
        RValue call = *method;  // the call may store into the key
        CallMethod(entry.instance, &call);
    }
}

// Maps an event type and subtype to an index into kSequenceEventNames. A result of -1 means
// sequences have no method for that event, and callers have to check for it.
int32_t SequenceEventIndex(int32_t type, int32_t subtype) {
    switch (type) {
        case 0:
            return eSeqEvent_Create;
        case 1:
            return eSeqEvent_Destroy;
        case 12:
            return eSeqEvent_CleanUp;
        case 3:
            if (subtype == 0) return eSeqEvent_Step;
            if (subtype == 1) return eSeqEvent_StepBegin;
            if (subtype == 2) return eSeqEvent_StepEnd;
            return -1;
        case 7:
            if (subtype == 75) return eSeqEvent_AsyncSystem;
            if (subtype == 76) return eSeqEvent_BroadcastMessage;
            return -1;
        default:
            return -1;
    }
}

void CallSequenceEventMethod(CSequenceInstance* instance, CSequence* sequence, int32_t eventIndex) {
    if (instance == nullptr || sequence == nullptr || eventIndex < 0 || eventIndex >= eSeqEvent_Count) return;
    // Looked up by name on each call, so a method stored under that name after loading is the one
    // that runs.
    RValue* method = sequence->FindValue(kSequenceEventNames[eventIndex]);
    if (!IsMethod(method)) return;
    RValue call = *method;  // the call may store into the sequence
    CallMethod(instance, &call);
}

void CSequenceManager::HandleInstanceEvent(CSequenceInstance* instance, int32_t type, int32_t subtype) {
    if (instance == nullptr) return;
    int32_t index = SequenceEventIndex(type, subtype);
    // One instance is called for these; the room's per-step and message events go through
    // PerformInstanceEvents.
    if (index < 0 || index > eSeqEvent_StepEnd) return;
    // An id without a sequence gives null, which CallSequenceEventMethod ignores.
    CallSequenceEventMethod(instance, GetSequenceFromID(instance->m_sequence), index);
}
