/*
 * Runs real threads through CThread and Mutex: starting, stopping and joining, sleeping, recursive
 * locking and ownership of a lock. A test passes its state through the user argument, the entry
 * function reads it back from m_pUserData, and WaitForExit comes before the test reads plain
 * results. OwnedThread holds the thread and its stop mutex, while LoopUntilStopped is the worker's
 * half of the stop protocol.
 */
#include "runner/platform/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "runner/platform/mutex.h"

namespace {

// An owner's side of the stop protocol: the object and its stop mutex are allocated, started,
// stopped under the mutex, joined, and freed.
struct OwnedThread {
    OwnedThread() {
        thread = new CThread;
        thread->m_pTermMutex = new Mutex("TermMutex");
    }
    // Neither stops nor joins the thread, so a test has to wait for its exit before this scope
    // ends; a loop still running would use a freed mutex. The mutex goes first because its pointer
    // is read from the thread object.
    ~OwnedThread() {
        delete thread->m_pTermMutex;
        delete thread;
    }
    // The lock is released before the join: the worker needs the same mutex to read the flag, so
    // waiting while holding it would deadlock.
    void Stop() {
        thread->m_pTermMutex->Lock();
        thread->m_bTerminate = true;
        thread->m_pTermMutex->Unlock();
        EXPECT_EQ(thread->WaitForExit(), 0);
    }
    CThread* thread;
};

struct LoopState {
    // Atomic because the test polls it while the worker counts. The plain pointer below is read
    // only after the join.
    std::atomic<int> turns{0};
    CThread* seenThread = nullptr;
};

void* LoopUntilStopped(CThread* thread) {
    LoopState* state = static_cast<LoopState*>(thread->m_pUserData);
    state->seenThread = thread;
    for (;;) {
        thread->m_pTermMutex->Lock();
        // The flag is copied under the lock and acted on after the unlock, so the return cannot
        // leave the mutex held.
        bool stop = thread->m_bTerminate;
        thread->m_pTermMutex->Unlock();
        if (stop) return nullptr;
        ++state->turns;
        CThread::Sleep(1);
    }
}

TEST(ThreadTest, TheStopProtocolEndsALoopingThread) {
    OwnedThread owned;
    LoopState state;
    ASSERT_TRUE(
        owned.thread->Start(LoopUntilStopped, &state, "Job Worker Thread", CThread::ePriority_Normal));
    EXPECT_EQ(owned.thread->m_error, 0);
    while (state.turns < 3) CThread::Sleep(1);
    EXPECT_TRUE(owned.thread->m_bRunning);
    owned.Stop();
    EXPECT_FALSE(owned.thread->m_bRunning);
    EXPECT_EQ(state.seenThread, owned.thread) << "the entry function receives the CThread";
}

TEST(ThreadTest, AStopRequestedBeforeTheFirstCheckEndsTheThreadThere) {
    OwnedThread owned;
    // Needs no lock, as the thread that reads it has not started yet.
    owned.thread->m_bTerminate = true;
    LoopState state;
    ASSERT_TRUE(owned.thread->Start(LoopUntilStopped, &state, "GC Thread", CThread::ePriority_High));
    EXPECT_EQ(owned.thread->WaitForExit(), 0);
    // The loop tests the flag before it counts, so not even one turn is made.
    EXPECT_EQ(state.turns, 0);
}

TEST(ThreadTest, AnEntryThatReturnsAtOnceClearsRunningAndHandsBackTheUserArgument) {
    OwnedThread owned;
    int argument = 42;
    ASSERT_TRUE(owned.thread->Start(
        [](CThread* thread) -> void* {
            *static_cast<int*>(thread->m_pUserData) += 1;
            return nullptr;
        },
        &argument, nullptr, CThread::ePriority_Low));
    EXPECT_EQ(owned.thread->WaitForExit(), 0);
    EXPECT_FALSE(owned.thread->m_bRunning);
    // A plain int is enough here, since the join orders the worker's write before this read: 42 +
    // 1 = 43.
    EXPECT_EQ(argument, 43);
    EXPECT_EQ(owned.thread->m_pUserData, &argument);
}

// Only a lower bound is asserted: a loaded machine lengthens any sleep. (A delay of 0 or below
// that slept would hang the test instead.)
TEST(ThreadTest, SleepWaitsTheWholeDelayEvenForASecondOrMore) {
    CThread::Sleep(0);
    CThread::Sleep(-5);
    auto start = std::chrono::steady_clock::now();
    CThread::Sleep(1000);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

// A mutex and whether a waiting thread has taken it.
struct LockWaiter {
    Mutex* mutex;
    std::atomic<bool> acquired{false};
};

// Starts a thread that takes the mutex, records that it did, and releases it.
bool StartWaiter(OwnedThread& owned, LockWaiter* waiter) {
    return owned.thread->Start(
        [](CThread* thread) -> void* {
            LockWaiter* w = static_cast<LockWaiter*>(thread->m_pUserData);
            w->mutex->Lock();
            w->acquired = true;
            w->mutex->Unlock();
            return nullptr;
        },
        waiter, "waiter", CThread::ePriority_Normal);
}

TEST(MutexTest, IsRecursiveAndBlocksOtherThreadsUntilEveryLevelIsReleased) {
    Mutex mutex("test");
    ASSERT_TRUE(mutex.Lock());
    ASSERT_TRUE(mutex.Lock()) << "a second lock by the holder succeeds";

    // Declared before the thread's owner, here and below, so the waiter outlives it.
    LockWaiter waiter{&mutex};
    OwnedThread owned;
    ASSERT_TRUE(StartWaiter(owned, &waiter));
    // Gives the waiter time to reach its Lock. On a slow machine the check below may run before
    // that, which weakens the test but cannot make it fail wrongly.
    CThread::Sleep(20);
    EXPECT_FALSE(waiter.acquired);
    mutex.Unlock();
    CThread::Sleep(20);
    EXPECT_FALSE(waiter.acquired) << "one level is still held";
    mutex.Unlock();
    EXPECT_EQ(owned.thread->WaitForExit(), 0);
    EXPECT_TRUE(waiter.acquired);
}

TEST(MutexTest, AThreadThatDoesNotHoldTheLockReleasesNothing) {
    Mutex mutex("test");
    ASSERT_TRUE(mutex.Lock());
    OwnedThread intruder;
    ASSERT_TRUE(intruder.thread->Start(
        [](CThread* thread) -> void* {
            static_cast<Mutex*>(thread->m_pUserData)->Unlock();
            return nullptr;
        },
        &mutex, "intruder", CThread::ePriority_Normal));
    // The foreign Unlock has finished before the waiter starts, so a lock wrongly released would
    // be free for the waiter to take.
    EXPECT_EQ(intruder.thread->WaitForExit(), 0);
    LockWaiter waiter{&mutex};
    OwnedThread owned;
    ASSERT_TRUE(StartWaiter(owned, &waiter));
    CThread::Sleep(20);
    EXPECT_FALSE(waiter.acquired) << "the holder still holds it";
    mutex.Unlock();
    EXPECT_EQ(owned.thread->WaitForExit(), 0);
    EXPECT_TRUE(waiter.acquired);
}

TEST(MutexTest, CanBeCreatedInRawStorage) {
    // Zeroed and aligned bytes stand in for a constructed object: Init alone has to make the mutex
    // usable.
    alignas(Mutex) unsigned char storage[sizeof(Mutex)] = {};
    Mutex* mutex = reinterpret_cast<Mutex*>(storage);
    mutex->Init("DsMutex");
    EXPECT_TRUE(mutex->Lock());
    mutex->Unlock();
}

TEST(ThreadTest, TheMainThreadIsKnown) {
    EXPECT_TRUE(IsMainThread());
    // Starts as true, so the last check also fails if the worker never writes its answer.
    bool onWorker = true;
    OwnedThread owned;
    owned.thread->Start(
        [](CThread* thread) -> void* {
            *static_cast<bool*>(thread->m_pUserData) = IsMainThread();
            return nullptr;
        },
        &onWorker, nullptr, CThread::ePriority_Normal);
    owned.thread->WaitForExit();
    EXPECT_FALSE(onWorker);
}

}  // namespace
