#include "runner/core/gc_thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>

#include "runner/core/garbage_collector.h"
#include "runner/core/gc_context.h"
#include "runner/core/gc_mark_queue.h"
#include "runner/core/js_object.h"
#include "runner/core/method_call.h"
#include "runner/core/object_base.h"
#include "runner/platform/memory_manager.h"
#include "runner/platform/mutex.h"
#include "runner/platform/thread.h"

namespace {

// The thread paces itself to the frame: it wakes at least every 40 ms, and its sleep moves
// towards 70 percent of what is left of the frame's slice.
constexpr int64_t kLongestSlice = 40000;
constexpr double kWaitMargin = 0.7;
constexpr double kWaitBlend = 0.02;
constexpr int64_t kMicroseconds = 1000000;
// Objects of a batch lie at scattered addresses, and so do their variable maps, the maps' entries
// and the value cells the entries name: each is fetched some objects ahead of its release, one
// level per stage (the object, its map, the entries, the cells), so that no stage waits for
// memory.
constexpr int32_t kPrefetchDistance = 6;

void PrefetchForRelease(ZVObjectBase** objects, int32_t index, int32_t count) {
    if (index + 4 * kPrefetchDistance < count) __builtin_prefetch(objects[index + 4 * kPrefetchDistance]);
    if (index + 3 * kPrefetchDistance < count) GCPrefetchVariableMap(objects[index + 3 * kPrefetchDistance]);
    if (index + 2 * kPrefetchDistance < count) GCPrefetchMapEntries(objects[index + 2 * kPrefetchDistance]);
    if (index + kPrefetchDistance < count) GCPrefetchCells(objects[index + kPrefetchDistance]);
}

// A batch is shared out in chunks: the thread takes them from the front, and the main thread,
// when it needs the batch finished before the thread has got to the end of it, takes the rest
// (HelpGCThread). Whoever finishes the last chunk finishes the batch (cleanframe + 1).
constexpr int32_t kBatchChunk = 64;

struct BatchShares {
    std::mutex lock;
    ZVObjectBase** objects = nullptr;  // the batch (the list the sweep built, handed over whole)
    int32_t capacity = 0;
    int32_t next = 0;      // first object not yet taken
    int32_t count = 0;     // objects of the batch
    int32_t inFlight = 0;  // chunks taken and not yet finished
};

// The thread and what wakes it: a batch handed over, or the stop request. The main thread
// publishes the frame rate with each batch, so the thread reads no engine state.
struct GCThreadState {
    CThread* thread = nullptr;
    Mutex* stopMutex = nullptr;
    std::mutex wakeMutex;
    std::condition_variable wake;
    std::atomic<double> framesPerSecond{1.0};
    BatchShares shares;
};
// Made once and never destroyed: a thread still sleeping when the process exits must not find
// its condition variable destroyed under it.
GCThreadState& g_gcThread = *new GCThreadState();

// The thread's own clock: steady, and independent of the engine clock's manual form, which a
// test or benchmark drives on the main thread.
int64_t ThreadClock() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Takes the next chunk of the batch: false when every object has been taken.
bool TakeChunk(ZVObjectBase*** objects, int32_t* first, int32_t* count) {
    BatchShares& shares = g_gcThread.shares;
    std::lock_guard<std::mutex> lock(shares.lock);
    if (shares.next >= shares.count) return false;
    *objects = shares.objects;
    *first = shares.next;
    *count = shares.count - shares.next < kBatchChunk ? shares.count - shares.next : kBatchChunk;
    shares.next += *count;
    ++shares.inFlight;
    return true;
}

// A chunk is released; the last one finishes the batch. What the releaser wrote is published
// with the counter.
void FinishChunk() {
    BatchShares& shares = g_gcThread.shares;
    std::lock_guard<std::mutex> lock(shares.lock);
    if (--shares.inFlight == 0 && shares.next >= shares.count) {
        Shared(g_GC.batchesFinished)
            .store(Shared(g_GC.batchesHanded).load(std::memory_order_relaxed), std::memory_order_release);
    }
}

// Releases a chunk of the batch into the context (the thread's, or the main thread's own).
void ReleaseChunk(ZVObjectBase** objects, int32_t first, int32_t count, GCContext* context,
                  bool onMainThread) {
    int32_t end = first + count;
    for (int32_t i = first; i < end; ++i) {
        // Only within the chunk: objects past its end may belong to a chunk the other thread
        // has taken and is releasing.
        PrefetchForRelease(objects, i, end);
        if (onMainThread) {
            ZVObjectBase::SweepFree(objects[i], context);
        } else {
            ZVObjectBase::ThreadFree(objects[i], false, context);
        }
    }
}

bool BatchPending() {
    return Shared(g_GC.batchesFinished).load(std::memory_order_relaxed) <
           Shared(g_GC.batchesHanded).load(std::memory_order_acquire);
}

// Sleeps up to the wait; a batch handed over or the stop request ends it early.
void Sleep(CThread* thread, int64_t microseconds) {
    std::unique_lock<std::mutex> lock(g_gcThread.wakeMutex);
    g_gcThread.wake.wait_for(lock, std::chrono::microseconds(microseconds),
                             [thread] { return thread->m_bTerminate.load() || BatchPending(); });
}

void* GCThreadFunc(CThread* thread) {
    int64_t previousStart = -1;
    int64_t deadline = -1;
    double wait = -1.0;
    while (!thread->m_bTerminate.load()) {
        int64_t now = ThreadClock();
        if (previousStart >= 0) {
            double fps = g_gcThread.framesPerSecond.load(std::memory_order_relaxed);
            if (!(fps >= 2.0)) fps = 1.0;
            int64_t frame = static_cast<int64_t>(kMicroseconds / fps);
            int64_t slice = BatchPending() ? now - previousStart : frame;
            if (slice > frame) slice = frame;
            if (slice > kLongestSlice) slice = kLongestSlice;
            deadline = now + slice;
        }
        if (BatchPending()) {
            ZVObjectBase** objects = nullptr;
            int32_t first = 0, count = 0;
            while (TakeChunk(&objects, &first, &count)) {
                ReleaseChunk(objects, first, count, &g_GCContext, false);
                FinishChunk();
            }
        }
        if (deadline >= 0) {
            Shared(g_GC.threadTimeUs)
                .store(static_cast<int32_t>(ThreadClock() - now), std::memory_order_relaxed);
            if (wait < 0.0) {
                wait = 0.0;
            } else {
                double remaining = static_cast<double>(deadline - ThreadClock());
                if (wait > kWaitMargin * remaining) {
                    wait = kWaitMargin * remaining;
                } else {
                    wait += kWaitBlend * (remaining - wait);
                }
                if (wait < 0.0) wait = 0.0;
            }
            if (wait > 0.0) Sleep(thread, static_cast<int64_t>(wait));
        }
        previousStart = now;
    }
    return nullptr;
}

template <typename T>
void GrowDoubling(T** array, int32_t* capacity) {
    int32_t grown = *capacity == 0 ? 1 : *capacity * 2;
    void* block =
        MemoryManager::ReAlloc(*array, sizeof(T) * static_cast<size_t>(grown), __FILE__, __LINE__, false);
    if (block == nullptr) std::abort();  // the failure hook has reported it
    *array = static_cast<T*>(block);
    *capacity = grown;
}

void Wake() {
    std::lock_guard<std::mutex> lock(g_gcThread.wakeMutex);
    g_gcThread.wake.notify_one();
}

}  // namespace

void StartGCThread() {
    if (g_gcThread.thread != nullptr) return;
    CThread* thread = new CThread();
    thread->m_pTermMutex = g_gcThread.stopMutex = new Mutex("TermMutex");
    g_gcThread.thread = thread;
    if (!thread->Start(GCThreadFunc, nullptr, "GC Thread", CThread::ePriority_Normal)) {
        // No thread: the sweeps free on the main thread.
        delete thread;
        delete g_gcThread.stopMutex;
        g_gcThread.thread = nullptr;
        g_gcThread.stopMutex = nullptr;
    }
}

void EndGCThread() {
    CThread* thread = g_gcThread.thread;
    if (thread == nullptr) return;
    WaitForGCThread();
    ResetObjectGCList();
    {
        MutexLock lock(g_gcThread.stopMutex);
        thread->m_bTerminate.store(true);
    }
    Wake();
    thread->WaitForExit();
    delete thread;
    delete g_gcThread.stopMutex;
    g_gcThread.thread = nullptr;
    g_gcThread.stopMutex = nullptr;
}

bool GCThreadRunning() {
    return g_gcThread.thread != nullptr;
}

int32_t KickOffGCThread() {
    if (g_GC.batchSize == 0) {
        Shared(g_GC.threadTimeUs).store(0, std::memory_order_relaxed);
        return 0;
    }
    if (!IsGCThreadDone()) return 0;  // the list goes on growing until the thread is idle
    double fps = g_GCHooks.framesPerSecond != nullptr ? g_GCHooks.framesPerSecond() : 1.0;
    g_gcThread.framesPerSecond.store(fps, std::memory_order_relaxed);
    int32_t handed = g_GC.batchSizeHanded = g_GC.batchSize;
    {
        // The list becomes the batch, and the batch's old array the new list.
        BatchShares& shares = g_gcThread.shares;
        std::lock_guard<std::mutex> lock(shares.lock);
        std::swap(shares.objects, g_GC.batch);
        std::swap(shares.capacity, g_GC.batchCapacity);
        g_GC.batchSize = 0;
        shares.next = 0;
        shares.count = handed;
        Shared(g_GC.batchesHanded)
            .store(Shared(g_GC.batchesHanded).load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }
    Wake();
    return handed;
}

bool IsGCThreadDone() {
    return Shared(g_GC.batchesFinished).load(std::memory_order_acquire) >=
           Shared(g_GC.batchesHanded).load(std::memory_order_relaxed);
}

void WaitForGCThread() {
    while (!IsGCThreadDone()) {
        if (g_gcThread.thread == nullptr) return;  // nothing will finish the batch
        std::this_thread::yield();
    }
}

int32_t HelpGCThread(GCContext* context, int32_t most) {
    int32_t released = 0;
    ZVObjectBase** objects = nullptr;
    int32_t first = 0, count = 0;
    while (released < most && TakeChunk(&objects, &first, &count)) {
        ReleaseChunk(objects, first, count, context, true);
        released += count;
        FinishChunk();
    }
    return released;
}

void AddObjectToGCFreeList(ZVObjectBase* object) {
    if (object == nullptr) return;
    if (g_GC.batchSize >= g_GC.batchCapacity) GrowDoubling(&g_GC.batch, &g_GC.batchCapacity);
    g_GC.batch[g_GC.batchSize++] = object;
}

void ResetObjectGCList(bool keepArrays) {
    for (int32_t kind = 0; kind < OBJECT_KIND_MAX; ++kind) {
        ZVObjectBase* head = g_GC.threadFreeList[kind];
        ZVObjectBase* tail = g_GC.threadFreeListTail[kind];
        if (head == nullptr || tail == nullptr) continue;
        ZVObjectBase* mainHead = ZVObjectBase::ms_pFreeList[kind];
        tail->m_pFreeNext = mainHead;
        if (mainHead != nullptr) mainHead->m_pFreePrev = tail;
        ZVObjectBase::ms_pFreeList[kind] = head;
        g_GC.threadFreeList[kind] = nullptr;
        g_GC.threadFreeListTail[kind] = nullptr;
    }
    CompleteGCContext(&g_GCContext, keepArrays);
}

void AddObjectToDisposeList(ZVObjectBase* object) {
    if (object == nullptr) return;
    if (g_GC.toDisposeSize >= g_GC.toDisposeCapacity) GrowDoubling(&g_GC.toDispose, &g_GC.toDisposeCapacity);
    g_GC.toDispose[g_GC.toDisposeSize++] = object;
}

void ProcessObjectDisposeList() {
    // Indexed: a "dispose" method may add to the list.
    for (int32_t i = 0; i < g_GC.toDisposeSize; ++i) {
        ZVObjectBase* object = g_GC.toDispose[i];
        RValue method;
        method.val64 = 0;
        method.flags = 0;
        method.kind = VALUE_UNSET;
        JS_GetProperty(object, &method, "dispose");
        RValue result;
        RValue_SetUndefined(&result);
        Call_RValue(object, &result, &method, 0, nullptr);
        FREE_RValue(&result);
        object->m_flags |= OBJECT_FLAG_DISPOSED;
    }
    g_GC.toDisposeSize = 0;
}

void ZVVQL_Check() {}
