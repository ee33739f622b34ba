// Diagnostics of the collector: a non-generational collector that marks everything reachable from
// the global object in one pass (with an incremental driver over it), and the slot traversal maps,
// two recorded orders of slots whose first difference can be looked up. Nothing in the engine calls
// them; they are there to check the generational collector against.
#pragma once

#include <cstdint>

class ZVObjectBase;

// Marks every object reachable from the running room's held objects and the global object into the
// bitmap. Given a bitmap it only marks; with none it makes its own and sweeps: every unmarked object
// of the slot range from g_GCRangeStart (at most g_GCRangeNum slots, up to the watermark) is freed.
// The object and flag are not used. Answers true.
bool MarkAndSweep(uint32_t* bitmap, ZVObjectBase* object, bool flag);
// Up to 11 rounds of marking (objects by themselves, then their children, slot by slot) and
// sweeping of the marked range; the last round's marks are kept in g_DBGmap, then MarkAndSweep runs.
void IncrementalMarkAndSweep();

// The state of the diagnostic collectors.
struct GCDiagnostics {
    int32_t rangeStart = 0;        // where the next sweep pass begins
    int32_t rangeNum = 0;          // slots a sweep pass covers
    int32_t watermark = 0;         // the slot count when marking ended
    bool marking = true;           // the incremental driver marks before it sweeps
    int32_t sweepStart = 0;        // 0: a mark pass begins
    uint32_t* debugMap = nullptr;  // the incremental driver's last marks
    int32_t debugMapWords = 0;
    int32_t traversalMap = 0;  // the slot traversal map slots are recorded in (0 or 1)
};
extern GCDiagnostics g_GCDiagnostics;

// Slot traversal maps: two recorded sequences of slots.
void SetCurrSlotTraversalMap(int32_t index);  // 0 or 1
void AddToSlotTraversalMap(int32_t slot);
void ResetSlotTraversalMap();
// The first index below the shorter length where the maps differ; when none, -1 for equal lengths,
// else the shorter length.
int32_t GetFirstSlotTraversalDivergence(int32_t a, int32_t b);
bool IsBitSet(const uint32_t* bitmap, int32_t bit);
