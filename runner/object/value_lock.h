// The value lock: serialises the final release of string holders with the error window.
#pragma once

#include "runner/platform/mutex.h"

// Recursive mutex named "MemoryManagerMutex"; null until first created.
extern Mutex* g_rvalueMutex;

void CREATE_RVALUE_MUTEX();  // creates the lock when absent
void LOCK_RVALUE_MUTEX();    // creates the lock when absent, then locks it
void UNLOCK_RVALUE_MUTEX();
