/*
 * Defines the one process-wide start-up record, beginning with its declared defaults.
 */
#include "runner/run/startup_state.h"

StartupState g_StartupState;
