#include "runner/platform/mutex.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Turns of busy waiting before a contended Lock sleeps: the engine's locks are held briefly.
constexpr int kSpinTurns = 100;

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

uint32_t* FutexWord(std::atomic<uint32_t>* state) {
    static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));
    return reinterpret_cast<uint32_t*>(state);
}

}  // namespace

void Mutex::Init(const char*) {
    m_state.store(kUnlocked, std::memory_order_relaxed);
    m_owner.store(kNoOwner, std::memory_order_relaxed);
    m_extraLevels = 0;
}

// Spins a while, since the holder is usually about to release; then marks the word as having
// waiters and sleeps until an Unlock that sees the mark wakes one of them.
void Mutex::LockContended() {
    for (int turn = 0; turn < kSpinTurns; ++turn) {
        CpuRelax();
        uint32_t expected = kUnlocked;
        if (m_state.load(std::memory_order_relaxed) == kUnlocked &&
            m_state.compare_exchange_strong(expected, kLocked, std::memory_order_acquire,
                                            std::memory_order_relaxed)) {
            return;
        }
    }
    // Taking the lock from here on leaves the waiters mark set: the thread cannot tell whether
    // others still sleep, so its Unlock wakes one to be safe.
    while (m_state.exchange(kLockedWithWaiters, std::memory_order_acquire) != kUnlocked) {
        // Returns at once when the word no longer holds the mark.
        syscall(SYS_futex, FutexWord(&m_state), FUTEX_WAIT_PRIVATE, kLockedWithWaiters, nullptr, nullptr, 0);
    }
}

void Mutex::WakeWaiter() {
    m_state.store(kUnlocked, std::memory_order_release);
    syscall(SYS_futex, FutexWord(&m_state), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}
