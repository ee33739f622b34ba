/*
 * Defines the global timer that receives the game speed during preparation.
 */
#include "runner/run/game_timer.h"

CTimingSource g_GameTimer;
