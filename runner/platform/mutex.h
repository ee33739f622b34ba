// The engine's lock: recursive, like a POSIX recursive mutex, built on a three-state futex word
// (free, held, held with waiters), so that an uncontended Lock and Unlock cost one atomic
// operation each and a waiter sleeps in the kernel until it is woken. The name serves
// debugging only and is not kept.
#pragma once

#include <atomic>
#include <cstdint>

class Mutex {
public:
    constexpr explicit Mutex(const char* = nullptr) {}
    ~Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // (Re)initialises the mutex; used for locks created in raw storage.
    void Init(const char* name);
    // True when the lock was acquired (always, once it is). A thread holding the lock may take it
    // again; each Lock needs its own Unlock.
    bool Lock() {
        uintptr_t self = CurrentThread();
        if (m_owner.load(std::memory_order_relaxed) == self) {
            ++m_extraLevels;
            return true;
        }
        uint32_t expected = kUnlocked;
        if (!m_state.compare_exchange_strong(expected, kLocked, std::memory_order_acquire,
                                             std::memory_order_relaxed)) {
            LockContended();
        }
        m_owner.store(self, std::memory_order_relaxed);
        return true;
    }
    // Releases one level of the caller's ownership; a thread that does not hold the lock
    // releases nothing.
    void Unlock() {
        if (m_owner.load(std::memory_order_relaxed) != CurrentThread()) return;
        if (m_extraLevels != 0) {
            --m_extraLevels;
            return;
        }
        m_owner.store(kNoOwner, std::memory_order_relaxed);
        if (m_state.fetch_sub(1, std::memory_order_release) != kLocked) WakeWaiter();
    }

private:
    // The lock word: free, held, or held with threads (possibly) asleep on it.
    static constexpr uint32_t kUnlocked = 0;
    static constexpr uint32_t kLocked = 1;
    static constexpr uint32_t kLockedWithWaiters = 2;
    static constexpr uintptr_t kNoOwner = 0;

    // Unique among live threads, never 0: the thread's control block.
    static uintptr_t CurrentThread() { return reinterpret_cast<uintptr_t>(__builtin_thread_pointer()); }
    void LockContended();
    void WakeWaiter();

    std::atomic<uint32_t> m_state{kUnlocked};  // the futex word
    std::atomic<uintptr_t> m_owner{kNoOwner};  // the holding thread, read for recursion only
    uint32_t m_extraLevels = 0;                // levels held beyond the first; the holder's only
};

// Holds a Mutex for the life of a scope.
class MutexLock {
public:
    explicit MutexLock(Mutex* mutex) : m_mutex(mutex) { m_mutex->Lock(); }
    ~MutexLock() { m_mutex->Unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex* m_mutex;
};
