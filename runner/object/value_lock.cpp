#include "runner/object/value_lock.h"

#include <mutex>

Mutex* g_rvalueMutex = nullptr;

static std::once_flag g_rvalueMutexOnce;

void CREATE_RVALUE_MUTEX() {
    // Never destroyed: holders may still be released while the program exits.
    std::call_once(g_rvalueMutexOnce, [] { g_rvalueMutex = new Mutex("MemoryManagerMutex"); });
}

void LOCK_RVALUE_MUTEX() {
    CREATE_RVALUE_MUTEX();
    g_rvalueMutex->Lock();
}

void UNLOCK_RVALUE_MUTEX() {
    g_rvalueMutex->Unlock();
}
