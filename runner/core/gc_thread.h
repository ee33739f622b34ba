// The collector's thread, "GC Thread": the sweep unlinks unreachable objects on the main thread
// and hands them over in batches; the thread releases their variables while the next frame
// runs. What it may not do itself (string and array reference counts, the main thread's free
// lists and value pool) it records in the GC context; the main thread completes that in one
// place, ResetObjectGCList, always after waiting until the thread is idle. The two threads meet
// only through two counters (batches handed over, batches finished).
#pragma once

#include <atomic>
#include <cstdint>

#include "runner/core/gc_state.h"

class ZVObjectBase;

// The batch, the counters the two threads meet through and the thread's switch are in g_GC.
// The counters are reached atomically through Shared().
inline std::atomic_ref<int32_t> Shared(int32_t& counter) {
    static_assert(std::atomic_ref<int32_t>::required_alignment <= alignof(int32_t));
    return std::atomic_ref<int32_t>(counter);
}

// Starts the thread once (after the game data is loaded); nothing when it runs already.
void StartGCThread();
// Stops and joins the thread (at shutdown); a batch it was given is finished first.
void EndGCThread();
// Whether the thread exists.
bool GCThreadRunning();

// Hands a non-empty batch to the thread, when the thread has finished the last one (otherwise the
// list stays as it is); an empty one sets the execution time to 0. Answers the objects handed.
int32_t KickOffGCThread();
// Whether the thread has finished every batch handed over.
bool IsGCThreadDone();
// Waits until it has.
void WaitForGCThread();
// The main thread takes over objects of the batch the thread has not got to yet, at least
// `most` of them (a chunk at a time) unless none are left, and releases them itself (as the sweep
// does on the main thread, into the context). Answers how many it released. The batch is
// finished once the thread has also released the chunks it took.
class GCContext;
int32_t HelpGCThread(GCContext* context, int32_t most);
// Appends an object to the batch being built.
void AddObjectToGCFreeList(ZVObjectBase* object);
// The hand-back (main thread, thread idle): merges the thread's free lists, drops the deferred
// string and array references, deletes the deferred arrays (kept with keepArrays: a part of a
// sweep that goes on) and blocks, and returns the freed cells to the value pool.
void ResetObjectGCList(bool keepArrays = false);

// Objects whose "dispose" method is to be called at the collector's next safe point.
void AddObjectToDisposeList(ZVObjectBase* object);
void ProcessObjectDisposeList();

// Does nothing (a consistency check of other builds).
void ZVVQL_Check();
