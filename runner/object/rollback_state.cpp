/*
 * Holds the single rollback state that the inline accessors and ManagedObjectGuard share.
 */
#include "runner/object/rollback_state.h"

RollbackRunnerState g_RollbackRunnerState;
