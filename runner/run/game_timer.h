// The game timer (g_GameTimer) lives with the timing sources in the core, where the speed
// builtins reach it too.
#pragma once

#include "runner/core/timing_source.h"
