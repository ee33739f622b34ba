/*
 * Keeps the game's timelines in one global table and edits the moments inside each. Loading fills
 * the table from a game data chunk, after which a prepare pass compiles the events with the
 * running-event globals set to the timeline's index, type and step. Within a timeline, steps and
 * entries are two parallel vectors that must change together, and the searches by halving rely on
 * the steps staying sorted. Deleting a timeline or a moment moves the later ones down and leaves
 * an empty last slot, so lengths do not shrink and callers must expect empty slots.
 */
#include "runner/object/timeline.h"

#include <cstdio>
#include <cstring>

#include "runner/core/ref_string.h"
#include "runner/core/runner_state.h"
#include "runner/object/event_record.h"
#include "runner/platform/console.h"

namespace {

// One slot of the name table: names of timelines from the game data point into it; names made
// at run time are owned copies.
struct TimeLineName {
    const char* text = nullptr;
    // Decides whether ReleaseName frees the text. A name pointing into the game data must keep
    // this false, since that memory is not a separate allocation.
    bool owned = false;
};

// The two vectors are parallel: slot i of one belongs to slot i of the other, so every resize or
// shift has to touch both.
struct TimeLineTable {
    std::vector<CTimeLine*> timelines;
    std::vector<TimeLineName> names;
};
TimeLineTable g_TimeLineTable;

void ReleaseName(TimeLineName& name) {
    // Copying a TimeLineName copies only the pointer, so just one of the copies may ever be
    // released.
    if (name.owned) ZVFree(const_cast<char*>(name.text));
    name = TimeLineName();
}

constexpr uint32_t kMomentRecordSize = 8;  // step, event offset

}  // namespace

// ---------------------------------------------------------------------------------------------
// A timeline

CTimeLine::~CTimeLine() {
    Clear();
}

void CTimeLine::ReleaseEntry(Entry& entry) {
    // An event pointer comes from new and is therefore even, while a script reference is odd:
    // script 5 is stored as 11. The test must come first, or a script reference would be deleted
    // as if it were an object.
    if (entry != 0 && !IsScript(entry)) delete reinterpret_cast<CEvent*>(entry);
    entry = 0;
}

bool CTimeLine::LoadFromChunk(uint32_t recordOffset) {
    Clear();
    const GameDataFile& file = g_GameData;
    if (!file.Contains(recordOffset, 8)) {
        GameData_Fail("TMLN: the timeline record at offset %u lies outside the file (%u bytes)", recordOffset,
                      file.Length());
        return false;
    }
    // The reader runs to the end of the file because the record's length is not known until its
    // moment count has been read.
    GameDataReader record(file, recordOffset, file.Length() - recordOffset, "TMLN timeline record");
    record.Skip(4);  // the name, read by the table
    uint32_t count = record.Count(kMomentRecordSize);
    if (!record.ok()) return false;
    m_steps.resize(count);
    // Entries start at 0 so that a load that stops halfway leaves only real events or zeros for
    // Clear to release.
    m_events.assign(count, 0);
    for (uint32_t j = 0; j < count; ++j) {
        m_steps[j] = record.S32();
        uint32_t eventOffset = record.U32();
        if (!record.ok()) return false;
        auto* event = new CEvent();
        // The slot takes ownership before the event's body is read, so a failure below does not
        // leak it.
        m_events[j] = reinterpret_cast<Entry>(event);
        if (eventOffset == 0) continue;  // an event without code
        if (!file.Contains(eventOffset, 8)) {
            GameData_Fail("TMLN: the event of moment %u at offset %u lies outside the file (%u bytes)", j,
                          eventOffset, file.Length());
            return false;
        }
        GameDataReader body(file, eventOffset, file.Length() - eventOffset, "TMLN moment event");
        if (!event->LoadFromChunk(body)) return false;
    }
    return true;
}

bool CTimeLine::Compile() {
    // The type holds for the whole timeline and is set once; the event number follows each
    // moment's step in the loop.
    g_RunningEvent.eventType = EVENT_TIMELINE;
    for (int32_t i = 0; i < GetCount(); ++i) {
        g_RunningEvent.eventNumber = m_steps[static_cast<size_t>(i)];
        Entry entry = m_events[static_cast<size_t>(i)];
        // Only owned events have code to compile here; empty slots and script references are
        // passed over.
        if (entry == 0 || IsScript(entry)) continue;
        if (!reinterpret_cast<CEvent*>(entry)->Compile()) return false;
    }
    return true;
}

int32_t CTimeLine::GetStep(int32_t i) const {
    return i >= 0 && i < GetCount() ? m_steps[static_cast<size_t>(i)] : 0;
}

CTimeLine::Entry CTimeLine::GetEvent(int32_t i) const {
    return i >= 0 && i < GetCount() ? m_events[static_cast<size_t>(i)] : 0;
}

int32_t CTimeLine::Find(int32_t step) const {
    for (int32_t i = 0; i < GetCount(); ++i) {
        if (m_steps[static_cast<size_t>(i)] == step) return i;
    }
    return -1;
}

int32_t CTimeLine::FindLarger(double x) const {
    int32_t count = GetCount();
    if (count == 0) return 0;
    // With this case gone, some step is at or above x, so the search below always has an answer
    // within its range.
    if (x > static_cast<double>(m_steps[static_cast<size_t>(count - 1)])) return count;
    // The steps are sorted: the first one at or after x, by halving.
    int32_t low = 0, high = count - 1;
    // Keeps the answer between low and high. Steps 0, 10, 10, 30 with x = 10: mid 1 matches and
    // high becomes 1, then mid 0 is too small and low becomes 1, the first of the two equal steps.
    while (low < high) {
        int32_t mid = low + (high - low) / 2;
        if (static_cast<double>(m_steps[static_cast<size_t>(mid)]) >= x) {
            high = mid;
        } else {
            low = mid + 1;
        }
    }
    return low;
}

int32_t CTimeLine::FindSmaller(double x) const {
    int32_t count = GetCount();
    if (count == 0 || static_cast<double>(m_steps[0]) > x) return -1;
    // The last step at or before x, by halving.
    int32_t low = 0, high = count - 1;
    while (low < high) {
        // Rounds up, unlike FindLarger: with low 0 and high 1, rounding down would give mid 0 and
        // low = mid would never advance. Steps 0, 10, 10, 30 with x = 10 end at index 2, the last
        // of the equal steps.
        int32_t mid = high - (high - low) / 2;
        if (static_cast<double>(m_steps[static_cast<size_t>(mid)]) <= x) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return low;
}

void CTimeLine::AddMoment(int32_t step) {
    size_t at = 0;
    while (at < m_steps.size() && m_steps[at] < step) ++at;
    // A step already present blocks the insert even when its entry is 0, as the last slot's is
    // after DeleteMoment.
    if (at < m_steps.size() && m_steps[at] == step) return;
    m_steps.insert(m_steps.begin() + static_cast<ptrdiff_t>(at), step);
    m_events.insert(m_events.begin() + static_cast<ptrdiff_t>(at), reinterpret_cast<Entry>(new CEvent()));
}

void CTimeLine::AddMomentScript(int32_t step, int32_t script) {
    size_t at = 0;
    // When the first step is above the new one, or there are no moments, the insert position stays
    // 0. This test is also what lets the backward walk stop without a bounds check.
    if (!m_steps.empty() && m_steps[0] <= step) {
        size_t k = m_steps.size() - 1;
        while (m_steps[k] > step) --k;  // stops at 0 at the latest: m_steps[0] <= step
        if (m_steps[k] == step) return;
        // Steps 10 and 20 with a new step 15: k stops at 0, so the moment goes in at index 1.
        at = k + 1;
    }
    m_steps.insert(m_steps.begin() + static_cast<ptrdiff_t>(at), step);
    m_events.insert(m_events.begin() + static_cast<ptrdiff_t>(at), ScriptEntry(script));
}

void CTimeLine::MakeMomentScript(int32_t step, int32_t script) {
    // Walks from the end, so among equal steps the last one is changed, whereas DeleteMoment takes
    // the first.
    for (size_t k = m_steps.size(); k-- > 0;) {
        if (m_steps[k] > step) continue;
        if (m_steps[k] != step) return;
        // The event the moment ran is not run again; it goes with the slot.
        ReleaseEntry(m_events[k]);
        m_events[k] = ScriptEntry(script);
        return;
    }
}

void CTimeLine::DeleteMoment(int32_t step) {
    if (m_steps.empty()) return;
    int32_t at = FindLarger(static_cast<double>(step));
    // FindLarger gives the count when every step is smaller. Pulling it back to the last index
    // keeps the access valid, and the comparison below then rejects it.
    if (at == GetCount()) at = GetCount() - 1;
    auto k = static_cast<size_t>(at);
    if (m_steps[k] != step) return;
    ReleaseEntry(m_events[k]);
    // Deleting 20 from steps 10, 20, 30 leaves 10, 30, 30, still sorted, with the last entry 0.
    for (size_t i = k; i + 1 < m_events.size(); ++i) {
        m_events[i] = m_events[i + 1];
        m_steps[i] = m_steps[i + 1];
    }
    // The last entry was copied down one slot, so it is cleared without being released; otherwise
    // two slots would own the same event.
    m_events.back() = 0;  // the last step keeps its value
}

void CTimeLine::Clear() {
    for (size_t i = m_events.size(); i-- > 0;) ReleaseEntry(m_events[i]);
    m_events.clear();
    m_steps.clear();
}

// ---------------------------------------------------------------------------------------------
// The table

void TimeLine_Init() {
    TimeLine_Quit();
}

bool TimeLine_Load(const GameDataChunk& chunk) {
    TimeLine_Quit();
    GameDataReader payload(g_GameData, chunk);
    uint32_t count = payload.Count(4);
    if (!payload.ok()) return false;
    TimeLineTable& table = g_TimeLineTable;
    // Both vectors get their full size first, so an offset of 0 leaves an empty slot and later
    // timelines keep their index.
    table.timelines.assign(count, nullptr);
    table.names.assign(count, TimeLineName());
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t offset = payload.U32();
        if (!payload.ok()) return false;
        if (offset == 0) continue;
        auto* timeline = new CTimeLine();
        // Stored before loading, so TimeLine_Quit can still free a timeline whose record fails.
        table.timelines[i] = timeline;
        if (!timeline->LoadFromChunk(offset)) return false;
        uint32_t nameOffset;
        // LoadFromChunk has already checked that eight bytes lie at this offset. The copy avoids
        // reading through a pointer that may not be aligned.
        memcpy(&nameOffset, g_GameData.Base() + offset, sizeof(nameOffset));
        const char* name = g_GameData.String(nameOffset, "TMLN timeline name");
        if (nameOffset != 0 && name == nullptr) return false;
        // The text stays inside the game data and is not owned, so it is valid only as long as
        // that data is loaded.
        table.names[i].text = name;
    }
    return true;
}

bool TimeLine_Prepare() {
    const std::vector<CTimeLine*>& timelines = g_TimeLineTable.timelines;
    for (size_t i = 0; i < timelines.size(); ++i) {
        if (timelines[i] == nullptr) continue;
        // Compile fills in the type and step of the running event but not the object, so the index
        // has to be set before the call.
        g_RunningEvent.objectIndex = static_cast<int32_t>(i);
        if (!timelines[i]->Compile()) return false;
    }
    return true;
}

int32_t TimeLine_Number() {
    return static_cast<int32_t>(g_TimeLineTable.timelines.size());
}

int32_t CountTimelines() {
    int32_t count = 0;
    // Empty slots are left out, so this can be lower than TimeLine_Number, which is the bound for
    // walking the indices.
    for (const CTimeLine* timeline : g_TimeLineTable.timelines) count += timeline != nullptr ? 1 : 0;
    return count;
}

bool TimeLine_Exists(int32_t index) {
    return TimeLine_Data(index) != nullptr;
}

CTimeLine* TimeLine_Data(int32_t index) {
    if (index < 0 || index >= TimeLine_Number()) return nullptr;
    return g_TimeLineTable.timelines[static_cast<size_t>(index)];
}

const char* TimeLine_Name(int32_t index) {
    if (!TimeLine_Exists(index)) return kUndefinedTimeLineName;
    const char* name = g_TimeLineTable.names[static_cast<size_t>(index)].text;
    return name != nullptr ? name : kUndefinedTimeLineName;
}

int32_t TimeLine_Find(const char* name) {
    if (name == nullptr) return -1;
    const TimeLineTable& table = g_TimeLineTable;
    for (size_t i = 0; i < table.names.size(); ++i) {
        if (table.timelines[i] == nullptr || table.names[i].text == nullptr) continue;
        if (strcmp(table.names[i].text, name) == 0) return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t TimeLine_Add() {
    TimeLineTable& table = g_TimeLineTable;
    // Taken before the push, the current length is the new timeline's index.
    int32_t index = TimeLine_Number();
    char name[128];
    snprintf(name, sizeof(name), "__newtimeline%d", index);
    table.timelines.push_back(new CTimeLine());
    // The name is built in a local buffer, so the table needs its own copy, marked as owned for
    // ReleaseName.
    table.names.push_back(TimeLineName{ZVStrDup(name), true});
    return index;
}

bool TimeLine_Delete(int32_t index) {
    if (!TimeLine_Exists(index)) return false;
    TimeLineTable& table = g_TimeLineTable;
    auto at = static_cast<size_t>(index);
    delete table.timelines[at];
    ReleaseName(table.names[at]);
    // Names move together with their owned flag. With three slots, deleting index 1 puts timeline
    // 2 at index 1 and empties slot 2; the length stays 3, so the next TimeLine_Add returns 3.
    for (size_t i = at; i + 1 < table.timelines.size(); ++i) {
        table.timelines[i] = table.timelines[i + 1];
        table.names[i] = table.names[i + 1];
    }
    table.timelines.back() = nullptr;
    // Reset rather than released: after a shift, the slot before it holds the same text.
    table.names.back() = TimeLineName();
    return true;
}

void TimeLine_Quit() {
    TimeLineTable& table = g_TimeLineTable;
    for (CTimeLine* timeline : table.timelines) delete timeline;
    for (TimeLineName& name : table.names) ReleaseName(name);
    // Fresh vectors leave no dangling pointers, so calling this again finds nothing to free.
    table.timelines = std::vector<CTimeLine*>();
    table.names = std::vector<TimeLineName>();
}

void FINALIZE_Timeline_Main() {
    TimeLine_Quit();
}

bool TrackView_Load(const GameDataChunk& chunk) {
    GameDataReader payload(g_GameData, chunk);
    // Each entry is two 32-bit values, hence eight bytes.
    uint32_t count = payload.Count(8);
    if (!payload.ok()) return false;
    dbg_csol->Output("TrackView count : %d\n", static_cast<int32_t>(count));
    for (uint32_t i = 0; i < count; ++i) {
        int32_t frameRate = payload.S32();
        int32_t trackCount = payload.S32();
        dbg_csol->Output("TrackView frameRate : %d\n", frameRate);
        dbg_csol->Output("TrackView trackCount : %d\n", trackCount);
    }
    return payload.ok();
}
