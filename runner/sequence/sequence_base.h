// The common base of every sequence object (sequences and their playing instances, tracks,
// keyframe stores, keyframes, track keys, animation curves with their channels and points, and
// evaluation nodes): a collected script object that carries change stamps.
//
// Change tracking runs on one clock, g_CurrSeqObjChangeIndex, that only grows. An object is
// stamped from the clock when it is made and whenever it signals a change; a container (a store,
// a keyframe, a curve, a channel) raises its own stamp to the largest stamp of its dirty parts
// when asked (UpdateDirtiness), at most once per tick of the clock. A consumer remembers the
// stamp it last rebuilt from and asks IsDirty(thatStamp): one integer comparison replaces any
// per-consumer flag.
#pragma once

#include <cstdint>

#include "runner/core/gc_generations.h"
#include "runner/core/gc_object_container.h"
#include "runner/core/global_objects.h"
#include "runner/core/object_base.h"

// The change clock (starts at 1) and the track-id counter (starts at 0) of a run, and a count of
// the edits that move keyframes in time or change their keys without a new object (a keyframe's
// frame, length, stretch or channels; a store's list), which the playback's memos of a track's
// active keyframe are checked against together with the clock.
struct SequenceClocks {
    int32_t changeIndex = 1;
    int32_t nextTrackId = 0;
    uint32_t keyframeEdits = 0;
};
extern SequenceClocks g_SequenceClocks;
inline void NoteKeyframeEdit() {
    ++g_SequenceClocks.keyframeEdits;
}

inline int32_t GetCurrSeqObjChangeIndex() {
    return g_SequenceClocks.changeIndex;
}
// The current tick, then the clock moves on by one.
inline int32_t GetNextSeqObjChangeIndex() {
    return g_SequenceClocks.changeIndex++;
}

class CSequenceBaseClass : public ZVObjectBase {
public:
    // No variable slots; a collector slot and the generation of new objects; both stamps take
    // the clock's tick, which then moves on.
    CSequenceBaseClass();
    ~CSequenceBaseClass() override = default;

    // The collector's releases: the variables, then the object.
    void Free(bool keepSmallMap) override;
    void ThreadFree(bool keepSmallMap, GCContext* context) override;

    // Brings changeIndex up to date from the object's parts (containers override it).
    virtual void UpdateDirtiness() {}
    // Whether the object changed after `sinceIndex` (its parts asked first, once per tick).
    bool IsDirty(int32_t sinceIndex);
    void SignalChange() { changeIndex = GetNextSeqObjChangeIndex(); }

    int32_t changeIndex;
    int32_t dirtyCheckIndex;
};

// A table lets go of an object it kept as a global root. Once the global objects are forgotten
// (the runner's end) the collector may have freed it already, so it is not touched then.
inline void ReleaseTableRoot(ZVObjectBase* object) {
    if (g_GlobalObjects.container != nullptr) RemoveGlobalObject(object);
}

// Queues a child for the current marking (the sequence objects never mark recursively).
inline void SequenceMarkChild(ZVObjectBase* child, ZVObjectBase* holder) {
    if (child != nullptr) AddGCRefObj(child, false, holder, false);
}
