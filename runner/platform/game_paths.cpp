/*
 * Defines the one shared set of game paths, null until set.
 */
#include "runner/platform/game_paths.h"

GamePaths g_GamePaths;
