/*
 * Provides one constant-initialized mutex through g_rvalueMutex, leaving CREATE_RVALUE_MUTEX
 * nothing to do.
 */
#include "runner/core/value_lock.h"

namespace {
constinit Mutex g_valueLock("MemoryManagerMutex");
}  // namespace

Mutex* const g_rvalueMutex = &g_valueLock;

void CREATE_RVALUE_MUTEX() {}
