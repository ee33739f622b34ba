/*
 * Defines the two shared state objects, which start with their header defaults.
 */
#include "runner/core/runner_state.h"

RunnerState g_RunnerState;
RunningEvent g_RunningEvent;
