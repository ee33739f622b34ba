// Timelines: code run at whole steps of an instance's timeline position. A timeline holds its
// moments (a step and what runs at it) in non-decreasing step order; the table addresses the
// timelines by index, with a name each. The "TMLN" chunk fills the table at load; scripts add,
// delete and change timelines at run time. The frame's timeline phase plays them on the instances
// that run one (HandleTimeLine and Perform_Event_TimeLine, runner/run/event_phases.h).
#pragma once

#include <cstdint>
#include <vector>

#include "runner/gamedata/game_data_file.h"

class CEvent;

class CTimeLine {
public:
    // A moment's entry: a CEvent* the timeline owns, a script reference (the script's index
    // shifted left one, plus one: the lowest bit set), or 0 for nothing to run.
    using Entry = uintptr_t;
    static Entry ScriptEntry(int32_t scriptIndex) {
        return (static_cast<Entry>(static_cast<uint32_t>(scriptIndex)) << 1) | 1u;
    }
    static bool IsScript(Entry entry) { return (entry & 1u) != 0; }

    CTimeLine() = default;
    virtual ~CTimeLine();
    CTimeLine(const CTimeLine&) = delete;
    CTimeLine& operator=(const CTimeLine&) = delete;
    // Deletes the timeline; nothing on null.
    static void Free(CTimeLine* timeline) { delete timeline; }

    // Reads a timeline record of the game data at a file offset (what it runs replacing what the
    // timeline held): its moments with their steps and event records. False (the failure recorded
    // with the game data) when a count, offset or record lies outside the file.
    bool LoadFromChunk(uint32_t recordOffset);
    // Compiles each moment's event under the timeline event type and the moment's step; false at
    // the first that fails.
    bool Compile();

    int32_t GetCount() const { return static_cast<int32_t>(m_events.size()); }
    // The step of moment i, 0 outside the range.
    int32_t GetStep(int32_t i) const;
    // Moment i's entry, 0 outside the range.
    Entry GetEvent(int32_t i) const;
    // The first moment whose step equals `step`, or -1.
    int32_t Find(int32_t step) const;
    // The first moment whose step is at least x: 0 without moments, the count when every step is
    // below x.
    int32_t FindLarger(double x) const;
    // The last moment whose step is at most x: -1 without moments or when every step is above x.
    int32_t FindSmaller(double x) const;

    // A moment with a new empty event at its sorted place; nothing when the step has one.
    void AddMoment(int32_t step);
    // A moment running the script, after the last moment of a smaller or equal step; nothing when
    // that moment has exactly this step.
    void AddMomentScript(int32_t step, int32_t script);
    // The last moment of a smaller or equal step runs the script instead, when its step is this
    // one; nothing otherwise.
    void MakeMomentScript(int32_t step, int32_t script);
    // Deletes the first moment of this step (its event goes, the later moments move down one);
    // the count stays: the last moment keeps its former step and runs nothing. Nothing when no
    // moment has the step.
    void DeleteMoment(int32_t step);
    // Deletes every moment.
    void Clear();

private:
    // Releases a slot: its event is deleted, a script reference dropped.
    static void ReleaseEntry(Entry& entry);

    std::vector<Entry> m_events;
    std::vector<int32_t> m_steps;
};

// Text a timeline that does not exist is named by.
constexpr const char kUndefinedTimeLineName[] = "<undefined>";

// Empties the table (deleting every timeline and owned name) before the game data is read.
void TimeLine_Init();
// The "TMLN" reader: one slot per record offset (0: an empty slot). False with the failure
// recorded when the chunk or a record lies about its sizes.
bool TimeLine_Load(const GameDataChunk& chunk);
// Compiles every timeline under its index as the current object; false at the first failure.
bool TimeLine_Prepare();
// The slots of the table, empty ones included; the timelines in them.
int32_t TimeLine_Number();
int32_t CountTimelines();
bool TimeLine_Exists(int32_t index);
// The timeline of an index, or null (negative, past the table, or an empty slot).
CTimeLine* TimeLine_Data(int32_t index);
// The name of an existing timeline; kUndefinedTimeLineName otherwise.
const char* TimeLine_Name(int32_t index);
// The first existing timeline named exactly so (case counts), or -1.
int32_t TimeLine_Find(const char* name);
// A new empty timeline at the end of the table (an empty slot is never reused), named
// "__newtimeline<index>"; its index.
int32_t TimeLine_Add();
// Deletes a timeline: the later ones move down one index and the last slot is left empty, so the
// table keeps its length. False when the index names no timeline.
bool TimeLine_Delete(int32_t index);
// Deletes every timeline and name (game end and shutdown).
void TimeLine_Quit();
void FINALIZE_Timeline_Main();
// Writes the entries of a track-view block to the debug console (a diagnostic that keeps
// nothing); false with the failure recorded when the counts run past the chunk.
bool TrackView_Load(const GameDataChunk& chunk);
