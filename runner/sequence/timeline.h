// Timelines: moments (a step and what runs at it) in ascending step order, addressed by timeline
// index. The frame's timeline phase plays them on the instances that run a timeline.
//
// Minimal form: the timelines of the game data are read by the sequences and timelines area,
// which replaces this table; here the table holds the timelines the engine is given
// (TimeLine_Add) and answers the look-ups the timeline phase makes of it.
#pragma once

#include <cstdint>
#include <vector>

class CEvent;

class CTimeLine {
public:
    // A moment's entry: a CEvent*, or a script index tagged by its lowest bit (index << 1 | 1).
    using Entry = uintptr_t;
    static Entry EventEntry(CEvent* event) { return reinterpret_cast<Entry>(event); }
    static Entry ScriptEntry(int32_t scriptIndex) { return (static_cast<Entry>(scriptIndex) << 1) | 1u; }

    // Adds a moment, after the moments of the same or an earlier step.
    void AddMoment(int32_t step, Entry entry);

    int32_t GetCount() const { return static_cast<int32_t>(m_moments.size()); }
    // The step of moment i, 0 outside the range.
    int32_t GetStep(int32_t i) const;
    // Moment i's entry, 0 outside the range.
    Entry GetEvent(int32_t i) const;
    // The first moment whose step is at least x; the count when none (0 for no moments).
    int32_t FindLarger(double x) const;
    // The last moment whose step is at most x; -1 when none.
    int32_t FindSmaller(double x) const;

private:
    struct Moment {
        int32_t step;
        Entry entry;
    };
    std::vector<Moment> m_moments;
};

// The number of timelines.
int32_t CountTimelines();
// The timeline of an index, or null.
CTimeLine* TimeLine_Data(int32_t index);
// Appends a timeline the table then owns; its index.
int32_t TimeLine_Add(CTimeLine* timeline);
// Deletes every timeline.
void TimeLine_Free();
// The timelines are ready to run; answers true.
bool TimeLine_Prepare();
// The sequences are ready to run; answers true.
bool Sequence_Prepare();
