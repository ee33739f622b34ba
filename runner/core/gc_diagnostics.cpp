/*
 * Checks reachability over the slot table by plain mark and sweep, ignoring generations, and
 * compares recorded slot orders. MarkAndSweep traces from the roots through the collector's own
 * work list in g_GC, while IncrementalMarkAndSweep marks slot by slot in rounds and ends with a
 * MarkAndSweep. Both hand their bitmap to SweepRange, which frees unmarked objects and keeps its
 * position in g_GCDiagnostics between passes. The traversal maps are separate: choose one, reset
 * it, add slots, then ask for the first divergence.
 */
#include "runner/core/gc_diagnostics.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "runner/core/garbage_collector.h"
#include "runner/core/gc_context.h"
#include "runner/core/gc_generations.h"
#include "runner/core/gc_mark_queue.h"
#include "runner/core/gc_object_container.h"
#include "runner/core/global_objects.h"
#include "runner/core/object_base.h"
#include "runner/core/object_slots.h"
#include "runner/platform/assert_hook.h"
#include "runner/platform/console.h"
#include "runner/platform/memory_manager.h"

GCDiagnostics g_GCDiagnostics;

namespace {

constexpr int32_t kIncrementalRounds = 11;

// The slot traversal maps.
std::vector<int32_t> g_traversalMaps[2];

// Rounds up to whole bitmap words: 70 slots need (70 + 31) / 32 = 3. Callers add one more, so that
// even an empty table gives a map with a word in it.
int32_t Words(int32_t slotCount) {
    return (slotCount + 31) / 32;
}

// Processes the whole work list into the bitmap.
void MarkQueued(uint32_t* bitmap, int32_t slotCount) {
    while (g_GC.consideringRef < g_GC.numRefs) {
        // The entry is copied because processing it can queue more, and growing the list may move
        // the array it was read from.
        GCRefEntry entry = g_GC.refs[g_GC.consideringRef++];
        GCProcessEntry(entry, bitmap, slotCount);
    }
    // GCProcessEntry sets this from each object entry; clearing it keeps the last entry's setting
    // from reaching a later Mark4GC.
    g_GC.ignoreGen = false;
}

// Frees an unreachable object as the collector's sweep does: what it drops goes to the context,
// which the pass completes at its end, so an object freed early in the pass is still there when a
// later one lets go of it (an array is freed once, whoever held it).
void FreeUnreachable(ZVObjectBase* object, GCContext* context) {
    // The root maps hold plain pointers, so a rooted object must leave them before its memory
    // goes.
    if ((object->m_flags & OBJECT_FLAG_GC_ROOTED) != 0) RemoveGCRoot(object);
    if (object->m_kind == OBJECT_KIND_SCRIPTREF) {
        ZVObjectBase::Free(object, false);
        return;
    }
    // The slot is given up while the object is still whole; SweepFree comes last because it takes
    // the object apart.
    object->PreFree();
    object->ReleaseSlot();
    ZVObjectBase::SweepFree(object, context);
}

// One sweep pass over the marked range: unmarked objects not stamped with the current counter go.
void SweepRange(const uint32_t* bitmap, bool checkStamp) {
    int32_t slotCount = g_slotObjects.Capacity();
    // A start of 0 means a new sweep, which fixes its upper bound now. With checkStamp, a rangeNum
    // of 100 and 250 slots, the passes cover 0-99, 100-199 and 200-249, after which the start
    // returns to 0.
    if (g_GCDiagnostics.rangeStart == 0) {
        g_GCDiagnostics.watermark = slotCount;
        if (g_GCDiagnostics.rangeNum <= 0 || !checkStamp) g_GCDiagnostics.rangeNum = slotCount;
    }
    int32_t end = g_GCDiagnostics.rangeStart + g_GCDiagnostics.rangeNum;
    if (end > g_GCDiagnostics.watermark) end = g_GCDiagnostics.watermark;
    if (end > slotCount) end = slotCount;
    GCContext context;
    for (int32_t slot = g_GCDiagnostics.rangeStart; slot < end; ++slot) {
        ZVObjectBase* object = g_slotObjects.m_pObjects[slot];
        if (object == nullptr || IsBitSet(bitmap, slot)) continue;
        if (checkStamp && object->m_markStamp >= ZVObjectBase::ms_currentCounter) continue;
        // The bit tested belongs to the table position, so an object recording another slot is
        // reported and left alone.
        if (object->m_slot != slot) {
            dbg_csol->Output("Entry in wrong slot - entry = %d, actual = %d\n", object->m_slot, slot);
            AssertFailed("((n * 32) + currbit) == pEntry->m_slot", __FILE__, __LINE__);
            continue;
        }
        FreeUnreachable(object, &context);
    }
    CompleteGCContext(&context);
    g_GCDiagnostics.rangeStart = end >= g_GCDiagnostics.watermark ? 0 : end;
}

}  // namespace

bool MarkAndSweep(uint32_t* bitmap, ZVObjectBase*, bool) {
    // Raising the counter makes earlier stamps older than the current one, so GCQueueObject does
    // not pass over objects marked by a previous collection.
    ++ZVObjectBase::ms_currentCounter;
    int32_t slotCount = g_slotObjects.Capacity();
    bool own = bitmap == nullptr;
    std::vector<uint32_t> ownMap;
    if (own) {
        ownMap.assign(static_cast<size_t>(Words(slotCount)) + 1, 0u);
        bitmap = ownMap.data();
    }
    int32_t savedMaxGen = g_GC.maxGen;
    ResetGCRefs();
    g_GC.consideringRef = 0;
    // Generations run from 0 to 4, so a limit of 5 lets objects of every generation be queued. The
    // collector's own limit is put back after marking.
    g_GC.maxGen = GC_GENERATIONS;
    if (g_GCHooks.addDynamicRoots != nullptr) g_GCHooks.addDynamicRoots(GC_GENERATIONS - 1);
    if (g_GlobalObjects.global != nullptr) AddGCRefObj(g_GlobalObjects.global, true);
    MarkQueued(bitmap, slotCount);
    ResetGCRefs();
    g_GC.maxGen = savedMaxGen;
    // A caller's bitmap is only filled; the sweep position stays untouched.
    if (!own) return true;
    // The bits past the last slot count as marked.
    if ((slotCount & 31) != 0) bitmap[slotCount >> 5] |= ~((1u << (slotCount & 31)) - 1);
    SweepRange(bitmap, false);
    return true;
}

void IncrementalMarkAndSweep() {
    std::vector<uint32_t> bitmap;
    for (int32_t round = 0; round < kIncrementalRounds; ++round) {
        int32_t slotCount = g_slotObjects.Capacity();
        // Resizing zeroes only the words it adds; marks of the earlier round stay until a mark
        // pass clears them.
        bitmap.resize(static_cast<size_t>(Words(slotCount)) + 1, 0u);
        if (g_GCDiagnostics.marking && g_GCDiagnostics.sweepStart == 0) {
            ++ZVObjectBase::ms_currentCounter;
            std::fill(bitmap.begin(), bitmap.end(), 0u);
            if (g_GlobalObjects.global != nullptr)
                g_GlobalObjects.global->MarkThisOnly4GC(bitmap.data(), slotCount);
            for (int32_t slot = g_GCDiagnostics.sweepStart; slot < slotCount; ++slot) {
                ZVObjectBase* object = g_slotObjects.m_pObjects[slot];
                if (object != nullptr && IsBitSet(bitmap.data(), slot))
                    object->MarkOnlyChildren4GC(bitmap.data(), slotCount);
            }
            g_GCDiagnostics.marking = false;
            // The sweep gets the slot count the marking saw and a range covering all of it, so one
            // pass can finish the round.
            g_GCDiagnostics.watermark = slotCount;
            g_GCDiagnostics.rangeStart = 0;
            g_GCDiagnostics.rangeNum = slotCount;
        }
        // With 70 slots, 70 & 31 is 6, so bits 6 to 31 of word 2 are set.
        if ((slotCount & 31) != 0)
            bitmap[static_cast<size_t>(slotCount >> 5)] |= ~((1u << (slotCount & 31)) - 1);
        SweepRange(bitmap.data(), true);
        // A start back at 0 says the sweep reached the watermark, so the next round marks afresh.
        if (g_GCDiagnostics.rangeStart == 0) g_GCDiagnostics.marking = true;
    }
    MemoryManager::Free(g_GCDiagnostics.debugMap);
    g_GCDiagnostics.debugMapWords = static_cast<int32_t>(bitmap.size());
    g_GCDiagnostics.debugMap = static_cast<uint32_t*>(
        MemoryManager::Alloc(sizeof(uint32_t) * bitmap.size(), __FILE__, __LINE__, false));
    // The bitmap dies with this call, hence the copy. The closing MarkAndSweep uses a map of its
    // own and leaves this copy as it is.
    memcpy(g_GCDiagnostics.debugMap, bitmap.data(), sizeof(uint32_t) * bitmap.size());
    MarkAndSweep(nullptr, nullptr, false);
}

void SetCurrSlotTraversalMap(int32_t index) {
    g_GCDiagnostics.traversalMap = index != 0 ? 1 : 0;
}

// Slots are kept in the order of the calls, repeats included, since the order is what gets
// compared.
void AddToSlotTraversalMap(int32_t slot) {
    g_traversalMaps[g_GCDiagnostics.traversalMap].push_back(slot);
}

void ResetSlotTraversalMap() {
    g_traversalMaps[g_GCDiagnostics.traversalMap].clear();
}

// Maps 4, 7, 9 and 4, 8 give 1; 4, 7 and 4, 7, 9 give 2, the shorter length; two empty maps give
// -1.
int32_t GetFirstSlotTraversalDivergence(int32_t a, int32_t b) {
    const std::vector<int32_t>& first = g_traversalMaps[a != 0 ? 1 : 0];
    const std::vector<int32_t>& second = g_traversalMaps[b != 0 ? 1 : 0];
    size_t shorter = first.size() < second.size() ? first.size() : second.size();
    for (size_t i = 0; i < shorter; ++i)
        if (first[i] != second[i]) return static_cast<int32_t>(i);
    return first.size() == second.size() ? -1 : static_cast<int32_t>(shorter);
}

// Bit 37 is bit 5 of word 1. The bit is not checked against the map's size, so callers must stay
// within it.
bool IsBitSet(const uint32_t* bitmap, int32_t bit) {
    return (bitmap[bit >> 5] & (1u << (bit & 31))) != 0;
}
