// The value lock: serialises the final release of string holders with the error window.
#pragma once

#include "runner/platform/mutex.h"

// Recursive mutex named "MemoryManagerMutex". It exists from program load (constant-initialised,
// never destroyed, so holders may still be released while the program exits); creating it
// therefore only makes sure of that, and taking it needs no check first.
extern Mutex* const g_rvalueMutex;

void CREATE_RVALUE_MUTEX();  // the lock exists once this returns
inline void LOCK_RVALUE_MUTEX() {
    g_rvalueMutex->Lock();
}
inline void UNLOCK_RVALUE_MUTEX() {
    g_rvalueMutex->Unlock();
}
